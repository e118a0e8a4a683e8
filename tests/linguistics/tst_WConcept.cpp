/*
 * Pins down the value behaviour of WConcept: its defaults, the names and SOAP codes of its symbol
 * sets, its ordering, its copying and its symbol lookup. The slots share no state; concepts are
 * built inside the slot that checks them. The round-trip slot draws its rows from the _data slot
 * of the same name, which Qt Test runs first. Names and SOAP codes are checked against plain ints,
 * so the numbers 0 to 5 behind the sets are fixed by these tests too.
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WConcept.h"

class tst_WConcept : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void symsetNamesRoundTrip_data();
    void symsetNamesRoundTrip();
    void symsetFromOtherText();
    void soapSwapIsItsOwnInverse();
    void ordering();
    void copyAndAssignKeepTheirReservedValue();
    void symbolsBySetAndPosition();
};

void tst_WConcept::defaults()
{
    WConcept c;
    QCOMPARE(c.weight(), 0);
    QCOMPARE(c.language(), WCml::English_UK);
    QVERIFY(c.wordlistSource().isNull());
    QVERIFY(c.wordlistEntry().isNull());
    QVERIFY(!c.morphOnly());
    QVERIFY(c.symsets().isEmpty());
    QVERIFY(c.symbol(WConcept::Pelpavix, WConcept::Main).isEmpty());
    QCOMPARE(c.reserved(), 200);
}

void tst_WConcept::symsetNamesRoundTrip_data()
{
    QTest::addColumn<int>("symset");
    QTest::addColumn<QString>("name");
    QTest::newRow("pelpavix") << 0 << "pelpavix";
    QTest::newRow("pelpavix_vi") << 1 << "pelpavix_vi";
    QTest::newRow("vov") << 2 << "vov";
    QTest::newRow("bliss") << 3 << "bliss";
    QTest::newRow("vov2") << 4 << "vov2";
    QTest::newRow("user") << 5 << "user";
}

void tst_WConcept::symsetNamesRoundTrip()
{
    QFETCH(int, symset);
    QFETCH(QString, name);
    QCOMPARE(WConcept::symsetToString(WConcept::Symset(symset)), name);
    QCOMPARE(int(WConcept::symsetFromString(name)), symset);
    // Reading a name ignores case, while writing gives the lower-case form.
    QCOMPARE(int(WConcept::symsetFromString(name.toUpper())), symset);
}

void tst_WConcept::symsetFromOtherText()
{
    QCOMPARE(WConcept::symsetFromString(QStringLiteral("mine")), WConcept::User);
    QCOMPARE(WConcept::symsetFromString(QString()), WConcept::User);
    // A number outside the sets has no name and gives an empty string, whereas unknown or null
    // text falls back to User.
    QCOMPARE(WConcept::symsetToString(WConcept::Symset(17)), QString());
}

void tst_WConcept::soapSwapIsItsOwnInverse()
{
    // Indexed by the input: 3 and 4 trade places, and 6, one past the last set, falls back to 5.
    const int expected[] = { 0, 1, 2, 4, 3, 5, 5 };
    for (int v = 0; v <= 6; ++v) {
        QCOMPARE(int(WConcept::symsetToGSoap(v)), expected[v]);
        // 6 is left out because it does not come back: 6 gives 5, and 5 gives 5 again.
        if (v <= 5)
            QCOMPARE(int(WConcept::symsetToGSoap(WConcept::symsetToGSoap(v))), v);
    }
}

void tst_WConcept::ordering()
{
    const WConcept::SymbolMap none;
    WConcept a(QStringLiteral("cat"), QStringLiteral("c1"), 5, none, WCml::English_UK, false, QUuid(), QUuid());
    WConcept b(QStringLiteral("cat"), QStringLiteral("c2"), 5, none, WCml::French, true, QUuid(), QUuid());
    WConcept light(QStringLiteral("cat"), QStringLiteral("c3"), 1, none, WCml::English_UK, false, QUuid(), QUuid());
    WConcept dog(QStringLiteral("dog"), QStringLiteral("d"), 0, none, WCml::English_UK, false, QUuid(), QUuid());

    // The two differ in concept code and language yet count as equal, because word and weight (5
    // in both) decide.
    QVERIFY(a == b);
    QVERIFY(!(a < b) && !(b < a));
    QVERIFY(light < a);
    QVERIFY(a > light);
    QVERIFY(a < dog);       // word wins over weight
    QVERIFY(dog > a);

    WConceptList list;
    // The sorted order is light (cat, 1), a (cat, 5), dog (0): the lowest weight comes last
    // because its word does.
    list << dog << a << light;
    std::sort(list.begin(), list.end());
    QCOMPARE(list.at(0).conceptCode(), QStringLiteral("c3"));
    QCOMPARE(list.at(2).word(), QStringLiteral("dog"));
}

void tst_WConcept::copyAndAssignKeepTheirReservedValue()
{
    WConcept source;
    source.setWeight(7);
    source.setReserved(9);
    WConcept copy(source);
    QCOMPARE(copy.weight(), 7);
    // The copy constructor takes over the weight but not the 9; the copy starts at the default.
    QCOMPARE(copy.reserved(), 200);

    WConcept target;
    target.setReserved(11);
    target = source;
    QCOMPARE(target.weight(), 7);
    // Assignment leaves the target's own 11 in place, so neither way of copying carries the
    // reserved value across.
    QCOMPARE(target.reserved(), 11);
}

void tst_WConcept::symbolsBySetAndPosition()
{
    WConcept::SymbolMap map;
    map[WConcept::VOV2][WConcept::TopRight] = QStringLiteral("tr.emf");
    map[WConcept::Pelpavix][WConcept::Main] = QStringLiteral("main.emf");
    WConcept c(QStringLiteral("w"), QStringLiteral("cc"), 0, map, WCml::German, false,
               QUuid::createUuid(), QUuid::createUuid());
    QCOMPARE(c.symbol(WConcept::VOV2, WConcept::TopRight), QStringLiteral("tr.emf"));
    QVERIFY(c.symbol(WConcept::VOV2, WConcept::Main).isEmpty());
    QVERIFY(c.symbol(WConcept::Bliss, WConcept::Main).isEmpty());
    // VOV2 went into the map first but is listed second, so the order is not that of insertion.
    // Bliss was asked for above and must not show up because of it.
    QCOMPARE(c.symsets(), (QList<WConcept::Symset>{ WConcept::Pelpavix, WConcept::VOV2 }));
}

PARLANCE_TEST(tst_WConcept)
#include "tst_WConcept.moc"
