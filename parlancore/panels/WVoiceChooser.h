#pragma once
#include "WDialogBase.h"

class QComboBox;
class QPushButton;
class WSpeechManager;

// Picks the speech voice among the installed voices of the user's language.
// The caller reads the chosen voice after an accepted exec().
class WVoiceChooser : public WDialogBase
{
    Q_OBJECT
public:
    explicit WVoiceChooser(const QString& voice, QWidget* parent = nullptr);
    ~WVoiceChooser() override;

    QString chosenVoice() const { return m_chosenVoice; }
    QComboBox* voiceComboBox() const { return m_voiceComboBox; }
    QPushButton* okButton() const { return m_okButton; }

    // The tool tip a voice gets under an interface locale: two voices sold
    // for Swedish users carry Swedish descriptions there.
    static QString tooltipFor(const QString& voice, const QString& locale);
    // The speech manager the voice dialogs use (the registered one, else
    // the application's); null when speech was never set up.
    static WSpeechManager* speechManager();
    // The user's language as the speech manager names languages.
    static QString userLanguageName();

public slots:
    void accept() override;
    void reject() override;

private slots:
    void setTooltip(const QString& voice);

private:
    QString m_chosenVoice;
    QComboBox* m_voiceComboBox;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};
