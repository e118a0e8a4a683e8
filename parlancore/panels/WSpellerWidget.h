#pragma once
#include "WDockWidget.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class WCursorPosition;
class WDocumentSpellerEngine;
class WSpellerDataModel;
class WSpellerWidgetBody;

// The dock of the speller panel ("Spelling Suggestions"), holding the panel
// and the suggestion model it shows.
//
// Given where each misspelt word starts, it serves the panel's document
// side: a word tried in place of the current one replaces it as one undoable
// step (re-symbolised with its sentence), going back to the original undoes
// that step, and learning a word adds it to the dictionary.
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

private:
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
};
