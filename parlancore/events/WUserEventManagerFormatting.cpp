/*
 * Turns the user's formatting requests into commands sent out through the doAction signal. The
 * usual path finds the target text first (the cursor's subdocument, or the selected grid cells,
 * whose whole text gets highlighted), fills a FontChange with just the fields to alter, then sends
 * one command per highlight piece or one at the cursor's word. Each macroBegin needs its macroEnd,
 * as the pair makes several commands a single undo step. The toggles rest on findFontToggleState,
 * whose result is used as the value to set, not as the present one. The symbol display and
 * qualifier settings take another path: a mask of places gives the regions, and whole ranges are
 * changed without regard to cursor or highlight.
 */
#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WAbstractStageSettings.h"
#include "WActionDialogs.h"
#include "WCallStackGuard.h"
#include "WCmdChangeDemos.h"
#include "WCmdChangeDims.h"
#include "WCmdChangeErEst.h"
#include "WCmdChangeFormatting.h"
#include "WCmdChangePicwordColor.h"
#include "WCmdChangePlurals.h"
#include "WCmdChangePronouns.h"
#include "WCmdChangeSubDocDisplaySettings.h"
#include "WCmdChangeSubDocQualifierSettings.h"
#include "WCmdChangeTense.h"
#include "WCreateDetails.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WDocumentFrame.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WDrawableStack.h"
#include "WDropCommandFactory.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WMappedPicture.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WSwitchDetails.h"
#include "WSymbol.h"
#include "WTemporaryDir.h"
#include "WText.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <algorithm>
#include <QBuffer>
#include <QDir>
#include <QFontDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>
#include <QThread>

// The user event manager's formatting actions: character formatting,
// symbol sizes, colours, qualifiers, symbol display and parts of speech.

using namespace eventactions;

namespace eventactions {

using FontChange = WSubdocument::FontChange;

// Adding 0.5 before the cast, which cuts off the fraction, rounds to the nearest stored unit. This
// holds for sizes from zero up; a negative one would be rounded towards zero instead.
int storedFromPoints(int points)
{
    return int(points * WUserEventManager::pointUnits + 0.5);
}

// Rounds to the nearest whole point, so a stored size that lies between two points is shown, and
// stepped, from the nearer one.
int pointsFromStored(int stored)
{
    return int(stored / WUserEventManager::pointUnits + 0.5);
}

// The subdocuments of the selected document cells of the first selected
// grid that has selected cells; later grids are passed over.
QList<WSubdocument*> selectedCellSubdocuments()
{
    QList<WSubdocument*> out;
    WSelectionManager* selection = WSelectionManager::mgr();
    if (!selection)
        return out;
    for (const QPointer<WDrawable>& selected : selection->selection()) {
        auto* stack = qobject_cast<WDrawableStack*>(selected.data());
        // A grid is reached only as the current drawable of a selected stack; anything else in the
        // selection gives a null grid and is skipped.
        auto* grid = stack ? qobject_cast<WGrid*>(stack->currentDrawable()) : nullptr;
        if (!grid || grid->selectedCells().isEmpty())
            continue;
        // Cells that hold something other than a document frame with a WSubdocument are left out,
        // so the result may be shorter than the cell selection, or empty.
        for (WDrawable* cell : grid->selectedCells())
            if (auto* frame = qobject_cast<WDocumentFrame*>(cell))
                if (auto* subdocument = qobject_cast<WSubdocument*>(frame->subdocument()))
                    out.append(subdocument);
        break;
    }
    return out;
}

WSubdocument* cursorSubdocumentForEvents()
{
    WCursorManager* cursor = WCursorManager::mgr();
    return cursor ? cursor->cursorSubdocument() : nullptr;
}

// One command per highlight piece of the subdocument, as one undo step, or
// one at the cursor's word when nothing is highlighted and the cursor
// stands in this subdocument. False when nothing was sent.
bool sendFontChange(WUserEventManager* events, WSubdocument* subdocument, const FontChange& change)
{
    if (!subdocument)
        return false;
    // With no highlight manager the list is empty, which is treated just like text without a
    // highlight.
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    if (pieces.isEmpty()) {
        WCursorManager* cursor = WCursorManager::mgr();
        // The cursor must stand in this very subdocument. Without the check, a change meant for
        // one region would be sent for it while the cursor marks a word in another.
        if (!cursor || cursor->cursorSubdocument() != subdocument || !cursor->cursorPicword())
            return false;
        // The default-constructed range stands for "no highlight" and leaves the command to work
        // at the cursor.
        emit events->doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, WDocumentRange()));
        return true;
    }
    // The macro is opened only after the early returns, so no path leaves it open or records an
    // empty step.
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces)
        emit events->doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    WDrawableServices::current().macroEnd();
    return true;
}

// The same change for every target, as one undo step when there are
// several.
void sendFontChangeToAll(WUserEventManager* events, const QList<WSubdocument*>& targets, const FontChange& change)
{
    // sendFontChange opens a macro of its own for highlighted text, so with several targets those
    // macros nest inside this one. A single target needs no outer macro.
    const bool macro = targets.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    for (WSubdocument* subdocument : targets)
        sendFontChange(events, subdocument, change);
    if (macro)
        WDrawableServices::current().macroEnd();
}

// The field of a change that a toggle criterion sets.
void setCriterion(FontChange& change, int criterion, int value)
{
    // Fills one field and leaves the others as the change was constructed. Weight is the exception
    // to the 0 and 1 values: it takes 75 for bold and 50 for normal. A criterion not listed leaves
    // the change as it came.
    switch (criterion) {
    case WSubdocument::Bold: change.weight = value ? 75 : 50; break;
    case WSubdocument::Italic: change.italic = value; break;
    case WSubdocument::Underline: change.underline = value; break;
    case WSubdocument::Shadow: change.shadow = value; break;
    case WSubdocument::ShowSymbols: change.showSymbols = value; break;
    case WSubdocument::SymbolsInColour: change.inColour = value; break;
    case WSubdocument::Plurals: change.plurals = value; break;
    case WSubdocument::ErEst: change.erEst = value; break;
    case WSubdocument::Tense: change.tense = value; break;
    case WSubdocument::Pronouns: change.pronouns = value; break;
    case WSubdocument::Dims: change.dims = value; break;
    case WSubdocument::Demos: change.demos = value; break;
    default: break;
    }
}

// The document of the current environment's window, and its first text
// region.
WDesktop* currentDesktopForEvents()
{
    return WPrintManager::currentDesktop();
}

// findChild searches the whole tree below the desktop, not just its direct children, and gives
// null when there is no subdocument.
WSubdocument* desktopSubdocument(WDesktop* desktop)
{
    return desktop ? desktop->findChild<WSubdocument*>() : nullptr;
}

