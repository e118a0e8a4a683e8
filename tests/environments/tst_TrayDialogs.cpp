/*
 * Exercises the dialogs that create and edit trays, buttons and text boxes. The editing dialogs
 * work on a preview copy, change the real drawable on OK through doAction, and leave one entry on
 * the undo stack of the services. The creating dialogs hand their result out through
 * newDrawable(), which is null after Cancel. Each test sets up the fake text engine and the
 * services before the first dialog or drawable, and the tray tests add an environment with one
 * South stage. Dialogs are shown before their pages are used.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"
#include "WGridFixture.h"

#include "WButtonCreatorDialog.h"
#include "WCommandBox.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WFrameAppearanceWidget.h"
#include "WFramePreviewWidget.h"
#include "WStackStore.h"
#include "WStackableIdentityWidget.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTextBoxCreatorDialog.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WTrayCellConfigurationDialog.h"
#include "WTrayConfigurationDialog.h"
#include "WTrayCreatorDialog.h"
#include "WTrayTextBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {
class WTrayDialogServices : public WStageTestServices
{
public:
    // Macros go to the same undo stack that the tests inspect, so the commands issued between
    // begin and end count as one undo step, and undoText() gives the macro's text.
    void macroBegin(const QString& text) override { undoStack.beginMacro(text); }
    void macroEnd() override { undoStack.endMacro(); }
};

// The environment owns its widgets; stage is a plain pointer into it and is good only as long as
// the environment lives. Build this after the services.
struct TrayEnvironment {
    TrayEnvironment()
    {
        environment = std::make_unique<WEnvironment>(false);
        environment->resize(1000, 700);
        stage = environment->addStageWidget(WBorderLayout::South);
        environment->show();
        environment->setCurrent();
        QCoreApplication::processEvents();
    }
    // Puts a stack on the stage frame with one tray of the same size, 300 by 200, filling it. The
    // tray starts without a parent and is handed to the stack, so callers use the returned pointer
    // but do not delete it. A second call would place another stack on the same rectangle.
    WTray* tray(const QString& name)
    {
        auto* s = new WDrawableStack(stage->stageFrame());
        s->setGeometry(QRect(10, 10, 300, 200));
        stage->stageFrame()->addChildContainer(s);
        auto* t = new WTray(nullptr);
        t->setGeometry(QRect(0, 0, 300, 200));
        t->setDisplayName(name);
        s->addDrawable(t);
        return t;
    }
    std::unique_ptr<WEnvironment> environment;
    WStage* stage = nullptr;
};

// Returns void because a failing QVERIFY leaves the function it stands in with a bare return.
// After the window is exposed, the pending events are processed so that work queued by showing is
// done before the test reads any page.
template <typename D> void showDialog(D& d)
{
    d.resize(700, 420);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCoreApplication::processEvents();
}
} // namespace

// Creating and editing trays and their buttons and text boxes.
class tst_TrayDialogs : public QObject
{
    Q_OBJECT
private slots:
    void editingACellIsOneStep()
    {
        WFakeTextEngine engine;
        WTrayDialogServices services;
        WTrayButton cell(nullptr);
        cell.setGeometry(QRect(0, 0, 80, 80));
        // The cell gets a text document first, so that finding none in the preview shows it was
        // left out on purpose.
        cell.createSubdocument(true);
        // Later values are checked against this starting margin, so the test does not depend on
        // the default.
        const int margin = cell.internalSpace();
        {
            WTrayCellConfigurationDialog dialog(&cell);
            showDialog(dialog);
            QVERIFY(dialog.appearanceWidget());
            QCOMPARE(dialog.okButton()->text(), QStringLiteral("Apply Changes"));
            // The preview is a copy without the text.
            auto* preview = qobject_cast<WTrayCell*>(dialog.previewWidget()->drawable());
            QVERIFY(preview && preview != &cell && !preview->subdocument());
            QSignalSpy actions(&dialog, &WDrawableConfigurationDialog::doAction);
            dialog.appearanceWidget()->setInternalMargin(margin + 3);
            // The new margin reaches the preview at once, while the real cell keeps the old one
            // until OK is clicked.
            QCOMPARE(preview->internalSpace(), margin + 3);
            QCOMPARE(cell.internalSpace(), margin);
            dialog.okButton()->click();
            QCOMPARE(actions.count(), 1);
        }
        // The dialog is already destroyed here, so the change and its undo step must hold without
        // it.
        QCOMPARE(cell.internalSpace(), margin + 3);
        QCOMPARE(services.undoStack.undoText(), QStringLiteral("edit cell properties"));
        services.undoStack.undo();
        QCOMPARE(cell.internalSpace(), margin);
    }

    void textBoxesAreHalfAsTall()
    {
        WFakeTextEngine engine;
        WTrayDialogServices services;
        WButtonCreatorDialog buttons;
        showDialog(buttons);
        WTextBoxCreatorDialog boxes;
        showDialog(boxes);
        const QRect b = buttons.targetCell()->geometry();
        const QRect t = boxes.targetCell()->geometry();
        QCOMPARE(t.width(), b.width());
        // Dividing by 2.0 keeps the half for qRound: a height of 75 gives 37.5 and then 38, where
        // integer division would give 37.
        QCOMPARE(t.height(), qRound(b.height() / 2.0));
        QCOMPARE(buttons.windowTitle(), QStringLiteral("Create a new button"));
        QCOMPARE(boxes.okButton()->text(), QStringLiteral("Create"));
    }

    void creatingCells()
    {
        WFakeTextEngine engine;
        WTrayDialogServices services;
        WTextBoxCreatorDialog boxes;
        showDialog(boxes);
        // The radius is set only through the dialog, so finding 33 on the created box shows that
        // the settings are carried over.
        boxes.appearanceWidget()->setCornerRadius(33);
        // A click on the preview creates, as OK does.
        emit boxes.previewWidget()->clicked();
        // The test takes ownership of the new drawable, which has not been put on any stage.
        std::unique_ptr<WDrawable> box(boxes.newDrawable());
        auto* textBox = qobject_cast<WTrayTextBox*>(box.get());
        QVERIFY(textBox);
        // Unlike the preview copy of an edited cell, a created box comes with a text document, and
        // its command box already has a send command.
        QVERIFY(textBox->subdocument());
        QCOMPARE(textBox->cornerRadius(), 33);
        QVERIFY(textBox->commandBox() && textBox->commandBox()->sendCommand());
        WButtonCreatorDialog buttons;
        showDialog(buttons);
        buttons.cancelButton()->click();
        QVERIFY(!buttons.newDrawable());
    }

    void creatingTrays()
    {
        WFakeTextEngine engine;
        WTrayDialogServices services;
        TrayEnvironment env;
        {
            // The environment holds no tray yet, so the dialog proposes the name Home. The name is
            // not touched, which shows that the proposal itself ends up on the tray, next to the
            // notes set here.
            WTrayCreatorDialog first;
            showDialog(first);
            QCOMPARE(first.advancedWidget()->name(), QStringLiteral("Home"));
            QCOMPARE(first.windowTitle(), QStringLiteral("Create tray"));
            first.advancedWidget()->setNotes(QStringLiteral("where it starts"));
            first.okButton()->click();
            std::unique_ptr<WDrawable> tray(first.newDrawable());
            QVERIFY(qobject_cast<WTray*>(tray.get()));
            QCOMPARE(qobject_cast<WTray*>(tray.get())->displayName(), QStringLiteral("Home"));
            QCOMPARE(qobject_cast<WTray*>(tray.get())->notes(), QStringLiteral("where it starts"));
        }
        // The tray created above never went onto the stage and is already deleted, so this is the
        // first one in the environment. From now on the dialog proposes no name.
        env.tray(QStringLiteral("words"));
        WTrayCreatorDialog later;
        showDialog(later);
        QCOMPARE(later.advancedWidget()->name(), QString());
    }

    void editingATray()
    {
        WFakeTextEngine engine;
        WTrayDialogServices services;
        TrayEnvironment env;
        WTray* tray = env.tray(QStringLiteral("words"));
        auto* cell = new WTrayButton(nullptr);
        cell->setGeometry(QRect(10, 10, 50, 50));
        // The button must be in the tray before the dialog is built, or the check for an empty
        // copy would prove nothing.
        cell->reparent(tray);
        WTrayConfigurationDialog dialog(tray);
        showDialog(dialog);
        auto* preview = qobject_cast<WTray*>(dialog.previewWidget()->drawable());
        QVERIFY(preview && preview != tray);
        QCOMPARE(dialog.advancedWidget()->name(), QStringLiteral("words"));
        // The copy is shown empty.
        bool hasCell = false;
        // The entries are QPointers and may be null; qobject_cast turns null into null, so such an
        // entry does not count as a cell.
        for (const QPointer<WDrawable>& d : preview->childDrawables())
            hasCell = hasCell || qobject_cast<WTrayCell*>(d.data());
        QVERIFY(!hasCell);
        QSignalSpy actions(&dialog, &WDrawableConfigurationDialog::doAction);
        dialog.advancedWidget()->setName(QStringLiteral("words"));
        // Adding 2 to the current width makes this a real change whatever the width was, so one
        // command is certain to be due.
        dialog.appearanceWidget()->setBorderWidth(tray->borderWidth() + 2);
        dialog.okButton()->click();
        // The same name issues nothing; the border width one command.
        QCOMPARE(actions.count(), 1);
        QCOMPARE(services.undoStack.undoText(), QStringLiteral("edit tray properties"));
        // The edit is applied to the tray in place: its button is still there, although the
        // preview had none.
        QVERIFY(tray->childDrawables().contains(QPointer<WDrawable>(cell)));
    }
};

PARLANCE_TEST(tst_TrayDialogs)
#include "tst_TrayDialogs.moc"
