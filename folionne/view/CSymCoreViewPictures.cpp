/*
 * Puts picture files into words and frames of the page, and recolours the metafile already
 * selected there. A dropped or chosen file goes through PlaceChosenPicture, which tries the frame
 * under the point with PlaceBrowserPicture, and that one with PlacePictureInFrame, before a new
 * picture frame is made. A picture given to a word with text is also remembered in the document's
 * word lists. For recolouring, the palette holds off input while it is open, and
 * RecolourSelectedPictures writes a new file before the word is pointed at it.
 */
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGraphicBrowserDlg.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CWordlist.h"
#include "CWordlists.h"
#include "CWordlistEntry.h"

#include <QDateTime>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

namespace {

// Both endings are four characters long with their dot, which is the length RecolouredPictureName
// cuts off.
bool isMetafileName(const QString& path)
{
    return path.endsWith(QLatin1String(".emf"), Qt::CaseInsensitive)
           || path.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive);
}

} // namespace

// No separator is put in here, so the temporary folder's path has to bring its own for this to be
// a folder inside it.
QString CSymCoreView::RecolouredPictureFolder()
{
    return CAppEnvironment::GetTempFolder() + QStringLiteral("painted emfs");
}

QString CSymCoreView::RecolouredPictureName(const QString& folder, const QString& pictureFile, const QDateTime& when)
{
    // The picture's name, the time with every field at its full width (so
    // that no two times give the same digits), and a number when a file of
    // that name is already there: a second recolouring within the same
    // second never writes over the first one's file.
    // A stored reference names its folders with backslashes.
    QString base = QFileInfo(CLocalPath::toSlashes(pictureFile)).fileName();
    // Takes off the dot and a three-letter ending, so "house.wmf" leaves "house". The name has to
    // have such an ending, which SelectedMetafilePicture makes sure of for
    // RecolourSelectedPictures.
    base.chop(4);
    const QString stem = base + when.toString(QStringLiteral("yyyyMMddhhmmss"));
    const QDir dir(folder);
    QString name = stem + QStringLiteral(".emf");
    // The first name has no number and the next ones end in -2, -3 and so on. Nothing is created
    // here, so the name is only taken once the caller has written the file.
    for (int n = 2; dir.exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".emf");
    return name;
}

// Finds the picture the palette works on: the one at position 0 of the frame's first word when the
// frame is in a picture mode, otherwise of a word in its text. The word handed back is set to null
// first and filled only on success, so a caller can't be left with an old one.
CGraphic* CSymCoreView::SelectedMetafilePicture(CPicsWord** wordOut) const
{
    if (wordOut)
        *wordOut = nullptr;
    if (!m_pTracker || !m_pDoc || !m_pTracker->Content())
        return nullptr;
    CSubDocument* frameText = m_pTracker->Content();
    CPicsWord* word = nullptr;
    if (m_pTracker->PictureMode()) {
        CParagraph* first = frameText->GetParagraph(0);
        word = first ? first->GetWord(0) : nullptr;
    } else {
        CSubDocument* sub = m_pCurSubDoc ? m_pCurSubDoc : frameText;
        const CTextPos& at = sub->IsSelectionEmpty() ? sub->Cursor() : sub->SelectionStart();
        CParagraph* para = frameText->GetParagraph(at.m_nPara);
        word = para ? para->GetWord(at.m_nWord) : nullptr;
    }
    if (!word)
        return nullptr;
    for (CGraphic* g : word->Graphics()) {
        if (g->m_nPosition == 0) {
            // The picture at position 0 decides alone: if it is not a metafile the search ends,
            // even when the word has others that are. This also keeps the palette from opening for
            // such a word.
            if (!isMetafileName(g->m_strPath))
                return nullptr;
            if (wordOut)
                *wordOut = word;
            return g;
        }
    }
    return nullptr;
}

