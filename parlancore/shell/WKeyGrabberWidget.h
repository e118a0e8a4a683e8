#pragma once
#include "WDialogBase.h"

// Waits for one key press and remembers the key: how a switch user's scan
// and select keys are chosen. While shown it has the keyboard to itself. A
// key held with Shift, Control, Alt or Meta is not taken (nor Meta on its
// own): the grabber goes on waiting. Escape is a key like any other. The
// key stays Qt::Key_unknown when the window is closed without one.
class WKeyGrabberWidget : public WDialogBase
{
    Q_OBJECT
public:
    explicit WKeyGrabberWidget(QWidget* parent = nullptr);
    ~WKeyGrabberWidget() override;

    int key() const { return m_key; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_key = Qt::Key_unknown;
};
