/*
 * Runs the editor page: the word list on the left, a resource list on the right and the entry
 * being edited between them. Choosing a row loads its entry into the fields, the member paths and
 * the qualifier slots in CVaultryState; Add and Modify build an entry back from these. Both lists
 * share their handlers through side(), which picks the list, rows, widget, modified flag and path.
 * A change goes to the CWordlist and its row texts first, through CListOperations, and syncList
 * then carries the rows to the widget. Code that selects a row blocks signals and calls the Show
 * method itself where the fields must follow.
 */
#include "CPage1.h"
#include "CF12OrderDlg.h"
#include "CListOperations.h"
#include "CMoxSave.h"
#include "CPageControls.h"
#include "CPictureBox.h"
#include "CPicturePaths.h"
#include "CVaultryPrompts.h"
#include "CVaultrySettings.h"
#include "CVaultryState.h"
#include "CWaitCursor.h"
#include "CVaultryWordlist.h"
#include "WSound.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QEventLoop>

namespace {

const QString appSection = QStringLiteral("Vaultry\\Application");
const QString lastListValue = QStringLiteral("Word List Path Vaultry");
const QString askSaveText = QStringLiteral("¿Desea guardar antes de eliminar datos?");
const QString untitledText = QStringLiteral("Sin nombre");

} // namespace

// Holds pointers only, so writing through a Side changes the members of the page or of the state
// directly, and copying one copies no list. second may be null, which CListOperations checks
// before using it.
struct CPage1::Side {
    CWordlist* list;
    QStringList* rows;
    QStringList* second;
    QListWidget* widget;
    int* modified;
    QString* path;
    CListRows view() const { return {list, rows, second}; }
};

CPage1::Side CPage1::side(bool resource)
{
    // The browser page mirrors the word list alone, so the resource side has no second set of
    // rows.
    if (resource)
        return {&m_resourceWordlist, &m_resourceRows, nullptr, m_resourceList, &m_state.resourceWordlistModified,
                &m_state.resourceWordlistPath};
    return {&m_wordlist, &m_rows, m_browserRows, m_list, &m_state.wordlistModified, &m_state.wordlistPath};
}

