#pragma once
#include <QCache>
#include <QHash>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;
class QSvgRenderer;
class WPreparedPicture;

// Where picture drawables get their pictures: the stored path of a picture
// becomes a file name, the file's natural size and its drawing. The
// program's picture cache provides its own source in the service registry;
// without one, pictures are read straight from their files (SVG through
// the SVG renderer, anything else as an image, each read once) after the
// resource cache has had its chance.
class WSymbolPictureSource
{
public:
    WSymbolPictureSource();
    virtual ~WSymbolPictureSource();

    static WSymbolPictureSource& current();

    // The file of a stored path; colour asks for the colour version.
    virtual QString resolve(const QString& storedPath, bool colour);
    // The natural size of the picture; empty when it cannot be read.
    virtual QSize naturalSize(const QString& file);
    // Draws the picture fitted into the rectangle; false when it cannot.
    virtual bool draw(QPainter& painter, const QRectF& target, const QString& file);

    // The size an SVG file declares on its root element, as the SVG renderer
    // would give it, read without parsing the drawing; empty when the file
    // is not an SVG that declares it plainly.
    static QSize declaredSvgSize(const QString& file);

    // The bytes of the pictures' drawings kept ready to draw again, each
    // made at its picture's second drawing; the least recently drawn go
    // first; a bound of 0 keeps none (every drawing reads its picture's
    // commands). It holds the symbols of a few pages: with room for one
    // page's alone, those pasted on a far page from the first were all
    // read again there, after that page's own had pushed them out.
    static constexpr int preparedMaximumCost = 8 << 20;
    void setPreparedMaximumCost(int bytes) { m_prepared.setMaxCost(bytes); }
    int preparedCost() const { return int(m_prepared.totalCost()); }

private:
    struct Entry;
    Entry* entry(const QString& file);
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    // Sizes known before the picture was read: making a picword needs only
    // its pictures' sizes, and most pictures of a long document are drawn
    // much later or never.
    QHash<QString, QSize> m_declaredSizes;
    QCache<QString, WPreparedPicture> m_prepared;
};
