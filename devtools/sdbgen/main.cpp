// sdbgen: builds the shipped symbol databases from the symbol set's tables
// and the hand-written core lexicons, at build time.
//
//   sdbgen --symbols symbol-info.csv --finnish FinnishSymbolNames.csv
//          --lexicons data/symbols/lexicon --output bin/sdb
//          [--names data/symbols/names] [--links data/symbols/links/English.csv]
//          [--report FILE] [--picture-prefix "$(PelPics)/mulberry/"]
//          [--second-set twemoji/tables/symbols.csv [--second-prefix "$(PelPics)/twemoji/"]]
//          [--expressions data/symbols/expressions]
//          [--second-set parlance/tables/symbols.csv ...]
//
// Writes English_UK.sdb and the other English dialects (one lexicon, each
// file with its own language), French.sdb, Finnish.sdb and, for every
// generated name table <Language>.csv in --names, that language's database.
// --links adds the English words linked to the pictures from open lexical
// data; a table named after another language beside it (links/Danish.csv)
// adds that language's own links. The report (per language: pictures named, generated names kept and
// dropped) is printed and, with --report, written to a file.
// --second-set adds the pictures of a further symbol set (common concepts the
// first lacks); its table has the first's columns, its ids and picture names
// are its own, and its pictures are stored under --second-prefix. It may be
// given again for each further set, which joins the sets before it on the
// same terms; the n-th --second-prefix goes with the n-th set, and a set
// without one is stored under "$(PelPics)/<its folder>/" (the folder that
// holds its tables/ folder).
// --expressions copies each language's fixed expressions (words that show
// no picture there, data/symbols/expressions/<Language>.txt) beside its
// database as <Language>.expressions, for the symboliser.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include "WConcept.h"
#include "WCoreLexicon.h"
#include "WCsvTable.h"
#include "WFixedExpressions.h"
#include "WLexiconBuilder.h"
#include "WSymbolDatabase.h"

#include <algorithm>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The stored path before each picture's file name: the first set's for
// every picture not named here.
struct PicturePrefixes
{
    QString first;
    QHash<QString, QString> others; // picture name -> prefix
    QString of(const QString &picture) const { return others.value(picture, first); }
};

bool writeDatabase(const QList<WLexiconEntry> &entries, WCml::Language language,
                   const PicturePrefixes &prefixes, const QString &outputDir)
{
    WSymbolDatabase db;
    db.setLanguage(language);
    for (const WLexiconEntry &e : entries) {
        WConcept::SymbolMap symbols;
        if (!e.picture.isEmpty())
            symbols[WConcept::Pelpavix][WConcept::Main] = prefixes.of(e.picture) + e.picture + QStringLiteral(".svg");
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

// Each written database gets its language's fixed expressions beside it
// ("English_UK.expressions" from English.txt, "Norwegian_NN.expressions"
// from Norwegian.txt), checked line by line: a line that cannot be read is
// a fault of the table.
bool copyExpressions(const QString &sourceDir, const QString &outputDir)
{
    const QDir out(outputDir);
    for (const QString &sdb : out.entryList({QStringLiteral("*.sdb")}, QDir::Files, QDir::Name)) {
        const QString language = QFileInfo(sdb).completeBaseName();
        const QString base = language.section(QLatin1Char('_'), 0, 0);
        const QString source = QDir(sourceDir).filePath(base + QStringLiteral(".txt"));
        const QString target = out.filePath(language + QStringLiteral(".expressions"));
        QFile::remove(target);
        if (!QFileInfo::exists(source))
            continue;
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            err() << "sdbgen: cannot read " << source << Qt::endl;
            return false;
        }
        const QByteArray bytes = in.readAll();
        QStringList errors;
        const WFixedExpressions table = WFixedExpressions::parse(QString::fromUtf8(bytes), &errors);
        if (!errors.isEmpty()) {
            err() << "sdbgen: " << source << ": not an expression: " << errors.join(QStringLiteral("; ")) << Qt::endl;
            return false;
        }
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            err() << "sdbgen: cannot write " << target << Qt::endl;
            return false;
        }
        QTextStream(stdout) << "sdbgen: " << QDir::toNativeSeparators(target) << ": " << table.size()
                            << " fixed expressions" << Qt::endl;
    }
    return true;
}

