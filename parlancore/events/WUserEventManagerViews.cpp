/*
 * Turns requests from the interface into changes to the settings, the selection, the paragraphs at
 * the cursor or files on disk. Most text actions start at the cursor manager and do nothing when
 * there is no usable cursor. The paragraph actions gather their targets with paragraphTargets,
 * some drop those already in the wanted state, and hand the rest to emitParagraphCommands with a
 * function that builds one command per paragraph. Settings are stored before their signal goes out
 * or the display is refreshed, because the refresh reads them back. Zip import unpacks to a
 * temporary folder and then merges that tree into the chosen one, collecting in m_importFailures
 * the paths it could not write.
 */
#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WCmdAlignText.h"
#include "WCmdChangeIndent.h"
#include "WCmdNumberTabs.h"
#include "WCmdSetHleading.h"
#include "WCmdSetTextOnTop.h"
#include "WCmdSetVleading.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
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
#include "WTemporaryDir.h"
#include "WText.h"
#include "WZipper.h"

#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

// The user event manager's view actions: view modes and zoom, selection,
// display, paragraph layout, spelling and speech settings, and exchanging
// environments as files.

using namespace eventactions;

namespace eventactions {

WCursorManager* cursors()
{
    return WCursorManager::mgr();
}

// Covers both a missing cursor manager and a cursor that stands nowhere, so callers may use
// cursors() without a further null check once this returns true.
bool cursorValid()
{
    return cursors() && cursors()->cursorPosition().isValid();
}

// The range over whole picwords, from the first character of the first to
// the end of the last.
WDocumentRange picwordRange(const WPicword* first, const WPicword* last)
{
    // Words without texts have no character to anchor a position to, so they give a default range,
    // which callers test with isValid().
    if (!first || !last || first->listTexts().isEmpty() || last->listTexts().isEmpty())
        return WDocumentRange();
    const WText* start = first->listTexts().first();
    const WText* end = last->listTexts().last();
    if (!start || !end)
        return WDocumentRange();
    // The end position takes the last text's length as its offset, so it falls after the final
    // character and the range includes it.
    return WDocumentRange(WCursorPosition(start, 0), WCursorPosition(end, end->length()));
}

WDocumentRange wholeSubdocumentRange(WSubdocument* subdocument)
{
    const int paragraphs = int(subdocument->listParagraphs().size());
    // With no paragraphs the last index would be -1, so a default range is returned instead.
    if (paragraphs == 0)
        return WDocumentRange();
    return WDocumentRange(WCursorPosition(subdocument, 0, 0),
                          WCursorPosition(subdocument, paragraphs - 1, subdocument->paragraphLength(paragraphs - 1)));
}

// Gives an empty string when there is no directory provider; callers must test for that before
// building a path from it.
QString wellKnownFolder(WDir::DirectoryIdentifier folder)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    return parlancore::pcl->directoryProvider()->path(folder);
}

// Prefers the directory the main window manager holds for environment files, and falls back to the
// provider's folder only when there is no such manager. The result can be empty.
QString environmentsFolder()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        return windows->filesDirectory(WMainWindowManager::EnvironmentFiles);
    return wellKnownFolder(WDir::Environments);
}

// Takes the text by value because replace() works in place. The placeholder is filled in after
// translation, so translated strings must keep $(AppName) exactly as written.
QString withAppName(QString text)
{
    return text.replace(QStringLiteral("$(AppName)"), QCoreApplication::applicationName());
}

// Every subdocument shown in the current environment's window.
QList<WSubdocument*> environmentSubdocuments()
{
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    QWidget* window = environments ? environments->currentEnvironmentWidget() : nullptr;
    if (!window)
        return {};
    // findChildren searches the whole widget tree below the window, so subdocuments nested inside
    // other widgets are found too.
    return window->findChildren<WSubdocument*>();
}

} // namespace eventactions