CPage1::CPage1(CVaultryState& state, CVaultryPrompts& prompts, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_prompts(prompts)
{
    setWindowTitle(QStringLiteral("Administrar Listas de Palabras"));
    build();
}

CPage1::~CPage1() = default;

// Creates the three columns, then connects the list signals. updateCounts and RefreshPictures come
// last because they use the fields and picture boxes made here.
void CPage1::build()
{
    QFont bold = font();
    bold.setBold(true);
    auto* layout = new QGridLayout(this);

    // The wordlist.
    auto* left = new QGroupBox(QStringLiteral("Lista de Palabras"));
    auto* l = new QGridLayout(left);
    m_fileField[0] = CPageControls::Field("wordlistFile", true);
    m_countField[0] = CPageControls::Field("wordlistCount", true);
    l->addWidget(m_fileField[0], 0, 0, 1, 2);
    l->addWidget(m_countField[0], 0, 2);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("wordlistList"));
    m_list->setFont(bold);
    l->addWidget(m_list, 1, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Saltar a")), 2, 0);
    m_jump[0] = CPageControls::Field("wordlistJump", false);
    l->addWidget(m_jump[0], 2, 1, 1, 2);
    const struct {
        const char* caption;
        const char* name;
        std::function<void(CPage1*)> run;
    } leftButtons[] = {
        {"Abrir", "openWordlist", [](CPage1* p) { p->OpenWordlist(false); }},
        {"Nuevo", "newWordlist", [](CPage1* p) { p->NewWordlist(false); }},
        {"Guardar", "saveWordlist", [](CPage1* p) { p->SaveWordlist(false); }},
        {"Guardar como", "saveWordlistAs", [](CPage1* p) { p->SaveWordlistAs(false); }},
        {"Guardar .mox", "saveWordlistMox", [](CPage1* p) { p->SaveMox(false); }},
        {"Archivo de Texto", "wordlistText", [](CPage1* p) { p->ExportText(false); }},
        {"Agregar", "addWordlist", [](CPage1* p) { p->AddEntry(false); }},
        {"Modificar", "modifyWordlist", [](CPage1* p) { p->ModifyEntry(false); }},
        {"Eliminar", "deleteWordlist", [](CPage1* p) { p->DeleteEntry(false); }},
        {"Remove Duplicates", "removeDuplicates", [](CPage1* p) { p->RemoveDuplicates(); }},
    };
    int i = 0;
    for (const auto& b : leftButtons) {
        QPushButton* w = CPageControls::Button(QString::fromUtf8(b.caption), b.name);
        // The button table is local to build(), so the connection keeps its own copy of the
        // function for later clicks.
        const auto run = b.run;
        connect(w, &QPushButton::clicked, this, [this, run] { run(this); });
        l->addWidget(w, 3 + i / 3, i % 3);
        ++i;
    }
    layout->addWidget(left, 0, 0, 3, 1);

    // The entry being edited.
    auto* middle = new QWidget;
    auto* m = new QGridLayout(middle);
    m->addWidget(new QLabel(QStringLiteral("Palabra")), 0, 0);
    m_word = CPageControls::Field("word", false);
    m->addWidget(m_word, 0, 1, 1, 3);
    // The main picture in the middle of its eight qualifier pictures.
    static const int slotCell[9][2] = {{2, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}, {3, 0}, {3, 1}, {3, 2}};
    auto* grid = new QGridLayout;
    // Slot 0 is the main picture and slots 1 to 8 are the qualifiers, the numbering that
    // SelectSlot and RefreshPictures use too. slotCell holds a row and a column, so slot 0 goes to
    // row 2, column 1.
    for (int s = 0; s < 9; ++s) {
        m_boxes[s] = new CPictureBox;
        m_boxes[s]->setObjectName(QStringLiteral("slot%1").arg(s));
        m_boxes[s]->setMinimumSize(s == 0 ? 96 : 64, s == 0 ? 96 : 64);
        grid->addWidget(m_boxes[s], slotCell[s][0], slotCell[s][1]);
        connect(m_boxes[s], &CPictureBox::Clicked, this, [this, s] { SelectSlot(s); });
    }
    m->addLayout(grid, 1, 0, 1, 4);
    static const char* const locationNames[6] = {"pictureDrawer", "pictureFolder", "pictureFile",
                                                 "soundDrawer",   "soundFolder",   "soundFile"};
    static const char* const locationLabels[6] = {"Imagen", "", "", "Sonido", "", ""};
    // Fields 0 to 2 belong to the picture and 3 to 5 to the sound. splitLocations fills them in
    // this order, and SelectSlot rewrites just the first three.
    for (int k = 0; k < 6; ++k) {
        m_location[k] = CPageControls::Field(locationNames[k], false);
        if (*locationLabels[k])
            m->addWidget(new QLabel(QString::fromUtf8(locationLabels[k])), 2 + k, 0);
        m->addWidget(m_location[k], 2 + k, 1, 1, 3);
    }
    QPushButton* play = CPageControls::Button(QStringLiteral("Escuchar sonido seleccionado"), "playSound");
    m->addWidget(play, 8, 0, 1, 4);
    m_colourSample = new CPictureBox(nullptr, true);
    m_colourSample->setObjectName(QStringLiteral("colourSample"));
    m_colourSample->setMinimumSize(32, 24);
    m->addWidget(m_colourSample, 9, 0);
    QPushButton* colour = CPageControls::Button(QStringLiteral("Set new colour"), "setColour");
    m->addWidget(colour, 9, 1);
    m_seeColour = new QCheckBox(QStringLiteral("See coloured symbols"));
    m_seeColour->setObjectName(QStringLiteral("seeColour"));
    m->addWidget(m_seeColour, 9, 2, 1, 2);
    QPushButton* preference = CPageControls::Button(QStringLiteral("Symbol preference"), "symbolPreference");
    QPushButton* hide = CPageControls::Button(QStringLiteral("No Mostrar Símbolo"), "hideSymbol");
    QPushButton* show = CPageControls::Button(QStringLiteral("Mostrar Símbolo"), "showSymbol");
    QPushButton* copy = CPageControls::Button(QStringLiteral("<Copiar"), "copyToWordlist");
    m->addWidget(preference, 10, 0, 1, 2);
    m->addWidget(copy, 10, 2, 1, 2);
    m->addWidget(hide, 11, 0, 1, 2);
    m->addWidget(show, 11, 2, 1, 2);
    layout->addWidget(middle, 0, 1, 3, 1);
    connect(play, &QPushButton::clicked, this, [this] { PlayStoredSound(m_state, m_soundPath); });
    connect(colour, &QPushButton::clicked, this, &CPage1::SetNewColour);
    // clicked comes from the user alone, unlike toggled, so the setChecked call in
    // SetSeeColouredSymbols does not lead back here.
    connect(m_seeColour, &QCheckBox::clicked, this, [this](bool on) { SetSeeColouredSymbols(on); });
    connect(preference, &QPushButton::clicked, this, &CPage1::SymbolPreference);
    connect(hide, &QPushButton::clicked, this, [this] { HideOrShowSymbol(true); });
    connect(show, &QPushButton::clicked, this, [this] { HideOrShowSymbol(false); });
    connect(copy, &QPushButton::clicked, this, &CPage1::CopyToWordlist);

    // The resource wordlist.
    auto* right = new QGroupBox(QStringLiteral("Recursos de Listas de Palabras"));
    auto* r = new QGridLayout(right);
    m_fileField[1] = CPageControls::Field("resourceFile", true);
    m_countField[1] = CPageControls::Field("resourceCount", true);
    r->addWidget(m_fileField[1], 0, 0, 1, 2);
    r->addWidget(m_countField[1], 0, 2);
    m_resourceList = new QListWidget;
    m_resourceList->setObjectName(QStringLiteral("resourceList"));
    m_resourceList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_resourceList->setFont(bold);
    r->addWidget(m_resourceList, 1, 0, 1, 3);
    auto* hint = new QLabel(QStringLiteral(
        "Puede seleccionar varios items de esta lista para copiarlos o hacer un archivo de texto."));
    hint->setWordWrap(true);
    r->addWidget(hint, 2, 0, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Saltar a")), 3, 0);
    m_jump[1] = CPageControls::Field("resourceJump", false);
    r->addWidget(m_jump[1], 3, 1, 1, 2);
    const struct {
        const char* caption;
        const char* name;
        std::function<void(CPage1*)> run;
    } rightButtons[] = {
        {"Abrir", "openResource", [](CPage1* p) { p->OpenWordlist(true); }},
        {"Nuevo", "newResource", [](CPage1* p) { p->NewWordlist(true); }},
        {"Guardar", "saveResource", [](CPage1* p) { p->SaveWordlist(true); }},
        {"Guardar como", "saveResourceAs", [](CPage1* p) { p->SaveWordlistAs(true); }},
        {"Guardar.mox", "saveResourceMox", [](CPage1* p) { p->SaveMox(true); }},
        {"Archivo de Texto", "resourceText", [](CPage1* p) { p->ExportText(true); }},
        {"Agregar", "addResource", [](CPage1* p) { p->AddEntry(true); }},
        {"Modificar", "modifyResource", [](CPage1* p) { p->ModifyEntry(true); }},
        {"Eliminar", "deleteResource", [](CPage1* p) { p->DeleteEntry(true); }},
    };
    i = 0;
    for (const auto& b : rightButtons) {
        QPushButton* w = CPageControls::Button(QString::fromUtf8(b.caption), b.name);
        const auto run = b.run;
        connect(w, &QPushButton::clicked, this, [this, run] { run(this); });
        r->addWidget(w, 4 + i / 3, i % 3);
        ++i;
    }
    layout->addWidget(right, 0, 2, 3, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowWordlistEntry(); });
    // This list allows several selected rows, so the page follows its selection; the word list has
    // one row at a time and is followed by its current row.
    connect(m_resourceList, &QListWidget::itemSelectionChanged, this, [this] { ShowResourceEntry(); });
    // A double click copies the entry to the other list. The Show call reloads the fields first,
    // so the copy is made from the stored entry and not from text typed over it since.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        ShowWordlistEntry();
        AddEntry(true);
    });
    connect(m_resourceList, &QListWidget::itemDoubleClicked, this, [this] {
        ShowResourceEntry();
        AddEntry(false);
    });
    connect(m_jump[0], &QLineEdit::textEdited, this, [this](const QString& t) { Jump(false, t); });
    connect(m_jump[1], &QLineEdit::textEdited, this, [this](const QString& t) { Jump(true, t); });
    updateCounts();
    RefreshPictures();
}

