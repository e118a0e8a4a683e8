// The page-layout program's wordlist commands and the restoring of a
// document's wordlists and view state from the records saved with it.
#include "CFolionneApp.h"
#include "CExportWordDlg.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CCommandTable.h"
#include "CGeneralFunctions.h"
#include "CInstructions.h"
#include "CLocalPath.h"
#include "CMainFrame.h"
#include "CTextBar.h"
#include "CSymCoreView.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Fills a document's word entries from wordlist files and applies the settings records saved with
// the document. LoadDocumentWordlists walks those records, while the commands bound at the end
// reload, merge, replace or create lists for the current document. Both routes share m_pWordlist,
// which holds the entries, and m_wordlistFiles, which holds the paths in the order they were read.
// The number of paths decides whether another list may be merged or created, so code that empties
// or fills one of the two must keep the other in line.
const QString& wordlistSection()
{
    static const QString s = QStringLiteral("Text/Graphics features");
    return s;
}

QString defaultMainWordlist()
{
    // The odd default serves as a marker: getting it back means the profile has no main list yet,
    // so the built-in name is written there and later calls find it.
    QString main = CAppEnvironment::GetProfileString(wordlistSection(), QStringLiteral("Main Word List"), QStringLiteral("zxzxzx"));
    if (main == QLatin1String("zxzxzx")) {
        main = QStringLiteral("2.00\\Wordlist\\Pellix A.mox");
        CAppEnvironment::WriteProfileString(wordlistSection(), QStringLiteral("Main Word List"), main);
    }
    return main;
}

// A stored name of a view record: "*MQY*" and a full path, or a name
// relative to the shared wordlist folder.
QString recordName(const QString& text)
{
    // The marker is five characters long, so mid(5) leaves just the path after it.
    if (text.startsWith(QLatin1String("*MQY*")))
        return text.mid(5);
    // "Wordlist\X.mox" becomes "2.00\Wordlist\X.mox"; an empty text would still give "2.00\", so a
    // caller has to test for empty before calling.
    return QStringLiteral("2.00\\") + text;
}

} // namespace

QString CFolionneApp::TwoWordlistsText()
{
    return QStringLiteral("Solo puede tener en memoria una lista de palabras principal y otra secundaria. Consulte el manual "
                          "para gestionar eficazmente las listas de palabras.");
}

QString CFolionneApp::NoNewWordlistText()
{
    return QStringLiteral("En este momento no puede crear una nueva lista de palabras porque ya tiene dos\n"
                          "listas de palabras en memoria.\n\n"
                          "Vaya al menú Listas de palabras y a Reemplazar Listas de palabras, abra sólo su lista principal \n"
                          "lista de palabra (ejemplo, Pellix Pavix 04)\n\n"
                          "Así podrá crear una nueva lista secundaría a su gusto.");
}

// A closed panel overrides the browser flag. Otherwise the edit mode decides first, and the flag
// counts only in writing mode or when there is no window or view to arrange.
void CFolionneApp::restoreRightPanel(bool closed, bool browser, CSymCoreView* view)
{
    CAppContext& context = CAppContext::app();
    if (closed) {
        context.secondBarShown = false;
        context.browserShown = false;
        if (m_pMainFrame) {
            m_pMainFrame->ShowGraphicBrowser(false);
            m_pMainFrame->ArrangeBarsForMode();
        }
        return;
    }
    // Must be set before SetEditMode below, which shows the browser in design mode only while this
    // flag is on.
    context.secondBarShown = true;
    // With no window or view the choice is just noted in the context; design mode counts as
    // browser shown, as it does in SetEditMode.
    if (!m_pMainFrame || !view) {
        context.browserShown = browser || context.editMode == 2;
        return;
    }
    // Design mode's right panel is the picture browser; writing mode's is
    // the text format bar, or the picture browser in its place.
    if (context.editMode == 2) {
        // Called even though the mode is already 2, because it derives browserShown again and
        // rearranges the bars and the browser.
        SetEditMode(2);
    } else if (browser != context.browserShown) {
        context.browserShown = browser;
        m_pMainFrame->ShowTextFormatBar(!browser);
        m_pMainFrame->ShowGraphicBrowser(browser, GraphicBrowserFolder());
        m_pMainFrame->ArrangeBarsForMode();
    } else {
        m_pMainFrame->ArrangeBarsForMode();
    }
    if (m_pMainFrame->WritingToolsBar())
        m_pMainFrame->WritingToolsBar()->UpdateButtons();
}

