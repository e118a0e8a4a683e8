/*
 * Builds a preferences dialog with three tabs and moves values between its controls and the
 * settings of the shared settings manager. loadControls() fills the controls; applyControls()
 * writes five values back, on OK and before defaults are saved, so Cancel drops edits that were
 * not yet applied. Restoring has the manager bring back the defaults and then reloads the
 * controls. The cache label and the two MyPics path boxes follow the user's choice at once, before
 * anything is stored.
 */
#include "WHoardlinePreferences.h"

#include "WHoardlineManager.h"
#include "WHoardlineSettingsManager.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
WHoardlineSettings* preferenceSettings()
{
    // The manager exists only after the program's start-up has made it, so callers must cope with
    // null. The pointer leads into the manager's own settings and is fetched anew each time
    // instead of being kept.
    WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager();
    return manager ? &manager->settings() : nullptr;
}
} // namespace

WHoardlinePreferences::WHoardlinePreferences(QWidget* parent) : WDialogBase(parent)
{
    setObjectName(QStringLiteral("WHoardlinePreferencesClass"));
    setWindowTitle(tr("Preferences"));
    resize(601, 414);
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(tabs);

    auto* system = new QWidget(tabs);
    auto* systemLayout = new QVBoxLayout(system);
    auto* sentryBox = new QGroupBox(tr("Confirmation prompt"), system);
    auto* sentryLayout = new QVBoxLayout(sentryBox);
    m_sentry = new QCheckBox(tr("Prompt the user to abandon changes"), sentryBox);
    m_sentry->setObjectName(QStringLiteral("checkBoxSentry"));
    m_sentry->setToolTip(tr("Check to force the user to confirm before abandoning changes."));
    sentryLayout->addWidget(m_sentry);
    systemLayout->addWidget(sentryBox);
    auto* consoleBox = new QGroupBox(tr("Message console"), system);
    auto* consoleLayout = new QVBoxLayout(consoleBox);
    m_console = new QCheckBox(tr("Show message console for more detailed information"), consoleBox);
    m_console->setObjectName(QStringLiteral("checkBoxMessageConsole"));
    consoleLayout->addWidget(m_console);
    systemLayout->addWidget(consoleBox);
    auto* cacheBox = new QGroupBox(tr("Image cache size"), system);
    auto* cacheLayout = new QVBoxLayout(cacheBox);
    auto* cacheNote = new QLabel(tr("Set the image cache size for the program."), cacheBox);
    cacheNote->setWordWrap(true);
    cacheLayout->addWidget(cacheNote);
    m_cache = new QSlider(Qt::Horizontal, cacheBox);
    m_cache->setObjectName(QStringLiteral("cacheSlider"));
    // The four positions are the cache levels themselves: the value goes unchanged to
    // setCacheLevel() and cacheSizeK().
    m_cache->setRange(0, 3);
    m_cache->setPageStep(1);
    m_cache->setTickPosition(QSlider::TicksBothSides);
    m_cache->setToolTip(tr("Adjust the image cache size."));
    cacheLayout->addWidget(m_cache);
    // Made without a parent; addLayout() below hands it to the cache box's layout, which then owns
    // it.
    auto* ends = new QHBoxLayout;
    ends->addWidget(new QLabel(tr("Tiny"), cacheBox));
    auto* large = new QLabel(tr("Extra Large"), cacheBox);
    large->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    large->setWordWrap(true);
    ends->addWidget(large);
    cacheLayout->addLayout(ends);
    m_cacheInfo = new QLabel(cacheBox);
    m_cacheInfo->setObjectName(QStringLiteral("cacheInfoLabel"));
    cacheLayout->addWidget(m_cacheInfo);
    systemLayout->addWidget(cacheBox);
    tabs->addTab(system, tr("System"));

    auto* images = new QWidget(tabs);
    auto* imagesLayout = new QVBoxLayout(images);
    auto* exportBox = new QGroupBox(tr("Default export paths"), images);
    auto* exportLayout = new QVBoxLayout(exportBox);
    auto* exportNote =
        new QLabel(tr("Select a default path to export embedded images from TYKF for use with Stockroom 3."), exportBox);
    exportNote->setWordWrap(true);
    exportLayout->addWidget(exportNote);
    imagesLayout->addWidget(exportBox);
    auto* area = new QGroupBox(tr("Resource Area"), images);
    auto* areaLayout = new QVBoxLayout(area);
    // Radio buttons with the same parent exclude each other, so giving each pair its own group box
    // keeps the area choice apart from the folder choice.
    m_myPics1 = new QRadioButton(tr("MyPics1"), area);
    m_myPics1->setObjectName(QStringLiteral("radioButtonMyPics1"));
    m_myPics2 = new QRadioButton(tr("MyPics2"), area);
    m_myPics2->setObjectName(QStringLiteral("radioButtonMyPics2"));
    areaLayout->addWidget(m_myPics1);
    areaLayout->addWidget(m_myPics2);
    imagesLayout->addWidget(area);
    auto* folder = new QGroupBox(tr("Resource Folder"), images);
    auto* folderLayout = new QVBoxLayout(folder);
    m_picsA = new QRadioButton(tr("picsa (for MyPics1) or graph1 (for MyPics2)"), folder);
    m_picsA->setObjectName(QStringLiteral("radioButtonMyPicsA"));
    m_picsB = new QRadioButton(tr("picsb (for MyPics1) or graph2 (for MyPics2)"), folder);
    m_picsB->setObjectName(QStringLiteral("radioButtonMyPicsB"));
    folderLayout->addWidget(m_picsA);
    folderLayout->addWidget(m_picsB);
    imagesLayout->addWidget(folder);
    auto* paths = new QFormLayout;
    m_myPics1Path = new QLineEdit(images);
    m_myPics1Path->setObjectName(QStringLiteral("lineEditMyPics1"));
    // The path boxes only display: their text comes from the settings or from
    // refreshMyPicsTextboxes(), and applyControls() does not read it back.
    m_myPics1Path->setReadOnly(true);
    m_myPics2Path = new QLineEdit(images);
    m_myPics2Path->setObjectName(QStringLiteral("lineEditMyPics2"));
    m_myPics2Path->setReadOnly(true);
    paths->addRow(tr("Directory of MyPics1"), m_myPics1Path);
    paths->addRow(tr("Directory of MyPics2"), m_myPics2Path);
    imagesLayout->addLayout(paths);
    tabs->addTab(images, tr("Legacy Images"));

    auto* wordlists = new QWidget(tabs);
    auto* wordlistsOuter = new QVBoxLayout(wordlists);
    auto* legacyBox = new QGroupBox(tr("Default legacy wordlist path"), wordlists);
    auto* legacyLayout = new QVBoxLayout(legacyBox);
    auto* legacyNote = new QLabel(tr("This is the default legacy path to Vantrel: Pickmere and Vantrel:Folionne "
                                     "wordlists for use with Stockroom 3."),
                                  legacyBox);
    legacyNote->setWordWrap(true);
    legacyLayout->addWidget(legacyNote);
    auto* wordlistsLayout = new QFormLayout;
    m_legacyPath = new QLineEdit(legacyBox);
    m_legacyPath->setObjectName(QStringLiteral("lineEditLegacyWordlistsPath"));
    m_legacyPath->setReadOnly(true);
    wordlistsLayout->addRow(tr("Directory of legacy wordlists:"), m_legacyPath);
    legacyLayout->addLayout(wordlistsLayout);
    wordlistsOuter->addWidget(legacyBox);
    wordlistsOuter->addStretch();
    tabs->addTab(wordlists, tr("Legacy Wordlists"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The reset and action roles trigger neither accepted nor rejected, so the dialog stays open
    // after either button; each needs its own connection below.
    QPushButton* restore = buttons->addButton(tr("Restore defaults"), QDialogButtonBox::ResetRole);
    restore->setObjectName(QStringLiteral("buttonRestore"));
    restore->setToolTip(tr("Restore current settings from defaults."));
    QPushButton* save = buttons->addButton(tr("Save defaults"), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("buttonSave"));
    save->setToolTip(tr("Save current settings to defaults."));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &WHoardlinePreferences::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(restore, &QPushButton::clicked, this, &WHoardlinePreferences::restoreDefaults);
    connect(save, &QPushButton::clicked, this, &WHoardlinePreferences::saveDefaults);
    connect(m_cache, &QSlider::valueChanged, this, &WHoardlinePreferences::cacheSliderChanged);
    // The group gives one signal for both buttons. buttonClicked comes from the user's clicks and
    // not from setChecked(), so loadControls() can tick a button without the stored paths being
    // replaced by computed ones.
    auto* group = new QButtonGroup(this);
    group->addButton(m_picsA);
    group->addButton(m_picsB);
    connect(group, &QButtonGroup::buttonClicked, this, &WHoardlinePreferences::refreshMyPicsTextboxes);
    // Comes last because it writes to controls on all three tabs, and setting the slider can
    // already call cacheSliderChanged(), which needs the label.
    loadControls();
}

void WHoardlinePreferences::loadControls()
{
    // Without settings the controls keep the state they were built with, and applyControls()
    // likewise does nothing.
    WHoardlineSettings* s = preferenceSettings();
    if (!s)
        return;
    m_sentry->setChecked(s->promptAbandon());
    m_cache->setValue(s->cacheLevel());
    m_console->setChecked(s->showConsole());
    // Called directly because the slider reports only changes: it starts at 0, so a stored level
    // of 0 would send no signal and leave the label empty.
    cacheSliderChanged(s->cacheLevel());
    m_legacyPath->setText(s->legacyWordlistsPath());
    (s->useMyPics1() ? m_myPics1 : m_myPics2)->setChecked(true);
    (s->usePicsA() ? m_picsA : m_picsB)->setChecked(true);
    // Shows the stored export paths, which stay on view until the user clicks picsa or picsb.
    m_myPics1Path->setText(s->myPics1ExportPath());
    m_myPics2Path->setText(s->myPics2ExportPath());
}

void WHoardlinePreferences::applyControls()
{
    WHoardlineSettings* s = preferenceSettings();
    if (!s)
        return;
    // Changes only the current settings; the saved defaults are touched by saveDefaults() alone.
    // The legacy wordlist path and the export paths are not written, as their boxes are read-only.
    s->setPromptAbandon(m_sentry->isChecked());
    s->setCacheLevel(m_cache->value());
    s->setUseMyPics1(m_myPics1->isChecked());
    s->setShowConsole(m_console->isChecked());
    s->setUsePicsA(m_picsA->isChecked());
}

void WHoardlinePreferences::cacheSliderChanged(int level)
{
    // Also runs while the slider is being dragged, so the label shows the size of a level that has
    // not been applied yet.
    m_cacheInfo->setText(tr("Cache size is set to %1 kB.").arg(WHoardlineSettingsManager::cacheSizeK(level)));
}

void WHoardlinePreferences::refreshMyPicsTextboxes()
{
    WHoardlineSettings* s = preferenceSettings();
    if (!s)
        return;
    // Reads the button, not the setting, so the boxes show the folder that would be used if the
    // choice were applied.
    const bool a = m_picsA->isChecked();
    // The folder part is appended as it stands, so the base folder has to end with "/":
    // "D:/MyPics1/" with picsb chosen gives "D:/MyPics1/graphics/picsb/".
    m_myPics1Path->setText(s->myPics1Dir() + (a ? QStringLiteral("graphics/picsa/") : QStringLiteral("graphics/picsb/")));
    m_myPics2Path->setText(s->myPics2Dir() + (a ? QStringLiteral("graphics/graph1/") : QStringLiteral("graphics/graph2/")));
}

void WHoardlinePreferences::accept()
{
    // Written before the base class closes the dialog, so code that runs after it has closed finds
    // the new settings.
    applyControls();
    WDialogBase::accept();
}

void WHoardlinePreferences::restoreDefaults()
{
    // No is the default and closing the box counts as No, so the current settings are replaced
    // only on a clear Yes.
    if (QMessageBox::warning(this, tr("Restore defaults"),
                             tr("Do you wish to restore to the previously saved default settings?\nYou will lose your "
                                "current settings."),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager())
        manager->restoreDefaults();
    // The controls still show the old values at this point; without the reload, a following OK
    // would write them back over the restored settings.
    loadControls();
}

void WHoardlinePreferences::saveDefaults()
{
    if (QMessageBox::warning(this, tr("Save defaults"),
                             tr("Do you wish to save your current settings as default settings?\nYou will lose your "
                                "previously saved default settings."),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The controls are applied first so that the defaults are saved from what the dialog shows,
    // not from older settings. The applied values remain in force even if the dialog is then
    // cancelled.
    applyControls();
    if (WHoardlineSettingsManager* manager = WHoardlineManager::mgr()->settingsManager())
        manager->saveDefaults();
}

#include "moc_WHoardlinePreferences.cpp"
