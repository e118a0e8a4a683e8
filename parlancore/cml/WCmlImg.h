/*
 * Declares a leaf content element with four values and the overrides that let code holding a base
 * reference compare, print, load and hash it without knowing its class. Two equality operators
 * serve this: one takes the base type and casts, the other compares two pictures.
 */
#ifndef WCMLIMG_H
#define WCMLIMG_H

#include <QSize>
#include <QUrl>

#include "WCmlContentElement.h"

class cml__img;

// A picture inside a sentence.
class WCmlImg : public WCmlContentElement
{
public:
    static const char *sClassName;

    WCmlImg() = default;
    WCmlImg(const WCmlImg &other);

    bool operator==(const WCmlContentElement &other) const override;
    bool fromXml(const QDomElement &element) override;
    QString text() const override;
    virtual WCmlImg &operator=(const WCmlImg &other);
    virtual bool operator==(const WCmlImg &other) const;

    QUrl src() const { return m_src; }
    void setSrc(const QUrl &value);
    QSize size() const { return m_size; }
    void setSize(const QSize &value);
    QString alt() const { return m_alt; }
    void setAlt(const QString &value);
    QString imagemap() const { return m_imagemap; }
    void setImagemap(const QString &value);

    bool toXml(QDomElement &element) const override;
    bool toGSoap(cml__img *target) const;
    bool fromGSoap(const cml__img *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    void saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const override;
    const char *className() const override { return sClassName; }

protected:
    void regenChildIds(bool) override {}

private:
    bool sameFields(const WCmlImg &other) const;

    QUrl m_src;
    // Starts as the invalid QSize of -1 by -1, which toXml takes as no size.
    QSize m_size;
    QString m_alt;
    // Empty means no image map; toXml then leaves the attribute out.
    QString m_imagemap;
};

QDataStream &operator<<(QDataStream &stream, const WCmlImg &img);
QDataStream &operator>>(QDataStream &stream, WCmlImg &img);

#endif
