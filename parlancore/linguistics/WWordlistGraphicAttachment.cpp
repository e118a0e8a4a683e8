/*
 * Holds one picture as encoded bytes with a format and an id, and converts it to and from Qt
 * pictures, XML and numeric type codes. The bytes are kept encoded and are decoded afresh on each
 * call of pixmap() or picture(): the first serves the raster formats, the second SVG. The type
 * decides which decoder is used, so it must always change together with the data. The id is what
 * an entry's symbols use to refer to the picture, so copies keep it and only new attachments
 * generate one.
 */
#include "WWordlistGraphicAttachment.h"

#include "WUuidGenerator.h"
#include "WXmlDepthGuard.h"

#include <QBuffer>
#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QSvgRenderer>


WWordlistGraphicAttachment::WWordlistGraphicAttachment()
    : QObject(nullptr), m_uuid(WUuidGenerator::generateUuid()), m_type(PNG)
{
}

WWordlistGraphicAttachment::WWordlistGraphicAttachment(const QByteArray& data, Type type)
    : QObject(nullptr), m_uuid(WUuidGenerator::generateUuid()), m_data(data), m_type(type)
{
}

// Copies the id as well, so an attachment put into a list or a copied entry is still found by the
// symbols that name it.
WWordlistGraphicAttachment::WWordlistGraphicAttachment(const WWordlistGraphicAttachment& other)
    : QObject(nullptr), m_uuid(other.m_uuid), m_data(other.m_data), m_type(other.m_type)
{
}

WWordlistGraphicAttachment::~WWordlistGraphicAttachment() = default;

WWordlistGraphicAttachment& WWordlistGraphicAttachment::operator=(const WWordlistGraphicAttachment& other)
{
    m_uuid = other.m_uuid;
    m_data = other.m_data;
    m_type = other.m_type;
    return *this;
}

bool WWordlistGraphicAttachment::operator==(const WWordlistGraphicAttachment& other) const
{
    return m_type == other.m_type && m_uuid == other.m_uuid && m_data == other.m_data;
}

// Replaces the bytes and their format but keeps the id, so existing references now show the new
// picture. The bytes are not checked against the type.
void WWordlistGraphicAttachment::setData(const QByteArray& data, Type type)
{
    m_data = data;
    m_type = type;
}

// Encodes the pixmap in the requested raster format. Any other type, SVG included, returns false
// before a member is touched, so the old picture remains.
bool WWordlistGraphicAttachment::setPixmap(const QPixmap& pixmap, Type type)
{
    const char* format = nullptr;
    Type recorded = type;
    switch (type) {
    case PNG:
        format = "PNG";
        break;
    case JPEG:
        format = "JPG";
        break;
    case GIF:
        // Qt writes no GIF; such pictures are kept as JPEG.
        format = "JPEG";
        recorded = JPEG;
        break;
    default:
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pixmap.save(&buffer, format, -1))
        bytes.clear();
    m_data = bytes;
    m_type = recorded;
    return true;
}

bool WWordlistGraphicAttachment::setPicture(const QPicture& picture)
{
    // The SVG writer of the resources layer is not part of this build yet;
    // refuse rather than store an empty picture.
    Q_UNUSED(picture);
    qWarning("Pictures cannot be converted to SVG in this build");
    return false;
}

// Gives a null pixmap for SVG and for bytes that cannot be decoded, so callers can test isNull().
QPixmap WWordlistGraphicAttachment::pixmap() const
{
    QPixmap result;
    switch (m_type) {
    case PNG:
        result.loadFromData(m_data, "PNG");
        break;
    case JPEG:
        result.loadFromData(m_data, "JPG");
        break;
    case GIF:
        result.loadFromData(m_data, "GIF");
        break;
    default:
        break;
    }
    return result;
}

// Replays the SVG into a recorded QPicture. Raster types and SVG data that cannot be read give an
// empty picture.
QPicture WWordlistGraphicAttachment::picture() const
{
    QPicture result;
    // A picture nested far deeper than any drawing is refused before the
    // SVG reader spends seconds on it.
    if (m_type != SVG || !WXmlDepthGuard::withinDepth(m_data))
        return result;
    QSvgRenderer renderer(m_data);
    if (!renderer.isValid())
        return result;
    // The view box and the bounding rectangle are both set to the drawing's default size from the
    // origin, so it is recorded unscaled: a 200 by 100 drawing fills exactly 200 by 100.
    const QRect box(QPoint(0, 0), renderer.defaultSize());
    renderer.setViewBox(box);
    result.setBoundingRect(box);
    QPainter painter(&result);
    renderer.render(&painter);
    // The recording must be finished before the picture is returned, because the painter would
    // otherwise end only when it is destroyed, after the return value has been made.
    painter.end();
    return result;
}