// Fills the given rows at once; after that, list changes reach them through the second pointer of
// the word list's side. The page keeps the pointer without owning it, so the rows must stay alive
// while it is set.
void CPage1::SetBrowserRows(QStringList* rows, std::function<void()> changed)
{
    m_browserRows = rows;
    m_browserChanged = std::move(changed);
    if (m_browserRows)
        *m_browserRows = m_rows;
}

// Blocks until the sound has ended. An empty path or a file that cannot be played gives a beep and
// returns at once.
void CPage1::PlayStoredSound(const CVaultryState& state, const QString& stored)
{
    const QString file = CPicturePaths::ResolveStoredPicturePath(state, stored, QString());
    WSound sound(file);
    if (stored.isEmpty() || !sound.playable()) {
        QApplication::beep();
        return;
    }
    // Played to its end before the page goes on.
    CWaitCursor wait;
    QEventLoop loop;
    QObject::connect(&sound, &WSound::isPlaying, &loop, [&loop](bool playing) {
        if (!playing)
            loop.quit();
    });
    sound.play();
    // The loop's quit is connected before play(), and a sound that has already finished skips the
    // loop, which would otherwise wait for an end that has passed. Leaving out user input keeps
    // clicks from changing the page during the wait.
    if (!sound.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

int CPage1::CurrentRow() const
{
    return m_list->currentRow();
}

QString CPage1::DuplicateText()
{
    return QStringLiteral("Ya existe una entrada con estos datos");
}

void CPage1::SyncWordlistRows()
{
    syncList(false);
    updateCounts();
}

void CPage1::ClearEditedEntry()
{
    clearEditedEntry();
    splitLocations();
    RefreshPictures();
}

QString CPage1::WordlistFileName() const
{
    return m_fileName[0];
}

void CPage1::afterBrowserChange()
{
    if (m_browserChanged)
        m_browserChanged();
    emit WordlistChanged();
}

// When the number of rows is unchanged, just the differing texts are replaced, which keeps the
// widget's selection and scroll position. Otherwise the rows are rebuilt and the selection is
// lost, so callers choose their row after this call, not before. Blocked signals keep the rebuild
// from loading entries into the fields halfway through.
void CPage1::syncList(bool resource)
{
    QListWidget* w = resource ? m_resourceList : m_list;
    const QStringList& rows = resource ? m_resourceRows : m_rows;
    const QSignalBlocker block(w);
    if (w->count() == rows.size()) {
        for (int i = 0; i < rows.size(); ++i)
            if (w->item(i)->text() != rows.at(i))
                w->item(i)->setText(rows.at(i));
    } else {
        w->clear();
        w->addItems(rows);
    }
    if (!resource)
        afterBrowserChange();
}

void CPage1::updateCounts()
{
    for (int k = 0; k < 2; ++k) {
        m_fileField[k]->setText(m_fileName[k]);
        m_countField[k]->setText(QString::number(k ? m_resourceRows.size() : m_rows.size()));
    }
}

// Loads the entry into the word field, the member paths and the shared state, but shows neither
// locations nor pictures; callers follow with splitLocations and RefreshPictures. Two colours are
// kept: m_entryColour is what the pictures are drawn with, while m_colour is what the sample shows
// and buildEntry stores, so callers copy the first into the second.
void CPage1::entryToFields(const CWordlistEntry& e)
{
    m_word->setText(e.m_strWord);
    m_picturePath = e.m_strPicture;
    m_soundPath = e.m_strAux2;
    m_entryColour = e.m_crColour;
    m_state.entryCode = e.m_strAux1;
    for (int k = 1; k <= 8; ++k)
        m_state.qualifierSlots[k - 1] = e.Qualifier(k);
}

void CPage1::splitLocations()
{
    const CPicturePaths::Location picture = CPicturePaths::SplitStoredPicturePath(m_state, m_picturePath, false);
    const CPicturePaths::Location sound = CPicturePaths::SplitStoredPicturePath(m_state, m_soundPath, false);
    const QString values[6] = {picture.drawerFolder, picture.folder, picture.file,
                               sound.drawerFolder,   sound.folder,   sound.file};
    for (int k = 0; k < 6; ++k)
        m_location[k]->setText(values[k]);
}

void CPage1::clearEditedEntry()
{
    m_word->clear();
    m_picturePath.clear();
    m_soundPath.clear();
    m_colour = 0;
    m_entryColour = 0;
    m_state.ClearQualifierSlots();
    m_selectedSlot = 0;
}

// The indexes come out in ascending order, which DeleteEntry relies on when it corrects them for
// rows already removed.
QList<int> CPage1::selectedResourceRows() const
{
    QList<int> out;
    for (int i = 0; i < m_resourceList->count(); ++i)
        if (m_resourceList->item(i)->isSelected())
            out << i;
    return out;
}

// Signals are blocked, so callers that need the fields to follow call ShowResourceEntry
// themselves. A row outside the list, such as -1 after the last entry went, leaves nothing
// selected.
void CPage1::selectResourceRow(int row)
{
    const QSignalBlocker block(m_resourceList);
    m_resourceList->clearSelection();
    if (row >= 0 && row < m_resourceList->count()) {
        m_resourceList->item(row)->setSelected(true);
        m_resourceList->setCurrentRow(row, QItemSelectionModel::Current);
    }
}

void CPage1::RefreshPictures()
{
    for (int s = 0; s < 9; ++s) {
        // Box s shows qualifierSlots[s - 1], since box 0 is taken by the main picture; value()
        // gives an empty path, and so an empty file name, for a missing slot.
        const QString stored = s == 0 ? m_picturePath : m_state.qualifierSlots.value(s - 1);
        const QString file =
            stored.isEmpty() ? QString()
                             : CPicturePaths::ResolveStoredPicturePath(m_state, stored, QStringLiteral("\\graphics"));
        m_boxes[s]->SetPicture(file, m_entryColour);
        m_boxes[s]->SetSelected(s == m_selectedSlot);
    }
    m_colourSample->SetColour(m_colour);
}

// Without a valid row the fields keep what they had. After a load the resource selection is
// cleared, so the later commands can tell which list is meant; blocking its signal keeps
// ShowResourceEntry from running in response.
void CPage1::ShowWordlistEntry()
{
    m_selectedSlot = 0;
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_wordlist.Count())
        return;
    entryToFields(m_wordlist.At(row));
    m_colour = m_entryColour;
    splitLocations();
    RefreshPictures();
    const QSignalBlocker block(m_resourceList);
    m_resourceList->clearSelection();
}

// The fields follow a single selected row. With none or several selected they stay as they are,
// and so does the word list's current row.
void CPage1::ShowResourceEntry()
{
    m_selectedSlot = 0;
    const QList<int> rows = selectedResourceRows();
    if (rows.size() != 1 || rows.first() >= m_resourceWordlist.Count())
        return;
    entryToFields(m_resourceWordlist.At(rows.first()));
    m_colour = m_entryColour;
    splitLocations();
    RefreshPictures();
    const QSignalBlocker block(m_list);
    m_list->setCurrentRow(-1);
}

// A row outside the list, such as -1, means nothing is chosen: both lists lose their selection and
// the picture and sound paths are emptied. With an empty word list just the selected slot and the
// pictures are refreshed.
void CPage1::FollowBrowserRow(int row)
{
    if (!m_wordlist.IsEmpty()) {
        if (row >= 0 && row < m_list->count()) {
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(row);
            ShowWordlistEntry();
        } else {
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(-1);
            const QSignalBlocker blockResource(m_resourceList);
            m_resourceList->clearSelection();
            m_picturePath.clear();
            m_soundPath.clear();
        }
    }
    m_selectedSlot = 0;
    RefreshPictures();
}

// Takes m_colour rather than m_entryColour, so a colour picked with SetNewColour enters the list
// when the entry is added or modified.
CWordlistEntry CPage1::buildEntry(const QStringList& rows) const
{
    return CListOperations::BuildEntryFromFields(m_state.qualifierSlots, m_picturePath,
                                                 CListOperations::TrimWord(m_word->text()), m_soundPath, m_colour, rows,
                                                 m_state.entryCode);
}

QString CPage1::NothingToAddText(const QString& word, const QString& picturePath)
{
    if (word.isEmpty())
        return QStringLiteral("Escriba la palabra de la entrada antes de pinchar en Agregar.");
    if (picturePath.isEmpty())
        return QStringLiteral("Elija un gráfico para la entrada antes de pinchar en Agregar.");
    return QString();
}

// Builds an entry from the edit fields and adds it to the chosen list. The code text has to be
// marked before buildEntry reads it. On success the new row is selected and loaded back, so the
// fields show the entry as stored, for instance with its word in lower case.
void CPage1::AddEntry(bool resource)
{
    const QString word = CListOperations::TrimWord(m_word->text());
    if (m_picturePath.isEmpty() || word.isEmpty()) {
        m_prompts.Tell(this, NothingToAddText(word, m_picturePath));
        return;
    }
    Side s = side(resource);
    if (!resource)
        *s.modified = 1;
    // A plural or past-tense qualifier marks the code text.
    m_state.entryCode = CListOperations::MarkCodeText(m_state.entryCode, m_state.qualifierSlots);
    const CWordlistEntry entry = buildEntry(*s.rows);
    if (resource) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    }
    const int row = CListOperations::AddEntry(s.view(), entry);
    if (row < 0) {
        m_prompts.Tell(this, DuplicateText());
        updateCounts();
        return;
    }
    if (resource)
        *s.modified = 1;
    // The widget has no item for the new row until this call, so selecting and scrolling come
    // after it.
    syncList(resource);
    updateCounts();
    if (resource) {
        selectResourceRow(row);
        // Leaves three rows of context above the new one: row 10 puts row 7 at the top, and rows 0
        // to 2 put row 0 there.
        m_resourceList->scrollToItem(m_resourceList->item(qMax(0, row - 3)), QAbstractItemView::PositionAtTop);
        ShowResourceEntry();
    } else {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(row);
        ShowWordlistEntry();
    }
}

