/*
 * Keeps a working copy of one wordlist entry and draws it as a word field, symbol tabs and
 * qualifier controls. A user action first changes m_entry; reloadEntry then has the controller
 * draw the entry back into the panels, updateQualifierControls sets the boxes from it, and
 * markChanged reports the result. A symbol tab's index is also the index into the entry's symbol
 * list, though there may be more tabs than symbols, so handlers check the list before using it.
 * Two flags, m_arrangingTabs and m_updating, keep changes made in code from being taken for the
 * user's.
 */
#include "WResourcePreviewer.h"

#include "WDesignerBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WLowerCaseValidator.h"
#include "WPreviewPanel.h"
#include "WResourceCache.h"
#include "WTabPanel.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Asked for at each use rather than kept. The result may be null, so callers test it and fall back
// on plain behaviour or do nothing.
WHoardlineUserEventManager* previewController()
{
    return WHoardlineManager::mgr()->controller();
}

// The reading half of a pair with setPart: both switches must map a position to the same part, or
// a picture would be read from one place and written to another. The names differ in places:
// Bottom is the symbol's extra part, and Left and Right are fullleft and fullright. A position
// outside the nine gives a null string.
QString symbolPart(const WCmlSymbol& symbol, int position)
{
    switch (position) {
    case WPreviewPanel::Centre: return symbol.main();
    case WPreviewPanel::Top: return symbol.top();
    case WPreviewPanel::Bottom: return symbol.extra();
    case WPreviewPanel::Left: return symbol.fullleft();
    case WPreviewPanel::TopLeft: return symbol.topleft();
    case WPreviewPanel::BottomLeft: return symbol.bottomleft();
    case WPreviewPanel::Right: return symbol.fullright();
    case WPreviewPanel::TopRight: return symbol.topright();
    case WPreviewPanel::BottomRight: return symbol.bottomright();
    default: return QString();
    }
}

// An empty path takes the picture off that position. A position outside the nine changes nothing,
// so a caller that must know whether the part was set has to check the position itself.
void setPart(WCmlSymbol& symbol, int position, const QString& path)
{
    switch (position) {
    case WPreviewPanel::Centre: symbol.setMain(path); break;
    case WPreviewPanel::Top: symbol.setTop(path); break;
    case WPreviewPanel::Bottom: symbol.setExtra(path); break;
    case WPreviewPanel::Left: symbol.setFullleft(path); break;
    case WPreviewPanel::TopLeft: symbol.setTopleft(path); break;
    case WPreviewPanel::BottomLeft: symbol.setBottomleft(path); break;
    case WPreviewPanel::Right: symbol.setFullright(path); break;
    case WPreviewPanel::TopRight: symbol.setTopright(path); break;
    case WPreviewPanel::BottomRight: symbol.setBottomright(path); break;
    default: break;
    }
}
} // namespace

