#pragma once
#include <QWidget>

class CFolionneApp;
class CSymCoreView;
class QComboBox;
class QTimer;
class QToolButton;

// The text format bar, writing mode's right panel: the "Fuente" group
// (font, bold, underline, italic, shadow, the text size with a step bigger
// or smaller, the text colour), the paragraph's pictures-or-text switch,
// remembering the format for new frames, bullets and indents, the
// "Gráficos" group (picture size with its steps, picture colour) and the
// "Alineación " group (left, centre, right; content at the top, middle or
// bottom of its frame). The buttons and boxes follow the text being
// written while the program is idle: a style that is on shows its button
// pressed, a step that cannot be taken is greyed, the boxes show the
// font and sizes of the selection or of what is typed next.
class CAddToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit CAddToolbar(CFolionneApp& app, QWidget* parent = nullptr);

    QToolButton* Button(int id) const;
    QComboBox* FontList() const { return m_fontList; }
    QComboBox* TextSizeBox() const { return m_textSize; }
    QComboBox* PictureSizeBox() const { return m_pictureSize; }
    // Enables, presses and greys each button by its rule; the boxes show
    // the reference text's font and sizes (not while one is being typed
    // into).
    void UpdateButtons();
    // Carries out a button's command when its rule lets it act.
    void OnButton(int id);
    // A font chosen in the list; a size chosen in a box's list or typed
    // into it (the picture size refused over 200 mm).
    void OnFontChosen(const QString& face);
    void OnTextSize(const QString& text);
    void OnPictureSize(const QString& text);
    // A colour chosen for the text or the pictures (0x00BBGGRR).
    void OnTextColour(int colour);
    void OnPictureColour(int colour);

    // The fonts the list offers: the system's, sorted without regard to
    // case, each once.
    static QStringList FontNames();

private:
    QToolButton* addButton(int id, const QString& picture, const QString& tip, QSize size = QSize(40, 40));
    QComboBox* sizeBox(const QStringList& sizes);
    void fillFonts();
    void showStep(QToolButton* button, bool enabled, bool atEnd);
    void placeCaret();
    CSymCoreView* view() const;

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
    QComboBox* m_fontList = nullptr;
    QComboBox* m_textSize = nullptr;
    QComboBox* m_pictureSize = nullptr;
    QTimer* m_pIdle;
    bool m_bFontsFilled = false;
};
