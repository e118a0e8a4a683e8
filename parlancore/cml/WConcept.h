#ifndef WCONCEPT_H
#define WCONCEPT_H

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include "WCml.h"

enum cml__symset : std::int16_t;

// One meaning of one word as the symbol databases and wordlists know it: a
// value, copied into and out of lists (a symbol database holds tens of
// thousands), with a meta-object for the Symset keys as text.
class WConcept
{
    Q_GADGET
public:
    enum Symset {
        Pelpavix = 0,
        Pelpavix_Vi = 1,
        VOV = 2,
        Bliss = 3,
        VOV2 = 4,
        User = 5
    };
    Q_ENUM(Symset)

    enum SymbolPosition {
        Main = 0,
        FullLeft = 1,
        TopLeft = 2,
        BottomLeft = 3,
        FullRight = 4,
        TopRight = 5,
        BottomRight = 6,
        Top = 7,
        Extra = 8
    };

    typedef QMap<SymbolPosition, QString> PositionMap;
    typedef QMap<Symset, PositionMap> SymbolMap;

    WConcept() = default;
    WConcept(const QString &word, const QString &conceptCode, int weight,
             const SymbolMap &symbols, WCml::Language language, bool morphOnly,
             const QUuid &wordlistSource, const QUuid &wordlistEntry);
    // A copy, and an assignment, leave the reserved value as it was (the
    // default in a copy): it belongs to the place the file gave it.
    WConcept(const WConcept &other);
    WConcept &operator=(const WConcept &other);

    bool operator<(const WConcept &other) const;
    bool operator>(const WConcept &other) const;
    bool operator==(const WConcept &other) const;
    bool operator!=(const WConcept &other) const { return !(*this == other); }

    // By reference: the symboliser reads these of concepts that many
    // threads share, and a copy's reference count is written by all of them.
    const QString &conceptCode() const { return m_conceptCode; }
    const QString &word() const { return m_word; }
    int weight() const { return m_weight; }
    WCml::Language language() const { return m_language; }
    QUuid wordlistSource() const { return m_wordlistSource; }
    QUuid wordlistEntry() const { return m_wordlistEntry; }
    bool morphOnly() const { return m_morphOnly; }
    const SymbolMap &symbols() const { return m_symbols; }

    QString symbol(Symset symset, SymbolPosition position) const;
    QList<Symset> symsets() const;

    // Kept by the binary database file; nothing else uses it.
    qint32 reserved() const { return m_reserved; }
    void setReserved(qint32 value) { m_reserved = value; }

    static Symset symsetFromString(const QString &text);
    static QString symsetToString(Symset symset);
    // Swaps Bliss and VOV2 (the SOAP enumeration orders them the other way);
    // the same function converts back.
    static cml__symset symsetToGSoap(int symset);

    void setWeight(int weight) { m_weight = weight; }

private:
    // The small fields first, side by side: a database holds a concept for
    // every meaning of every word it knows.
    qint32 m_reserved = 200;
    qint32 m_weight = 0;
    WCml::Language m_language = WCml::English_UK;
    bool m_morphOnly = false;
    QString m_conceptCode;
    QString m_word;
    SymbolMap m_symbols;
    QUuid m_wordlistSource;
    QUuid m_wordlistEntry;
};

// A list of concepts used as a value.
class WConceptList : public QList<WConcept>
{
public:
    WConceptList() = default;
    WConceptList(const QList<WConcept> &other) : QList<WConcept>(other) {}
    virtual ~WConceptList() = default;
};

#endif
