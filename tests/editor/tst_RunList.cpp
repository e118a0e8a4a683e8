#include "WTestRegistry.h"

#include "WCompactList.h"
#include "WRunList.h"

#include <QTest>

#include <functional>

// The list of places a page's body keeps for every paragraph: it reads as
// a QList given the same changes, whatever run of places holds values
// other than the common one, and only that run takes room.
namespace {
using Values = QList<int>;
using Runs = WRunList<int>;

// One change made to both lists.
struct Step
{
    std::function<void(Runs &)> runs;
    std::function<void(Values &)> values;
};
using Steps = QList<Step>;

Step insert(qsizetype i, qsizetype n, int v)
{
    return {[=](Runs &r) { r.insert(i, n, v); }, [=](Values &l) { l.insert(i, n, v); }};
}
Step append(int v)
{
    return {[=](Runs &r) { r.append(v); }, [=](Values &l) { l.append(v); }};
}
Step remove(qsizetype i, qsizetype n)
{
    return {[=](Runs &r) { r.remove(i, n); }, [=](Values &l) { l.remove(i, n); }};
}
Step write(qsizetype i, int v)
{
    return {[=](Runs &r) { r[i] = v; }, [=](Values &l) { l[i] = v; }};
}
Step replace(qsizetype i, int v)
{
    return {[=](Runs &r) { r.replace(i, v); }, [=](Values &l) { l.replace(i, v); }};
}
Step take(qsizetype i)
{
    return {[=](Runs &r) { r.takeAt(i); }, [=](Values &l) { l.takeAt(i); }};
}
Step clear()
{
    return {[](Runs &r) { r.clear(); }, [](Values &l) { l.clear(); }};
}
} // namespace
Q_DECLARE_METATYPE(Steps)

