#pragma once
#include <QString>
#include <QWidget>

class CFolionneApp;
class CSubDocument;
class QComboBox;
class QTimer;
class QToolButton;

// The speech and spelling bar beside the standard bar in writing mode:
// speak the sentence at the caret, repeat the last text heard, the
// spelling check, F11 (the text of the picture at the caret) and the list
// of voices. The buttons act on the text being written in an ordinary
// frame (not a line, picture, group or table) and do nothing while the
// graphic colours palette is open; their state follows the program while
// it is idle. The button set hides the spelling check from "Elemental" on
// and F11 from "Básica" on.
class CSpchSpellToolbar : public QWidget
{
    Q_OBJECT
public:
    enum Id { Speak = 1384, Repeat = 1385, Spell = 1386, F11 = 1387, Voices = 1388 };

    explicit CSpchSpellToolbar(CFolionneApp& app, QWidget* parent = nullptr);

    QToolButton* Button(int id) const;
    QComboBox* VoiceList() const { return m_pVoices; }
    // Each button enabled, and shown, by its rule.
    void UpdateButtons();
    void OnButton(int id);
    // The voices listed (once; the speech synthesiser starts then), the one
    // in use selected.
    void FillVoices();
    // A voice picked from the list becomes the one in use.
    void OnVoiceChosen(int index);
    // The text the program's voice last spoke, which "repeat" speaks again.
    QString LastSpoken() const { return m_strLastSpoken; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The text being written, when the bar's buttons may act on it.
    CSubDocument* editTarget() const;
    bool paletteOpen() const;

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
    QComboBox* m_pVoices = nullptr;
    QTimer* m_pIdle = nullptr;
    bool m_bVoicesListed = false;
    QString m_strLastSpoken;
};
