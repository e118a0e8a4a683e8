/*
 * Drives a document through a seeded random series of edits and proves that the undo stack can
 * retrace it exactly. run() calls edit() repeatedly and files the resulting state() under the
 * stack's index, so each index maps to the text and layout that belong to it. It then undoes down
 * to the start and redoes to the top, comparing at each index. The rest callback follows each
 * edit, undo and redo before the state is read, because layout that is still pending would make
 * equal documents look different.
 */
#include "WRandomEditor.h"

#include "WEditorFixture.h"

#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WUndoCommand.h"

#include <QColor>
#include <QHash>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QUndoStack>

WRandomEditor::WRandomEditor(WSubdocument& document, QUndoStack& stack, int largest, std::function<void()> rest)
    : m_doc(document), m_stack(stack), m_largest(largest), m_rest(std::move(rest))
{
}

// A paragraph of length n has n + 1 cursor places, the last one after its final character, and
// pick() excludes its upper bound; length 3 gives 0 to 3.
WCursorPosition WRandomEditor::somewhere()
{
    const int p = pick(int(m_doc.listParagraphs().size()));
    return WCursorPosition(&m_doc, p, pick(m_doc.paragraphLength(p) + 1));
}

// The two ends are drawn independently, so they may come out reversed, which is put right here, or
// equal. Callers have to cope with an empty range.
WDocumentRange WRandomEditor::someRange()
{
    WDocumentRange r(somewhere(), somewhere());
    if (r.isBackwards())
        r.swap();
    return r;
}

QString WRandomEditor::place(const WCursorPosition& p)
{
    return QStringLiteral("%1:%2").arg(p.paraIndex()).arg(p.cursorParaIndex());
}

QString WRandomEditor::className(const QUndoCommand* command)
{
    const auto* own = dynamic_cast<const WUndoCommand*>(command);
    return own ? own->className() : QStringLiteral("a step of several commands");
}

void WRandomEditor::key(int code, const QString& text)
{
    // With no region holding the cursor, the key goes to the document itself.
    WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
    (region ? region : &m_doc)->inputText(text, code);
}

QString WRandomEditor::state() const
{
    return documentXml(m_doc) + paragraphLayouts(m_doc);
}

void WRandomEditor::rest() const
{
    if (m_rest)
        m_rest();
}

void WRandomEditor::formatting(const WSubdocument::FontChange& change, bool overRange)
{
    // Without overRange the default range is not valid, so the change is made at a fresh cursor; a
    // random range that turns out empty takes the same path.
    const WDocumentRange r = overRange ? someRange() : WDocumentRange();
    if (r.isValid() && !r.isEmpty())
        m_doc.setHighlightedRange(r);
    else
        WCursorKeeper::current()->newCursor(somewhere(), true, true);
    m_doc.changeFormatting(change);
    // Drops the highlight so that the next key does not act on it.
    m_doc.setHighlightedRange(WDocumentRange());
}

// Counts one extra for each paragraph, so breaks use up the limit too: "ab" and "c" make 3 + 2 =
// 5.
int WRandomEditor::textLength() const
{
    int n = 0;
    for (int p = 0; p < m_doc.listParagraphs().size(); ++p)
        n += m_doc.paragraphLength(p) + 1;
    return n;
}

