#pragma once
// The shared fixture of the page tests: a word processor document in its
// window, with its own undo stack, and the checks that its text runs on
// from page to page as it should.
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDrawableServices.h"
#include "WEnvironment.h"
#include "WPageMaker.h"
#include "WServiceRegistry.h"
#include "WUndoCommand.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>
#include <memory>

class WSubdocument;

// A word of the document: its paragraph and its picword there.
using Word = QPair<int, int>;

// Commands go onto the test's own undo stack, which runs them; the
// interaction mode is text.
class PageFlowServices : public WDrawableServices
{
public:
    PageFlowServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~PageFlowServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    // Pushed as the program pushes them.
    void action(QUndoCommand* command) override { WUndoCommand::push(stack, command); }
    void macroBegin(const QString& text) override { stack.beginMacro(text); }
    void macroEnd() override { stack.endMacro(); }
    int interactMode() const override { return 1; }
    bool hasWorkspace() const override { return true; }
    bool shiftPressed() const override { return shift; }

    QUndoStack stack;
    bool shift = false;
};

// A word processor document whose text runs on from page to page: pages
// with their own bodies are added as the text grows and removed as it
// shrinks, each page shows the text from where the page before it broke,
// and the cursor stays on the page that shows its word. The test classes
// of the pages derive from it.
class WPageFlowFixture : public QObject
{
protected:
    // A new document in a new window before each test, gone after it.
    void setUpDocument();
    void tearDownDocument();

    std::unique_ptr<PageFlowServices> m_services;
    std::unique_ptr<WEnvironment> m_environment;
    QTemporaryDir m_tmp;
    mutable QPointer<WSubdocument> m_master;

    WDesktop* desktop() const { return m_environment->documentWidget()->desktop(); }

    // Looked up once per document: the look-up walks the whole desktop.
    WSubdocument* master() const;

    WPageMaker* maker() const { return WPageMaker::of(master()); }

    int pages() const { return desktop()->pageCount(); }

    // Runs the layout passes and the page changes they ask for until the
    // document is still (a long document's later pages are laid out over
    // several turns of the event loop).
    void settle();

    // The words the document's regions let go that are still to be
    // deleted (a few each turn).
    int wordsBeingDeleted() const;

    // Paragraphs of numbered words ("p3w17"), put in as a loaded text is;
    // with `perSentence`, in sentences of that many words (the last one
    // shorter), else in one.
    void setText(int paragraphs, int words, int perSentence = 0);
    // The same, each paragraph of its own number of words; those of a
    // paragraph that `texts` gives a word for are that word, unnumbered.
    void setParagraphs(const QList<int>& words, int perSentence = 0, const QStringList& texts = {});

    // Keys to the region holding the cursor, as the program sends them:
    // letters and spaces typed, "<" Backspace, "^" Return.
    void press(const QString& keys);

    void cursorToEnd();

    // The words each page's body shows, in order.
    QList<QList<Word>> shownPerPage() const;

    // Every word is shown once, on one page, in document order, within its
    // page's text area; every page has a body and shows something.
    void checkFlow();

    // A later page's body makes the words of the paragraphs its page shows,
    // and of the one just before and just after them (and keeps those of
    // the cursor's paragraph until the cursor has gone); no others. With
    // `firstPage` the first page's body (the master) too: it leaves the
    // words of the other paragraphs pending, and those made on demand
    // since its last layout (by a look at the document's text, as the
    // tests' own checks take) go at its next one.
    void checkOwnWordsOnly(bool firstPage = false);

    // Each region's words lead to the document's word at their place: the
    // path the region keeps for a picword, and the index the picword
    // tracks, both reach a word of its text.
    void checkWordsKnowTheirPlace();

    // Undoes the last step, then redoes it: each gives back exactly the
    // document `before` and `after` it (as saved), every word shown once
    // in order and leading to its place, and `alsoCheck` holds each time.
    void checkUndoAndRedo(const QString& before, const QString& after,
                          const std::function<void()>& alsoCheck = {});

    // The first page after the first whose text starts with a paragraph.
    int pageStartingAParagraph() const;

    // The first paragraph that starts on page `page` of `perPage` (on page
    // 1 its second); -1 when none does.
    static int firstParagraphStartingOn(const QList<QList<Word>>& perPage, int page);

    // The text of the words each page shows, in order (made again on pages
    // that had dropped them).
    QList<QStringList> textPerPage() const;

    // Where each page breaks, as the layout keeps it.
    QList<QPair<int, int>> breaks() const;

    // The picwords page `page`'s body holds.
    int picwordsHeld(int page) const;

    // The document shown in its window, scrolled to the top of page `page`.
    void showAt(int page);

    // Every page laid out again from its start, whatever it kept.
    void layOutAllAgain();

    // A key that moves the cursor, as the program sends it.
    void key(int code);

    // The document as saved: its words, readings and formatting.
    QString documentXml() const;

    // Saves the document under `fileName` in the test's folder and opens
    // it in a new environment, as a person would after closing it. Empty
    // when done, else what went wrong.
    QString saveAndReopen(const QString& fileName);

    // The text of the document, paragraphs joined by "|".
    QString text() const;
};
