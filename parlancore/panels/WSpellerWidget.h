#pragma once
#include "WDockWidget.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class WCursorPosition;
class WDocumentSpellerEngine;
class WPicword;
class WPopupLabel;
class QUndoCommand;
class WSpellerDataModel;
class WSpellerWidgetBody;

// The dock of the speller panel ("Spelling Suggestions"), holding the panel
// and the suggestion model it shows.
//
// Given where each misspelt word starts, it serves the panel's document
// side: the word being checked is highlighted and scrolled to, a word tried
// in place of the current one replaces it as one undoable step
// (re-symbolised with its sentence), going back to the original undoes
// that step, learning a word adds it to the dictionary, and the sentence or
// the word to try is spoken. While the panel shows, the document takes no
// other edit: one tried is refused with a notice to close the speller.
class WSpellerWidget : public WDockWidget
{
    Q_OBJECT
public:
    explicit WSpellerWidget(QWidget* parent = nullptr);
    ~WSpellerWidget() override;

    WSpellerWidgetBody* body() const { return m_body; }
    WSpellerDataModel* engine() const { return m_engine; }
    virtual void doSpellCheck(const QStringList& misspeltWords);
    // The same walk, with the place where each word starts in its text
    // region (a word without a valid place cannot be replaced).
    void doSpellCheck(const QStringList& misspeltWords, const QList<WCursorPosition>& positions);

signals:
    // No misspelt word: the caller tells the user and hides the panel.
    void nothingToCheck();
    // The word the walk has come to (environments bring its stack forward).
    void checkingPicword(WPicword* picword);

public slots:
    // The notice that edits wait until the speller is closed; one at a time.
    void showNoEditPopup();
    // False while the panel shows: only the panel's replacements reach the
    // document.
    void allowDocumentEdits(bool allow);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void highlightWord(int index);
    void clearHighlight();
    void speakWord(const QString& text);
    void speakSentence(int index);
    void followSpeech();
    void replaceWord(int index, const QString& replacement, const QString& punctuation);
    void undoTry();
    void shiftLaterWords(int index, int by);

    WSpellerDataModel* m_engine;
    WSpellerWidgetBody* m_body;
    QPointer<WDocumentSpellerEngine> m_replacer;
    QStringList m_words;
    QList<WCursorPosition> m_positions;
    // The try that stands in the document: its word and how much longer it
    // made the text.
    int m_triedIndex = -1;
    int m_triedShift = 0;
    // The word highlighted now, while the walk is on it.
    int m_highlighted = -1;
    bool m_locked = false;
    QPointer<WPopupLabel> m_noEditPopup;
};
