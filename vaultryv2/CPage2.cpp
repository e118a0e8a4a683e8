/*
 * Builds wordlist entries from the picture, sound and qualifier files in the resource drawers.
 * Choosing a kind fills the drawer tree, clicking a tree item lists its files, and selecting one
 * file loads its stored path into the entry being edited. Adding, modifying or creating words then
 * turns those fields into an entry and hands it to CListOperations through view(). The wordlist
 * itself belongs to CPage1, so both pages' row texts are changed together and CPage1 is told to
 * show them again. The qualifier slots and the entry code of the edited entry live in the shared
 * CVaultryState, not in this page.
 */
#include "CPage2.h"
#include "CF12OrderDlg.h"
#include "CListOperations.h"
#include "CPage1.h"
#include "CPageControls.h"
#include "CPictureBox.h"
#include "CPicturePaths.h"
#include "CVaultryPrompts.h"
#include "CVaultrySettings.h"
#include "CVaultryState.h"
#include "CWaitCursor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Item data role with two uses: a tree item for a drawer holds the drawer number under it, and an
// item of the file list holds the file's absolute path, which FileSelected and CreateWords read
// back.
constexpr int PathRole = Qt::UserRole + 1;

} // namespace

// The order matters: build() makes the widgets that SyncRows and SetKind write to, and CPage1 gets
// the address of m_rows before the first SyncRows shows the rows. SetKind comes last because it
// also fills the drawer tree.
CPage2::CPage2(CVaultryState& state, CVaultryPrompts& prompts, CPage1& page1, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_prompts(prompts)
    , m_page1(page1)
{
    setWindowTitle(QStringLiteral("Crear Listas de Palabras"));
    build();
    m_page1.SetBrowserRows(&m_rows, [this] { SyncRows(); });
    SyncRows();
    SetKind(Graphic);
}

// CPage1 holds a pointer to m_rows and a callback that captures this page, so both are withdrawn
// here. CPage1 must therefore still exist when this page is destroyed.
CPage2::~CPage2()
{
    m_page1.SetBrowserRows(nullptr, nullptr);
}

// Bundles the wordlist with the row texts of both pages, so that one CListOperations call keeps
// the three in step. Editing just one of them would make row numbers point at different entries.
CListRows CPage2::view()
{
    return {&m_page1.Wordlist(), &m_rows, m_page1.MutableRows()};
}

// Lays out three columns: the wordlist, the entry being built and the drawers. The signals are
// connected close to the widgets they belong to, except those of the lists, the tree and the jump
// fields, which come at the end.
void CPage2::build()
{
    QFont bold = font();
    bold.setBold(true);
    auto* layout = new QGridLayout(this);

    // The wordlist.
    auto* left = new QGroupBox(QStringLiteral("Lista de Palabras"));
    auto* l = new QGridLayout(left);
    m_fileField = CPageControls::Field("browserFile", true);
    m_countField = CPageControls::Field("browserCount", true);
    l->addWidget(m_fileField, 0, 0, 1, 2);
    l->addWidget(m_countField, 0, 2);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("browserList"));
    m_list->setFont(bold);
    l->addWidget(m_list, 1, 0, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Saltar a")), 2, 0);
    m_jump = CPageControls::Field("browserJump", false);
    l->addWidget(m_jump, 2, 1, 1, 2);
    const struct {
        const char* caption;
        const char* name;
        std::function<void(CPage2*)> run;
    } buttons[] = {
        {"Abrir", "browserOpen", [](CPage2* p) { p->m_page1.OpenWordlist(false); }},
        {"Nuevo", "browserNew", [](CPage2* p) { p->m_page1.NewWordlist(false); }},
        {"Guardar", "browserSave", [](CPage2* p) { p->m_page1.SaveWordlist(false); }},
        {"Guardar como", "browserSaveAs", [](CPage2* p) { p->m_page1.SaveWordlistAs(false); }},
        {"Guardar.mox", "browserSaveMox", [](CPage2* p) { p->m_page1.SaveMox(false); }},
        {"Archivo de Texto", "browserText", [](CPage2* p) { p->m_page1.ExportText(false); }},
        {"Agregar", "browserAdd", [](CPage2* p) { p->AddEntry(); }},
        {"Modificar", "browserModify", [](CPage2* p) { p->ModifyEntry(); }},
        {"Eliminar", "browserDelete", [](CPage2* p) { p->DeleteEntry(); }},
    };
    int i = 0;
    for (const auto& b : buttons) {
        QPushButton* w = CPageControls::Button(QString::fromUtf8(b.caption), b.name);
        // Copied because the click handler outlives the local buttons table that b refers to.
        const auto run = b.run;
        // Opening or emptying the list leaves no entry being edited.
        const bool clears = QByteArray(b.name) == "browserOpen" || QByteArray(b.name) == "browserNew";
        connect(w, &QPushButton::clicked, this, [this, run, clears] {
            run(this);
            if (clears) {
                clearEditedEntry();
                m_page1.ClearEditedEntry();
            }
            // Runs after whichever operation was clicked, so the rows, the file name and the count
            // shown here match the wordlist even when CPage1 did the work.
            SyncRows();
        });
        // Three buttons to a line below the jump field: button 4 lands in grid row 3 + 4 / 3 = 4,
        // column 4 % 3 = 1.
        l->addWidget(w, 3 + i / 3, i % 3);
        ++i;
    }
    layout->addWidget(left, 0, 0);

    // The entry being built.
    auto* middle = new QWidget;
    auto* m = new QGridLayout(middle);
    m->addWidget(new QLabel(QStringLiteral("Palabra")), 0, 0);
    m_word = CPageControls::Field("browserWord", false);
    m->addWidget(m_word, 0, 1, 1, 3);
    // Slot 0 in the middle, qualifiers around it.
    static const int slotCell[9][3] = {{1, 2, 1}, {1, 1, 1}, {0, 0, 1}, {2, 0, 1}, {1, 3, 1},
                                       {0, 4, 1}, {2, 4, 1}, {0, 2, 1}, {2, 2, 1}};
    auto* grid = new QGridLayout;
    for (int s = 0; s < 9; ++s) {
        m_boxes[s] = new CPictureBox;
        m_boxes[s]->setObjectName(QStringLiteral("browserSlot%1").arg(s));
        m_boxes[s]->setMinimumSize(s == 0 ? 80 : 48, s == 0 ? 80 : 48);
        // The first two numbers of a slotCell entry are the grid row and column: slot 0 sits at
        // row 1, column 2, and slot 1 directly left of it at row 1, column 1.
        grid->addWidget(m_boxes[s], slotCell[s][0], slotCell[s][1]);
        connect(m_boxes[s], &CPictureBox::Clicked, this, [this, s] { SelectSlot(s); });
    }
    m->addLayout(grid, 1, 0, 1, 4);
    static const char* const names[6] = {"browserPictureFile", "browserPictureDrawer", "browserPictureFolder",
                                         "browserSoundFile",   "browserSoundDrawer",   "browserSoundFolder"};
    static const char* const labels[3] = {"Nombre del Archivo", "Cajón", "Carpeta"};
    auto* picture = new QGroupBox(QStringLiteral("Gráfico"));
    auto* pg = new QGridLayout(picture);
    auto* sound = new QGroupBox(QStringLiteral("Sonido"));
    auto* sg = new QGridLayout(sound);
    for (int k = 0; k < 6; ++k) {
        m_location[k] = CPageControls::Field(names[k], true);
        QGridLayout* g = k < 3 ? pg : sg;
        g->addWidget(new QLabel(QString::fromUtf8(labels[k % 3])), k % 3, 0);
        g->addWidget(m_location[k], k % 3, 1);
    }
    m->addWidget(picture, 2, 0, 1, 4);
    m->addWidget(sound, 3, 0, 1, 4);
    QPushButton* removeQualifier = CPageControls::Button(QStringLiteral("Eliminar Calificador"), "removeQualifier");
    QPushButton* play = CPageControls::Button(QStringLiteral("Escuchar sonido seleccionado"), "browserPlay");
    QPushButton* deleteSound = CPageControls::Button(QStringLiteral("Delete Sound"), "deleteSound");
    m->addWidget(removeQualifier, 4, 0, 1, 2);
    m->addWidget(deleteSound, 4, 2, 1, 2);
    m->addWidget(play, 5, 0, 1, 4);
    auto* colourGroup = new QGroupBox(QStringLiteral("Color"));
    auto* cg = new QGridLayout(colourGroup);
    m_colourSample = new CPictureBox(nullptr, true);
    m_colourSample->setMinimumSize(32, 24);
    cg->addWidget(m_colourSample, 0, 0);
    QPushButton* colour = CPageControls::Button(QStringLiteral("Set new colour"), "browserColour");
    cg->addWidget(colour, 0, 1);
    m_seeColour = new QCheckBox(QStringLiteral("See coloured symbols"));
    m_seeColour->setObjectName(QStringLiteral("browserSeeColour"));
    cg->addWidget(m_seeColour, 1, 0, 1, 2);
    m->addWidget(colourGroup, 6, 0, 1, 4);
    QPushButton* preference = CPageControls::Button(QStringLiteral("Symbol preference"), "browserPreference");
    QPushButton* hide = CPageControls::Button(QStringLiteral("No Mostrar Símbolo"), "browserHide");
    QPushButton* show = CPageControls::Button(QStringLiteral("Mostrar Símbolo"), "browserShow");
    m->addWidget(preference, 7, 0, 1, 4);
    m->addWidget(hide, 8, 0, 1, 2);
    m->addWidget(show, 8, 2, 1, 2);
    layout->addWidget(middle, 0, 1);
    connect(removeQualifier, &QPushButton::clicked, this, &CPage2::RemoveQualifier);
    connect(deleteSound, &QPushButton::clicked, this, &CPage2::DeleteSound);
    // The lambda reads m_soundPath at the time of the click, so it plays the sound of the edited
    // entry even if that has not been stored yet.
    connect(play, &QPushButton::clicked, this, [this] { CPage1::PlayStoredSound(m_state, m_soundPath); });
    connect(colour, &QPushButton::clicked, this, [this] {
        int chosen = 0;
        if (CurrentRow() >= 0 && m_prompts.ChooseColour(this, &chosen)) {
            // Only the pending colour changes here. The sample shows it at once, while the picture
            // boxes go on using m_entryColour until the entry is stored and loaded again.
            m_colour = chosen;
            refreshPictures();
        }
    });
    // The clicked signal answers to the user and not to setChecked, so SyncRows can set the box
    // without coming back here.
    connect(m_seeColour, &QCheckBox::clicked, this, [this](bool on) { SetSeeColouredSymbols(on); });
    connect(preference, &QPushButton::clicked, this, &CPage2::SymbolPreference);
    connect(hide, &QPushButton::clicked, this, [this] { HideOrShowSymbol(true); });
    connect(show, &QPushButton::clicked, this, [this] { HideOrShowSymbol(false); });

    // The drawers.
    auto* right = new QGroupBox(QStringLiteral("Recursos sin procesar"));
    auto* r = new QGridLayout(right);
    auto* kinds = new QButtonGroup(this);
    static const char* const kindCaptions[3] = {"Gráfico", "Sonido", "Calificador"};
    for (int k = 0; k < 3; ++k) {
        m_kindButtons[k] = new QRadioButton(QString::fromUtf8(kindCaptions[k]));
        m_kindButtons[k]->setObjectName(QStringLiteral("kind%1").arg(k));
        kinds->addButton(m_kindButtons[k], k);
        r->addWidget(m_kindButtons[k], 0, k);
    }
    // idClicked is not emitted when SetKind checks the button itself, so the call does not
    // recurse.
    connect(kinds, &QButtonGroup::idClicked, this, [this](int k) { SetKind(Kind(k)); });
    r->addWidget(new QLabel(QStringLiteral("Calificadores de")), 1, 0);
    auto* sources = new QButtonGroup(this);
    m_sourceButtons[0] = new QRadioButton(QStringLiteral("¿carpetas de calificadores o"));
    m_sourceButtons[1] = new QRadioButton(QStringLiteral("carpetas de gráficos?"));
    for (int k = 0; k < 2; ++k) {
        m_sourceButtons[k]->setObjectName(QStringLiteral("source%1").arg(k));
        sources->addButton(m_sourceButtons[k], k);
        r->addWidget(m_sourceButtons[k], 1, 1 + k);
    }
    m_sourceButtons[0]->setChecked(true);
    connect(sources, &QButtonGroup::idClicked, this, [this](int k) { SetQualifiersFromGraphics(k == 1); });
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("drawerTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    r->addWidget(m_tree, 2, 0, 1, 3);
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("fileList"));
    // With sorting on, an added file goes to its alphabetical place, so files from several
    // subfolders end up mixed in one order.
    m_files->setSortingEnabled(true);
    // Several files may be selected so that CreateWords can make many words at once; FileSelected
    // cuts this down to one for sounds and qualifiers.
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    r->addWidget(m_files, 3, 0, 1, 3);
    r->addWidget(new QLabel(QStringLiteral("Saltar a")), 4, 0);
    m_fileJump = CPageControls::Field("fileJump", false);
    r->addWidget(m_fileJump, 4, 1, 1, 2);
    m_create = CPageControls::Button(QStringLiteral("<< Crear Palabras Nuevas"), "createWords");
    r->addWidget(m_create, 5, 0, 1, 3);
    layout->addWidget(right, 0, 2);
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(2, 3);

    // Fires for a change of row by the user. Code in this page moves the row through selectRow,
    // which blocks the signal, and calls ShowWordlistEntry itself where the fields should follow.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowWordlistEntry(); });
    connect(m_jump, &QLineEdit::textEdited, this, &CPage2::Jump);
    connect(m_fileJump, &QLineEdit::textEdited, this, &CPage2::JumpInFiles);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ListTreeItem(item); });
    connect(m_files, &QListWidget::itemSelectionChanged, this, &CPage2::FileSelected);
    connect(m_create, &QPushButton::clicked, this, &CPage2::CreateWords);
}

