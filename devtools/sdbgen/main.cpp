// sdbgen: builds the shipped symbol databases from the symbol set's tables
// and the hand-written core lexicons, at build time.
//
//   sdbgen --symbols symbol-info.csv --finnish FinnishSymbolNames.csv
//          --lexicons data/symbols/lexicon --output bin/sdb
//          [--picture-prefix "$(PelPics)/mulberry/"]
//
// Writes English_UK.sdb and the other English dialects (one lexicon, each
// file with its own language), French.sdb and Finnish.sdb.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include "WConcept.h"
#include "WCoreLexicon.h"
#include "WCsvTable.h"
#include "WLexiconBuilder.h"
#include "WSymbolDatabase.h"

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool writeDatabase(const QList<WLexiconEntry> &entries, WCml::Language language,
                   const QString &picturePrefix, const QString &outputDir)
{
    WSymbolDatabase db;
    db.setLanguage(language);
    for (const WLexiconEntry &e : entries) {
        WConcept::SymbolMap symbols;
        if (!e.picture.isEmpty())
            symbols[WConcept::Pelpavix][WConcept::Main] = picturePrefix + e.picture + QStringLiteral(".svg");
        db.addConcept(WConcept(e.word, e.conceptCode, e.weight, symbols, language, false, QUuid(), QUuid()));
    }
    const QString path = QDir(outputDir).filePath(WCml::languageString(language) + QStringLiteral(".sdb"));
    if (!db.save(path, WSymbolDatabase::SDB)) {
        err() << "sdbgen: cannot write " << path << Qt::endl;
        return false;
    }
    QTextStream(stdout) << "sdbgen: " << QDir::toNativeSeparators(path) << ": " << db.conceptCount()
                        << " concepts" << Qt::endl;
    return true;
}

bool buildLanguage(const QList<WLexiconBuilder::Symbol> &symbols, const WCoreLexicon &english,
                   const QString &lexiconPath, bool isEnglish, QList<WLexiconEntry> &entries)
{
    WCoreLexicon local;
    if (isEnglish) {
        local = english;
    } else if (!local.load(lexiconPath)) {
        err() << "sdbgen: " << local.errorString() << Qt::endl;
        return false;
    }
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(local, isEnglish);
    if (!builder.build()) {
        err() << "sdbgen: " << lexiconPath << ": " << builder.errorString() << Qt::endl;
        return false;
    }
    for (const QString &note : builder.notes())
        QTextStream(stdout) << "sdbgen: " << QFileInfo(lexiconPath).baseName() << ": " << note << Qt::endl;
    entries = builder.entries();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sdbgen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the shipped symbol databases."));
    parser.addHelpOption();
    const QCommandLineOption symbolsOption(QStringLiteral("symbols"), QStringLiteral("The symbol table (CSV)."), QStringLiteral("file"));
    const QCommandLineOption finnishOption(QStringLiteral("finnish"), QStringLiteral("The Finnish name table (CSV)."), QStringLiteral("file"));
    const QCommandLineOption lexiconsOption(QStringLiteral("lexicons"), QStringLiteral("Folder of the core lexicons."), QStringLiteral("dir"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("Folder the databases are written to."), QStringLiteral("dir"));
    const QCommandLineOption prefixOption(QStringLiteral("picture-prefix"), QStringLiteral("Stored path before a picture's file name."),
                                          QStringLiteral("text"), QStringLiteral("$(PelPics)/mulberry/"));
    parser.addOptions({symbolsOption, finnishOption, lexiconsOption, outputOption, prefixOption});
    parser.process(app);

    if (!parser.isSet(symbolsOption) || !parser.isSet(finnishOption) || !parser.isSet(lexiconsOption)
        || !parser.isSet(outputOption)) {
        err() << "sdbgen: --symbols, --finnish, --lexicons and --output are required" << Qt::endl;
        return 2;
    }
    QElapsedTimer timer;
    timer.start();

    WCsvTable table;
    if (!table.load(parser.value(symbolsOption))) {
        err() << "sdbgen: " << table.errorString() << Qt::endl;
        return 1;
    }
    QList<WLexiconBuilder::Symbol> symbols;
    QString error;
    if (!WLexiconBuilder::symbolsFromTable(table, QString(), symbols, error)) {
        err() << "sdbgen: " << parser.value(symbolsOption) << ": " << error << Qt::endl;
        return 1;
    }
    QList<WLexiconBuilder::Symbol> french = symbols;
    if (!WLexiconBuilder::addLocalNames(table, QStringLiteral("symbol-id"), QStringLiteral("symbol-fr"), french, error)) {
        err() << "sdbgen: " << parser.value(symbolsOption) << ": " << error << Qt::endl;
        return 1;
    }
    WCsvTable finnishTable;
    QList<WLexiconBuilder::Symbol> finnish = symbols;
    if (!finnishTable.load(parser.value(finnishOption))
        || !WLexiconBuilder::addLocalNames(finnishTable, QStringLiteral("symbol-id"), QStringLiteral("symbol-fi"), finnish, error)) {
        err() << "sdbgen: " << parser.value(finnishOption) << ": "
              << (finnishTable.errorString().isEmpty() ? error : finnishTable.errorString()) << Qt::endl;
        return 1;
    }

    const QDir lexicons(parser.value(lexiconsOption));
    WCoreLexicon english;
    if (!english.load(lexicons.filePath(QStringLiteral("English.txt")))) {
        err() << "sdbgen: " << english.errorString() << Qt::endl;
        return 1;
    }

    const QString outputDir = parser.value(outputOption);
    if (!QDir().mkpath(outputDir)) {
        err() << "sdbgen: cannot create " << outputDir << Qt::endl;
        return 1;
    }
    const QString prefix = parser.value(prefixOption);

    QList<WLexiconEntry> entries;
    if (!buildLanguage(symbols, english, lexicons.filePath(QStringLiteral("English.txt")), true, entries))
        return 1;
    // One English lexicon for every dialect the language table names.
    for (WCml::Language dialect : {WCml::English_UK, WCml::English_US, WCml::English_AU,
                                   WCml::English_NZ, WCml::English_CA}) {
        if (!writeDatabase(entries, dialect, prefix, outputDir))
            return 1;
    }
    if (!buildLanguage(french, english, lexicons.filePath(QStringLiteral("French.txt")), false, entries)
        || !writeDatabase(entries, WCml::French, prefix, outputDir))
        return 1;
    if (!buildLanguage(finnish, english, lexicons.filePath(QStringLiteral("Finnish.txt")), false, entries)
        || !writeDatabase(entries, WCml::Finnish, prefix, outputDir))
        return 1;

    QTextStream(stdout) << "sdbgen: done in " << timer.elapsed() << " ms" << Qt::endl;
    return 0;
}
