#pragma once

// The one undo macro a paragraph layout dialog gathers its changes in, so
// that undoing once takes back exactly what the dialog changed. Opened at
// the dialog's first change (or when it is built), closed by OK, closed and
// undone by Cancel, and closed anyway when the dialog goes without either,
// so the undo history is never left waiting for its end.
class WDialogMacro
{
public:
    WDialogMacro() = default;
    ~WDialogMacro();
    WDialogMacro(const WDialogMacro&) = delete;
    WDialogMacro& operator=(const WDialogMacro&) = delete;

    // Opens the macro unless it is open.
    void open();
    // Closes the macro when it is open.
    void close();
    // Closes the macro when it is open and undoes it.
    void cancel();

private:
    bool m_open = false;
};
