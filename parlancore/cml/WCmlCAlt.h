#ifndef WCMLCALT_H
#define WCMLCALT_H

#include "WCmlContentElementList.h"

class cml__calt;

// One reading of an alternative list: a weighted content list of its own,
// possibly marked as the preferred one.
class WCmlCAlt : public WCmlNode
{
public:
    static const char *sClassName;

    WCmlCAlt();
    WCmlCAlt(const WCmlCAlt &other);
    ~WCmlCAlt() override;

    virtual WCmlCAlt &operator=(const WCmlCAlt &other);
    virtual bool operator==(const WCmlCAlt &other) const;
    bool operator!=(const WCmlCAlt &other) const { return !(*this == other); }

    bool preferred() const { return m_preferred; }
    void setPreferred(bool value);
    int weight() const { return m_weight; }
    void setWeight(int value);
    const WCmlContentElementList &elements() const { return *m_elements; }
    WCmlContentElementList &elements() { return *m_elements; }
    void setElements(const WCmlContentElementList &elements) { *m_elements = elements; }
    QString text() const { return m_elements->text(); }

    // One hash per element, independent of weight and preferred marks, by
    // which a chosen reading is found again after re-symbolisation.
    QList<unsigned int> alternativeHash() const;

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__calt *target) const;
    bool fromGSoap(const cml__calt *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void getChildNodes(WCmlNodeListConstReference &children) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    // The flag and the weight first, in the node's last bytes (see WCmlNode).
    bool m_preferred = false;
    int m_weight = 0;
    WCmlContentElementList *m_elements;
};

QDataStream &operator<<(QDataStream &stream, const WCmlCAlt &alt);
QDataStream &operator>>(QDataStream &stream, WCmlCAlt &alt);

#endif
