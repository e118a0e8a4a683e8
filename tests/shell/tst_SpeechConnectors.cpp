/*
 * Builds the speech action groups from their definition files and triggers their actions, with a
 * recording voice standing where the program's speech manager would be, so that spoken text can be
 * compared as strings. init() registers the window manager, the voice and the speech switches
 * before it creates the group, then announces an environment so that the actions become usable.
 * What the actions do shows up in the recorder's list, in the user's settings and in the actions'
 * own state. The event manager and its settings are shared with the rest of the program, so init()
 * saves what the tests alter and cleanup() writes it back.
 */
#include "WTestRegistry.h"
#include "WRecordingSpeech.h"

#include "PellixGuiApp.h"
#include "WAction.h"
#include "WActionDialogs.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WFunctionalGroup.h"
#include "WSampledSpeechConnector.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WShellTestFixture.h"
#include "WSpeechConnector.h"
#include "WSubdocument.h"
#include "WTextSpeechSwitches.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// The macro is a string literal joined to "/ui" at compile time, so the definition files are found
// in the source tree whatever the working directory is.
const QString speechUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

// Gives a non-null, constant pointer that is only good for being compared with null or with
// itself. It points at an int, so no code reached by these tests may look inside it.
WEnvironment* anEnvironment()
{
    static int token = 0;
    return reinterpret_cast<WEnvironment*>(&token);
}
} // namespace

// The "speech" and "sampledspeech" groups built from their definition
// files, triggered over a real document: speaking the sentence at the
// cursor or the highlight widened to whole words, repeating, the
// speak-after switches, the voice and speed dialogs; and the choices of
// recorded letter sounds by mode.
class tst_SpeechConnectors : public QObject
{
    Q_OBJECT

    WTestMainWindow* m_window = nullptr;
    // This and the window are raw pointers owned by the fixture: cleanup() deletes them by hand,
    // the manager before the window it was built on, and nulls them for the next run.
    WMainWindowManager* m_windows = nullptr;
    WUserEventManager* m_events = nullptr;
    std::unique_ptr<WRecordingSpeech> m_speech;
    std::unique_ptr<WTextSpeechSwitches> m_switches;
    std::unique_ptr<WSubdocument> m_doc;
    std::unique_ptr<WFunctionalGroup> m_group;
    // The values from here to the voice name are the shared settings as found, put back by
    // cleanup().
    int m_speechBefore = 0;
    bool m_letterBefore = false, m_wordBefore = false, m_sentenceBefore = false;
    QString m_voiceBefore;

