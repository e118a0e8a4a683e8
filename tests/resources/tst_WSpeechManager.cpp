/*
 * Exercises the speech manager at three levels. Most tests use fake voices that record each
 * request, and play the part of the speech system by calling notifyProc themselves, so progress
 * arrives exactly when the test wants it. The older engine generation is replaced by a fake engine
 * handed to the real manager before it initialises, which shows how names, speeds and text reach
 * it. One test speaks through the real synthesiser with null output and follows the word numbers.
 * The synthesiser engine is a single shared instance, so a setting changed in one test lasts until
 * it is put back.
 */
#include "WGenericSapiVoice.h"
#include "WSapi4Engine.h"
#include "WSapi4Voice.h"
#include "WSapi5Enumerator.h"
#include "WSapi5Voice.h"
#include "WSpeechEngine.h"
#include "WSpeechManagerWin.h"
#include "WTestRegistry.h"
#include "WXmlSettings.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A voice with a fixed name, maker and language that records what it is
// asked to do; it speaks by being told through notifyProc.
class SpeechTestVoice : public WGenericSapiVoice
{
public:
    SpeechTestVoice(WSpeechManager* manager, const QString& name, const QString& maker, WCml::Language language)
        : WGenericSapiVoice(manager), m_name(name), m_maker(maker), m_language(language)
    {
    }
    int sapiVersion() const override { return 5; }
    QString name() const override { return m_name; }
    QString manufacturer() const override { return m_maker; }
    WCml::Language language() const override { return m_language; }
    bool say(const QString& text, bool, bool) override
    {
        said << text;
        // The base class needs the text to turn the byte offsets given to notifyProc into word
        // numbers.
        setSpokenText(text);
        return true;
    }
    void stop() override { ++stops; }
    void setSpeed(int speed) override
    {
        // Counting the calls lets a test see whether selecting a voice applied a speed again; the
        // base call keeps the value for speed().
        ++speedsSet;
        WVoice::setSpeed(speed);
    }

    QStringList said;
    int stops = 0;
    int speedsSet = 0;

private:
    QString m_name;
    QString m_maker;
    WCml::Language m_language;
};

// A manager over the voices it is given.
class SpeechTestManager : public WSpeechManager
{
public:
    using WSpeechManager::WSpeechManager;
    bool initialise() override { return true; }
    void uninitialise() override { WSpeechManager::uninitialise(); }
    SpeechTestVoice* add(const QString& name, const QString& maker, WCml::Language language)
    {
        auto* v = new SpeechTestVoice(this, name, maker, language);
        addVoice(v);
        return v;
    }
    // Opens addVoice to the tests so that a voice already in the list can be offered a second
    // time.
    void addAgain(WVoice* v) { addVoice(v); }
};

// An older-generation engine with a settable speed range; it records the
// speeds set and the text handed over, and reports progress when told.
class SpeechTestSapi4Engine : public WSapi4Engine
{
public:
    bool modes(QList<WSapi4ModeInfo>* found, QString*) override
    {
        *found = list;
        return true;
    }
    bool open(const WSapi4ModeInfo&, WSapi4Voice* v, QString* error) override
    {
        // A refusal leaves the voice pointer as it was and gives the caller an error text;
        // refuseOpen can be switched on in mid-test, after other modes have opened.
        if (refuseOpen) {
            *error = QStringLiteral("-2147221164");
            return false;
        }
        // Kept so that a test can call audioStopped on the voice, as an engine would when its
        // audio ends.
        voice = v;
        return true;
    }
    void close() override { voice = nullptr; }
    bool speedGet(quint32* s) override
    {
        *s = current;
        return true;
    }
    bool speedSet(quint32 s) override
    {
        // The speed in force is clamped to the range while the list keeps the value as requested.
        // With the range 0 to 100, a request for 160 leaves current at 100 and 160 in sets. Among
        // the calls overridden here, this clamping is the only way the limits show.
        current = qBound(min, s, max);
        sets << s;
        return true;
    }
    bool textData(const QString& text, bool words, QString*) override
    {
        texts << text;
        withWords << words;
        return true;
    }
    bool audioReset(QString*) override
    {
        ++resets;
        return true;
    }

