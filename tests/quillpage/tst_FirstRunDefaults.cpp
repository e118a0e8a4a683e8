/*
 * Writes a new user's settings with Quillpage::writeFirstRunDefaults into a store over a test
 * fixture, then reads the keys back through the fixture, so most checks see the stored text and
 * not what the store's own getters make of it. Each test builds its own fixture and store, so a
 * value written for one language or voice is not carried into the next row by them. Table rows
 * supply the language or the voice, and one test puts an installation-wide value in place before
 * the defaults are written.
 */
#include "WTestRegistry.h"

#include "../events/tst_WSettingsAndDefaultsFixture.h"
#include "Quillpage.h"

#include <QTest>

// The defaults the word processor writes for a user who has none, by the
// language of the system's locale.
class tst_FirstRunDefaults : public QObject
{
    Q_OBJECT

private slots:
    // The language travels through the table as an int and is cast back to WCml::Language in the
    // test. The other columns are text because the settings are compared as text.
    void valuesFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("graphicSize");
        QTest::addColumn<QString>("skinTone");
        QTest::addColumn<QString>("showPronouns");

        QTest::newRow("English") << int(WCml::English_UK) << "20" << "14" << "1" << "0";
        // Swedish differs from the English row in three columns: font 14 for 20, graphics 12 for
        // 14 and skin tone 0 for 1. Spanish, Greek and Romanian differ from English in
        // showPronouns alone, and Portuguese expects the same as English.
        QTest::newRow("Swedish") << int(WCml::Swedish) << "14" << "12" << "0" << "0";
        QTest::newRow("Spanish") << int(WCml::Spanish) << "20" << "14" << "1" << "1";
        QTest::newRow("Greek") << int(WCml::Greek) << "20" << "14" << "1" << "1";
        QTest::newRow("Romanian") << int(WCml::Romanian) << "20" << "14" << "1" << "1";
        QTest::newRow("Portuguese") << int(WCml::Portuguese) << "20" << "14" << "1" << "0";
    }
    void valuesFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, fontSize);
        QFETCH(QString, graphicSize);
        QFETCH(QString, skinTone);
        QFETCH(QString, showPronouns);

        // Declared before the store, so that the store is destroyed first.
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        std::unique_ptr<WSettingsAndDefaults> store = fixture.make();
        // Has to fail before anything is written; otherwise the successful read at the end would
        // not show that writeFirstRunDefaults completed the set.
        QVERIFY(!store->readDefaults());
        Quillpage::writeFirstRunDefaults(*store, WCml::Language(language), "/pics/a", "/pics/b", "Kate");

        QCOMPARE(fixture.local(WSettingsFixture::key("fontSize")), fontSize);
        QCOMPARE(fixture.local(WSettingsFixture::key("graphicSize")), graphicSize);
        QCOMPARE(fixture.local(WSettingsFixture::key("skinTone")), skinTone);
        QCOMPARE(fixture.local(WSettingsFixture::key("showPronouns")), showPronouns);
        // The same for every language.
        QCOMPARE(fixture.local(WSettingsFixture::key("fontName")), QStringLiteral("Comic Sans MS"));
        QCOMPARE(fixture.local(WSettingsFixture::key("zoomLevel")), QStringLiteral("100"));
        QCOMPARE(fixture.local(WSettingsFixture::key("undoLevel")), QStringLiteral("20"));
        QCOMPARE(fixture.local(WSettingsFixture::key("autoRestoreTime")), QStringLiteral("300"));
        QCOMPARE(fixture.local(WSettingsFixture::key("picsAArea")), QStringLiteral("/pics/a"));
        QCOMPARE(fixture.local(WSettingsFixture::key("picsBArea")), QStringLiteral("/pics/b"));
        QCOMPARE(fixture.local(WSettingsFixture::key("showSpellErrors")), QStringLiteral("1"));
        QCOMPARE(fixture.local(WSettingsFixture::key("speakAfterWord")), QStringLiteral("0"));
        QCOMPARE(fixture.local(WSettingsFixture::key("numbertabs")), QStringLiteral("5"));
        // Once written, the set reads back complete.
        QVERIFY(store->readDefaults());
        // The stored text "20" comes back from the getter as the number 20.
        QCOMPARE(store->undoLevel(), 20);
    }

    // An installation-wide value takes the place of the table's.
    void globalValueWins()
    {
        WSettingsFixture fixture;
        // Must be written before the defaults. The English table gives "20", so finding "28" under
        // the user's own key shows that the global value was taken, while graphicSize, with no
        // global value, still gets the table's "14".
        QVERIFY(fixture.settings().writeGlobalValue(WSettingsFixture::key("fontSize"), QStringLiteral("28")));
        std::unique_ptr<WSettingsAndDefaults> store = fixture.make();
        Quillpage::writeFirstRunDefaults(*store, WCml::English_UK, "/a", "/b", QString());
        QCOMPARE(fixture.local(WSettingsFixture::key("fontSize")), QStringLiteral("28"));
        QCOMPARE(fixture.local(WSettingsFixture::key("graphicSize")), QStringLiteral("14"));
    }

    // The recommended voice becomes the language's default voice; with
    // none the default voice is empty.
    void recommendedVoiceIsStored_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::newRow("a voice") << "Kate";
        // QString compares null and empty as equal, so this row accepts either from the fixture.
        QTest::newRow("no voice") << QString();
    }
    void recommendedVoiceIsStored()
    {
        QFETCH(QString, voice);
        WSettingsFixture fixture;
        std::unique_ptr<WSettingsAndDefaults> store = fixture.make();
        Quillpage::writeFirstRunDefaults(*store, WCml::English_UK, "/a", "/b", voice);
        // The key is written out in full, and its last part is the name of the language whose
        // voice is stored.
        QCOMPARE(fixture.local(QStringLiteral("/defaults/userEventManager/internationalVoices/English_UK")), voice);
    }
};

PARLANCE_TEST(tst_FirstRunDefaults)
#include "tst_FirstRunDefaults.moc"
