/*
 * Declares a content element that holds further content elements, so that they can nest. The
 * nested list lives on the heap as long as the link does: the constructors allocate it, the
 * destructor deletes it, and assignment and setElements copy into it without replacing it. A
 * reference from elements() therefore stays good until the link is destroyed.
 */
#ifndef WCMLLINK_H
#define WCMLLINK_H

#include <QUrl>

#include "WCmlContentElementList.h"

class cml__link;

// A hyperlink inside a sentence, wrapping content elements of its own.
class WCmlLink : public WCmlContentElement
{
public:
    static const char *sClassName;

    WCmlLink();
    WCmlLink(const WCmlLink &other);
    ~WCmlLink() override;

    bool operator==(const WCmlContentElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    QString text() const override;
    virtual WCmlLink &operator=(const WCmlLink &other);
    virtual bool operator==(const WCmlLink &other) const;

    QUrl uri() const { return m_uri; }
    void setUri(const QUrl &value);
    QString accessKey() const { return m_accessKey; }
    void setAccessKey(const QString &value);
    const WCmlContentElementList &elements() const { return *m_elements; }
    WCmlContentElementList &elements() { return *m_elements; }
    void setElements(const WCmlContentElementList &elements) { *m_elements = elements; }

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__link *target) const;
    bool fromGSoap(const cml__link *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    // Runs regenIds on the elements, which in turn pass it to their own children.
    void regenChildIds(bool force) override;

private:
    QUrl m_uri;
    QString m_accessKey;
    // Owned by the link and set in both constructors, so the code uses it without a null test.
    WCmlContentElementList *m_elements;
};

QDataStream &operator<<(QDataStream &stream, const WCmlLink &link);
QDataStream &operator>>(QDataStream &stream, WCmlLink &link);

#endif