int CSymCoreView::RecolourSelectedPictures()
{
    // Input is turned on here as well because CloseColoursPalette returns early, without touching
    // it, when there is no palette.
    CAppContext::app().inputEnabled = true;
    CloseColoursPalette();
    CPicsWord* word = nullptr;
    CGraphic* picture = SelectedMetafilePicture(&word);
    if (!picture)
        return 0;

    // Resolved while the picture still has its old path, since that is the file the new one is
    // made from.
    const QString source = CAppEnvironment::ResolvePicturePath(picture->m_strPath, picture->m_nColourMode);
    const QString folder = RecolouredPictureFolder();
    // The folder is made, and the file written, before the picture is
    // pointed at it: a picture never ends up naming a file that is not
    // there.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        tellPerson(QStringLiteral("No se puede crear la carpeta de los dibujos coloreados:\n%1")
                       .arg(QDir::toNativeSeparators(folder)));
        return 0;
    }
    const QString target = folder + QLatin1Char('/')
                           + RecolouredPictureName(folder, picture->m_strPath, QDateTime::currentDateTime());
    CColourList* colours = picture->m_colourMap.isEmpty() ? nullptr : &picture->m_colourMap;
    // Heights count 1440 to the inch and the line class is asked for in hundredths of an inch: 720
    // becomes 50.
    const int lineClass = CMetaDataList::WmfLineClass(picture->m_rect.Height() * 100 / 1440);
    // The picture holds the new name here only while the file is written. It is cleared before the
    // result is looked at, so a failed save leaves nothing behind.
    picture->m_strGraphicText[0] = target;
    QString error;
    const int written = CMetaDataList::SaveRecolouredMetafile(target, source, lineClass, 0xFFFFFF,
                                                              qMax(0, picture->m_crColour), colours, false,
                                                              picture->m_nSkinTone, &error);
    picture->m_strGraphicText[0].clear();
    if (!written) {
        tellPerson(QStringLiteral("No se puede guardar el dibujo coloreado:\n%1\n%2")
                       .arg(QDir::toNativeSeparators(target), error));
        return 0;
    }

    if (!m_pTracker->PictureMode()) {
        picture->m_strPath = target;
        // The chosen colours went into the new file, so the map starts empty for the next
        // recolouring. It can't be cleared earlier, because the save reads it through the colours
        // pointer.
        picture->m_colourMap.clear();
        // Built after the path has changed, so the word is remembered with the recoloured file and
        // not with its source.
        QList<CWordlists::Picture> pictures;
        for (const CGraphic* g : word->Graphics())
            pictures.append({g->m_strPath, g->m_nPosition, g->m_crColour});
        if (m_pDoc->m_pDocWordlist) {
            CWordlists service;
            service.RememberWordPictures(word->GetText(), pictures, true, m_pDoc->m_pWordlist.get(),
                                         m_pDoc->m_pDocLookupList.get(), *m_pDoc->m_pDocWordlist);
        }
    }
    saveUndo();
    if (viewport())
        viewport()->update();
    Refresh();
    return 0;
}

bool CSymCoreView::IsColoursPaletteOpen() const
{
    return m_pColoursPalette && m_pColoursPalette->isVisible();
}

// Opens at most one palette, and only when a metafile is selected and a maker for the palette has
// been set. Input then stays off until CloseColoursPalette or RecolourSelectedPictures turns it
// on.
void CSymCoreView::OnShowColoursPalette()
{
    if (m_pColoursPalette || !makeColoursPalette || !SelectedMetafilePicture())
        return;
    QWidget* palette = makeColoursPalette(this);
    if (!palette)
        return;
    m_pColoursPalette = palette;
    // Closing the palette also deletes it, so nothing here may use it after close().
    palette->setAttribute(Qt::WA_DeleteOnClose);
    // The page takes no editing while the colours are chosen.
    CAppContext::app().inputEnabled = false;
    palette->show();
    palette->raise();
}

void CSymCoreView::CloseColoursPalette()
{
    QWidget* palette = m_pColoursPalette.data();
    if (!palette)
        return;
    // Forgotten before it is closed, so that a call that comes back here during the closing finds
    // no palette and returns.
    m_pColoursPalette = nullptr;
    CAppContext::app().inputEnabled = true;
    palette->close();
    Refresh();
}

// Drops the low three bits of each channel, so close shades count as one colour. Red 255, green
// 100, blue 7 become F8, 60 and 00, giving 0x0060F8.
int CSymCoreView::PickedColour(QRgb pixel)
{
    // Each channel to five bits, as 0x00BBGGRR.
    return (qRed(pixel) & 0xF8) | (qGreen(pixel) & 0xF8) << 8 | (qBlue(pixel) & 0xF8) << 16;
}

// Takes the colour from the view as it is drawn at that point, not from the picture's file. The
// point is in the viewport's coordinates.
void CSymCoreView::pickColour(QPoint device)
{
    const QImage shown = viewport()->grab(QRect(device, QSize(1, 1))).toImage();
    if (shown.isNull() || !colourPicked)
        return;
    colourPicked(PickedColour(shown.pixel(0, 0)));
}