// Builds the controls, then the first symbol tab, and registers with the manager last, when every
// member pointer is set. The order of the connections matters where noted below.
WResourcePreviewer::WResourcePreviewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("widgetPreview"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Previewer"), this);
    layout->addWidget(group);
    auto* column = new QVBoxLayout(group);
    auto* form = new QFormLayout;
    column->addLayout(form);
    m_word = new QLineEdit(group);
    m_word->setObjectName(QStringLiteral("lineEditWord"));
    form->addRow(tr("Word"), m_word);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("lineEditName"));
    m_name->setReadOnly(true);
    form->addRow(tr("Graphic"), m_name);
    m_display = new QLineEdit(group);
    m_display->setObjectName(QStringLiteral("lineEditDisplay"));
    m_display->setReadOnly(true);
    form->addRow(tr("Folder"), m_display);
    m_locationLabel = new QLabel(tr("Location"), group);
    m_locationLabel->setObjectName(QStringLiteral("labelLocation"));
    m_location = new QLineEdit(group);
    m_location->setObjectName(QStringLiteral("lineEditLocation"));
    m_location->setReadOnly(true);
    form->addRow(m_locationLabel, m_location);
    m_word->setValidator(new WLowerCaseValidator(m_word));
    // textEdited comes only from the user's typing, not from setText, so filling the field in code
    // reports no change.
    connect(m_word, &QLineEdit::textEdited, this, &WResourcePreviewer::wordEdited);

    // The symbols are put in order by dragging their tabs.
    m_tabs = new WTabPanel(group);
    m_tabs->setObjectName(QStringLiteral("tabWidgetSymbols"));
    connect(m_tabs, &WTabPanel::swappedRelease, this, &WResourcePreviewer::handleSwappedOnRelease);
    column->addWidget(m_tabs);
    m_newPage = new QWidget(m_tabs);
    m_newPage->setObjectName(QStringLiteral("tabNew"));
    m_tabs->addTab(m_newPage, tr("New"));
    // Connected only after "New" has been added. The first tab of an empty tab widget becomes
    // current and emits currentChanged, which tabChosen would take as a request for a new symbol
    // while the qualifier controls do not exist yet.
    connect(m_tabs, &QTabWidget::currentChanged, this, &WResourcePreviewer::tabChosen);

    auto* qualifiers = new QGroupBox(tr("Qualifiers"), group);
    column->addWidget(qualifiers);
    auto* grid = new QGridLayout(qualifiers);
    // By the controller's qualifier numbers; each in its place of the grid.
    struct Box {
        const char* name;
        QString text;
        int row;
        int column;
    };
    // The order here is the numbering: index i becomes the box's "qualifier" property, its place
    // in m_qualifiers and the number handed to the controller. Only the row and column may be
    // changed freely. Person, for instance, is number 2 but stands in row 1, column 3, below the
    // pronoun list.
    const Box boxes[8] = {{"checkBoxPlural", tr("Plural"), 0, 0},
                          {"checkBoxPastTense", tr("Past tense"), 1, 0},
                          {"checkBoxPerson", tr("Person"), 1, 3},
                          {"checkBoxEr", tr("Er"), 0, 1},
                          {"checkBoxEst", tr("Est"), 1, 1},
                          //: This is the diminutive small
                          {"checkBoxDiminutiveSmall", tr("Diminutive"), 0, 2},
                          //: This is the diminutive large
                          {"checkBoxDiminutiveLarge", tr("Accreciative"), 1, 2},
                          {"checkBoxDemonstrative", tr("Demonstrative"), 0, 4}};
    // Without the library object the locale is empty, which matches no named language and so shows
    // the four common boxes and "Person".
    const QString locale = parlancore::pcl ? parlancore::pcl->currentLocaleDialect() : QString();
    const QStringList shown = qualifierControlsShown(locale);
    for (int i = 0; i < 8; ++i) {
        auto* box = new QCheckBox(boxes[i].text, qualifiers);
        box->setObjectName(QLatin1String(boxes[i].name));
        box->setProperty("qualifier", i);
        grid->addWidget(box, boxes[i].row, boxes[i].column);
        // A box the language does not use is hidden, not left out, so that the numbers of the
        // others in m_qualifiers stay right.
        box->setVisible(shown.contains(box->objectName()));
        m_qualifiers << box;
        // toggled is emitted for setChecked in code as well, which is why qualifierToggled has to
        // look at m_updating.
        connect(box, &QCheckBox::toggled, this, &WResourcePreviewer::qualifierToggled);
    }
    m_person = new QComboBox(qualifiers);
    m_person->setObjectName(QStringLiteral("comboBoxPerson"));
    grid->addWidget(m_person, 0, 3);
    const QStringList names = WHoardlineManager::mgr()->pronounQualifierNames();
    const QStringList paths = WHoardlineManager::mgr()->pronounQualifierPaths();
    // The place in the list is the pronoun number that personChosen passes on and
    // hasStandardPronoun gives back, so the items must stay in the manager's order. value() gives
    // an empty path where there are fewer paths than names.
    for (int i = 0; i < names.size(); ++i)
        m_person->addItem(names.at(i), paths.value(i));
    m_person->setVisible(shown.contains(m_person->objectName()));
    // activated is emitted for a choice by the user only; setCurrentIndex in code does not reach
    // personChosen.
    connect(m_person, &QComboBox::activated, this, &WResourcePreviewer::personChosen);
    m_colour = new QCheckBox(tr("Show colour"), qualifiers);
    m_colour->setObjectName(QStringLiteral("checkBoxShowColor"));
    grid->addWidget(m_colour, 2, 0, 1, 2);
    connect(m_colour, &QCheckBox::stateChanged, this, &WResourcePreviewer::handleColorCheckbox);
    layout->addStretch();

    // Comes after the qualifier controls are built, and replaces "New" as the current tab with a
    // first, empty symbol.
    resetSymbolTabs(false);
    WHoardlineManager::mgr()->setResourcePreviewer(this);
}

