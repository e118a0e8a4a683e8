#pragma once
#include <QDialog>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>

class CSymCoreView;
class QLineEdit;
class QListWidget;
class QPushButton;

// The window beside the page while its spelling is checked ("Sugerencias
// ortográficas"): the misspelt word, the suggestions drawn with their
// pictures (those the wordlist has come first, each with its other
// picture choices), the word to try, and the buttons that hear it or the
// sentence, place it, put the misspelt word back, add the word to the user
// lexicon, go on to the next error and end. The view fills it and does the
// work; Enter and Escape close nothing.
class CSpellSuggestDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CSpellSuggestDlg(CSymCoreView* view);

    // The fields shown in the controls, and taken back from them.
    void UpdateControls();
    void TakeControls();

    // Empties the list and both string lists.
    void ClearSuggestions();
    // One list item for the word (or "n;" + word for picture choice n) with
    // its picture description: the main picture's file, then ";k;" and the
    // file of each qualifier picture k; empty for a word without pictures.
    void AddSuggestion(const QString& word, const QString& pictures);
    int SuggestionCount() const { return int(m_listSuggestWords.size()); }

    // A suggestion chosen: it becomes the word to try, with its picture
    // choice.
    void OnSelChangeSuggestion(int index);
    void OnAddWord();
    void OnNextError();
    void OnChangeWord();
    void OnRestoreWord();
    void OnExit();
    void OnSpeakWord();
    void OnSpeakSentence();

    // Where each picture of a description goes in a list item whose
    // picture area is the item's height square, 5 pixels from its left:
    // the main picture in the middle column, the qualifiers of the left
    // (1 whole height, 2 upper, 3 lower half) and right side (4, 5, 6) in
    // columns weighted 2 for a whole-height qualifier, 1 for a half, 0 for
    // none (the main picture 2), qualifier 7 in a strip above. Pictures are
    // not yet fitted to their proportions.
    static QList<QPair<QString, QRect>> PictureLayout(const QString& description, const QRect& item);
    // A rectangle shrunk to a picture's proportions (width x 50 / height)
    // and centred in it.
    static QRect FitPicture(const QRect& rect, int aspect);

    CSymCoreView* m_pView = nullptr;
    int m_nPictureChoice = 0;
    QStringList m_listSuggestWords;
    QStringList m_listSuggestPictures;
    QString m_strUnknownWord;
    QString m_strTryWord;

    QLineEdit* m_pUnknownEdit = nullptr;
    QLineEdit* m_pTryEdit = nullptr;
    QListWidget* m_pList = nullptr;

    // The title and the texts of the buttons.
    static QString TitleText() { return QStringLiteral("Sugerencias ortográficas"); }
    static QString TeacherOnlyText()
    {
        return QStringLiteral("Necesita entrar en el sistema como profesor para hacer modificaciones ortográficas.");
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
};
