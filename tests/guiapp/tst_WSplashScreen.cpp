#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractSymboliser.h"
#include "WDirectoryProvider.h"
#include "WListKeeper.h"
#include "WSettingsAndDefaults.h"
#include "WSplashScreen.h"
#include "WSymbolisationClient.h"
#include "WSymboliserAccess.h"
#include "WUserEventManager.h"
#include "WWordlistStoreClient.h"
#include "WWarmupSymboliser.h"
#include "WDocumentCmlStore.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// White throughout, so that dark pixels can come only from what the splash draws. The default size
// is the one for which the tests state their rectangles.
QPixmap whitePicture(int w = 500, int h = 300)
{
    QPixmap p(w, h);
    p.fill(Qt::white);
    return p;
}

// Dark pixels inside a rectangle of a rendered splash.
int inkIn(const QImage& image, const QRect& rect)
{
    int n = 0;
    // Both loops include the last row and column, because QRect's bottom() and right() lie inside
    // the rectangle: QRect(0, 60, 240, 120) covers x 0 to 239 and y 60 to 179. The rectangle must
    // lie within the image. Greys of 128 and above, such as the soft edges of letters, do not
    // count.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

}

class tst_WSplashScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tips_data();
    void tips();
    void everyTipCanBeChosen();
    void statusRect();
    void tipRectAndDrawing();
    void versionDrawnOnlyWhenKnown();
    void startApplicationAndWarmup();
    void warmupAnswerMakesTheApplicationReady_data();
    void warmupAnswerMakesTheApplicationReady();
    void lexicalWordlistsFollowTheUsersDefaults_data();
    void lexicalWordlistsFollowTheUsersDefaults();

private:
    QString writeTips(const QByteArray& content);
    QTemporaryDir m_dir;
};

void tst_WSplashScreen::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString tst_WSplashScreen::writeTips(const QByteArray& content)
{
    // Gives each call a file of its own, tips1.xml, tips2.xml and so on, so several splashes can
    // have different tips.
    static int n = 0;
    const QString path = m_dir.filePath(QStringLiteral("tips%1.xml").arg(++n));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

void tst_WSplashScreen::tips_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("tip");
    QTest::newRow("one tip") << QByteArray("<tips><tip>Press F9 to speak.</tip></tips>") << "Press F9 to speak.";
    QTest::newRow("other elements ignored")
        << QByteArray("<tips><note>no</note><tip>Only me.</tip><other/></tips>") << "Only me.";
    QTest::newRow("no tip child") << QByteArray("<tips><note>no</note></tips>") << "";
    // The tip's text comes before the mismatched tag, so this fails if text read before the error
    // is kept.
    QTest::newRow("malformed") << QByteArray("<tips><tip>broken</tips>") << "";
    QTest::newRow("not XML") << QByteArray("\xff\xfe junk") << "";
}

void tst_WSplashScreen::tips()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, tip);
    WSplashScreen splash(whitePicture());
    const QString file = writeTips(content);
    splash.setTipOfTheDayFile(file);
    // The file name is remembered even for the rows whose content yields no tip.
    QCOMPARE(splash.tipFile(), file);
    QCOMPARE(splash.tipText(), tip);
    // A file that cannot be used later leaves the earlier tip in place.
    splash.setTipOfTheDayFile(m_dir.filePath(QStringLiteral("missing.xml")));
    QCOMPARE(splash.tipText(), tip);
}

void tst_WSplashScreen::everyTipCanBeChosen()
{
    const QString file = writeTips("<tips><tip>A</tip><tip>B</tip><tip>C</tip></tips>");
    QSet<QString> seen;
    // Ends as soon as all three tips have turned up. If the choice is even, a given tip stays
    // unseen after 300 rounds with a chance of (2/3)^300, about 10^-53, so a failure points to the
    // code and not to bad luck.
    for (int i = 0; i < 300 && seen.size() < 3; ++i) {
        // A new splash for each round, so that no earlier tip can be left over from the round
        // before.
        WSplashScreen splash(whitePicture());
        splash.setTipOfTheDayFile(file);
        seen.insert(splash.tipText());
    }
    QCOMPARE(seen, QSet<QString>({"A", "B", "C"}));
}

