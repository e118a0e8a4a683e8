/*
 * Turns wordlist entries into the shape the older formats can hold, in two stages.
 * mergeResourceData() copies a whole resource and rebuilds the runs of numbered names in which an
 * entry has several symbols, using prepareEntry() to cut each entry down and entriesEqual() to
 * find those that have become the same. fillLine() then lays one entry out as numbered fields,
 * passing each picture through toLegacyPicturePath(). The caller's emitted map goes through both
 * stages, so a picture met in one entry is known in the next. Both handlers are optional and must
 * be set before lines are filled.
 */
#include "WAbstractExportResourceWriter.h"

#include "WDirectoryProvider.h"
#include "WResourceData.h"
#include "WTykStore.h"
#include "parlancore.h"

#include <QDir>
#include <QHash>

namespace {

// The order here fixes the order of fields 3 to 11 in fillLine(). An entry without symbols gives
// nine empty strings, so the caller can index all nine without a check.
QList<QString> firstSymbolParts(const WWordlistEntry& entry)
{
    const WCmlChildObjectList<WCmlSymbol> symbols = entry.symbols();
    if (symbols.isEmpty())
        return QList<QString>(9);
    const WCmlSymbol& s = symbols.at(0);
    return {s.main(), s.fullleft(), s.topleft(), s.bottomleft(), s.fullright(),
            s.topright(), s.bottomright(), s.top(), s.extra()};
}

// Forward slashes, so that the folder can be found inside a stored path; empty when there is no
// directory provider, which the caller has to test for.
QString exportFolderPath(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return QDir::fromNativeSeparators(parlancore::pcl->directoryProvider()->path(id));
}

} // namespace

// mergeResourceData() takes names of this form apart again, counting on one space before the
// bracket, so the two must change together.
QString WAbstractExportResourceWriter::numberedName(const QString& word, int number)
{
    return number == 0 ? word : word + QStringLiteral(" [") + QString::number(number) + QLatin1Char(']');
}

// Hands back the handler it replaces, so a caller can restore it afterwards; null switches the
// report off.
WAbstractExportResourceWriter::MultipleSymbolsHandler
WAbstractExportResourceWriter::setMultipleSymbolsHandler(MultipleSymbolsHandler handler)
{
    const MultipleSymbolsHandler previous = m_multipleSymbolsHandler;
    m_multipleSymbolsHandler = handler;
    return previous;
}

WAbstractExportResourceWriter::EmbeddedGraphicsHandler
WAbstractExportResourceWriter::setEmbeddedGraphicsHandler(EmbeddedGraphicsHandler handler)
{
    const EmbeddedGraphicsHandler previous = m_embeddedGraphicsHandler;
    m_embeddedGraphicsHandler = handler;
    return previous;
}

