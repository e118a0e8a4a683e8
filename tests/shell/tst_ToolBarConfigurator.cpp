#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "QtFullToolBarManager.h"
#include "QtToolBarManager.h"
#include "WConfigureInterfaceDialog.h"
#include "WToolBar.h"
#include "WToolBarManager.h"

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

// The program's tool-bar service opens one configure-interface dialog,
// keeps the tool bars movable only while it is open and announces every
// change the dialog applies.
class tst_ToolBarConfigurator : public QObject
{
    Q_OBJECT
private slots:
    void serviceOpensOneDialog()
    {
        WToolBarManager* service = WToolBarManager::mgr();
        if (!service)
            QSKIP("Needs the tool-bar service.");
        QMainWindow window;
        auto* save = new QAction(QStringLiteral("Save"), &window);
        save->setObjectName(QStringLiteral("save"));
        auto* bar = new WToolBar(QStringLiteral("Service bar"), &window);
        bar->addAction(save);
        window.addToolBar(bar);
        service->addToolbar(bar);
        bar->setMovable(false);
        WConfigureInterfaceDialog::toolBarModelOf(*service)->fullManager()->setMainWindow(&window);

        QSignalSpy changed(service, &WToolBarManager::toolBarsChanged);
        service->showConfigurator(&window);
        WConfigureInterfaceDialog* dialog = WConfigureInterfaceDialog::dialogOf(*service);
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(bar->isMovable());
        QCOMPARE(dialog->toolBarList()->findItems(QStringLiteral("Service bar"), Qt::MatchExactly).size(), 1);
        dialog->newClicked();
        QVERIFY(!changed.isEmpty());
        QToolBar* created = dialog->currentToolBar();
        QVERIFY(created);
        dialog->okClicked();
        QVERIFY(!bar->isMovable());
        QVERIFY(!created->isMovable());

        // Shown again: the same dialog, the tool bars as they are now.
        service->showConfigurator(&window);
        QCOMPARE(WConfigureInterfaceDialog::dialogOf(*service), dialog);
        QCOMPARE(dialog->toolBarList()->count(), 2);
        dialog->reject();
        // The window goes first: its dialog and tool bars with it.
    }

    // Offered again after the window it was first shown over has gone: the
    // model forgets the tool bars that went with that window.
    void modelForgetsToolBarsOfAGoneWindow()
    {
        WToolBarManager* service = WToolBarManager::mgr();
        if (!service)
            QSKIP("Needs the tool-bar service.");
        QtFullToolBarManager* model = WConfigureInterfaceDialog::toolBarModelOf(*service)->fullManager();
        {
            QMainWindow window;
            auto* bar = new WToolBar(QStringLiteral("Short-lived"), &window);
            window.addToolBar(bar);
            model->setMainWindow(&window);
            service->addToolbar(bar);
            service->showConfigurator(&window);
            QVERIFY(model->toolBars().contains(bar));
        }
        QVERIFY(!model->mainWindow());
        for (QToolBar* left : model->toolBars())
            QVERIFY(left->objectName() != QLatin1String("Short-lived"));
        QVERIFY(!WConfigureInterfaceDialog::dialogOf(*service));
    }
};

PARLANCE_TEST(tst_ToolBarConfigurator)
#include "tst_ToolBarConfigurator.moc"
