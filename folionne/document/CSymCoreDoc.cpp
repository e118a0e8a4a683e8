/*
 * Runs one document through its life: page geometry, loading and saving, the settings stored with
 * it, snapshot undo, and picture choices written back to word lists. OnNewDocument derives sizes
 * from the page setup, builds the main subdocument and reads the word lists, whose paths stay in
 * m_wordlistFiles for StoreSettings and OnSaveSymbolOptions. The save commands settle on a path,
 * call StoreSettings to rebuild m_settings, then go through OnSaveDocument. Undo and redo move
 * m_nUndoPos along m_undoList and rebuild content, guides and page numbers from a copy. Questions
 * to the user go through one Ui pointer shared by all documents.
 */
#include "CSymCoreDoc.h"
#include "CAppEnvironment.h"
#include "CArchive.h"
#include "CFrame.h"
#include "CGuide.h"
#include "CInstructions.h"
#include "CLocalPath.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

namespace {

// Returns a reference to the static pointer, so SetUi can assign through it. It stays null until
// SetUi is called, which is why callers test Ui() before using it.
CDocumentUi*& uiPointer()
{
    static CDocumentUi* ui = nullptr;
    return ui;
}

// Deletes only the files directly inside the folder. Subfolders are left alone, and since rmdir
// removes only empty folders, a folder that still holds one stays.
void removeFolderFiles(const QString& folder, bool removeFolder)
{
    // QDir treats an empty path as the working directory, so without this test a folder name that
    // was never set would delete the program's current files.
    if (folder.isEmpty())
        return;
    QDir dir(folder);
    if (!dir.exists())
        return;
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(f);
    if (removeFolder)
        QDir().rmdir(folder);
}

} // namespace

void CSymCoreDoc::SetUi(CDocumentUi* ui)
{
    uiPointer() = ui;
}

CDocumentUi* CSymCoreDoc::Ui()
{
    return uiPointer();
}

CSymCoreDoc::CSymCoreDoc()
    : m_pWordlist(std::make_unique<CWordlist>()), m_pDocLookupList(std::make_unique<CWordlist>()),
      m_pDocWordlist(std::make_unique<CWordlist>()), m_pChoiceList(std::make_unique<CWordlist>())
{
    const CAppContext& app = CAppContext::app();
    m_strImportGraphicPath = CAppEnvironment::GetProfileString(
        QStringLiteral("Application"), QStringLiteral("Import Graphic Path Default"), QStringLiteral("C:\\Pellix Pictures"));
    // A fresh id for each document keeps the temporary folders of two open documents apart,
    // because docFolder builds their names from it.
    m_strDocId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_bColourPictures = app.colourPictures ? 1 : 0;
    m_bTextOnTop = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Text On Top"), 0);
    m_bShowPlurals = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Show Plurals"), 1);
    m_bShowTense = CAppEnvironment::GetProfileInt(QStringLiteral("Appearance"), QStringLiteral("Show Tense"), 1);
    m_nSkinTone = app.skinTone;
    CAppContext::app().activeDocument = this;
}

CSymCoreDoc::~CSymCoreDoc()
{
    delete m_pMainSubDoc;
    qDeleteAll(m_undoList);
    qDeleteAll(m_settings);
    qDeleteAll(m_guides);
    removeFolderFiles(m_strEmbedFolder, true);
    removeFolderFiles(m_strRotatedFolder, true);
    // A document constructed later may have become the active one, so the pointer is cleared only
    // while it still refers to this object.
    if (CAppContext::app().activeDocument == this)
        CAppContext::app().activeDocument = nullptr;
}

// The id is joined on directly, so any separator between the two has to come from GetTempFolder
// itself.
QString CSymCoreDoc::docFolder() const
{
    return CAppEnvironment::GetTempFolder() + m_strDocId;
}

