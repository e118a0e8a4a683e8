#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmlParserIndex.h"
#include "WCursorKeeper.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableFactory.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QTest>
#include <functional>
#include <memory>

// The text engine driven directly, without commands or a symboliser: what
// typing, word closing, deletion and paragraph splits do to the CML, to the
// picwords shown and to the cursor.
class tst_WSubdocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    WCursorKeeper* cursor() const { return WCursorKeeper::current(); }
    QPair<int, int> at() const
    {
        return qMakePair(cursor()->cursorPosition().paraIndex(), cursor()->cursorPosition().cursorParaIndex());
    }
    // Types text at the cursor; "\n" is a return.
    void type(const QString& text) { m_doc->processStringInput(text); }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 400);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        m_doc.reset();
        m_services.reset();
    }

    void theFactoryMakesTextRegions()
    {
        QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(QStringLiteral("WSubdocument"), nullptr);
        QVERIFY(qobject_cast<WSubdocument*>(made.data()));
        QVERIFY(!qobject_cast<WSubdocument*>(made.data())->isMaster());
        delete made.data();
    }

    void aNewRegionHoldsOneEmptyWord()
    {
        QCOMPARE(documentWords(*m_doc), QString());
        QCOMPARE(m_doc->listParagraphs().size(), 1);
        QCOMPARE(m_doc->listParagraphs().first()->listPicwords().size(), 1);
        QVERIFY(m_doc->isMaster());
    }

    void typingBuildsWordsAndPicwords()
    {
        type(QStringLiteral("ab cd"));
        QCOMPARE(documentWords(*m_doc), QStringLiteral("ab,cd"));
        QCOMPARE(shownText(*m_doc), QStringLiteral("ab cd"));
        const WParagraph* p = m_doc->listParagraphs().first();
        QCOMPARE(p->listPicwords().size(), 2);
        QCOMPARE(p->listPicwords().at(0)->getAllText(), QStringLiteral("ab "));
        QCOMPARE(at(), qMakePair(0, 5));
    }

    // A region on its own (no symboliser answers) keeps its words when the
    // event loop runs after typing: queued work from the typing must not
    // split or change them, neither through keys nor through commands, nor
    // when the region has not been given a size yet.
    void wordsSurviveTheEventLoop_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<bool>("sized");
        QTest::newRow("typed straight in") << false << true;
        QTest::newRow("typed as keys (commands)") << true << true;
        QTest::newRow("typed straight in, no size") << false << false;
        QTest::newRow("typed as keys, no size") << true << false;
    }
    void wordsSurviveTheEventLoop()
    {
        QFETCH(bool, keys);
        QFETCH(bool, sized);
        if (!sized) {
            m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
            m_doc->placeCursor(0, 0);
        }
        const QString text = QStringLiteral("boy girl ");
        if (keys)
            for (QChar c : text)
                m_doc->inputText(QString(c), c.unicode());
        else
            type(text);
        const QString words = documentWords(*m_doc);
        const QString shown = shownText(*m_doc);
        QCOMPARE(shown, QStringLiteral("boy girl "));
        for (int i = 0; i < 5; ++i)
            QTest::qWait(20);
        QCOMPARE(documentWords(*m_doc), words);
        QCOMPARE(shownText(*m_doc), shown);
        // A later edit at the cursor goes where the cursor is.
        if (keys)
            for (QChar c : QStringLiteral("cat"))
                m_doc->inputText(QString(c), c.unicode());
        else
            type(QStringLiteral("cat"));
        QCoreApplication::processEvents();
        // A line narrower than a word (here no width at all) breaks the
        // word into pieces ("bo", "y "); the letters typed next still go
        // where the cursor is.
        QCOMPARE(shownText(*m_doc), QStringLiteral("boy girl cat"));
    }

    // A line narrower than a word breaks it over lines; an edit in the
    // middle of a broken word ("ele|phants") changes that word, wherever in
    // its pieces the cursor stands, and an edit after it goes where the
    // cursor is (the word's pieces keep its separating space).
    void editingABrokenWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width"); // of the lines; 0 for none set
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("edit"); // letters typed; "<" a Backspace; " " a space
        QTest::addColumn<QString>("words");
        const QString elephants = QStringLiteral("elephants ");
        QTest::newRow("a letter near the end") << elephants << 0 << 7 << "X" << "elephanXts,";
        QTest::newRow("a letter near the start") << elephants << 0 << 1 << "X" << "eXlephants,";
        QTest::newRow("Backspace near the end") << elephants << 0 << 7 << "<" << "elephats,";
        QTest::newRow("a space near the end") << elephants << 0 << 7 << " " << "elephan,ts,";
        QTest::newRow("a letter in the word after") << "ab cd " << 1 << 4 << "X" << "ab,cXd,";
        QTest::newRow("Backspace in the word after") << "ab cd " << 1 << 5 << "<" << "ab,c,";
    }
    void editingABrokenWord()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, at);
        QFETCH(QString, edit);
        QFETCH(QString, words);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        if (width > 0)
            m_doc->setDocumentWidth(width);
        m_doc->placeCursor(0, 0);
        type(text);
        QCoreApplication::processEvents();
        QVERIFY(m_doc->listParagraphs().at(0)->listPicwords().size() > 2);
        m_doc->placeCursor(0, at);
        if (edit == QLatin1String("<"))
            m_doc->processDelete(1);
        else if (edit == QLatin1String(" "))
            m_doc->processSpace(0);
        else
            type(edit);
        QCoreApplication::processEvents();
        QCOMPARE(documentWords(*m_doc), words);
    }

    void editing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("para");
        QTest::addColumn<int>("pos");
        // "<" backspace, ">" delete forwards, " " space, "\n" return, or letters.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("endPara");
        QTest::addColumn<int>("endPos");

        QTest::newRow("backspace a letter") << "cats" << 0 << 4 << "<" << "cat" << 0 << 3;
        QTest::newRow("backspace inside a word") << "cats" << 0 << 2 << "<" << "cts" << 0 << 1;
        QTest::newRow("backspace at the very start") << "cats" << 0 << 0 << "<" << "cats" << 0 << 0;
        QTest::newRow("backspace joins two words") << "the cats" << 0 << 4 << "<" << "thecats" << 0 << 3;
        QTest::newRow("backspace removes an empty word") << "the " << 0 << 4 << "<" << "the" << 0 << 3;
        QTest::newRow("two spaces then backspace") << "a  b" << 0 << 2 << "<" << "a,b" << 0 << 1;
        QTest::newRow("delete a space joins") << "the cats" << 0 << 3 << ">" << "thecats" << 0 << 3;
        QTest::newRow("delete at the end does nothing") << "ab cd" << 0 << 5 << ">" << "ab,cd" << 0 << 5;
        QTest::newRow("delete a letter") << "cats" << 0 << 0 << ">" << "ats" << 0 << 0;
        QTest::newRow("backspace joins paragraphs") << "ab\ncd" << 1 << 0 << "<" << "ab,cd" << 0 << 3;
        QTest::newRow("delete joins paragraphs") << "ab\ncd" << 0 << 3 << ">" << "ab,cd" << 0 << 3;
        QTest::newRow("space splits a word") << "abcd" << 0 << 2 << " " << "ab,cd" << 0 << 3;
        QTest::newRow("space before a word") << "ab cd" << 0 << 3 << " " << "ab,,cd" << 0 << 4;
        QTest::newRow("letter inside a word") << "ac" << 0 << 1 << "b" << "abc" << 0 << 2;
        QTest::newRow("return at the end") << "cats" << 0 << 4 << "\n" << "cats,|" << 1 << 0;
        QTest::newRow("return inside a word") << "cats" << 0 << 2 << "\n" << "ca,|ts" << 1 << 0;
        QTest::newRow("return at a word's start") << "cats" << 0 << 0 << "\n" << "|cats" << 1 << 0;
        QTest::newRow("return after a space") << "the cats" << 0 << 4 << "\n" << "the,|cats" << 1 << 0;
        QTest::newRow("return in the middle paragraph") << "a\nb\nc" << 1 << 1 << "\n" << "a,|b,||c" << 2 << 0;
        // An edit inside one paragraph leaves its neighbours as they were.
        QTest::newRow("letter in the middle paragraph") << "ab\ncd\nef" << 1 << 1 << "x" << "ab,|cxd,|ef" << 1 << 2;
        QTest::newRow("space in the middle paragraph") << "ab\ncd\nef" << 1 << 1 << " " << "ab,|c,d,|ef" << 1 << 2;
        QTest::newRow("backspace in the middle paragraph") << "ab\ncd\nef" << 1 << 2 << "<" << "ab,|c,|ef" << 1 << 1;
        QTest::newRow("delete in the middle paragraph") << "ab\ncd\nef" << 1 << 0 << ">" << "ab,|d,|ef" << 1 << 0;
    }

    void editing()
    {
        QFETCH(QString, typed);
        QFETCH(int, para);
        QFETCH(int, pos);
        QFETCH(QString, edit);
        QFETCH(QString, words);
        QFETCH(int, endPara);
        QFETCH(int, endPos);
        type(typed);
        m_doc->placeCursor(para, pos);
        if (edit == QLatin1String("<"))
            m_doc->processDelete(1);
        else if (edit == QLatin1String(">"))
            m_doc->processDelete(0);
        else
            type(edit);
        QCOMPARE(documentWords(*m_doc), words);
        QCOMPARE(at(), qMakePair(endPara, endPos));
        // The picwords shown follow the words: one each, a space between.
        QStringList expected;
        for (const QString& p : words.split(QLatin1Char('|')))
            expected.append(p.split(QLatin1Char(',')).join(QLatin1Char(' ')));
        QCOMPARE(shownText(*m_doc), expected.join(QLatin1Char('|')));
    }

    void cursorMovement_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("para");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("endPara");
        QTest::addColumn<int>("endPos");
        const int left = WSubdocument::KeyLeft, right = WSubdocument::KeyRight;
        QTest::newRow("left inside") << "ab cd" << 0 << 3 << left << 0 << 2;
        QTest::newRow("left at the start stays") << "ab" << 0 << 0 << left << 0 << 0;
        QTest::newRow("left to the previous paragraph's end") << "ab\ncd" << 1 << 0 << left << 0 << 3;
        QTest::newRow("right inside") << "ab" << 0 << 0 << right << 0 << 1;
        QTest::newRow("right to the next paragraph") << "ab\ncd" << 0 << 3 << right << 1 << 0;
        QTest::newRow("right at the end stays") << "ab" << 0 << 2 << right << 0 << 2;
        QTest::newRow("home") << "ab cd" << 0 << 4 << int(WSubdocument::KeyHome) << 0 << 0;
        QTest::newRow("end") << "ab cd" << 0 << 1 << int(WSubdocument::KeyEnd) << 0 << 5;
        QTest::newRow("up keeps the column") << "abc\nabcd" << 1 << 2 << int(WSubdocument::KeyUp) << 0 << 2;
        QTest::newRow("down to a shorter paragraph") << "abcdef\nab" << 0 << 5 << int(WSubdocument::KeyDown) << 1 << 2;
    }

    void cursorMovement()
    {
        QFETCH(QString, typed);
        QFETCH(int, para);
        QFETCH(int, pos);
        QFETCH(int, key);
        QFETCH(int, endPara);
        QFETCH(int, endPos);
        type(typed);
        m_doc->placeCursor(para, pos);
        m_doc->inputText(QString(), key);
        QCOMPARE(at(), qMakePair(endPara, endPos));
    }

    void positionsResolveToPicwordsAndRuns()
    {
        type(QStringLiteral("ab cd"));
        const WCursorPosition p(m_doc.get(), 0, 4);
        QCOMPARE(p.picwordIndex(), 1);
        QCOMPARE(p.indexIntoPicword(), 1);
        QCOMPARE(p.cursorIndex(), 1);
        QVERIFY(p.text());
        // From a run and back.
        const WCursorPosition q(p.text(), 1);
        QCOMPARE(q, p);
        // Past the end: the last picword.
        const WCursorPosition end(m_doc.get(), 0, 99);
        QCOMPARE(end.picwordIndex(), 1);
        QVERIFY(WCursorPosition(m_doc.get(), 0, 1) < WCursorPosition(m_doc.get(), 1, 0));
        QVERIFY(!WCursorPosition().isValid());
    }

    // Paragraph objects keep their settings across edits of other
    // paragraphs; a paragraph made by a return is laid out like the one it
    // was split from.
    void paragraphsKeepTheirSettings()
    {
        type(QStringLiteral("a \nb\nc"));
        const QList<WParagraph*> before = m_doc->listParagraphs();
        before.at(0)->setAlign(nsParagraph::AlignRight);
        before.at(2)->setAlign(nsParagraph::AlignCentre);
        // A return after the space at the end of the first paragraph.
        m_doc->placeCursor(0, 2);
        type(QStringLiteral("\n"));
        const QList<WParagraph*> after = m_doc->listParagraphs();
        QCOMPARE(after.size(), 4);
        QCOMPARE(after.at(0), before.at(0));
        QCOMPARE(after.at(2), before.at(1));
        QCOMPARE(after.at(3), before.at(2));
        QCOMPARE(after.at(1)->align(), nsParagraph::AlignRight);
        QCOMPARE(after.at(3)->align(), nsParagraph::AlignCentre);
        // Joining again removes the paragraph that was made.
        m_doc->processDelete(1);
        QCOMPARE(m_doc->listParagraphs(), before);
    }

    // The words a region makes, typed or read back from its stored form,
    // show what the region shows (its qualifiers, colours and skin tone),
    // and follow its background colour when it changes.
    void wordsTakeTheRegionsSettings_data()
    {
        QTest::addColumn<bool>("readBack");
        QTest::newRow("typed") << false;
        QTest::newRow("read back from the stored form") << true;
    }
    void wordsTakeTheRegionsSettings()
    {
        QFETCH(bool, readBack);
        const QColor background(250, 240, 200);
        const QColor lines(200, 0, 0);
        auto configure = [&](WSubdocument& region) {
            region.setSeeTense(false);
            region.setSeeDims(false);
            region.setSeeInColor(false);
            region.setSkinTone(3);
            region.setSymbolLineColour(lines);
            region.setBackgroundColour(background);
        };
        configure(*m_doc);
        type(QStringLiteral("ab cd\nef gh"));
        std::unique_ptr<WSubdocument> copy;
        WSubdocument* region = m_doc.get();
        if (readBack) {
            WXmlSerializer out;
            m_doc->saveData(out);
            m_doc->saveChildren(out);
            copy = std::make_unique<WSubdocument>(nullptr, nullptr, true);
            copy->setGeometry(0, 0, 2000, 400);
            configure(*copy);
            WXmlSerializer in(out.toString());
            in.setCurrentNode(in.document().documentElement());
            QVERIFY(copy->loadData(in));
            QVERIFY(copy->loadChildren(in));
            region = copy.get();
        }
        QCOMPARE(documentWords(*region), QStringLiteral("ab,cd,|ef,gh"));
        auto eachWord = [region](const std::function<void(const WPicword&)>& check) {
            int n = 0;
            for (const WParagraph* p : region->listParagraphs())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    if (w && !w->getAllText().isEmpty()) {
                        check(*w);
                        ++n;
                    }
            return n;
        };
        QCOMPARE(eachWord([&](const WPicword& w) {
                     QCOMPARE(w.seeTense(), 0);
                     QCOMPARE(w.seeDims(), 0);
                     QCOMPARE(w.seePlurals(), 1);
                     QVERIFY(!w.showColour());
                     QCOMPARE(w.skinTone(), 3);
                     // Read back, a word takes the line colour of its stored record.
                     if (!readBack)
                         QCOMPARE(w.lineColor(), lines);
                     QCOMPARE(w.backgroundColor(), background);
                 }),
                 4);
        const QColor changed(10, 20, 200);
        region->setBackgroundColour(changed);
        eachWord([&](const WPicword& w) { QCOMPARE(w.backgroundColor(), changed); });
    }

    // Tab columns: a new region's paragraphs start with the user's default
    // (which is not one of the 2..6 the tabs dialog offers only when the
    // user chose so), a paragraph made in a region with its own setting takes
    // that, and a return copies the paragraph it splits.
    void newParagraphsTakeTheirTabColumns_data()
    {
        QTest::addColumn<int>("userDefault");
        QTest::addColumn<int>("region");
        QTest::addColumn<int>("split");
        QTest::addColumn<int>("expectedFirst");
        QTest::addColumn<int>("expectedMade");
        QTest::addColumn<int>("expectedAfterReturn");
        QTest::newRow("the user's default") << 4 << 0 << 0 << 4 << 4 << 4;
        QTest::newRow("another default") << 6 << 0 << 0 << 6 << 6 << 6;
        QTest::newRow("the region's own") << 4 << 3 << 0 << 4 << 3 << 4;
        QTest::newRow("a return copies") << 4 << 0 << 5 << 5 << 4 << 5;
    }
    void newParagraphsTakeTheirTabColumns()
    {
        QFETCH(int, userDefault);
        QFETCH(int, region);
        QFETCH(int, split);
        QFETCH(int, expectedFirst);
        QFETCH(int, expectedMade);
        QFETCH(int, expectedAfterReturn);
        m_services->tabColumns = userDefault;
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 400);
        if (region > 0)
            m_doc->setTabColumnsDirect(region);
        WParagraph* first = m_doc->listParagraphs().value(0);
        QVERIFY(first);
        if (split > 0)
            first->setTabColumns(split);
        QCOMPARE(first->tabColumns(), expectedFirst);
        {
            WParagraph made(m_doc.get());
            QCOMPARE(made.tabColumns(), expectedMade);
        }
        m_doc->placeCursor(0, 0);
        type(QStringLiteral("a\nb"));
        QCOMPARE(m_doc->listParagraphs().size(), 2);
        QCOMPARE(m_doc->listParagraphs().at(1)->tabColumns(), expectedAfterReturn);
    }

    // Any number of changes in one turn of the event loop is one layout
    // pass, which places the paragraphs one below the other.
    void changesAreLaidOutInOnePass()
    {
        WDocumentReconstructor* r = m_doc->synchroniser()->reconstructor();
        QCoreApplication::processEvents();
        const int passes = r->passCount();
        type(QStringLiteral("ab cd\nef"));
        QVERIFY(r->isPending());
        QTRY_VERIFY(!r->isPending());
        QCOMPARE(r->passCount(), passes + 1);
        const QList<WParagraph*> ps = m_doc->listParagraphs();
        QCOMPARE(ps.size(), 2);
        QVERIFY(ps.at(1)->top() > ps.at(0)->bottom());
        QVERIFY(m_doc->contentsSize().height() > ps.at(1)->top());
    }

    void keysWaitWhileSpeechHoldsTheQueue()
    {
        m_doc->startEndSpeaking(true);
        m_doc->inputText(QString(), WSubdocument::KeyEnd);
        QCOMPARE(m_doc->queuedKeys(), 1);
        m_doc->startEndSpeaking(false);
        QCOMPARE(m_doc->queuedKeys(), 0);
    }

    void deleteRangeAcrossParagraphs()
    {
        type(QStringLiteral("one two\nthree four\nfive six"));
        // From the middle of "two" to the middle of "five".
        const WDocumentRange range(WCursorPosition(m_doc.get(), 0, 5), WCursorPosition(m_doc.get(), 2, 2));
        QVERIFY(m_doc->deleteRange(range));
        QCOMPARE(shownText(*m_doc), QStringLiteral("one tve six"));
        QCOMPARE(at(), qMakePair(0, 5));
        QVERIFY(!m_doc->deleteRange(WDocumentRange()));
    }

    // The words of the paragraphs between a range's ends go whole, in the
    // region that deletes it and in every view of it: their ties to the
    // store are cut before it replaces the paragraphs, so that none is told
    // one by one that its node went (a range over pages told hundreds).
    void rangeWordsBetweenItsEndsAreToldNothing_data()
    {
        QTest::addColumn<bool>("secondView");
        QTest::newRow("the region alone") << false;
        QTest::newRow("the region and another view") << true;
    }
    void rangeWordsBetweenItsEndsAreToldNothing()
    {
        QFETCH(bool, secondView);
        std::unique_ptr<WSubdocument> view;
        if (secondView) {
            view = std::make_unique<WSubdocument>(nullptr, m_doc->synchroniser(), false);
            view->setGeometry(0, 0, 2000, 400);
        }
        type(QStringLiteral("one two\nthree four\nfive six\nseven eight"));
        QCoreApplication::processEvents();
        QList<QPointer<WPicword>> tracked;
        for (const WSubdocument* region : {m_doc.get(), view.get()})
            for (int p = 1; region && p <= 2; ++p)
                for (const QPointer<WPicword>& w : region->listParagraphs().at(p)->listPicwords())
                    if (w && w->cmapIndex().isTracked())
                        tracked.append(w);
        // Each region's words of both paragraphs (two and the empty one a
        // Return leaves), tracked until the range.
        QCOMPARE(int(tracked.size()), secondView ? 12 : 6);
        QVERIFY(m_doc->deleteRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 5), WCursorPosition(m_doc.get(), 3, 2))));
        // Let go, not told: an index told that its node went keeps its
        // parser.
        for (const QPointer<WPicword>& w : std::as_const(tracked))
            if (w) {
                QVERIFY(!w->cmapIndex().isTracked());
                QCOMPARE(w->cmapIndex().parser(), nullptr);
            }
        QCoreApplication::processEvents();
        QCOMPARE(shownText(*m_doc), QStringLiteral("one tven eight"));
        if (view)
            QCOMPARE(shownText(*view), QStringLiteral("one tven eight"));
    }

    // The places a range of paragraphs starts and ends at are found in
    // the words as shown: a place after a word's space is the next word's
    // start, a place past the last word is in the last word.
    void deleteRangeAtWordEdges_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QList<int>>("cursor");
        QTest::newRow("start of a word to start of a word")
            << QList<int>{0, 4} << QList<int>{2, 0} << QStringLiteral("one five six") << QList<int>{0, 4};
        QTest::newRow("end of a word to end of a word")
            << QList<int>{0, 7} << QList<int>{2, 4} << QStringLiteral("one two six") << QList<int>{0, 7};
        QTest::newRow("end of a word to after a space")
            << QList<int>{0, 3} << QList<int>{2, 5} << QStringLiteral("onesix") << QList<int>{0, 3};
        QTest::newRow("inside the first word to the end of the last paragraph")
            << QList<int>{0, 1} << QList<int>{2, 8} << QStringLiteral("o") << QList<int>{0, 1};
    }
    void deleteRangeAtWordEdges()
    {
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        QFETCH(QString, left);
        QFETCH(QList<int>, cursor);
        type(QStringLiteral("one two\nthree four\nfive six"));
        QVERIFY(m_doc->deleteRange(WDocumentRange(WCursorPosition(m_doc.get(), from.at(0), from.at(1)),
                                                  WCursorPosition(m_doc.get(), to.at(0), to.at(1)))));
        QCOMPARE(shownText(*m_doc), left);
        QCOMPARE(at(), qMakePair(cursor.at(0), cursor.at(1)));
    }

    // What a range leaves of its paragraphs is exactly the text either side
    // of it, as the cursor counts it, wherever in the paragraph it starts
    // and ends. A paragraph ended by Return closes with an empty word (the
    // place the next word is typed), shown after a space: a range ending
    // inside or at the end of the paragraph's last word leaves that word
    // followed by it, as it was (undo and redo of the cut: tst_RangeDeletion).
    void deleteRangeLeavesTheTextEitherSide_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("words");
        QTest::newRow("from a paragraph's start into the next one's last word")
            << QList<int>{0, 0} << QList<int>{1, 8} << QStringLiteral("ur |five six") << QStringLiteral("ur,|five,six");
        QTest::newRow("from inside a word into the next paragraph's last word")
            << QList<int>{0, 1} << QList<int>{1, 8} << QStringLiteral("our |five six")
            << QStringLiteral("our,|five,six");
        QTest::newRow("from a word's start into the next paragraph's last word")
            << QList<int>{0, 4} << QList<int>{1, 8} << QStringLiteral("one ur |five six")
            << QStringLiteral("one,ur,|five,six");
        QTest::newRow("from a paragraph's start to the end of the next one's last word")
            << QList<int>{0, 0} << QList<int>{1, 10} << QStringLiteral(" |five six") << QStringLiteral(",|five,six");
        QTest::newRow("from a word's start to the end of the next paragraph's last word")
            << QList<int>{0, 4} << QList<int>{1, 10} << QStringLiteral("one  |five six")
            << QStringLiteral("one,,|five,six");
        QTest::newRow("from a paragraph's start to a middle word's end")
            << QList<int>{0, 0} << QList<int>{1, 5} << QStringLiteral(" four |five six")
            << QStringLiteral(",four,|five,six");
        QTest::newRow("from a paragraph's start into a middle word")
            << QList<int>{0, 0} << QList<int>{1, 2} << QStringLiteral("ree four |five six")
            << QStringLiteral("ree,four,|five,six");
        QTest::newRow("from inside a word into a middle word")
            << QList<int>{0, 5} << QList<int>{1, 2} << QStringLiteral("one tree four |five six")
            << QStringLiteral("one,tree,four,|five,six");
        QTest::newRow("inside one paragraph, from its start into its last word")
            << QList<int>{1, 0} << QList<int>{1, 8} << QStringLiteral("one two |ur |five six")
            << QStringLiteral("one,two,|ur,|five,six");
    }
    void deleteRangeLeavesTheTextEitherSide()
    {
        QFETCH(QList<int>, from);
        QFETCH(QList<int>, to);
        QFETCH(QString, shown);
        QFETCH(QString, words);
        type(QStringLiteral("one two\nthree four\nfive six"));
        QCoreApplication::processEvents();
        const QString shownBefore = shownText(*m_doc);
        QVERIFY(m_doc->deleteRange(WDocumentRange(WCursorPosition(m_doc.get(), from.at(0), from.at(1)),
                                                  WCursorPosition(m_doc.get(), to.at(0), to.at(1)))));
        QCoreApplication::processEvents();
        QCOMPARE(shownText(*m_doc), shown);
        QCOMPARE(documentWords(*m_doc), words);
        // The same as the characters between the places taken out of the
        // text shown before.
        QStringList paragraphs = shownBefore.split(QLatin1Char('|'));
        paragraphs[from.at(0)] = paragraphs.at(from.at(0)).left(from.at(1)) + paragraphs.at(to.at(0)).mid(to.at(1));
        paragraphs.remove(from.at(0) + 1, to.at(0) - from.at(0));
        QCOMPARE(shown, paragraphs.join(QLatin1Char('|')));
        QCOMPARE(at(), qMakePair(from.at(0), from.at(1)));
    }

    void highlightIsSharedByTheViews()
    {
        WSubdocument view(nullptr, m_doc->synchroniser(), false);
        type(QStringLiteral("ab cd"));
        QVERIFY(!view.isHighlight());
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 0, 2)));
        QVERIFY(view.isHighlight());
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 1), WCursorPosition(m_doc.get(), 0, 1)));
        QVERIFY(!view.isHighlight());
    }
};

PARLANCE_TEST(tst_WSubdocument)
#include "tst_WSubdocument.moc"
