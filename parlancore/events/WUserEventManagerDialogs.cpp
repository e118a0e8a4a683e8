/*
 * Carries out user commands on whatever desktop, cursor, paragraphs or manager is current when the
 * command arrives; apart from the user guide window, nothing looked up here is kept for later. A
 * missing object normally ends the command quietly. Commands that need input pass a QVariantMap to
 * a dialog chosen by name, and page navigation and page setup read the answers back from that same
 * map. Paragraph changes first collect their targets, drop those that already have the wanted
 * value and then emit one command for each paragraph left.
 */
#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractEnvironmentFiles.h"
#include "WActionDialogs.h"
#include "WCallStackGuard.h"
#include "WCmdSetBullet.h"
#include "WCmdSetGraphicAlign.h"
#include "WCmdSetWrap.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WFile.h"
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
#include "WText.h"
#include "WToolBarManager.h"

#include <algorithm>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

// The user event manager's page, key and dialog actions: pages, F9 and
// F11, interfaces and dialogs, paragraph layout, spelling, help and
// wordlists.

using namespace eventactions;

// Print layout scrolls by page index, while the other paged layout only moves the cursor. The
// false passed to placeCursorAt is the counterpart of the true in lastPage. In the continuous
// layout the command does nothing.
void WUserEventManager::firstPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(0);
    placeCursorAt(desktopSubdocument(desktop), false);
}

void WUserEventManager::lastPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    // Page indexes count from 0, so a desktop of 5 pages goes to index 4. With a page count of 0
    // the qMax gives 0 instead of -1.
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(qMax(0, desktop->pageCount() - 1));
    placeCursorAt(desktopSubdocument(desktop), true);
}

// In print layout this moves the page shown and leaves the cursor where it is. In page break
// layout the cursor's subdocument is asked by method name to move down instead, and other layouts
// ignore the command.
void WUserEventManager::nextPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout) {
        // With 5 pages the last step is from index 3 to 4; at index 4 the test 4 < 4 fails and the
        // view stays. A page count of 0 fails as well, since 0 < -1 is false.
        if (desktop->firstPage() < desktop->pageCount() - 1)
            desktop->setFirstPage(desktop->firstPage() + 1);
        return;
    }
    if (desktop->viewMode() == WDesktop::PageBreakLayout)
        invokeOptional(cursorSubdocumentForEvents(), "pageDown");
}

void WUserEventManager::previousPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout) {
        // Index 0 is the first page, so the step back stops there and the index cannot become
        // negative.
        if (desktop->firstPage() > 0)
            desktop->setFirstPage(desktop->firstPage() - 1);
        return;
    }
    if (desktop->viewMode() == WDesktop::PageBreakLayout)
        invokeOptional(cursorSubdocumentForEvents(), "pageUp");
}

// The dialog receives the page count under "pages" and leaves the chosen page under "page". Both
// count from 1, as a reader does, while the desktop's index counts from 0.
void WUserEventManager::gotoPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    QVariantMap values;
    values.insert(QStringLiteral("pages"), qMax(1, desktop->pageCount()));
    if (!runDialog(QStringLiteral("pageNavigation"), values))
        return;
    const int page = values.value(QStringLiteral("page")).toInt();
    // The answer is checked again before use: a missing or unreadable value becomes 0 through
    // toInt and is refused here. Page 3 passes and becomes index 2 below.
    if (page < 1 || page > qMax(1, desktop->pageCount()))
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(page - 1);
}

// -- keys

void WUserEventManager::processF9()
{
    // The chooser is a panel above this layer: asked by name for the
    // alternative after the selected one, which it then applies.
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QObject* chooser = interface ? interface->symbolChooser() : nullptr;
    if (!chooser)
        return;
    // The chooser's list may still be that of the word the cursor left (its
    // refresh waits for the event loop): its own step brings the list up to
    // date first, so the alternative goes to the word at the cursor.
    if (chooser->metaObject()->indexOfMethod("stepToNextAlternative()") >= 0) {
        // The direct connection runs the step inside this call, so it has finished when the key
        // handler returns. The older pair of methods below must not run as well, or the word would
        // move on by two alternatives.
        QMetaObject::invokeMethod(chooser, "stepToNextAlternative", Qt::DirectConnection);
        return;
    }
    // Both methods must exist before the first is called. Otherwise the selection in the chooser
    // could move on without the alternative being applied to the word.
    if (chooser->metaObject()->indexOfMethod("selectNextSymbol()") < 0
        || chooser->metaObject()->indexOfMethod("setSymbolAlternative(int)") < 0)
        return;
    // Starts below zero so that a failed call and a chooser that answers with a negative number
    // end the same way, with no alternative applied.
    int next = -1;
    if (QMetaObject::invokeMethod(chooser, "selectNextSymbol", Qt::DirectConnection, Q_RETURN_ARG(int, next)) && next >= 0)
        QMetaObject::invokeMethod(chooser, "setSymbolAlternative", Qt::DirectConnection, Q_ARG(int, next));
}

