/*
 * Joins the speller panel to the document. The panel's signals carry an index into the list of
 * misspelt words; m_words and m_positions are read with that same index to highlight, speak or
 * replace the word. A replacement goes through m_replacer as an undoable step, after which the
 * places of later words in the paragraph are shifted so that they stay true. Showing the panel
 * takes exclusive access to the undo manager and hiding it gives that access back.
 */
#include "WSpellerWidget.h"

#include "WCursorKeeper.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WMainWindowManager.h"
#include "WPicword.h"
#include "WPopupLabel.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"
#include "WSubdocument.h"
#include "parlancore.h"

#include <QHideEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include "WDocumentSpellerEngine.h"
#include "WDrawableServices.h"
#include "WSpellerDataModel.h"
#include "WSpellerWidgetBody.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

namespace {
// The speech manager in force (the one the text regions speak with).
WSpeechManager* speech()
{
    // A registered manager comes before the program's own. With neither the result is null, which
    // the callers check for.
    if (WSpeechManager* provided = WServiceRegistry::get<WSpeechManager>())
        return provided;
    return parlancore::pcl && parlancore::pcl->hasSpeechManager() ? &parlancore::pcl->speechManager() : nullptr;
}
} // namespace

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
    // The receivers of doAction were dropped just above, so here the command is handed on once and
    // one replacement makes one step.
    connect(m_replacer.data(), &WDocumentSpellerEngine::doAction, this,
            [](QUndoCommand* command) { WDrawableServices::current().action(command); });
    // The panel learns of a replacement only when the engine reports the step as taken, not when
    // it is asked for.
    connect(m_replacer.data(), &WDocumentSpellerEngine::actionTaken, m_body, &WSpellerWidgetBody::markReplacementMade);
    connect(m_body, &WSpellerWidgetBody::checkingWord, this, [this](int index, const QString&) { highlightWord(index); });
    // A replacement is made again: the word it put there is shown.
    connect(m_replacer.data(), &WDocumentSpellerEngine::replacementComplete, this, [this] {
        // Without a highlighted word the walk is over or the panel hidden, and a late completion
        // must not move the cursor.
        if (m_highlighted >= 0)
            highlightWord(m_highlighted);
    });
    connect(m_body, &WSpellerWidgetBody::speakRequested, this, &WSpellerWidget::speakWord);
    connect(m_body, &WSpellerWidgetBody::speakSentenceRequested, this, &WSpellerWidget::speakSentence);
    connect(m_body, &WSpellerWidgetBody::allWordsChecked, this, &WSpellerWidget::clearHighlight);
    if (WSpeechManager* voice = speech())
        connect(voice, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WSpellerWidget::followSpeech);
}

WSpellerWidget::~WSpellerWidget() = default;

void WSpellerWidget::doSpellCheck(const QStringList& misspeltWords)
{
    m_words = misspeltWords;
    // No try stands at the start of a new walk; an old index would make undoTry() shift places in
    // the new list.
    m_triedIndex = -1;
    m_triedShift = 0;
    if (misspeltWords.isEmpty()) {
        emit nothingToCheck();
        return;
    }
    // Showing a hidden panel locks the document through showEvent(). That has to precede
    // startWalk(), which announces the first word, and so highlights it, before it returns.
    show();
    m_body->startWalk(misspeltWords);
}

void WSpellerWidget::doSpellCheck(const QStringList& misspeltWords, const QList<WCursorPosition>& positions)
{
    // The places are stored first because the call below starts the walk and at once looks up the
    // first one.
    m_positions = positions;
    doSpellCheck(misspeltWords);
}

void WSpellerWidget::replaceWord(int index, const QString& replacement, const QString& punctuation)
{
    // A word without a usable place is left alone. The panel then hears of no step and has nothing
    // to take back.
    if (index < 0 || index >= m_positions.size() || index >= m_words.size() || !m_positions.at(index).isValid()
        || !m_replacer)
        return;
    // The word as it stands (a try before it was taken back first) and the
    // new text: the words after it in its paragraph move by the difference.
    QString word;
    QString oldPunctuation;
    WSpellerWidgetBody::extractPunctuation(m_words.at(index), word, oldPunctuation);
    // For "teh," replaced by "there" the lengths are 6 and 4 with the comma, so later words move
    // by 2. Blanks round the word are trimmed off and do not count.
    const int shift = int((replacement + punctuation).size() - (word + oldPunctuation).size());
    m_replacer->requestReplacement(replacement, punctuation, m_positions.at(index));
    // Both values are kept so that undoTry() can move the same words back by the same amount.
    m_triedIndex = index;
    m_triedShift = shift;
    shiftLaterWords(index, shift);
}

void WSpellerWidget::undoTry()
{
    // The manager takes back its latest step, which is the try as long as the lock keeps other
    // edits out.
    if (WUndoManager* undo = WUndoManager::mgr())
        undo->undo();
    if (m_triedIndex >= 0)
        shiftLaterWords(m_triedIndex, -m_triedShift);
    // With the index at -1 a further call leaves the places as they are.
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
        // Only words further on in the same paragraph of the same region move. If the word at 10
        // grows by 2, one at 20 goes to 22, while one at 5 or in another paragraph stays.
        if (i == index || p.subdocument() != changed.subdocument() || p.paraIndex() != changed.paraIndex()
            || p.cursorParaIndex() <= changed.cursorParaIndex())
            continue;
        p = WCursorPosition(p.subdocument(), p.paraIndex(), p.cursorParaIndex() + by);
    }
}

