/*
 * Runs the dialog that picks a voice and sets its speed, with CSpeech holding the live state and
 * the profile holding one speed per voice name. The constructor builds the controls, connects them
 * and calls OnInitDialog, which selects the current voice and takes its speed. After that a new
 * voice sets the slider from the engine, while a slider move sets the engine; m_strVoice and
 * m_nSpeed follow both and are what OnSave writes.
 */
#include "CVoiceSpeedDlg.h"
#include "CVoiceNames.h"

#include "CAppEnvironment.h"
#include "CSpeech.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QString SpeedKey = QStringLiteral("Speed");

} // namespace

CVoiceSpeedDlg::CVoiceSpeedDlg(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(TitleText());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Elegir voz"), this));
    m_comboVoice = new QComboBox(this);
    layout->addWidget(m_comboVoice);
    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(new QLabel(QStringLiteral("Despacio"), this));
    m_sliderSpeed = new QSlider(Qt::Horizontal, this);
    m_sliderSpeed->setTickPosition(QSlider::NoTicks);
    m_sliderSpeed->setRange(0, 100);
    speedRow->addWidget(m_sliderSpeed, 1);
    speedRow->addWidget(new QLabel(QStringLiteral("Rápido"), this));
    layout->addLayout(speedRow);
    auto* buttons = new QHBoxLayout;
    m_buttonTest = new QPushButton(QStringLiteral("Probar"), this);
    m_buttonSave = new QPushButton(QStringLiteral("Guardar"), this);
    m_buttonClose = new QPushButton(QStringLiteral("Cerrar"), this);
    // Dialog push buttons are auto-default unless told otherwise. With these two excluded, Enter
    // goes to the close button and does not speak or save.
    m_buttonTest->setAutoDefault(false);
    m_buttonSave->setAutoDefault(false);
    buttons->addWidget(m_buttonTest);
    buttons->addWidget(m_buttonSave);
    buttons->addStretch(1);
    buttons->addWidget(m_buttonClose);
    layout->addLayout(buttons);

    connect(m_buttonTest, &QPushButton::clicked, this, &CVoiceSpeedDlg::OnTest);
    connect(m_buttonSave, &QPushButton::clicked, this, &CVoiceSpeedDlg::OnSave);
    connect(m_buttonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_comboVoice, QOverload<int>::of(&QComboBox::activated), this, &CVoiceSpeedDlg::OnVoiceCloseUp);
    // Each position is heard at once (the keys move it too).
    connect(m_sliderSpeed, &QSlider::valueChanged, this, &CVoiceSpeedDlg::OnSpeedMoved);
    // Comes last because it fills the controls created above.
    OnInitDialog();
}

QString CVoiceSpeedDlg::CurrentVoiceName()
{
    const QString selected = CSpeech::Instance()->VoiceName();
    if (!selected.isEmpty())
        return selected;
    return CAppEnvironment::GetProfileString(QStringLiteral("Speech"), QStringLiteral("Voice"), CSpeech::DefaultVoiceName());
}

void CVoiceSpeedDlg::OnInitDialog()
{
    CSpeech* speech = CSpeech::Instance();
    // Set before the early returns below, so the voice name is known even if the engine does not
    // start or lists no voices; the list then stays empty.
    m_strVoice = CurrentVoiceName();
    // The voice is selected first, so that the engine holds its stored
    // speed before the slider is set from it.
    if (!speech->IsInitialised() && !speech->Initialise())
        return;
    speech->SelectVoice(m_strVoice, false);
    const QStringList names = speech->VoiceNames();
    if (names.isEmpty())
        return;
    // The slider is already connected, so setValue would otherwise call OnSpeedMoved. The block
    // lasts until the function returns.
    const QSignalBlocker block(m_sliderSpeed);
    for (const QString& name : names)
        m_comboVoice->addItem(CVoiceNames::Shown(name), name);
    // Names compared exactly.
    m_comboVoice->setCurrentIndex(int(names.indexOf(m_strVoice)));
    m_nSpeed = CAppEnvironment::GetProfileInt(CSpeech::SpeedSection(m_strVoice), SpeedKey, -1);
    // -1 stands for no stored speed. The engine's present speed is then taken and written at once,
    // so the next opening finds a value for this voice.
    if (m_nSpeed < 0) {
        m_nSpeed = speech->SpeedPercent();
        CAppEnvironment::WriteProfileInt(CSpeech::SpeedSection(m_strVoice), SpeedKey, m_nSpeed);
    }
    // Needed as a call of its own, because the blocked slider passes nothing on.
    speech->SetSpeedPercent(m_nSpeed);
    m_sliderSpeed->setValue(m_nSpeed);
}

void CVoiceSpeedDlg::OnTest()
{
    CSpeech::Instance()->Speak(TestText());
}

void CVoiceSpeedDlg::OnVoiceCloseUp(int index)
{
    if (index < 0)
        return;
    CSpeech* speech = CSpeech::Instance();
    m_strVoice = m_comboVoice->itemData(index).toString();
    if (!m_strVoice.isEmpty())
        speech->SelectVoice(m_strVoice, false);
    // Read after SelectVoice, so it belongs to the new voice. A speed set for the previous voice
    // and not saved is not written here.
    m_nSpeed = speech->SpeedPercent();
    const QSignalBlocker block(m_sliderSpeed);
    m_sliderSpeed->setValue(m_nSpeed);
}

void CVoiceSpeedDlg::OnSpeedMoved(int value)
{
    m_nSpeed = value;
    CSpeech::Instance()->SetSpeedPercent(value);
}

void CVoiceSpeedDlg::OnSave()
{
    if (!m_strVoice.isEmpty())
        CAppEnvironment::WriteProfileInt(CSpeech::SpeedSection(m_strVoice), SpeedKey, m_nSpeed);
}

#include "moc_CVoiceSpeedDlg.cpp"
