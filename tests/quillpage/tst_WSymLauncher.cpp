/*
 * Clicks the launcher's buttons and checks what it hands over, stores and shows. Most tests make a
 * WLauncherTestFixture first, put the interface files a case needs into its folders, point a
 * launcher at them and record its selectedOption signal in a Handover. Tests of stored interfaces
 * let one launcher save and a second one read the result back. The last ones use the dialog around
 * the launcher, which passes a choice on as runQuillpage.
 */
#include "WTestRegistry.h"

#include "WCustomInterfaceInfo.h"
#include "WInterfaceButton.h"
#include "WSelectionBar.h"
#include "WLauncherSettings.h"
#include "WLauncherTestFixture.h"
#include "WModalAnswer.h"
#include "WRuntimeFunctions.h"
#include "WSymLauncher.h"
#include "WSymLauncherDialog.h"
#include "WToolButton.h"
#include "WUserGuideDialog.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// Makes the pointer type known to Qt's meta-type system, so that signal arguments of this type can
// be stored. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(const WInterfaceInfo*)

namespace {
// The count tells a choice that was handed over with empty paths from one that was never handed
// over. The info pointer is only borrowed, so it is read while the launcher is alive.
struct Handover {
    PellixGuiApp::ApplicationMode mode = PellixGuiApp::UseMode;
    QString doc;
    QString env;
    bool interface = false;
    const WInterfaceInfo* info = nullptr;
    int count = 0;
};

// Records every choice the launcher hands over.
void record(WSymLauncher& launcher, Handover& h)
{
    // The Handover is taken by reference and must last as long as the launcher is being clicked.
    // The launcher is also the context object, so the connection ends with it.
    QObject::connect(&launcher, &WSymLauncher::selectedOption, &launcher,
                     [&h](PellixGuiApp::ApplicationMode mode, const QString& doc, const QString& env, bool interface,
                          const WInterfaceInfo* info) {
                         h.mode = mode;
                         h.doc = doc;
                         h.env = env;
                         h.interface = interface;
                         h.info = info;
                         ++h.count;
                     });
}

// The same n always gives an equal list, so tests can compare a result with a fresh call. The
// picture is left empty, which makes the button name the only thing that keeps a description
// valid.
QList<WCustomInterfaceInfo> descriptions(int n)
{
    QList<WCustomInterfaceInfo> list;
    for (int i = 0; i < n; ++i)
        list << WCustomInterfaceInfo(QStringLiteral("custom%1.wi").arg(i), QStringLiteral("Btn %1").arg(i),
                                     QString());
    return list;
}

// Works the key out independently of the launcher: each character as two bytes, low byte first,
// then two zero bytes, then MD5. "AB" becomes 41 00 42 00 00 00 in hexadecimal. Splitting the
// characters by hand gives the same bytes on any machine.
QString expectedKey(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    bytes.append('\0').append('\0');
    return md5HexDigest(bytes);
}
} // namespace

// The launcher: what each choice hands to the main window, the stored
// customised interfaces, the key of the current set and the layout of its
// bars.
class tst_WSymLauncher : public QObject
{
    Q_OBJECT
private slots:
    // The signal spy on runQuillpage needs this type registered to keep its last argument.
    void initTestCase() { qRegisterMetaType<const WInterfaceInfo*>(); }
    // Runs before each test and each data row, so a test that turns the access off does not affect
    // the next.
    void init() { WLauncherTestFixture::setAllUserAccess(true); }

    void levelsHandOverTheirFile_data();
    void levelsHandOverTheirFile();
    void ownInterfacesWinOverTheProgramOnes_data();
    void ownInterfacesWinOverTheProgramOnes();
    void emptyFolderStopsTheHandover();
    void webAndManualHandOverNothingOnAFreshLauncher();
    void customButtonHandsOverItsTemplate();
    void customButtonWithMissingTemplateUsesTheLookup();

    void keyOfNoCustomisedInterfaces();
    void keyFollowsOrderAndContent();
    void replacingSavesUnderNumberedKeysAndReadsBack();
    void invalidStoredDescriptionsAreDropped();
    void onlyTenAreKept();
    void convertFromButtons();

