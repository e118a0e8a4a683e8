/*
 * Builds the menu of a tray cell partly from actions the interface already has and partly from new
 * ones that call the user event manager or trigger an interface action. buildMenu() asks for the
 * entries one by one and leaves out those that come back null. The wording depends on
 * contextObjectType() and on how many cells selectedCells() finds, both read while the menu is
 * being built.
 */
#include "WTrayCellContextMenu.h"

#include "WDrawableStack.h"
#include "WFrame.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WSelectionManager.h"
#include "WTray.h"
#include "WTrayCell.h"
#include "WTrayGraphic.h"
#include "WTrayTextBox.h"
#include "WUserEventManager.h"

#include "parlancore.h"

#include <QAction>

WTrayCellContextMenu::WTrayCellContextMenu(WDrawable* cell, QWidget* parent)
    : WAbstractDrawableContextMenu(cell, parent)
{
}

WTrayCellContextMenu::~WTrayCellContextMenu() = default;

QString WTrayCellContextMenu::contextObjectType() const
{
    // Any target that is not a text box is called a button. An override also changes the wording
    // of the entries that remove the graphic and delete the cell.
    return qobject_cast<WTrayTextBox*>(targetDrawable()) ? tr("text box") : tr("button");
}

int WTrayCellContextMenu::selectedCells(bool stackToo) const
{
    // The selected cells of the frame: the tray a target cell lies in (the
    // dialogs edit all of its selected cells), the frame a target stack
    // shows, or the target frame itself; -1 when there is no frame.
    WDrawable* target = targetDrawable();
    const WFrame* frame = nullptr;
    // A stack counts only when stackToo is set, so a stack showing a frame can get the scan
    // behaviour entry but not the sound entry.
    if (auto* stack = qobject_cast<WDrawableStack*>(target)) {
        frame = stackToo ? qobject_cast<WFrame*>(stack->currentDrawable()) : nullptr;
    } else if (qobject_cast<WTrayCell*>(target)) {
        // The climb passes over containers between the cell and its tray. A cell with no tray
        // above it is used itself, provided it is a frame.
        for (WDrawable* d = target->parentDrawable(); d && !frame; d = d->parentDrawable())
            frame = qobject_cast<WTray*>(d);
        if (!frame)
            frame = qobject_cast<WFrame*>(target);
    } else {
        frame = qobject_cast<WFrame*>(target);
    }
    if (!frame)
        return -1;
    // A result of 0 means there is a frame but none of its children is selected, or there is no
    // selection manager. The callers drop their entry only for a negative result.
    const WSelectionManager* selection = WSelectionManager::mgr();
    int count = 0;
    for (const QPointer<WDrawable>& child : frame->childContainers())
        if (child && selection && selection->isSelected(child))
            ++count;
    return count;
}

QAction* WTrayCellContextMenu::createSwitchOnSelectionAction()
{
    const int selected = selectedCells(true);
    if (selected < 0)
        return nullptr;
    // A count of 0 or 1 gives the singular text, since the menu's own cell is still meant; 2 or
    // more gives the plural.
    QAction* action = newAction(QStringLiteral("editFrameCellSwitchOnSelectionActions"),
                                selected > 1 ? tr("Edit scan behaviour for cells ...")
                                             : tr("Edit scan behaviour for cell ..."));
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(action, &QAction::triggered, events, &WUserEventManager::showSwitchOnSelectionActionDlg);
    return action;
}

QAction* WTrayCellContextMenu::createSwitchSoundMapAction()
{
    const int selected = selectedCells(false);
    if (selected < 0)
        return nullptr;
    QAction* action = newAction(QStringLiteral("editFrameCellSoundMapActions"),
                                selected > 1 ? tr("Edit auditory scan sound for the selected cells ...")
                                             : tr("Edit auditory scan sound for the selected cell ..."));
    if (WUserEventManager* events = WUserEventManager::mgr())
        connect(action, &QAction::triggered, events, &WUserEventManager::showSwitchSoundActionDlg);
    return action;
}

QAction* WTrayCellContextMenu::createDeleteAction()
{
    // The new entry only forwards to this action, so without it there is nothing to offer.
    QAction* interfaceDelete = interfaceAction(QStringLiteral("clipboard"), QStringLiteral("deleteDrawables"));
    if (!interfaceDelete)
        return nullptr;
    QString text = tr("Delete this ") + contextObjectType();
    // When pcl is null the locale stays empty and the joined text above is kept.
    const QString locale = parlancore::pcl ? parlancore::pcl->currentLocale() : QString();
    if (locale == QLatin1String("Czech")) {
        if (qobject_cast<WTrayGraphic*>(targetDrawable())) {
            text = tr("Delete this graphic cell");
        } else {
            //: Default text in case locale specific conditions are not met. Translators will have to get back to
            //: me on this if this occurs in the program.
            text = tr("Delete this REPLACE_ME_WITH_SOMETHING");
        }
    }
    // A separate action carries the cell's wording, because renaming the interface's own would
    // change its text wherever else it is shown. The menu is its parent and deletes it.
    auto* action = new QAction(interfaceDelete->icon(), text, this);
    action->setShortcut(QKeySequence(Qt::Key_Delete));
    connect(action, &QAction::triggered, interfaceDelete, &QAction::trigger);
    return action;
}

void WTrayCellContextMenu::buildMenu()
{
    if (QAction* appearance =
            interfaceAction(QStringLiteral("stackableappearance"), QStringLiteral("traycontentappearance")))
        addAction(appearance);
    // The cast gives null for a target that is no WTrayCell, which skips the entry. A WTrayGraphic
    // is left out even when it has a graphic, so the entry appears just for other cells that hold
    // one.
    const auto* cell = qobject_cast<WTrayCell*>(targetDrawable());
    if (cell && cell->cellGraphic() && !qobject_cast<const WTrayGraphic*>(cell)) {
        QAction* remove =
            newAction(QStringLiteral("deletegraphic"), tr("Remove the graphic from this ") + contextObjectType());
        if (WUserEventManager* events = WUserEventManager::mgr())
            connect(remove, &QAction::triggered, events, &WUserEventManager::removeCellGraphics);
        addAction(remove);
    }
    addSeparator();
    if (QAction* scan = createSwitchOnSelectionAction())
        addAction(scan);
    if (QAction* sound = createSwitchSoundMapAction())
        addAction(sound);
    addSeparator();
    if (QAction* remove = createDeleteAction())
        addAction(remove);
}

// The meta-object code of this class, compiled with it.
#include "moc_WTrayCellContextMenu.cpp"