// Works on one row: the word list's current row, or a resource selection of exactly one. An empty
// word or picture path ends it without a message. The edited entry can land on another row, so the
// returned index is selected, not the old one.
void CPage1::ModifyEntry(bool resource)
{
    Side s = side(resource);
    int row = -1;
    if (resource) {
        const QList<int> rows = selectedResourceRows();
        if (rows.size() != 1)
            return;
        row = rows.first();
    } else {
        row = m_list->currentRow();
    }
    if (s.list->IsEmpty() || row < 0 || row >= s.list->Count())
        return;
    const QString word = CListOperations::TrimWord(m_word->text());
    if (m_picturePath.isEmpty() || word.isEmpty())
        return;
    *s.modified = 1;
    if (resource) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    } else {
        const QSignalBlocker block(m_resourceList);
        m_resourceList->clearSelection();
    }
    const CWordlistEntry edited = buildEntry(*s.rows);
    // The old entry goes only when the edited one is taken: a refused
    // duplicate leaves the list as it was.
    const int inserted = CListOperations::ModifyEntry(s.view(), row, edited);
    if (inserted < 0) {
        m_prompts.Tell(this, DuplicateText());
        return;
    }
    syncList(resource);
    if (resource) {
        selectResourceRow(inserted);
        ShowResourceEntry();
    } else {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(inserted);
        ShowWordlistEntry();
    }
}

