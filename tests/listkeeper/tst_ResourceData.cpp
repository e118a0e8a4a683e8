/*
 * Checks how WResourceData reads, orders and stores its keys, and when it counts as changed. Each
 * test builds its own objects, so none depends on another having run. The key-reading test is
 * driven by a table: Qt Test runs it once for each row of its _data function.
 */
#include "WTestRegistry.h"

#include "WLegacyFixture.h"
#include "WResourceData.h"

#include <QTest>

// The display keys of a wordlist browser (cat, cat [1] ...): how a text is
// read as a word and a number, how keys order, and what changes the data's
// changed flag.
class tst_ResourceData : public QObject
{
    Q_OBJECT

private slots:
    void keysAreReadAsWordAndNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("number");
        QTest::newRow("bare word") << "cat" << "cat" << 0;
        QTest::newRow("numbered") << "cat [2]" << "cat" << 2;
        QTest::newRow("zero") << "cat [0]" << "cat" << 0;
        QTest::newRow("no number inside") << "cat [x]" << "cat" << 0;
        // The one character before the bracket is dropped whatever it is, so here the word loses
        // its "t".
        QTest::newRow("no blank before the bracket") << "cat[2]" << "ca" << 2;
        QTest::newRow("another character before it") << "cat_[1]" << "cat" << 1;
        // With nothing before the bracket the word stays the whole text, yet the number is still
        // read.
        QTest::newRow("bracket first") << "[3]" << "[3]" << 3;
        QTest::newRow("closing bracket only") << "cat]" << "cat]" << 0;
    }

    void keysAreReadAsWordAndNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, number);
        const WResourceDataKey key(text);
        QCOMPARE(key.word, word);
        QCOMPARE(key.number, number);
        QCOMPARE(key.key, text);
    }

    void keysOrderByWordThenNumber()
    {
        WResourceData data;
        for (const char* k : {"cats", "cat [10]", "cat [9]", "cat", "cat [1]", "Cat"})
            data.insertEntry(QString::fromLatin1(k), qMakePair(QString::fromLatin1(k), WWordlistEntry()));
        // Numbers compare by value, so 9 comes before 10, and capitals sort before small letters.
        QCOMPARE(data.keys(), (QStringList{"Cat", "cat", "cat [1]", "cat [9]", "cat [10]", "cats"}));
    }

    void equalKeysShareOnePlace()
    {
        WResourceData data;
        data.insertEntry("cat", qMakePair(QStringLiteral("first"), WWordlistEntry()));
        data.insertEntry("cat [0]", qMakePair(QStringLiteral("second"), WWordlistEntry()));
        QCOMPARE(data.count(), 1);
        // Both texts read as cat and 0, so the second insert replaces the value while the first
        // key's text stays.
        QCOMPARE(data.keys(), QStringList{"cat"});
        QCOMPARE(data.entry("cat").first, QStringLiteral("second"));
    }

    void theChangedFlagFollowsChanges()
    {
        WResourceData data;
        QVERIFY(!data.isModified());
        data.insertEntry("cat", qMakePair(QStringLiteral("cat"), WWordlistEntry()));
        QVERIFY(data.isModified());
        data.setModified(false);
        QCOMPARE(data.removeEntry("dog"), 0);
        QVERIFY(!data.isModified());
        (void)data.entry("absent");
        // Looking up an absent key must not add an entry for it.
        QCOMPARE(data.count(), 1);
        QCOMPARE(data.removeEntry("cat"), 1);
        QVERIFY(data.isModified());
        WResourceData copy;
        copy = data;
        // Assignment carries the changed flag along with the entries.
        QVERIFY(copy.isModified());
    }
};

PARLANCE_TEST(tst_ResourceData)
#include "tst_ResourceData.moc"
