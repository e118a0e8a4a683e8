#pragma once
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;

// The "Escuchar y Ortografía" page of the program's options: when typing
// is spoken (after each letter, word or sentence), the speech interface and
// the default voice, and whether misspelt words are marked. The options
// sheet fills the page (FillFromSettings), and on confirmation stores and
// applies what it holds (StoreSettings). There is one speech interface
// here: the older one's button is never available.
class CSpeechSpell : public QWidget
{
    Q_OBJECT
public:
    explicit CSpeechSpell(QWidget* parent = nullptr);

    static QString TitleText() { return QStringLiteral("Escuchar y Ortografía"); }

    // The fields from the settings (defaults: nothing spoken, marking on,
    // the program's default voice), shown in the controls with the voices
    // listed.
    void FillFromSettings();
    // The controls' values stored in the settings and applied to the
    // program and its voice.
    void StoreSettings();
    // At start-up: the program takes its speech and marking options from
    // the settings.
    static void LoadSettings();

    void UpdateControls();
    void TakeControls();
    // A voice picked from the list becomes the default voice.
    void OnVoiceChosen(int index);
    // The speech interface chosen: its voices listed, the one in use
    // selected (or none, and then no default voice unless one has the
    // program's default name).
    void OnUseSapi5();

    bool m_bSpeakLetter = false;
    bool m_bSpeakWord = false;
    bool m_bSpeakSentence = false;
    int m_nMarkErrors = -1; // 0 marks misspelt words, 1 hides the marks
    int m_nSapi = -1;       // 1 the speech interface there is
    QString m_strVoice;

    QComboBox* m_comboVoice = nullptr;
    QCheckBox* m_checkLetter = nullptr;
    QCheckBox* m_checkWord = nullptr;
    QCheckBox* m_checkSentence = nullptr;
    QRadioButton* m_radioMark = nullptr;
    QRadioButton* m_radioHide = nullptr;
    QRadioButton* m_radioSapi4 = nullptr;
    QRadioButton* m_radioSapi5 = nullptr;

private:
    void listVoices(const QString& select);
};