    void userBarLayout_data();
    void userBarLayout();
    void previewScaling();
    void withoutAllUserAccessOnlyLevelsAndUserBar();
    void disabledSignalsLaunchNothing();

    void dialogHandsOverOnceHidden();
    void dialogIgnoresAChoiceWithoutInterface();
    void dialogIsNeverSmallerThanTheLauncher();
    void closingAndReopeningLeavesNoButtonBehind();
};

void tst_WSymLauncher::levelsHandOverTheirFile_data()
{
    // The index into staticInterfaces() counts from zero, so button 2 belongs to "inter_3.wi".
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("present");
    QTest::newRow("level 1 present") << 0 << "inter_1.wi" << true;
    QTest::newRow("level 3 present") << 2 << "inter_3.wi" << true;
    QTest::newRow("level 4 missing") << 3 << "inter_4.wi" << false;
}

void tst_WSymLauncher::levelsHandOverTheirFile()
{
    QFETCH(int, button);
    QFETCH(QString, file);
    QFETCH(bool, present);
    WLauncherTestFixture fx;
    QVERIFY(fx.isValid());
    // Both general files exist in every row. The empty document path of a missing level therefore
    // shows that a level does not fall back to "user.wi".
    fx.touch(fx.fallbackDir() + QStringLiteral("designer.wi"));
    fx.touch(fx.fallbackDir() + QStringLiteral("user.wi"));
    if (present)
        fx.touch(fx.fallbackDir() + file);
    WSymLauncher launcher;
    fx.pointAtFolders(launcher);
    Handover h;
    record(launcher, h);
    launcher.staticInterfaces().at(button)->click();
    QCOMPARE(h.count, 1);
    QCOMPARE(h.mode, PellixGuiApp::UseMode);
    // A missing level gives an empty document path; the environment path
    // still comes from the lookup.
    QCOMPARE(h.doc, present ? fx.fallbackDir() + file : QString());
    QCOMPARE(h.env, fx.fallbackDir() + QStringLiteral("designer.wi"));
    QVERIFY(h.interface);
    QCOMPARE(h.info, nullptr);
    // The choice is remembered by its file name, even when that file is missing.
    QCOMPARE(launcher.currentSelection(), file);
    QCOMPARE(launcher.modeType(), 1);
}

void tst_WSymLauncher::ownInterfacesWinOverTheProgramOnes_data()
{
    // Button 4 writes a document and button 5 designs an environment. The two differ in mode and
    // mode type, not in the paths they hand over.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("ownInterfaces");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("modeType");
    QTest::newRow("write document, own") << 4 << true << int(PellixGuiApp::UseMode) << 2;
    QTest::newRow("write document, program's") << 4 << false << int(PellixGuiApp::UseMode) << 2;
    QTest::newRow("design environment, own") << 5 << true << int(PellixGuiApp::DesignMode) << 4;
    QTest::newRow("design environment, program's") << 5 << false << int(PellixGuiApp::DesignMode) << 4;
}

void tst_WSymLauncher::ownInterfacesWinOverTheProgramOnes()
{
    QFETCH(int, button);
    QFETCH(bool, ownInterfaces);
    QFETCH(int, mode);
    QFETCH(int, modeType);
    WLauncherTestFixture fx;
    fx.touch(fx.fallbackDir() + QStringLiteral("designer.wi"));
    fx.touch(fx.fallbackDir() + QStringLiteral("user.wi"));
    const QString ownDoc = fx.userDir() + WSymLauncher::localUserExpertDocInterfaceFilename();
    const QString ownEnv = fx.userDir() + WSymLauncher::localUserExpertEnvInterfaceFilename();
    // Both of the user's files are made together, since either button hands over a document and an
    // environment path and each is looked up in the user's folder first.
    if (ownInterfaces) {
        fx.touch(ownDoc);
        fx.touch(ownEnv);
    }
    WSymLauncher launcher;
    fx.pointAtFolders(launcher);
    Handover h;
    record(launcher, h);
    launcher.staticInterfaces().at(button)->click();
    QCOMPARE(h.count, 1);
    QCOMPARE(int(h.mode), mode);
    QCOMPARE(h.doc, ownInterfaces ? ownDoc : fx.fallbackDir() + QStringLiteral("user.wi"));
    QCOMPARE(h.env, ownInterfaces ? ownEnv : fx.fallbackDir() + QStringLiteral("designer.wi"));
    QCOMPARE(launcher.modeType(), modeType);
    // Fixes the ending of the stored file's name; a changed name would no longer find interfaces
    // users have already saved.
    QCOMPARE(ownDoc.endsWith(QStringLiteral("docicfg.wi")), true);
}

