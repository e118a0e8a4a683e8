/*
 * Shows a start-up picture in a frameless window that stays on top. Show loads the image, sizes
 * the window to it and centres it; paintEvent then draws the stored image.
 */
#include "CSplashWnd.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

CSplashWnd::CSplashWnd()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("Folionne"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::WaitCursor);
}

bool CSplashWnd::Show(const QString& picturePath)
{
    QImageReader reader(picturePath);
    m_picture = reader.read();
    if (m_picture.isNull())
        return false;
    // Used only when there is no primary screen. On a 1920 by 1080 screen at 0,0 a 600 by 400
    // picture goes to 660,340.
    QRect desktop(0, 0, 1024, 768);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        desktop = screen->geometry();
    const QSize size = m_picture.size();
    setGeometry(desktop.x() + (desktop.width() - size.width()) / 2, desktop.y() + (desktop.height() - size.height()) / 2,
                size.width(), size.height());
    show();
    // Paints at once, without waiting for the event loop to deliver a paint event.
    repaint();
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // White shows through wherever the picture is transparent.
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), m_picture);
}