// Brings the list widget into line with m_rows without touching the entry fields. It is the
// callback given to CPage1 and also runs after the wordlist buttons.
void CPage2::SyncRows()
{
    // Read before the list is rebuilt, since clear() drops the current row.
    const int current = m_list->currentRow();
    {
        // Without the blocker, rebuilding the list would fire currentRowChanged and
        // ShowWordlistEntry would overwrite what is being edited.
        const QSignalBlocker block(m_list);
        // With an unchanged count only the differing texts are rewritten, which spares a rebuild
        // of the whole list.
        if (m_list->count() == m_rows.size()) {
            for (int i = 0; i < m_rows.size(); ++i)
                if (m_list->item(i)->text() != m_rows.at(i))
                    m_list->item(i)->setText(m_rows.at(i));
        } else {
            m_list->clear();
            m_list->addItems(m_rows);
        }
        // A row past the new end becomes no selection: with current 4 and 4 rows left, 4 < 4 fails
        // and -1 is set.
        m_list->setCurrentRow(current < m_rows.size() ? current : -1);
    }
    m_fileField->setText(m_page1.WordlistFileName());
    m_countField->setText(QString::number(m_rows.size()));
    const QSignalBlocker block(m_seeColour);
    m_seeColour->setChecked(m_state.showColourSymbols);
}

