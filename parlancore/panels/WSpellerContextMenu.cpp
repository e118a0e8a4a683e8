/*
 * Offers replacements for a misspelt picword, each with its symbol, and an entry to learn the
 * word. build() finds or makes the engine kept with the word's spelling error and starts its
 * look-up once; addSuggestions() fills the menu at once or when the engine reports finished(). A
 * click is turned back into an engine row by the entry's position, so the suggestions must stay
 * first in the menu.
 */
#include "WInterfaceConnector.h"
#include "WSpeller.h"
#include "WSpellerContextMenu.h"

#include "WAbstractSymbolItemDelegate.h"
#include "WCursorPosition.h"
#include "WCustomIconSizeStyle.h"
#include "WDocumentSpellerEngine.h"
#include "WFunctionalGroup.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSpellingError.h"
#include "WSubdocument.h"
#include "WSubdocumentContextMenu.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QPainter>
#include <QSignalMapper>
#include <QStyle>

namespace {
// Kept as properties on the engine, not in the menu, because the engine outlives it: a second menu
// for the same error sees that the look-up was started or is done.
const char* const lookupDoneProperty = "parlanceLookupDone";
const char* const lookupStartedProperty = "parlanceLookupStarted";

// Where the picword starts: its text region, paragraph and the characters
// before it.
WCursorPosition startOf(const WPicword* picword)
{
    WParagraph* paragraph = WParagraph::showing(picword);
    WSubdocument* subdocument = nullptr;
    for (QObject* o = paragraph; o && !subdocument; o = o->parent())
        subdocument = qobject_cast<WSubdocument*>(o);
    if (!subdocument)
        return WCursorPosition();
    int at = 0;
    for (const QPointer<WPicword>& w : paragraph->listPicwords()) {
        if (w == picword)
            break;
        at += WCursorPosition::picwordLength(w);
    }
    // The position counts all words before this one: with lengths 4 and 6 before it, the word
    // starts at 10.
    return WCursorPosition(subdocument, subdocument->paraIndex(paragraph), at);
}
} // namespace

WSpellerContextMenu::WSpellerContextMenu(WPicword* picword, QWidget* parent) : QMenu(parent), m_picword(picword)
{
    build(WSubdocumentContextMenu::interfaceGroups().value(QStringLiteral("spellCheck")));
}

WSpellerContextMenu::WSpellerContextMenu(WPicword* picword, QWidget* parent, WFunctionalGroup* spellCheck)
    : QMenu(parent), m_picword(picword)
{
    build(spellCheck);
}

WSpellerContextMenu::~WSpellerContextMenu()
{
    QApplication::restoreOverrideCursor();
    // The menu must let go of the style before it is deleted, or it would be left pointing at a
    // dead object.
    setStyle(nullptr);
    delete m_style;
}

WDocumentSpellerEngine* WSpellerContextMenu::engineFor(WPicword* picword)
{
    WSpellingError* error = picword ? picword->getSpellingErrorData() : nullptr;
    if (!error)
        return nullptr;
    // The engine is a child of the error data: it is found again there by the next menu and goes
    // when the error goes.
    auto* engine = error->findChild<WDocumentSpellerEngine*>(QString(), Qt::FindDirectChildrenOnly);
    if (!engine) {
        engine = new WDocumentSpellerEngine(error);
        // Connected as soon as the engine exists, so ahead of any menu's own connection. Slots run
        // in the order they were connected, so lookupPending() is already false when
        // addSuggestions() is called.
        connect(engine, &WSpellerDataModel::finished, engine,
                [engine]() { engine->setProperty(lookupDoneProperty, true); });
    }
    return engine;
}

bool WSpellerContextMenu::lookupPending() const
{
    return m_engine && !m_engine->property(lookupDoneProperty).toBool();
}

void WSpellerContextMenu::build(WFunctionalGroup* spellCheck)
{
    m_spellCheck = spellCheck;
    m_style = new WCustomIconSizeStyle(this);
    setStyle(m_style);
    m_engine = engineFor(m_picword);
    if (!m_engine)
        return;
    if (!m_engine->property(lookupStartedProperty).toBool()) {
        m_engine->setProperty(lookupStartedProperty, true);
        m_engine->createSuggestionsFrom(m_picword->getSpellingErrorData()->misspeltWord());
    }
    // Asked only after the look-up was started: one that finishes within the call is already done
    // here, and its finished() would not come again.
    if (lookupPending()) {
        m_status = addAction(tr("Please wait..."));
        m_status->setEnabled(false);
        connect(m_engine.data(), &WSpellerDataModel::finished, this, &WSpellerContextMenu::addSuggestions);
    } else {
        m_status = addAction(tr("No suggestions..."));
        m_status->setEnabled(false);
        addSuggestions();
    }
}

