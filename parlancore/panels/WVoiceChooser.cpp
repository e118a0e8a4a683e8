/*
 * Lets the user pick one voice from a combo box that the speech manager fills for the user's
 * language. The constructor stores the voice passed in and accept replaces it with the selected
 * text, so after a cancel the dialog still holds the original. The static lookups for the speech
 * manager and the language name are shared with WVoiceSpeed.
 */
#include "WVoiceChooser.h"

#include "WCml.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

WVoiceChooser::WVoiceChooser(const QString& voice, QWidget* parent)
    : WDialogBase(parent)
    , m_chosenVoice(voice)
{
    setObjectName(QStringLiteral("WVoiceChooserClass"));
    resize(278, 225);
    setWindowTitle(tr("Choose a speech voice"));
    auto* layout = new QGridLayout(this);
    m_voiceComboBox = new QComboBox(this);
    m_voiceComboBox->setObjectName(QStringLiteral("voiceComboBox"));
    layout->addWidget(m_voiceComboBox, 0, 0);
    layout->addItem(new QSpacerItem(20, 161, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    auto* buttons = new QHBoxLayout;
    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OkButton"));
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_okButton);
    buttons->addItem(new QSpacerItem(181, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons, 2, 0);
    connect(m_okButton, &QPushButton::clicked, this, &WVoiceChooser::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &WVoiceChooser::reject);

    // Filled before the signals are connected, so the first tool tip is set by the direct call
    // below. Without a speech manager the box stays empty and OK is disabled.
    if (const WSpeechManager* speech = speechManager())
        speech->fillComboBox(m_voiceComboBox, voice, userLanguageName());
    setTooltip(voice);
    connect(m_voiceComboBox, &QComboBox::textActivated, this, &WVoiceChooser::setTooltip);
    // Also covers changes made by code, which textActivated does not report.
    connect(m_voiceComboBox, &QComboBox::currentTextChanged, this, &WVoiceChooser::setTooltip);
    m_okButton->setEnabled(m_voiceComboBox->count() > 0);
}

WVoiceChooser::~WVoiceChooser() = default;

QString WVoiceChooser::tooltipFor(const QString& voice, const QString& locale)
{
    // The locale must match as a whole, the voice only has to contain one of the names, both
    // ignoring case. In any other case the voice name itself is the tip.
    if (locale.compare(QLatin1String("Swedish"), Qt::CaseInsensitive) == 0) {
        if (voice.contains(QLatin1String("ScanSoft Alva"), Qt::CaseInsensitive))
            return QStringLiteral("Alva svensk");
        if (voice.contains(QLatin1String("ScanSoft Serena"), Qt::CaseInsensitive))
            return QStringLiteral("Serena engelsk");
    }
    return voice;
}

WSpeechManager* WVoiceChooser::speechManager()
{
    if (WSpeechManager* provided = WServiceRegistry::get<WSpeechManager>())
        return provided;
    // hasSpeechManager is asked before the reference is taken; callers must handle null.
    return parlancore::pcl && parlancore::pcl->hasSpeechManager() ? &parlancore::pcl->speechManager() : nullptr;
}

QString WVoiceChooser::userLanguageName()
{
    const WUserEventManager* events = WUserEventManager::mgr();
    // British English stands in while there is no user event manager.
    return WCml::languageString(events ? events->settings().language() : WCml::English_UK);
}

void WVoiceChooser::setTooltip(const QString& voice)
{
    const QString locale = parlancore::pcl ? parlancore::pcl->currentLocale() : QString();
    m_voiceComboBox->setToolTip(tooltipFor(voice, locale));
}

void WVoiceChooser::accept()
{
    // The index is -1 in an empty box; the voice given to the constructor then stays.
    if (m_voiceComboBox->currentIndex() >= 0)
        m_chosenVoice = m_voiceComboBox->currentText();
    WDialogBase::accept();
}

void WVoiceChooser::reject()
{
    WDialogBase::reject();
}

#include "moc_WVoiceChooser.cpp"
