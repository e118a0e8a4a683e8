#include "WCmlSharedValues.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlNode.h"

#include <new>

QString WCmlSharedValues::shared(const QString &value)
{
    if (value.isEmpty())
        return value;
    const auto it = m_strings.constFind(value);
    if (it != m_strings.constEnd())
        return *it;
    prune();
    m_strings.insert(value);
    return value;
}

QStringList WCmlSharedValues::shared(const QStringList &value)
{
    if (value.isEmpty())
        return value;
    const auto it = m_lists.constFind(value);
    if (it != m_lists.constEnd())
        return *it;
    prune();
    QStringList own;
    own.reserve(value.size());
    for (const QString &part : value)
        own.append(shared(part));
    m_lists.insert(own);
    return own;
}

size_t qHash(const WCmlSharedValues::Record &record, size_t seed)
{
    const WCmlCC::Values &v = *record.values;
    return qHashMulti(seed, v.conceptCode, v.pos, v.tags, v.baseWord, v.wordlistSource, v.wordlistEntry);
}

namespace {
// Room for one of the table's records, of a size no reading's own record
// takes. An allocator keeps the blocks of a size together, and the table's
// records (a few thousand for a long text, kept as long as the document) are
// made just as the readings' own records they replace go, hundreds of
// thousands of them: of one size, each kept record would hold on to a span of
// freed ones.
void *recordRoom()
{
    return ::operator new(sizeof(WCmlCC::Values) + 32);
}
} // namespace

QExplicitlySharedDataPointer<WCmlCC::Values>
WCmlSharedValues::shared(const QExplicitlySharedDataPointer<WCmlCC::Values> &record)
{
    if (!record)
        return record;
    const auto it = m_records.constFind(Record{record});
    if (it != m_records.constEnd())
        return it->values;
    prune();
    // A record of the table's own (the one given may be another node's
    // to change), its strings shared with the other records'.
    QExplicitlySharedDataPointer<WCmlCC::Values> own(::new (recordRoom()) WCmlCC::Values(*record));
    own->conceptCode = shared(own->conceptCode);
    own->pos = shared(own->pos);
    own->tags = shared(own->tags);
    own->baseWord = shared(own->baseWord);
    m_records.insert(Record{own});
    return own;
}

void WCmlSharedValues::prune()
{
    if (size() < 2 * m_looked)
        return;
    // The records first: they hold strings of the table.
    m_records.removeIf([](const Record &held) { return held.values->ref.loadRelaxed() == 1; });
    m_lists.removeIf([](const QStringList &held) { return held.isDetached(); });
    m_strings.removeIf([](const QString &held) { return held.isDetached(); });
    m_looked = qMax<qsizetype>(1024, size());
}

void WCmlSharedValues::shareReading(WCmlCC &reading)
{
    const QExplicitlySharedDataPointer<WCmlCC::Values> record = shared(reading.valuesRecord());
    if (record != reading.valuesRecord())
        reading.shareValuesRecord(record);
}

void WCmlSharedValues::share(WCmlNode &root)
{
    if (auto *word = dynamic_cast<WCmlCMap *>(&root)) {
        const QString text = shared(word->text());
        if (!text.isSharedWith(word->text()))
            word->setText(text);
        for (WCmlCC *cc : word->concepts().pointers())
            shareReading(*cc);
        return;
    }
    // (The children are the caller's own nodes, listed as const.)
    for (const WCmlNode *child : root.childNodes())
        share(const_cast<WCmlNode &>(*child));
}