// Starts from the four boxes every language has and adds by language. The result holds object
// names, which the constructor compares with those of its controls, so a renamed control must be
// renamed here too. "Spanish_Mexico" is cut to "Spanish" and gets both diminutive boxes and the
// pronoun list. No language gets both the "Person" box and the pronoun list.
QStringList WResourcePreviewer::qualifierControlsShown(const QString& locale)
{
    QStringList shown = {QStringLiteral("checkBoxPlural"), QStringLiteral("checkBoxEr"),
                         QStringLiteral("checkBoxPastTense"), QStringLiteral("checkBoxEst")};
    // A language with its region ("English_UK") counts as the language.
    const QString language = locale.section(QLatin1Char('_'), 0, 0);
    // The comparison is exact, case included; a name spelled otherwise ends in the last branch
    // below.
    const auto is = [&language](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (language == QLatin1String(name))
                return true;
        return false;
    };
    // English leaves here with the four common boxes; otherwise it would fall to the last branch
    // and get "Person" as well.
    if (is({"English"}))
        return shown;
    if (is({"Dutch"}))
        shown << QStringLiteral("checkBoxDiminutiveSmall");
    else if (is({"Danish", "Norwegian", "Swedish"}))
        shown << QStringLiteral("checkBoxDemonstrative");
    else if (is({"Czech", "Polish", "Greek", "Finnish"}))
        shown << QStringLiteral("comboBoxPerson");
    else if (is({"Italian", "Spanish", "Portuguese"}))
        shown << QStringLiteral("checkBoxDiminutiveSmall") << QStringLiteral("checkBoxDiminutiveLarge")
              << QStringLiteral("comboBoxPerson");
    else
        shown << QStringLiteral("checkBoxPerson");
    return shown;
}

// Takes the text just as it stands, spaces included, so that typing is not disturbed; commitWord
// does the tidying.
void WResourcePreviewer::editedWord()
{
    m_entry.setWord(m_word->text());
}

// Turns "  big   dog " into "big dog" in both the entry and the field, and reports a change. Text
// that is already tidy goes into the entry without a report. A field of spaces only is not empty:
// it becomes an empty word, in the entry too.
void WResourcePreviewer::commitWord()
{
    const QString text = m_word->text();
    if (text.isEmpty())
        return;
    const QString simple = text.simplified();
    m_entry.setWord(simple);
    if (simple == text)
        return;
    // Put back without an edit signal; the tidied word is a change.
    m_word->setText(simple);
    markChanged();
}

void WResourcePreviewer::wordEdited()
{
    editedWord();
    markChanged();
}

// Changes only the field. The entry keeps its word, so a caller that wants both must set both.
void WResourcePreviewer::setWordText(const QString& text)
{
    m_word->setText(text);
}

// Leaves exactly one empty symbol tab before "New" and does not touch m_entry. The argument is not
// used.
void WResourcePreviewer::resetSymbolTabs(bool)
{
    // Once the last symbol page is gone "New" becomes current, and without the flag tabChosen
    // would answer by adding a symbol.
    m_arrangingTabs = true;
    while (symbolTabCount() > 0) {
        QWidget* page = m_tabs->widget(0);
        m_tabs->removeTab(0);
        // removeTab only takes the page out of the tab widget; the page itself still has to be
        // deleted.
        delete page;
    }
    // Lowered before the call because addSymbolTab raises and lowers the flag itself; a caller
    // cannot hold it raised across that call.
    m_arrangingTabs = false;
    addSymbolTab();
}