void tst_WSymLauncher::emptyFolderStopsTheHandover()
{
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    // The third folder is left empty. That alone stops the handover, but the choice is still
    // remembered, as the last check shows.
    launcher.setInterfaceFolders(fx.fallbackDir(), fx.templateDir(), QString());
    Handover h;
    record(launcher, h);
    launcher.staticInterfaces().at(0)->click();
    QCOMPARE(h.count, 0);
    QCOMPARE(launcher.currentSelection(), QStringLiteral("inter_1.wi"));
}

void tst_WSymLauncher::webAndManualHandOverNothingOnAFreshLauncher()
{
    // Only the manual: opening a web browser is not something a test does.
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    fx.pointAtFolders(launcher);
    Handover h;
    record(launcher, h);
    // The tests have no manual: the program's own guide opens beside the
    // launcher instead, and asks nothing.
    const auto guides = [] {
        // Counts visible windows only, so a guide that is closed but not yet deleted is left out.
        QList<WUserGuideDialog*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<WUserGuideDialog*>(w); g && g->isVisible())
                shown << g;
        return shown;
    };
    // Button 7 opens the manual. With no earlier choice to repeat, it hands over nothing.
    launcher.staticInterfaces().at(7)->click();
    QCOMPARE(guides().size(), 1);
    QCOMPARE(h.count, 0);
    QVERIFY(launcher.currentSelection().isEmpty());
    // After a level was chosen, the help buttons repeat that choice; the
    // guide already open comes forward.
    launcher.staticInterfaces().at(1)->click();
    launcher.staticInterfaces().at(7)->click();
    QCOMPARE(guides().size(), 1);
    QPointer<WUserGuideDialog> guide = guides().value(0);
    guide->close();
    // The guide is deleted some time after it closes, so the check lets events run until the
    // pointer has become null.
    QTRY_VERIFY(!guide);
    // One handover from the level button and one from the manual button repeating it.
    QCOMPARE(h.count, 2);
    QCOMPARE(launcher.currentSelection(), QStringLiteral("inter_2.wi"));
}

void tst_WSymLauncher::customButtonHandsOverItsTemplate()
{
    WLauncherTestFixture fx;
    // The template lies only in the template folder, so a document path found there cannot have
    // come from the general lookup.
    fx.touch(fx.templateDir() + QStringLiteral("maths.wi"));
    fx.touch(fx.fallbackDir() + QStringLiteral("designer.wi"));
    WSymLauncher launcher;
    fx.pointAtFolders(launcher);
    // The last argument is an environment file of the description's own. It travels inside the
    // info and does not replace the environment interface path, which is still "designer.wi".
    WCustomInterfaceInfo maths(QStringLiteral("maths.wi"), QStringLiteral("Maths"), QString(),
                               QStringLiteral("/envs/maths.e"));
    launcher.setCustomInterfaces({maths});
    Handover h;
    record(launcher, h);
    launcher.userInterfaceButtons().at(0)->click();
    QCOMPARE(h.count, 1);
    QCOMPARE(h.mode, PellixGuiApp::UseMode);
    QCOMPARE(h.doc, fx.templateDir() + QStringLiteral("maths.wi"));
    QCOMPARE(h.env, fx.fallbackDir() + QStringLiteral("designer.wi"));
    QVERIFY(h.info);
    // Compared by value, while the launcher that handed the pointer over is still alive.
    QCOMPARE(*h.info, maths);
    QCOMPARE(h.info->envFile(), QStringLiteral("/envs/maths.e"));
    QCOMPARE(launcher.modeType(), 1);
}

