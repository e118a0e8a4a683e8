#include "WTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include "WAbstractSymbolisationClient.h"
#include "WAsynchronousSymbolDataSet.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WPanelsFixture.h"
#include "WSymbolChooserDataSet.h"

namespace {

WCmlCMap bare(const QString& text)
{
    WCmlCMap word;
    word.setText(text);
    return word;
}

QStringList texts(const WAbstractSymbolDataSet& set)
{
    QStringList out;
    for (int i = 0; i < set.count(); ++i)
        out << set.cmapAt(i).text();
    return out;
}

} // namespace

class tst_SymbolDataSets : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;
    QList<WCmlCMap> m_words; // cat, dog, house as the English database reads them

    WCmlCMap word(const QString& text) const
    {
        for (const WCmlCMap& w : m_words)
            if (w.text().compare(text, Qt::CaseInsensitive) == 0)
                return w;
        return WCmlCMap();
    }

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
        m_words = m_fixture->words(QStringLiteral("cat dog house"));
        QVERIFY(!word("cat").concepts().isEmpty());
        QVERIFY(!word("dog").concepts().isEmpty());
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    // Words looked up through the symbolisation client against the shipped
    // database: each gets its pictures, and the set says when it is done.
    // Words without concept codes or repeated words are left out.
    void lookUps_data()
    {
        QTest::addColumn<QStringList>("words"); // "-" prefix: a word without concept codes
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two words") << QStringList{"cat", "dog"} << QStringList{"cat", "dog"};
        QTest::newRow("first without codes") << QStringList{"-zzz", "dog"} << QStringList{"dog"};
        QTest::newRow("repeated word") << QStringList{"cat", "house", "cat"} << QStringList{"cat", "house"};
        QTest::newRow("none with codes") << QStringList{"-a", "-b"} << QStringList{};
    }
    void lookUps()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, expected);
        WAsynchronousSymbolDataSet set;
        QVERIFY(set.client());
        QSignalSpy complete(&set, &WAbstractSymbolDataSet::dataSetComplete);
        for (const QString& w : words)
            set.addCMap(w.startsWith('-') ? bare(w.mid(1)) : word(w));
        QVERIFY(!set.dataReady());
        set.finaliseDataSet();
        if (expected.isEmpty())
            QCOMPARE(complete.size(), 1); // at once: nothing was asked
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
        QCOMPARE(complete.size(), 1);
        QVERIFY(set.dataReady());
        QCOMPARE(texts(set), expected);
        for (int i = 0; i < set.count(); ++i) {
            QVERIFY(!set.data(i).isEmpty());
            QVERIFY(set.data(i).at(0).main().contains("mulberry"));
        }
        QVERIFY(set.data(99).isEmpty());
        QVERIFY(set.cmapAt(-1).text().isEmpty());
    }

    // Two different words whose answers are the same symbols: the second
    // is dropped when duplicates are removed, kept otherwise.
    void equalSymbolsOfDifferentWords_data()
    {
        QTest::addColumn<bool>("removeDuplicates");
        QTest::addColumn<int>("count");
        QTest::newRow("removed") << true << 1;
        QTest::newRow("kept") << false << 2;
    }
    void equalSymbolsOfDifferentWords()
    {
        QFETCH(bool, removeDuplicates);
        QFETCH(int, count);
        WAsynchronousSymbolDataSet set;
        set.setRemoveDuplicates(removeDuplicates);
        WCmlCMap other = word("cat");
        other.setText("Kitty");
        set.addCMap(word("cat"));
        set.addCMap(other);
        QSignalSpy complete(&set, &WAbstractSymbolDataSet::dataSetComplete);
        set.finaliseDataSet();
        QTRY_VERIFY_WITH_TIMEOUT(!complete.isEmpty(), 20000);
        QCOMPARE(set.count(), count);
    }

    // Answers delivered by hand: a failure leaves the item without symbols;
    // an all-empty answer equals the item's own empty list and drops it
    // when duplicates are removed; embedded wordlist pictures are renamed
    // after their wordlist and entry.
    void answersByHand()
    {
        WAsynchronousSymbolDataSet set;
        set.setRemoveBadSymbols(false);
        set.addCMap(word("cat"));
        set.addCMap(word("dog"));
        set.addCMap(word("house"));
        set.finaliseDataSet();
        // The client's own answers come later; these arrive first.
        WAbstractSymbolisationClient* client = set.client();
        const WCmlCCList codes = word("cat").concepts();
        emit client->symbolLookupComplete({}, 0, codes, false);
        emit client->symbolLookupComplete({WCmlSymbolList()}, 1, codes, true);
        WCmlCCList embedded;
        WCmlCC cc = codes.at(0);
        const QUuid list = QUuid::createUuid();
        const QUuid entry = QUuid::createUuid();
        cc.setWordlistSource(list);
        cc.setWordlistEntry(entry);
        embedded.append(cc);
        WCmlSymbol symbol;
        symbol.setMain("{11111111-2222-3333-4444-555555555555}");
        symbol.setTop("$(PelPics)/mulberry/x.svg");
        WCmlSymbolList answer;
        answer.append(symbol);
        QSignalSpy complete(&set, &WAbstractSymbolDataSet::dataSetComplete);
        emit client->symbolLookupComplete({answer}, 2, embedded, true);
        QCOMPARE(complete.size(), 1);
        QCOMPARE(texts(set), QStringList({"cat", "house"}));
        QVERIFY(set.data(0).isEmpty());
        QCOMPARE(set.data(1).at(0).main(),
                 list.toString() + entry.toString() + "{11111111-2222-3333-4444-555555555555}");
        QCOMPARE(set.data(1).at(0).top(), QString("$(PelPics)/mulberry/x.svg"));
    }

    // A picture of a wordlist still loading counts as valid and is awaited.
    void pendingEmbeddedPicture()
    {
        WAsynchronousSymbolDataSet set;
        WCmlSymbol symbol;
        symbol.setMain("{a}{b}{c}");
        WCmlSymbolList list;
        list.append(symbol);
        QVERIFY(set.checkSymbol(list));
        QCOMPARE(set.pendingPictures(), QStringList({"{a}{b}{c}"}));
        QSignalSpy changed(&set, &WAbstractSymbolDataSet::dataSetChanged);
        QMetaObject::invokeMethod(&set, "resourceCacheLoadedAsync", Q_ARG(QString, "{a}{b}{c}"));
        QMetaObject::invokeMethod(&set, "resourceCacheLoadedAsync", Q_ARG(QString, "{a}{b}{c}"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(set.pendingPictures().isEmpty());
        WCmlSymbol missing;
        missing.setMain("$(PelPics)/mulberry/no_such_picture.svg");
        WCmlSymbolList bad;
        bad.append(missing);
        QVERIFY(!set.checkSymbol(bad));
        QVERIFY(!set.checkSymbol(WCmlSymbolList()));
    }

    // Chooser items sort by their alternative's priority.
    void chooserItemsByPriority()
    {
        WSymbolChooserDataSet set(nullptr, WCmlSymbol());
        set.setRemoveBadSymbols(false);
        const int priorities[] = {3, 1, 2};
        for (int i = 0; i < 3; ++i) {
            WCmlCAlt alt;
            alt.setWeight(priorities[i]);
            alt.elements().append(new WCmlCMap(bare(QString::number(priorities[i]))));
            set.addCAlt(0, alt, i);
        }
        WCmlCAlt tooShort;
        set.addCAlt(1, tooShort, 9);
        QCOMPARE(set.count(), 3);
        QSignalSpy complete(&set, &WAbstractSymbolDataSet::dataSetComplete);
        set.finaliseDataSet();
        QCOMPARE(complete.size(), 1);
        QCOMPARE(texts(set), QStringList({"1", "2", "3"}));
        // Words without codes show the no-symbol symbol.
        QCOMPARE(set.data(0).size(), 1);
    }
};

PARLANCE_TEST(tst_SymbolDataSets)
#include "tst_SymbolDataSets.moc"