void placeCursorAt(WSubdocument* subdocument, bool end)
{
    if (!subdocument || subdocument->listParagraphs().isEmpty())
        return;
    // Paragraphs count from 0: with three of them the end is paragraph 2, at an offset equal to
    // its length. The empty list was turned away above, since this index would then be -1.
    const int last = int(subdocument->listParagraphs().size()) - 1;
    if (end)
        subdocument->placeCursor(last, subdocument->paragraphLength(last));
    else
        subdocument->placeCursor(0, 0);
}

// Calls a method a class above this layer may offer; false when the object
// has none of that name.
bool invokeOptional(QObject* object, const char* name)
{
    if (!object)
        return false;
    const QMetaObject* meta = object->metaObject();
    // Qt looks methods up by their full signature, so "()" is added and only methods without
    // arguments can be found. They must be known to the meta-object, as slots, signals or
    // Q_INVOKABLE methods are.
    const QByteArray signature = QByteArray(name) + "()";
    if (meta->indexOfMethod(signature.constData()) < 0)
        return false;
    // The direct connection runs the method before this returns, in the calling thread. The result
    // tells whether the call could be made, not what the method returned.
    return QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

// The current environment as an object, for what this layer reaches by
// name.
QObject* currentEnvironmentObject()
{
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    return environments ? environments->currentEnvironmentWidget() : nullptr;
}

} // namespace eventactions

// Finds the text a formatting action works on, and prepares it. In text mode that is the cursor's
// subdocument, left untouched. Otherwise it has side effects: the cursor is cleared and each
// selected cell gets its whole text highlighted. Call it only when a change is really meant.
QList<WSubdocument*> WUserEventManager::formattingTargets()
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (textMode()) {
        if (cursor && cursor->cursorPosition().isValid() && cursor->cursorSubdocument())
            return {cursor->cursorSubdocument()};
        return {};
    }
    if (cursor)
        cursor->clearCursor();
    const QList<WSubdocument*> cells = selectedCellSubdocuments();
    // sendFontChange works on highlight pieces, and the cursor is gone by now, so without this
    // highlight nothing would be sent for the cells. The highlight is still there when this
    // returns.
    for (WSubdocument* subdocument : cells)
        subdocument->setHighlightedRange(wholeSubdocumentRange(subdocument));
    return cells;
}

// -- character formatting

void WUserEventManager::characterAction(int criterion, bool value)
{
    // Fetched first, because for cells this call also sets the highlights that sendFontChangeToAll
    // relies on.
    const QList<WSubdocument*> targets = formattingTargets();
    if (targets.isEmpty())
        return;
    if (arrowMode()) {
        // In grid cells the first cell decides, so a toggle over cells of
        // mixed styles makes them all alike.
        const int state = targets.first()->findFontToggleState(WSubdocument::FontCriteria(criterion));
        // The state found replaces the caller's value; a negative state means there is nothing to
        // decide by, and the caller's value stands.
        if (state >= 0)
            value = state != 0;
    }
    FontChange change;
    setCriterion(change, criterion, value ? 1 : 0);
    sendFontChangeToAll(this, targets, change);
}

// Switches a style over by asking what the next value should be. Without a cursor subdocument it
// passes true, which characterAction replaces by the first cell's state in arrow mode.
void WUserEventManager::characterToggle(int criterion)
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument) {
        characterAction(criterion, true);
        return;
    }
    const int state = subdocument->findFontToggleState(WSubdocument::FontCriteria(criterion));
    // A negative state means the text has nothing to toggle, so no command is sent.
    // qualifierToggle treats the same result differently.
    if (state < 0)
        return;
    characterAction(criterion, state != 0);
}

// The forms with an argument set the given value, though in arrow mode the first cell's state
// overrides it. The forms without one toggle.
void WUserEventManager::setBold(bool value) { characterAction(WSubdocument::Bold, value); }
void WUserEventManager::setItalic(bool value) { characterAction(WSubdocument::Italic, value); }
void WUserEventManager::setUnderline(bool value) { characterAction(WSubdocument::Underline, value); }
void WUserEventManager::setShadow(bool value) { characterAction(WSubdocument::Shadow, value); }
void WUserEventManager::setBold() { characterToggle(WSubdocument::Bold); }
void WUserEventManager::setItalic() { characterToggle(WSubdocument::Italic); }
void WUserEventManager::setUnderline() { characterToggle(WSubdocument::Underline); }
void WUserEventManager::setShadow() { characterToggle(WSubdocument::Shadow); }

// Switches the four styles off in one change, so they come back in one undo. It works at the
// cursor's subdocument only and does not go through formattingTargets, so selected cells alone are
// not reached.
void WUserEventManager::setNormal()
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument)
        return;
    FontChange change;
    // The values are written out in full: 0 switches a style off, and 50 is the normal weight that
    // setCriterion uses too.
    change.weight = 50;
    change.italic = 0;
    change.underline = 0;
    change.shadow = 0;
    sendFontChange(this, subdocument, change);
}

void WUserEventManager::setFontFacename(const QString& face)
{
    // Tested before formattingTargets is called, so an empty name neither clears the cursor nor
    // highlights any cells.
    if (face.isEmpty())
        return;
    FontChange change;
    change.face = face;
    sendFontChangeToAll(this, formattingTargets(), change);
}

void WUserEventManager::setFontSize(const QString& points)
{
    bool ok = false;
    // Takes whole decimal numbers only. " 12 " gives 12, while "12.5", "12pt" or an empty text
    // fails the conversion and leaves the size alone.
    const int value = points.trimmed().toInt(&ok, 10);
    if (ok)
        setFontSize(value);
}

void WUserEventManager::setFontSize(int points)
{
    if (points <= 0)
        return;
    QList<WSubdocument*> targets = formattingTargets();
    // Every view of a document shows the same text: a size set in the
    // master view reaches all of them.
    WSubdocument* cursor = cursorSubdocumentForEvents();
    // This applies in text mode, when the cursor is in a master view with a synchroniser. The
    // views then replace the cursor's subdocument as the targets.
    if (textMode() && cursor && cursor->isMaster() && cursor->synchroniser()) {
        targets.clear();
        // Views that are not WSubdocument objects are skipped. sendFontChange looks each view up
        // for itself, so one with neither a highlight nor the cursor sends nothing.
        for (WAbstractSubdocument* view : cursor->synchroniser()->views())
            if (auto* subdocument = qobject_cast<WSubdocument*>(view))
                targets.append(subdocument);
        // Keeps the cursor's own subdocument as the target when no view could be used, so the size
        // is not lost.
        if (targets.isEmpty())
            targets.append(cursor);
    }
    FontChange change;
    change.size = storedFromPoints(points);
    sendFontChangeToAll(this, targets, change);
}

