#pragma once
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;
class WSpellerDataModel;

// The speller panel's contents and its walk through the misspelt words: for
// each word it shows the word and its symbolised suggestions; the user tries
// a suggestion or a word of their own in its place, goes back to the
// original, goes on, learns the word, hears it or closes the panel.
//
// The document side (highlighting the word, replacing it as an undoable
// step, undoing a try) is reached through signals, so that the text engine
// can serve them.
class WSpellerWidgetBody : public QWidget
{
    Q_OBJECT
public:
    explicit WSpellerWidgetBody(WSpellerDataModel* engine, QWidget* parent = nullptr);
    ~WSpellerWidgetBody() override;

    // Starts a walk over the misspelt words (their texts, punctuation kept).
    void startWalk(const QStringList& misspeltWords);
    int current() const { return m_current; }
    QString currentWord() const { return m_currentWord; }
    QString currentPunctuation() const { return m_currentPunctuation; }
    bool replacementMade() const { return m_replacementMade; }
    QListView* suggestionsView() const { return m_suggestions; }
    QLineEdit* wordToTryEdit() const { return m_wordToTry; }
    QLineEdit* unknownWordEdit() const { return m_unknownWord; }

    // Splits trailing and leading punctuation from a word.
    static void extractPunctuation(const QString& text, QString& word, QString& punctuation);

signals:
    void checkingWord(int index, const QString& word);
    // A try in place of the current word: the replacement text and the
    // punctuation to keep.
    void replacementRequested(int index, const QString& replacement, const QString& punctuation);
    // Takes the last try back.
    void undoRequested();
    void learnWordRequested(const QString& word);
    void speakRequested(const QString& text);
    void speakSentenceRequested(int index);
    void allWordsChecked();
    void closeRequested();

public slots:
    void nextWord();
    void tryNewWord();
    void backToOriginalWord();
    void learnNewWord();
    void speakNewWord();
    void speakSentence();
    // The document has taken the replacement.
    void markReplacementMade();
    void tryTextEdited();
    void selectedSuggestionChanged();
    // The walk has passed the last word: tells the user, then closes the
    // panel or, when asked to, checks the document again.
    void spellCheckComplete();

private:
    QPointer<WSpellerDataModel> m_engine;
    QStringList m_errors;
    int m_current = -1;
    QString m_currentWord;
    QString m_currentPunctuation;
    bool m_replacementMade = false;
    QLineEdit* m_unknownWord;
    QLineEdit* m_wordToTry;
    QListView* m_suggestions;
    QToolButton* m_speakWord;
    QPushButton* m_tryNewWord;
    QPushButton* m_hearSentence;
    QPushButton* m_backToOriginal;
    QPushButton* m_goToNext;
    QPushButton* m_learnNewWord;
    QPushButton* m_close;
};