void tst_WSplashScreen::statusRect()
{
    WSplashScreen computed(whitePicture(500, 300));
    // Without a preset the rectangle stays invalid at first; it is checked again after the splash
    // has been painted.
    QVERIFY(!computed.statusMessageRect().isValid());
    computed.showMessage(QStringLiteral("Loading settings"));
    QCOMPARE(computed.statusText(), QStringLiteral("Loading settings"));
    // grab() paints the widget without showing it on a screen.
    const QImage image = computed.grab().toImage();
    // Both corners belong to the rectangle: 297 - 274 + 1 gives the height of 24 checked next, and
    // 483 - 8 + 1 a width of 476. Two rows of the 300 remain free below it.
    QCOMPARE(computed.statusMessageRect(), QRect(QPoint(8, 274), QPoint(483, 297)));
    QCOMPARE(computed.statusMessageRect().height(), 24);
    QVERIFY(inkIn(image, computed.statusMessageRect()) > 0);

    WSplashScreen preset(whitePicture(500, 300));
    preset.setStatusMessageRect(QRect(10, 10, 100, 20));
    preset.grab();
    // Painting leaves a preset rectangle alone instead of computing one from the picture.
    QCOMPARE(preset.statusMessageRect(), QRect(10, 10, 100, 20));
}

void tst_WSplashScreen::tipRectAndDrawing()
{
    WSplashScreen splash(whitePicture(500, 300));
    splash.setTipOfTheDayFile(writeTips("<tips><tip>Symbols appear above the words you type.</tip></tips>"));
    const QImage image = splash.grab().toImage();
    // The tip starts at the middle of the 500 pixel width and is 235 wide and 56 high, which
    // leaves 15 columns free on the right.
    QCOMPARE(splash.tipRect(), QRect(QPoint(250, 185), QPoint(484, 240)));
    QVERIFY(inkIn(image, splash.tipRect()) > 0);
    // Nothing is drawn outside the areas of text on a plain picture.
    QCOMPARE(inkIn(image, QRect(0, 60, 240, 120)), 0);
}

void tst_WSplashScreen::versionDrawnOnlyWhenKnown()
{
    WSplashScreen splash(whitePicture(500, 300));
    const QRect versionArea(QPoint(16, 16), QPoint(415, 39));
    // The version text stays empty until startApplication() has run, so the area must be blank
    // here. The next test expects ink in the same area.
    QVERIFY(splash.versionText().isEmpty());
    QCOMPARE(inkIn(splash.grab().toImage(), versionArea), 0);
}

void tst_WSplashScreen::startApplicationAndWarmup()
{
    PellixGuiApp& app = PellixGuiApp::app();
    // Start-up cannot be repeated within a process, and this test needs to see it happen. The
    // wordlist test further down starts the application itself if need be, so moving it ahead of
    // this one would turn this one into a skip.
    if (app.startupDone())
        QSKIP("Start-up already ran in this process.");
    WSplashScreen splash(whitePicture(500, 300));
    splash.setTipOfTheDayFile(writeTips("<tips><tip>Only tip.</tip></tips>"));
    QStringList announced;
    connect(&app, &parlancore::splashMessage, this, [&announced](const QString& m) { announced.append(m); });
    // Start-up is complete when this returns, so the checks that follow need no waiting.
    splash.startApplication(app);
    QVERIFY(app.startupDone());
    QVERIFY(splash.isVisible());
    QVERIFY(!announced.isEmpty());
    // The status line follows the announcements.
    QCOMPARE(splash.statusText(), announced.last());
    QCOMPARE(splash.versionText(), parlancore::baseVersion() + QLatin1Char('.') + parlancore::buildId());
    QCOMPARE(splash.tipText(), QStringLiteral("Only tip.")); // a tip file set before is kept
    QVERIFY(inkIn(splash.grab().toImage(), QRect(QPoint(16, 16), QPoint(415, 39))) > 0);

    // Set up before the symboliser starts, so that an early signal is not missed.
    QSignalSpy ready(&splash, &WSplashScreen::applicationReady);
    QVERIFY(!splash.warmupSent());
    splash.startSymboliser();
    // Keeps handling events for up to 30 seconds, as the warm-up answer arrives through the event
    // loop.
    QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 30000);
    QCOMPARE(ready.count(), 1);
    QVERIFY(splash.warmupSent());
    QVERIFY(splash.warmupAnswered());

    // Pictures are saved only if this variable names a folder; an ordinary run writes none.
    const QString shots = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        splash.showMessage(QStringLiteral("Preparing wordlists"));
        splash.grab().save(shots + QStringLiteral("/splash.png"));
        // The whole screen, as a display server shows it.
        QTest::qWait(300);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(shots + QStringLiteral("/screen.png"));
    }
}