// Moves to the next listed size strictly above or below the current one, so a size between two
// steps lands on a neighbour: 13 goes up to 14 and down to 12. At 72 or more, going up changes
// nothing; at 8 or less, going down changes nothing.
void WUserEventManager::getIncrementedPointSize(int* size, bool up)
{
    if (!size)
        return;
    // Must stay in ascending order: the upward search takes the first larger entry and the
    // downward search, run from the end, takes the first smaller one.
    static const int steps[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
    const int s = *size;
    if (up) {
        if (s >= 72)
            return;
        for (int step : steps)
            if (step > s) {
                *size = step;
                return;
            }
    } else {
        if (s <= 8)
            return;
        // Sizes above the table come down to its top entry first, so 80 becomes 72 and not 48.
        if (s > 72) {
            *size = 72;
            return;
        }
        for (int i = int(std::size(steps)) - 1; i >= 0; --i)
            if (steps[i] < s) {
                *size = steps[i];
                return;
            }
    }
}

// Derives the text size from the symbol size alone when there is one, so a graphicSize of 24 gives
// 26 whatever the size was before. The direction counts only in the fallback for text without a
// symbol.
void WUserEventManager::getIncrementedPointSizeMatchGr(int* size, int graphicSize, bool up)
{
    if (!size)
        return;
    if (graphicSize <= 0) {
        getIncrementedPointSize(size, up);
        return;
    }
    // Text that sits well under a symbol of each size.
    if (graphicSize >= 76)
        *size = 48;
    else if (graphicSize <= 8)
        *size = 12;
    else {
        switch (graphicSize) {
        case 60: *size = 40; break;
        case 46: *size = 36; break;
        case 34: *size = 30; break;
        case 24: *size = 26; break;
        case 21: *size = 24; break;
        case 16: *size = 20; break;
        case 14: *size = 16; break;
        case 12: *size = 14; break;
        // Symbol sizes between 8 and 76 that are not listed leave the caller's size as it was.
        default: break;
        }
    }
}

// Steps through 8, 12, 14, 16, 21, 24, 34, 46, 60 and 76. Going up, 21 gives 24 and an in-between
// 30 gives 34; going down, they give 16 and 24. The result never leaves 8 to 76, even for input
// outside it. The larger sizes are tested first, so the order of the tests matters.
int WUserEventManager::incrementedGraphicStep(int s, bool up)
{
    if (up) {
        if (s >= 60) return 76;
        if (s >= 46) return 60;
        if (s >= 34) return 46;
        if (s >= 24) return 34;
        if (s >= 21) return 24;
        if (s >= 16) return 21;
        if (s >= 14) return 16;
        if (s >= 12) return 14;
        if (s >= 8) return 12;
        return 8;
    }
    // The comparisons are strict here, unlike those for going up, so that a size exactly on a step
    // moves to the one below: 60 gives 46, while 61 gives 60.
    if (s > 76) return 76;
    if (s > 60) return 60;
    if (s > 46) return 46;
    if (s > 34) return 34;
    if (s > 24) return 24;
    if (s > 21) return 21;
    if (s > 16) return 16;
    if (s > 14) return 14;
    if (s > 12) return 12;
    return 8;
}

// Fills the list with the paragraphs an action applies to. A given subdocument supplies all of its
// paragraphs; otherwise it is the highlighted ones, or the cursor's own paragraph when nothing is
// highlighted. The list is cleared first, so it comes back empty when there is no target.
void WUserEventManager::paragraphTargets(QList<WParagraph*>& list, WSubdocument* pSubDoc) const
{
    list.clear();
    if (pSubDoc) {
        list = pSubDoc->listParagraphs();
        return;
    }
    if (!cursors())
        return;
    const WCursorPosition position = cursors()->cursorPosition();
    auto* subdocument = qobject_cast<WSubdocument*>(position.subdocument());
    if (!subdocument)
        return;
    if (!subdocument->isHighlight()) {
        if (WParagraph* paragraph = position.paragraph())
            list.append(paragraph);
        return;
    }
    // The loop below needs the start not to lie after the end, hence the normalised range.
    const WDocumentRange range = subdocument->synchroniser()->documentRange().normalised();
    if (!range.isValid())
        return;
    // A page's body has made only the paragraphs its page shows; the
    // master holds every one.
    const WAbstractSubdocument* holder = subdocument->isPageBody() ? subdocument->masterRegion() : subdocument;
    const QList<WParagraph*> paragraphs = holder->listParagraphs();
    const int first = range.start().paraIndex();
    const int last = range.end().paraIndex();
    // Both ends are held within the list, so indexes outside it are skipped. A paragraph that is
    // only partly highlighted still counts as a target.
    for (int i = qMax(0, first); i <= last && i < paragraphs.size(); ++i)
        list.append(paragraphs.at(i));
}

// -- views and zoom

void WUserEventManager::setWhiteboardMode(bool whiteboardMode)
{
    // Kept so that interfaces naming it can still be bound.
    Q_UNUSED(whiteboardMode);
}

void WUserEventManager::changeViewMode(int mode)
{
    // The current document's pages are laid out anew; the announcement
    // lets the layout marks and the page navigation follow.
    if (mode < WDesktop::PageBreakLayout || mode > WDesktop::ContinuousLayout)
        return;
    WDesktop* desktop = WPrintManager::currentDesktop();
    if (!desktop)
        return;
    // The mode is set before the signal, so that listeners asking the desktop find the new one,
    // and the zoom action follows last.
    desktop->setViewMode(mode);
    emit desktopViewModeChanged(mode);
    zoom();
}

void WUserEventManager::zoom50() { m_settings->setZoom(50); }
void WUserEventManager::zoom75() { m_settings->setZoom(75); }
void WUserEventManager::zoom100() { m_settings->setZoom(100); }
void WUserEventManager::zoom150() { m_settings->setZoom(150); }
void WUserEventManager::zoom200() { m_settings->setZoom(200); }
// A level of -1 stands for the whole page and is not a percentage.
void WUserEventManager::zoomPage() { m_settings->setZoom(-1); }

void WUserEventManager::zoomIn()
{
    // Whole page (-1) zooms in to the smallest level.
    const int z = m_settings->zoomLevel();
    // Picks the first level above the current one, so the list must ascend: 100 goes to 150, an
    // in-between 120 also goes to 150, and 200 or more stays.
    for (int level : {50, 75, 100, 150, 200})
        if (z < level) {
            m_settings->setZoom(level);
            return;
        }
}

void WUserEventManager::zoomOut()
{
    const int z = m_settings->zoomLevel();
    // The mirror of zoomIn, with the list descending: 100 goes to 75. Nothing is below 50 or below
    // the whole page's -1, so both stay as they are.
    for (int level : {200, 150, 100, 75, 50})
        if (z > level) {
            m_settings->setZoom(level);
            return;
        }
}

// -- selection and typing

void WUserEventManager::selectAll()
{
    if (!cursorValid())
        return;
    if (auto* subdocument = qobject_cast<WSubdocument*>(cursors()->cursorPosition().subdocument()))
        subdocument->setHighlightedRange(wholeSubdocumentRange(subdocument));
}

void WUserEventManager::selectParagraph()
{
    if (!cursors())
        return;
    WSubdocument* subdocument = cursors()->cursorSubdocument();
    WParagraph* paragraph = cursors()->cursorParagraph();
    if (!subdocument || !paragraph)
        return;
    // The range is built from paragraph indexes, so the cursor's paragraph has to be found in the
    // cursor's subdocument; a negative index ends the action.
    const int index = subdocument->paraIndex(paragraph);
    if (index < 0)
        return;
    subdocument->setHighlightedRange(WDocumentRange(WCursorPosition(subdocument, index, 0),
                                                    WCursorPosition(subdocument, index, subdocument->paragraphLength(index))));
}

// Selects the cursor's sentence within its paragraph. In "A b. C d e." with the cursor in "d", the
// walk back passes "C" and stops at "b.", then the walk forward stops at "e.", giving "C d e.".
void WUserEventManager::selectSentence()
{
    if (!cursors())
        return;
    WSubdocument* subdocument = cursors()->cursorSubdocument();
    WParagraph* paragraph = cursors()->cursorParagraph();
    WPicword* picword = cursors()->cursorPicword();
    if (!subdocument || !paragraph || !picword || !cursors()->cursorText())
        return;
    // The sentence starts after the nearest earlier picword that ends one.
    WPicword* start = picword;
    // The cursor's own word is not tested here, so with the cursor in the word that ends a
    // sentence, that sentence is selected and not the following one.
    for (WPicword* before = paragraph->getPreviousPicword(start); before; before = paragraph->getPreviousPicword(before)) {
        if (before->isSentenceEnd(QStringList()))
            break;
        start = before;
    }
    WPicword* end = start;
    while (!end->isSentenceEnd(QStringList())) {
        WPicword* next = paragraph->getNextPicword(end);
        // A last sentence without an end mark runs to the paragraph's final word.
        if (!next)
            break;
        end = next;
    }
    const WDocumentRange range = picwordRange(start, end);
    if (range.isValid())
        subdocument->setHighlightedRange(range);
}

void WUserEventManager::selectWord()
{
    if (!cursors())
        return;
    WSubdocument* subdocument = cursors()->cursorSubdocument();
    WPicword* picword = cursors()->cursorPicword();
    if (!subdocument || !picword || !subdocument->synchroniser())
        return;
    // Passing the same word as first and last gives the range from its first text's start to its
    // last text's end.
    const WDocumentRange range = picwordRange(picword, picword);
    if (range.isValid())
        subdocument->synchroniser()->setDocumentRange(range);
}

void WUserEventManager::capitaliseNextLetter()
{
    if (!cursorValid())
        return;
    if (WSubdocument* subdocument = cursors()->cursorSubdocument())
        subdocument->setInputCaseModifier(WSubdocument::UpperCaseModifier);
}

void WUserEventManager::stageCreate()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setAddStageMode();
}