int CPage2::CurrentRow() const
{
    return m_list->currentRow();
}

// Moves the current row silently, so the fields keep their contents until the caller runs
// ShowWordlistEntry. HideOrShowSymbol relies on this to leave typed text alone.
void CPage2::selectRow(int row)
{
    const QSignalBlocker block(m_list);
    m_list->setCurrentRow(row);
}

// Called when the page is shown. The rows are synced first because the row taken over from CPage1
// must exist in this list before it can be selected.
void CPage2::Activate()
{
    SyncRows();
    if (!m_page1.Wordlist().IsEmpty()) {
        const int row = m_page1.CurrentRow();
        // When CPage1 has no current row (-1), the first entry is taken; the wordlist is known not
        // to be empty here.
        selectRow(row >= 0 ? row : 0);
        ShowWordlistEntry();
    }
    // Reset here as well because SetKind keeps the selected slot when the kind is Sound.
    m_selectedSlot = 0;
    SetKind(m_kind);
    refreshPictures();
}

// Cuts at the last dot and lowers the case: "Casa.Grande.PNG" gives "casa.grande". A name without
// a dot, or with its sole dot in front, gives an empty word, which the adding code refuses or
// skips.
QString CPage2::WordOfFile(const QString& fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.left(dot).toLower();
}

