#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class WAbstractSubdocument;
class WDocumentRange;
class WDocumentSynchroniser;
class WDrawable;

// The GUI's access to the text highlight, which each document keeps in its
// synchroniser: read as pieces of uniform formatting for the formatting
// actions, cleared, and extended by mouse drags.
//
// The pieces are plain values (positions, not drawables), so a caller
// owns what it is given and nothing has to be deleted later.
class WHighlightManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WHighlightManager* mgr();

    ~WHighlightManager() override;

    // The highlight of the text region (the cursor's when null) cut into
    // pieces within which font, symbol height, colour mode and symbol
    // display do not change, in document order; empty without a highlight.
    QList<WDocumentRange> getHighlight(WAbstractSubdocument* subdocument = nullptr) const;
    // The same cut of any range.
    static QList<WDocumentRange> splitRange(const WDocumentRange& range);

    // A drag from a run or picword at a character: every update makes the
    // highlight run from the start to the new end (start first); the end
    // of the drag leaves the highlight as it is.
    void startDrag(WDocumentSynchroniser* synchroniser, WDrawable* drawable, int index);
    void updateDrag(WDrawable* drawable, int index);
    void endDrag();
    bool isDragging() const { return !m_dragStart.isNull(); }

signals:
    void highlightChanged();

public slots:
    void clearHighlight();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WHighlightManager(QObject* parent);

    QPointer<WDocumentSynchroniser> m_synchroniser;
    QPointer<WDrawable> m_dragStart;
    QPointer<WDrawable> m_dragEnd;
    int m_dragStartIndex = 0;
    int m_dragEndIndex = 0;
};