void WUserEventManager::stageDelete()
{
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        windows->setRemoveStageMode();
}

// -- display

void WUserEventManager::toggleTextOnTop()
{
    if (!textMode() || !cursorValid())
        return;
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    bool value = false;
    for (const WParagraph* paragraph : std::as_const(paragraphs))
        if (!paragraph->textOnTop())
            value = true;
    paragraphs.removeIf([value](const WParagraph* p) { return p->textOnTop() == value; });
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdSetTextOnTop(p, value); });
}

// Looks in both resource folders and succeeds at the first one holding a matching name.
// Directories count as well as files.
bool WUserEventManager::isVOVAvailable() const
{
    const QStringList patterns{QStringLiteral("vovpk*.dat"), QStringLiteral("vov-symbols*")};
    for (WDir::DirectoryIdentifier folder : {WDir::PelResources, WDir::LegacyPelResources}) {
        const QString path = wellKnownFolder(folder);
        // The empty path has to be ruled out first, because QDir takes an empty path as the
        // current working directory and would search there.
        if (!path.isEmpty() && !QDir(path).entryList(patterns, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            return true;
    }
    return false;
}

// -- paragraph layout

void WUserEventManager::setParagraphAlign(int align)
{
    if (align < nsParagraph::AlignLeft || align > nsParagraph::AlignRight || !textMode())
        return;
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    // Paragraphs already aligned this way are dropped, so no command is made that would change
    // nothing.
    paragraphs.removeIf([align](const WParagraph* p) { return p->align() == align; });
    emitParagraphCommands(this, paragraphs,
                          [align](WParagraph* p) { return new nsCmdSubdocument::WCmdAlignText(p, align); });
}

void WUserEventManager::setNumberOfTabs(int columns, bool all)
{
    if (!cursors() || !cursors()->cursorSubdocument())
        return;
    // With all set, a single command carries the flag and needs just the cursor's paragraph as its
    // starting point; otherwise each target gets its own command.
    if (all) {
        WParagraph* paragraph = cursors()->cursorParagraph();
        if (paragraph)
            emit doAction(new nsCmdSubdocument::WCmdNumberTabs(paragraph, columns, true));
        return;
    }
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    emitParagraphCommands(this, paragraphs,
                          [columns](WParagraph* p) { return new nsCmdSubdocument::WCmdNumberTabs(p, columns, false); });
}

void WUserEventManager::increaseParaIndent()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    emitParagraphCommands(this, paragraphs,
                          [](WParagraph* p) { return new nsCmdSubdocument::WCmdChangeIndent(p, p->indent() + 1); });
}

void WUserEventManager::setParaIndent(int value)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdChangeIndent(p, value); });
}

