/*
 * Shows an unknown word with its suggestions, drawn as pictures beside text, and passes the user's
 * choices to the view. The view's actions do the changing, restoring and moving on; the dialog
 * itself holds the word being tried and two lists, words and pictures, that run parallel to the
 * rows of the list widget. Choosing a row copies its word into m_strTryWord and the edit field,
 * and TakeControls brings typed text back. A suggestion may start with a picture number and a
 * semicolon, which is cut off wherever the word is shown.
 */
#include "CSpellSuggestDlg.h"

#include "CAppEnvironment.h"
#include "CLocalPath.h"
#include "CMetaDataList.h"
#include "CPictureLibrary.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Draws a suggestion: its pictures in the left third, its word beside.
class SuggestionDelegate : public QStyledItemDelegate
{
public:
    explicit SuggestionDelegate(CSpellSuggestDlg* dialog)
        : QStyledItemDelegate(dialog)
        , m_dialog(dialog)
    {
    }
    // Takes its data from the dialog's lists by row, not from the item. The value lookup gives an
    // empty string for a row beyond the lists, so a repaint while they are being changed draws no
    // more than the background.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        painter->save();
        painter->fillRect(option.rect, (option.state & QStyle::State_Selected) ? option.palette.highlight()
                                                                                : option.palette.base());
        const QString pictures = m_dialog->m_listSuggestPictures.value(row);
        if (!pictures.isEmpty()) {
            for (const auto& piece : CSpellSuggestDlg::PictureLayout(pictures, option.rect)) {
                // An empty rectangle means that the picture has no usable aspect or no room, and
                // it is skipped.
                const QRect r = CSpellSuggestDlg::FitPicture(piece.second, CPictureLibrary::GetPictureAspect(piece.first));
                if (!r.isEmpty())
                    CMetaDataList::DrawPictureFile(piece.first, *painter, r, -1, 0xFFFFFF, 0);
            }
        }
        QString word = m_dialog->m_listSuggestWords.value(row);
        // "2;casa" is drawn as "casa".
        const int semicolon = word.indexOf(QLatin1Char(';'));
        if (semicolon >= 0)
            word = word.mid(semicolon + 1);
        painter->setPen((option.state & QStyle::State_Selected) ? option.palette.highlightedText().color()
                                                                 : option.palette.text().color());
        QFont font(QStringLiteral("Comic Sans MS"));
        font.setPixelSize(20);
        painter->setFont(font);
        // The text starts 5 pixels past a third of the right edge: with the edge at 299 it begins
        // at 104.
        const QRect text(option.rect.right() / 3 + 5, option.rect.top(), option.rect.width(), option.rect.height());
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, word);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // Five items show at once.
        return QSize(100, qMax(24, m_dialog->m_pList->viewport()->height() / 5));
    }

private:
    CSpellSuggestDlg* m_dialog;
};

} // namespace

