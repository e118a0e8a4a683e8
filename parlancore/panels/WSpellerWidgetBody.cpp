/*
 * Builds the speller panel and walks through a list of misspelt words. nextWord() moves m_current
 * on, shows the word and has the model look up suggestions; the buttons act on that current word.
 * The panel does not touch the document itself: it emits requests, and the owner answers through
 * markReplacementMade() once a replacement has been made. m_replacementMade records whether a try
 * stands, which decides if an undo is asked for.
 */
#include "WSpellerWidgetBody.h"

#include "WSpellerDataItemDelegate.h"
#include "WSpellerDataModel.h"
#include "WUserEventManager.h"
#include "private/WPanelServices.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A suggestion row: a 48-pixel symbol with room around it, as the row
// painter sizes it.
constexpr int suggestionRowHeight = 64;
// Three rows of 64 keep the list at least 192 pixels high, plus its frame at top and bottom.
constexpr int visibleSuggestionRows = 3;
} // namespace

WSpellerWidgetBody::WSpellerWidgetBody(WSpellerDataModel* engine, QWidget* parent)
    : QWidget(parent)
    , m_engine(engine)
{
    setWindowTitle(tr("Speller"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Unknown Word:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_unknownWord = new QLineEdit(this);
    m_unknownWord->setObjectName(QStringLiteral("unknownWordEdit"));
    // It shows the word; the word is changed through the word to try.
    m_unknownWord->setEnabled(false);
    auto* unknownRow = new QHBoxLayout;
    unknownRow->addWidget(label);
    unknownRow->addWidget(m_unknownWord);
    m_suggestions = new QListView(this);
    m_suggestions->setObjectName(QStringLiteral("suggestionsView"));
    m_suggestions->setIconSize(QSize(48, 48));
    m_suggestions->setModel(engine);
    // A view does not take ownership of its delegate, so the view is made its parent to have it
    // deleted along with it.
    m_suggestions->setItemDelegate(new WSpellerDataItemDelegate(m_suggestions));
    m_suggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Several suggestions at a glance: the panel shares its side of the
    // window with the other panels, which would otherwise squeeze the list
    // to a single row.
    m_suggestions->setMinimumHeight(visibleSuggestionRows * suggestionRowHeight + 2 * m_suggestions->frameWidth());
    auto* tryLabel = new QLabel(tr("Word to try:"), this);
    tryLabel->setObjectName(QStringLiteral("label_2"));
    m_wordToTry = new QLineEdit(this);
    m_wordToTry->setObjectName(QStringLiteral("wordToTryEdit"));
    m_speakWord = new QToolButton(this);
    // WSpellerWidget looks this button and "hearSentenceButton" up by object name to disable them
    // during speech, so the names must stay the same in both places.
    m_speakWord->setObjectName(QStringLiteral("speakWordButton"));
    m_speakWord->setMinimumSize(48, 48);
    m_speakWord->setIconSize(QSize(40, 40));
    m_speakWord->setToolTip(tr("Hear the word to try"));
    nsPanelServices::setButtonIcon(m_speakWord, QStringLiteral("speech"));
    auto* tryRow = new QHBoxLayout;
    tryRow->addWidget(tryLabel);
    tryRow->addWidget(m_wordToTry);
    tryRow->addWidget(m_speakWord);
    auto* group = new QGroupBox(tr("Try"), this);
    group->setObjectName(QStringLiteral("tryGroupBox"));
    auto* groupLayout = new QVBoxLayout(group);
    // Each call adds its button below the one before, so the order of the calls is the order on
    // screen.
    auto tryButton = [&](const QString& name, const QString& text, const QString& icon) {
        auto* b = new QPushButton(text, group);
        b->setObjectName(name);
        b->setMinimumHeight(41);
        b->setIconSize(QSize(40, 40));
        nsPanelServices::setButtonIcon(b, icon);
        groupLayout->addWidget(b);
        return b;
    };
    m_tryNewWord = tryButton(QStringLiteral("tryNewWordButton"), tr("    Try the new word"), QStringLiteral("tryword"));
    m_hearSentence =
        tryButton(QStringLiteral("hearSentenceButton"), tr("    Hear the sentence"), QStringLiteral("speaksentence"));
    m_backToOriginal = tryButton(QStringLiteral("backToOriginalWordButton"), tr("    Back to original word"),
                                 QStringLiteral("backword"));
    m_goToNext =
        tryButton(QStringLiteral("goToNextMistakeButton"), tr("    Go to next mistake"), QStringLiteral("nextword"));
    m_learnNewWord = new QPushButton(tr("Learn the new word"), this);
    m_learnNewWord->setObjectName(QStringLiteral("learnNewWordButton"));
    m_close = new QPushButton(tr("Close speller"), this);
    m_close->setObjectName(QStringLiteral("closeSpellerButton"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_learnNewWord);
    bottom->addStretch();
    bottom->addWidget(m_close);
    layout->addLayout(unknownRow);
    layout->addWidget(m_suggestions, 1);
    layout->addLayout(tryRow);
    layout->addWidget(group);
    layout->addLayout(bottom);

    connect(m_speakWord, &QToolButton::clicked, this, &WSpellerWidgetBody::speakNewWord);
    connect(m_tryNewWord, &QPushButton::clicked, this, &WSpellerWidgetBody::tryNewWord);
    connect(m_hearSentence, &QPushButton::clicked, this, &WSpellerWidgetBody::speakSentence);
    connect(m_backToOriginal, &QPushButton::clicked, this, &WSpellerWidgetBody::backToOriginalWord);
    connect(m_goToNext, &QPushButton::clicked, this, &WSpellerWidgetBody::nextWord);
    connect(m_learnNewWord, &QPushButton::clicked, this, &WSpellerWidgetBody::learnNewWord);
    connect(m_close, &QPushButton::clicked, this, &WSpellerWidgetBody::closeRequested);
    connect(this, &WSpellerWidgetBody::allWordsChecked, this, &WSpellerWidgetBody::spellCheckComplete);
    // textEdited() comes from the user's typing only, not from setText() or clear(). Filling the
    // field from a picked suggestion therefore does not clear that suggestion's selection.
    connect(m_wordToTry, &QLineEdit::textEdited, this, &WSpellerWidgetBody::tryTextEdited);
    connect(m_suggestions, &QListView::clicked, this, &WSpellerWidgetBody::selectedSuggestionChanged);
}

WSpellerWidgetBody::~WSpellerWidgetBody() = default;

void WSpellerWidgetBody::extractPunctuation(const QString& text, QString& word, QString& punctuation)
{
    const QString trimmed = text.trimmed();
    int end = int(trimmed.size());
    // Only marks at the end are split off, and an apostrophe stops the loop: "dogs'." gives
    // "dogs'" and ".", while "(teh)" gives "(teh" and ")". Text made of such marks alone, like
    // "?!", gives an empty word.
    while (end > 0 && trimmed.at(end - 1).isPunct() && trimmed.at(end - 1) != QLatin1Char('\''))
        --end;
    word = trimmed.left(end);
    punctuation = trimmed.mid(end);
}

void WSpellerWidgetBody::startWalk(const QStringList& misspeltWords)
{
    m_errors = misspeltWords;
    // nextWord() counts up before it reads, so -1 makes it begin at 0. An empty list goes straight
    // to allWordsChecked().
    m_current = -1;
    nextWord();
}

void WSpellerWidgetBody::nextWord()
{
    m_wordToTry->clear();
    // A try made for the previous word now stands for good as far as the panel goes: "Back to
    // original word" no longer reaches it.
    m_replacementMade = false;
    ++m_current;
    // m_current stays past the end after this, and the range tests in tryNewWord() and
    // speakSentence() then make those buttons do nothing.
    if (m_current >= m_errors.size()) {
        emit allWordsChecked();
        return;
    }
    extractPunctuation(m_errors.at(m_current), m_currentWord, m_currentPunctuation);
    // The owner highlights the word on this signal, before the look-up for suggestions begins.
    emit checkingWord(m_current, m_currentWord);
    m_unknownWord->setText(m_currentWord);
    // The look-up resets the model, which also drops the view's selection. A suggestion left
    // selected from the last word would otherwise win over typed text in tryNewWord().
    if (m_engine)
        m_engine->createSuggestionsFrom(m_currentWord);
}

void WSpellerWidgetBody::tryNewWord()
{
    if (m_current < 0 || m_current >= m_errors.size())
        return;
    // A selected suggestion comes before the typed text. Typing clears the selection, so whichever
    // the user did last is what gets tried.
    const QModelIndexList selected =
        m_suggestions->selectionModel() ? m_suggestions->selectionModel()->selectedIndexes() : QModelIndexList();
    QString replacement;
    if (!selected.isEmpty() && m_engine) {
        replacement = m_engine->suggestionText(selected.first());
    } else {
        QString punctuation;
        // Punctuation typed at the end is dropped in favour of the original word's: for "teh,",
        // typing "the." asks for "the" with ",".
        extractPunctuation(m_wordToTry->text(), replacement, punctuation);
        replacement = replacement.trimmed();
    }
    if (replacement.isEmpty())
        return;
    // A second try takes the first back before it is made.
    if (m_replacementMade) {
        // The undo has to come before the new request, because the owner works out how far later
        // words move from the length of the original word.
        emit undoRequested();
        m_replacementMade = false;
    }
    emit replacementRequested(m_current, replacement, m_currentPunctuation);
}

void WSpellerWidgetBody::markReplacementMade()
{
    // Set on the owner's report rather than on the request, so a replacement that was not carried
    // out leaves nothing to undo.
    m_replacementMade = true;
}

void WSpellerWidgetBody::backToOriginalWord()
{
    // Without this test the undo would take back some earlier step that is not a try.
    if (m_replacementMade) {
        emit undoRequested();
        m_replacementMade = false;
    }
}

void WSpellerWidgetBody::learnNewWord()
{
    // The word learnt is the unknown one, already without its closing punctuation, and not the
    // word to try.
    emit learnWordRequested(m_unknownWord->text());
}

void WSpellerWidgetBody::speakNewWord()
{
    emit speakRequested(m_wordToTry->text());
}

void WSpellerWidgetBody::speakSentence()
{
    // Before a walk has started or after it has ended there is no word, and so no sentence to
    // speak.
    if (m_current >= 0 && m_current < m_errors.size())
        emit speakSentenceRequested(m_current);
}

void WSpellerWidgetBody::tryTextEdited()
{
    // Text typed after picking a suggestion must count, and tryNewWord() would otherwise still
    // take the selected row.
    if (m_suggestions->selectionModel())
        m_suggestions->selectionModel()->clearSelection();
}

void WSpellerWidgetBody::selectedSuggestionChanged()
{
    const QModelIndexList selected =
        m_suggestions->selectionModel() ? m_suggestions->selectionModel()->selectedIndexes() : QModelIndexList();
    // The field shows the pick, so that it can be heard or changed before it is tried.
    if (!selected.isEmpty() && m_engine)
        m_wordToTry->setText(m_engine->suggestionText(selected.first()));
}

void WSpellerWidgetBody::spellCheckComplete()
{
    QMessageBox box(QMessageBox::Information, QCoreApplication::applicationName(), tr("The spell check is complete"),
                    QMessageBox::NoButton, this);
    QPushButton* ok = box.addButton(tr("&Ok"), QMessageBox::AcceptRole);
    box.addButton(tr("Check &Again"), QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    // exec() waits for the answer in its own event loop, so the nextWord() call that ended the
    // walk returns only after the box has closed.
    box.exec();
    // An answer other than Ok leads on to a new check. That check comes from the event manager
    // with a list of its own, as m_errors holds only the words of the finished walk.
    if (box.clickedButton() == ok) {
        emit closeRequested();
        return;
    }
    // A new walk over what is misspelt now, from the cursor.
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->spellCheck();
}

#include "moc_WSpellerWidgetBody.cpp"
