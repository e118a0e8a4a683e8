#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WToolBarManager.h"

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

    void lockingStopsMoving()
    {
        m_manager->unlockToolBars();
        QVERIFY(m_format->isMovable());
        m_manager->lockToolBars();
        QVERIFY(!m_format->isMovable());
    }
};

PARLANCE_TEST(tst_WToolBarManager)
#include "tst_WToolBarManager.moc"
