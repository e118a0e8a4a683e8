#ifndef WCMLSHAREDVALUES_H
#define WCMLSHAREDVALUES_H

#include <QSet>
#include <QString>
#include <QStringList>

#include "WCmlCC.h"

class WCmlNode;

// Hands the words and readings of CML that comes in (a document put in
// whole, a paragraph's symbolisation) the strings already held for equal
// values: a long text says the same few thousand words over and over, and
// each reading the symboliser gives comes with strings of its own. What
// the values are does not change, only that equal ones share one string.
class WCmlSharedValues
{
public:
    // Shares the texts of the words under `root` (the node itself too) and
    // their readings' values: readings with equal values share one record
    // (WCmlCC::Values), whose concept codes, parts of speech, tags and base
    // words share their strings with the other records'.
    void share(WCmlNode &root);
    // The same for one reading alone.
    void shareReading(WCmlCC &reading);
    // The table's record of the values `record` holds: the one it holds
    // already, else a copy of `record` it keeps from then on (never
    // `record` itself, which its owner may go on changing: a reader fills
    // one record with the values of each reading it reads).
    QExplicitlySharedDataPointer<WCmlCC::Values> shared(const QExplicitlySharedDataPointer<WCmlCC::Values> &record);
    // How many distinct values it holds.
    qsizetype size() const { return m_strings.size() + m_lists.size() + m_records.size(); }

private:
    QString shared(const QString &value);
    QStringList shared(const QStringList &value);
    // Values that only the table still holds leave it whenever it has
    // doubled since the last look.
    void prune();

    // A record held, found by its values.
    struct Record
    {
        QExplicitlySharedDataPointer<WCmlCC::Values> values;
        bool operator==(const Record &other) const { return *values == *other.values; }
    };
    friend size_t qHash(const Record &record, size_t seed);

    QSet<Record> m_records;
    QSet<QString> m_strings;
    QSet<QStringList> m_lists;
    qsizetype m_looked = 1024;
};

#endif
