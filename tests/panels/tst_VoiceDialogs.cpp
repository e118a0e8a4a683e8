/*
 * Drives the voice chooser and the voice speed dialog against a speech manager whose voices record
 * their text instead of speaking it. Every case starts with a new settings object and a new
 * manager that has Anna selected. The manager goes into the service registry before a dialog is
 * built, because the dialogs are given a voice name but no manager. Some cases click and then look
 * at the manager, the recorded texts and the settings; others write settings first and look at
 * what the slider shows.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "WGenericSapiVoice.h"
#include "WServiceRegistry.h"
#include "WSpeechManager.h"
#include "WVoiceChooser.h"
#include "WVoiceSpeed.h"
#include "WXmlSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// A silent voice of a given language that writes down what it is told.
class VoiceDialogVoice : public WGenericSapiVoice
{
public:
    VoiceDialogVoice(WSpeechManager* manager, const QString& name, WCml::Language language, QStringList* said)
        : WGenericSapiVoice(manager), m_name(name), m_language(language), m_said(said)
    {
    }
    int sapiVersion() const override { return 5; }
    QString name() const override { return m_name; }
    WCml::Language language() const override { return m_language; }
    // The speed is read at the moment of speaking, so a record such as "Anna@45: ..." shows that
    // 45 had reached the voice before the text did. The two flags are ignored.
    bool say(const QString& text, bool, bool) override
    {
        *m_said << QStringLiteral("%1@%2: %3").arg(m_name).arg(speed()).arg(text);
        return true;
    }

private:
    QString m_name;
    WCml::Language m_language;
    // Borrowed from the manager that creates the voice: its voices all append to one list, in the
    // order they speak.
    QStringList* m_said;
};

// Three English voices and a German one, with the saved speeds in a
// settings file of the test's own.
class VoiceDialogSpeech : public WSpeechManager
{
public:
    // With english false the loop adds nothing and Dora is the only voice, which is how a case
    // gets a manager with no voice for an English user.
    explicit VoiceDialogSpeech(WXmlSettings* settings, bool english = true)
    {
        setSettings(settings);
        for (const char* name : {"Anna", "Bert", "Carl"})
            if (english)
                addVoice(new VoiceDialogVoice(this, QString::fromLatin1(name), WCml::English_GENERIC, &said));
        addVoice(new VoiceDialogVoice(this, QStringLiteral("Dora"), WCml::German, &said));
    }
    bool initialise() override { return true; }
    void uninitialise() override {}
    // An empty name stands for no current voice, so a comparison fails with a readable message
    // instead of dereferencing null.
    QString currentName() const { return currentVoice() ? currentVoice()->name() : QString(); }
    QStringList said;
};

} // namespace

// The voice chooser and the voice speed dialog over a speech manager of
// four voices: which voices are offered, what OK, Test and Save do to the
// speech manager and to the saved speeds the voices read when selected.
class tst_VoiceDialogs : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before the manager, which is given a bare pointer to it: members are destroyed in
    // reverse order, so the manager goes first here just as it does in cleanup().
    std::unique_ptr<WXmlSettings> m_settings;
    std::unique_ptr<VoiceDialogSpeech> m_speech;
    // Set anew in init(). Cases that expect particular rows in the voice box skip themselves when
    // it is false, since the box offers voices of the user's language.
    bool m_english = true;

    // With PARLANCE_SCREENSHOT_DIR set, a picture of the dialog goes there.
    static void shoot(QWidget* dialog, const QString& name)
    {
        const QString dir = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        dialog->show();
        dialog->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        // Hidden again before the case goes on. The clicks that follow still work, because click()
        // acts on an enabled button whether or not it is visible.
        dialog->hide();
    }

    // Keeps the order of the box, so comparing the result checks the order of the voices as well
    // as their names.
    QStringList offered(const QComboBox* box) const
    {
        QStringList names;
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    }

private slots:
    void init()
    {
        // The folder lives as long as the test object, so speeds saved by one case would otherwise
        // be read by the next.
        QFile::remove(m_dir.filePath("l.xml"));
        m_settings = std::make_unique<WXmlSettings>(m_dir.filePath("l.xml"), m_dir.filePath("g.xml"),
                                                    m_dir.filePath("c.xml"), QStringLiteral("Quillpage"));
        m_speech = std::make_unique<VoiceDialogSpeech>(m_settings.get());
        WServiceRegistry::provide<WSpeechManager>(m_speech.get());
        // A known starting point: cases that check the manager's voice afterwards can tell a
        // change from no change.
        m_speech->selectVoice(QStringLiteral("Anna"));
        m_english = WVoiceChooser::userLanguageName().startsWith(QLatin1String("English"));
    }
    // Takes down in the reverse order of init(): the registry lets go of the manager before it is
    // deleted, and the manager is deleted before the settings it points to.
    void cleanup()
    {
        WServiceRegistry::withdraw<WSpeechManager>(m_speech.get());
        m_speech.reset();
        m_settings.reset();
    }

    void chooserOffersTheLanguagesVoicesAndReturnsTheChoice()
    {
        if (!m_english)
            QSKIP("The user's language here is not English.");
        WVoiceChooser chooser(QStringLiteral("Bert"));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("Choose a speech voice"));
        // Dora is in the manager too but must be missing here, since she speaks German.
        QCOMPARE(offered(chooser.voiceComboBox()), QStringList({"Anna", "Bert", "Carl"}));
        QCOMPARE(chooser.voiceComboBox()->currentText(), QStringLiteral("Bert"));
        QVERIFY(chooser.okButton()->isEnabled());
        shoot(&chooser, QStringLiteral("voicechooser"));
        chooser.voiceComboBox()->setCurrentIndex(2);
        // Moving the box to Carl is not yet a choice: chosenVoice() still gives the starting voice
        // and takes over the box's row only when OK is clicked.
        QCOMPARE(chooser.chosenVoice(), QStringLiteral("Bert"));
        chooser.okButton()->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.chosenVoice(), QStringLiteral("Carl"));
        // Choosing is the caller's business: the speech manager is untouched.
        QCOMPARE(m_speech->currentName(), QStringLiteral("Anna"));
    }

    // Needs no language check, because the expected result is the starting voice whatever the box
    // offers.
    void chooserCancelKeepsTheStartingVoice()
    {
        WVoiceChooser chooser(QStringLiteral("Bert"));
        chooser.voiceComboBox()->setCurrentIndex(0);
        chooser.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(chooser.chosenVoice(), QStringLiteral("Bert"));
    }

    void withoutVoicesNothingCanBeChosenOrSet()
    {
        if (!m_english)
            QSKIP("The user's language here is not English.");
        // A manager without a voice of the language: only the German one.
        VoiceDialogSpeech german(m_settings.get(), false);
        // Provided while the manager from init() is still registered; the empty box below shows
        // that the dialogs use this later one.
        WServiceRegistry::provide<WSpeechManager>(&german);
        WVoiceChooser chooser(QStringLiteral("Anna"));
        QCOMPARE(chooser.voiceComboBox()->count(), 0);
        QVERIFY(!chooser.okButton()->isEnabled());
        WVoiceSpeed speed(QStringLiteral("Anna"));
        QVERIFY(!speed.testButton()->isEnabled());
        QVERIFY(!speed.saveButton()->isEnabled());
        QVERIFY(!speed.groupBox()->isEnabled());
        // The registry holds a pointer to a local object, so it is withdrawn before the case ends
        // and cleanup() finds only the manager it provided itself.
        WServiceRegistry::withdraw<WSpeechManager>(&german);
    }

    // A special tooltip needs both a matching voice and the Swedish locale, each compared without
    // regard to case and the voice by a part of its name. If either does not match, as with Alva
    // under English or Anna under Swedish, the voice's name comes back unchanged.
    void tooltips_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("Alva, Swedish") << "ScanSoft Alva_Full_22kHz" << "Swedish" << "Alva svensk";
        QTest::newRow("Alva, any case") << "scansoft ALVA" << "swedish" << "Alva svensk";
        QTest::newRow("Serena, Swedish") << "ScanSoft Serena_Full_22kHz" << "Swedish" << "Serena engelsk";
        QTest::newRow("Alva, English") << "ScanSoft Alva_Full_22kHz" << "English" << "ScanSoft Alva_Full_22kHz";
        QTest::newRow("other, Swedish") << "Anna" << "Swedish" << "Anna";
        QTest::newRow("no locale") << "ScanSoft Serena" << "" << "ScanSoft Serena";
    }
    void tooltips()
    {
        QFETCH(QString, voice);
        QFETCH(QString, locale);
        QFETCH(QString, tooltip);
        QCOMPARE(WVoiceChooser::tooltipFor(voice, locale), tooltip);
    }

    void speedStartsAtTheSavedSpeedOrTheManagers_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("shown");
        QTest::newRow("nothing saved: the manager's") << "" << 28;
        QTest::newRow("saved") << "71" << 71;
        QTest::newRow("saved as no number: the manager's") << "quick" << 28;
    }
    void speedStartsAtTheSavedSpeedOrTheManagers()
    {
        QFETCH(QString, saved);
        QFETCH(int, shown);
        // Carl's entry is there in every row and comes first, so a lookup that took the first
        // entry without comparing names would show 5.
        m_settings->writeLocalValue("/speech/voices/custom0/name", "Carl");
        m_settings->writeLocalValue("/speech/voices/custom0/speed", "5");
        if (!saved.isEmpty()) {
            m_settings->writeLocalValue("/speech/voices/custom1/name", "Anna");
            m_settings->writeLocalValue("/speech/voices/custom1/speed", saved);
        }
        // Anna was selected in init(), before her entry was written. That the manager ends at 71
        // in the "saved" row therefore shows that opening the dialog brings the saved speed into
        // the manager.
        WVoiceSpeed dialog(QStringLiteral("Anna"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Set voice speed"));
        shoot(&dialog, QStringLiteral("voicespeed"));
        QCOMPARE(dialog.speedSlider()->minimum(), 0);
        QCOMPARE(dialog.speedSlider()->maximum(), 100);
        QCOMPARE(dialog.speedSlider()->value(), shown);
        QCOMPARE(dialog.speed(), shown);
        QCOMPARE(m_speech->getSpeed(), shown);
    }

    void sliderIsSilentUntilTestAndOkAppliesWithoutSaving()
    {
        WVoiceSpeed dialog(QStringLiteral("Anna"));
        dialog.speedSlider()->setValue(60);
        QCOMPARE(dialog.speed(), 60);
        // The slider changes only the dialog's own speed(): it says 60 while the manager keeps its
        // 28.
        QCOMPARE(m_speech->getSpeed(), 28);
        QVERIFY(m_speech->said.isEmpty());
        dialog.speedSlider()->setValue(45);
        dialog.testButton()->click();
        QCOMPARE(m_speech->said, QStringList{"Anna@45: " + WVoiceSpeed::testSentence()});
        QCOMPARE(WVoiceSpeed::testSentence(), QStringLiteral("This is a short message to test the speed of speech"));
        dialog.speedSlider()->setValue(80);
        // Test applied 45 before it spoke. The later move to 80 stays in the dialog until OK is
        // clicked, so the manager still has 45.
        QCOMPARE(m_speech->getSpeed(), 45);
        dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(m_speech->getSpeed(), 80);
        // OK changed the running manager only; an entry here would mean that it had also saved the
        // speed.
        QVERIFY(m_settings->enumKeys("/speech/voices").isEmpty());
    }

    void changingTheVoiceShowsItsSpeed()
    {
        if (!m_english)
            QSKIP("The user's language here is not English.");
        m_settings->writeLocalValue("/speech/voices/custom0/name", "Bert");
        m_settings->writeLocalValue("/speech/voices/custom0/speed", "90");
        WVoiceSpeed dialog(QStringLiteral("Anna"));
        dialog.speedSlider()->setValue(50);
        // Setting the index from code does not emit textActivated, which Qt sends only when the
        // user picks a row, so the signal is emitted by hand.
        dialog.voiceComboBox()->setCurrentIndex(1);
        emit dialog.voiceComboBox()->textActivated(QStringLiteral("Bert"));
        QCOMPARE(dialog.voice(), QStringLiteral("Bert"));
        QCOMPARE(m_speech->currentName(), QStringLiteral("Bert"));
        QCOMPARE(dialog.speedSlider()->value(), 90);
        QCOMPARE(m_speech->getSpeed(), 90);
        // The box still stands at Bert: the dialog follows the text that comes with the signal.
        emit dialog.voiceComboBox()->textActivated(QStringLiteral("Carl"));
        QCOMPARE(m_speech->currentName(), QStringLiteral("Carl"));
        // Carl has no entry, so the slider goes back to the manager's 28 and does not keep Bert's
        // 90.
        QCOMPARE(dialog.speedSlider()->value(), 28);
    }

    // Saving makes an entry "custom" + the number of entries the first
    // time, and overwrites that entry's speed after; the voice reads it
    // back when selected. Cancel writes nothing.
    void saveWritesTheEntryTheVoiceReads()
    {
        // Two entries exist beforehand, custom0 and custom1, so the first save for Anna has to
        // become custom2.
        m_settings->writeLocalValue("/speech/voices/custom0/name", "Bert");
        m_settings->writeLocalValue("/speech/voices/custom0/speed", "90");
        m_settings->writeLocalValue("/speech/voices/custom1/name", "");
        // Parks the settings at an unrelated key; the check further down makes sure that saving
        // puts this position back.
        m_settings->setKey(QStringLiteral("/somewhere/else"));
        WVoiceSpeed dialog(QStringLiteral("Anna"));
        dialog.speedSlider()->setValue(64);
        QString asked;
        runAnswering<QMessageBox>([&] { dialog.saveButton()->click(); }, pressButton(QMessageBox::Cancel, &asked));
        QCOMPARE(asked, QStringLiteral("Are you sure you want to save these voice speed settings as your defaults?"));
        QCOMPARE(m_settings->enumKeys("/speech/voices").size(), 2);

        runAnswering<QMessageBox>([&] { dialog.saveButton()->click(); }, pressButton(QMessageBox::Ok, &asked));
        QCOMPARE(m_settings->enumKeys("/speech/voices").size(), 3);
        QCOMPARE(m_settings->readValue("/speech/voices/custom2/name"), QStringLiteral("Anna"));
        QCOMPARE(m_settings->readValue("/speech/voices/custom2/speed"), QStringLiteral("64"));
        QCOMPARE(m_settings->key(), QStringLiteral("/somewhere/else"));

        dialog.speedSlider()->setValue(12);
        runAnswering<QMessageBox>([&] { dialog.saveButton()->click(); }, pressButton(QMessageBox::Ok, &asked));
        // Still three entries: the second save found Anna's by its name and changed 64 to 12 there
        // instead of adding custom3.
        QCOMPARE(m_settings->enumKeys("/speech/voices").size(), 3);
        QCOMPARE(m_settings->readValue("/speech/voices/custom2/speed"), QStringLiteral("12"));
        QCOMPARE(m_settings->readValue("/speech/voices/custom0/speed"), QStringLiteral("90"));

        // Goes to Bert and back so that Anna is selected afresh and has to read her speed from the
        // settings.
        m_speech->selectVoice(QStringLiteral("Bert"));
        m_speech->selectVoice(QStringLiteral("Anna"));
        QCOMPARE(m_speech->getSpeed(), 12);
        QCOMPARE(WVoiceSpeed::savedSpeed(QStringLiteral("Anna")), 12);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
PARLANCE_TEST(tst_VoiceDialogs)
#include "tst_VoiceDialogs.moc"
