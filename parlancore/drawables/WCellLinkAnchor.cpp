/*
 * Paints the link symbol and turns a left press on it into a link drag. The press handler climbs
 * to the topmost drawable to find the host widget, packs the box's "guid" as UTF-8 under this
 * class's own MIME type and runs the drag to its end before it returns. Painting and pressing both
 * ask the box for its properties at that moment, and a box that has been deleted reads as null.
 */
#include "WCellLinkAnchor.h"

#include "WDrawableWidget.h"

#include <QApplication>
#include <QDrag>
#include <QIcon>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

WCellLinkAnchor::WCellLinkAnchor(QObject* commandBox, QObject* parent)
    : WUserCommandIndicator(parent), m_box(commandBox)
{
}

WCellLinkAnchor::~WCellLinkAnchor() = default;

QString WCellLinkAnchor::userLinkMimeType() { return QStringLiteral("text/x-pellix-userlink"); }

void WCellLinkAnchor::drawContents(QPainter& painter)
{
    WUserCommandIndicator::drawContents(painter);
    if (m_box && !m_box->property("hasGotoCommand").toBool()) {
        // Greys the icon where it is painted; transparent parts stay.
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)), QColor(160, 160, 160, 255));
        painter.restore();
    }
}

bool WCellLinkAnchor::clicked(const QPoint& point, Qt::MouseButton button, ModifierState)
{
    if (button != Qt::LeftButton || !m_box)
        return false;
    // Only the root's parentWidget() is asked, so the anchor can sit at any depth; a root without
    // a widget starts no drag.
    const WDrawable* root = this;
    while (root->parentDrawable())
        root = root->parentDrawable();
    QWidget* host = root->parentWidget();
    if (!host)
        return false;
    auto* data = new QMimeData;
    data->setData(userLinkMimeType(), m_box->property("guid").toString().toUtf8());
    auto* drag = new QDrag(host);
    drag->setMimeData(data);
    QIcon icon;
    if (targetCommand())
        icon = targetCommand()->property("commandIcon").value<QIcon>();
    if (!icon.isNull())
        drag->setPixmap(icon.pixmap(QSize(24, 24)));
    drag->setHotSpot(QPoint(0, 20));
    // The widget must not go on treating the button as held once the drag
    // is over.
    const QPointF local = widgetMatrix().map(QPointF(point));
    // Posted ahead of exec(), which returns only when the drag has ended; the event queue owns the
    // posted event.
    QApplication::postEvent(host, new QMouseEvent(QEvent::MouseButtonRelease, local, host->mapToGlobal(local),
                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    drag->exec(Qt::LinkAction);
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WCellLinkAnchor.cpp"