struct LanguageReport
{
    QString language;
    WLexiconBuilder::Coverage coverage;
    WLexiconBuilder::NameStats names;
    qsizetype concepts = 0;
};

QString percent(int part, int whole)
{
    return QString::number(whole > 0 ? 100.0 * part / whole : 0.0, 'f', 1) + QLatin1Char('%');
}

QString reportText(const QList<LanguageReport> &reports)
{
    QString text;
    QTextStream out(&text);
    out << "language\tconcepts\tpictures named (as alternatives only)\tnouns named\tverbs named\t"
           "generated names kept (unchecked)\tdropped\n";
    for (const LanguageReport &r : reports) {
        const WLexiconBuilder::Coverage &c = r.coverage;
        out << r.language << '\t' << r.concepts << '\t' << c.named << '/' << c.pictures << ' '
            << percent(c.named, c.pictures) << " (" << c.byHeadWord << ")\t" << c.nounsNamed << '/' << c.nouns << ' '
            << percent(c.nounsNamed, c.nouns) << '\t' << c.verbsNamed << '/' << c.verbs << ' '
            << percent(c.verbsNamed, c.verbs) << '\t' << r.names.kept << " (" << r.names.unchecked << ")\t"
            << r.names.dropped << '\n';
    }
    return text;
}

bool buildLanguage(const QList<WLexiconBuilder::Symbol> &symbols, const WCoreLexicon &english,
                   const QList<WLexiconBuilder::Link> &links, const QString &lexiconPath, bool isEnglish,
                   QList<WLexiconEntry> &entries, LanguageReport &report, QList<WLexiconEntry> *lent = nullptr)
{
    WCoreLexicon local;
    if (isEnglish) {
        local = english;
    } else if (!QFileInfo::exists(lexiconPath)) {
        QTextStream(stdout) << "sdbgen: " << QFileInfo(lexiconPath).baseName()
                            << ": no core lexicon; pictures only" << Qt::endl;
    } else if (!local.load(lexiconPath)) {
        err() << "sdbgen: " << local.errorString() << Qt::endl;
        return false;
    }
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(local, isEnglish);
    builder.setLinks(links);
    if (!builder.build()) {
        err() << "sdbgen: " << lexiconPath << ": " << builder.errorString() << Qt::endl;
        return false;
    }
    for (const QString &note : builder.notes())
        QTextStream(stdout) << "sdbgen: " << QFileInfo(lexiconPath).baseName() << ": " << note << Qt::endl;
    entries = builder.entries();
    if (lent)
        *lent = builder.lentEntries();
    report.coverage = builder.coverage();
    report.concepts = entries.size();
    return true;
}

