/*
 * Checks the speller from outside, through real files in a scratch folder. SpellerFolders writes
 * small Hunspell dictionaries, custom word lists and extra lists there, points a WHunSpeller at
 * them, and each test then loads a language and looks at answers, files on disk and signals. The
 * order is the same throughout: write the files, call setUp(), then initialise() or setLanguage(),
 * then use the speller. The read-ahead tests also depend on state kept outside the speller by
 * WSpellingDictionary and by the hold in WHunSpeller, so they must leave no read and no hold
 * behind for the next test.
 */
#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WHunSpeller.h"
#include "WSpellingDictionary.h"
#include "WTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// A folder with a small dictionary of our own, a custom dictionary folder
// and an extra-list folder; the system's dictionaries stay out unless a
// test asks for them.
class SpellerFolders
{
public:
    // The three sub-folders are made up front because write() only opens files and does not create
    // the folders above them.
    SpellerFolders()
    {
        QDir(dir.path()).mkpath("dict");
        QDir(dir.path()).mkpath("custom");
        QDir(dir.path()).mkpath("extra");
    }
    // These getters end in "/", the form that setUp() hands to the speller and that lets a test
    // append a file name directly, as in dict() + "English_UK.aff".
    QString dict() const { return dir.filePath("dict") + "/"; }
    QString custom() const { return dir.filePath("custom") + "/"; }
    QString extra() const { return dir.filePath("extra") + "/"; }
    QString path(const QString& rel) const { return dir.filePath(rel); }