CSpellSuggestDlg::CSpellSuggestDlg(CSymCoreView* view)
    : QDialog(view, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_pView(view)
{
    setObjectName(QStringLiteral("spellSuggestDlg"));
    setWindowTitle(TitleText());
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, QColor(185, 214, 226));
    setPalette(back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Palabra desconocida"), this));
    m_pUnknownEdit = new QLineEdit(this);
    m_pUnknownEdit->setObjectName(QStringLiteral("unknownWord"));
    // Shown, not edited: read-only keeps the word in full black where a
    // disabled field would grey it.
    m_pUnknownEdit->setReadOnly(true);
    m_pUnknownEdit->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_pUnknownEdit);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QStringLiteral("suggestions"));
    // The list does not take ownership of its delegate; the dialog deletes it as its parent.
    m_pList->setItemDelegate(new SuggestionDelegate(this));
    m_pList->setMinimumHeight(260);
    layout->addWidget(m_pList);
    layout->addWidget(new QLabel(QStringLiteral("Probar palabra"), this));
    m_pTryEdit = new QLineEdit(this);
    m_pTryEdit->setObjectName(QStringLiteral("tryWord"));
    layout->addWidget(m_pTryEdit);
    QFont text(QStringLiteral("Comic Sans MS"));
    text.setPixelSize(20);
    m_pUnknownEdit->setFont(text);
    m_pTryEdit->setFont(text);

    // Makes a button that calls one of the dialog's slots. Auto-default is turned off because a
    // QDialog would otherwise let Enter press one of the buttons.
    auto button = [this, layout](const QString& caption, const char* name, void (CSpellSuggestDlg::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        layout->addWidget(b);
    };
    button(QStringLiteral("Oír"), "speakWord", &CSpellSuggestDlg::OnSpeakWord);
    button(QStringLiteral("Colocar"), "changeWord", &CSpellSuggestDlg::OnChangeWord);
    button(QStringLiteral("Escuchar frase"), "speakSentence", &CSpellSuggestDlg::OnSpeakSentence);
    button(QStringLiteral("Deshacer"), "restoreWord", &CSpellSuggestDlg::OnRestoreWord);
    button(QStringLiteral("Siguiente error"), "nextError", &CSpellSuggestDlg::OnNextError);
    button(QStringLiteral("Añadir la nueva palabra"), "addWord", &CSpellSuggestDlg::OnAddWord);
    button(QStringLiteral("Salir"), "exit", &CSpellSuggestDlg::OnExit);
    // A suggestion is tried when it is chosen (clicked, or picked with the
    // keys), not when the list only takes the focus: Qt then makes the
    // first item current without choosing it, and "Colocar" would place it.
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = m_pList->selectedItems();
        // A cleared selection is ignored, so the word being tried stays in the field.
        if (!chosen.isEmpty())
            OnSelChangeSuggestion(m_pList->row(chosen.first()));
    });
}

// Copies the members to the fields and overwrites what was typed, so call TakeControls first if
// the typed word matters.
void CSpellSuggestDlg::UpdateControls()
{
    m_pUnknownEdit->setText(m_strUnknownWord);
    m_pTryEdit->setText(m_strTryWord);
}

void CSpellSuggestDlg::TakeControls()
{
    m_strTryWord = m_pTryEdit->text();
}

void CSpellSuggestDlg::ClearSuggestions()
{
    // Signals are held back so that emptying the widget cannot run the selection handler while the
    // word lists still hold the old rows.
    m_pList->blockSignals(true);
    m_pList->clear();
    m_pList->blockSignals(false);
    m_listSuggestWords.clear();
    m_listSuggestPictures.clear();
}

void CSpellSuggestDlg::AddSuggestion(const QString& word, const QString& pictures)
{
    // Both lists grow by one entry for each item, and before the item is made, so that its row is
    // valid in them from the start.
    m_listSuggestWords.append(word);
    m_listSuggestPictures.append(pictures);
    // The item carries no text of its own: the delegate draws from the two
    // lists (the text is there for the accessibility tools).
    auto* item = new QListWidgetItem(m_pList);
    QString bare = word;
    const int semicolon = bare.indexOf(QLatin1Char(';'));
    if (semicolon >= 0)
        bare = bare.mid(semicolon + 1);
    item->setData(Qt::AccessibleTextRole, bare);
}

// Turns the chosen row into the word to try. "2;casa" sets the picture choice to 2 and the word to
// "casa"; without a semicolon the choice is 0. Only the first character is read as the number, so
// it has to be a single digit.
void CSpellSuggestDlg::OnSelChangeSuggestion(int index)
{
    if (index < 0 || index >= m_listSuggestWords.size())
        return;
    QString word = m_listSuggestWords.at(index);
    m_nPictureChoice = 0;
    const int semicolon = word.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) {
        m_nPictureChoice = word.left(1).toInt();
        word = word.mid(semicolon + 1);
    }
    m_strTryWord = word;
    UpdateControls();
}

