/*
 * Checks how WSettingsAndDefaults moves values between its fields and the stored keys, and which
 * signals it sends on the way. Except in the last test, a WSettingsFixture supplies the settings,
 * and each make() gives a new store on them. Usually one store writes the first-run values and a
 * second one reads them, so what is compared has passed through the stored text and not through
 * memory. readDefaults takes the keys in a fixed order and returns false at the first required one
 * that is missing; fields after it keep their constructor values. The last test uses the
 * application's own store and settings and has to put both back.
 */
#include "WHunSpeller.h"
#include "WSettingsAndDefaults.h"
#include "WSystemInformation.h"
#include "WTestRegistry.h"
#include "WUserEventManager.h"
#include "parlancore.h"
#include "tst_WSettingsAndDefaultsFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <functional>

namespace {

// A few fields by name, to say which were read and which kept their
// constructor values when reading stopped.
QVariant probe(const WSettingsAndDefaults& store, const QString& name)
{
    // These are names of fields, not of stored keys: the wordlist, for example, is defaultWordlist
    // here and defWordlist in the settings.
    if (name == QLatin1String("speechAfterSentence"))
        return store.speechAfterSentenceDefault();
    if (name == QLatin1String("zoomLevel"))
        return store.zoomLevelDefault();
    if (name == QLatin1String("fontColor"))
        return store.fontColor();
    if (name == QLatin1String("fontSize"))
        return store.fontSize();
    if (name == QLatin1String("showPlurals"))
        return store.showPluralsDefault();
    if (name == QLatin1String("showInColor"))
        return store.showInColorDefault();
    if (name == QLatin1String("symbolisationChoice"))
        return store.symbolisationChoiceDefault();
    if (name == QLatin1String("defaultWordlist"))
        return store.defaultWordlist();
    // The cast makes the variant hold a plain int, to match the QVariant(2) in the table; a
    // variant holding the enum would be of another type.
    if (name == QLatin1String("cacheLevel"))
        return int(store.cacheLevel());
    if (name == QLatin1String("undoLevel"))
        return store.undoLevel();
    if (name == QLatin1String("skinTone"))
        return store.skinTone();
    if (name == QLatin1String("autoRestoreTime"))
        return store.autoRestoreTime();
    // An unknown name gives an invalid variant, while the expected values in the table are all
    // built from a typed value.
    return QVariant();
}

} // namespace

// Order matters within a test: keys are written or removed before the store that reads them is
// made, and a spy that should see what a read announces is attached between make() and
// readDefaults().
class tst_WSettingsAndDefaults : public QObject
{
    Q_OBJECT

private slots:
    void emptySettingsReadOnlyLanguageAndOptionalKeys_data()
    {
        // An empty column means that the key is not stored at all, which is why the test below
        // writes only the columns that hold text.
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("speechEnabled");
        QTest::newRow("nothing stored") << QString() << QString();
        QTest::newRow("only the optional keys") << QStringLiteral("Serena") << QStringLiteral("0");
    }
    void emptySettingsReadOnlyLanguageAndOptionalKeys()
    {
        QFETCH(QString, voice);
        QFETCH(QString, speechEnabled);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        // The fixture hands the system locale to the store as a service, so the expected language
        // does not depend on the machine running the test.
        fixture.services.systemLocale = QLocale(QLocale::English, QLocale::UnitedStates);
        if (!voice.isEmpty())
            fixture.settings().writeLocalValue(WSettingsFixture::key("defaultVoice"), voice);
        if (!speechEnabled.isEmpty())
            fixture.settings().writeLocalValue(WSettingsFixture::key("speechEnabled"), speechEnabled);
        auto store = fixture.make();
        QSignalSpy autoSave(store.get(), &WSettingsAndDefaults::autoSaveChanged);
        QSignalSpy cache(store.get(), &WSettingsAndDefaults::kbCacheSizeChanged);

        // The result is false in both rows: the voice and the speech switch may be missing, and
        // having them does not make the settings complete.
        QVERIFY(!store->readDefaults());

        // The locale decides the language when none is stored; reading stops
        // before the symbol-database check could replace it.
        QCOMPARE(store->language(), WCml::English_US);
        QCOMPARE(store->dialect(), WCml::English_US);
        QCOMPARE(store->speechVoice(), voice);
        // A missing speechEnabled key leaves speech on and a stored 0 turns it off, so the
        // expected value is true exactly in the row without the key. The one key sets both the
        // value in use and the default.
        QCOMPARE(store->speechEnabled(), speechEnabled.isEmpty());
        QCOMPARE(store->speechEnabledDefault(), speechEnabled.isEmpty());
        QVERIFY(store->showSpellErrors());
        // From here on the expected values are those of the constructor, because reading stopped
        // before it reached these keys.
        QCOMPARE(store->zoomLevel(), 100);
        QCOMPARE(store->fontSize(), 1000);
        QCOMPARE(store->symbolLineColor(), QColor(0, 0, 0, 255));
        QVERIFY(!store->fontColor().isValid());
        QCOMPARE(store->cacheLevel(), WSettingsAndDefaults::CacheMedium);
        QCOMPARE(store->symbolSet(), WConcept::Pelpavix);
        // A read that stops early announces neither an auto-save interval nor a new cache size.
        QCOMPARE(autoSave.count(), 0);
        QCOMPARE(cache.count(), 0);
    }