    // Replaces the whole file. The QFile closes as it goes out of scope, so the bytes are on disk
    // when the call returns. A failing QVERIFY leaves only this helper: the test is marked as
    // failed but its next line still runs.
    void write(const QString& rel, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An absent file reads as "<missing>" and an empty one as an empty array, so a comparison can
    // tell "never written" from "written empty".
    QByteArray read(const QString& rel) const
    {
        QFile f(dir.filePath(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A dictionary named after a language, in an encoding.
    void dictionary(const QString& language, const QByteArray& encoding, const QStringList& words) const
    {
        // SET tells Hunspell how the bytes of both files are encoded, so it must agree with the
        // codec used for the .dic below. TRY lists the letters Hunspell tries when it builds
        // suggestions by changing a word.
        write("dict/" + language + ".aff", "SET " + encoding + "\nTRY esiarntolcdugmphbyfvkwzESIARNTOLCDUGMPHBYFVKWZ\n");
        // For a name without a codec the words are written as Latin-1, so a test can still put a
        // complete pair of files on disk under an encoding the speller cannot use.
        QTextCodec* codec = WSpellingDictionary::codecFor(encoding);
        // A Hunspell .dic opens with its word count: "house" and "mouse" become
        // "2\nhouse\nmouse\n".
        QString text = QString::number(words.size()) + "\n" + words.join("\n") + "\n";
        write("dict/" + language + ".dic", codec ? codec->fromUnicode(text) : text.toLatin1());
    }
    // Must run before the speller loads a language, since loading looks in these folders. With
    // system left false the outcome does not depend on which dictionaries the machine has
    // installed.
    void setUp(WHunSpeller& s, bool system = false) const
    {
        s.setDictionaryFolder(dict());
        s.setCustomFolder(custom());
        s.setExtraSpellFolder(extra());
        s.setUseSystemDictionaries(system);
    }

    // Deletes the folder and its contents when destroyed. The tests declare SpellerFolders before
    // the speller, so the speller is gone before its files are.
    QTemporaryDir dir;
};

} // namespace

// The spellers: dictionaries by language (our own files, else the system's
// Hunspell dictionaries, Finnish through Voikko), the custom dictionary's
// layout and safe saving, suggestions from the custom dictionary, the main
// dictionary and the extra lists in that order, and clear failures.
class tst_WHunSpeller : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives a word the dictionary knows, a misspelling of some word, and the correction
    // that must be among the suggestions. The rows need the machine's own dictionaries for these
    // languages, as the scratch folder holds none.
    void misspellingsInTheSystemDictionaries_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("suggested");
        QTest::newRow("English_UK") << "English_UK" << "colour" << "recieve" << "receive";
        QTest::newRow("English_US") << "English_US" << "color" << "recieve" << "receive";
        QTest::newRow("French") << "French" << QString::fromUtf8("fenêtre") << "maisson" << "maison";
        QTest::newRow("Spanish") << "Spanish" << QString::fromUtf8("corazón") << "perrro" << "perro";
        QTest::newRow("Finnish") << "Finnish" << "kissa" << "kisssa" << "kissa";
        // 8-bit dictionaries: the words must be converted both ways.
        QTest::newRow("Greek ISO 8859-7") << "Greek" << QString::fromUtf8("σπίτι") << QString::fromUtf8("σππίτι")
                                          << QString::fromUtf8("σπίτι");
        QTest::newRow("Polish ISO 8859-2") << "Polish" << QString::fromUtf8("źródło") << QString::fromUtf8("źródłoo")
                                           << QString::fromUtf8("źródło");
        QTest::newRow("Norwegian ISO 8859-1") << "Norwegian" << QString::fromUtf8("være") << QString::fromUtf8("væære")
                                              << QString::fromUtf8("være");
        QTest::newRow("German") << "German" << QString::fromUtf8("Straße") << "Hauss" << "Haus";
    }
    // Loads the language with the system dictionaries switched on and an empty folder of our own.
    // The correction may stand anywhere in the list, because its rank depends on the installed
    // dictionary.
    void misspellingsInTheSystemDictionaries()
    {
        QFETCH(QString, language);
        QFETCH(QString, right);
        QFETCH(QString, wrong);
        QFETCH(QString, suggested);
        SpellerFolders f;
        WHunSpeller s;
        f.setUp(s, true);
        // A dictionary that is not installed shows up here, with the speller's own message in the
        // test log.
        QVERIFY2(s.initialise(language), qPrintable(s.lastError()));
        QVERIFY(s.isLoaded());
        QVERIFY(s.checkWord(right));
        QVERIFY(!s.checkWord(wrong));
        QStringList list;
        s.suggestions(wrong, list);
        QVERIFY2(list.contains(suggested), qPrintable(list.join(',')));
    }

    // Three ways to end up without a dictionary: a language nobody has, a known language with
    // neither own files nor leave to use the system's, and no language name at all.
    void missingDictionaryIsAClearError_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("system");
        QTest::newRow("unknown language") << "Klingon" << true;
        QTest::newRow("no own files, system not used") << "English_UK" << false;
        QTest::newRow("empty name") << "" << true;
    }
    // After a failed load the speller has to stay usable: it says what went wrong, marks nothing,
    // suggests nothing and refuses to learn words.
    void missingDictionaryIsAClearError()
    {
        QFETCH(QString, language);
        QFETCH(bool, system);
        SpellerFolders f;
        WHunSpeller s;
        f.setUp(s, system);
        QVERIFY(!s.initialise(language));
        QVERIFY(!s.isLoaded());
        QVERIFY(!s.lastError().isEmpty());
        // The empty name is left out because every string contains the empty string, so the check
        // would prove nothing.
        if (!language.isEmpty())
            QVERIFY(s.lastError().contains(language));
        // With no dictionary every word passes; otherwise a whole text would be marked as wrong.
        QVERIFY(s.checkWord("anything"));
        // The entry put in beforehand shows that suggestions() empties the caller's list even when
        // it has nothing to offer.
        QStringList list{"stale"};
        s.suggestions("anythng", list);
        QVERIFY(list.isEmpty());
        QVERIFY(!s.addWord("word"));
        // The refused word must not have created a custom dictionary either. For the empty
        // language the name looked for is "custom/_custom.dic".
        QCOMPARE(f.read("custom/" + language + "_custom.dic"), QByteArray("<missing>"));
    }