// "custom0.wi" is never created, so the document falls back to "user.wi", unlike a missing level,
// which gives an empty path. "designer.wi" is missing too, so the environment path is empty.
void tst_WSymLauncher::customButtonWithMissingTemplateUsesTheLookup()
{
    WLauncherTestFixture fx;
    fx.touch(fx.fallbackDir() + QStringLiteral("user.wi"));
    WSymLauncher launcher;
    fx.pointAtFolders(launcher);
    launcher.setCustomInterfaces(descriptions(1));
    Handover h;
    record(launcher, h);
    launcher.userInterfaceButtons().at(0)->click();
    QCOMPARE(h.count, 1);
    QCOMPARE(h.doc, fx.fallbackDir() + QStringLiteral("user.wi"));
    QVERIFY(h.env.isEmpty());
}

void tst_WSymLauncher::keyOfNoCustomisedInterfaces()
{
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    const QString key = launcher.launcherKey();
    QCOMPARE(key.size(), 32);
    // Each of the ten places without a description adds the word INVALID to the text, so even an
    // empty set has a proper key of 32 hexadecimal digits.
    QCOMPARE(key, expectedKey(QStringLiteral("INVALID").repeated(10)));
}

void tst_WSymLauncher::keyFollowsOrderAndContent()
{
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    QList<WCustomInterfaceInfo> list = descriptions(3);
    launcher.setCustomInterfaces(list);
    const QString key = launcher.launcherKey();
    // Each description adds its file, its button name and its two settings flags, with nothing
    // between them. Three descriptions leave seven places to fill with INVALID.
    QCOMPARE(key, expectedKey(QStringLiteral("custom0.wiBtn 0doc_0switch_0custom1.wiBtn 1doc_0switch_0"
                                             "custom2.wiBtn 2doc_0switch_0")
                              + QStringLiteral("INVALID").repeated(7)));
    // The same descriptions in another order must give another key, and swapping them back must
    // give the first key again. The key thus depends on the present list and not on how it came
    // about.
    list.swapItemsAt(0, 2);
    launcher.setCustomInterfaces(list);
    QVERIFY(launcher.launcherKey() != key);
    list.swapItemsAt(0, 2);
    launcher.setCustomInterfaces(list);
    QCOMPARE(launcher.launcherKey(), key);
    // Document settings alone change the key too.
    list[1].setDocumentSettingsData(true);
    launcher.setCustomInterfaces(list);
    QVERIFY(launcher.launcherKey() != key);
}

void tst_WSymLauncher::replacingSavesUnderNumberedKeysAndReadsBack()
{
    WLauncherTestFixture fx;
    {
        WSymLauncher launcher;
        // Five are saved and then three, so the entries custom3 and custom4 of the first save have
        // to disappear from the file.
        launcher.setCustomInterfaces(descriptions(5));
        launcher.setCustomInterfaces(descriptions(3));
    }
    WLauncherSettings settings;
    QCOMPARE(settings.enumKeys(QStringLiteral("/launcher/interfaces")),
             QStringList({QStringLiteral("custom0"), QStringLiteral("custom1"), QStringLiteral("custom2")}));
    // The file as it was before the first save is kept beside it.
    QVERIFY(QFile::exists(settings.filePath() + QStringLiteral(".bak")));
    // A new launcher has only the file to go by, which makes this a test of reading as well as of
    // writing.
    WSymLauncher reread;
    QCOMPARE(reread.customInterfaces(), descriptions(3));
    const QList<QPointer<WInterfaceButton>> buttons = reread.userInterfaceButtons();
    // All ten buttons exist whatever the number of descriptions; those without one are hidden.
    QCOMPARE(buttons.size(), 10);
    QCOMPARE(buttons.at(2)->name(), QStringLiteral("Btn 2"));
    // The launcher itself is never shown, so isVisible() would be false for every button.
    // isVisibleTo() tells whether the button would appear along with it.
    QVERIFY(buttons.at(2)->isVisibleTo(&reread));
    QVERIFY(!buttons.at(3)->isVisibleTo(&reread));
}