void WUserEventManager::processF11()
{
    invokeOptional(currentEnvironmentObject(), "beginRetext");
}

// -- interfaces and dialogs

void WUserEventManager::informRestoreFailed(const QString& text) const
{
    // The box is created without standard buttons and given its own, so that the label comes from
    // this class's translations. It is modal: the restore command returns after the user has
    // answered.
    QMessageBox box(QMessageBox::Information, tr("Restoring expert interface"), text, QMessageBox::NoButton,
                    dialogParent());
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

// Removes the user's environment interface first and then loads the expert default as interface 1;
// restoreWriteInterface does the same with the document interface as number 0. Matching to the
// application mode has to wait for a successful load, because it works on the interface just set.
void WUserEventManager::restoreDesignInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!interface)
        return;
    interface->deleteUserInterface(WInterfaceManager::UserEnvironmentInterface);
    if (interface->setInterface(1, interface->defaultExpertEnvInterfaceFilepath())) {
        interface->matchInterfaceToApplicationMode();
        return;
    }
    informRestoreFailed(tr("Default design interface (env.wi) is missing."));
}

void WUserEventManager::restoreWriteInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!interface)
        return;
    interface->deleteUserInterface(WInterfaceManager::UserDocumentInterface);
    if (interface->setInterface(0, interface->defaultExpertDocInterfaceFilepath())) {
        interface->matchInterfaceToApplicationMode();
        return;
    }
    informRestoreFailed(tr("Default user interface (doc.wi) is missing."));
}

// The map goes both ways: the caller fills in the starting values and reads the answers from it
// afterwards. Callers that use the answers do so only after a true result, so a cancelled dialog
// changes nothing through them.
bool WUserEventManager::runDialog(const QString& name, QVariantMap& values)
{
    return WActionDialogs::run(name, dialogParent(), values);
}

void WUserEventManager::showConfigurator()
{
    if (WToolBarManager* toolBars = WToolBarManager::mgr())
        toolBars->showConfigurator(dialogParent());
}

void WUserEventManager::showWordlistsDialog()
{
    QVariantMap values;
    runDialog(QStringLiteral("wordlists"), values);
}

void WUserEventManager::showSaveWordlistChangesDialog()
{
    QVariantMap values;
    runDialog(QStringLiteral("saveWordlistChanges"), values);
}

// Calls WActionDialogs directly because runDialog would pass the main window as parent, and this
// dialog is given none.
void WUserEventManager::showThumbnailSizeDialog()
{
    QVariantMap values;
    WActionDialogs::run(QStringLiteral("thumbnailSize"), nullptr, values);
}

// Needs a valid cursor, as do the tabs and paragraph dialogs below. The map goes in empty and is
// not read afterwards, so any change to the text has to be made by the dialog itself.
void WUserEventManager::leadingDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("leading"), values);
}

void WUserEventManager::numberOfTabsDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("numberOfTabs"), values);
}

void WUserEventManager::showBasicParagraphSettingsDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("paragraph"), values);
}

