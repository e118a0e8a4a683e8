#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCursorPosition.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"

#include <QTest>
#include <memory>

// Where a cursor position lands: one made from a run keeps that run's word
// up to and including its end; one given only as numbers, or moved off its
// word, is looked up by where the words end.
class tst_CursorPosition : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    WParagraph* para() const { return m_doc->listParagraphs().value(0); }
    WPicword* word(const QString& text) const
    {
        if (WParagraph* p = para())
            for (const QPointer<WPicword>& w : p->listPicwords())
                if (w && w->getAllText().trimmed() == text)
                    return w;
        return nullptr;
    }
    // Characters of the paragraph before the picword.
    int startOf(const WPicword* picword) const
    {
        int before = 0;
        for (const QPointer<WPicword>& w : para()->listPicwords()) {
            if (w == picword)
                return before;
            before += WCursorPosition::picwordLength(w);
        }
        return -1;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("the black cat sat"));
    }
    void cleanup()
    {
        m_doc.reset();
        m_services.reset();
    }

    // (word, offset into its last run; -1 for the run's end)
    void madeFromARun_data()
    {
        QTest::addColumn<QString>("wordText");
        QTest::addColumn<int>("offset");
        QTest::newRow("start of black") << "black" << 0;
        QTest::newRow("inside black") << "black" << 2;
        QTest::newRow("end of black") << "black" << -1;
        QTest::newRow("end of the first word") << "the" << -1;
        QTest::newRow("end of the last word") << "sat" << -1;
    }
    void madeFromARun()
    {
        QFETCH(QString, wordText);
        QFETCH(int, offset);
        WPicword* picword = word(wordText);
        QVERIFY(picword && !picword->listTexts().isEmpty());
        WText* run = picword->listTexts().last().data();
        const int at = offset < 0 ? run->length() : offset;
        int runStart = 0;
        for (const QPointer<WText>& r : picword->listTexts()) {
            if (r == run)
                break;
            runStart += r ? r->length() : 0;
        }
        const WCursorPosition position(run, at);
        QVERIFY(position.isValid());
        QCOMPARE(position.cursorParaIndex(), startOf(picword) + runStart + at);
        QCOMPARE(position.picword(), picword);
        QCOMPARE(position.text(), run);
        QCOMPARE(position.indexIntoPicword(), runStart + at);
        QCOMPARE(position.cursorIndex(), at);
        // A copy lands in the same place.
        const WCursorPosition copy = position;
        QCOMPARE(copy.picword(), picword);
        QCOMPARE(copy.cursorIndex(), at);
    }

    // Given as numbers, a place where one word ends and the next begins is
    // the next word's start; so is a run-made place after its cache is
    // dropped, while equality never looks at how a place was made.
    void givenAsNumbers()
    {
        WPicword* black = word(QStringLiteral("black"));
        QVERIFY(black);
        WText* run = black->listTexts().last().data();
        const WCursorPosition fromRun(run, run->length());
        const int boundary = fromRun.cursorParaIndex();
        WPicword* next = nullptr;
        const auto& picwords = para()->listPicwords();
        for (int i = 0; i + 1 < picwords.size(); ++i)
            if (picwords.at(i) == black)
                next = picwords.at(i + 1);
        QVERIFY(next);
        QCOMPARE(startOf(next), boundary);
        const WCursorPosition numbers(m_doc.get(), 0, boundary);
        QCOMPARE(numbers.picword(), next);
        QCOMPARE(numbers.indexIntoPicword(), 0);
        QVERIFY(numbers == fromRun);

        WCursorPosition forgotten = fromRun;
        forgotten.clearCache();
        QCOMPARE(forgotten.picword(), next);

        // Moved off its word, the place is looked up again.
        WCursorPosition moved = fromRun;
        moved.setCursorIndex(run->length() + 2);
        QCOMPARE(moved.cursorParaIndex(), boundary + 2);
        QVERIFY(moved.picword() != black);
        QCOMPARE(moved.indexIntoPicword(), boundary + 2 - startOf(moved.picword()));
    }
};

PARLANCE_TEST(tst_CursorPosition)
#include "tst_CursorPosition.moc"
