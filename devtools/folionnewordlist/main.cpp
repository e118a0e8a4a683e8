// folionnewordlist: builds the page-layout program's Spanish wordlist
// "Pellix A.mox" from the shipped symbol tables, at build time, and with it
// the picture list "Imágenes Pellix.tyk" and the pictures' Spanish labels
// "resourcesEs.txt".
//
//   folionnewordlist --symbols mulberry/tables/symbol-info.csv
//                    [--set twemoji/tables/symbols.csv ...]
//                    --names names/Spanish.csv --lexicons data/symbols/lexicon
//                    --output "bin/folionne-shared/Lista de palabras/Wordlist/Pellix A.mox"
//                    [--picture-list "bin/folionne-shared/Lista de palabras/Imágenes Pellix.tyk"]
//                    [--glosses bin/resourcesEs.txt]
//
// The words and their pictures are those of the Spanish symbol database
// (the same tables and rules), so both kinds of program show one word with
// one picture. Each entry's picture is a reference into the shared
// pictures folder ("7\<set>\<name>.svg"), one choice number per picture of
// a word, best first. Words the 8-bit .mox form cannot hold are left out.
//
// The picture list is the pictures themselves looked up by word: every
// shipped picture under each Spanish name of it ("perro" finds every dog of
// every set), the pictures a word names first and those it names only as
// the head word of their name ("cesta" for a dog basket) after them, then
// every word's pictures of the symbol wordlist. The labels give each
// picture its first Spanish name, else its file name; a set's folder keeps
// its own name.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSaveFile>
#include <QSet>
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

// A Spanish name as a word of the lists: the tables' multiword mark and
// invisible characters left out.
QString cleanName(QString name)
{
    name.remove(QLatin1Char('#'));
    name.remove(QChar(0x200B));
    name.remove(QChar(0xFEFF));
    return name.simplified();
}

// The Spanish names of a picture, its own (not those of its name's head
// word), best first. The tables leave some multiword names in English.
QStringList ownNames(const WLexiconBuilder::Symbol& s)
{
    QStringList names;
    if (s.localIsHead)
        return names;
    for (const QString& n : QStringList{s.localName} + s.moreNames) {
        const QString name = cleanName(n);
        if (!name.isEmpty() && !names.contains(name) && name != s.englishName)
            names << name;
    }
    return names;
}

QString picturePath(const WLexiconBuilder::Symbol& s, const QHash<QString, QString>& folderOf, const QString& firstFolder)
{
    return folderOf.value(s.englishName, firstFolder) + QLatin1Char('\\') + s.englishName + QStringLiteral(".svg");
}

bool writePictureList(const QList<WLexiconBuilder::Symbol>& symbols, const QHash<QString, QString>& folderOf,
                      const QString& firstFolder, const CWordlist& symbolList, const QString& output)
{
    CWordlist list;
    QHash<QString, int> choices;
    QSet<QString> seen; // word + '\n' + picture
    const auto add = [&](const QString& word, const QString& picture) {
        if (word.isEmpty() || seen.contains(word + QLatin1Char('\n') + picture))
            return;
        seen.insert(word + QLatin1Char('\n') + picture);
        CWordlistEntry entry;
        entry.m_strWord = word;
        entry.m_strPicture = picture;
        entry.m_nChoice = choices[word]++;
        list.Add(entry);
    };
    // The pictures a word names come before those of which it is only the
    // head word.
    for (const bool head : {false, true}) {
        for (const WLexiconBuilder::Symbol& s : symbols) {
            if (s.localIsHead != head)
                continue;
            QStringList words = head ? QStringList{cleanName(s.localName)} + s.moreNames : ownNames(s);
            words.removeDuplicates();
            for (const QString& name : std::as_const(words))
                add(cleanName(name).toLower(), QStringLiteral("7\\") + picturePath(s, folderOf, firstFolder));
        }
    }
    // Then what the symbol wordlist shows for a word (the core words'
    // pictures, a word's dictionary-form pictures): the picture list finds
    // at least what the symbol list does.
    for (int i = 0; i < symbolList.Count(); ++i)
        add(symbolList.At(i).m_strWord, symbolList.At(i).m_strPicture);
    list.Sort();
    QDir().mkpath(QFileInfo(output).absolutePath());
    if (!CWordlists().WriteWordlist(output, list)) {
        err() << "folionnewordlist: cannot write " << output << Qt::endl;
        return false;
    }
    QTextStream(stdout) << "folionnewordlist: " << QDir::toNativeSeparators(output) << ": " << list.Count()
                        << " pictures of " << choices.size() << " words" << Qt::endl;
    return true;
}

// The labels file: UTF-16 little-endian after its byte-order mark, a line
// per picture ("<set>\<name>.svg" in small letters, a tab, the label) and
// per set folder (its name in capitals, a tab, its name), sorted. A picture
// is labelled by its own first Spanish name, else by its file name: the
// word of its name's head ("lectura" for a Reading football kit), or a
// word it is only the first picture of, would mislabel it.
bool writeGlosses(const QList<WLexiconBuilder::Symbol>& symbols, const QHash<QString, QString>& folderOf,
                  const QString& firstFolder, const QStringList& setFolders, const QString& output)
{
    QMap<QString, QString> lines;
    // The browser captions a folder with its own name: so does the list.
    for (const QString& folder : setFolders)
        lines.insert(folder.toUpper(), folder);
    for (const WLexiconBuilder::Symbol& s : symbols) {
        const QStringList names = ownNames(s);
        const QString picture = picturePath(s, folderOf, firstFolder).toLower();
        // Written out rather than as "xxx", which would cut a name at its
        // first dot ("St._Patrick's_Day").
        lines.insert(picture, names.isEmpty() ? s.englishName : names.first());
    }
    QByteArray bytes("\xFF\xFE", 2);
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        const QString line = it.key() + QLatin1Char('\t') + it.value() + QStringLiteral("\r\n");
        for (QChar c : line) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
    }
    QDir().mkpath(QFileInfo(output).absolutePath());
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        err() << "folionnewordlist: cannot write " << output << Qt::endl;
        return false;
    }
    QTextStream(stdout) << "folionnewordlist: " << QDir::toNativeSeparators(output) << ": " << lines.size()
                        << " labels" << Qt::endl;
    return true;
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
    const QCommandLineOption pictureListOption(QStringLiteral("picture-list"),
                                               QStringLiteral("The picture list (.tyk) to write."), QStringLiteral("file"));
    const QCommandLineOption glossesOption(QStringLiteral("glosses"), QStringLiteral("The picture labels file to write."),
                                           QStringLiteral("file"));
    parser.addOptions({symbolsOption, setOption, namesOption, lexiconsOption, outputOption, pictureListOption, glossesOption});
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

    // The sets' folders in their order, the first set's first.
    QStringList setFolders{firstFolder};
    for (const QString& path : parser.values(setOption))
        setFolders << setFolderOf(path);
    if (parser.isSet(pictureListOption)
        && !writePictureList(symbols, folderOf, firstFolder, list, parser.value(pictureListOption)))
        return 1;
    if (parser.isSet(glossesOption)
        && !writeGlosses(symbols, folderOf, firstFolder, setFolders, parser.value(glossesOption)))
        return 1;
    return 0;
}
