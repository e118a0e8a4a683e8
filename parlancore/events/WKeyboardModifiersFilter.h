#pragma once
#include "WAbstractSpecialInputFilter.h"

// Tracks Shift, Ctrl and Alt from the key events themselves, so a flag left
// set by a release the program never saw is put right by the next press.
// It never consumes.
class WKeyboardModifiersFilter : public WAbstractSpecialInputFilter
{
    Q_OBJECT
public:
    explicit WKeyboardModifiersFilter(QObject* parent = nullptr);
    ~WKeyboardModifiersFilter() override;

    bool keyPressEvent(QKeyEvent* event) override;
    bool keyReleaseEvent(QKeyEvent* event) override;

    bool ctrlPressed() const { return m_ctrl; }
    bool altPressed() const { return m_alt; }
    bool shiftPressed() const { return m_shift; }

public slots:
    void clearModifiers();

private:
    bool m_ctrl = false;
    bool m_alt = false;
    bool m_shift = false;
};
