#pragma once
#include <QObject>
#include <QPointer>

class WCreateDetails;
class WCursorKeeper;
class WCursorPosition;
class WCursorStyleMonitor;
class WDrawable;
class WParagraph;
class WPicword;
class WSubdocument;
class WText;

// Holds the one text cursor of the application and the formatting of new
// text. While no text region holds the cursor its position is invalid and
// the requests that need one do nothing.
//
// The cursor itself is kept by a WCursorKeeper of the text engine, which
// the engine and its commands (below this layer) move; the manager provides
// its keeper to them and follows it.
class WCursorManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WCursorManager* mgr();

    ~WCursorManager() override;

    bool focusLost() const { return m_focusLost; }

    const WCursorPosition& cursorPosition() const;
    // Places the cursor (see WCursorKeeper::newCursor).
    void newCursor(const WCursorPosition& position, bool makeSureCursorOk, bool skipStyleCopy);
    void newCursor(WText* text, int index, bool makeSureCursorOk, bool skipStyleCopy);
    void refreshCursor();
    WSubdocument* cursorSubdocument() const;
    WParagraph* cursorParagraph() const;
    WPicword* cursorPicword() const;
    WText* cursorText() const;
    // The drawable typed text goes to: the text region at the cursor.
    WDrawable* firstTextInputParent() const;

    WCreateDetails createDetails() const;
    void setCreateDetails(const WCreateDetails& details);

    WCursorKeeper* keeper() const { return m_keeper; }
    WCursorStyleMonitor* styleMonitor() const { return m_styles; }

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
    WCursorKeeper* m_keeper = nullptr;
    WCursorStyleMonitor* m_styles = nullptr;
};
