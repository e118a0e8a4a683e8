/*
 * Implements a formatting record whose copies share one data block until one of them is written.
 * Reading goes through held(), which falls back to a static empty block, and writing goes through
 * own(), which creates or detaches the block first. The setters compare before they call own(), so
 * a write that changes nothing costs no copy. On top of that sit the XML form, the joined text and
 * the cutting of a character range out of the segments.
 */
#include "WCmlElementFormattingInfo.h"

#include <QDomDocument>
#include <QStringList>

#include "WXmlSettings.h"

typedef WCmlElementFormattingInfo::TextFormattingSegmentData SegmentData;

// The parameters follow a different order from the members: tab comes before symbolHeight, and
// skinTone before symbolise. As they are all int, swapped arguments compile without a warning, so
// check calls against this list.
SegmentData::TextFormattingSegmentData(int pointSize, int weight, int italic, int underline, int shadow,
                                       const QString &faceName, const QColor &color, int tab, int symbolHeight,
                                       int skinTone, int symbolise, int showInColor, const QColor &lineColor,
                                       int bullet, int qualifierFlags)
    : pointSize(pointSize), weight(weight), italic(italic), underline(underline), shadow(shadow),
      faceName(faceName), color(color), symbolise(symbolise), symbolHeight(symbolHeight), tab(tab),
      skinTone(skinTone), showInColor(showInColor), lineColor(lineColor), bullet(bullet),
      qualifierFlags(qualifierFlags)
{
}

bool SegmentData::operator==(const TextFormattingSegmentData &other) const
{
    return pointSize == other.pointSize && weight == other.weight && italic == other.italic
        && underline == other.underline && shadow == other.shadow && symbolHeight == other.symbolHeight
        && color == other.color && faceName == other.faceName && skinTone == other.skinTone
        && symbolise == other.symbolise && lineColor == other.lineColor && tab == other.tab;
}

WCmlElementFormattingInfo::WCmlElementFormattingInfo() = default;
WCmlElementFormattingInfo::WCmlElementFormattingInfo(const WCmlElementFormattingInfo &other) = default;
WCmlElementFormattingInfo &WCmlElementFormattingInfo::operator=(const WCmlElementFormattingInfo &other) = default;
WCmlElementFormattingInfo::WCmlElementFormattingInfo(WCmlElementFormattingInfo &&other) noexcept = default;

WCmlElementFormattingInfo &WCmlElementFormattingInfo::operator=(WCmlElementFormattingInfo &&other) noexcept
{
    // The swap leaves the other record with the data this one held, which is released when that
    // record is destroyed or written over.
    m_data.swap(other.m_data);
    return *this;
}

WCmlElementFormattingInfo::~WCmlElementFormattingInfo() = default;

// One shared block for all records without data, so reading a default record allocates nothing. It
// is handed out as const because a write to it would show in each of them.
const WCmlElementFormattingInfo::Data &WCmlElementFormattingInfo::empty()
{
    static const Data none;
    return none;
}

WCmlElementFormattingInfo::Data &WCmlElementFormattingInfo::own()
{
    // A record that has never been written has no block yet.
    if (!m_data)
        m_data = new Data;
    // Detaching happens in this non-const dereference: QSharedDataPointer copies the block first
    // if another record shares it. References obtained from own() should therefore not be kept
    // across a copy of the record.
    return *m_data;
}

// A value set to what the record holds leaves a shared record shared (a
// record handed on has its alternative's hashes cleared, mostly none).
void WCmlElementFormattingInfo::setSegments(const QList<TextFormattingSegment> &segments)
{
    // Tests only whether both lists share one buffer, which takes the same time for any length. An
    // equal list with a buffer of its own is still stored.
    if (!segments.isSharedWith(held().segments))
        own().segments = segments;
}

void WCmlElementFormattingInfo::setAlternativeHashes(const QList<unsigned int> &hashes)
{
    // Compares by content, unlike the segments, so an empty list set on a record without hashes
    // leaves the block shared.
    if (hashes != held().alternativeHashes)
        own().alternativeHashes = hashes;
}

