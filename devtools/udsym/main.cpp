// udsym --language NAME --sentences FILE --output DIR [--sdb DIR]
//
// Symbolises each line of FILE (one sentence a line) on its own, as the word
// processor sends a short paragraph, with the shipped symbol database of the
// language named as the databases are ("Spanish", "English_UK" ...), and
// writes the CML document of line N to DIR/NNNN.xml. The treebank scorer
// reads those files (see udscore beside the program). A measuring tool, not a
// test: it prints how many lines it wrote and how many failed.

#include "WCml.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString usage = QStringLiteral("usage: udsym --language NAME --sentences FILE --output DIR [--sdb DIR]");
    QString languageName;
    QString sentencesFile;
    QString outputDir;
    QString sdbDir = QCoreApplication::applicationDirPath() + QStringLiteral("/sdb");
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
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
            sdbDir = args.at(++i);
        else {
            err << usage << Qt::endl;
            return 2;
        }
    }
    const WCml::Language language = WCml::stringToLanguage(languageName);
    if (sentencesFile.isEmpty() || outputDir.isEmpty() || language == WCml::UNKNOWN) {
        err << usage << Qt::endl;
        if (!languageName.isEmpty() && language == WCml::UNKNOWN)
            err << "unknown language " << languageName << Qt::endl;
        return 2;
    }
    QFile input(sentencesFile);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read " << sentencesFile << Qt::endl;
        return 1;
    }
    const QStringList lines = QString::fromUtf8(input.readAll()).split(QLatin1Char('\n'));
    if (!QDir().mkpath(outputDir)) {
        err << "cannot create " << outputDir << Qt::endl;
        return 1;
    }

    WSdbSymboliser symboliser;
    symboliser.databaseManager()->setDatabaseFolder(sdbDir);
    if (symboliser.databaseManager()->masterDatabase(language)->conceptCount() == 0) {
        err << "no symbol database for " << languageName << " in " << sdbDir << ": "
            << symboliser.databaseManager()->lastError() << Qt::endl;
        return 1;
    }
    if (!symboliser.initialize()) {
        err << "the symboliser could not open the linguistic kit" << Qt::endl;
        return 1;
    }
    WSymboliserParseOptions parse;
    parse.setLanguage(language);
    const WSymboliserCredentials credentials;
    const WSymboliserWordlistOptions wordlists;
    int written = 0;
    int failed = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == lines.size() - 1 && lines.at(i).isEmpty())
            break;  // the file's last line end
        WCml cml;
        QString error;
        QDomDocument document;
        if (!symboliser.textToCML(credentials, parse, wordlists, lines.at(i), cml, error) || !cml.toXml(document)) {
            err << "line " << (i + 1) << ": " << error << Qt::endl;
            ++failed;
            continue;
        }
        QFile file(QDir(outputDir).filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "cannot write " << file.fileName() << Qt::endl;
            return 1;
        }
        file.write(document.toByteArray(1));
        ++written;
    }
    symboliser.uninitialize();
    out << "udsym: " << written << " documents written to " << outputDir << ", " << failed << " failed" << Qt::endl;
    return failed == 0 ? 0 : 1;
}
