/*
 * Recolours a recorded picture by rewriting the colours in its drawing commands. The object keeps
 * an untouched copy of the original data beside the colour map, while its QPicture base holds the
 * recoloured result. Each change to the map or the original goes through apply(), which starts
 * again from the original, so replacements do not build on each other and can be undone.
 */
#include "WMappedPicture.h"
#include "WPictureCommands.h"

#include <QBrush>
#include <QDataStream>
#include <QPen>

WMappedPicture::WMappedPicture()
    : QPicture(-1)
{
}

// A mapped picture passed as a plain QPicture keeps its map and original. Without the cast, its
// recoloured data would be taken for the original.
WMappedPicture::WMappedPicture(const QPicture& picture)
    : QPicture(picture)
{
    if (const auto* mapped = dynamic_cast<const WMappedPicture*>(&picture)) {
        m_listing = mapped->m_listing;
        m_map = mapped->m_map;
        m_colors = mapped->m_colors;
        m_original = mapped->m_original;
    } else {
        setOriginal(picture);
    }
}

WMappedPicture::WMappedPicture(const WMappedPicture& other)
    : QPicture(other), m_listing(other.m_listing), m_map(other.m_map), m_colors(other.m_colors),
      m_original(other.m_original)
{
}

WMappedPicture::~WMappedPicture() = default;

WMappedPicture& WMappedPicture::operator=(const QPicture& picture)
{
    if (this == &picture)
        return *this;
    if (const auto* mapped = dynamic_cast<const WMappedPicture*>(&picture))
        return operator=(*mapped);
    // A plain picture keeps this one's map and list.
    setOriginal(picture);
    // setOriginal() changes only the stored copy; this call brings the base picture up to date.
    apply();
    return *this;
}

WMappedPicture& WMappedPicture::operator=(const WMappedPicture& other)
{
    if (this == &other)
        return *this;
    // The other picture's base is already recoloured with the map copied below, so apply() is not
    // needed.
    QPicture::operator=(other);
    m_listing = other.m_listing;
    m_map = other.m_map;
    m_colors = other.m_colors;
    m_original = other.m_original;
    return *this;
}

// Copies the bytes, so the source picture may change or go away afterwards. A null picture leaves
// an empty array, which apply() treats as nothing to recolour.
void WMappedPicture::setOriginal(const QPicture& picture)
{
    m_original = picture.isNull() ? QByteArray() : QByteArray(picture.data(), qsizetype(picture.size()));
}