// Adds a tab only; giving the entry a matching symbol is left to the caller. Returns the new tab's
// index, or -1 when there are four already. Object names count from 0 and titles from 1, so the
// second tab is "symbolPanel1" and reads "Symbol #2".
int WResourcePreviewer::addSymbolTab()
{
    const int count = symbolTabCount();
    if (count >= maximumSymbols)
        return -1;
    auto* panel = new WPreviewPanel(m_tabs);
    panel->setObjectName(QStringLiteral("symbolPanel%1").arg(count));
    connectPanel(panel);
    // The first symbol is never removed: an entry keeps at least one.
    panel->setRemoveEnabled(count > 0);
    // Always just before "New", and the tab shown stays the one shown.
    m_arrangingTabs = true;
    // Read before the insertion. If "New" was current, the new panel takes its place, so the user
    // is not left on the empty page.
    QWidget* current = m_tabs->currentWidget();
    const int index = m_tabs->insertTab(count, panel, tr("Symbol #%1").arg(count + 1));
    m_tabs->setCurrentWidget(current == m_newPage ? static_cast<QWidget*>(panel) : current);
    m_arrangingTabs = false;
    return index;
}

// Reached for every change of the current tab, by the user or by code. The flag filters out the
// moves made while tabs are being arranged.
void WResourcePreviewer::tabChosen(int index)
{
    if (m_arrangingTabs)
        return;
    if (index >= 0 && m_tabs->widget(index) == m_newPage) {
        newSymbolRequested();
        return;
    }
    // A checked position says where the next picture goes, so none may stay checked on a tab that
    // has been left.
    uncheckAllPanels();
    updateQualifierControls();
}

void WResourcePreviewer::uncheckAllPanels()
{
    for (int i = 0; i < symbolTabCount(); ++i)
        if (WPreviewPanel* p = panel(i))
            p->uncheckAll();
}

// By now "New" is the current tab, so each way out must bring a symbol tab to the front. Designer
// mode is checked before the limit, so in Copier the reason given is the mode even with four tabs.
void WResourcePreviewer::newSymbolRequested()
{
    const int count = symbolTabCount();
    QString refusal;
    if (!m_designerMode)
        refusal = tr("Unable to create new symbol in Copier.\nChange to Designer mode to do this.");
    else if (count >= maximumSymbols)
        refusal = tr("Maximum supported symbols is %1.").arg(maximumSymbols);
    if (!refusal.isEmpty()) {
        m_arrangingTabs = true;
        m_tabs->setCurrentIndex(count - 1);
        m_arrangingTabs = false;
        updateQualifierControls();
        if (previewController())
            previewController()->information(tr("Unable to add new symbols"), refusal);
        else
            QMessageBox::information(this, tr("Unable to add new symbols"), refusal);
        return;
    }
    // Cannot be -1 here, as the limit was tested above.
    const int index = addSymbolTab();
    // The entry gets its symbol too, with as many empty ones before it as
    // the tabs show without a symbol behind them.
    WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    // An entry without symbols still shows one tab. Adding a second gives index 1, and the loop
    // appends two symbols, one for each tab.
    while (symbols.size() <= index)
        symbols.append(WCmlSymbol());
    m_entry.setSymbols(symbols);
    m_arrangingTabs = true;
    m_tabs->setCurrentIndex(index);
    m_arrangingTabs = false;
    uncheckAllPanels();
    updateQualifierControls();
    markChanged();
    // Must follow setSymbols: with no symbol at this index the call would return at once and the
    // fields would go on describing the earlier picture.
    handleButtonClicked(WPreviewPanel::Centre, index);
}

// The connections hold the panel, not its index, and look the index up at each signal, because
// dragging and deleting tabs changes it.
void WResourcePreviewer::connectPanel(WPreviewPanel* panel)
{
    connect(panel, &WPreviewPanel::positionChosen, this, [this, panel](int position) {
        handleButtonClicked(position, m_tabs->indexOf(panel));
    });
    connect(panel, &WPreviewPanel::requestClearing, this, [this, panel] {
        handleSymbolClearing(m_tabs->indexOf(panel), panel->chosenPosition());
    });
    connect(panel, &WPreviewPanel::requestDeletion, this, [this, panel] { handleSymbolDeletion(m_tabs->indexOf(panel)); });
}

