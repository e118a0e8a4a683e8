/*
 * Checks what the resource services answer when little or nothing has been set up for them. Path
 * conversion and constants are compared with fixed values. The cache, decoder, speller and speech
 * manager are created directly and asked for things they cannot supply, where they should return a
 * null object or false and, for some, an error text. No files, voices or dictionaries are needed.
 */
#include "WHunSpeller.h"
#include "WImageResourceDecoder.h"
#include "WPictureRenderer.h"
#include "WResourceCache.h"
#include "WSpeechManagerWin.h"
#include "WTestRegistry.h"

#include <QTest>

// The resource services as start-up creates them: path conversions and
// constants are real, the picture cache answers from the folders it was
// given, and speech and spelling without a voice or a dictionary fail
// plainly instead of pretending.
class tst_ResourceServices : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the rule: a marker at the very start becomes a digit and a backslash, and every
    // slash becomes a backslash. "$(PelPics)/animals/cat.emf" thus gives "7\animals\cat.emf". A
    // marker further in, a second marker or one in other capitals stays as text.
    void numberedPaths_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("pel resources") << "$(PelRes)/Sounds/bell.wav" << "2\\Sounds\\bell.wav";
        QTest::newRow("pel pictures") << "$(PelPics)/animals/cat.emf" << "7\\animals\\cat.emf";
        QTest::newRow("third party") << "$(3rdParty)/x.png" << "1\\x.png";
        QTest::newRow("my pics 1") << "$(MyPics1)/a/b.jpg" << "3\\a\\b.jpg";
        QTest::newRow("my pics 2") << "$(MyPics2)/c.bmp" << "4\\c.bmp";
        QTest::newRow("backslashed marker") << "$(PelPics)\\animals\\dog.emf" << "7\\animals\\dog.emf";
        QTest::newRow("no marker") << "C:/pictures/cat.emf" << "C:\\pictures\\cat.emf";
        QTest::newRow("marker not leading") << "x/$(PelPics)/cat.emf" << "x\\$(PelPics)\\cat.emf";
        QTest::newRow("case differs") << "$(pelpics)/cat.emf" << "$(pelpics)\\cat.emf";
        QTest::newRow("only one marker replaced") << "$(PelRes)/$(PelPics)/a" << "2\\$(PelPics)\\a";
        QTest::newRow("empty") << "" << "";
    }
    void numberedPaths()
    {
        QFETCH(QString, stored);
        QFETCH(QString, numbered);
        QCOMPARE(WResourceCache::convertFromNewStyleGraphicPath(stored), numbered);
    }

    void constants()
    {
        QCOMPARE(WResourceCache::maximumImageSizeDefault(), QSize(800, 600));
        const QStringList oldRoots{WResourceCache::pelPicturesMarkerOld(), WResourceCache::pelResourcesMarkerOld(),
                                   WResourceCache::thirdPartyMarkerOld(), WResourceCache::myPics1MarkerOld(),
                                   WResourceCache::myPics2MarkerOld()};
        // The list is in parentheses because the macro would otherwise take the commas between the
        // braces as separate arguments.
        QCOMPARE(oldRoots, (QStringList{"7\\", "2\\", "1\\", "3\\", "4\\"}));
        // One digit and one backslash: the length that code cutting off an old root can count on.
        for (const QString& root : oldRoots)
            QCOMPARE(root.size(), 2);
        QCOMPARE(WPictureRenderer::vectorFormats(), (QStringList{"wmf", "emf", "svg", "pic"}));
        QCOMPARE(WImageResourceDecoder::unknownMarker(), QString("$(UNKNOWN_MARKER)"));
        QCOMPARE(WImageResourceDecoder::tempMarker(), QString("$(TempMarker)"));
    }

    void cacheWithoutSettingsUsesDefaultLimit()
    {
        WResourceCache cache;
        // Read without calling initialise(), so the limit has to be set from construction on.
        QCOMPARE(cache.imageSizeLimit(), QSize(800, 600));
    }

    void cacheAnswersNothingBeforeInitialiseAndMissingFilesAfter()
    {
        WResourceCache cache;
        // Asking too early gives a null picture or pixmap, the same answer as for a missing file
        // afterwards, so callers need only one check.
        QVERIFY(cache.getPicture("/nowhere/cat.emf").isNull());
        QVERIFY(cache.getPixmap("/nowhere/cat.png").isNull());
        QVERIFY(cache.initialise());
        QVERIFY(cache.getPicture("/nowhere/cat.emf").isNull());
        QVERIFY(cache.getPixmap("/nowhere/cat.png").isNull());
    }

    void unavailableOperationsFailWithAnError()
    {
        WImageResourceDecoder decoder;
        QVERIFY(!decoder.LoadResourceListing("/pel/resources/", true));
        QVERIFY(decoder.lastError().contains("/pel/resources/"));
        // Closing after a failed load has to be harmless, since nothing was opened.
        decoder.Close();

        // A language without any dictionary: unloaded, and saying which.
        WHunSpeller speller;
        QVERIFY(!speller.initialise("Klingon"));
        QVERIFY(!speller.isLoaded());
        QVERIFY(speller.lastError().contains("Klingon"));
        // Without a dictionary the word is accepted, so a missing language does not mark text as
        // misspelt.
        QVERIFY(speller.checkWord("qapla"));

        // Before initialise no voice is offered.
        WSpeechManagerWin speech(nullptr, QString());
        QVERIFY(!speech.getRecommendedVoice("English_UK"));
        QVERIFY(!speech.selectVoice(nullptr));
        // The refused selection has to leave an error text that a caller can show.
        QVERIFY(!speech.lastError().isEmpty());
        QVERIFY(!speech.say("hello"));
        // Called although initialise() never was; clean-up must cope with that.
        speech.uninitialise();
    }
};

PARLANCE_TEST(tst_ResourceServices)
#include "tst_ResourceServices.moc"