void WUserEventManager::decreaseParaIndent()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    // Paragraphs already at zero are dropped, so indents of 0 and 2 yield one command, taking the
    // second to 1.
    paragraphs.removeIf([](const WParagraph* p) { return p->indent() <= 0; });
    emitParagraphCommands(this, paragraphs,
                          [](WParagraph* p) { return new nsCmdSubdocument::WCmdChangeIndent(p, qMax(0, p->indent() - 1)); });
}

// Unlike the indent actions, this sends one command for the cursor's paragraph and leaves it to
// the command to act on the all flag, so a highlight is not consulted here.
void WUserEventManager::setVleading(int value, bool all)
{
    if (!cursorValid())
        return;
    if (WParagraph* paragraph = cursors()->cursorParagraph())
        emit doAction(new nsCmdSubdocument::WCmdSetVleading(paragraph, value, all));
}

void WUserEventManager::setHleading(int value, bool all)
{
    if (!cursorValid())
        return;
    if (WParagraph* paragraph = cursors()->cursorParagraph())
        emit doAction(new nsCmdSubdocument::WCmdSetHleading(paragraph, value, all));
}

// Counts how many steps of twice the hang fit in the paragraph's width: a width of 600 and a hang
// of 20 give 600 / 40 = 15. The division drops the remainder. Without a cursor paragraph, or with
// a hang of zero or less, the answer is 1, which also keeps the divisor from being zero.
int WUserEventManager::getMaxIndent() const
{
    if (!cursorValid() || !cursors()->cursorSubdocument())
        return 1;
    const WParagraph* paragraph = cursors()->cursorParagraph();
    if (!paragraph || paragraph->indentHang() <= 0)
        return 1;
    return paragraph->width() / (paragraph->indentHang() * 2);
}