void CSpellSuggestDlg::OnAddWord()
{
    // Only those who may write the shared tools folder change the spelling:
    // the abbreviations file there is opened for writing, never created.
    const QString shared =
        CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString());
    const QString path = CLocalPath::find(shared + QStringLiteral("/Archivos de herramientas/Abbrev.txt"));
    QFile file(path);
    // The opening is only a test of write access: append mode leaves the contents alone, and the
    // file is closed again without being written. The empty paths are tested first, so no open is
    // tried on them.
    if (shared.isEmpty() || path.isEmpty()
        || !file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)) {
        m_pView->TellPerson(TeacherOnlyText());
        return;
    }
    file.close();
    // Adds the unknown word itself, not the text in the field below. The view rechecks after that,
    // since the answer for the word has changed, and the text is laid out again before the
    // refresh.
    CSpeller::Current()->AddToUserLexicon(m_strUnknownWord);
    m_pView->RecheckSpellingWord();
    if (CSubDocument* sub = m_pView->CurrentText())
        sub->FormatWords(sub->Width());
    m_pView->setFocus();
    m_pView->Refresh();
}

void CSpellSuggestDlg::OnNextError()
{
    m_pView->NextMisspelling();
}

void CSpellSuggestDlg::OnChangeWord()
{
    m_pView->OnSpellChangeWord();
}

void CSpellSuggestDlg::OnRestoreWord()
{
    m_pView->OnSpellRestoreWord();
}

void CSpellSuggestDlg::OnExit()
{
    m_pView->EndSpellCheck();
}

void CSpellSuggestDlg::OnSpeakWord()
{
    // Fetches the typed text first, so that a word entered by hand is spoken and not the last
    // suggestion.
    TakeControls();
    m_pView->SpeakText(m_strTryWord);
}

void CSpellSuggestDlg::OnSpeakSentence()
{
    // There may be no current text, in which case nothing is spoken.
    CSubDocument* sub = m_pView->CurrentText();
    if (!sub)
        return;
    QString sentence = sub->GetSentenceAt(sub->SpellStart(), nullptr, nullptr);
    // A leading "l" and space are spoken as a word: "l casa" becomes "bullet casa".
    if (sentence.startsWith(QLatin1String("l ")))
        sentence.replace(0, 2, QStringLiteral("bullet "));
    if (!sentence.isEmpty())
        m_pView->SpeakText(sentence);
}

void CSpellSuggestDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape go to the control that has the focus and close
    // nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // Accepted here and not passed on, because QDialog would press its default button on Enter
        // and call reject on Escape.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog sends a request to close its window through reject as well, so the empty body keeps the
// dialog open then too.
void CSpellSuggestDlg::reject()
{
    // Only "Salir" ends the check.
}