void CPage1::DeleteEntry(bool resource)
{
    Side s = side(resource);
    if (s.list->IsEmpty())
        return;
    if (!resource) {
        const int row = m_list->currentRow();
        if (row < 0 || row >= s.list->Count())
            return;
        *s.modified = 1;
        {
            const QSignalBlocker block(m_resourceList);
            m_resourceList->clearSelection();
        }
        // Renumbering reads the word and number of the entry at row, so the removal must come
        // second.
        CListOperations::RenumberAfterRemoval(s.view(), row);
        CListOperations::RemoveRow(s.view(), row);
        syncList(false);
        // The following entry moves up into the freed row and is chosen. After removing row 4 of
        // five entries, 4 is no longer below the count, so row 3 is taken; removing the sole entry
        // gives -1.
        const int next = row < s.list->Count() ? row : row - 1;
        {
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(next);
        }
        if (next >= 0)
            ShowWordlistEntry();
        updateCounts();
        return;
    }
    // The selection is read into a list up front, because the removals and syncList below change
    // the rows it refers to.
    QList<int> rows = selectedResourceRows();
    if (rows.isEmpty())
        return;
    *s.modified = 1;
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    }
    int last = -1;
    // The first row still selected goes each time; the rows after it move up.
    for (int k = 0; k < rows.size(); ++k) {
        // With rows 2, 5 and 6 selected, the indexes removed are 2, 4 and 4: each earlier removal
        // has shifted the rest up by one. This holds because selectedResourceRows returns them in
        // ascending order.
        const int a = rows.at(k) - k;
        CListOperations::RenumberAfterRemoval(s.view(), a);
        CListOperations::RemoveRow(s.view(), a);
        last = a;
    }
    syncList(true);
    // In that example a list of seven keeps four entries, so index 4 is past the end and row 3 is
    // selected. When all are gone this gives -1, which selects nothing.
    selectResourceRow(last < s.list->Count() ? last : last - 1);
    ShowResourceEntry();
    updateCounts();
}

