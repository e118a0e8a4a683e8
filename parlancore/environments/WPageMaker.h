#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>

class WAbstractSubdocument;
class WDesktop;
class WDocumentReconstructor;
class WDrawable;
class WPage;
class WSubdocument;
class QTimer;

// Lets a document's text run on from page to page. The master text region
// is the body of the first page; every further page gets a body of its
// own that shows the same document from where the page before it broke.
// When the text of the last page no longer fits, a page is added with its
// body; when the text ends on an earlier page, the pages after it go.
// Pages are made and removed on the next turn of the event loop, never
// inside a layout pass. In continuous layout there is one page, as high as
// the text.
//
// The cursor is kept in the body that shows its word: after an edit or a
// move that leaves it in a body where its word is hidden (past that page's
// foot, or before its start), it goes to the same place of the body that
// shows it.
//
// Made by the word processor's text body for its desktop; lives as long as
// the master region.
class WPageMaker : public QObject
{
    Q_OBJECT
public:
    WPageMaker(WDesktop* desktop, WSubdocument* master);
    ~WPageMaker() override;

    // The page maker of a master region; null when it has none.
    static WPageMaker* of(const WSubdocument* master);

    WSubdocument* master() const { return m_master; }
    // The body of page `page` (the master for page 0); null without one.
    WSubdocument* pageBody(int page) const;
    // The page whose body shows the character at (paragraph, character)
    // of the document; -1 when no page does.
    int pageShowing(int paragraph, int character) const;
    // The page whose body holds the cursor; -1 when the cursor is not in
    // this document.
    int cursorPage() const;
    // Puts the cursor on the first word page `page` shows; false when the
    // page has no body or shows nothing.
    bool cursorToPage(int page);
    // Makes the words of page `page` again if its body had dropped them
    // (see keepWordsNear); false when it could not now (a layout is under
    // way).
    bool wakePage(int page);
    // Pages further than this from every page on screen (and from the
    // cursor's) drop their words until they come near again.
    static constexpr int kPagesKeptAround = 2;

private slots:
    void documentOverflowed(int region);
    void documentUnderflowed(int region);
    void pagesRedundant(int first, int count);
    void viewModeChanged(int mode);
    void lengthChanged(int height);
    void pagesChanged();
    void followCursor();
    void bodyGone();
    void bodyResized();
    // Pages that came on screen make their words again at once, the pages
    // kept around them one a turn afterwards (wakeNearPages); pages far
    // from it drop theirs in a deferred pass (dropFarWords).
    void keepWordsNear();
    // The same at a move of the cursor, unless a layout pass is asked for
    // or under way (its end looks again).
    void cursorMovedNear();
    void wakeNearPages();
    void dropFarWords();

private:
    void fitBody(WSubdocument* body, WPage* page) const;
    void watchSize(WSubdocument* body);
    // The page hand-off: the cursor goes to the same place (paragraph,
    // character) of another region of the document. Unless `follow`, the
    // move is the page maker's own and is not followed again; a place
    // handed to the master is followed on to the page that shows it.
    void handCursor(WAbstractSubdocument* region, int paragraph, int character, bool follow);
    // The body of the page holding the cursor makes the words of the
    // paragraphs at its page's edges (WSubdocument::wakePageEdges), at
    // the next turn (wakeCursorPageNow).
    void wakeCursorPage() const;
    void wakeCursorPageNow();
    WDocumentReconstructor* flow() const;
    // The pages that keep their words: those on screen and the cursor's,
    // with kPagesKeptAround pages either side; `onScreen`, if given, gets the
    // pages on screen. Empty with `all` set when every page keeps them (no
    // view on screen, continuous layout).
    QList<bool> pagesNear(bool& all, QList<bool>* onScreen = nullptr) const;
    // The viewport's area the pages are seen in, or none while no view is
    // on screen (not shown yet, or of no size).
    WDrawable* seenArea() const;
    // Whether an edit's own layout pass lays out the page, which would
    // start at that paragraph and picword: while no view on screen tells,
    // when it is on screen, and when the cursor lies there or later (the
    // page it is on is laid out before it is followed there).
    bool pageWantedNow(int page, int paragraph, int picword) const;
    // Whether the text cursor, in this document, lies at or after the place
    // a page starts at: the page, or one after it, holds it.
    bool cursorAtOrAfter(int paragraph, int picword) const;
    // Adds the page after the region's, whose text overflows it, with its
    // body; false when there is nothing to add.
    bool addPageAfter(int region);
    // Wakes the dropped page that shows the word, if any.
    bool wakePageHolding(int paragraph, int picword);
    // The later page that dropped its words and showed that word; -1 if none.
    int droppedPageHolding(int paragraph, int picword) const;

    QPointer<WDesktop> m_desktop;
    QPointer<WSubdocument> m_master;
    bool m_following = false;
    // Where the cursor was last seen in this document.
    bool m_cursorHere = false;
    int m_cursorParagraph = 0;
    int m_cursorCharacter = 0;
    // The page cursorPage found the cursor on last.
    mutable int m_cursorPageSeen = -1;
    // The size each body was last laid out for: a body moved with its page
    // needs no new layout, one given new margins does.
    QHash<const QObject*, QSize> m_laidOutSizes;
    // The body each page was last found to hold (see pageBody).
    mutable QHash<const WPage*, QPointer<WSubdocument>> m_bodies;
    QTimer* m_dropTimer = nullptr;
    QTimer* m_wakeTimer = nullptr;
    QTimer* m_edgeTimer = nullptr;
    bool m_droppedSinceRelease = false;
    // Set while keepWordsNear wakes pages: the passes that wake them end
    // by asking it again, which then returns.
    bool m_keepingNear = false;
};