// Redraws the nine boxes from the edited entry's stored paths, not from the wordlist, so unsaved
// choices show too.
void CPage2::refreshPictures()
{
    for (int s = 0; s < 9; ++s) {
        // Box 0 is the main picture and box s holds qualifier s, kept at index s - 1. value()
        // yields an empty path when the index is out of range, and the box is then given an empty
        // file name.
        const QString stored = s == 0 ? m_picturePath : m_state.qualifierSlots.value(s - 1);
        const QString file =
            stored.isEmpty() ? QString()
                             : CPicturePaths::ResolveStoredPicturePath(m_state, stored, QStringLiteral("\\graphics"));
        m_boxes[s]->SetPicture(file, m_entryColour);
        m_boxes[s]->SetSelected(s == m_selectedSlot);
    }
    m_colourSample->SetColour(m_colour);
}

// Refills the six location fields from the two stored paths of the edited entry, in the order set
// up in build().
void CPage2::splitLocations()
{
    const CPicturePaths::Location picture = CPicturePaths::SplitStoredPicturePath(m_state, m_picturePath, true);
    const CPicturePaths::Location sound = CPicturePaths::SplitStoredPicturePath(m_state, m_soundPath, false);
    const QString values[6] = {picture.file, picture.drawerFolder, picture.folder,
                               sound.file,   sound.drawerFolder,   sound.folder};
    for (int k = 0; k < 6; ++k)
        m_location[k]->setText(values[k]);
}

// Empties the edited entry, including the qualifier slots in the shared state, without touching
// the wordlist. The redraw comes last so that it sees the emptied paths.
void CPage2::clearEditedEntry()
{
    m_word->clear();
    m_picturePath.clear();
    m_soundPath.clear();
    m_colour = 0;
    m_entryColour = 0;
    m_selectedSlot = 0;
    m_state.ClearQualifierSlots();
    for (QLineEdit* e : m_location)
        e->clear();
    refreshPictures();
}