void CPage1::CopyToWordlist()
{
    // The rows are collected first because AddEntry(false) ends in ShowWordlistEntry, which clears
    // the resource selection after the first copy.
    const QList<int> rows = selectedResourceRows();
    if (m_resourceWordlist.IsEmpty() || rows.isEmpty())
        return;
    m_state.wordlistModified = 1;
    int lastRow = -1;
    for (int r : rows) {
        if (r >= m_resourceWordlist.Count())
            continue;
        entryToFields(m_resourceWordlist.At(r));
        m_colour = m_entryColour;
        splitLocations();
        // Copies go through the edit fields and AddEntry, so duplicates are refused and numbers
        // given as for a typed entry. A refused one shows its message and the loop goes on to the
        // next row.
        AddEntry(false);
        if (m_list->currentRow() >= 0)
            lastRow = m_list->currentRow();
    }
    if (lastRow >= 0) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(lastRow);
        ShowWordlistEntry();
    }
}

void CPage1::OpenWordlist(bool resource)
{
    const QString fallback = CVaultrySettings::ReadUserSetting(QStringLiteral("Folionne\\Application"),
                                                               QStringLiteral("Document Path Fixed"), QString())
        + QStringLiteral("/Lista de palabras");
    const QString first = CVaultrySettings::ReadUserSetting(appSection, lastListValue, fallback);
    const QString path = m_prompts.OpenFile(
        this, first, QStringLiteral("Archivos de listas de palabras (*.tyk;*.mox) (*.tyk *.mox *.TYK *.MOX)"));
    if (path.isEmpty())
        return;
    OpenWordlistFile(resource, path);
}

bool CPage1::OpenWordlistFile(bool resource, const QString& path)
{
    Side s = side(resource);
    bool merged = false;
    {
        CWaitCursor wait;
        if (!s.list->IsEmpty())
            merged = m_prompts.AskYesNo(
                this, QStringLiteral("¿Quiere combinar con la lista de palabras que ya está cargada?"));
        // The file is read beside the list, which changes only when the
        // file could be read: a damaged file loses nothing.
        CWordlist read = merged ? *s.list : CWordlist();
        QString error;
        if (!CVaultryWordlist::ReadFile(path, read, &error)) {
            // The wait cursor is taken off while the message is shown and put back before
            // returning, so the override calls stay in balance.
            QApplication::restoreOverrideCursor();
            m_prompts.Tell(this, error);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return false;
        }
        *s.list = read;
        *s.path = QFileInfo(path).absoluteFilePath();
        m_fileName[resource ? 1 : 0] = QFileInfo(path).fileName();
        CListOperations::FillRows(s.view());
        CVaultrySettings::WriteUserSetting(appSection, lastListValue, *s.path);
        // A combined list matches neither file, so it gets the untitled name, which makes
        // SaveWordlist ask for a path. The setting above has already stored the real path of the
        // file opened.
        if (merged) {
            m_fileName[resource ? 1 : 0] = untitledText;
            *s.path = untitledText;
        }
    }
    clearEditedEntry();
    syncList(resource);
    updateCounts();
    splitLocations();
    RefreshPictures();
    return true;
}

