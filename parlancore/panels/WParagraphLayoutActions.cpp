/*
 * Turns requests from the layout dialogs into changes at the text cursor. Several actions first
 * offer the request to the user event manager and build a command themselves when there is none;
 * the others build the command straight away. Commands are handed to WDrawableServices, while the
 * target comes from WCursorKeeper at the moment of the call. No state is kept between calls, so a
 * caller that wants a particular paragraph must place the cursor with moveCursor() beforehand.
 */
#include "WParagraphLayoutActions.h"

#include "WCmdAlignText.h"
#include "WCmdChangeIndent.h"
#include "WCmdNumberTabs.h"
#include "WCmdSetBullet.h"
#include "WCmdSetGraphicAlign.h"
#include "WCmdSetHleading.h"
#include "WCmdSetIPleading.h"
#include "WCmdSetVleading.h"
#include "WCmdSetWrap.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDrawableServices.h"
#include "WParagraph.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

namespace {
// Null means there is no cursor keeper or its position is not valid. Callers test the result
// before building a command, which also covers a valid position that yields no paragraph.
WParagraph* layoutCursorParagraph()
{
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (!keeper || !keeper->cursorPosition().isValid())
        return nullptr;
    return keeper->cursorPosition().paragraph();
}
} // namespace

WParagraphLayoutActions::~WParagraphLayoutActions() = default;

WParagraphLayoutActions& WParagraphLayoutActions::current()
{
    // Looked up on every call, so an object registered later takes over from the built-in one. A
    // caller that holds on to the reference would miss that change.
    if (WParagraphLayoutActions* provided = WServiceRegistry::get<WParagraphLayoutActions>())
        return *provided;
    static WParagraphLayoutActions builtIn;
    return builtIn;
}

// The manager is asked first and finds the paragraph by itself; its path answers true without
// checking for a cursor here. Without a manager, a missing paragraph answers false and no command
// is made.
bool WParagraphLayoutActions::setParagraphAlign(int align)
{
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->setParagraphAlign(align);
        return true;
    }
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdAlignText(p, align));
    return true;
}

bool WParagraphLayoutActions::setNumberOfTabs(int numberTabs, bool wholeDocument)
{
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->setNumberOfTabs(numberTabs, wholeDocument);
        return true;
    }
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdNumberTabs(p, numberTabs, wholeDocument));
    return true;
}

// Has no manager path, so it needs a cursor paragraph even when a manager exists.
bool WParagraphLayoutActions::setWrap(int wrap)
{
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetWrap(p, wrap));
    return true;
}

bool WParagraphLayoutActions::setAlignGr(int align)
{
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetGraphicAlign(p, align));
    return true;
}

bool WParagraphLayoutActions::setParaIndent(int indent)
{
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->setParaIndent(indent);
        return true;
    }
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdChangeIndent(p, indent));
    return true;
}

bool WParagraphLayoutActions::toggleBullet()
{
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    // The target state is worked out now and stored in the command, so the command says on or off
    // rather than "flip".
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetBullet(p, !p->bullet()));
    return true;
}

bool WParagraphLayoutActions::setHleading(int level, bool wholeDocument)
{
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->setHleading(level, wholeDocument);
        return true;
    }
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetHleading(p, level, wholeDocument));
    return true;
}

bool WParagraphLayoutActions::setVleading(int level, bool wholeDocument)
{
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        events->setVleading(level, wholeDocument);
        return true;
    }
    WParagraph* p = layoutCursorParagraph();
    if (!p)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetVleading(p, level, wholeDocument));
    return true;
}

// Works on the cursor's whole text region, not on one paragraph. The cast gives null when the
// cursor sits in something other than a WSubdocument, and the answer is then false.
bool WParagraphLayoutActions::setIPleading(int level)
{
    WCursorKeeper* keeper = WCursorKeeper::current();
    auto* subdocument = keeper && keeper->cursorPosition().isValid()
        ? qobject_cast<WSubdocument*>(keeper->cursorPosition().subdocument())
        : nullptr;
    if (!subdocument)
        return false;
    WDrawableServices::current().action(new nsCmdSubdocument::WCmdSetIPleading(subdocument, level));
    return true;
}

int WParagraphLayoutActions::getMaxIndent() const
{
    if (WUserEventManager* events = WUserEventManager::mgr())
        return events->getMaxIndent();
    // The same rule as the manager's: as many hanging indents as fit in half
    // the paragraph's width.
    const WParagraph* p = layoutCursorParagraph();
    // Guards the division below against a hanging indent of zero and falls back to one level.
    if (!p || p->indentHang() <= 0)
        return 1;
    // With a width of 600 and a hanging indent of 40 this is 600 / 80, rounded down to 7: seven
    // indents take 280 of the 300 available. A paragraph narrower than two hanging indents gives
    // 0.
    return p->width() / (p->indentHang() * 2);
}

// Needs a matching macroEnd() once the grouped changes have been made.
void WParagraphLayoutActions::macroBegin(const QString& text)
{
    WDrawableServices::current().macroBegin(text);
}

void WParagraphLayoutActions::macroEnd()
{
    WDrawableServices::current().macroEnd();
}

// Does nothing when there is no undo manager, and the caller is not told.
void WParagraphLayoutActions::undo()
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->undo();
}

// Without a cursor keeper this does nothing; the built-in commands then find no paragraph either
// and answer false.
void WParagraphLayoutActions::moveCursor(const WCursorPosition& position)
{
    if (WCursorKeeper* keeper = WCursorKeeper::current())
        keeper->newCursor(position, true, false);
}
