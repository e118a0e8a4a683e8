/*
 * Implements a button drawn from named pictures or, in other background modes, from palette
 * colours with a bevel. The setters load a normal picture and a prefixed variant of each name, and
 * paintEvent() picks among them by the enabled, hover and pressed state. File names are kept
 * beside the pixmaps so that a change of icon scheme or size can load them again.
 */
#include "WPressBtn.h"

#include "WIconProvider.h"
#include "WServiceRegistry.h"

#include <QPainter>

namespace {
// Without an icon provider or a name the result is a null pixmap, which the painting code skips.
QPixmap pressPixmap(const QString& name)
{
    const WIconProvider* icons = WServiceRegistry::get<WIconProvider>();
    return icons && !name.isEmpty() ? icons->pixmap(name) : QPixmap();
}

// Centred in the button, each half-difference truncated towards zero.
QPoint pressCentred(const QSize& button, const QSize& picture)
{
    // A 25 pixel wide picture on a 20 pixel wide button gives -5 / 2 = -2, so it overhangs on both
    // sides and is clipped.
    return QPoint((button.width() - picture.width()) / 2, (button.height() - picture.height()) / 2);
}
} // namespace

WPressBtn::WPressBtn(QWidget* parent, const QString& name) : QAbstractButton(parent), m_name(name)
{
    setObjectName(name);
    if (WIconProvider* icons = WServiceRegistry::get<WIconProvider>()) {
        // A new background mode needs only a repaint, since paintEvent() reads the mode each time;
        // a new scheme or size needs the pictures loaded again.
        connect(icons, &WIconProvider::backgroundModeChanged, this, qOverload<>(&QWidget::update),
                Qt::DirectConnection);
        connect(icons, &WIconProvider::iconSchemeChanged, this, &WPressBtn::reloadPixmaps, Qt::DirectConnection);
        connect(icons, &WIconProvider::iconSizeChanged, this, &WPressBtn::reloadPixmaps, Qt::DirectConnection);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

WPressBtn::~WPressBtn() = default;

void WPressBtn::setName(const QString& name)
{
    m_name = name;
    setObjectName(name);
}

void WPressBtn::setPixmapFile(const QString& file)
{
    // The first picture also names a button that has no name yet; a name already set is kept.
    if (m_name.isEmpty())
        setName(file);
    m_pixmapFile = file;
    m_pixmap = pressPixmap(file);
    m_disabledPixmap = file.isEmpty() ? QPixmap() : pressPixmap(QStringLiteral("g_") + file);
    update();
}

void WPressBtn::setBackgroundPixmapFile(const QString& file)
{
    m_backgroundPixmapFile = file;
    m_background = pressPixmap(file);
    m_pressedBackground = file.isEmpty() ? QPixmap() : pressPixmap(QStringLiteral("p_") + file);
    // The button takes the size of its background, so loading one overrides a size set earlier,
    // also on a reload.
    resize(m_background.size());
    update();
}

void WPressBtn::reloadPixmaps()
{
    setPixmapFile(m_pixmapFile);
    setBackgroundPixmapFile(m_backgroundPixmapFile);
}

QSize WPressBtn::sizeHint() const
{
    // Without a background the hint is an invalid size, which tells a layout that there is no
    // preference.
    return m_background.isNull() ? QSize() : m_background.size();
}

QSize WPressBtn::minimumSizeHint() const
{
    return sizeHint();
}

void WPressBtn::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void WPressBtn::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void WPressBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool sunk = isChecked() || isDown();
    // These stay empty for an enabled button in an inactive window. Filling with an empty brush
    // paints nothing, so neither face nor bevel appears there.
    QBrush face;
    QBrush light;
    QBrush dark;
    if (!isEnabled()) {
        face = palette().brush(QPalette::Disabled, QPalette::Window);
        light = palette().brush(QPalette::Disabled, QPalette::Light);
        dark = palette().brush(QPalette::Disabled, QPalette::Dark);
    } else if (isActiveWindow()) {
        face = (m_hover || sunk) ? palette().button() : palette().window();
        light = palette().light();
        dark = palette().dark();
    }
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), face);

    const WIconProvider* icons = WServiceRegistry::get<WIconProvider>();
    // Mode 0 uses the background pictures, and so does a button without an icon provider.
    const bool pictured = icons ? icons->backgroundMode() == 0 : true;
    if (!pictured) {
        // Edges are two pixels wide. The bottom and right ones are painted last and so own the
        // corners they share with the top and left ones.
        const auto bevel = [&](const QBrush& topLeft, const QBrush& bottomRight) {
            painter.fillRect(0, 0, w, 2, topLeft);
            painter.fillRect(0, 0, 2, h, topLeft);
            painter.fillRect(w - 2, 0, 2, h, bottomRight);
            painter.fillRect(0, h - 2, w, 2, bottomRight);
        };
        // Swapping the brushes makes the button look pressed in; a disabled button gets no raised
        // edge on hover.
        if (sunk)
            bevel(dark, light);
        else if (m_hover && isEnabled())
            bevel(light, dark);
    } else {
        const QPixmap& background = sunk ? m_pressedBackground : m_background;
        if (!background.isNull())
            painter.drawPixmap(pressCentred(size(), background.size()), background);
    }

    // A disabled button without a "g_" picture falls back to the normal one.
    const QPixmap& foreground = (!isEnabled() && !m_disabledPixmap.isNull()) ? m_disabledPixmap : m_pixmap;
    if (!foreground.isNull())
        painter.drawPixmap(pressCentred(size(), foreground.size()), foreground);
}

// The meta-object code of this class, compiled with it.
#include "moc_WPressBtn.cpp"
