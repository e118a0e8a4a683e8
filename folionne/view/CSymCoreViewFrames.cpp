/*
 * Turns drags and clicks on the page into callout bubbles, text or picture frames and lines, and
 * handles the double click and the return to the page's main text. Device points become a page
 * number and coordinates on that page; the page's top is then added to place the frame in the main
 * text, where it is appended. The tool choices come from the application context, and a finished
 * bubble clears its own. New text frames and bubbles become the current text with the caret
 * inside, while a finished line leaves the main text current. Checks come before the first undo
 * snapshot, so a refused drag changes nothing.
 */
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QMouseEvent>
#include <QPainter>

// Gives the page a band was drawn on and its corners in that page's coordinates. The top left
// corner alone decides the page, so a band across the spine belongs to the left page and may reach
// beyond it. Both pointers must be valid.
int CSymCoreView::bandOnPage(const QRect& device, QPoint* topLeft, QPoint* bottomRight) const
{
    const QRect r = device.normalized();
    *topLeft = DeviceToPage(r.topLeft());
    *bottomRight = DeviceToPage(r.bottomRight());
    int page = m_nCurPage;
    if (PageLayout() == 3 && m_nCurPage > 1) {
        // Facing pages: the left one is 2n - 2, the right one 2n - 1.
        const int spine = m_rectPage2.left - m_rectPage.left;
        // With m_nCurPage 3 the pair is pages 4 and 5. If the spine is at 12000, a corner at 13000
        // is on page 5 at 1000; both corners move by the same amount, so the band keeps its width.
        page = 2 * m_nCurPage - 2;
        if (topLeft->x() >= spine) {
            ++page;
            topLeft->rx() -= spine;
            bottomRight->rx() -= spine;
        }
    }
    return page;
}

// Makes a bubble from the pending callout choice, with its text ready for typing. Without such a
// choice it returns null and leaves the document alone.
CFrame* CSymCoreView::CreateCallout(const QRect& device)
{
    CAppContext& app = CAppContext::app();
    if (!m_pDoc || !m_pDoc->m_pMainSubDoc || !app.calloutPending)
        return nullptr;
    QPoint topLeft, bottomRight;
    const int page = bandOnPage(device, &topLeft, &bottomRight);
    // A click makes the smallest bubble.
    const int width = qMax(550, bottomRight.x() - topLeft.x());
    // The minimum holds for each side separately and grows from the top left: a drag of 800 by 200
    // gives 800 by 550.
    const int height = qMax(550, bottomRight.y() - topLeft.y());
    m_pDoc->SaveUndoState();
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    // GetPageTop counts pages from 0, hence page - 1: a band at 1000 on page 3 lies at
    // GetPageTop(2) + 1000 in the main text.
    CFrame* f = main->AddFrame(0, width, height, 1, topLeft.x(), topLeft.y() + GetPageTop(page - 1));
    f->SetFixedSize(1);
    f->SetCallout(1);
    f->CreateContent(-1, -1, -1, 0, 0, 0);
    f->SetCalloutFile(app.calloutFile);
    f->SetCalloutShape(app.calloutShape);
    // The tail starts at the chosen corner of the bubble drawn with its
    // tail at the bottom left.
    f->SetCalloutFlippedHorizontally(app.calloutCorner == 1 || app.calloutCorner == 3 ? 1 : 0);
    // Together the two flips cover the four corners: 0 flips only vertically (top left), 1 flips
    // both ways (top right), 2 neither (bottom left) and 3 only horizontally (bottom right).
    f->SetCalloutFlippedVertically(app.calloutCorner == 0 || app.calloutCorner == 1 ? 1 : 0);
    f->SetVerticalAlignment(1);
    f->SetPage(page);
    main->AppendFrame(f);

    CSubDocument* text = f->Content();
    // The content is rebuilt as one paragraph with one starting word, which gives the caret a
    // place to stand. It is laid out before the caret is put there.
    text->DeleteParagraphs();
    CParagraph* first = text->NewParagraph(text->Width());
    first->SetPictureMode(0);
    first->SetAlignment(1);
    CPicsWord* start = first->NewWord(true, text->CurrentFont());
    start->SetPageIndex(page);
    first->AppendWord(start);
    text->AppendParagraph(first);
    text->FormatWords(text->Width());

    // The bubble is placed: the palette goes, and the next drag draws a
    // plain frame again.
    app.calloutPending = false;
    app.frameDrawing = false;
    CloseCalloutPalette();
    SelectFrame(f);
    // State 1 means the text is being written; state 2 would select the bubble as a whole, and
    // formatting would then take all its text.
    f->SetSelectionState(1);
    m_pCurSubDoc = text;
    text->Cursor().Reset();
    text->Cursor().m_pSubDoc = text;
    ResetSelectionToCaret();
    m_pDoc->SetModifiedFlag(true);
    saveUndo();
    Refresh();
    emit changed();
    return f;
}

