// folionnewordlist: builds the page-layout program's Spanish wordlist
// "Pellix A.mox" from the shipped symbol tables, at build time.
//
//   folionnewordlist --symbols mulberry/tables/symbol-info.csv
//                    [--set twemoji/tables/symbols.csv ...]
//                    --names names/Spanish.csv --lexicons data/symbols/lexicon
//                    --output "bin/folionne-shared/Lista de palabras/Wordlist/Pellix A.mox"
//
// The words and their pictures are those of the Spanish symbol database
// (the same tables and rules), so both kinds of program show one word with
// one picture. Each entry's picture is a reference into the shared
// pictures folder ("7\<set>\<name>.svg"), one choice number per picture of
// a word, best first. Words the 8-bit .mox form cannot hold are left out.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>

#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "CWordlists.h"
#include "WCoreLexicon.h"
#include "WCsvTable.h"
#include "WLexiconBuilder.h"

#include <algorithm>

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool fitsEightBits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0x1F && c.unicode() <= 0xFF; });
}

// The set's folder: the one that holds its tables/ folder.
QString setFolderOf(const QString& tablePath)
{
    return QFileInfo(QFileInfo(tablePath).absolutePath()).dir().dirName();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Builds the page-layout program's Spanish wordlist."));
    parser.addHelpOption();
    const QCommandLineOption symbolsOption(QStringLiteral("symbols"), QStringLiteral("The first symbol set's table (CSV)."), QStringLiteral("file"));
    const QCommandLineOption setOption(QStringLiteral("set"), QStringLiteral("A further symbol set's table (may be repeated)."), QStringLiteral("file"));
    const QCommandLineOption namesOption(QStringLiteral("names"), QStringLiteral("The Spanish name table (CSV)."), QStringLiteral("file"));
    const QCommandLineOption lexiconsOption(QStringLiteral("lexicons"), QStringLiteral("Folder of the core lexicons."), QStringLiteral("dir"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("The wordlist file to write."), QStringLiteral("file"));
    parser.addOptions({symbolsOption, setOption, namesOption, lexiconsOption, outputOption});
    parser.process(app);
    if (!parser.isSet(symbolsOption) || !parser.isSet(namesOption) || !parser.isSet(lexiconsOption)
        || !parser.isSet(outputOption)) {
        err() << "folionnewordlist: --symbols, --names, --lexicons and --output are required" << Qt::endl;
        return 2;
    }

    QString error;
    WCsvTable table;
    QList<WLexiconBuilder::Symbol> symbols;
    if (!table.load(parser.value(symbolsOption)) || !WLexiconBuilder::symbolsFromTable(table, QString(), symbols, error)) {
        err() << "folionnewordlist: " << parser.value(symbolsOption) << ": " << table.errorString() << error << Qt::endl;
        return 1;
    }
    // Where each picture lives below the shared pictures folder.
    QHash<QString, QString> folderOf;
    const QString firstFolder = setFolderOf(parser.value(symbolsOption));
    for (const QString& path : parser.values(setOption)) {
        WCsvTable setTable;
        QList<WLexiconBuilder::Symbol> more;
        if (!setTable.load(path) || !WLexiconBuilder::symbolsFromTable(setTable, QString(), more, error)
            || !WLexiconBuilder::appendSymbolSet(symbols, more, error)) {
            err() << "folionnewordlist: " << path << ": " << setTable.errorString() << error << Qt::endl;
            return 1;
        }
        for (const WLexiconBuilder::Symbol& s : std::as_const(more))
            folderOf.insert(s.englishName, setFolderOf(path));
    }

    WCsvTable names;
    WLexiconBuilder::NameStats stats;
    if (!names.load(parser.value(namesOption), QLatin1Char(';'))
        || !WLexiconBuilder::addGeneratedNames(names, true, symbols, stats, error)) {
        err() << "folionnewordlist: " << parser.value(namesOption) << ": " << names.errorString() << error << Qt::endl;
        return 1;
    }
    const QDir lexicons(parser.value(lexiconsOption));
    WCoreLexicon english;
    WCoreLexicon spanish;
    if (!english.load(lexicons.filePath(QStringLiteral("English.txt")))
        || !spanish.load(lexicons.filePath(QStringLiteral("Spanish.txt")))) {
        err() << "folionnewordlist: " << english.errorString() << spanish.errorString() << Qt::endl;
        return 1;
    }
    WLexiconBuilder builder;
    builder.setSymbols(symbols);
    builder.setEnglishLexicon(english);
    builder.setLocalLexicon(spanish, false);
    if (!builder.build()) {
        err() << "folionnewordlist: " << builder.errorString() << Qt::endl;
        return 1;
    }

    // The builder's concepts of one word come lightest first: that order
    // gives the choice numbers.
    QList<WLexiconEntry> entries = builder.entries();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WLexiconEntry& a, const WLexiconEntry& b) { return a.weight < b.weight; });
    CWordlist list;
    QHash<QString, int> choices;
    QHash<QString, bool> seen;
    int skipped = 0;
    for (const WLexiconEntry& e : std::as_const(entries)) {
        if (e.picture.isEmpty())
            continue;
        const QString word = e.word.trimmed().toLower();
        if (word.isEmpty() || !fitsEightBits(word) || !fitsEightBits(e.picture)) {
            ++skipped;
            continue;
        }
        const QString picture = QStringLiteral("7\\") + folderOf.value(e.picture, firstFolder) + QLatin1Char('\\')
                                + e.picture + QStringLiteral(".svg");
        const QString key = word + QLatin1Char('\n') + picture;
        if (seen.contains(key))
            continue;
        seen.insert(key, true);
        CWordlistEntry entry;
        entry.m_strWord = word;
        entry.m_strPicture = picture;
        entry.m_nChoice = choices[word]++;
        list.Add(entry);
    }
    list.Sort();

    const QString output = parser.value(outputOption);
    QDir().mkpath(QFileInfo(output).absolutePath());
    CWordlists writer;
    writer.m_strTitle = QStringLiteral("Pellix A");
    if (!writer.WriteWordlist(output, list)) {
        err() << "folionnewordlist: cannot write " << output << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "folionnewordlist: " << QDir::toNativeSeparators(output) << ": " << list.Count()
                        << " entries of " << choices.size() << " words (" << skipped << " left out)" << Qt::endl;
    return 0;
}