// -- spelling and speech

bool WUserEventManager::checkSpellerIsOpen()
{
    if (parlancore::pcl && parlancore::pcl->hasSpeller() && parlancore::pcl->speller().isLoaded())
        return true;
    QString text = tr("No dictionaries could be found for the spellchecker to use. Please install the relevant "
                      "dictionaries to $(SpellerDir) and restart Quillpage.");
    text.replace(QStringLiteral("$(SpellerDir)"), QDir::toNativeSeparators(wellKnownFolder(WDir::CommonProgramFiles)));
    QMessageBox::critical(dialogParent(), QCoreApplication::applicationName(), text,
                          QMessageBox::Ok);
    return false;
}

// Asks first, and returns true only if the user confirmed. After that all words made so far are
// checked again, so that other occurrences of the word lose their marks too.
bool WUserEventManager::addWordToSpellingDict(QString word)
{
    const QString question = tr("Are you sure you want to add the word") + QStringLiteral(" \"") + word + QLatin1Char('"')
                             + tr(" to the dictionary?");
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question, QMessageBox::NoButton,
                    dialogParent());
    QPushButton* ok = box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.exec();
    // Pressing Escape or closing the box counts as Cancel, because that button has the reject
    // role.
    if (box.clickedButton() != ok)
        return false;
    if (parlancore::pcl && parlancore::pcl->hasSpeller())
        parlancore::pcl->speller().addWord(word);
    refreshSpellErrors(true);
    return true;
}

