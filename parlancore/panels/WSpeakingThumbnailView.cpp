/*
 * Catches the release of the right button over a thumbnail, speaks the item's display text and
 * emits it, unless a drag is going on.
 */
#include "WSpeakingThumbnailView.h"

#include "WServiceRegistry.h"
#include "WSpeechManager.h"

#include <QMouseEvent>

WSpeakingThumbnailView::WSpeakingThumbnailView(QWidget* parent)
    : WThreadedGraphicThumbnailView(parent)
{
}

WSpeakingThumbnailView::~WSpeakingThumbnailView() = default;

void WSpeakingThumbnailView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!currentlyDragging() && event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) {
            const QString text = index.data(Qt::DisplayRole).toString();
            if (WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>())
                speech->say(text, true);
            emit spoken(text);
            // The release ends here, so the base view never sees it; without speakOnly it gets its
            // usual handling as well.
            if (m_speakOnly)
                return;
        }
    }
    WThreadedGraphicThumbnailView::mouseReleaseEvent(event);
}

#include "moc_WSpeakingThumbnailView.cpp"