void CPage1::NewWordlist(bool resource)
{
    Side s = side(resource);
    // Answering yes stops here with the list untouched, so that the user can save it; answering no
    // goes on and discards the entries.
    if (*s.modified && m_prompts.AskYesNo(this, askSaveText))
        return;
    s.list->RemoveAll();
    CListOperations::FillRows(s.view());
    m_fileName[resource ? 1 : 0].clear();
    s.path->clear();
    clearEditedEntry();
    for (QLineEdit* e : m_location)
        e->clear();
    syncList(resource);
    updateCounts();
    RefreshPictures();
    *s.modified = 0;
}

void CPage1::SaveWordlist(bool resource)
{
    Side s = side(resource);
    // An empty or untitled path means the list has no file of its own yet, so the user is asked
    // for one.
    if (s.path->isEmpty() || *s.path == untitledText) {
        SaveWordlistAs(resource);
        return;
    }
    QString error;
    if (!CVaultryWordlist::WriteFile(*s.path, *s.list, &error)) {
        m_prompts.Tell(this, error);
        return;
    }
    // Saving puts the list in order; the rows follow it.
    CListOperations::FillRows(s.view());
    syncList(resource);
    *s.modified = 0;
}

void CPage1::SaveWordlistAs(bool resource)
{
    Side s = side(resource);
    const QString first = CVaultrySettings::ReadUserSetting(
        appSection, lastListValue,
        CVaultrySettings::ReadUserSetting(QStringLiteral("Application"), QStringLiteral("Word List Path"), QString()));
    const QString path = m_prompts.SaveFile(this, first, QStringLiteral("Archivos de listas de palabras (*.tyk) (*.tyk)"),
                                            QStringLiteral("tyk"));
    if (path.isEmpty())
        return;
    QString error;
    // The path, the setting and the shown file name change only after the write has succeeded; a
    // failure leaves the list tied to its former file and its modified flag as it was.
    if (!CVaultryWordlist::WriteFile(path, *s.list, &error)) {
        m_prompts.Tell(this, error);
        return;
    }
    *s.path = path;
    CVaultrySettings::WriteUserSetting(appSection, lastListValue, path);
    m_fileName[resource ? 1 : 0] = QFileInfo(path).fileName();
    // Written to a file of its own, the list has nothing left unsaved.
    *s.modified = 0;
    CListOperations::FillRows(s.view());
    syncList(resource);
    updateCounts();
}

// Writes a .mox copy from formatted lines. The list keeps its own order, path and modified flag,
// so a later Save still goes to the file it had.
void CPage1::SaveMox(bool resource)
{
    Side s = side(resource);
    if (s.list->IsEmpty())
        return;
    if (!m_prompts.ChooseSortLanguage(this, &m_state.sortLanguage))
        return;
    if (resource) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    } else {
        const QSignalBlocker block(m_resourceList);
        m_resourceList->clearSelection();
    }
    QStringList lines;
    for (int i = 0; i < s.list->Count(); ++i)
        lines << s.list->At(i).FormatMoxLine();
    const QString first = CVaultrySettings::ReadUserSetting(appSection, lastListValue, QString());
    const QString path = m_prompts.SaveFile(this, first, QStringLiteral("Archivos de listas de palabras (*.mox) (*.mox)"),
                                            QStringLiteral("mox"));
    if (path.isEmpty())
        return;
    bool written = false;
    {
        CWaitCursor wait;
        // The lines must be sorted before FileBytes, which writes them as given. The chosen
        // language becomes the trailing text and does not affect the order.
        const QByteArray bytes = CMoxSave::FileBytes(CMoxSave::SortLines(lines), m_state.sortLanguage);
        QFile f(path);
        // The chain stops at the first failure, and a short write or a failed flush counts as one,
        // so a file that was not fully written is reported.
        written = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
    }
    if (!written)
        m_prompts.Tell(this, CVaultryWordlist::CannotOpenText());
}

