/*
 * Declares a document node for one form, with plain value fields and conversions to XML, streams
 * and SOAP. The generated SOAP types are only forward-declared, which keeps their large headers
 * out of everything that includes this one.
 */
#ifndef WCMLFORM_H
#define WCMLFORM_H

#include <cstdint>

#include <QString>
#include <QUrl>

#include "WCmlNode.h"

class cml__form;
// A forward declaration of an enumeration needs its underlying type, and this must be the same as
// in the generated header.
enum cml__method : std::int16_t;

// A form of the document head, as imported HTML brings it.
class WCmlForm : public WCmlNode
{
public:
    // These numbers are written to streams, so they must not change.
    enum Method { GET = 0, POST = 1 };

    static const char *sClassName;

    WCmlForm() = default;
    WCmlForm(const WCmlForm &other);

    virtual WCmlForm &operator=(const WCmlForm &other);
    virtual bool operator==(const WCmlForm &other) const;
    bool operator!=(const WCmlForm &other) const { return !(*this == other); }

    QString id() const { return m_id; }
    void setId(const QString &id);
    QUrl action() const { return m_action; }
    void setAction(const QUrl &action);
    Method method() const { return m_method; }
    void setMethod(Method method);
    QString enctype() const { return m_enctype; }
    void setEnctype(const QString &enctype);

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    // The target must already belong to a SOAP context, since optional strings are created there.
    bool toGSoap(cml__form *target) const;
    bool fromGSoap(const cml__form *source);

    static QString methodToString(Method method);
    static Method methodFromString(const QString &text);
    static cml__method methodToGSoap(Method method);
    static Method methodFromGSoap(cml__method method);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    const char *className() const override { return sClassName; }

protected:
    // Nothing to do, because a form has no child nodes.
    void regenChildIds(bool) override {}

private:
    QString m_id;
    QUrl m_action;
    Method m_method = GET;
    QString m_enctype;
};

QDataStream &operator<<(QDataStream &stream, const WCmlForm &form);
QDataStream &operator>>(QDataStream &stream, WCmlForm &form);

#endif
