/*
 * Builds the start-up preferences sheet out of six tab pages and reads it back. The constructor
 * copies the values given; each page function creates its controls and keeps pointers to those
 * needed later. Four pages touch nothing outside the dialog: Values() starts from the copy and
 * overlays what their controls show. The wordlist and folder pages bypass it and go straight to
 * the profile settings through CAppEnvironment, so their changes stay even when the sheet is
 * closed without being accepted. Chosen text and picture colours are written into the copy itself.
 */
#include "CPreferences.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFolionneApp.h"
#include "CLocalPath.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Both wordlist names are stored in this section; the "Remember F9" choice of the same page and
// the browser's folder live under "Application", the two picture areas under "Graphic".
const QString prefWordlistSection = QStringLiteral("Text/Graphics features");

// A group box of radio buttons numbered from 0 in their order.
QGroupBox* prefRadios(const QString& title, const QStringList& texts, QButtonGroup* group, int checked)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < texts.size(); ++i) {
        auto* b = new QRadioButton(texts.at(i));
        // The id is the position in the list, so the value passed in, the radio's place and
        // checkedId() are the same number: in {"Doble", "Individual"} the second gets id 1.
        group->addButton(b, i);
        layout->addWidget(b);
    }
    // button() gives null for an id outside the list; then no radio is checked and the group's
    // checkedId() is -1.
    if (QAbstractButton* b = group->button(checked))
        b->setChecked(true);
    // The box has no parent yet and belongs to the layout it is added to. The group only tracks
    // the radios and does not own them.
    return box;
}

// A colour reference (red in the low byte) as a Qt colour and back.
QColor prefColour(int ref)
{
    // 0x0080FF comes out as red 255, green 128, blue 0.
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

// The inverse of prefColour(): red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023. The
// alpha value is dropped.
int prefRef(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// name() gives the "#rrggbb" form that a style sheet takes, so the reference 33023 is painted as
// "#ff8000", with red first instead of last.
void prefPaintSwatch(QLabel* swatch, int ref)
{
    swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(prefColour(ref).name()));
}

// The wordlist setting's form of a chosen file: below the shared
// documents folder "2.00\" and the rest; elsewhere the whole path.
QString prefWordlistSetting(const QString& path, QString* shown)
{
    const QString fixed = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), QString());
    const QString local = CLocalPath::find(fixed);
    // With the slash added, the folder "/docs" does not match "/docs2/a.tyk". If no local folder
    // was found, nothing can be below it and the whole path is kept.
    if (!local.isEmpty() && CLocalPath::startsWithFolder(path, local + QLatin1Char('/'))) {
        // size() + 1 skips the folder and its slash. With the folder "/docs", "/docs/es/a.tyk" is
        // shown as "es\a.tyk" and stored as "2.00\es\a.tyk". Where "/" is the native separator,
        // toNativeSeparators() changes nothing, so replace() has to make the backslashes.
        const QString rest = QDir::toNativeSeparators(path.mid(local.size() + 1)).replace(QLatin1Char('/'), QLatin1Char('\\'));
        *shown = rest;
        return QStringLiteral("2.00\\") + rest;
    }
    *shown = path;
    return path;
}

} // namespace

