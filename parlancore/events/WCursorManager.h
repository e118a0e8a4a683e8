#pragma once
#include <QObject>

// Holds the one text cursor of the application and the formatting of new
// text. While no text region holds the cursor its position is invalid and
// the requests that need one do nothing.
class WCursorManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WCursorManager* mgr();

    ~WCursorManager() override;

    bool focusLost() const { return m_focusLost; }

signals:
    void cursorMoved();

public slots:
    // Text mode keeps the cursor; object mode takes it away.
    void handleInteractModeChange();
    void clearCursor();
    // Re-reads the styles at the cursor after a change was refused.
    void recheckStyles();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WCursorManager(QObject* parent);
    bool m_focusLost = false;
};