bool CSymCoreDoc::OnNewDocument()
{
    m_nDocValue10 = 0;
    CPageSetupInfo info;
    info.left = m_nLeftMargin;
    info.top = m_nTopMargin;
    info.right = m_nRightMargin;
    info.bottom = m_nBottomMargin;
    if (Ui())
        Ui()->NewDocumentPageSetup(&info);
    // Must come before the sizes below, which are computed from the members it fills. With a paper
    // width of 2100 and side margins of 100 each, the content width becomes 1900.
    SetPageSetup(info);
    m_nContentWidth = m_nPaperWidth - m_nRightMargin - m_nLeftMargin;
    m_nLayoutWidth = m_nPaperWidth;
    m_nLayoutHeight = m_nPaperHeight;
    m_nPageHeight = m_nPaperHeight - m_nBottomMargin - m_nTopMargin;
    delete m_pMainSubDoc;
    m_pMainSubDoc = new CSubDocument;
    m_pMainSubDoc->InitForDocument(this);
    m_pMainSubDoc->SetOrigin(m_nLeftMargin, m_nTopMargin);
    // Needs m_nPageHeight, set a few lines above, because each page top is a multiple of it.
    ComputePageBreaks();
    m_strRotatedFolder = docFolder() + QStringLiteral("-Rotated");
    CAppEnvironment::CreateTempFolders();
    QDir().mkpath(m_strRotatedFolder);

    CWordlists service;
    const QString section = QStringLiteral("Text/Graphics features");
    QString main = CAppEnvironment::GetProfileString(section, QStringLiteral("Main Word List"), QStringLiteral("zxzxzx"));
    // The odd default marks a setting that does not exist yet. In that case a standard list is
    // chosen and written to the profile, so the next new document finds it there.
    if (main == QLatin1String("zxzxzx")) {
        main = QStringLiteral("2.00\\Wordlist\\Pellix A.mox");
        CAppEnvironment::WriteProfileString(section, QStringLiteral("Main Word List"), main);
    }
    QString path = service.GetWordlistPath(main);
    // The name is first resolved by the word list service alone. If that gives no existing file,
    // the full path built from the profile is tried. If both come back empty, the document starts
    // without a main list.
    if (path.isEmpty() || !QFileInfo::exists(path))
        path = service.GetWordlistPath(CAppEnvironment::GetPath(section, QStringLiteral("Main Word List"), main));
    if (!path.isEmpty()) {
        service.ReadWordlist(path, *m_pWordlist);
        m_wordlistFiles.append(path);
    }
    const QString second = CAppEnvironment::GetProfileString(section, QStringLiteral("Second Word List"), QString());
    if (!second.isEmpty()) {
        const QString secondPath = service.GetWordlistPath(second);
        if (!secondPath.isEmpty()) {
            service.ReadWordlist(secondPath, *m_pWordlist);
            m_pDocWordlist->RemoveAll();
            m_wordlistFiles.append(secondPath);
        }
    }
    return true;
}

// Only copies values into members. Layout does not change until ApplyPageSetup, or OnNewDocument
// for a new document, passes them on.
void CSymCoreDoc::SetPageSetup(const CPageSetupInfo& i)
{
    m_nLeftMargin = i.left;
    m_nTopMargin = i.top;
    m_nRightMargin = i.right;
    m_nBottomMargin = i.bottom;
    m_nPrnTopOffset = i.unprintableTop;
    m_nPrnRightOffset = i.unprintableRight;
    m_nPrnBottomOffset = i.unprintableBottom;
    // One margin limit serves all four sides, so it has to be the largest unprintable strip: left
    // 10, top 12, right 8 and bottom 17 give 17.
    m_nMinMargin = qMax(qMax(i.unprintableLeft, i.unprintableTop), qMax(i.unprintableRight, i.unprintableBottom));
    m_nPaperWidth = i.paperWidth;
    m_nPaperHeight = i.paperHeight;
    m_nPrintableWidth = i.printableWidth;
    m_nPrintableHeight = i.printableHeight;
    m_dPaperWidthInches = i.paperWidthInches;
    m_dPaperHeightInches = i.paperHeightInches;
    m_nPhysWidthPx = i.physWidth;
    m_nPhysHeightPx = i.physHeight;
    m_nOrientation = i.orientation;
    m_nPaperSize = i.paperCode;
}

void CSymCoreDoc::ApplyPageSetup()
{
    if (!m_pMainSubDoc)
        return;
    m_pMainSubDoc->SetWidth(m_nPaperWidth - m_nRightMargin - m_nLeftMargin);
    m_pMainSubDoc->SetOrigin(m_nLeftMargin, m_nTopMargin);
    m_nPageHeight = m_nPaperHeight - m_nBottomMargin - m_nTopMargin;
    // Words are wrapped again only after the new width is set, since the width is what they are
    // formatted to.
    m_pMainSubDoc->FormatWords(m_pMainSubDoc->Width());
    ComputePageBreaks();
}