// Splits "main;code;picture;code;picture" into pictures and their places within the item. Codes 1
// to 3 mean left (whole, upper half, lower half), 4 to 6 the same on the right, and 7 a strip
// above the main picture. The main picture comes first in the result, so it is drawn first. An
// empty description gives an empty list.
QList<QPair<QString, QRect>> CSpellSuggestDlg::PictureLayout(const QString& description, const QRect& item)
{
    QList<QPair<QString, QRect>> out;
    const QStringList parts = description.split(QLatin1Char(';'));
    if (parts.isEmpty() || parts.first().isEmpty())
        return out;
    QList<QPair<int, QString>> qualifiers;
    bool present[9] = {};
    // Walks code and picture in pairs; a last code without a picture is ignored, and so is a pair
    // whose code is not a number from 1 to 8.
    for (int i = 1; i + 1 < parts.size(); i += 2) {
        const int k = parts.at(i).toInt();
        if (k < 1 || k > 8)
            continue;
        qualifiers.append({k, parts.at(i + 1)});
        present[k] = true;
    }
    const int h = item.height();
    // Shares of the item's height, which serves as the total width: the main picture has 2, a
    // whole side 2, a half side 1. With height 60 and only code 2, the sum is 3, the left column
    // 20 wide and the main one 40. The sum is at least 2, so the divisions are sound.
    const int left = present[1] ? 2 : (present[2] || present[3]) ? 1 : 0;
    const int right = present[4] ? 2 : (present[5] || present[6]) ? 1 : 0;
    const int sum = left + 2 + right;
    const int leftWidth = h * left / sum;
    const int mainWidth = h * 2 / sum;
    const int rightWidth = h * right / sum;
    const int x0 = item.left() + 5;
    // The strip takes the top fifth: an item 60 high leaves 48 for the pictures, starting 12
    // lower.
    const int top = present[7] ? item.top() + h / 5 : item.top();
    const int height = present[7] ? 4 * h / 5 : h;
    const QRect leftColumn(x0, top, leftWidth, height);
    const QRect mainColumn(x0 + leftWidth, top, mainWidth, height);
    const QRect rightColumn(x0 + leftWidth + mainWidth, top, rightWidth, height);
    auto side = [height](const QRect& column, bool whole, bool lower) {
        if (whole)
            return column;
        // The lower half gets the odd pixel: a height of 61 splits into 30 and 31.
        return lower ? QRect(column.left(), column.top() + height / 2, column.width(), height - height / 2)
                     : QRect(column.left(), column.top(), column.width(), height / 2);
    };
    const QRect leftRect = side(leftColumn, present[1], present[3]);
    const QRect rightRect = side(rightColumn, present[4], present[6]);

    out.append({parts.first(), mainColumn});
    // These flags let each place be filled once, by the first picture that claims it. Code 8 gets
    // no place.
    bool leftUsed = false, rightUsed = false, stripUsed = false;
    for (const auto& q : qualifiers) {
        if (q.first >= 1 && q.first <= 3) {
            if (!leftUsed) {
                leftUsed = true;
                out.append({q.second, leftRect});
            } else if (!rightUsed) {
                rightUsed = true;
                out.append({q.second, rightRect});
            }
        } else if (q.first >= 4 && q.first <= 6) {
            if (!rightUsed) {
                rightUsed = true;
                out.append({q.second, rightRect});
            }
        } else if (q.first == 7 && !stripUsed) {
            stripUsed = true;
            // Centred over the main picture at two thirds of its width: for a width of 60 it
            // starts 10 in and is 40 wide. Its height is a fifth of the reduced height, 9 of the
            // 12 pixels kept free in an item 60 high.
            out.append({q.second, QRect(mainColumn.left() + mainWidth / 6, item.top(), mainWidth * 2 / 3, height / 5)});
        }
    }
    return out;
}

// Finds the largest centred rectangle of the given shape within rect. The aspect is width against
// height in fiftieths, so 50 is a square and 100 twice as wide as high. An empty rect or an aspect
// of 0 or less gives an empty result.
QRect CSpellSuggestDlg::FitPicture(const QRect& rect, int aspect)
{
    if (rect.isEmpty() || aspect <= 0)
        return QRect();
    QRect r = rect;
    // Multiplies across instead of dividing, in 64 bits, so nothing is lost to rounding. A 60 by
    // 60 rect with aspect 100 compares 6000 with 3000: the width limits, and the picture is 30
    // high, 15 down.
    if (qint64(rect.height()) * aspect > qint64(rect.width()) * 50) {
        const int h = rect.width() * 50 / aspect;
        // Setting the top keeps the bottom edge and so changes the height, which is why the height
        // is set after it.
        r.setTop(rect.top() + (rect.height() - h) / 2);
        r.setHeight(h);
    } else {
        // The height limits: in a 60 by 60 rect, aspect 25 gives a width of 30, starting 15 in.
        const int w = rect.height() * aspect / 50;
        r.setLeft(rect.left() + (rect.width() - w) / 2);
        r.setWidth(w);
    }
    return r;
}

#include "moc_CSpellSuggestDlg.cpp"