// Makes a frame from a drag and puts the caret in it; pictures sets the mode of its first
// paragraph. A band narrower than 400 or lower than 300 gives null.
CFrame* CSymCoreView::CreateTextFrame(const QRect& device, bool pictures, bool fixedSize)
{
    if (!m_pDoc || !m_pDoc->m_pMainSubDoc)
        return nullptr;
    QPoint topLeft, bottomRight;
    const int page = bandOnPage(device, &topLeft, &bottomRight);
    const int width = bottomRight.x() - topLeft.x();
    const int height = bottomRight.y() - topLeft.y();
    // Too small to write in: a click rather than a drag.
    if (width < 400 || height < 300)
        return nullptr;
    saveUndo();
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    CFrame* f = main->AddFrame(0, width, height, 1, topLeft.x(), topLeft.y() + GetPageTop(page - 1));
    f->SetFixedSize(fixedSize ? 1 : 0);
    // Border colour and corner radius come from the user's profile, each 0 when nothing is stored
    // there.
    const int border = CAppEnvironment::GetProfileInt(QStringLiteral("Frames"), QStringLiteral("Border Color"), 0);
    const int radius = CAppEnvironment::GetProfileInt(QStringLiteral("Frames"), QStringLiteral("Corner Radius"), 0);
    f->CreateContent(border, 0xFFFFFF, 0, 20, 1, radius);
    f->SetPage(page);
    main->AppendFrame(f);

    CSubDocument* text = f->Content();
    text->DeleteParagraphs();
    CParagraph* first = text->NewParagraph(text->Width());
    first->SetPictureMode(pictures ? 1 : 0);
    CPicsWord* start = first->NewWord(true, text->CurrentFont());
    start->SetPageIndex(page);
    first->AppendWord(start);
    text->AppendParagraph(first);
    text->FormatWords(text->Width());

    // The new frame is where the typing goes.
    SelectFrame(f);
    f->SetSelectionState(1);
    m_pCurSubDoc = text;
    text->Cursor().Reset();
    text->Cursor().m_pSubDoc = text;
    ResetSelectionToCaret();
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
    Refresh();
    emit changed();
    return f;
}

// Switches the caret's paragraph between text and pictures. The main text is never switched, nor
// is a text without paragraphs.
void CSymCoreView::OnToggleTextPictureMode()
{
    CSubDocument* sub = m_pCurSubDoc;
    if (!m_pDoc || !sub || sub == m_pDoc->m_pMainSubDoc || sub->Paragraphs().isEmpty())
        return;
    // A caret index beyond the last paragraph is brought back to the last one, so para is not null
    // here.
    CParagraph* para = sub->Paragraphs().value(qBound(0, sub->Cursor().m_nPara, int(sub->Paragraphs().size()) - 1));
    saveUndo();
    // Every word of the paragraph, the empty one at the caret too, takes
    // the picture size of its frame's kind; words typed next take it too.
    para->SetTextMode(para->PictureMode() ? 0 : 1);
    sub->SetCurrentGraphicSize(para->PictureMode() ? para->PictureModeSize() : 0);
    // Only the change to pictures looks words up again. Blank words and those that keep their
    // pictures are passed over.
    if (para->PictureMode()) {
        CTextPos at = sub->Cursor();
        for (int i = 0; i < para->Words().size(); ++i) {
            CPicsWord* word = para->Words().at(i);
            if (word->KeepsPictures() || word->GetText().trimmed().isEmpty())
                continue;
            word->ClearGraphics();
            // Words typed in text mode have no picture choice yet: they
            // take their first.
            if (word->CurrentChoice() < 0)
                word->SetCurrentChoice(0);
            // at is a copy of the caret, moved from word to word so that each lookup gets the
            // right position while the real caret stays put.
            at.m_nWord = i;
            lookUp(sub, word, at);
        }
    }
    // Words are measured again in both directions of the switch, and before the layout, which
    // needs their new sizes.
    for (CPicsWord* word : para->Words())
        word->Measure();
    layoutAfterEdit(sub, para);
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->m_bUndoSaved = 0;
    m_pDoc->SaveUndoState();
    Refresh();
    emit changed();
}