void WResourcePreviewer::handleSymbolDeletion(int symbolIndex)
{
    // The first symbol stays: an entry always has one.
    if (symbolIndex <= 0 || symbolIndex >= symbolTabCount())
        return;
    QWidget* page = m_tabs->widget(symbolIndex);
    m_arrangingTabs = true;
    // The neighbour on the left is chosen before the removal. Left to itself the tab widget may
    // move on to the right, which after the last symbol is "New".
    m_tabs->setCurrentIndex(symbolIndex - 1);
    m_tabs->removeTab(symbolIndex);
    m_arrangingTabs = false;
    // The page may be the sender of the request being handled.
    page->hide();
    page->deleteLater();
    WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    // A tab may have no symbol behind it; then only the tab goes.
    if (symbolIndex < symbols.size()) {
        symbols.removeAt(symbolIndex);
        m_entry.setSymbols(symbols);
    }
    retitleTabs();
    uncheckAllPanels();
    updateQualifierControls();
    markChanged();
    handleButtonClicked(WPreviewPanel::Centre, symbolIndex - 1);
}

// Works on the entry and the panel side by side, without a full reload. A position that has no
// button leaves both as they were.
void WResourcePreviewer::handleSymbolClearing(int symbolIndex, int position)
{
    WPreviewPanel* p = panel(symbolIndex);
    WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    if (!p || symbolIndex < 0 || symbolIndex >= symbols.size())
        return;
    // With no position checked the whole symbol goes, else that picture.
    if (position == WPreviewPanel::NoButton) {
        // The whole symbol is replaced by a fresh one, so whatever else it held goes with its
        // pictures.
        symbols[symbolIndex] = WCmlSymbol();
        p->clearImages();
    } else {
        if (!p->button(position))
            return;
        WCmlSymbol symbol = symbols.at(symbolIndex);
        setPart(symbol, position, QString());
        symbols[symbolIndex] = symbol;
        p->setImage(position, QImage());
    }
    m_entry.setSymbols(symbols);
    // The fields may still describe the picture just removed.
    m_name->clear();
    m_display->clear();
    m_location->clear();
    updateQualifierControls();
    markChanged();
}

// Needed after each deletion or move: titles, object names and the right to be removed belong to
// the place, not to the page. A page dragged to the front loses its remove button's use, and the
// one pushed back gains it.
void WResourcePreviewer::retitleTabs()
{
    for (int i = 0; i < symbolTabCount(); ++i) {
        m_tabs->setTabText(i, tr("Symbol #%1").arg(i + 1));
        m_tabs->widget(i)->setObjectName(QStringLiteral("symbolPanel%1").arg(i));
        if (WPreviewPanel* p = panel(i))
            p->setRemoveEnabled(i > 0);
    }
}

// Splits the display path at its last slash: "animals/cat.png" gives the name "cat.png" and the
// folder "animals". Without a slash the name is empty and the whole text goes on as the folder,
// the form in which showEntryFields recognises a picture carried by the entry.
void WResourcePreviewer::handleButtonClicked(int position, int symbolIndex)
{
    const WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    if (symbolIndex < 0 || symbolIndex >= symbols.size())
        return;
    const QString stored = symbolPart(symbols.at(symbolIndex), position);
    const QString display = WHoardlineUserEventManager::displayPath(stored);
    const int slash = int(display.lastIndexOf(QLatin1Char('/')));
    const QString name = slash >= 0 ? display.mid(slash + 1) : QString();
    showEntryFields(name, slash >= 0 ? display.left(slash) : display);
    if (previewController())
        previewController()->showEntryInformation(name, display, m_entry, m_wordlistId);
}

void WResourcePreviewer::handleSwappedOnRelease(int from, int to)
{
    WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    // A move to or from a tab with no symbol behind it is ignored, as there is nothing in the list
    // to move.
    if (from < 0 || to < 0 || from >= symbols.size() || to >= symbols.size() || from == to)
        return;
    // The tab bar has moved the page from one place to the other, pushing
    // those between along: the symbols move the same way.
    QList<WCmlSymbol> order;
    for (int i = 0; i < symbols.size(); ++i)
        order << symbols.at(i);
    // Taking A B C D from 0 to 2 gives B C A D: a move, not an exchange of two places.
    order.move(from, to);
    WCmlChildObjectList<WCmlSymbol> moved;
    for (const WCmlSymbol& symbol : std::as_const(order))
        moved.append(symbol);
    m_entry.setSymbols(moved);
    retitleTabs();
    reloadEntry(false);
    markChanged();
}

