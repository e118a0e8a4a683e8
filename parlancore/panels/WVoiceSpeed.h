#pragma once
#include "WDialogBase.h"

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QSlider;

// Sets how fast a voice speaks: the slider is tried with "Test", applied
// with OK, and "Save" keeps it as the user's speed for that voice under
// "/speech/voices", where the voice reads it whenever it is selected.
class WVoiceSpeed : public WDialogBase
{
    Q_OBJECT
public:
    explicit WVoiceSpeed(const QString& voice, QWidget* parent = nullptr);
    ~WVoiceSpeed() override;

    int speed() const { return m_speed; }
    QString voice() const { return m_voice; }
    QComboBox* voiceComboBox() const { return m_voiceComboBox; }
    QSlider* speedSlider() const { return m_speedSlider; }
    QGroupBox* groupBox() const { return m_groupBox; }
    QPushButton* testButton() const { return m_testButton; }
    QPushButton* saveButton() const { return m_saveButton; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

    // The sentence "Test" speaks.
    static QString testSentence();
    // The speed saved for a voice, or -1 when none is.
    static int savedSpeed(const QString& voice);

public slots:
    void accept() override;
    void test();
    void save();
    void comboChanged(const QString& voice);
    void valueChanged(int value);

private:
    // The speech manager's speed for the current voice, or its saved one;
    // set on the manager and shown on the slider.
    void takeVoiceSpeed();

    int m_speed = 0;
    QString m_voice;
    QComboBox* m_voiceComboBox;
    QGroupBox* m_groupBox;
    QSlider* m_speedSlider;
    QPushButton* m_testButton;
    QPushButton* m_saveButton;
    QDialogButtonBox* m_buttonBox;
};
