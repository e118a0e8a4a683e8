/*
 * Drives the launcher configuration page the way a user would, by clicking preview buttons,
 * filling fields and pressing the page's own buttons, then checks the result in the launcher's
 * list of customised interfaces. Prompts go to a subclass that records their text and returns a
 * preset answer, so no dialog opens. The page tests fill the launcher first and then hand it over
 * with setLauncherWidget(). Selection in the preview decides what the page does next: none means
 * add, one means change, and several allow only removal or reordering. The last tests build
 * desktop shortcut entries directly, without a page.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WAbstractSubdocument.h"
#include "WAccessibilityManager.h"
#include "WColorDetails.h"
#include "WCurrentInterfaceSettings.h"
#include "WCustomInterfaceInfo.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPaperDetails.h"
#include "WSettingsAndDefaults.h"
#include "WSpacingDetails.h"
#include "WSpeechDetails.h"
#include "WSpellDetails.h"
#include "WSwitchDetails.h"
#include "WSymbolDetails.h"
#include "WUserEventManager.h"
#include "WDesktopShortcut.h"
#include "WInterfaceButton.h"
#include "WLauncherSettings.h"
#include "WLauncherTestFixture.h"
#include "WSymLauncher.h"
#include "WSymLauncherConfigWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The page with its messages and questions recorded and answered.
class TestConfigWidget : public WSymLauncherConfigWidget
{
public:
    using WSymLauncherConfigWidget::WSymLauncherConfigWidget;
    // Statements and questions share this list in the order they were raised, so an index counts
    // both kinds. Tests read it with value(), which gives an empty string when nothing was said.
    QStringList messages;
    // Questions are accepted unless a test sets this to false before the step that asks.
    bool answer = true;
    // Stands in for the user's pick in the file dialog; left empty, it acts as a cancelled dialog.
    QString file;

protected:
    // The title and the flag are dropped, so tests can only check the message text.
    void inform(const QString&, const QString& text, bool) override { messages << text; }
    // The question is recorded before the answer is given, so a declined question still shows up
    // in messages.
    bool confirm(const QString&, const QString& text) override
    {
        messages << text;
        return answer;
    }
    QString chooseFile(const QString&, const QString&, const QString&) override { return file; }
};

// Derives the file name from the button name, so "Maths" gets "maths.wi". No file is created:
// unless a test touches one of that name in the template folder, the page treats the interface as
// not offered and says so when its button is selected.
QList<WCustomInterfaceInfo> named(const QStringList& names)
{
    QList<WCustomInterfaceInfo> list;
    for (const QString& n : names)
        list << WCustomInterfaceInfo(n.toLower() + QStringLiteral(".wi"), n, QString());
    return list;
}

// Names come out in list order, so comparing the result checks both which buttons are left and
// where they stand.
QStringList buttonNames(const WSymLauncher& launcher)
{
    QStringList names;
    for (const WCustomInterfaceInfo& i : launcher.customInterfaces())
        names << i.buttonName();
    return names;
}

// Clicks toggle, so a position that is already selected becomes unselected, and selections from
// earlier calls stay in force. Positions count from 0 and must exist, because at() does not check
// the range for the caller.
void select(WSymLauncher& launcher, const QList<int>& positions)
{
    const QList<QPointer<WInterfaceButton>> buttons = launcher.userInterfaceButtons();
    for (int p : positions)
        buttons.at(p)->click();
}
} // namespace

// The launcher configuration page: adding, changing, removing and
// reordering customised buttons in the preview, and desktop shortcuts.
class tst_WSymLauncherConfigWidget : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and again before each data row, so full access
    // is set again even if the previous test changed it.
    void init() { WLauncherTestFixture::setAllUserAccess(true); }

    void previewIsInert();
    void addNeedsATemplateAndAName();
    void addStoresTrimmedFields();
    void eleventhIsRefused();
    void selectingOneFillsTheFields();
    void selectingTwoDisablesEditing();
    void changeKeepsPosition();
    void removeKeepsTheOrderOfTheRest();
    void changeOrderRotatesTheSelection();
    void settingsCheckBoxesExcludeEachOther();
    void includeCurrentTakesTheRunningSettings();
    // Qt Test pairs this with pictureChoice() by the _data suffix and runs that test once for each
    // row added here.
    void pictureChoice_data();
    void pictureChoice();
    void shortcutFromAButton();
    void shortcutEntryIsSafe();
    void shortcutNamedAfterThePicture();
};

// Handing the launcher to the page turns it into a scaled-down preview. The built-in buttons are
// disabled, while the customised ones stay clickable because clicking is how they are selected.
void tst_WSymLauncherConfigWidget::previewIsInert()
{
    WLauncherTestFixture fx;
    auto* launcher = new WSymLauncher;
    launcher->setCustomInterfaces(named({QStringLiteral("Maths")}));
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    QCOMPARE(launcher->previewSizeMultiplier(), 0.4);
    QVERIFY(launcher->textScaling());
    for (const QPointer<WInterfaceButton>& b : launcher->staticInterfaces())
        QVERIFY(!b->isEnabled());
    int handed = 0;
    // Counts launches. The click below must check the button yet leave this at 0, since in the
    // preview a click selects and does not start anything.
    connect(launcher, &WSymLauncher::selectedOption, this, [&handed] { ++handed; });
    launcher->userInterfaceButtons().at(0)->click();
    QCOMPARE(handed, 0);
    QVERIFY(launcher->userInterfaceButtons().at(0)->isChecked());
    // One selected button puts the page in change mode, which shows in the caption of the add
    // button.
    QCOMPARE(page.addButton->text(), QStringLiteral("&Apply"));
}

// The checks run in a fixed order, interface first and then text or picture. With both missing,
// only the interface is asked for; once it is chosen, the second message appears.
void tst_WSymLauncherConfigWidget::addNeedsATemplateAndAName()
{
    WLauncherTestFixture fx;
    fx.touch(fx.templateDir() + QStringLiteral("maths.wi"));
    auto* launcher = new WSymLauncher;
    fx.pointAtFolders(*launcher);
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    page.addCustomInterface();
    QCOMPARE(page.messages.value(0), QStringLiteral("Please select a saved interface."));
    // The template has to exist before this lookup. findText() returns -1 for an entry that is not
    // there, and setting that index would leave the box with no choice.
    page.XMLComboBox->setCurrentIndex(page.XMLComboBox->findText(QStringLiteral("maths.wi")));
    page.addCustomInterface();
    QCOMPARE(page.messages.value(1), QStringLiteral("Please insert a valid button text or a button picture."));
    QVERIFY(launcher->customInterfaces().isEmpty());
}

void tst_WSymLauncherConfigWidget::addStoresTrimmedFields()
{
    WLauncherTestFixture fx;
    fx.touch(fx.templateDir() + QStringLiteral("maths.wi"));
    auto* launcher = new WSymLauncher;
    fx.pointAtFolders(*launcher);
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    page.XMLComboBox->setCurrentIndex(page.XMLComboBox->findText(QStringLiteral("maths.wi")));
    page.nameEdit->setText(QStringLiteral(" Maths "));
    // Only the switch option is ticked, so the stored entry must carry switch settings and no
    // document settings.
    page.switchOptionCheckBox->setChecked(true);
    page.addButton->click();
    QVERIFY(page.messages.isEmpty());
    QCOMPARE(launcher->customInterfaces().size(), 1);
    const WCustomInterfaceInfo info = launcher->customInterfaces().at(0);
    QCOMPARE(info.XMLFile(), QStringLiteral("maths.wi"));
    QCOMPARE(info.buttonName(), QStringLiteral("Maths"));
    QVERIFY(info.switchSettingsData());
    QVERIFY(!info.documentSettingsData());
    // Saved at once, and the page is back in add mode with empty fields.
    QCOMPARE(WLauncherSettings().enumKeys(QStringLiteral("/launcher/interfaces")).size(), 1);
    QVERIFY(page.nameEdit->text().isEmpty());
    QCOMPARE(page.addButton->text(), QStringLiteral("&Add"));
}

// Interface and name are both valid here, which leaves the count as the only ground for refusal.
// The list is filled directly with B0 to B9, so the page's add is tried once, at the limit.
void tst_WSymLauncherConfigWidget::eleventhIsRefused()
{
    WLauncherTestFixture fx;
    fx.touch(fx.templateDir() + QStringLiteral("x.wi"));
    auto* launcher = new WSymLauncher;
    fx.pointAtFolders(*launcher);
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << QStringLiteral("B%1").arg(i);
    launcher->setCustomInterfaces(named(ten));
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    page.XMLComboBox->setCurrentIndex(page.XMLComboBox->findText(QStringLiteral("x.wi")));
    page.nameEdit->setText(QStringLiteral("Eleven"));
    page.addCustomInterface();
    QCOMPARE(page.messages.value(0),
             QStringLiteral("Unable to add more than 10 customised interfaces.\nPlease remove some before adding."));
    QCOMPARE(launcher->customInterfaces().size(), 10);
}

void tst_WSymLauncherConfigWidget::selectingOneFillsTheFields()
{
    WLauncherTestFixture fx;
    fx.touch(fx.templateDir() + QStringLiteral("art.wi"));
    auto* launcher = new WSymLauncher;
    fx.pointAtFolders(*launcher);
    WCustomInterfaceInfo art(QStringLiteral("art.wi"), QStringLiteral("Art"), QStringLiteral("/p/a.png"),
                             QStringLiteral("/e/art.e"));
    // Only document settings are marked as present. That is why the "previous document" box below
    // is enabled and ticked while the "previous switch" box stays disabled.
    art.setDocumentSettingsData(true);
    // No file is created for lost.wi, so this entry refers to an interface the page cannot offer.
    QList<WCustomInterfaceInfo> list = {art, WCustomInterfaceInfo(QStringLiteral("lost.wi"), QStringLiteral("Lost"),
                                                                  QString())};
    launcher->setCustomInterfaces(list);
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    select(*launcher, {0});
    QCOMPARE(page.XMLComboBox->currentText(), QStringLiteral("art.wi"));
    QCOMPARE(page.nameEdit->text(), QStringLiteral("Art"));
    QCOMPARE(page.imageEdit->text(), QStringLiteral("/p/a.png"));
    QCOMPARE(page.envEdit->text(), QStringLiteral("/e/art.e"));
    QVERIFY(page.prevDocCheckBox->isChecked());
    QVERIFY(page.prevDocCheckBox->isEnabled());
    QVERIFY(!page.prevSwitchCheckBox->isEnabled());
    // A button whose interface is not offered.
    select(*launcher, {0, 1});
    // The call before this one unselected Art and selected Lost, so Lost alone was selected and
    // raised the message. This click adds Art again; with two selected, the interface box shows
    // the no-choice entry.
    select(*launcher, {0});
    QVERIFY(page.messages.last().startsWith(QStringLiteral("The interface of the selected button has")));
    QCOMPARE(page.XMLComboBox->currentText(), WSymLauncherConfigWidget::noInterfaceChoice());
}

// The fields can describe one button only, so two selected buttons lock them. The caption falls
// back to "&Add", but the button itself is disabled too.
void tst_WSymLauncherConfigWidget::selectingTwoDisablesEditing()
{
    WLauncherTestFixture fx;
    auto* launcher = new WSymLauncher;
    launcher->setCustomInterfaces(named({QStringLiteral("A"), QStringLiteral("B")}));
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    select(*launcher, {0, 1});
    QVERIFY(!page.nameEdit->isEnabled());
    QVERIFY(!page.addButton->isEnabled());
    QCOMPARE(page.addButton->text(), QStringLiteral("&Add"));
}

void tst_WSymLauncherConfigWidget::changeKeepsPosition()
{
    WLauncherTestFixture fx;
    // All three interfaces are offered, so selecting B fills the interface box with its own file
    // and c.wi can be picked as the replacement.
    for (const char* f : {"a.wi", "b.wi", "c.wi"})
        fx.touch(fx.templateDir() + QLatin1String(f));
    auto* launcher = new WSymLauncher;
    fx.pointAtFolders(*launcher);
    launcher->setCustomInterfaces(named({QStringLiteral("A"), QStringLiteral("B")}));
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    select(*launcher, {1});
    page.nameEdit->setText(QStringLiteral("Bee"));
    // Declining the question must leave the list as it was, even though the name field already
    // holds the new text.
    page.answer = false;
    page.addButton->click();
    QCOMPARE(buttonNames(*launcher), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // B is clicked and its name typed again because the declined change did not keep the page in
    // change mode for it.
    select(*launcher, {1});
    page.nameEdit->setText(QStringLiteral("Bee"));
    page.XMLComboBox->setCurrentIndex(page.XMLComboBox->findText(QStringLiteral("c.wi")));
    page.answer = true;
    page.addButton->click();
    QCOMPARE(buttonNames(*launcher), QStringList({QStringLiteral("A"), QStringLiteral("Bee")}));
    QCOMPARE(launcher->customInterfaces().at(1).XMLFile(), QStringLiteral("c.wi"));
    // A finished change also clears the selection, so the next press of the add button cannot
    // alter the same entry again.
    QVERIFY(!launcher->userInterfaceButtons().at(1)->isChecked());
}

// Removing positions 0, 2 and 3 from A B C D E must leave B and E. Dropping them one at a time by
// their old positions would go wrong: once A is gone, position 2 holds D instead of C.
void tst_WSymLauncherConfigWidget::removeKeepsTheOrderOfTheRest()
{
    WLauncherTestFixture fx;
    auto* launcher = new WSymLauncher;
    launcher->setCustomInterfaces(named({"A", "B", "C", "D", "E"}));
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    page.removeCustomInterface();
    QCOMPARE(page.messages.value(0), QStringLiteral("Please select a customised interface for removal."));
    select(*launcher, {0, 2, 3});
    page.removeCustomInterface();
    QCOMPARE(buttonNames(*launcher), QStringList({QStringLiteral("B"), QStringLiteral("E")}));
}

// Each selected place takes the entry of the next selected place, and the last takes that of the
// first. Places that are not selected keep their entries.
void tst_WSymLauncherConfigWidget::changeOrderRotatesTheSelection()
{
    WLauncherTestFixture fx;
    auto* launcher = new WSymLauncher;
    launcher->setCustomInterfaces(named({"1", "2", "3", "4", "5"}));
    const QString keyBefore = launcher->launcherKey();
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    select(*launcher, {0});
    page.swapCustomInterface();
    // (Selecting a button whose interface is not offered also says so.)
    QCOMPARE(page.messages.last(), QStringLiteral("Please select at least two customised interfaces to change order."));
    // Position 0 is still selected from the refused attempt, so places 0, 2 and 3 take part. They
    // hold 1, 3, 4 and end up with 3, 4, 1, giving 3 2 4 1 5.
    select(*launcher, {2, 3});
    page.swapCustomInterface();
    QCOMPARE(buttonNames(*launcher), QStringList({"3", "2", "4", "1", "5"}));
    // A desktop shortcut stores a position together with this key. Reordering changes what a
    // position holds, so the key must change as well.
    QVERIFY(launcher->launcherKey() != keyBefore);
}

// Taking the current settings and keeping the stored ones are rival sources for the same data, so
// ticking one box must untick the other. No launcher is needed, as the boxes are linked within the
// page.
void tst_WSymLauncherConfigWidget::settingsCheckBoxesExcludeEachOther()
{
    WLauncherTestFixture fx;
    TestConfigWidget page;
    // With no button selected there are no stored settings to keep, so the test enables the box
    // itself.
    page.prevDocCheckBox->setEnabled(true);
    page.prevDocCheckBox->setChecked(true);
    page.docOptionCheckBox->setChecked(true);
    QVERIFY(!page.prevDocCheckBox->isChecked());
    page.prevDocCheckBox->setChecked(true);
    QVERIFY(!page.docOptionCheckBox->isChecked());
    page.switchOptionCheckBox->setChecked(true);
    page.prevSwitchCheckBox->setChecked(true);
    QVERIFY(!page.switchOptionCheckBox->isChecked());
}

// "Include current" copies what the program runs with into the button:
// the document's display, spacing and paper, the speech and spelling
// settings in use, and the switch-access settings; and they are kept.
void tst_WSymLauncherConfigWidget::includeCurrentTakesTheRunningSettings()
{
    WLauncherTestFixture fx;
    fx.touch(fx.templateDir() + QStringLiteral("maths.wi"));

    // A running program: a main window with a new document.
    std::unique_ptr<QMainWindow> window;
    // The window manager is shared by the whole program. It is created only when there is none
    // yet; otherwise the existing one is used and window stays null.
    if (!WMainWindowManager::mgr()) {
        window = std::make_unique<QMainWindow>();
        PellixGuiApp::app().createMainWindowManager(window.get());
    }
    WMainWindowManager* windows = WMainWindowManager::mgr();
    QVERIFY(windows);
    bool loaded = false;
    WEnvironment* environment = windows->createInitialEnvironment(true, false, loaded);
    QVERIFY(environment);
    WAbstractSubdocument* region = WCurrentInterfaceSettings::currentRegion();
    QVERIFY(region);
    // Flags are set to the opposite of their present value, so a button that merely kept the
    // defaults would fail the comparisons below.
    const bool inColour = !region->seeInColor();
    const bool plurals = !region->seePlurals();
    region->setSeeInColor(inColour);
    region->setSeePlurals(plurals);
    region->setSkinTone(3);
    region->setSymbolLineColour(QColor(10, 20, 30));
    // Without a paragraph the loop below would do nothing and the tab count would never be put to
    // the test.
    QVERIFY(!region->listParagraphs().isEmpty());
    for (WParagraph* paragraph : region->listParagraphs())
        paragraph->setTabColumns(5);
    QVERIFY(environment->documentWidget() && environment->documentWidget()->desktop());
    environment->documentWidget()->desktop()->setPaperColor(QColor(250, 240, 200));

    WSettingsAndDefaults& settings = WUserEventManager::mgr()->settings();
    // Old values are kept before the change, because the settings and the accessibility manager
    // are shared with other tests.
    const bool afterWord = settings.speechAfterWord();
    const bool spell = settings.showSpellErrors();
    settings.setSpeechAfterWord(!afterWord);
    settings.setShowSpellErrors(!spell);
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    QVERIFY(access);
    const int interval = access->timerInterval();
    const bool single = access->singleSwitch();
    const WAccessibilityManager::ScanMode mode = access->scanMode();
    // The switch details store this divided by 1000, so 2500 here must come back as a scan rate of
    // 2.5.
    access->setTimerInterval(2500);
    access->setSingleSwitch(!single);
    access->setScanMode(WAccessibilityManager::RowColScan);

    auto* launcher = new WSymLauncher;
    fx.pointAtFolders(*launcher);
    TestConfigWidget page;
    page.setLauncherWidget(launcher);
    page.XMLComboBox->setCurrentIndex(page.XMLComboBox->findText(QStringLiteral("maths.wi")));
    page.nameEdit->setText(QStringLiteral("Maths"));
    page.docOptionCheckBox->setChecked(true);
    page.switchOptionCheckBox->setChecked(true);
    page.addButton->click();

    // Put back what the other tests expect.
    settings.setSpeechAfterWord(afterWord);
    settings.setShowSpellErrors(spell);
    access->setTimerInterval(interval);
    access->setSingleSwitch(single);
    access->setScanMode(mode);

    // Checks start only after the shared settings are restored. A failing QVERIFY or QCOMPARE
    // returns from the function at once and would otherwise leave the changed values behind.
    QVERIFY(page.messages.isEmpty());
    QCOMPARE(launcher->customInterfaces().size(), 1);
    // As added, and as read back from the launcher settings.
    const QList<WCustomInterfaceInfo> seen = {launcher->customInterfaces().at(0),
                                              WSymLauncher().customInterfaces().value(0)};
    // The second entry comes from a freshly built launcher, so it proves that the settings were
    // saved. If nothing had been saved, value(0) would give a default entry and the comparisons
    // would fail without an out-of-range access.
    for (const WCustomInterfaceInfo& info : seen) {
        QVERIFY(info.documentSettingsData());
        QVERIFY(info.switchSettingsData());
        QCOMPARE(info.colorDetails().showInColor, inColour);
        QCOMPARE(info.colorDetails().skinTone, 3);
        QCOMPARE(info.colorDetails().lineColor, QColor(10, 20, 30));
        QCOMPARE(info.symbolDetails().showPlurals, plurals);
        QCOMPARE(info.paperDetails().backgroundColor, QColor(250, 240, 200));
        QCOMPARE(info.spacingDetails().numberOfTabs, 5);
        QCOMPARE(info.speechDetails().afterWord, !afterWord);
        QCOMPARE(info.spellDetails().showSpellErrors, !spell);
        QCOMPARE(info.switchDetails().scanRate, 2.5);
        QCOMPARE(info.switchDetails().singleSwitch, !single);
        QCOMPARE(info.switchDetails().scanMode, int(WAccessibilityManager::RowColScan));
    }

    // subWindowList() returns its own list, so deleting the windows does not disturb the loop.
    for (QMdiSubWindow* w : windows->mdiArea()->subWindowList()) {
        w->setWindowModified(false);
        delete w;
    }
}

// The column "create" says whether the file exists, and "taken" whether the picture field ends up
// with the dialog's result. The created files differ only in name, so the name decides whether a
// file is accepted as a picture.
void tst_WSymLauncherConfigWidget::pictureChoice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("taken");
    QTest::newRow("png") << "a.png" << true << "" << true;
    QTest::newRow("no suffix") << "picture" << true << "" << true;
    QTest::newRow("text file") << "notes.txt" << true << "Unable to load non-image file." << false;
    QTest::newRow("missing") << "gone.png" << false << "Image file does not exists." << false;
    // A cancelled dialog counts as taken: its empty result replaces "/before.png", so cancelling
    // clears the field without a message.
    QTest::newRow("cancelled") << "" << false << "" << true;
}

void tst_WSymLauncherConfigWidget::pictureChoice()
{
    QFETCH(QString, name);
    QFETCH(bool, create);
    QFETCH(QString, message);
    QFETCH(bool, taken);
    WLauncherTestFixture fx;
    TestConfigWidget page;
    page.imageEdit->setText(QStringLiteral("/before.png"));
    // The empty name bypasses fx.path(), so the page receives a truly empty result, as from a
    // dismissed dialog.
    page.file = name.isEmpty() ? QString() : fx.path(name);
    if (create)
        fx.touch(page.file);
    page.openImageFileDialog();
    // Rows that expect no message compare with an empty string, which is what value(0) gives for
    // an empty list.
    QCOMPARE(page.messages.value(0), message);
    QCOMPARE(page.imageEdit->text(), taken ? page.file : QStringLiteral("/before.png"));
}

void tst_WSymLauncherConfigWidget::shortcutFromAButton()
{
    WLauncherTestFixture fx;
    QTemporaryDir desktop;
    auto* launcher = new WSymLauncher;
    launcher->setCustomInterfaces(named({"A", "B", "C", "Maths"}));
    TestConfigWidget page;
    // Points the page at a temporary folder, so the shortcut is not written to the real desktop.
    page.setDesktopFolder(desktop.path());
    page.setLauncherWidget(launcher);
    page.desktopLinkCustomInterface();
    QCOMPARE(page.messages.value(0), QStringLiteral("Please select a customised interface to create desktop button."));
    select(*launcher, {3});
    page.answer = false;
    page.desktopLinkCustomInterface();
    // Declining writes nothing and keeps the selection, so the second attempt below works without
    // clicking the button again.
    QVERIFY(QDir(desktop.path()).isEmpty());
    QVERIFY(launcher->userInterfaceButtons().at(3)->isChecked());
    page.answer = true;
    page.desktopLinkCustomInterface();
    const QString file = QDir(desktop.path()).filePath(QStringLiteral("Launch for Maths.desktop"));
    QFile entry(file);
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    // Shortcuts count interfaces from 1, so position 3 becomes "-interface 4". The newline in the
    // expected text ensures that nothing follows the key on that line.
    QVERIFY(text.contains(QStringLiteral(" -interface 4 -key ") + launcher->launcherKey() + QLatin1Char('\n')));
    QVERIFY(text.contains(QStringLiteral("Comment=Interface for Maths\n")));
    // The icon number has two digits, so 4 becomes "04".
    QVERIFY(text.contains(QStringLiteral("quillpage-04.svg\n")));
    QVERIFY(QFileInfo(file).isExecutable());
    QVERIFY(!launcher->userInterfaceButtons().at(3)->isChecked());
}

void tst_WSymLauncherConfigWidget::shortcutEntryIsSafe()
{
    // The name holds path steps, quoting characters and a line break, and the key has extra text
    // after it. None of these may change where the file goes or how its lines are divided.
    QTemporaryDir desktop;
    WDesktopShortcut shortcut(10, QStringLiteral("../../x\"$(rm)`\n"), QString(),
                              QStringLiteral("0123456789abcdef0123456789abcdef; rm -rf ~"));
    shortcut.setProgram(QStringLiteral("/opt/my app/quillpage"), QStringLiteral("/opt/my app"),
                        QStringLiteral("/opt/my app/img"));
    QCOMPARE(shortcut.iconFile(), QStringLiteral("/opt/my app/img/quillpage-10.svg"));
    QVERIFY(!shortcut.fileName().contains(QLatin1Char('/')));
    QString written;
    QVERIFY(shortcut.writeTo(desktop.path(), &written));
    QCOMPARE(QFileInfo(written).absolutePath(), QDir(desktop.path()).absolutePath());
    const QString text = shortcut.contents();
    // Holds only if each line ends in a single newline and none is empty. The line break at the
    // end of the name would add a blank line, making the newline count the larger of the two.
    QCOMPARE(text.count(QLatin1Char('\n')), text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size());
    // The program path is quoted because it contains a space. From the key's tail "; rm -rf ~"
    // only the letters "rmrf" remain, so it stays one unquoted word.
    QVERIFY(text.contains(QStringLiteral("Exec=\"/opt/my app/quillpage\" -interface 10 -key "
                                         "0123456789abcdef0123456789abcdefrmrf\n")));
    // Besides the outer quotes, the double quote, dollar sign, backtick and backslash each get a
    // backslash in front. The literals look denser because C++ escapes them once more.
    QCOMPARE(WDesktopShortcut::quotedExecArgument(QStringLiteral("a\"b$c`d\\e")),
             QStringLiteral("\"a\\\"b\\$c\\`d\\\\e\""));
}

// Without a button text, the title falls back to the picture's file name. Only the last suffix is
// cut, so "red.apple.png" gives "red.apple", while the description keeps the full path.
void tst_WSymLauncherConfigWidget::shortcutNamedAfterThePicture()
{
    WDesktopShortcut shortcut(1, QString(), QStringLiteral("/pics/red.apple.png"), QStringLiteral("k"));
    QCOMPARE(shortcut.title(), QStringLiteral("Launch for red.apple"));
    QCOMPARE(shortcut.description(), QStringLiteral("Interface for /pics/red.apple.png"));
    QCOMPARE(shortcut.arguments(), QStringLiteral("-interface 1 -key k"));
    QCOMPARE(shortcut.fileName(), QStringLiteral("Launch for red.apple.desktop"));
}

// The .moc include below is needed because a Q_OBJECT class is defined in a source file. Without
// it, the meta-object code through which Qt Test finds the private slots would be missing.
PARLANCE_TEST(tst_WSymLauncherConfigWidget)
#include "tst_WSymLauncherConfigWidget.moc"
