/*
 * Ties one voice name and one speed to a combo box and a slider. The constructor and comboChanged
 * both go through takeVoiceSpeed, which prefers the saved speed to the speech manager's and passes
 * the result to the manager and the slider. Moving the slider only updates m_speed; test and
 * accept send it to the manager, and save writes it to the settings. Saved entries are children of
 * one settings key, each with a name and a speed, and are found by comparing names.
 */
#include "WVoiceSpeed.h"

#include "WSpeechManager.h"
#include "WVoice.h"
#include "WVoiceChooser.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
const QString savedVoicesKey = QStringLiteral("/speech/voices");

// The settings the voices read their saved speeds from.
WXmlSettings* voiceSettings()
{
    WSpeechManager* speech = WVoiceChooser::speechManager();
    // An existing speech manager decides alone, even if its settings pointer is null; the
    // application's settings serve only when there is no manager. Callers must check for null.
    if (speech)
        return speech->settings();
    return parlancore::pcl && parlancore::pcl->hasSettings() ? &parlancore::pcl->settings() : nullptr;
}

// The position among the saved voices of the first entry naming the voice;
// -1 when there is none. Also gives the number of entries.
int savedVoicePosition(WXmlSettings& settings, const QString& voice, int* entries = nullptr)
{
    const QStringList keys = settings.enumKeys(savedVoicesKey);
    // Counted before the early return, so the number is set for an empty voice name too; save
    // numbers a new entry with it.
    if (entries)
        *entries = int(keys.size());
    if (voice.isEmpty())
        return -1;
    for (int i = 0; i < keys.size(); ++i) {
        const QString name = settings.readValue(savedVoicesKey + QLatin1Char('/') + keys.at(i) + QLatin1String("/name"));
        // The comparison is exact, case included, and the first match wins if a name is stored
        // twice.
        if (!name.isEmpty() && name == voice)
            return i;
    }
    return -1;
}
} // namespace