// Draws the outline of whatever is being dragged, at most one per call: the rotation first, then a
// line, the selection band and last the new frame.
void CSymCoreView::drawNewFrameBand(QPainter& painter)
{
    if (m_bRotating && !m_rotatePolygon.isEmpty()) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(m_rotatePolygon);
        painter.restore();
        return;
    }
    // The line flags count only while the line tool is on; with the tool off, drawing falls
    // through to the bands below.
    if ((m_bDrawingLine || m_bLineArmed) && CAppContext::app().lineTool) {
        // The rubber line from the start to the pointer.
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawLine(m_lineStart, m_lineEnd);
        painter.restore();
        return;
    }
    // A drag may run up or to the left, so the rectangle is normalized before it is tested and
    // drawn.
    if (m_bBandSelecting && !m_rectBand.normalized().isEmpty()) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rectBand.normalized());
        painter.restore();
        return;
    }
    if (!m_bDrawingFrame)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(m_rectNewFrame.normalized());
    painter.restore();
}

// Does for one point what bandOnPage does for a band, so the two ends of a line can be found to
// lie on different pages. pagePoint may be null when only the page is wanted.
int CSymCoreView::pageAtDevice(QPoint device, QPoint* pagePoint) const
{
    QPoint at = DeviceToPage(device);
    int page = m_nCurPage;
    if (PageLayout() == 3 && m_nCurPage > 1) {
        // Facing pages: the left one is 2n - 2, the right one 2n - 1.
        const int spine = m_rectPage2.left - m_rectPage.left;
        page = 2 * m_nCurPage - 2;
        if (at.x() >= spine) {
            ++page;
            at.rx() -= spine;
        }
    }
    if (pagePoint)
        *pagePoint = at;
    return page;
}

// Makes a line between two device points on the same page. Ends on different pages are refused
// with a message, and a line without length gives null.
CFrame* CSymCoreView::CreateLine(QPoint fromDevice, QPoint toDevice)
{
    if (!m_pDoc || !m_pDoc->m_pMainSubDoc)
        return nullptr;
    QPoint a, b;
    const int page = pageAtDevice(fromDevice, &a);
    if (pageAtDevice(toDevice, &b) != page) {
        tellPerson(QStringLiteral("No se puede crear más que en una página"));
        return nullptr;
    }
    const CAppContext& app = CAppContext::app();
    // Level or upright: the end goes onto the start's row when the line is
    // more across than down, else onto its column.
    int axis = 0;
    // From (1000, 1000) to (3000, 1400) the line runs 2000 across and 400 down, so the end becomes
    // (3000, 1000) with axis 2. Equal distances also give a level line.
    if (app.straightLines) {
        if (qAbs(b.x() - a.x()) >= qAbs(b.y() - a.y())) {
            b.setY(a.y());
            axis = 2;
        } else {
            b.setX(a.x());
            axis = 1;
        }
    }
    if (a == b)
        return nullptr;
    // The frame stores only a box with positive sides, so the direction is kept as flips. From
    // (3000, 1000) to (1000, 2000) the box starts at (1000, 1000), measures 2000 by 1000 and is
    // flipped horizontally only.
    const bool swapX = b.x() < a.x();
    const bool swapY = b.y() < a.y();
    saveUndo();
    CSubDocument* main = m_pDoc->m_pMainSubDoc;
    CFrame* f = main->AddFrame(0, qAbs(b.x() - a.x()), qAbs(b.y() - a.y()), 1, qMin(a.x(), b.x()),
                               qMin(a.y(), b.y()) + GetPageTop(page - 1));
    f->CreateContent(-1, -1, -1, 0, 0, 0);
    f->SetPage(page);
    f->SetLine(1);
    f->SetFixedSize(1);
    f->SetPolyline(0);
    f->SetLineDirection(axis);
    f->SetFlippedHorizontally(swapX ? 1 : 0);
    f->SetFlippedVertically(swapY ? 1 : 0);
    f->SetSelectionState(2);
    f->SetLineFrameColour(app.lineColour);
    f->SetLineWeight(app.lineWeight);
    f->SetLineStyle(app.lineStyle);
    f->SetArrowheads(app.lineArrows);
    main->AppendFrame(f);
    // The tool stays on for the next line; no frame stays selected.
    ClearFrameSelection();
    m_pCurSubDoc = main;
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
    return f;
}

