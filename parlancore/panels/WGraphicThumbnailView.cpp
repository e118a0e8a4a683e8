/*
 * Turns mouse input on an icon list into either a click or a drag. A left press is withheld from
 * the base view and only noted, with its file and start point; a move far enough from that point
 * runs a drag, and a release without one replays press and release to the base view. The three
 * mouse handlers share m_draggedFile, m_dragOrigin and m_dragging, which dragFinished() resets.
 */
#include "WGraphicThumbnailView.h"

#include "WClipboardManager.h"
#include "WGraphicBrowserBody.h"
#include "WGraphicBrowserItemDelegate.h"

#include <QApplication>
#include <QDrag>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

WGraphicThumbnailView::WGraphicThumbnailView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setMouseTracking(true);
    // The scroll bar is always there: one that appears once a folder fills
    // the view makes the toolkit ask the display server where the pointer
    // is (for enter and leave events), a round trip that kept the GUI
    // thread waiting 100 ms on a busy display.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

WGraphicThumbnailView::~WGraphicThumbnailView() = default;

void WGraphicThumbnailView::setRootIndex(const QModelIndex& index)
{
    // The scroll bars go back to 0 after the root has changed, so that a folder opens at its start
    // and not at the position left by the one before.
    QListView::setRootIndex(index);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void WGraphicThumbnailView::verticalScrollbarValueChanged(int value)
{
    // A model that hands out its rows in portions is asked for the next one at the end of the
    // range; without this the list would stop at the rows fetched so far.
    if (model() && value == verticalScrollBar()->maximum() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

void WGraphicThumbnailView::horizontalScrollbarValueChanged(int value)
{
    if (model() && value == horizontalScrollBar()->maximum() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

QString WGraphicThumbnailView::filePathAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return QString();
    return index.data(QFileSystemModel::FilePathRole).toString();
}

void WGraphicThumbnailView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QString path = filePathAt(event->position().toPoint());
    if (path.isEmpty())
        return;
    m_draggedFile = path;
    const QFileInfo info(path);
    // "C:/" (three characters) and "/" both count as a drive root. Roots, folders and names
    // without a suffix set no origin, so they can be clicked but not dragged.
    const bool driveRoot = path.size() <= 3 && path.endsWith(QLatin1Char('/'));
    if (!info.isDir() && !driveRoot && !info.suffix().isEmpty()) {
        m_dragOrigin = event->position().toPoint();
        m_dragging = false;
    }
}

void WGraphicThumbnailView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // A null origin means that no drag may start. Moving 2 right and 1 down gives 3 and is still a
    // click; 2 and 2 gives 4 and starts the drag.
    if (m_dragging || m_dragOrigin.isNull() || (pos - m_dragOrigin).manhattanLength() <= 3) {
        QListView::mouseMoveEvent(event);
        return;
    }
    WGraphicBrowserBody* body = nullptr;
    for (QWidget* w = parentWidget(); w && !body; w = w->parentWidget())
        body = qobject_cast<WGraphicBrowserBody*>(w);
    if (!body || !itemDelegate())
        return;
    // Set before exec(), which runs its own event loop until the drop: currentlyDragging() must
    // already be true then.
    m_dragging = true;
    const QSize size = body->graphicItemSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels; clearing it keeps whatever the rendering leaves
    // untouched transparent.
    image.fill(Qt::transparent);
    WGraphicBrowserItemDelegate::drawImageFromFile(m_draggedFile, image);
    const QPixmap pixmap = QPixmap::fromImage(image);
    auto* data = new QMimeData;
    data->setText(m_draggedFile);
    data->setImageData(image);
    data->setData(WClipboardManager::xmlDrawablesMimeType(), body->getXmlForMimeDrag(m_draggedFile).toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(pixmap);
    drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    drag->exec(Qt::CopyAction);
    const bool noTarget = drag->target() == nullptr;
    // The state is cleared before the click is replayed, and the replay calls the base handlers
    // directly, so it cannot start another drag.
    dragFinished();
    if (noTarget) {
        // Dropped nowhere: the press counts as a click on the picture.
        QMouseEvent press(QEvent::MouseButtonPress, pos, event->globalPosition(), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QListView::mousePressEvent(&press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, event->globalPosition(), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QListView::mouseReleaseEvent(&release);
    }
}

void WGraphicThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        dragFinished();
        return;
    }
    // The base view has not seen the press yet, so it gets one made from the release, at the same
    // place and with the same button; a release alone would not make a click.
    QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(), event->button(),
                      event->button(), event->modifiers());
    QListView::mousePressEvent(&press);
    QListView::mouseReleaseEvent(event);
    m_dragOrigin = QPoint();
}

void WGraphicThumbnailView::dragFinished()
{
    m_dragging = false;
    m_dragOrigin = QPoint();
    m_draggedFile.clear();
}

#include "moc_WGraphicThumbnailView.cpp"
