/*
 * Checks which parts of an environment the chooser reports as targets of a setting, and which of
 * its controls can be used. Each test builds an environment with a given set of stages,
 * initialises a chooser on it and compares widgetsSelected() as plain integers, where 0 is the
 * writing document. In design mode the tests then work the checkboxes and the button and compare
 * again. The editor services are made anew for each test and data row, and outlive the widgets the
 * test makes.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WApplyToWidget.h"
#include "WEnvironment.h"
#include "WStageSelectorButton.h"
#include "WStageSelectorWidget.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <memory>


// The chooser of where a display setting applies: only the writing
// document in use mode; in design mode also the environment's stages.
class tst_ApplyToWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;

    // The environment gets a fixed size and exactly the stages asked for. The caller owns it and
    // keeps it alive longer than the chooser, which is declared after it and so destroyed first.
    static std::unique_ptr<WEnvironment> environmentWith(const QList<WBorderLayout::Position>& stages)
    {
        auto environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        for (WBorderLayout::Position p : stages)
            environment->addStageWidget(p);
        return environment;
    }
    // As integers the positions can be held in data rows and compared with them directly.
    static QList<int> ints(const QList<WBorderLayout::Position>& positions)
    {
        QList<int> out;
        for (WBorderLayout::Position p : positions)
            out << int(p);
        return out;
    }

private slots:
    void init() { m_services = std::make_unique<WEditorServices>(); }
    void cleanup() { m_services.reset(); }

    void startsWithEverythingOffered_data()
    {
        QTest::addColumn<bool>("design");
        QTest::addColumn<QList<int>>("stages");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("stagesEnabled");
        // chosen: the centre, then "stages" for the environment's stages.
        QTest::newRow("use mode, stages ignored") << false << QList<int>{4, 2} << QList<int>{0} << true;
        // The -1 stands for whatever stagePositions() returns, so the row need not know the order
        // in which the environment lists its stages.
        QTest::newRow("design mode, north and west") << true << QList<int>{4, 2} << QList<int>{0, -1} << true;
        QTest::newRow("design mode, no stages") << true << QList<int>{} << QList<int>{0} << false;
    }
    void startsWithEverythingOffered()
    {
        QFETCH(bool, design);
        QFETCH(QList<int>, stages);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, stagesEnabled);
        QList<WBorderLayout::Position> positions;
        for (int s : stages)
            positions << WBorderLayout::Position(s);
        auto environment = environmentWith(positions);
        // For the north and west row {0, -1} first becomes {0}, then the two reported stages are
        // added, which makes three. The size check stops the comparison from passing with a stage
        // lost in the environment itself.
        if (chosen.endsWith(-1)) {
            chosen.removeLast();
            chosen.append(ints(environment->stagePositions()));
            QCOMPARE(chosen.size(), 3);
        }
        WApplyToWidget chooser;
        chooser.initialise(environment.get(), design);
        QVERIFY(chooser.isInitialised());
        QCOMPARE(chooser.objectName(), QStringLiteral("WApplyToWidgetClass"));
        QCOMPARE(ints(chooser.widgetsSelected()), chosen);
        QVERIFY(chooser.writingDocumentSelected());
        // In use mode the user cannot change it.
        QCOMPARE(chooser.writingDocumentCheckBox()->isEnabled(), design);
        // The chooser is not shown here, so isVisible() would be false in both modes;
        // isVisibleTo() tells whether the control would appear along with its parent.
        QCOMPARE(chooser.selectEverythingButton()->isVisibleTo(&chooser), design);
        QCOMPARE(chooser.stageSelector()->isVisibleTo(&chooser), design);
        if (design)
            QCOMPARE(chooser.selectedStagesCheckBox()->isEnabled(), stagesEnabled);
    }

    // Unchecking "Selected stages" takes every stage out, whatever buttons
    // stay checked; "Select Everything" puts them all back.
    void stagesOffAndEverythingAgain()
    {
        auto environment = environmentWith({WBorderLayout::North, WBorderLayout::West});
        WApplyToWidget chooser;
        chooser.initialise(environment.get(), true);
        chooser.stageSelector()->stageButtons().first()->setChecked(false);
        // The centre and the one stage still checked are left.
        QCOMPARE(chooser.widgetsSelected().size(), 2);
        chooser.selectedStagesCheckBox()->setChecked(false);
        QVERIFY(!chooser.stageSelector()->isEnabled());
        QCOMPARE(ints(chooser.widgetsSelected()), QList<int>{0});
        // With the stages already out, dropping the document leaves nothing selected, so the
        // button has to bring back both parts.
        chooser.writingDocumentCheckBox()->setChecked(false);
        QVERIFY(chooser.widgetsSelected().isEmpty());
        chooser.selectEverythingButton()->click();
        // The order counts as well: the document comes first, then the stages as the environment
        // lists them.
        QCOMPARE(ints(chooser.widgetsSelected()), QList<int>{0} + ints(environment->stagePositions()));
        QVERIFY(chooser.stageSelector()->isEnabled());
    }

    void withoutStagesEverythingIsTheDocument()
    {
        auto environment = environmentWith({});
        WApplyToWidget chooser;
        chooser.initialise(environment.get(), true);
        chooser.writingDocumentCheckBox()->setChecked(false);
        // With no stages to offer, "everything" is the document alone, and the stages checkbox
        // stays unchecked although everything was asked for.
        chooser.everythingButtonPressed();
        QCOMPARE(ints(chooser.widgetsSelected()), QList<int>{0});
        QVERIFY(!chooser.selectedStagesCheckBox()->isChecked());
    }

    // Without a current environment nothing is built, and it answers
    // nothing.
    void unbuiltAnswersNothing()
    {
        WApplyToWidget chooser;
        QVERIFY(!chooser.isInitialised());
        QVERIFY(chooser.widgetsSelected().isEmpty());
        QVERIFY(!chooser.writingDocumentSelected());
        // There is nothing to compare after this call; it only has to return without touching
        // controls that were not built.
        chooser.everythingButtonPressed();
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
PARLANCE_TEST(tst_ApplyToWidget)
#include "tst_ApplyToWidget.moc"