// Loads the current wordlist entry into the fields, replacing any unsaved edits. With no valid row
// it returns early and leaves the fields as they are.
void CPage2::ShowWordlistEntry()
{
    const int row = CurrentRow();
    if (row < 0 || row >= m_page1.Wordlist().Count())
        return;
    m_selectedSlot = 0;
    const CWordlistEntry& e = m_page1.Wordlist().At(row);
    m_word->setText(e.m_strWord);
    m_picturePath = e.m_strPicture;
    // m_strAux2 is the entry's sound path, and m_strAux1 below is its entry code.
    m_soundPath = e.m_strAux2;
    m_entryColour = e.m_crColour;
    m_state.entryCode = e.m_strAux1;
    // Qualifiers are numbered from 1 in the entry but from 0 in the slots.
    for (int k = 1; k <= 8; ++k)
        m_state.qualifierSlots[k - 1] = e.Qualifier(k);
    // Both colours start out equal, so the sample and the pictures agree until a new colour is
    // chosen.
    m_colour = m_entryColour;
    {
        // The loaded entry no longer comes from the selected file, so that selection is dropped.
        // The blocker keeps FileSelected from running in the middle of the load.
        const QSignalBlocker block(m_files);
        m_files->clearSelection();
    }
    splitLocations();
    refreshPictures();
}

// Builds an entry from the fields and inserts it, returning its row, or -1 when the word or
// picture is missing or the entry is refused as a duplicate. In either failure the user is told
// and the fields stay as typed.
int CPage2::AddEntry()
{
    const QString word = CListOperations::TrimWord(m_word->text());
    if (m_picturePath.isEmpty() || word.isEmpty()) {
        m_prompts.Tell(this, CPage1::NothingToAddText(word, m_picturePath));
        return -1;
    }
    m_state.wordlistModified = 1;
    // The code is refreshed from the current qualifier slots before the entry is built, because
    // BuildEntryFromFields takes it as an input.
    m_state.entryCode = CListOperations::MarkCodeText(m_state.entryCode, m_state.qualifierSlots);
    const CWordlistEntry entry = CListOperations::BuildEntryFromFields(
        m_state.qualifierSlots, m_picturePath, word, m_soundPath, m_colour, m_rows, m_state.entryCode);
    const int row = CListOperations::AddEntry(view(), entry);
    if (row < 0) {
        m_prompts.Tell(this, CPage1::DuplicateText());
        return -1;
    }
    // The rows are shown again before the selection, since the returned row number counts in the
    // changed list. Loading the entry afterwards brings the fields in line with what was stored.
    m_page1.SyncWordlistRows();
    selectRow(row);
    ShowWordlistEntry();
    return row;
}

// Replaces the current entry with one built from the fields. Unlike AddEntry, it returns without a
// message when the word or picture is missing.
void CPage2::ModifyEntry()
{
    const int row = CurrentRow();
    if (m_page1.Wordlist().IsEmpty() || row < 0)
        return;
    const QString word = CListOperations::TrimWord(m_word->text());
    if (m_picturePath.isEmpty() || word.isEmpty())
        return;
    m_state.wordlistModified = 1;
    // The code comes from the stored entry, so modifying an entry keeps its own code rather than
    // whatever the shared state last held.
    m_state.entryCode = m_page1.Wordlist().At(row).m_strAux1;
    const CWordlistEntry edited = CListOperations::BuildEntryFromFields(
        m_state.qualifierSlots, m_picturePath, word, m_soundPath, m_colour, m_rows, m_state.entryCode);
    // A refused duplicate leaves the old entry in place.
    const int inserted = CListOperations::ModifyEntry(view(), row, edited);
    if (inserted < 0) {
        m_prompts.Tell(this, CPage1::DuplicateText());
        return;
    }
    m_page1.SyncWordlistRows();
    // Selects the row that the operation returned rather than assuming the entry kept its old one.
    selectRow(inserted);
    ShowWordlistEntry();
}

void CPage2::DeleteEntry()
{
    const int row = CurrentRow();
    if (m_page1.Wordlist().IsEmpty() || row < 0)
        return;
    m_state.wordlistModified = 1;
    // Renumbering has to come before the removal, because it is given the row of an entry that is
    // still in the list.
    CListOperations::RenumberAfterRemoval(view(), row);
    CListOperations::RemoveRow(view(), row);
    m_page1.SyncWordlistRows();
    // m_rows is already shorter here, so the same index now means the following entry. Deleting
    // row 4 of 5 leaves 4 rows and selects row 3; deleting the sole entry selects -1, and
    // ShowWordlistEntry then returns without loading.
    selectRow(row < m_rows.size() ? row : row - 1);
    ShowWordlistEntry();
}