void CPage1::ExportText(bool resource)
{
    QStringList rows;
    // The resource list exports its selected rows, the word list all of its rows.
    if (resource) {
        for (int r : selectedResourceRows())
            rows << m_resourceRows.value(r);
    } else {
        rows = m_rows;
    }
    const QString first = CVaultrySettings::ReadUserSetting(appSection, lastListValue, QString());
    const QString path =
        m_prompts.SaveFile(this, first, QStringLiteral("Text files (*.txt) (*.txt)"), QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    QFile f(path);
    const QByteArray bytes = CListOperations::ExportRows(rows);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        m_prompts.Tell(this, QStringLiteral("No se puede escribir el archivo de texto"));
}

void CPage1::Jump(bool resource, const QString& text)
{
    QListWidget* w = resource ? m_resourceList : m_list;
    const int count = w->count();
    if (count == 0)
        return;
    int found = -1;
    // The search starts after row 0 and comes round to it last.
    for (int k = 1; k <= count; ++k) {
        // With three rows the order tried is 1, 2, 0, as 3 % 3 is 0.
        const int row = k % count;
        // A row text begins with its word and the tag comes after, so the first letters of a word
        // are enough to match.
        if (w->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            found = row;
            break;
        }
    }
    if (found < 0)
        return;
    if (resource) {
        selectResourceRow(found);
        ShowResourceEntry();
        w->scrollToItem(w->item(qMax(0, found - 3)), QAbstractItemView::PositionAtTop);
    } else {
        {
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(found);
        }
        ShowWordlistEntry();
        w->scrollToItem(w->item(qMax(0, found - 5)), QAbstractItemView::PositionAtTop);
    }
}

void CPage1::RemoveDuplicates()
{
    if (m_wordlist.IsEmpty())
        return;
    const int before = m_wordlist.Count();
    CVaultryWordlist::RemoveDuplicates(m_wordlist);
    // The rows follow the list, so each row still shows its entry.
    CListOperations::FillRows(side(false).view());
    syncList(false);
    updateCounts();
    // The flag is raised when the count has fallen, so a list that had no duplicates is not marked
    // as changed.
    if (m_wordlist.Count() != before)
        m_state.wordlistModified = 1;
}

// Opens the F12 order dialog for the entries that share the chosen row's word. The word list's
// current row is preferred; without one, a single selected resource row is used.
void CPage1::SymbolPreference()
{
    bool resource = false;
    int row = m_list->currentRow();
    if (m_wordlist.IsEmpty() || row < 0) {
        const QList<int> rows = selectedResourceRows();
        if (rows.size() != 1)
            return;
        resource = true;
        row = rows.first();
    }
    Side s = side(resource);
    CWordlist group;
    // The word is taken from the edit field and must equal the row's word exactly. If it was
    // edited, the group stays empty and the count check below ends the method, so first is not
    // used when it is -1.
    const int first = CListOperations::CollectSameWordEntries(*s.list, &group, row, m_word->text());
    if (group.Count() < 2)
        return;
    *s.modified = 1;
    CF12OrderDlg dialog(group, first, this);
    dialog.SetPreview([this, resource](int pageRow) {
        if (resource) {
            selectResourceRow(pageRow);
            ShowResourceEntry();
        } else {
            const QSignalBlocker block(m_list);
            m_list->setCurrentRow(pageRow);
            ShowWordlistEntry();
        }
    });
    // The dialog changes its own group, so a cancel needs no undoing. On acceptance entry i goes
    // back to first + i, which relies on the group having kept its order.
    if (m_prompts.RunDialog(&dialog)) {
        s = side(resource);
        for (int i = 0; i < dialog.Group().Count(); ++i)
            CListOperations::WriteBackEntry(s.view(), first + i, dialog.Group().At(i));
        syncList(resource);
    }
    // The preview may have moved the selection to other rows of the group, so the starting row is
    // chosen again, after a cancel too.
    if (resource) {
        selectResourceRow(row);
        ShowResourceEntry();
    } else {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(row);
        ShowWordlistEntry();
    }
}

void CPage1::HideOrShowSymbol(bool hide)
{
    bool resource = false;
    int row = m_list->currentRow();
    if (m_wordlist.IsEmpty() || row < 0) {
        const QList<int> rows = selectedResourceRows();
        if (rows.size() != 1)
            return;
        resource = true;
        row = rows.first();
    }
    Side s = side(resource);
    *s.modified = 1;
    if (!CListOperations::HideOrShowSymbol(s.view(), row, m_word->text(), hide))
        return;
    // The number of rows has not changed, so the texts are replaced in place. The choice number is
    // not among the edit fields, so the row is selected again without loading the entry anew.
    syncList(resource);
    if (resource)
        selectResourceRow(row);
    else {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(row);
    }
}

void CPage1::SelectSlot(int slot)
{
    m_selectedSlot = slot;
    const QString stored = slot == 0 ? m_picturePath : m_state.qualifierSlots.value(slot - 1);
    const CPicturePaths::Location where = CPicturePaths::SplitStoredPicturePath(m_state, stored, false);
    // The sound fields stay as they are, since a slot holds a picture.
    m_location[0]->setText(where.drawerFolder);
    m_location[1]->setText(where.folder);
    m_location[2]->setText(where.file);
    RefreshPictures();
}

void CPage1::SetNewColour()
{
    if (m_list->currentRow() < 0 && m_resourceList->currentRow() < 0)
        return;
    int colour = 0;
    if (!m_prompts.ChooseColour(this, &colour))
        return;
    // Changes the sample but neither the entry nor its pictures, which RefreshPictures draws in
    // m_entryColour. The new colour is stored by the next Add or Modify; loading another entry
    // replaces it.
    m_colour = colour;
    RefreshPictures();
}

void CPage1::SetSeeColouredSymbols(bool on)
{
    m_state.showColourSymbols = on ? 1 : 0;
    // Brings the box into line when the call did not come from a click on it.
    if (m_seeColour->isChecked() != on)
        m_seeColour->setChecked(on);
    RefreshPictures();
    // No row has changed, but the callback and WordlistChanged still let listeners pick up the new
    // colour setting.
    afterBrowserChange();
}

#include "moc_CPage1.cpp"