void tst_WSymLauncher::invalidStoredDescriptionsAreDropped()
{
    WLauncherTestFixture fx;
    {
        WSymLauncher launcher;
        QList<WCustomInterfaceInfo> list = descriptions(3);
        list[1].setButtonName(QString()); // no name and no picture
        launcher.setCustomInterfaces(list);
        // Written all the same.
        QCOMPARE(WLauncherSettings().enumKeys(QStringLiteral("/launcher/interfaces")).size(), 3);
    }
    WSymLauncher reread;
    // The faulty description is dropped on reading, not on writing, and the rest close up: "Btn 2"
    // moves from index 2 to index 1.
    QCOMPARE(reread.customInterfaces().size(), 2);
    QCOMPARE(reread.customInterfaces().at(1).buttonName(), QStringLiteral("Btn 2"));
}

void tst_WSymLauncher::onlyTenAreKept()
{
    WLauncherTestFixture fx;
    {
        WSymLauncher launcher;
        // The first ten are kept and the last two dropped, both in memory and in the file.
        launcher.setCustomInterfaces(descriptions(12));
        QCOMPARE(launcher.customInterfaces(), descriptions(10));
        QCOMPARE(WLauncherSettings().enumKeys(QStringLiteral("/launcher/interfaces")).size(), 10);
        QVERIFY(launcher.userInterfaceButtons().at(9)->isVisibleTo(&launcher));
    }
    WSymLauncher reread;
    QCOMPARE(reread.customInterfaces(), descriptions(10));
}

void tst_WSymLauncher::convertFromButtons()
{
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    QList<WCustomInterfaceInfo> list = descriptions(1);
    // A flag that is not a default, to show that a button in use gives back its whole stored
    // description and not one rebuilt from its name and picture.
    list[0].setSwitchSettingsData(true);
    launcher.setCustomInterfaces(list);
    const WCustomInterfaceInfo bound = launcher.convertFrom(launcher.userInterfaceButtons().at(0));
    QCOMPARE(bound, list.at(0));
    QVERIFY(bound.switchSettingsData());
    WInterfaceButton loose(WToolButton::TextAndPictureMode, QStringLiteral("Art"), QStringLiteral("/p/art.png"),
                           QStringLiteral("art.wi"));
    // A button the launcher does not know is described from its own properties, and a null button
    // gives an empty description.
    QCOMPARE(launcher.convertFrom(&loose),
             WCustomInterfaceInfo(QStringLiteral("art.wi"), QStringLiteral("Art"), QStringLiteral("/p/art.png")));
    QCOMPARE(launcher.convertFrom(nullptr), WCustomInterfaceInfo());
}

void tst_WSymLauncher::userBarLayout_data()
{
    // The counts cover both layouts: up to four buttons stand in one row of 110 by 140 each, while
    // five or more go into two rows of 86 by 65 each.
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("three") << 3;
    QTest::newRow("six") << 6;
    QTest::newRow("ten") << 10;
}

void tst_WSymLauncher::userBarLayout()
{
    QFETCH(int, count);
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    launcher.setCustomInterfaces(descriptions(count));
    launcher.show();
    // Positions are read below, so the window has to be on screen and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    WSelectionBar* bar = launcher.userSelectionBar();
    if (count == 0) {
        QVERIFY(bar->isHidden());
        return;
    }
    QVERIFY(bar->isVisible());
    const QList<QPointer<WInterfaceButton>> buttons = launcher.userInterfaceButtons();
    // Fewer than four buttons are not widened to fill the row, and equal minimum and maximum sizes
    // keep them fixed.
    if (count < 5) {
        // The size of a button in a row of four: (480 / 4 - 10) x (150 - 10).
        for (int i = 0; i < count; ++i) {
            QCOMPARE(buttons.at(i)->minimumSize(), QSize(110, 140));
            QCOMPARE(buttons.at(i)->maximumSize(), QSize(110, 140));
        }
        return;
    }
    // Five columns at most, two rows.
    QCOMPARE(buttons.at(0)->minimumSize(), QSize(480 / 5 - 10, 150 / 2 - 10));
    // Index 5 opens the second row, below index 0 and in line with it. With ten buttons the last
    // one, index 9, must share that row; with six, index 5 is itself the last.
    QCOMPARE(buttons.at(5)->y(), buttons.at(count - 1)->y());
    QVERIFY(buttons.at(5)->y() > buttons.at(0)->y());
    QCOMPARE(buttons.at(5)->x(), buttons.at(0)->x());
}