void WCmlElementFormattingInfo::setOverridden(bool value)
{
    if (value != held().overridden)
        own().overridden = value;
}

void WCmlElementFormattingInfo::setSecondFlag(bool value)
{
    if (value != held().secondFlag)
        own().secondFlag = value;
}

namespace {
// True for an empty text as well, which is why toXml() tests for that separately.
bool isWhiteSpaceOnly(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// A missing or unreadable attribute gives 0, not the -1 that a default segment starts with.
int intAttribute(const QDomElement &element, const char *name)
{
    bool ok = false;
    const int value = element.attribute(QString::fromLatin1(name)).toInt(&ok);
    return ok ? value : 0;
}

QString elementText(const QDomElement &element)
{
    QString result;
    for (QDomNode n = element.firstChild(); !n.isNull(); n = n.nextSibling()) {
        if (n.isText()) // text nodes and CDATA sections, not comments
            result += n.toText().data();
    }
    return result;
}
} // namespace

bool WCmlElementFormattingInfo::toXml(QDomElement &element) const
{
    QDomDocument doc = element.ownerDocument();
    for (const TextFormattingSegment &segment : segments()) {
        QDomElement seg = doc.createElement(QStringLiteral("segment"));
        QDomElement text = doc.createElement(QStringLiteral("text"));
        // XML readers may drop a text node made of white space only, and a segment holding just
        // the space between two words would then come back empty. A CDATA section keeps it.
        if (!segment.text.isEmpty() && isWhiteSpaceOnly(segment.text))
            text.appendChild(doc.createCDATASection(segment.text));
        else
            text.appendChild(doc.createTextNode(segment.text));
        seg.appendChild(text);
        QDomElement data = doc.createElement(QStringLiteral("data"));
        const SegmentData &d = segment.data;
        data.setAttribute(QStringLiteral("pointSize"), d.pointSize);
        data.setAttribute(QStringLiteral("weight"), d.weight);
        data.setAttribute(QStringLiteral("italic"), d.italic);
        data.setAttribute(QStringLiteral("underline"), d.underline);
        data.setAttribute(QStringLiteral("shadow"), d.shadow);
        data.setAttribute(QStringLiteral("facename"), d.faceName);
        data.setAttribute(QStringLiteral("color"), WXmlSettings::colorToString(d.color));
        data.setAttribute(QStringLiteral("symbolise"), d.symbolise);
        data.setAttribute(QStringLiteral("symbolheight"), d.symbolHeight);
        data.setAttribute(QStringLiteral("tab"), d.tab);
        data.setAttribute(QStringLiteral("skinTone"), d.skinTone);
        data.setAttribute(QStringLiteral("showInColor"), d.showInColor);
        data.setAttribute(QStringLiteral("lineColor"), WXmlSettings::colorToString(d.lineColor));
        data.setAttribute(QStringLiteral("bullet"), d.bullet);
        data.setAttribute(QStringLiteral("qualifierFlags"), d.qualifierFlags);
        seg.appendChild(data);
        element.appendChild(seg);
    }
    // The overridden flag is an attribute of the alternative element, so it is written only
    // together with hashes.
    if (alternativeHashes().isEmpty())
        return true;
    QDomElement alternative = doc.createElement(QStringLiteral("alternative"));
    if (isOverridden())
        alternative.setAttribute(QStringLiteral("overridden"), QStringLiteral("true"));
    // The hashes travel as decimal numbers joined by colons: 12 and 7 become "12:7", which
    // fromXml() splits again.
    QStringList values;
    for (unsigned int v : alternativeHashes())
        values << QString::number(v);
    alternative.appendChild(doc.createTextNode(values.join(QLatin1Char(':'))));
    element.appendChild(alternative);
    return true;
}

bool WCmlElementFormattingInfo::fromXml(const QDomElement &element)
{
    for (QDomElement seg = element.firstChildElement(QStringLiteral("segment")); !seg.isNull();
         seg = seg.nextSiblingElement(QStringLiteral("segment"))) {
        TextFormattingSegment segment;
        const QDomElement text = seg.firstChildElement(QStringLiteral("text"));
        const QDomElement data = seg.firstChildElement(QStringLiteral("data"));
        // Both children are needed. A segment lacking either one is still appended, with empty
        // text and default formatting, so the number of segments stays that of the XML.
        if (!text.isNull() && !data.isNull()) {
            segment.text = elementText(text);
            SegmentData &d = segment.data;
            d.pointSize = intAttribute(data, "pointSize");
            d.weight = intAttribute(data, "weight");
            d.italic = intAttribute(data, "italic");
            d.underline = intAttribute(data, "underline");
            d.shadow = intAttribute(data, "shadow");
            d.faceName = data.attribute(QStringLiteral("facename"));
            d.color = WXmlSettings::stringToColor(data.attribute(QStringLiteral("color")));
            d.symbolise = intAttribute(data, "symbolise");
            d.symbolHeight = intAttribute(data, "symbolheight");
            d.tab = intAttribute(data, "tab");
            d.skinTone = intAttribute(data, "skinTone");
            d.showInColor = intAttribute(data, "showInColor");
            d.lineColor = WXmlSettings::stringToColor(data.attribute(QStringLiteral("lineColor")));
            d.bullet = intAttribute(data, "bullet");
            d.qualifierFlags = intAttribute(data, "qualifierFlags");
        }
        own().segments.append(segment);
    }
    const QDomElement alternative = element.firstChildElement(QStringLiteral("alternative"));
    if (!alternative.isNull()) {
        const QStringList parts = alternative.text().trimmed().split(QLatin1Char(':'));
        // A part that is not a number becomes 0, as toUInt() returns that on failure.
        for (const QString &part : parts)
            own().alternativeHashes.append(part.toUInt());
        own().overridden = alternative.attribute(QStringLiteral("overridden")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return true;
}

QString WCmlElementFormattingInfo::text() const
{
    QString result;
    for (const TextFormattingSegment &segment : segments())
        result += segment.text;
    return result;
}

// Cuts length characters from start, counted over the joined text, and keeps each piece's
// formatting. The result has at least one segment, so a caller can take formatting from it even
// when no text was cut.
WCmlElementFormattingInfo WCmlElementFormattingInfo::mid(int start, int length) const
{
    WCmlElementFormattingInfo result;
    if (held().segments.isEmpty()) {
        // Nothing to cut from: one empty segment with default formatting.
        result.own().segments.append(TextFormattingSegment());
        return result;
    }
    // An empty cut at the very start takes the formatting of the first segment; the loop would
    // find nothing and fall back to the last one.
    if (start == 0 && length == 0) {
        result.own().segments.append(TextFormattingSegment(held().segments.first().data, QString()));
        return result;
    }
    // s and e are offsets relative to the segment being looked at.
    int s = start;
    // With "Hel", "lo wor" and "ld", mid(2, 5) starts at s 2 and e 7 and takes "l". Then s is 0
    // and e is 4, which takes "lo w". Then e is -2 and the loop ends, giving "llo w".
    int e = start + length;
    for (const TextFormattingSegment &segment : held().segments) {
        const int n = int(segment.text.size());
        if (s < n && e > 0) {
            const int from = qMax(0, s);
            const int to = qMin(n, e);
            result.own().segments.append(TextFormattingSegment(segment.data, segment.text.mid(from, to - from)));
        }
        // Clamped to 0 because once the range has begun, each later segment is taken from its
        // first character.
        s = qMax(0, s - n);
        e -= n;
        if (e < 0)
            break;
    }
    // Reached when the range lies beyond the text or covers no characters: the last segment lends
    // its formatting.
    if (result.own().segments.isEmpty())
        result.own().segments.append(TextFormattingSegment(held().segments.last().data, QString()));
    return result;
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlElementFormattingInfo.cpp"