// Shows the desktop's paper, margins and colour in a dialog and writes the answers back if it is
// accepted. The values from before are kept so that the document is marked unsaved only when
// something really differs.
void WUserEventManager::pageSetup()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    const QSize paperBefore = desktop->paperSize();
    const QColor colourBefore = desktop->paperColor();
    // The dialog shows the paper upright, with the orientation beside it.
    QSize upright = paperBefore;
    // A sheet of 297 x 210 has a height below its width, so it counts as landscape and is turned
    // to 210 x 297 for the shape lookup. A square sheet counts as upright.
    const bool landscape = upright.height() < upright.width();
    if (landscape)
        upright.transpose();
    const QRect margins = desktop->margins();
    // Orientation 1 means landscape and 2 upright; the same numbers are read back below. The shape
    // is looked up from the upright size, so a sheet has the same shape in both orientations.
    QVariantMap values{
        {QStringLiteral("paperShape"), int(WSettingsAndDefaults::paperShapeFromSize(upright))},
        {QStringLiteral("orientation"), landscape ? 1 : 2},
        {QStringLiteral("top"), margins.top()},
        {QStringLiteral("bottom"), margins.bottom()},
        {QStringLiteral("left"), margins.left()},
        {QStringLiteral("right"), margins.right()},
        {QStringLiteral("colour"), desktop->paperColor()},
    };
    if (runDialog(QStringLiteral("pageSetup"), values)) {
        desktop->setTopMargin(values.value(QStringLiteral("top")).toInt());
        desktop->setLeftMargin(values.value(QStringLiteral("left")).toInt());
        desktop->setRightMargin(values.value(QStringLiteral("right")).toInt());
        desktop->setBottomMargin(values.value(QStringLiteral("bottom")).toInt());
        QSize paper = WSettingsAndDefaults::paperSizeFromShape(
            WSettingsAndDefaults::PaperShape(values.value(QStringLiteral("paperShape")).toInt()));
        // A shape without a size of its own keeps the paper as it was.
        if (!paper.isValid())
            paper = upright;
        // The size is upright at this point, whether it came from the shape or from the fallback,
        // so one turn gives landscape: 210 x 297 becomes 297 x 210. A fallback to the untouched
        // paper size would turn a landscape sheet upright here.
        if (values.value(QStringLiteral("orientation")).toInt() == 1)
            paper.transpose();
        desktop->setPaperSize(paper);
        // A missing or invalid colour leaves the paper colour as it was.
        const QColor colour = values.value(QStringLiteral("colour")).value<QColor>();
        if (colour.isValid())
            desktop->setPaperColor(colour);
        // The paper, margins and colour are kept in the document's file: a
        // change is one to save (the page setup has no undo step of its own).
        if (desktop->paperSize() != paperBefore || desktop->margins() != margins
            || desktop->paperColor() != colourBefore) {
            WMainWindowManager* windows = WMainWindowManager::mgr();
            if (WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current())
                files->markUnsaved(windows ? windows->currentEnvironment() : nullptr);
        }
        // Runs after the new size and margins are set, and for an accepted dialog even when no
        // value has changed.
        zoom();
    }
    // Sent after accepting and cancelling alike, so listeners learn that the dialog is gone in
    // both cases. Without a desktop no dialog was shown and no signal is sent.
    emitDialogQuitted();
}

// -- paragraph layout

void WUserEventManager::toggleBullet()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    // One paragraph without a bullet is enough to switch bullets on for the whole selection. For
    // on, off, on the value is true and the middle paragraph alone gets a command; for on, on it
    // is false and both lose their bullets. An empty selection emits nothing.
    bool value = false;
    for (const WParagraph* paragraph : std::as_const(paragraphs))
        if (!paragraph->bullet())
            value = true;
    paragraphs.removeIf([value](const WParagraph* p) { return p->bullet() == value; });
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdSetBullet(p, value); });
}

void WUserEventManager::setWrap(int wrap)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    // The wrap arrives as a plain number and is compared with the paragraph's own value as a
    // number. Paragraphs that already have it are dropped, so no command is made that changes
    // nothing.
    paragraphs.removeIf([wrap](const WParagraph* p) { return int(p->wordWrap()) == wrap; });
    emitParagraphCommands(this, paragraphs,
                          [wrap](WParagraph* p) { return new nsCmdSubdocument::WCmdSetWrap(p, wrap); });
}

void WUserEventManager::setAlignGr(int align)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    // The same filter as in setWrap: a paragraph with this alignment already gets no command.
    paragraphs.removeIf([align](const WParagraph* p) { return int(p->graphicAlign()) == align; });
    emitParagraphCommands(this, paragraphs,
                          [align](WParagraph* p) { return new nsCmdSubdocument::WCmdSetGraphicAlign(p, align); });
}

// -- spelling, help and wordlists

