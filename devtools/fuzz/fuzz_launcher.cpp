// Fuzzes the launcher's configuration file: any bytes must give the
// launcher's custom interfaces or none without crashing; an interface read
// from it must write and read back the same, and a value written into the
// file must read back.
#include "WFuzzDriver.h"

#include "WCustomInterfaceInfo.h"
#include "WLauncherSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
// Each input becomes launcher.xml in a temporary folder, and WLauncherSettings lists the interface
// keys found in it. Every key tried that loads into a WCustomInterfaceInfo is saved to one file,
// loaded back, compared, and saved to a second file that must match the first. After that the
// input file itself is written to and read through the same settings object. main sets sFolder
// before anything else uses it and makes the seeds with the same saveData.
QString sFolder;
const QString kModule = QStringLiteral("Quillpage");
const QString kInterfaces = QStringLiteral("/launcher/interfaces");

// Truncation means that writing an empty array leaves an empty file, which the callers use to
// reset one. A short write counts as failure.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so callers cannot tell the two apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[noreturn]] void fail(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "%s:\n%s\n", what, detail.constData());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString file = sFolder + QStringLiteral("/launcher.xml");
    const QString first = sFolder + QStringLiteral("/first.xml");
    const QString second = sFolder + QStringLiteral("/second.xml");
    if (!writeFile(file, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))))
        std::abort();
    WLauncherSettings settings(file, kModule);
    const QStringList keys = settings.enumKeys(kInterfaces);
    // The launcher offers ten; more than that in a file are only read.
    for (int i = 0; i < keys.size() && i < 12; ++i) {
        // A child named custom0 gives the key /launcher/interfaces/custom0.
        const QString key = kInterfaces + QLatin1Char('/') + keys.at(i);
        WCustomInterfaceInfo info;
        if (!info.loadData(key, file, kModule))
            continue;
        WFuzzDriver::markAccepted();
        // Both files are emptied for each interface, so that settings saved for the previous one
        // cannot mix into the comparison.
        writeFile(first, QByteArray());
        writeFile(second, QByteArray());
        // The interface is saved as custom0 whatever its key in the input was, so that both files
        // use the same key and can be compared whole.
        info.saveData(QStringLiteral("/launcher/interfaces/custom0"), first, kModule);
        WCustomInterfaceInfo back;
        if (!back.loadData(QStringLiteral("/launcher/interfaces/custom0"), first, kModule))
            fail("a written interface does not read back", readFile(first));
        if (back != info)
            fail("an interface changed through a save", readFile(first));
        back.saveData(QStringLiteral("/launcher/interfaces/custom0"), second, kModule);
        // Comparing the files as well catches differences in the stored settings that the
        // comparison of the two objects does not cover.
        if (readFile(first) != readFile(second))
            fail("an interface's settings changed through a save", readFile(first) + "\n--\n" + readFile(second));
    }
    // The launcher writes into the file it read (its options, its geometry).
    settings.setKey(QStringLiteral("/launcher/options"));
    // The accented letter, the ampersand and the angle brackets test both the encoding and the XML
    // escaping.
    const QString value = QStringLiteral("caf\u00e9 & <x>");
    // A write that reports failure is accepted; only one that claims success must read back.
    if (settings.writeValue(QStringLiteral("fuzz"), value) && settings.readValue(QStringLiteral("fuzz")) != value)
        fail("a written value does not read back", readFile(file));
    // The key may or may not exist in the input, and no result is checked: the call just has to
    // return.
    settings.removeKey(kInterfaces + QStringLiteral("/custom1"));
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    sFolder = folder.path();
    // Seeds: files the launcher writes itself, with one to three custom
    // interfaces, the document and switch settings on and off.
    QList<QByteArray> seeds;
    // The file for n holds interfaces 0 to n - 1. Number 0 has the graphic browser, number 1 adds
    // class.env and document settings, and number 2 has both settings groups but no symbol
    // chooser.
    for (int n = 1; n <= 3; ++n) {
        const QString path = sFolder + QStringLiteral("/seed.xml");
        writeFile(path, QByteArray());
        for (int i = 0; i < n; ++i) {
            WCustomInterfaceInfo info(QStringLiteral("level%1.xml").arg(i), QStringLiteral("Button %1").arg(i),
                                      QStringLiteral("pic%1.png").arg(i),
                                      i == 1 ? QStringLiteral("class.env") : QString());
            info.setGraphicBrowser(i == 0);
            info.setSymbolChooser(i != 2);
            info.setDocumentSettingsData(i >= 1);
            info.setSwitchSettingsData(i == 2);
            info.saveData(kInterfaces + QStringLiteral("/custom") + QString::number(i), path, kModule);
        }
        // The temporary settings object is destroyed at the end of this statement, before the file
        // is read as a seed.
        WLauncherSettings(path, kModule).writeValue(QStringLiteral("/launcher/options/textscaling"), QStringLiteral("1"));
        seeds << readFile(path);
    }
    const QList<QByteArray> dictionary = {
        "<quillpage>", "</quillpage>", "<launcher>", "<interfaces>", "<custom0>", "<interfacebuttondata>",
        "<documentsettingsdata>", "<switchsettingsdata>", "<xmlfile>", "<buttonname>", "<imgfile>", "<envfile>",
        "<flagdocumentsettingsdata>1</flagdocumentsettingsdata>", "<flagswitchsettingsdata>1</flagswitchsettingsdata>",
        "<fontcolor>", "#ff0000", "-2147483648", "2147483647", "<?xml version=\"1.0\"?>", "&amp;", "/>"};
    return WFuzzDriver("launcher", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
