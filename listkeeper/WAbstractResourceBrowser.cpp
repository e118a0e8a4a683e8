/*
 * Builds the widgets shared by the browser panes and looks after the objects attached to them. The
 * constructor lays out one column and connects only Enter in the search field; clicks on the list
 * and the buttons are left unconnected. Data, search window and context control arrive later
 * through the setters and are held by guarded pointers, which turn null when the object is deleted
 * elsewhere. The list's model is the exception, as resetView() deletes it outright. The shortcut
 * between list and "Jump to" field works only after installHotkeyFilter() has been called.
 */
#include "WAbstractResourceBrowser.h"

#include "WAbstractResourceData.h"
#include "WAbstractSearchResultBox.h"
#include "WDesignerBrowserListView.h"
#include "WInputManager.h"
#include "WListKeeperKeyboardInputFilter.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The mode is fixed for the life of the pane, because it decides here which class of list is made.
WAbstractResourceBrowser::WAbstractResourceBrowser(bool browserMode, QWidget* parent)
    : QWidget(parent), m_browserMode(browserMode)
{
    setObjectName(QStringLiteral("WResourceBrowserClass"));
    setWindowTitle(QStringLiteral("WResourceBrowser"));
    resize(350, 505);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    setMaximumWidth(350);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(2, 2, 2, 2);
    m_groupBox = new QGroupBox(tr("Wordlist"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    grid->addWidget(m_groupBox, 0, 0);
    auto* column = new QVBoxLayout(m_groupBox);
    column->setSpacing(2);
    column->setContentsMargins(2, 2, 2, 2);

    // Stays an empty frame above the list until setContextControl() puts something into it.
    m_contextFrame = new QFrame(m_groupBox);
    m_contextFrame->setObjectName(QStringLiteral("contextFrame"));
    m_contextFrame->setFrameShape(QFrame::StyledPanel);
    m_contextFrame->setFrameShadow(QFrame::Raised);
    m_contextLayout = new QVBoxLayout(m_contextFrame);
    m_contextLayout->setContentsMargins(2, 2, 2, 2);
    m_contextLayout->setSpacing(2);
    column->addWidget(m_contextFrame);

    // A picture pane lists with the designer's list, in the same place.
    m_listView = browserMode ? new WResourceBrowserListView(m_groupBox) : new WDesignerBrowserListView(m_groupBox);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(m_listView);

    // One remark for each button, in button order; the loop below reads six of them, so the list
    // must not get shorter. The first button has none.
    const QStringList comments = {QString(), QStringLiteral("Formerly Add button. No need to translate this."),
                                  QStringLiteral("Formerly Delete button. No need to translate this."),
                                  QStringLiteral("Formerly Edit button. No need to translate this."),
                                  QStringLiteral("Formerly Symbol Preference button. No need to translate this."),
                                  QStringLiteral("No need to translate this.")};
    auto* firstRow = new QHBoxLayout;
    firstRow->setSpacing(6);
    auto* secondRow = new QHBoxLayout;
    secondRow->setSpacing(6);
    // Buttons 1 to 4 share the first row, 5 and 6 the second. The index runs from 0 and the names
    // from 1, so m_buttonUser[0] is "buttonUser1", as userButton() expects.
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QStringLiteral("User %1").arg(i + 1), m_groupBox);
        button->setObjectName(QStringLiteral("buttonUser%1").arg(i + 1));
        button->setProperty("translatorComment", comments.at(i));
        if (i < 4) {
            button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
            firstRow->addWidget(button);
        } else {
            secondRow->addWidget(button);
        }
        m_buttonUser[i] = button;
    }
    column->addLayout(firstRow);
    column->addLayout(secondRow);

    auto* jumpRow = new QHBoxLayout;
    jumpRow->setSpacing(6);
    m_labelJumpTo = new QLabel(tr("Jump to"), m_groupBox);
    m_labelJumpTo->setObjectName(QStringLiteral("labelJumpTo"));
    m_labelJumpTo->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    jumpRow->addWidget(m_labelJumpTo);
    m_lineEditJumpTo = new QLineEdit(m_groupBox);
    m_lineEditJumpTo->setObjectName(QStringLiteral("lineEditJumpTo"));
    m_lineEditJumpTo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    jumpRow->addWidget(m_lineEditJumpTo);
    column->addLayout(jumpRow);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(6);
    m_labelSearch = new QLabel(tr("Search"), m_groupBox);
    m_labelSearch->setObjectName(QStringLiteral("labelSearch"));
    m_labelSearch->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    searchRow->addWidget(m_labelSearch);
    m_lineEditSearch = new QLineEdit(m_groupBox);
    m_lineEditSearch->setObjectName(QStringLiteral("lineEditSearch"));
    m_lineEditSearch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    searchRow->addWidget(m_lineEditSearch);
    m_buttonSearch = new QPushButton(tr("Search"), m_groupBox);
    m_buttonSearch->setObjectName(QStringLiteral("buttonSearch"));
    m_buttonSearch->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    searchRow->addWidget(m_buttonSearch);
    column->addLayout(searchRow);
    // Going through click() makes Enter do just what the button does, and nothing while the button
    // is disabled.
    connect(m_lineEditSearch, &QLineEdit::returnPressed, m_buttonSearch, &QPushButton::click);
}

