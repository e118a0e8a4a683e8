/*
 * Shows the pictures of the word at the caret in a grid of three by three and changes the word's
 * choice on a click. The word is looked up anew through CurrentWord for painting, clicks and
 * updates; no pointer to it is kept between calls. A click goes through Choose to step, which
 * NoPicture also uses and which alone alters the text here. UpdateChoices has to be called when
 * the caret or the text changes, as nothing here watches them.
 */
#include "CPictureChoices.h"
#include "CAppEnvironment.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CViewCommands.h"
#include "CWordText.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// The main picture of a choice's text: its first path (after a "?" when
// there is one).
QString mainPicture(const QString& choice)
{
    // For "a?b;c" the text after the mark is "b;c" and the part before the first semicolon is "b";
    // a text with neither sign comes back whole.
    QString text = choice;
    const int mark = text.indexOf(QLatin1Char('?'));
    if (mark >= 0)
        text = text.mid(mark + 1);
    return text.section(QLatin1Char(';'), 0, 0);
}

} // namespace

CPictureChoices::CPictureChoices(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_scroll(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("pictureChoices"));
    setMinimumHeight(150);
    m_scroll->hide();
    connect(m_scroll, &QScrollBar::valueChanged, this, [this] { update(); });
}

QSize CPictureChoices::sizeHint() const
{
    return QSize(200, 180);
}

CPicsWord* CPictureChoices::CurrentWord(CSubDocument** text) const
{
    CSymCoreView* view = m_app.CurrentView();
    if (!CViewCommands::HasTextTarget(view) || !view->CurrentText()->IsSelectionEmpty())
        return nullptr;
    CSubDocument* sub = view->CurrentText();
    if (!sub->OwnerFrame()->IsPlainFrame())
        return nullptr;
    CTextPos p = sub->Cursor();
    CParagraph* para = sub->GetParagraph(p.m_nPara);
    if (!para || p.m_nWord < 0)
        return nullptr;
    // p is a copy, so stepping back from the paragraph's end leaves the caret itself where it is.
    if (sub->IsAtParagraphEnd(p) && p.m_nWord > 0)
        --p.m_nWord;
    if (text)
        *text = sub;
    return para->GetWord(p.m_nWord);
}

int CPictureChoices::ChoiceCount() const
{
    const CPicsWord* word = CurrentWord();
    return word ? int(word->PictureChoices().size()) : 0;
}

int CPictureChoices::FirstShown() const
{
    return ChoiceCount() >= 10 ? 3 * m_scroll->value() : 0;
}

QRect CPictureChoices::area() const
{
    QRect r = rect().adjusted(0, 0, -2, -2);
    if (m_scroll->isVisible())
        r.setRight(m_scroll->geometry().left() - 2);
    return r;
}

void CPictureChoices::resizeEvent(QResizeEvent*)
{
    m_scroll->setGeometry(width() - 16, 0, 16, height());
}

void CPictureChoices::UpdateChoices()
{
    const CPicsWord* word = CurrentWord();
    QString shown;
    if (word) {
        // Address, choice and texts together form a key, so a call that finds nothing changed
        // causes no repaint.
        shown = QString::number(quintptr(word)) + QLatin1Char('/') + QString::number(word->CurrentChoice());
        for (const CWordText& t : word->PictureChoices())
            shown += QLatin1Char('|') + t.m_strText;
    }
    const int n = ChoiceCount();
    // From ten choices on, the rows scroll: three rows show at a time.
    m_scroll->setVisible(n >= 10);
    // With 10 choices the range ends at 10 / 3 + 1 - 3 = 1; FirstShown then gives 3, which brings
    // the last choice, index 9, into view.
    m_scroll->setRange(0, n >= 10 ? qMax(0, (n / 3 + 1) - 3) : 0);
    if (shown != m_strShown) {
        m_strShown = shown;
        update();
    }
}

void CPictureChoices::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect a = area();
    p.fillRect(a, Qt::white);
    const CPicsWord* word = CurrentWord();
    if (!word)
        return;
    const int cellW = (a.width() - 12) / 3;
    const int cellH = (a.height() - 12) / 3;
    const int first = FirstShown();
    for (int i = first; i < word->PictureChoices().size() && i < first + 9; ++i) {
        const int k = i - first;
        const QRectF cell(a.left() + (k % 3) * cellW + 3, a.top() + (k / 3) * cellH + 3, cellW - 3, cellH - 3);
        const QString path = CAppEnvironment::ResolvePicturePath(mainPicture(word->PictureChoices().at(i).m_strText), 0);
        CMetaDataList::DrawPictureFile(CAppEnvironment::CollapseBackslashes(path), p, cell, 1, 0xFFFFFF, 0);
        // The word's own choice is framed.
        if (i == word->CurrentChoice() - word->LowestChoice()) {
            p.setPen(QPen(QColor(0, 120, 215), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(cell.adjusted(-1, -1, 1, 1));
        }
    }
}

void CPictureChoices::step(int steps)
{
    CSubDocument* text = nullptr;
    if (!CurrentWord(&text) || steps <= 0)
        return;
    CSymCoreView* view = m_app.CurrentView();
    const CTextPos keep = text->Cursor();
    for (int i = 0; i < steps; ++i)
        text->NextPictureChoice(i == 0, false);
    text->SetCursor(keep);
    text->ClampPosition(text->Cursor());
    text->CollapseSelectionToCursor();
    if (CSymCoreDoc* doc = view->GetDocument()) {
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
    }
    view->Refresh();
    view->setFocus();
    // An emptied key differs from that of a word, so UpdateChoices is sure to repaint.
    m_strShown.clear();
    UpdateChoices();
}

bool CPictureChoices::Choose(int index)
{
    const CPicsWord* word = CurrentWord();
    if (!word || word->KeepsPictures() || index < 0 || index >= word->PictureChoices().size())
        return false;
    // The choices go round through one more place: the word without a
    // picture.
    const int n = int(word->PictureChoices().size());
    const int at = word->CurrentChoice() - word->LowestChoice();
    // With 4 choices and the word at 1, index 3 takes 2 steps; index 0 takes 0 - 1 + 4 + 1 = 4, by
    // way of 2, 3 and the place without a picture. The index the word already has takes a full
    // round of 5.
    step(at < index ? index - at : index - at + n + 1);
    return true;
}

bool CPictureChoices::NoPicture()
{
    const CPicsWord* word = CurrentWord();
    if (!word || word->KeepsPictures())
        return false;
    const int n = int(word->PictureChoices().size());
    const int at = word->CurrentChoice() - word->LowestChoice();
    // Position n is the place without a picture, so a word already there is not stepped. With 4
    // choices and the word at 1, 3 steps lead there.
    if (at >= n || at < 0)
        return false;
    step(n - at);
    return true;
}

void CPictureChoices::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QRect a = area();
    const QPoint at = event->position().toPoint() - a.topLeft();
    // Under three pixels, a third of the width or height is 0 and the divisions below would fail.
    if (at.x() < 0 || at.y() < 0 || a.width() < 3 || a.height() < 3)
        return;
    const int column = at.x() / (a.width() / 3);
    const int row = at.y() / (a.height() / 3);
    // Whole division leaves a rest: in an area 200 wide a column is 66, so x = 198 gives column 3,
    // which would otherwise count as the first cell of the next row.
    if (column > 2 || row > 2)
        return;
    Choose(FirstShown() + column + 3 * row);
}

#include "moc_CPictureChoices.cpp"
