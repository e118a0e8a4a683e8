/*
 * Holds the concepts of one language in a list, finds them by word or concept code through two
 * hashes of list positions, and stores them in a binary or a text form. The path overloads of load
 * and save open the file and pass a data stream to the stream overloads, which set the stream
 * version and choose the routine for the format. Look-ups go from key to position to concept, so a
 * concept must keep its place in the list as long as an index names it. Loading notes the cause of
 * a failure in m_lastError.
 */
#include "WSymbolDatabase.h"

#include "WFixedExpressions.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QMap>
#include <QReadWriteLock>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WRawStreamValue.h"
#include "WSymbolQualifier.h"

namespace {

const int kStreamVersion = 9; // the Qt 4.3 stream format the files are written in
// Word, code and weight take fields 0 to 2; each picture stands at 3 plus the value of its
// position, which leaves room for 12.
const int kTykFieldCount = 15;

// Numbers read from a file are tested here before they are cast to the enumeration; both ends of
// the range are allowed.
bool validSymset(qint32 v)
{
    return v >= WConcept::Pelpavix && v <= WConcept::User;
}

// Besides guarding the cast, this bounds the values that saveTYKList adds to 3 to get a field
// number.
bool validPosition(qint32 v)
{
    return v >= WConcept::Main && v <= WConcept::Extra;
}

// Writes the values of each key oldest first, so that a reader inserting them
// in file order ends with the newest first again.
void writeIndex(QDataStream& stream, const QMultiHash<QString, int>& index)
{
    stream << quint32(index.size());
    // Keys in sorted order, so that the same database always gives the same
    // file whatever the hash's seed.
    QList<QString> keys = index.uniqueKeys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : keys) {
        // values() gives the newest first, hence the backward walk: with 3 inserted before 7 the
        // list is 7, 3, the file gets 3, 7, and reading that restores 7, 3. cmlCCToSymbol depends
        // on it, as it takes the first value of a code.
        const QList<int> values = index.values(key);
        for (auto it = values.crbegin(); it != values.crend(); ++it)
            stream << key << qint32(*it);
    }
}

// Replaces the index with the pairs in the stream, and leaves it empty rather than half filled
// when the stream fails. Whether the positions fit the concept list is not tested here;
// loadSDBList does that once both indexes are in.
bool readIndex(QDataStream& stream, QMultiHash<QString, int>& index)
{
    index.clear();
    quint32 count = 0;
    stream >> count;
    // The status is tested on each turn, so that a damaged count, which can be as high as
    // 4294967295, ends with the data instead of running on through empty turns.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString key;
        qint32 value = 0;
        stream >> key >> value;
        // A pair that was cut short must not be inserted, or a default key or position could enter
        // the index.
        if (stream.status() != QDataStream::Ok)
            break;
        index.insert(key, value);
    }
    if (stream.status() != QDataStream::Ok) {
        index.clear();
        return false;
    }
    return true;
}

} // namespace

// The language starts as UNKNOWN, which loadTYKList refuses until setLanguage has been called.
WSymbolDatabase::WSymbolDatabase(QObject* parent)
    : QObject(parent), m_lock(new QReadWriteLock), m_language(WCml::UNKNOWN)
{
}

// A QObject cannot be copied, so the copy begins as a new object with no parent and a lock of its
// own, then takes the data by assignment. The lock has to exist by then, because the assignment
// takes it.
WSymbolDatabase::WSymbolDatabase(const WSymbolDatabase& other)
    : QObject(nullptr), m_lock(new QReadWriteLock), m_language(WCml::UNKNOWN)
{
    *this = other;
}

// Takes over the other database's data but keeps its own lock, parent and last error. Only this
// object's lock is taken, so the other database must not change during the call.
WSymbolDatabase& WSymbolDatabase::operator=(const WSymbolDatabase& other)
{
    if (this == &other)
        return *this;
    QWriteLocker locker(m_lock);
    m_language = other.m_language;
    m_concepts = other.m_concepts;
    m_wordIndex = other.m_wordIndex;
    m_codeIndex = other.m_codeIndex;
    m_expressions = other.m_expressions;
    return *this;
}