// Builds one more entry than there are pages, so page i lies between entries i and i + 1. Three
// pages of height 1000 give 0, 1000, 2000, 3000.
void CSymCoreDoc::ComputePageBreaks()
{
    m_pageTops.clear();
    m_pageTops.append(0);
    // A page count of zero or less still yields one page, and the upper bound limits how far the
    // list can grow when the count is absurdly large.
    const int count = qBound(1, m_nPageCount, 100000);
    while (m_pageTops.size() < count + 1)
        m_pageTops.append(m_pageTops.last() + m_nPageHeight);
}

void CSymCoreDoc::RegisterPlacedPicture(const QString& path)
{
    // Stored as a lower-case absolute path. The lookup in carriable builds its key the same way,
    // and the two must stay alike or placed pictures are no longer found.
    m_placedPictures.insert(QFileInfo(path).absoluteFilePath().toLower());
}

// Accepts a picture file if it was placed in this document or lies under one of the picture
// folders. Both the file type and the location must fit.
bool CSymCoreDoc::carriable(const QString& fullPath) const
{
    const QFileInfo info(fullPath);
    // isFile follows links and is true for a link to a file, so links have to be turned away by a
    // test of their own.
    if (!info.isFile() || info.isSymLink())
        return false;
    static const char* const suffixes[] = {"emf", "wmf", "png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "svg"};
    const QString suffix = info.suffix().toLower();
    bool picture = false;
    for (const char* s : suffixes)
        picture = picture || suffix == QLatin1String(s);
    if (!picture)
        return false;
    const QString canonical = info.canonicalFilePath();
    if (m_placedPictures.contains(info.absoluteFilePath().toLower()))
        return true;
    // Pictures of the person's own picture folders (areas 3, 4 and 6).
    const int areas[] = {3, 4, 6};
    for (int n : areas) {
        const QString root = CAppEnvironment::ResourceRoot(n);
        if (root.isEmpty())
            continue;
        // Both sides are compared in canonical form, so linked folders and ".." parts are resolved
        // before the prefix test.
        const QString canonicalRoot = QFileInfo(CLocalPath::find(root)).canonicalFilePath();
        // The added slash keeps a root "/a/Pics" from matching "/a/Pics2/x.png". An empty root
        // must be skipped, since the prefix would then be just "/", which begins every Unix path.
        if (!canonicalRoot.isEmpty() && canonical.startsWith(canonicalRoot + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool CSymCoreDoc::ReadFromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Path and title are set only after the contents were read, so a failed load leaves both as
    // they were.
    if (!ReadFromBytes(file.readAll(), error))
        return false;
    m_strPathName = path;
    m_strTitle = QFileInfo(path).fileName();
    return true;
}

// Turns a CArchiveException thrown by Serialize into a false result with its reason. Other
// exception types pass through to the caller. The error pointer may be null.
bool CSymCoreDoc::ReadFromBytes(const QByteArray& bytes, QString* error)
{
    CArchive ar(bytes);
    ar.SetDocument(this);
    try {
        Serialize(ar);
    } catch (const CArchiveException& e) {
        if (error)
            *error = e.Reason();
        return false;
    }
    m_bModified = false;
    return true;
}

bool CSymCoreDoc::OnSaveDocument(const QString& path, QString* error)
{
    const QByteArray bytes = ToBytes();
    // Written beside the target and put in its place only when complete, so
    // a failed or killed save leaves the file as it was.
    QSaveFile file(path);
    // The order matters: commit runs only if opening worked and every byte was written. Otherwise
    // the target is not replaced, and the reason is taken from the file object.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    m_bModified = false;
    return true;
}

// Saves in place only when the path ends in ".fnk" and is not a starting document. Everything else
// goes to OnFileSaveAs, including a document with no path yet, as an empty path lacks that ending.
bool CSymCoreDoc::OnFileSave()
{
    if (m_strTitle == QLatin1String("restored.fnk")) {
        m_strTitle.clear();
        return OnFileSaveAs();
    }
    const QString lower = m_strPathName.toLower();
    const bool reduced = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Mode"), 0) == 2;
    // Files under a "plantillas" folder are not overwritten by a plain save, so the user is asked
    // for a new name. In mode 2 the same holds for "documentos para empezar". The comparison uses
    // the lower-cased path, so case does not matter.
    if (lower.contains(QStringLiteral("plantillas"))
        || (reduced && lower.contains(QStringLiteral("documentos para empezar")))) {
        m_strTitle.clear();
        return OnFileSaveAs();
    }
    if (!lower.endsWith(QLatin1String(".fnk")))
        return OnFileSaveAs();
    StoreSettings();
    QString error;
    if (!OnSaveDocument(m_strPathName, &error)) {
        if (Ui())
            Ui()->ShowMessage(error);
        return false;
    }
    return true;
}

bool CSymCoreDoc::OnFileSaveAs()
{
    if (!Ui())
        return false;
    const QString start = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Student Path"), QString());
    const QString chosen = Ui()->AskSaveFileName(start);
    // An empty name means nothing was chosen. It returns before the path, title or settings are
    // touched.
    if (chosen.isEmpty())
        return false;
    m_strPathName = chosen;
    m_strTitle = QFileInfo(chosen).fileName();
    StoreSettings();
    QString error;
    if (!OnSaveDocument(chosen, &error)) {
        Ui()->ShowMessage(error);
        return false;
    }
    return true;
}

bool CSymCoreDoc::OnFileSaveShared()
{
    if (!Ui())
        return false;
    // The shared documents folder as this platform writes paths; a fresh
    // install has none yet: the first save there makes it.
    const QString shared = CLocalPath::toSlashes(CAppEnvironment::CollapseBackslashes(
        CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString())
        + QStringLiteral("\\Documentos de Folionne")));
    QDir().mkpath(shared);
    const QString remembered = CLocalPath::toSlashes(CAppEnvironment::CollapseBackslashes(
        CAppEnvironment::GetProfileString(QStringLiteral("Application"), QStringLiteral("Document Path"), QString())));
    // The remembered folder is offered only if it lies inside the shared folder; otherwise the
    // dialog starts at the shared folder itself.
    const QString start = CLocalPath::startsWithFolder(remembered, shared) && !remembered.isEmpty() ? remembered : shared;
    const QString chosen = Ui()->AskSaveFileName(start);
    if (chosen.isEmpty())
        return false;
    m_strPathName = chosen;
    m_strTitle = QFileInfo(chosen).fileName();
    StoreSettings();
    QString error;
    if (!OnSaveDocument(chosen, &error)) {
        Ui()->ShowMessage(error);
        return false;
    }
    // Remembered only after a successful save inside the shared folder, so a save elsewhere does
    // not change where the next dialog opens.
    if (CLocalPath::startsWithFolder(chosen, shared))
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path"),
                                            QFileInfo(chosen).absolutePath());
    return true;
}

// True means the caller may go on and close. With unsaved changes and no Ui to ask, the answer is
// false, so the changes are not dropped silently.
bool CSymCoreDoc::SaveModified()
{
    if (!m_bModified)
        return true;
    if (!Ui())
        return false;
    const int answer = Ui()->AskSaveChanges(QStringLiteral("Guardar cambios en ") + m_strTitle + QLatin1Char('?'));
    // Answer 2 stops the closing, 7 goes on without saving, and any other value saves.
    if (answer == 2)
        return false;
    if (answer == 7)
        return true;
    // Closing waits for the save: a cancelled or failed save keeps the
    // document open with its changes.
    return OnFileSave();
}

// Rebuilds the whole list from the current application state, so repeated saves do not pile up
// records. The number given to each CInstructions tells the kinds apart. Word lists and zoom get a
// record only when there is something to store.
void CSymCoreDoc::StoreSettings()
{
    qDeleteAll(m_settings);
    m_settings.clear();
    const CAppContext& app = CAppContext::app();
    auto* edit = new CInstructions(1);
    edit->m_nValues[0] = app.editMode;
    m_settings.append(edit);
    auto* browser = new CInstructions(2);
    if (app.editMode == 1 || app.editMode == 2) {
        browser->m_nValues[0] = app.browserShown ? 1 : 0;
        // Stored the other way round from the flag: 1 means the second bar is hidden.
        browser->m_nValues[1] = app.secondBarShown ? 0 : 1;
        QString folder = m_strImportGraphicPath;
        const QString shared7 = CAppEnvironment::ResourceRoot(7);
        // A known root is replaced by a one-digit mark, so the stored folder does not depend on
        // where that root lies. With root "D:\Res", the folder "D:\Res\Animals" becomes
        // "7\Animals"; the fixed document path is shortened to "0" likewise.
        if (!shared7.isEmpty() && CLocalPath::startsWithFolder(folder, shared7))
            folder = QStringLiteral("7") + folder.mid(shared7.size());
        const QString fixed =
            CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString());
        if (!fixed.isEmpty() && CLocalPath::startsWithFolder(folder, fixed))
            folder = QStringLiteral("0") + folder.mid(fixed.size());
        browser->m_strInstrText[0] = folder;
    }
    m_settings.append(browser);
    auto* layout = new CInstructions(4);
    layout->m_nValues[0] = app.pageLayout;
    m_settings.append(layout);
    auto* spelling = new CInstructions(5);
    spelling->m_nValues[0] = app.markErrors;
    m_settings.append(spelling);
    if (!m_wordlistFiles.isEmpty()) {
        auto* lists = new CInstructions(3);
        const QString folder =
            CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QStringLiteral("C:\\"))
            + QStringLiteral("\\Lista de palabras");
        for (int i = 0; i < 2; ++i) {
            // value() gives an empty string past the end, so a document with one list leaves the
            // second slot blank.
            const QString f = m_wordlistFiles.value(i);
            if (f.isEmpty())
                continue;
            // A list inside the word list folder is stored by its relative name, the + 1 dropping
            // the separator. A list elsewhere keeps its full path behind the "*MQY*" mark, which
            // tells the two forms apart.
            if (CLocalPath::startsWithFolder(f, folder + QLatin1Char('\\')))
                lists->m_strInstrText[i] = f.mid(folder.size() + 1);
            else
                lists->m_strInstrText[i] = QStringLiteral("*MQY*") + f;
        }
        m_settings.append(lists);
    }
    if (app.zoom != 100.0) {
        auto* zoom = new CInstructions(8);
        zoom->m_nValues[0] = app.zoomSteps;
        m_settings.append(zoom);
    }
}