void WUserEventManager::changeFontSizeRelative(bool up)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!cursor || !subdocument || !cursor->cursorPosition().isValid())
        return;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    // Goes from stored units to whole points, moves one step up or down, and goes back.
    // getIncrementedPointSize changes the number in place, hence the local copy.
    auto stepped = [up](int stored) {
        int points = pointsFromStored(stored);
        getIncrementedPointSize(&points, up);
        return storedFromPoints(points);
    };
    // With no highlight, the run at the cursor gives the size to step from, and one command goes
    // out without a macro.
    if (pieces.isEmpty()) {
        const WText* run = cursor->cursorText();
        if (!run)
            return;
        FontChange change;
        change.size = stepped(run->getFormatting().size);
        emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, WDocumentRange()));
        return;
    }
    // Each piece steps from its own size, so mixed sizes stay apart.
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces) {
        // The run at the start of the piece sets the size for the entire piece. A piece without a
        // run there is skipped while the others still change.
        const WText* run = piece.start().text();
        if (!run)
            continue;
        FontChange change;
        change.size = stepped(run->getFormatting().size);
        emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    }
    WDrawableServices::current().macroEnd();
}

// Steps the text size and the symbol size together, over whole words. Unlike
// changeFontSizeRelative, it works out one pair of sizes, from the cursor's text and word, and
// gives it to every piece.
void WUserEventManager::changeAllSizeRelative(bool up)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!cursor || !subdocument || !cursor->cursorPosition().isValid() || !cursor->cursorText())
        return;
    WPicword* picword = cursor->cursorPicword();
    QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    if (pieces.isEmpty()) {
        // The word at the cursor; the one before it when the cursor stands
        // on an empty word.
        if (picword && picword->isEmpty()) {
            WParagraph* paragraph = cursor->cursorParagraph();
            picword = paragraph ? paragraph->getPreviousPicword(picword) : nullptr;
        }
        // The word may be null here, when the cursor's word is empty and has none before it; the
        // range is therefore checked before it is used.
        const WDocumentRange word = picwordRange(picword, picword);
        if (word.isValid())
            pieces.append(word);
    } else {
        // Whole words: the highlight widens to the words it touches.
        const WDocumentRange whole =
            picwordRange(pieces.first().start().picword(), pieces.last().normalised().end().picword());
        // The range runs from the word holding the start of the first piece to the word holding
        // the end of the last. When it already equals the highlight, both highlight and cursor
        // stay as they are.
        if (whole.isValid() && whole != WDocumentRange(pieces.first().start(), pieces.last().end())) {
            subdocument->setHighlightedRange(whole);
            // The old pieces describe the narrower highlight, so they are read again once the
            // highlight has grown. Otherwise the change would still cut through words.
            pieces = WHighlightManager::mgr()->getHighlight(subdocument);
            cursor->newCursor(whole.start(), true, false);
        }
    }
    // Empty or invalid pieces go before the test below, so that a highlight made of nothing else
    // sends no command and opens no macro.
    pieces.removeIf([](const WDocumentRange& r) { return !r.isValid() || r.isEmpty(); });
    if (pieces.isEmpty())
        return;
    // Read after the cursor may have moved to the start of the widened highlight, so the size can
    // come from there. The text is tested again because that move may have left the cursor without
    // any.
    int points = pointsFromStored(cursor->cursorText() ? cursor->cursorText()->getFormatting().size : 0);
    // The symbol height in whole steps, rounded to the nearest: a height of 2.4 step units counts
    // as 2. Zero means there is no symbol size to change.
    int graphic = picword ? int(picword->symbolHeight() / symbolStepUnits + 0.5) : 0;
    if (graphic > 0)
        graphic = incrementedGraphicStep(graphic, up);
    // The symbol step is raised or lowered before this call, so the text size is matched to the
    // new symbol size, not the old one.
    getIncrementedPointSizeMatchGr(&points, graphic, up);
    FontChange change;
    change.size = storedFromPoints(points);
    // Without a symbol height the field is left as constructed, and only the text size is sent.
    if (graphic > 0)
        change.symbolSize = int(graphic * symbolStepUnits + 0.5);
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces)
        emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    WDrawableServices::current().macroEnd();
}

// Hands the preferences to the cursor as the details for new text. No command is sent, so existing
// text is not changed and there is nothing to undo.
void WUserEventManager::applyNewDocumentDefaults()
{
    WCursorManager* cursor = WCursorManager::mgr();
    if (!cursor || !m_settings)
        return;
    const WSettingsAndDefaults& defaults = *m_settings;
    // Only what the preferences hold goes in; the rest of the details start
    // as for any new text.
    WCreateDetails details;
    if (!defaults.fontName().isEmpty())
        details.face = defaults.fontName();
    // Sizes are stored as the preferences show them: points and millimetres;
    // a value outside the preferences' ranges is not one of theirs.
    if (defaults.fontSize() >= 6 && defaults.fontSize() <= 99)
        details.size = storedFromPoints(defaults.fontSize());
    // Both limits count as inside: 8 and 150 are taken, 7 and 151 leave the details as
    // constructed. The text size above is held to 6 to 99 in the same way. The actual and the
    // potential height start out equal.
    if (defaults.graphicSize() >= 8 && defaults.graphicSize() <= 150)
        details.symbolHeight = details.potentialSymbolHeight = int(defaults.graphicSize() * symbolStepUnits + 0.5);
    if (defaults.fontColor().isValid())
        details.colour = defaults.fontColor();
    if (defaults.symbolLineColor().isValid())
        details.lineColour = defaults.symbolLineColor();
    cursor->setCreateDetails(details);
}

