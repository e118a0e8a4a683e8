#pragma once
#include <QWidget>

class CFolionneApp;
class CPicsWord;
class CSubDocument;
class QScrollBar;

// The foot of the text format bar: the pictures the word at the caret can
// show, three to a row (a scroll bar from ten on). A click on one gives
// the word that picture, going round its choices and the place without a
// picture; "Sin gráfico" (NoPicture) gives it none.
class CPictureChoices : public QWidget
{
    Q_OBJECT
public:
    explicit CPictureChoices(CFolionneApp& app, QWidget* parent = nullptr);

    // The word whose choices are shown: the one at the caret (at a
    // paragraph's end, the one before), in an ordinary frame being
    // written, with nothing selected; null otherwise.
    CPicsWord* CurrentWord(CSubDocument** text = nullptr) const;
    int ChoiceCount() const;
    // The first choice shown (three a row scrolled).
    int FirstShown() const;
    QScrollBar* ScrollBar() const { return m_scroll; }
    // Gives the word its choice at index (from 0, in the order shown);
    // false when there is no such choice or no word.
    bool Choose(int index);
    // The word without a picture.
    bool NoPicture();
    // Follows the caret: repaints when the word or its choices changed.
    void UpdateChoices();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Moves the word on by steps choices.
    void step(int steps);
    QRect area() const;

    CFolionneApp& m_app;
    QScrollBar* m_scroll;
    QString m_strShown;
};
