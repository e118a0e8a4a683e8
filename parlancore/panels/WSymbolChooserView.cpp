/*
 * Shows symbols in a nested list and turns drawable XML dropped on it into requests to add
 * symbols. A drag is judged twice: entering parses the XML to see whether it holds a picture,
 * while moving checks just the format. The drop parses the XML afresh and emits addSymbolRequest
 * once for each picture found.
 */
#include "WSymbolChooserView.h"

#include "WClipboardManager.h"
#include "WGraphic.h"
#include "WSymbolChooserItemDelegate.h"
#include "WXmlSerializer.h"

#include <QDragEnterEvent>
#include <QMimeData>

WSymbolChooserView::WSymbolChooserView(QWidget* parent, int spacing)
    : WNestedListView(parent)
{
    setItemDelegate(new WSymbolChooserItemDelegate(this));
    setSpacing(spacing);
    setAlternatingRowColors(true);
    setAcceptDrops(true);
}

WSymbolChooserView::~WSymbolChooserView() = default;

QModelIndex WSymbolChooserView::currentlySelectedAlternative() const
{
    if (!selectionModel())
        return QModelIndex();
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QModelIndex() : selected.first();
}

void WSymbolChooserView::setCurrentlySelectedAlternative(const QModelIndex& index)
{
    if (!selectionModel())
        return;
    // clear() also resets the current index, so afterwards at most the given index is selected; an
    // invalid one leaves the selection empty.
    selectionModel()->clear();
    selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Current);
    viewport()->update();
}

void WSymbolChooserView::getGraphicsFromXmlDrop(const QString& xml, QList<WGraphic*>& graphics)
{
    QList<QPointer<WDrawable>> drawables;
    WXmlSerializer::deserializeDrawables(xml, drawables, nullptr);
    // The parser hands over drawables of mixed kinds. Pictures pass to the caller's list and the
    // rest are deleted here, as nobody else receives them; a null entry fails the cast and its
    // delete does nothing.
    for (const QPointer<WDrawable>& d : drawables) {
        if (auto* graphic = qobject_cast<WGraphic*>(d.data()))
            graphics.append(graphic);
        else
            delete d.data();
    }
}

void WSymbolChooserView::dragEnterEvent(QDragEnterEvent* event)
{
    const QString type = WClipboardManager::xmlDrawablesMimeType();
    if (!event->mimeData()->hasFormat(type)) {
        event->ignore();
        return;
    }
    QList<WGraphic*> graphics;
    getGraphicsFromXmlDrop(QString::fromUtf8(event->mimeData()->data(type)), graphics);
    if (graphics.isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
    // These objects served just to answer whether there is a picture; dropEvent builds its own.
    qDeleteAll(graphics);
}

void WSymbolChooserView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(WClipboardManager::xmlDrawablesMimeType()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WSymbolChooserView::dropEvent(QDropEvent* event)
{
    const QString type = WClipboardManager::xmlDrawablesMimeType();
    QList<WGraphic*> graphics;
    if (event->mimeData()->hasFormat(type))
        getGraphicsFromXmlDrop(QString::fromUtf8(event->mimeData()->data(type)), graphics);
    for (WGraphic* graphic : graphics)
        emit addSymbolRequest(graphic);
    if (!graphics.isEmpty())
        event->acceptProposedAction();
}

#include "moc_WSymbolChooserView.cpp"