    QAction* action(const char* name) const { return m_group->findAction(QString::fromLatin1(name)); }
    // Takes paragraph and character of the start, then of the end, all counted from 0 in the
    // fixture's document.
    WDocumentRange range(int p0, int c0, int p1, int c1) const
    {
        return WDocumentRange(WCursorPosition(m_doc.get(), p0, c0), WCursorPosition(m_doc.get(), p1, c1));
    }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists())
            QSKIP("Needs the GUI application object.");
        m_events = WUserEventManager::mgr();
        QVERIFY(m_events);
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        m_events->setInteractMode(WUserEventManager::TextMode);
        m_speechBefore = m_events->speechOnOff();
        // A reference is enough because the values are copied out at once, before any test changes
        // them.
        const WSettingsAndDefaults& settings = m_events->settings();
        m_letterBefore = settings.speechAfterLetter();
        m_wordBefore = settings.speechAfterWord();
        m_sentenceBefore = settings.speechAfterSentence();
        m_voiceBefore = settings.speechVoice();
        m_window = new WTestMainWindow;
        m_windows = new WMainWindowManager(m_window, nullptr);
        WServiceRegistry::provide<WMainWindowManager>(m_windows);
        // Two voices, so that a change from the first to the second can be seen.
        m_speech = std::make_unique<WRecordingSpeech>(QStringList{QStringLiteral("first"), QStringLiteral("second")});
        WServiceRegistry::provide<WSpeechManager>(m_speech.get());
        m_switches = std::make_unique<WTextSpeechSwitches>();
        // Asks the event manager at each call, so a test that turns speech off through
        // setSpeechOnOff() is noticed without replacing the switch.
        m_switches->speechOn = [this] { return m_events->speechOnOff() == 1; };
        // The three speak-after switches answer no throughout, so typing the sample text below is
        // not spoken and the recorder holds only what an action asked for.
        m_switches->afterLetter = [] { return false; };
        m_switches->afterWord = [] { return false; };
        m_switches->afterSentence = [] { return false; };
        m_switches->designMode = [] { return false; };
        WServiceRegistry::provide<WTextSpeechSwitches>(m_switches.get());
        m_events->setSpeechOnOff(1);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("The cat sat. A dog ran."));
        // Inside "The", so the sentence at the cursor is the first of the two.
        m_doc->placeCursor(0, 2);
        // Created after the services are registered, so that the connector can find them from the
        // start.
        m_group = std::make_unique<WFunctionalGroup>(QStringLiteral("speech"), new nsConnectors::WSpeechConnector,
                                                     m_window, speechUiFolder);
        // Sent once the group exists, for a signal emitted earlier would have had no connector
        // listening.
        emit m_windows->environmentActivated(anEnvironment());
    }
    void cleanup()
    {
        // The group goes first, while the window, the voice and the switches that its connector
        // works with are still there.
        m_group.reset();
        // An empty range takes the highlight off before the document is destroyed.
        if (m_doc)
            m_doc->setHighlightedRange(WDocumentRange());
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        m_doc.reset();
        // Each service is withdrawn before its object is destroyed, so the registry is never left
        // with a dangling pointer.
        WServiceRegistry::withdraw<WTextSpeechSwitches>(m_switches.get());
        m_switches.reset();
        WServiceRegistry::withdraw<WSpeechManager>(m_speech.get());
        m_speech.reset();
        // Withdrawn after every test, though only two provide a dialog: those handlers capture
        // local variables by reference, which are gone once the test function has returned.
        WActionDialogs::withdraw(QStringLiteral("voiceChooser"));
        WActionDialogs::withdraw(QStringLiteral("voiceSpeed"));
        // Null when init() skipped before fetching the manager; nothing was saved then, so nothing
        // is written back.
        if (m_events) {
            m_events->setSpeechOnOff(m_speechBefore);
            m_events->setSpeakAfterLetter(m_letterBefore);
            m_events->setSpeakAfterWord(m_wordBefore);
            m_events->setSpeakAfterSentence(m_sentenceBefore);
            m_events->settings().setSpeechVoice(m_voiceBefore);
        }
        WServiceRegistry::withdraw<WMainWindowManager>(m_windows);
        delete m_windows;
        m_windows = nullptr;
        delete m_window;
        m_window = nullptr;
    }

    // "Speak now" says the sentence at the cursor, "Repeat" says it again.
    void speakNowAndRepeat()
    {
        action("speechSpeakNow")->trigger();
        WRecordingSpeech::drain();
        // The sentence is spoken with the space that follows its period, and "A dog ran." is left
        // out.
        QCOMPARE(m_speech->said, QStringList{QStringLiteral("The cat sat. ")});
        action("speechRepeat")->trigger();
        WRecordingSpeech::drain();
        QCOMPARE(m_speech->said, QStringList({QStringLiteral("The cat sat. "), QStringLiteral("The cat sat. ")}));
        // Nothing is said again while the voice is still speaking.
        m_speech->voiceIsSpeaking(true);
        action("speechRepeat")->trigger();
        WRecordingSpeech::drain();
        m_speech->voiceIsSpeaking(false);
        // Still the two utterances from before: the request made while the voice was busy was
        // dropped, not queued for later.
        QCOMPARE(m_speech->said.size(), 2);
    }

    // With a highlight over parts of words, those words are said whole and
    // the highlight widens to them; "Repeat" then says the same words.
    void aHighlightIsSpokenInWholeWords_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::newRow("speak now") << "speechSpeakNow";
        QTest::newRow("speak sentence") << "speakSentence";
    }
    void aHighlightIsSpokenInWholeWords()
    {
        QFETCH(QString, actionName);
        // From inside "cat" to inside "sat".
        m_doc->setHighlightedRange(range(0, 5, 0, 9));
        // In "The cat sat.", "cat" covers 4 to 7 and "sat" 8 to 11, so the highlight from 5 to 9
        // begins and ends within a word.
        QVERIFY(m_doc->isHighlight());
        m_group->findAction(actionName)->trigger();
        WRecordingSpeech::drain();
        QCOMPARE(m_speech->said.size(), 1);
        // Only the beginning is compared, so the spoken text may carry on with the period or a
        // space after "sat".
        QVERIFY2(m_speech->said.first().startsWith(QStringLiteral("cat sat")), qPrintable(m_speech->said.first()));
        // normalised() puts the earlier end first, so start() and end() can be checked whichever
        // way the highlight runs.
        const WDocumentRange widened = m_doc->synchroniser()->documentRange().normalised();
        // Position 4 is the "c" of "cat", one character before the highlight began.
        QCOMPARE(widened.start(), WCursorPosition(m_doc.get(), 0, 4));
        // 11 is the place just after "sat"; a larger value is accepted, since the widened range
        // may take in what follows the word.
        QVERIFY(widened.end().cursorParaIndex() >= 11);
        action("speechRepeat")->trigger();
        WRecordingSpeech::drain();
        QCOMPARE(m_speech->said.size(), 2);
        QCOMPARE(m_speech->said.last(), m_speech->said.first());
    }

    // Speaking, the voice and the speed need an environment and speech on;
    // speaking a sentence on request keeps its state.
    void speakingNeedsAnEnvironmentAndSpeechOn_data()
    {
        QTest::addColumn<bool>("environment");
        QTest::addColumn<int>("speech");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("environment, speech on") << true << 1 << true;
        QTest::newRow("environment, speech off") << true << 0 << false;
        QTest::newRow("no environment, speech on") << false << 1 << false;
    }
    void speakingNeedsAnEnvironmentAndSpeechOn()
    {
        QFETCH(bool, environment);
        QFETCH(int, speech);
        QFETCH(bool, enabled);
        // Turned off by hand to see whether the activation and speech changes below turn it on
        // again; they must leave it alone.
        action("speakSentence")->setEnabled(false);
        // A null environment is how the window manager reports that none is active.
        emit m_windows->environmentActivated(environment ? anEnvironment() : nullptr);
        m_events->setSpeechOnOff(speech);
        for (const char* name : {"speechSpeakNow", "speechRepeat", "voice", "speechSpeed"})
            QVERIFY2(action(name)->isEnabled() == enabled, name);
        QVERIFY(!action("speakSentence")->isEnabled());
        // The program's own speech engine may take the voice actions.
        qobject_cast<nsConnectors::WSpeechConnector*>(m_group->connector())->sapi4Used(true);
        // Checked in all three rows, so the two actions become available even with speech off or
        // with no environment.
        QVERIFY(action("voice")->isEnabled() && action("speechSpeed")->isEnabled());
    }

    // The speak-after switches set the user's settings, show them, and
    // are offered in use mode only.
    void speakAfterSwitches()
    {
        // A reference to the live settings, so the checks below see each change without fetching
        // them again.
        const WSettingsAndDefaults& settings = m_events->settings();
        m_events->setSpeakAfterLetter(false);
        m_events->setSpeakAfterWord(false);
        // The three switches start in different states on purpose: "word" is off, so its trigger
        // turns it on, and "sentence" is on, so its trigger turns it off.
        m_events->setSpeakAfterSentence(true);
        QVERIFY(!action("speechAfterLetter")->isChecked());
        QVERIFY(action("speechAfterSentence")->isChecked());
        action("speechAfterWord")->trigger();
        QVERIFY(settings.speechAfterWord());
        QVERIFY(action("speechAfterWord")->isChecked());
        action("speechAfterSentence")->trigger();
        QVERIFY(!settings.speechAfterSentence());
        // The other direction: the setting changes without the action being used, and the check
        // mark has to follow.
        m_events->setSpeakAfterLetter(true);
        QVERIFY(action("speechAfterLetter")->isChecked());

        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        for (const char* name : {"speechAfterLetter", "speechAfterWord", "speechAfterSentence"})
            QVERIFY2(!action(name)->isEnabled(), name);
        // Going back to use mode must enable all three again, not just keep design mode from
        // failing.
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        for (const char* name : {"speechAfterLetter", "speechAfterWord", "speechAfterSentence"})
            QVERIFY2(action(name)->isEnabled(), name);
    }

    // "Voice" stores and selects the chosen voice; cancelled, nothing
    // changes. Either way the user event manager hears once that a dialog
    // was quit.
    void voiceChoice_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("current");
        QTest::newRow("accepted") << true << "second";
        QTest::newRow("cancelled") << false << "first";
    }
    void voiceChoice()
    {
        QFETCH(bool, accept);
        QFETCH(QString, current);
        // Starts from the first voice in both rows, so "second" afterwards can only come from the
        // accepted dialog.
        m_events->settings().setSpeechVoice(QStringLiteral("first"));
        QString offered;
        // Stands in for the dialog. It notes the voice it was handed and writes "second" into the
        // values even when it reports a cancel, so the cancelled row proves that the return value
        // decides and the changed values are then ignored.
        WActionDialogs::provide(QStringLiteral("voiceChooser"), [&](QWidget*, QVariantMap& values) {
            offered = values.value(QStringLiteral("voice")).toString();
            values.insert(QStringLiteral("voice"), QStringLiteral("second"));
            return accept;
        });
        QSignalSpy quitted(m_events, &WUserEventManager::dialogQuitted);
        action("voice")->trigger();
        QCOMPARE(offered, QStringLiteral("first"));
        // The voice in use and the stored setting are compared separately, because accepting has
        // to change both and cancelling neither.
        QCOMPARE(m_speech->currentName(), current);
        QCOMPARE(m_events->settings().speechVoice(), current);
        QCOMPARE(quitted.size(), 1);
    }

    // Trying voices in the speed dialog leaves the configured voice
    // current afterwards.
    void speedDialogKeepsTheConfiguredVoice()
    {
        m_events->settings().setSpeechVoice(QStringLiteral("first"));
        bool ran = false;
        // Stands in for the speed dialog: it notes whether it was handed the configured voice,
        // then switches the speech manager to the second voice and leaves it there, as a user
        // trying voices would.
        WActionDialogs::provide(QStringLiteral("voiceSpeed"), [&](QWidget*, QVariantMap& values) {
            ran = values.value(QStringLiteral("voice")).toString() == QLatin1String("first");
            m_speech->selectVoice(m_speech->voices.at(1));
            return true;
        });
        QSignalSpy quitted(m_events, &WUserEventManager::dialogQuitted);
        action("speechSpeed")->trigger();
        QVERIFY(ran);
        // The dialog was accepted and still the voice is back to "first": what was tried inside it
        // does not become the choice.
        QCOMPARE(m_speech->currentName(), QStringLiteral("first"));
        QCOMPARE(quitted.size(), 1);
    }

    // The recorded letter sounds: one exclusive choice; in design mode only
    // "none" shows and the others are disabled; without recordings for the
    // language the vowel sounds are disabled; choosing the speech engine
    // stores its type, which switches speaking each letter on.
    void sampledSpeechChoices()
    {
        WSettingsAndDefaults& settings = m_events->settings();
        // Set before the group is built, so that the group has to pick up the stored type, for
        // which "none" must be checked below.
        settings.setSampledSpeechType(WSettingsAndDefaults::SampledSpeechType(0));
        m_events->setSpeakAfterLetter(false);
        // A second group beside the fixture's own, local to this test, so it is destroyed before
        // cleanup() deletes the window it was given.
        WFunctionalGroup group(QStringLiteral("sampledspeech"), new nsConnectors::WSampledSpeechConnector, m_window,
                               speechUiFolder);
        QAction* none = group.findAction(QStringLiteral("speechNoSpeech"));
        QAction* longVowel = group.findAction(QStringLiteral("speechLongVowel"));
        QAction* shortVowel = group.findAction(QStringLiteral("speechShortVowel"));
        QAction* engine = group.findAction(QStringLiteral("speechUseSpeechAPI"));
        // Sharing one action group is what makes the choices exclude one another; an action left
        // without a group would fail here too.
        QVERIFY(none->actionGroup() && none->actionGroup() == engine->actionGroup());
        QVERIFY(none->actionGroup()->isExclusive());
        QVERIFY(none->isChecked());
        QVERIFY(engine->isEnabled());
        // Whether recordings are found depends on the language and on what is installed, so the
        // expected state is asked for and not fixed in the test.
        const bool recorded = m_events->sampledSpeechAvailable(settings.language());
        QCOMPARE(longVowel->isEnabled(), recorded);
        QCOMPARE(shortVowel->isEnabled(), recorded);

        engine->trigger();
        // Speaking after each letter was turned off at the start, so only choosing the engine can
        // have turned it on.
        QVERIFY(settings.speechAfterLetter());
        none->trigger();
        QVERIFY(!settings.speechAfterLetter());

        PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
        // "None" was already the choice before the mode changed, so this shows that design mode
        // leaves it checked.
        QVERIFY(none->isChecked());
        for (QAction* a : {longVowel, shortVowel, engine})
            QVERIFY(!a->isEnabled());
        PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
        // Only the engine is checked on return, as the vowel sounds would again depend on the
        // recordings.
        QVERIFY(engine->isEnabled());
    }
};

PARLANCE_TEST(tst_SpeechConnectors)
#include "tst_SpeechConnectors.moc"