// m_strPathName and m_strTitle are left alone, so a later OnFileSave still goes to the document's
// own path.
bool CSymCoreDoc::AutoSave(const QString& path)
{
    StoreSettings();
    return OnSaveDocument(path);
}

// ---- undo

int CSymCoreDoc::SaveUndoState()
{
    if (m_bUndoSaved || !m_pMainSubDoc)
        return 0;
    const int maxLevel = CAppContext::app().maxUndoLevel;
    // Drops the oldest snapshot once the limit is passed. With a limit of 10 and position 11, the
    // first goes, the position becomes 10, and the new snapshot brings it back to 11.
    if (m_nUndoPos > maxLevel && !m_undoList.isEmpty()) {
        delete m_undoList.takeFirst();
        m_nUndoPos = maxLevel;
    }
    auto* snapshot = new CSubDocument;
    snapshot->CopyFrom(*m_pMainSubDoc, -1);
    for (const CGuide* g : m_guides) {
        auto* copy = new CGuide;
        copy->Assign(*g);
        snapshot->AddSnapshotGuide(copy);
    }
    snapshot->SetSnapshotPages(m_nCurrentPage, m_nPageCount, m_nPageNumberOffset);
    // Snapshots beyond the position are states that were undone. A new state replaces them, so
    // they can no longer be redone.
    while (m_undoList.size() > m_nUndoPos)
        delete m_undoList.takeLast();
    m_undoList.append(snapshot);
    ++m_nUndoPos;
    m_bUndoSaved = 1;
    return 1;
}

