/*
 * Feeds the symboliser with custom entries and wordlists and checks which concepts come out, from
 * which source and in which order. The tests work at three levels: wordlistLookup() for one text,
 * alternativesForWord() and tokenizedTextToCML() for tokens made by hand, and textToCML() for
 * running text, which needs initialize() to open the linguistic kit first. A fake store records
 * what it was asked; the test of changes made elsewhere uses two disk-based stores on one folder.
 * The concept codes are numbered, so the order of the codes in a result shows the order of the
 * sources.
 */
#include "WTestRegistry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDiskBasedWordlistStore.h"
#include "WWordlistInfoList.h"
#include "WFakeWordlistStore.h"
#include "WFixtureSymboliser.h"
#include "WTokenFixture.h"

// The request's wordlists: which entries a text finds and in which order
// (custom entries, then the wordlists context by context), single words
// and phrases of two to four words found as one unit.
class tst_SymboliserWordlists : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;

    // With a lead of two digits the code has 17 digits: code(30, 2) is "30", fourteen zeros and
    // "2". The tests use 10 as the lead for most custom entries and 30 for entries in a store or
    // the database.
    static QString code(int lead, int n)
    {
        return QString::number(lead) + QString::number(n).rightJustified(15, '0');
    }
    // Each call draws a new id, even for the same word and code. A test that wants to compare or
    // change an entry later has to keep the object, as with c3 and c5 below.
    static WWordlistEntry custom(const QString& word, const QString& conceptCode, int priority)
    {
        return WWordlistEntry(word, conceptCode, WCmlChildObjectList<WCmlSymbol>(), priority,
                              QUuid::createUuid());
    }
    // The reference leads into the document, which must outlive it. The text has to have produced
    // a paragraph with a sentence, since nothing is checked on the way.
    static const WCmlContentElementList& sentence(const WCml& cml)
    {
        auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(0));
        return cp->sentences().at(0).elements();
    }
    // The first concept code of each alternative ("" for one without).
    static QStringList firstCodes(const QList<WCmlCAlt>& alternatives)
    {
        QStringList out;
        for (const WCmlCAlt& alt : alternatives) {
            // Only the first element of an alternative is looked at. A reading made of several
            // words is therefore represented by its first word, and gives "" when that word has no
            // concept.
            auto* map = alt.elements().isEmpty() ? nullptr
                                                 : dynamic_cast<const WCmlCMap*>(alt.elements().at(0));
            out << (map && !map->concepts().isEmpty() ? map->concepts().at(0).conceptCode()
                                                      : QString());
        }
        return out;
    }
    // Gives an empty list for anything that is not an alternative list, a plain word for example.
    // Callers can then take value(0) of the codes and get a failed comparison instead of a crash.
    static QList<WCmlCAlt> alternativesOf(const WCmlContentElement* element)
    {
        QList<WCmlCAlt> out;
        if (auto* list = dynamic_cast<const WCmlAltList*>(element))
            for (int i = 0; i < list->alternatives().size(); ++i)
                out << list->alternatives().at(i);
        return out;
    }
    // The pointer leads into the alternative passed in, so it must not be a temporary. The result
    // is null when the alternative is empty, does not start with a word, or that word has no
    // concept.
    static const WCmlCC* firstCC(const WCmlCAlt& alt)
    {
        auto* map = alt.elements().isEmpty() ? nullptr
                                             : dynamic_cast<const WCmlCMap*>(alt.elements().at(0));
        return map && !map->concepts().isEmpty() ? &map->concepts().at(0) : nullptr;
    }
    // Words from their written forms: punctuation in front and behind is
    // split off as the tokenizer does.
    static QList<WTokenizedWord> words(const QStringList& written)
    {
        QList<WTokenizedWord> out;
        for (const QString& w : written) {
            // For "(Ice" a stops at 1 and the word becomes "Ice" with "(" in front; for "Cream," b
            // stops at 5 and the comma goes behind.
            int a = 0, b = int(w.size());
            while (a < b && w.at(a).isPunct())
                ++a;
            // The check b > a matters for a text of punctuation alone: the first loop has then
            // used it all up, and the marks must not be taken a second time as trailing ones.
            while (b > a && w.at(b - 1).isPunct())
                --b;
            // The root is just the written form in lower case, so "dogs" would keep its s. Each
            // word counts as a noun.
            WTokenizedWord word = F::word(w.mid(a, b - a), w.mid(a, b - a).toLower(), "NOUN");
            word.leadingPunctuation = w.left(a);
            word.trailingPunctuation = w.mid(b);
            out << word;
        }
        return out;
    }

