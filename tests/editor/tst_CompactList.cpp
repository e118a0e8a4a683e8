#include "WTestRegistry.h"

#include "WCompactList.h"

#include <QTest>

#include <functional>

using Items = QList<QString>;
using Compact = WCompactList<QString>;
Q_DECLARE_METATYPE(Items)

// A table's place that holds a list only while it has items: it reads as
// the list it was given, a copy or a change of one place never reaches
// another, and an empty place holds no room.
class tst_CompactList : public QObject
{
    Q_OBJECT

private slots:
    void readsAsWhatItWasGiven_data()
    {
        using Make = std::function<Compact()>;
        QTest::addColumn<Make>("make");
        QTest::addColumn<Items>("expected");
        const Items two{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("made empty") << Make([] { return Compact(); }) << Items();
        QTest::newRow("given a list") << Make([two] { return Compact(two); }) << two;
        QTest::newRow("given an empty list with room") << Make([] {
            Items room;
            room.reserve(64);
            return Compact(room);
        }) << Items();
        QTest::newRow("a list, then an empty one assigned") << Make([two] {
            Compact c(two);
            c = Items();
            return c;
        }) << Items();
        QTest::newRow("a list, then cleared") << Make([two] {
            Compact c(two);
            c.clear();
            return c;
        }) << Items();
        QTest::newRow("empty, then appended to") << Make([two] {
            Compact c;
            c.append(two);
            c.append({QStringLiteral("c")});
            return c;
        }) << Items{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        QTest::newRow("changed in place through its items") << Make([two] {
            Compact c(two);
            for (QString &item : c)
                item += QLatin1Char('!');
            return c;
        }) << Items{QStringLiteral("a!"), QStringLiteral("b!")};
    }
    void readsAsWhatItWasGiven()
    {
        QFETCH(std::function<Compact()>, make);
        QFETCH(Items, expected);
        const Compact c = make();
        QCOMPARE(c.list(), expected);
        QCOMPARE(c.size(), expected.size());
        QCOMPARE(c.isEmpty(), expected.isEmpty());
        Items walked;
        for (const QString &item : c)
            walked.append(item);
        QCOMPARE(walked, expected);
        if (expected.isEmpty())
            QCOMPARE(c.capacity(), 0);
    }

    // Copies and places of a table are each their own: a change of one,
    // in place or by assignment, leaves the others as they were, also
    // when the table moves its places about.
    void placesAreEachTheirOwn()
    {
        QList<Compact> table(3);
        table[0] = Items{QStringLiteral("x")};
        table[2] = Items{QStringLiteral("y"), QStringLiteral("z")};
        const QList<Compact> copy = table;
        table[0].edit()[0] = QStringLiteral("changed");
        table[2].clear();
        table[1].edit().append(QStringLiteral("new"));
        QCOMPARE(copy.at(0).list(), Items{QStringLiteral("x")});
        QVERIFY(copy.at(1).isEmpty());
        QCOMPARE(copy.at(2).list(), (Items{QStringLiteral("y"), QStringLiteral("z")}));

        table.insert(1, Compact(Items{QStringLiteral("in")}));
        table.removeAt(0);
        QCOMPARE(table.at(0).list(), Items{QStringLiteral("in")});
        QCOMPARE(table.at(1).list(), Items{QStringLiteral("new")});
        QVERIFY(table.at(2).isEmpty());
        Compact moved = std::move(table[0]);
        QCOMPARE(moved.list(), Items{QStringLiteral("in")});
    }
};

PARLANCE_TEST(tst_CompactList)
#include "tst_CompactList.moc"