// Adds a segment to the line in progress, or starts one. Returns the line, or null when a segment
// could not be made.
CFrame* CSymCoreView::addLineSegment(QPoint fromDevice, QPoint toDevice)
{
    if (!m_pDoc)
        return nullptr;
    CFrame* line = m_pLineInProgress;
    // The frame may have been removed from the page since the last segment. The pointer is only
    // compared with the page's frames here, not followed, so a stale one does no harm and a new
    // line begins.
    if (line && !m_pDoc->m_pMainSubDoc->Frames().contains(line))
        line = m_pLineInProgress = nullptr;
    if (!line) {
        // The first segment makes the line, drawn through its points.
        line = CreateLine(fromDevice, toDevice);
        if (!line)
            return nullptr;
        line->SetPolyline(1);
        line->CreateLinePoints();
        m_pLineInProgress = line;
        return line;
    }
    QPoint a, b;
    const int page = pageAtDevice(fromDevice, &a);
    // Every segment must stay on the page where the line began. Another page adds nothing, and the
    // line in progress is kept.
    if (pageAtDevice(toDevice, &b) != page || page != line->Page())
        return nullptr;
    if (a == b)
        return line;
    // Bit 1 marks a segment running left, bit 2 one running up. From (2000, 3000) to (1500, 2000)
    // the flags are 3, with a box of 500 by 1000 whose corner is (1500, 2000) before the page's
    // top is added.
    int flags = 0;
    if (b.x() < a.x())
        flags |= 1;
    if (b.y() < a.y())
        flags |= 2;
    saveUndo();
    line->AddLinePoint(flags, qAbs(b.x() - a.x()), qAbs(b.y() - a.y()), qMin(a.x(), b.x()),
                       qMin(a.y(), b.y()) + GetPageTop(page - 1));
    saveUndo();
    Refresh();
    viewport()->update();
    emit changed();
    return line;
}

bool CSymCoreView::IsCalloutPaletteOpen() const
{
    return m_pCalloutPalette && m_pCalloutPalette->isVisible();
}

QString CSymCoreView::CalloutMenuText() const
{
    return IsCalloutPaletteOpen() ? QStringLiteral("Ocultar llamadas de texto") : QStringLiteral("Mostrar llamadas de texto");
}

// Works as a switch: an existing palette is closed, otherwise one is made. The factory may be
// unset or return null, and then nothing is shown.
void CSymCoreView::OnShowCallouts()
{
    if (m_pCalloutPalette) {
        CloseCalloutPalette();
        return;
    }
    if (!makeCalloutPalette)
        return;
    QWidget* palette = makeCalloutPalette(this);
    if (!palette)
        return;
    m_pCalloutPalette = palette;
    // The palette deletes itself when closed, so the view must not delete it.
    palette->setAttribute(Qt::WA_DeleteOnClose);
    // At the right edge of the main window's inside, level with the top
    // of the view.
    QWidget* top = window();
    const QPoint corner = top->mapToGlobal(QPoint(top->width() - palette->width(), 0));
    palette->move(corner.x(), mapToGlobal(QPoint(0, 0)).y());
    palette->show();
    palette->raise();
}