QSize WSpellerContextMenu::sizeHint() const
{
    QSize size = QMenu::sizeHint();
    // While waiting the height is fixed, whatever the entries need: margins of 4 and a panel width
    // of 1 give 264 + 8 + 2 = 274.
    if (lookupPending())
        size.setHeight(264 + 2 * style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, this) +
                       2 * style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this));
    return size;
}

void WSpellerContextMenu::addSuggestions()
{
    // Built once, when the suggestions are there: what follows the status
    // entry is replaced as a whole.
    delete m_mapper.data();
    m_mapper = new QSignalMapper(this);
    connect(m_mapper.data(), &QSignalMapper::mappedObject, this, &WSpellerContextMenu::suggestionClicked);
    if (WUndoManager* undo = WUndoManager::mgr())
        connect(this, &WSpellerContextMenu::doAction, undo, &WUndoManager::action, Qt::UniqueConnection);
    // actions() returns a copy, so removing entries doesn't disturb the loop. They are taken out
    // but not deleted, as the learn entry belongs to the functional group's actions and not to
    // this menu.
    for (QAction* a : actions())
        if (a != m_status)
            removeAction(a);

    const int rows = m_engine ? qMin(suggestionLimit, m_engine->rowCount()) : 0;
    for (int r = 0; r < rows; ++r) {
        // The status entry has to go before the first suggestion is added, so that suggestion 0
        // stands at position 0, as suggestionClicked() expects.
        if (r == 0 && m_status) {
            removeAction(m_status);
            delete m_status.data();
        }
        const QModelIndex index = m_engine->index(r, 0);
        QPixmap pixmap(WCustomIconSizeStyle::iconSize, WCustomIconSizeStyle::iconSize);
        pixmap.fill(QColor(0, 0, 0, 0));
        WAbstractSymbolItemDelegate::drawSymbol(m_engine->suggestionSymbol(index), pixmap);
        QAction* action = addAction(QIcon(pixmap), m_engine->suggestionText(index));
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        connect(action, &QAction::triggered, m_mapper.data(), qOverload<>(&QSignalMapper::map));
        m_mapper->setMapping(action, action);
    }
    if (rows == 0 && m_status && !lookupPending())
        m_status->setText(tr("No suggestions..."));

    // Added after the suggestions so as not to shift their positions; without a group the menu has
    // no learn entry.
    if (m_spellCheck) {
        if (QAction* learn = m_spellCheck->findAction(QStringLiteral("learnWord"))) {
            connect(learn, &QAction::triggered, this, &WSpellerContextMenu::learnWord, Qt::UniqueConnection);
            if (WUserEventManager* events = WUserEventManager::mgr())
                if (events->metaObject()->indexOfSlot("addWordToSpellingDict(QString)") >= 0)
                    connect(this, SIGNAL(addWordToDict(QString)), events, SLOT(addWordToSpellingDict(QString)),
                            Qt::UniqueConnection);
            addSeparator();
            addAction(learn);
        }
    }
    adjustSize();
}

void WSpellerContextMenu::learnWord()
{
    if (m_picword)
        emit addWordToDict(m_picword->removePunctuation(m_picword->getAllText().trimmed()));
}

void WSpellerContextMenu::suggestionClicked(QObject* object)
{
    auto* action = qobject_cast<QAction*>(object);
    // The menu can stay open while the text changes: nothing is replaced once the word, its error
    // data or the engine is gone.
    if (!action || !m_picword || !m_picword->getSpellingErrorData() || !m_engine)
        return;
    // Position and row are the same number: the third suggestion stands at 2 and asks for row 2.
    const int number = int(actions().indexOf(action));
    const QModelIndex index = m_engine->index(number, 0);
    if (!index.isValid())
        return;
    // The word's start is worked out at the click, not when the menu was built, so it fits the
    // text as it is now.
    m_engine->requestReplacement(index, m_picword->getSpellingErrorData()->punctuation(), startOf(m_picword));
}

#include "moc_WSpellerContextMenu.cpp"
