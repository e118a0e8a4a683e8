#pragma once
#include "WCreateDetails.h"
#include "WCursorPosition.h"

#include <QObject>

class QRect;
class WDrawable;
class WParagraph;
class WPicword;
class WSubdocument;
class WText;

// The one text cursor of the program and the formatting new text gets. The
// text engine and its commands move it; the cursor manager of the GUI
// provides its own keeper through the service registry and follows it.
// Programs without one (tools, tests) share a keeper made on first use.
class WCursorKeeper : public QObject
{
    Q_OBJECT
public:
    explicit WCursorKeeper(QObject* parent = nullptr);
    ~WCursorKeeper() override;

    // The provided keeper, else the shared one.
    static WCursorKeeper* current();

    const WCursorPosition& cursorPosition() const { return m_position; }
    bool isValid() const { return m_position.isValid(); }
    // Places the cursor. makeSureCursorOk keeps it inside its paragraph;
    // unless skipStyleCopy, the creation details are taken from the run at
    // the new place.
    void newCursor(const WCursorPosition& position, bool makeSureCursorOk = true, bool skipStyleCopy = true);
    void newCursor(WText* text, int index, bool makeSureCursorOk = true, bool skipStyleCopy = true);
    void clearCursor();
    // Drops what was found at the place after the text was rebuilt.
    void refreshCursor() { m_position.clearCache(); }

    WSubdocument* cursorSubdocument() const;
    WParagraph* cursorParagraph() const { return m_position.paragraph(); }
    WPicword* cursorPicword() const { return m_position.picword(); }
    WText* cursorText() const { return m_position.text(); }
    // Where the text cursor stands, for a view that keeps it in sight: the
    // drawable it is in (its picword, else its text, else its paragraph)
    // and that drawable's own rectangle. False when there is none or it is
    // hidden.
    bool cursorGeometry(QRect& rect, WDrawable*& drawable) const;

    // The formatting of new text (the program-wide current details).
    WCreateDetails createDetails() const { return WCreateDetails::current(); }
    void setCreateDetails(const WCreateDetails& details);

signals:
    void cursorMoved();
    void createDetailsChanged();

private:
    WCursorPosition m_position;
};
