#pragma once
#include "WCursorPosition.h"

#include <QList>
#include <QMetaType>
#include <QPointer>

class WDrawable;

// A stretch of a document between two cursor positions: the highlight, the
// range a command deletes or a retext works on. It keeps positions, not
// drawables, so it survives the rebuilding of picwords and runs. Its ends
// can be given and read as a picword with an offset into it, or as a text
// run with an offset into the run.
class WDocumentRange
{
public:
    WDocumentRange() = default;
    WDocumentRange(const WCursorPosition& start, const WCursorPosition& end);
    // Each end a WPicword or a WText with an offset into it.
    WDocumentRange(WDrawable* startDrawable, WDrawable* endDrawable, int startIndex, int endIndex);

    const WCursorPosition& start() const { return m_start; }
    const WCursorPosition& end() const { return m_end; }
    void setStart(const WCursorPosition& p) { m_start = p; }
    void setEnd(const WCursorPosition& p) { m_end = p; }

    WDrawable* startDrawable() const;
    WDrawable* endDrawable() const;
    int startIndex() const;
    int endIndex() const;
    int startIndexChar() const { return m_start.indexIntoPicword(); }
    int endIndexChar() const { return m_end.indexIntoPicword(); }
    void setStartDrawable(WDrawable* drawable, int index);
    void setEndDrawable(WDrawable* drawable, int index);

    bool isValid() const { return m_start.isValid() && m_end.isValid(); }
    bool isEmpty() const { return m_start == m_end; }
    bool isBackwards() const { return m_end < m_start; }
    void swap();
    // The same range with its start first.
    WDocumentRange normalised() const;
    // The run or picword lies (at least partly) between the ends.
    bool containsDrawable(const WDrawable* drawable) const;
    void refreshCachedCursor();

    bool operator==(const WDocumentRange& other) const
    {
        return m_start == other.m_start && m_end == other.m_end;
    }
    bool operator!=(const WDocumentRange& other) const { return !(*this == other); }

private:
    static WCursorPosition place(WDrawable* drawable, int index, bool* picwordEnd);

    WCursorPosition m_start;
    WCursorPosition m_end;
    bool m_picwordEnds = false;
};

Q_DECLARE_METATYPE(WDocumentRange)