    // setLanguage() emits spellerInitialised() when the language really changes, while
    // initialise() loads without a signal. The counts below follow that difference: 1, 1, 2, 2.
    void languageChangesAreAnnounced()
    {
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        f.dictionary("French", "UTF-8", {"maison"});
        WHunSpeller s;
        f.setUp(s);
        QSignalSpy spy(&s, &WSpeller::spellerInitialised);
        QVERIFY(s.setLanguage("English_UK"));
        QCOMPARE(spy.count(), 1);
        // Asking for the language already in use succeeds but is not announced again.
        QVERIFY(s.setLanguage("English_UK"));
        QCOMPARE(spy.count(), 1);
        QVERIFY(s.setLanguage("French"));
        QCOMPARE(spy.count(), 2);
        QVERIFY(s.checkWord("maison"));
        QVERIFY(!s.checkWord("house"));
        // initialise() switches back from French to English, as language() shows two lines on, yet
        // the count stays at 2.
        QVERIFY(s.initialise("English_UK"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(s.language(), QString("English_UK"));
    }

    // The language chosen from the locale (as the program names it) and the
    // user's stored language, and the dictionary it loads: a C or unfamiliar
    // locale used to leave the speller with none, passing every word.
    void localeChoosesTheDictionary_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("knownWord");

        const QLocale c = QLocale::c();
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("C locale") << c << QString() << "English_UK" << "house";
        QTest::newRow("C locale, stored French") << c << "French" << "French" << "maison";
        // A stored name that is no language of the suite is passed over like an absent one, and
        // English_UK is the last resort.
        QTest::newRow("C locale, stored unknown") << c << "UNKNOWN" << "English_UK" << "house";
        QTest::newRow("unsupported locale") << japanese << QString() << "English_UK" << "house";
        QTest::newRow("unsupported locale, stored German") << japanese << "German" << "German" << "haus";
        QTest::newRow("supported locale") << german << QString() << "German" << "haus";
        // The stored language only counts when the locale gives none: here French is stored, but
        // the German locale decides.
        QTest::newRow("supported locale before stored") << german << "French" << "German" << "haus";
    }

    // All three dictionaries exist, so a wrong choice still loads and is then caught by the
    // language name and the known word, not hidden behind a load failure.
    void localeChoosesTheDictionary()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(QString, knownWord);
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        f.dictionary("French", "UTF-8", {"maison"});
        f.dictionary("German", "UTF-8", {"haus"});
        WHunSpeller s;
        f.setUp(s);

        // The same steps as in the program: the locale gives a language code, the code gives a
        // name, and chooseLanguage() weighs that name against the stored one. For the C locale
        // with French stored the result is "French".
        const QString fromLocale =
            WCml::languageString(WAbstractSymboliser::defaultLanguageForLocale(locale));
        QVERIFY(s.initialise(WSpeller::chooseLanguage(fromLocale, stored)));
        QCOMPARE(s.language(), language);
        QVERIFY(s.checkWord(knownWord));
        // A speller without a dictionary passes every word, so only a refused nonsense word proves
        // that one was really loaded.
        QVERIFY(!s.checkWord("zzqxv"));
    }

