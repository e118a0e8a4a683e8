/*
 * Paints a tool button's own content over the standard look: a colour swatch, a text, a picture,
 * or a picture above a text. The setters load or convert a picture and hold it as a raster image
 * or as an SVG renderer, never both, since they clear the two before storing one. paintEvent()
 * then picks a painting method from the display mode, the name, the file path and the picture
 * held. Those methods share innerRect() for the area inside the spacing and pressed() for a
 * one-pixel shift.
 */
#include "WToolButton.h"

#include "WGraphicUtility.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSvgPicture.h"
#include "WXmlDepthGuard.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

WToolButton::WToolButton(QWidget* parent) : QToolButton(parent)
{
    initialize();
}

WToolButton::WToolButton(int displayMode, const QString& name, const QString& imageFile, QWidget* parent)
    : QToolButton(parent), m_displayMode(displayMode), m_name(name)
{
    setImage(imageFile);
    initialize();
}

WToolButton::WToolButton(int displayMode, const QString& name, const QImage& image, QWidget* parent)
    : QToolButton(parent), m_displayMode(displayMode), m_name(name)
{
    setImage(image);
    initialize();
}

WToolButton::WToolButton(int displayMode, const QString& name, QSvgRenderer* renderer, QWidget* parent)
    : QToolButton(parent), m_displayMode(displayMode), m_name(name)
{
    setSVG(renderer);
    initialize();
}

WToolButton::~WToolButton() = default;

void WToolButton::initialize()
{
    // With the Minimum policy a layout may enlarge the button but not shrink it below its size
    // hint.
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setAutoFillBackground(true);
}

void WToolButton::clearPictures()
{
    m_image.reset();
    m_svgRenderer.reset();
}

bool WToolButton::setImage(const QString& filePath)
{
    // Lower-casing sends "ICON.SVG" down the vector path as well.
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("emf") || suffix == QLatin1String("wmf"))
        return setSVGFile(filePath) != nullptr;
    return setImageFile(filePath) != nullptr;
}

const QImage* WToolButton::setImageFile(const QString& filePath)
{
    // The old picture goes and the new path is stored before anything is read. After a failed load
    // imageFile() therefore still names the file while image() is null, and paintEvent() falls
    // back to the name alone.
    clearPictures();
    m_imageFile = filePath;
    // No file, no picture (and no warning from trying to read one).
    if (filePath.isEmpty())
        return nullptr;
    auto image = std::make_unique<QImage>(filePath);
    if (image->isNull())
        return nullptr;
    m_image = std::move(image);
    return m_image.get();
}

const QSvgRenderer* WToolButton::setSVGFile(const QString& filePath)
{
    clearPictures();
    m_imageFile = filePath;
    const QString suffix = QFileInfo(filePath).suffix().toLower();
    std::unique_ptr<QSvgRenderer> renderer;
    if (suffix == QLatin1String("svg")) {
        // Counted before the SVG reader runs: a picture nested far deeper
        // than any icon is refused at once instead of costing seconds.
        renderer = std::make_unique<QSvgRenderer>(WXmlDepthGuard::readFile(filePath));
    } else if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
        // Metafiles reach the renderer as SVG data made from the picture the cache returns, so
        // without a cache there is no picture.
        WResourceCache* cache = WServiceRegistry::get<WResourceCache>();
        if (!cache)
            return nullptr;
        WSvgPicture svg(cache->getPicture(filePath));
        renderer = std::make_unique<QSvgRenderer>(svg.svgData().toLatin1());
    } else {
        return nullptr;
    }
    // The renderer is stored only once it is valid, so the painting methods need to test just the
    // pointer.
    if (!renderer->isValid())
        return nullptr;
    m_svgRenderer = std::move(renderer);
    return m_svgRenderer.get();
}

namespace {
void smoothHints(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}
} // namespace

const QImage* WToolButton::setImage(const QImage& image)
{
    clearPictures();
    m_imageFile.clear();
    auto copy = std::make_unique<QImage>(image);
    if (!copy->isNull()) {
        QPainter painter(copy.get());
        smoothHints(painter);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, image);
    }
    if (copy->isNull())
        return nullptr;
    m_image = std::move(copy);
    return m_image.get();
}

const QImage* WToolButton::setSVG(QSvgRenderer* renderer)
{
    QImage converted;
    // A null, invalid or sizeless renderer leaves the image null, which ends in a button without a
    // picture and a null result.
    if (renderer && renderer->isValid() && !renderer->defaultSize().isEmpty()) {
        converted = QImage(renderer->defaultSize(), QImage::Format_RGB32);
        // A new QImage has undefined pixels and RGB32 keeps no alpha, so transparent parts of the
        // drawing come out white.
        converted.fill(Qt::white);
        QPainter painter(&converted);
        smoothHints(painter);
        renderer->render(&painter);
    }
    clearPictures();
    m_imageFile.clear();
    if (converted.isNull())
        return nullptr;
    m_image = std::make_unique<QImage>(converted);
    return m_image.get();
}

