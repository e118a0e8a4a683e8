#pragma once

#include <QByteArray>
#include <QObject>
#include <QPicture>
#include <QPixmap>
#include <QString>
#include <QUuid>

class QDataStream;
class QDomElement;
class wl__wordlistgraphicattachment;

// One picture owned by a wordlist entry, kept as encoded bytes (PNG, JPEG or
// GIF file bytes, or SVG text) with its type. A symbol part refers to it by
// its identifier in braces. A QObject for its meta-object, used as a value.
class WWordlistGraphicAttachment : public QObject
{
    Q_OBJECT
public:
    enum Type { PNG = 0, JPEG = 1, GIF = 2, SVG = 3 };

    WWordlistGraphicAttachment();
    WWordlistGraphicAttachment(const QByteArray& data, Type type);
    WWordlistGraphicAttachment(const WWordlistGraphicAttachment& other);
    ~WWordlistGraphicAttachment() override;

    virtual WWordlistGraphicAttachment& operator=(const WWordlistGraphicAttachment& other);
    bool operator==(const WWordlistGraphicAttachment& other) const;
    bool operator!=(const WWordlistGraphicAttachment& other) const { return !(*this == other); }

    QUuid uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    QByteArray data() const { return m_data; }
    Type type() const { return m_type; }
    void setData(const QByteArray& data, Type type);

    // PNG and JPEG are encoded as such; GIF is encoded as JPEG and recorded
    // as JPEG. False for SVG or an unknown type.
    bool setPixmap(const QPixmap& pixmap, Type type);
    // Stores the picture as SVG text.
    bool setPicture(const QPicture& picture);
    QPixmap pixmap() const;
    QPicture picture() const;

    // Appends "type", "uuid" and "data" (Base64) children.
    bool toXml(QDomElement& element) const;
    // False, with empty data and a null identifier, unless all three children
    // were present.
    bool fromXml(const QDomElement& element);

    void toGSoap(wl__wordlistgraphicattachment* target) const;
    void fromGSoap(const wl__wordlistgraphicattachment* source);
    static int typeToGSoap(Type type);
    static Type typeFromGSoap(int code);
    static QString typeToMimetype(Type type);
    static Type typeFromMimetype(const QString& mimetype);

private:
    QUuid m_uuid;
    QByteArray m_data;
    Type m_type;
};
