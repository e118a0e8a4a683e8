/*
 * Feeds hand-made key events to the shared input manager and checks the modifier state it keeps
 * and the order and effect of its filters. An event passes through processInput(), which returns
 * whether a consuming filter took it. Modifier state and filter list both live on in the manager
 * between tests, so each test has to leave them as it found them. The filters belong to the test,
 * which hands the manager plain pointers.
 */
#include "WTestRegistry.h"

#include "WAbstractSpecialInputFilter.h"
#include "WInputManager.h"

#include <QKeyEvent>
#include <QTest>
#include <memory>

namespace {
// A filter that answers as told and counts what it saw.
class CountingFilter : public WAbstractSpecialInputFilter
{
public:
    // The two flags are independent: consumes says whether the filter may stop a key at all,
    // answer is what it returns for a press.
    CountingFilter(bool consumes, bool answer) : m_answer(answer) { setConsumes(consumes); }
    bool keyPressEvent(QKeyEvent*) override
    {
        ++presses;
        return m_answer;
    }
    // Releases are counted but never claimed, whatever m_answer says.
    bool keyReleaseEvent(QKeyEvent*) override
    {
        ++releases;
        return false;
    }
    int presses = 0;
    int releases = 0;

private:
    bool m_answer;
};

// processInput() takes a pointer, so callers store the returned event in a local variable first.
QKeyEvent press(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, m);
}
} // namespace

class tst_WInputManager : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every data row too, so a modifier set by one row cannot satisfy the next.
    void cleanup() { WInputManager::mgr()->clearModifiers(); }

    void modifiersFollowTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("alt");
        // The event carries no modifier here, so the state has to come from the key itself; in the
        // next row it comes from the event's modifiers.
        QTest::newRow("shift key") << int(Qt::Key_Shift) << 0 << true << false << false;
        QTest::newRow("letter with shift") << int(Qt::Key_A) << int(Qt::ShiftModifier) << true << false << false;
        QTest::newRow("control key") << int(Qt::Key_Control) << 0 << false << true << false;
        QTest::newRow("letter with control and alt") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::AltModifier)
                                                     << false << true << true;
        QTest::newRow("plain letter") << int(Qt::Key_A) << 0 << false << false << false;
    }
    void modifiersFollowTheKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, shift);
        QFETCH(bool, ctrl);
        QFETCH(bool, alt);
        WInputManager* m = WInputManager::mgr();
        QKeyEvent e = press(key, Qt::KeyboardModifiers(modifiers));
        // A modifiers filter never consumes.
        QVERIFY(!m->processInput(&e));
        QCOMPARE(m->shiftPressed(), shift);
        QCOMPARE(m->ctrlPressed(), ctrl);
        QCOMPARE(m->altPressed(), alt);
        // AltGr has no column of its own: it counts as pressed when control and alt are both down.
        QCOMPARE(m->altGrPressed(), ctrl && alt);
    }

    void aPlainLetterClearsAShiftLeftSet()
    {
        WInputManager* m = WInputManager::mgr();
        QKeyEvent shift = press(Qt::Key_Shift, Qt::ShiftModifier);
        m->processInput(&shift);
        QVERIFY(m->shiftPressed());
        // The release went to another window; the next press puts it right.
        QKeyEvent letter = press(Qt::Key_B);
        m->processInput(&letter);
        QVERIFY(!m->shiftPressed());
        QKeyEvent shiftAgain = press(Qt::Key_Shift, Qt::ShiftModifier);
        m->processInput(&shiftAgain);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        m->processInput(&release);
        QVERIFY(!m->shiftPressed());
    }

    void consumingFiltersStopKeysButAllSeeThem()
    {
        WInputManager* m = WInputManager::mgr();
        // The watcher returns true but is not a consuming filter, so its answer must not stop the
        // key. The taker both may and does stop it; the last one may, but returns false.
        auto watcher = std::make_unique<CountingFilter>(false, true);
        auto taker = std::make_unique<CountingFilter>(true, true);
        auto after = std::make_unique<CountingFilter>(true, false);
        m->addInputFilter(watcher.get());
        QKeyEvent a = press(Qt::Key_A);
        QVERIFY(!m->processInput(&a));
        m->addInputFilter(taker.get());
        m->addInputFilter(after.get());
        QKeyEvent b = press(Qt::Key_B);
        QVERIFY(m->processInput(&b));
        // The watcher saw A and B. The filter behind the taker joined after A and still saw B,
        // although the taker had consumed it.
        QCOMPARE(watcher->presses, 2);
        QCOMPARE(after->presses, 1);
        // Adding again moves to the end, once.
        const int before = int(m->inputFilters().size());
        m->addInputFilter(watcher.get());
        // The size is compared with the earlier one because the manager may hold filters of its
        // own.
        QCOMPARE(int(m->inputFilters().size()), before);
        QCOMPARE(m->inputFilters().last().data(), watcher.get());
        QVERIFY(m->removeInputFilter(taker.get()));
        QVERIFY(!m->removeInputFilter(taker.get()));
        // A deleted filter drops out by itself.
        after.reset();
        QKeyEvent c = press(Qt::Key_C);
        QVERIFY(!m->processInput(&c));
        // The watcher is taken out while it still exists.
        m->removeInputFilter(watcher.get());
    }
};

PARLANCE_TEST(tst_WInputManager)
#include "tst_WInputManager.moc"