// Without a palette this returns before touching the pending choice, which is why CreateCallout
// clears the choice itself.
void CSymCoreView::CloseCalloutPalette()
{
    QWidget* palette = m_pCalloutPalette.data();
    if (!palette)
        return;
    // A bubble chosen but not drawn is let go with the palette: the next
    // frame drawn is a plain one.
    CAppContext::app().frameDrawing = false;
    CAppContext::app().calloutPending = false;
    // The member is emptied before close(), so code that runs during the closing finds no palette
    // to close again.
    m_pCalloutPalette = nullptr;
    palette->close();
}

// Takes a turned frame back to unturned, fits a picture frame to its picture, or selects the word
// at the caret. The ordinary press runs first because it decides which frame and text are meant.
void CSymCoreView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_pSpellDlg || m_pColoursPalette || !m_pDoc || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    // A line of several segments ends at a double click.
    if (CAppContext::app().lineTool) {
        m_pLineInProgress = nullptr;
        m_bLineArmed = false;
        m_bDrawingLine = false;
        viewport()->update();
        event->accept();
        return;
    }
    // The press as any other first.
    mousePressEvent(event);
    CFrame* f = m_pTracker;
    if (!f) {
        event->accept();
        return;
    }
    // A cell of a turned table stands for the table.
    if (CFrame* table = f->OwnerTable(); table && table->IsRotated()) {
        SelectFrame(table);
        f = table;
    }
    bool changed = false;
    // Rotation is tested first, so a turned picture frame loses its turn before a later double
    // click can fit it. Selecting a word changes no content and leaves changed false, so no undo
    // step is made.
    if (!f->RotatedFile().isEmpty()) {
        changed = RemoveRotation(f);
    } else if (f->PictureMode()) {
        changed = FitPictureFrameToPicture(f);
    } else if (f->SelectionState() == 1 && m_pCurSubDoc && m_pCurSubDoc == f->Content()) {
        CSubDocument* sub = m_pCurSubDoc;
        CTextPos start, end;
        if (!sub->GetWordTextAt(sub->Cursor(), &start, &end).isEmpty()) {
            sub->SetSelectionStart(start);
            sub->SetSelectionEnd(end);
            sub->SetCursor(end);
        }
        // The release that follows must not move the selection's end.
        m_bSelecting = false;
    }
    if (changed) {
        // The press above may have begun a drag; ending it here keeps the release from applying it
        // to the frame just changed.
        m_nDragMode = 0;
        m_pDoc->SetModifiedFlag(true);
        saveUndo();
    }
    Refresh();
    event->accept();
}

// Leaves what is being edited by acting out a click at the view's top left corner. Unfinished
// drags, lines and selections are dropped first, so that the click cannot complete them.
void CSymCoreView::SwitchMode()
{
    if (!m_pDoc || !CAppContext::app().inputEnabled || m_pColoursPalette)
        return;
    ResetSelectionToCaret();
    m_bDrawingFrame = false;
    m_bDrawingLine = false;
    m_bLineArmed = false;
    m_pLineInProgress = nullptr;
    m_bSelecting = false;
    m_nDragMode = 0;
    const QPointF corner(0, 0);
    QMouseEvent press(QEvent::MouseButtonPress, corner, mapToGlobal(QPoint()), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The handlers are called directly, so press and release are done before the next line and the
    // events can live on the stack.
    mousePressEvent(&press);
    QMouseEvent release(QEvent::MouseButtonRelease, corner, mapToGlobal(QPoint()), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    mouseReleaseEvent(&release);
    // If the click picked no frame, the main text becomes current; the selection is then collapsed
    // again, this time in the text that ended up current.
    if (!m_pTracker)
        m_pCurSubDoc = m_pDoc->m_pMainSubDoc;
    ResetSelectionToCaret();
    Refresh();
}
