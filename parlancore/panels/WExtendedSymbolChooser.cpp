/*
 * Extends the symbol list with a search and a choice of what a click does. m_context tells its two
 * modes apart: true while the list follows the word at the cursor, false while it shows what a
 * search found. Cursor updates switch to the first mode and performSymbolFind to the second.
 * symbolClicked combines the mode with the selected drop type to either leave the click to the
 * base class or send the picture out through insertGraphicRequest.
 */
#include "WExtendedSymbolChooser.h"

#include "WAbstractSymbolDataSet.h"
#include "WClipboardManager.h"
#include "WCursorManager.h"
#include "WDropTypeSelectorWidget.h"
#include "WExtendedSymbolChooserModel.h"
#include "WResourceCache.h"
#include "WSymbolChooserView.h"
#include "WSymbolFinderWidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QVBoxLayout>

WExtendedSymbolChooser::WExtendedSymbolChooser(QWidget* parent)
    : WSymbolChooser(parent)
{
    m_selector = new WDropTypeSelectorWidget(this);
    m_finder = new WSymbolFinderWidget(this);
    // The layout comes from the base class, so the selector goes in at its top and the finder at
    // its end, around what is already there.
    m_layout->insertWidget(0, m_selector);
    m_layout->addWidget(m_finder);
    m_selector->setVisible(m_showExtended);
    m_finder->setVisible(m_showExtended);
    if (WCursorManager* cursor = WCursorManager::mgr())
        connect(m_finder.data(), &WSymbolFinderWidget::gainedFocus, cursor, &WCursorManager::clearCursor);
    connect(m_finder.data(), &WSymbolFinderWidget::findRequest, this, &WExtendedSymbolChooser::performSymbolFind);
    // A picture the user picks from the list goes into the current
    // environment as a picture that follows the pointer until it is placed.
    if (WClipboardManager* clipboard = WClipboardManager::mgr())
        connect(this, &WExtendedSymbolChooser::insertGraphicRequest, clipboard,
                qOverload<QString, bool>(&WClipboardManager::insertGraphic));
}

WExtendedSymbolChooser::~WExtendedSymbolChooser() = default;

void WExtendedSymbolChooser::setShowExtended(bool show)
{
    m_showExtended = show;
    m_selector->setVisible(show);
    m_finder->setVisible(show);
}

// Each mode drops what belongs to the other: following the cursor empties the search text, and
// searching lets go of the current sentence element.
void WExtendedSymbolChooser::setContext(bool cursorContext)
{
    m_context = cursorContext;
    if (cursorContext)
        m_finder->clearFindText();
    else
        clearCurrentSentenceElement();
}

void WExtendedSymbolChooser::setCursorWord(WDocumentCmlStore* store, const WCmlParserIndex& element,
                                           int characterIndex, int wordIndex)
{
    // The old mode has to be read before setContext overwrites it. A refresh is requested just
    // when coming back from a search, not on each move of the cursor.
    const bool wasFinding = !m_context;
    setContext(true);
    if (wasFinding)
        requestRefresh();
    WSymbolChooser::setCursorWord(store, element, characterIndex, wordIndex);
}

void WExtendedSymbolChooser::updateFromCursorPosition()
{
    const bool wasFinding = !m_context;
    setContext(true);
    if (wasFinding)
        requestRefresh();
    WSymbolChooser::updateFromCursorPosition();
}

WSymbolChooserModel* WExtendedSymbolChooser::createModel()
{
    auto* model = new WExtendedSymbolChooserModel(this);
    // The finder must exist before this runs, because the model reports the word it found straight
    // to the finder's text field.
    connect(model, &WExtendedSymbolChooserModel::cmapFound, m_finder.data(), &WSymbolFinderWidget::setFindText);
    return model;
}

void WExtendedSymbolChooser::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* show = menu.addAction(tr("Show controls"));
    show->setCheckable(true);
    show->setChecked(m_showExtended);
    connect(show, &QAction::toggled, this, &WExtendedSymbolChooser::setShowExtended);
    // exec waits until the menu closes, so the menu can live on the stack, and a toggle takes
    // effect before exec returns.
    menu.exec(event->globalPos());
    event->accept();
}

void WExtendedSymbolChooser::performSymbolFind(const QString& findString)
{
    // The cursor is cleared before the mode changes, so a cursor update set off by the clearing
    // cannot switch the list back from searching.
    if (WCursorManager* cursor = WCursorManager::mgr())
        cursor->clearCursor();
    setContext(false);
    // A refresh asked before the find (the panel just shown) would empty
    // the list after the find has filled it.
    cancelRefresh();
    if (auto* model = qobject_cast<WExtendedSymbolChooserModel*>(this->model()))
        model->setDataSource(findString);
}

void WExtendedSymbolChooser::symbolClicked(const QModelIndex& index)
{
    const int dropType = m_selector ? m_selector->selectedDropType() : 1;
    // Replacing needs a word at the cursor. After a search there is none, so even drop type 1 goes
    // on to send the picture.
    if (m_context && dropType == 1) {
        WSymbolChooser::symbolClicked(index);
        return;
    }
    const WCmlSymbolList symbols = index.data(Qt::DecorationRole).value<WCmlSymbolList>();
    if (symbols.isEmpty() || symbols.at(0).main().isEmpty())
        return;
    // The flag is true just when drop type 1 was selected during a search; drop type 0 sends false
    // in both modes.
    emit insertGraphicRequest(WResourceCache::fileForStoredPath(symbols.at(0).main(), true), dropType == 1);
}

WDropTypeSelectorWidget* WExtendedSymbolChooser::dropTypeSelector() const
{
    return m_selector.data();
}

WSymbolFinderWidget* WExtendedSymbolChooser::finder() const
{
    return m_finder.data();
}

#include "moc_WExtendedSymbolChooser.cpp"