void tst_WSymLauncher::previewScaling()
{
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    auto* label = launcher.findChild<QLabel*>(QStringLiteral("interfaceLabel"));
    QVERIFY(label);
    // QFontInfo gives the size in pixels even for a font set in points, where the font's own
    // pixelSize() is -1. It is read before scaling changes the label.
    const int basePixels = QFontInfo(label->font()).pixelSize();
    const QSize hint = launcher.sizeHint();
    launcher.setPreviewSizeMultiplier(0.4);
    // The conversion to int cuts the fraction off: 13 pixels would give 5.2 and so 5.
    QCOMPARE(label->font().pixelSize(), int(basePixels * 0.4));
    auto* main = launcher.findChild<WSelectionBar*>(QStringLiteral("mainSelectionBar"));
    // 480 times 0.4 is 192, and the height of 150 becomes 60.
    QCOMPARE(main->minimumWidth(), 192);
    QCOMPARE(main->minimumHeight(), 60);
    QCOMPARE(launcher.userSelectionBar()->minimumWidth(), 192);
    const QSize small = launcher.sizeHint();
    QVERIFY(small.width() < hint.width());
}

void tst_WSymLauncher::withoutAllUserAccessOnlyLevelsAndUserBar()
{
    WLauncherTestFixture fx;
    // Set before the launcher is built; init() turns the access on again for the next test.
    WLauncherTestFixture::setAllUserAccess(false);
    WSymLauncher launcher;
    // The user bar stays hidden while it has no descriptions, so some are needed to see that it is
    // still allowed.
    launcher.setCustomInterfaces(descriptions(2));
    launcher.show();
    QVERIFY(QTest::qWaitForWindowExposed(&launcher));
    QVERIFY(launcher.findChild<WSelectionBar*>(QStringLiteral("mainSelectionBar"))->isVisible());
    QVERIFY(launcher.userSelectionBar()->isVisible());
    QVERIFY(!launcher.findChild<WSelectionBar*>(QStringLiteral("teacherSelectionBar"))->isVisible());
    QVERIFY(!launcher.findChild<WSelectionBar*>(QStringLiteral("helpSelectionBar"))->isVisible());
    QVERIFY(!launcher.findChild<QLabel*>(QStringLiteral("expertLabel"))->isVisible());
    QVERIFY(!launcher.findChild<QLabel*>(QStringLiteral("supportLabel"))->isVisible());
}

void tst_WSymLauncher::disabledSignalsLaunchNothing()
{
    WLauncherTestFixture fx;
    WSymLauncher launcher;
    // The folders are set properly, as an empty one would also stop the handover and hide what is
    // tested here.
    fx.pointAtFolders(launcher);
    launcher.setCustomInterfaces(descriptions(2));
    launcher.disableAllSignals();
    Handover h;
    record(launcher, h);
    launcher.staticInterfaces().at(0)->click();
    // One button of each kind is clicked, since built-in and customised ones both have to be
    // silenced.
    launcher.userInterfaceButtons().at(1)->click();
    QCOMPARE(h.count, 0);
}

