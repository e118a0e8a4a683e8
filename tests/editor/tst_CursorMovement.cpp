#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"

#include "WDrawableViewport.h"
#include "WDrawableWidget.h"
#include "WScrollBar.h"
#include "WSolidColor.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// Moving the cursor with the keys and their modifiers, the highlight that
// Shift draws, the queries on where the cursor stands and hit testing.
class tst_CursorMovement : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    WCursorKeeper* cursor() const { return WCursorKeeper::current(); }
    QString at() const
    {
        return QStringLiteral("%1,%2").arg(cursor()->cursorPosition().paraIndex()).arg(
            cursor()->cursorPosition().cursorParaIndex());
    }
    QString highlight() const
    {
        const WDocumentRange r = m_doc->synchroniser()->documentRange();
        if (!r.isValid())
            return QStringLiteral("-");
        return QStringLiteral("%1,%2-%3,%4")
            .arg(r.start().paraIndex())
            .arg(r.start().cursorParaIndex())
            .arg(r.end().paraIndex())
            .arg(r.end().cursorParaIndex());
    }
    // Keys separated by spaces: "<" ">" "^" "v" "H" "E", each after
    // optional "s" (Shift) and "c" (Ctrl).
    void press(const QString& keys)
    {
        for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            int modifiers = 0;
            for (QChar c : key.chopped(1)) {
                if (c == QLatin1Char('s'))
                    modifiers |= WDrawable::ShiftPressed;
                if (c == QLatin1Char('c'))
                    modifiers |= WDrawable::CtrlPressed;
            }
            switch (key.back().toLatin1()) {
            case '<': m_doc->processCursorLeft(modifiers); break;
            case '>': m_doc->processCursorRight(modifiers, false); break;
            case '^': m_doc->processCursorUp(modifiers); break;
            case 'v': m_doc->processCursorDown(modifiers); break;
            case 'H': m_doc->processCursorHome(modifiers); break;
            case 'E': m_doc->processCursorEnd(modifiers); break;
            default: QFAIL("unknown key");
            }
        }
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        cursor()->clearCursor();
        m_doc.reset();
        m_services.reset();
    }

    void keys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("para");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cursorAt");
        QTest::addColumn<QString>("highlighted");
        const QString three = QStringLiteral("one two three\nfour five\nsix");
        QTest::newRow("shift right thrice, left once: two characters") << three << 0 << 1 << "s> s> s> s<" << "0,3" << "0,1-0,3";
        QTest::newRow("right without shift drops the highlight") << three << 0 << 1 << "s> s> >" << "0,4" << "-";
        QTest::newRow("shift left then right back: nothing") << three << 0 << 5 << "s< s>" << "0,5" << "-";
        QTest::newRow("shift left: the highlight runs forwards") << three << 0 << 5 << "s< s<" << "0,3" << "0,3-0,5";
        QTest::newRow("shift across the anchor swaps the ends") << three << 0 << 5 << "s< s> s> s>" << "0,7" << "0,5-0,7";
        QTest::newRow("ctrl right: start of the next word") << three << 0 << 1 << "c>" << "0,4" << "-";
        QTest::newRow("ctrl right from a word's start") << three << 0 << 4 << "c>" << "0,8" << "-";
        QTest::newRow("ctrl right in the last word: its end") << three << 0 << 10 << "c>" << "0,14" << "-";
        QTest::newRow("ctrl right at a paragraph's end: the next") << three << 0 << 14 << "c>" << "1,0" << "-";
        QTest::newRow("ctrl left: start of this word") << three << 0 << 6 << "c<" << "0,4" << "-";
        QTest::newRow("ctrl left at a word's start: the previous") << three << 0 << 4 << "c<" << "0,0" << "-";
        QTest::newRow("ctrl left at a paragraph's start: the end before") << three << 1 << 0 << "c<" << "0,14" << "-";
        QTest::newRow("ctrl shift right selects a word") << three << 0 << 0 << "cs>" << "0,4" << "0,0-0,4";
        QTest::newRow("ctrl up: the paragraph's start") << three << 1 << 3 << "c^" << "1,0" << "-";
        QTest::newRow("ctrl up at a start: the paragraph before") << three << 1 << 0 << "c^" << "0,0" << "-";
        QTest::newRow("ctrl up at the document's start stays") << three << 0 << 0 << "c^" << "0,0" << "-";
        QTest::newRow("ctrl down: the next paragraph") << three << 0 << 3 << "cv" << "1,0" << "-";
        QTest::newRow("ctrl down in the last: the document's end") << three << 2 << 1 << "cv" << "2,3" << "-";
        QTest::newRow("ctrl home") << three << 2 << 2 << "cH" << "0,0" << "-";
        QTest::newRow("ctrl end") << three << 0 << 2 << "cE" << "2,3" << "-";
        QTest::newRow("shift end selects to the line's end") << three << 1 << 2 << "sE" << "1,10" << "1,2-1,10";
        QTest::newRow("shift ctrl end then home without shift") << three << 0 << 2 << "csE H" << "2,0" << "-";
        QTest::newRow("left at the document's start does nothing") << three << 0 << 0 << "<" << "0,0" << "-";
        QTest::newRow("right at the document's end stays") << three << 2 << 3 << ">" << "2,3" << "-";
        // Under "one" the line "four" put the column half-way between
        // "fo|ur" and "fou|r" to half a font unit in Liberation Sans (n, o
        // and u equally wide, f half of them), so which one it took turned
        // on rounding and on which installed font stood in for the one
        // asked for. Lines that begin alike keep the column below the same
        // whatever the font's widths.
        QTest::newRow("shift down selects to the line below")
            << QStringLiteral("one two three\none two\nsix") << 0 << 2 << "sv" << "1,2" << "0,2-1,2";
        QTest::newRow("down twice keeps the first column") << QStringLiteral("abcdef\nab\nabcdef") << 0 << 5 << "v v" << "2,5" << "-";
        QTest::newRow("left resets the column") << QStringLiteral("abcdef\nabcd\nabcdef") << 0 << 5 << "v < v" << "2,4" << "-";
    }

    void keys()
    {
        QFETCH(QString, typed);
        QFETCH(int, para);
        QFETCH(int, pos);
        QFETCH(QString, keys);
        QFETCH(QString, cursorAt);
        QFETCH(QString, highlighted);
        m_doc->processStringInput(typed);
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        m_doc->placeCursor(para, pos);
        m_doc->setHighlightedRange(WDocumentRange());
        press(keys);
        QCOMPARE(at(), cursorAt);
        QCOMPARE(highlight(), highlighted);
    }

    // A view draws itself again, whole, when the highlight changes: moves
    // with no highlight before or after, and typing, tell it nothing (each
    // key of a long document would draw it all), while a highlight made
    // and dropped does.
    void movesWithoutAHighlightLeaveItAlone()
    {
        m_doc->processStringInput(QStringLiteral("one two three\nfour five\nsix"));
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        m_doc->placeCursor(1, 2);
        m_doc->setHighlightedRange(WDocumentRange());
        QSignalSpy changes(m_doc->synchroniser(), &WDocumentSynchroniser::highlightChanged);
        press(QStringLiteral("< > ^ v H E c> c< cE cH"));
        m_doc->processStringInput(QStringLiteral("ab"));
        m_doc->processDelete(1);
        QCOMPARE(changes.count(), 0);
        press(QStringLiteral("s>"));
        QVERIFY(changes.count() > 0);
        const int made = int(changes.count());
        press(QStringLiteral(">"));
        QVERIFY(changes.count() > made);
        QCOMPARE(highlight(), QStringLiteral("-"));
    }

    // The remembered column is a place across the whole line, not within
    // the word the cursor stood in.
    void verticalMovesKeepTheColumnPastTheFirstWord()
    {
        m_doc->processStringInput(QStringLiteral("one two three\nfour five six"));
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        m_doc->placeCursor(0, 9);
        press(QStringLiteral("v"));
        QCOMPARE(cursor()->cursorPosition().paraIndex(), 1);
        QVERIFY2(cursor()->cursorPosition().cursorParaIndex() >= 6, qPrintable(at()));
        press(QStringLiteral("^"));
        QCOMPARE(at(), QStringLiteral("0,9"));
    }

    // Page Up and Page Down in a region seen through a scrolling view: 30
    // equal paragraphs at the top of a tall page with nothing below them.
    // The view scrolls by a page and the cursor goes to the text that is
    // now where the caret was on the screen, in the same column; where no
    // text comes there, or the view cannot scroll, the cursor stays. "D" is
    // Page Down, "U" Page Up; every key of a row moves the cursor or none
    // does, and "back" rows end where they started.
    void pageMoves_data()
    {
        QTest::addColumn<int>("para");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cursor");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("down from the top: a page further") << 0 << "D" << "moves" << true;
        QTest::newRow("down twice: two pages further") << 0 << "D D" << "moves" << true;
        QTest::newRow("down then up: back where it was") << 0 << "D U" << "back" << true;
        QTest::newRow("down twice, then up: a page back") << 0 << "D D U" << "moves" << true;
        QTest::newRow("up at the top: the view cannot scroll") << 0 << "U" << "stays" << false;
        QTest::newRow("down from the last paragraph: no text comes") << 29 << "D" << "stays" << true;
    }
    void pageMoves()
    {
        QFETCH(int, para);
        QFETCH(QString, keys);
        QFETCH(QString, cursor);
        QFETCH(bool, scrolls);
        struct KeepDetails
        {
            WCreateDetails saved = WCreateDetails::current();
            ~KeepDetails() { WCreateDetails::current() = saved; }
        } keepDetails;
        WCreateDetails::current().size = 200;
        WCreateDetails::current().symbolHeight = 300;
        WCreateDetails::current().potentialSymbolHeight = 300;
        WDrawableWidget widget;
        struct ClearCursorFirst
        {
            ~ClearCursorFirst() { WCursorKeeper::current()->clearCursor(); }
        } clearCursorFirst;
        widget.resize(600, 400);
        auto* view = new WDrawableViewport(&widget);
        view->setGeometry(0, 0, 600, 400);
        auto* page = new WSolidColor(nullptr, Qt::white);
        page->setGeometry(0, 0, 3000, 80000);
        page->setContentsSize(QSize(3000, 80000));
        auto* doc = new WSubdocument(page, nullptr, true);
        doc->setGeometry(0, 0, 3000, 40000);
        // Paragraphs touch: a caret place in the gap between two paragraphs
        // would take the next one, and "back" rows would not come back.
        doc->setIPLeadingDirect(0);
        doc->placeCursor(0, 0);
        QStringList lines;
        for (int i = 0; i < 30; ++i)
            lines << QStringLiteral("abcdef ghijkl");
        doc->processStringInput(lines.join(QLatin1Char('\n')));
        doc->synchroniser()->reconstructor()->reconstructNow();
        // The region ends with its text; the page goes on below it.
        doc->setGeometry(0, 0, 3000, doc->contentsSize().height());
        view->setScrolledDrawable(page);
        view->setViewportSize(QSize(3000, 4000));
        view->positionChildDrawable();
        // The view shows the cursor's paragraph near its top.
        const int paraTop = doc->relativeMatrix(page).map(QPoint(0, doc->listParagraphs().at(para)->top())).y();
        view->setScrollY(qMax(0, paraTop - 100));
        doc->placeCursor(para, 9);
        // Where the caret is on the screen.
        const auto screenY = [this, doc] {
            const WPicword* w = this->cursor()->cursorPosition().picword();
            return doc->widgetMatrix().map(w->relativeMatrix(doc).map(QPoint(0, w->height() / 2))).y();
        };
        const int lineOnScreen =
            doc->widgetMatrix().mapRect(QRect(0, 0, 10, doc->listParagraphs().at(0)->height())).height();
        QVERIFY(lineOnScreen > 0);
        for (const QString& key : keys.split(QLatin1Char(' '))) {
            const int wasParagraph = this->cursor()->cursorPosition().paraIndex();
            const int wasY = screenY();
            const int wasScroll = view->scrollY();
            doc->processKey(QString(), key == QLatin1String("D") ? WSubdocument::KeyPageDown : WSubdocument::KeyPageUp);
            QCOMPARE(view->scrollY() != wasScroll, scrolls);
            QCOMPARE(this->cursor()->cursorPosition().subdocument(), doc);
            // The column stays: every paragraph holds the same text.
            QCOMPARE(this->cursor()->cursorPosition().cursorParaIndex(), 9);
            if (cursor == QLatin1String("stays")) {
                QCOMPARE(this->cursor()->cursorPosition().paraIndex(), wasParagraph);
                continue;
            }
            QVERIFY2(this->cursor()->cursorPosition().paraIndex() != wasParagraph, qPrintable(at()));
            QVERIFY2((this->cursor()->cursorPosition().paraIndex() > wasParagraph) == (key == QLatin1String("D")),
                     qPrintable(at()));
            // The text moved under the caret, not the caret on the screen.
            QVERIFY2(qAbs(screenY() - wasY) <= lineOnScreen,
                     qPrintable(QStringLiteral("%1 -> %2").arg(wasY).arg(screenY())));
        }
        if (cursor == QLatin1String("back"))
            QCOMPARE(this->cursor()->cursorPosition().paraIndex(), para);
    }

    void queriesOnTheCursor()
    {
        m_doc->processStringInput(QStringLiteral("ab cd\nef"));
        struct Case { int p, i; bool start, startPara, end, endPara; QString before, after; };
        const QList<Case> cases{
            {0, 0, true, true, false, false, QString(), QStringLiteral("a")},
            {0, 3, false, false, false, false, QStringLiteral(" "), QStringLiteral("c")},
            {0, 6, false, false, false, true, QStringLiteral(" "), QStringLiteral("return")},
            {1, 0, false, true, false, false, QStringLiteral("return"), QStringLiteral("e")},
            {1, 2, false, false, true, true, QStringLiteral("f"), QString()},
        };
        for (const Case& c : cases) {
            m_doc->placeCursor(c.p, c.i);
            const QByteArray where = QByteArray::number(c.p) + "," + QByteArray::number(c.i);
            QVERIFY2(m_doc->cursorAtStart() == c.start, where);
            QVERIFY2(m_doc->cursorAtStartOfPara() == c.startPara, where);
            QVERIFY2(m_doc->cursorAtEnd() == c.end, where);
            QVERIFY2(m_doc->cursorAtEndOfPara() == c.endPara, where);
            QCOMPARE(m_doc->getLetterAtCursor(1), c.before);
            QCOMPARE(m_doc->getLetterAtCursor(0), c.after);
        }
    }

    // A cursor put at a place is kept inside its paragraph: a place past
    // its end goes to its end, and any other stays where it is.
    void aNewCursorIsKeptInsideItsParagraph_data()
    {
        QTest::addColumn<int>("para");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("cursorAt");
        QTest::newRow("its start") << 0 << 0 << "0,0";
        QTest::newRow("inside its first word") << 0 << 2 << "0,2";
        QTest::newRow("inside a later word") << 0 << 9 << "0,9";
        QTest::newRow("its end") << 0 << 14 << "0,14";
        QTest::newRow("past its end") << 0 << 15 << "0,14";
        QTest::newRow("far past its end") << 0 << 500 << "0,14";
        QTest::newRow("the last paragraph's end") << 1 << 4 << "1,4";
        QTest::newRow("past the last paragraph's end") << 1 << 7 << "1,4";
    }
    void aNewCursorIsKeptInsideItsParagraph()
    {
        QFETCH(int, para);
        QFETCH(int, pos);
        QFETCH(QString, cursorAt);
        m_doc->processStringInput(QStringLiteral("one two three\nfour"));
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        cursor()->newCursor(WCursorPosition(m_doc.get(), para, pos), true, false);
        QCOMPARE(at(), cursorAt);
    }

    void indexedPositionsRoundTrip()
    {
        m_doc->processStringInput(QStringLiteral("ab cd\nef"));
        m_doc->placeCursor(0, 4);
        int p, w, t, c;
        m_doc->cursorIndexedPosition(p, w, t, c);
        QCOMPARE(QList<int>({p, w, t, c}), QList<int>({0, 1, 0, 1}));
        m_doc->placeCursor(1, 0);
        m_doc->setCursorIndexedPosition(0, 1, 0, 99);
        QCOMPARE(at(), QStringLiteral("0,6"));
        cursor()->clearCursor();
        m_doc->cursorIndexedPosition(p, w, t, c);
        QCOMPARE(QList<int>({p, w, t, c}), QList<int>({-1, -1, -1, -1}));
    }

    void walksAndRanges()
    {
        m_doc->processStringInput(QStringLiteral("ab cd\nef"));
        const QList<WParagraph*> paragraphs = m_doc->listParagraphs();
        QCOMPARE(m_doc->getNextParagraph(nullptr), paragraphs.at(0));
        QCOMPARE(m_doc->getNextParagraph(paragraphs.at(1)), nullptr);
        QCOMPARE(m_doc->getPreviousParagraph(nullptr), paragraphs.at(1));
        QCOMPARE(m_doc->getPreviousParagraph(paragraphs.at(0)), nullptr);

        WParagraph* p = paragraphs.at(0);
        WPicword* w = p->listPicwords().last();
        m_doc->getNextPicwordInDoc(&p, &w);
        QCOMPARE(p, paragraphs.at(1));
        QCOMPARE(w, paragraphs.at(1)->listPicwords().first().data());
        m_doc->getPreviousPicwordInDoc(&p, &w);
        QCOMPARE(w, paragraphs.at(0)->listPicwords().last().data());

        // "ab ", "cd ", the empty word that ends the paragraph, "ef".
        WText* first = paragraphs.at(0)->listPicwords().at(0)->listTexts().first();
        WText* second = m_doc->getNextText(first);
        QList<WText*> runs{first};
        for (WText* t = first; t; t = m_doc->getNextText(t))
            if (t != first)
                runs.append(t);
        QCOMPARE(runs.size(), 4);
        WText* last = runs.last();
        QCOMPARE(last, paragraphs.at(1)->listPicwords().first()->listTexts().first().data());
        QVERIFY(m_doc->lastTextInDocument(last));
        QVERIFY(!m_doc->lastTextInDocument(first));
        QVERIFY(m_doc->laterInDoc(first, last, 0, 0));
        QVERIFY(!m_doc->laterInDoc(last, first, 0, 0));
        QVERIFY(m_doc->laterInDoc(first, first, 0, 1));

        m_doc->selectAll();
        QCOMPARE(highlight(), QStringLiteral("0,0-1,2"));
        QVERIFY(m_doc->isTextInHighlight(first));
        QVERIFY(m_doc->isTextInHighlight(last));
        // The highlight's end run counts as inside, the run after it not.
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 0, 1)));
        QVERIFY(m_doc->isTextInHighlight(first));
        QVERIFY(!m_doc->isTextInHighlight(second));
    }

    void anEmptyDocumentHasAnEmptyCompleteRange()
    {
        const WDocumentRange all = m_doc->completeRange();
        QVERIFY(all.isValid());
        QVERIFY(all.isEmpty());
        m_doc->selectAll();
        QVERIFY(!m_doc->isHighlight());
    }

    void clicksPlaceTheCursor()
    {
        m_doc->processStringInput(QStringLiteral("ab cd\nef"));
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        WParagraph* second = m_doc->listParagraphs().at(1);
        // Below the last paragraph: its nearest run.
        QVERIFY(m_doc->clicked(QPoint(1, second->geometry().bottom() + 500), Qt::LeftButton, {}));
        QCOMPARE(cursor()->cursorPosition().paraIndex(), 1);
        // Left of the first word: its start.
        QVERIFY(m_doc->clicked(QPoint(0, 1), Qt::LeftButton, {}));
        QCOMPARE(at(), QStringLiteral("0,0"));
        // The right button is not handled; the cursor stays.
        QVERIFY(!m_doc->clicked(QPoint(1, second->geometry().top() + 1), Qt::RightButton, {}));
        QCOMPARE(at(), QStringLiteral("0,0"));
    }

    // Where a click puts the cursor, as (paragraph, character) and the
    // picword it stands in. "aaaa " is alone on its line; the first
    // paragraph ends with "cc " and the empty word where typing goes on.
    void clicksLandWhereTheTextIs_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("picword");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected"); // "paragraph,character picword"
        QTest::newRow("right of a wrapped line: stays on it") << 0 << 0 << "beyond" << "0,4 0";
        QTest::newRow("right half of a word's last letter") << 0 << 0 << "last letter" << "0,4 0";
        QTest::newRow("right half of the closing space") << 0 << 0 << "space" << "0,4 0";
        QTest::newRow("left half of a word's first letter") << 0 << 0 << "first letter" << "0,0 0";
        QTest::newRow("first letter of a wrapped word") << 0 << 1 << "first letter" << "0,5 1";
        QTest::newRow("right of the paragraph: its empty word") << 0 << 2 << "beyond" << "0,13 3";
        QTest::newRow("closing space before the empty word") << 0 << 2 << "space" << "0,13 3";
        QTest::newRow("left of the word before the empty word") << 0 << 2 << "first letter" << "0,10 2";
        QTest::newRow("right of the last paragraph") << 1 << 0 << "beyond" << "1,2 0";
        QTest::newRow("right half of the document's last letter") << 1 << 0 << "last letter" << "1,2 0";
    }
    void clicksLandWhereTheTextIs()
    {
        QFETCH(int, paragraph);
        QFETCH(int, picword);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        const QString text = QStringLiteral("aaaa bbbb cc\ndd");
        const auto word = [this](int p, int k) { return m_doc->listParagraphs().at(p)->listPicwords().at(k).data(); };
        // Measured on one line first, then typed again into a region where
        // the first word's line has no room for the second.
        m_doc->processStringInput(text);
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        const int width = word(0, 0)->geometry().width() + word(0, 1)->geometry().width() / 2;
        cursor()->clearCursor();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->setDocumentWidth(width);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(text);
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        QVERIFY(word(0, 1)->top() > word(0, 0)->top());
        QCOMPARE(word(0, 3)->getAllText(), QString());

        const WPicword* target = word(paragraph, picword);
        const WText* run = target->listTexts().last();
        const WText* first = target->listTexts().first();
        const int length = run->length();
        const auto inRegion = [this](const WText* t, int x) {
            return t->relativeMatrix(m_doc.get()).map(QPoint(x, 0)).x();
        };
        int x = 0;
        if (where == QLatin1String("beyond"))
            x = inRegion(run, run->xOfIndex(length)) + 40;
        else if (where == QLatin1String("first letter"))
            x = inRegion(first, first->xOfIndex(1) / 4);
        else if (where == QLatin1String("space"))
            x = inRegion(run, (run->xOfIndex(length - 1) + 3 * run->xOfIndex(length)) / 4);
        else {
            const int letter = length - (run->text().endsWith(QLatin1Char(' ')) ? 2 : 1);
            x = inRegion(run, (run->xOfIndex(letter) + 3 * run->xOfIndex(letter + 1)) / 4);
        }
        const int y = target->relativeMatrix(m_doc.get()).map(QPoint(0, target->height() / 2)).y();
        QVERIFY(m_doc->clicked(QPoint(x, y), Qt::LeftButton, {}));
        QCOMPARE(QStringLiteral("%1 %2").arg(at()).arg(cursor()->cursorPosition().picwordIndex()), expected);
    }

    void clicksInArrowModeAreNotHandled()
    {
        struct ArrowServices : WEditorServices
        {
            int interactMode() const override { return 0; }
        };
        m_services.reset();
        ArrowServices arrow;
        m_doc->processStringInput(QStringLiteral("ab cd"));
        m_doc->placeCursor(0, 2);
        QVERIFY(!m_doc->clicked(QPoint(0, 1), Qt::LeftButton, {}));
        QCOMPARE(at(), QStringLiteral("0,2"));
    }
};

PARLANCE_TEST(tst_CursorMovement)
#include "tst_CursorMovement.moc"
