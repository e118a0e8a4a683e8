/*
 * Calls the Romanian members of WRomanceSymboliser directly on small hand-built sentences and
 * symbols and compares what comes back. The filter checks pass one word's map, its index and the
 * whole sentence, then read the concepts again, because part of speech and tags are rewritten in
 * place. The qualifier checks start from tags in the form the filter writes, such as "Past" or
 * "31P", and look at the picture paths set on a symbol. The slots share one symboliser, whose rule
 * word is set before the first of them runs.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WRomanceSymboliser.h"
#include "WSymboliserQualifierOptions.h"

// The Romanian rules: part of speech and tags read from the kit's reading of
// a word (never from its concept code), its question mark and the pronoun
// before it, and the pictures the qualifier draws from them.
class tst_RomanianRules : public QObject
{
    Q_OBJECT

private:
    WRomanceSymboliser m_symboliser;

private slots:
    void initTestCase()
    {
        m_symboliser.useOwnRuleWords(true);
        // Must stay spelt like the previous word of the row "after mă", where the pronoun takes
        // the person off the verb.
        m_symboliser.setRuleWord("ISYM_ROM_MA", QString::fromUtf8("mă"));
    }

    // The kit's tags and the expected ones differ in name: PresInd becomes Pres, ImpInd Imp,
    // FutInd Fut, Perf and Pluperf both Past, and 3P becomes 31P, while 2P keeps its name. Gender
    // and the imperative vanish. The remaining tags must also keep their order, since QCOMPARE
    // compares the lists element by element.
    void postFilter_data()
    {
        QTest::addColumn<QString>("previous");  // empty: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kitPos");    // the reading the kit gave the word
        QTest::addColumn<QStringList>("kitTags");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        const QStringList pastThirdPlural{"Perf", "3P", "Pl"};
        QTest::newRow("past, they") << "" << "merseră" << "VERB" << pastThirdPlural << "V"
                                    << QStringList{"Past", "31P", "Pl"};
        // Same reading as the row above, so the loss of 31P comes from "Ei" alone, which is
        // recognised in spite of its capital letter.
        QTest::newRow("after ei") << "Ei" << "merseră" << "VERB" << pastThirdPlural << "V"
                                  << QStringList{"Past", "Pl"};
        QTest::newRow(QString::fromUtf8("after mă").toUtf8()) << QString::fromUtf8("mă") << "spăl"
            << "VERB" << QStringList{"PresInd", "1P", "Sg"} << "V" << QStringList{"Pres", "Sg"};
        // A word before the verb is not enough to take its person away: "casa" is no pronoun, so
        // 31P stays.
        QTest::newRow("after another word") << "casa" << "este" << "VERB"
                                            << QStringList{"PresInd", "3P", "Sg"} << "V"
                                            << QStringList{"Pres", "31P", "Sg"};
        QTest::newRow("imperfect, second plural") << "" << "mergeați" << "VERB"
                                                  << QStringList{"ImpInd", "2P", "Pl"} << "V"
                                                  << QStringList{"Imp", "2P", "Pl"};
        QTest::newRow("future") << "" << "va" << "VERB" << QStringList{"FutInd", "3P", "Sg"} << "V"
                                << QStringList{"Fut", "31P", "Sg"};
        QTest::newRow("pluperfect is a past") << "" << "mersese" << "VERB" << QStringList{"Pluperf", "3P", "Sg"}
                                              << "V" << QStringList{"Past", "31P", "Sg"};
        QTest::newRow("imperative is no tense") << "" << "mergi" << "VERB"
                                                << QStringList{"Impv", "2P", "Sg"} << "V"
                                                << QStringList{"2P", "Sg"};
        // PastPart and Masc both go and leave Sg, yet the word still counts as a verb.
        QTest::newRow("participle: no tense") << "" << "mers" << "VERB"
                                              << QStringList{"PastPart", "Masc", "Sg"} << "V"
                                              << QStringList{"Sg"};
        QTest::newRow("noun") << "" << "casa" << "NOUN" << QStringList{"Fem", "Sg"} << "N"
                              << QStringList{"Sg"};
        QTest::newRow("proper noun") << "" << "Ion" << "PROP" << QStringList{} << "N" << QStringList{};
        QTest::newRow("other") << "" << "si" << "CONJ" << QStringList{} << "X" << QStringList{};
        // ADJ becomes X, so PresInd is discarded instead of turning into Pres. Number does not
        // depend on the part of speech, and Pl stays.
        QTest::newRow("tense only on verbs") << "" << "prezent" << "ADJ"
                                             << QStringList{"PresInd", "Pl"} << "X"
                                             << QStringList{"Pl"};
        // The kit gives no tags here; Quest comes from the question mark in the text itself.
        QTest::newRow("question") << "" << "unde?" << "ADV" << QStringList{} << "X"
                                  << QStringList{"Quest"};
        QTest::newRow("no reading") << "" << "x" << "" << QStringList{} << "X" << QStringList{};
    }
    // Puts the word last in the sentence and filters it twice. The second run meets what the first
    // one wrote, for example V and Past instead of VERB and Perf, and must leave it as it is: no
    // tag lost and no second Quest.
    void postFilter()
    {
        QFETCH(QString, previous);
        QFETCH(QString, text);
        QFETCH(QString, kitPos);
        QFETCH(QStringList, kitTags);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        // The concept code's digits are the database's numbering, not a
        // reading: these would once have made every word a present-tense verb
        // of the second person plural.
        const QString code = "20100000000000122";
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
        first.setPos(kitPos);
        first.setTags(kitTags);
        // Carries no reading at all; it must keep its code and its place behind the first concept.
        WCmlCC second;
        second.setConceptCode("30000000000000001");
        map->concepts().append(first);
        map->concepts().append(second);
        sentence.elements().append(map);
        const int at = sentence.elements().size() - 1;
        WCmlCMap* verdict = map;
        // An arbitrary number that must come back unchanged from both runs.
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
        // The last argument is the filter's result, 0 for each row here, and with it no duplicate
        // of the word is wanted.
        QVERIFY(!m_symboliser.duplicateCMapRomanian({at}, sentence.elements(), map, map, 0));
    }

    // A verb, noun or adjective reading never shows a function word spelt
    // the same ("dau", I give, as "da", yes): that reading is dropped,
    // while a function word keeps its own.
    void contentReadingDropsFunctionConcept_data()
    {
        // With VERB, NOUN or ADJ the dropped codes begin with 8, 1, 7 or 5, the kept ones with 2
        // or 3. The first digit of the code and the kit's reading therefore decide together.
        QTest::addColumn<QString>("kitPos");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("verb with an interjection") << "VERB" << "80200903629152364" << true;
        QTest::newRow("verb with its verb") << "VERB" << "20100000000003215" << false;
        QTest::newRow("noun with a determiner") << "NOUN" << "10900100000000000" << true;
        QTest::newRow("adjective with a preposition") << "ADJ" << "70300100030000000" << true;
        QTest::newRow("verb with a pronoun") << "VERB" << "50010020090000000" << true;
        // Same code as in the first row; only the reading changed, from VERB to INTERJ, and that
        // is enough to keep it.
        QTest::newRow("interjection keeps its own") << "INTERJ" << "80200903629152364" << false;
        QTest::newRow("pronoun keeps its own") << "PRON" << "50010020090000000" << false;
        QTest::newRow("noun with a number") << "NOUN" << "35200888801947752" << false;
    }
    // A drop is reported by the return value 1 alone: the concept is still in the list afterwards
    // and the verdict pointer stays null.
    void contentReadingDropsFunctionConcept()
    {
        QFETCH(QString, kitPos);
        QFETCH(QString, code);
        QFETCH(bool, dropped);
        WCmlCS sentence;
        auto* map = new WCmlCMap;
        map->setText("da");
        WCmlCC cc;
        cc.setConceptCode(code);
        cc.setPos(kitPos);
        map->concepts().append(cc);
        sentence.elements().append(map);
        WCmlCMap* verdict = nullptr;
        QCOMPARE(m_symboliser.cmapModifiedRomanian({0}, sentence.elements(), map, &verdict, nullptr),
                 dropped ? 1 : 0);
        QCOMPARE(verdict, nullptr);
        QCOMPARE(map->concepts().size(), 1);
    }

    // A word without concepts gives 0, gets no concept added and leaves the verdict null.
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

    // "old" is what the symbol holds beforehand, so it marks a field the qualifier must not touch,
    // while "" marks one that is cleared or was never set. A verb has its left and top fields
    // rewritten even when there is nothing to draw, as in "past, no person".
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
        // A person tag is drawn on verbs only: with N, 31P leaves the three old pictures in place.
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
        // The same parts are expected with all options off and all on, so these pictures must not
        // depend on the options. The symbol is made anew for each pass, or the second would start
        // from the first one's pictures.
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

// The .moc include has to follow the class: Q_OBJECT stands in a .cpp here, and the generated
// meta-object code needs the full class definition above it.
PARLANCE_TEST(tst_RomanianRules)
#include "tst_RomanianRules.moc"
