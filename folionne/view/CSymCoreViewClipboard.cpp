// The page view's clipboard commands: frames cut, copied and pasted inside
// the program, text to and from other programs, the selected frame copied
// out as a picture and pictures pasted in as files; deleting frames.
#include "CSymCoreView.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CPictureLibrary.h"
#include "CProgramClipboard.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>

#include <cmath>

namespace {

// These messages hold accented letters as UTF-8 bytes, so they must go through QString::fromUtf8
// when shown; fromLatin1 would garble them.
const char* const MasterNotCopied = "No se puede copiar o duplicar un elemento maestro.";
const char* const ImportedNotPasted =
    "No se puede copiar un gráfico importado de un documento a otro. Vuelva a importar el gráfico.";
const char* const DeleteAllFrames = "¿Está seguro de que desea borrar todos estos marcos?";
const char* const DeleteMaster =
    "Este es un elemento maestro y se borrará de todas las páginas. ¿Desea continuar?";

// Pictures pasted in this run, for their file names.
int& pasteCount()
{
    // Starts at 0 and lives as long as the process, shared by all documents. It is handed out by
    // reference so that PastedPictureName can count it up.
    static int count = 0;
    return count;
}

bool isImportedPicture(const CGraphic* g)
{
    // A path that begins with "ref", in upper or lower case, marks an imported picture; a null
    // graphic gives false.
    return g && g->m_strPath.startsWith(QLatin1String("ref"), Qt::CaseInsensitive);
}

// Whether a frame shows a picture that its document carries.
bool holdsImportedPicture(const CFrame* f)
{
    // For a frame with children the answer comes from the children alone, by recursion, and the
    // search stops at the first hit.
    if (f->HasChildren() && f->Content()) {
        for (const CFrame* c : f->Content()->Frames())
            if (holdsImportedPicture(c))
                return true;
        return false;
    }
    const CSubDocument* sub = f->Content();
    if (!sub || sub->Paragraphs().isEmpty())
        return false;
    // In picture mode only the first graphic of the first word is looked at; in a text frame, the
    // first graphic of each word.
    if (f->PictureMode()) {
        const CParagraph* p = sub->Paragraphs().first();
        return !p->Words().isEmpty() && !p->Words().first()->Graphics().isEmpty()
               && isImportedPicture(p->Words().first()->Graphics().first());
    }
    for (const CParagraph* p : sub->Paragraphs())
        for (const CPicsWord* w : p->Words())
            if (!w->Graphics().isEmpty() && isImportedPicture(w->Graphics().first()))
                return true;
    return false;
}

} // namespace

