#pragma once

#include "WSubdocument.h"

#include <QRandomGenerator>
#include <QString>

#include <functional>

class QUndoCommand;
class QUndoStack;
class WCursorPosition;
class WDocumentRange;

// A long random mix of every kind of edit the text takes (typing, deletion,
// paragraph splits, paste, formatting and qualifier changes, over
// highlights and at the cursor), then every step undone and redone: each
// state on the way back and forth must be exactly the one recorded when
// that step was on top of the stack. Keys go to the region that holds the
// cursor (on pages, the body of the page that shows it); places and ranges
// are the document's, in its master region.
class WRandomEditor
{
public:
    // `largest`: the most characters the edits let the document hold (each
    // step is compared with the whole of it). `rest` runs after each edit,
    // undo and redo: on pages, the layout and the page changes.
    WRandomEditor(WSubdocument& document, QUndoStack& stack, int largest, std::function<void()> rest = {});

    // `edits` random edits from `seed`, each kind of edit many times, then
    // every step undone and redone, checked with QTest's macros (see
    // QTest::currentTestFailed()). With `eachAtOnce` each step is also
    // undone and redone as soon as it is made, which names the first edit
    // that is not exact.
    void run(quint32 seed, int edits, bool eachAtOnce);

    // The stored document and each paragraph's layout and pictures.
    QString state() const;

private:
    int pick(int n) { return n > 0 ? int(m_random.bounded(n)) : 0; }
    WCursorPosition somewhere();
    WDocumentRange someRange();
    void key(int code, const QString& text = QString());
    void formatting(const WSubdocument::FontChange& change, bool overRange);
    int textLength() const;
    QString edit();
    void rest() const;
    static QString place(const WCursorPosition& p);
    static QString className(const QUndoCommand* command);

    WSubdocument& m_doc;
    QUndoStack& m_stack;
    const int m_largest;
    std::function<void()> m_rest;
    QRandomGenerator m_random;
};
