/*
 * Supplies the Germanic data for the checks inherited from WFixedCodesTest and declares no check
 * of its own. One data slot pairs each language with the source file of its rules, and
 * absentCodes() lists the codes those rules may name although the language's database has no such
 * concept. The other data slot gives whole sentences, each with a word and the code that word
 * should end up with. The two sides complement each other: the first is about whether a named code
 * exists at all, the second about whether a rule that names an existing code has its effect on a
 * sentence.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WFixedCodesTest.h"

// The Germanic rules recognise meanings by fixed concept codes (tense auxiliaries, modals,
// pronouns, the senses of homographs). A code that the language's database never gives makes its
// rule dead or, where the rule keeps only that code, throws the word's symbol away. Every code a
// rule set names must be a concept of the shipped database of the language, or be listed here as
// a meaning our databases do not have.
class tst_GermanicFixedCodes : public WFixedCodesTest
{
    Q_OBJECT

public:
    // The constructor only hands the base class a name, the same as that of the directory this
    // test stands in. Nothing that differs between the languages passes through here: the excused
    // codes come from the override of absentCodes(), and the languages, rule sources and sentences
    // come from the rows of the two data slots. A further code, language or sentence therefore
    // leaves the constructor as it is.
    tst_GermanicFixedCodes()
        : WFixedCodesTest(QStringLiteral("rules_germanic"))
    {
    }

private:
    // Meanings our generated databases hold no concept for: the symbol set
    // has no picture and the core lexicons no word of that meaning, or the
    // meaning is one sense of a homograph whose senses our databases do not
    // split.
    QList<WShippedSymbolisation::AbsentCode> absentCodes() const override
    {
        // An entry holds a code, the languages it is excused for and the reason. Several languages
        // are written with a comma and no space: 20230020820000000 stands for "English,Swedish",
        // and so not for Danish, Dutch or Norwegian. The codes are in ascending order and none
        // occurs twice, so a further language belongs in the entry that is already there. Listing
        // a code does not switch off its rule: 30570300130000000 is listed for Swedish, yet
        // tst_GermanicFaults expects the Swedish rules to give "tänger" exactly that code. Once a
        // database gains one of these meanings, the stated reason no longer holds for that
        // language.
        return {
            {"10900100090000000", "Danish", "\"those\" as a determiner (the core lexicon has no word of it)"},
            {"10900100310000000", "Danish", "\"that\" as a determiner (the core lexicon has no word of it)"},
            {"13800011470000000", "English", "the question mark as a picture"},
            {"13820500640000000", "English", "the exclamation mark as a picture"},
            {"20050100280000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"20120100220000000", "Dutch", "a verb sense the Dutch re-ranking prefers"},
            {"20230020790000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"20230020820000000", "English,Swedish", "\"be\" in a sense of its own (are, exist)"},
            {"20230020960000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"20230021620000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"20230022180000000", "Swedish", "a verb sense the Swedish rules drop unless a verb follows"},
            {"20300010380000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"20310010290000000", "English",
             "the tense auxiliary as a word of its own (our databases have only the auxiliary's concept)"},
            {"20310010330000000", "Swedish", "\"vara\" in the sense of \"last\""},
            {"22230011480100000", "English", "the past of \"saw\" (to cut)"},
            {"22310010290000000", "English", "the past of the tense auxiliary as a word of its own"},
            {"22310010290100000", "English,Norwegian", "the past of the tense auxiliary (\"had\")"},
            {"23230020850100000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"23230100000000000", "Danish,Norwegian,Swedish",
             "the conditional \"would\" (the core lexicon has no word of it)"},
            {"23230100260000000", "Norwegian,Swedish", "\"should\" (the core lexicon has no word of it)"},
            {"23800040290000000", "Norwegian", "\"ought to\""},
            {"23900200070100000", "Dutch,Norwegian,Swedish",
             "\"could\" (the core lexicon has no word of it)"},
            {"25230011100000000", "Swedish", "a verb sense the Swedish rules drop before a verb"},
            {"30010010280000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30010200130000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30010710710000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"30020010290000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30040300670000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30100010320000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30100100280000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30100250050000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30100350110000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30100350250000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30100600030000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"30100600050000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"30100600150000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30100700080000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120010240000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120010250000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120010940000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120020070000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120020080000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120020310000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120100030000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120350020000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120350310000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30120350390000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30120350390100000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30120400000000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120400040000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30120400150000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120400220000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30120500020000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120500140000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30120500280000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120500280100000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120600030000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30120710050000000", "Norwegian", "\"stone\" in the Norwegian noun re-ranking"},
            {"30200300370000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30310200220000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30320010310000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30320010310100000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30320010310200000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30320012530000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30320012600000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30320300050000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30320300080000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30320300080100000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30330010250000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30350010680000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30410010210000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30410010410000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30410010910000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30410011110000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30500010320000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30500010400000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30500300450000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30550100570000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30550140060000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30570010130000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30570300130000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30600100660000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30600100730000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30650010310000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30680200350039000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30700010020000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30700500380009000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30800010390000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30800400470000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30820300020000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30820300230000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30820300650000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30820400340000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840100360000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840100450000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840100640000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840500020000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"30840500090000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840500100000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840500320000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30840501050000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"30840600010000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840600020000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840600070000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840600090000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30840600120000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30870100460100000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30870152050000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"30870152150000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30890010270000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30890300170000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30900300080000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30900400000000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30900400210000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"30900400230000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"30900400230100000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31010710710000000", "Norwegian,Swedish",
             "a sense of a homograph the Norwegian and Swedish rules tell apart; our databases do not "
             "split their senses"},
            {"31020010290000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31120350020000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31120600030000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31320012600000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31350010170000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31700500380009000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"31870100460100000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"33010200140000000", "Swedish",
             "a sense of a Swedish homograph (bete, damm, fil, glas, krita, lag, man, mask, plan, pris, "
             "regel, val ...); our databases do not split their senses"},
            {"40320010670000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"40350200590000000", "Norwegian",
             "a sense of a Norwegian homograph (tre, ark, rev, dom, pol, fyr, kar, skur, fot, lokk, plan, "
             "tang ...); our databases do not split their senses"},
            {"40410300160000000", "Swedish", "an adjective sense of a Swedish homograph"},
            {"41320100410100000", "Swedish", "\"more\" as the comparative marker"},
            {"42320100410200000", "Swedish", "\"most\" as the superlative marker"},
            {"50010020130000000", "Danish",
             "\"it\" as a personal pronoun (the core lexicon has no word of it)"},
            {"50900100070000000", "Danish", "\"these\" as a pronoun"},
            {"50900100080000000", "Danish", "\"this\" as a pronoun"},
            {"50900100090000000", "Danish", "\"those\" as a pronoun"},
            {"50900100310000000", "Danish", "\"that\" as a pronoun"},
            {"51010020140000000", "Danish", "\"its\" as a pronoun"},
            {"51010030140000000", "Danish", "\"theirs\" of things"},
            {"52010020130000000", "Danish", "the object form of \"it\""},
        };
    }

private slots:
    // Qt Test calls this slot first and then runs everyNamedCodeIsAConceptOrListed, which comes
    // from the base class, once for each row. A row says which language is meant and which source
    // file holds its rules. Rules moved to another file, or a language with a file of its own,
    // need a change here, because codes in a file that no row names are not covered by this table.
    // A code that fails for its language has two ways out: the rule names a code the database does
    // have, or absentCodes() gets an entry with a reason.
    void everyNamedCodeIsAConceptOrListed_data()
    {
        // The columns must exist before the first row, because QTest::newRow refuses to add a row
        // to a table without columns. They are declared by the base class, next to the check that
        // fetches them, so the values below have to follow its order and types: first an int, then
        // a string. That is why each language is cast to int, as Qt Test requires a streamed value
        // to have exactly the type of its column.
        namedCodeColumns();
        // English runs under the UK language id, the same one tst_GermanicFaults uses for English.
        // The excused codes for it include close neighbours that are easy to mix up:
        // 22310010290000000 is listed for English alone, while 22310010290100000, which differs in
        // a single digit, is listed for English and Norwegian. A changed digit in a rule thus
        // names another code, which needs its own concept or its own entry.
        QTest::newRow("English") << int(WCml::English_UK) << "WInternalSymboliserEnglish.cpp";
        // The Danish entries in absentCodes() are mostly pronouns and determiners: from
        // 50010020130000000 to the end of the list every entry is for Danish alone. None of them
        // gives an unsplit homograph as its reason, unlike many of the Norwegian and Swedish ones.
        // A Danish rule that tells the senses of a homograph apart therefore finds no ready entry
        // here, and each code it names must be a concept of the Danish database or be added with a
        // reason.
        QTest::newRow("Danish") << int(WCml::Danish) << "WInternalSymboliserDanish.cpp";
        // Dutch has the shortest list of excuses: 20120100220000000, which is for Dutch alone, and
        // 23900200070100000, which it shares with Norwegian and Swedish. Each other code the Dutch
        // rules name has to be a concept of the Dutch database. That includes the two codes
        // expected by the Dutch rows of rulesThatNowFire_data(), 51010030040000000 and
        // 21310010290100000, as neither is in the list.
        QTest::newRow("Dutch") << int(WCml::Dutch) << "WInternalSymboliserDutch.cpp";
        // Most Norwegian entries in absentCodes() are senses of homographs. The rules tell such
        // senses apart by code, but the database does not split them, so the codes are excused one
        // by one and not as a range. A new sense code in the Norwegian rules needs an entry of its
        // own even when its neighbours are listed: 30120010240000000 and 30120010250000000 follow
        // each other, and each has its entry.
        QTest::newRow("Norwegian") << int(WCml::Norwegian) << "WInternalSymboliserNorwegian.cpp";
        // Nynorsk has no rule source of its own: this row names the same file as the row above and
        // differs from it in the language id. A code added to the Norwegian rules therefore has to
        // hold for both ids, and a concept present for one of them does not settle the other. No
        // entry in absentCodes() names Nynorsk separately; the list knows only "Norwegian".
        QTest::newRow("Norwegian (Nynorsk)") << int(WCml::Norwegian_NN) << "WInternalSymboliserNorwegian.cpp";
        // Swedish shares a number of its excused homograph senses with Norwegian, in entries that
        // carry both names, such as 30840500020000000 for "Norwegian,Swedish". When the Swedish
        // rules stop naming such a code, only the Swedish name leaves the entry, since the
        // Norwegian row may still depend on it. Other excuses are Swedish alone, among them the
        // comparative and superlative markers 41320100410100000 and 42320100410200000.
        QTest::newRow("Swedish") << int(WCml::Swedish) << "WInternalSymboliserSwedish.cpp";
    }
    // These rows test the rules by their result and not by the codes written in them. The earlier
    // check is satisfied by a code that exists, even if its rule never applies; here a whole
    // sentence is given and one word of it must come out with the expected code. As above, the
    // slot that uses the rows is inherited and runs once per row. A row suits a rule that keeps
    // one concept only, because a code unknown to the database would leave the word with nothing.
    void rulesThatNowFire_data()
    {
        // The base class declares these columns too, and each row has to fill them in the same
        // order: language as int, sentence, the word to look at, the kind of expectation, and the
        // expected value. In every row here the kind is "code" and the value is a concept code.
        // Leaving out a value or swapping two strings still compiles, because all the columns
        // after the language take text, so the order needs care when a row is added.
        ruleColumns();
        // Decodes a literal as UTF-8, so that the å in "Jeg vil spise nå." reaches the test as one
        // character and not as two. Only the sentences go through it; the words, kinds and codes
        // in the other columns are plain ASCII and are streamed directly. A word with a letter
        // such as å or ø in the word column is best passed through it as well, so that word and
        // sentence are decoded the same way. The word is written as it stands in its sentence,
        // which is why the first row has "Onze" with a capital.
        auto u = [](const char* s) { return QString::fromUtf8(s); };
        // Dutch: "onze" keeps only the concept of "our"; "zullen" before a
        // verb only that of "will" (both words lost every concept before).
        QTest::newRow("nl: onze is ours") << int(WCml::Dutch) << u("Onze hond slaapt.") << "Onze" << "code"
                                          << "51010030040000000";
        // Here the verb does not follow directly: in "Ik zal morgen komen." the word "morgen"
        // stands between "zal" and "komen". The row thus also covers a rule that has to look past
        // a word in between, which the "vil" rows do not, as "spise" comes right after "vil"
        // there. A change that made the Dutch rule look only at the next word would show up in
        // this row. The expected code is the same 21310010290100000 as for "vil", since both words
        // mean "will" here.
        QTest::newRow("nl: zal before a verb is will") << int(WCml::Dutch) << u("Ik zal morgen komen.")
                                                       << "zal" << "code" << "21310010290100000";
        // Norwegian and Danish: "vil" before a verb keeps only "will".
        QTest::newRow("no: vil before a verb is will") << int(WCml::Norwegian) << u("Jeg vil spise nå.")
                                                       << "vil" << "code" << "21310010290100000";
        // The Danish sentence differs from the Norwegian one only in its last word, "nu" for "nå",
        // and expects the same code. It still needs its own row, because the Danish rules are in a
        // source file of their own, so a pass for Norwegian says nothing about Danish. Nynorsk,
        // which shares the Norwegian file, has no sentence in this table; its codes are covered by
        // everyNamedCodeIsAConceptOrListed_data() only.
        QTest::newRow("da: vil before a verb is will") << int(WCml::Danish) << u("Jeg vil spise nu.")
                                                       << "vil" << "code" << "21310010290100000";
    }
};

// Registers the class with the test registry from WTestRegistry.h. The include after it brings in
// the meta-object code that moc generates from this source file. It is needed because a class with
// Q_OBJECT is defined here in a .cpp and not in a header, and without it the program does not
// link. It has to stay below the class, whose full definition it uses, and its name has to follow
// the name of this file if the file is renamed.
PARLANCE_TEST(tst_GermanicFixedCodes)
#include "tst_GermanicFixedCodes.moc"