// Applies the records in their stored order, so a later one works on the state left by an earlier
// one: the panel record, for instance, is judged by the edit mode in force when it is reached.
// Kinds not listed are skipped. The view may be null; the mode and panel are then only noted in
// the context, and the zoom is left alone.
void CFolionneApp::LoadDocumentWordlists(CSymCoreDoc* doc, CSymCoreView* view)
{
    if (!doc)
        return;
    CAppContext& context = CAppContext::app();
    CWordlists service;
    for (const CInstructions* record : std::as_const(doc->m_settings)) {
        switch (record->m_nKind) {
        case 1: {
            // The mode the document was saved in, with its bars.
            const int mode = record->m_nValues[0];
            // Values other than 1 and 2 are ignored, and an unchanged mode is not set again, since
            // SetEditMode also ends frame drawing and clears the browser selection.
            if ((mode == 1 || mode == 2) && mode != context.editMode) {
                if (m_pMainFrame && view)
                    SetEditMode(mode);
                else
                    context.editMode = mode;
            }
            break;
        }
        case 2: {
            QString folder = record->m_strInstrText[0];
            // A leading 0 or 7 stands for a base folder looked up on this machine; only that first
            // character is replaced, and the rest of the path is kept.
            if (folder.startsWith(QLatin1Char('0')))
                folder = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString())
                         + folder.mid(1);
            if (folder.startsWith(QLatin1Char('7')))
                folder = CAppEnvironment::ResourceRoot(7) + folder.mid(1);
            // Stored before the panel is restored, because GraphicBrowserFolder reads this field
            // from the current document when the browser is shown.
            doc->m_strImportGraphicPath = folder;
            restoreRightPanel(record->m_nValues[1] == 1, record->m_nValues[0] == 1, view);
            break;
        }
        case 3: {
            const QString main = recordName(record->m_strInstrText[0]);
            // Tested before the call because recordName puts a prefix on an empty text too, and a
            // missing second list would then look like a named one.
            const QString second = record->m_strInstrText[1].isEmpty() ? QString() : recordName(record->m_strInstrText[1]);
            if (!main.isEmpty()) {
                QString path = service.GetWordlistPath(main);
                doc->m_pWordlist->RemoveAll();
                // A list that has gone: the program's main list instead.
                if (!CGeneralFunctions::FileExists(path))
                    path = service.GetWordlistPath(
                        CAppEnvironment::GetPath(wordlistSection(), QStringLiteral("Main Word List"), QStringLiteral("zxzxzx")));
                service.ReadWordlist(path, *doc->m_pWordlist);
                doc->m_wordlistFiles.clear();
                doc->m_wordlistFiles.append(path);
            } else {
                const QString path = service.GetWordlistPath(defaultMainWordlist());
                service.ReadWordlist(path, *doc->m_pWordlist);
                doc->m_wordlistFiles.append(path);
            }
            if (!second.isEmpty()) {
                QString path = service.GetWordlistPath(second);
                if (path.isEmpty()) {
                    // The profile's second list stands in when the recorded name resolves to no
                    // path; if that is not set either, the document goes on with its main list
                    // alone.
                    const QString fallback = CAppEnvironment::GetProfileString(wordlistSection(), QStringLiteral("Second Word List"), QString());
                    path = fallback.isEmpty() ? QString() : service.GetWordlistPath(fallback);
                }
                if (!path.isEmpty()) {
                    doc->m_wordlistFiles.append(path);
                    service.ReadWordlist(path, *doc->m_pWordlist);
                }
            }
            // Done after the files are read, so that the document's own entries are put over those
            // from the lists.
            for (int i = 0; i < doc->m_pDocWordlist->Count(); ++i)
                doc->m_pWordlist->ReplaceOrInsert(doc->m_pDocWordlist->At(i));
            break;
        }
        case 4:
            // Any other value leaves the page layout as it was.
            if (record->m_nValues[0] == 2 || record->m_nValues[0] == 3)
                context.pageLayout = record->m_nValues[0];
            break;
        case 5:
            context.markErrors = record->m_nValues[0];
            break;
        case 8:
            if (view && record->m_nValues[0] != 0) {
                // Steps are counted from the fitted page, so the view is fitted first and then
                // stepped: a record of 3 zooms in three times, -2 zooms out twice, and 500 is held
                // to 40. Zero skips all this and keeps the present zoom.
                view->ZoomFit();
                // A damaged record cannot zoom without end.
                const int steps = qBound(-40, record->m_nValues[0], 40);
                for (int i = 0; i < qAbs(steps); ++i) {
                    if (steps > 0)
                        view->ZoomIn();
                    else
                        view->ZoomOut();
                }
            }
            break;
        default:
            break;
        }
    }
}

// Reads the same files again in the same order, dropping the entries held in memory. A file that
// can't be read falls out of m_wordlistFiles and so no longer counts towards the limit of two.
void CFolionneApp::OnReloadWordlists()
{
    CSymCoreDoc* doc = m_pCurrentDoc;
    if (!doc || doc->m_wordlistFiles.isEmpty())
        return;
    // A copy is needed, since the member list is cleared before the loop goes through the names.
    const QStringList names = doc->m_wordlistFiles;
    doc->m_pWordlist->RemoveAll();
    doc->m_wordlistFiles.clear();
    doc->m_pChoiceList->RemoveAll();
    CWordlists service;
    for (const QString& name : names) {
        if (service.ReadWordlist(name, *doc->m_pWordlist, doc->m_pDocWordlist.get()))
            doc->m_wordlistFiles.append(name);
    }
}