// Makes the map key from 8-bit RGB channels, so the same colour given as HSV or RGB finds the same
// entry. Alpha counts too: half-transparent red is "255:0:0:128" and differs from opaque red.
QString WMappedPicture::colorToString(const QColor& color) const
{
    const QColor c = color.toRgb();
    return QStringLiteral("%1:%2:%3:%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// Reverses colorToString(); a key without exactly four parts gives an invalid colour.
QColor WMappedPicture::stringToColor(const QString& key) const
{
    const QStringList parts = key.split(QLatin1Char(':'));
    if (parts.size() != 4)
        return QColor();
    return QColor(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
}

// Mapping a colour to itself removes its entry, and mapping it again replaces the earlier one.
// With red to blue and blue to green, red is drawn blue, because each recorded colour is looked up
// once.
void WMappedPicture::mapColor(const QColor& source, const QColor& replacement)
{
    if (source == replacement) {
        unmapColor(source);
        return;
    }
    m_map.insert(colorToString(source), replacement);
    apply();
}

bool WMappedPicture::colorMapped(const QColor& color) const
{
    return m_map.contains(colorToString(color));
}

void WMappedPicture::unmapColor(const QColor& color)
{
    if (m_map.remove(colorToString(color)))
        apply();
}

void WMappedPicture::clearMap()
{
    if (m_map.isEmpty())
        return;
    m_map.clear();
    apply();
}

QList<WMappedPicture::ColorMapping> WMappedPicture::mappedColors() const
{
    QList<ColorMapping> pairs;
    for (auto it = m_map.cbegin(); it != m_map.cend(); ++it)
        pairs.append({stringToColor(it.key()), it.value()});
    return pairs;
}

// Reads the original, so the colours listed are those that mapColor() accepts as sources, not the
// replacements. They come without duplicates in order of first use; a picture that cannot be
// parsed gives an empty list.
QList<QColor> WMappedPicture::listColors()
{
    m_colors.clear();
    m_listing = true;
    QPicture original;
    if (!m_original.isEmpty())
        original.setData(m_original.constData(), uint(m_original.size()));
    WPictureCommands commands;
    if (commands.parse(original)) {
        const auto note = [this](const QColor& c) {
            if (!m_colors.contains(c))
                m_colors.append(c);
        };
        for (const WPictureCommands::Record& record : commands.records) {
            QDataStream in(record.parameters);
            // Pens, brushes and colours are stored differently from one stream version to another,
            // so the records must be read with the picture's own.
            in.setVersion(commands.streamVersion());
            if (record.command == WPictureCommands::SetBkColor) {
                QColor c;
                in >> c;
                note(c);
            } else if (record.command == WPictureCommands::SetPen) {
                QPen pen;
                in >> pen;
                // A pen or brush that draws nothing shows no colour.
                if (pen.style() != Qt::NoPen)
                    note(pen.color());
            } else if (record.command == WPictureCommands::SetBrush) {
                QBrush brush;
                in >> brush;
                if (brush.style() != Qt::NoBrush)
                    note(brush.color());
            }
        }
    }
    m_listing = false;
    return m_colors;
}

// Rebuilds the base picture from the original and the map. With an empty map, no data or commands
// that cannot be parsed, the base becomes the original again.
void WMappedPicture::apply()
{
    QPicture original(-1);
    if (!m_original.isEmpty())
        original.setData(m_original.constData(), uint(m_original.size()));
    if (m_map.isEmpty() || m_original.isEmpty()) {
        QPicture::operator=(original);
        return;
    }
    WPictureCommands commands;
    if (!commands.parse(original)) {
        QPicture::operator=(original);
        return;
    }
    const int version = commands.streamVersion();
    for (WPictureCommands::Record& record : commands.records) {
        // Records of other commands pass into the new picture with their parameters unchanged.
        if (record.command != WPictureCommands::SetBkColor && record.command != WPictureCommands::SetPen
            && record.command != WPictureCommands::SetBrush)
            continue;
        QDataStream in(record.parameters);
        in.setVersion(version);
        QByteArray rewritten;
        QDataStream out(&rewritten, QIODevice::WriteOnly);
        out.setVersion(version);
        if (record.command == WPictureCommands::SetBkColor) {
            QColor c;
            in >> c;
            const auto it = m_map.constFind(colorToString(c));
            // A colour without a mapping keeps its record byte for byte, here as in the pen and
            // brush branches.
            if (it == m_map.cend())
                continue;
            out << *it;
        } else if (record.command == WPictureCommands::SetPen) {
            QPen pen;
            in >> pen;
            const auto it = m_map.constFind(colorToString(pen.color()));
            if (it == m_map.cend())
                continue;
            // Only the colour changes; width, style and the pen's other settings stay as recorded.
            pen.setColor(*it);
            out << pen;
        } else {
            QBrush brush;
            in >> brush;
            const auto it = m_map.constFind(colorToString(brush.color()));
            if (it == m_map.cend())
                continue;
            brush.setColor(*it);
            out << brush;
        }
        // A record that could not be read in full keeps its old parameters.
        if (in.status() == QDataStream::Ok)
            record.parameters = rewritten;
    }
    QPicture::operator=(commands.build());
}

QPicture WMappedPicture::recoloredPicture() const
{
    // Copies just the QPicture part, so the result is a plain picture without the map or the
    // original.
    return QPicture(*this);
}
