/*
 * Triggers the "voice" action and checks that the voice picked in the chooser ends up both in the
 * user's settings and as the speech manager's current voice. A manager with three silent voices is
 * provided through the service registry, and a prepared answer works the chooser while the action
 * runs. The results are copied, and the setting and registrations put back, before anything is
 * compared.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "FunctionPod.h"
#include "PellixGuiApp.h"
#include "WActionDialogProviders.h"
#include "WFunctionalGroup.h"
#include "WGenericSapiVoice.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WUserEventManager.h"
#include "WVoiceChooser.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A silent English voice.
class ActionVoice : public WGenericSapiVoice
{
public:
    // The name is what the chooser's result is checked by, in the settings and on the current
    // voice.
    ActionVoice(WSpeechManager* manager, const QString& name) : WGenericSapiVoice(manager), m_name(name) {}
    int sapiVersion() const override { return 5; }
    QString name() const override { return m_name; }
    // The language has to suit the user's for the test to make sense, which is why the test is
    // skipped where that is not English.
    WCml::Language language() const override { return WCml::English_GENERIC; }
    bool say(const QString&, bool, bool) override { return true; }

private:
    QString m_name;
};

class ActionSpeech : public WSpeechManager
{
public:
    // The order of adding gives Anna row 0, Bert row 1 and Carl row 2. Anna is selected at first,
    // so ending on Carl proves a change.
    ActionSpeech()
    {
        for (const char* name : {"Anna", "Bert", "Carl"})
            addVoice(new ActionVoice(this, QString::fromLatin1(name)));
        selectVoice(QStringLiteral("Anna"));
    }
    bool initialise() override { return true; }
    void uninitialise() override {}
};
} // namespace

// The word processor's "voice" action, from its definition file through
// its connector and the user event manager to the chooser provided at
// start-up: the voice picked becomes the user's and the one speaking.
class tst_VoiceActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;

private slots:
    void initTestCase()
    {
        // Kept as a member because the main window manager is given a plain pointer to it, and it
        // must last through the tests of this class.
        m_window = std::make_unique<QMainWindow>();
        PellixGuiApp::app().createMainWindowManager(m_window.get());
        FunctionPod().createFunctionalGroups();
    }

    void voiceActionRunsTheChooser()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        QVERIFY(events);
        if (!WVoiceChooser::userLanguageName().startsWith(QLatin1String("English")))
            QSKIP("The user's language here is not English.");
        WFunctionalGroup* speech = FunctionPod::registeredGroup(QStringLiteral("speech"));
        QVERIFY(speech);
        QAction* voice = speech->findAction(QStringLiteral("voice"));
        QVERIFY(voice);
        ActionSpeech manager;
        // The registry now holds the address of a local object. No check stands between here and
        // the withdrawal, because a failing one returns at once and would leave that address
        // behind, along with the changed voice setting.
        WServiceRegistry::provide<WSpeechManager>(&manager);
        const QString before = events->settings().speechVoice();
        WActionDialogProviders::provideAll();
        bool shown = false;
        // Set up before the trigger, since the chooser is answered while trigger() is still
        // running. Index 2 is the third voice, Carl.
        const WModalAnswer<WVoiceChooser> answering([&shown](WVoiceChooser& chooser) {
            shown = true;
            chooser.voiceComboBox()->setCurrentIndex(2);
            chooser.okButton()->click();
        });
        QSignalSpy quitted(events, &WUserEventManager::dialogQuitted);
        // Enabled only while an environment is current and speech is on.
        voice->setEnabled(true);
        // A disabled QAction ignores trigger(), hence the enabling above. The results can be read
        // straight after the call.
        voice->trigger();
        WActionDialogProviders::withdrawAll();
        const QString chosen = events->settings().speechVoice();
        // An empty name stands for no current voice, so that case fails the comparison below and
        // does not crash.
        const QString speaking = manager.currentVoice() ? manager.currentVoice()->name() : QString();
        events->settings().setSpeechVoice(before);
        WServiceRegistry::withdraw<WSpeechManager>(&manager);
        QVERIFY(shown);
        QCOMPARE(chosen, QStringLiteral("Carl"));
        QCOMPARE(speaking, QStringLiteral("Carl"));
        // One run of the dialog must report its end exactly once.
        QCOMPARE(quitted.size(), 1);
    }
};

PARLANCE_TEST(tst_VoiceActions)
#include "tst_VoiceActions.moc"
