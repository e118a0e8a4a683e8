#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WCursorManager.h"
#include "WSubdocument.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The cursor manager tells who follows the cursor's text region (the grid
// commands, the page shown) when the cursor goes into another region, once,
// before the move itself, and not for moves inside a region.
class tst_WCursorManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<WSubdocument> m_first;
    std::unique_ptr<WSubdocument> m_second;

    static std::unique_ptr<WSubdocument> region(const QString& text)
    {
        auto doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        doc->placeCursor(0, 0);
        doc->processStringInput(text);
        return doc;
    }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists())
            QSKIP("Needs the GUI application object.");
        QVERIFY(WCursorManager::mgr());
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_first = region(QStringLiteral("one two\nthree"));
        m_second = region(QStringLiteral("four five"));
    }

    void cleanup()
    {
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        m_first.reset();
        m_second.reset();
    }

    void movesBetweenRegionsAreTold()
    {
        WCursorManager* cursor = WCursorManager::mgr();
        m_first->placeCursor(0, 0);
        QSignalSpy changed(cursor, &WCursorManager::cursorChangedSubdocument);
        QStringList order;
        QObject listening;
        connect(cursor, &WCursorManager::cursorChangedSubdocument, &listening, [&order] { order << "region"; });
        connect(cursor, &WCursorManager::cursorMoved, &listening, [&order] { order << "moved"; });

        // Inside one region: moves only.
        m_first->placeCursor(1, 2);
        m_first->placeCursor(0, 3);
        QCOMPARE(changed.count(), 0);

        m_second->placeCursor(0, 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<const WSubdocument*>(), m_first.get());
        QCOMPARE(changed.at(0).at(1).value<const WSubdocument*>(), m_second.get());
        QCOMPARE(order, QStringList({"moved", "moved", "region", "moved"}));

        // Clearing the cursor leaves no region; coming back is no change.
        cursor->clearCursor();
        m_second->placeCursor(0, 0);
        QCOMPARE(changed.count(), 1);

        // The region left is gone: the move says it came from none.
        cursor->clearCursor();
        m_second.reset();
        m_first->placeCursor(1, 0);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).value<const WSubdocument*>(), nullptr);
        QCOMPARE(changed.at(1).at(1).value<const WSubdocument*>(), m_first.get());
    }
};

PARLANCE_TEST(tst_WCursorManager)
#include "tst_WCursorManager.moc"