// Fills the generated names of one language from names/<Language>.csv,
// when there is such a table.
bool addGeneratedNames(const QString &namesDir, const QString &language, bool replace,
                       QList<WLexiconBuilder::Symbol> &symbols, WLexiconBuilder::NameStats &stats)
{
    if (namesDir.isEmpty())
        return true;
    const QString path = QDir(namesDir).filePath(language + QStringLiteral(".csv"));
    if (!QFileInfo::exists(path))
        return true;
    WCsvTable table;
    QString error;
    if (!table.load(path, QLatin1Char(';'))
        || !WLexiconBuilder::addGeneratedNames(table, replace, symbols, stats, error)) {
        err() << "sdbgen: " << path << ": " << (table.errorString().isEmpty() ? error : table.errorString())
              << Qt::endl;
        return false;
    }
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
    const QCommandLineOption namesOption(QStringLiteral("names"), QStringLiteral("Folder of the generated name tables."), QStringLiteral("dir"));
    const QCommandLineOption linksOption(QStringLiteral("links"), QStringLiteral("The English link table (CSV)."), QStringLiteral("file"));
    const QCommandLineOption reportOption(QStringLiteral("report"), QStringLiteral("Where the report is written."), QStringLiteral("file"));
    const QCommandLineOption expressionsOption(
        QStringLiteral("expressions"),
        QStringLiteral("Folder of the fixed expressions whose words show no picture (<Language>.txt)."),
        QStringLiteral("dir"));
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("Writes the English concepts of the pictures, without links, as a table (for the table generator)."), QStringLiteral("file"));
    const QCommandLineOption prefixOption(QStringLiteral("picture-prefix"), QStringLiteral("Stored path before a picture's file name."),
                                          QStringLiteral("text"), QStringLiteral("$(PelPics)/mulberry/"));
    const QCommandLineOption secondSetOption(QStringLiteral("second-set"), QStringLiteral("The symbol table (CSV) of a further symbol set (may be repeated)."), QStringLiteral("file"));
    const QCommandLineOption secondPrefixOption(QStringLiteral("second-prefix"), QStringLiteral("Stored path before a picture's file name in the further set of the same place (default: after its folder)."),
                                                QStringLiteral("text"));
    parser.addOptions({symbolsOption, finnishOption, lexiconsOption, outputOption, namesOption, linksOption,
                       reportOption, listOption, prefixOption, secondSetOption, secondPrefixOption,
                       expressionsOption});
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
    PicturePrefixes prefixes;
    prefixes.first = parser.value(prefixOption);
    const QStringList setTables = parser.values(secondSetOption);
    const QStringList setPrefixes = parser.values(secondPrefixOption);
    if (setPrefixes.size() > setTables.size()) {
        err() << "sdbgen: more --second-prefix than --second-set options" << Qt::endl;
        return 2;
    }
    for (qsizetype i = 0; i < setTables.size(); ++i) {
        const QString &path = setTables.at(i);
        WCsvTable setTable;
        QList<WLexiconBuilder::Symbol> more;
        if (!setTable.load(path) || !WLexiconBuilder::symbolsFromTable(setTable, QString(), more, error)
            || !WLexiconBuilder::appendSymbolSet(symbols, more, error)) {
            err() << "sdbgen: " << path << ": " << (setTable.errorString().isEmpty() ? error : setTable.errorString())
                  << Qt::endl;
            return 1;
        }
        // <set>/tables/symbols.csv: the pictures are installed as <set>/
        const QString prefix = i < setPrefixes.size()
            ? setPrefixes.at(i)
            : QStringLiteral("$(PelPics)/") + QFileInfo(path).absoluteDir().absolutePath().section(QLatin1Char('/'), -2, -2)
                + QLatin1Char('/');
        for (const WLexiconBuilder::Symbol &s : std::as_const(more))
            prefixes.others.insert(s.englishName, prefix);
    }
    const QString namesDir = parser.value(namesOption);
    QList<LanguageReport> reports;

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
    WCoreLexicon englishLexicon;
    if (!englishLexicon.load(lexicons.filePath(QStringLiteral("English.txt")))) {
        err() << "sdbgen: " << englishLexicon.errorString() << Qt::endl;
        return 1;
    }

    const QString outputDir = parser.value(outputOption);
    if (!QDir().mkpath(outputDir)) {
        err() << "sdbgen: cannot create " << outputDir << Qt::endl;
        return 1;
    }

    QList<WLexiconBuilder::Link> links;
    if (parser.isSet(linksOption)) {
        WCsvTable linkTable;
        if (!linkTable.load(parser.value(linksOption), QLatin1Char(';'))
            || !WLexiconBuilder::linksFromTable(linkTable, links, error)) {
            err() << "sdbgen: " << parser.value(linksOption) << ": "
                  << (linkTable.errorString().isEmpty() ? error : linkTable.errorString()) << Qt::endl;
            return 1;
        }
    }

    QList<WLexiconEntry> entries;
    if (parser.isSet(listOption)) {
        LanguageReport unused;
        // (with the pictures a core word took: the tables still name them)
        QList<WLexiconEntry> lent;
        if (!buildLanguage(symbols, englishLexicon, {}, lexicons.filePath(QStringLiteral("English.txt")), true,
                           entries, unused, &lent))
            return 1;
        entries += lent;
        QFile file(parser.value(listOption));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            err() << "sdbgen: cannot write " << parser.value(listOption) << Qt::endl;
            return 1;
        }
        QTextStream list(&file);
        list << "word;class;code;picture\n";
        for (const WLexiconEntry &e : std::as_const(entries))
            list << e.word << ';' << e.className << ';' << e.conceptCode << ';' << e.picture << '\n';
    }
    LanguageReport english;
    english.language = QStringLiteral("English");
    if (!buildLanguage(symbols, englishLexicon, links, lexicons.filePath(QStringLiteral("English.txt")), true, entries,
                       english))
        return 1;
    reports << english;
    // One English lexicon for every dialect the language table names.
    for (WCml::Language dialect : {WCml::English_UK, WCml::English_US, WCml::English_AU,
                                   WCml::English_NZ, WCml::English_CA}) {
        if (!writeDatabase(entries, dialect, prefixes, outputDir))
            return 1;
    }

    // The languages named from translations: French and Finnish have names
    // in the symbol set's tables (the French ones machine-made, so the
    // generated names come first there); the others only generated ones.
    struct Local {
        WCml::Language language;
        QList<WLexiconBuilder::Symbol> symbols;
        bool replace;
        QList<WCml::Language> alsoAs;
    };
    const QList<Local> locals = {
        {WCml::French, french, true, {}},
        {WCml::Finnish, finnish, false, {}},
        {WCml::Spanish, symbols, true, {}},
        {WCml::Italian, symbols, true, {}},
        {WCml::Portuguese, symbols, true, {}},
        {WCml::Romanian, symbols, true, {}},
        {WCml::German, symbols, true, {}},
        {WCml::Dutch, symbols, true, {}},
        {WCml::Swedish, symbols, true, {}},
        {WCml::Danish, symbols, true, {}},
        // the kit analyses both written norms with the Bokmål data
        {WCml::Norwegian, symbols, true, {WCml::Norwegian_NN}},
        {WCml::Polish, symbols, true, {}},
        {WCml::Czech, symbols, true, {}},
        {WCml::Greek, symbols, true, {}},
        {WCml::Hungarian, symbols, true, {}},
    };
    for (const Local &l : locals) {
        const QString name = WCml::languageString(l.language);
        QList<WLexiconBuilder::Symbol> named = l.symbols;
        LanguageReport report;
        report.language = name;
        if (!addGeneratedNames(namesDir, name, l.replace, named, report.names))
            return 1;
        const bool hasNames = std::any_of(named.cbegin(), named.cend(), [](const WLexiconBuilder::Symbol &s) {
            return !s.localName.trimmed().isEmpty();
        });
        if (!hasNames)
            continue;
        // a language's own links (its adjectives of places show their
        // flags) lie beside the English link table
        QList<WLexiconBuilder::Link> localLinks;
        const QString localLinksPath = parser.isSet(linksOption)
            ? QFileInfo(parser.value(linksOption)).dir().filePath(name + QStringLiteral(".csv"))
            : QString();
        if (!localLinksPath.isEmpty() && QFileInfo::exists(localLinksPath)) {
            WCsvTable linkTable;
            if (!linkTable.load(localLinksPath, QLatin1Char(';'))
                || !WLexiconBuilder::linksFromTable(linkTable, localLinks, error)) {
                err() << "sdbgen: " << localLinksPath << ": "
                      << (linkTable.errorString().isEmpty() ? error : linkTable.errorString()) << Qt::endl;
                return 1;
            }
        }
        if (!buildLanguage(named, englishLexicon, localLinks, lexicons.filePath(name + QStringLiteral(".txt")), false,
                           entries, report))
            return 1;
        reports << report;
        for (WCml::Language language : QList<WCml::Language>{l.language} + l.alsoAs) {
            if (!writeDatabase(entries, language, prefixes, outputDir))
                return 1;
        }
    }

    if (parser.isSet(expressionsOption) && !copyExpressions(parser.value(expressionsOption), outputDir))
        return 1;

    const QString report = reportText(reports);
    QTextStream(stdout) << report;
    if (parser.isSet(reportOption)) {
        QFile file(parser.value(reportOption));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) || file.write(report.toUtf8()) < 0) {
            err() << "sdbgen: cannot write " << parser.value(reportOption) << Qt::endl;
            return 1;
        }
    }

    QTextStream(stdout) << "sdbgen: done in " << timer.elapsed() << " ms" << Qt::endl;
    return 0;
}
