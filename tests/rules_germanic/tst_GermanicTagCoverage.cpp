#include "WTestRegistry.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextStream>

// Every tag and feature that a Germanic language's concept filter table or
// rules test must be one the linguistic kit can produce for that language,
// spelt as the kit spells it: a rule that tests "PL" against a kit that
// writes "Pl" never fires, and a filter that waits for "ITJ" while the kit
// writes "INTERJ" gives interjections no symbol. What the kit can produce is
// read from the language's tag table (the tags, the features and the extra
// features of its lines). A name with a leading "+" is a feature, any other
// a tagger tag: the two are kept apart, as the rules test them apart. The few names that no open analyser gives are
// listed per language, and they must really be missing: a kit that learns
// to give one makes its entry here stale. Among them are the lower-case
// participle marks of Swedish and Norwegian adjectives, which the kit could
// give but does not: the rules turn an adjective so marked into a verb, and
// the participle adjectives are adjectives in the symbol data.
class tst_GermanicTagCoverage : public QObject
{
    Q_OBJECT

private:
    static QSet<QString> producible(const QString& stem)
    {
        QSet<QString> out{QStringLiteral("UNKNOWN")};
        QFile file(QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/") + stem
                   + QStringLiteral(".tags"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QTextStream in(&file);
        QString line;
        while (in.readLineInto(&line)) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            const QString kind = f.value(0);
            if (kind == QLatin1String("pos")) {
                out.insert(f.value(1));
                for (const QString& extra : f.value(4).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    out.insert(QLatin1Char('+') + extra);
            } else if (kind == QLatin1String("feat")) {
                out.insert(QLatin1Char('+') + f.value(2));
            } else if (kind == QLatin1String("punct")) {
                out.insert(f.value(1));
                for (const QString& extra : f.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    out.insert(QLatin1Char('+') + extra);
            }
        }
        return out;
    }

private slots:
    void everyTestedTagIsProduced_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QStringList>("tested");
        QTest::addColumn<QStringList>("noSource");

        const QStringList swedish{
            // filter table
            "V", "N", "NUM", "ABBR", "PROP", "INFMARK", "A", "ADV", "DET", "CC", "SC", "PREP",
            "PRON", "INTERJ", "PUNCT", "SYMB", "SUB", "INDEF", "+<PUNCT>", "+SUPINE", "+SG",
            "+PL",
            // rules
            "CLIT", "SENT", "+SG/PL", "+DEF", "+PAST", "+<PCP1>", "+<PCP2>", "+PCP2", "+GEN",
            "+ACC", "+<CMP>", "+<SUP>", "+<COLLOCATION>", "+<CLLQ>", "+<POSS-PL2>"};
        QTest::newRow("Swedish") << "swe" << swedish
                                 << QStringList{"SYMB", "SUB", "INDEF", "+<COLLOCATION>", "CLIT",
                                                "SENT", "+<CLLQ>", "+<POSS-PL2>", "+<PCP1>",
                                                "+<PCP2>"};

        const QStringList norwegian{
            // filter table
            "V", "N", "NUM", "PROP", "ADJ", "ADV", "PREP", "CC", "CS", "DET", "PRON", "INTERJ",
            "U", "CONN", "INDEF", "+<pcp1>", "+<pcp2>", "+PCP1", "+PCP2", "+SG", "+PL",
            // rules
            "PUNCT", "CLIT", "SENT", "PCP1", "PCP2", "+SG/PL", "+DEF", "+PRET", "+COMP", "+SUP",
            "+GEN", "+ACC", "+FEM", "+IMP", "+3PL"};
        const QStringList norwegianMissing{"U",    "CONN", "INDEF",    "CLIT",
                                           "SENT", "PCP1", "PCP2",     "+<pcp1>",
                                           "+<pcp2>"};
        QTest::newRow("Norwegian Bokmål") << "nob" << norwegian << norwegianMissing;
        QTest::newRow("Norwegian Nynorsk") << "nno" << norwegian << norwegianMissing;

        const QStringList danish{
            // filter table
            "V", "EGEN", "N", "NUM", "A", "ADV", "CC", "CS", "PREP", "PRON", "INFMARK", "NOUN",
            "U", "+<art>", "+<det>", "+<hv>", "+UB", "+PCP2", "+INFTIV", "+Sg", "+Pl",
            // rules
            "CLIT", "+DEF", "+GEN", "+ACC", "+KOMP", "+SUP", "+PAST", "+<poss>", "+<pers>",
            "+x-pl"};
        QTest::newRow("Danish") << "dan" << danish << QStringList{"NOUN", "U", "CLIT", "+x-pl"};

        const QStringList dutch{
            // filter table
            "VAFIN", "VAINF", "VAPP", "VVFIN", "VVINF", "VVPP", "ADJD", "ADJA", "NOUN", "ORD",
            "CARD", "ADV", "PTKNEG", "WADV", "CON", "SUBCON", "WPRO", "ART", "PREP", "PTKTE",
            "PERS", "POSDET", "RELPRO", "DEMDET", "DEMPRO", "INDPRE", "INDPRO", "ITJ", "CMPDPART",
            "DIG", "CWADV", "PADJ", "PTKA", "COMCON", "INFCON", "PROADV", "CS", "DET_SG", "POSTP",
            "PTKVA", "RELSUB", "INDPOST", "+Verb", "+Sg", "+Pl", "+Pron",
            // rules
            "CLIT", "VAUX", "+Noun", "+Adv", "+Comp", "+Sup", "+Dim", "+PastTense", "+PastPerf",
            "+Past", "+PastPart", "+not", "+open"};
        QTest::newRow("Dutch") << "nld" << dutch
                               << QStringList{"CMPDPART", "DIG", "CWADV", "PADJ", "PTKA",
                                              "COMCON", "INFCON", "PROADV", "CS", "DET_SG",
                                              "POSTP", "PTKVA", "RELSUB", "INDPOST", "CLIT",
                                              "VAUX", "+open"};

        const QStringList english{
            // filter table
            "VBPAP", "VBPAST", "VBPRES", "VBPRES3", "VBPROG", "VDPAST", "VDPRES", "VDPRES3",
            "VPAP", "VPAST", "VPRES", "VPRES3", "VPROG", "VHPAP", "VHPAST", "VHPRES", "VHPRES3",
            "VHPROG", "VAUX", "NOUN", "CARD", "PROP", "QUANT", "ADV", "ADJPRON", "ADJ", "PREDET",
            "NOT", "ORD", "ADJSUP", "ADJCMP", "ADVCMP", "ADVSUP", "COADV", "COORD", "COSUB",
            "DET", "POSS", "WADV", "WDET", "WPRON", "PRONPERS", "PRONREFL", "PRON", "PREP", "ITJ",
            "PUNCT", "VS", "MEAS", "MONEY", "QUANTADV", "QUANTCMP", "QUANTSUP", "COTHAN",
            "PREPADVAS", "SYMB", "INFTO", "PRONREL", "+Punct", "+Sg", "+Pl", "+Nom", "+Obl",
            "+Pres", "+VProg", "+Wh", "+NomObl", "+Ord", "+Fract",
            // rules
            "+PastTense", "+PastPerf", "+Sup", "+Comp", "+not", "+Verb", "+2P", "+Abbr", "+PERS"};
        QTest::newRow("English") << "eng" << english
                                 << QStringList{"VS", "MEAS", "MONEY", "QUANTADV", "QUANTCMP",
                                                "QUANTSUP", "COTHAN", "PREPADVAS", "SYMB",
                                                "INFTO", "PRONREL", "+NomObl", "+Ord", "+Fract",
                                                "+PERS"};
    }
    void everyTestedTagIsProduced()
    {
        QFETCH(QString, stem);
        QFETCH(QStringList, tested);
        QFETCH(QStringList, noSource);
        const QSet<QString> kit = producible(stem);
        QVERIFY2(!kit.isEmpty(), qPrintable(stem + QStringLiteral(".tags is missing")));
        QStringList unmet, stale;
        for (const QString& tag : std::as_const(tested)) {
            const bool made = kit.contains(tag);
            if (!made && !noSource.contains(tag))
                unmet << tag;
            if (made && noSource.contains(tag))
                stale << tag;
        }
        QVERIFY2(unmet.isEmpty(),
                 qPrintable(QStringLiteral("tested but never produced: ") + unmet.join(' ')));
        QVERIFY2(stale.isEmpty(),
                 qPrintable(QStringLiteral("listed as without source but produced: ")
                            + stale.join(' ')));
    }
};

PARLANCE_TEST(tst_GermanicTagCoverage)
#include "tst_GermanicTagCoverage.moc"