// The page functions read m_values, so it is set before they run. All six pages are built here and
// not when a tab is first opened, because Values() reads the controls of pages the person may
// never have looked at.
CPreferences::CPreferences(CFolionneApp& app, const SValues& values, QWidget* parent)
    : QDialog(parent), m_app(app), m_values(values), m_tabs(new QTabWidget)
{
    setWindowTitle(QStringLiteral("Establecer Preferencias de Inicio"));
    // Wide enough for every tab's title.
    setMinimumWidth(1150);
    // addTab() takes over each page, and with it the page's controls and button groups.
    m_tabs->addTab(wordlistPage(), QStringLiteral("Listas de palabras"));
    m_tabs->addTab(buttonsPage(), QStringLiteral("Botones y Ver "));
    m_tabs->addTab(systemPage(), QStringLiteral("Sistema e Impresión"));
    m_tabs->addTab(picturePathsPage(), QStringLiteral("Ubicaciones de gráficos"));
    m_tabs->addTab(textPicturesPage(), QStringLiteral("Texto/Gráficos"));
    m_tabs->addTab(coloursPage(), QStringLiteral("Configuración de colores"));
    // The sheet shows "Aceptar" alone; closing it cancels.
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

// An inch has 1440 twips and 25.4 mm. So 1440 twips are cut from 25.4 to 25 and shown as 26, and 0
// twips show as 1, the lowest size the picture boxes accept. The added 1 makes up for the fraction
// that MmToTwips() cuts off.
int CPreferences::TwipsToMm(int twips)
{
    return 1 + int(std::trunc(twips * 25.4 / 1440.0));
}

// The long factor is 1 / 25.4. 17 mm are 963.78 twips, cut to 963; TwipsToMm(963) gets 16.99, cuts
// it to 16 and adds 1, so 17 comes back. Rounding to 964 instead would give 17.004 mm there, which
// comes back as 18.
int CPreferences::MmToTwips(int mm)
{
    return int(std::trunc(mm * 1440 * 0.03937007874015748));
}

// Sorting first puts spellings that differ only in case next to each other, so comparing with the
// last name kept is enough to drop repeats. Which of such spellings is kept is not fixed, as
// std::sort does not preserve the order of equal names.
QStringList CPreferences::FontNames()
{
    QStringList names = QFontDatabase::families();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList unique;
    for (const QString& n : std::as_const(names))
        if (unique.isEmpty() || unique.last().compare(n, Qt::CaseInsensitive) != 0)
            unique << n;
    return unique;
}

// The fields and the choice come from the settings and not from m_values, so Values() has nothing
// to collect from this page.
QWidget* CPreferences::wordlistPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CWordlistSetup"));
    // Takes off the five characters of "2.00\" that prefWordlistSetting() puts before a path in
    // the shared folder, so a field reads the same after reopening the sheet as right after the
    // choice. Other paths are shown whole.
    const auto shown = [](const QString& stored) {
        return stored.startsWith(QLatin1String("2.00\\")) ? stored.mid(5) : stored;
    };
    m_mainList = new QLineEdit(shown(CAppEnvironment::GetProfileString(prefWordlistSection, QStringLiteral("Main Word List"), QString())));
    m_secondList = new QLineEdit(shown(CAppEnvironment::GetProfileString(prefWordlistSection, QStringLiteral("Second Word List"), QString())));
    // Read-only, because nothing here would store typed text; a list is written only by the
    // buttons.
    m_mainList->setReadOnly(true);
    m_secondList->setReadOnly(true);
    auto* browseMain = new QPushButton(QStringLiteral("Examinar..."));
    auto* browseSecond = new QPushButton(QStringLiteral("Examinar..."));
    auto* removeSecond = new QPushButton(QStringLiteral("Eliminar lista secundaria"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Lista de palabras principal")), 0, 0);
    grid->addWidget(m_mainList, 1, 0);
    grid->addWidget(browseMain, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Lista de palabras secundaria")), 2, 0);
    grid->addWidget(m_secondList, 3, 0);
    grid->addWidget(browseSecond, 3, 1);
    grid->addWidget(removeSecond, 4, 1);
    m_remember = new QButtonGroup(page);
    // An absent setting counts as 1. The radio ids run opposite to the stored flag: 1 checks id 0
    // ("Si"), 0 checks id 1 ("No").
    const int remember = CAppEnvironment::GetProfileInt(QStringLiteral("Application"), QStringLiteral("Remember F9"), 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(prefRadios(QStringLiteral("Recordar preferencias de gráficos"),
                             {QStringLiteral("Si (marque aquí si no utiliza regularmente un teclado SUPERPUESTO)"), QStringLiteral("No")},
                             m_remember, remember ? 0 : 1));
    layout->addStretch(1);
    connect(browseMain, &QPushButton::clicked, this, [this] { BrowseWordlist(false); });
    connect(browseSecond, &QPushButton::clicked, this, [this] { BrowseWordlist(true); });
    connect(removeSecond, &QPushButton::clicked, this, &CPreferences::RemoveSecondWordlist);
    // The choice is written at once.
    connect(m_remember, &QButtonGroup::idClicked, this, [](int id) {
        // Turned back from id to flag: "Si" has id 0 and is stored as 1.
        CAppEnvironment::WriteProfileInt(QStringLiteral("Application"), QStringLiteral("Remember F9"), id == 0 ? 1 : 0);
        // The running program's own flag is set too, so it agrees with the stored one without a
        // restart.
        CAppContext::app().rememberChoices = id == 0;
    });
    return page;
}

// The question starts in the shared wordlist folder. An empty answer leaves both field and setting
// as they were; otherwise the first file counts. The field gets the short form and the setting the
// one with the "2.00\" prefix, where that applies.
void CPreferences::BrowseWordlist(bool second)
{
    const QString folder = CFolionneApp::SharedWordlistFolder();
    const QStringList chosen = m_app.AskOpenFiles(CFolionneApp::FileKind::Wordlists, folder, false);
    if (chosen.isEmpty())
        return;
    QString shown;
    const QString stored = prefWordlistSetting(chosen.first(), &shown);
    (second ? m_secondList : m_mainList)->setText(shown);
    CAppEnvironment::WriteProfileString(prefWordlistSection, second ? QStringLiteral("Second Word List") : QStringLiteral("Main Word List"), stored);
}

// Field and setting are emptied together. wordlistPage() reads the setting with an empty default,
// so the field is blank the next time too.
void CPreferences::RemoveSecondWordlist()
{
    m_secondList->clear();
    CAppEnvironment::WriteProfileString(prefWordlistSection, QStringLiteral("Second Word List"), QString());
}

// Gives the text as shown, without the "2.00\" prefix that the setting may have.
QString CPreferences::WordlistText(bool second) const
{
    return (second ? m_secondList : m_mainList)->text();
}

// The order of the texts in each group fixes the numbers Values() returns, so new choices belong
// at the end: putting "Individual" before "Doble" would swap the meaning of values already kept.
QWidget* CPreferences::buttonsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CIconAccess"));
    // The groups are children of the page and are deleted with it.
    m_buttonSet = new QButtonGroup(page);
    m_spread = new QButtonGroup(page);
    m_rulers = new QButtonGroup(page);
    m_printArea = new QButtonGroup(page);
    m_textOnTop = new QCheckBox(QStringLiteral("Texto en la parte superior"));
    m_plurals = new QCheckBox(QStringLiteral("Mostrar calificadores del plural"));
    m_tense = new QCheckBox(QStringLiteral("Mostrar calificadores de tiempos verbales"));
    m_smallIcons = new QCheckBox(QStringLiteral("Iconos pequeños (sólo con una resolución suficientemente alta) "));
    m_whiteboard = new QCheckBox(QStringLiteral("Modo pizarra - La barra de herramientas se sitúa por defecto en la parte inferior."));
    m_textOnTop->setChecked(m_values.textOnTop);
    m_plurals->setChecked(m_values.showPlurals);
    m_tense->setChecked(m_values.showTense);
    m_smallIcons->setChecked(m_values.smallIcons);
    m_whiteboard->setChecked(m_values.whiteboard);
    auto* grid = new QGridLayout(page);
    grid->addWidget(prefRadios(QStringLiteral("Botones"),
                           {QStringLiteral("Avanzada"), QStringLiteral("Intermedia"), QStringLiteral("Básica"), QStringLiteral("Elemental")},
                           m_buttonSet, m_values.buttonSet), 0, 0);
    grid->addWidget(prefRadios(QStringLiteral("Páginas"), {QStringLiteral("Doble"), QStringLiteral("Individual")}, m_spread, m_values.spread), 0, 1);
    grid->addWidget(prefRadios(QStringLiteral("Reglas"), {QStringLiteral("Ocultar"), QStringLiteral("Mostrar")}, m_rulers, m_values.rulers), 1, 0);
    grid->addWidget(prefRadios(QStringLiteral("Zona de impresión"), {QStringLiteral("No"), QStringLiteral("Si ")}, m_printArea, m_values.printArea),
                    1, 1);
    auto* checks = new QVBoxLayout;
    for (QCheckBox* c : {m_textOnTop, m_plurals, m_tense, m_smallIcons, m_whiteboard})
        checks->addWidget(c);
    // The check boxes span both columns; the empty row 3 takes the spare height, which keeps the
    // boxes together at the top.
    grid->addLayout(checks, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* CPreferences::systemPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CSystem"));
    m_recover = new QComboBox;
    m_recover->addItems({QStringLiteral("10 seconds"), QStringLiteral("30 seconds"), QStringLiteral("1 minute"), QStringLiteral("2 minutes"),
                         QStringLiteral("5 minutes"), QStringLiteral("10 minutes"), QStringLiteral("Never")});
    // The list has seven entries, 0 to 6. A value outside goes to the nearest end: 9 selects
    // "Never" and -1 selects "10 seconds".
    m_recover->setCurrentIndex(qBound(0, m_values.recoverTime, 6));
    m_book = new QButtonGroup(page);
    m_sides = new QButtonGroup(page);
    m_reverse = new QCheckBox(QStringLiteral("Imprimir segunda cara en orden inverso"));
    m_reverse->setChecked(m_values.reverseSecondHalf);
    m_undo = new QSpinBox;
    m_undo->setObjectName(QStringLiteral("maxUndo"));
    // The range must be set before the value: a new QSpinBox ends at 99 and would cut a stored 100
    // down to 99.
    m_undo->setRange(5, 100);
    m_undo->setValue(qBound(5, m_values.maxUndo, 100));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Recuperación automática"), m_recover);
    auto* undo = new QHBoxLayout;
    undo->addWidget(m_undo);
    undo->addWidget(new QLabel(QStringLiteral("Max = 100       Min = 5")));
    form->addRow(QStringLiteral("Niveles de deshacer"), undo);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addWidget(prefRadios(QStringLiteral("Imprimir como"), {QStringLiteral("Libro"), QStringLiteral("Hojas")}, m_book, m_values.bookOrPage));
    // Id 0 is "Doble cara" and id 1 "Una cara", so the default doubleOrSingle of 1 means one side.
    layout->addWidget(prefRadios(QStringLiteral("Una cara o doble cara"), {QStringLiteral("Doble cara"), QStringLiteral("Una cara")}, m_sides,
                             m_values.doubleOrSingle));
    layout->addWidget(m_reverse);
    layout->addStretch(1);
    return page;
}

QWidget* CPreferences::picturePathsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CGrPathSetup"));
    auto* grid = new QGridLayout(page);
    const QString titles[3] = {QStringLiteral("Carpeta de inicio del explorador de gráficos"), QStringLiteral("Imágenes A"),
                               QStringLiteral("Imágenes B")};
    for (int i = 0; i < 3; ++i) {
        m_folders[i] = new QLineEdit;
        m_folders[i]->setReadOnly(true);
        auto* browse = new QPushButton(QStringLiteral("Examinar..."));
        // Each folder takes two rows, its title and then its field with the button. Folder 2 is in
        // rows 4 and 5, which leaves row 6 for the restore button.
        grid->addWidget(new QLabel(titles[i]), 2 * i, 0);
        grid->addWidget(m_folders[i], 2 * i + 1, 0);
        grid->addWidget(browse, 2 * i + 1, 1);
        // i is captured by value, because the click comes after the loop has ended.
        connect(browse, &QPushButton::clicked, this, [this, i] { BrowseFolder(i); });
    }
    auto* restore = new QPushButton(QStringLiteral("Restore Defaults"));
    grid->addWidget(restore, 6, 1);
    grid->setRowStretch(7, 1);
    connect(restore, &QPushButton::clicked, this, &CPreferences::RestoreFolders);
    // Comes after the loop, since it fills the three fields created there.
    showFolders();
    return page;
}

// Fills the fields from the settings and writes a default for a key that is absent, so just
// opening the sheet can add settings. The marker passed as the default tells an absent key from
// one stored empty, which is shown as it is.
void CPreferences::showFolders()
{
    const QString unset = QStringLiteral("zxzxzx");
    QString browser = CAppEnvironment::GetProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path Default"), unset);
    if (browser == unset) {
        browser = QStringLiteral("C:\\");
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path Default"), browser);
    }
    // An absent picture area gets the "graphics" folder below the resource root with the number
    // given. It is stored as well as shown, so later readers of the key find the same folder.
    const auto area = [&unset](const QString& key, int folder) {
        QString value = CAppEnvironment::GetProfileString(QStringLiteral("Graphic"), key, unset);
        if (value == unset) {
            value = CAppEnvironment::ResourceRoot(folder) + QStringLiteral("\\graphics");
            CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), key, value);
        }
        return value;
    };
    m_folders[0]->setText(browser);
    m_folders[1]->setText(area(QStringLiteral("APath"), 3));
    m_folders[2]->setText(area(QStringLiteral("BPath"), 4));
}

// which must be 0 to 2, as it indexes m_folders. The question opens at the folder the field shows
// now, turned into a local path first.
void CPreferences::BrowseFolder(int which)
{
    const QString chosen = m_app.AskFolder(QStringLiteral("Browse for Graphic Folder"), CLocalPath::find(m_folders[which]->text()));
    if (!chosen.isEmpty())
        m_folders[which]->setText(chosen);
    // The field's value is written, also when the choice was cancelled.
    const QString value = m_folders[which]->text();
    // The browser's folder is written under two keys, here and in RestoreFolders(), so that both
    // hold the same folder afterwards.
    if (which == 0) {
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path Default"), value);
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path"), value);
    } else {
        CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), which == 1 ? QStringLiteral("APath") : QStringLiteral("BPath"), value);
    }
}