void WUserEventManager::setShowSpellErrors(bool show)
{
    // The speller is needed only for switching the marks on; switching them off works without one
    // and shows no message.
    if (show && !checkSpellerIsOpen())
        return;
    if (m_settings->showSpellErrors() == show)
        return;
    // Has to come before the refresh, which reads the setting back to decide whether marks are
    // shown.
    m_settings->setShowSpellErrors(show);
    emit spellErrorChanged();
    refreshSpellErrors(false);
}

void WUserEventManager::refreshSpellErrors(bool recheck)
{
    // Words are checked as they are closed. A recheck checks every word
    // again first (a word just added to the dictionary loses its mark);
    // then the marks follow the setting.
    const bool show = m_settings->showSpellErrors();
    // Words not made yet check themselves, and take the setting, when made.
    for (WSubdocument* subdocument : environmentSubdocuments())
        for (WParagraph* paragraph : subdocument->listParagraphs()) {
            if (paragraph->wordsPending())
                continue;
            for (const QPointer<WPicword>& picword : paragraph->listPicwords()) {
                // Without a recheck only words already known to be wrong need updating, since the
                // setting makes no difference to the others. The words are held by QPointer, which
                // turns null when its object is destroyed, hence the null test.
                if (!picword || !(picword->spellError() || recheck))
                    continue;
                // The check comes first so that the word's error state is up to date when its mark
                // is set.
                if (recheck)
                    picword->checkSpelling();
                picword->setShowError(show);
                for (const QPointer<WText>& text : picword->listTexts())
                    if (text)
                        text->damage(false);
            }
        }
}

// Stores the value and then signals, so listeners that read the setting get the new one. The
// signal goes out on each call, even when the value is unchanged; the two methods below work the
// same way.
void WUserEventManager::setSpeakAfterLetter(bool speak)
{
    m_settings->setSpeechAfterLetter(speak);
    emit speechAfterLetterChanged();
}

void WUserEventManager::setSpeakAfterWord(bool speak)
{
    m_settings->setSpeechAfterWord(speak);
    emit speechAfterWordChanged();
}

void WUserEventManager::setSpeakAfterSentence(bool speak)
{
    m_settings->setSpeechAfterSentence(speak);
    emit speechAfterSentenceChanged();
}

// -- environment exchange

void WUserEventManager::exportEnvironment()
{
    const QString filter = withAppName(tr("$(AppName) environment files")) + QStringLiteral(" (*.")
                           + extension(false) + QLatin1Char(')');
    const QString source = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                        environmentsFolder(), filter);
    if (source.isEmpty())
        return;
    QString proposal = wellKnownFolder(WDir::SharedDesktop);
    // The slash is added only to a folder that is known. Added to an empty one it would turn the
    // proposal into a path at the root of the disk; without it, the proposal is just the file
    // name.
    if (!proposal.isEmpty() && !proposal.endsWith(QLatin1Char('/')))
        proposal += QLatin1Char('/');
    const QString target = QFileDialog::getSaveFileName(dialogParent(), QCoreApplication::applicationName(),
                                                        proposal + QFileInfo(source).fileName(), filter);
    if (target.isEmpty())
        return;
    QFile::copy(source, target);
}

