// Fuzzes the directory manifest: any bytes as the manifest beside the
// program must give a directory provider whose paths and file names can all
// be asked for. Inputs that name the temporary folder are skipped: the
// provider creates that folder wherever the manifest says, and a fuzzer must
// not make folders all over the disk.
#include "WFuzzDriver.h"

#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
QString sProgram;

void sandbox()
{
    static QTemporaryDir root;
    const QString r = root.path();
    sProgram = r + QStringLiteral("/bin");
    QDir().mkpath(sProgram);
    QDir().mkpath(r + QStringLiteral("/tmp"));
    // Every place the provider falls back on lies inside the sandbox.
    qputenv("HOME", QFile::encodeName(r + QStringLiteral("/home")));
    qputenv("TMPDIR", QFile::encodeName(r + QStringLiteral("/tmp")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(r + QStringLiteral("/home/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(r + QStringLiteral("/home/.local/share")));
    qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(r + QStringLiteral("/shared")));
    qputenv("PARLANCE_PROGRAM_FILES", QFile::encodeName(r + QStringLiteral("/programfiles")));
    qputenv("PARLANCE_SYSTEM_CONFIG_DIR", QFile::encodeName(r + QStringLiteral("/etc")));
    qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(r + QStringLiteral("/usercfg")));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (sProgram.isEmpty())
        sandbox();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (bytes.contains("UserTemp"))
        return 0;
    {
        QFile f(sProgram + QStringLiteral("/directories.xml"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(bytes);
    }
    WDirectoryProvider provider(QStringLiteral("Fuzz"), false, sProgram);
    for (int id = WDir::StartMarker + 1; id < WDir::EndMarker; ++id)
        provider.path(WDir::DirectoryIdentifier(id));
    for (int id = WFile::StartMarker + 1; id < WFile::EndMarker; ++id)
        provider.filename(WFile::FileIdentifier(id));
    provider.buildDelayedDirectoryList(false);
    provider.installationLocale();
    provider.temporaryFileTemplate(QStringLiteral("xml"), QStringLiteral("doc"));
    if (!provider.path(WDir::ProgramSDB).isEmpty())
        WFuzzDriver::markAccepted();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QList<QByteArray> seeds = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<directories_manifest>\n  <directories>\n    <ProgramSDB>sdb</ProgramSDB>\n"
        "    <PellixPictures>pictures</PellixPictures>\n  </directories>\n</directories_manifest>\n",
        "<manifest><directories><ProgramSDB>../data/sdb</ProgramSDB><HelpFiles>/help/plain</HelpFiles>"
        "<HelpFiles_Danish>$(ProgramSDB)dk</HelpFiles_Danish></directories>"
        "<applicationName><Fuzz>Writer</Fuzz></applicationName><locale>Danish</locale></manifest>",
        "<manifest><directories><ProgramSDB>/common/sdb</ProgramSDB><Fuzz><ProgramSDB>/fuzz/sdb</ProgramSDB></Fuzz>"
        "<SharedDocuments>$(UserDocuments)shared</SharedDocuments></directories></manifest>",
        // Nested 20,000 deep: counts as no manifest at once.
        "<manifest><directories>" + QByteArray("<a>").repeated(20000),
    };
    const QList<QByteArray> dictionary = { "<directories>", "</directories>", "<ProgramSDB>", "</ProgramSDB>",
                                           "$(", ")", "$(ProgramFiles)", "$(UserDocuments)", "$(ProgramSDB)",
                                           "<applicationName>", "<locale>", "<Fuzz>", "</Fuzz>", "..", "/" };
    return WFuzzDriver("manifest", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