// These defaults are not those showFolders() gives absent keys: Pictures A becomes the user's
// pictures folder instead of a "graphics" folder, and the browser gets a resource root instead of
// "C:\". The settings are written first, because showFolders() then reads them back into the
// fields.
void CPreferences::RestoreFolders()
{
    // Qt gives an empty string when it cannot determine the location; "Pictures" in the home
    // folder is used then.
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath() + QStringLiteral("/Pictures");
    CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), QStringLiteral("APath"), pictures);
    const QString shared = CFolionneApp::SharedPicturesFolder();
    // Creates the shared folder with its parents; one that exists already is fine. The path is
    // turned to slashes for this call only, and the setting keeps the form SharedPicturesFolder()
    // gave.
    QDir().mkpath(CLocalPath::toSlashes(shared));
    CAppEnvironment::WriteProfileString(QStringLiteral("Graphic"), QStringLiteral("BPath"), shared);
    const QString browser = CAppEnvironment::ResourceRoot(7);
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path Default"), browser);
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path"), browser);
    showFolders();
}

QString CPreferences::FolderText(int which) const
{
    return m_folders[which]->text();
}

QWidget* CPreferences::textPicturesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CTextGrProps"));
    const QStringList fonts = FontNames();
    // A font that is not installed has no entry, so indexOf() gives -1 and the first font is shown
    // instead.
    const auto fontList = [&fonts](const QString& current) {
        auto* list = new QComboBox;
        list->addItems(fonts);
        const int at = fonts.indexOf(current);
        list->setCurrentIndex(at < 0 ? 0 : at);
        return list;
    };
    // The box holds the value to its range: with a low end of 4, a stored size of 2 shows as 4,
    // and Values() then returns 4. Sizes above 200 become 200.
    const auto sizeBox = [](int value, int low) {
        auto* box = new QSpinBox;
        box->setRange(low, 200);
        box->setValue(value);
        return box;
    };
    m_fontT = fontList(m_values.fontNameT);
    m_font = fontList(m_values.fontName);
    // A list the person has not opened leaves the stored name as it is.
    connect(m_fontT, &QComboBox::activated, this, [this] { m_fontTChosen = true; });
    // activated comes when a person picks an entry, even the one already shown.
    // currentIndexChanged would not do, since it also follows changes made by code and misses
    // picking the same entry again.
    connect(m_font, &QComboBox::activated, this, [this] { m_fontChosen = true; });
    m_fontSizeT = sizeBox(m_values.fontSizeT, 4);
    m_fontSize = sizeBox(m_values.fontSize, 4);
    m_graphicT = sizeBox(m_values.graphicMmT, 1);
    m_graphic = sizeBox(m_values.graphicMm, 1);
    m_drop = sizeBox(m_values.dropMm, 1);
    m_graphicT->setObjectName(QStringLiteral("graphicSizeText"));
    m_graphic->setObjectName(QStringLiteral("graphicSizePictures"));
    m_drop->setObjectName(QStringLiteral("graphicSizeInserted"));
    // ref points into m_values, which lives as long as the dialog, so the click handler may keep
    // it. The chosen colour goes straight there and reaches Values() with the copy it makes; no
    // control holds it.
    const auto colourButton = [this](const QString& text, int* ref) {
        auto* row = new QHBoxLayout;
        auto* button = new QPushButton(text);
        auto* swatch = new QLabel;
        swatch->setFixedSize(24, 18);
        prefPaintSwatch(swatch, *ref);
        row->addWidget(button);
        row->addWidget(swatch);
        connect(button, &QPushButton::clicked, this, [this, ref, swatch] {
            // Cancelling gives an invalid colour, and then both the value and the swatch stay as
            // they are.
            const QColor c = QColorDialog::getColor(Qt::black, this);
            if (!c.isValid())
                return;
            *ref = prefRef(c);
            prefPaintSwatch(swatch, *ref);
        });
        return row;
    };
    // Lays out the box of one writing mode and is used twice, with the T members for text and the
    // others for pictures. Capturing by reference works because it is called only while this
    // function runs.
    const auto group = [&](const QString& title, QComboBox* font, QSpinBox* size, int* fontColour, QSpinBox* graphic,
                           int* graphicColour) {
        auto* box = new QGroupBox(title);
        auto* form = new QFormLayout(box);
        form->addRow(QStringLiteral("Fuente"), font);
        form->addRow(QStringLiteral("Tamaño"), size);
        form->addRow(colourButton(QStringLiteral("Fijar Color de Fuente"), fontColour));
        form->addRow(QStringLiteral("Tamaño del gráfico"), graphic);
        form->addRow(colourButton(QStringLiteral("Fijar Color de Gráfico"), graphicColour));
        return box;
    };
    auto* layout = new QVBoxLayout(page);
    auto* groups = new QHBoxLayout;
    groups->addWidget(group(QStringLiteral("Modo de escritura de Texto"), m_fontT, m_fontSizeT, &m_values.fontColourT, m_graphicT,
                            &m_values.graphicColourT));
    groups->addWidget(group(QStringLiteral("Modo de escritura de Gráfico"), m_font, m_fontSize, &m_values.fontColour, m_graphic,
                            &m_values.graphicColour));
    layout->addLayout(groups);
    auto* drop = new QFormLayout;
    drop->addRow(QStringLiteral("Tamaño de los gráficos insertados"), m_drop);
    layout->addLayout(drop);
    layout->addWidget(new QLabel(QStringLiteral("Los tamaños de los gráficos están en mm cuando se imprimen en papel A4")));
    layout->addStretch(1);
    return page;
}

