#pragma once
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPicture>
#include <QString>

// A vector picture whose colours are replaced through a colour map without
// editing the picture: the background colours, pens and brushes it records
// are drawn in their replacements. It also lists the colours the picture
// uses. Colours match when their 8-bit red, green, blue and alpha agree.
//
// The picture keeps its original recording; whenever the map or the
// picture changes, what it draws is recorded afresh with the replacements,
// so drawing it anywhere (QPainter::drawPicture) shows the mapped colours.
class WMappedPicture : public QPicture
{
public:
    using ColorMapping = QPair<QColor, QColor>;

    WMappedPicture();
    WMappedPicture(const QPicture& picture);
    WMappedPicture(const WMappedPicture& other);
    ~WMappedPicture() override;
    WMappedPicture& operator=(const QPicture& picture);
    WMappedPicture& operator=(const WMappedPicture& other);

    // Maps the source to the replacement; a colour mapped to itself loses
    // its replacement.
    void mapColor(const QColor& source, const QColor& replacement);
    bool colorMapped(const QColor& color) const;
    void unmapColor(const QColor& color);
    void clearMap();
    // The colours of the picture's background, pen and brush commands (not
    // of pens and brushes that draw nothing), in
    // order of first appearance.
    QList<QColor> listColors();
    // A plain picture with the replacements applied.
    QPicture recoloredPicture() const;
    QList<ColorMapping> mappedColors() const;

private:
    QString colorToString(const QColor& color) const;
    QColor stringToColor(const QString& key) const;
    void setOriginal(const QPicture& picture);
    void apply();

    bool m_listing = false;
    QHash<QString, QColor> m_map;
    QList<QColor> m_colors;
    QByteArray m_original;
};
