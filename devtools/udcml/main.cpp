// udcml --language NAME --sentences FILE --output DIR [--sdb FOLDER] [--analysis]
//
// Symbolises every line of FILE on its own (one request per line, as the
// word processor sends a typed sentence) in the language NAME (the name of
// its symbol database file: French, Spanish, Italian, ...) and writes the CML
// of line i to DIR/iiii.xml (0000.xml, 0001.xml, ...). A line that fails is
// written as an empty CML document and reported, so that the numbering stays
// that of the input. The databases are read from FOLDER, by default the sdb
// folder beside the program. --analysis also prints the linguistic kit's
// readings of every line, as the symboliser receives them.

#include "WCml.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>

namespace {

bool languageNamed(const QString& name, WCml::Language* language)
{
    for (int l = 0; l <= 40; ++l) {
        const auto candidate = static_cast<WCml::Language>(l);
        if (WCml::languageString(candidate).compare(name, Qt::CaseInsensitive) == 0) {
            *language = candidate;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage =
        QStringLiteral("usage: udcml --language NAME --sentences FILE --output DIR [--sdb FOLDER] [--analysis]");

    QString languageName, sentencesFile, outputDir;
    QString sdbFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/sdb");
    bool analysis = false;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--analysis")) {
            analysis = true;
            continue;
        }
        if (i + 1 >= args.size()) {
            err << usage << Qt::endl;
            return 2;
        }
        if (a == QLatin1String("--language"))
            languageName = args.at(++i);
        else if (a == QLatin1String("--sentences"))
            sentencesFile = args.at(++i);
        else if (a == QLatin1String("--output"))
            outputDir = args.at(++i);
        else if (a == QLatin1String("--sdb"))
            sdbFolder = args.at(++i);
        else {
            err << usage << Qt::endl;
            return 2;
        }
    }
    WCml::Language language = WCml::UNKNOWN;
    if (languageName.isEmpty() || sentencesFile.isEmpty() || outputDir.isEmpty()) {
        err << usage << Qt::endl;
        return 2;
    }
    if (!languageNamed(languageName, &language)) {
        err << "udcml: no language is named " << languageName << Qt::endl;
        return 2;
    }
    QFile in(sentencesFile);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "udcml: cannot read " << sentencesFile << Qt::endl;
        return 1;
    }
    QStringList lines;
    QTextStream text(&in);
    text.setEncoding(QStringConverter::Utf8);
    while (!text.atEnd())
        lines << text.readLine();
    if (!QDir().mkpath(outputDir)) {
        err << "udcml: cannot make " << outputDir << Qt::endl;
        return 1;
    }

    WSdbSymboliser symboliser;
    symboliser.databaseManager()->setDatabaseFolder(sdbFolder);
    if (symboliser.databaseManager()->masterDatabase(language)->conceptCount() == 0)
        err << "udcml: no concepts for " << languageName << " in " << sdbFolder
            << " (every word will be without a symbol)" << Qt::endl;
    if (!symboliser.initialize()) {
        err << "udcml: the symboliser could not open the linguistic kit" << Qt::endl;
        return 1;
    }
    WSymboliserParseOptions parse;
    parse.setLanguage(language);
    int failed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        WCml cml;
        QString error;
        QDomDocument document;
        if (analysis) {
            QString dump;
            symboliser.testXelda(WSymboliserCredentials(), parse, lines.at(i), dump, error);
            out << dump << Qt::endl;
        }
        if (!symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(),
                                  lines.at(i), cml, error)) {
            err << "udcml: line " << i + 1 << ": " << error << Qt::endl;
            ++failed;
            cml = WCml();
        }
        cml.toXml(document);
        QFile file(QDir(outputDir).filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "udcml: cannot write " << file.fileName() << Qt::endl;
            return 1;
        }
        file.write(document.toByteArray(1));
    }
    out << lines.size() << " lines written to " << outputDir;
    if (failed)
        out << " (" << failed << " failed)";
    out << Qt::endl;
    return failed ? 1 : 0;
}