WVoiceSpeed::WVoiceSpeed(const QString& voice, QWidget* parent)
    : WDialogBase(parent)
    , m_voice(voice)
{
    setObjectName(QStringLiteral("WVoiceSpeedClass"));
    resize(433, 191);
    setWindowTitle(tr("Set voice speed"));
    auto* layout = new QGridLayout(this);
    auto* label = new QLabel(tr("Choose voice:"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label, 0, 0);
    m_voiceComboBox = new QComboBox(this);
    m_voiceComboBox->setObjectName(QStringLiteral("voiceComboBox"));
    layout->addWidget(m_voiceComboBox, 0, 1, 1, 3);

    m_groupBox = new QGroupBox(tr("Voice Speed"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* groupLayout = new QVBoxLayout(m_groupBox);
    m_speedSlider = new QSlider(Qt::Horizontal, m_groupBox);
    m_speedSlider->setObjectName(QStringLiteral("speedSlider"));
    m_speedSlider->setRange(0, 100);
    groupLayout->addWidget(m_speedSlider);
    auto* ends = new QHBoxLayout;
    auto* slow = new QLabel(tr("Slow"), m_groupBox);
    slow->setObjectName(QStringLiteral("label_2"));
    auto* fast = new QLabel(tr("Fast"), m_groupBox);
    fast->setObjectName(QStringLiteral("label_3"));
    ends->addWidget(slow);
    ends->addItem(new QSpacerItem(111, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ends->addWidget(fast);
    groupLayout->addLayout(ends);
    layout->addWidget(m_groupBox, 1, 0, 3, 3);

    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 3);
    m_testButton = new QPushButton(tr("Test"), this);
    m_testButton->setObjectName(QStringLiteral("testButton"));
    layout->addWidget(m_testButton, 2, 3);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 3);
    layout->addItem(new QSpacerItem(415, 81, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0, 1, 4);

    m_saveButton = new QPushButton(tr("Save"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setToolTip(tr("Save these settings as your default"));
    layout->addWidget(m_saveButton, 5, 0, 1, 2);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_buttonBox->setToolTip(tr("Accept these settings for this session"));
    layout->addWidget(m_buttonBox, 5, 2, 1, 2);
    setTabOrder(m_buttonBox, m_speedSlider);
    setTabOrder(m_speedSlider, m_testButton);
    setTabOrder(m_testButton, m_saveButton);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &WVoiceSpeed::accept);

    WSpeechManager* speech = WVoiceChooser::speechManager();
    if (speech)
        speech->fillComboBox(m_voiceComboBox, voice, WVoiceChooser::userLanguageName());
    connect(m_testButton, &QPushButton::clicked, this, &WVoiceSpeed::test);
    connect(m_saveButton, &QPushButton::clicked, this, &WVoiceSpeed::save);
    connect(m_voiceComboBox, &QComboBox::textActivated, this, &WVoiceSpeed::comboChanged);
    connect(m_speedSlider, &QSlider::valueChanged, this, &WVoiceSpeed::valueChanged);
    takeVoiceSpeed();
    // With no voice to list, the slider, Test and Save are disabled; OK stays available to close
    // the dialog.
    const bool voices = m_voiceComboBox->count() > 0;
    m_testButton->setEnabled(voices);
    m_saveButton->setEnabled(voices);
    m_groupBox->setEnabled(voices);
}

WVoiceSpeed::~WVoiceSpeed() = default;

QString WVoiceSpeed::testSentence()
{
    return tr("This is a short message to test the speed of speech");
}

// Gives -1 for missing settings, for an empty or unknown name, and for a stored speed that is not
// a number.
int WVoiceSpeed::savedSpeed(const QString& voice)
{
    WXmlSettings* settings = voiceSettings();
    if (!settings)
        return -1;
    const int at = savedVoicePosition(*settings, voice);
    if (at < 0)
        return -1;
    // Turns the position back into a key: with keys custom0 and custom1 and a match at 1, the
    // value read is /speech/voices/custom1/speed.
    const QStringList keys = settings->enumKeys(savedVoicesKey);
    bool ok = false;
    const int speed =
        settings->readValue(savedVoicesKey + QLatin1Char('/') + keys.value(at) + QLatin1String("/speed")).toInt(&ok);
    // ok separates a saved 0, which is a valid speed, from a missing or unreadable one, for which
    // toInt also gives 0.
    return ok ? speed : -1;
}

void WVoiceSpeed::takeVoiceSpeed()
{
    WSpeechManager* speech = WVoiceChooser::speechManager();
    int speed = speech ? speech->getSpeed() : 0;
    const int saved = savedSpeed(m_voice);
    if (saved >= 0)
        speed = saved;
    // Both sources are forced into the slider's range: a saved 130 becomes 100. The slider then
    // shows the value unchanged, and any valueChanged it emits writes the same number back to
    // m_speed.
    m_speed = qBound(0, speed, 100);
    if (speech)
        speech->setSpeed(m_speed);
    m_speedSlider->setValue(m_speed);
}

void WVoiceSpeed::valueChanged(int value)
{
    // Only the member changes here; the speech manager gets the value in test or accept.
    m_speed = value;
}

void WVoiceSpeed::test()
{
    m_speed = m_speedSlider->value();
    if (WSpeechManager* speech = WVoiceChooser::speechManager()) {
        // The speed is set before speaking so that the sentence is spoken with the value under
        // trial.
        speech->setSpeed(m_speed);
        speech->say(testSentence(), true);
    }
}

void WVoiceSpeed::comboChanged(const QString& voice)
{
    m_voice = voice;
    // The voice is selected first so that takeVoiceSpeed asks the manager for its speed after the
    // switch. A name the manager cannot find leaves its selection alone, while m_voice still
    // changes.
    if (WSpeechManager* speech = WVoiceChooser::speechManager())
        if (const WVoice* found = speech->getVoice(voice))
            speech->selectVoice(found);
    takeVoiceSpeed();
}

void WVoiceSpeed::save()
{
    const QString title = parlancore::pcl ? parlancore::pcl->applicationName() : QString();
    // Cancel is the default button and also what closing the box counts as, so only a deliberate
    // OK goes on.
    const auto answer = QMessageBox::question(
        this, title, tr("Are you sure you want to save these voice speed settings as your defaults?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;
    WXmlSettings* settings = voiceSettings();
    if (!settings || m_voice.isEmpty())
        return;
    int entries = 0;
    const int at = savedVoicePosition(*settings, m_voice, &entries);
    // The number is the entry's position or, for a new voice, the entry count: with two entries a
    // new voice goes under custom2, and one found at position 1 under custom1. This relies on the
    // entries being named in the order enumKeys lists them.
    const QString child = savedVoicesKey + QStringLiteral("/custom") + QString::number(at < 0 ? entries : at);
    // Relative keys go under the child; whoever set the prefix before gets
    // it back.
    const QString before = settings->setKey(child);
    // An entry that was found already holds this name, so only its speed is rewritten.
    if (at < 0)
        settings->writeLocalValue(QStringLiteral("name"), m_voice);
    settings->writeLocalValue(QStringLiteral("speed"), QString::number(m_speed));
    settings->setKey(before);
}

void WVoiceSpeed::accept()
{
    if (WSpeechManager* speech = WVoiceChooser::speechManager())
        speech->setSpeed(m_speed);
    WDialogBase::accept();
}

#include "moc_WVoiceSpeed.cpp"