void CPage2::HideOrShowSymbol(bool hide)
{
    const int row = CurrentRow();
    if (row < 0)
        return;
    m_state.wordlistModified = 1;
    // The lists are redrawn just when the operation reports a change. The entry is not loaded
    // again, so unsaved edits in the fields survive.
    if (CListOperations::HideOrShowSymbol(view(), row, m_word->text(), hide))
        m_page1.SyncWordlistRows();
    selectRow(row);
}

// Lets the user reorder the entries that share the current word. The dialog works on a copy in
// group, and the result is written back only if it is accepted.
void CPage2::SymbolPreference()
{
    const int row = CurrentRow();
    if (m_page1.Wordlist().IsEmpty() || row < 0)
        return;
    CWordlist group;
    const int first = CListOperations::CollectSameWordEntries(m_page1.Wordlist(), &group, row, m_word->text());
    // A single entry has no order to choose.
    if (group.Count() < 2)
        return;
    m_state.wordlistModified = 1;
    CF12OrderDlg dialog(group, first, this);
    // While the dialog is open it can move this page to a row, so that the entry is seen in full.
    // That changes the current row, which is why the original one is selected again at the end.
    dialog.SetPreview([this](int pageRow) {
        selectRow(pageRow);
        ShowWordlistEntry();
    });
    if (m_prompts.RunDialog(&dialog)) {
        // The group occupies consecutive rows starting at first: with first 4 and three entries,
        // rows 4, 5 and 6 are overwritten, so the number of rows does not change.
        for (int i = 0; i < dialog.Group().Count(); ++i)
            CListOperations::WriteBackEntry(view(), first + i, dialog.Group().At(i));
        m_page1.SyncWordlistRows();
    }
    selectRow(row);
    ShowWordlistEntry();
}

// Marks the slot that the next qualifier file goes into and shows where its present picture is
// stored. The three sound fields are left alone.
void CPage2::SelectSlot(int slot)
{
    m_selectedSlot = slot;
    const bool main = slot == 0;
    const CPicturePaths::Location where = CPicturePaths::SplitStoredPicturePath(
        m_state, main ? m_picturePath : m_state.qualifierSlots.value(slot - 1), main);
    m_location[0]->setText(where.file);
    m_location[1]->setText(where.drawerFolder);
    m_location[2]->setText(where.folder);
    refreshPictures();
}

// Empties the selected qualifier slot. Slot 0, the main picture, is left as it is, and the
// wordlist changes only once the entry is added or modified.
void CPage2::RemoveQualifier()
{
    if (m_selectedSlot >= 1 && m_selectedSlot <= 8)
        m_state.qualifierSlots[m_selectedSlot - 1].clear();
    refreshPictures();
}

// Differs from RemoveQualifier in that the change is stored at once, through ModifyEntry, together
// with any other unsaved edits. Without a current row only the fields are cleared.
void CPage2::DeleteSound()
{
    m_soundPath.clear();
    for (int k = 3; k < 6; ++k)
        m_location[k]->clear();
    ModifyEntry();
}

// CPage1 carries out the switch for both pages; this page just has to redraw its own boxes.
void CPage2::SetSeeColouredSymbols(bool on)
{
    m_page1.SetSeeColouredSymbols(on);
    refreshPictures();
}

// Gives the folder on disk below a drawer, with forward slashes. It depends on m_kind and the
// qualifier source, so both must be set before the tree is filled or listed.
QString CPage2::kindFolder() const
{
    switch (m_kind) {
    case Sound: return QStringLiteral("/sounds");
    case Qualifier: return m_qualifiersFromGraphics ? QStringLiteral("/graphics") : QStringLiteral("/qualifiers");
    case Graphic: break;
    }
    return QStringLiteral("/graphics");
}

// With the kind Sound, drawer 3 gives its own folder plus "/sounds", while drawer 7 gives its
// folder unchanged whatever the kind.
QString CPage2::drawerKindFolder(int drawer) const
{
    // Drawers from 7 on hold their folders directly.
    return CVaultrySettings::DrawerFolder(drawer) + (drawer >= 7 ? QString() : kindFolder());
}

// Switches the kind of resource being browsed. m_kind is set first because FillResourceTree reads
// it through kindFolder.
void CPage2::SetKind(Kind kind)
{
    m_kind = kind;
    m_kindButtons[kind]->setChecked(true);
    // Going to Qualifier therefore leaves slot 0 selected, and the user has to click a slot from 1
    // to 8 before a chosen file is put into the entry.
    if (kind != Sound)
        m_selectedSlot = 0;
    for (QRadioButton* b : m_sourceButtons)
        b->setEnabled(kind == Qualifier);
    // The listed files belong to the previous kind and would be stored under the wrong folder if
    // they could still be chosen.
    m_files->clear();
    FillResourceTree();
    // CreateWords treats the selected files as main pictures, so it is offered for graphics alone.
    m_create->setEnabled(kind == Graphic);
    refreshPictures();
}

