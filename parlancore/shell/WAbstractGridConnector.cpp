/*
 * Works out which table the grid actions apply to and passes it to the subclass. The constructor
 * ties four signals to one slot, and connectInterface() runs that slot once for the starting
 * state. The slot asks targetTable(), which looks at the selection first and falls back on
 * tableAtCursor(). No result is stored, so each call reads the managers afresh.
 */
#include "WAbstractGridConnector.h"

#include "WAbstractSubdocument.h"
#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDrawableStack.h"
#include "WDrawableWidget.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSelectionManager.h"
#include "WTable.h"
#include "WText.h"
#include "WUserEventManager.h"
#include <QWidget>

namespace nsConnectors {

WAbstractGridConnector::WAbstractGridConnector()
{
    listen(WSelectionManager::mgr(), "selectionChanged()", "respondToSelectionChanged()");
    listen(WSelectionManager::mgr(), "cellSelectionChanged()", "respondToSelectionChanged()");
    listen(WCursorManager::mgr(), "cursorChangedSubdocument(const WSubdocument*,const WSubdocument*)", "respondToSelectionChanged()");
    listen(WMainWindowManager::mgr(), "environmentActivated(WEnvironment*)", "respondToSelectionChanged()");
}
WAbstractGridConnector::~WAbstractGridConnector() = default;

void WAbstractGridConnector::connectInterface()
{
    // No signal has reported the present state yet, so it is worked out here. The constructor
    // could not do this, as setActionsEnabled() is pure virtual.
    respondToSelectionChanged();
}

WTable* WAbstractGridConnector::tableAtCursor()
{
    const WCursorManager* cursors = WCursorManager::mgr();
    if (!cursors)
        return nullptr;
    const WCursorPosition& position = cursors->cursorPosition();
    // The casts to QObject give the three pointers one type for the list. A null entry fails the
    // qobject_cast and is passed over.
    for (QObject* candidate : {static_cast<QObject*>(position.text()), static_cast<QObject*>(position.picword()),
                               static_cast<QObject*>(position.paragraph())})
        if (auto* table = qobject_cast<WTable*>(candidate))
            return table;
    WDrawable* drawable = position.subdocument();
    if (!drawable)
        return nullptr;
    // The walk goes outwards from the text region itself, so of nested tables the innermost is
    // returned.
    for (WDrawable* d = drawable; d; d = d->parentDrawable())
        if (auto* table = qobject_cast<WTable*>(d))
            return table;
    // Reached when no drawable in the parent chain is a table; the region's direct parent widget
    // is the last candidate.
    return qobject_cast<WTable*>(drawable->parentWidget());
}

WTable* WAbstractGridConnector::targetTable()
{
    // One selected table, or the table a single selected stack shows, is
    // the target; otherwise the table the text cursor stands in.
    const WSelectionManager* selection = WSelectionManager::mgr();
    const QList<QPointer<WDrawable>> selected = selection ? selection->selection() : QList<QPointer<WDrawable>>();
    // A single selection decides alone: with one selected drawable that is neither table nor stack
    // the result is null, even if the cursor stands in a table. With none or two selected, the
    // cursor decides.
    if (selected.size() == 1) {
        WDrawable* only = selected.first();
        if (auto* table = qobject_cast<WTable*>(only))
            return table;
        if (auto* stack = qobject_cast<WDrawableStack*>(only))
            return qobject_cast<WTable*>(stack->currentDrawable());
        return nullptr;
    }
    return tableAtCursor();
}

void WAbstractGridConnector::respondToSelectionChanged()
{
    // A null table is passed on too, so subclasses must accept it.
    setActionsEnabled(targetTable());
}

} // namespace nsConnectors

// The meta-object code of this class, compiled with it.
#include "moc_WAbstractGridConnector.cpp"