WSymbolDatabase::~WSymbolDatabase()
{
    delete m_lock;
}

// Empties the list and both indexes together, since positions left in an index would name concepts
// that are gone. The language and the fixed expressions stay, so a database whose language was set
// can read the text form straight afterwards.
void WSymbolDatabase::clear()
{
    QWriteLocker locker(m_lock);
    m_concepts.clear();
    m_wordIndex.clear();
    m_codeIndex.clear();
}

// An unknown format or a file that cannot be opened fails before the present content is touched. A
// failure further on can leave part of the new content behind, so after it the database must not
// be taken for complete.
bool WSymbolDatabase::load(const QString& path, SymbolDatabaseFormat format, WConcept::Symset symset)
{
    if (format != SDB && format != TYK) {
        m_lastError = tr("Unknown symbol database format %1.").arg(int(format));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = tr("Cannot open symbol database %1: %2").arg(path, file.errorString());
        qWarning("%s", qPrintable(m_lastError));
        return false;
    }
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::BigEndian);
    const bool ok = load(stream, format, symset);
    if (!ok) {
        // m_lastError still holds the cause set by the stream overload and goes in as the second
        // argument, so the final message names both the file and the cause.
        m_lastError = tr("Symbol database %1 is damaged: %2").arg(path, m_lastError);
        qWarning("%s", qPrintable(m_lastError));
    }
    return ok;
}

// Clears the previous error first, which is why lastError() is empty after a success. The byte
// order stays as the caller set it on the stream; the path overload sets big-endian.
bool WSymbolDatabase::load(QDataStream& stream, SymbolDatabaseFormat format, WConcept::Symset symset)
{
    m_lastError.clear();
    stream.setVersion(kStreamVersion);
    switch (format) {
    case SDB:
        return loadSDBList(stream);
    case TYK:
        return loadTYKList(stream, symset);
    }
    m_lastError = tr("Unknown symbol database format %1.").arg(int(format));
    return false;
}

