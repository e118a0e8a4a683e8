#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>

class WCreateDetails;
class WCursorKeeper;
class WCursorPosition;
class WCursorStyleMonitor;
class QPainter;
class WDrawable;
class WDrawableWidget;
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

    // The text caret: a thin bar at the cursor, in the widget that shows
    // the cursor's text, as long as text mode keeps the cursor.
    WDrawableWidget* caretWidget() const;
    // The caret in its widget's pixels; false when none is drawn.
    bool caretRect(QRect& rect) const;
    // Paints the caret when it lies in that widget. The text may have been
    // laid out again since the caret was last drawn: a caret found
    // elsewhere has its old and new places painted again.
    void drawCaret(QPainter& painter, WDrawableWidget* widget);
    WCursorStyleMonitor* styleMonitor() const { return m_styles; }

signals:
    void cursorMoved();
    // The cursor went into another text region (a grid cell, a frame, the
    // next page's text): from is null when the old region is gone or there
    // was none. Sent before the cursorMoved() of that move.
    void cursorChangedSubdocument(const WSubdocument* from, const WSubdocument* to);

public slots:
    // Text mode keeps the cursor; object mode takes it away.
    void handleInteractModeChange();
    void clearCursor();
    // Re-reads the styles at the cursor after a change was refused.
    void recheckStyles();

private slots:
    // Repaints where the caret was and where it is now.
    void updateCaret();
    void followSubdocument();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WCursorManager(QObject* parent);
    QPointer<WDrawableWidget> m_caretWidget;
    QRect m_caretRect;
    bool m_focusLost = false;
    WCursorKeeper* m_keeper = nullptr;
    WCursorStyleMonitor* m_styles = nullptr;
    // The text region the cursor was last seen in.
    QPointer<QObject> m_subdocument;
};