// "New" is left out of the count only while it is in the tab widget.
int WResourcePreviewer::symbolTabCount() const
{
    return m_tabs->indexOf(m_newPage) >= 0 ? m_tabs->count() - 1 : m_tabs->count();
}

// Gives -1 while "New" is current, so callers must check the result before using it as an index.
int WResourcePreviewer::currentSymbolIndex() const
{
    const int index = m_tabs->currentIndex();
    return index < symbolTabCount() ? index : -1;
}

// Null for "New", which is a plain widget, and for an index out of range. The panel functions
// below rely on this instead of checking the index.
WPreviewPanel* WResourcePreviewer::panel(int symbolIndex) const
{
    return qobject_cast<WPreviewPanel*>(m_tabs->widget(symbolIndex));
}

QSize WResourcePreviewer::panelSize(int symbolIndex, int position) const
{
    WPreviewPanel* p = panel(symbolIndex);
    return p ? p->positionSize(position) : QSize(-1, -1);
}

bool WResourcePreviewer::setPanelImage(const QImage& image, int symbolIndex, int position)
{
    WPreviewPanel* p = panel(symbolIndex);
    return p && p->setImage(position, image);
}

bool WResourcePreviewer::setMainImage(const QImage& image, int symbolIndex)
{
    return setPanelImage(image, symbolIndex, WPreviewPanel::Centre);
}

void WResourcePreviewer::clearTextFields()
{
    m_word->clear();
    clearPictureFields();
}

void WResourcePreviewer::focusWord()
{
    m_word->setFocus(Qt::OtherFocusReason);
}

void WResourcePreviewer::clearPictureFields()
{
    m_name->clear();
    m_display->clear();
    m_location->clear();
}

void WResourcePreviewer::showEntryFields(const QString& name, const QString& display)
{
    // What an earlier picture showed never stays beside this one.
    m_location->clear();
    // A picture carried inside the entry has no file or folder: its
    // reference names it, and developers see where the entry keeps it.
    if (name.isEmpty() && display.startsWith(QLatin1Char('{')) && display.endsWith(QLatin1Char('}'))
        && !display.contains(QLatin1Char('/'))) {
        m_name->setText(display);
        m_display->clear();
        // isHidden() tells whether hidePreview has hidden the field itself. isVisible() would also
        // be false while the window is not on screen, and the text would be lost.
        if (!m_location->isHidden())
            m_location->setText(m_wordlistId.toString() + m_entry.uuid().toString() + display);
        return;
    }
    m_name->setText(name);
    m_display->setText(display);
}

void WResourcePreviewer::setDesignerMode(bool on)
{
    m_designerMode = on;
}

void WResourcePreviewer::showPreview()
{
    m_locationLabel->show();
    m_location->show();
}

void WResourcePreviewer::hidePreview()
{
    m_locationLabel->hide();
    m_location->hide();
}

// Null for a number outside the list.
QCheckBox* WResourcePreviewer::qualifierBox(int which) const
{
    return m_qualifiers.value(which);
}

// Lowers m_updating at its end, so a caller that goes on setting boxes must raise the flag after
// this call, not before.
void WResourcePreviewer::resetQualifierControls()
{
    m_updating = true;
    for (QCheckBox* box : m_qualifiers)
        box->setChecked(false);
    if (m_person->count() > 0)
        m_person->setCurrentIndex(0);
    m_updating = false;
}

void WResourcePreviewer::updateQualifierControls()
{
    WHoardlineUserEventManager* controller = previewController();
    const int index = currentSymbolIndex();
    // Comes before the checks, so that with "New" current or no symbol behind the tab the controls
    // show nothing rather than the state of the last symbol.
    resetQualifierControls();
    if (!controller || index < 0 || index >= m_entry.symbols().size())
        return;
    m_updating = true;
    const bool colour = m_colour->isChecked();
    for (int q = 0; q < m_qualifiers.size(); ++q)
        m_qualifiers.at(q)->setChecked(controller->hasStandardQualifier(m_entry, index, q, colour));
    int pronoun = 0;
    // The pronoun number is filled in by the call and used only when it returns true; otherwise
    // the list stays at its first item.
    if (m_person->count() > 0 && controller->hasStandardPronoun(m_entry, index, colour, pronoun))
        m_person->setCurrentIndex(pronoun);
    m_updating = false;
}

