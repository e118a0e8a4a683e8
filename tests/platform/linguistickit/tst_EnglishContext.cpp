/*
 * Checks how an English word's part of speech is settled by its neighbours, on two levels. The
 * first and last tests send whole sentences through the kit's English language, taken from the
 * application context that initTestCase builds before them, and look at the chosen reading or the
 * readings left. The middle test goes below that: it loads an analyser of its own, pairs its units
 * with tagger picks written by hand and asks WKitEnglishContext::corrections what it would change.
 * Each slot ending in _data fills the table for the slot of the same name without it, which runs
 * once per row and fetches the columns by name.
 */
#include "ClixApplicationContext.h"
#include "WKitApertiumAnalyser.h"
#include "WKitEnglishContext.h"
#include "WKitLanguage.h"
#include "WKitLanguageStore.h"
#include "WTestRegistry.h"

#include <QTest>
#include <memory>

namespace {
// PARLANCE_SOURCE_DIR has to expand to a plain string literal: the path is joined to it at compile
// time, so a macro without quotes would not build. The tests therefore read the data from the
// source tree.
const QString kEnglishData = QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data");
} // namespace

// English words read as a noun or a verb by the word before them, over the
// tagger's choice, and left to the tagger where that word settles nothing.
class tst_EnglishContext : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name once, before the first test function, so the context
    // exists by the time a row asks it for a language.
    void initTestCase()
    {
        // The bytes are kept in a named variable because argv holds a bare pointer into them; with
        // a temporary, the pointer would dangle before the constructor was called.
        const QByteArray dir = kEnglishData.toLocal8Bit();
        // Laid out like a command line: the program's name, the option, then its value. The count
        // 3 passed below has to follow if an argument is added or taken away.
        const char* argv[] = {"kit", "-topdir", dir.constData()};
        m_context = std::make_unique<Clix::ApplicationContext>("parlancore", "1.0", 3, argv, 1, 0);
        // This hands over a bare pointer; the object stays owned by m_context, which must not be
        // reset while tests still run.
        Clix::ApplicationContext::setCurrent(m_context.get());
    }

    // Each row gives a sentence, a word in it and the tag its chosen reading should have. The rows
    // come in pairs or groups that hold the word still and change its surroundings, so a rule made
    // too wide fails on the neighbouring row: "They close" against "is close", or "to plan the
    // party" against "went to school".
    void nounOrVerbByTheWordBefore_data()
    {
        QTest::addColumn<QString>("text");
        // Compared exactly, capitals included, so a word opening its sentence is written "Help"
        // and not "help".
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("nth");  // which occurrence of the word, from 0
        // Must equal the text WKitLanguage::firstTag gives for the chosen reading.
        QTest::addColumn<QString>("tag");
        // The verb.
        QTest::newRow("after a subject pronoun") << "They help old people every week." << "help" << 0 << "VPRES";
        // The -s form has a tag of its own, VPRES3. The plain present and the base form after a
        // modal or "to" share VPRES, so this table cannot tell those two apart; the table of
        // corrections below can.
        QTest::newRow("after a subject pronoun, -s") << "He plans trips for his family." << "plans" << 0 << "VPRES3";
        QTest::newRow("after a modal") << "We can place the boxes here." << "place" << 0 << "VPRES";
        QTest::newRow("after a joined modal") << "I'd care for the garden." << "care" << 0 << "VPRES";
        QTest::newRow("after do with not") << "They didn't need the car." << "need" << 0 << "VPRES";
        QTest::newRow("after do, then not") << "They did not need the car." << "need" << 0 << "VPRES";
        // "You" can be subject or object. At the start of a sentence it is the subject, so a verb
        // follows; "We gave you help." in the corrections table is the case left open.
        QTest::newRow("'you' opening a sentence") << "You need a coat today." << "need" << 0 << "VPRES";
        // "it" is ambiguous in the same way, and here the conjunction before it shows that a new
        // clause begins with it as subject.
        QTest::newRow("'it' after a conjunction") << "The rain stopped and it helps." << "helps" << 0 << "VPRES3";
        // "to" alone decides nothing, as it may be a preposition. The article after "plan" starts
        // an object, which only a verb can take.
        QTest::newRow("'to' before an object") << "We want to plan the party." << "plan" << 0 << "VPRES";
        QTest::newRow("an order") << "Check the list before noon." << "Check" << 0 << "VPRES";
        QTest::newRow("an order after a comma") << "Please, help me." << "help" << 0 << "VPRES";
        // The noun.
        QTest::newRow("after an article") << "The help came late." << "help" << 0 << "NOUN";
        QTest::newRow("after an indefinite article") << "She has a plan." << "plan" << 0 << "NOUN";
        QTest::newRow("after a possessive") << "Their plans changed twice." << "plans" << 0 << "NOUN";
        QTest::newRow("after an adjective") << "Good plans need time." << "plans" << 0 << "NOUN";
        QTest::newRow("after a preposition") << "She asked for help yesterday." << "help" << 0 << "NOUN";
        QTest::newRow("after a preposition, -s") << "We talked about plans at lunch." << "plans" << 0 << "NOUN";
        // This row and the next share one sentence: "need" is settled by "They" and "care" by
        // "my", so one decision must not spill over to the other word.
        QTest::newRow("both in one sentence, verb") << "They need the help of my care." << "need" << 0 << "VPRES";
        QTest::newRow("both in one sentence, noun") << "They need the help of my care." << "care" << 0 << "NOUN";
        // Left to the tagger: the word before settles nothing.
        QTest::newRow("'to' with no object: noun") << "The children went to school." << "school" << 0 << "NOUN";
        QTest::newRow("opening a sentence, no object") << "Help arrived soon." << "Help" << 0 << "NOUN";
        QTest::newRow("demonstrative as a subject") << "That helps a lot." << "helps" << 0 << "VPRES3";
        // The expected tag is the tagger's own reading, the past of "sling". A past form after a
        // preposition is not changed, and the row "past form" in the corrections table holds the
        // same rule.
        QTest::newRow("past form after a preposition") << "This is a list of slang terms." << "slang" << 0
                                                       << "VPAST";
        // An opening word with a pronoun after it, the subject left out.
        QTest::newRow("subject left out") << "Hope you enjoy the trip." << "Hope" << 0 << "VPRES";
        // The exclamation mark ends a sentence, so "Hope" counts as an opening word although it is
        // the third token of the text.
        QTest::newRow("subject left out, after a mark") << "Thanks! Hope they like it." << "Hope" << 0 << "VPRES";
        // The adjective, not the verb of the same spelling.
        QTest::newRow("adjective after 'be'") << "The station is close to our house." << "close" << 0 << "ADJ";
        QTest::newRow("adjective after 'very'") << "The water felt very cool." << "cool" << 0 << "ADJ";
        // "not" is looked past: what counts is the "is" before it.
        QTest::newRow("adjective after 'be' and 'not'") << "The shop is not close." << "close" << 0 << "ADJ";
        QTest::newRow("adjective after an article") << "It was a perfect morning." << "perfect" << 0 << "ADJ";
        // Guards the adjective rules above: the same spelling after a subject, or after "to" in
        // the next row, has to stay a verb.
        QTest::newRow("verb after a subject stays") << "They close the shop at six." << "close" << 0 << "VPRES";
        QTest::newRow("verb after 'to' stays") << "Remember to close the window." << "close" << 0 << "VPRES";
        // The time of day.
        QTest::newRow("am after a number") << "The shop opens at 9 am every day." << "am" << 0 << "NOUN";
        // The word asked for is "am", so "9am" must come out as two tokens; left whole, the lookup
        // would end in "(no token)".
        QTest::newRow("am joined to the number") << "The shop opens at 9am every day." << "am" << 0 << "NOUN";
        QTest::newRow("pm after a number") << "We eat at 7 pm on Sundays." << "pm" << 0 << "NOUN";
        QTest::newRow("a.m. after a number") << "The train left at 6 a.m. sharp." << "a.m." << 0 << "NOUN";
        // The verb "be" has its own tag, VBPRES, unlike the VPRES of other verbs.
        QTest::newRow("am after a pronoun stays the verb") << "I am at home at 9 am." << "am" << 0 << "VBPRES";
        // The pronoun "I".
        QTest::newRow("lower-case i") << "i need a new coat." << "i" << 0 << "PRONPERS";
        // Depends on the row before: "need" is a verb here because "i" has first been taken as the
        // subject pronoun.
        QTest::newRow("verb after lower-case i") << "i need a new coat." << "need" << 0 << "VPRES";
        // After a name, "I" is a number, as in the name of a war or a king, and must not turn into
        // the pronoun.
        QTest::newRow("numeral after a name") << "He read about World War I today." << "I" << 0 << "CARD";
        // "about" and "around": nearly, or a preposition.
        QTest::newRow("about before a number") << "About 20 people came to the party." << "About" << 0 << "ADV";
        QTest::newRow("around before a number") << "We arrived around 9 pm." << "around" << 0 << "ADV";
        QTest::newRow("about before a noun phrase") << "We talked about the weather." << "about" << 0 << "PREP";
        // "thanks" on its own is the plural noun; after a subject, the verb.
        QTest::newRow("thanks opening a sentence") << "Thanks, see you on Friday." << "Thanks" << 0 << "NOUN";
        QTest::newRow("thanks after its subject") << "She thanks her friends." << "thanks" << 0 << "VPRES3";
        // An amount with a currency sign in front counts as a number for this rule, like the plain
        // 20 and 9 in the rows above.
        QTest::newRow("about before money") << "The tickets cost about $20 each." << "about" << 0 << "ADV";
        // A preposition with nothing to govern is the adverb; with a noun
        // phrase or an object pronoun after it, the preposition.
        QTest::newRow("particle at the end") << "After the storm we moved on." << "on" << 0 << "ADV";
        QTest::newRow("particle before 'and'") << "Please come over and help us." << "over" << 0 << "ADV";
        QTest::newRow("particle before a place word") << "The keys are over there." << "over" << 0 << "ADV";
        QTest::newRow("preposition before a noun phrase") << "The cup is on the table." << "on" << 0 << "PREP";
        // "Tuesday" has no article, yet it is a noun phrase for "on" to govern, so a missing
        // article must not be enough to make the adverb.
        QTest::newRow("preposition before a day") << "The shop opened on Tuesday." << "on" << 0 << "PREP";
        QTest::newRow("preposition before a pronoun") << "The dog jumped on him." << "on" << 0 << "PREP";
    }
    // Looks the word up twice, once with the sentence analysed alone and once with it between two
    // others, and expects the same tag both times. A rule that reaches across a sentence's edge
    // would show as a difference between the two.
    void nounOrVerbByTheWordBefore()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(int, nth);
        QFETCH(QString, tag);
        QString error;
        const WKitLanguage* english = m_context->languages().language(2, &error);
        // On failure QVERIFY2 leaves the function, so the pointer is not used below when it is
        // null.
        QVERIFY2(english, qPrintable(error));
        // Gives the first tag of the nth token with this text. The two bracketed results keep
        // apart a token without a chosen reading and a token that was not found, so a failing
        // comparison tells which it was.
        auto tagOf = [&](const QList<WKitToken>& tokens) {
            int seen = 0;
            for (const WKitToken& t : tokens) {
                // seen goes up only when the text matches, since && stops before it otherwise.
                // With nth 1, the first match compares 0 and raises seen to 1, and the second
                // match is returned.
                if (t.text == word && seen++ == nth)
                    return t.chosen.isEmpty() ? QStringLiteral("(none)") : WKitLanguage::firstTag(t.chosen.first());
            }
            return QStringLiteral("(no token)");
        };
        // Alone, and in one tagger run with other sentences.
        QCOMPARE(tagOf(english->tokens(text, true, true)), tag);
        // The sentence stands in the middle so that it has a neighbour on both sides; its tokens
        // are then expected at index 1.
        const QList<QList<WKitToken>> all =
            english->tokensOfAll({QStringLiteral("It rained."), text, QStringLiteral("The dog barked.")}, true);
        // Has to come before at(1), which needs a valid index.
        QCOMPARE(all.size(), 3);
        QCOMPARE(tagOf(all.at(1)), tag);
    }

    // The tagger's wrong choice, given word by word, is put right by the
    // word before; a choice the grammar leaves open stays.
    void correctsTheTaggersChoice_data()
    {
        QTest::addColumn<QString>("text");
        // One reading per word, parted by single spaces, with punctuation counted as a word. A
        // reading therefore must not contain a space itself, and a contraction such as "don't" is
        // one pick with "+" inside.
        QTest::addColumn<QString>("picks");  // the tagger's choice of each word, in order
        // Counts in the order of the picks, full stops included: in "They help." the words are 0,
        // 1 and the stop 2.
        QTest::addColumn<int>("word");       // which word, from 0
        // Must match the whole reading, lemma and tags. Empty means that the pick is to be left as
        // it is, either because the context is open or because the pick already fits.
        QTest::addColumn<QString>("reading"); // the corrected reading, empty: none
        QTest::newRow("subject, noun picked") << "They help."
                                              << "prpers<prn><subj><p3><mf><pl> help<n><sg> .<sent>" << 1
                                              << "help<vblex><pres>";
        QTest::newRow("subject, -s noun picked") << "He plans."
                                                 << "prpers<prn><subj><p3><m><sg> plan<n><pl> .<sent>" << 1
                                                 << "plan<vblex><pri><p3><sg>";
        // After a modal the infinitive is wanted, where "They help." above takes the present. The
        // spelling is the same, so the word before decides the tags as well as the class.
        QTest::newRow("modal") << "We can place it."
                               << "prpers<prn><subj><p1><mf><pl> can<vaux><pres> place<n><sg> "
                                  "prpers<prn><obj><p3><nt><sg> .<sent>"
                               << 2 << "place<vblex><inf>";
        // "don't" is one unit, which makes "care" word 2; its reading ends in "not", and the "do"
        // in front still has to be seen as calling for the infinitive.
        QTest::newRow("don't") << "I don't care."
                               << "prpers<prn><subj><p1><mf><sg> do<vbdo><pres>+not<adv> care<n><sg> .<sent>"
                               << 2 << "care<vblex><inf>";
        QTest::newRow("'to' before an object") << "to plan the trip"
                                               << "to<pr> plan<n><sg> the<det><def><sp> trip<n><sg>" << 1
                                               << "plan<vblex><inf>";
        QTest::newRow("order") << "Check the list."
                               << "check<n><sg> the<det><def><sp> list<n><sg> .<sent>" << 0
                               << "check<vblex><inf>";
        QTest::newRow("article, verb picked") << "The help came."
                                              << "the<det><def><sp> help<vblex><pres> come<vblex><past> .<sent>"
                                              << 1 << "help<n><sg>";
        QTest::newRow("possessive") << "my care"
                                    << "my<det><pos><sp> care<vblex><inf>" << 1 << "care<n><sg>";
        QTest::newRow("adjective") << "good plans" << "good<adj><sint> plan<vblex><pri><p3><sg>" << 1
                                   << "plan<n><pl>";
        QTest::newRow("preposition") << "for help" << "for<pr> help<vblex><inf>" << 1 << "help<n><sg>";
        // Left open.
        QTest::newRow("'to' with no object") << "to school"
                                             << "to<pr> school<n><sg>" << 1 << "";
        // "you" is an object here, so "help" could be either class. Taking it for a subject would
        // wrongly make "help" a verb.
        QTest::newRow("'you' inside a clause") << "We gave you help."
                                               << "prpers<prn><subj><p1><mf><pl> give<vblex><past> "
                                                  "prpers<prn><obj><p2><mf><sp> help<n><sg> .<sent>"
                                               << 3 << "";
        // A demonstrative agrees with its noun: "this" before a plural and
        // "these" before a singular stand alone, with their verb after.
        QTest::newRow("demonstrative, plural after it") << "this helps"
                                                        << "this<det><dem><sg> help<n><pl>" << 1
                                                        << "help<vblex><pri><p3><sg>";
        // "these" is plural and "look" singular, so they cannot belong together and "look" is the
        // verb. In the next row both are plural, they agree, and the noun stays.
        QTest::newRow("plural demonstrative, singular after it") << "these look fine"
                                                                 << "these<det><dem><pl> look<n><sg> fine<adj><sint>"
                                                                 << 1 << "look<vblex><pres>";
        QTest::newRow("demonstrative and its noun") << "these plans"
                                                    << "these<det><dem><pl> plan<n><pl>" << 1 << "";
        // "her" may be a possessive or an object pronoun, so unlike "my care" above the verb is
        // not overruled, even though the tagger picked the possessive.
        QTest::newRow("'her'") << "let her help"
                               << "let<vblex><inf> her<det><pos><sp> help<vblex><inf>" << 2 << "";
        QTest::newRow("past form") << "of slang" << "of<pr> sling<vblex><past>" << 1 << "";
        QTest::newRow("opening, no object") << "Help arrived."
                                            << "help<n><sg> arrive<vblex><past> .<sent>" << 0 << "";
        // An opening word read as a name, with a pronoun after it.
        QTest::newRow("opening name, pronoun") << "Hope you are well."
                                               << "Hope<np><ant><f><sg> prpers<prn><subj><p2><mf><sp> "
                                                  "be<vbser><pres> well<adv> .<sent>"
                                               << 0 << "hope<vblex><inf>";
        QTest::newRow("opening noun, subject pronoun") << "Need they go?"
                                                       << "need<n><sg> prpers<prn><subj><p3><mf><pl> "
                                                          "go<vblex><inf> ?<sent>"
                                                       << 0 << "need<vblex><inf>";
        // A noun followed by a subject pronoun again, but not at the opening: "they made" is a
        // relative clause here, so "plans" stays a noun.
        QTest::newRow("noun inside a clause, pronoun") << "the plans they made"
                                                       << "the<det><def><sp> plan<n><pl> "
                                                          "prpers<prn><subj><p3><mf><pl> make<vblex><past>"
                                                       << 1 << "";
        // The verb: after "please", after a modal and an adverb, after a
        // verb and "and", in a relative clause, after "to" that a verb
        // of wanting takes.
        QTest::newRow("please") << "please help" << "please<vblex><inf> help<n><sg>" << 1 << "help<vblex><inf>";
        QTest::newRow("modal and adverb") << "can only pay"
                                          << "can<vaux><pres> only<adv> pay<n><sg>" << 2 << "pay<vblex><inf>";
        // "and" passes on the class of the word before it: after the verb "load" the noun "pack"
        // becomes a verb, while after the noun "salt" in the next row "pepper" is left alone.
        QTest::newRow("verb, 'and'") << "load and pack"
                                     << "load<vblex><inf> and<cnjcoo> pack<n><sg>" << 2 << "pack<vblex><inf>";
        QTest::newRow("noun, 'and'") << "salt and pepper"
                                     << "salt<n><sg> and<cnjcoo> pepper<n><sg>" << 2 << "";
        // "that" is picked as a conjunction in this row and in "they know that help", so the word
        // before it decides: a noun makes it a relative whose verb follows, a verb makes it open a
        // clause.
        QTest::newRow("relative 'that' after a noun") << "a link that shows"
                                                      << "a<det><ind><sg> link<n><sg> that<cnjsub> show<n><pl>" << 3
                                                      << "show<vblex><pri><p3><sg>";
        QTest::newRow("relative 'which'") << "countries which help"
                                          << "country<n><pl> which<prn><itg><m><sp> help<n><sg>" << 2
                                          << "help<vblex><pres>";
        QTest::newRow("'that' after a verb opens a clause") << "they know that help"
                                                            << "prpers<prn><subj><p3><mf><pl> know<vblex><pres> "
                                                               "that<cnjsub> help<n><sg>"
                                                            << 3 << "";
        // The two "to work" rows differ in the verb before "to": "need" takes an infinitive, "go"
        // a place, so only the first is corrected.
        QTest::newRow("'to' after a verb of wanting") << "we need to work"
                                                      << "prpers<prn><subj><p1><mf><pl> need<vblex><pres> to<pr> "
                                                         "work<n><sg>"
                                                      << 3 << "work<vblex><inf>";
        QTest::newRow("'to' after a verb of going") << "we go to work"
                                                    << "prpers<prn><subj><p1><mf><pl> go<vblex><pres> to<pr> "
                                                       "work<n><sg>"
                                                    << 3 << "";
        // The noun: after a possessive "'s", and a base form after a
        // singular noun (a verb takes its "-s" form there), unless a
        // question's "do" or "let" stands before them.
        QTest::newRow("after 's") << "the company's plans"
                                  << "the<det><def><sp> company<n><sg> 's<gen> plan<vblex><pri><p3><sg>" << 3
                                  << "plan<n><pl>";
        // A singular subject would need "places", so the base form "place" cannot be its verb and
        // has to be a noun. "the shop opens" in the next row has the -s form and is left alone.
        QTest::newRow("compound noun") << "the pizza place"
                                       << "the<det><def><sp> pizza<n><sg> place<vblex><pres>" << 2 << "place<n><sg>";
        QTest::newRow("a singular subject's -s verb") << "the shop opens"
                                                      << "the<det><def><sp> shop<n><sg> open<vblex><pri><p3><sg>" << 2
                                                      << "";
        // "does" carries the ending, so the base form "bite" after a singular noun is right. "let"
        // in the next row excuses "play" in the same way.
        QTest::newRow("a question's 'does'") << "does the dog bite"
                                             << "do<vblex><pri><p3><sg> the<det><def><sp> dog<n><sg> "
                                                "bite<vblex><inf>"
                                             << 3 << "";
        QTest::newRow("'let'") << "let the dog play"
                               << "let<vblex><inf> the<det><def><sp> dog<n><sg> play<vblex><inf>" << 3 << "";
        // After a plural noun the base form is the proper verb form, so nothing is changed.
        QTest::newRow("a plural subject's verb") << "the kids play"
                                                 << "the<det><def><sp> kid<n><pl> play<vblex><pres>" << 2 << "";
        // The noun closing a subject before a finite "be", "have" or a
        // modal; not where "what" opens the clause with its object.
        QTest::newRow("before 'are'") << "coalition forces are"
                                      << "coalition<n><sg> force<vblex><pri><p3><sg> be<vbser><pres>" << 1
                                      << "force<n><pl>";
        QTest::newRow("before a modal") << "the job place will"
                                        << "the<det><def><sp> job<n><sg> place<vblex><pres> will<vaux><inf>" << 2
                                        << "place<n><sg>";
        // "needs" stands before a finite "is", which would make it a noun, but "what" is its
        // object and "the customer" its subject, so it stays the verb.
        QTest::newRow("'what' opening the clause") << "what the customer needs is"
                                                   << "what<prn><itg><m><sp> the<det><def><sp> customer<n><sg> "
                                                      "need<vblex><pri><p3><sg> be<vbser><pri><p3><sg>"
                                                   << 3 << "";
        // This "be" is an infinitive and closes no subject, so it does not turn "play" into a
        // noun.
        QTest::newRow("before an infinitive 'be'") << "let the dog play be"
                                                   << "let<vblex><inf> the<det><def><sp> dog<n><sg> play<vblex><inf> "
                                                      "be<vbser><inf>"
                                                   << 3 << "";
        // Adjective or verb.
        QTest::newRow("adjective after 'be'") << "It is close."
                                              << "prpers<prn><subj><p3><nt><sg> be<vbser><pri><p3><sg> "
                                                 "close<vblex><pres> .<sent>"
                                              << 2 << "close<adj><sint>";
        QTest::newRow("adjective after 'very'") << "very cool" << "very<preadv> cool<vblex><inf>" << 1
                                                << "cool<adj><sint>";
        QTest::newRow("adjective after 'be' and an adverb") << "is not close"
                                                           << "be<vbser><pri><p3><sg> not<adv> close<vblex><inf>"
                                                           << 2 << "close<adj><sint>";
        // The expected reading has no <sint>, unlike that of "close" or "cool"; the text has to
        // agree with the analyser's own tags for the word.
        QTest::newRow("adjective after an article") << "a perfect day"
                                                    << "a<det><ind><sg> perfect<vblex><inf> day<n><sg>" << 1
                                                    << "perfect<adj>";
        // "light" has both an adjective and a noun reading. The noun "bag" after it makes it the
        // adjective; in the next row a full stop follows and it becomes the noun.
        QTest::newRow("adjective or noun after an article, noun after") << "a light bag"
                                                                        << "a<det><ind><sg> light<vblex><inf> "
                                                                           "bag<n><sg>"
                                                                        << 1 << "light<adj><sint>";
        QTest::newRow("adjective or noun after an article, alone") << "a light."
                                                                   << "a<det><ind><sg> light<vblex><inf> .<sent>"
                                                                   << 1 << "light<n><sg>";
        QTest::newRow("verb after a subject") << "they close"
                                              << "prpers<prn><subj><p3><mf><pl> close<vblex><pres>" << 1 << "";
        QTest::newRow("verb after 'to'") << "to close" << "to<pr> close<vblex><inf>" << 1 << "";
        // The time of day.
        QTest::newRow("am after a number") << "at 9 am"
                                           << "at<pr> 9<num> be<vbser><pri><p1><sg>" << 2 << "am<n><sg>";
        // The pick is an unknown word, marked by the star, and still gets a noun reading. "p.m."
        // in the next row ends in the same lemma without dots.
        QTest::newRow("pm after a number") << "at 7 pm" << "at<pr> 7<num> *pm" << 2 << "pm<n><sg>";
        QTest::newRow("p.m. after a number") << "at 7 p.m." << "at<pr> 7<num> p.m.<adv>" << 2 << "pm<n><sg>";
        QTest::newRow("am after a pronoun") << "I am"
                                            << "prpers<prn><subj><p1><mf><sg> be<vbser><pri><p1><sg>" << 1 << "";
        // "about" and "around".
        QTest::newRow("about before a number") << "about 20 people"
                                               << "about<pr> 20<num> person<n><pl>" << 0 << "about<adv>";
        QTest::newRow("around before a number") << "around 9"
                                                << "around<pr> 9<num>" << 0 << "around<adv>";
        QTest::newRow("about before an article") << "talk about the trip"
                                                 << "talk<vblex><inf> about<adv> the<det><def><sp> trip<n><sg>"
                                                 << 1 << "about<pr>";
        // The reverse of the rows with numbers: the pick is the adverb, and the object pronoun
        // after it calls for the preposition.
        QTest::newRow("around before a pronoun") << "around them"
                                                 << "around<adv> prpers<prn><obj><p3><mf><pl>" << 0
                                                 << "around<pr>";
        QTest::newRow("about before an -ing form") << "about leaving"
                                                   << "about<adv> leave<vblex><ger>" << 0 << "about<pr>";
        QTest::newRow("about before a question word") << "about how"
                                                      << "about<adv> how<adv><itg>" << 0 << "about<pr>";
        // With nothing after "around" to govern, the adverb is right and no correction is given.
        QTest::newRow("around at the end") << "walked around."
                                           << "walk<vblex><past> around<adv> .<sent>" << 1 << "";
        // The number asks for the adverb, as in "about 20 people", but the tagger has picked it
        // already, so no correction is reported.
        QTest::newRow("about as the tagger has it") << "about 20"
                                                    << "about<adv> 20<num>" << 0 << "";
        // "I".
        QTest::newRow("'I' read as a numeral") << "I need it."
                                               << "I<num><mf><sg> need<n><sg> prpers<prn><obj><p3><nt><sg> .<sent>"
                                               << 0 << "prpers<prn><subj><p1><mf><sg>";
        // Same text and picks as the row before, looked at one word later: "need" becomes a verb
        // only if "I" is treated as the pronoun and not as the numeral that was picked.
        QTest::newRow("verb after 'I' read as a numeral") << "I need it."
                                                          << "I<num><mf><sg> need<n><sg> "
                                                             "prpers<prn><obj><p3><nt><sg> .<sent>"
                                                          << 1 << "need<vblex><pres>";
        // A lower-case "i" reaches the rules as an unknown word, with no tags to go by, and still
        // has to become the full pronoun reading.
        QTest::newRow("unknown 'i'") << "i need it."
                                     << "*i need<n><sg> prpers<prn><obj><p3><nt><sg> .<sent>" << 0
                                     << "prpers<prn><subj><p1><mf><sg>";
        QTest::newRow("verb after unknown 'i'") << "i need it."
                                                << "*i need<n><sg> prpers<prn><obj><p3><nt><sg> .<sent>" << 1
                                                << "need<vblex><pres>";
        // A verb follows "I" here too, but the name before it keeps it a numeral.
        QTest::newRow("numeral 'I' after a name") << "King George I ruled."
                                                  << "King<np><cog><sg> George<np><ant><m><sg> I<num><mf><sg> "
                                                     "rule<vblex><past> .<sent>"
                                                  << 2 << "";
        // A common noun before "I" does not make it a number when it is written small and a verb
        // follows.
        QTest::newRow("'I' after a lower-case noun") << "last weekend I went"
                                                     << "last<adj><sint> weekend<n><sg> I<num><mf><sg> "
                                                        "go<vblex><past>"
                                                     << 2 << "prpers<prn><subj><p1><mf><sg>";
        QTest::newRow("unknown 'i' after a noun") << "last weekend i went"
                                                  << "last<adj><sint> weekend<n><sg> *i go<vblex><past>" << 2
                                                  << "prpers<prn><subj><p1><mf><sg>";
        // The reading part<n><sg> looks the same for "part" and "Part". The capital can be seen
        // only in the unit's surface, which is why the test fills in surfaces along with the
        // picks.
        QTest::newRow("numeral 'I' after a capitalised noun") << "Part I begins."
                                                              << "part<n><sg> I<num><mf><sg> "
                                                                 "begin<vblex><pri><p3><sg> .<sent>"
                                                              << 1 << "";
        // Without a verb after it, "I" has nothing to be the subject of and stays a numeral.
        QTest::newRow("numeral 'I' with no verb after") << "Part I."
                                                        << "part<n><sg> I<num><mf><sg> .<sent>" << 1 << "";
    }
    // Puts the row's picks in the tagger's place, so that the rules are tested whatever a trained
    // tagger would have chosen. Each row compares one word; corrections offered for the others are
    // not looked at.
    void correctsTheTaggersChoice()
    {
        QFETCH(QString, text);
        QFETCH(QString, picks);
        QFETCH(int, word);
        QFETCH(QString, reading);
        WKitApertiumAnalyser analyser;
        QString error;
        // The tagger's path is left empty, as the picks come from the row. The dictionary must be
        // installed at this path; if loading fails, the row fails with the analyser's message.
        QVERIFY2(analyser.load(QStringLiteral("/usr/share/apertium/apertium-eng-spa/eng-spa.automorf.bin"), QString(),
                               &error),
                 qPrintable(error));
        // These units supply the readings a word may have; nullptr says that no chosen units are
        // wanted back.
        const QList<WKitApertiumAnalyser::Unit> units = analyser.analyse(text, false, nullptr);
        // One tagger unit per word, with the word's surface.
        const QStringList pickList = picks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Units without a surface are left out, and the size reached so far is the index of the
        // next pick. For "They help." the three words take picks 0, 1 and 2. Too few picks give an
        // empty reading rather than a crash, and the size check below then fails.
        QList<WKitApertiumAnalyser::Unit> tagged;
        for (const auto& u : units) {
            if (!u.surface.isEmpty())
                tagged.append({u.surface, {pickList.value(tagged.size())}, QString()});
        }
        // Catches a row whose picks do not match the way the analyser splits the text, before a
        // shifted pick can give a misleading result.
        QCOMPARE(tagged.size(), pickList.size());
        // Filled in a second loop because it points at the elements of tagged: appending may move
        // them, so tagged must not change from here on.
        QList<const WKitApertiumAnalyser::Unit*> chosen;
        for (const auto& u : tagged)
            chosen.append(&u);
        const QList<const QString*> out = WKitEnglishContext::corrections(units, chosen);
        // The result runs parallel to the chosen units, with a null pointer where nothing is
        // corrected. An index past its end gives null too and so reads as no correction.
        const QString* got = out.value(word, nullptr);
        QCOMPARE(got ? *got : QString(), reading);
    }

    // A noun the grammar settles keeps no verb reading, so that nothing
    // after the kit puts the verb first again; a word it leaves open keeps
    // both.
    void settledNounsKeepNoVerbReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        // Whether a reading whose first tag starts with "V" should still be among the token's
        // senses; which reading was chosen is not checked here.
        QTest::addColumn<bool>("verbKept");
        QTest::newRow("compound noun") << "It is the best pizza place in town." << "place" << false;
        QTest::newRow("a question's 'does'") << "Does the dog bite?" << "bite" << true;
        // An article before the noun does not remove the verb reading by itself; in the other rows
        // it goes after a singular noun or before a finite "be".
        QTest::newRow("after an article") << "The place was busy." << "place" << true;
        QTest::newRow("before 'are'") << "Coalition forces are in the town." << "forces" << false;
        QTest::newRow("before 'is'") << "The job place is near the station." << "place" << false;
        QTest::newRow("'what' opening the clause") << "What the customer needs is a low price." << "needs" << true;
    }
    // Looks at the senses a token still carries rather than the chosen one, and checks each token
    // that has the word's text, so a row should not use a word twice in different roles.
    void settledNounsKeepNoVerbReading()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, verbKept);
        QString error;
        const WKitLanguage* english = m_context->languages().language(2, &error);
        QVERIFY2(english, qPrintable(error));
        // Without this flag a word missing from the tokens would skip the comparison altogether
        // and the row would pass.
        bool found = false;
        for (const WKitToken& t : english->tokens(text, true, true)) {
            if (t.text != word)
                continue;
            found = true;
            bool verb = false;
            // The first letter covers the verb tags of the first table alike: VPRES, VPRES3, VPAST
            // and VBPRES.
            for (const QString& sense : t.senses)
                verb = verb || WKitLanguage::firstTag(sense).startsWith(QLatin1Char('V'));
            QCOMPARE(verb, verbKept);
        }
        QVERIFY(found);
    }

private:
    // Owns the context for the whole run. The two tests that go through the English language share
    // it; the one on corrections does not use it.
    std::unique_ptr<Clix::ApplicationContext> m_context;
};

// The class has Q_OBJECT inside a source file, so its moc output has to be included after the
// class, which is why an include stands at the end.
PARLANCE_TEST(tst_EnglishContext)
#include "tst_EnglishContext.moc"
