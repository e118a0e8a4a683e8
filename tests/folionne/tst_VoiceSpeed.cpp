// The voice speed dialog over the program's voice: it opens on the current
// voice at its stored speed, the slider is heard at once, only "Guardar"
// stores the speed, which the voice then gets whenever it is chosen, and
// another voice chosen in the list brings its own speed.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppEnvironment.h"
#include "CSpeech.h"
#include "CVoiceSpeedDlg.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

int storedSpeed(const QString& voice)
{
    return CAppEnvironment::GetProfileInt(CSpeech::SpeedSection(voice), QStringLiteral("Speed"), -1);
}

void storeSpeed(const QString& voice, int percent)
{
    CAppEnvironment::WriteProfileInt(CSpeech::SpeedSection(voice), QStringLiteral("Speed"), percent);
}

} // namespace

class tst_VoiceSpeed : public QObject
{
    Q_OBJECT
    QString m_first;
    QString m_second;

private slots:
    void initTestCase()
    {
        CSpeech::SetSilent(true, 50.0);
        QVERIFY2(CSpeech::Instance()->Initialise(), "the speech synthesiser does not start");
        const QStringList names = CSpeech::Instance()->VoiceNames();
        QVERIFY(names.size() > 1);
        m_first = names.at(0);
        m_second = names.at(1);
    }
    void init() { CSpeech::Instance()->SetWordsPerMinute(175); }

    // The percentage maps onto the synthesiser's words per minute and back.
    void percentagesOfTheRange_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("wordsPerMinute");
        QTest::newRow("slowest") << 0 << 80;
        QTest::newRow("middle") << 50 << 265;
        QTest::newRow("fastest") << 100 << 450;
        QTest::newRow("past the end") << 130 << 450;
    }
    void percentagesOfTheRange()
    {
        QFETCH(int, percent);
        QFETCH(int, wordsPerMinute);
        CSpeech* speech = CSpeech::Instance();
        speech->SetSpeedPercent(percent);
        QCOMPARE(speech->WordsPerMinute(), wordsPerMinute);
        QCOMPARE(speech->SpeedPercent(), qMin(percent, 100));
    }

    // Opened on the voice in use at its stored speed; the slider is heard
    // at once but not stored; choosing the voice again brings the stored
    // speed back; "Guardar" stores it.
    void sliderHeardSavedOnlyWithGuardar()
    {
        WFolionneFixture fx;
        CSpeech* speech = CSpeech::Instance();
        storeSpeed(m_first, 60);
        QVERIFY(speech->SelectVoice(m_first, true));
        QCOMPARE(speech->SpeedPercent(), 60);
        {
            CVoiceSpeedDlg dialog;
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Fijar velocidad de voz"));
            QCOMPARE(dialog.m_comboVoice->currentData().toString(), m_first);
            QCOMPARE(dialog.m_sliderSpeed->value(), 60);
            dialog.m_sliderSpeed->setValue(90);
            QCOMPARE(speech->SpeedPercent(), 90);
            QCOMPARE(speech->WordsPerMinute(), 80 + 370 * 90 / 100);
            dialog.m_buttonClose->click();
        }
        QCOMPARE(storedSpeed(m_first), 60);
        QCOMPARE(speech->SpeedPercent(), 90); // for the rest of the run
        QVERIFY(speech->SelectVoice(m_second, false));
        QVERIFY(speech->SelectVoice(m_first, false));
        QCOMPARE(speech->SpeedPercent(), 60);

        CVoiceSpeedDlg dialog;
        dialog.m_sliderSpeed->setValue(20);
        QTest::mouseClick(dialog.m_buttonSave, Qt::LeftButton);
        QCOMPARE(storedSpeed(m_first), 20);
        QVERIFY(speech->SelectVoice(m_second, false));
        QVERIFY(speech->SelectVoice(m_first, false));
        QCOMPARE(speech->SpeedPercent(), 20);
    }

    // Another voice chosen in the list becomes the voice in use with its
    // own speed; a voice without a stored speed keeps the present one and
    // has it stored; "Guardar" then stores for the voice chosen.
    void choosingAnotherVoice()
    {
        WFolionneFixture fx;
        CSpeech* speech = CSpeech::Instance();
        storeSpeed(m_second, 70);
        QVERIFY(speech->SelectVoice(m_first, true));
        QCOMPARE(storedSpeed(m_first), 26); // 175 words a minute
        CVoiceSpeedDlg dialog;
        QCOMPARE(dialog.m_sliderSpeed->value(), 26);
        dialog.m_comboVoice->setCurrentIndex(1);
        dialog.OnVoiceCloseUp(1);
        QCOMPARE(speech->VoiceName(), m_second);
        QCOMPARE(dialog.m_sliderSpeed->value(), 70);
        QCOMPARE(speech->SpeedPercent(), 70);
        dialog.m_sliderSpeed->setValue(40);
        dialog.OnSave();
        QCOMPARE(storedSpeed(m_second), 40);
        QCOMPARE(storedSpeed(m_first), 26);
    }

    // The program's default voice name is no listed voice: nothing is
    // chosen in the list, but the name speaks with the Spanish voice, so
    // its speed is shown, set and stored under that name.
    void theDefaultNameIsNotListed()
    {
        WFolionneFixture fx;
        CSpeech* speech = CSpeech::Instance();
        QVERIFY(speech->SelectVoice(CSpeech::DefaultVoiceName(), true));
        CVoiceSpeedDlg dialog;
        QCOMPARE(dialog.m_comboVoice->currentIndex(), -1);
        QCOMPARE(dialog.m_comboVoice->count(), speech->VoiceNames().size());
        QCOMPARE(dialog.m_sliderSpeed->value(), 26);
        dialog.m_sliderSpeed->setValue(75);
        QCOMPARE(speech->SpeedPercent(), 75);
        dialog.OnSave();
        QCOMPARE(storedSpeed(CSpeech::DefaultVoiceName()), 75);
        speech->SetSpeedPercent(0);
        QVERIFY(speech->SelectVoice(CSpeech::DefaultVoiceName(), true));
        QCOMPARE(speech->SpeedPercent(), 75);
    }

    // "Probar" speaks the test sentence.
    void probarSpeaksTheTestSentence()
    {
        WFolionneFixture fx;
        QVERIFY(CSpeech::Instance()->SelectVoice(m_first, true));
        CVoiceSpeedDlg dialog;
        QSignalSpy spoken(CSpeech::Instance(), &CSpeech::spoken);
        QTest::mouseClick(dialog.m_buttonTest, Qt::LeftButton);
        QCOMPARE(spoken.size(), 1);
        QCOMPARE(spoken.first().first().toString(),
                 QStringLiteral("Este es un mensaje corto para probar la velocidad de la reproducción sonora."));
        CSpeech::Instance()->Stop();
    }
};

PARLANCE_TEST(tst_VoiceSpeed)
#include "tst_VoiceSpeed.moc"
