#ifndef WCMLCS_H
#define WCMLCS_H

#include "WCmlContentElementList.h"

#include <memory>

class cml__cs;

// A sentence: a sequence of content elements.
class WCmlCS : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlCS();
    WCmlCS(const WCmlCS &other);
    ~WCmlCS() override;

    virtual WCmlCS &operator=(const WCmlCS &other);
    virtual bool operator==(const WCmlCS &other) const;
    bool operator!=(const WCmlCS &other) const { return !(*this == other); }

    const WCmlContentElementList &elements() const { return *m_elements; }
    WCmlContentElementList &elements() { return *m_elements; }
    void setElements(const WCmlContentElementList &elements) { *m_elements = elements; }
    QString text() const { return m_elements->text(); }
    // The wide hash of the sentence's subtree as an answer is compared (a
    // choice of reading aside, the exact texts), kept until it changes;
    // a copy takes the one kept with the data.
    quint64 wideHash() const;
    // text(), kept until the sentence changes, as the wide hash is (a
    // paragraph's text is read at each edit, and most of its sentences
    // are as they were); a copy reads its own again when asked.
    const QString &keptText() const;

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__cs *target) const;
    bool fromGSoap(const cml__cs *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    WCmlContentElementList *m_elements;
    mutable quint64 m_wideHash = 0;
    // Made when first asked for: most sentences are never asked.
    mutable std::unique_ptr<QString> m_text;
};

QDataStream &operator<<(QDataStream &stream, const WCmlCS &cs);
QDataStream &operator>>(QDataStream &stream, WCmlCS &cs);

#endif