QWidget* CPreferences::coloursPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CColorSetup"));
    m_colour = new QButtonGroup(page);
    m_skin = new QButtonGroup(page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(prefRadios(QStringLiteral("Símbolos"), {QStringLiteral("En color"), QStringLiteral("En blanco y negro")}, m_colour,
                             m_values.colour));
    auto* tones = new QGroupBox(QStringLiteral("Tono de piel"));
    auto* row = new QHBoxLayout(tones);
    // The six tones, each shown as a face of its colour.
    const QColor faces[6] = {QColor(255, 220, 177), QColor(229, 194, 152), QColor(198, 134, 66),
                             QColor(141, 85, 36), QColor(224, 172, 105), QColor(94, 56, 24)};
    // The number of a radio is its tone's index in faces, which Values() returns as skinTone. The
    // face above it is a push button outside the group; a click on it checks the radio, and the
    // group unchecks the one before.
    for (int i = 0; i < 6; ++i) {
        auto* column = new QVBoxLayout;
        auto* face = new QPushButton;
        face->setFixedSize(42, 51);
        face->setStyleSheet(QStringLiteral("background: %1; border-radius: 18px;").arg(faces[i].name()));
        auto* radio = new QRadioButton;
        m_skin->addButton(radio, i);
        column->addWidget(face);
        column->addWidget(radio, 0, Qt::AlignHCenter);
        row->addLayout(column);
        connect(face, &QPushButton::clicked, radio, [radio] { radio->setChecked(true); });
    }
    // Held to the six tones, so a stored 8 selects the last one, 5, and one radio is checked from
    // the start.
    if (QAbstractButton* b = m_skin->button(qBound(0, m_values.skinTone, 5)))
        b->setChecked(true);
    layout->addWidget(tones);
    layout->addStretch(1);
    return page;
}

