/*
 * Makes the entries that stack menus have in common and carries out the "Home" choice. The
 * factories read the stack, its shown stackable and the environment while the menu is being built,
 * so texts and check marks reflect that moment. The slot reads them again when the entry is used.
 * The subclass supplies the type name for the sentences and the type key for choosing special
 * wordings.
 */
#include "WAbstractStackContextMenu.h"

#include "WAbstractStackable.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"

#include "parlancore.h"

#include <QAction>

WAbstractStackContextMenu::WAbstractStackContextMenu(QWidget* parent, WDrawableStack* stack)
    : WAbstractDrawableContextMenu(stack, parent)
{
}

WAbstractStackContextMenu::~WAbstractStackContextMenu() = default;

WDrawableStack* WAbstractStackContextMenu::targetStack() const
{
    return qobject_cast<WDrawableStack*>(targetDrawable());
}

WEnvironment* WAbstractStackContextMenu::environment() const
{
    // The environment that owns the menu itself comes first; the stack's is asked only when the
    // menu has none.
    if (WEnvironment* e = WEnvironment::owner(this))
        return e;
    return WEnvironment::owner(targetStack());
}

QAction* WAbstractStackContextMenu::createSetHomeAction()
{
    QAction* action = newAction(QStringLiteral("homeGrid"),
                                tr("Set this ") + stackTypeName() + tr(" to be \"Home\""));
    action->setCheckable(true);
    WDrawableStack* stack = targetStack();
    WAbstractStackable* shown = stack ? stack->currentDrawable() : nullptr;
    WEnvironment* env = environment();
    // If the shown stackable is already home, the entry only states the fact: it is checked,
    // disabled and returned before the connection below is made.
    if (env && shown && env->hasHomeStackable() && env->homeStackableId() == shown->stackableId().uuid()) {
        action->setChecked(true);
        action->setEnabled(false);
        const QString locale = parlancore::pcl ? parlancore::pcl->currentLocale() : QString();
        // Only a Dutch grid gets the whole sentence; a Dutch tray still gets the one put together
        // from parts.
        if (locale == QLatin1String("Dutch") && stackTypeKey() == QLatin1String("grid")) {
            //: If you do not have problems with translations, you can use the standard way of translating by
            //: translating part of words to construct the sentence. This is already done in other strings
            //: within this context.
            action->setText(tr("This grid is \"Home\""));
        } else {
            action->setText(tr("This ") + stackTypeName() + tr(" is \"Home\""));
        }
        return action;
    }
    // Connected to toggled, whose bool the slot does not take. The slot looks up the current
    // drawable anew, so what becomes home is the stackable shown at the click, not the one shown
    // when the menu was built.
    connect(action, &QAction::toggled, this, &WAbstractStackContextMenu::makeCurrentDrawableHome);
    return action;
}

void WAbstractStackContextMenu::makeCurrentDrawableHome()
{
    WDrawableStack* stack = targetStack();
    WAbstractStackable* shown = stack ? stack->currentDrawable() : nullptr;
    WEnvironment* env = environment();
    // Without an environment or a shown stackable the home is left as it was.
    if (env && shown)
        env->setHomeStackableId(shown->stackableId().uuid());
}

QAction* WAbstractStackContextMenu::createDeleteAction()
{
    QAction* interfaceDelete = interfaceAction(QStringLiteral("clipboard"), QStringLiteral("deleteDrawables"));
    if (!interfaceDelete)
        return nullptr;
    QString text = tr("Delete this ") + stackTypeName();
    const QString locale = parlancore::pcl ? parlancore::pcl->currentLocale() : QString();
    // French has whole sentences for the keys "grid" and "tray"; any other key keeps the text put
    // together above.
    if (locale == QLatin1String("French")) {
        if (stackTypeKey() == QLatin1String("grid"))
            text = tr("Delete this grid");
        else if (stackTypeKey() == QLatin1String("tray"))
            text = tr("Delete this tray");
    }
    auto* action = new QAction(interfaceDelete->icon(), text, this);
    action->setShortcut(QKeySequence(Qt::Key_Delete));
    // The entry deletes nothing itself but triggers the interface's action, so both take the same
    // path. Qt drops the connection when either action is destroyed.
    connect(action, &QAction::triggered, interfaceDelete, &QAction::trigger);
    return action;
}

QAction* WAbstractStackContextMenu::createEditCellActionsAction(bool several)
{
    // The flag only selects the wording; it does not limit which cells are edited.
    return newAction(QStringLiteral("editActions"), several ? tr("Edit actions for selected cells ...")
                                                            : tr("Edit actions for selected cell ..."));
}

QAction* WAbstractStackContextMenu::createEditSwitchOnSelectionActionAction(bool several)
{
    return newAction(QStringLiteral("editGridCellSwitchOnSelectionActions"),
                     several ? tr("Edit scan behaviour for cells ...") : tr("Edit scan behaviour for cell ..."));
}

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractStackContextMenu.cpp"