// The source buttons are enabled only for the kind Qualifier, so creating words stays switched off
// here.
void CPage2::SetQualifiersFromGraphics(bool graphics)
{
    m_qualifiersFromGraphics = graphics;
    m_sourceButtons[graphics ? 1 : 0]->setChecked(true);
    m_files->clear();
    FillResourceTree();
    m_create->setEnabled(false);
}

// Rebuilds the tree as root, drawers and one level of folders. Deeper folders are not shown, but
// listFolder reaches their files.
void CPage2::FillResourceTree()
{
    m_tree->clear();
    m_aliasList.clear();
    auto* root = new QTreeWidgetItem(m_tree, {QStringLiteral("Todos los Cajones de Recursos ")});
    const int drawers = CVaultrySettings::DrawerCount();
    for (int n = 1; n <= drawers; ++n) {
        const QString alias = CVaultrySettings::DrawerAlias(n);
        // Drawer n is at index n - 1, written as its alias, a question mark and its number, such
        // as "Fotos?2". ListTreeItem relies on that position to get back to the drawer number.
        m_aliasList << alias + QLatin1Char('?') + QString::number(n);
        auto* item = new QTreeWidgetItem(root, {alias});
        item->setData(0, PathRole, n);
        const QString folder = CPicturePaths::MatchOnDisk(drawerKindFolder(n));
        // A drawer without a folder gets no subfolders. Its path would otherwise be just
        // "/graphics", which points at the root of the file system.
        const QStringList dirs =
            CVaultrySettings::DrawerFolder(n).isEmpty() ? QStringList() : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString& d : dirs)
            if (!d.startsWith(QLatin1Char('.')))
                new QTreeWidgetItem(item, {d});
    }
    root->setExpanded(true);
    m_tree->scrollToItem(root);
}

// Lists the files of the clicked drawer or folder. The root has no parent and is ignored.
void CPage2::ListTreeItem(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return;
    CWaitCursor wait;
    // An item with a grandparent is a folder inside a drawer, so its parent is the drawer;
    // otherwise the item is the drawer itself.
    QTreeWidgetItem* drawerItem = item->parent()->parent() ? item->parent() : item;
    const QString alias = drawerItem->text(0);
    // Every drawer of that name, the last one listed.
    for (int n = 1; n <= m_aliasList.size(); ++n) {
        const QString entry = m_aliasList.at(n - 1);
        // Cutting at the last question mark keeps aliases intact that contain one themselves.
        if (entry.left(entry.lastIndexOf(QLatin1Char('?'))) != alias)
            continue;
        // Cleared for each matching drawer, so that with a shared alias the files of the last one
        // remain.
        m_files->clear();
        QString folder = CPicturePaths::MatchOnDisk(drawerKindFolder(n));
        if (item != drawerItem)
            folder += QLatin1Char('/') + item->text(0);
        listFolder(folder);
    }
}

// Appends the files of a folder and, recursively, of its subfolders to the list. It does not clear
// the list, which is up to the caller, and a folder that doesn't exist adds nothing.
void CPage2::listFolder(const QString& folder)
{
    const QDir dir(folder);
    const QString own = dir.dirName();
    QStringList subfolders;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries) {
        // Folders are put aside until the folder's own files are added; those starting with a dot
        // are skipped. A file is left out if its full name equals the folder's, ignoring case: in
        // "Animales", "animales" is skipped but "animales.png" is listed.
        if (info.isDir()) {
            if (!info.fileName().startsWith(QLatin1Char('.')))
                subfolders << info.absoluteFilePath();
        } else if (info.fileName().compare(own, Qt::CaseInsensitive) != 0) {
            auto* item = new QListWidgetItem(info.fileName());
            item->setData(PathRole, info.absoluteFilePath());
            m_files->addItem(item);
        }
    }
    for (const QString& sub : subfolders)
        listFolder(sub);
}

