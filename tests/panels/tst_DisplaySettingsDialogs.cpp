/*
 * Drives two settings dialogs through their radio buttons and compares what their accessors
 * answer. Each group answers with one number, and the numbers of a dialog's groups are added into
 * one sum, so a single comparison covers them all. Clicks are coded as group times 10 plus choice,
 * and they follow the setter calls that prepare the groups. The place tests give both dialogs the
 * same environment and expect the same places from each. The colour test follows one line colour
 * from a document into the picker and back out as an answer.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "QtColorPicker.h"
#include "WApplyToWidget.h"
#include "WEnvironment.h"
#include "WQualifierSettings.h"
#include "WSubdocument.h"
#include "WSymbolDisplay.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <memory>

// The qualifier settings and symbol display dialogs only collect a choice:
// their answers are bit flags the user event manager adds up, "leave"
// unless the user changed a group, and the places chosen.
class tst_DisplaySettingsDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;

private slots:
    // QTest runs init() and cleanup() around every data row as well as every test function, so
    // each row starts with fresh services.
    void init() { m_services = std::make_unique<WEditorServices>(); }
    void cleanup() { m_services.reset(); }

    void qualifierAnswers_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // group * 10 + choice
        QTest::addColumn<int>("sum");
        // Each term is one group's "leave" answer, in the order plurals, tense, comparatives,
        // first extra, second extra. The sum is 18578. The terms are separate bits, so a changed
        // answer in one group changes the sum.
        const int leaveAll = 2 + 16 + 128 + 2048 + 16384;
        QTest::newRow("ok at once") << QList<int>{} << leaveAll;
        // In the plurals group choice 0 is on, 1 is off and 2 is leave. "Off" answers 0, so this
        // group then adds nothing to the sum.
        QTest::newRow("plurals off") << QList<int>{1} << 0 + 16 + 128 + 2048 + 16384;
        // Click 0 is group 0, choice 0. Click 11 is 11 / 10 = 1 and 11 % 10 = 1, the "off" of the
        // tense group. The sum is 1 + 4 + 128 + 2048 + 16384 = 18565.
        QTest::newRow("plurals on, tense off") << QList<int>{0, 11} << 1 + 4 + 128 + 2048 + 16384;
        QTest::newRow("comparatives on") << QList<int>{20} << 2 + 16 + 64 + 2048 + 16384;
        QTest::newRow("extras on and off") << QList<int>{30, 41} << 2 + 16 + 128 + 1024 + 4096;
        // Clicks are applied in list order, so the later choice in a group is the one that counts.
        QTest::newRow("changed back to leave") << QList<int>{0, 2} << leaveAll;
    }
    void qualifierAnswers()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, sum);
        WQualifierSettings dialog;
        // The setters come first and the clicks after them, so the answers reflect the clicks.
        dialog.setShowPlurals();
        dialog.setShowTense();
        dialog.setShowErEst();
        dialog.setQuals1();
        dialog.setQuals2();
        for (int click : clicks)
            dialog.radio(click / 10, click % 10)->setChecked(true);
        QCOMPARE(dialog.showPlurals() + dialog.showTense() + dialog.showErEst() + dialog.showQuals1()
                     + dialog.showQuals2(),
                 sum);
    }

    void qualifierExtrasFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("extra1"); // empty: hidden
        QTest::addColumn<QString>("extra2");
        QTest::newRow("English") << int(WCml::English_UK) << "" << "";
        // Titles are compared exactly. The capital in the Dutch "Diminutive" and the small letter
        // in the Italian "diminutive" are both part of the expectation.
        QTest::newRow("Dutch") << int(WCml::Dutch) << "Show Diminutive qualifier" << "";
        QTest::newRow("Italian") << int(WCml::Italian) << "Show pronoun qualifier" << "Show diminutive qualifier";
        QTest::newRow("Polish") << int(WCml::Polish) << "Show pronoun qualifier" << "";
        QTest::newRow("Norwegian nynorsk") << int(WCml::Norwegian_NN) << "Show Demonstrative qualifier" << "";
    }
    void qualifierExtrasFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, extra1);
        QFETCH(QString, extra2);
        WQualifierSettings dialog;
        dialog.setQuals1();
        dialog.setQuals2();
        // The language is set before show(), and the groups are read after it. isVisible() is
        // false for every child of a window that is not shown, so without show() the rows with
        // extras would fail.
        dialog.language = WCml::Language(language);
        dialog.show();
        QCOMPARE(dialog.extraGroup(1)->isVisible(), !extra1.isEmpty());
        QCOMPARE(dialog.extraGroup(2)->isVisible(), !extra2.isEmpty());
        if (!extra1.isEmpty())
            QCOMPARE(dialog.extraGroup(1)->title(), extra1);
        if (!extra2.isEmpty())
            QCOMPARE(dialog.extraGroup(2)->title(), extra2);
        // Hidden groups still answer "leave".
        QCOMPARE(dialog.showQuals1(), 2048);
        // Nothing was clicked, so both groups must answer "leave" in every row, whether they are
        // hidden or not.
        QCOMPARE(dialog.showQuals2(), 16384);
        dialog.hide();
    }

    void placesFromTheChooser_data()
    {
        QTest::addColumn<QList<int>>("stages");
        QTest::addColumn<QList<bool>>("expected"); // main, north, south, east, west
        QTest::newRow("no stages") << QList<int>{} << QList<bool>{true, false, false, false, false};
        // The integers are cast to WBorderLayout::Position: 4 and 2 together are north and west,
        // and 1 and 3 below are south and east. No place is clicked, so the main document and
        // every stage present are expected to be chosen from the start.
        QTest::newRow("north and west") << QList<int>{4, 2} << QList<bool>{true, true, false, false, true};
        QTest::newRow("south and east") << QList<int>{1, 3} << QList<bool>{true, false, true, true, false};
    }
    void placesFromTheChooser()
    {
        QFETCH(QList<int>, stages);
        QFETCH(QList<bool>, expected);
        WEnvironment environment(false);
        environment.resize(1000, 700);
        for (int s : stages)
            environment.addStageWidget(WBorderLayout::Position(s));
        WQualifierSettings qualifiers;
        qualifiers.applyToWidget()->initialise(&environment, true);
        // The inner parentheses are needed: without them the preprocessor would take the commas
        // between the braces as separators of macro arguments.
        QCOMPARE((QList<bool>{qualifiers.mainDocSelected(), qualifiers.northStageSelected(),
                              qualifiers.southStageSelected(), qualifiers.eastStageSelected(),
                              qualifiers.westStageSelected()}),
                 expected);
        WSymbolDisplay display(nullptr);
        display.applyToWidget()->initialise(&environment, true);
        QCOMPARE((QList<bool>{display.mainDocSelected(), display.northStageSelected(), display.southStageSelected(),
                              display.eastStageSelected(), display.westStageSelected()}),
                 expected);
    }

    void displayAnswers_data()
    {
        QTest::addColumn<QList<int>>("clicks"); // group * 10 + choice
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("skinTone");
        // The "leave" answers are 2, 16, 64 and 256, together 338. A skin tone of -1 means that
        // none is chosen.
        QTest::newRow("ok at once") << QList<int>{} << 2 + 16 + 64 + 256 << -1;
        QTest::newRow("symbols off") << QList<int>{1} << 0 + 16 + 64 + 256 << -1;
        QTest::newRow("colour on") << QList<int>{10} << 2 + 8 + 64 + 256 << -1;
        QTest::newRow("monochrome") << QList<int>{11} << 2 + 4 + 64 + 256 << -1;
        // The third swatch is white: tone 2.
        QTest::newRow("white skin") << QList<int>{22} << 2 + 16 + 64 + 128 << 2;
        // In group 2 the choice number is also the tone: 25 is choice 5 and gives tone 5. The
        // group then answers 128 in place of 256.
        QTest::newRow("last skin") << QList<int>{25} << 2 + 16 + 64 + 128 << 5;
        // Choice 6 is the group's "leave". It must also take back the tone picked by 23, so the
        // tone is -1 again.
        QTest::newRow("skin chosen then left") << QList<int>{23, 26} << 2 + 16 + 64 + 256 << -1;
    }
    void displayAnswers()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, sum);
        QFETCH(int, skinTone);
        WSymbolDisplay dialog(nullptr);
        dialog.setShowSymbols();
        dialog.setShowInColor();
        dialog.setShowLineColor();
        dialog.setShowSkinTone();
        for (int click : clicks)
            dialog.radio(click / 10, click % 10)->setChecked(true);
        QCOMPARE(dialog.showSymbols() + dialog.showInColor() + dialog.showLineColor() + dialog.showSkinTone(), sum);
        QCOMPARE(dialog.skinTone(), skinTone);
    }

    // The picker opens on the document's line colour; picking a colour
    // means applying it, picking the same one again changes nothing.
    void pickingALineColour()
    {
        WSubdocument doc(nullptr, nullptr, true);
        // The document gets its colour before the dialog is made from it, and the picker must open
        // on that colour.
        doc.setSymbolLineColour(QColor(0, 0, 200));
        WSymbolDisplay dialog(&doc);
        dialog.setShowLineColor();
        QCOMPARE(dialog.colorPicker()->currentColor(), QColor(0, 0, 200));
        QCOMPARE(dialog.showLineColor(), 64);
        dialog.colorPicker()->setCurrentColor(QColor(0, 0, 200));
        QCOMPARE(dialog.showLineColor(), 64);
        // A colour other than the current one moves the group from "leave" (64) to "apply" (32)
        // without any radio button being clicked.
        dialog.colorPicker()->setCurrentColor(QColor(Qt::green));
        QCOMPARE(dialog.showLineColor(), 32);
        QCOMPARE(dialog.lineColour(), QColor(Qt::green));
        // Back to "leave": the colour stays stored but is not applied.
        dialog.radio(3, 0)->setChecked(true);
        QCOMPARE(dialog.showLineColor(), 64);
        QCOMPARE(dialog.lineColour(), QColor(Qt::green));
    }
};

PARLANCE_TEST(tst_DisplaySettingsDialogs)
#include "tst_DisplaySettingsDialogs.moc"