// Adds one chosen file to the lists in memory, or with merge false puts it in their place. Returns
// false when there is no document or nothing was chosen.
bool CFolionneApp::chooseWordlist(bool merge)
{
    CSymCoreDoc* doc = m_pCurrentDoc;
    if (!doc)
        return false;
    // Asked before anything is cleared, so cancelling leaves the document's lists as they were.
    const QStringList chosen = AskOpenFiles(FileKind::Wordlists, SharedWordlistFolder(), false);
    if (chosen.isEmpty())
        return false;
    if (!merge) {
        doc->m_pWordlist->RemoveAll();
        doc->m_wordlistFiles.clear();
        doc->m_pChoiceList->RemoveAll();
    }
    CWordlists service;
    service.ReadWordlist(chosen.first(), *doc->m_pWordlist, doc->m_pDocWordlist.get());
    doc->m_wordlistFiles.append(chosen.first());
    return true;
}

void CFolionneApp::OnMergeWordlist()
{
    if (!m_pCurrentDoc)
        return;
    // With one list loaded the merge goes ahead and makes two; the next attempt gets the message.
    if (m_pCurrentDoc->m_wordlistFiles.size() >= 2) {
        ShowMessage(TwoWordlistsText());
        return;
    }
    chooseWordlist(true);
}

void CFolionneApp::OnReplaceWordlists()
{
    // Needs no check of the limit, because the old paths are cleared and one remains afterwards.
    chooseWordlist(false);
}

// Copies the empty template into the shared folder under the new name, then loads the copy beside
// the lists already in memory, where it counts as one of the two.
void CFolionneApp::OnCreateEmptyWordlist()
{
    CSymCoreDoc* doc = m_pCurrentDoc;
    if (!doc)
        return;
    if (doc->m_wordlistFiles.size() >= 2) {
        ShowMessage(NoNewWordlistText());
        return;
    }
    const QString name = AskNewFileName();
    if (name.isEmpty())
        return;
    const QString source = AppPath() + QStringLiteral("/empty.tyk");
    QString target = SharedWordlistFolder() + QLatin1Char('/') + name;
    // "casa" becomes "casa.tyk", while "casa.TYK" is kept as typed.
    if (!target.endsWith(QLatin1String(".tyk"), Qt::CaseInsensitive))
        target += QStringLiteral(".tyk");
    // The copy never replaces a wordlist of that name.
    if (QFileInfo::exists(target) || !QFile::copy(source, target)) {
        ShowMessage(QStringLiteral("Error al copiar el archivo. No se puede copiar el archivo, es posible que ya exista."));
        return;
    }
    // QFile::copy carries the template's permissions over, so a read-only template would otherwise
    // give a list that can't be written to.
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    CWordlists service;
    service.ReadWordlist(target, *doc->m_pWordlist, doc->m_pDocWordlist.get());
    doc->m_wordlistFiles.append(target);
}

void CFolionneApp::bindWordlistCommands()
{
    // Shared by the commands that work on the current document; it is evaluated at each query, so
    // they grey out once no document is open.
    const auto withDocument = [this] { return SCommandState{m_pCurrentDoc != nullptr, -1, QString()}; };
    bind(Cmd::ReloadWordlists, [this] { OnReloadWordlists(); }, withDocument);
    bind(Cmd::MergeWordlist, [this] { OnMergeWordlist(); }, withDocument);
    bind(Cmd::ReplaceWordlists, [this] { OnReplaceWordlists(); }, withDocument);
    bind(Cmd::CreateEmptyWordlist, [this] { OnCreateEmptyWordlist(); }, withDocument);
    bind(Cmd::SaveSymbolOptions, [this] {
        if (m_pCurrentDoc)
            m_pCurrentDoc->OnSaveSymbolOptions();
    }, withDocument);
    // The words' pictures exported to a wordlist of the person's; a change
    // leaves the document's list in order again.
    bind(Cmd::SaveWordlistChanges, [this] {
        if (!m_pCurrentDoc)
            return;
        CExportWordDlg dialog(m_pCurrentDoc, m_pMainFrame.get());
        const int result = RunModal(dialog);
        // Entries may have changed even if the dialog was cancelled, hence the second flag. The
        // document is tested again because the dialog ran its own event loop in between.
        if ((result == QDialog::Accepted || dialog.m_bTargetModified) && m_pCurrentDoc)
            m_pCurrentDoc->m_pWordlist->Sort();
    }, withDocument);
    // This switch and the next belong to the program, not to a document, so they stay enabled with
    // none open and report 1 or 0 as their check state.
    bind(Cmd::RememberChoices, [] { CAppContext::app().rememberChoices = !CAppContext::app().rememberChoices; },
         [] { return SCommandState{true, CAppContext::app().rememberChoices ? 1 : 0, QString()}; });
    bind(Cmd::UseWordlistColours, [] { CAppContext::app().useWordlistColours = !CAppContext::app().useWordlistColours; },
         [] { return SCommandState{true, CAppContext::app().useWordlistColours ? 1 : 0, QString()}; });
}