// Loads the selected file into the edited entry: as sound, as the qualifier of the selected slot,
// or as main picture along with a word made from its name. With no file or several selected, the
// entry stays unchanged.
void CPage2::FileSelected()
{
    if (m_kind != Graphic) {
        // One sound or qualifier at a time.
        const QSignalBlocker block(m_files);
        for (QListWidgetItem* item : m_files->selectedItems())
            if (item != m_files->currentItem())
                item->setSelected(false);
    }
    const QList<QListWidgetItem*> selected = m_files->selectedItems();
    if (selected.size() == 1) {
        const QString path = selected.first()->data(PathRole).toString();
        CPicturePaths::Location where;
        if (m_kind == Sound) {
            m_soundPath = CPicturePaths::MakeStoredPicturePath(path, QStringLiteral("\\sounds\\"), &where);
            m_location[3]->setText(where.file);
            m_location[4]->setText(where.drawerFolder);
            m_location[5]->setText(where.folder);
        } else {
            // Qualifiers may be taken from the graphics folders, and the stored path must then be
            // made with that folder name.
            const QString kind = m_kind == Qualifier && !m_qualifiersFromGraphics ? QStringLiteral("\\qualifiers\\")
                                                                                  : QStringLiteral("\\graphics\\");
            const QString stored = CPicturePaths::MakeStoredPicturePath(path, kind, &where);
            m_location[0]->setText(where.file);
            m_location[1]->setText(where.drawerFolder);
            m_location[2]->setText(where.folder);
            if (m_kind == Qualifier) {
                // Qualifier n is kept at index n - 1. With slot 0 selected, the location fields
                // show the file but no path is stored.
                if (m_selectedSlot >= 1)
                    m_state.qualifierSlots[m_selectedSlot - 1] = stored;
            } else {
                m_picturePath = stored;
                m_word->setText(WordOfFile(QFileInfo(path).fileName()));
            }
        }
    }
    refreshPictures();
}

// Makes one word for each selected graphic. A single file goes through AddEntry with the fields as
// they stand, so an edited word and qualifiers are kept; for several files the words come from the
// file names.
void CPage2::CreateWords()
{
    // Collected by walking the list, so the words are made in the order shown, not in the order of
    // clicking.
    QList<int> rows;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            rows << i;
    if (rows.isEmpty())
        return;
    m_state.wordlistModified = 1;
    if (rows.size() == 1) {
        AddEntry();
        return;
    }
    // 500 files start without a message, 501 show it first. It is a notice and offers no way to
    // cancel.
    if (rows.size() > 500)
        m_prompts.Tell(this, QStringLiteral("Este proceso puede tardar algunos minutos. Haga clic en ACEPTAR para "
                                            "empezar el proceso"));
    CWaitCursor wait;
    int last = -1;
    for (int i : rows) {
        const QString path = m_files->item(i)->data(PathRole).toString();
        CPicturePaths::Location where;
        m_picturePath = CPicturePaths::MakeStoredPicturePath(path, QStringLiteral("\\graphics\\"), &where);
        m_location[0]->setText(where.file);
        m_location[1]->setText(where.drawerFolder);
        m_location[2]->setText(where.folder);
        // Qualifiers from an earlier entry must not spread to the new words. The sound, colour and
        // entry code are not reset, so they are shared by the whole batch.
        m_state.ClearQualifierSlots();
        m_word->setText(WordOfFile(where.file.isEmpty() ? QFileInfo(path).fileName() : where.file));
        const QString word = CListOperations::TrimWord(m_word->text());
        // A file whose name gives no word, such as one without a dot, is passed over and the batch
        // goes on.
        if (m_picturePath.isEmpty() || word.isEmpty())
            continue;
        const CWordlistEntry entry = CListOperations::BuildEntryFromFields(
            m_state.qualifierSlots, m_picturePath, word, m_soundPath, m_colour, m_rows, m_state.entryCode);
        const int row = CListOperations::AddEntry(view(), entry);
        // Refused entries are skipped without a message. The row kept is that of the latest
        // insertion, so no later one can have shifted it.
        if (row >= 0)
            last = row;
    }
    // Shown once after the loop, which avoids redrawing the lists for each file.
    m_page1.SyncWordlistRows();
    if (last >= 0) {
        selectRow(last);
        ShowWordlistEntry();
    }
}

// Finds a row that starts with the typed text, ignoring case, and loads it; without a match
// nothing moves.
void CPage2::Jump(const QString& text)
{
    const int count = m_list->count();
    for (int k = 1; k <= count; ++k) {
        // Row 0 is tried last: with 4 rows the order is 1, 2, 3, 0. In an empty list the loop body
        // does not run, so there is no division by zero.
        const int row = k % count;
        if (m_list->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            selectRow(row);
            ShowWordlistEntry();
            m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Searches in the same order as Jump, but in the file list, and treats the match as if the user
// had selected it.
void CPage2::JumpInFiles(const QString& text)
{
    const int count = m_files->count();
    for (int k = 1; k <= count; ++k) {
        const int row = k % count;
        if (m_files->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            {
                // Clearing and selecting would each fire FileSelected; with the signals blocked it
                // runs once, below, on the final selection.
                const QSignalBlocker block(m_files);
                m_files->clearSelection();
                m_files->setCurrentRow(row);
            }
            FileSelected();
            // Leaves up to five files visible above the match: for row 12 the item at 7 is put on
            // top, and for row 3 the maximum with 0 gives the first item.
            m_files->scrollToItem(m_files->item(qMax(0, row - 5)), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

#include "moc_CPage2.cpp"
