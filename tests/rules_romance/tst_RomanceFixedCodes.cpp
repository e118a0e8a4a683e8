#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WFixedCodesTest.h"

// The Romance rules recognise meanings by fixed concept codes (tense auxiliaries, pronouns,
// question words, prepositions that fuse with an article). A code that the language's database
// never gives makes its rule dead or, where the rule keeps only that code, throws the word's
// symbol away. Every code a rule set names must be a concept of the shipped database of the
// language, or be listed here as a meaning our databases do not have.
class tst_RomanceFixedCodes : public WFixedCodesTest
{
    Q_OBJECT

public:
    tst_RomanceFixedCodes()
        : WFixedCodesTest(QStringLiteral("rules_romance"))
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
            {"10010020130000000", "Spanish",
             "a third-person determiner the rules accept beside the possessives"},
            {"10010030130000000", "French", "\"ce\" as a plural demonstrative determiner"},
            {"10320100410000000", "Italian", "the partitive \"ne\" (of it)"},
            {"10900100120000000", "Portuguese", "\"se\" as an impersonal subject (\"one\")"},
            {"11900100260000000", "Italian", "the partitive article (\"some\")"},
            {"20900011030000000", "Italian", "\"have\" as present possession"},
            {"21310010290100000", "French,Italian,Portuguese,Spanish",
             "the future \"will\": the language forms its future by inflection or with \"be\", and its "
             "core lexicon has no word of it"},
            {"22230011120000000", "French", "the past of \"be\" as a full verb"},
            {"22310010290100000", "French", "the past of the tense auxiliary (\"had\")"},
            {"30400400270000000", "Portuguese", "a noun sense the Portuguese quantity rule tests"},
            {"40300010140000000", "Portuguese", "an adverbial clitic after a preposition"},
            {"40300010140100000", "Portuguese", "an adverbial clitic after a preposition, second sense"},
            {"40300100380000000", "Italian", "\"ci\" as \"there\""},
            {"40300100610000000", "Italian", "\"ci\" as the adverb of place"},
            {"40360100050000000", "Portuguese", "an adjective sense the Portuguese contraction rule tests"},
            {"50010020130000000", "Portuguese",
             "\"it\" as a personal pronoun (the core lexicon has no word of it)"},
            {"50010020220000000", "Italian", "the third person singular of either gender"},
            {"50010030060000000", "Italian,Spanish",
             "\"you\" in the plural (our databases have one \"you\")"},
            {"50010030090000000", "Italian,Portuguese",
             "\"they\", masculine (our databases have one \"they\")"},
            {"50010030110000000", "Italian", "\"they\", feminine (our databases have one \"they\")"},
            {"50010030160000000", "Italian", "\"they\" of either gender (our databases have one \"they\")"},
            {"50900100380000000", "Spanish", "\"le\" as a demonstrative pronoun"},
            {"51010020220000000", "Italian", "the possessive of the third person of either gender"},
            {"51010020230000000", "Italian", "the possessive of the third person of either gender"},
            {"51010030100000000", "Italian", "\"their\" as a pronoun (the core lexicon has no word of it)"},
            {"51010030160000000", "Italian", "\"their\" of either gender"},
            {"52010020210000000", "Portuguese", "the object pronoun \"se\" of the third person"},
            {"70300100450100000", "Italian", "\"from\" fused with an article, second sense"},
            {"70300100680100000", "Italian", "\"to\" fused with an article, second sense"},
            {"70310010330000000", "French", "\"en\" before a present participle (while, by)"},
        };
    }

private slots:
    void everyNamedCodeIsAConceptOrListed_data()
    {
        namedCodeColumns();
        QTest::newRow("French") << int(WCml::French) << "WInternalSymboliserFrench.cpp";
        QTest::newRow("Italian") << int(WCml::Italian) << "WInternalSymboliserItalian.cpp";
        QTest::newRow("Portuguese") << int(WCml::Portuguese) << "WInternalSymboliserPortuguese.cpp";
        QTest::newRow("Spanish") << int(WCml::Spanish) << "WInternalSymboliserSpanish.cpp";
    }
    void rulesThatNowFire_data()
    {
        ruleColumns();
        auto u = [](const char* s) { return QString::fromUtf8(s); };
        // The tense rules: "avoir" before a participle keeps only the past
        // auxiliary, before a noun only the full verb "have".
        QTest::newRow("fr: a before a participle") << int(WCml::French) << u("Il a mangé une pomme.")
                                                   << "a" << "code" << "20310010290100000";
        QTest::newRow("fr: a before a noun") << int(WCml::French) << u("Il a un chien.") << "a" << "code"
                                             << "20230020270000000";
        QTest::newRow("it: ha before a participle") << int(WCml::Italian) << u("Lui ha mangiato la mela.")
                                                    << "ha" << "code" << "20310010290100000";
        QTest::newRow("es: ha before a participle") << int(WCml::Spanish) << u("Ella ha comido pan.")
                                                    << "ha" << "code" << "20310010290100000";
    }
};

PARLANCE_TEST(tst_RomanceFixedCodes)
#include "tst_RomanceFixedCodes.moc"
