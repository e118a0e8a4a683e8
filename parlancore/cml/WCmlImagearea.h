/*
 * Declares a leaf node: five plain values behind getters and setters, and static helpers that turn
 * the shape into text or the cml__ enum and back. A setter also clears the cached hashes, so code
 * inside the class that writes a field directly has to see to them itself.
 */
#ifndef WCMLIMAGEAREA_H
#define WCMLIMAGEAREA_H

#include <cstdint>

#include <QUrl>

#include "WCmlNode.h"

class cml__imagearea;
// The fixed underlying type lets this enum be declared here and returned by value without its
// enumerators.
enum cml__areashape : std::int16_t;

// One clickable area of an image map.
class WCmlImagearea : public WCmlNode
{
public:
    // The numbers index the name table and are written to binary streams, so renumbering would
    // change the meaning of stored data.
    enum Areashape { Default = 0, Rect = 1, Circle = 2, Poly = 3 };

    static const char *sClassName;

    WCmlImagearea() = default;
    WCmlImagearea(const WCmlImagearea &other);

    virtual WCmlImagearea &operator=(const WCmlImagearea &other);
    virtual bool operator==(const WCmlImagearea &other) const;
    bool operator!=(const WCmlImagearea &other) const { return !(*this == other); }

    Areashape shape() const { return m_shape; }
    void setShape(Areashape value);
    QString coords() const { return m_coords; }
    void setCoords(const QString &value);
    QString accesskey() const { return m_accesskey; }
    void setAccesskey(const QString &value);
    QString alt() const { return m_alt; }
    void setAlt(const QString &value);
    QUrl uri() const { return m_uri; }
    void setUri(const QUrl &value);

    static QString areashapeToString(int shape);
    static Areashape areashapeFromString(const QString &text);
    static cml__areashape areashapeToGSoap(int shape);
    static Areashape areashapeFromGSoap(int shape);

    bool toXml(QDomElement &element) const override;
    bool fromXml(const QDomElement &element);
    bool toGSoap(cml__imagearea *target) const;
    bool fromGSoap(const cml__imagearea *source);

    bool localCompare(const WCmlNode *other, bool ignorePreferred) const override;
    const char *className() const override { return sClassName; }

protected:
    // An area has no child nodes to pass the call on to; regenIds has already dealt with its own
    // id.
    void regenChildIds(bool) override {}

private:
    bool sameFields(const WCmlImagearea &other) const;

    Areashape m_shape = Default;
    QString m_coords;
    QString m_accesskey;
    QString m_alt;
    QUrl m_uri;
};

QDataStream &operator<<(QDataStream &stream, const WCmlImagearea &area);
QDataStream &operator>>(QDataStream &stream, WCmlImagearea &area);

#endif