    // "DISABLED" (follow the locale) keeps the language in use when the
    // locale names none the suite has.
    void followingAnUnfamiliarLocaleKeepsTheLanguage()
    {
        // The result hangs on the locale of the machine. Where that locale names a language of the
        // suite, "DISABLED" would rightly switch to it and the checks below would not apply.
        if (WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows())
            != WCml::UNKNOWN)
            QSKIP("the system locale names a language the suite has");
        SpellerFolders f;
        f.dictionary("French", "UTF-8", {"maison"});
        WHunSpeller s;
        f.setUp(s);
        QVERIFY(s.initialise("French"));
        // The call reports success although the locale offers nothing to switch to; French and its
        // words stay in place.
        QVERIFY(s.setLanguage("DISABLED"));
        QCOMPARE(s.language(), QString("French"));
        QVERIFY(s.checkWord("maison"));
    }

    // The made-up word exists only in our own file, so knowing it shows which of the two
    // dictionaries was loaded.
    void ownDictionaryComesBeforeTheSystems()
    {
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"zzword"});
        WHunSpeller s;
        f.setUp(s, true);
        QVERIFY(s.initialise("English_UK"));
        QVERIFY(s.checkWord("zzword"));
        // An ordinary English word that our file lacks is refused: the system's dictionary is not
        // added to our own when ours is found.
        QVERIFY(!s.checkWord("colour"));
    }

    // A dictionary read ahead (as the programs read it while they start) is
    // taken at the speller's first use when asked: the speller counts as
    // loaded at once, and every use answers as a speller that loaded it
    // there and then; a read that can no longer be taken is a clear
    // failure, said through spellerInitialised().
    void dictionaryReadAheadIsTakenAtFirstUse_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("check") << "check";
        QTest::newRow("suggest") << "suggest";
        QTest::newRow("teach a word") << "teach";
        QTest::newRow("list the taught words") << "list";
    }
    // Each row runs with a new speller and a new read, because the first use takes the read and
    // leaves nothing for a second kind of use to take.
    void dictionaryReadAheadIsTakenAtFirstUse()
    {
        QFETCH(QString, use);
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house", "mouse"});
        // "housh" stands only in the custom dictionary, so finding it later shows that this file
        // was loaded together with the main one.
        f.write("custom/English_UK_custom.dic", "1\nhoush\n");
        const QString aff = f.dict() + "English_UK.aff";
        const QString dic = f.dict() + "English_UK.dic";
        // Asked for before initialise(), so that the speller finds the read waiting. A read is
        // known by its pair of paths, which must therefore be those of the language's files in the
        // dictionary folder.
        WSpellingDictionary::preloadHunspell(aff, dic);
        WHunSpeller s;
        f.setUp(s);
        s.setTakePreloadAtFirstUse(true);
        // Connected before initialise(), so that the count of 0 at the end covers both the loading
        // and the later taking of the read.
        QSignalSpy announced(&s, &WSpeller::spellerInitialised);
        QVERIFY(s.initialise("English_UK"));
        QVERIFY(s.isLoaded());
        QVERIFY(s.lastError().isEmpty());
        QVERIFY(WSpellingDictionary::isPreloading(aff, dic)); // not taken yet

        if (use == "check") {
            QVERIFY(s.checkWord("house"));
            QVERIFY(s.checkWord("housh")); // the custom dictionary came with it
            QVERIFY(!s.checkWord("hause"));
        } else if (use == "suggest") {
            QStringList list;
            // "hous" is one letter short of both "house" in the main dictionary and "housh" in the
            // custom one, so both must be offered.
            s.suggestions("hous", list);
            QVERIFY(list.contains("house"));
            QVERIFY(list.contains("housh"));
        } else if (use == "teach") {
            QVERIFY(s.addWord("zorblat"));
            // The word already in the file survives: the taught word is joined to it and the count
            // on the first line goes from 1 to 2. Had the custom dictionary not been loaded first,
            // "housh" would be lost here.
            QCOMPARE(f.read("custom/English_UK_custom.dic"), QByteArray("2\nhoush\nzorblat\n"));
            QVERIFY(s.checkWord("zorblat"));
        } else {
            QStringList words;
            s.customWords(words);
            QCOMPARE(words, QStringList{"housh"});
        }
        // Whatever the use was, it must have taken the read; one left behind would still be there
        // for a later speller.
        QVERIFY(!WSpellingDictionary::isPreloading(aff, dic));
        QCOMPARE(s.dictionaryEncoding(), QByteArray("UTF-8"));
        QVERIFY(s.isLoaded());
        QCOMPARE(announced.count(), 0);
    }

    // Success is promised at initialise() before the files are taken, so a failure can only come
    // out at the first use. The test makes the files vanish between the two.
    void dictionaryReadAheadThatCannotBeTaken()
    {
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        const QString aff = f.dict() + "English_UK.aff";
        const QString dic = f.dict() + "English_UK.dic";
        WSpellingDictionary::preloadHunspell(aff, dic);
        WHunSpeller s;
        f.setUp(s);
        s.setTakePreloadAtFirstUse(true);
        QVERIFY(s.initialise("English_UK"));
        // Connected only after initialise(), so the single signal counted below belongs to the
        // failed taking.
        QSignalSpy announced(&s, &WSpeller::spellerInitialised);
        // Without its .dic the read no longer matches what is on disk, and the speller may not use
        // it.
        QVERIFY(QFile::remove(dic));
        QVERIFY(s.checkWord("hause")); // nothing to mark it with
        QVERIFY(!s.isLoaded());
        QVERIFY(s.lastError().contains("English_UK"));
        QCOMPARE(announced.count(), 1);

        // Let go unused: the read is taken and dropped, none is left behind.
        f.dictionary("English_UK", "UTF-8", {"house"});
        WSpellingDictionary::preloadHunspell(aff, dic);
        QVERIFY(s.initialise("English_UK"));
        // Unloading has to deal with a read the speller was promised but never used, or
        // isPreloading() would go on answering true for these paths.
        s.unloadDictionaries();
        QVERIFY(!s.isLoaded());
        QVERIFY(!WSpellingDictionary::isPreloading(aff, dic));
    }

    // A program holds the read ahead while its window is made: a read asked
    // for meanwhile is not made until it is released or the dictionary is
    // first used, and one let go unused is never made.
    void heldReadAhead_data()
    {
        QTest::addColumn<QString>("then");
        QTest::newRow("used before the release") << "use";
        QTest::newRow("released, then used") << "release";
        QTest::newRow("let go unused") << "unload";
    }
    void heldReadAhead()
    {
        QFETCH(QString, then);
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        const QString aff = f.dict() + "English_UK.aff";
        const QString dic = f.dict() + "English_UK.dic";
        // QVERIFY returns from the test when it fails, and the hold is shared by all spellers, so
        // a destructor lifts it on every way out. Being declared after the folder and before the
        // speller, it runs once the speller is gone and while the files still exist. In the rows
        // that release by themselves this is a second call.
        struct Release {
            ~Release() { WHunSpeller::releaseReadAhead(); }
        } release;
        // The hold has to be in place before the read is asked for, otherwise the read could start
        // at once and see the first version of the dictionary.
        WHunSpeller::holdReadAhead();
        WSpellingDictionary::preloadHunspell(aff, dic);
        WHunSpeller s;
        f.setUp(s);
        s.setTakePreloadAtFirstUse(true);
        QVERIFY(s.initialise("English_UK"));
        QVERIFY(s.isLoaded());
        // A read that is only waiting counts as preloading just as one under way does.
        QVERIFY(WSpellingDictionary::isPreloading(aff, dic));
        // Nothing has been read yet: the words as they are now count.
        f.dictionary("English_UK", "UTF-8", {"house", "zorblat"});

        if (then == "use") {
            // "zorblat" is only in the second version of the dictionary, so knowing it proves that
            // the files were read after they were rewritten, by this first use and in spite of the
            // hold.
            QVERIFY(s.checkWord("zorblat"));
            QVERIFY(!s.checkWord("hause"));
            QVERIFY(!WSpellingDictionary::isPreloading(aff, dic));
        } else if (then == "release") {
            WHunSpeller::releaseReadAhead();
            // Releasing starts the read but does not hand it over; it stays pending until the
            // speller takes it in the next check.
            QVERIFY(WSpellingDictionary::isPreloading(aff, dic)); // under way
            QVERIFY(s.checkWord("zorblat"));
            QVERIFY(!s.checkWord("hause"));
            QVERIFY(!WSpellingDictionary::isPreloading(aff, dic));
        } else {
            s.unloadDictionaries();
            QVERIFY(!s.isLoaded());
            QVERIFY(!WSpellingDictionary::isPreloading(aff, dic));
            WHunSpeller::releaseReadAhead();
            QVERIFY(!WSpellingDictionary::isPreloading(aff, dic)); // not started afterwards
        }
        // None of the three ways is a failure, so no message may remain, not even after the read
        // was let go unused.
        QVERIFY(s.lastError().isEmpty());
    }

    // The misspelling looked up is "hous" in every row; "leading" is how the list must begin,
    // whatever Hunspell may add after that.
    void suggestionOrder_data()
    {
        QTest::addColumn<QByteArray>("extraList");
        QTest::addColumn<QStringList>("leading");
        QTest::newRow("custom before main") << QByteArray() << QStringList{"housh", "house"};
        // The entry "HOUS" answers for "hous", so its case does not matter. It supplies "home" and
        // "house", the custom "housh" follows, and the main dictionary's "house" is dropped as
        // already listed.
        QTest::newRow("extra list first, no duplicates")
            << QByteArray("HOUS,home,house\r\nother,x\r\n") << QStringList{"home", "house", "housh"};
        // Two lines for the same word both count, the later one first: b1 and b2 from the second
        // line, then a1 from the first.
        QTest::newRow("later entry first") << QByteArray("hous,a1\nHous,b1,b2\n") << QStringList{"b1", "b2", "a1", "housh", "house"};
    }
    void suggestionOrder()
    {
        QFETCH(QByteArray, extraList);
        QFETCH(QStringList, leading);
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house", "mouse"});
        f.write("custom/English_UK_custom.dic", "1\nhoush\n");
        // A row without an extra list leaves the file out altogether, which is different from
        // writing an empty one.
        if (!extraList.isEmpty())
            f.write("extra/ExtraSpell.txt", extraList);
        WHunSpeller s;
        f.setUp(s);
        QVERIFY(s.initialise("English_UK"));
        QVERIFY(s.checkWord("housh"));
        QStringList list;
        s.suggestions("hous", list);
        // Only the beginning is compared, as the main dictionary may add further words such as
        // "mouse".
        QCOMPARE(list.mid(0, leading.size()), leading);
        QCOMPARE(list.count("house"), 1);
    }

    // Follows one custom dictionary from nothing to three words and back to none, comparing the
    // file byte for byte: a count line, then the words in sorted order.
    void customDictionaryLayout()
    {
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        WHunSpeller s;
        f.setUp(s);
        QVERIFY(s.initialise("English_UK"));
        QVERIFY(!s.checkWord("zebrafish"));
        QVERIFY(s.addWord("zebrafish"));
        QVERIFY(s.checkWord("zebrafish"));
        QVERIFY(s.addWord("aardvark"));
        // Words that differ only in case are separate entries, and capitals sort before small
        // letters, so "Aardvark" comes ahead of "aardvark" and the count is 3.
        QVERIFY(s.addWord("Aardvark"));
        const QString file = "custom/English_UK_custom.dic";
        QCOMPARE(f.read(file), QByteArray("3\nAardvark\naardvark\nzebrafish\n"));
        QStringList words;
        s.customWords(words);
        QCOMPARE(words, (QStringList{"Aardvark", "aardvark", "zebrafish"}));

        // Teaching a word already taught changes nothing.
        QFile::remove(f.path(file) + ".keep");
        // QFile::copy() does not overwrite an existing file, which is why any earlier copy is
        // removed first.
        QVERIFY(QFile::copy(f.path(file), f.path(file) + ".keep"));
        // The extra last line works as a marker: had addWord() written the file again, it would be
        // gone.
        f.write(file, "3\nAardvark\naardvark\nzebrafish\n# untouched");
        QVERIFY(s.addWord("aardvark"));
        QCOMPARE(f.read(file), QByteArray("3\nAardvark\naardvark\nzebrafish\n# untouched"));
        // The marker line must go before the next load, or it would be read as part of the
        // dictionary.
        f.write(file, f.read(file + ".keep"));
        QVERIFY(s.initialise("English_UK"));

        QVERIFY(s.removeWord("zebrafish"));
        QVERIFY(!s.checkWord("zebrafish"));
        // Removing a word that was never taught counts as success, since the wanted state already
        // holds.
        QVERIFY(s.removeWord("nothing taught"));
        QVERIFY(s.removeWord("Aardvark"));
        QVERIFY(s.removeWord("aardvark"));
        // An emptied custom dictionary stays on disk with a count of 0; the file is not deleted.
        QCOMPARE(f.read(file), QByteArray("0\n"));
    }

    // The custom dictionary has to share the main dictionary's encoding: "é" must be the single
    // byte E9 of ISO 8859-1 here, where UTF-8 would give the two bytes C3 A9.
    void customDictionaryKeepsTheDictionaryEncoding()
    {
        SpellerFolders f;
        f.dictionary("French", "ISO8859-1", {QString::fromUtf8("été")});
        WHunSpeller s;
        f.setUp(s);
        QVERIFY(s.initialise("French"));
        QCOMPARE(s.dictionaryEncoding(), QByteArray("ISO8859-1"));
        QVERIFY(s.checkWord(QString::fromUtf8("été")));
        QVERIFY(s.addWord(QString::fromUtf8("café")));
        QCOMPARE(f.read("custom/French_custom.dic"), QByteArray("1\ncaf\xe9\n"));
        QVERIFY(s.checkWord(QString::fromUtf8("café")));
        // Reading the list back goes through the opposite conversion, so both directions are
        // covered.
        QStringList words;
        s.customWords(words);
        QCOMPARE(words, QStringList{QString::fromUtf8("café")});
    }

    // The files are there, so loading succeeds, but no word can be converted for a set without a
    // codec. Checking then passes everything, suggesting gives nothing, and teaching fails with a
    // message that names the set.
    void unknownEncodingChecksNothing()
    {
        SpellerFolders f;
        f.dictionary("Dutch", "X-NO-SUCH-SET", {"huis"});
        WHunSpeller s;
        f.setUp(s);
        QVERIFY(s.initialise("Dutch"));
        QVERIFY(s.checkWord("hhuis"));
        QStringList list;
        s.suggestions("hhuis", list);
        QVERIFY(list.isEmpty());
        QVERIFY(!s.addWord("woord"));
        QVERIFY(s.lastError().contains("X-NO-SUCH-SET"));
    }

    // A word the user taught used to be lost when the custom dictionary
    // could not be written; now the failure is reported and the word stays
    // known for the session, and reaches the file once it can be written.
    void unwritableCustomDictionaryKeepsTheWord()
    {
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        // An ordinary file in the place of the folder makes saving fail for every user, whereas
        // missing write permission would not stop the superuser.
        f.write("blocker", "a file where a folder should be");
        WHunSpeller s;
        f.setUp(s);
        // Set after setUp(), which had already chosen the proper custom folder.
        s.setCustomFolder(f.path("blocker") + "/");
        QVERIFY(s.initialise("English_UK"));
        QVERIFY(!s.addWord("gruffalo"));
        QVERIFY(s.lastError().contains("gruffalo"));
        QVERIFY(s.checkWord("gruffalo"));
        QStringList words;
        s.customWords(words);
        QCOMPARE(words, QStringList{"gruffalo"});
        // Still known after the dictionaries are loaded again.
        QVERIFY(s.setLanguage("English_US") || true);
        // The call before this one goes to a language that has no dictionary here, so its result
        // is not tested. Going away and coming back has the dictionaries loaded again, and the
        // unsaved word must survive that.
        QVERIFY(s.setLanguage("English_UK"));
        QVERIFY(s.checkWord("gruffalo"));

        // The folder changes without a new initialise(). Teaching the next word then writes the
        // whole list, so "gruffalo" reaches the file along with it and the count is 2.
        s.setCustomFolder(f.custom());
        QVERIFY(s.addWord("bandersnatch"));
        QCOMPARE(f.read("custom/English_UK_custom.dic"), QByteArray("2\nbandersnatch\ngruffalo\n"));
        QVERIFY(s.checkWord("gruffalo"));
    }

    // The custom dictionary is replaced whole: a reader holding the old file
    // (as a crash mid-write would leave it) still sees it complete.
    void customDictionaryIsReplacedNotRewritten()
    {
        SpellerFolders f;
        f.dictionary("English_UK", "UTF-8", {"house"});
        f.write("custom/English_UK_custom.dic", "2\nalpha\nbeta\n");
        WHunSpeller s;
        f.setUp(s);
        QVERIFY(s.initialise("English_UK"));
        // The handle is opened before the change and read after it. It goes on showing the old
        // file only if the new one took its place under the name; writing into the same file would
        // show through.
        QFile old(f.path("custom/English_UK_custom.dic"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(s.addWord("gamma"));
        QCOMPARE(old.readAll(), QByteArray("2\nalpha\nbeta\n"));
        QCOMPARE(f.read("custom/English_UK_custom.dic"), QByteArray("3\nalpha\nbeta\ngamma\n"));
        // The saving must also clear up after itself: no temporary or backup file may remain
        // beside the dictionary.
        QCOMPARE(QDir(f.custom()).entryList(QDir::Files), QStringList{"English_UK_custom.dic"});
    }

    // Each row is the raw content of one extra list, with the words and, at the same positions,
    // the suggestions it must give.
    void extraListReading_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QList<QStringList>>("suggestions");
        QTest::newRow("word and suggestions") << QByteArray("teh,the,ten\r\n") << QStringList{"teh"}
                                              << QList<QStringList>{{"the", "ten"}};
        // A line without a comma makes the word its own suggestion, unlike "abc," below, which has
        // a suggestion that is empty.
        QTest::newRow("word only is its own suggestion") << QByteArray("Pellix\n") << QStringList{"Pellix"}
                                                         << QList<QStringList>{{"Pellix"}};
        QTest::newRow("trailing comma gives an empty suggestion") << QByteArray("abc,\n") << QStringList{"abc"}
                                                                  << QList<QStringList>{{""}};
        // Reading keeps spaces as they are: " a , b " gives the word " a " and the suggestion " b
        // ". Only saving trims them.
        QTest::newRow("nothing trimmed") << QByteArray(" a , b \n") << QStringList{" a "}
                                         << QList<QStringList>{{" b "}};
        // A lone byte E9 is not valid UTF-8, so the file is taken as 8-bit text and the byte
        // becomes "é".
        QTest::newRow("8-bit code page") << QByteArray("caf\xe9,caf\xe9s\n") << QStringList{QString::fromUtf8("café")}
                                         << QList<QStringList>{{QString::fromUtf8("cafés")}};
        // The bytes C3 A9 are valid UTF-8 and must give one "é", not two 8-bit characters.
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9,x\n") << QStringList{QString::fromUtf8("café")}
                               << QList<QStringList>{{"x"}};
    }
    void extraListReading()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, words);
        QFETCH(QList<QStringList>, suggestions);
        SpellerFolders f;
        f.write("extra/ExtraSpellFr.txt", file);
        WHunSpeller s;
        f.setUp(s);
        s.initialise("French"); // no dictionary: the lists load all the same
        // The two lists run in parallel: the suggestions at index i belong to the word at index i.
        QCOMPARE(s.extraSpell(), words);
        QCOMPARE(s.extraSuggest(), suggestions);
    }

    // Covers a language with no extra list of its own, one whose file does not exist yet, and a
    // full round of saving and loading.
    void extraListSavingAndLanguagesWithout()
    {
        SpellerFolders f;
        WHunSpeller s;
        f.setUp(s);
        s.initialise("English_GENERIC");
        // English_GENERIC has no file name for an extra list, so there is nothing to load from or
        // save to, and both calls say so.
        QVERIFY(!s.loadExtraSpell());
        QVERIFY(!s.saveExtraSpell());

        s.initialise("English_US");
        QVERIFY(!s.loadExtraSpell()); // no file yet
        // The accessors hand out the speller's own lists, so a caller edits them in place. Both
        // must grow together, one list of suggestions for each word.
        s.extraSpell() << " teh " << "xyz";
        s.extraSuggest() << QStringList{" the", "ten "} << QStringList{};
        QVERIFY(s.saveExtraSpell());
        // Saving trims the spaces around words and suggestions and ends lines with "\r\n". A word
        // without suggestions still gets its comma, as a bare "xyz" would be read back as its own
        // suggestion.
        QCOMPARE(f.read("extra/ExtraSpellUS.txt"), QByteArray("teh,the,ten\r\nxyz,\r\n"));
        QVERIFY(s.loadExtraSpell());
        QCOMPARE(s.extraSpell(), (QStringList{"teh", "xyz"}));
        // The round trip is not exact for "xyz": its empty list of suggestions comes back as a
        // list holding one empty string.
        QCOMPARE(s.extraSuggest(), (QList<QStringList>{{"the", "ten"}, {""}}));
    }

    // An empty file name stands for a language without an extra list. English_NZ uses the plain
    // "ExtraSpell.txt", the same file that serves English_UK in suggestionOrder().
    void extraListFileNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::newRow("English_NZ") << "English_NZ" << "ExtraSpell.txt";
        QTest::newRow("English_US") << "English_US" << "ExtraSpellUS.txt";
        QTest::newRow("Norwegian") << "Norwegian" << "ExtraSpellBok.txt";
        QTest::newRow("Brazilian") << "Brazilian" << "ExtraSpellBr.txt";
        QTest::newRow("Czech") << "Czech" << "ExtraSpellCz.txt";
        QTest::newRow("English_GENERIC") << "English_GENERIC" << "";
        QTest::newRow("Hungarian") << "Hungarian" << "";
    }
    void extraListFileNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QCOMPARE(WExtraSpeller::extraSpellFileName(language), file);
    }

    // The names are those a dictionary may give on its SET line, so spellings such as "ISO8859-2",
    // without the hyphen after ISO, and "microsoft-cp1251" have to be understood. An unknown or
    // empty name must give a null codec, which callers test for.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << true;
        QTest::newRow("ISO8859-7") << QByteArray("ISO8859-7") << true;
        QTest::newRow("ISO8859-2") << QByteArray("ISO8859-2") << true;
        QTest::newRow("microsoft-cp1251") << QByteArray("microsoft-cp1251") << true;
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << true;
        QTest::newRow("unknown") << QByteArray("X-NO-SUCH-SET") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void encodings()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, known);
        QCOMPARE(WSpellingDictionary::codecFor(name) != nullptr, known);
    }
};

PARLANCE_TEST(tst_WHunSpeller)
#include "tst_WHunSpeller.moc"