// Lets the user choose face, size, weight, italic and underline in Qt's font dialog and sends them
// as one change. The targets are settled before the dialog opens, so it also stays closed when
// there is nothing to format.
void WUserEventManager::fontDialog()
{
    QList<WSubdocument*> targets = formattingTargets();
    if (targets.isEmpty())
        return;
    QFont start;
    const WText* run = textMode() && WCursorManager::mgr() ? WCursorManager::mgr()->cursorText() : nullptr;
    // When there is no run at the cursor, the dialog starts from the first text of the first word
    // in the first target. An empty paragraph or word leaves the run null and the dialog with a
    // default font.
    if (!run && !targets.first()->listParagraphs().isEmpty())
        if (WPicword* first = targets.first()->listParagraphs().first()->listPicwords().value(0))
            run = first->listTexts().isEmpty() ? nullptr : first->listTexts().first().data();
    if (run) {
        const WTextFormattingInfo format = run->getFormatting();
        // The size is held to at least 1 because QFont does not accept a point size of zero or
        // less. Weights from 75 up count as bold, in line with the 75 that is written below.
        start = QFont(format.face, qMax(1, pointsFromStored(format.size)), format.weight >= 75 ? QFont::Bold : QFont::Normal,
                      format.italic);
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, dialogParent());
    if (!ok)
        return;
    FontChange change;
    change.face = chosen.family();
    // QFont reports -1 as point size when the font was set in pixels; 12 points are used then.
    change.size = storedFromPoints(chosen.pointSize() > 0 ? chosen.pointSize() : 12);
    change.weight = chosen.bold() ? 75 : 50;
    change.italic = chosen.italic() ? 1 : 0;
    change.underline = chosen.underline() ? 1 : 0;
    sendFontChangeToAll(this, targets, change);
    // In arrow mode the highlight was only set by formattingTargets to carry the change, so it is
    // taken off again.
    if (arrowMode())
        for (WSubdocument* subdocument : std::as_const(targets))
            subdocument->setHighlightedRange(WDocumentRange());
}

// -- symbol sizes

void WUserEventManager::changeGraphicSizeRelative(bool up)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!cursor || !subdocument || !cursor->cursorPosition().isValid())
        return;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    // Gives the next symbol size in stored units, or -1 for a missing word or one whose height
    // rounds to zero steps. Callers send nothing for -1, so words without a symbol height do not
    // gain one.
    auto stepped = [up](const WPicword* picword) {
        const int step = picword ? int(picword->symbolHeight() / symbolStepUnits + 0.5) : 0;
        return step > 0 ? int(incrementedGraphicStep(step, up) * symbolStepUnits + 0.5) : -1;
    };
    if (pieces.isEmpty()) {
        FontChange change;
        change.symbolSize = stepped(cursor->cursorPicword());
        if (change.symbolSize > 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, WDocumentRange()));
        return;
    }
    WDrawableServices::current().macroBegin(QString());
    for (const WDocumentRange& piece : pieces) {
        FontChange change;
        // The first word of the piece sets the size for the whole piece, so pieces with different
        // symbol sizes stay different.
        change.symbolSize = stepped(piece.start().picword());
        if (change.symbolSize > 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, piece));
    }
    WDrawableServices::current().macroEnd();
}

void WUserEventManager::setGraphicSize(int step)
{
    if (step <= 0)
        return;
    FontChange change;
    change.symbolSize = int(step * symbolStepUnits + 0.5);
    sendFontChangeToAll(this, formattingTargets(), change);
}

// Sets the symbol size in one subdocument, either where the highlight or cursor is, or throughout
// the text. The size is given in whole steps and multiplied up to stored units; zero or less is
// ignored.
void WUserEventManager::applySymbolSize(int size, bool whole, WSubdocument* subdocument)
{
    if (size <= 0 || !subdocument)
        return;
    FontChange change;
    change.symbolSize = int(size * symbolStepUnits + 0.5);
    if (!whole) {
        sendFontChange(this, subdocument, change);
        return;
    }
    // The whole text, highlighted for the change only; the cursor and the
    // highlight come back as they were.
    WCursorManager* cursor = WCursorManager::mgr();
    // Both the cursor position and the highlight are saved before the highlight is replaced below,
    // since that call overwrites what has to be put back.
    const WCursorPosition position = cursor ? cursor->cursorPosition() : WCursorPosition();
    const WDocumentRange highlight = subdocument->synchroniser() ? subdocument->synchroniser()->documentRange()
                                                                 : WDocumentRange();
    // sendFontChange has no range argument and takes its range from the highlight. Without this
    // line it would change just the highlighted pieces or the cursor's word.
    subdocument->setHighlightedRange(wholeSubdocumentRange(subdocument));
    sendFontChange(this, subdocument, change);
    subdocument->setHighlightedRange(highlight);
    if (cursor && position.isValid())
        cursor->newCursor(position, true, false);
}

// Applies a size to the regions symbolSizeDialog has stored, so it does nothing unless that
// dialog's targets are set. For grid cells the whole text is changed whatever the caller passes.
void WUserEventManager::previewSymbolSize(int size, bool whole)
{
    const bool macro = m_symbolSizeTargets.size() > 1;
    if (macro)
        WDrawableServices::current().macroBegin(QString());
    // A region deleted since the list was filled reads as null here, and applySymbolSize returns
    // at once for it.
    for (const QPointer<WSubdocument>& subdocument : std::as_const(m_symbolSizeTargets))
        applySymbolSize(size, whole || m_symbolSizeCells, subdocument);
    if (macro)
        WDrawableServices::current().macroEnd();
}

// Runs the symbol size dialog for the cursor's subdocument or for the selected cells. Its answer
// leads either to the size for dropped pictures or to a change of existing symbols, never to both.
void WUserEventManager::symbolSizeDialog()
{
    if (!currentEnvironmentObject())
        return;
    WCursorManager* cursor = WCursorManager::mgr();
    QList<WSubdocument*> targets;
    const WPicword* picword = nullptr;
    bool cells = false;
    if (textMode() && cursor && cursor->cursorPosition().isValid() && cursor->cursorSubdocument()) {
        targets = {cursor->cursorSubdocument()};
        picword = cursor->cursorPicword();
    } else if (arrowMode()) {
        targets = selectedCellSubdocuments();
        cells = true;
    }
    if (targets.isEmpty())
        return;
    // The targets and the cells flag are stored before the dialog runs, because previewSymbolSize
    // and setDropInGraphicSize read them instead of taking them as arguments.
    m_symbolSizeTargets.clear();
    for (WSubdocument* subdocument : std::as_const(targets))
        m_symbolSizeTargets.append(subdocument);
    m_symbolSizeCells = cells;
    // The dialog starts at the size of the cursor's word in steps. Over cells there is no such
    // word, so it starts at 0 and with "whole" set. The same map brings the answers back.
    QVariantMap values{
        {QStringLiteral("size"), picword && !cells ? int(picword->symbolHeight() / symbolStepUnits + 0.5) : 0},
        {QStringLiteral("whole"), cells},
    };
    const bool accepted = runDialog(QStringLiteral("symbolSize"), values);
    const int size = values.value(QStringLiteral("size")).toInt();
    const bool dropIn = values.value(QStringLiteral("dropIn")).toBool();
    // The drop-in choice comes first: when it is set, the size goes to future pictures and the
    // existing symbols are left alone.
    if (accepted && dropIn)
        setDropInGraphicSize(size);
    else if (accepted && size > 0)
        previewSymbolSize(size, values.value(QStringLiteral("whole")).toBool());
    // Cleared only now, since both branches above may still use the list.
    m_symbolSizeTargets.clear();
    // Accepting with size 0 and no drop-in choice is the one case in which the signal is not sent.
    if (!accepted || size > 0 || dropIn)
        emitDialogQuitted();
}