// Stores the word's pictures in the word lists, then looks up which entry shows the main one and
// makes that entry the word's choice. The word must still be alive, so this has to run before any
// layout that may remake the words.
void CSymCoreView::RememberPlacedPicture(CSubDocument* sub, CPicsWord* word)
{
    if (!m_pDoc || !sub || !word || word->Graphics().isEmpty() || !m_pDoc->m_pDocWordlist || !m_pDoc->m_pWordlist)
        return;
    QList<CWordlists::Picture> pictures;
    for (const CGraphic* g : std::as_const(word->Graphics()))
        pictures.append({g->m_strPath, g->m_nPosition, g->m_crColour});
    CWordlists service;
    service.RememberWordPictures(word->GetText(), pictures, true, m_pDoc->m_pWordlist.get(),
                                 m_pDoc->m_pDocLookupList.get(), *m_pDoc->m_pDocWordlist);
    // The entry of the main list that shows this picture (new, or one that
    // was there already) is the word's choice.
    QString mainPicture;
    // Only the file name is kept, because the entries below are compared by name without regard to
    // folder or case.
    for (const CGraphic* g : std::as_const(word->Graphics()))
        if (g->m_nPosition == 0)
            mainPicture = QFileInfo(CLocalPath::toSlashes(g->m_strPath)).fileName();
    const CWordlist& list = *m_pDoc->m_pWordlist;
    int highest = -1, lowest = 100;
    const int first = service.FindWord(word->GetText(), -2, list, &highest, &lowest);
    if (first < 0 || mainPicture.isEmpty())
        return;
    const QString key = list.At(first).m_strWord;
    int choice = -1;
    // Walks on from the first entry found for as long as the word stays the same. If several
    // entries show this picture, the last one gives the choice.
    for (int i = first; i < list.Count() && list.At(i).m_strWord == key; ++i) {
        const QString entryPicture = QFileInfo(CLocalPath::toSlashes(CWordlists::GetEntryPicture(i, list))).fileName();
        if (entryPicture.compare(mainPicture, Qt::CaseInsensitive) == 0)
            choice = list.At(i).m_nChoice;
    }
    // With no matching entry the word keeps the choice it had, but its pictures have already been
    // stored above.
    if (choice < 0)
        return;
    // The choice is set on the word first because the remembered entry is filled from the word.
    word->SetCurrentChoice(choice);
    word->SetPictureChoices(sub->PictureChoices(word->GetText(), highest, list, -1));
    CWordlistEntry remembered;
    sub->FillEntryFromWord(remembered, word);
    m_pDoc->m_pChoiceList->ReplaceOrInsert(remembered);
}

