/*
 * Decides whether a wordlist pane may leave its current entry, and puts the list back on that
 * entry if not. confirmLeave reads the watched flag and the preference, asks when both are set,
 * and on refusal calls restoreRow, which relies on the row remembered earlier.
 */
#include "WUserInputSentry.h"

#include "WAbstractWordlistBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineSettingsManager.h"
#include "WHoardlineUserEventManager.h"

#include <QListView>
#include <QStringListModel>
#include <QTimer>

// The flag is read through the pointer at each check, so it must outlive this object. Without a
// settings manager m_prompt stays true and the question is still asked.
WUserInputSentry::WUserInputSentry(QObject* parent, const bool* watched) : QObject(parent), m_watched(watched)
{
    if (WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager()) {
        m_prompt = manager->settings().promptAbandon();
        connect(&manager->settings(), &WHoardlineSettings::promptAbandonChanged, this,
                &WUserInputSentry::promptUserChanged);
    }
}

bool WUserInputSentry::confirmLeave()
{
    auto* owner = qobject_cast<WAbstractWordlistBrowser*>(parent());
    // Rows put back or chosen here do not reach the previewer.
    const WAbstractWordlistBrowser::PreviewerPause pause(owner);
    WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
    if (m_watched && *m_watched && m_prompt && controller) {
        const int answer = controller->askRevert(
            tr("Changes detected"), tr("If you wish to commit these changes click \"Back\" then \"Edit\" in the left hand "
                                       "pane.\n\nTo discard changes, click \"Continue\"."));
        // Any answer but 8 refuses the move. The remembered row is reset only after this point,
        // because restoreRow needs it.
        if (answer != 8) {
            restoreRow();
            return false;
        }
    }
    m_rememberedRow = -1;
    if (owner) {
        QListView* list = owner->listView();
        if (qobject_cast<QStringListModel*>(list->model()) && list->selectionModel()
            && list->selectionModel()->hasSelection()) {
            // A move that is allowed remembers the row now selected and clears the pane's modified
            // mark; with no selection the row stays -1.
            m_rememberedRow = list->selectionModel()->selectedIndexes().first().row();
            owner->setEditModified(false);
        }
    }
    return true;
}

void WUserInputSentry::restoreRow()
{
    auto* owner = qobject_cast<WAbstractWordlistBrowser*>(parent());
    if (!owner)
        return;
    QListView* list = owner->listView();
    auto* model = qobject_cast<QStringListModel*>(list->model());
    // A row the model no longer has is not restored: with 5 rows, a remembered 5 is already past
    // the end.
    if (!model || !list->selectionModel() || m_rememberedRow < 0 || m_rememberedRow >= model->rowCount())
        return;
    const QModelIndex index = model->index(m_rememberedRow);
    list->setFocus(Qt::OtherFocusReason);
    list->scrollTo(index, QAbstractItemView::PositionAtCenter);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // Asked from inside a click, the list goes on to select the clicked
    // row once the question is answered: the entry held is chosen again
    // after that.
    const QPersistentModelIndex held(index);
    // The timer belongs to the list, so nothing runs once the list is gone. The persistent index
    // turns invalid if its row is removed, and an entry made current in the meantime is left
    // alone.
    QTimer::singleShot(0, list, [list, held] {
        if (held.isValid() && list->selectionModel() && list->currentIndex() == held)
            list->selectionModel()->select(held, QItemSelectionModel::ClearAndSelect);
    });
}

#include "moc_WUserInputSentry.cpp"