// Adds three children to the given element, which must belong to a document because that document
// creates the new nodes. The bytes are written as Base64, since XML text cannot hold arbitrary
// binary data.
bool WWordlistGraphicAttachment::toXml(QDomElement& element) const
{
    QDomDocument document = element.ownerDocument();
    const auto append = [&](const QString& name, const QString& text) {
        QDomElement child = document.createElement(name);
        child.appendChild(document.createTextNode(text));
        element.appendChild(child);
    };
    // Saved documents have always spelled the SVG type this way, and older
    // readers know only that spelling; the MIME type itself is image/svg+xml.
    append(QStringLiteral("type"), m_type == SVG ? QStringLiteral("image/xml+svg") : typeToMimetype(m_type));
    append(QStringLiteral("uuid"), m_uuid.toString());
    append(QStringLiteral("data"), QString::fromLatin1(m_data.toBase64()));
    return true;
}

// Accepts the children in any order, skips unknown ones and lets a repeated one overwrite the
// earlier value. All three must be present; if not, data and id are cleared, while a type already
// read stays.
bool WWordlistGraphicAttachment::fromXml(const QDomElement& element)
{
    bool haveType = false, haveUuid = false, haveData = false;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement())
            continue;
        QString text;
        // The parser may split an element's text over several nodes, so the pieces are joined
        // before they are interpreted.
        for (QDomNode t = node.firstChild(); !t.isNull(); t = t.nextSibling()) {
            if (t.isText())
                text += t.toText().data();
        }
        const QString name = node.toElement().tagName();
        if (name == QLatin1String("type")) {
            m_type = typeFromMimetype(text);
            haveType = true;
        } else if (name == QLatin1String("uuid")) {
            m_uuid = QUuid::fromString(text.trimmed());
            haveUuid = true;
        } else if (name == QLatin1String("data")) {
            // The lenient decoder skips line breaks and other stray characters.
            m_data = QByteArray::fromBase64(text.toLatin1());
            haveData = true;
        }
    }
    if (haveType && haveUuid && haveData)
        return true;
    m_data = QByteArray();
    m_uuid = QUuid();
    return false;
}

// These numbers are the exchange codes and must stay the inverse of typeFromGSoap(): SVG becomes 3
// and 3 becomes SVG again, while PNG is 0.
int WWordlistGraphicAttachment::typeToGSoap(Type type)
{
    switch (type) {
    case JPEG:
        return 1;
    case GIF:
        return 2;
    case SVG:
        return 3;
    default:
        return 0;
    }
}

// Codes other than 1, 2 and 3, negative ones included, are read as PNG.
WWordlistGraphicAttachment::Type WWordlistGraphicAttachment::typeFromGSoap(int code)
{
    switch (code) {
    case 1:
        return JPEG;
    case 2:
        return GIF;
    case 3:
        return SVG;
    default:
        return PNG;
    }
}

QString WWordlistGraphicAttachment::typeToMimetype(Type type)
{
    switch (type) {
    case JPEG:
        return QStringLiteral("image/jpeg");
    case GIF:
        return QStringLiteral("image/gif");
    case SVG:
        return QStringLiteral("image/svg+xml");
    default:
        return QStringLiteral("image/png");
    }
}

// Case and surrounding spaces do not matter, so " Image/JPG " gives JPEG. It accepts both the
// spelling toXml() writes for SVG and the one typeToMimetype() returns; unknown or empty text
// falls back to PNG.
WWordlistGraphicAttachment::Type WWordlistGraphicAttachment::typeFromMimetype(const QString& mimetype)
{
    const QString mime = mimetype.trimmed().toLower();
    if (mime == QLatin1String("image/gif"))
        return GIF;
    if (mime == QLatin1String("image/jpeg") || mime == QLatin1String("image/jpg"))
        return JPEG;
    // The registered "image/svg+xml" is SVG too; reading it as PNG would
    // hand SVG text to a raster decoder.
    if (mime == QLatin1String("image/svg+xml") || mime == QLatin1String("image/xml+svg")
        || mime == QLatin1String("image/xml-svg") || mime == QLatin1String("image/svg")
        || mime == QLatin1String("text/xml+svg") || mime == QLatin1String("text/xml-svg"))
        return SVG;
    return PNG;
}

// The meta-object code of this class, compiled with it.
#include "moc_WWordlistGraphicAttachment.cpp"
