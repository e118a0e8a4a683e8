// The speech and spelling page of the options: filled from the settings
// (with their defaults), stored and applied on confirmation; the voice list
// selects the stored voice only under its exact name.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CSpeech.h"
#include "CSpeechSpell.h"
#include "CVoiceNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

class tst_SpeechOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CSpeech::SetSilent(true, 50.0);
        QVERIFY2(CSpeech::Instance()->Initialise(), "the speech synthesiser does not start");
        QVERIFY(CSpeech::Instance()->VoiceNames().size() > 1);
    }

    // Without settings: nothing spoken while typing, marking on, the one
    // speech interface chosen (the older one not offered), the default
    // voice name, which no voice here has, so none is selected. What the
    // person changes is stored and applied.
    void defaultsThenStored()
    {
        WFolionneFixture fx;
        CSpeechSpell page;
        page.FillFromSettings();
        QVERIFY(!page.m_checkLetter->isChecked() && !page.m_checkWord->isChecked()
                && !page.m_checkSentence->isChecked());
        QVERIFY(page.m_radioMark->isChecked());
        QVERIFY(page.m_radioSapi5->isChecked());
        QVERIFY(!page.m_radioSapi4->isEnabled());
        QCOMPARE(page.m_strVoice, CSpeech::DefaultVoiceName());
        QCOMPARE(page.m_comboVoice->currentIndex(), -1);
        QCOMPARE(page.m_comboVoice->count(), CSpeech::Instance()->VoiceNames().size());

        page.m_checkLetter->setChecked(true);
        page.m_checkSentence->setChecked(true);
        page.m_radioHide->setChecked(true);
        const QString chosen = page.m_comboVoice->itemData(1).toString();
        page.OnVoiceChosen(1);
        page.StoreSettings();
        QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Speech"), QStringLiteral("Speak Letter"), -1), 1);
        QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Speech"), QStringLiteral("Speak Word"), -1), 0);
        QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Speech"), QStringLiteral("Speak Sentence"), -1), 1);
        QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Speech"), QStringLiteral("SAPI5"), -1), 1);
        QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Speech"), QStringLiteral("Voice"), QString()), chosen);
        QCOMPARE(CAppEnvironment::GetProfileInt(QStringLiteral("Spelling"), QStringLiteral("Mark Errors"), -1), 0);
        const CAppContext& app = CAppContext::app();
        QVERIFY(app.speakLetter && !app.speakWord && app.speakSentence);
        QCOMPARE(app.markErrors, 0);
        QCOMPARE(CSpeech::Instance()->VoiceName(), chosen);

        // Shown again: as stored.
        CSpeechSpell again;
        again.FillFromSettings();
        QVERIFY(again.m_checkLetter->isChecked() && again.m_checkSentence->isChecked());
        QVERIFY(again.m_radioHide->isChecked());
        QCOMPARE(again.m_comboVoice->currentData().toString(), chosen);
    }

    // A voice stored under another letter case is not selected; choosing
    // the interface again keeps the voice in use when it is listed, and
    // leaves no default voice when it is not.
    void voiceNamesAreExact()
    {
        WFolionneFixture fx;
        const QString name = CSpeech::Instance()->VoiceNames().at(1);
        CAppEnvironment::WriteProfileString(QStringLiteral("Speech"), QStringLiteral("Voice"), name.toUpper());
        CSpeechSpell page;
        page.FillFromSettings();
        QCOMPARE(page.m_comboVoice->currentIndex(), -1);

        QVERIFY(CSpeech::Instance()->SelectVoice(name, true));
        page.OnUseSapi5();
        QCOMPARE(page.m_comboVoice->currentData().toString(), name);
        QCOMPARE(page.m_strVoice, name);

        QVERIFY(CSpeech::Instance()->SelectVoice(CSpeech::DefaultVoiceName(), true));
        page.OnUseSapi5();
        QCOMPARE(page.m_comboVoice->currentIndex(), -1);
        QVERIFY(page.m_strVoice.isEmpty());
    }

    // At start-up the program takes the options from the settings.
    // The synthesiser's voices are shown under Spanish names; the name
    // stored and chosen by stays the voice's own.
    void voicesShownInSpanish_data()
    {
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a language and its country") << "Spanish (Spain)" << QStringLiteral("Español (España)");
        QTest::newRow("a region") << "Spanish (Latin America)" << QStringLiteral("Español (Latinoamérica)");
        QTest::newRow("a language alone") << "German" << QStringLiteral("Alemán");
        QTest::newRow("a detail the table lacks") << "English (Cornwall)" << QStringLiteral("Inglés (Cornwall)");
        QTest::newRow("a name the table lacks") << "Lang_Belta" << QStringLiteral("Lang_Belta");
    }
    void voicesShownInSpanish()
    {
        QFETCH(QString, voice);
        QFETCH(QString, shown);
        QCOMPARE(CVoiceNames::Shown(voice), shown);
    }
    void voiceListShowsSpanishNames()
    {
        WFolionneFixture fx;
        CSpeechSpell page;
        page.FillFromSettings();
        const QStringList names = CSpeech::Instance()->VoiceNames();
        QCOMPARE(page.m_comboVoice->count(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(page.m_comboVoice->itemData(i).toString(), names.at(i));
            QCOMPARE(page.m_comboVoice->itemText(i), CVoiceNames::Shown(names.at(i)));
        }
        const int spain = int(names.indexOf(QStringLiteral("Spanish (Spain)")));
        if (spain >= 0)
            QCOMPARE(page.m_comboVoice->itemText(spain), QStringLiteral("Español (España)"));
    }

    void loadedAtStartUp()
    {
        WFolionneFixture fx;
        CAppEnvironment::WriteProfileInt(QStringLiteral("Speech"), QStringLiteral("Speak Word"), 1);
        CAppEnvironment::WriteProfileInt(QStringLiteral("Spelling"), QStringLiteral("Mark Errors"), 0);
        CSpeechSpell::LoadSettings();
        QVERIFY(CAppContext::app().speakWord);
        QVERIFY(!CAppContext::app().speakLetter);
        QCOMPARE(CAppContext::app().markErrors, 0);
    }
};

PARLANCE_TEST(tst_SpeechOptions)
#include "tst_SpeechOptions.moc"
