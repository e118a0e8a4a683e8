/*
 * Checks how the settings and defaults store treats languages, dialects, symbol sets and voices:
 * what it writes under its keys, what takes effect at once, what it announces by signal and what
 * it passes on to the speech manager and the spell checker. Each test builds its own fixture over
 * its own temporary files, so no state passes from one test or data row to the next. Within a test
 * the services are adjusted first, then the store is made from them, and then its getters are
 * compared with the files, the signal spies or the speech manager. Slots ending in _data supply
 * the rows that Qt Test feeds one at a time to the slot of the same name.
 */
#include "WHunSpeller.h"
#include "WSettingsAndDefaults.h"
#include "WTestRegistry.h"
#include "tst_WSettingsAndDefaultsFixture.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Ends in a slash so that a language name can be appended directly: kVoices + "French" is the key
// of the French voice, one level below the keys that WSettingsFixture::key() builds.
const QString kVoices = QStringLiteral("/defaults/userEventManager/internationalVoices/");

} // namespace

// Qt Test finds the functions to run through the meta-object, so a test has to stay a private slot
// without arguments, and a helper placed among the slots would be run as a test too.
class tst_WSettingsAndDefaultsLanguage : public QObject
{
    Q_OBJECT

private slots:
    // Reading the defaults keeps a language only while its symbol database
    // is installed (Romanian needs none); the fall-back is British English
    // even when its own database is missing too.
    void languageNeedsItsSymbolDatabase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("databases");
        // Language and dialect travel as int, so the columns need no enum metatype and QCOMPARE
        // gets two operands of the same type.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("dialect");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale french(QLocale::French, QLocale::France);
        // The stored language is its number as text, here 6 for French. While the language is
        // kept, the dialect comes from the locale: a United States locale gives English_US.
        QTest::newRow("French installed") << "6" << us << QStringList{"French"} << int(WCml::French)
                                          << int(WCml::English_US);
        // The fall-back sets the dialect as well: the locale is American and the American database
        // is installed, yet both results are English_UK.
        QTest::newRow("French missing") << "6" << us << QStringList{"English_US"} << int(WCml::English_UK)
                                        << int(WCml::English_UK);
        QTest::newRow("nothing installed") << "6" << us << QStringList{} << int(WCml::English_UK)
                                           << int(WCml::English_UK);
        QTest::newRow("Romanian needs none") << "20" << us << QStringList{} << int(WCml::Romanian)
                                             << int(WCml::English_US);
        // With nothing stored, the language comes from the locale. A French locale names no
        // English dialect, so the dialect is British.
        QTest::newRow("locale decides") << "" << french << QStringList{"French"} << int(WCml::French)
                                        << int(WCml::English_UK);
        // A number that stands for no language is treated like a missing one: 99 leads to the
        // locale's French, not straight to British English.
        QTest::newRow("no such language number") << "99" << french << QStringList{"French"} << int(WCml::French)
                                                 << int(WCml::English_UK);
        QTest::newRow("locale without language")
            << "" << QLocale(QLocale::Japanese, QLocale::Japan) << QStringList{"English_UK"}
            << int(WCml::English_UK) << int(WCml::English_UK);
    }
    void languageNeedsItsSymbolDatabase()
    {
        QFETCH(QString, stored);
        QFETCH(QLocale, locale);
        QFETCH(QStringList, databases);
        QFETCH(int, language);
        QFETCH(int, dialect);
        WSettingsFixture fixture;
        // QVERIFY returns from the test at once on failure, so nothing below runs without the
        // temporary folder that holds the settings files and symbol databases.
        QVERIFY(fixture.valid());
        fixture.services.systemLocale = locale;
        // The name becomes a language here and a file name again in the fixture, so "French"
        // creates French.sdb. That file is empty: its presence is what counts as installed, not
        // its content.
        for (const QString& name : databases)
            fixture.addSymbolDatabase(WCml::stringToLanguage(name));
        auto store = fixture.make();
        WSettingsFixture::writeFirstRun(*store);
        // Written after the first-run values, so this is the last word on the language before the
        // defaults are read. An empty column leaves the key alone instead of storing an empty
        // string.
        if (!stored.isEmpty())
            fixture.settings().writeLocalValue(WSettingsFixture::key("language"), stored);

        QVERIFY(store->readDefaults());
        QCOMPARE(int(store->language()), language);
        QCOMPARE(int(store->dialect()), dialect);
    }

    // A new default language goes to the settings but leaves the language in use untouched until
    // something else applies it.
    void languageDefaultIsOnlyStored()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        QCOMPARE(store->languageDefault(), WCml::UNKNOWN);
        store->setLanguageDefault(WCml::Swedish);
        QCOMPARE(store->languageDefault(), WCml::Swedish);
        // local() reads through a second settings object over the per-user file alone, so this
        // shows that the value reached that file, as the number 11 for Swedish.
        QCOMPARE(fixture.local(WSettingsFixture::key("language")), QStringLiteral("11"));
        QCOMPARE(store->language(), WCml::English_UK);
        store->setLanguageDialect(WCml::English_US, true);
        QCOMPARE(store->dialect(), WCml::English_UK);
    }

    // Speech is switched on and stays on only when the voice in use speaks
    // the new language; every English voice speaks generic English.
    void speechFollowsTheVoice_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("voiceLanguage");
        QTest::addColumn<bool>("speaking");
        // Marks a row without a voice. It has to be negative, because the test adds a voice for
        // numbers from 0 upwards.
        const int none = -2;
        QTest::newRow("British with English voice") << int(WCml::English_UK) << int(WCml::English_GENERIC) << true;
        QTest::newRow("Australian with English voice")
            << int(WCml::English_AU) << int(WCml::English_GENERIC) << true;
        QTest::newRow("Canadian with English voice")
            << int(WCml::English_CA) << int(WCml::English_GENERIC) << true;
        QTest::newRow("British with French voice") << int(WCml::English_UK) << int(WCml::French) << false;
        QTest::newRow("British without voice") << int(WCml::English_UK) << none << false;
        QTest::newRow("French with French voice") << int(WCml::French) << int(WCml::French) << true;
        QTest::newRow("French with English voice") << int(WCml::French) << int(WCml::English_GENERIC) << false;
        QTest::newRow("Romanian with Romanian voice") << int(WCml::Romanian) << int(WCml::Romanian) << true;
        // Turkish is the exception to the matching rule: speech goes off although the voice has
        // the same language.
        QTest::newRow("Turkish with Turkish voice") << int(WCml::Turkish) << int(WCml::Turkish) << false;
    }
    void speechFollowsTheVoice()
    {
        QFETCH(int, language);
        QFETCH(int, voiceLanguage);
        QFETCH(bool, speaking);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        // Declared before the store and therefore destroyed after it, so the pointer in the
        // services stays valid for as long as the store lives.
        WFakeSpeechManager speech;
        fixture.services.speechManager = &speech;
        auto store = fixture.make();
        if (voiceLanguage >= 0) {
            // The voice must be known to the manager before its name is set, since a name the
            // manager cannot find selects nothing.
            speech.addVoice(QStringLiteral("Voice"), WCml::Language(voiceLanguage));
            store->setSpeechVoice(QStringLiteral("Voice"));
            // Guards the rows that expect silence: without a selected voice they would pass for
            // the wrong reason.
            QVERIFY(speech.currentVoice());
        }
        // Speech the user has on stays on only when the voice speaks the
        // language; speech the user switched off is never switched on.
        store->setSpeechEnabled(true);
        store->setLanguage(WCml::Language(language));
        QCOMPARE(store->speechEnabled(), speaking);
        QCOMPARE(int(store->language()), language);
        // In rows where the language already silenced speech this changes nothing visible, but it
        // turns the silence into the user's own choice, which the next language change must
        // respect.
        store->setSpeechEnabled(false);
        store->setLanguage(WCml::Language(language));
        QVERIFY(!store->speechEnabled());
    }

    // Speech a language change took away comes back with a language the
    // voice speaks (another window becoming active); speech the user
    // switched off while it was held stays off.
    void speechComesBackOnlyWhenALanguageTookItAway()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        WFakeSpeechManager speech;
        fixture.services.speechManager = &speech;
        auto store = fixture.make();
        speech.addVoice(QStringLiteral("Voice"), WCml::French);
        store->setSpeechVoice(QStringLiteral("Voice"));
        QVERIFY(speech.currentVoice());
        store->setSpeechEnabled(true);
        store->setLanguage(WCml::German);
        QVERIFY(!store->speechEnabled());
        // speechEnabled() is false both for speech held back by a language and for speech the user
        // switched off; this flag tells the two apart.
        QVERIFY(store->speechHeldForLanguage());
        store->setLanguage(WCml::French);
        QVERIFY(store->speechEnabled());
        QVERIFY(!store->speechHeldForLanguage());

        store->setLanguage(WCml::German);
        // Speech is already off here, held because of German. The call must still drop the hold,
        // or the return to French would switch speech on against the user's wish.
        store->setSpeechEnabled(false);
        store->setLanguage(WCml::French);
        QVERIFY(!store->speechEnabled());
    }

    // The language already in use is announced and handed to the spell
    // checker again.
    void sameLanguageStillAnnounced()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        WHunSpeller speller;
        fixture.services.speller = &speller;
        auto store = fixture.make();
        // Attached after the store is made, so the count covers just the calls below.
        QSignalSpy spy(store.get(), &WSettingsAndDefaults::languageChanged);
        // A new store already uses British English, so both calls repeat the current language and
        // two signals are expected.
        store->setLanguage(WCml::English_UK);
        store->setLanguage(WCml::English_UK);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), int(WCml::English_UK));
        QCOMPARE(speller.language(), QStringLiteral("English_UK"));

        store->setLanguage(WCml::Danish);
        QCOMPARE(speller.language(), QStringLiteral("Danish"));
        QCOMPARE(store->language(), WCml::Danish);
        QCOMPARE(spy.count(), 3);
    }

    void symbolSetChangesOnlyWhenDifferent()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        QSignalSpy spy(store.get(), &WSettingsAndDefaults::symbolSetChanged);
        // Pelpavix is the set a new store starts with, so choosing it is no change and sends no
        // signal.
        store->setSymbolSet(WConcept::Pelpavix);
        QCOMPARE(spy.count(), 0);
        store->setSymbolSet(WConcept::Bliss);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(store->symbolSet(), WConcept::Bliss);
        store->setSymbolSet(WConcept::Bliss);
        QCOMPARE(spy.count(), 1);
        // The default is stored without an announcement.
        store->setSymbolSetDefault(WConcept::VOV, false);
        // Unlike the default language, the default symbol set is in use at once, although no
        // signal tells listeners about it.
        QCOMPARE(store->symbolSet(), WConcept::VOV);
        QCOMPARE(spy.count(), 1);
    }

    void symbolisationChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("announced");
        QTest::newRow("full") << 1 << true;
        QTest::newRow("wordlists only") << 0 << true;
        // An unknown choice is still kept and returned by the getter; what it lacks is the signal.
        QTest::newRow("unknown") << 2 << false;
    }
    void symbolisationChoice()
    {
        QFETCH(int, choice);
        QFETCH(bool, announced);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        QSignalSpy spy(store.get(), &WSettingsAndDefaults::symbolisationSelected);
        store->setSymbolisationChoice(choice);
        QCOMPARE(store->symbolisationChoice(), choice);
        QCOMPARE(store->symbolisationChoiceDefault(), 1);
        QCOMPARE(spy.count(), announced ? 1 : 0);
        // The spy is empty for the unknown choice, so reading its first entry has to depend on the
        // announcement.
        if (announced)
            QCOMPARE(spy.at(0).at(0).toInt(), choice);
        QCOMPARE(store->language(), WCml::English_UK);
    }

    void australianVoicesAreSharedWithNewZealand()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        store->setSpeechDefaultVoice(QStringLiteral("Karen"), QStringLiteral("English_AU"), false);
        QCOMPARE(fixture.local(kVoices + QStringLiteral("English_AU")), QStringLiteral("Karen"));
        QCOMPARE(fixture.local(kVoices + QStringLiteral("English_ANZ")), QStringLiteral("Karen"));

        // Looked up under the shared name only.
        fixture.settings().writeLocalValue(kVoices + QStringLiteral("English_AU"), QStringLiteral("Other"));
        // The entry under English_AU now says Other, yet Karen is found: the lookup turns
        // English_AU into English_ANZ before reading.
        QCOMPARE(store->speechDefaultVoice(QStringLiteral("English_AU")), QStringLiteral("Karen"));
    }

    // The last two columns differ in where the search may look. The general lookup prefers the
    // per-user voice to the installation's, while the shipped one skips per-user values: with
    // Julie per-user and Thomas global, they give Julie and Thomas.
    void defaultVoiceLookup_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("userVoices");     // language=voice, per-user
        QTest::addColumn<QString>("shippedVoices");  // language=voice, global
        QTest::addColumn<QString>("onlyDefault");    // "defaultVoice", per-user
        QTest::addColumn<QString>("shippedDefault"); // "defaultVoice", global
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("expectedShipped");
        QTest::newRow("user's own") << "French" << "French=Julie" << "French=Thomas" << "" << "" << "Julie"
                                    << "Thomas";
        QTest::newRow("installation's") << "French" << "" << "French=Thomas" << "" << "" << "Thomas"
                                        << "Thomas";
        QTest::newRow("installation's one voice") << "French" << "" << "" << "" << "Global" << "Global"
                                                  << "Global";
        // A per-user voice without a language serves the general lookup, but the shipped one stays
        // empty.
        QTest::newRow("user's one voice") << "French" << "" << "" << "Mine" << "" << "Mine" << "";
        QTest::newRow("none") << "French" << "" << "" << "" << "" << "" << "";
        QTest::newRow("other language's voice ignored") << "French" << "German=Anna" << "" << "" << "" << ""
                                                        << "";
        QTest::newRow("empty asks the interface language")
            << "" << "Swedish=Alva" << "" << "" << "" << "Alva" << "";
        QTest::newRow("no language name asks the interface language")
            << "Klingon" << "" << "Swedish=Klara" << "" << "" << "Klara" << "Klara";
    }
    void defaultVoiceLookup()
    {
        QFETCH(QString, asked);
        QFETCH(QString, userVoices);
        QFETCH(QString, shippedVoices);
        QFETCH(QString, onlyDefault);
        QFETCH(QString, shippedDefault);
        QFETCH(QString, expected);
        QFETCH(QString, expectedShipped);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        // Set for every row, though it matters in the last two, where the empty name and Klingon
        // are both looked up as Swedish.
        fixture.services.interfaceLanguage = QStringLiteral("Swedish");
        WXmlSettings& settings = fixture.settings();
        if (!userVoices.isEmpty())
            settings.writeLocalValue(kVoices + userVoices.section('=', 0, 0), userVoices.section('=', 1));
        if (!shippedVoices.isEmpty())
            QVERIFY(settings.writeGlobalValue(kVoices + shippedVoices.section('=', 0, 0),
                                              shippedVoices.section('=', 1)));
        if (!onlyDefault.isEmpty())
            settings.writeLocalValue(WSettingsFixture::key("defaultVoice"), onlyDefault);
        if (!shippedDefault.isEmpty())
            QVERIFY(settings.writeGlobalValue(WSettingsFixture::key("defaultVoice"), shippedDefault));

        auto store = fixture.make();
        QCOMPARE(store->speechDefaultVoice(asked), expected);
        QCOMPARE(store->shippedDefaultVoice(asked), expectedShipped);
        // The voice without a language follows the same preference, per-user before global,
        // whatever language was asked for.
        QCOMPARE(store->onlyDefaultVoice(), onlyDefault.isEmpty() ? shippedDefault : onlyDefault);
    }

    void setSpeechDefaultVoiceWithoutLanguageName()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        fixture.services.interfaceLanguage = QStringLiteral("Danish");
        auto store = fixture.make();
        // Storing follows the same rule as looking up: an empty language name means the interface
        // language, here Danish.
        store->setSpeechDefaultVoice(QStringLiteral("Sara"), QString(), false);
        QCOMPARE(fixture.local(kVoices + QStringLiteral("Danish")), QStringLiteral("Sara"));
        store->setSpeechDefaultVoice(QStringLiteral("Lee"), QStringLiteral("English_ANZ"), true);
        QCOMPARE(fixture.local(kVoices + QStringLiteral("English_ANZ")), QStringLiteral("Lee"));
        // Sharing works in one direction: a voice stored for English_ANZ is not copied to
        // English_AU.
        QVERIFY(fixture.local(kVoices + QStringLiteral("English_AU")).isEmpty());
    }

    // A voice the speech manager knows is selected; any other name is kept
    // for later without selecting anything.
    void speechVoiceSelection()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        WFakeSpeechManager speech;
        speech.addVoice(QStringLiteral("Kate"), WCml::English_GENERIC);
        fixture.services.speechManager = &speech;
        auto store = fixture.make();
        store->setSpeechVoice(QStringLiteral("Kate"));
        QVERIFY(speech.currentVoice());
        QCOMPARE(speech.currentVoice()->name(), QStringLiteral("Kate"));
        store->setSpeechVoice(QStringLiteral("Unknown voice"));
        QCOMPARE(store->speechVoice(), QStringLiteral("Unknown voice"));
        // The fake manager would take a null voice as its current one, so Kate still being there
        // shows that the store did not pass on the failed lookup.
        QCOMPARE(speech.currentVoice()->name(), QStringLiteral("Kate"));
        // Choosing the voice in use does not make it the user's default.
        QVERIFY(fixture.local(WSettingsFixture::key("defaultVoice")).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below its
// full definition.
PARLANCE_TEST(tst_WSettingsAndDefaultsLanguage)
#include "tst_WSettingsAndDefaultsLanguage.moc"
