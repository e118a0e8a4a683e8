/*
 * Builds the speech and spelling options page and moves its values between the profile settings,
 * the member fields and the controls. FillFromSettings reads the settings into the fields and
 * UpdateControls shows them; StoreSettings goes the other way through TakeControls, writes the
 * profile and then calls LoadSettings, so the shared CAppContext is refreshed from what was just
 * written. The voice does not pass through TakeControls: OnVoiceChosen and OnUseSapi5 keep
 * m_strVoice current. The constructor reads no settings, so FillFromSettings has to run before the
 * page shows stored values.
 */
#include "CSpeechSpell.h"
#include "CVoiceNames.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CSpeech.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString Speech = QStringLiteral("Speech");
const QString Spelling = QStringLiteral("Spelling");

} // namespace

CSpeechSpell::CSpeechSpell(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("speechSpellPage"));
    setWindowTitle(TitleText());
    auto* layout = new QVBoxLayout(this);

    auto* speech = new QGroupBox(QStringLiteral("Escuchar"), this);
    auto* grid = new QGridLayout(speech);
    m_radioSapi4 = new QRadioButton(QStringLiteral("Usar SAPI4"), speech);
    m_radioSapi5 = new QRadioButton(QStringLiteral("Usar SAPI5"), speech);
    auto* interfaces = new QButtonGroup(this);
    interfaces->addButton(m_radioSapi4, 0);
    interfaces->addButton(m_radioSapi5, 1);
    // The older speech interface has no engine on this system.
    m_radioSapi4->setEnabled(false);
    grid->addWidget(m_radioSapi4, 0, 0);
    grid->addWidget(m_radioSapi5, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Voz predeterminada"), speech), 1, 0, 1, 2);
    m_comboVoice = new QComboBox(speech);
    m_comboVoice->setObjectName(QStringLiteral("voice"));
    grid->addWidget(m_comboVoice, 2, 0, 1, 2);
    m_checkLetter = new QCheckBox(QStringLiteral("Escuchar después de la letra"), speech);
    m_checkWord = new QCheckBox(QStringLiteral("Escuchar después de la palabra"), speech);
    m_checkSentence = new QCheckBox(QStringLiteral("Escuchar después de la frase"), speech);
    grid->addWidget(m_checkLetter, 3, 0, 1, 2);
    grid->addWidget(m_checkWord, 4, 0, 1, 2);
    grid->addWidget(m_checkSentence, 5, 0, 1, 2);
    layout->addWidget(speech);

    auto* spelling = new QGroupBox(QStringLiteral("Ortografía"), this);
    auto* column = new QVBoxLayout(spelling);
    m_radioMark = new QRadioButton(QStringLiteral("Señalar errores"), spelling);
    m_radioHide = new QRadioButton(QStringLiteral("Ocultar errores"), spelling);
    column->addWidget(m_radioMark);
    column->addWidget(m_radioHide);
    layout->addWidget(spelling);
    layout->addStretch(1);

    // QComboBox emits activated for a choice by the user and not for setCurrentIndex, so filling
    // the list in listVoices does not overwrite m_strVoice.
    connect(m_comboVoice, QOverload<int>::of(&QComboBox::activated), this, &CSpeechSpell::OnVoiceChosen);
    connect(m_radioSapi5, &QRadioButton::clicked, this, &CSpeechSpell::OnUseSapi5);
}

void CSpeechSpell::LoadSettings()
{
    CAppContext& app = CAppContext::app();
    app.speakLetter = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("Speak Letter"), 0) != 0;
    app.speakWord = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("Speak Word"), 0) != 0;
    app.speakSentence = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("Speak Sentence"), 0) != 0;
    // Any nonzero value counts as on. app.markErrors has the same sense as the stored value, 1 for
    // marking, which is the reverse of m_nMarkErrors.
    app.markErrors = CAppEnvironment::GetProfileInt(Spelling, QStringLiteral("Mark Errors"), 1) ? 1 : 0;
}

void CSpeechSpell::FillFromSettings()
{
    m_bSpeakLetter = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("Speak Letter"), 0) != 0;
    m_bSpeakWord = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("Speak Word"), 0) != 0;
    m_bSpeakSentence = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("Speak Sentence"), 0) != 0;
    m_nSapi = CAppEnvironment::GetProfileInt(Speech, QStringLiteral("SAPI5"), 1) ? 1 : 0;
    m_strVoice = CAppEnvironment::GetProfileString(Speech, QStringLiteral("Voice"), CSpeech::DefaultVoiceName());
    // The field is the reverse of the stored value: a stored 1 gives 0 and checks m_radioMark, a
    // stored 0 gives 1 and checks m_radioHide.
    m_nMarkErrors = CAppEnvironment::GetProfileInt(Spelling, QStringLiteral("Mark Errors"), 1) ? 0 : 1;
    listVoices(m_strVoice);
    UpdateControls();
}