    QList<WSapi4ModeInfo> list;
    WSapi4Voice* voice = nullptr;
    bool refuseOpen = false;
    quint32 min = 0, max = 100, current = 50;
    QList<quint32> sets;
    QStringList texts;
    QList<bool> withWords;
    int resets = 0;
};

WSapi4ModeInfo speechTestMode(const QString& maker, const QString& modeName, const QString& speaker, quint16 lang)
{
    WSapi4ModeInfo m;
    m.manufacturer = maker;
    m.modeName = modeName;
    m.speaker = speaker;
    m.languageId = lang;
    // A new identifier for each mode keeps modes apart even when their other fields agree.
    m.modeId = QUuid::createUuid();
    return m;
}

} // namespace

// The speech manager and its voices: selection, stored speeds, progress
// relay, sentence requests, recommendations, the voice box, the engine
// voices' naming, language and speed rules, and real speech through the
// synthesiser with word numbers in order.
class tst_WSpeechManager : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. sentenceIsSpokenWordByWord changes the second value and
    // restores it for the tests after it.
    void initTestCase() { WSpeechEngine::instance()->setNullOutput(true, 8.0); }

    void selectionFollowsTheList()
    {
        SpeechTestManager m;
        SpeechTestVoice* a = m.add("Anna", "Maker", WCml::English_GENERIC);
        SpeechTestVoice* b = m.add("Bert", "Maker", WCml::French);
        // A voice that is already listed must not be added again: the count stays 2 and Bert keeps
        // index 1.
        m.addAgain(a);
        QCOMPARE(m.voiceCount(), 2);
        QCOMPARE(m.getVoice(1u), b);
        // An index past the end gives null, as does a name whose letter case differs.
        QVERIFY(!m.getVoice(2u));
        QCOMPARE(m.getVoice("Bert"), b);
        QVERIFY(!m.getVoice("bert"));

        QVERIFY(m.selectVoice(a));
        QCOMPARE(m.selectedVoice(), a);
        const int speedsBefore = a->speedsSet;
        // Selecting the current voice again reads nothing again.
        QVERIFY(m.selectVoice(a));
        QCOMPARE(a->speedsSet, speedsBefore);

        QVERIFY(m.selectVoice(QStringLiteral("Bert")));
        QCOMPARE(m.currentVoice(), b);

        // This voice is made for the manager but never added to its list. Trying to select it
        // fails and also drops Bert, the current voice, after which say fails and the speed reads
        // 0. Being declared after m, it is destroyed first.
        SpeechTestVoice stray(&m, "Stray", "Maker", WCml::English_GENERIC);
        QVERIFY(!m.selectVoice(&stray));
        QVERIFY(!m.currentVoice());
        QVERIFY(!m.say("hello"));
        QCOMPARE(m.getSpeed(), 0);
        QVERIFY(!m.selectVoice(QStringLiteral("Nobody")));
        QVERIFY(m.lastError().contains("Nobody"));
    }

    void storedSpeedIsAppliedOnSelection()
    {
        QTemporaryDir dir;
        // The directory and the settings are declared before the manager, so both outlive it; the
        // manager is given only a pointer to the settings.
        WXmlSettings settings(dir.filePath("l.xml"), dir.filePath("g.xml"), dir.filePath("c.xml"), "Quillpage");
        settings.writeLocalValue("/speech/voices/custom1/name", "Other");
        settings.writeLocalValue("/speech/voices/custom1/speed", "90");
        settings.writeLocalValue("/speech/voices/custom2/name", "Anna");
        settings.writeLocalValue("/speech/voices/custom2/speed", "64");
        // A second entry for Anna with another speed shows which one counts: 64 from custom2, not
        // 10 from custom3. The entry for another name ahead of them must be passed over.
        settings.writeLocalValue("/speech/voices/custom3/name", "Anna");
        settings.writeLocalValue("/speech/voices/custom3/speed", "10");
        settings.writeLocalValue("/speech/voices/custom4/name", "Bert");
        settings.writeLocalValue("/speech/voices/custom4/speed", "fast");
        // Whoever set a prefix on the shared settings keeps it.
        settings.setKey(QStringLiteral("/networking"));
        SpeechTestManager m;
        m.setSettings(&settings);
        // None of the three is given a speed here, so what each one reports after selection comes
        // from the settings or from its own starting value.
        SpeechTestVoice* a = m.add("Anna", "Maker", WCml::English_GENERIC);
        SpeechTestVoice* b = m.add("Bert", "Maker", WCml::English_GENERIC);
        SpeechTestVoice* c = m.add("Cleo", "Maker", WCml::English_GENERIC);
        QVERIFY(m.selectVoice(a));
        QCOMPARE(m.getSpeed(), 64); // the first name that matches wins
        QVERIFY(m.selectVoice(b));
        // The entry for Bert exists, so its unreadable text is applied as 0 and does not leave the
        // voice at its own 28.
        QCOMPARE(b->speed(), 0); // not a number
        QVERIFY(m.selectVoice(c));
        QCOMPARE(c->speed(), 28); // nothing stored: its own speed
        QCOMPARE(settings.key(), QStringLiteral("/networking"));
        m.setSpeed(40);
        QCOMPARE(m.getSpeed(), 40);
    }

    void progressIsRelayedAndSentencesWait()
    {
        SpeechTestManager m;
        SpeechTestVoice* a = m.add("Anna", "Maker", WCml::English_GENERIC);
        // isSpeaking is both a signal with a bool and a query without arguments, so the overload
        // has to be named.
        QSignalSpy speaking(&m, qOverload<bool>(&WSpeechManager::isSpeaking));
        QSignalSpy words(&m, &WSpeechManager::speakingWord);
        QSignalSpy sentences(&m, &WSpeechManager::speakSentence);

        // Without a voice nothing happens.
        m.queueSpeakSentence(true);
        // The request made without a voice is dropped, not kept: after a voice is selected, the
        // next request brings the count to 1 and not 2.
        QCOMPARE(sentences.count(), 0);

        QVERIFY(m.selectVoice(a));
        // The selected voice is silent, so the request goes out at once and carries the value it
        // was given.
        m.queueSpeakSentence(true);
        QCOMPARE(sentences.count(), 1);
        QCOMPARE(sentences.at(0).at(0).toBool(), true);

        QVERIFY(m.say("abc def ghi"));
        WGenericSapiVoice::notifyProc(WGenericSapiVoice::SpeechStarted, 0, a);
        QVERIFY(m.isSpeaking());
        // Requests made during speech are held back. The two of them lead to a single signal when
        // speech ends, and it carries false although both asked with true.
        m.queueSpeakSentence(true);
        m.queueSpeakSentence(true);
        QCOMPARE(sentences.count(), 1);
        // Byte offset 10: five characters, one space before: word 1.
        WGenericSapiVoice::notifyProc(WGenericSapiVoice::WordStarting, 10, a);
        WGenericSapiVoice::notifyProc(WGenericSapiVoice::WordStarting, 0, a);
        // Offset 1000 means 500 characters, far beyond the 11 of the text. Counting stops at the
        // end of the text, where two spaces have been passed, so the result is word 2.
        WGenericSapiVoice::notifyProc(WGenericSapiVoice::WordStarting, 1000, a);
        QCOMPARE(words.count(), 3);
        QCOMPARE(words.at(0).at(0).toInt(), 1);
        QCOMPARE(words.at(1).at(0).toInt(), 0);
        QCOMPARE(words.at(2).at(0).toInt(), 2);
        WGenericSapiVoice::notifyProc(WGenericSapiVoice::SpeechEnded, 0, a);
        QVERIFY(!m.isSpeaking());
        QCOMPARE(sentences.count(), 2);
        QCOMPARE(sentences.at(1).at(0).toBool(), false);
        QCOMPARE(speaking.count(), 2);

        m.stop();
        // Exactly one stop shows that neither selecting the voice nor saying the text stopped it
        // beforehand.
        QCOMPARE(a->stops, 1);
        // A deselected voice's signals no longer reach the manager.
        m.uninitialise();
        QVERIFY(!m.currentVoice());
        WGenericSapiVoice::notifyProc(WGenericSapiVoice::SpeechStarted, 0, a);
        QCOMPARE(speaking.count(), 2);
    }

    // Each row names a language and up to three default voices, with empty text for a default that
    // is not set. A default counts only if a voice of that name exists and speaks the language;
    // otherwise the first listed voice of the language is taken, and with no such voice the result
    // is null.
    void recommendation_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("userDefault");
        QTest::addColumn<QString>("shippedDefault");
        QTest::addColumn<QString>("onlyDefault");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English_AU takes an English voice") << "English_AU" << "" << "" << "" << "Plain English";
        QTest::newRow("Turkish has none") << "Turkish" << "" << "" << "" << "";
        QTest::newRow("user's default") << "English_UK" << "Later English" << "" << "" << "Later English";
        QTest::newRow("user's default of another language is passed over")
            << "English_UK" << "Francine" << "" << "" << "Plain English";
        // Both English voices would suit, and Plain English comes first in the list. Getting Later
        // English shows that the only default is asked before the list is searched.
        QTest::newRow("unknown name falls back to the only default")
            << "English_US" << "Gone" << "" << "Later English" << "Later English";
        QTest::newRow("shipped default") << "French" << "" << "Francine" << "" << "Francine";
        QTest::newRow("French from the list") << "French" << "" << "" << "" << "Francine";
        QTest::newRow("language name must match exactly") << "english_uk" << "" << "" << "" << "";
    }
    void recommendation()
    {
        QFETCH(QString, language);
        QFETCH(QString, userDefault);
        QFETCH(QString, shippedDefault);
        QFETCH(QString, onlyDefault);
        QFETCH(QString, expected);
        SpeechTestManager m;
        m.add("Plain English", "Someone", WCml::English_GENERIC);
        m.add("Francine", "Someone", WCml::French);
        m.add("Later English", "Another", WCml::English_GENERIC);
        // The lambda stands in for stored defaults and ignores the language it is passed. It
        // captures the fetched strings by reference, which is sound because they live until the
        // test function returns.
        m.setDefaultVoiceLookup([&](WSpeechManager::DefaultVoice which, const QString&) {
            switch (which) {
            case WSpeechManager::UserDefaultVoice:
                return userDefault;
            case WSpeechManager::ShippedDefaultVoice:
                return shippedDefault;
            case WSpeechManager::OnlyDefaultVoice:
                return onlyDefault;
            }
            // Reached for a value outside the three cases; it gives an empty name, the same as a
            // default that is not set.
            return QString();
        });
        const WVoice* v = m.getRecommendedVoice(language);
        // A null voice becomes a null string, which compares equal to the empty text used in the
        // rows.
        QCOMPARE(v ? v->name() : QString(), expected);
    }

    // The maker outweighs list order: Early is added before Emily and speaks the same language,
    // yet Emily is recommended. The maker's name need not stand alone, as the text after the comma
    // shows.
    void scansoftVoicesAreRecommendedFirst()
    {
        SpeechTestManager m;
        m.add("Early", "Other maker", WCml::English_GENERIC);
        m.add("Emily", "ScanSoft, Inc", WCml::English_GENERIC);
        m.add("Nora", "NUANCE", WCml::Norwegian);
        QCOMPARE(m.getRecommendedVoice("English_UK")->name(), QString("Emily"));
        QCOMPARE(m.getRecommendedVoice("Norwegian")->name(), QString("Nora"));
    }

    void comboBox_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voiceName");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("current");
        // Two voices are named Jill, at rows 2 and 3 of the box, and the last match becomes
        // current. Marie and Hans are left out because of their languages.
        QTest::newRow("English_NZ lists English only") << "English_NZ" << "Jill" << QStringList{"old", "Jack", "Jill", "Jill"} << 3;
        // No voice is listed for this language, not even Jack, whose name is the one asked for, so
        // the box keeps its single row.
        QTest::newRow("Brazilian adds nothing") << "Brazilian" << "Jack" << QStringList{"old"} << 0;
        // No voice is called Zoe, so the current row stays at 0, where adding the first item to an
        // empty box had put it.
        QTest::newRow("French") << "French" << "Zoe" << QStringList{"old", "Marie"} << 0;
        QTest::newRow("earlier row may match") << "French" << "old" << QStringList{"old", "Marie"} << 0;
    }
    void comboBox()
    {
        QFETCH(QString, language);
        QFETCH(QString, voiceName);
        QFETCH(QStringList, items);
        QFETCH(int, current);
        SpeechTestManager m;
        m.add("Jack", "x", WCml::English_GENERIC);
        m.add("Marie", "x", WCml::French);
        m.add("Jill", "x", WCml::English_GENERIC);
        m.add("Jill", "y", WCml::English_GENERIC);
        m.add("Hans", "x", WCml::German);
        QComboBox box;
        // A row that is there beforehand shows that filling appends to the box and does not clear
        // it.
        box.addItem("old");
        m.fillComboBox(&box, voiceName, language);
        QStringList got;
        for (int i = 0; i < box.count(); ++i)
            got << box.itemText(i);
        QCOMPARE(got, items);
        QCOMPARE(box.currentIndex(), current);
        // The rows carry text only, so the voice behind a row has to be found by its name.
        QVERIFY(!box.itemData(box.count() - 1).isValid());
    }

    void languageIds_data()
    {
        QTest::addColumn<int>("langId");
        QTest::addColumn<int>("language");
        // The low ten bits of a Windows language identifier give the primary language and the bits
        // above them the regional variety. 0x809 and 0x409 both reduce to 0x09, so they give the
        // same result.
        QTest::newRow("English UK") << 0x809 << int(WCml::English_GENERIC);
        QTest::newRow("English US") << 0x409 << int(WCml::English_GENERIC);
        // Catalan has a primary language of its own, 0x03 as against 0x0a for Spanish, so it needs
        // its own case to come out as Spanish.
        QTest::newRow("Catalan") << 0x403 << int(WCml::Spanish);
        QTest::newRow("Spanish modern") << 0xc0a << int(WCml::Spanish);
        QTest::newRow("Finnish") << 0x40b << int(WCml::Finnish);
        QTest::newRow("Norwegian nynorsk") << 0x814 << int(WCml::Norwegian);
        QTest::newRow("Swedish Finland") << 0x81d << int(WCml::Swedish);
        QTest::newRow("Romanian") << 0x418 << int(WCml::Romanian);
        // Turkish is a valid identifier without a counterpart here, and gives the same result as
        // 0.
        QTest::newRow("Turkish") << 0x41f << int(WCml::UNKNOWN);
        QTest::newRow("none") << 0 << int(WCml::UNKNOWN);
    }
    void languageIds()
    {
        QFETCH(int, langId);
        QFETCH(int, language);
        // The language travels through the test table as an int, so the results are cast to int
        // before they are compared.
        QCOMPARE(int(WGenericSapiVoice::languageFromLangId(quint16(langId))), language);
    }

    // Some voices declare the wrong language, and maker and name together correct it. Heta from
    // another maker stays English, and so does another EPOS voice. Letter case is ignored and the
    // maker's name may have more text after it, as bitlips oy shows.
    void vendorCorrections_data()
    {
        QTest::addColumn<int>("declared");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("language");
        QTest::newRow("Bitlips Heta") << int(WCml::English_GENERIC) << "Bitlips" << "Heta" << int(WCml::Finnish);
        QTest::newRow("Heta elsewhere") << int(WCml::English_GENERIC) << "Acme" << "Heta" << int(WCml::English_GENERIC);
        QTest::newRow("Bitlips Emilia") << int(WCml::English_GENERIC) << "bitlips oy" << "EMILIA" << int(WCml::Swedish);
        QTest::newRow("EPOS Violka") << int(WCml::English_GENERIC) << "EPOS" << "Violka" << int(WCml::Czech);
        // The correction for Violka applies to a declared English but leaves a declared German as
        // it is.
        QTest::newRow("EPOS German stays") << int(WCml::German) << "EPOS" << "Violka" << int(WCml::German);
        QTest::newRow("EPOS other name") << int(WCml::English_GENERIC) << "EPOS" << "Kate" << int(WCml::English_GENERIC);
    }
    void vendorCorrections()
    {
        QFETCH(int, declared);
        QFETCH(QString, maker);
        QFETCH(QString, name);
        QFETCH(int, language);
        QCOMPARE(int(WSapi5Voice::voiceLanguageFromVendorName(WCml::Language(declared), maker, name)), language);
    }

    // The rows fit a scale on which speed 28 is rate 0, with 6 speed points to a step above it and
    // 3 below, rounded towards zero. Speed 50 gives 22 / 6, so rate 3, which reads back as 28 + 18
    // = 46. Speed 0 gives -28 / 3, so rate -9, which reads back as 28 - 27 = 1.
    void sapi5Speeds_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("reported");
        QTest::newRow("0") << 0 << -9 << 1;
        QTest::newRow("27") << 27 << 0 << 28;
        QTest::newRow("28") << 28 << 0 << 28;
        QTest::newRow("50") << 50 << 3 << 46;
        QTest::newRow("88") << 88 << 10 << 88;
        QTest::newRow("100") << 100 << 12 << 100;
    }
    void sapi5Speeds()
    {
        QFETCH(int, speed);
        QFETCH(int, rate);
        QFETCH(int, reported);
        WSapi5Voice v(nullptr, "v", "id");
        QCOMPARE(v.speed(), 28);
        v.setSpeed(speed);
        QCOMPARE(v.rate(), rate);
        QCOMPARE(v.speed(), reported);
    }

    void languageTags_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("language");
        QTest::newRow("en-gb") << "en-gb" << int(WCml::English_GENERIC);
        QTest::newRow("en-us") << "en-us" << int(WCml::English_GENERIC);
        QTest::newRow("en-029") << "en-029" << int(WCml::English_GENERIC);
        QTest::newRow("fr-fr") << "fr-fr" << int(WCml::French);
        QTest::newRow("nb") << "nb" << int(WCml::Norwegian);
        QTest::newRow("pt-br") << "pt-br" << int(WCml::Portuguese);
        QTest::newRow("tr") << "tr" << int(WCml::UNKNOWN);
    }
    void languageTags()
    {
        QFETCH(QString, tag);
        QFETCH(int, language);
        // The tag becomes hexadecimal text and then a number. Text that is not a number would give
        // 0, which maps to UNKNOWN like the tr row.
        const quint16 id = quint16(WSapi5Enumerator::languageIdText(tag).toUInt(nullptr, 16));
        QCOMPARE(int(WGenericSapiVoice::languageFromLangId(id)), language);
    }

    void markupTextKeepsItsPositions()
    {
        QList<int> positions;
        // A start value that differs from the expected -4 shows that the call really sets the
        // rate.
        int rate = 99;
        const QString markup = QStringLiteral("<rate absspeed=\"-4\">Fish &amp; chips &#233;</rate>\n");
        const QString plain = WSapi5Voice::plainTextOfMarkup(markup, &positions, &rate);
        QCOMPARE(plain, QString::fromUtf8("Fish & chips \xc3\xa9\n"));
        QCOMPARE(rate, -4);
        // There is one markup position for each plain character, so a word found in the plain text
        // can be traced back to the markup.
        QCOMPARE(positions.size(), plain.size());
        QCOMPARE(markup.mid(positions.at(0), 4), QString("Fish"));
        // The opening tag is 20 characters long, so the ampersand at plain index 5 comes from
        // markup index 25. Its entity takes five characters there, which moves chips from plain
        // index 7 to markup index 31.
        QCOMPARE(markup.mid(positions.at(5), 5), QString("&amp;"));
        QCOMPARE(markup.mid(positions.at(7), 5), QString("chips"));
        QCOMPARE(WSapi5Voice::wordsPerMinute(0), 175);
        QVERIFY(WSapi5Voice::wordsPerMinute(10) > 500);
        QVERIFY(WSapi5Voice::wordsPerMinute(-10) < 60);
    }

    // Real speech: the synthesiser's voices, a sentence spoken with word
    // numbers in order (counted in the markup handed over, so the first
    // word is number 1), and a stop in mid-sentence.
    void sentenceIsSpokenWordByWord()
    {
        QTemporaryDir dir;
        const QString debugFile = dir.filePath("speechdebug.txt");
        WSpeechManagerWin m(nullptr, debugFile);
        // No older engine is set on this manager, so its voices come from the synthesiser alone;
        // the debug file read at the end records this.
        QVERIFY2(m.initialise(), qPrintable(m.lastError()));
        QVERIFY(m.speechAvailable());
        const WVoice* english = m.getRecommendedVoice("English_UK");
        QVERIFY(english);
        QCOMPARE(english->sapiVersion(), 5);
        QCOMPARE(english->language(), WCml::English_GENERIC);
        QVERIFY(m.getRecommendedVoice("Finnish"));
        QVERIFY(m.getRecommendedVoice("Greek"));
        QVERIFY(!m.getRecommendedVoice("Turkish"));
        QVERIFY(m.selectVoice(english));

        QSignalSpy speaking(&m, qOverload<bool>(&WSpeechManager::isSpeaking));
        QSignalSpy words(&m, &WSpeechManager::speakingWord);
        // The doubled space counts as one, so brown is word 2. The tab does not count, so cats and
        // jumped are both word 3 and the numbers end at 5.
        QVERIFY(m.say("Seven  brown cats\tjumped happily tonight"));
        // Silence alone would also hold before speech has begun, so the wait asks for several
        // signals as well.
        QTRY_VERIFY_WITH_TIMEOUT(speaking.count() >= 3 && !m.isSpeaking(), 20000);
        QCOMPARE(speaking.first().at(0).toBool(), true);
        QCOMPARE(speaking.last().at(0).toBool(), false);
        QList<int> numbers;
        for (const QList<QVariant>& w : words)
            numbers << w.at(0).toInt();
        // The tab stays in the text and separates no word for counting.
        QCOMPARE(numbers, (QList<int>{1, 2, 3, 3, 4, 5}));

        // Stop in mid-sentence: speech ends at once and no more words come.
        speaking.clear();
        words.clear();
        // The shared engine is switched from 8.0 to 1.0 for the stop, and back again once the
        // checks are done.
        WSpeechEngine::instance()->setNullOutput(true, 1.0);
        QVERIFY(m.say("One two three four five six seven eight nine ten eleven twelve"));
        QTRY_VERIFY_WITH_TIMEOUT(words.count() >= 2, 20000);
        m.stop();
        // Checked without running the event loop, so the manager must already be silent when stop
        // returns.
        QVERIFY(!m.isSpeaking());
        const int heard = int(words.count());
        // The wait lets events through, so any word still on its way would raise the count. The
        // sentence has twelve words, and fewer than twelve heard means it was cut short.
        QTest::qWait(300);
        QCOMPARE(words.count(), heard);
        QVERIFY(heard < 12);
        WSpeechEngine::instance()->setNullOutput(true, 8.0);

        m.uninitialise();
        QVERIFY(!m.currentVoice());
        QFile log(debugFile);
        // The manager still exists at this point, so its lines must have reached the file by the
        // end of uninitialise. Reading without text mode keeps the carriage returns that the last
        // check looks for.
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(log.readAll());
        QVERIFY(text.contains("Begin SAPI4 Initialisation"));
        QVERIFY(text.contains("No SAPI4 engine on this system"));
        QVERIFY(text.contains("In total, there are "));
        QVERIFY(text.contains("WSpeechManagerWin::uninitialise\r\n"));
    }

    void noDebugFileWithoutAName()
    {
        QTemporaryDir dir;
        const QString before = QDir::currentPath();
        // A file created under a relative name would land in the current directory, so an empty
        // temporary one makes it visible.
        QDir::setCurrent(dir.path());
        WSpeechManagerWin m(nullptr, QString());
        m.logToDebugFile("x");
        // Restored before the check, because a failing QVERIFY returns at once and would leave the
        // later tests in the temporary directory.
        QDir::setCurrent(before);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    void sapi4NamingAndSpeeds()
    {
        // The test keeps its own share of the engine, so the recorded speeds and texts can be read
        // while the manager uses it.
        auto engine = std::make_shared<SpeechTestSapi4Engine>();
        // The three makers cover the naming rule: the first two voices take the speaker's name,
        // the third the name of its mode. The language identifiers give English, French and one
        // without a counterpart.
        engine->list << speechTestMode("Lernout & Hauspie", "Mode", "Speaker L", 0x409)
                     << speechTestMode("IBM", "Mode", "Speaker I", 0x40c)
                     << speechTestMode("Acme", "Acme Voice", "Speaker A", 0x41f);
        WSpeechManagerWin m(nullptr, QString());
        // The engine has to be in place before initialise, which builds the voices from the modes
        // it lists.
        m.setSapi4Engine(engine);
        QVERIFY(m.initialise());
        QCOMPARE(m.getVoice(0u)->name(), QString("Speaker L"));
        QCOMPARE(m.getVoice(1u)->name(), QString("Speaker I"));
        QCOMPARE(m.getVoice(2u)->name(), QString("Acme Voice"));
        QCOMPARE(m.getVoice(0u)->sapiVersion(), 4);
        QCOMPARE(m.getVoice(0u)->language(), WCml::English_GENERIC);
        QCOMPARE(m.getVoice(1u)->language(), WCml::French);
        QCOMPARE(m.getVoice(2u)->language(), WCml::UNKNOWN);
        // The synthesiser's voices follow the older ones.
        QCOMPARE(m.getVoice(3u)->sapiVersion(), 5);

        // Unselected: no speed.
        auto* ibm = const_cast<WVoice*>(m.getVoice(1u));
        QCOMPARE(ibm->speed(), 0);
        QVERIFY(m.selectVoice(ibm));
        // IBM's range is taken as 70 to 250 whatever the engine says.
        engine->sets.clear();
        ibm->setSpeed(50);
        // 50 percent of the way from 70 to 250 is 70 + 90 = 160. The fake's own range of 0 to 100
        // would have given 50.
        QCOMPARE(engine->sets.last(), 160u);
        // 50 lies below the assumed lower limit of 70, so it reads as 0. The second check makes
        // sure that reading the speed leaves the engine's speed alone.
        engine->current = 50;
        QCOMPARE(ibm->speed(), 0);
        QCOMPARE(engine->current, 50u);

        auto* acme = const_cast<WVoice*>(m.getVoice(2u));
        // The range is set before the voice is selected. For this maker the engine's own limits
        // count: 25 percent of the way from 100 to 300 is 150, which reads back as 25.
        engine->min = 100;
        engine->max = 300;
        QVERIFY(m.selectVoice(acme));
        acme->setSpeed(25);
        QCOMPARE(engine->sets.last(), 150u);
        QCOMPARE(acme->speed(), 25);

        // sayOnly: no word positions asked for; isSpeaking around speech.
        QSignalSpy speaking(&m, qOverload<bool>(&WSpeechManager::isSpeaking));
        QVERIFY(m.say("a  b", true));
        // The doubled space is reduced to one before the text reaches the engine.
        QCOMPARE(engine->texts.last(), QString("a b"));
        QCOMPARE(engine->withWords.last(), false);
        QVERIFY(m.say("a b", false));
        QCOMPARE(engine->withWords.last(), true);
        // Called directly on the voice opened last, in place of an engine reporting the end of its
        // audio.
        engine->voice->audioStopped();
        QCOMPARE(speaking.last().at(0).toBool(), false);
        m.stop();
        QCOMPARE(engine->resets, 1);

        // A mode that cannot be opened leaves no voice current.
        engine->refuseOpen = true;
        // Acme's voice was current until now. The failed selection must not fall back to it, so no
        // voice remains and say fails.
        QVERIFY(!m.selectVoice(m.getVoice(0u)));
        QVERIFY(!m.currentVoice());
        QVERIFY(!m.say("x"));
    }
};

PARLANCE_TEST(tst_WSpeechManager)
#include "tst_WSpeechManager.moc"
