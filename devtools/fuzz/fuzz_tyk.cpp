// Fuzzes the wordlist program's reader of .tyk text wordlists (UTF-16 lines of "|"-separated fields). Whatever the file holds, the
// reader must end with a clear answer; what it takes must be written again
// by the writer of the same format and read back with as many entries.
#include "WFuzzDriver.h"
#include "WLegacyWordlistFuzz.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return WLegacyWordlistFuzz::run(WLegacyWordlistFuzz::Tyk, data, size);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return WFuzzDriver("tyk", LLVMFuzzerTestOneInput, WLegacyWordlistFuzz::seeds(WLegacyWordlistFuzz::Tyk),
                       {"|", "\r\n", "*2", "?", "//", "\xFF\xFF", "\xFF\xFE", "{", "}", "2\\graphics\\"})
        .run(argc, argv);
}