// Items are added in the order of VoiceNames, so a position in names is also a row of the list. A
// name that is not there gives -1, which leaves nothing selected; m_strVoice itself is not changed
// here. Each item carries the voice's own name as its data, because the text shown is a
// translation.
void CSpeechSpell::listVoices(const QString& select)
{
    CSpeech* speech = CSpeech::Instance();
    if (!speech->IsInitialised())
        speech->Initialise();
    m_comboVoice->clear();
    const QStringList names = speech->VoiceNames();
    for (const QString& name : names)
        m_comboVoice->addItem(CVoiceNames::Shown(name), name);
    // Names are compared exactly.
    m_comboVoice->setCurrentIndex(int(names.indexOf(select)));
}

void CSpeechSpell::UpdateControls()
{
    m_checkLetter->setChecked(m_bSpeakLetter);
    m_checkWord->setChecked(m_bSpeakWord);
    m_checkSentence->setChecked(m_bSpeakSentence);
    m_radioMark->setChecked(m_nMarkErrors == 0);
    m_radioHide->setChecked(m_nMarkErrors == 1);
    m_radioSapi5->setChecked(m_nSapi == 1);
}

void CSpeechSpell::TakeControls()
{
    m_bSpeakLetter = m_checkLetter->isChecked();
    m_bSpeakWord = m_checkWord->isChecked();
    m_bSpeakSentence = m_checkSentence->isChecked();
    // With neither button checked the field keeps its earlier value.
    m_nMarkErrors = m_radioMark->isChecked() ? 0 : m_radioHide->isChecked() ? 1 : m_nMarkErrors;
    if (m_radioSapi5->isChecked())
        m_nSapi = 1;
}

void CSpeechSpell::OnVoiceChosen(int index)
{
    if (index >= 0)
        m_strVoice = m_comboVoice->itemData(index).toString();
}

void CSpeechSpell::OnUseSapi5()
{
    m_nSapi = 1;
    CSpeech* speech = CSpeech::Instance();
    speech->m_bUseSapi5 = true;
    speech->Initialise();
    const QString inUse = speech->VoiceName();
    listVoices(inUse);
    // A negative index means that the voice in use is not among those listed. Its name is then not
    // kept: m_strVoice becomes the default name if that one is listed, and otherwise stays empty.
    if (m_comboVoice->currentIndex() < 0) {
        m_strVoice.clear();
        if (speech->VoiceNames().contains(CSpeech::DefaultVoiceName()))
            m_strVoice = CSpeech::DefaultVoiceName();
    } else {
        m_strVoice = inUse;
    }
}

void CSpeechSpell::StoreSettings()
{
    // The controls have to be read first, since the lines below write the fields. The spelling
    // choice is turned back on the way out: m_radioMark gives 0, which is stored as 1 and which
    // LoadSettings reads into app.markErrors as 1.
    TakeControls();
    CAppEnvironment::WriteProfileInt(Speech, QStringLiteral("Speak Letter"), m_bSpeakLetter ? 1 : 0);
    CAppEnvironment::WriteProfileInt(Speech, QStringLiteral("Speak Word"), m_bSpeakWord ? 1 : 0);
    CAppEnvironment::WriteProfileInt(Speech, QStringLiteral("Speak Sentence"), m_bSpeakSentence ? 1 : 0);
    CAppEnvironment::WriteProfileInt(Speech, QStringLiteral("SAPI5"), m_nSapi == 0 ? 0 : 1);
    CAppEnvironment::WriteProfileString(Speech, QStringLiteral("Voice"), m_strVoice);
    CAppEnvironment::WriteProfileInt(Spelling, QStringLiteral("Mark Errors"), m_nMarkErrors == 0 ? 1 : 0);
    LoadSettings();
    // An empty name is still stored above, but no voice is selected for it.
    if (!m_strVoice.isEmpty())
        CSpeech::Instance()->SelectVoice(m_strVoice, false);
}

#include "moc_CSpeechSpell.cpp"