    // The first-run values come back from the keys writeDefaults writes,
    // each into its own field.
    void firstRunValuesReadBack()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        fixture.addSymbolDatabase(WCml::English_UK);
        auto store = fixture.make();
        // writeFirstRun is given no voice: what ends up in defaultVoice is the voice in use, so it
        // has to be set before the call.
        store->setSpeechVoice(QStringLiteral("Daniel"));
        WSettingsFixture::writeFirstRun(*store);
        // Memory is not changed by writing.
        QCOMPARE(store->zoomLevelDefault(), 100);
        QCOMPARE(store->undoLevel(), 5);

        auto reader = fixture.make();
        QSignalSpy autoSave(reader.get(), &WSettingsAndDefaults::autoSaveChanged);
        // This store has never seen the written values in memory, so whatever differs from the
        // constructor values below came out of the settings.
        QVERIFY(reader->readDefaults());

        QCOMPARE(reader->speechVoice(), QStringLiteral("Daniel"));
        QVERIFY(reader->showSpellErrors());
        // One key fills both the value in use and its default. The two part later: a setter of a
        // default, such as setZoomLevelDefault, leaves the value in use alone.
        QVERIFY(reader->showSpellErrorsDefault());
        QVERIFY(reader->speechAfterLetter());
        QVERIFY(reader->speechAfterLetterDefault());
        QVERIFY(!reader->speechAfterWord());
        QVERIFY(reader->speechAfterSentence());
        QCOMPARE(int(reader->sampledSpeechTypeDefault()), 3);
        QCOMPARE(reader->zoomLevel(), 150);
        QCOMPARE(reader->zoomLevelDefault(), 150);
        QCOMPARE(reader->graphicBrowserStartLocation(), WSettingsAndDefaults::BrowsePicsB);
        QCOMPARE(reader->picsAArea(), QStringLiteral("/pics/a"));
        QCOMPARE(reader->picsBArea(), QStringLiteral("/pics/b"));
        // Neighbouring keys hold different values, the reds running from 10 to 13 and the leadings
        // from 11 to 13, so a key read into the wrong field is noticed. The colours come back
        // opaque, with the alpha of 255 that QColor assumes when given three numbers.
        QCOMPARE(reader->fontColor(), QColor(10, 20, 30));
        QCOMPARE(reader->fontColorGrid(), QColor(11, 21, 31));
        QCOMPARE(reader->symbolLineColor(), QColor(12, 22, 32));
        QCOMPARE(reader->symbolLineColorGrid(), QColor(13, 23, 33));
        QCOMPARE(reader->fontName(), QStringLiteral("Andika"));
        QCOMPARE(reader->fontNameGrid(), QStringLiteral("Comic Sans MS"));
        QCOMPARE(reader->fontSize(), 1200);
        QCOMPARE(reader->graphicSize(), 2500);
        QCOMPARE(reader->dropInGrSize(), 3500);
        QVERIFY(!reader->showPluralsDefault());
        QVERIFY(reader->showTenseDefault());
        QVERIFY(!reader->showErEstDefault());
        QVERIFY(reader->showPronounsDefault());
        QVERIFY(!reader->showDiminutivesDefault());
        QVERIFY(reader->showDemonstrativesDefault());
        QVERIFY(!reader->showSymbolsDefault());
        QVERIFY(reader->showInColorDefault());
        QVERIFY(reader->textOnTop());
        QCOMPARE(reader->bgColor(), QColor(200, 210, 220));
        QCOMPARE(reader->paperLayout(), 2);
        QCOMPARE(reader->skinTone(), 4);
        QCOMPARE(reader->mouseWheelScrollLines(), 6);
        QCOMPARE(reader->horzLeading(), 11);
        QCOMPARE(reader->vertLeading(), 12);
        QCOMPARE(reader->interParaLeading(), 13);
        QCOMPARE(reader->tabColumns(), 14);
        QCOMPARE(reader->undoLevel(), 15);
        QCOMPARE(reader->cacheLevel(), WSettingsAndDefaults::CacheLarge);
        // The size in kilobytes follows from the level and the physical memory; level 4 stands for
        // three sixteenths of it.
        QCOMPARE(reader->kbCacheSize(), WSettingsAndDefaults::kilobyteCacheSizeFromLevel(4));
        QCOMPARE(reader->autoRestoreTime(), 120);
        QVERIFY(!reader->hasAllUserAccess());
        QCOMPARE(reader->symbolSet(), WConcept::VOV);
        QCOMPARE(reader->symbolisationChoice(), 0);
        QCOMPARE(reader->symbolisationChoiceDefault(), 0);
        QCOMPARE(reader->defaultWordlist(), QUuid(QStringLiteral("{6f1c2a3b-0000-4000-8000-000000000001}")));
        // The whole read makes a single announcement, and 120 seconds, being above zero, counts as
        // enabled.
        QCOMPARE(autoSave.count(), 1);
        QCOMPARE(autoSave.at(0).at(0).toBool(), true);
        QCOMPARE(autoSave.at(0).at(1).toInt(), 120);