bool WSymbolDatabase::save(const QString& path, SymbolDatabaseFormat format, WConcept::Symset symset) const
{
    if (format != SDB && format != TYK)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("Cannot write symbol database %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    QDataStream stream(&file);
    stream.setByteOrder(QDataStream::BigEndian);
    // The file's error state is tested besides the result, so that neither a failed routine nor a
    // device error lets the file reach commit(), which puts it in place of the target.
    if (!save(stream, format, symset) || file.error() != QFileDevice::NoError) {
        qWarning("Cannot write symbol database %s: %s", qPrintable(path), qPrintable(file.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qWarning("Cannot replace symbol database %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return false;
    }
    return true;
}

// Writes straight to the device of the caller's stream. There is no temporary file at this level,
// so a failure can leave a part already written.
bool WSymbolDatabase::save(QDataStream& stream, SymbolDatabaseFormat format, WConcept::Symset symset) const
{
    stream.setVersion(kStreamVersion);
    switch (format) {
    case SDB:
        return saveSDBList(stream);
    case TYK:
        return saveTYKList(stream, symset);
    }
    return false;
}

// Copies what conceptsOfWord finds, in the same order, so the result does not depend on the
// database staying unchanged afterwards.
WConceptList WSymbolDatabase::conceptsFromWord(const QString& word) const
{
    ConceptRefs found;
    conceptsOfWord(word, found);
    WConceptList result;
    result.reserve(found.size());
    for (const WConcept* item : std::as_const(found))
        result.append(*item);
    return result;
}

// Empties the passed list first, so one list can serve many calls and an unknown word leaves it
// empty. Up to 16 concepts fit without a heap allocation. Equal weights, which a file may hold,
// keep the index's newest-first order because the sort is stable.
void WSymbolDatabase::conceptsOfWord(const QString& word, ConceptRefs& out) const
{
    out.clear();
    const auto range = m_wordIndex.equal_range(word);
    for (auto it = range.first; it != range.second; ++it) {
        // Indexes are checked when a file is loaded; this guard keeps a
        // look-up safe even so.
        const int index = it.value();
        if (index >= 0 && index < m_concepts.size())
            out.append(&m_concepts.at(index));
    }
    // Every concept indexed under a word carries that word (loading drops
    // index entries that do not), so their order is their weights' order.
    std::stable_sort(out.begin(), out.end(),
                     [](const WConcept* a, const WConcept* b) { return a->weight() < b->weight(); });
}

// Appends at the end, so the positions already held by the indexes stay right. No lock is taken,
// so no other thread may use the database during the call.
void WSymbolDatabase::addConcept(const WConcept& item)
{
    QList<int> taken;
    const QList<int> indexes = m_wordIndex.values(item.word());
    for (int index : indexes) {
        if (index >= 0 && index < m_concepts.size())
            taken.append(m_concepts.at(index).weight());
    }
    int weight = item.weight();
    // With weights 0, 1 and 3 taken for this word, a concept of weight 0 steps past 0 and 1 and is
    // stored with 2, while one of weight 5 keeps 5.
    while (taken.contains(weight))
        ++weight;

    // The size before the append is the position the new concept will have, so it must be read
    // first.
    const int index = int(m_concepts.size());
    m_concepts.append(item);
    m_concepts.last().setWeight(weight);
    m_wordIndex.insert(item.word(), index);
    m_codeIndex.insert(item.conceptCode(), index);
}

// Builds the symbol in layers: the main picture, then what the symboliser places, then the
// database's own pictures on top. A null symboliser leaves out the middle layer, and an unknown
// code gives a symbol with nothing set.
WCmlSymbol WSymbolDatabase::cmlCCToSymbol(const WCmlCC& cc, WConcept::Symset symset, WSymbolQualifier* symboliser,
                                          const WSymboliserQualifierOptions& qualifierOptions) const
{
    WCmlSymbol symbol;
    const QList<int> indexes = m_codeIndex.values(cc.conceptCode());
    // The newest position comes first, so with 4 and then 9 inserted under one code the concept at
    // 9 is used. A position outside the list is treated like an unknown code.
    if (indexes.isEmpty() || indexes.first() < 0 || indexes.first() >= m_concepts.size())
        return symbol;
    const WConcept item = m_concepts.at(indexes.first());

    symbol.setMain(item.symbol(symset, WConcept::Main));
    if (symboliser)
        symboliser->qualifySymbol(symbol, cc, m_language, qualifierOptions);

    // The database's own pictures win over what the qualifier rules placed,
    // except for the grammatical qualifiers those rules decide about.
    const auto copy = [&](WConcept::SymbolPosition position, auto setter) {
        // An empty path means the database has no picture for this place; setting it would wipe
        // out what the qualifier put there.
        const QString path = item.symbol(symset, position);
        if (!path.isEmpty())
            (symbol.*setter)(path);
    };
    copy(WConcept::TopLeft, &WCmlSymbol::setTopleft);
    copy(WConcept::BottomLeft, &WCmlSymbol::setBottomleft);
    copy(WConcept::FullLeft, &WCmlSymbol::setFullleft);
    {
        // A path that contains p\plural.emf is not copied, so the symboliser's decision for this
        // corner stands; another picture replaces it.
        const QString path = item.symbol(symset, WConcept::TopRight);
        if (!path.isEmpty() && !path.contains(QLatin1String("p\\plural.emf")))
            symbol.setTopright(path);
    }
    copy(WConcept::BottomRight, &WCmlSymbol::setBottomright);
    copy(WConcept::FullRight, &WCmlSymbol::setFullright);
    copy(WConcept::Extra, &WCmlSymbol::setExtra);
    {
        // The same goes for p\past tense.emf at the top: copying it would show the mark even where
        // the symboliser placed none.
        const QString path = item.symbol(symset, WConcept::Top);
        if (!path.isEmpty() && !path.contains(QLatin1String("p\\past tense.emf")))
            symbol.setTop(path);
    }
    symbol.setSymset(symset);
    symbol.clearNodeHash();
    return symbol;
}

// The order is language, concept count, concepts, word index, code index. Nothing in the file
// labels a field, so loadSDBList has to read the same fields in the same order, and a change here
// needs its counterpart there.
bool WSymbolDatabase::saveSDBList(QDataStream& stream) const
{
    // A read lock lets several saves run side by side but keeps a load or a clear from changing
    // the list between the count and the records.
    QReadLocker locker(m_lock);
    WRawStreamValue::write(stream, qint32(m_language));
    stream << quint32(m_concepts.size());
    for (const WConcept& item : m_concepts) {
        stream << qint32(item.reserved()) << item.conceptCode() << item.word();
        const WConcept::SymbolMap& symbols = item.symbols();
        stream << quint32(symbols.size());
        // Sets and positions go out in descending order of their values.
        for (auto set = symbols.constEnd(); set != symbols.constBegin();) {
            --set;
            WRawStreamValue::write(stream, qint32(set.key()));
            stream << quint32(set.value().size());
            for (auto pos = set.value().constEnd(); pos != set.value().constBegin();) {
                --pos;
                WRawStreamValue::write(stream, qint32(pos.key()));
                stream << pos.value();
            }
        }
        stream << qint32(item.weight());
        WRawStreamValue::write(stream, qint32(item.language()));
        stream << item.morphOnly() << item.wordlistSource() << item.wordlistEntry();
    }
    writeIndex(stream, m_wordIndex);
    writeIndex(stream, m_codeIndex);
    return stream.status() == QDataStream::Ok;
}

// Reads what saveSDBList writes and holds the write lock throughout. Unknown symbol sets and
// positions are stepped over and only noted at first, so the rest is still read, but they make the
// result false in the end.
bool WSymbolDatabase::loadSDBList(QDataStream& stream)
{
    QWriteLocker locker(m_lock);
    bool damaged = false;

    qint32 language = 0;
    if (!WRawStreamValue::read(stream, language)) {
        m_lastError = tr("the file ends before its header.");
        return false;
    }
    if (!WCml::isLanguage(language)) {
        m_lastError = tr("the file names an unknown language (%1).").arg(language);
        return false;
    }
    // The cast is made only after isLanguage has accepted the number. The new language stays even
    // if a later step fails.
    m_language = WCml::Language(language);

    m_concepts.clear();
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 reserved = 0;
        QString code, word;
        quint32 setCount = 0;
        stream >> reserved >> code >> word >> setCount;
        WConcept::SymbolMap symbols;
        for (quint32 s = 0; s < setCount && stream.status() == QDataStream::Ok; ++s) {
            qint32 symset = 0;
            quint32 positionCount = 0;
            WRawStreamValue::read(stream, symset);
            stream >> positionCount;
            WConcept::PositionMap positions;
            for (quint32 p = 0; p < positionCount && stream.status() == QDataStream::Ok; ++p) {
                qint32 position = 0;
                QString path;
                WRawStreamValue::read(stream, position);
                stream >> path;
                // The path was read before this test, so skipping an unknown position leaves the
                // stream at the next entry and the rest stays in step.
                if (validPosition(position))
                    positions.insert(WConcept::SymbolPosition(position), path);
                else
                    damaged = true;
            }
            if (validSymset(symset))
                symbols.insert(WConcept::Symset(symset), positions);
            else
                damaged = true;
        }
        qint32 weight = 0, conceptLanguage = 0;
        bool morphOnly = false;
        QUuid source, entry;
        stream >> weight;
        WRawStreamValue::read(stream, conceptLanguage);
        stream >> morphOnly >> source >> entry;
        // Tested before the append, so that a record cut off in the middle is not stored with
        // default values in its last fields.
        if (stream.status() != QDataStream::Ok)
            break;
        if (!WCml::isLanguage(conceptLanguage)) {
            m_lastError = tr("a concept names an unknown language (%1).").arg(conceptLanguage);
            m_concepts.clear();
            return false;
        }
        m_concepts.append(WConcept(word, code, weight, symbols, WCml::Language(conceptLanguage), morphOnly,
                                   source, entry));
        // The reserved number is not among the constructor's arguments; it is kept so that
        // saveSDBList can write it back unchanged.
        m_concepts.last().setReserved(reserved);
        // A file that ends right after a whole record still has the status Ok here. The loop
        // stops, and the index read that follows finds no data and reports the failure.
        if (stream.atEnd())
            break;
    }
    if (stream.status() != QDataStream::Ok) {
        m_lastError = tr("the concept records are truncated.");
        // The whole records read so far stay in the list, but with both indexes empty no look-up
        // by word or code reaches them.
        m_wordIndex.clear();
        m_codeIndex.clear();
        return false;
    }

    const bool wordsRead = readIndex(stream, m_wordIndex);
    // The code index follows the word index in the file, so it is read only when that one came
    // through whole. Otherwise it still holds entries for the previous list, which is why it is
    // cleared.
    const bool codesRead = wordsRead && readIndex(stream, m_codeIndex);
    if (!wordsRead)
        m_codeIndex.clear();
    if (!wordsRead || !codesRead) {
        m_lastError = tr("an index is truncated.");
        return false;
    }

    // Every index value must name a concept stored under that key, or a
    // look-up would read outside the list or answer for another word.
    const auto check = [this](QMultiHash<QString, int>& index, bool byWord) {
        bool ok = true;
        for (auto it = index.begin(); it != index.end();) {
            const int value = it.value();
            // The range is tested first, because at() needs a position inside the list. With 10
            // concepts, 9 is in range and 10 is not, and 9 passes only if that concept carries the
            // key as its word or code.
            const bool valid = value >= 0 && value < m_concepts.size()
                && (byWord ? m_concepts.at(value).word() : m_concepts.at(value).conceptCode()) == it.key();
            if (valid) {
                ++it;
            } else {
                // erase() returns the entry after the removed one, so this branch must not advance
                // the iterator as well.
                it = index.erase(it);
                ok = false;
            }
        }
        return ok;
    };
    // Both checks run before either result is looked at, so that bad entries leave the code index
    // even when the word index had some too.
    const bool wordsValid = check(m_wordIndex, true);
    const bool codesValid = check(m_codeIndex, false);
    if (!wordsValid || !codesValid) {
        m_lastError = tr("an index refers to concepts that are not in the file.");
        return false;
    }
    if (damaged) {
        m_lastError = tr("a concept names an unknown symbol set or position.");
        return false;
    }
    if (count != quint32(m_concepts.size())) {
        m_lastError = tr("the file holds fewer concepts than its header says.");
        return false;
    }
    return true;
}

// Writes a count line and then one line for each concept with a picture in the given set. The
// stream serves only to reach its device. Language, reserved number, morph-only flag and word list
// identifiers are not written.
bool WSymbolDatabase::saveTYKList(QDataStream& stream, WConcept::Symset symset) const
{
    QIODevice* device = stream.device();
    if (!device)
        return false;

    // The map sorts the words, and positions are added in rising order, so the concepts of one
    // word keep the order they have in the list.
    QMap<QString, QList<int>> byWord;
    for (int i = 0; i < m_concepts.size(); ++i)
        byWord[m_concepts.at(i).word()].append(i);

    QStringList lines;
    for (auto group = byWord.constBegin(); group != byWord.constEnd(); ++group) {
        for (int index : group.value()) {
            const WConcept& item = m_concepts.at(index);
            // A concept without this set gives an empty map, so no picture is found and it gets no
            // line.
            const WConcept::PositionMap positions = item.symbols().value(symset);
            bool hasPicture = false;
            QStringList fields(kTykFieldCount);
            fields[0] = item.word();
            fields[1] = item.conceptCode();
            fields[2] = QString::number(item.weight());
            for (auto pos = positions.constBegin(); pos != positions.constEnd(); ++pos) {
                if (pos.value().isEmpty())
                    continue;
                hasPicture = true;
                fields[3 + int(pos.key())] = QStringLiteral("2\\") + pos.value();
            }
            if (hasPicture)
                lines.append(fields.join(QLatin1Char('|')));
        }
    }

    // This is the number of lines that follow, not of the concepts in the database; loadTYKList
    // compares it with the lines it accepts.
    QString text = QString::number(lines.size()) + QStringLiteral("\r\n");
    for (const QString& line : std::as_const(lines))
        text += line + QStringLiteral("\r\n");

    // The two bytes mark UTF-16 with the low byte first. Each character follows as two bytes, so A
    // (U+0041) becomes 41 00, and a text of 10 characters takes 22 bytes with the mark.
    QByteArray bytes("\xFF\xFE", 2);
    bytes.reserve(2 + 2 * text.size());
    for (QChar c : std::as_const(text)) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    if (device->write(bytes) != bytes.size()) {
        qWarning("Cannot write the text form of the symbol database: %s", qPrintable(device->errorString()));
        return false;
    }
    return true;
}

// Adds to the present concepts instead of replacing them, so clear() has to come first when only
// the file's concepts are wanted. Weights are stored as read, without addConcept's search for a
// free one.
bool WSymbolDatabase::loadTYKList(QDataStream& stream, WConcept::Symset symset)
{
    // The text form carries no language; the caller sets it first.
    if (m_language == WCml::UNKNOWN) {
        m_lastError = tr("the database has no language; set it before reading the text form.");
        return false;
    }
    QIODevice* device = stream.device();
    if (!device) {
        m_lastError = tr("there is nothing to read from.");
        return false;
    }

    QWriteLocker locker(m_lock);
    QTextStream in(device);
    // A byte order mark, such as saveTYKList writes, decides the encoding; the system encoding set
    // next serves for text without one.
    in.setAutoDetectUnicode(true);
    in.setEncoding(QStringConverter::System);

    bool isNumber = false;
    const uint expected = in.readLine().trimmed().toUInt(&isNumber);
    if (!isNumber) {
        m_lastError = tr("the first line is not a count of concepts.");
        return false;
    }

    uint accepted = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Empty fields are kept so that a place without a picture still counts: 14 bars make 15
        // fields. A line with another number is skipped and not counted, which shows in the
        // comparison at the end if the first line included it.
        const QStringList fields = line.split(QLatin1Char('|'), Qt::KeepEmptyParts);
        if (fields.size() != kTykFieldCount)
            continue;
        WConcept::SymbolMap symbols;
        for (int position = WConcept::Main; position <= WConcept::Extra; ++position) {
            const QString& path = fields.at(3 + position);
            if (!path.isEmpty())
                symbols[symset].insert(WConcept::SymbolPosition(position), path);
        }
        // The language is the database's own, and the flag and identifiers get neutral values
        // because the text has none. A weight that is not a number becomes 0.
        const WConcept item(fields.at(0), fields.at(1), fields.at(2).toInt(), symbols, m_language, false,
                               QUuid(), QUuid());
        const int index = int(m_concepts.size());
        m_concepts.append(item);
        m_wordIndex.insert(item.word(), index);
        m_codeIndex.insert(item.conceptCode(), index);
        ++accepted;
    }
    // After a mismatch the concepts accepted so far remain stored, although the load returns
    // false.
    if (accepted != expected) {
        m_lastError = tr("%1 concepts were read where the count line says %2.").arg(accepted).arg(expected);
        return false;
    }
    return true;
}