class tst_RunList : public QObject
{
    Q_OBJECT

private slots:
    // Common value 0; "run" is the room the list takes at the end.
    void readsAsAListGivenTheSameChanges_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<qsizetype>("run");
        // A page's body: a place for each of 10 paragraphs, its own three.
        const Steps body{insert(0, 10, 0), write(4, 7), write(5, 8), write(6, 9)};
        QTest::newRow("common places only") << Steps{insert(0, 10, 0), append(0)} << qsizetype(0);
        QTest::newRow("one run in the middle") << body << qsizetype(3);
        QTest::newRow("places put in before the run") << (body + Steps{insert(0, 2, 0), insert(4, 1, 5)})
                                                      << qsizetype(6);
        QTest::newRow("places put in after and inside it")
            << (body + Steps{insert(8, 3, 0), insert(5, 1, 0), insert(6, 2, 3)}) << qsizetype(6);
        QTest::newRow("places taken out across its start") << (body + Steps{remove(2, 3)}) << qsizetype(2);
        QTest::newRow("places taken out across its end") << (body + Steps{remove(6, 3)}) << qsizetype(2);
        QTest::newRow("places taken out before it") << (body + Steps{remove(0, 3)}) << qsizetype(3);
        QTest::newRow("the whole run taken out") << (body + Steps{remove(3, 5)}) << qsizetype(0);
        QTest::newRow("its ends given back the common value")
            << (body + Steps{replace(4, 0), replace(6, 0)}) << qsizetype(1);
        QTest::newRow("a common value inside it stays a place of it") << (body + Steps{replace(5, 0)})
                                                                       << qsizetype(3);
        QTest::newRow("written far from it, it stretches") << (body + Steps{write(9, 1)}) << qsizetype(6);
        QTest::newRow("common values written, let go at the next change")
            << (body + Steps{write(1, 0), write(9, 0), remove(0, 0), append(0)}) << qsizetype(3);
        QTest::newRow("places taken one by one") << (body + Steps{take(5), take(0), take(7)}) << qsizetype(2);
        QTest::newRow("a place with a value put in at the start")
            << Steps{insert(0, 4, 0), insert(0, 1, 2), append(3)} << qsizetype(6);
    }
    void readsAsAListGivenTheSameChanges()
    {
        QFETCH(Steps, steps);
        QFETCH(qsizetype, run);
        Runs runs;
        Values values;
        for (const Step &step : steps) {
            step.runs(runs);
            step.values(values);
        }
        QCOMPARE(runs.size(), values.size());
        Values read;
        for (qsizetype i = 0; i < runs.size(); ++i)
            read.append(runs.at(i));
        QCOMPARE(read, values);
        Values walked;
        for (int v : runs)
            walked.append(v);
        QCOMPARE(walked, values);
        QCOMPARE(runs.value(-1), 0);
        QCOMPARE(runs.value(runs.size()), 0);
        QCOMPARE(runs.runLength(), run);
    }

    // The mark follows the places it was set on: every place from it on
    // is still one the list held then, unwritten, and it moves no further
    // than the changes make it. Ten places 1..10, the mark at the 7th (7);
    // values written or put in are 100 and over.
    void markFollowsItsPlaces_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<qsizetype>("mark");
        QTest::newRow("no change") << Steps{} << qsizetype(6);
        QTest::newRow("places put in before it") << Steps{insert(2, 3, 100)} << qsizetype(9);
        QTest::newRow("places put in at it") << Steps{insert(6, 2, 100)} << qsizetype(8);
        QTest::newRow("a place put in after it") << Steps{insert(8, 1, 100)} << qsizetype(9);
        QTest::newRow("a place appended") << Steps{append(100)} << qsizetype(11);
        QTest::newRow("places taken out before it") << Steps{remove(1, 2)} << qsizetype(4);
        QTest::newRow("places taken out across it") << Steps{remove(4, 4)} << qsizetype(4);
        QTest::newRow("places taken out from it") << Steps{remove(6, 2)} << qsizetype(6);
        QTest::newRow("places taken out after it") << Steps{remove(7, 3)} << qsizetype(6);
        QTest::newRow("the first place taken") << Steps{take(0)} << qsizetype(5);
        QTest::newRow("a place written before it") << Steps{write(3, 100)} << qsizetype(6);
        QTest::newRow("a place written at it") << Steps{write(6, 100)} << qsizetype(7);
        QTest::newRow("a place written after it") << Steps{write(8, 100)} << qsizetype(9);
        QTest::newRow("a place replaced after it") << Steps{replace(9, 100)} << qsizetype(10);
        // A paragraph split before it, one joined, then a range taken out
        // over it and one paragraph written in its place.
        QTest::newRow("split, join, range")
            << Steps{write(2, 100), insert(3, 1, 101), take(1), remove(3, 5), write(3, 102)} << qsizetype(4);
        QTest::newRow("the list cleared, places put in") << Steps{clear(), insert(0, 3, 100)} << qsizetype(-1);
    }
    void markFollowsItsPlaces()
    {
        QFETCH(Steps, steps);
        QFETCH(qsizetype, mark);
        Runs runs;
        Values values;
        for (int v = 1; v <= 10; ++v) {
            runs.append(v);
            values.append(v);
        }
        runs.setMark(6);
        for (const Step &step : steps) {
            step.runs(runs);
            step.values(values);
        }
        QCOMPARE(runs.mark(), mark);
        for (qsizetype i = qMax(mark, qsizetype(0)); mark >= 0 && i < runs.size(); ++i)
            QVERIFY2(runs.at(i) < 100, qPrintable(QString::number(i)));
        QCOMPARE(runs.size(), values.size());
    }

    // The common value changed while places hold the old one: they keep it.
    void placesKeepTheCommonValueTheyHad()
    {
        Runs runs;
        runs.insert(0, 5, 0);
        runs[2] = 4;
        runs.setCommon(4);
        QCOMPARE(runs.at(0), 0);
        QCOMPARE(runs.at(2), 4);
        QCOMPARE(runs.at(4), 0);
        runs.append(4);
        QCOMPARE(runs.at(5), 4);
        QCOMPARE(runs.runLength(), qsizetype(5));
    }

    // Keys' places: an empty list is the common value, so a body that
    // keys a few paragraphs of many holds room for those few.
    void emptyKeyListsTakeNoRoom()
    {
        WRunList<WCompactList<QString>> keys;
        keys.insert(0, 1000, {});
        keys[500] = QList<QString>{QStringLiteral("a")};
        keys[501] = QList<QString>{QStringLiteral("b")};
        QCOMPARE(keys.runLength(), qsizetype(2));
        keys.replace(500, {});
        QCOMPARE(keys.runLength(), qsizetype(1));
        QCOMPARE(keys.at(501).list(), QList<QString>{QStringLiteral("b")});
        QVERIFY(keys.at(500).isEmpty());
        keys.insert(0, {});
        QCOMPARE(keys.at(502).list(), QList<QString>{QStringLiteral("b")});
        QCOMPARE(keys.size(), qsizetype(1001));
    }
};

PARLANCE_TEST(tst_RunList)
#include "tst_RunList.moc"
