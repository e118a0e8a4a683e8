/*
 * Covers the states of a cell's auditory cue and its round trip through XML. The two static
 * helpers wrap a serializer around saving and loading, so the tests can look at the XML as a plain
 * string or supply their own. A new cue is invalid until clear() is called or a mode is set or
 * loaded. The sound test moves the sound folder between saving and loading to stand for a second
 * machine.
 */
#include "WAuditoryScanInfo.h"
#include "WCommandFolders.h"
#include "WTestRegistry.h"
#include "WXmlSerializer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The cue of a cell and its saved element "AuditoryData".
class tst_WAuditoryScanInfo : public QObject
{
    Q_OBJECT

    static QString save(const WAuditoryScanInfo& cue)
    {
        WXmlSerializer s;
        cue.saveData(s);
        return s.toString();
    }
    static bool load(const QString& xml, WAuditoryScanInfo& cue)
    {
        WXmlSerializer s(xml);
        return cue.loadData(s);
    }

private slots:
    // Qt Test runs this after each test function, also after a failed one. The folder overrides
    // are shared state, so one left behind would still point to a deleted temporary folder in the
    // next test.
    void cleanup() { WCommandFolders::clearOverrides(); }

    void states()
    {
        WAuditoryScanInfo cue;
        QCOMPARE(cue.auditoryMode(), int(WAuditoryScanInfo::AuditoryInvalid));
        QVERIFY(!cue.isValid());
        QCOMPARE(cue.auditoryField(), QStringLiteral("INVALID"));
        // clear() and reset() differ: clear() selects AuditoryCellText with an empty field, while
        // reset() sets the speech text to INVALID.
        cue.clear();
        QCOMPARE(cue.auditoryMode(), int(WAuditoryScanInfo::AuditoryCellText));
        QCOMPARE(cue.auditoryField(), QString());
        cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
        cue.setCustomSpeechText(QStringLiteral("dog"));
        QCOMPARE(cue.auditoryField(), QStringLiteral("dog"));
        WAuditoryScanInfo copy(cue);
        QCOMPARE(copy.customSpeechText(), QStringLiteral("dog"));
        copy.reset();
        QCOMPARE(copy.customSpeechText(), QStringLiteral("INVALID"));
    }

    void cellTextSavesPlainData()
    {
        WAuditoryScanInfo cue;
        cue.clear();
        const QString xml = save(cue);
        // An empty element may be written in either form, and both mean the same in XML.
        QVERIFY(xml.contains(QStringLiteral("<data/>")) || xml.contains(QStringLiteral("<data></data>")));
        QVERIFY(!xml.contains(QStringLiteral("CDATA")));
        WAuditoryScanInfo loaded;
        // In this mode the saved data is empty, and loading must not overwrite a speech text that
        // the cue already holds.
        loaded.setCustomSpeechText(QStringLiteral("kept"));
        QVERIFY(load(xml, loaded));
        QCOMPARE(loaded.auditoryMode(), int(WAuditoryScanInfo::AuditoryCellText));
        QCOMPARE(loaded.customSpeechText(), QStringLiteral("kept"));
    }

    void customTextRoundTrip()
    {
        WAuditoryScanInfo cue;
        cue.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
        // The sequence ]]> ends a CDATA section, so it has to be split or escaped on saving for
        // the text to come back whole.
        cue.setCustomSpeechText(QStringLiteral("a ]]> b"));
        WAuditoryScanInfo loaded;
        QVERIFY(load(save(cue), loaded));
        QCOMPARE(loaded.customSpeechText(), QStringLiteral("a ]]> b"));
    }

    // A sound in the shared sound folder is saved with the marker and found
    // again where that folder is on another machine.
    void soundFileUsesTheFolderMarker()
    {
        QTemporaryDir here;
        QDir(here.path()).mkpath(QStringLiteral("sounds/bells"));
        WCommandFolders::setOverride(WDir::SoundResources, here.path() + QStringLiteral("/sounds"));
        QFile f(here.path() + QStringLiteral("/sounds/bells/ding.wav"));
        // The file must exist, since setSoundFile() ignores a missing one, but it may be empty.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        WAuditoryScanInfo cue;
        cue.setAuditoryMode(WAuditoryScanInfo::AuditorySoundFile);
        cue.setSoundFile(f.fileName());
        QCOMPARE(cue.displayFilename(), QStringLiteral("ding.wav"));
        const QString xml = save(cue);
        // The part of the path up to the sound folder becomes the marker and the subfolder is
        // kept. With the folder moved to /elsewhere/sounds, the same text loads as
        // /elsewhere/sounds/bells/ding.wav.
        QVERIFY(xml.contains(QStringLiteral("$(PelresSoundDir)/bells/ding.wav")));
        WCommandFolders::setOverride(WDir::SoundResources, QStringLiteral("/elsewhere/sounds"));
        WAuditoryScanInfo loaded;
        QVERIFY(load(xml, loaded));
        // Loading keeps the expanded path although the test made no file there; setSoundFile() is
        // stricter.
        QCOMPARE(loaded.soundFile(), QStringLiteral("/elsewhere/sounds/bells/ding.wav"));
        QCOMPARE(loaded.displayFilename(), QStringLiteral("ding.wav"));
        // A missing file is not taken.
        loaded.setSoundFile(QStringLiteral("/no/such.wav"));
        QCOMPARE(loaded.displayFilename(), QStringLiteral("ding.wav"));
    }

    void missingModeFails()
    {
        WAuditoryScanInfo loaded;
        QVERIFY(!load(QStringLiteral("<PellixClip><AuditoryData><data>x</data></AuditoryData></PellixClip>"), loaded));
        QCOMPARE(loaded.auditoryMode(), int(WAuditoryScanInfo::AuditoryInvalid));
        // The other way round, an element with a mode but no data is refused as well.
        QVERIFY(!load(QStringLiteral("<PellixClip><AuditoryData><mode>4</mode></AuditoryData></PellixClip>"), loaded));
    }
};

PARLANCE_TEST(tst_WAuditoryScanInfo)
#include "tst_WAuditoryScanInfo.moc"