// Strips blanks and marks from both ends but keeps those inside: "Hi, Ana! " gives "Hi, Ana". A
// word of marks alone gives an empty text, and so counts as no text when a frame is to be filled.
QString CSymCoreView::PlacedWordText(const CPicsWord* word)
{
    static const QString marks = QStringLiteral(" \r\t.,!?");
    QString text = word ? word->GetText() : QString();
    while (!text.isEmpty() && marks.contains(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && marks.contains(text.back()))
        text.chop(1);
    return text;
}

int CSymCoreView::placedPictureColour(const CSubDocument* sub) const
{
    if (CAppContext::app().useWordlistColours && sub)
        return sub->CurrentGraphicColour();
    return CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Color Frame(T)"), 0);
}

namespace {

// Frames that can't take a picture. One already filled by a picture is not among them, so its
// picture can be replaced. Both placing methods use the frame's content unchecked after this test.
bool refusesPicture(const CFrame* f)
{
    return !f || !f->Content() || f->PictureMode() == CFrame::PictureFile || f->HasChildren() || !f->RotatedFile().isEmpty()
           || f->IsLine();
}

} // namespace

// Makes the picture the whole content of the frame. The frame must hold a single paragraph with a
// single word, and that word must have no text unless a picture already fills the frame. Nothing
// is changed when it returns false.
bool CSymCoreView::PlacePictureInFrame(CFrame* frame, const QString& path)
{
    if (!m_pDoc || refusesPicture(frame) || path.isEmpty())
        return false;
    CSubDocument* sub = frame->Content();
    const QString text = PlacedWordText(wordAtCursor(sub));
    if ((!text.isEmpty() && frame->PictureMode() != CFrame::FilledByPicture) || sub->Paragraphs().size() != 1
        || sub->Paragraphs().first()->Words().size() != 1)
        return false;
    CParagraph* para = sub->Paragraphs().first();
    CPicsWord* word = para->Words().first();
    word->ClearGraphics();
    frame->SetVerticalAlignment(0);
    // The frame's height is only a first size; FitPicture sets the final one once the text area is
    // known.
    word->AppendGraphic(word->AddGraphic(frame->Height(), 0, path, false, placedPictureColour(sub)));
    frame->SetPictureMode(CFrame::FilledByPicture);
    para->SetPictureMode(1);
    word->SetPictureOnly(1);
    sub->FormatWords(sub->Width());
    word->Measure();
    frame->SetSelectionState(2);
    SelectFrame(frame);
    // The picture keeps its own shape inside the frame's text area.
    int offset[2] = {}, size[2] = {};
    frame->GetTextArea(offset, size);
    frame->FitPicture(size[0], size[1]);
    m_pDoc->SetModifiedFlag(true);
    return true;
}

// Gives the picture to the word at the caret when the frame's text is being written in, and fills
// the frame when there is no text or a picture fills it already. A frame with text that is
// selected as a whole takes nothing, so PlaceChosenPicture goes on to make a new frame.
bool CSymCoreView::PlaceBrowserPicture(CFrame* frame, const QString& path)
{
    if (!m_pDoc || refusesPicture(frame) || path.isEmpty())
        return false;
    CSubDocument* sub = frame->Content();
    CPicsWord* word = wordAtCursor(sub);
    const QString text = PlacedWordText(word);
    bool placed = false;
    if (word && !text.isEmpty() && sub->OwnerFrame() && sub->OwnerFrame()->SelectionState() == 1) {
        // The word at the caret shows the picture, and the word typed again
        // finds it.
        word->ClearGraphics();
        if (word->GraphicSize() <= 0)
            word->SetGraphicSizeValue(
                CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size Frame(T)"), 907));
        word->AppendGraphic(word->AddGraphic(word->GraphicSize(), 0, path, false, placedPictureColour(sub)));
        word->Measure();
        // Remembered before the layout: refitting the frame may make its
        // words again, and this one with them.
        RememberPlacedPicture(sub, word);
        sub->FormatWords(sub->Width());
        sub->LayoutAndGrowFrame(0, 0);
        m_pDoc->SetModifiedFlag(true);
        placed = true;
    }
    // An empty frame, or one filled by a picture before, is filled by this
    // one; it answers for the whole placing.
    if (text.isEmpty() || frame->PictureMode() == CFrame::FilledByPicture)
        placed = PlacePictureInFrame(frame, path);
    return placed;
}

CFrame* CSymCoreView::PlaceChosenPicture(const QString& path, QPoint device)
{
    if (!m_pDoc || !QFileInfo::exists(path))
        return nullptr;
    CFrame* under = FrameAt(device);
    if (under && under->IsContentLocked())
        return nullptr;
    // Saved after the refusals above, so a placing that is turned down adds no undo step.
    m_pDoc->SaveUndoState();
    m_pDoc->RegisterPlacedPicture(path);
    CFrame* placed = nullptr;
    if (under && (under->IsPlainFrame() || under->PictureMode() == CFrame::FilledByPicture)) {
        // The press on a frame makes it the one selected; a plain frame
        // picked with nothing selected has its text written, the caret
        // where the picture is let go.
        const bool nothingSelected = m_listSelFrames.isEmpty();
        SelectFrame(under);
        if (under->IsPlainFrame() && (nothingSelected || under->SelectionState() == 1))
            enterFrameText(under, device);
        bool took = PlaceBrowserPicture(under, path);
        // Frames under the same parent with the same link number, 0 or more, get the picture too.
        // The call stands before the "or" so that each copy is tried even when an earlier one has
        // already taken it.
        if (under->LinkId() >= 0 && under->Parent())
            for (CFrame* copy : std::as_const(under->Parent()->Frames()))
                if (copy != under && copy->LinkId() == under->LinkId())
                    took = PlaceBrowserPicture(copy, path) || took;
        if (took) {
            // Filling a copy selects that copy, so the frame under the pointer is selected again.
            SelectFrame(under);
            placed = under;
        }
    }
    if (!placed)
        placed = newPictureFrame(path, device);
    saveUndo();
    setFocus();
    Refresh();
    return placed;
}

// An empty answer means the drag is not a picture from the panel, and the three drag events below
// turn it down on that.
QString CSymCoreView::DroppedPicturePath(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(CGraphicBrowserDlg::DragMimeType()))
        return QString();
    return QString::fromUtf8(mime->data(CGraphicBrowserDlg::DragMimeType()));
}

void CSymCoreView::dragEnterEvent(QDragEnterEvent* event)
{
    // Pictures dragged from the picture panel; anything else (files) is
    // the window's.
    if (m_pDoc && !m_pSpellDlg && !DroppedPicturePath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSymCoreView::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_pDoc && !m_pSpellDlg && !DroppedPicturePath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CSymCoreView::dropEvent(QDropEvent* event)
{
    const QString stored = DroppedPicturePath(event->mimeData());
    if (!m_pDoc || m_pSpellDlg || stored.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The picture is placed where it is let go, as a click after choosing
    // it would place it.
    CAppContext& app = CAppContext::app();
    // A picture or frame waiting for a click is called off before the file is looked for, so even
    // a drop whose file is missing ends it.
    app.pendingPicture = false;
    app.pendingPicturePath.clear();
    app.frameDrawing = false;
    const QString path = CLocalPath::find(stored);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        tellPerson(QStringLiteral("No se ha encontrado el fichero ") + stored + QLatin1Char('.'));
        return;
    }
    setFocus();
    PlaceChosenPicture(path, event->position().toPoint());
}
