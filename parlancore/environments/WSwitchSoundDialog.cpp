/*
 * Edits the auditory cue of a set of scannable cells: the cell's own text, a custom text or a
 * sound file. Call setCells() before showing the dialog, as the show event loads the cue from the
 * cells through setupDialog() and setupFields(). While the dialog is open the choice lives in the
 * widgets and m_chosenFile; accept() gathers it into m_cue and writes that to the cells.
 * Cancelling leaves the cells as they were.
 */
#include "WSwitchSoundDialog.h"

#include "WCommandFolders.h"
#include "WIconProvider.h"
#include "WScannableCell.h"
#include "WServiceRegistry.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

WSwitchSoundDialog::WSwitchSoundDialog(QWidget* parent)
    : QDialog(parent)
    , m_cellSpeech(new QRadioButton(tr("Cell text")))
    , m_customSpeech(new QRadioButton(tr("Custom text")))
    , m_soundButton(new QRadioButton(tr("Sound file")))
    , m_textEdit(new QLineEdit)
    , m_fileEdit(new QLineEdit)
    , m_fileButton(new QPushButton)
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal))
{
    setObjectName(QStringLiteral("WSwitchSoundDialogClass"));
    setWindowTitle(tr("Switch Access Sound Edit Box"));
    resize(322, 201);
    m_cellSpeech->setObjectName(QStringLiteral("cellSpeechButton"));
    m_customSpeech->setObjectName(QStringLiteral("customSpeechButton"));
    m_soundButton->setObjectName(QStringLiteral("soundButton"));
    m_textEdit->setObjectName(QStringLiteral("textSpeechEdit"));
    m_fileEdit->setObjectName(QStringLiteral("filenameEdit"));
    m_fileButton->setObjectName(QStringLiteral("fileButton"));
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        m_fileButton->setIcon(icons->icon(QStringLiteral("open")));

    auto* setup = new QGroupBox(tr("Auditory Scan Setup"), this);
    setup->setObjectName(QStringLiteral("groupBox"));
    auto* from = new QGroupBox(tr("Audio From"), setup);
    from->setObjectName(QStringLiteral("groupBox_2"));
    auto* fromLayout = new QVBoxLayout(from);
    fromLayout->addWidget(m_cellSpeech);
    fromLayout->addWidget(m_customSpeech);
    fromLayout->addWidget(m_soundButton);
    auto* grid = new QGridLayout(setup);
    grid->addWidget(from, 0, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Text Speech"), setup), 1, 0);
    grid->addWidget(m_textEdit, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Sound filename"), setup), 2, 0);
    grid->addWidget(m_fileEdit, 2, 1);
    grid->addWidget(m_fileButton, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setup);
    layout->addWidget(m_buttons);
    // The tab chain is built link by link, starting from the button box, so a new field has to be
    // inserted between two of these calls.
    setTabOrder(m_buttons, m_cellSpeech);
    setTabOrder(m_cellSpeech, m_customSpeech);
    setTabOrder(m_customSpeech, m_soundButton);
    setTabOrder(m_soundButton, m_textEdit);
    setTabOrder(m_textEdit, m_fileEdit);
    setTabOrder(m_fileEdit, m_fileButton);

    // The handlers are connected only below, so this check does not run them and the fields are
    // disabled by hand to match.
    m_cellSpeech->setChecked(true);
    m_textEdit->setEnabled(false);
    m_fileEdit->setEnabled(false);
    m_fileButton->setEnabled(false);
    // toggled fires both for the radio button going off and for the one going on. Each handler
    // ignores the first case, so the button that goes on alone decides which fields are enabled.
    connect(m_cellSpeech, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_textEdit->setEnabled(false);
        m_fileEdit->setEnabled(false);
        m_fileButton->setEnabled(false);
    });
    connect(m_customSpeech, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_textEdit->setEnabled(true);
        m_fileEdit->setEnabled(false);
        m_fileButton->setEnabled(false);
    });
    connect(m_soundButton, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        m_textEdit->setEnabled(false);
        // The file name field stays disabled even for a sound file: the name can only come from
        // the file dialog, where chooseSoundFile() checks its suffix.
        m_fileEdit->setEnabled(false);
        m_fileButton->setEnabled(true);
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &WSwitchSoundDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &WSwitchSoundDialog::reject);
    connect(m_fileButton, &QPushButton::clicked, this, &WSwitchSoundDialog::filenameDlg);
    m_cue.clear();
}

WSwitchSoundDialog::~WSwitchSoundDialog() = default;

// Replaces the earlier cells. The fields are not touched until the dialog is next shown.
void WSwitchSoundDialog::setCells(const QList<WScannableCell*>& cells)
{
    m_cells.clear();
    for (WScannableCell* c : cells)
        m_cells.append(c);
}