// Handles two kinds of file: a zip is unpacked into a folder the user picks, with a message about
// the outcome, while a single environment file is copied to a name the user picks.
void WUserEventManager::importEnvironment()
{
    const QString filter = withAppName(tr("$(AppName) environments")) + QStringLiteral(" (*.")
                           + extension(false) + QStringLiteral(" *.zip)");
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                      wellKnownFolder(WDir::SharedDesktop), filter);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix() == QLatin1String("zip")) {
        const QString folder = QFileDialog::getExistingDirectory(
            dialogParent(),
            tr("Select a folder to import your files to. If you are unsure about this, just accept the default."),
            environmentsFolder(), QFileDialog::ShowDirsOnly);
        // importFromZipFile clears this list as well, but it does not run when no folder was
        // chosen, and names left from an earlier import would then be shown.
        m_importFailures.clear();
        const bool imported = !folder.isEmpty() && importFromZipFile(file, folder + QLatin1Char('/'));
        QString text;
        if (imported)
            text = tr("Imported zip file successfully.");
        else if (!m_importFailures.isEmpty())
            text = tr("Some files could not be imported:") + QLatin1Char('\n') + m_importFailures.join(QLatin1Char('\n'));
        else
            text = tr("Importing failed. Please make sure this is a valid zip file and that you have enough disk space.");
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), text, QMessageBox::Ok);
        return;
    }
    QString proposal = environmentsFolder();
    if (!proposal.isEmpty() && !proposal.endsWith(QLatin1Char('/')))
        proposal += QLatin1Char('/');
    const QString target = QFileDialog::getSaveFileName(dialogParent(), QCoreApplication::applicationName(),
                                                        proposal + QFileInfo(file).fileName(), filter);
    if (!target.isEmpty())
        QFile::copy(file, target);
}

// Unpacks into a temporary folder first, so that the user's folder is touched only once the whole
// archive has been unpacked. A failure up to that point returns false with m_importFailures empty,
// which makes importEnvironment show its general message.
bool WUserEventManager::importFromZipFile(const QString& zip, const QString& folder)
{
    m_importFailures.clear();
    WTemporaryDir temporary;
    if (!temporary.create() || !QDir().mkpath(temporary.path()))
        return false;
    const QString unpacked = temporary.path() + QLatin1Char('/');
    QStringList files;
    QString error;
    // The unpacker refuses absolute names, "..", links and oversized entries
    // before it writes anything.
    if (!WZipper::unzip(zip, unpacked, files, &error))
        return false;
    QString target = folder;
    // Loose files at the top of the archive would scatter among the user's own, so they get a
    // folder named after the zip: "set.one.zip" goes into "set.one". An archive with only folders
    // at its top is copied straight into the chosen folder. Hidden files count as loose files too.
    if (!QDir(unpacked).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty()) {
        if (!target.endsWith(QLatin1Char('/')))
            target += QLatin1Char('/');
        target += QFileInfo(zip).completeBaseName();
        if (!QDir().mkpath(target)) {
            m_importFailures.append(target);
            return false;
        }
    }
    return copyFileStructure(unpacked, target);
}

// Copies a tree, calling itself for each subfolder, and merges it into folders that already exist.
// One failure does not stop the rest: the destination path is noted, the result becomes false and
// the loop goes on.
bool WUserEventManager::copyFileStructure(const QString& source, const QString& destination)
{
    QString to = destination;
    // Trailing slashes are removed because one is added before each entry name below. A lone "/"
    // is kept, as removing it would leave an empty path.
    while (to.size() > 1 && to.endsWith(QLatin1Char('/')))
        to.chop(1);
    if (!QDir(to).exists() && !QDir().mkpath(to)) {
        m_importFailures.append(to);
        return false;
    }
    bool ok = true;
    const QDir from(source);
    const QFileInfoList entries =
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // Has to be tested before isDir(), which follows links and would report a link to a folder
        // as a folder.
        if (entry.isSymLink()) {
            // Never followed: a link could lead anywhere on the disk.
            m_importFailures.append(target);
            ok = false;
        } else if (entry.isDir()) {
            // The call stands to the left of && so that it runs even after an earlier failure; the
            // other way round, later subfolders would be skipped.
            ok = copyFileStructure(entry.absoluteFilePath(), target) && ok;
        } else if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
            // A file already there is the user's: it is kept as it is.
        } else if (!QFile::copy(entry.absoluteFilePath(), target)) {
            m_importFailures.append(target);
            ok = false;
        }
    }
    return ok;
}
