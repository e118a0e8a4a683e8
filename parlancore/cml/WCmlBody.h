/*
 * Declares the node that owns the ordered top-level elements of a document, with access to the
 * list itself for editing.
 */
#ifndef WCMLBODY_H
#define WCMLBODY_H

#include "WCmlBodyElementList.h"

class cml__body;

// The document body: paragraphs and horizontal rules.
class WCmlBody : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlBody();
    WCmlBody(const WCmlBody &other);
    ~WCmlBody() override;

    virtual WCmlBody &operator=(const WCmlBody &other);
    virtual bool operator==(const WCmlBody &other) const;
    bool operator!=(const WCmlBody &other) const { return !(*this == other); }

    const WCmlBodyElementList &elements() const { return *m_elements; }
    WCmlBodyElementList &elements() { return *m_elements; }
    // Copies the contents into the existing list; the list object stays the same, so references
    // from elements() remain valid.
    void setElements(const WCmlBodyElementList &elements) { *m_elements = elements; }

    QString text() const;

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__body *target) const;
    bool fromGSoap(const cml__body *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    // Created in every constructor and deleted in the destructor. It is never null in between,
    // which is why the accessors dereference it unchecked.
    WCmlBodyElementList *m_elements;
};

#endif
