// Saves a document over and over and is killed while it does.
//
//   parlance_store_saveloop FILE ROUNDS
//
// Each round forks a saver that writes FILE again and again (each save
// under a new title) and kills it with SIGKILL at a random moment after its
// first complete save; then the file is loaded. One line per round:
// "ok <title>" when the file loads whole, "bad <reason>" otherwise.
// Forking keeps the start-up cost of the library out of every round, so
// fifty rounds take a few seconds.
#include "WArchiveFixture.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawable.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>

#include <cstdio>
#include <memory>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
[[noreturn]] void saveForever(const QString& path, int round, int toParent)
{
    std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(4, 10, round));
    for (int i = 0;; ++i) {
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        s.addDocument(*document, QStringLiteral("round %1 save %2").arg(round).arg(i), QString());
        if (!s.saveFile(path))
            _exit(1);
        const char done = 's';
        if (write(toParent, &done, 1) != 1)
            _exit(1);
    }
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int rounds = atoi(argv[2]);
    WDocumentXmlSerializer::setTemporaryBase(QFileInfo(path).absolutePath());
    signal(SIGPIPE, SIG_IGN);
    // Making one registers the drawable classes the loads below need.
    std::unique_ptr<WDrawable>(WArchiveFixture::makeDocument(1, 1, 0));

    for (int round = 0; round < rounds; ++round) {
        int fds[2];
        if (pipe(fds) != 0)
            return 3;
        std::fflush(stdout);
        const pid_t child = fork();
        if (child < 0)
            return 3;
        if (child == 0) {
            close(fds[0]);
            saveForever(path, round, fds[1]);
        }
        close(fds[1]);
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        const bool saved = poll(&wait, 1, 10000) == 1 && read(fds[0], &c, 1) == 1;
        if (saved)
            usleep(useconds_t(QRandomGenerator::global()->bounded(0, 30000)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(fds[0]);
        if (!saved) {
            std::printf("bad the saver made no save\n");
            continue;
        }

        WDocumentXmlSerializer s;
        QString title, version, docTitle, author;
        if (!s.beginLoad(path, title, version)) {
            std::printf("bad %s\n", qPrintable(s.errorString()));
            continue;
        }
        std::unique_ptr<WDrawable> loaded(s.loadDocument(docTitle, author, nullptr));
        if (!loaded)
            std::printf("bad no document in the file\n");
        else
            std::printf("ok %s\n", qPrintable(docTitle));
    }
    std::fflush(stdout);
    return 0;
}