// The entry, both wordlist identifiers and the source go together, so that nothing of the old
// entry is joined to a new one. Designer mode and "Show colour" stay as they are.
void WResourcePreviewer::clean(bool keepWord)
{
    // Read before clearTextFields empties the field.
    const QString word = keepWord ? m_word->text() : QString();
    m_entry = WWordlistEntry();
    m_wordlistId = QUuid();
    m_backupId = QUuid();
    m_source = None;
    clearTextFields();
    if (!word.isEmpty()) {
        m_word->setText(word);
        m_entry.setWord(word);
    }
    resetSymbolTabs(false);
    resetQualifierControls();
    // What was not applied went with the entry.
    emit changesDetected(false);
}

// The members are set first because reloadEntry draws from them. The report of no changes comes
// last, so that it has the final word over anything sent while the entry was loading.
void WResourcePreviewer::showWordlistEntry(const WWordlistEntry& entry, const QUuid& wordlist, int source,
                                           const QUuid& backup)
{
    m_entry = entry;
    m_wordlistId = wordlist;
    m_backupId = backup;
    m_source = source;
    reloadEntry(true);
    // The first symbol's main picture is the one described.
    if (m_tabs->count() > 0)
        m_tabs->setCurrentIndex(0);
    handleButtonClicked(WPreviewPanel::Centre, 0);
    emit changesDetected(false);
}

// Draws m_entry again after any change to it. With resetTabs false the symbol tab that was current
// is chosen again if it still exists. Without a controller only the word is shown.
void WResourcePreviewer::reloadEntry(bool resetTabs)
{
    // Read before loading, which may rebuild the tabs.
    const int current = currentSymbolIndex();
    if (previewController())
        previewController()->loadEntryIntoPreviewer(m_entry, m_wordlistId, m_backupId, this, resetTabs);
    else
        setWordText(m_entry.word());
    if (!resetTabs && current >= 0 && current < symbolTabCount())
        m_tabs->setCurrentIndex(current);
    // Called outright, since choosing a tab that is already current emits no signal.
    updateQualifierControls();
}

void WResourcePreviewer::handleColorCheckbox(int state)
{
    // The partly checked state names neither form, so it is ignored.
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    // The entry takes the colour or the black-and-white forms of its
    // catalogue pictures; the box alone is not a change for Edit.
    changeWordlistEntryColor(state, false);
    reloadEntry(false);
}

// Rewrites all nine positions of every symbol through colourVariantPath. It does not redraw;
// handleColorCheckbox does that by calling reloadEntry afterwards.
void WResourcePreviewer::changeWordlistEntryColor(int state, bool report)
{
    if (state == Qt::Checked || state == Qt::Unchecked) {
        const bool colour = state == Qt::Checked;
        WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
        for (int i = 0; i < symbols.size(); ++i) {
            WCmlSymbol symbol = symbols.at(i);
            for (int position : WPreviewPanel::positions)
                setPart(symbol, position,
                        WHoardlineUserEventManager::colourVariantPath(colour, symbolPart(symbol, position)));
            symbols[i] = symbol;
        }
        m_entry.setSymbols(symbols);
        // The folder field is converted along with the entry, so that the two agree without
        // another click on the picture.
        m_display->setText(WHoardlineUserEventManager::colourVariantPath(colour, m_display->text()));
    }
    if (report)
        markChanged();
}

void WResourcePreviewer::markChanged()
{
    // Only an entry of the wordlist being edited offers its changes to
    // Edit: one shown from the copier or made afresh is added, never put
    // over the entry chosen on the left.
    emit changesDetected(m_source == FromControl);
}

