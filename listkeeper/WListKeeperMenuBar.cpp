/*
 * Adds a clickable sign to an ordinary menu bar. Painting and clicking both ask
 * showsUpdateNotice() and use the same updateIconRect(), so the area that answers a click is the
 * one that was drawn. The update checker's signal schedules the repaint.
 */
#include "WListKeeperMenuBar.h"

#include "Hoardline.h"
#include "WIconProvider.h"
#include "WUpdateChecker.h"
#include "parlancore.h"

#include <QMouseEvent>
#include <QPainter>

WListKeeperMenuBar::WListKeeperMenuBar(Hoardline* window) : WMenuBar(window), m_window(window)
{
    setObjectName(QStringLiteral("menuBar"));
    setAutoFillBackground(true);
    connect(window->updateChecker(), &WUpdateChecker::updateDetected, this, qOverload<>(&QWidget::update));
}

bool WListKeeperMenuBar::showsUpdateNotice() const
{
    // False without a window too, so mousePressEvent() can use m_window once this has returned
    // true. An equal number gives no notice.
    return m_window && m_window->updateChecker()->latestRevision() > parlancore::officialBuildId();
}

void WListKeeperMenuBar::mousePressEvent(QMouseEvent* event)
{
    QMenuBar::mousePressEvent(event);
    if (showsUpdateNotice() && updateIconRect().contains(event->position().toPoint()))
        m_window->showNewVersionDlg(false);
}

void WListKeeperMenuBar::paintEvent(QPaintEvent* event)
{
    // The menus are painted first, so the sign lies on top of them.
    QMenuBar::paintEvent(event);
    if (!showsUpdateNotice())
        return;
    WIconProvider* icons = parlancore::pcl ? parlancore::pcl->iconProvider() : nullptr;
    if (!icons)
        return;
    const QRect r = updateIconRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(r.topLeft(), icons->icon(QStringLiteral("update")).pixmap(r.size(), QIcon::Normal, QIcon::Off));
}

#include "moc_WListKeeperMenuBar.cpp"
