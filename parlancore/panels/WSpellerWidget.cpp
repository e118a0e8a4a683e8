#include "WSpellerWidget.h"

#include "WCursorPosition.h"
#include "WDocumentSpellerEngine.h"
#include "WDrawableServices.h"
#include "WSpellerDataModel.h"
#include "WSpellerWidgetBody.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

WSpellerWidget::WSpellerWidget(QWidget* parent)
    : WDockWidget(parent)
    , m_engine(new WSpellerDataModel(this))
    , m_body(new WSpellerWidgetBody(m_engine, this))
    , m_replacer(new WDocumentSpellerEngine(this))
{
    setWindowTitle(tr("Spelling Suggestions"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(m_body);
    // Closing is the interface manager's: it gives the side back to the
    // panels the speller covered and the user to the window it was opened on.
    connect(m_body, &WSpellerWidgetBody::replacementRequested, this, &WSpellerWidget::replaceWord);
    connect(m_body, &WSpellerWidgetBody::undoRequested, this, &WSpellerWidget::undoTry);
    connect(m_body, &WSpellerWidgetBody::learnWordRequested, this, [](const QString& word) {
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->addWordToSpellingDict(word);
    });
    // A replacement is an undoable step of the document's, whoever keeps
    // the document's steps.
    disconnect(m_replacer.data(), &WDocumentSpellerEngine::doAction, nullptr, nullptr);
    connect(m_replacer.data(), &WDocumentSpellerEngine::doAction, this,
            [](QUndoCommand* command) { WDrawableServices::current().action(command); });
    connect(m_replacer.data(), &WDocumentSpellerEngine::actionTaken, m_body, &WSpellerWidgetBody::markReplacementMade);
}

WSpellerWidget::~WSpellerWidget() = default;

void WSpellerWidget::doSpellCheck(const QStringList& misspeltWords)
{
    m_words = misspeltWords;
    m_triedIndex = -1;
    m_triedShift = 0;
    if (misspeltWords.isEmpty()) {
        emit nothingToCheck();
        return;
    }
    show();
    m_body->startWalk(misspeltWords);
}

void WSpellerWidget::doSpellCheck(const QStringList& misspeltWords, const QList<WCursorPosition>& positions)
{
    m_positions = positions;
    doSpellCheck(misspeltWords);
}

void WSpellerWidget::replaceWord(int index, const QString& replacement, const QString& punctuation)
{
    if (index < 0 || index >= m_positions.size() || index >= m_words.size() || !m_positions.at(index).isValid()
        || !m_replacer)
        return;
    // The word as it stands (a try before it was taken back first) and the
    // new text: the words after it in its paragraph move by the difference.
    QString word;
    QString oldPunctuation;
    WSpellerWidgetBody::extractPunctuation(m_words.at(index), word, oldPunctuation);
    const int shift = int((replacement + punctuation).size() - (word + oldPunctuation).size());
    m_replacer->requestReplacement(replacement, punctuation, m_positions.at(index));
    m_triedIndex = index;
    m_triedShift = shift;
    shiftLaterWords(index, shift);
}

void WSpellerWidget::undoTry()
{
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->undo();
    if (m_triedIndex >= 0)
        shiftLaterWords(m_triedIndex, -m_triedShift);
    m_triedIndex = -1;
    m_triedShift = 0;
}

void WSpellerWidget::shiftLaterWords(int index, int by)
{
    if (by == 0 || index < 0 || index >= m_positions.size())
        return;
    const WCursorPosition& changed = m_positions.at(index);
    for (int i = 0; i < m_positions.size(); ++i) {
        WCursorPosition& p = m_positions[i];
        if (i == index || p.subdocument() != changed.subdocument() || p.paraIndex() != changed.paraIndex()
            || p.cursorParaIndex() <= changed.cursorParaIndex())
            continue;
        p = WCursorPosition(p.subdocument(), p.paraIndex(), p.cursorParaIndex() + by);
    }
}

#include "moc_WSpellerWidget.cpp"