void WUserEventManager::setDropInGraphicSize(int size)
{
    // The document's text on every page of the current document takes the
    // size for pictures dropped into it later; without a document window
    // (a text region on its own), the regions the dialog was opened for.
    QList<WSubdocument*> regions;
    // findChildren goes down through all levels and so also finds text in frames and cells, which
    // is why each region's direct parent is tested. The class is tested by name, which needs no
    // page header here.
    if (WDesktop* desktop = currentDesktopForEvents())
        for (WSubdocument* region : desktop->findChildren<WSubdocument*>())
            // The pages' text, not that of frames or cells on them.
            if ((region->isMaster() || region->isPageBody()) && region->parent()
                && region->parent()->inherits("WPage"))
                regions << region;
    if (regions.isEmpty())
        for (const QPointer<WSubdocument>& region : std::as_const(m_symbolSizeTargets))
            if (region)
                regions << region.data();
    // Set directly and not through doAction, so this gives no undo step.
    for (WSubdocument* region : std::as_const(regions))
        region->setDropInGrSize(size);
}

// -- colours

void WUserEventManager::setTextColour(const QColor& colour)
{
    if (!colour.isValid())
        return;
    FontChange change;
    change.colour = colour;
    sendFontChangeToAll(this, formattingTargets(), change);
}

// Works at the cursor's subdocument only; selected cells are not looked up, unlike for the text
// colour.
void WUserEventManager::setLineColour(const QColor& colour)
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!colour.isValid() || !subdocument)
        return;
    FontChange change;
    change.lineColour = colour;
    sendFontChange(this, subdocument, change);
}

namespace {
// The text and line colour dialog, started with the present colour ("line"
// chooses the symbol line's label); the chosen colour when it was accepted
// with another colour, an invalid one otherwise.
QColor chooseColour(QWidget* parent, bool line, const QColor& present)
{
    QVariantMap values{{QStringLiteral("colour"), present}, {QStringLiteral("line"), line}};
    if (!WActionDialogs::run(QStringLiteral("textLineColour"), parent, values))
        return QColor();
    const QColor colour = values.value(QStringLiteral("colour")).value<QColor>();
    // The same colour again counts as no choice, so that confirming the dialog without a change
    // leaves no undo step behind.
    return colour.isValid() && colour != present ? colour : QColor();
}
} // namespace

void WUserEventManager::showTextColourPalette()
{
    const QList<WSubdocument*> targets = formattingTargets();
    if (targets.isEmpty())
        return;
    // The dialog starts with the colour of the text at the cursor (black
    // where there is none, as over selected cells).
    WCursorManager* cursor = WCursorManager::mgr();
    // Null in arrow mode, even if a cursor exists, so the colour of one unrelated text does not
    // stand for the cells.
    const WText* text = cursor && textMode() ? cursor->cursorText() : nullptr;
    const QColor present = text && text->getFormatting().colour.isValid() ? text->getFormatting().colour
                                                                          : QColor(Qt::black);
    const QColor colour = chooseColour(dialogParent(), false, present);
    if (colour.isValid())
        sendFontChangeToAll(this, targets, [&colour] {
            FontChange change;
            change.colour = colour;
            return change;
        }());
}

void WUserEventManager::showLineColourPalette()
{
    WCursorManager* cursor = WCursorManager::mgr();
    const WPicword* picword = cursor ? cursor->cursorPicword() : nullptr;
    // A word can only have come from an existing cursor manager, so testing it first makes the
    // cursor pointer usable in the last condition.
    if (!cursorSubdocumentForEvents() || !picword || !cursor->cursorText())
        return;
    const QColor colour = chooseColour(dialogParent(), true, picword->lineColor());
    if (colour.isValid())
        setLineColour(colour);
}

void WUserEventManager::cycleSkinTone()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    const WPicword* picword = cursor ? cursor->cursorPicword() : nullptr;
    if (!subdocument || !picword)
        return;
    // Tones 0 (the picture's own) to 5 follow each other; the tone of the
    // word at the cursor decides the next one.
    FontChange change;
    // Traced through: 0 gives 1, 4 gives 5, and 5 or more goes back to 0. A negative tone is first
    // raised to 0 and so gives 1.
    change.skinTone = picword->skinTone() >= 5 ? 0 : qMax(0, picword->skinTone()) + 1;
    // Read before the change goes out, so it describes the highlight the change is applied to.
    const bool highlighted =
        WHighlightManager::mgr() && !WHighlightManager::mgr()->getHighlight(subdocument).isEmpty();
    sendFontChange(this, subdocument, change);
    // The tool bar shows the tone given to a highlight.
    if (highlighted)
        emit skinToneChanged(change.skinTone);
}

void WUserEventManager::toggleSymbolColour()
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument)
        return;
    const int state = subdocument->findFontToggleState(WSubdocument::SymbolsInColour);
    if (state < 0)
        return;
    FontChange change;
    // The state is already the value to set, so it is passed on and not inverted.
    change.inColour = state != 0 ? 1 : 0;
    sendFontChange(this, subdocument, change);
}

namespace {
// A recorded picture written out as SVG at its natural size.
QByteArray pictureAsSvg(const QPicture& picture, const QSize& size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, so one unit of the picture is one unit of the SVG and nothing
    // is scaled or shifted.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture);
    // The generator writes the document to its device when painting ends, so the buffer must not
    // be read before this.
    painter.end();
    return buffer.data();
}
} // namespace

void WUserEventManager::showSymbolPalette()
{
    WCursorManager* cursor = WCursorManager::mgr();
    // Held in a QPointer because the word may be deleted while the dialog is open; it is tested
    // again when the dialog returns.
    QPointer<WPicword> picword = cursor ? cursor->cursorPicword() : nullptr;
    if (!picword)
        return;
    QVariantMap values;
    values.insert(QStringLiteral("picword"), QVariant::fromValue<QObject*>(picword.data()));
    if (!runDialog(QStringLiteral("symbolPalette"), values) || !picword)
        return;
    QList<WGraphic::ColorPair> pairs;
    // Each entry is expected to be a list of two colours, which becomes one pair. Entries of any
    // other length are dropped, and a list with no usable pair makes recolourSymbol return false.
    for (const QVariant& pair : values.value(QStringLiteral("pairs")).toList()) {
        const QVariantList colours = pair.toList();
        if (colours.size() == 2)
            pairs.append({colours.at(0).value<QColor>(), colours.at(1).value<QColor>()});
    }
    recolourSymbol(picword, pairs);
}