void tst_WSplashScreen::warmupAnswerMakesTheApplicationReady_data()
{
    QTest::addColumn<bool>("failing");
    QTest::newRow("answered") << false;
    QTest::newRow("failed") << true;
}

void tst_WSplashScreen::warmupAnswerMakesTheApplicationReady()
{
    QFETCH(bool, failing);
    WWarmupSymboliser symboliser;
    // Keeps the request unanswered, so that the state between sending and answering can be looked
    // at.
    symboliser.hold(true);
    symboliser.setFailing(failing);
    WSymboliserAccess::setSymboliserOverride(&symboliser);
    // A failed check returns from the function early, and the destructor still runs then. Declared
    // after the symboliser and before the splash, it acts once the splash is gone and while the
    // symboliser still exists. It ends the hold first and then clears the override, which would
    // otherwise point to a destroyed object.
    struct Restore
    {
        WWarmupSymboliser& symboliser;
        ~Restore()
        {
            symboliser.hold(false);
            WSymboliserAccess::setSymboliserOverride(nullptr);
        }
    } restore { symboliser };

    WSplashScreen splash(whitePicture());
    QSignalSpy ready(&splash, &WSplashScreen::applicationReady);
    splash.startSymboliser();
    // The wordlists are prepared first; then the one warm-up request runs.
    QTRY_COMPARE_WITH_TIMEOUT(symboliser.requests().size(), 1, 10000);
    QVERIFY(splash.warmupSent());
    QVERIFY(!splash.warmupAnswered());
    // Copied, so the checks do not depend on the symboliser's list staying as it is.
    const WWarmupSymboliser::Request request = symboliser.requests().first();
    QCOMPARE(request.text, QStringLiteral("ab"));
    QVERIFY(request.internal);
    QVERIFY(request.collapseWhitespace);
    QVERIFY(!request.blankAlternatives);
    QVERIFY(request.recursiveAltlists);
    // The system's language; where the locale names none (the C locale)
    // the program's, never a language without a symbol database.
    const WCml::Language ofLocale =
        WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows());
    QCOMPARE(request.language, int(ofLocale == WCml::UNKNOWN ? WCml::Language(WDocumentCmlStore::programLanguage())
                                                             : ofLocale));
    QVERIFY(request.language != int(WCml::UNKNOWN));
    QCOMPARE(request.wordlists, 0);
    // Gives a signal sent too early time to arrive while the answer is still held back.
    QTest::qWait(30);
    QCOMPARE(ready.count(), 0);

    symboliser.hold(false);
    // Applies to both rows: a failed warm-up makes the application ready just as an answered one
    // does, so a broken symboliser cannot keep the splash up.
    QTRY_COMPARE(ready.count(), 1);
    QVERIFY(splash.warmupAnswered());
    // The client has done its work and goes.
    QTRY_VERIFY(splash.findChildren<WSymbolisationClient*>().isEmpty());
    // Time for a second signal or a repeated request, neither of which may come, not even after a
    // failure.
    QTest::qWait(30);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(symboliser.requests().size(), 1);
}

