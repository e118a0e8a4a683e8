#ifndef WCMLSHAREDVALUES_H
#define WCMLSHAREDVALUES_H

#include <QSet>
#include <QString>
#include <QStringList>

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
    // their readings' concept codes, parts of speech, tags and base words.
    void share(WCmlNode &root);
    // How many distinct values it holds.
    qsizetype size() const { return m_strings.size() + m_lists.size(); }

private:
    QString shared(const QString &value);
    QStringList shared(const QStringList &value);
    // Values that only the table still holds leave it whenever it has
    // doubled since the last look.
    void prune();

    QSet<QString> m_strings;
    QSet<QStringList> m_lists;
    qsizetype m_looked = 1024;
};

#endif
