#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;
class QSlider;

// "Fijar velocidad de voz": the voice in use is chosen from the list and
// its speed set with the slider, heard at once and with "Probar"; only
// "Guardar" stores it as the speed that voice gets whenever it is chosen
// ("Speed" in "Voices\<name>"). Closing without saving keeps the new speed
// for the rest of the run.
//
// The voice worked on is the current one (the voice the program speaks
// with, or the stored default voice). A name no listed voice has opens the
// dialog with nothing chosen; the program still speaks that name with its
// Spanish voice, so the slider shows and sets that speed.
class CVoiceSpeedDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CVoiceSpeedDlg(QWidget* parent = nullptr);

    static QString TitleText() { return QStringLiteral("Fijar velocidad de voz"); }
    static QString TestText()
    {
        return QStringLiteral("Este es un mensaje corto para probar la velocidad de la reproducción sonora.");
    }
    // The current voice name: the voice selected, else the stored one, else
    // the program's default.
    static QString CurrentVoiceName();

    void OnInitDialog();
    void OnTest();
    void OnVoiceCloseUp(int index);
    void OnSpeedMoved(int value);
    void OnSave();

    int m_nSpeed = 0;
    QString m_strVoice;
    QComboBox* m_comboVoice = nullptr;
    QSlider* m_sliderSpeed = nullptr;
    QPushButton* m_buttonTest = nullptr;
    QPushButton* m_buttonSave = nullptr;
    QPushButton* m_buttonClose = nullptr;
};
