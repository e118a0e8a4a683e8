/*
 * Drives the stage background dialog, the stage selector, and the side panel and new environment
 * dialogs through their own buttons and pickers, then reads the effect from the frame, the
 * environment or the widget. The tests that need a real stage build a fixture and set its starting
 * state before the dialog is made, because the dialog takes its first state from there. The
 * background dialog writes to the frame while it is open and must restore it on cancel, whereas
 * the side panel dialog writes only when accepted.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "QtColorPicker.h"
#include "WEnvironment.h"
#include "WNewEnvironmentDialog.h"
#include "WSidePanelSelectorDialog.h"
#include "WSidePanelSelectorWidget.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStagePropertiesDialog.h"
#include "WStageSelectorButton.h"
#include "WStageSelectorCenterButton.h"
#include "WStageSelectorWidget.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {
// Holds a shown environment with one north stage. The stage is a plain pointer that the fixture
// does not delete, good only while the environment lives and keeps that stage. Tests declare the
// services first, then this, then the dialog, so that locals are destroyed in the reverse order
// and the dialog goes before the stage it edits.
struct StageFixture {
    StageFixture()
    {
        environment = std::make_unique<WEnvironment>(false);
        environment->resize(800, 600);
        stage = environment->addStageWidget(WBorderLayout::North);
        environment->show();
        QCoreApplication::processEvents();
    }
    WStageFrame* frame() const { return stage->stageFrame(); }
    std::unique_ptr<WEnvironment> environment;
    WStage* stage = nullptr;
};

// Finds the button by its Qt object name. findChild gives null when no button has that name and
// the caller clicks the result directly, so a renamed button breaks the test here.
QPushButton* stageDialogButton(QDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }
} // namespace

// The stage background dialog, the stage selector and the dialogs of a new
// environment's layout and side panels.
class tst_StageDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The dialog opens on the stage's own mode: changing a colour of a
    // gradient stage keeps the gradient and its orientation.
    void gradientStagesOpenOnTheGradient()
    {
        WStageTestServices services;
        StageFixture f;
        f.frame()->setBgColor(Qt::red);
        f.frame()->setBgSecondaryColor(Qt::yellow);
        f.frame()->setGradientOrientation(Qt::Horizontal);
        // Set before the dialog is built, as the checks that follow are about the mode the dialog
        // finds on opening.
        f.frame()->setUsingGradient(true);
        WStagePropertiesDialog dialog(f.stage);
        QVERIFY(dialog.gradientButton()->isChecked());
        QVERIFY(!dialog.singleColorButton()->isChecked());
        // Page 1 of the stacked widget belongs to the gradient mode, so page, mode button and
        // orientation button must all agree with the frame.
        QCOMPARE(dialog.stackedWidget()->currentIndex(), 1);
        QVERIFY(dialog.horizontalRadioButton()->isChecked());
        // No OK is pressed: the picker alone must carry green to the frame. Only the second colour
        // may move, so the first is checked to be red still.
        dialog.gradientColor2Picker()->setCurrentColor(Qt::green);
        QVERIFY(f.frame()->usingGradient());
        QCOMPARE(f.frame()->gradientOrientation(), Qt::Horizontal);
        QCOMPARE(f.frame()->bgSecondaryColor(), QColor(Qt::green));
        QCOMPARE(f.frame()->bgColor(), QColor(Qt::red));
        // A click on the mode that is down switches to the other.
        dialog.gradientButton()->click();
        QVERIFY(dialog.singleColorButton()->isChecked());
        QVERIFY(!f.frame()->usingGradient());
        dialog.singleColorButton()->click();
        QVERIFY(dialog.gradientButton()->isChecked());
        QVERIFY(f.frame()->usingGradient());
    }

    void cancelPutsTheBackgroundBack_data()
    {
        // The first column is the mode the stage starts in, and the second says which button
        // closes the dialog.
        QTest::addColumn<bool>("gradient");
        QTest::addColumn<bool>("cancel");
        QTest::newRow("single colour, cancel") << false << true;
        QTest::newRow("gradient, cancel") << true << true;
        QTest::newRow("single colour, ok") << false << false;
    }
    void cancelPutsTheBackgroundBack()
    {
        QFETCH(bool, gradient);
        QFETCH(bool, cancel);
        WStageTestServices services;
        StageFixture f;
        f.frame()->setBgColor(QColor(10, 20, 30));
        f.frame()->setBgSecondaryColor(QColor(40, 50, 60));
        f.frame()->setGradientOrientation(Qt::Vertical);
        // The frame gets four values that none of the later clicks and pickers produce, so a value
        // that cancel failed to restore would show.
        f.frame()->setUsingGradient(gradient);
        WStagePropertiesDialog dialog(f.stage);
        // Shown so that the later check for a hidden dialog means something; a dialog that was
        // never shown would pass it without closing.
        dialog.show();
        // Changes show at once.
        (gradient ? dialog.singleColorButton() : dialog.gradientButton())->click();
        dialog.horizontalRadioButton()->click();
        dialog.singleColorPicker()->setCurrentColor(Qt::magenta);
        dialog.gradientColor1Picker()->setCurrentColor(Qt::cyan);
        // The click above went to the mode the stage was not in, so the frame must already hold
        // the opposite mode before any closing button is pressed.
        QCOMPARE(f.frame()->usingGradient(), !gradient);
        stageDialogButton(dialog, cancel ? "cancelButton" : "okButton")->click();
        QVERIFY(!dialog.isVisible());
        // Cancel has to restore all four values, the mode included, although the frame took
        // changes while the dialog was open.
        if (cancel) {
            QCOMPARE(f.frame()->bgColor(), QColor(10, 20, 30));
            QCOMPARE(f.frame()->bgSecondaryColor(), QColor(40, 50, 60));
            QCOMPARE(f.frame()->gradientOrientation(), Qt::Vertical);
            QCOMPARE(f.frame()->usingGradient(), gradient);
        } else {
            // The OK row starts in single colour and is switched to gradient, so the first
            // gradient picker's cyan must be the final colour and not the magenta set just before
            // it.
            QCOMPARE(f.frame()->bgColor(), QColor(Qt::cyan));
            QCOMPARE(f.frame()->gradientOrientation(), Qt::Horizontal);
            QVERIFY(f.frame()->usingGradient());
        }
    }

    void selectorChoosesPositions()
    {
        WStageSelectorWidget selector;
        selector.resize(120, 120);
        QVERIFY(selector.selection().isEmpty());
        WStageSelectorButton* top = selector.addStage(WBorderLayout::North);
        WStageSelectorButton* left = selector.addStage(WBorderLayout::West);
        QCOMPARE(selector.stageCount(), 2);
        QCOMPARE(top->sizeHint(), QSize(20, 20));
        // A button that is up is drawn faintly, with alpha 20 of 255, and takes the full default
        // stage colour once it is checked.
        QCOMPARE(top->shownColor().alpha(), 20);
        top->setChecked(true);
        QCOMPARE(top->shownColor(), WStage::defaultColor());
        left->setChecked(true);
        QCOMPARE(selector.selection().size(), 2);
        // In indicator mode only the marked stage counts.
        selector.setStageIndicator(WBorderLayout::North);
        QCOMPARE(selector.selection(), QList<WBorderLayout::Position>({WBorderLayout::North}));
        // West stayed checked while the indicator was on and was only left out of the selection.
        // Turning the indicator off therefore brings the count back to 2 with no new click.
        selector.setStageIndicator(WBorderLayout::North, false);
        QCOMPARE(selector.selection().size(), 2);
        // The left pointer is not used after this; the removed button is asked for by position,
        // which must now give null.
        selector.removeStage(WBorderLayout::West);
        QCOMPARE(selector.stageCount(), 1);
        QVERIFY(!selector.stageButton(WBorderLayout::West));
        // Select-all starts disabled: the centre does nothing.
        selector.centerButton()->click();
        QVERIFY(top->isChecked());
        // North is the one button left and it is checked, so the centre offers to deselect as soon
        // as it is enabled. Its text follows the state of the buttons and changes with each click
        // below.
        selector.centerButton()->setSelectAllDisabled(false);
        QCOMPARE(selector.centerButton()->text(), QStringLiteral("Deselect all"));
        selector.centerButton()->click();
        QVERIFY(!top->isChecked());
        QCOMPARE(selector.centerButton()->text(), QStringLiteral("Select all"));
        selector.centerButton()->click();
        QVERIFY(top->isChecked());
        // Faint navy, or the palette's button colour, when up.
        WStageSelectorWidget plain;
        plain.setColorStagesWhenOff(false);
        QCOMPARE(plain.addStage(WBorderLayout::South)->shownColor(),
                 plain.palette().color(QPalette::Active, QPalette::Button));
    }

    void sidePanelTogglesMirrorTheirBoxes()
    {
        WSidePanelSelectorWidget w;
        // Both panels start selected, so one click turns a panel off. The test goes from tool
        // button to box for one panel and from box to tool button for the other, so the link is
        // checked in both directions.
        w.symbolChooserToolButton()->click();
        QVERIFY(!w.symbolChooserCheckBox()->isChecked());
        QVERIFY(!w.showSymbolChooser());
        w.graphicBrowserCheckBox()->click();
        QVERIFY(!w.graphicBrowserToolButton()->isChecked());
        // Setting the value from code must move the tool button too, not only clicks by the user.
        w.setShowSymbolChooser(true);
        QVERIFY(w.symbolChooserToolButton()->isChecked());
    }

    void sidePanelDialogWritesOnlyOnOk()
    {
        WStageTestServices services;
        StageFixture f;
        // Both flags are turned off before any dialog exists, so the first dialog must open with
        // both panels off, unlike the bare widget in the test above.
        f.environment->setDisplaySymbolChooserOnRun(false);
        f.environment->setDisplayGraphicBrowserOnRun(false);
        {
            // The inner block ends this dialog's life before the second is built, so the second
            // one starts from the environment's flags and not from the rejected click.
            WSidePanelSelectorDialog dialog(nullptr, f.environment.get());
            QVERIFY(!dialog.selectorWidget()->symbolChooserToolButton()->isChecked());
            QVERIFY(!dialog.selectorWidget()->graphicBrowserCheckBox()->isChecked());
            dialog.selectorWidget()->symbolChooserToolButton()->click();
            dialog.reject();
            QVERIFY(!f.environment->displaySymbolChooserOnRun());
        }
        WSidePanelSelectorDialog dialog(nullptr, f.environment.get());
        // The rejected click left the flag false, so one click here means on. The graphic browser
        // is not touched and must still be written back as off.
        dialog.selectorWidget()->symbolChooserToolButton()->click();
        dialog.accept();
        QVERIFY(f.environment->displaySymbolChooserOnRun());
        QVERIFY(!f.environment->displayGraphicBrowserOnRun());
    }

    void newEnvironmentDialogOffersFourStages()
    {
        // Made without an environment, so these are the dialog's own defaults: four positions
        // offered, none chosen, and both side panels on.
        WNewEnvironmentDialog dialog;
        QCOMPARE(dialog.stageSelector()->stageCount(), 4);
        QVERIFY(dialog.stagePositions().isEmpty());
        QVERIFY(dialog.symbolChooserSelected());
        QVERIFY(dialog.graphicBrowserSelected());
        dialog.stageSelector()->stageButton(WBorderLayout::West)->setChecked(true);
        dialog.stageSelector()->stageButton(WBorderLayout::South)->setChecked(true);
        QList<WBorderLayout::Position> chosen = dialog.stagePositions();
        // The order in which the dialog reports positions is not part of the check. Sorting puts
        // them in the order of the enum's values, which is how the expected list is written,
        // although West was checked first.
        std::sort(chosen.begin(), chosen.end());
        QCOMPARE(chosen, QList<WBorderLayout::Position>({WBorderLayout::South, WBorderLayout::West}));
        dialog.panelsWidget()->setShowGraphicBrowser(false);
        QVERIFY(!dialog.graphicBrowserSelected());
    }
};

PARLANCE_TEST(tst_StageDialogs)
#include "tst_StageDialogs.moc"
