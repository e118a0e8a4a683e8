#include "WTestRegistry.h"
#include "WShellTestFixture.h"

#include "WAbstractSpecialInputFilter.h"
#include "WInputManager.h"

#include <QKeyEvent>
#include <QTest>

namespace {
// Records every key it sees and, when consuming, takes F5 only.
class RecordingFilter : public WAbstractSpecialInputFilter
{
public:
    explicit RecordingFilter(bool consuming) { setConsumes(consuming); }
    QStringList seen;
    bool keyPressEvent(QKeyEvent* e) override
    {
        seen << QStringLiteral("press %1").arg(e->key(), 0, 16);
        return e->key() == Qt::Key_F5;
    }
    bool keyReleaseEvent(QKeyEvent* e) override
    {
        seen << QStringLiteral("release %1").arg(e->key(), 0, 16);
        return e->key() == Qt::Key_F5;
    }
};

// Sends a key event to the window and tells whether it stayed accepted
// (the window's default handling ignores keys).
bool sendKey(QWidget* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(type, key, modifiers);
    QCoreApplication::sendEvent(window, &event);
    return event.isAccepted();
}
} // namespace

// Keys that reach the main window pass the input manager's filters before
// the window's own handling.
class tst_MainWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    void keysPassTheInputFilters_data()
    {
        QTest::addColumn<bool>("consuming");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("taken");
        QTest::newRow("consuming filter takes its key") << true << int(Qt::Key_F5) << true;
        QTest::newRow("consuming filter, another key") << true << int(Qt::Key_A) << false;
        QTest::newRow("watching filter never takes") << false << int(Qt::Key_F5) << false;
    }
    void keysPassTheInputFilters()
    {
        QFETCH(bool, consuming);
        QFETCH(int, key);
        QFETCH(bool, taken);
        WInputManager* input = WInputManager::mgr();
        QVERIFY(input);
        RecordingFilter filter(consuming);
        input->addInputFilter(&filter);
        WTestMainWindow window;
        QCOMPARE(sendKey(&window, QEvent::KeyPress, key), taken);
        QCOMPARE(sendKey(&window, QEvent::KeyRelease, key), taken);
        QCOMPARE(filter.seen, (QStringList{QStringLiteral("press %1").arg(key, 0, 16),
                                           QStringLiteral("release %1").arg(key, 0, 16)}));
        input->removeInputFilter(&filter);
    }

    // The held modifiers are tracked from the window's keys too.
    void modifiersSeenThroughTheWindow()
    {
        WInputManager* input = WInputManager::mgr();
        WTestMainWindow window;
        input->clearModifiers();
        sendKey(&window, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(input->shiftPressed());
        sendKey(&window, QEvent::KeyRelease, Qt::Key_Shift);
        QVERIFY(!input->shiftPressed());
    }
};

PARLANCE_TEST(tst_MainWindowKeys)
#include "tst_MainWindowKeys.moc"