// Fills target with a copy of source in which the affected words are rebuilt. If either object is
// not a WResourceData, nothing is touched, not even rebuiltKeys.
void WAbstractExportResourceWriter::mergeResourceData(QObject* sourceObject, QObject* targetObject,
                                                      QStringList& rebuiltKeys, QMap<QString, QString>& emitted)
{
    auto* source = qobject_cast<WResourceData*>(sourceObject);
    auto* target = qobject_cast<WResourceData*>(targetObject);
    if (!source || !target)
        return;
    const QStringList keys = source->keys();
    QStringList multi;
    for (const QString& key : keys)
        if (source->entry(key).second.symbols().size() > 1)
            multi << key;

    QStringList rebuild;
    QHash<QString, int> runs;
    for (const QString& key : multi) {
        // For "cat [12]" the bracket is found at 4, the text between the brackets is "12" and the
        // base becomes "cat". A key such as "cat [x]" fails the number test and counts as a plain
        // word.
        const int open = key.endsWith(QLatin1Char(']')) ? int(key.lastIndexOf(QLatin1Char('['), key.size() - 2)) : -1;
        bool numbered = false;
        if (open > 0)
            key.mid(open + 1, key.size() - open - 2).toInt(&numbered, 10);
        if (numbered) {
            const QString base = key.left(open - 1);
            // Without the unnumbered word there is no run to walk, so the key stays in target as
            // it was copied.
            if (!source->contains(base))
                continue;
            int n = 0;
            // Walks the run from the bare word up to the first missing number, taking in entries
            // with a single symbol too, since they may have to be renumbered. With "cat", "cat
            // [1]" and "cat [2]" present, n stops at 2 and the run counts 3.
            for (;; ++n) {
                const QString name = numberedName(base, n);
                if (source->contains(name) && !rebuild.contains(name))
                    rebuild << name;
                if (!source->contains(numberedName(base, n + 1)))
                    break;
            }
            runs[base] = n + 1;
        } else if (!rebuild.contains(key)) {
            rebuild << key;
            runs[key] = 1;
        }
    }

    *target = *source;
    // The old names go before the new ones are put in; otherwise a run that gets shorter would
    // leave its last numbers behind.
    for (const QString& key : rebuild)
        target->removeEntry(key);
    rebuiltKeys = rebuild;

    QMap<QString, WResourceData::Pair> rebuilt;
    // Suppose "cat [1]" equals "cat" once both are cut to their first symbol: "cat" is stored with
    // priority 0, "cat [1]" is dropped, and the former "cat [2]" takes the free name "cat [1]"
    // with priority 1.
    for (const QString& key : rebuild) {
        WWordlistEntry entry;
        prepareEntry(source->entry(key).second, entry, emitted);
        const QString word = entry.word();
        if (!rebuilt.contains(word)) {
            entry.setPriority(0);
            rebuilt.insert(word, qMakePair(word, entry));
            continue;
        }
        bool dropped = false;
        // The length of the old run is enough to search, as rebuilding never makes a run longer.
        const int c = runs.value(word, 0);
        for (int i = 0; i < c && !dropped; ++i) {
            const QString name = numberedName(word, i);
            dropped = rebuilt.contains(name) && entriesEqual(rebuilt.value(name).second, entry);
        }
        if (dropped)
            continue;
        int n = 0;
        while (rebuilt.contains(numberedName(word, n)))
            ++n;
        entry.setPriority(n);
        rebuilt.insert(numberedName(word, n), qMakePair(word, entry));
    }
    for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
        target->insertEntry(it.key(), it.value());
}

// Copies the entry, cuts it to its first symbol and looks for the embedded pictures that symbol
// names. Each one chosen is entered in emitted, so a later entry does not choose it again.
void WAbstractExportResourceWriter::prepareEntry(const WWordlistEntry& source, WWordlistEntry& result,
                                                 QMap<QString, QString>& emitted)
{
    result = source;
    const WCmlChildObjectList<WCmlSymbol> symbols = source.symbols();
    if (symbols.size() > 1) {
        WCmlChildObjectList<WCmlSymbol> first;
        first.append(symbols.at(0));
        result.setSymbols(first);
    }
    QStringList references;
    if (!symbols.isEmpty()) {
        const WCmlSymbol& s = symbols.at(0);
        for (const QString& part : {s.main(), s.topleft(), s.topright(), s.bottomleft(), s.bottomright(),
                                    s.fullleft(), s.fullright(), s.top(), s.extra()})
            if (!part.isEmpty())
                references << part;
    }
    QList<WWordlistGraphicAttachment> kept;
    for (const WWordlistGraphicAttachment& graphic : source.customGraphics()) {
        // Compared with the braces on, the form in which a symbol's part names an embedded
        // picture.
        const QString id = graphic.uuid().toString(QUuid::WithBraces);
        if (references.contains(id) && !emitted.contains(id)) {
            kept << graphic;
            emitted.insert(id, QString());
        }
    }
    if (!kept.isEmpty())
        result.setCustomGraphics(kept);
}

