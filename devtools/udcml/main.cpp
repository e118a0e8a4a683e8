// udcml --language NAME --sdb FILE --sentences FILE --out DIR
//
// Symbolises every line of the sentence file as one request, in the given
// language (a WCml language name such as "Danish"), with the symbol-database
// symboliser over the given database file, and writes the CML of line n to
// DIR/nnnn.xml (0000.xml for the first line). The files are what a scorer
// reads to compare the words' concept classes with a treebank.

#include "WCml.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QString languageName, sdb, sentencesFile, outDir;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--language"))
            languageName = args.at(i + 1);
        else if (a == QLatin1String("--sdb"))
            sdb = args.at(i + 1);
        else if (a == QLatin1String("--sentences"))
            sentencesFile = args.at(i + 1);
        else if (a == QLatin1String("--out"))
            outDir = args.at(i + 1);
    }
    if (languageName.isEmpty() || sdb.isEmpty() || sentencesFile.isEmpty() || outDir.isEmpty()) {
        err << "usage: udcml --language NAME --sdb FILE --sentences FILE --out DIR" << Qt::endl;
        return 2;
    }
    WCml::Language language = WCml::UNKNOWN;
    for (int l = 0; l < 64; ++l) {
        if (WCml::languageString(WCml::Language(l)) == languageName) {
            language = WCml::Language(l);
            break;
        }
    }
    if (language == WCml::UNKNOWN) {
        err << "unknown language " << languageName << Qt::endl;
        return 2;
    }
    QFile in(sentencesFile);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read " << sentencesFile << Qt::endl;
        return 1;
    }
    if (!QDir().mkpath(outDir)) {
        err << "cannot make " << outDir << Qt::endl;
        return 1;
    }
    WSdbSymboliser symboliser;
    symboliser.databaseManager()->setDatabaseFolder(QFileInfo(sdb).absolutePath());
    if (symboliser.databaseManager()->masterDatabase(language)->conceptCount() == 0) {
        err << "cannot load " << sdb << Qt::endl;
        return 1;
    }
    if (!symboliser.initialize()) {
        err << "the symboliser could not open the linguistic kit" << Qt::endl;
        return 1;
    }
    WSymboliserParseOptions parse;
    parse.setLanguage(language);
    QTextStream lines(&in);
    QString line;
    int n = 0;
    while (lines.readLineInto(&line)) {
        WCml cml;
        QString error;
        QDomDocument document;
        if (!symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), line,
                                  cml, error)
            || !cml.toXml(document)) {
            err << "line " << n + 1 << ": " << error << Qt::endl;
        }
        QFile out(QDir(outDir).filePath(QStringLiteral("%1.xml").arg(n, 4, 10, QLatin1Char('0'))));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            err << "cannot write " << out.fileName() << Qt::endl;
            return 1;
        }
        out.write(document.toByteArray(1));
        ++n;
    }
    QTextStream(stdout) << n << " sentences written to " << outDir << Qt::endl;
    return 0;
}