// Copies out of the snapshot instead of moving it, because the same entry may be restored again by
// a later undo or redo. The guides are copied for the same reason, since this document deletes its
// own.
void CSymCoreDoc::restoreSnapshot(int index)
{
    const CSubDocument* s = m_undoList.at(index);
    m_pMainSubDoc->DeleteContent();
    m_pMainSubDoc->CopyFrom(*s, -1);
    m_pMainSubDoc->SetDocument(this);
    m_pMainSubDoc->SetOwnerFrame(nullptr);
    // The copied frames must point to the live subdocument as their parent, not to the snapshot
    // they came from.
    for (CFrame* f : m_pMainSubDoc->Frames())
        f->SetParent(m_pMainSubDoc);
    qDeleteAll(m_guides);
    m_guides.clear();
    for (const CGuide* g : s->SnapshotGuides()) {
        auto* copy = new CGuide;
        copy->Assign(*g);
        m_guides.append(copy);
    }
    m_nPageCount = s->SnapshotPageCount();
    m_nPageNumberOffset = s->SnapshotPageNumberOffset();
    if (s->SnapshotPage() != m_nCurrentPage)
        m_nCurrentPage = s->SnapshotPage();
    // Must follow the restored page count, which decides how many page tops are built.
    ComputePageBreaks();
}

