/*
 * Checks the application object's user event manager: its first state, its modes and switches, and
 * how changes in its settings reach the resource cache and the wordlist keeper. Manager, settings
 * and application live on from test to test, so startingState() is declared first, before another
 * test changes anything, and later tests set what they need themselves. Results are read right
 * after a call, since the effects arrive before it returns; where clients go away later,
 * QTRY_COMPARE waits for them.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WDirectoryProvider.h"
#include "WHelpModule.h"
#include "WListKeeper.h"
#include "WResourceCache.h"
#include "WWordlistStoreClient.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

// The user event manager the GUI application object made: its starting
// state and the small actions that need no document.
class tst_WUserEventManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void startingState();
    void interactModeChangesAreAnnounced();
    void allUsersAccessToggles();
    void speechOnOff();
    void noSampledSpeechWithoutItsFolder_data();
    void noSampledSpeechWithoutItsFolder();
    void languageWithoutRecommendedVoiceKeepsTheVoice();
    void cacheLevelReachesTheResourceCache();
    void lexicalWordlistFollowsOnlyUnderFullSymbolisation_data();
    void lexicalWordlistFollowsOnlyUnderFullSymbolisation();

private:
    WUserEventManager* m_events = nullptr;
};

void tst_WUserEventManager::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
}

void tst_WUserEventManager::startingState()
{
    QCOMPARE(m_events->parent(), static_cast<QObject*>(&PellixGuiApp::app()));
    QVERIFY(m_events->textMode());
    QVERIFY(!m_events->arrowMode());
    QVERIFY(m_events->drawGrid());
    QVERIFY(m_events->allowDrawableRotation());
    QVERIFY(!m_events->enforceDrawableMinimumSizes());
    QVERIFY(!m_events->restrictedDesktops());
    QVERIFY(!m_events->switchAccess());
    QVERIFY(m_events->helpModule());
    QCOMPARE(m_events->helpModule()->parent(), static_cast<QObject*>(m_events));
    QVERIFY(m_events->recoveryFileBase().endsWith(QCoreApplication::applicationName() + QStringLiteral(".recovery")));
    // ".recovery" has 9 characters, so a longer path proves that something stands before the
    // application name: for a name of 6 letters the size must be over 15.
    QVERIFY(m_events->recoveryFileBase().size() > QCoreApplication::applicationName().size() + 9);
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // Half a percent of the height of the whole virtual desktop, cut to a whole number: a height
    // of 1080 gives 5.4 and so 5.
    QCOMPARE(m_events->nudgeAmount(), int(screen->virtualGeometry().height() * 0.005));
    QCOMPARE(m_events->property("interactMode").value<WUserEventManager::InteractMode>(), WUserEventManager::TextMode);
}

void tst_WUserEventManager::interactModeChangesAreAnnounced()
{
    QSignalSpy changed(m_events, &WUserEventManager::interactModeChanged);
    // Setting the mode that already holds is no change and sends nothing, unlike the repeated off
    // in speechOnOff(), which is announced.
    m_events->setInteractMode(WUserEventManager::TextMode);
    QCOMPARE(changed.count(), 0);
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<WUserEventManager::InteractMode>(), WUserEventManager::ArrowMode);
    QVERIFY(m_events->arrowMode());
    m_events->setInteractMode(WUserEventManager::ArrowMode);
    QCOMPARE(changed.count(), 1);
    m_events->setInteractMode(WUserEventManager::TextMode);
    QCOMPARE(changed.count(), 2);
}

void tst_WUserEventManager::allUsersAccessToggles()
{
    WSettingsAndDefaults& defaults = m_events->settings();
    const bool before = defaults.hasAllUserAccess();
    QSignalSpy changed(m_events, &WUserEventManager::allowAccessChanged);
    WXmlSettings& settings = PellixGuiApp::app().settings();

    m_events->toggleAllowAccess();
    QCOMPARE(defaults.hasAllUserAccess(), !before);
    // readValue() is relative to the key set here. The settings object is shared, so the key is
    // set again before the second read instead of relying on the toggle to leave it alone.
    settings.setKey(QStringLiteral("/defaults/userEventManager"));
    QCOMPARE(settings.readValue(QStringLiteral("hasAccess")), QString::number(int(!before)));
    // Access for all users needs both the setting and the folders' consent.
    if (!before)
        QCOMPARE(m_events->hasAllUserAccess(), PellixGuiApp::app().directoryProvider()->hasAllUserAccess());
    else
        QVERIFY(!m_events->hasAllUserAccess());

    m_events->toggleAllowAccess();
    QCOMPARE(defaults.hasAllUserAccess(), before);
    settings.setKey(QStringLiteral("/defaults/userEventManager"));
    QCOMPARE(settings.readValue(QStringLiteral("hasAccess")), QString::number(int(before)));
    // Each toggle sends the new value: starting from false, the two signals carry true and then
    // false.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toBool(), !before);
    QCOMPARE(changed.at(1).at(0).toBool(), before);
}

void tst_WUserEventManager::speechOnOff()
{
    QSignalSpy changed(m_events, &WUserEventManager::speechOnOffChanged);
    m_events->setSpeechOnOff(0);
    QCOMPARE(m_events->speechOnOff(), 0);
    QVERIFY(!m_events->settings().speechEnabled());
    // Only 1 means on.
    m_events->setSpeechOnOff(2);
    QCOMPARE(m_events->speechOnOff(), 0);
    m_events->setSpeechOnOff(1);
    QCOMPARE(m_events->speechOnOff(), 1);
    QVERIFY(m_events->settings().speechEnabled());
    // Three calls, three signals: the 2 is announced as well, although speech was off before and
    // stayed off.
    QCOMPARE(changed.count(), 3);
}

void tst_WUserEventManager::noSampledSpeechWithoutItsFolder_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("all") << int(WCml::ALL);
    QTest::newRow("English_UK") << int(WCml::English_UK);
    QTest::newRow("French") << int(WCml::French);
}

void tst_WUserEventManager::noSampledSpeechWithoutItsFolder()
{
    QFETCH(int, language);
    // No folder of recordings is configured for the tests' programs.
    QVERIFY(PellixGuiApp::app().directoryProvider()->path(WDir::SampledSpeechResources).isEmpty());
    QVERIFY(!m_events->sampledSpeechAvailable(WCml::Language(language)));
}

void tst_WUserEventManager::languageWithoutRecommendedVoiceKeepsTheVoice()
{
    WSettingsAndDefaults& defaults = m_events->settings();
    defaults.setSpeechVoice(QStringLiteral("Somebody"));
    // The signal is sent from here without changing the stored language, which runs the receivers
    // of a language change and nothing else. The voice set above must survive, as no recommended
    // one replaces it.
    emit defaults.languageChanged(int(WCml::French));
    QCOMPARE(defaults.speechVoice(), QStringLiteral("Somebody"));
    QCOMPARE(m_events->currentSpeechLanguage(), WCml::UNKNOWN);
}

void tst_WUserEventManager::cacheLevelReachesTheResourceCache()
{
    PellixGuiApp& app = PellixGuiApp::app();
    // The resource cache is asked for after startup, and the application may have been started
    // already, so startup() is called just when it is still due.
    if (!app.startupDone())
        app.startup();
    QVERIFY(app.resourceCache());
    WSettingsAndDefaults& defaults = m_events->settings();
    defaults.setCacheLevel(WSettingsAndDefaults::CacheSize(8));
    QVERIFY(defaults.kbCacheSize() > 0);
    QCOMPARE(app.resourceCache()->cacheSizeInK(), defaults.kbCacheSize());
    // A second, different level shows that the cache follows a change and did not merely start out
    // with the same size.
    defaults.setCacheLevel(WSettingsAndDefaults::CacheSize(1));
    QCOMPARE(app.resourceCache()->cacheSizeInK(), defaults.kbCacheSize());
}

void tst_WUserEventManager::lexicalWordlistFollowsOnlyUnderFullSymbolisation_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("listings");
    // The test makes two switches, language and symbol set; each starts one listing under choice 1
    // and none under choice 0.
    QTest::newRow("full symbolisation") << 1 << 2;
    QTest::newRow("wordlists only") << 0 << 0;
}

void tst_WUserEventManager::lexicalWordlistFollowsOnlyUnderFullSymbolisation()
{
    QFETCH(int, choice);
    QFETCH(int, listings);
    PellixGuiApp& app = PellixGuiApp::app();
    if (!app.startupDone())
        app.startup();
    WListKeeper* keeper = app.listKeeper();
    QVERIFY(keeper);
    WSettingsAndDefaults& defaults = m_events->settings();
    defaults.setSymbolisationChoice(choice);
    // Every switch of the lexical wordlist lists the wordlists anew through
    // a client of the keeper's own.
    const auto clients = [keeper] { return keeper->findChildren<WWordlistStoreClient*>().size(); };
    // Clients left from before would be counted too, so the event loop runs until they are gone.
    QTRY_COMPARE(clients(), 0);
    const WCml::Language language = defaults.language();
    // Picks a value that differs from the current one, so that there is a real change: French
    // turns into Danish, any other language into French. The symbol set is swapped the same way.
    defaults.setLanguage(language == WCml::French ? WCml::Danish : WCml::French);
    defaults.setSymbolSet(defaults.symbolSet() == WConcept::VOV2 ? WConcept::Pelpavix : WConcept::VOV2);
    // Compared without going back to the event loop, so both clients are still there to be
    // counted.
    QCOMPARE(clients(), listings);
    defaults.setLanguage(language);
    QTRY_COMPARE(clients(), 0);
}

PARLANCE_TEST(tst_WUserEventManager)
#include "tst_WUserEventManager.moc"
