#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WDocumentRange.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"

#include <QTest>
#include <memory>

// A stretch of a document between two places: which way it runs, swapping
// its ends, which runs and picwords lie inside it, and where an end given as
// a picword and an offset lands.
class tst_DocumentRange : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    // The picword of a paragraph that shows the word.
    WPicword* word(int paragraph, const QString& text) const
    {
        if (WParagraph* p = para(paragraph))
            for (const QPointer<WPicword>& w : p->listPicwords())
                if (w && w->getAllText().trimmed() == text)
                    return w;
        return nullptr;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("the black cat sat\non the mat"));
    }
    void cleanup()
    {
        m_doc.reset();
        m_services.reset();
    }

    // Ends as (paragraph, word, offset into the picword).
    void direction_data()
    {
        QTest::addColumn<int>("startPara");
        QTest::addColumn<QString>("startWord");
        QTest::addColumn<int>("startAt");
        QTest::addColumn<int>("endPara");
        QTest::addColumn<QString>("endWord");
        QTest::addColumn<int>("endAt");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<bool>("empty");
        QTest::newRow("forwards in one picword") << 0 << "black" << 1 << 0 << "black" << 4 << false << false;
        QTest::newRow("backwards in one picword") << 0 << "black" << 4 << 0 << "black" << 1 << true << false;
        QTest::newRow("across words") << 0 << "the" << 0 << 0 << "sat" << 2 << false << false;
        QTest::newRow("across words, reversed") << 0 << "sat" << 2 << 0 << "the" << 0 << true << false;
        QTest::newRow("last word to the next paragraph") << 0 << "sat" << 0 << 1 << "on" << 0 << false << false;
        QTest::newRow("next paragraph back to the last word") << 1 << "on" << 0 << 0 << "sat" << 0 << true << false;
        QTest::newRow("empty") << 0 << "cat" << 2 << 0 << "cat" << 2 << false << true;
    }
    void direction()
    {
        QFETCH(int, startPara);
        QFETCH(QString, startWord);
        QFETCH(int, startAt);
        QFETCH(int, endPara);
        QFETCH(QString, endWord);
        QFETCH(int, endAt);
        WPicword* from = word(startPara, startWord);
        WPicword* to = word(endPara, endWord);
        QVERIFY(from && to);
        WDocumentRange range(from, to, startAt, endAt);
        QVERIFY(range.isValid());
        QFETCH(bool, backwards);
        QFETCH(bool, empty);
        QCOMPARE(range.isBackwards(), backwards);
        QCOMPARE(range.isEmpty(), empty);
        QCOMPARE(range.startDrawable(), from);
        QCOMPARE(range.endDrawable(), to);
        QCOMPARE(range.startIndexChar(), startAt);
        QCOMPARE(range.endIndexChar(), endAt);
        range.swap();
        QCOMPARE(range.startDrawable(), to);
        QCOMPARE(range.endIndexChar(), startAt);
        // Swapped, a range runs the other way (an empty one runs neither).
        QCOMPARE(range.isBackwards(), !backwards && !empty);
    }

    // What lies inside "black cat sat" taken from the middle of "black" to
    // the middle of "sat", in either direction.
    void containment_data()
    {
        QTest::addColumn<bool>("reversed");
        QTest::newRow("forwards") << false;
        QTest::newRow("backwards") << true;
    }
    void containment()
    {
        QFETCH(bool, reversed);
        WPicword* black = word(0, "black");
        WPicword* sat = word(0, "sat");
        QVERIFY(black && sat);
        WDocumentRange range = reversed ? WDocumentRange(sat, black, 1, 2) : WDocumentRange(black, sat, 2, 1);
        QCOMPARE(range.isBackwards(), reversed);
        // The words at either end, partly covered, and the one between.
        QVERIFY(range.containsDrawable(black));
        QVERIFY(range.containsDrawable(word(0, "cat")));
        QVERIFY(range.containsDrawable(sat));
        QVERIFY(range.containsDrawable(black->getText(0)));
        // Outside: the word before, the next paragraph's words, the
        // paragraph's closing empty picword.
        QVERIFY(!range.containsDrawable(word(0, "the")));
        QVERIFY(!range.containsDrawable(word(1, "on")));
        QVERIFY(!range.containsDrawable(word(1, "the")));
        QVERIFY(!range.containsDrawable(nullptr));
        // A range ending where a word starts holds none of it.
        WDocumentRange upToCat(black, word(0, "cat"), 0, 0);
        QVERIFY(!upToCat.containsDrawable(word(0, "cat")));
        QVERIFY(upToCat.containsDrawable(black));
    }

    // An end given as a picword and an offset lands in the run that holds
    // that character, at the offset into the run.
    void picwordEndsLandInTheirRun()
    {
        WPicword* black = word(0, "black");
        QVERIFY(black);
        WDocumentRange range(black, black, 2, 4);
        QCOMPARE(range.start().text(), black->getText(0));
        QCOMPARE(range.end().text(), black->getText(0));
        QCOMPARE(range.startIndex(), 2);
        QCOMPARE(range.endIndex(), 4);
        // Given as a run, the same end reads the offset into the run.
        WDocumentRange byRun(black->getText(0), black->getText(0), 1, 3);
        QCOMPARE(byRun.startDrawable(), black->getText(0));
        QCOMPARE(byRun.startIndex(), 1);
        QCOMPARE(byRun.endIndexChar(), 3);
        QCOMPARE(byRun.start(), WDocumentRange(black, black, 1, 3).start());
    }
};

PARLANCE_TEST(tst_DocumentRange)
#include "tst_DocumentRange.moc"
