/*
 * Models a CML node that carries a symbol set and nine separate texts, with conversions to and
 * from XML, gSOAP objects and data streams. The fields are private: getters hand out copies, and
 * changes from outside go through setters, assignment or the from-conversions. Two kinds of
 * equality exist, one including the node's id and one, localCompare(), without it.
 */
#ifndef WCMLSYMBOL_H
#define WCMLSYMBOL_H

#include <QString>

#include "WCmlNode.h"
#include "WConcept.h"

class cml__symbol;

// The symbol of one concept code in one symbol set: the main picture and the
// qualifier pictures placed around it.
class WCmlSymbol : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlSymbol() = default;
    WCmlSymbol(const WCmlSymbol &other);
    explicit WCmlSymbol(const cml__symbol *source);

    // Being virtual, this assignment and the comparison below may run a subclass's override when
    // called through a WCmlSymbol reference.
    virtual WCmlSymbol &operator=(const WCmlSymbol &other);
    virtual bool operator==(const WCmlSymbol &other) const;
    // Negates the virtual comparison, so an override of that one changes both together.
    bool operator!=(const WCmlSymbol &other) const { return !(*this == other); }

    WConcept::Symset symset() const { return m_symset; }
    void setSymset(WConcept::Symset value);
    QString main() const { return m_main; }
    void setMain(const QString &value);
    QString topleft() const { return m_topleft; }
    void setTopleft(const QString &value);
    QString topright() const { return m_topright; }
    void setTopright(const QString &value);
    QString bottomleft() const { return m_bottomleft; }
    void setBottomleft(const QString &value);
    QString bottomright() const { return m_bottomright; }
    void setBottomright(const QString &value);
    QString fullleft() const { return m_fullleft; }
    void setFullleft(const QString &value);
    QString fullright() const { return m_fullright; }
    void setFullright(const QString &value);
    QString top() const { return m_top; }
    void setTop(const QString &value);
    QString extra() const { return m_extra; }
    void setExtra(const QString &value);

    bool isEmpty() const;

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__symbol *target) const;
    bool fromGSoap(const cml__symbol *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    const char *className() const override { return sClassName; }

protected:
    // A symbol holds plain texts and no child nodes, so there are no child ids to renew.
    void regenChildIds(bool) override {}

private:
    bool sameFields(const WCmlSymbol &other) const;

    // User is also what symsetFromString() returns for an unknown name.
    WConcept::Symset m_symset = WConcept::User;
    QString m_topleft;
    QString m_topright;
    QString m_bottomleft;
    QString m_bottomright;
    QString m_fullleft;
    QString m_fullright;
    QString m_top;
    QString m_extra;
    QString m_main;
};

// These need no friendship, since they work through the public getters and setters.
QDataStream &operator<<(QDataStream &stream, const WCmlSymbol &symbol);
QDataStream &operator>>(QDataStream &stream, WCmlSymbol &symbol);

#endif