// The filter was made without a parent, so the pane deletes it itself. The data goes only if this
// pane is its parent; data belonging to another object lives on.
WAbstractResourceBrowser::~WAbstractResourceBrowser()
{
    delete m_hotkeyFilter;
    if (m_data && m_data->parent() == this)
        delete m_data.data();
}

WAbstractResourceData* WAbstractResourceBrowser::resourceData() const
{
    return m_data.data();
}

WAbstractSearchResultBox* WAbstractResourceBrowser::searchResultBox() const
{
    return m_searchBox.data();
}

// Only remembers the object: earlier data is not deleted, and ownership stays with whatever parent
// the data has.
void WAbstractResourceBrowser::setResourceData(WAbstractResourceData* data)
{
    m_data = data;
}

void WAbstractResourceBrowser::setSearchResultBox(WAbstractSearchResultBox* box)
{
    m_searchBox = box;
}

QPushButton* WAbstractResourceBrowser::userButton(int number) const
{
    return number >= 1 && number <= 6 ? m_buttonUser[number - 1] : nullptr;
}

// Deletes the model, so it must not be shared with another view, and pointers kept to it are dead
// afterwards. The list's signals are cut as well and have to be connected again for the next
// model. With no model set, nothing happens and the connections stay.
void WAbstractResourceBrowser::resetView()
{
    QAbstractItemModel* model = m_listView->model();
    if (!model)
        return;
    disconnectListView();
    // Taken from the view before it is deleted, so the view never holds a model that is going
    // away.
    m_listView->setModel(nullptr);
    delete model;
}

// Cuts whatever slots of this pane hang on the two signals; connections to other receivers remain.
void WAbstractResourceBrowser::disconnectListView()
{
    disconnect(m_listView, &QAbstractItemView::clicked, this, nullptr);
    disconnect(m_listView, &QAbstractItemView::activated, this, nullptr);
}

void WAbstractResourceBrowser::jumpTo(const QString& text)
{
    m_listView->jumpTo(text);
}

void WAbstractResourceBrowser::installHotkeyFilter()
{
    // A second filter would answer the same key as well, and two moves would bring the focus back
    // to where it started.
    if (m_hotkeyFilter)
        return;
    m_hotkeyFilter = new WListKeeperKeyboardInputFilter;
    WInputManager::mgr()->addInputFilter(m_hotkeyFilter);
    connect(m_hotkeyFilter, &WListKeeperKeyboardInputFilter::keyPressed, this, &WAbstractResourceBrowser::handleHotkey);
    connect(m_hotkeyFilter, &WListKeeperKeyboardInputFilter::keyReleased, this, &WAbstractResourceBrowser::handleHotkey);
}

// Moves the focus only if the list or the field of this pane has it. The key is seen throughout
// the program, so with the focus elsewhere it must do nothing here.
void WAbstractResourceBrowser::handleHotkey()
{
    if (m_listView->hasFocus())
        m_lineEditJumpTo->setFocus(Qt::OtherFocusReason);
    else if (m_lineEditJumpTo->hasFocus())
        m_listView->setFocus(Qt::OtherFocusReason);
}

// The earlier control is deleted, not just hidden, so callers must not keep using it; null leaves
// the area empty. Passing the present control again does not delete it.
void WAbstractResourceBrowser::setContextControl(QWidget* control)
{
    if (m_context && m_context != control) {
        m_contextLayout->removeWidget(m_context);
        delete m_context.data();
    }
    m_context = control;
    // Adding it to the layout makes the context frame its parent, so from here on it is deleted
    // along with the pane.
    if (control)
        m_contextLayout->addWidget(control);
}

#include "moc_WAbstractResourceBrowser.cpp"
