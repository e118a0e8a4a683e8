// Fuzzes the one-time help file: any bytes must give a help text or none,
// for any package name the program asks for, without crashing.
#include "WFuzzDriver.h"

#include "WOneTimeHelpPackage.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdlib>

namespace {
QString sFile;
// The first byte of an input picks the package asked for: names the
// program uses, and names no element can have.
const QStringList kNames = {QStringLiteral("welcome"), QStringLiteral("pinned"), QStringLiteral("designMode"),
                            QStringLiteral("a b"), QStringLiteral("x:y"), QString()};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    {
        QFile f(sFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    }
    WOneTimeHelpPackage package(sFile, kNames.at(data[0] % kNames.size()));
    if (!package.isValid())
        return 0;
    WFuzzDriver::markAccepted();
    package.helpText();
    package.suppressable();
    // What the help box shows.
    package.helpDocument()->toHtml();
    package.helpDocument()->size();
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    sFile = folder.path() + QStringLiteral("/onetimehelp_en_GB.xml");
    // The help file of the help box's and help module's tests.
    const QByteArray file = "<?xml version=\"1.0\"?>\n<help>\n  <welcome><![CDATA[<p>First start.</p>]]></welcome>\n"
                            "  <pinned suppressable=\"false\">Always shown.</pinned>\n"
                            "  <designMode><![CDATA[<h1>Design</h1><table><tr><td><img src=\"x.png\"/>"
                            "</td></tr></table>]]></designMode>\n</help>\n";
    const QList<QByteArray> seeds = {QByteArray(1, '\0') + file, QByteArray(1, '\1') + file, QByteArray(1, '\2') + file};
    const QList<QByteArray> dictionary = {"<help>", "</help>", "<welcome>", "</welcome>", " suppressable=\"false\"",
                                          "<![CDATA[", "]]>", "<p>", "<table>", "<img src=\"", "&lt;", "/>"};
    return WFuzzDriver("onetimehelp", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
