// The other process of the shared-memory tests. Arguments: a command, the
// key and (for create) the size. It prints "ready" once the segment is in
// the state asked for, then waits for a line on its input: "exit" ends it
// normally (its objects go with it), "unlock" lets go of the lock.
#include "QtSharedMemory.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: parlance-shmpeer create|attach|lock|createlock KEY [SIZE]\n");
        return 2;
    }
    const std::string command = argv[1];
    QtSharedMemory segment(QString::fromUtf8(argv[2]));
    bool ok = false;
    if (command == "create" || command == "createlock") {
        const int size = argc > 3 ? std::atoi(argv[3]) : 64;
        ok = segment.create(size) && segment.attach();
        if (ok)
            std::memset(segment.data(), 0x5a, size_t(segment.size()));
        if (ok && command == "createlock")
            ok = segment.lock();
    } else if (command == "attach") {
        ok = segment.attach();
    } else if (command == "lock") {
        ok = segment.lock();
    }
    if (!ok) {
        std::printf("failed %s\n", qPrintable(segment.errorString()));
        std::fflush(stdout);
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "unlock") {
            segment.unlock();
            std::printf("unlocked\n");
            std::fflush(stdout);
        } else if (line == "exit") {
            break;
        }
    }
    return 0;
}
