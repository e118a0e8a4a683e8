#pragma once
#include <QWidget>

class CFolionneApp;
class QTimer;
class QToolButton;

// The standard bar along the top of the main window: new, open, save |
// print | cut, copy, paste, duplicate | undo, redo | the right panel on or
// off | the picture colours palette, colour view, skin tone. Most buttons
// pass their command on to the program, the document or the page view;
// the bar decides when they act (its update follows the program while
// idle).
class CStdToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit CStdToolbar(CFolionneApp& app, QWidget* parent = nullptr);

    QToolButton* Button(int id) const;
    // Enables each button by its rule.
    void UpdateButtons();
    // Carries out a button's command when its rule lets it act.
    void OnButton(int id);

private:
    // A document's page view exists and has a text being edited (the page
    // level counts as one).
    bool documentActive() const;
    void toggleRightPanel();
    void nextSkinTone();
    QToolButton* addButton(int id, const QString& tip, int icon);

    CFolionneApp& m_app;
    QList<QToolButton*> m_buttons;
    QTimer* m_pIdle;
};