// Recolours the word's picture, writes it to a temporary SVG file, wraps that in a serialised
// graphic, and sends a command that replaces the symbol.
bool WUserEventManager::recolourSymbol(WPicword* picword, const QList<QPair<QColor, QColor>>& pairs)
{
    // The recoloured picture is kept as the word's own wordlist entry, so
    // the word keeps it whenever it is symbolised again; with no store to
    // keep it in, nothing changes.
    WParagraph* paragraph = nullptr;
    WSubdocument* subdocument = nullptr;
    // Climbs the parents from the word, keeping the nearest paragraph on the way and stopping at
    // the first subdocument. A null word skips the loop and fails the test below.
    for (QObject* o = picword ? picword->parent() : nullptr; o && !subdocument; o = o->parent()) {
        if (!paragraph)
            paragraph = qobject_cast<WParagraph*>(o);
        subdocument = qobject_cast<WSubdocument*>(o);
    }
    WDropCommandFactory* commands = WDropCommandFactory::current();
    const QList<WSymbol*> symbols = picword ? picword->listSymbols() : QList<WSymbol*>();
    // Only the word's first symbol is recoloured, through its main graphic.
    WGraphic* graphic = symbols.isEmpty() || !symbols.first() ? nullptr : symbols.first()->mainGraphic();
    // All that the later steps need is tested here, before setColorList touches the graphic. The
    // word needs a text because the command is placed at its first one.
    if (!graphic || !subdocument || !subdocument->ownWordlistStore() || !commands || !commands->canReplaceSymbols()
        || picword->listTexts().isEmpty() || pairs.isEmpty())
        return false;
    graphic->setColorList(pairs);
    WMappedPicture* mapped = graphic->mappedPicture();
    if (!mapped)
        return false;
    const QByteArray svg = pictureAsSvg(mapped->recoloredPicture(), graphic->contentsSize());

    // The replacement reads the picture from a file of its own, then keeps
    // it inside the wordlist entry; the file is not needed afterwards.
    WTemporaryDir folder;
    if (!folder.create())
        return false;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("symbol.svg")));
    // A write that stores fewer bytes than asked for counts as a failure, so a cut-off picture
    // never becomes the word's symbol.
    if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        return false;
    // Closing flushes the buffered bytes; until then a reader opening the file by name could find
    // it incomplete.
    file.close();
    WUserGraphic picture;
    picture.setFilename(file.fileName());
    picture.setSymbolGraphic(true);
    QString xml;
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&picture)});
    // The word's text is read before the command is sent, because afterwards the word may have
    // been rebuilt and the pointer must not be used.
    const QString word = picword->getAllText().trimmed();
    QUndoCommand* replace = commands->replaceSymbol(WCursorPosition(picword->listTexts().first().data(), 0), xml);
    if (!replace)
        return false;
    // The step rebuilds the words; the paragraph is looked at afterwards.
    const QPointer<WParagraph> wordParagraph = paragraph;
    emit doAction(replace);
    // Every paragraph holding the word shows the new picture.
    if (wordParagraph)
        commands->resymboliseWord(wordParagraph, word);
    // True as soon as the command was sent, even if the paragraph did not outlast it and the word
    // was not symbolised again.
    return true;
}

// -- qualifiers, symbol display and parts of speech

void WUserEventManager::qualifierToggle(int criterion)
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    // Qualifiers toggle in text mode only; there is no version for selected cells, unlike for the
    // character styles.
    if (!textMode() || !subdocument)
        return;
    // Nothing to test counts as "off": the toggle then switches on.
    const bool value = subdocument->findFontToggleState(WSubdocument::FontCriteria(criterion)) != 0;
    // Here a state of 0 switches off, while 1 and -1 both switch on; characterToggle would send
    // nothing for -1.
    FontChange change;
    setCriterion(change, criterion, value ? 1 : 0);
    sendFontChange(this, subdocument, change);
}

void WUserEventManager::togglePlural() { qualifierToggle(WSubdocument::Plurals); }
void WUserEventManager::toggleErEst() { qualifierToggle(WSubdocument::ErEst); }
void WUserEventManager::toggleTense() { qualifierToggle(WSubdocument::Tense); }
void WUserEventManager::togglePronouns() { qualifierToggle(WSubdocument::Pronouns); }
void WUserEventManager::toggleDims() { qualifierToggle(WSubdocument::Dims); }
void WUserEventManager::toggleDemos() { qualifierToggle(WSubdocument::Demos); }

void WUserEventManager::toggleTextSymbolMode()
{
    WSubdocument* subdocument = cursorSubdocumentForEvents();
    if (!subdocument)
        return;
    const int state = subdocument->findFontToggleState(WSubdocument::ShowSymbols);
    // Stops here if there is nothing to toggle, even though the state's value is used further down
    // only for a highlight.
    if (state < 0)
        return;
    const QList<WDocumentRange> pieces =
        WHighlightManager::mgr() ? WHighlightManager::mgr()->getHighlight(subdocument) : QList<WDocumentRange>();
    FontChange change;
    if (pieces.isEmpty()) {
        // The word at the cursor flips by its own state.
        const WPicword* picword = WCursorManager::mgr()->cursorPicword();
        if (!picword)
            return;
        // This is a true inversion of what the word shows now, whereas the highlight branch passes
        // on a state that is already the value to set.
        change.showSymbols = picword->showSymbols() ? 0 : 1;
    } else {
        change.showSymbols = state != 0 ? 1 : 0;
    }
    sendFontChange(this, subdocument, change);
}

// Colours the words of the cursor's paragraph that have the given part of speech. Other paragraphs
// are not touched, and a highlight plays no part.
void WUserEventManager::markPartOfSpeech(const QString& partOfSpeech, const QColor& colour)
{
    WCursorManager* cursor = WCursorManager::mgr();
    WParagraph* paragraph = cursor ? cursor->cursorParagraph() : nullptr;
    if (!paragraph || !colour.isValid())
        return;
    // POS_UNDEFINED is not matched against the words: it makes every word of the paragraph that is
    // not empty take the colour.
    const bool clearing = partOfSpeech.compare(QStringLiteral("POS_UNDEFINED"), Qt::CaseInsensitive) == 0;
    // A word's part of speech is read in the language its document is
    // symbolised in (the drawing services know no user's language).
    const WSubdocument* subdocument = cursorSubdocumentForEvents();
    int language = subdocument && subdocument->cmlStore() ? subdocument->cmlStore()->language() : -1;
    // Without a subdocument or store the language is -1; that, or a value that is no known
    // language, gives way to the language in the settings.
    if (!WCml::isLanguage(language))
        language = int(m_settings->language());
    QList<WPicword*> words;
    for (WPicword* picword : paragraph->listPicwords()) {
        if (!picword || picword->isEmpty())
            continue;
        // Case is ignored, so "noun" and "NOUN" are the same. The word is asked for its part of
        // speech only when not clearing.
        if (clearing || picword->getPartOfSpeech(language).compare(partOfSpeech, Qt::CaseInsensitive) == 0)
            words.append(picword);
    }
    // The words are gathered before any command is sent, so a paragraph without a match opens no
    // macro and the word list is not walked while it is being changed.
    if (words.isEmpty())
        return;
    WDrawableServices::current().macroBegin(QString());
    for (WPicword* picword : std::as_const(words))
        emit doAction(new nsCmdSubdocument::WCmdChangePicwordColor(picword, colour));
    WDrawableServices::current().macroEnd();
}

