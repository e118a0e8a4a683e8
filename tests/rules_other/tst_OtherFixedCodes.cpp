#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WFixedCodesTest.h"

// The Czech, Polish, Finnish, Greek and Hungarian rules recognise meanings by fixed concept codes
// (tense auxiliaries, modals, pronouns by person, number and gender, the reflexive). A code that
// the language's database never gives makes its rule dead or, where the rule keeps only that
// code, throws the word's symbol away. Every code a rule set names must be a concept of the
// shipped database of the language, or be listed here as a meaning our databases do not have.
class tst_OtherFixedCodes : public WFixedCodesTest
{
    Q_OBJECT

public:
    tst_OtherFixedCodes()
        : WFixedCodesTest(QStringLiteral("rules_other"))
    {
    }

private:
    // Meanings our generated databases hold no concept for: the symbol set
    // has no picture and the core lexicons no word of that meaning, or the
    // meaning is one sense of a homograph whose senses our databases do not
    // split.
    QList<WShippedSymbolisation::AbsentCode> absentCodes() const override
    {
        return {
            {"10010020130000000", "Czech",
             "a third-person determiner the rules accept beside the possessives"},
            {"10010020140000000", "Czech", "\"its\" as a determiner (the core lexicon has no word of it)"},
            {"10010020230000000", "Czech", "the possessive determiner of the third person of either gender"},
            {"10900100090000000", "Czech", "\"those\" as a determiner (the core lexicon has no word of it)"},
            {"10900100310000000", "Czech", "\"that\" as a determiner (the core lexicon has no word of it)"},
            {"20310010290000000", "Finnish",
             "the tense auxiliary as a word of its own (our databases have only the auxiliary's concept)"},
            {"20800040290100000", "Finnish", "\"have to\""},
            {"22310010290000000", "Finnish", "the past of the tense auxiliary as a word of its own"},
            {"22310010290100000", "Finnish", "the past of the tense auxiliary (\"had\")"},
            {"23230100000000000", "Greek",
             "the conditional \"would\" (the core lexicon has no word of it)"},
            {"23800040290000000", "Finnish", "\"ought to\""},
            {"30820511050000000", "Greek", "a noun spelt like the Greek third-person pronoun"},
            {"30820511060000000", "Greek", "a noun spelt like the Greek third-person pronoun"},
            {"50010020230000000", "Czech,Greek", "the third person singular of either gender"},
            {"50010030090000000", "Czech", "\"they\", masculine (our databases have one \"they\")"},
            {"50010030110000000", "Greek", "\"they\", feminine (our databases have one \"they\")"},
            {"50010050040000000", "Greek", "\"somebody\""},
            {"50010050040100000", "Greek", "\"somebody\", second sense"},
            {"50010050090000000", "Greek", "\"whom\" after a preposition"},
            {"50900100070000000", "Czech", "\"these\" as a pronoun"},
            {"50900100080000000", "Czech,Greek", "\"this\" as a pronoun"},
            {"50900100090000000", "Czech", "\"those\" as a pronoun"},
            {"50900100310000000", "Czech", "\"that\" as a pronoun"},
            {"50900100390000000", "Greek", "the demonstrative relative \"which\""},
            {"51010020040000000", "Greek", "\"mine\" (the core lexicon has no possessive)"},
            {"51010020140000000", "Czech", "\"its\" as a pronoun"},
            {"51010020230000000", "Czech", "the possessive of the third person of either gender"},
            {"51010030100000000", "Greek", "\"their\" as a pronoun (the core lexicon has no word of it)"},
            {"51010030140000000", "Czech,Greek", "\"theirs\" of things"},
            {"52010050090000000", "Greek", "the relative \"who\""},
        };
    }

private slots:
    void everyNamedCodeIsAConceptOrListed_data()
    {
        namedCodeColumns();
        QTest::newRow("Czech") << int(WCml::Czech) << "WInternalSymboliserCzech.cpp";
        QTest::newRow("Polish") << int(WCml::Polish) << "WInternalSymboliserPolish.cpp";
        QTest::newRow("Finnish") << int(WCml::Finnish) << "WInternalSymboliserFinnish.cpp";
        QTest::newRow("Greek") << int(WCml::Greek) << "WInternalSymboliserGreek.cpp";
    }
    void rulesThatNowFire_data()
    {
        ruleColumns();
        auto u = [](const char* s) { return QString::fromUtf8(s); };
        // Czech: a possessive, a pronoun and its object form keep the concept
        // of their person (each lost its symbol or took another's before).
        QTest::newRow("cs: můj is mine") << int(WCml::Czech) << u("Můj pes spí.") << u("Můj") << "code"
                                         << "51010020040000000";
        QTest::newRow("cs: my is we") << int(WCml::Czech) << u("My jsme doma.") << "My" << "code"
                                      << "50010030000000000";
        QTest::newRow("cs: ho is he") << int(WCml::Czech) << u("Vidím ho.") << "ho" << "code"
                                      << "50010020090000000";
        // Greek: the future particle before a verb keeps only "will".
        // Greek: the question word "ποιος" keeps its reading (its rule kept
        // only codes no concept had, and so removed every such word).
        QTest::newRow("el: poios is who") << int(WCml::Greek) << u("Ποιος ήρθε;") << u("Ποιος") << "code"
                                          << "53800100620032000";
        QTest::newRow("el: tha is will") << int(WCml::Greek) << u("Θα φάω ψωμί.") << u("Θα") << "code"
                                         << "21310010290100000";
    }
};

PARLANCE_TEST(tst_OtherFixedCodes)
#include "tst_OtherFixedCodes.moc"