void WSpellerWidget::highlightWord(int index)
{
    // The old highlight goes first, while m_highlighted still names its region. A word without a
    // valid place therefore leaves nothing highlighted.
    clearHighlight();
    if (index < 0 || index >= m_positions.size() || !m_positions.at(index).isValid())
        return;
    WCursorPosition start = m_positions.at(index);
    // A replacement may have put another picword at this place, so the copy's cache is dropped
    // before picword() is asked.
    start.clearCache();
    WPicword* picword = start.picword();
    auto* region = qobject_cast<WSubdocument*>(start.subdocument());
    if (!picword || !region)
        return;
    emit checkingPicword(picword);
    // The word's letters, without the blank after it.
    const int length = int(picword->getAllText().trimmed().size());
    // A word at 10 whose text is "teh " has length 3 and is highlighted from 10 to 13.
    const WDocumentRange range(start, WCursorPosition(region, start.paraIndex(), start.cursorParaIndex() + length));
    // The cursor goes to the word, which brings it into view.
    if (WCursorManager* cursor = WCursorManager::mgr())
        cursor->newCursor(start, true, false);
    else
        WCursorKeeper::current()->newCursor(start, true, false);
    region->setHighlightedRange(range);
    m_highlighted = index;
}

void WSpellerWidget::clearHighlight()
{
    // The bound is tested because the list of places may have been exchanged since. An empty range
    // is what removes the highlight.
    if (m_highlighted >= 0 && m_highlighted < m_positions.size())
        if (auto* region = qobject_cast<WSubdocument*>(m_positions.at(m_highlighted).subdocument()))
            region->setHighlightedRange(WDocumentRange());
    m_highlighted = -1;
}

void WSpellerWidget::speakWord(const QString& text)
{
    WSpeechManager* voice = speech();
    // Blank text returns before stop(), so speech already running goes on.
    if (!voice || text.trimmed().isEmpty())
        return;
    voice->stop();
    voice->say(text, true);
}

void WSpellerWidget::speakSentence(int index)
{
    if (index < 0 || index >= m_positions.size() || !m_positions.at(index).isValid())
        return;
    // Running speech is cut off before the region starts the sentence.
    if (WSpeechManager* voice = speech())
        voice->stop();
    WCursorPosition position = m_positions.at(index);
    position.clearCache();
    if (auto* region = qobject_cast<WSubdocument*>(position.subdocument()))
        region->speakSentence(position, false, false, true);
}

void WSpellerWidget::followSpeech()
{
    // The speech buttons wait while speech runs, and need a voice at all.
    const WSpeechManager* manager = speech();
    const bool voice = manager && manager->speechAvailable();
    const bool speaking = voice && manager->isSpeaking();
    // The buttons are found by the object names given in WSpellerWidgetBody. A name changed only
    // there would leave its button out of this without any error.
    for (const char* name : {"speakWordButton", "hearSentenceButton"})
        if (QWidget* button = m_body->findChild<QWidget*>(QLatin1String(name)))
            button->setEnabled(voice && !speaking);
}

void WSpellerWidget::showNoEditPopup()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    QMdiArea* area = windows ? windows->mdiArea() : nullptr;
    // The pointer turns null once the notice is destroyed; until then further refused edits add no
    // second one.
    if (!area || m_noEditPopup)
        return;
    auto* popup = new WPopupLabel(area);
    QFont font = popup->label()->font();
    font.setPointSize(18);
    popup->label()->setFont(font);
    popup->label()->setText(tr("You must close the speller before making changes to the document."));
    popup->resize(popup->sizeHint());
    // The notice ends 50 pixels short of the area's bottom right corner. In an area of 1000 by 800
    // that corner is (949, 749), and a notice of 300 by 60 goes to (649, 689).
    const QPoint corner = area->rect().bottomRight() - QPoint(50, 50);
    popup->move(corner - QPoint(popup->width(), popup->height()));
    m_noEditPopup = popup;
    popup->show();
}

void WSpellerWidget::allowDocumentEdits(bool allow)
{
    WUndoManager* undo = WUndoManager::mgr();
    // allow equals m_locked only when there is something to change: locking while unlocked, or
    // unlocking while locked. Repeated calls end here, so access is neither taken nor released
    // twice.
    if (!undo || allow != m_locked)
        return;
    if (!allow) {
        connect(undo, &WUndoManager::actionDenied, this, &WSpellerWidget::showNoEditPopup, Qt::UniqueConnection);
        // The replacer is named as the holder so that its own steps still get through; the widget
        // takes the role if the replacer is gone.
        undo->setExclusiveAccess(m_replacer ? static_cast<QObject*>(m_replacer.data()) : this);
        m_locked = true;
    } else {
        disconnect(undo, &WUndoManager::actionDenied, this, &WSpellerWidget::showNoEditPopup);
        undo->releaseExclusiveAccess();
        m_locked = false;
    }
}

void WSpellerWidget::showEvent(QShowEvent* event)
{
    allowDocumentEdits(false);
    // The speech signal reports changes only, so the buttons are brought up to date each time the
    // panel appears.
    followSpeech();
    WDockWidget::showEvent(event);
}

void WSpellerWidget::hideEvent(QHideEvent* event)
{
    WDockWidget::hideEvent(event);
    // A hide, whoever asks for it, takes the highlight off and opens the document to edits again.
    clearHighlight();
    allowDocumentEdits(true);
}

#include "moc_WSpellerWidget.cpp"
