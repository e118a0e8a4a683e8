/*
 * Checks that the tool-bar manager finds, toggles, saves, restores and locks tool bars. The tests
 * share the application's manager and one main window with a Format tool bar, made in
 * initTestCase(), and run in the order they are declared, so a tool bar that one test adds is
 * still there in the next. showConfigurator() ties locking to a dialog: the bars can be moved
 * while it is open and are locked once it closes.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WActionDialogs.h"
#include "WToolBarManager.h"

#include <QAction>
#include <QDialog>
#include <QScopeGuard>
#include <QDomDocument>
#include <QSignalSpy>

#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <memory>

// Finding, showing and locking the program's tool bars.
class tst_WToolBarManager : public QObject
{
    Q_OBJECT

    WToolBarManager* m_manager = nullptr;
    // Owns the tool bars that addToolBar() makes for it; m_format is a plain pointer into it and
    // is valid until cleanupTestCase().
    std::unique_ptr<QMainWindow> m_window;
    QToolBar* m_format = nullptr;

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists())
            QSKIP("The tool-bar manager belongs to the GUI application object.");
        m_manager = WToolBarManager::mgr();
        QVERIFY(m_manager);
        m_window = std::make_unique<QMainWindow>();
        m_format = m_window->addToolBar(QStringLiteral("Format"));
        m_format->setObjectName(QStringLiteral("Format"));
        m_manager->addToolbar(m_format);
    }

    // Widgets must be gone before the application object is, so the window is not left to the
    // destructor of the test object.
    void cleanupTestCase() { m_window.reset(); }

    void findingByNameFollowsTheCaseRule()
    {
        QCOMPARE(m_manager->findToolBarByName(QStringLiteral("format"), Qt::CaseInsensitive), m_format);
        QCOMPARE(m_manager->findToolBarByName(QStringLiteral("format"), Qt::CaseSensitive), nullptr);
        QCOMPARE(m_manager->findToolBarByName(QStringLiteral("Format")), m_format);
    }

    void togglingShowsAndHidesOnlyToolBars()
    {
        m_window->show();
        QVERIFY(!m_format->isHidden());
        m_manager->toggleToolBarVisible(m_format);
        QVERIFY(m_format->isHidden());
        m_manager->toggleToolBarVisible(m_format);
        QVERIFY(!m_format->isHidden());
        QLabel label;
        label.show();
        m_manager->toggleToolBarVisible(&label);
        QVERIFY(!label.isHidden());
        m_manager->toggleToolBarVisible(nullptr);
    }

    // The tool bars' state goes into an interface document and comes back:
    // shown or hidden, and their actions in order with separators.
    void toolBarStateRoundTrip()
    {
        QToolBar* edit = m_window->addToolBar(QStringLiteral("Edit"));
        edit->setObjectName(QStringLiteral("Edit"));
        m_manager->addToolbar(edit);
        QAction* cut = edit->addAction(QStringLiteral("Cut"));
        cut->setObjectName(QStringLiteral("clipboardCut"));
        edit->addSeparator();
        QAction* paste = edit->addAction(QStringLiteral("Paste"));
        paste->setObjectName(QStringLiteral("clipboardPaste"));
        m_window->show();
        edit->hide();

        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("interface"));
        document.appendChild(root);
        m_manager->serializeToolBarState(document, root);
        const QDomElement saved = root.firstChildElement(QStringLiteral("toolBars"));
        QVERIFY(!saved.isNull());
        QCOMPARE(saved.elementsByTagName(QStringLiteral("toolBar")).size(), m_manager->toolBars().size());

        // Change everything, then restore.
        edit->show();
        // clear() takes the actions off without deleting them. cut is still a child of the bar, so
        // restoring can bring back the same object, which the pointer comparisons below check.
        edit->clear();
        edit->addAction(paste);
        // The spy starts after the changes above, so it counts just what the restore sends: one
        // signal for the whole document, not one per bar.
        QSignalSpy changed(m_manager, &WToolBarManager::toolBarsChanged);
        QVERIFY(m_manager->deserializeToolBarState(document, root));
        QCOMPARE(changed.count(), 1);
        QVERIFY(edit->isHidden());
        const QList<QAction*> actions = edit->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0), cut);
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2), paste);

        // An element without tool-bar state is refused, and still announced.
        QDomDocument empty;
        QDomElement nothing = empty.createElement(QStringLiteral("interface"));
        empty.appendChild(nothing);
        QVERIFY(!m_manager->deserializeToolBarState(empty, nothing));
        QCOMPARE(changed.count(), 2);
        QVERIFY(edit->isHidden());
    }

    void configuratorIsProvidedByTheShell()
    {
        // Without a provided configurator nothing opens and nothing moves.
        const bool provided = WActionDialogs::has(QStringLiteral("configurator"));
        // The test registers and withdraws a maker under this very name, so it must not run where
        // the program has its own.
        if (provided)
            QSKIP("A configurator is provided in this program.");
        // The provided dialog is what opens when no opener is installed.
        const WToolBarManager::ConfiguratorOpener opener = WToolBarManager::installedConfiguratorOpener();
        WToolBarManager::setConfiguratorOpener({});
        // The guard puts the opener back also when a failed check returns early. It holds opener
        // by reference, which works because opener was declared first and is destroyed last.
        auto restore = qScopeGuard([&opener] { WToolBarManager::setConfiguratorOpener(opener); });
        // Starting from locked bars gives the next checks their meaning: an attempt that opens no
        // dialog must not unlock them.
        m_manager->lockToolBars();
        QVERIFY(!m_manager->showConfigurator(m_window.get()));
        QVERIFY(!m_format->isMovable());
        WActionDialogs::provideMaker(QStringLiteral("configurator"), [](QWidget* parent) { return new QDialog(parent); });
        QVERIFY(m_manager->showConfigurator(m_window.get()));
        QDialog* dialog = m_manager->configurator();
        QVERIFY(dialog && dialog->isVisible());
        QVERIFY(m_format->isMovable());
        // Closing it locks them again; a second show reuses the dialog.
        dialog->reject();
        // reject() hides the dialog but does not delete it, so the pointer stays good for the
        // comparison after the second show.
        QVERIFY(!m_format->isMovable());
        QVERIFY(m_manager->showConfigurator(m_window.get()));
        QCOMPARE(m_manager->configurator(), dialog);
        m_manager->destroyConfigurator();
        QVERIFY(!m_manager->configurator());
        WActionDialogs::withdraw(QStringLiteral("configurator"));
    }

    void lockingStopsMoving()
    {
        // Unlocking first makes the test independent of the state the configurator test left
        // behind.
        m_manager->unlockToolBars();
        QVERIFY(m_format->isMovable());
        m_manager->lockToolBars();
        QVERIFY(!m_format->isMovable());
    }
};

PARLANCE_TEST(tst_WToolBarManager)
#include "tst_WToolBarManager.moc"