void WUserEventManager::spellCheck()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!checkSpellerIsOpen() || !interface || !interface->speller() || !currentEnvironmentObject())
        return;
    // The misspelt words, region by region, the cursor's region first; in
    // that region the words before the cursor come after the others.
    QList<WSubdocument*> regions = environmentSubdocuments();
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* cursorRegion = cursor && cursor->cursorPosition().isValid() ? cursor->cursorSubdocument() : nullptr;
    // May be null even when the region is known. The region is then not split, and its words stay
    // in reading order.
    const WPicword* cursorWord = cursorRegion ? cursor->cursorPicword() : nullptr;
    // Rotates the list without losing a region: with A, B, C, D and the cursor in C, mid(2) gives
    // C, D and mid(0, 2) gives A, B. A cursor region that is not in the list leaves the order
    // alone.
    if (cursorRegion && regions.contains(cursorRegion)) {
        const qsizetype at = regions.indexOf(cursorRegion);
        regions = regions.mid(at) + regions.mid(0, at);
    }
    const bool show = m_settings->showSpellErrors();
    QStringList words;
    // Where each word starts, so that the speller can put a new word in
    // its place.
    QVariantList positions;
    for (WSubdocument* subdocument : std::as_const(regions)) {
        // The word lists and the place lists grow in step, so that entry i of the words belongs to
        // entry i of the positions. Anything added to one must be added to its partner.
        QStringList before;
        QStringList after;
        QVariantList placesBefore;
        QVariantList placesAfter;
        // True from the start in regions the cursor is not in, so their words all go to the second
        // list. In the cursor's region it turns true when the loop reaches the cursor's word.
        bool pastCursor = subdocument != cursorRegion || !cursorWord;
        const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
        for (int p = 0; p < paragraphs.size(); ++p) {
            int at = 0;
            for (const QPointer<WPicword>& picword : paragraphs.at(p)->listPicwords()) {
                if (!picword)
                    continue;
                // The offset is taken before the word's own length is added: lengths 4 and 6 give
                // starts 0 and 4. It must also advance for correctly spelt words, which is why it
                // comes before the spelling test.
                const int start = at;
                at += WCursorPosition::picwordLength(picword);
                // Tested before the spelling, because the cursor's word has to switch lists even
                // when it is spelt correctly. If it is misspelt itself, it becomes the first word
                // offered.
                if (picword == cursorWord)
                    pastCursor = true;
                // While marks are off no word carries its mark: the
                // speller is asked directly, so that a check never reports
                // a misspelt document as free of errors.
                if (!(show ? picword->spellError() : picword->isMisspelt()))
                    continue;
                picword->setShowError(show);
                (pastCursor ? after : before) << picword->getAllText().trimmed();
                (pastCursor ? placesAfter : placesBefore)
                    << QVariant::fromValue(WCursorPosition(subdocument, subdocument->paraIndex(paragraphs.at(p)), start));
            }
        }
        // With misspelt words a, b, c, d and the cursor on c, the order becomes c, d, a, b. The
        // places are joined in the same order.
        words << after << before;
        positions << placesAfter << placesBefore;
    }
    QVariantMap values;
    values.insert(QStringLiteral("words"), words);
    values.insert(QStringLiteral("positions"), positions);
    runDialog(QStringLiteral("spellCheck"), values);
}

void WUserEventManager::editDictionary()
{
    QVariantMap values;
    runDialog(QStringLiteral("editDictionary"), values);
}

void WUserEventManager::editExtraSpell()
{
    QVariantMap values;
    runDialog(QStringLiteral("editExtraSpell"), values);
}

bool WUserEventManager::openHelpSheet(const QString& file)
{
    // Help sheets are documents to read, never programs or scripts.
    if (file.isEmpty() || QFileInfo(file).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        return false;
    // Text containing ":///" is read as a URL and anything else as a path on disk. The test that
    // follows works on the converted form, so a URL to another scheme, a folder and a file that
    // does not exist are all refused.
    const QUrl url = file.contains(QStringLiteral(":///")) ? QUrl(file) : QUrl::fromLocalFile(file);
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return false;
    // The result tells whether the desktop accepted the request, and producePdfDoc falls back to
    // the built-in guide when it is false.
    return QDesktopServices::openUrl(url);
}

void WUserEventManager::helpSheets()
{
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                      wellKnownFolder(WDir::HelpFiles), tr("All files *.pdf "));
    if (file.isEmpty())
        return;
    // The dialog's filter is only a help for choosing, so the file is checked again by
    // openHelpSheet whatever name comes back. A cancelled dialog has returned already and gives no
    // warning.
    if (!openHelpSheet(file))
        QMessageBox::warning(dialogParent(), QCoreApplication::applicationName(),
                             tr("Only help sheets in PDF files can be opened."), QMessageBox::Ok);
}

void WUserEventManager::producePdfDoc()
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return;
    const QString manual = parlancore::pcl->directoryProvider()->filename(WFile::ManualFile);
    // A manual installed beside the program's documents opens in the
    // desktop's viewer; otherwise the guide the program ships opens in a
    // window of its own, which needs no other program.
    if (openHelpSheet(manual))
        return;
    // An open guide is brought to the front instead of a second one being made. This relies on
    // m_userGuide becoming null when the dialog is deleted, because closing the guide deletes it.
    if (m_userGuide) {
        m_userGuide->show();
        m_userGuide->raise();
        m_userGuide->activateWindow();
        return;
    }
    if (QDialog* guide = WActionDialogs::make(QStringLiteral("userGuide"), dialogParent())) {
        guide->setAttribute(Qt::WA_DeleteOnClose);
        m_userGuide = guide;
        guide->show();
        return;
    }
    // F1 must answer: without the manual or the guide, the user learns why
    // nothing opens.
    {
        QString text = tr("The manual could not be opened. It is looked for at \"$(Manual)\", and needs a program "
                          "that shows PDF files.");
        // The placeholder is filled in after translation, so the translated text must keep it
        // unchanged. The path is shown with the separators of the user's system.
        text.replace(QStringLiteral("$(Manual)"), QDir::toNativeSeparators(manual));
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), text, QMessageBox::Ok);
    }
}

void WUserEventManager::newWordList()
{
    QVariantMap values;
    runDialog(QStringLiteral("newWordList"), values);
}