void WResourcePreviewer::qualifierToggled(bool checked)
{
    if (m_updating || !previewController())
        return;
    // The number comes from the box that sent the signal, so this slot works only when called
    // through such a connection.
    const int which = sender()->property("qualifier").toInt();
    previewController()->setQualifier(this, m_entry, which, checked);
    // The reload sets the boxes from the entry again, so the box ends up showing what the
    // controller finds there, not merely what was clicked.
    reloadEntry(false);
    markChanged();
}

void WResourcePreviewer::personChosen(int index)
{
    if (m_updating || !previewController())
        return;
    previewController()->setPersonQualifier(this, m_entry, index);
    reloadEntry(false);
    markChanged();
}

void WResourcePreviewer::showGraphicByPath(const QString& name, const QString& path, int designerMode)
{
    const QString stored = WResourceCache::encodeGraphicPath(path, false);
    m_name->setText(name);
    m_location->setText(stored);
    WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    if (symbols.isEmpty())
        symbols.append(WCmlSymbol());
    // With "New" current the index is -1 and becomes 0. With the third tab current and one symbol
    // in the entry, 2 is also brought down to 0, so the picture always lands in an existing
    // symbol.
    const int index = qBound(0, currentSymbolIndex(), int(symbols.size()) - 1);
    WCmlSymbol symbol = symbols.at(index);
    // A qualifier picture goes to the position checked around the main
    // picture; with none checked (or the main picture) it goes nowhere.
    int position = WPreviewPanel::Centre;
    if (designerMode != WDesignerBrowser::Graphics) {
        position = panel(index) ? panel(index)->chosenPosition() : int(WPreviewPanel::NoButton);
        if (position == WPreviewPanel::NoButton || position == WPreviewPanel::Centre)
            return;
    }
    setPart(symbol, position, stored);
    symbols[index] = symbol;
    m_entry.setSymbols(symbols);
    // An entry without a word takes it from the picture's name up to the first dot, in lower case:
    // "Cat.big.png" gives "cat". A word already there is kept.
    if (m_entry.word().isEmpty()) {
        m_entry.setWord(name.section(QLatin1Char('.'), 0, 0).toLower());
    }
    reloadEntry(false);
    markChanged();
}

void WResourcePreviewer::embedCustomGraphic(const QString& name, const QString& path, int designerMode,
                                            const WWordlistGraphicAttachment& attachment)
{
    Q_UNUSED(name);
    WCmlChildObjectList<WCmlSymbol> symbols = m_entry.symbols();
    if (symbols.isEmpty())
        symbols.append(WCmlSymbol());
    // Bounded as in showGraphicByPath, so an index of -1 or past the end still meets a symbol.
    const int index = qBound(0, currentSymbolIndex(), int(symbols.size()) - 1);
    // The main picture, or in qualifier mode the position checked (the
    // centre too: the picture is the user's own).
    int position = WPreviewPanel::Centre;
    if (designerMode != WDesignerBrowser::Graphics) {
        position = panel(index) ? panel(index)->chosenPosition() : int(WPreviewPanel::NoButton);
        if (position == WPreviewPanel::NoButton)
            return;
    }
    // The braces matter: showEntryFields knows a picture carried by the entry by them.
    const QString id = attachment.uuid().toString(QUuid::WithBraces);
    // The picture joins the entry before the symbol that refers to it is stored, so the reference
    // never points at something the entry lacks.
    m_entry.addCustomGraphic(attachment);
    WCmlSymbol symbol = symbols.at(index);
    setPart(symbol, position, id);
    symbols[index] = symbol;
    m_entry.setSymbols(symbols);
    // The key is the wordlist, the entry and the picture's identifier joined together, with the
    // backup wordlist taking the wordlist's place when there is one.
    if (previewController())
        previewController()->addGraphicToCache(
            (m_backupId.isNull() ? m_wordlistId : m_backupId).toString() + m_entry.uuid().toString() + id, attachment);
    // Only the first symbol's picture may name the entry. The word is the file name without its
    // folder, up to the first dot: "pictures/Red Ball.png" gives "red ball".
    if (index == 0 && m_entry.word().isEmpty())
        m_entry.setWord(QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0).toLower());
    reloadEntry(false);
    markChanged();
}

#include "moc_WResourcePreviewer.cpp"