// Checks the cell text button itself, because setupFields() leaves the widgets alone for a mode it
// does not handle.
void WSwitchSoundDialog::reset()
{
    m_cellSpeech->setChecked(true);
    m_cue.clear();
    m_chosenFile.clear();
    setupFields();
}

// Carries m_cue into the widgets. Checking a radio button here also runs its toggled handler,
// which enables the matching fields; fields of the other modes are cleared.
void WSwitchSoundDialog::setupFields()
{
    switch (m_cue.auditoryMode()) {
    case WAuditoryScanInfo::AuditoryCellText:
        m_textEdit->clear();
        m_fileEdit->clear();
        m_cellSpeech->setChecked(true);
        break;
    case WAuditoryScanInfo::AuditoryCustomText:
        m_textEdit->setText(m_cue.customSpeechText());
        m_fileEdit->clear();
        m_customSpeech->setChecked(true);
        break;
    case WAuditoryScanInfo::AuditorySoundFile:
        m_textEdit->clear();
        m_fileEdit->setText(m_cue.displayFilename());
        // The field shows only a display name, so the file itself is kept apart for accept().
        m_chosenFile = m_cue.soundFile();
        m_soundButton->setChecked(true);
        break;
    default:
        break;
    }
}

// Each cell's cue overwrites the one before, so with three cells the dialog ends up showing the
// cue of the third. Null entries are skipped, and with no cells the reset state remains.
void WSwitchSoundDialog::setupDialog()
{
    reset();
    for (const auto& cell : std::as_const(m_cells)) {
        if (!cell)
            continue;
        m_cue = cell->auditoryData();
        setupFields();
    }
}

void WSwitchSoundDialog::showEvent(QShowEvent* event)
{
    // Loading on show drops edits left over from an earlier showing that was cancelled.
    setupDialog();
    QDialog::showEvent(event);
}

// Judges the file by its suffix alone, in either case: "Bell.WAV" is taken, "bell.ogg" is refused
// and leaves the earlier choice in place. The full path and the shown name are set together, as
// accept() tests the one and stores the other.
bool WSwitchSoundDialog::chooseSoundFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("wav") && suffix != QLatin1String("mp3"))
        return false;
    m_chosenFile = QFileInfo(path).absoluteFilePath();
    m_fileEdit->setText(QFileInfo(path).fileName());
    return true;
}

void WSwitchSoundDialog::filenameDlg()
{
    // Two semicolons separate the filters of a Qt file dialog; the first entry offers both formats
    // at once.
    const QString filter = tr("Supported Sound Files", "Notes to Translators: Sound files in the context of *.wav and *.mp3 formats.")
        + QStringLiteral(" (*.wav *.mp3)") + QStringLiteral(";;") + tr("Wave files") + QStringLiteral(" (*.wav)")
        + QStringLiteral(";;") + tr("MP3 files") + QStringLiteral(" (*.mp3)");
    // Asks again after an unsupported file, until one is accepted or the user cancels, which
    // returns an empty name.
    for (;;) {
        const QString name = QFileDialog::getOpenFileName(this, tr("Sound File"),
                                                          WCommandFolders::path(WDir::SoundResources), filter);
        if (name.isEmpty() || chooseSoundFile(name))
            return;
        warn(tr("The selected file is invalid. Only .mp3 and .wav files are supported."));
    }
}

void WSwitchSoundDialog::warn(const QString& text)
{
    QMessageBox::warning(this, QCoreApplication::applicationName(), text, QMessageBox::Ok);
}

// Puts the choice into m_cue, then copies that one cue to all the cells, so cells that differed
// before end up alike. Only the values of the chosen mode are set; the rest of m_cue stays as
// loaded from the cells.
void WSwitchSoundDialog::accept()
{
    bool valid = true;
    if (m_cellSpeech->isChecked()) {
        m_cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCellText);
    } else if (m_customSpeech->isChecked()) {
        m_cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
        m_cue.setCustomSpeechText(m_textEdit->text());
    } else if (!m_fileEdit->text().isEmpty()) {
        m_cue.setSoundFile(m_chosenFile);
        m_cue.setAuditoryMode(WAuditoryScanInfo::AuditorySoundFile);
    } else {
        warn(tr("You must select a valid sound file to use."));
        valid = false;
    }
    if (!valid) {
        // Ends the dialog with -1, which differs from both Accepted (1) and Rejected (0), and
        // leaves the cells unchanged.
        done(-1);
        return;
    }
    for (const auto& cell : std::as_const(m_cells)) {
        if (cell)
            cell->setAuditoryData(m_cue);
    }
    QDialog::accept();
}

#include "moc_WSwitchSoundDialog.cpp"