int CSymCoreDoc::Undo()
{
    if (m_nUndoPos <= 1 || !m_pMainSubDoc)
        return 0;
    // Keeps the current state so that Redo can return to it. With A and B stored, position 2 and
    // an unsaved state C, this stores C at position 3; the position then drops to 2 and index 1,
    // B, is restored. Redo then restores index 2, C.
    SaveUndoState();
    --m_nUndoPos;
    restoreSnapshot(m_nUndoPos - 1);
    return 1;
}

int CSymCoreDoc::Redo()
{
    const int i = m_nUndoPos;
    if (i >= m_undoList.size() || !m_pMainSubDoc)
        return 0;
    ++m_nUndoPos;
    restoreSnapshot(i);
    return 1;
}

// ---- commands

bool CSymCoreDoc::ApplyRememberedChoice(CPicsWord* word, const QString& text)
{
    if (!CAppContext::app().rememberChoices || !word || !word->Paragraph() || !word->Paragraph()->PictureMode())
        return false;
    QString t = text;
    while (!t.isEmpty() && QStringLiteral(" .,?!;:").contains(t.back()))
        t.chop(1);
    for (int i = 0; i < m_pChoiceList->Count(); ++i) {
        if (m_pChoiceList->At(i).m_strWord == t) {
            word->SetCurrentChoice(m_pChoiceList->At(i).m_nChoice);
            return word->CurrentChoice() == -1;
        }
    }
    return false;
}

// Writes the remembered choices into the word list files. A choice of -1 copies the entry's
// pictures, a positive one becomes the default, and 0 changes no entry.
void CSymCoreDoc::OnSaveSymbolOptions()
{
    CWordlists service;
    if (m_wordlistFiles.size() == 1) {
        for (int i = 0; i < m_pChoiceList->Count(); ++i) {
            const CWordlistEntry& e = m_pChoiceList->At(i);
            if (e.m_nChoice == -1)
                service.CopyEntryPictures(e.m_strWord, *m_pWordlist);
            else if (e.m_nChoice > 0)
                service.MakeChoiceDefault(e.m_strWord, e.m_nChoice, *m_pWordlist);
        }
        service.WriteWordlist(m_wordlistFiles.first(), *m_pWordlist);
        return;
    }
    if (m_wordlistFiles.size() < 2)
        return;
    // OnNewDocument reads both files into the single m_pWordlist, so each file is read again into
    // its own list here and a change goes back to the file that holds the word.
    CWordlist lists[2];
    bool changed[2] = {false, false};
    for (int k = 0; k < 2; ++k)
        service.ReadWordlist(m_wordlistFiles.at(k), lists[k], m_pDocWordlist.get());
    for (int i = 0; i < m_pChoiceList->Count(); ++i) {
        const CWordlistEntry& e = m_pChoiceList->At(i);
        int h = -1, l = 100;
        const bool in0 = service.FindWord(e.m_strWord, -2, lists[0], &h, &l) >= 0;
        const bool in1 = service.FindWord(e.m_strWord, -2, lists[1], &h, &l) >= 0;
        // A word found in both lists or in neither has no single file to receive the change, so it
        // is skipped.
        if (in0 == in1)
            continue;
        const int k = in0 ? 0 : 1;
        if (e.m_nChoice == -1)
            service.CopyEntryPictures(e.m_strWord, lists[k]);
        else if (e.m_nChoice > 0)
            service.MakeChoiceDefault(e.m_strWord, e.m_nChoice, lists[k]);
        changed[k] = true;
    }
    for (int k = 0; k < 2; ++k)
        if (changed[k])
            service.WriteWordlist(m_wordlistFiles.at(k), lists[k]);
}

// Tests whether a cell side leaves room for its corners, spacing and border at both ends. With
// radius 20, space 4, border 2 and thickness 1, m is 23 and the side must exceed 46.
bool CSymCoreDoc::CellSideLargeEnough(int side, int radius, int space, int border, int thickness, int* fittingRadius)
{
    const int m = (radius / 2 < space ? space * 3 / 2 : radius) + border + thickness;
    if (side > 2 * m)
        return true;
    // Set only when the test fails. For side 40 in the same example it gives (40 - 10) / 2 = 15. A
    // very small side gives a negative value: side 6 yields -2.
    if (fittingRadius)
        *fittingRadius = (side - (2 * (border + thickness) + 4)) / 2;
    return false;
}