// One random edit; its name goes into the log. The document is kept
// small (each step is checked against the whole of it): past the
// bound a key that would type a letter is a Backspace instead.
QString WRandomEditor::edit()
{
    // The bounds below split 0 to 99 into percentages: 40 typing, 8 backspace, 5 delete, 5 return,
    // 8 cursor moves, 5 deleting a highlight, 9 paste, 10 formatting and 10 qualifiers.
    int kind = pick(100);
    if (kind < 40 && textLength() > m_largest)
        kind = 40;
    if (kind < 40) {
        // Four of the nine characters are spaces, which keeps words short and makes edits at word
        // boundaries common.
        const QString letters = QStringLiteral("abcde    ");
        const QString c(letters.at(pick(int(letters.size()))));
        key(c.at(0).unicode(), c);
        return c == QLatin1String(" ") ? QStringLiteral("space") : c;
    }
    if (kind < 48) {
        key(WSubdocument::KeyBackspace);
        return QStringLiteral("backspace");
    }
    if (kind < 53) {
        key(WSubdocument::KeyDelete);
        return QStringLiteral("delete");
    }
    if (kind < 58) {
        key(WSubdocument::KeyReturn, QStringLiteral("\r"));
        return QStringLiteral("return");
    }
    if (kind < 66) {
        static const int moves[] = {WSubdocument::KeyLeft, WSubdocument::KeyRight, WSubdocument::KeyUp,
                                    WSubdocument::KeyDown, WSubdocument::KeyHome, WSubdocument::KeyEnd};
        if (pick(3) == 0) {
            WCursorKeeper::current()->newCursor(somewhere(), true, true);
            return QStringLiteral("click");
        }
        key(moves[pick(6)]);
        return QStringLiteral("move");
    }
    if (kind < 71) {
        const WDocumentRange r = someRange();
        // Nothing was edited, so the stack stays as it was; the name returned is not among the
        // kinds that run() requires.
        if (r.isEmpty())
            return QStringLiteral("nothing highlighted");
        m_doc.setHighlightedRange(r);
        key(WSubdocument::KeyDelete);
        m_doc.setHighlightedRange(WDocumentRange());
        return QStringLiteral("delete highlight");
    }
    if (kind < 80) {
        QMimeData data;
        const WDocumentRange copied = someRange();
        if (copied.isEmpty() || !m_doc.copyRange(copied, data))
            return QStringLiteral("nothing copied");
        // Over a highlight or at a place.
        const WDocumentRange over = someRange();
        QString where;
        if (pick(2) == 0 && !over.isEmpty()) {
            m_doc.setHighlightedRange(over);
            where = QStringLiteral(" over ") + place(over.start()) + QLatin1Char('-') + place(over.end());
        } else {
            WCursorKeeper::current()->newCursor(somewhere(), true, true);
            where = QStringLiteral(" at ") + place(WCursorKeeper::current()->cursorPosition());
        }
        m_doc.paste(&data);
        m_doc.setHighlightedRange(WDocumentRange());
        // The places make the log useful, as in "paste 0:1-0:4 at 1:2"; run() keeps only the first
        // word when it counts kinds.
        return QStringLiteral("paste ") + place(copied.start()) + QLatin1Char('-') + place(copied.end()) + where;
    }
    WSubdocument::FontChange change;
    if (kind < 90) {
        switch (pick(5)) {
        case 0: change.weight = pick(2) ? 75 : 50; break;
        case 1: change.italic = pick(2); break;
        case 2: change.underline = pick(2); break;
        // Gives even sizes from 10 to 24.
        case 3: change.size = 10 + 2 * pick(8); break;
        default: change.colour = QColor::fromHsv(pick(360), 200, 200); break;
        }
        // Two times in three the change is aimed at a range, otherwise at the cursor.
        formatting(change, pick(3) != 0);
        return QStringLiteral("formatting");
    }
    switch (pick(6)) {
    case 0: change.plurals = pick(2); break;
    case 1: change.tense = pick(2); break;
    case 2: change.erEst = pick(2); break;
    case 3: change.pronouns = pick(2); break;
    case 4: change.dims = pick(2); break;
    default: change.demos = pick(2); break;
    }
    formatting(change, pick(3) != 0);
    return QStringLiteral("qualifier");
}

