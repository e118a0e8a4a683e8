/*
 * Loads a language's tag table and holds the classes and features it can produce against two users
 * of them. The first test asks the concept filter about each produced class and fails where it
 * gets no prefixes back. The second looks up the names written in its rows, for Czech, Greek,
 * Polish and Finnish, among the produced ones. Both gather their misses before failing, so one run
 * names every gap in a language.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WConceptListImpl.h"
#include "WKitTagMap.h"

// The kit's tag tables against the word-class filter tables and the rules
// of Czech, Greek, Polish, Finnish, Hungarian and German: every word class
// the kit gives a word lets the filter keep some concept for it (a class
// the filter does not know would leave every such word without a symbol),
// and every tag and feature the language's rules test is one the kit gives.
class tst_KitTagCoverage : public QObject
{
    Q_OBJECT

private:
    static bool load(WKitTagMap& map, const QString& name)
    {
        QString error;
        // The path starts at the source directory fixed at build time, so the test needs that tree
        // when it runs. The name "ces" ends up as ces.tags in the data folder.
        const bool loaded =
            map.load(QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/") + name + ".tags", &error);
        if (!loaded)
            qWarning("%s", qPrintable(error));
        return loaded;
    }

private slots:
    void everyClassHasConcepts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("language");
        // The enum travels as an int to match the column type and is cast back where the filter is
        // called.
        QTest::newRow("Czech") << "ces" << int(WCml::Czech);
        QTest::newRow("Greek") << "ell" << int(WCml::Greek);
        QTest::newRow("Polish") << "pol" << int(WCml::Polish);
        QTest::newRow("Finnish") << "fin" << int(WCml::Finnish);
        QTest::newRow("Hungarian") << "hun" << int(WCml::Hungarian);
        QTest::newRow("German") << "deu" << int(WCml::German);
    }
    void everyClassHasConcepts()
    {
        QFETCH(QString, table);
        QFETCH(int, language);
        WKitTagMap map;
        QVERIFY(load(map, table));
        const QStringList tags = map.producedTags();
        // With no tags the loop below would run zero times and the test would pass without
        // checking anything.
        QVERIFY(!tags.isEmpty());
        QStringList without;
        for (const QString& tag : tags) {
            // Punctuation is exempt: it may have no concept class without counting as a gap.
            if (tag == QLatin1String("PUNCT"))
                continue;
            // Between calls only the tag and the language differ, and the other arguments are
            // empty or fixed. An empty answer therefore comes from the class itself, not from some
            // word or feature.
            const QStringList prefixes =
                WConceptListImpl::conceptPos(tag, {}, {tag}, {QStringList()}, 1, WCml::Language(language));
            if (prefixes.isEmpty())
                without << tag;
        }
        QVERIFY2(without.isEmpty(), qPrintable("no concept class for " + without.join(' ')));
    }

    void rulesReadTagsTheKitGives_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("features");
        // These names are written out by hand and nothing here reads them from the rules, so a
        // rule that starts testing another tag needs it added to its language's row. Spelling must
        // match exactly, case included: Polish has "Sg" where Finnish has "SG", and Finnish lists
        // both "SG1" and "1SG".
        QTest::newRow("Czech") << "ces"
                               << QStringList{"NOUN", "ADV", "VERB_PRI", "PRON_NOM", "ADJ", "PRON_ACC", "CONJ",
                                              "VERB_PAP", "VERB_INF", "PROP", "NUM_ACC", "NUM_DIG"}
                               << QStringList{"Verb", "Neg", "Sup", "Comp", "Masc", "Fem", "Neut", "MascNeut",
                                              "Sg", "Pl", "1P", "2P", "3P", "Past", "PastPart", "FutInd", "Cond",
                                              "Refl", "Imp", "Dem", "Poss", "Nom", "Acc", "Gen", "Dat", "Voc",
                                              "Loc", "Ins", "In1P", "In2P", "In3P", "InSg", "InPl", "InFem",
                                              "InMascNeut", "guessed", "Noun", "Pron", "Prop"};
        QTest::newRow("Greek") << "ell"
                               << QStringList{"VIND", "VIMP", "NOUN", "CARD", "PRON", "ADV", "SUBORD", "PROP", "ORD",
                                              "DIG", "SYMB"}
                               << QStringList{"P1", "P2", "P3", "Sg", "Pl", "Gen", "Masc", "Fem", "Neut", "Past",
                                              "Imperf", "Perf", "Pres", "Imp", "Sup", "Comp", "Poss", "Noun", "Pron",
                                              "Art", "Prop", "Verb", "guessed"};
        QTest::newRow("Polish") << "pol"
                                << QStringList{"VFIN", "VINF", "NOUN", "NUM", "ORD", "ADV", "PRON", "PRTCL", "CONJ"}
                                << QStringList{"Sg", "Pl", "1P", "2P", "3P", "Past", "Fut", "Sup", "Comp", "Cond",
                                               "Imp", "Noun", "Pron", "Verb"};
        QTest::newRow("Finnish") << "fin"
                                 << QStringList{"N", "NUM", "ABBR", "PRON", "ADV", "A", "PCP2", "V", "COORD"}
                                 << QStringList{"SG", "PL", "INE", "ABL", "ADE", "ALL", "ELA", "ABE", "ILL", "CMT",
                                                "PAST", "kO", "SUP", "CMP", "COND", "IMPV", "SG1", "SG2", "PL1",
                                                "PL2", "1SG", "2SG", "1PL", "2PL", "3", "PERS", "PROP"};
    }
    void rulesReadTagsTheKitGives()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, features);
        WKitTagMap map;
        QVERIFY(load(map, table));
        // Classes and features are looked up in separate lists, so a name in the wrong column
        // counts as missing. "PROP" is a class in the Czech row but a feature in the Finnish one.
        // An empty table needs no check of its own here, since every name would then be missing.
        const QStringList tags = map.producedTags();
        const QStringList given = map.producedFeatures();
        QStringList missing;
        for (const QString& c : classes) {
            if (!tags.contains(c))
                missing << c;
        }
        for (const QString& f : features) {
            if (!given.contains(f))
                missing << f;
        }
        // The message mixes both kinds, classes first and then features, in row order.
        QVERIFY2(missing.isEmpty(), qPrintable("the kit never gives " + missing.join(' ')));
    }
};

// Q_OBJECT in a .cpp file needs its moc output included after the class, where the full definition
// is visible.
PARLANCE_TEST(tst_KitTagCoverage)
#include "tst_KitTagCoverage.moc"