        // Grid qualifier keys are not written: each grid default follows the
        // document default.
        QCOMPARE(reader->showPluralsGridDefault(), reader->showPluralsDefault());
        QCOMPARE(reader->showTenseGridDefault(), reader->showTenseDefault());
        QCOMPARE(reader->showErEstGridDefault(), reader->showErEstDefault());
        QCOMPARE(reader->showPronounsGridDefault(), reader->showPronounsDefault());
        QCOMPARE(reader->showDiminutivesGridDefault(), reader->showDiminutivesDefault());
        QCOMPARE(reader->showDemonstrativesGridDefault(), reader->showDemonstrativesDefault());
        QCOMPARE(reader->showInColorGridDefault(), reader->showInColorDefault());
        // The read above succeeded without these keys, so none of them is required. A key that is
        // made required must also be written with the first-run values, or no read would ever be
        // complete.
        for (const char* name : {"speechEnabled", "language", "showPluralsGrid", "showInColorGrid"})
            QVERIFY2(fixture.local(WSettingsFixture::key(QString::fromLatin1(name))).isEmpty(), name);
        // The locale voice is the default voice of the locale's language.
        QCOMPARE(fixture.local(QStringLiteral("/defaults/userEventManager/internationalVoices/English_UK")),
                 QStringLiteral("Kate"));
    }

    // Programs start without a default wordlist: that must still count as
    // a stored key, or every start would find the settings incomplete and
    // write the first-run values again.
    void firstRunWithoutDefaultWordlist()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto writer = fixture.make();
        // The second argument leaves the first-run values without a wordlist; the other values are
        // the same as in the test before.
        WSettingsFixture::writeFirstRun(*writer, QString());
        auto store = fixture.make();
        QVERIFY(store->readDefaults());
        QVERIFY(store->defaultWordlist().isNull());
        // The cache level is read after the wordlist, so its first-run value shows that reading
        // went on past the wordlist key.
        QCOMPARE(store->cacheLevel(), WSettingsAndDefaults::CacheLarge);

        // The setter has to keep the same rule when the user clears the wordlist: a null id
        // written by it must still count as a stored key, which the third store confirms by
        // reading to the end.
        store->setWordlistDefault(QUuid(), true);
        auto again = fixture.make();
        QVERIFY(again->readDefaults());
    }

    void readingStopsAtMissingRequiredKey_data()
    {
        // Each row removes one key and names a field read before it and a field not reached.
        // Together the rows pin down the reading order, so moving a key within readDefaults can
        // break a row even when no value is lost.
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("readField");
        QTest::addColumn<QVariant>("readValue");
        QTest::addColumn<QString>("keptField");
        QTest::addColumn<QVariant>("keptValue");
        QTest::newRow("zoomLevel") << "zoomLevel" << "speechAfterSentence" << QVariant(true) << "zoomLevel"
                                   << QVariant(100);
        QTest::newRow("fontColor") << "fontColor" << "zoomLevel" << QVariant(150) << "fontColor"
                                   << QVariant(QColor());
        QTest::newRow("fontSize") << "fontSize" << "fontColor" << QVariant(QColor(10, 20, 30)) << "fontSize"
                                  << QVariant(1000);
        // probe knows no showSymbols field, so the skin tone stands in as a field that is read
        // later and keeps its constructor value of 0.
        QTest::newRow("showSymbols") << "showSymbols" << "showPlurals" << QVariant(false) << "skinTone"
                                     << QVariant(0);
        // The interval for restoring is read before the undo level, so 120 has already arrived
        // when the missing key stops the reading.
        QTest::newRow("undoLevel") << "undoLevel" << "autoRestoreTime" << QVariant(120) << "undoLevel"
                                   << QVariant(5);
        QTest::newRow("defWordlist") << "defWordlist" << "symbolisationChoice" << QVariant(0) << "defaultWordlist"
                                     << QVariant(QUuid());
        // The cache level comes after the wordlist. Reading gets as far as the stored id, and the
        // level stays at 2, where the constructor puts it.
        QTest::newRow("cacheLevel") << "cacheLevel" << "defaultWordlist"
                                    << QVariant(QUuid(QStringLiteral("{6f1c2a3b-0000-4000-8000-000000000001}")))
                                    << "cacheLevel" << QVariant(2);
    }
    void readingStopsAtMissingRequiredKey()
    {
        QFETCH(QString, removed);
        QFETCH(QString, readField);
        QFETCH(QVariant, readValue);
        QFETCH(QString, keptField);
        QFETCH(QVariant, keptValue);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto writer = fixture.make();
        WSettingsFixture::writeFirstRun(*writer);
        // The removal itself is verified: if the key were still there, the read would be complete
        // and the row would say nothing about stopping.
        QVERIFY(fixture.settings().removeLocalKey(WSettingsFixture::key(removed)));

        // A new store is needed because the kept field is compared with the constructor's value,
        // which a store already used for reading may no longer have.
        auto store = fixture.make();
        QVERIFY(!store->readDefaults());
        QCOMPARE(probe(*store, readField), readValue);
        QCOMPARE(probe(*store, keptField), keptValue);
    }

    // A key that holds only text counts as missing; text that is not a
    // number reads as 0.
    void emptyTextIsMissingAndNonNumbersReadAsZero()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto writer = fixture.make();
        WSettingsFixture::writeFirstRun(*writer);
        fixture.settings().writeLocalValue(WSettingsFixture::key("zoomLevel"), QStringLiteral("large"));
        fixture.settings().writeLocalValue(WSettingsFixture::key("textOnTop"), QStringLiteral("yes"));
        auto store = fixture.make();
        QVERIFY(store->readDefaults());
        QCOMPARE(store->zoomLevel(), 0);
        // Booleans are read as numbers too: "yes" is not a number, so it becomes 0 and therefore
        // false. The read still counts as complete, since the key does hold text.
        QVERIFY(!store->textOnTop());

        // A symbol set outside the known ones cannot be used.
        fixture.settings().writeLocalValue(WSettingsFixture::key("symset"), QStringLiteral("99"));
        auto damaged = fixture.make();
        // An unknown symbol set does not stop the reading; the field just ends up with the value
        // it has in a new store.
        QVERIFY(damaged->readDefaults());
        QCOMPARE(damaged->symbolSet(), WConcept::Pelpavix);

        // Empty text under this required key stops the reading just as a removed key does, in
        // contrast to the wordlist, whose key may be stored without an id.
        fixture.settings().writeLocalValue(WSettingsFixture::key("picsBArea"), QString());
        auto again = fixture.make();
        QVERIFY(!again->readDefaults());
    }

    void gridKeysFallBackToDocumentDefaults_data()
    {
        QTest::addColumn<QString>("gridKey");
        // The key serves as row name as well, so a failure names the grid key that was stored.
        for (const char* key : {"showPluralsGrid", "showErEstGrid", "showTenseGrid", "showPronounsGrid",
                                "showDiminutivesGrid", "showDemonstrativesGrid", "showInColorGrid"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void gridKeysFallBackToDocumentDefaults()
    {
        QFETCH(QString, gridKey);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto writer = fixture.make();
        WSettingsFixture::writeFirstRun(*writer);
        // Every document qualifier off; only the one grid key stored, on.
        for (const char* key : {"showPlurals", "showErEst", "showTense", "showPronouns", "showDiminutives",
                                "showDemonstratives", "showInColor"})
            fixture.settings().writeLocalValue(WSettingsFixture::key(QString::fromLatin1(key)), QStringLiteral("0"));
        // With the document qualifiers off, a grid default can be on only through its own key. For
        // showTenseGrid that means true for tense and false for the other six, which fall back to
        // the document's 0.
        fixture.settings().writeLocalValue(WSettingsFixture::key(gridKey), QStringLiteral("1"));

        auto store = fixture.make();
        QVERIFY(store->readDefaults());
        const QList<QPair<QString, bool>> grids = {
            {QStringLiteral("showPluralsGrid"), store->showPluralsGridDefault()},
            {QStringLiteral("showErEstGrid"), store->showErEstGridDefault()},
            {QStringLiteral("showTenseGrid"), store->showTenseGridDefault()},
            {QStringLiteral("showPronounsGrid"), store->showPronounsGridDefault()},
            {QStringLiteral("showDiminutivesGrid"), store->showDiminutivesGridDefault()},
            {QStringLiteral("showDemonstrativesGrid"), store->showDemonstrativesGridDefault()},
            {QStringLiteral("showInColorGrid"), store->showInColorGridDefault()},
        };
        // Comparing with key == gridKey covers both directions at once: the stored key must reach
        // its own field, and it must not reach another one.
        for (const auto& [key, value] : grids)
            QVERIFY2(value == (key == gridKey), qPrintable(key));
        // The fallback works in one direction only: a grid key that is on does not switch on the
        // document default.
        QVERIFY(!store->showPluralsDefault());
        QVERIFY(!store->showInColorDefault());
    }

    void globalValueWinsInWriteDefaults_data()
    {
        // The global text is not copied as it stands but read as the type of its key and written
        // out again. So 7 becomes 1 for a boolean, a colour of three parts gains the alpha 255,
        // and an id without braces gets them.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << "zoomLevel" << "250" << "250";
        QTest::newRow("number from text") << "undoLevel" << "many" << "0";
        QTest::newRow("boolean as number") << "showPlurals" << "7" << "1";
        // The word "true" is no number, so it reads as 0 and the boolean is stored as off.
        QTest::newRow("boolean from text") << "showTense" << "true" << "0";
        QTest::newRow("colour") << "fontColor" << "1:2:3" << "1:2:3:255";
        QTest::newRow("string") << "fontName" << "Atkinson" << "Atkinson";
        // The voice set in the store is Daniel, yet the global voice is the one stored: a global
        // value also wins over what is in use.
        QTest::newRow("voice in use") << "defaultVoice" << "Admin voice" << "Admin voice";
        QTest::newRow("wordlist") << "defWordlist" << "6f1c2a3b-0000-4000-8000-0000000000ff"
                                  << "{6f1c2a3b-0000-4000-8000-0000000000ff}";
    }
    void globalValueWinsInWriteDefaults()
    {
        QFETCH(QString, key);
        QFETCH(QString, global);
        QFETCH(QString, expected);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        // The global value has to be in place before writeFirstRun, which looks it up while it
        // fills the local keys.
        QVERIFY(fixture.settings().writeGlobalValue(WSettingsFixture::key(key), global));
        auto store = fixture.make();
        store->setSpeechVoice(QStringLiteral("Daniel"));
        WSettingsFixture::writeFirstRun(*store);
        // The comparison is with the local key: the global value, once converted, has been written
        // there in place of the first-run argument.
        QCOMPARE(fixture.local(WSettingsFixture::key(key)), expected);
        // Keys without a global value get the argument.
        QCOMPARE(fixture.local(WSettingsFixture::key("skinTone")), QStringLiteral("4"));
    }

    // writeDefaults runs whenever one key is missing; what the user already
    // has stays, only the missing key is filled in.
    void writeDefaultsKeepsTheUsersValues()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        WSettingsFixture::writeFirstRun(*store);
        // These three setters write at once because of the last argument, so the settings now hold
        // a user's choices that differ from the first-run values, such as a zoom of 75 against
        // 150.
        store->setZoomLevelDefault(75, true);
        store->setFontNameGridDefault(QStringLiteral("Lexend"), true);
        store->setSpeechDefaultVoice(QStringLiteral("Chosen"), QStringLiteral("English_UK"), true);
        // One missing key is enough to make the next read fail, and so to bring about the second
        // call of writeFirstRun.
        QVERIFY(fixture.settings().removeLocalKey(WSettingsFixture::key("showDemonstratives")));
        // A global value is stronger than a local one that already exists: the undo level was
        // stored as 15 and comes out as 30, while the zoom, which has no global value, keeps the
        // user's 75.
        fixture.settings().writeGlobalValue(WSettingsFixture::key("undoLevel"), QStringLiteral("30"));

        auto restart = fixture.make();
        QVERIFY(!restart->readDefaults());
        WSettingsFixture::writeFirstRun(*restart);
        // The same store reads again after its failed attempt, so a read that stopped halfway must
        // not hinder a later complete one.
        QVERIFY(restart->readDefaults());
        QCOMPARE(restart->zoomLevelDefault(), 75);
        QCOMPARE(restart->fontNameGrid(), QStringLiteral("Lexend"));
        QVERIFY(restart->showDemonstrativesDefault());
        QCOMPARE(restart->undoLevel(), 30);
        // The first-run values would bring a voice of their own for this language, so the voice
        // chosen by the user shows that an existing entry is not overwritten.
        QCOMPARE(restart->speechDefaultVoice(QStringLiteral("English_UK")), QStringLiteral("Chosen"));
    }

    void autoSaveAnnouncement_data()
    {
        // Saving is enabled only for an interval above zero. The number itself is passed on as it
        // is, so -5 is announced as -5 along with false.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("interval") << 300 << true;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("negative") << -5 << false;
    }
    void autoSaveAnnouncement()
    {
        QFETCH(int, seconds);
        QFETCH(bool, enabled);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto writer = fixture.make();
        WSettingsFixture::writeFirstRun(*writer);
        // This replaces the 120 seconds of the first-run values before the reading store is made.
        fixture.settings().writeLocalValue(WSettingsFixture::key("autoRestoreTime"), QString::number(seconds));

        auto store = fixture.make();
        QSignalSpy spy(store.get(), &WSettingsAndDefaults::autoSaveChanged);
        QVERIFY(store->readDefaults());
        // Reading announces the interval even when it is zero or negative, so a receiver also
        // learns that saving is off.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), enabled);
        QCOMPARE(spy.at(0).at(1).toInt(), seconds);

        // The setter announces every time, written or not, changed or not.
        store->setAutoRestoreTimeDefault(seconds, false);
        store->setAutoRestoreTimeDefault(seconds, false);
        // One announcement comes from reading and two from the setter calls, although the value
        // did not change and was not written.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(2).at(0).toBool(), enabled);
        QCOMPARE(fixture.local(WSettingsFixture::key("autoRestoreTime")), QString::number(seconds));
    }

    void cacheSizeFollowsPhysicalMemory_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("share");
        // The levels double while the share grows by one sixteenth each time: 1, 2, 4 and 8 stand
        // for 1, 2, 3 and 4 sixteenths of the memory. A total of 16777216 gives 3145728 at level
        // 4.
        QTest::newRow("1") << 1 << 1.0 / 16;
        QTest::newRow("2") << 2 << 1.0 / 8;
        QTest::newRow("4") << 4 << 3.0 / 16;
        QTest::newRow("8") << 8 << 1.0 / 4;
        // Numbers between and beyond the four levels have no share, so the expected size is
        // floor(0 + 0.5) = 0.
        QTest::newRow("3 is no level") << 3 << 0.0;
        QTest::newRow("0 is no level") << 0 << 0.0;
        QTest::newRow("16 is no level") << 16 << 0.0;
    }
    void cacheSizeFollowsPhysicalMemory()
    {
        QFETCH(int, level);
        QFETCH(double, share);
        const double memory = double(WSystemInformation::getTotalPhysicalMemory());
        // Adding 0.5 before floor rounds to the nearest whole number: a total of 100 at level 4
        // gives 18.75 and thus 19. The method has to round in the same way, as the comparison is
        // exact.
        const int expected = int(std::floor(memory * share + 0.5));
        QCOMPARE(WSettingsAndDefaults::kilobyteCacheSizeFromLevel(level), expected);

        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        QSignalSpy spy(store.get(), &WSettingsAndDefaults::kbCacheSizeChanged);
        store->setCacheLevelDefault(level, true);
        // A number that is no level is still kept in the field and stored as given; only the size
        // derived from it falls to 0.
        QCOMPARE(int(store->cacheLevel()), level);
        QCOMPARE(store->kbCacheSize(), expected);
        QCOMPARE(fixture.local(WSettingsFixture::key("cacheLevel")), QString::number(level));
        // Level 2 is where the store starts: its size is not a change.
        QCOMPARE(spy.count(), level == 2 ? 0 : 1);
        if (!spy.isEmpty())
            QCOMPARE(spy.at(0).at(0).toInt(), expected);
        store->setCacheLevel(WSettingsAndDefaults::CacheSize(level));
        // Setting the level it already has does not change the size, so the count stays where the
        // first setter left it.
        QCOMPARE(spy.count(), level == 2 ? 0 : 1);
    }

    // Each setter of a default writes its own key only when asked, and sets
    // its field either way.
    void defaultSettersWriteTheirKey()
    {
        using Store = WSettingsAndDefaults;
        // One row of the table below: the name of the key, the exact text expected in the
        // settings, the call of the setter with its write flag, and a check of the field. Both
        // functions take the store as an argument, because each row is run on two different
        // stores.
        struct Setter
        {
            const char* key;
            QString text;
            std::function<void(Store&, bool)> set;
            std::function<bool(const Store&)> applied;
        };
        // The alpha of 70 shows that all four parts of a colour are stored. Some functions in the
        // table capture this colour and the id below by reference, so both must live as long as
        // the table.
        const QColor color(40, 50, 60, 70);
        const QUuid wordlist(QStringLiteral("{6f1c2a3b-0000-4000-8000-00000000abcd}"));
        // Where a default has a value in use beside it, several checks also make sure that this
        // one has not moved: the zoom default becomes 80 while the zoom stays at 100. The grid
        // rows likewise check that the document default is still on. A new row should set a value
        // other than the constructor's, or its check would hold without the setter having done
        // anything.
        const QList<Setter> setters = {
            {"symset", "3", [](Store& s, bool w) { s.setSymbolSetDefault(WConcept::Bliss, w); },
             [](const Store& s) { return s.symbolSet() == WConcept::Bliss; }},
            {"defWordlist", wordlist.toString(), [&](Store& s, bool w) { s.setWordlistDefault(wordlist, w); },
             [&](const Store& s) { return s.defaultWordlist() == wordlist; }},
            {"symchoice", "0", [](Store& s, bool w) { s.setSymbolisationChoiceDefault(0, w); },
             [](const Store& s) { return s.symbolisationChoiceDefault() == 0 && s.symbolisationChoice() == 1; }},
            {"undoLevel", "9", [](Store& s, bool w) { s.setUndoLevelDefault(9, w); },
             [](const Store& s) { return s.undoLevel() == 9; }},
            {"hasAccess", "0", [](Store& s, bool w) { s.setAllUserAccessDefault(false, w); },
             [](const Store& s) { return !s.hasAllUserAccess(); }},
            {"graphicBrowserStartLocation", "1",
             [](Store& s, bool w) { s.setGraphicBrowserStartLocationDefault(Store::BrowsePicsA, w); },
             [](const Store& s) { return s.graphicBrowserStartLocation() == Store::BrowsePicsA; }},
            {"picsAArea", "/a", [](Store& s, bool w) { s.setPicsADefault(QStringLiteral("/a"), w); },
             [](const Store& s) { return s.picsAArea() == QLatin1String("/a"); }},
            {"picsBArea", "/b", [](Store& s, bool w) { s.setPicsBDefault(QStringLiteral("/b"), w); },
             [](const Store& s) { return s.picsBArea() == QLatin1String("/b"); }},
            {"showSpellErrors", "0", [](Store& s, bool w) { s.setShowSpellErrorsDefault(false, w); },
             [](const Store& s) { return !s.showSpellErrorsDefault() && s.showSpellErrors(); }},
            {"speakAfterLetter", "1", [](Store& s, bool w) { s.setSpeechAfterLetterDefault(true, w); },
             [](const Store& s) { return s.speechAfterLetterDefault() && !s.speechAfterLetter(); }},
            {"speakAfterWord", "1", [](Store& s, bool w) { s.setSpeechAfterWordDefault(true, w); },
             [](const Store& s) { return s.speechAfterWordDefault(); }},
            {"speakAfterSentence", "1", [](Store& s, bool w) { s.setSpeechAfterSentenceDefault(true, w); },
             [](const Store& s) { return s.speechAfterSentenceDefault(); }},
            {"sampledSpeechType", "2",
             [](Store& s, bool w) { s.setSampledSpeechTypeDefault(Store::SampledSpeechType(2), w); },
             [](const Store& s) { return s.sampledSpeechTypeDefault() == 2; }},
            {"showErEst", "0", [](Store& s, bool w) { s.setShowErEstDefault(false, w); },
             [](const Store& s) { return !s.showErEstDefault(); }},
            {"showPlurals", "0", [](Store& s, bool w) { s.setShowPluralsDefault(false, w); },
             [](const Store& s) { return !s.showPluralsDefault(); }},
            {"showTense", "0", [](Store& s, bool w) { s.setShowTenseDefault(false, w); },
             [](const Store& s) { return !s.showTenseDefault(); }},
            {"showPronouns", "0", [](Store& s, bool w) { s.setShowPronounsDefault(false, w); },
             [](const Store& s) { return !s.showPronounsDefault(); }},
            {"showDiminutives", "0", [](Store& s, bool w) { s.setShowDiminutivesDefault(false, w); },
             [](const Store& s) { return !s.showDiminutivesDefault(); }},
            {"showDemonstratives", "0", [](Store& s, bool w) { s.setShowDemonstrativesDefault(false, w); },
             [](const Store& s) { return !s.showDemonstrativesDefault(); }},
            {"showSymbols", "0", [](Store& s, bool w) { s.setShowSymbolsDefault(false, w); },
             [](const Store& s) { return !s.showSymbolsDefault(); }},
            {"showInColor", "0", [](Store& s, bool w) { s.setShowInColorDefault(false, w); },
             [](const Store& s) { return !s.showInColorDefault(); }},
            {"showErEstGrid", "0", [](Store& s, bool w) { s.setShowErEstGridDefault(false, w); },
             [](const Store& s) { return !s.showErEstGridDefault() && s.showErEstDefault(); }},
            {"showPluralsGrid", "0", [](Store& s, bool w) { s.setShowPluralsGridDefault(false, w); },
             [](const Store& s) { return !s.showPluralsGridDefault() && s.showPluralsDefault(); }},
            {"showTenseGrid", "0", [](Store& s, bool w) { s.setShowTenseGridDefault(false, w); },
             [](const Store& s) { return !s.showTenseGridDefault() && s.showTenseDefault(); }},
            {"showPronounsGrid", "0", [](Store& s, bool w) { s.setShowPronounsGridDefault(false, w); },
             [](const Store& s) { return !s.showPronounsGridDefault() && s.showPronounsDefault(); }},
            {"showDiminutivesGrid", "0", [](Store& s, bool w) { s.setShowDiminutivesGridDefault(false, w); },
             [](const Store& s) { return !s.showDiminutivesGridDefault() && s.showDiminutivesDefault(); }},
            {"showDemonstrativesGrid", "0",
             [](Store& s, bool w) { s.setShowDemonstrativesGridDefault(false, w); },
             [](const Store& s) { return !s.showDemonstrativesGridDefault() && s.showDemonstrativesDefault(); }},
            {"showInColorGrid", "0", [](Store& s, bool w) { s.setShowInColorGridDefault(false, w); },
             [](const Store& s) { return !s.showInColorGridDefault() && s.showInColorDefault(); }},
            {"skinTone", "3", [](Store& s, bool w) { s.setSkinToneDefault(3, w); },
             [](const Store& s) { return s.skinTone() == 3; }},
            {"mouseWheelScrollLines", "5", [](Store& s, bool w) { s.setMouseWheelScrollLines(5, w); },
             [](const Store& s) { return s.mouseWheelScrollLines() == 5; }},
            {"vleadingactual", "21", [](Store& s, bool w) { s.setVertLeadingDefault(21, w); },
             [](const Store& s) { return s.vertLeading() == 21; }},
            {"hleadingactual", "22", [](Store& s, bool w) { s.setHorzLeadingDefault(22, w); },
             [](const Store& s) { return s.horzLeading() == 22; }},
            {"ipleadingactual", "23", [](Store& s, bool w) { s.setInterParaLeadingDefault(23, w); },
             [](const Store& s) { return s.interParaLeading() == 23; }},
            {"numbertabs", "8", [](Store& s, bool w) { s.setTabColumnsDefault(8, w); },
             [](const Store& s) { return s.tabColumns() == 8; }},
            {"textOnTop", "1", [](Store& s, bool w) { s.setTextOnTopDefault(true, w); },
             [](const Store& s) { return s.textOnTop(); }},
            {"fontColor", "40:50:60:70", [&](Store& s, bool w) { s.setFontColorDefault(color, w); },
             [&](const Store& s) { return s.fontColor() == color; }},
            {"fontColorGrid", "40:50:60:70", [&](Store& s, bool w) { s.setFontColorGridDefault(color, w); },
             [&](const Store& s) { return s.fontColorGrid() == color; }},
            {"grColor", "40:50:60:70", [&](Store& s, bool w) { s.setSymbolLineColorDefault(color, w); },
             [&](const Store& s) { return s.symbolLineColor() == color; }},
            {"grColorGrid", "40:50:60:70", [&](Store& s, bool w) { s.setSymbolLineColorGridDefault(color, w); },
             [&](const Store& s) { return s.symbolLineColorGrid() == color; }},
            {"bgColor", "40:50:60:70", [&](Store& s, bool w) { s.setBgColorDefault(color, w); },
             [&](const Store& s) { return s.bgColor() == color; }},
            {"fontSize", "1100", [](Store& s, bool w) { s.setFontSizeDefault(1100, w); },
             [](const Store& s) { return s.fontSize() == 1100; }},
            {"graphicSize", "2100", [](Store& s, bool w) { s.setGraphicSizeDefault(2100, w); },
             [](const Store& s) { return s.graphicSize() == 2100; }},
            {"dropInGrSize", "3100", [](Store& s, bool w) { s.setDropInGrSizeDefault(3100, w); },
             [](const Store& s) { return s.dropInGrSize() == 3100; }},
            {"fontName", "Andika", [](Store& s, bool w) { s.setfontNameDefault(QStringLiteral("Andika"), w); },
             [](const Store& s) { return s.fontName() == QLatin1String("Andika"); }},
            {"fontNameGrid", "Lexend",
             [](Store& s, bool w) { s.setFontNameGridDefault(QStringLiteral("Lexend"), w); },
             [](const Store& s) { return s.fontNameGrid() == QLatin1String("Lexend"); }},
            {"zoomLevel", "80", [](Store& s, bool w) { s.setZoomLevelDefault(80, w); },
             [](const Store& s) { return s.zoomLevelDefault() == 80 && s.zoomLevel() == 100; }},
            {"paperLayout", "1", [](Store& s, bool w) { s.setPaperLayoutDefault(1, w); },
             [](const Store& s) { return s.paperLayout() == 1; }},
            {"autoRestoreTime", "60", [](Store& s, bool w) { s.setAutoRestoreTimeDefault(60, w); },
             [](const Store& s) { return s.autoRestoreTime() == 60; }},
        };

        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        // The rows share one fixture, so what a row writes stays in the settings for those after
        // it. That does no harm as long as no key appears twice in the table.
        for (const Setter& setter : setters) {
            const QString key = WSettingsFixture::key(QString::fromLatin1(setter.key));
            // The round without writing must come first: after the other one the key would be
            // stored, and the check that it is empty would fail.
            auto quiet = fixture.make();
            setter.set(*quiet, false);
            QVERIFY2(setter.applied(*quiet), setter.key);
            QVERIFY2(fixture.local(key).isEmpty(), setter.key);

            // The second store starts from the constructor values again, so the field cannot owe
            // its value to the first round.
            auto store = fixture.make();
            setter.set(*store, true);
            QVERIFY2(setter.applied(*store), setter.key);
            QCOMPARE(fixture.local(key), setter.text);
        }

        // The one default that is always written.
        auto store = fixture.make();
        // This setter takes no write flag. It changes the default and the stored key, but not
        // whether speech is enabled at the moment.
        store->setSpeechEnabledDefault(false);
        QVERIFY(!store->speechEnabledDefault());
        QVERIFY(store->speechEnabled());
        QCOMPARE(fixture.local(WSettingsFixture::key("speechEnabled")), QStringLiteral("0"));
    }

    // Without a dictionary every word would be marked: marking is off for
    // now, while the stored default keeps the user's choice.
    void spellErrorsNeedADictionary_data()
    {
        // The row without a speller is the counterpart: marking is held back only when there is a
        // speller that has no dictionary.
        QTest::addColumn<bool>("withSpeller");
        QTest::newRow("speller without dictionary") << true;
        QTest::newRow("no speller") << false;
    }
    void spellErrorsNeedADictionary()
    {
        QFETCH(bool, withSpeller);
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        WHunSpeller speller;
        // The speller is handed over before any store is made, so the stores of this row have it
        // from the start.
        if (withSpeller)
            fixture.services.speller = &speller;
        auto writer = fixture.make();
        WSettingsFixture::writeFirstRun(*writer);
        auto store = fixture.make();
        QVERIFY(store->readDefaults());
        QVERIFY(store->showSpellErrorsDefault());
        // Both rows read the same stored "on". With the speller the value in use is turned off,
        // without it the value follows the default.
        QCOMPARE(store->showSpellErrors(), !withSpeller);

        QSignalSpy spy(store.get(), &WSettingsAndDefaults::showSpellErrorsChanged);
        // An explicit request is obeyed in both rows, even with no dictionary. The signal comes
        // with each call, changed or not, hence a count of 2.
        store->setShowSpellErrors(true);
        store->setShowSpellErrors(true);
        QCOMPARE(spy.count(), 2);
        QVERIFY(store->showSpellErrors());
    }

    void sampledSpeechType()
    {
        WSettingsFixture fixture;
        QVERIFY(fixture.valid());
        auto store = fixture.make();
        QSignalSpy spy(store.get(), &WSettingsAndDefaults::sampledSpeechTypeChanged);

        store->setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(2));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(int(spy.at(0).at(0).value<WSettingsAndDefaults::SampledSpeechType>()), 2);
        // Choosing a sampled type also turns on speaking after each letter, which is off in a new
        // store; going back to none turns it off again.
        QVERIFY(store->speechAfterLetter());

        store->setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(2));
        // Here a repeated value is not announced, unlike with setShowSpellErrors, so receivers may
        // take this signal as a real change.
        QCOMPARE(spy.count(), 1);

        store->setSampledSpeechType(WSettingsAndDefaults::NoSampledSpeech);
        QCOMPARE(spy.count(), 2);
        QVERIFY(!store->speechAfterLetter());
        // The type in use has changed three times by now or been set again, but its default has
        // stayed where the constructor put it.
        QCOMPARE(store->sampledSpeechTypeDefault(), WSettingsAndDefaults::NoSampledSpeech);

        // Nothing records speech on this machine: the type in use reads as none.
        store->setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(3));
        QCOMPARE(int(store->sampledSpeechType()), 0);
    }

    // The store the program really uses belongs to the user event manager
    // and works on the application's settings.
    void userEventManagersStore()
    {
        WUserEventManager* manager = WUserEventManager::mgr();
        // A build without the manager skips this test, as there is no shared store to look at.
        if (!manager)
            QSKIP("no user event manager in this build");
        WSettingsAndDefaults& store = manager->settings();
        QVERIFY(parlancore::pcl && parlancore::pcl->hasSettings());
        WXmlSettings& settings = parlancore::pcl->settings();
        // Leftover keys have to go first: writing the first-run values keeps what is already
        // stored, so an old entry would survive and be read back in place of the expected one.
        settings.removeLocalKey(QStringLiteral("/defaults/userEventManager"));

        QSignalSpy mode(manager, &WUserEventManager::symbolisationModeChanged);
        QSignalSpy speech(manager, &WUserEventManager::speechOnOffChanged);
        WSettingsFixture::writeFirstRun(store);
        // The result is kept and checked only after the keys are removed. A failing QVERIFY
        // returns at once, and would otherwise leave the test's values in the application's
        // settings.
        const bool read = store.readDefaults();
        settings.removeLocalKey(QStringLiteral("/defaults/userEventManager"));
        QVERIFY(read);
        // Reading reports the symbolisation choice through the manager, with the first-run value
        // of 0.
        QCOMPARE(mode.count(), 1);
        QCOMPARE(mode.at(0).at(0).toInt(), 0);

        // No voice is in use here, so a language change leaves speech off,
        // announced through the manager.
        store.setLanguage(store.language());
        // Only a lower bound, as the test does not depend on how many announcements a language
        // change makes.
        QVERIFY(speech.count() >= 1);
        QVERIFY(!store.speechEnabled());
        QCOMPARE(manager->speechOnOff(), 0);

        // What other tests of this process may rely on goes back to the start.
        store.setSpeechEnabled(true);
        // The write flag is false, so only the field is put back and the removed keys stay
        // removed.
        store.setAllUserAccessDefault(true, false);
        store.setSymbolisationChoice(1);
        // The medium level is the one a new store starts with, and it replaces the large one read
        // from the first-run values.
        store.setCacheLevel(WSettingsAndDefaults::CacheMedium);
    }
};

PARLANCE_TEST(tst_WSettingsAndDefaults)
#include "tst_WSettingsAndDefaults.moc"