// The askYesNo hook, when set, answers instead of the message box. In the box only Yes counts as
// consent, so closing it means no.
bool CSymCoreView::askYesNoQuestion(const QString& text)
{
    if (askYesNo)
        return askYesNo(text);
    return QMessageBox::question(this, QStringLiteral("Folionne"), text, QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

void CSymCoreView::tellPerson(const QString& text)
{
    if (showMessage)
        showMessage(text);
    else
        QMessageBox::information(this, QStringLiteral("Folionne"), text);
}

// Decides whether copy and cut act on whole frames or on the selected text: edit mode 2, or a
// tracked frame in selection state 2, means frames.
bool CSymCoreView::IsFrameCommand() const
{
    return EditMode() == 2 || (m_pTracker && m_pTracker->SelectionState() == 2);
}

QString CSymCoreView::SelectedText() const
{
    return selectedPieces(nullptr);
}

// Walks the runs from the selection's start to its end and cuts out the part of each that lies
// between. Whatever is added to the text is also appended to pieces when given, so the pieces
// joined in order equal the returned text; OnEditPaste relies on this when it types pieces instead
// of the text.
QString CSymCoreView::selectedPieces(QList<CProgramClipboard::StyledPiece>* pieces) const
{
    const CSubDocument* sub = m_pCurSubDoc;
    if (!sub || sub->IsSelectionEmpty())
        return QString();
    CTextPos a = sub->SelectionStart(), b = sub->SelectionEnd();
    // A selection extended backwards has its end first. Only the local copies are swapped; the
    // sub-document keeps its ends as they are.
    if (a.IsAfter(b))
        std::swap(a, b);
    // A range that starts at the end of a paragraph starts at the next one.
    if (sub->IsAtParagraphEnd(a) && !sub->IsAtParagraphStart(a) && a.m_nPara + 1 < sub->Paragraphs().size()) {
        a.m_nPara += 1;
        a.m_nWord = a.m_nRun = a.m_nChar = 0;
    }
    // Moving the start to the next paragraph can bring it up to the end: from the end of paragraph
    // 2 to the start of paragraph 3 only the break was selected, and it is returned as a lone
    // carriage return.
    if (a.IsEqual(b) || a.IsAfter(b)) {
        if (pieces)
            pieces->append({QStringLiteral("\r"), false, {}, 0, 0});
        return QStringLiteral("\r");
    }
    QString text;
    const bool several = a.m_nPara != b.m_nPara;
    for (int pi = a.m_nPara; pi <= b.m_nPara && pi < sub->Paragraphs().size(); ++pi) {
        const CParagraph* p = sub->Paragraphs().at(pi);
        for (int wi = 0; wi < p->Words().size(); ++wi) {
            const CPicsWord* w = p->Words().at(wi);
            for (int ri = 0; ri < w->Runs().size(); ++ri) {
                CTextPos here;
                here.m_nPara = pi;
                here.m_nWord = wi;
                here.m_nRun = ri;
                const CText* r = w->Runs().at(ri);
                const QString& run = r->m_strText;
                CTextPos start = here, end = here;
                end.m_nChar = int(run.size());
                // Skips runs wholly outside the range. A run that only touches an end may pass
                // here, but its cut is empty and the length check below drops it.
                if (end.IsBefore(a) || start.IsAfter(b))
                    continue;
                // Only the runs holding an end are cut: with both ends in the run "mundo", at 1
                // and 4, mid(1, 3) gives "und". Other runs are taken whole.
                const int from = a.IsSameRun(here) ? a.m_nChar : 0;
                const int to = b.IsSameRun(here) ? b.m_nChar : int(run.size());
                if (to > from) {
                    text += run.mid(from, to - from);
                    if (pieces)
                        pieces->append({run.mid(from, to - from), true, r->m_logFont, r->m_crColour, r->m_bShadow});
                }
            }
        }
        // Over several paragraphs each one ends with a break, the last included: "uno" and "dos"
        // give "uno\r\ndos\r\n". A range within one paragraph gets none.
        if (several) {
            text += QStringLiteral("\r\n");
            if (pieces)
                pieces->append({QStringLiteral("\r\n"), false, {}, 0, 0});
        }
    }
    return text;
}

// Returns true only when the copies are in the program's clipboard and the mark is on the
// system's. OnEditCut deletes on that answer alone.
bool CSymCoreView::copyFrames()
{
    QList<CFrame*> sources;
    if (m_pTracker)
        sources << m_pTracker;
    // The tracked frame may be in the selection list too; without this check it would be copied
    // twice.
    for (CFrame* f : m_listSelFrames)
        if (!sources.contains(f))
            sources << f;
    if (sources.isEmpty())
        return false;
    for (const CFrame* f : sources) {
        // One linked frame refuses the whole copy. The test runs before any copy is made, so the
        // clipboard keeps what it held.
        if (f->LinkId() >= 0) {
            tellPerson(QString::fromUtf8(MasterNotCopied));
            return false;
        }
    }
    // Every selected frame is copied, the tracked one first: a cut takes
    // exactly what it deletes.
    QList<CFrame*> copies;
    QList<int> pageTops;
    for (const CFrame* f : sources) {
        auto* copy = new CFrame;
        copy->CopyFrom(*f, -1);
        // The copied content must name the copy as its owner, not the source. The copy has no
        // parent while it is on the clipboard; PasteFrame makes further copies and gives those
        // one.
        copy->Content()->SetOwnerFrame(copy);
        copy->SetParent(nullptr);
        copies << copy;
        // Kept at the same index as its frame, so that PasteFrame can work out how far the frame
        // lay below the top of its page.
        pageTops << GetPageTop(f->Page() - 1);
    }
    CProgramClipboard& clip = CProgramClipboard::Instance();
    clip.SetFrames(copies, pageTops, m_pDoc->m_strDocId);
    // With this empty, text found on the system clipboard later cannot match an earlier copy and
    // take over its styled pieces.
    clip.m_strClipText.clear();
    auto* mime = new QMimeData;
    // Only a mark goes to the system clipboard; the frames themselves stay in the program.
    // QClipboard takes ownership of the mime object.
    mime->setData(QString::fromLatin1(CProgramClipboard::FramesMimeType()), clip.Mark());
    QGuiApplication::clipboard()->setMimeData(mime);
    return true;
}

void CSymCoreView::OnEditCopy()
{
    if (!m_pDoc)
        return;
    if (IsFrameCommand()) {
        copyFrames();
        return;
    }
    if (!m_pCurSubDoc || m_pCurSubDoc->IsSelectionEmpty())
        return;
    CProgramClipboard& clip = CProgramClipboard::Instance();
    // Frames are dropped when text is copied, otherwise a later paste could still bring them back.
    clip.ClearFrames();
    clip.m_styledText.clear();
    clip.m_strClipText = selectedPieces(&clip.m_styledText);
    QGuiApplication::clipboard()->setText(clip.m_strClipText);
}

void CSymCoreView::OnEditCut()
{
    if (!m_pDoc)
        return;
    if (IsFrameCommand()) {
        // Nothing is deleted that could not be copied.
        if ((m_pTracker || !m_listSelFrames.isEmpty()) && copyFrames())
            DeleteSelectedFrames();
        return;
    }
    if (m_pCurSubDoc && !m_pCurSubDoc->IsSelectionEmpty()) {
        // The copy must come first, as it reads the selection that the next call removes.
        OnEditCopy();
        DeleteSelectedText();
    }
}

void CSymCoreView::OnEditPaste()
{
    if (!m_pDoc)
        return;
    m_pDoc->SetModifiedFlag(true);
    CProgramClipboard& clip = CProgramClipboard::Instance();
    // Without a tracked frame there is no text to type into, so only frames are pasted here.
    if (!m_pTracker) {
        if (clip.HasFrames()) {
            PasteFrame();
            saveUndo();
        }
        return;
    }
    if (m_pCurSubDoc && !m_pCurSubDoc->IsSelectionEmpty())
        DeleteSelectedText();
    else
        m_pDoc->SaveUndoState();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The mark tells whether the system clipboard still holds the frames copied here. Once another
    // program has copied something it no longer matches, and text from there can be typed in.
    const bool ownFrames = clip.HasFrames() && mime
                           && mime->data(QString::fromLatin1(CProgramClipboard::FramesMimeType())) == clip.Mark();
    const QString text = mime && mime->hasText() ? mime->text() : QString();
    if (!ownFrames && !text.isEmpty() && m_pTracker->IsPlainFrame() && m_pTracker->SelectionState() == 1
        && EditMode() != 2 && m_pCurSubDoc && m_pCurSubDoc->OwnerFrame() == m_pTracker) {
        // Text from the clipboard is typed in: its words are completed and
        // get their pictures as typed words do. The program's own text,
        // while the clipboard still holds it, takes back the fonts and
        // colours it had, piece by piece.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QList<CProgramClipboard::StyledPiece> pieces;
        // Styled pieces are used only while the clipboard text is exactly what this program last
        // copied; any other text becomes one piece without a format.
        if (text == clip.m_strClipText && !clip.m_styledText.isEmpty())
            pieces = clip.m_styledText;
        else
            pieces.append({text, false, {}, 0, 0});
        for (const CProgramClipboard::StyledPiece& piece : std::as_const(pieces)) {
            CSubDocument* sub = m_pCurSubDoc;
            // A copy, not a reference: it must stay where the piece begins while ProcessChar moves
            // the caret.
            CTextPos start = sub->Cursor();
            for (QChar ch : piece.text) {
                // Line feeds are dropped, so a "\r\n" reaches ProcessChar as one carriage return
                // and not as two characters.
                if (ch.unicode() == 10)
                    continue;
                ProcessChar(ch);
            }
            // Fetched again in case typing changed the current sub-document.
            sub = m_pCurSubDoc;
            CTextPos end = sub->Cursor();
            if (piece.styled && start.IsBefore(end)) {
                CTextFormatRequest format;
                format.font = piece.font;
                // Bold is derived from the font's weight: 700 counts as bold, 400 does not.
                format.bold = piece.font.lfWeight >= 600;
                format.italic = piece.font.lfItalic != 0;
                format.underline = piece.font.lfUnderline != 0;
                format.height = piece.font.lfHeight;
                format.faceName = piece.font.lfFaceName;
                format.colour = piece.colour;
                format.shadow = piece.shadow;
                // All the changed flags are set because a piece carries a whole format, not one
                // altered attribute.
                format.boldChanged = format.italicChanged = format.underlineChanged = true;
                format.heightChanged = format.faceChanged = format.colourChanged = format.shadowChanged = true;
                sub->FormatRange(format, start, end);
                // The caret is put back at the piece's end and clamped, because the next piece
                // takes its start from there.
                sub->SetCursor(end);
                sub->ClampPosition(sub->Cursor());
            }
        }
        QGuiApplication::restoreOverrideCursor();
        m_pCurSubDoc->FormatWords(m_pCurSubDoc->Width());
        m_pCurSubDoc->LayoutParagraphs(0, 0);
        Refresh();
        saveUndo();
        return;
    }
    if (clip.HasFrames()) {
        PasteFrame();
        saveUndo();
    }
}

int CSymCoreView::ShownPage() const
{
    // In page layout 3 the current number counts spreads: 1 is page 1 alone, 2 begins with page 2,
    // and 3 with page 4 (2 * 3 - 2).
    if (PageLayout() == 3)
        return m_nCurPage == 1 ? 1 : 2 * m_nCurPage - 2;
    return m_nCurPage;
}

// Adds fresh copies of the clipboard's frames to the main sub-document, so the same frames can be
// pasted again. It does not save the undo state; OnEditPaste does that after the call.
void CSymCoreView::PasteFrame()
{
    CProgramClipboard& clip = CProgramClipboard::Instance();
    if (!m_pDoc || !clip.HasFrames())
        return;
    const bool sameDocument = clip.SourceDocId() == m_pDoc->m_strDocId;
    if (!sameDocument) {
        // All frames are checked before any is added, so a refusal leaves no half-finished paste
        // behind.
        for (const CFrame* f : clip.Frames()) {
            if (holdsImportedPicture(f)) {
                tellPerson(QString::fromUtf8(ImportedNotPasted));
                return;
            }
        }
    }
    const int shown = ShownPage();
    const CFrame* first = clip.Frames().first();
    // A copy pasted on its source's page would lie exactly over it, so it is moved 500 units right
    // and down. On another page, or in another document, no shift is needed.
    const int offset = sameDocument && (first->Page() == shown || first->Page() == 10000) ? 500 : 0;
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    QList<CFrame*> pasted;
    for (int i = 0; i < clip.Frames().size(); ++i) {
        const CFrame* source = clip.Frames().at(i);
        auto* copy = new CFrame;
        copy->CopyFrom(*source, source->Page() == 10000 ? -1 : shown);
        copy->SetParent(main);
        // Keeps the distance from the top of the page: a top of 5000 on a page starting at 3000,
        // pasted on one starting at 17000, becomes 19000, again 2000 below the page's top.
        copy->SetTop(copy->Top() + GetPageTop(shown - 1) - clip.PageTops().value(i));
        main->AppendFrame(copy);
        pasted << copy;
    }
    // The frames keep their places to each other; with a tracked frame the
    // first lands on it.
    int dx = offset, dy = offset;
    // The shift is taken from the first frame and applied to all. With no offset, a tracked frame
    // at 4000 and a first copy at 1000 give 3000, so a second copy at 2500 moves to 5500.
    if (m_pTracker) {
        dx += m_pTracker->Left() - pasted.first()->Left();
        dy += m_pTracker->Top() - pasted.first()->Top();
    }
    for (CFrame* f : pasted) {
        f->SetLeft(f->Left() + dx);
        f->SetTop(f->Top() + dy);
        f->SetSelectionState(2);
    }
    m_pCurSubDoc = main;
    SelectFrame(pasted.first());
    for (CFrame* f : pasted)
        SelectFrame(f, true);
    // Set after the selecting calls, so the first pasted frame ends up tracked whatever they left
    // in m_pTracker.
    m_pTracker = pasted.first();
    m_pDoc->SetModifiedFlag(true);
    Refresh();
}

// Returns the frames that were really destroyed, for DeleteSelectedFrames to compare with. The
// list stays empty for a locked frame, a refused question, or a picture-filled frame that was
// emptied and still exists.
QList<CFrame*> CSymCoreView::DeleteFrame(CFrame* frame)
{
    QList<CFrame*> deleted;
    if (!m_pDoc || !frame || frame->IsPositionLocked() || frame->IsContentLocked())
        return deleted;
    m_nDragMode = 0;
    auto removeOne = [&](CFrame* f) {
        if (f->PictureMode() == CFrame::FilledByPicture) {
            // A frame filled from the picture browser is emptied: it stays a
            // text frame.
            CSubDocument* sub = f->Content();
            if (sub && !sub->Paragraphs().isEmpty() && !sub->Paragraphs().first()->Words().isEmpty()) {
                CPicsWord* w = sub->Paragraphs().first()->Words().first();
                w->ClearGraphics();
                // A word left without any run gets an empty one in the current font and colour
                // before it is measured.
                if (w->Runs().isEmpty())
                    w->AppendRun(w->AddTextRun(sub->CurrentFont(), sub->CurrentTextColour(), 0));
                w->Measure();
            }
            f->SetPictureMode(CFrame::NoPicture);
            if (sub)
                sub->FormatWords(sub->Width());
            return;
        }
        // The parent, the current sub-document, the selection list and the tracker must all let go
        // of the frame before it is deleted, or they would point to freed memory.
        if (f->Parent())
            f->Parent()->RemoveFrame(f);
        if (m_pCurSubDoc == f->Content())
            m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
        m_listSelFrames.removeAll(f);
        if (m_pTracker == f)
            m_pTracker = nullptr;
        // The address is kept for comparison only; it must not be followed once the frame is
        // deleted.
        deleted << f;
        delete f;
    };
    if (frame->LinkId() < 0) {
        removeOne(frame);
        return deleted;
    }
    if (!askYesNoQuestion(QString::fromUtf8(DeleteMaster)))
        return deleted;
    // Read before the loop, because frame itself is among those deleted there.
    const int id = frame->LinkId();
    // A copy of the list, as removeOne takes frames out of their parent while the loop runs.
    const QList<CFrame*> all = m_pDoc->m_pMainSubDoc->Frames();
    for (CFrame* f : all)
        if (f->LinkId() == id)
            removeOne(f);
    return deleted;
}

void CSymCoreView::DeleteSelectedFrames()
{
    if (!m_pDoc)
        return;
    if (!(EditMode() == 2 || m_listSelFrames.size() >= 2 || (m_pTracker && m_pTracker->SelectionState() == 2)))
        return;
    // Copied because DeleteFrame removes entries from m_listSelFrames during the loop below.
    QList<CFrame*> frames = m_listSelFrames;
    if (frames.isEmpty() && m_pTracker)
        frames << m_pTracker;
    if (frames.isEmpty())
        return;
    // The state before, when not kept yet.
    m_pDoc->SaveUndoState();
    if (frames.size() < 2) {
        DeleteFrame(m_pTracker ? m_pTracker : frames.first());
    } else {
        if (!askYesNoQuestion(QString::fromUtf8(DeleteAllFrames)))
            return;
        // Deleting one linked frame also deletes the others with its id, which may come later in
        // this list. Remembering them prevents a second delete of the same pointer.
        QList<CFrame*> gone;
        for (CFrame* f : frames)
            if (!gone.contains(f))
                gone += DeleteFrame(f);
    }
    ClearFrameSelection();
    m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    m_pCurSubDoc->Cursor().Reset();
    ResetSelectionToCaret();
    m_pDoc->SetModifiedFlag(true);
    // Cleared so that the state after the deletion is kept too; the flag may still be set from the
    // state saved before it.
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
    Refresh();
}

// Draws one frame into an image of its own, at the scale the page has in the viewport. Without a
// document or frame the image is null, which OnCopyFramePicture checks.
QImage CSymCoreView::FramePicture(CFrame* frame)
{
    if (!m_pDoc || !frame)
        return QImage();
    // The scale depends on this extent, so the geometry is computed first if that has not happened
    // yet.
    if (m_nViewportExt <= 0)
        ComputePageGeometry(viewport()->size());
    // 14400 page units span the viewport extent: an extent of 720 gives 0.05, and a frame 3000
    // wide becomes 150 pixels.
    const double scale = m_nViewportExt / 14400.0;
    const bool rotated = !frame->RotatedFile().isEmpty();
    const int width = rotated ? frame->RotatedWidth() : frame->Width();
    const int height = rotated ? frame->RotatedHeight() : frame->Height();
    // Rounded up so that no part of a pixel is cut off, and at least 1 because a QImage with a
    // zero side is null.
    const QSize size(qMax(1, int(std::ceil(width * scale))), qMax(1, int(std::ceil(height * scale))));
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    m_bCopyingPicture = true;
    drawFrameInto(frame, image, scale);
    m_bCopyingPicture = false;
    return image;
}

void CSymCoreView::drawFrameInto(CFrame* frame, QImage& image, double scale)
{
    // The frame alone at the scale, its corner at the image's, without
    // selection marks.
    const CRect at = GetFrameRect(frame);
    // Two rectangles are needed: DrawFrame gets the frame's own corner, while the copy shifted for
    // its page gives the amount to translate by.
    CRect onPage = at;
    OffsetFrameRectForPage(frame, onPage);
    // These members belong to the whole view, so their values are kept here and put back once the
    // frame is drawn.
    const bool hide = m_bHideSelectionMarks;
    const QRect clip = m_rectClip;
    m_bHideSelectionMarks = true;
    m_rectClip = image.rect();
    {
        // The inner block ends the painter, and its hold on the image, before the view's settings
        // are restored.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        QTransform t;
        t.scale(scale, scale);
        // Qt applies the translation to a point before the scale set above it: with the corner at
        // 2000 and a scale of 0.05, x = 3000 lands on pixel 50.
        t.translate(-onPage.left, -onPage.top);
        painter.setTransform(t);
        DrawFrame(at.left, at.top, frame, painter);
    }
    m_bHideSelectionMarks = hide;
    m_rectClip = clip;
}

void CSymCoreView::OnCopyFramePicture()
{
    if (!m_pTracker)
        return;
    const QImage picture = FramePicture(m_pTracker);
    if (picture.isNull())
        return;
    auto* mime = new QMimeData;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The picture is offered both as PNG bytes and as a Qt image, so a program can take whichever
    // form it reads.
    mime->setData(QStringLiteral("image/png"), png);
    mime->setImageData(picture);
    QGuiApplication::clipboard()->setMimeData(mime);
}

QString CSymCoreView::PastedPictureName(const QString& extension)
{
    // A name no file has yet: a picture pasted in an earlier run may still
    // be shown by a document reopened in this one.
    QString path;
    do {
        // The caller must have set m_strEmbedFolder. The count rises with each try: if paste0.png
        // and paste1.png are there already, a first paste takes paste2.png.
        path = m_pDoc->m_strEmbedFolder + QStringLiteral("/paste") + QString::number(pasteCount()++) + extension;
    } while (QFileInfo::exists(path));
    return path;
}

void CSymCoreView::OnPastePicture()
{
    if (!m_pDoc)
        return;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime || !mime->hasImage())
        return;
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        return;
    // Set before PastedPictureName is called, as that builds its path from this folder.
    m_pDoc->m_strEmbedFolder = CAppEnvironment::GetTempFolder() + m_pDoc->m_strDocId;
    if (!QDir().mkpath(m_pDoc->m_strEmbedFolder)) {
        tellPerson(QStringLiteral("No se pudo crear la carpeta %1.").arg(QDir::toNativeSeparators(m_pDoc->m_strEmbedFolder)));
        return;
    }
    const QString path = PastedPictureName(QStringLiteral(".png"));
    if (!image.save(path, "PNG")) {
        tellPerson(QStringLiteral("No se pudo guardar el gráfico en %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The picture goes under the mouse pointer, or to the middle of the viewport when the pointer
    // is outside it. The file already lies in the document's folder, so no further copy is asked
    // for.
    const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
    InsertPictureFile(path, viewport()->rect().contains(point) ? point : viewport()->rect().center(), false);
}

QString CSymCoreView::embeddedCopy(const QString& file)
{
    m_pDoc->m_strEmbedFolder = CAppEnvironment::GetTempFolder() + m_pDoc->m_strDocId;
    QDir().mkpath(m_pDoc->m_strEmbedFolder);
    // A file of the same name already there is another picture: the copy
    // gets a name of its own.
    const QFileInfo info(file);
    QString target = m_pDoc->m_strEmbedFolder + QLatin1Char('/') + info.fileName();
    // If foto.png is taken, the names tried are "foto (2).png", then "foto (3).png", until one is
    // free.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = m_pDoc->m_strEmbedFolder + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(" (")
                 + QString::number(n) + QStringLiteral(").") + info.suffix();
    // If copying fails, the original path is used, so the picture can still be placed from where
    // it is.
    return QFile::copy(file, target) ? target : file;
}

// Tries three places in turn: a picture-filled frame or a member under the point, the text of the
// frame there, and last a new frame. Null means a missing file or a locked frame.
CFrame* CSymCoreView::InsertPictureFile(const QString& file, QPoint device, bool copyFirst)
{
    if (!m_pDoc || !QFileInfo::exists(file))
        return nullptr;
    const QString path = copyFirst ? embeddedCopy(file) : file;
    // The state before is kept once (it may be kept already).
    m_pDoc->SaveUndoState();
    CFrame* under = FrameAt(device);
    if (under && under->IsContentLocked())
        return nullptr;
    m_pDoc->RegisterPlacedPicture(path);
    // A frame filled by a picture before takes the new one instead; so
    // does an empty member of a group or table.
    CFrame* target = under;
    if (under && under->HasChildren() && !under->IsContentLocked())
        if (CFrame* member = CellAt(under, device); member && !member->IsContentLocked())
            target = member;
    // The target differs from under only when a member was found, so the second test means that a
    // member was hit. If placing fails, the steps below are tried.
    if (target && (target->PictureMode() == CFrame::FilledByPicture || target != under)) {
        target->SetResizePending(1);
        const bool placed = PlacePictureInFrame(target, path);
        target->SetResizePending(0);
        if (placed) {
            m_pDoc->SetModifiedFlag(true);
            saveUndo();
            setFocus();
            Refresh();
            return target;
        }
    }
    if (under && !under->PictureMode() && !under->HasChildren() && !under->IsLine() && under->Content()) {
        placePictureInText(under, path);
        m_pDoc->SetModifiedFlag(true);
        saveUndo();
        Refresh();
        return under;
    }
    CFrame* f = newPictureFrame(path, device);
    saveUndo();
    setFocus();
    Refresh();
    return f;
}

void CSymCoreView::placePictureInText(CFrame* under, const QString& path)
{
    CSubDocument* sub = under->Content();
    const bool single = sub->Paragraphs().size() == 1 && sub->Paragraphs().first()->Words().size() == 1
                        && sub->Paragraphs().first()->Words().first()->GetText().trimmed().isEmpty();
    CPicsWord* word = nullptr;
    if (!sub->Paragraphs().isEmpty()) {
        // The caret may lie beyond the paragraphs or words there are; bounding keeps both lookups
        // inside their lists, which are known not to be empty here.
        const CParagraph* p = sub->Paragraphs().value(qBound(0, sub->Cursor().m_nPara, int(sub->Paragraphs().size()) - 1));
        if (!p->Words().isEmpty())
            word = p->Words().value(qBound(0, sub->Cursor().m_nWord, int(p->Words().size()) - 1));
    }
    const QString text = word ? PlacedWordText(word) : QString();
    if (word && !text.isEmpty()) {
        // The word shows the picture instead of its own.
        word->ClearGraphics();
        // A word without a graphic size yet takes it from the profile, or 907 when nothing is set
        // there.
        if (word->GraphicSize() <= 0)
            word->SetGraphicSizeValue(
                CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size Frame(T)"), 907));
        word->AppendGraphic(word->AddGraphic(word->GraphicSize(), 0, path, false, 0));
        word->Measure();
        sub->FormatWords(sub->Width());
        sub->LayoutParagraphs(0, 0);
        RememberPlacedPicture(sub, word);
    } else if (single && word) {
        // An empty frame becomes a picture frame of the picture's shape.
        int a = CPictureLibrary::GetPictureAspect(path);
        if (a == 0)
            a = 50;
        word->ClearGraphics();
        // The frame shrinks in one direction to the picture's shape. At 2000 by 1000 the ratio is
        // 2: aspect 50 cuts the width to 1000, aspect 200 cuts the height to 500.
        const double r = double(under->Width()) / qMax(1, under->Height());
        if (0.02 * a > r)
            under->SetHeight(int(under->Width() / (0.02 * a)));
        else
            under->SetWidth(int(0.02 * a * under->Height()));
        word->AppendGraphic(word->AddGraphic(under->Height(), 0, path, false, 0));
        under->SetPictureMode(CFrame::PictureFile);
        sub->Paragraphs().first()->SetPictureMode(1);
        word->Measure();
        sub->FormatWords(sub->Width());
        SelectFrame(under);
        under->SetSelectionState(2);
    }
}

CFrame* CSymCoreView::newPictureFrame(const QString& path, QPoint device)
{
    int a = CPictureLibrary::GetPictureAspect(path);
    if (a == 0)
        a = 50;
    const QPoint pagePoint = DeviceToPage(device);
    const int s = CAppEnvironment::GetProfileInt(QStringLiteral("Graphic"), QStringLiteral("Graphic Size Frame(Drop)"), 1814);
    int height = s, width = s;
    const int textWidth = m_pDoc->m_pMainSubDoc->Width();
    // Keeps a wide picture inside the text width: with s = 1814 and aspect 100 it would be 3628
    // wide, so a text width of 3000 gives a height of 1500 and a width of 3000.
    if (textWidth < a * s / 50) {
        height = textWidth * 50 / a;
        width = textWidth;
    }
    if (a > 50)
        width = a * height / 50;
    // On a spread of page layout 3, a point beyond one page's width belongs to the right-hand
    // page, so shown page 2 becomes 3. The result is held between 1 and the page count.
    const int page = qBound(1, ShownPage() + (PageLayout() == 3 && m_nCurPage != 1 && pagePoint.x() >= m_rectPage.Width() ? 1 : 0),
                            qMax(1, m_pDoc->m_nPageCount));
    // On the right-hand page x is counted from that page's own left edge: with a page width of
    // 10000, a point at 12500 becomes 2500.
    const int pageX = pagePoint.x() - (page % 2 == 1 && PageLayout() == 3 && m_nCurPage != 1 ? m_rectPage.Width() : 0);
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    CFrame* f = main->AddFrame(0, width, height, 1, pageX, pagePoint.y() + GetPageTop(page - 1));
    f->CreateContent(-1, -1, -1, 0, 0, 0);
    f->SetPage(page);
    main->AppendFrame(f);
    CSubDocument* sub = f->Content();
    // Emptied first so that the picture's word is the first of the first paragraph, where
    // holdsImportedPicture looks in picture mode.
    sub->DeleteParagraphs();
    CParagraph* para = sub->NewParagraph(sub->Width());
    para->SetPictureMode(1);
    CPicsWord* word = para->NewWord(true, sub->CurrentFont());
    word->SetPageIndex(page);
    word->AppendGraphic(word->AddGraphic(height, 0, path, false, 0));
    para->AppendWord(word);
    sub->AppendParagraph(para);
    f->SetPictureMode(CFrame::PictureFile);
    int textW = 0, pictureW = 0;
    word->Measure(&textW, &pictureW);
    // The measured width replaces the estimate, which for a picture narrower than high was still a
    // square; a measured 0 leaves the estimate.
    if (pictureW > 0)
        f->SetWidth(pictureW);
    sub->FormatWords(sub->Width());
    // Taken only now, when the width has its final value.
    f->SetReferenceWidth(f->Width());
    f->SetReferenceHeight(f->Height());
    SelectFrame(f);
    f->SetSelectionState(2);
    m_pCurSubDoc = main;
    m_pDoc->SetModifiedFlag(true);
    return f;
}