private slots:
    // Custom entries first, then each wordlist in the order given; within
    // each, by word and then priority; weights count up from 0.
    void lookupOrdersCustomEntriesThenWordlists()
    {
        WFakeWordlistStore store;
        const QUuid a = store.addWordlist(WWordlistInfo::User, "A");
        const QUuid b = store.addWordlist(WWordlistInfo::Lexical, "B");
        // The entry with priority 2 is stored before the one with priority 1, so an order by
        // insertion would show up as a wrong result.
        const QUuid a2 = store.addEntry(a, "dog", code(30, 2), 2);
        const QUuid a1 = store.addEntry(a, "dog", code(30, 1), 1);
        store.addEntry(a, "cat", code(30, 9), 0);
        const QUuid b0 = store.addEntry(b, "Dog", code(30, 3), 0);
        WFixtureSymboliser s;
        s.setStore(&store);

        WSymboliserWordlistOptions options;
        // The id in the middle belongs to no wordlist. It is asked for like the others, but finds
        // nothing and does not end the look-up.
        options.setWordlists({a, QUuid::createUuid(), b});
        const WWordlistEntry c5 = custom("DOG", code(10, 5), 5);
        const WWordlistEntry c3 = custom("dog", code(10, 3), 3);
        // Priority 5 is given before priority 3, and a different word stands between them. The
        // result has to be sorted and must leave "cat" out.
        options.setCustomEntries({c5, custom("cat", code(10, 9), 0), c3});

        const WConceptList found = s.wordlistLookup(WSymboliserCredentials(), "Dog,", options);
        QStringList codes;
        QList<QUuid> sources, entries;
        for (int i = 0; i < found.size(); ++i) {
            const WConcept& c = found.at(i);
            codes << c.conceptCode();
            sources << c.wordlistSource();
            entries << c.wordlistEntry();
            // The weights run on across the sources: custom entries have 0 and 1, the entries of
            // the first list 2 and 3, the entry of the second list 4.
            QCOMPARE(c.weight(), i);
            QCOMPARE(int(c.language()), int(WCml::DISABLED));
            QVERIFY(!c.morphOnly());
        }
        QCOMPARE(codes, (QStringList{code(10, 3), code(10, 5), code(30, 1), code(30, 2),
                                     code(30, 3)}));
        // Custom entries come from no stored wordlist, so their concepts carry one fixed id as the
        // source. The entry id still leads back to the single custom entry.
        const QUuid customUuid = WInternalSymboliser::customWordlistUuid();
        QCOMPARE(sources, (QList<QUuid>{customUuid, customUuid, a, a, b}));
        QCOMPARE(entries, (QList<QUuid>{c3.uuid(), c5.uuid(), a1, a2, b0}));
        // Every wordlist was asked for the look-up form, the unknown one too.
        QCOMPARE(store.askedWords(), (QStringList{"dog", "dog", "dog"}));
    }

    void lookupFormOfTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asked");
        QTest::newRow("case") << "Dog" << "dog";
        QTest::newRow("punctuation around") << "(Dog)," << "dog";
        // The opening mark stays while the closing one goes, so punctuation at the front is not
        // simply cut off. The row below shows that the exclamation mark is treated differently.
        QTest::newRow("inverted question mark kept") << "¿Qué?" << "¿qué";
        QTest::newRow("inverted exclamation mark goes") << "¡Hola!" << "hola";
        // Cutting would leave nothing to ask for, so the text is then looked up as it stands.
        QTest::newRow("only punctuation") << "?!" << "?!";
        QTest::newRow("inner punctuation stays") << "Ice-Cream" << "ice-cream";
    }
    void lookupFormOfTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, asked);
        WFakeWordlistStore store;
        const QUuid list = store.addWordlist(WWordlistInfo::User, "A");
        store.addEntry(list, asked, code(30, 1));
        WFixtureSymboliser s;
        s.setStore(&store);
        WSymboliserWordlistOptions options(QList<QUuid>{list});
        // The same form is also put in as a custom entry, which shows that both sources are
        // searched with one and the same look-up form.
        options.addCustomEntry(custom(asked, code(10, 1), 0));
        const WConceptList found = s.wordlistLookup(WSymboliserCredentials(), text, options);
        QCOMPARE(store.askedWords(), QStringList{asked});
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0).conceptCode(), code(10, 1));
    }

    // A word's wordlist entries come before its concepts from the
    // database; the database readings' weights move up behind them.
    void wordlistEntriesPrecedeDatabaseConcepts_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("wordlistLanguage");
        // For English the concepts from a wordlist carry DISABLED as their language; for Romanian
        // they carry the language of the request.
        QTest::newRow("English") << int(WCml::English_UK) << int(WCml::DISABLED);
        QTest::newRow("Romanian") << int(WCml::Romanian) << int(WCml::Romanian);
    }
    void wordlistEntriesPrecedeDatabaseConcepts()
    {
        QFETCH(int, language);
        QFETCH(int, wordlistLanguage);
        WFakeWordlistStore store;
        const QUuid list = store.addWordlist(WWordlistInfo::User, "A");
        store.addEntry(list, "dogs", code(30, 8), 1);
        store.addEntry(list, "dogs", code(30, 7), 0);
        WFixtureSymboliser s;
        s.setStore(&store);
        // The database knows the root "dog" while the wordlist has the written form "dogs". Both
        // must be found for the same token.
        for (int i = 1; i <= 3; ++i)
            s.addConcept("dog", code(30, i), WCml::Language(language));

        const WTokenizedWord word = F::word("Dogs", {F::sense("dog", "NOUN", {"Pl"})}, "!");
        const QList<WCmlCAlt> alts =
            s.alternativesForWord(word, {"NOUN"}, {{"Pl"}}, 0, WCml::Language(language),
                                  WSymboliserCredentials(), WSymboliserWordlistOptions(QList<QUuid>{list}),
                                  false);
        // The number of database readings is checked exactly for English further down. Romanian
        // has to deliver at least the two from the wordlist.
        QVERIFY(alts.size() >= 2);
        QCOMPARE(firstCodes(alts).mid(0, 2), (QStringList{code(30, 7), code(30, 8)}));
        // The weights have no gap where the sources meet: in English the wordlist readings have 0
        // and 1 and the three database readings 2 to 4. Each reading shows the written form
        // together with its punctuation.
        for (int i = 0; i < alts.size(); ++i) {
            QCOMPARE(alts.at(i).weight(), i);
            auto* map = dynamic_cast<const WCmlCMap*>(alts.at(i).elements().at(0));
            QCOMPARE(map->text(), QString("Dogs!"));
        }
        for (int i = 0; i < 2; ++i) {
            const WCmlCC* cc = firstCC(alts.at(i));
            QCOMPARE(cc->pos(), QString("WLWORD"));
            // The base word is the form that was looked up, "dogs", and not the root "dog" of the
            // sense.
            QCOMPARE(cc->baseWord(), QString("dogs"));
            QCOMPARE(int(cc->language()), wordlistLanguage);
            QCOMPARE(cc->wordlistSource(), list);
        }
        if (language == WCml::English_UK) {
            QCOMPARE(firstCodes(alts).mid(2), (QStringList{code(30, 1), code(30, 2), code(30, 3)}));
            QCOMPARE(firstCC(alts.at(2))->pos(), QString("NOUN"));
            // An empty source tells a database concept from one that came out of a wordlist.
            QVERIFY(firstCC(alts.at(2))->wordlistSource().isNull());
        }
    }

    // The symboliser keeps nothing of a wordlist between requests: a
    // change another program makes to it (through a store of its own on the
    // same folders) shows in the next look-up.
    void changesToAWordlistShowAtOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("an entry added") << "insert" << QStringList{code(30, 1), code(30, 2)};
        QTest::newRow("an entry given another concept") << "update" << QStringList{code(30, 7)};
        QTest::newRow("the entry removed") << "remove" << QStringList{};
        QTest::newRow("the list overwritten") << "overwrite" << QStringList{code(30, 5)};
        QTest::newRow("the list renamed") << "rename" << QStringList{code(30, 1)};
        QTest::newRow("the list deleted") << "destroy" << QStringList{};
    }
    void changesToAWordlistShowAtOnce()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        // The two objects share nothing but the folder, so whatever one of them changes can reach
        // the other through the files alone.
        WDiskBasedWordlistStore mine;
        WDiskBasedWordlistStore other;
        for (WDiskBasedWordlistStore* store : {&mine, &other})
            store->setDirectoryForContext(WWordlistInfo::User, dir.filePath("user"));
        QDir().mkpath(dir.filePath("user"));
        const WSymboliserCredentials nobody;
        const WWordlistEntry first = custom("zorblat", code(30, 1), 0);
        QUuid list;
        QString error;
        QVERIFY2(other.createWordlist(nobody, "Mine", WWordlistInfo::User, {first}, list, error), qPrintable(error));
        WWordlistInfoList known;
        // The reading store learns about the list before the first look-up. The later change
        // therefore meets a store that already knows the list and must still not answer from what
        // it knew.
        QVERIFY2(mine.enumerateWordlists(nobody, known, error), qPrintable(error));
        WFixtureSymboliser s;
        s.setStore(&mine);
        WSymboliserWordlistOptions options;
        options.setWordlists({list});
        // Runs a complete look-up at each call, so calling it before and after the change compares
        // two separate requests.
        const auto codes = [&] {
            QStringList out;
            const WConceptList found = s.wordlistLookup(nobody, "Zorblat", options);
            for (int i = 0; i < found.size(); ++i)
                out << found.at(i).conceptCode();
            return out;
        };
        // This first look-up also gives any copy of the entries the chance to be made. Without it,
        // the result after the change would prove little.
        QCOMPARE(codes(), QStringList{code(30, 1)});

        // Stays false when a row names a change that has no branch here, so a mistyped row fails
        // at the check below.
        bool done = false;
        if (change == "insert") {
            done = other.insertWordlistEntry(nobody, list, custom("zorblat", code(30, 2), 1), error);
        } else if (change == "update") {
            // Starting from a copy keeps the id of the entry, which is what ties the update to the
            // stored one. A call to custom() would make a new id.
            WWordlistEntry changed = first;
            changed.setConceptcode(code(30, 7));
            done = other.updateWordlistEntry(nobody, list, changed, error);
        } else if (change == "remove") {
            done = other.removeWordlistEntry(nobody, list, first.uuid(), error);
        } else if (change == "overwrite") {
            done = other.overwriteWordlist(nobody, list, {custom("zorblat", code(30, 5), 0)}, error);
        } else if (change == "rename") {
            // The list is addressed by its id and not by its name, so the request finds it after
            // the renaming too.
            done = other.renameWordlist(nobody, list, "Renamed", error);
        } else if (change == "destroy") {
            done = other.destroyWordlist(nobody, list, error);
        }
        QVERIFY2(done, qPrintable(error));
        // For a removed entry or a deleted list the look-up gives an empty result rather than a
        // failure.
        QCOMPARE(codes(), after);
    }

    // Without wordlists in the request the store is never asked.
    void noWordlistsNoStoreCalls()
    {
        WFakeWordlistStore store;
        WFixtureSymboliser s;
        s.setStore(&store);
        s.addConcept("dog", code(30, 1));
        WTokenizationResult r = F::result(words({"the", "big", "dog"}));
        WCml cml;
        QVERIFY(s.tokenizedTextToCML(cml, r, WSymboliserCredentials(),
                                     WSymboliserWordlistOptions(), false, false));
        QVERIFY(store.asked().isEmpty());
        QCOMPARE(sentence(cml).size(), 3);
    }

    // Wordlists are consulted context by context (Evanescent, User, Temp,
    // Topic, ThirdParty, Lexical, Other), the last named first within one
    // context, after the request's custom entries. A wordlist the store does
    // not know is reported and skipped; the request still succeeds.
    void wordlistsAreConsultedByContext()
    {
        WFakeWordlistStore store;
        struct Named
        {
            const char* name;
            WWordlistInfo::Context context;
        };
        // The order here is deliberately unlike the expected one, and User1 stands before User2,
        // though User2 has to come out first.
        const QList<Named> named{{"Lexical", WWordlistInfo::Lexical},
                                 {"User1", WWordlistInfo::User},
                                 {"Evanescent", WWordlistInfo::Evanescent},
                                 {"Other", WWordlistInfo::Other},
                                 {"User2", WWordlistInfo::User},
                                 {"Temp", WWordlistInfo::Temp},
                                 {"Topic", WWordlistInfo::Topic},
                                 {"ThirdParty", WWordlistInfo::ThirdParty}};
        QList<QUuid> requested;
        QHash<QString, QString> codeOf;
        int n = 0;
        for (const Named& list : named) {
            // Each list has the same word with a code of its own, numbered 1 to 8. The code of a
            // reading thus names the list it came from.
            const QUuid uuid = store.addWordlist(list.context, list.name);
            codeOf.insert(code(30, ++n), list.name);
            store.addEntry(uuid, "dog", code(30, n));
            requested << uuid;
            if (n == 3)
                requested << QUuid::createUuid(); // unknown to the store
        }
        codeOf.insert(code(10, 1), "custom");

        WFixtureSymboliser s;
        s.setStore(&store);
        // The kit ships with the build: failing to open it is a fault.
        QVERIFY2(s.initialize(), "The linguistic kit could not be opened.");
        WSymboliserParseOptions parse;
        parse.setLanguage(WCml::English_UK);
        WSymboliserWordlistOptions options(requested, {custom("dog", code(10, 1), 0)});
        WCml cml;
        QString error;
        // The call succeeds although the error text is filled, so a text in error does not by
        // itself mean failure; the return value does.
        QVERIFY2(s.textToCML(WSymboliserCredentials(), parse, options, "Dog", cml, error),
                 qPrintable(error));
        QVERIFY2(error.contains("Unknown wordlist"), qPrintable(error));

        const QStringList expected{"custom", "Evanescent", "User2", "User1", "Temp",
                                   "Topic",  "ThirdParty", "Lexical", "Other"};
        QStringList askedLists;
        // The store is asked for other forms as well; the calls for "dog" are enough to show the
        // order of the lists.
        for (const auto& call : store.asked())
            if (call.second == "dog")
                askedLists << call.first;
        // The first name is left out because custom entries come with the request and not from the
        // store.
        QCOMPARE(askedLists, expected.mid(1));

        QCOMPARE(sentence(cml).size(), 1);
        const QList<WCmlCAlt> alts = alternativesOf(sentence(cml).at(0));
        QStringList order;
        // A code that belongs to no list is kept as it is, so an unexpected reading shows up in
        // the failure message.
        for (const QString& c : firstCodes(alts))
            order << codeOf.value(c, c);
        QCOMPARE(order, expected);
    }

    // A run of two to four words found in a wordlist becomes one unit;
    // the longest run from a word wins; five words are never looked up.
    void phrasesOfTwoToFourWords_data()
    {
        // Start and length count the written words that make up the unit. A start of -1 means that
        // no unit may appear.
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("asCustom");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("surface");
        const QStringList five{"we", "like", "ice", "cream", "now"};
        QTest::newRow("two words") << five << QStringList{"ice cream"} << false << 2 << 2
                                   << "ice cream";
        QTest::newRow("three words") << five << QStringList{"like ice cream"} << false << 1 << 3
                                     << "like ice cream";
        QTest::newRow("four words") << five << QStringList{"we like ice cream"} << false << 0
                                    << 4 << "we like ice cream";
        QTest::newRow("five words are no unit")
            << five << QStringList{"we like ice cream now"} << false << -1 << 0 << "";
        // Two entries fit here, one inside the other. The longer run starting at "like" takes four
        // words, and "ice cream" is not looked at again.
        QTest::newRow("longest run first")
            << five << QStringList{"ice cream", "like ice cream now"} << false << 1 << 4
            << "like ice cream now";
        // The run from the earlier word wins even against a longer one: "like ice" takes "ice", so
        // "ice cream now" can no longer start there.
        QTest::newRow("earlier word first")
            << five << QStringList{"like ice", "ice cream now"} << false << 1 << 2 << "like ice";
        // The marks do not hinder the match, but the text of the unit keeps them: "(Ice Cream,".
        QTest::newRow("case and punctuation ignored")
            << QStringList{"We", "like", "(Ice", "Cream,", "now."} << QStringList{"ice cream"}
            << false << 2 << 2 << "(Ice Cream,";
        QTest::newRow("entry written in capitals")
            << five << QStringList{"Ice Cream"} << false << 2 << 2 << "ice cream";
        QTest::newRow("custom entry")
            << five << QStringList{"ice cream now"} << true << 2 << 3 << "ice cream now";
        QTest::newRow("single word is no phrase")
            << five << QStringList{"ice"} << false << -1 << 0 << "";
    }
    void phrasesOfTwoToFourWords()
    {
        QFETCH(QStringList, written);
        QFETCH(QStringList, entries);
        QFETCH(bool, asCustom);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, surface);

        WFakeWordlistStore store;
        const QUuid list = store.addWordlist(WWordlistInfo::User, "A");
        WSymboliserWordlistOptions options(QList<QUuid>{list});
        QHash<QString, QString> codeOf;
        for (int i = 0; i < entries.size(); ++i) {
            // The keys are in lower case because the check below looks them up by the lowered
            // phrase, and one entry is written in capitals.
            codeOf.insert(entries.at(i).toLower(), code(30, i + 1));
            if (asCustom)
                options.addCustomEntry(custom(entries.at(i), code(30, i + 1), 0));
            else
                store.addEntry(list, entries.at(i), code(30, i + 1));
        }
        WFixtureSymboliser s;
        s.setStore(&store);
        WTokenizationResult r = F::result(words(written));
        WCml cml;
        QVERIFY(s.tokenizedTextToCML(cml, r, WSymboliserCredentials(), options, false, false));

        // Three spaces are four words, the longest run that may reach the store.
        for (const QString& asked : store.askedWords())
            QVERIFY2(asked.count(' ') <= 3, qPrintable(asked));

        const WCmlContentElementList& els = sentence(cml);
        // Without a unit each written word is an element of its own, and a plain word rather than
        // a list of alternatives. That includes "ice", which the single-word row does find in the
        // wordlist.
        if (start < 0) {
            QCOMPARE(els.size(), written.size());
            for (int i = 0; i < els.size(); ++i)
                QVERIFY(dynamic_cast<const WCmlCMap*>(els.at(i)));
            return;
        }
        // The unit counts as one element: with five words and a run of two there are 5 - 2 + 1 =
        // 4.
        QCOMPARE(els.size(), written.size() - length + 1);
        // The words before the unit are one element each, so its index in the sentence is the same
        // as the index of its first word.
        for (int i = 0; i < start; ++i)
            QVERIFY(dynamic_cast<const WCmlCMap*>(els.at(i)));
        const QList<WCmlCAlt> alts = alternativesOf(els.at(start));
        QCOMPARE(alts.size(), 2);
        auto* unit = dynamic_cast<const WCmlCMap*>(alts.at(0).elements().at(0));
        QCOMPARE(unit->text(), surface);
        QCOMPARE(unit->concepts().size(), 1);
        const WCmlCC& cc = unit->concepts().at(0);
        // Turns the written form back into the entry: "(Ice Cream," becomes "ice cream". It
        // removes just the two marks that the rows use.
        const QString phrase = surface.toLower().remove('(').remove(',');
        QCOMPARE(cc.conceptCode(), codeOf.value(phrase));
        QCOMPARE(cc.pos(), QString("WLPHRASE"));
        QCOMPARE(cc.baseWord().toLower(), phrase);
        // The source tells where the phrase was found: the fixed id for custom entries, otherwise
        // the id of the stored list.
        QCOMPARE(cc.wordlistSource(), asCustom ? WInternalSymboliser::customWordlistUuid() : list);
        // A phrase carries the language of the text, unlike the single English words from a
        // wordlist, which carry DISABLED.
        QCOMPARE(int(cc.language()), int(WCml::English_UK));
        // The other reading: the words one by one.
        QCOMPARE(alts.at(1).weight(), 1);
        QCOMPARE(alts.at(1).elements().size(), length);
        auto* last = dynamic_cast<const WCmlCMap*>(alts.at(1).elements().at(length - 1));
        QVERIFY(last);
        // The words one by one keep their own punctuation too, so the last word in the bracket row
        // is "Cream,".
        QCOMPARE(last->text(), surface.split(' ').last());
    }

    // The concepts of a phrase keep the wordlist order (custom entries
    // first); a blank reading and the words one by one follow.
    void phraseAlternativesFollowTheWordlistOrder()
    {
        WFakeWordlistStore store;
        const QUuid user = store.addWordlist(WWordlistInfo::User, "U");
        store.addEntry(user, "ice cream", code(30, 2), 1);
        store.addEntry(user, "ice cream", code(30, 1), 0);
        WFixtureSymboliser s;
        s.setStore(&store);
        // The custom entry has the highest priority number of the three and still comes first.
        // Priorities are compared within one source, not across sources.
        WSymboliserWordlistOptions options({user}, {custom("ice cream", code(10, 1), 4)});
        WTokenizationResult r = F::result(words({"some", "ice", "cream"}));
        WCml cml;
        // Nested lists allowed: the weights stay as assembly gave them.
        QVERIFY(s.tokenizedTextToCML(cml, r, WSymboliserCredentials(), options, true, true));
        const WCmlContentElementList& els = sentence(cml);
        QCOMPARE(els.size(), 2);
        const QList<WCmlCAlt> alts = alternativesOf(els.at(1));
        // The two empty strings are the blank reading and the reading word by word, neither of
        // which has a concept. The test above, with both flags false, gets just the unit and its
        // words.
        QCOMPARE(firstCodes(alts), (QStringList{code(10, 1), code(30, 1), code(30, 2), "", ""}));
        QList<int> weights;
        for (const WCmlCAlt& a : alts)
            weights << a.weight();
        // The weight does not follow the position here: the blank reading is fourth but weighs
        // 1000, behind the words one by one with 4. Code that picks by weight must not rely on the
        // order in the list.
        QCOMPARE(weights, (QList<int>{0, 1, 2, 1000, 4}));
        QCOMPARE(alts.at(3).elements().size(), 1); // the blank reading of the whole
        QCOMPARE(alts.at(4).elements().size(), 2); // the words one by one
    }

    // A wordlist phrase takes its words out of a noun phrase that reached
    // into it from the word before.
    void phraseDissolvesAnOverlappingNounPhrase()
    {
        WFakeWordlistStore store;
        const QUuid user = store.addWordlist(WWordlistInfo::User, "U");
        store.addEntry(user, "ice cream van", code(30, 5));
        WFixtureSymboliser s;
        s.setStore(&store);
        s.addConcept("big ice", code(30, 9));
        QList<WTokenizedWord> ws = words({"the", "big", "ice", "cream", "van", "stops"});
        // "big" and "ice" form noun phrase 0, while the wordlist entry covers "ice cream van".
        // Both claim "ice".
        ws[1].nounPhrase = ws[2].nounPhrase = 0;

        // Each run gets a result of its own built from the same words, so the run without
        // wordlists cannot affect the one with them.
        WTokenizationResult without = F::result(ws);
        WCml plain;
        QVERIFY(s.tokenizedTextToCML(plain, without, WSymboliserCredentials(),
                                     WSymboliserWordlistOptions(), false, false));
        QCOMPARE(sentence(plain).size(), 5); // "big ice" is a unit

        WTokenizationResult with = F::result(ws);
        WCml cml;
        QVERIFY(s.tokenizedTextToCML(cml, with, WSymboliserCredentials(),
                                     WSymboliserWordlistOptions(QList<QUuid>{user}), false, false));
        const WCmlContentElementList& els = sentence(cml);
        // The four elements are "the", "big", the unit "ice cream van" and "stops". Had the noun
        // phrase stayed, "ice" would appear twice.
        QCOMPARE(els.size(), 4);
        // The word left over has to stand alone with its own text; as a remnant of the noun phrase
        // it would still read "big ice".
        auto* big = dynamic_cast<const WCmlCMap*>(els.at(1));
        QVERIFY(big);
        QCOMPARE(big->text(), QString("big"));
        const QList<WCmlCAlt> alts = alternativesOf(els.at(2));
        QCOMPARE(firstCodes(alts).value(0), code(30, 5));
    }

    // Through the linguistic kit: a phrase of the request's custom entries
    // found in running text, whatever its case, is one unit.
    void phraseInRunningText_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("unit");
        QTest::newRow("two words") << "ice cream" << "Ice Cream";
        QTest::newRow("four words") << "like ice cream very" << "like Ice Cream very";
        // An empty unit means that none is expected: five words are one too many, even for a
        // custom entry.
        QTest::newRow("five words") << "we like ice cream very" << "";
    }
    void phraseInRunningText()
    {
        QFETCH(QString, entry);
        QFETCH(QString, unit);
        WFixtureSymboliser s;
        // The kit ships with the build: failing to open it is a fault.
        QVERIFY2(s.initialize(), "The linguistic kit could not be opened.");
        WSymboliserParseOptions parse;
        parse.setLanguage(WCml::English_UK);
        // No store is set in this test. The list of wordlists is empty, so the custom entry alone
        // has to be enough.
        WSymboliserWordlistOptions options(QList<QUuid>(), {custom(entry, code(30, 1), 0)});
        WCml cml;
        QString error;
        QVERIFY2(s.textToCML(WSymboliserCredentials(), parse, options,
                             "We like Ice Cream very much.", cml, error),
                 qPrintable(error));
        QStringList units;
        const WCmlContentElementList& els = sentence(cml);
        // Collects the units by their part of speech and not by position, so the test does not
        // depend on how the kit divides the rest of the sentence.
        for (int i = 0; i < els.size(); ++i) {
            const QList<WCmlCAlt> alts = alternativesOf(els.at(i));
            const WCmlCC* cc = alts.isEmpty() ? nullptr : firstCC(alts.first());
            if (cc && cc->pos() == "WLPHRASE")
                units << dynamic_cast<const WCmlCMap*>(alts.first().elements().at(0))->text();
        }
        // Compares the whole list, so a second unit anywhere in the sentence would fail as well.
        QCOMPARE(units, unit.isEmpty() ? QStringList() : QStringList{unit});
    }

    // A noun phrase reaching out of a phrase's last word is taken apart,
    // also when only one word follows the phrase: the preferred reading of
    // the sentence shows every word once.
    void nounPhraseReachingOutOfAPhrase_data()
    {
        QTest::addColumn<QStringList>("written");
        // Here the noun phrase "like ice" ends with the last word of the sentence. Nothing follows
        // it, which is the edge case beside the longer row.
        QTest::newRow("one word follows") << QStringList{"we", "like", "ice"};
        QTest::newRow("two words follow") << QStringList{"we", "like", "ice", "cream"};
    }
    void nounPhraseReachingOutOfAPhrase()
    {
        QFETCH(QStringList, written);
        WFakeWordlistStore store;
        const QUuid user = store.addWordlist(WWordlistInfo::User, "U");
        // The phrase takes the words 0 and 1, the noun phrase the words 1 and 2, so "like" belongs
        // to both.
        store.addEntry(user, "we like", code(30, 5));
        WFixtureSymboliser s;
        s.setStore(&store);
        s.addConcept("like ice", code(30, 9));
        QList<WTokenizedWord> ws = words(written);
        ws[1].nounPhrase = ws[2].nounPhrase = 0;
        WTokenizationResult r = F::result(ws);
        WCml cml;
        QVERIFY(s.tokenizedTextToCML(cml, r, WSymboliserCredentials(),
                                     WSymboliserWordlistOptions(QList<QUuid>{user}), false,
                                     false));
        const WCmlContentElementList& els = sentence(cml);
        QCOMPARE(firstCodes(alternativesOf(els.at(0))).value(0), code(30, 5));
        // Reads the sentence as a user would see it: a plain word gives its text, an alternative
        // list the text of its preferred reading.
        QStringList read;
        for (int i = 0; i < els.size(); ++i) {
            const WCmlContentElement* e = els.at(i);
            // Only the first element of the preferred reading is taken. For the unit "we like"
            // that is the whole text; if the words one by one were preferred, "like" would be
            // missing and the comparison below would fail.
            if (auto* list = dynamic_cast<const WCmlAltList*>(e))
                e = list->preferredAlternative()->elements().at(0);
            auto* map = dynamic_cast<const WCmlCMap*>(e);
            QVERIFY(map);
            read << map->text();
        }
        // If the noun phrase were left whole, the result would be "we like like ice" instead of
        // "we like ice".
        QCOMPARE(read.join(' '), written.join(' '));
    }
};

PARLANCE_TEST(tst_SymboliserWordlists)
#include "tst_SymboliserWordlists.moc"