void tst_WSymLauncher::dialogHandsOverOnceHidden()
{
    WLauncherTestFixture fx;
    fx.touch(fx.fallbackDir() + QStringLiteral("inter_2.wi"));
    WSymLauncherDialog dialog;
    QVERIFY(dialog.launcher());
    fx.pointAtFolders(*dialog.launcher());
    bool hiddenWhenHandedOver = false;
    QString doc;
    int runs = 0;
    connect(&dialog, &WSymLauncherDialog::runQuillpage, this,
            [&](PellixGuiApp::ApplicationMode, const QString& d, const QString&, const WInterfaceInfo*) {
                // Noted inside the handler, at the moment of the signal; checked afterwards, it
                // could not tell whether the dialog was hidden first.
                hiddenWhenHandedOver = dialog.isHidden();
                doc = d;
                ++runs;
            });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.launcher()->staticInterfaces().at(1)->click();
    QCOMPARE(runs, 1);
    QVERIFY(hiddenWhenHandedOver);
    QCOMPARE(doc, fx.fallbackDir() + QStringLiteral("inter_2.wi"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_WSymLauncher::dialogIgnoresAChoiceWithoutInterface()
{
    WSymLauncherDialog dialog;
    QSignalSpy runs(&dialog, &WSymLauncherDialog::runQuillpage);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The slot is called directly with the interface flag false. The document path is filled in,
    // so only the flag can be what holds the start back and keeps the dialog open.
    dialog.selectedOption(PellixGuiApp::UseMode, QStringLiteral("a.wi"), QString(), false, nullptr);
    QCOMPARE(runs.count(), 0);
    QVERIFY(dialog.isVisible());
}

void tst_WSymLauncher::dialogIsNeverSmallerThanTheLauncher()
{
    WSymLauncherDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize hint = dialog.launcher()->sizeHint();
    QVERIFY(dialog.width() >= hint.width());
    QVERIFY(dialog.height() >= hint.height());
    // Minimum, maximum and actual size all equal the launcher's hint, so a change of that hint has
    // to reach the dialog as well.
    QCOMPARE(dialog.minimumSize(), hint);
    // Its size is fixed, so the window manager draws no resize handle
    // across its foot (the strip that cut the launcher's bottom edge).
    QCOMPARE(dialog.maximumSize(), hint);
    QCOMPARE(dialog.size(), hint);
}

// The selection bars let their buttons go when they are deleted; the
// launcher deletes its own, so closing it leaves none behind, and a
// launcher opened again (as on a return to it) builds a complete set.
void tst_WSymLauncher::closingAndReopeningLeavesNoButtonBehind()
{
    WLauncherTestFixture fx;
    // Looks at all widgets of the application, so buttons that have lost their parent are counted
    // too.
    auto buttonsAlive = [] {
        int n = 0;
        for (QWidget* w : QApplication::allWidgets()) {
            if (qobject_cast<WToolButton*>(w))
                ++n;
        }
        return n;
    };
    // Buttons alive before this test are taken off each count, so leftovers from elsewhere do not
    // disturb it.
    const int before = buttonsAlive();
    // -1 means that no round has been measured yet; the later rounds must each make as many
    // buttons as the one before.
    int perLauncher = -1;
    for (int round = 0; round < 3; ++round) {
        auto* dialog = new WSymLauncherDialog;
        dialog->show();
        QVERIFY(dialog->launcher());
        QCOMPARE(dialog->launcher()->userSelectionBar()->totalButton(), int(WSymLauncher::MAX_CUSTOM_INTERFACES));
        // These guarded pointers are copies that outlive the dialog, and each turns null when its
        // button is deleted.
        const QList<QPointer<WInterfaceButton>> statics = dialog->launcher()->staticInterfaces();
        QCOMPARE(statics.size(), 8);
        const int made = buttonsAlive() - before;
        // Eight built-in and ten customised buttons make 18; the dialog may hold further tool
        // buttons of its own.
        QVERIFY(made >= 18);
        if (perLauncher >= 0)
            QCOMPARE(made, perLauncher);
        perLauncher = made;
        delete dialog;
        // Counted straight after the delete, with no events run in between, so a button left for
        // later deletion would still show.
        QCOMPARE(buttonsAlive(), before);
        for (const QPointer<WInterfaceButton>& b : statics)
            QVERIFY(b.isNull());
    }
}

PARLANCE_TEST(tst_WSymLauncher)
#include "tst_WSymLauncher.moc"