// Compares word, symbols in order and embedded pictures. Priority and concept code are left out,
// so entries differing only in those count as duplicates in the merge.
bool WAbstractExportResourceWriter::entriesEqual(const WWordlistEntry& a, const WWordlistEntry& b)
{
    if (a.word() != b.word())
        return false;
    const WCmlChildObjectList<WCmlSymbol> sa = a.symbols();
    const WCmlChildObjectList<WCmlSymbol> sb = b.symbols();
    if (sa.size() != sb.size())
        return false;
    for (int i = 0; i < sa.size(); ++i)
        if (!(sa.at(i) == sb.at(i)))
            return false;
    return a.customGraphics() == b.customGraphics();
}

QString WAbstractExportResourceWriter::toLegacyPicturePath(const QString& input)
{
    // A name in braces is the identifier of an embedded picture, not a path, and must stay as it
    // is to be found again.
    if (input.startsWith(QLatin1Char('{')) && input.endsWith(QLatin1Char('}')))
        return input;
    QString path = input;
    // A marker is replaced by the digit alone, because the slash after it stays in the path; the
    // folder table brings its own slash.
    static const QList<QPair<QString, QString>> markers = {
        {QStringLiteral("$(PelRes)"), QStringLiteral("2")},   {QStringLiteral("$(PelPics)"), QStringLiteral("7")},
        {QStringLiteral("$(3rdParty)"), QStringLiteral("1")}, {QStringLiteral("$(MyPics1)"), QStringLiteral("3")},
        {QStringLiteral("$(MyPics2)"), QStringLiteral("4")}};
    static const QList<QPair<WDir::DirectoryIdentifier, QString>> folders = {
        {WDir::PelResources, QStringLiteral("2/")},         {WDir::PellixPictures, QStringLiteral("7/")},
        {WDir::LegacyPellixMyPics1, QStringLiteral("3/")},  {WDir::LegacyPellixMyPics2, QStringLiteral("4/")},
        {WDir::ThirdPartyResources, QStringLiteral("1/")},  {WDir::LegacyPelResources, QStringLiteral("2/")},
        {WDir::LegacyPellixPictures, QStringLiteral("7/")}, {WDir::LegacyThirdPartyResources, QStringLiteral("1/")}};
    bool matched = false;
    for (const auto& [marker, digit] : markers) {
        if (path.contains(marker)) {
            path.replace(marker, digit);
            matched = true;
            break;
        }
    }
    if (!matched) {
        for (const auto& [id, digit] : folders) {
            const QString folder = exportFolderPath(id);
            // The empty test is needed: each string contains the empty one, and replacing that
            // would scatter digits through the path.
            if (!folder.isEmpty() && path.contains(folder)) {
                path.replace(folder, digit);
                break;
            }
        }
    }
    if (path.contains(QLatin1String("graphics_co"), Qt::CaseInsensitive))
        path.replace(QLatin1String("graphics_co"), QLatin1String("graphics"));
    else if (path.contains(QLatin1String("qualifiers_co"), Qt::CaseInsensitive))
        path.replace(QLatin1String("qualifiers_co"), QLatin1String("qualifiers"));
    // The older files hold Windows separators on every system.
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

// Fields 0 to 2 hold the word, concept code and priority, fields 3 to 11 the nine parts of the
// first symbol. The results of the handlers are ignored, so neither can stop the line.
void WAbstractExportResourceWriter::fillLine(const WWordlistEntry& entry, WTykStore& line, QStringList& truncated,
                                             QStringList& embedded, QMap<QString, QString>& emitted)
{
    line.setField(0, entry.word());
    line.setField(1, entry.conceptcode());
    line.setField(2, QString::number(entry.priority()));
    if (entry.symbols().size() > 1 && m_multipleSymbolsHandler)
        m_multipleSymbolsHandler(parent(), entry, truncated);
    const QList<QString> parts = firstSymbolParts(entry);
    for (int i = 0; i < 9; ++i)
        line.setField(3 + i, toLegacyPicturePath(parts.at(i)));
    // Runs after the loop because it is given the filled line; any picture field it changed
    // earlier would be overwritten.
    if (!entry.customGraphics().isEmpty() && m_embeddedGraphicsHandler)
        m_embeddedGraphicsHandler(parent(), entry, line, embedded, emitted);
}

#include "moc_WAbstractExportResourceWriter.cpp"
