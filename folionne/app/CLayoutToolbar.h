#pragma once
#include <QWidget>

class CFolionneApp;
class QToolButton;

// The layout bar, beside the standard bar in design mode: the graphic
// colours palette and turning the selected picture or text frame with the
// mouse (pressed while the page is in rotate mode).
class CLayoutToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutToolbar(CFolionneApp& app, QWidget* parent = nullptr);

    QToolButton* Button(int id) const;
    // Rotate mode for the selected frame, or out of it. A master element,
    // a line and a group holding a turned frame or a line are refused with
    // their message; a frame locked in place or content silently.
    void OnRotate();
    void UpdateButtons();

private:
    QToolButton* addButton(int id, const QString& picture, const QString& tip);

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
};
