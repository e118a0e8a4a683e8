#pragma once

class QString;

// A short message the user sees about the work in hand (the main window's
// status bar). The GUI's main window manager provides one through the
// service registry; lower layers tell through it, and without one (tools,
// tests) nothing is shown.
class WStatusLine
{
public:
    virtual ~WStatusLine() = default;
    // Shows the text until it is cleared or another replaces it.
    virtual void showStatus(const QString& text) = 0;
    // Clears the line when it still shows this text (another message
    // shown since stays).
    virtual void clearStatus(const QString& text) = 0;
};
