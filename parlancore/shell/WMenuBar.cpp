/*
 * Paints an update icon in the menu bar while the update checker knows a newer revision than the
 * running build, and opens the update dialog when the icon is clicked. Painting and clicking share
 * showsUpdateIcon() and updateIconRect(), so the sensitive area follows the icon.
 */
#include "WMenuBar.h"

#include "WIconProvider.h"
#include "WMainWindow.h"
#include "WServiceRegistry.h"
#include "WUpdateChecker.h"
#include "parlancore.h"

#include <QMouseEvent>
#include <QPainter>

WMenuBar::WMenuBar(QWidget* parent) : QMenuBar(parent)
{
    // Repaints as soon as an update is detected. Under another kind of parent there is no
    // connection and no icon.
    if (auto* window = qobject_cast<WMainWindow*>(parent))
        connect(window->updateChecker(), &WUpdateChecker::updateDetected, this, qOverload<>(&QWidget::update));
}

WMenuBar::~WMenuBar() = default;

bool WMenuBar::showsUpdateIcon() const
{
    const auto* window = qobject_cast<const WMainWindow*>(parentWidget());
    return window && window->updateChecker()->latestRevision() > parlancore::officialBuildId();
}

QRect WMenuBar::updateIconRect() const
{
    const QRect bar = rect();
    int left = bar.left();
    int right = bar.right();
    const int top = bar.top();
    const int bottom = bar.bottom();
    const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        if (child->geometry().top() >= bottom)
            continue;
        const int dl = child->geometry().left() - left;
        const int dr = right - child->geometry().right();
        // A child nearer the right edge moves that edge in. In a bar spanning 0 to 399 across and
        // 0 to 23 down, a child from 300 to 399 sets right to 300, and the icon spans 274 to 296.
        if (dr < dl && dl > 0)
            right = child->geometry().left();
        else if (dl < dr && dr > 0)
            left = child->geometry().right();
    }
    return QRect(QPoint(right - (bottom - top) - 3, top + 1), QPoint(right - 4, bottom - 1));
}

void WMenuBar::paintEvent(QPaintEvent* event)
{
    // The bar is painted first, so that the icon lies on top.
    QMenuBar::paintEvent(event);
    if (!showsUpdateIcon())
        return;
    const WIconProvider* icons = WServiceRegistry::get<WIconProvider>();
    if (!icons)
        return;
    const QRect r = updateIconRect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(r.topLeft(), icons->icon(QStringLiteral("update")).pixmap(r.size()));
}

void WMenuBar::mousePressEvent(QMouseEvent* event)
{
    QMenuBar::mousePressEvent(event);
    if (showsUpdateIcon() && updateIconRect().contains(event->position().toPoint()))
        if (auto* window = qobject_cast<WMainWindow*>(parentWidget()))
            window->showNewVersionDlg(false);
}

// The meta-object code of this class, compiled with it.
#include "moc_WMenuBar.cpp"
