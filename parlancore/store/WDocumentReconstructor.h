#pragma once
#include "WLaidLine.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>

#include <functional>

class QTimer;
class WAbstractSubdocument;
class WDocumentSynchroniser;
class WParagraph;
class WPicword;

// Decides when the views of one document are laid out again. Paragraphs
// and picwords report changes; the reports are collected and one queued
// pass later the changed picwords are rebuilt and every view is laid out in
// flow order, each from where the previous one overflowed. Paragraphs that
// did not change since the last pass are not broken into lines again.
class WDocumentReconstructor : public QObject
{
    Q_OBJECT
public:
    explicit WDocumentReconstructor(WDocumentSynchroniser* synchroniser);
    ~WDocumentReconstructor() override;

    bool isPending() const { return m_pending; }
    bool isReconstructing() const { return m_reconstructing; }
    bool isDisabled() const { return m_disabled; }
    // Passes run so far (for measurements and tests).
    int passCount() const { return m_passes; }

    void storeParagraphOverflow(WParagraph* paragraph, int first, int overflow);
    void removeParagraphOverflow(WParagraph* paragraph);
    bool paragraphOverflowChanged(WParagraph* paragraph, int first, int overflow) const;
    // The view and paragraph that show picword iPicword of master paragraph
    // iParagraph; false when none does.
    bool containersForPicword(int iPicword, int iParagraph, WParagraph*& paragraph,
                              WAbstractSubdocument*& subdocument) const;
    QPair<int, int> subdocumentOverflow(WAbstractSubdocument* view) const;
    // Whether the paragraph is taken as laid out in the view.
    bool isClean(WAbstractSubdocument* view, WParagraph* paragraph) const;
    // Takes paragraphs as laid out in the view until they are reported
    // changed (a page that dropped its words keeps its break while the
    // master's paragraphs it showed stay as they were).
    void keepClean(WAbstractSubdocument* view, const QList<WParagraph*>& paragraphs);
    // A paragraph object another region takes over whole from the view
    // `from`, in the place of `replaced` there (null: none): no view takes
    // it as laid out any more, and it keeps the lines kept for the master's
    // paragraph it replaces.
    void paragraphTakenOver(WParagraph* paragraph, const WAbstractSubdocument* from, const WParagraph* replaced);

    // The lines of a master paragraph as a page's body laid out its copy
    // of it, kept until the master reports the paragraph changed or its
    // symbols change: a page that dropped its words finds where it breaks
    // from them when its start moves, without making its words.
    struct KeptLines
    {
        int width = -1;
        int picwords = 0;
        // The text height the gap under the paragraph follows (-1: not
        // laid out to its end yet).
        int gapTextHeight = -1;
        // By the picword each starts at.
        QHash<int, WLaidLine> lines;
    };
    // Keeps the lines `laidOut` (master's paragraph `master` as a region
    // showed it) made at its last layout at that width.
    void keepLines(const WParagraph* master, const WParagraph& laidOut, int width);
    // The lines kept for the paragraph at that width; null when none are.
    const KeptLines* keptLines(const WParagraph* master, int width) const;
    // Forgets the kept lines of the paragraph that start at picwords
    // [from, to) (to -1: to its end), as one page laid them out: those of
    // the pages before and after it that show the rest of a long paragraph
    // stand for those pages' own layouts.
    void forgetLines(const WParagraph* master, int from = 0, int to = -1);
    void forgetAllLines() { m_lines.clear(); }

    // Whether an edit's own pass lays out the page `page` (counted from 0),
    // which would start at that paragraph and picword: one nobody sees now
    // (off the screen, not holding the cursor) is left to the passes after
    // it. Without it, or while it answers yes, an edit's pass lays out the
    // page it changed and the two after it.
    using PageWanted = std::function<bool(int page, int paragraph, int picword)>;
    void setPageWanted(PageWanted wanted) { m_pageWanted = std::move(wanted); }

    // The layout width of a text region that fits its frame (a grid cell's
    // text): the one whose shape comes nearest the frame's; -1 without a
    // frame. Lays the region out while it looks.
    static int fitWidth(WAbstractSubdocument* view);
    // Places a framed text region in its frame's space, centred; with scale
    // the layout's size is scaled into that space keeping its shape.
    static void fitSubdocumentInFrame(WAbstractSubdocument* view, int width, int height, bool scale);

signals:
    void reconstructionRequired();
    void reconstructionComplete();
    void documentOverflowed(int iSubdocument, int iParagraph, int iPicword);
    void documentUnderflowed(int iSubdocument);
    // The pages of views [iSubdocument, iSubdocument + count) are no longer
    // needed: the text that came after them now starts where they did (a
    // range of pages was deleted). Those views were left as they were.
    void pagesRedundant(int iSubdocument, int count);

public slots:
    void paragraphModified();
    void picwordModified();
    // Marks a paragraph changed directly (a paragraph reporting through its
    // modified signal is marked through paragraphModified).
    void markParagraphModified(WParagraph* paragraph);
    void requestReconstruct();
    void subdocumentDestroyed(QObject* o);
    void paragraphDestroyed(QObject* o);
    void clearCleanParagraphList(WAbstractSubdocument* subdocument);
    void clearOverflowIndices();
    void setDisabled(bool disable) { m_disabled = disable; }
    // Runs a pending pass now instead of on the next turn of the event loop.
    void reconstructNow() { reconstruct(); }

protected slots:
    void reconstruct();

private:
    QList<WAbstractSubdocument*> viewsInOrder() const;
    // Whether keys wait in the queue of the document's window.
    bool keysWaiting() const;
    // Ends a pass that changed a view's sizing; the pass runs again.
    void endEarly();

    // Keyed by the views and paragraphs as objects: a key is only compared,
    // never used as the view or paragraph, so it can be taken out when the
    // object is destroyed (by then no longer a view or a paragraph).
    QHash<const QObject*, QPair<int, int>> m_subdocumentOverflow;
    QHash<const QObject*, QPair<int, int>> m_paragraphOverflow;
    // A view's paragraphs laid out since they last changed, guarded (one
    // deleted since drops out), and the same as a set: a pass hands a view
    // the set as it is, and keeps both as they are while the view lays out
    // none of them again (most pages of a long document at most passes).
    struct CleanParagraphs
    {
        QHash<WParagraph*, QPointer<WParagraph>> guarded;
        QSet<WParagraph*> set;
        // WParagraph::destroyedCount() when `guarded` last held no null
        // entry: while no paragraph goes, a pass does not look at each
        // entry again (every paragraph of the pages before an edit's,
        // which each pass goes over, on page 50 of a long document).
        quint64 checkedAt = ~quint64(0);
    };
    QHash<const QObject*, CleanParagraphs> m_clean;
    QHash<WPicword*, QPointer<WPicword>> m_modifiedPicwords;
    QHash<const QObject*, KeptLines> m_lines;
    QPointer<WDocumentSynchroniser> m_synchroniser;
    bool m_pending = false;
    bool m_reconstructing = false;
    bool m_disabled = false;
    // The pending pass goes on where the last one was cut (no edit since).
    bool m_continuing = false;
    // Runs a pass that goes on where the last was cut, in a turn of the
    // event loop of its own.
    QTimer* m_continueTimer = nullptr;
    int m_passes = 0;
    PageWanted m_pageWanted;
};