void WToolButton::textScaling(QPainter& painter, const QString& text, int width, int height)
{
    QFont font = painter.font();
    int size = font.pointSize();
    // pointSize() is -1 for a font sized in pixels; such a font is left as it is.
    if (size < 1)
        return;
    for (;;) {
        const QRect bounds = painter.fontMetrics().boundingRect(text);
        // Both comparisons are strict, so a text 60 wide still loses a point when the given width
        // is 60. At 1 point the loop ends whether the text fits or not.
        if ((bounds.width() < width && bounds.height() < height) || size <= 1)
            break;
        --size;
        font.setPointSize(size);
        painter.setFont(font);
    }
    font.setPointSize(qMax(1, size));
    painter.setFont(font);
}

QRect WToolButton::innerRect() const
{
    // For a 100 by 60 button with spacing 5 this is a 90 by 50 rectangle with its corner pixels at
    // (5, 5) and (94, 54).
    QRect inner(0, 0, width() - 2 * m_spacing, height() - 2 * m_spacing);
    inner.moveCenter(rect().center());
    return inner;
}

QRectF WToolButton::pictureRectIn(const QRectF& picture, const QRect& area) const
{
    QRectF fitted = WGraphicUtility::aspectRatio(picture, area);
    // Only the size from aspectRatio() is kept, not its position. Going through QRectF preserves
    // the half pixels that QRect::center() would round away.
    fitted.moveCenter(QRectF(area).center());
    return fitted;
}

void WToolButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.save();
    if (m_displayMode == ColorMode) {
        paintColor(painter);
    } else if (m_displayMode == TextAndPictureMode) {
        // An empty name leaves the whole inner area to the picture, and a name whose file gave no
        // picture gets that area for itself.
        smoothHints(painter);
        if (!m_name.isEmpty() && m_imageFile.isEmpty())
            paintText(painter, m_name);
        else if (!m_name.isEmpty())
            m_image ? paintTextAndImage(painter)
                    : (m_svgRenderer ? paintTextAndSVG(painter) : paintText(painter, m_name));
        else if (m_image)
            paintImage(painter);
        else if (m_svgRenderer)
            paintSVG(painter);
    }
    painter.restore();
}

void WToolButton::paintColor(QPainter& painter)
{
    QRect swatch = innerRect();
    if (pressed())
        swatch.translate(1, 1);
    // In this mode the name is read as a colour, such as "red" or "#ff0000", and not as a text.
    painter.setBrush(QColor(m_name));
    painter.drawRect(swatch);
}

void WToolButton::paintTextIn(QPainter& painter, const QString& text, const QRect& area)
{
    // Scaling has to come first, since the bounds below are measured with the painter's current
    // font.
    if (m_textScaling)
        textScaling(painter, text, area.width(), area.height());
    painter.setPen(QPen());
    // The zero-width rectangle makes Qt break the text at word boundaries wherever it can, so the
    // bounds are about as wide as the longest word: "Save all" takes two lines even on a wide
    // button.
    QRect bounds = m_textWrap
                       ? painter.boundingRect(QRect(area.center().x(), area.top(), 0, area.height()),
                                              Qt::AlignCenter | Qt::TextWordWrap, text)
                       : painter.fontMetrics().boundingRect(text);
    bounds.moveCenter(area.center());
    if (pressed())
        bounds.translate(1, 1);
    painter.drawText(bounds, Qt::AlignCenter | (m_textWrap ? Qt::TextWordWrap : 0), text);
}

void WToolButton::paintText(QPainter& painter, const QString& text)
{
    paintTextIn(painter, text, innerRect());
}

void WToolButton::paintImage(QPainter& painter)
{
    if (!m_image)
        return;
    QRectF target = pictureRectIn(QRectF(m_image->rect()), innerRect());
    if (pressed())
        target.translate(1, 1);
    painter.drawImage(target, *m_image);
}

void WToolButton::paintSVG(QPainter& painter)
{
    if (!m_svgRenderer)
        return;
    QRectF target = pictureRectIn(QRectF(QPointF(0, 0), m_svgRenderer->defaultSize()), innerRect());
    if (pressed())
        target.translate(1, 1);
    m_svgRenderer->render(&painter, target);
}

void WToolButton::paintTextAndPicture(QPainter& painter, bool svg)
{
    const QRect inner = innerRect();
    // For a 90 by 50 inner area starting at (5, 5), split is 5 + 37 - 1 = 41. The picture gets
    // rows 5 to 41 and the text rows 41 to 53, so they share row 41.
    const int split = inner.top() + int(0.75 * inner.height()) - 1;
    const QRect pictureArea(QPoint(inner.left(), inner.top()), QPoint(inner.right(), split));
    const QRect textArea(QPoint(inner.left(), split), QPoint(inner.right(), inner.bottom() - 1));
    paintTextIn(painter, m_name, textArea);
    // The flag decides which pointer is read, with no null test here; paintTextAndImage() and
    // paintTextAndSVG() check theirs before calling.
    const QRectF source = svg ? QRectF(QPointF(0, 0), m_svgRenderer->defaultSize()) : QRectF(m_image->rect());
    QRectF target = pictureRectIn(source, pictureArea);
    if (pressed())
        target.translate(1, 1);
    if (svg)
        m_svgRenderer->render(&painter, target);
    else
        painter.drawImage(target, *m_image);
}

void WToolButton::paintTextAndImage(QPainter& painter)
{
    if (m_image)
        paintTextAndPicture(painter, false);
}

void WToolButton::paintTextAndSVG(QPainter& painter)
{
    if (m_svgRenderer)
        paintTextAndPicture(painter, true);
}

// The meta-object code of this class, compiled with it.
#include "moc_WToolButton.cpp"