// Nouns are blue and verbs red, but with the Swedish locale the two colours change places.
// showVerbs makes the same test, and the two must stay in step or both kinds would get one colour.
void WUserEventManager::showNouns()
{
    const bool swedish = parlancore::pcl && parlancore::pcl->currentLocale() == QLatin1String("Swedish");
    markPartOfSpeech(QStringLiteral("NOUN"), QColor(swedish ? Qt::red : Qt::blue));
}

void WUserEventManager::showVerbs()
{
    const bool swedish = parlancore::pcl && parlancore::pcl->currentLocale() == QLatin1String("Swedish");
    markPartOfSpeech(QStringLiteral("VERB"), QColor(swedish ? Qt::blue : Qt::red));
}

// Sends black for every non-empty word of the paragraph. Earlier colours are not remembered here.
void WUserEventManager::clearPOSMarks()
{
    markPartOfSpeech(QStringLiteral("POS_UNDEFINED"), QColor(Qt::black));
}

// Changes the symbol set in the settings and symbolises the texts of the environment again. It may
// stop on the way: in use mode with an environment that has stages, or when the user declines.
void WUserEventManager::changeCurrentSymbolSet(int set)
{
    QObject* environment = currentEnvironmentObject();
    if (!environment)
        return;
    const auto symset = WConcept::Symset(set);
    // Choosing the present set stores it once more and asks nothing, and no text is symbolised
    // again.
    if (symset == m_settings->symbolSet()) {
        m_settings->setSymbolSet(symset);
        return;
    }
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    const bool useMode = PellixGuiApp::exists() && PellixGuiApp::app().useMode();
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* current = windows ? windows->currentEnvironment() : nullptr;
    if (useMode && files && current && files->hasStages(current)) {
        QMessageBox::critical(dialogParent(), QCoreApplication::applicationName(),
                              tr("The environment in use has been created using a particular symbol set.") + QLatin1Char('\n')
                                  + tr("You cannot change the symbol set whilst using an environment."),
                              QMessageBox::Ok);
        return;
    }
    const QList<WSubdocument*> subdocuments = environmentSubdocuments();
    bool hasText = false;
    // Text made up of spaces alone does not count. If no region has real text, the question is
    // left out.
    for (const WSubdocument* subdocument : subdocuments)
        if (!subdocument->getAllText().trimmed().isEmpty())
            hasText = true;
    if (hasText) {
        const QString word = useMode ? tr("document") : tr("environment");
        // Cancel is the default button, so pressing Enter without reading changes nothing.
        const int answer = QMessageBox::question(
            dialogParent(), QCoreApplication::applicationName(),
            tr("This will change all of the symbols in your current %1 to the new symbol set. Some words and phrases "
               "may not symbolise correctly as a result.")
                    .arg(word)
                + QLatin1Char('\n') + tr("Are you sure you want to do this?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }
    // The new set is stored before the stores reload, so the reload runs with it in force. Neither
    // step goes through doAction, so this sends no undo step.
    m_settings->setSymbolSet(symset);
    // Regions without a store are passed over. The others are reloaded paragraph by paragraph, by
    // index.
    for (WSubdocument* subdocument : subdocuments)
        if (WDocumentCmlStore* store = subdocument->cmlStore())
            for (int p = 0; p < subdocument->listParagraphs().size(); ++p)
                store->reloadSymbols(p);
}

namespace {
// Places of the apply-to choice: mask bit, then the place (0 the writing
// document, else the stage's border position), in the order they apply.
const int applyToPlaces[5][2] = {{1, 0}, {2, 4}, {4, 1}, {8, 3}, {16, 2}};

// On (1), off (0) or left as it is (-1) from a dialog's flags.
int dialogFlagState(int flags, int on, int leave)
{
    // The "leave" bit wins over the "on" bit. With on = 1 and leave = 2, flags 1 gives 1, flags 0
    // gives 0, and flags 2 or 3 give -1.
    if (flags & leave)
        return -1;
    return (flags & on) ? 1 : 0;
}
} // namespace

QList<WSubdocument*> WUserEventManager::subdocumentsOfPlaces(int mask)
{
    QList<WSubdocument*> out;
    WAbstractStageSettings* places = WAbstractStageSettings::current();
    if (!places)
        return out;
    // For example, mask 5 is 1 + 4 and gives place 0, the writing document, followed by place 1. A
    // region that belongs to several places is listed once, so it is not changed twice.
    for (const auto& place : applyToPlaces)
        if (mask & place[0])
            for (WSubdocument* subdocument : places->subdocuments(place[1]))
                if (!out.contains(subdocument))
                    out.append(subdocument);
    return out;
}

void WUserEventManager::symbolDisplay()
{
    if (!currentEnvironmentObject())
        return;
    WAbstractStageSettings* places = WAbstractStageSettings::current();
    const QList<WSubdocument*> main = places ? places->subdocuments(0) : QList<WSubdocument*>();
    QVariantMap values;
    // The dialog gets the first region of the writing document, or null when there is none.
    values.insert(QStringLiteral("subdocument"), QVariant::fromValue<QObject*>(main.value(0)));
    if (!runDialog(QStringLiteral("symbolDisplay"), values))
        return;
    const int mask = values.value(QStringLiteral("mask")).toInt();
    // An answer without a skin tone is read as -1, which leaves the tones as they are.
    changeSymbolDisplayInSubDocs(subdocumentsOfPlaces(mask), values.value(QStringLiteral("flags")).toInt(), mask,
                                 values.value(QStringLiteral("skinTone"), -1).toInt(),
                                 values.value(QStringLiteral("lineColour")).value<QColor>());
}

void WUserEventManager::qualifierSettings()
{
    if (!currentEnvironmentObject())
        return;
    QVariantMap values;
    // The same language setting later decides what the dialog's extra rows mean in
    // changeQualifiersInSubDocs, so both must read it from the same place.
    values.insert(QStringLiteral("language"), int(m_settings->language()));
    if (!runDialog(QStringLiteral("qualifierSettings"), values))
        return;
    const int mask = values.value(QStringLiteral("mask")).toInt();
    changeQualifiersInSubDocs(subdocumentsOfPlaces(mask), values.value(QStringLiteral("flags")).toInt(), mask);
}

// Decodes the dialog's flags into on, off or unchanged for each qualifier, then changes the words,
// the regions' settings and the stages' settings in one undo step.
void WUserEventManager::changeQualifiersInSubDocs(const QList<WSubdocument*>& subdocuments, int flags, int mask)
{
    // Each row has an "on" bit and a "leave" bit. Flags 145, which is 1 + 16 + 128, switches
    // plurals on and leaves tense and erEst alone. A row with both bits clear is read as off, not
    // as unchanged.
    const int plurals = dialogFlagState(flags, 1, 2);
    const int tense = dialogFlagState(flags, 8, 16);
    const int erEst = dialogFlagState(flags, 64, 128);
    const int extra1 = dialogFlagState(flags, 0x400, 0x800);
    const int extra2 = dialogFlagState(flags, 0x2000, 0x4000);
    // What the two extra rows mean depends on the language.
    int pronouns = -1;
    int dims = -1;
    int demos = -1;
    // In Spanish, 0x400 with 0x4000 switches pronouns on and leaves dims alone; in Dutch the first
    // extra row is dims and the second is ignored. For languages not listed both rows are ignored
    // and the three values stay -1.
    switch (m_settings->language()) {
    case WCml::Finnish:
    case WCml::Czech:
    case WCml::Polish: pronouns = extra1; break;
    case WCml::Italian:
    case WCml::Spanish:
    case WCml::Portuguese:
        pronouns = extra1;
        dims = extra2;
        break;
    case WCml::Dutch: dims = extra1; break;
    case WCml::Swedish:
    case WCml::Danish:
    case WCml::Norwegian:
    case WCml::Norwegian_NN: demos = extra1; break;
    default: break;
    }
    // Nothing to change, so no empty macro is recorded.
    if (plurals < 0 && tense < 0 && erEst < 0 && pronouns < 0 && dims < 0 && demos < 0)
        return;

    // The words first, then each region's own switches and the stages':
    // undone the other way round, the words are rebuilt with the switches
    // they had.
    WDrawableServices::current().macroBegin(QString());
    for (WSubdocument* subdocument : subdocuments) {
        const WDocumentRange range = wholeSubdocumentRange(subdocument);
        // A region without a valid range has no words to change, but the loop further down still
        // stores the choice in its settings.
        if (!range.isValid())
            continue;
        // Each qualifier that changes has a command of its own over the whole range, and one that
        // is -1 sends none.
        if (erEst >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeErEst(subdocument, erEst != 0, range));
        if (tense >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeTense(subdocument, tense != 0, range));
        if (plurals >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangePlurals(subdocument, plurals != 0, range));
        if (pronouns >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangePronouns(subdocument, pronouns != 0, range));
        if (dims >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeDims(subdocument, dims != 0, range));
        if (demos >= 0)
            emit doAction(new nsCmdSubdocument::WCmdChangeDemos(subdocument, demos != 0, range));
    }
    // Every region listed keeps the choice for what is typed next, as an
    // undoable change (the stages' regions too, not only the writing
    // document's first).
    for (WSubdocument* subdocument : subdocuments)
        emit doAction(new nsCmdSubdocument::WCmdChangeSubDocQualifierSettings(subdocument, plurals, erEst, tense,
                                                                              pronouns, dims, demos));
    // Place 0 is the writing document and has no stage, so it is left out here. A place may give
    // no command, and a null one is not sent.
    if (WAbstractStageSettings* places = WAbstractStageSettings::current())
        for (const auto& place : applyToPlaces)
            if (place[1] != 0 && (mask & place[0]))
                if (QUndoCommand* command =
                        places->qualifierCommand(place[1], plurals, erEst, tense, pronouns, dims, demos))
                    emit doAction(command);
    WDrawableServices::current().macroEnd();
}

// Does for symbol display what changeQualifiersInSubDocs does for qualifiers. The mask is needed
// besides the regions because the stages keep settings of their own, chosen by place.
void WUserEventManager::changeSymbolDisplayInSubDocs(const QList<WSubdocument*>& subdocuments, int flags, int mask,
                                                     int skinTone, const QColor& lineColour)
{
    const int showSymbols = dialogFlagState(flags, 1, 2);
    const int inColour = dialogFlagState(flags, 8, 16);
    // Line colour and skin tone have no "on" bit, only a "leave" bit: when it is clear, the given
    // value is applied. A negative skin tone also counts as unchanged.
    const int lineSwitch = (flags & 64) ? -1 : 1;
    const int skinSwitch = (flags & 256) || skinTone < 0 ? -1 : 1;
    // An unchanged line colour is passed on as no colour at all.
    const QColor colour = lineSwitch < 0 ? QColor() : lineColour;
    // For example, flags 338, which is 2 + 16 + 64 + 256, leaves all four alone and returns here.
    if (showSymbols < 0 && inColour < 0 && lineSwitch < 0 && skinSwitch < 0)
        return;

    // The words: a value left unchanged stays -1, so the range change
    // leaves it alone in every word. Then the regions' own settings and the
    // stages', so that undo rebuilds the words with the settings they had.
    WSubdocument::FontChange change;
    change.showSymbols = showSymbols;
    change.inColour = inColour;
    change.skinTone = skinSwitch < 0 ? -1 : skinTone;
    change.lineColour = colour;
    WDrawableServices::current().macroBegin(QString());
    for (WSubdocument* subdocument : subdocuments) {
        const WDocumentRange range = wholeSubdocumentRange(subdocument);
        // All four values travel in one formatting command per region, so the words of a region
        // need no separate command for each setting.
        if (range.isValid())
            emit doAction(new nsCmdSubdocument::WCmdChangeFormatting(subdocument, change, range));
    }
    for (WSubdocument* subdocument : subdocuments)
        emit doAction(new nsCmdSubdocument::WCmdChangeSubDocDisplaySettings(subdocument, showSymbols, inColour,
                                                                            lineSwitch, skinSwitch, skinTone, colour));
    // The stages receive the colour, line and skin settings; whether symbols are shown is not
    // among the values handed to them.
    if (WAbstractStageSettings* places = WAbstractStageSettings::current())
        for (const auto& place : applyToPlaces)
            if (place[1] != 0 && (mask & place[0]))
                if (QUndoCommand* command =
                        places->displayCommand(place[1], inColour, lineSwitch, skinSwitch, skinTone, colour))
                    emit doAction(command);
    WDrawableServices::current().macroEnd();
}
