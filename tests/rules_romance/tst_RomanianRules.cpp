#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WRomanceSymboliser.h"
#include "WSymboliserQualifierOptions.h"

// The Romanian rules: part of speech and tags read from a word's concept
// code, its question mark and the pronoun before it, and the pictures the
// qualifier draws from them.
class tst_RomanianRules : public QObject
{
    Q_OBJECT

private:
    WRomanceSymboliser m_symboliser;

private slots:
    void initTestCase()
    {
        m_symboliser.useOwnRuleWords(true);
        m_symboliser.setRuleWord("ISYM_ROM_MA", QString::fromUtf8("mă"));
    }

    void postFilter_data()
    {
        QTest::addColumn<QString>("previous");  // empty: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("past, they") << "" << "au mers" << "20000000000000232" << "V"
                                    << QStringList{"Past", "31P", "Pl"};
        QTest::newRow("after ei") << "Ei" << "au mers" << "20000000000000232" << "V"
                                  << QStringList{"Past", "Pl"};
        QTest::newRow(QString::fromUtf8("after mă").toUtf8()) << QString::fromUtf8("mă") << "spăl"
            << "20000000000000111" << "V" << QStringList{"Pres", "Sg"};
        QTest::newRow("after another word") << "casa" << "este" << "20000000000000131" << "V"
                                            << QStringList{"Pres", "31P", "Sg"};
        QTest::newRow("noun") << "" << "casa" << "30000000000000931" << "N"
                              << QStringList{"31P", "Sg"};
        QTest::newRow("other") << "" << "si" << "10000000000000002" << "X" << QStringList{"Pl"};
        QTest::newRow("question") << "" << "unde?" << "53000000000000500" << "V"
                                  << QStringList{"Quest"};
        QTest::newRow("short code") << "" << "x" << "2000" << "V" << QStringList{};
    }
    void postFilter()
    {
        QFETCH(QString, previous);
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        WCmlCS sentence;
        if (!previous.isEmpty()) {
            auto* p = new WCmlCMap;
            p->setText(previous);
            sentence.elements().append(p);
        }
        auto* map = new WCmlCMap;
        map->setText(text);
        WCmlCC first;
        first.setConceptCode(code);
        first.setPos("NOUN");
        first.setTags({"Kit", "Tags"});
        WCmlCC second;
        second.setConceptCode("30000000000000001");
        map->concepts().append(first);
        map->concepts().append(second);
        sentence.elements().append(map);
        const int at = sentence.elements().size() - 1;
        WCmlCMap* verdict = map;
        int state = 3;
        for (int run = 0; run < 2; ++run) {
            QCOMPARE(m_symboliser.cmapModifiedRomanian({at}, sentence.elements(), map, &verdict,
                                                       &state),
                     0);
            QCOMPARE(map->concepts().size(), 2);
            QCOMPARE(map->concepts().at(0).conceptCode(), code);
            QCOMPARE(map->concepts().at(0).pos(), pos);
            QCOMPARE(map->concepts().at(0).tags(), tags);
            QCOMPARE(map->concepts().at(1).conceptCode(), QString("30000000000000001"));
        }
        QCOMPARE(state, 3);
        QVERIFY(!m_symboliser.duplicateCMapRomanian({at}, sentence.elements(), map, map, 0));
    }

    void noCodes()
    {
        WCmlCS sentence;
        auto* map = new WCmlCMap;
        map->setText("x");
        sentence.elements().append(map);
        WCmlCMap* verdict = nullptr;
        QCOMPARE(m_symboliser.cmapModifiedRomanian({0}, sentence.elements(), map, &verdict, nullptr), 0);
        QVERIFY(map->concepts().isEmpty());
        QCOMPARE(verdict, nullptr);
    }

    void qualifiers_data()
    {
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("parts");  // bottom-right, full-left, top-left, top
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        QTest::newRow("past, people") << "V" << QStringList{"Past", "31P", "Pl"}
                                      << QStringList{"", "qualifiers\\ppavix\\p\\people qual.emf",
                                                     "", past};
        QTest::newRow("past, no person") << "V" << QStringList{"Past", "Pl"}
                                         << QStringList{"", "", "", past};
        QTest::newRow("imperfect, I") << "V" << QStringList{"Imp", "1P", "Sg"}
                                      << QStringList{"", "qualifiers\\ppavix\\i\\i.emf",
                                                     "qualifiers\\ppavix\\e\\er.emf", ""};
        QTest::newRow("noun with person") << "N" << QStringList{"31P", "Sg"}
                                          << QStringList{"", "old", "old", "old"};
        QTest::newRow("question") << "X" << QStringList{"Quest"}
                                  << QStringList{"graphics\\pellix pavix\\q\\question.emf", "old",
                                                 "old", "old"};
    }
    void qualifiers()
    {
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, parts);
        WCmlCC cc;
        cc.setConceptCode("20000000000000000");
        cc.setPos(pos);
        cc.setTags(tags);
        for (bool on : {false, true}) {
            WCmlSymbol symbol;
            symbol.setFullleft("old");
            symbol.setTopleft("old");
            symbol.setTop("old");
            m_symboliser.qualifySymbolRomanian(symbol, cc,
                                               WSymboliserQualifierOptions(on, on, on, on, on, on));
            QCOMPARE((QStringList{symbol.bottomright(), symbol.fullleft(), symbol.topleft(),
                                  symbol.top()}),
                     parts);
        }
    }
};

PARLANCE_TEST(tst_RomanianRules)
#include "tst_RomanianRules.moc"
