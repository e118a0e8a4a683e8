/*
 * Declares the content element for a single word, which owns its concept codes in a child list.
 * Comparison comes in three widths: localCompare() for text and flags, compareHashData() for these
 * and the concept codes, and operator== for the ids as well.
 */
#ifndef WCMLCMAP_H
#define WCMLCMAP_H

#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlContentElement.h"

class cml__cmap;

// A word map: one word of a sentence with its style flags and the concept
// codes found for it.
class WCmlCMap : public WCmlContentElement
{
public:
    static const char *sClassName;

    WCmlCMap();
    WCmlCMap(const WCmlCMap &other);

    // Overrides the base comparison: an element of another kind is never equal to a word map.
    bool operator==(const WCmlContentElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    QString text() const override { return m_text; }
    virtual WCmlCMap &operator=(const WCmlCMap &other);
    virtual bool operator==(const WCmlCMap &other) const;

    void setText(const QString &text);
    bool bold() const { return m_bold; }
    void setBold(bool value);
    bool italic() const { return m_italic; }
    void setItalic(bool value);
    const WCmlChildObjectList<WCmlCC> &concepts() const { return m_concepts; }
    // The list itself, not a copy; the stream readers fill it in place.
    WCmlChildObjectList<WCmlCC> &concepts() { return m_concepts; }
    void setConcepts(const WCmlChildObjectList<WCmlCC> &concepts);

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__cmap *target) const;
    bool fromGSoap(const cml__cmap *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    // Pairs the concept codes by position, so the same ones in another order count as different.
    bool compareHashData(const WCmlNode *other, bool ignorePreferred) const override;
    float nodeWeight() const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool force) override;

private:
    friend QDataStream &operator>>(QDataStream &stream, WCmlCMap &cmap);

    // The flags first, in the node's last bytes (see WCmlNode).
    bool m_bold = false;
    bool m_italic = false;
    QString m_text;
    // Built with this word map as its owner, in the copy constructor too.
    WCmlChildObjectList<WCmlCC> m_concepts;
};

QDataStream &operator<<(QDataStream &stream, const WCmlCMap &cmap);
QDataStream &operator>>(QDataStream &stream, WCmlCMap &cmap);

#endif