void WRandomEditor::run(quint32 seed, int edits, bool eachAtOnce)
{
    // RANDOM_EDITS_SEED set: that seed instead, to try other mixes.
    if (qEnvironmentVariableIsSet("RANDOM_EDITS_SEED"))
        seed = quint32(qEnvironmentVariableIntValue("RANDOM_EDITS_SEED"));
    m_random.seed(seed);
    QHash<int, QString> states;
    QHash<int, QString> logs;
    // The walk back ends at index 0, so the stack must be empty when run() starts, or this entry
    // would not describe that index.
    states.insert(0, state());
    QStringList log;
    // RANDOM_EDITS_DEBUG set: every row undoes and redoes each step at
    // once, which names the first edit that is not exact.
    eachAtOnce = eachAtOnce || qEnvironmentVariableIsSet("RANDOM_EDITS_DEBUG");
    // Every kind of edit is made, many times, on a document of several
    // paragraphs.
    QHash<QString, int> kinds;
    int mostParagraphs = 0;
    for (int i = 0; i < edits; ++i) {
        const int indexBefore = m_stack.index();
        const QString xmlBefore = state();
        log.append(edit());
        rest();
        const QString& made = log.last();
        ++kinds[made.size() == 1 ? QStringLiteral("letter") : made.section(QLatin1Char(' '), 0, 0) == QLatin1String("paste") ? QStringLiteral("paste") : made];
        mostParagraphs = qMax(mostParagraphs, int(m_doc.listParagraphs().size()));
        // Only an edit that added exactly one step can be tested alone. A cursor move adds none,
        // and typing merged into the step on top leaves the index unchanged, so an undo would then
        // take back more than this edit.
        if (eachAtOnce && m_stack.index() == indexBefore + 1) {
            const QString now = state();
            m_stack.undo();
            rest();
            if (state() != xmlBefore) {
                // After the undo, index() is the position of the step just undone, so
                // command(index()) names it.
                qWarning("edit %d (%s, %s) does not undo exactly\nbefore %s\n after undo %s", i,
                         qPrintable(log.last()),
                         qPrintable(className(m_stack.command(m_stack.index()))),
                         qPrintable(xmlBefore), qPrintable(state()));
                QFAIL("inexact");
            }
            m_stack.redo();
            rest();
            if (state() != now) {
                qWarning("edit %d (%s) does not redo exactly\nafter %s\n redo %s", i, qPrintable(log.last()),
                         qPrintable(now), qPrintable(state()));
                QFAIL("inexact redo");
            }
        }
        // Edits that leave the index alone overwrite the entry, so it ends up with the last state
        // seen while that step was on top. An edit that added two steps would leave a gap, and the
        // check at the index between them would fail.
        states.insert(m_stack.index(), state());
        // Keeps the last eight edit names for the failure message: with ten logged, mid(2) drops
        // the first two.
        logs.insert(m_stack.index(), log.mid(qMax(0, int(log.size()) - 8)).join(QLatin1Char(' ')));
    }
    // Guards against a run that proves little: it fails unless there are more than 100 steps, ten
    // of each kind and three paragraphs at some point, so callers must ask for enough edits.
    QVERIFY(m_stack.count() > 100);
    for (const char* kind : {"letter", "space", "backspace", "delete", "return", "move", "click",
                             "delete highlight", "paste", "formatting", "qualifier"})
        QVERIFY2(kinds.value(QLatin1String(kind)) >= 10,
                 qPrintable(QStringLiteral("%1 made %2 times").arg(QLatin1String(kind)).arg(kinds.value(QLatin1String(kind)))));
    QVERIFY2(mostParagraphs >= 3, qPrintable(QString::number(mostParagraphs)));
    const QString last = state();
    // The index equals the number of steps applied, so after undoing from 5 to 4 the state is
    // compared with entry 4, and the step on top is command 3.
    auto check = [&](const char* direction) {
        const QString now = state();
        const QString expected = states.value(m_stack.index());
        if (now != expected) {
            // A step of two commands is a macro, not a command of ours.
            const auto* top = m_stack.index() > 0
                                  ? dynamic_cast<const WUndoCommand*>(m_stack.command(m_stack.index() - 1))
                                  : nullptr;
            qWarning("%s to step %d of %d (top %s) after: %s\nshows %s\nexpected the state after %s", direction,
                     m_stack.index(), m_stack.count(), top ? qPrintable(top->className()) : "none or several",
                     qPrintable(logs.value(m_stack.index())), qPrintable(documentWords(m_doc)),
                     qPrintable(logs.value(m_stack.index())));
        }
        return now == expected;
    };
    bool exact = true;
    // Stops at the first mismatch, since later states would only repeat the damage; the failure is
    // raised after the loop.
    while (exact && m_stack.canUndo()) {
        m_stack.undo();
        rest();
        exact = check("undo");
    }
    QVERIFY(exact);
    QCOMPARE(state(), states.value(0));
    while (m_stack.canRedo()) {
        m_stack.redo();
        rest();
        QVERIFY(check("redo"));
    }
    QCOMPARE(state(), last);
}