void tst_WSplashScreen::lexicalWordlistsFollowTheUsersDefaults_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("symbolSet");
    QTest::addColumn<QStringList>("expected");
    // Names are matched ignoring case; both the language and the symbol-set
    // tag must appear.
    QTest::newRow("full symbolisation") << 1 << 0 << QStringList{"lex-lang-zem", "LEX LANG ZEM 2"};
    // Symbol set 4 selects the names tagged vov, where 0 in the row above selects those tagged
    // zem.
    QTest::newRow("VOV symbol set") << 1 << 4 << QStringList{"lex-lang-vov"};
    // With choice 0 no lexical wordlist is picked, even though the zem names would match symbol
    // set 0.
    QTest::newRow("wordlists only") << 0 << 0 << QStringList{};
}

void tst_WSplashScreen::lexicalWordlistsFollowTheUsersDefaults()
{
    QFETCH(int, choice);
    QFETCH(int, symbolSet);
    QFETCH(QStringList, expected);
    PellixGuiApp& app = PellixGuiApp::app();
    if (!app.startupDone())
        app.startup();
    WListKeeper* keeper = app.listKeeper();
    QVERIFY(keeper);
    WSettingsAndDefaults& defaults = app.userEventMgr()->settings();
    defaults.setSymbolisationChoice(choice);
    defaults.setSymbolSet(WConcept::Symset(symbolSet));
    // Those changes list the wordlists in the background; their answers
    // must not land in the middle of what is checked here.
    QTRY_VERIFY(keeper->findChildren<WWordlistStoreClient*>().isEmpty());
    // Starts from an empty selection, so a wordlist found there later was put there by the splash.
    keeper->setGlobalWordlists(WWordlistInfo::Lexical, {});

    const QString language = WCml::languageString(defaults.language());
    // The user's wordlist is recognised by its name, which is that of the file without folder and
    // last suffix.
    const QString userName = app.directoryProvider()->fileInfo(WFile::UserWordListFile).completeBaseName();
    QHash<QString, QUuid> ids;
    WWordlistInfoList lists;
    auto add = [&](WWordlistInfo::Context context, QString name) {
        const QUuid id = QUuid::createUuid();
        // Stored under the name as the data rows spell it, before the placeholder is replaced;
        // otherwise the expected names would find no id below.
        ids.insert(name, id);
        // Ignores case so that "LEX LANG ZEM 2" gets the real language as well. The rows thus work
        // for whichever language the defaults hold.
        name.replace(QLatin1String("lang"), language, Qt::CaseInsensitive);
        lists.append(WWordlistInfo(context, id, name, 0, QDateTime()));
    };
    add(WWordlistInfo::Lexical, QStringLiteral("lex-lang-zem"));
    add(WWordlistInfo::Lexical, QStringLiteral("LEX LANG ZEM 2"));
    add(WWordlistInfo::Lexical, QStringLiteral("lex-lang-vov"));
    // Has the symbol-set tag but not the language, so it must be left out.
    add(WWordlistInfo::Lexical, QStringLiteral("lex-zem-only"));
    // Carries the language and both tags but is of another context, so a match by name alone would
    // wrongly pick it.
    add(WWordlistInfo::Topic, QStringLiteral("topic-lang-zem-vov"));
    add(WWordlistInfo::User, userName);

    WWarmupSymboliser symboliser;
    WSymboliserAccess::setSymboliserOverride(&symboliser);
    WSplashScreen splash(whitePicture());
    QSignalSpy ready(&splash, &WSplashScreen::applicationReady);
    // Hands the list straight to the slot, so the outcome does not depend on the wordlists that
    // happen to be stored.
    splash.onWordlistEnumerate(lists, 0, true, QString());
    QTRY_COMPARE(ready.count(), 1);
    WSymboliserAccess::setSymboliserOverride(nullptr);

    QList<QUuid> wanted;
    for (const QString& name : expected)
        wanted.append(ids.value(name));
    // Lists compare in order, so the wordlists must also be kept in the order in which they were
    // listed.
    QCOMPARE(keeper->globalWordlists(WWordlistInfo::Lexical), wanted);
    // The user's own wordlist is chosen in all three rows, whatever the symbolisation choice.
    QCOMPARE(keeper->globalWordlists(WWordlistInfo::User), QList<QUuid>{ids.value(userName)});
}

PARLANCE_TEST(tst_WSplashScreen)
#include "tst_WSplashScreen.moc"