// Starts from m_values because some fields have no control to read: showDemonstrative passes
// through as it came, and the four colours were put there by the colour buttons. Nothing is stored
// here, and the call can be repeated.
CPreferences::SValues CPreferences::Values() const
{
    SValues v = m_values;
    v.colour = m_colour->checkedId();
    v.skinTone = m_skin->checkedId();
    v.recoverTime = m_recover->currentIndex();
    v.bookOrPage = m_book->checkedId();
    v.doubleOrSingle = m_sides->checkedId();
    v.reverseSecondHalf = m_reverse->isChecked();
    v.maxUndo = m_undo->value();
    v.buttonSet = m_buttonSet->checkedId();
    v.spread = m_spread->checkedId();
    v.textOnTop = m_textOnTop->isChecked();
    v.showPlurals = m_plurals->isChecked();
    v.showTense = m_tense->isChecked();
    v.smallIcons = m_smallIcons->isChecked();
    v.whiteboard = m_whiteboard->isChecked();
    v.rulers = m_rulers->checkedId();
    v.printArea = m_printArea->checkedId();
    // The name shown counts only if the person picked it. With a stored font that is not
    // installed, the list shows another one, and accepting the sheet would otherwise replace the
    // stored name without anyone asking for it.
    if (m_fontTChosen)
        v.fontNameT = m_fontT->currentText();
    if (m_fontChosen)
        v.fontName = m_font->currentText();
    v.fontSizeT = m_fontSizeT->value();
    v.fontSize = m_fontSize->value();
    v.graphicMmT = m_graphicT->value();
    v.graphicMm = m_graphic->value();
    v.dropMm = m_drop->value();
    return v;
}

#include "moc_CPreferences.cpp"
