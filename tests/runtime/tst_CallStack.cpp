/*
 * Checks the record of running functions that is kept for one thread, the one named by
 * setMainThread(). Entries are made either by the scoped W_CALLSTACK guard or by bare
 * callStackPush() and callStackPop() calls, and are read back as a depth and a list of names. The
 * record outlives a single test, so each test must leave it as deep as it found it.
 */
#include "WCallStack.h"
#include "WCallStackGuard.h"
#include "WTestRegistry.h"
#include "WFunctionThread.h"

#include <QTest>
#include <QThread>
#include <memory>

// The GUI thread's record of the functions being executed.
class tst_CallStack : public QObject
{
    Q_OBJECT
private slots:
    void init() { WCallStack::setMainThread(QThread::currentThreadId()); }
    void cleanup() { WCallStack::setMainThread(nullptr); }

    void guardsRecordEntryAndExit()
    {
        const int base = WCallStack::depth();
        {
            W_CALLSTACK("WOne::first");
            W_CALLSTACK("WTwo::second");
            QCOMPARE(WCallStack::depth(), base + 2);
            // Names run from the outermost call to the innermost; mid(base) skips whatever was
            // recorded before this test.
            QCOMPARE(WCallStack::currentNames().mid(base), (QStringList{"WOne::first", "WTwo::second"}));
        }
        QCOMPARE(WCallStack::depth(), base);
    }

    void exitIsRecordedWhenAnExceptionPasses()
    {
        const int base = WCallStack::depth();
        try {
            W_CALLSTACK("WThrower::run");
            throw 42;
        } catch (int) {
        }
        QCOMPARE(WCallStack::depth(), base);
    }

    void deepNestingGrowsTheRecord()
    {
        const int base = WCallStack::depth();
        // The numbers below are absolute, so this test needs a record that is empty and has not
        // grown yet.
        QCOMPARE(base, 0);
        QCOMPARE(WCallStack::capacity(), int(WCallStack::InitialSlots));
        // 2,000 nested calls: the depth counter's slot plus 1,999 names fill
        // the first 2,000 slots, the 2,000th call grows the record by 1,000.
        for (int i = 0; i < 2000; ++i)
            callStackPush("WDeep::call");
        QCOMPARE(WCallStack::depth(), 2000);
        QCOMPARE(WCallStack::capacity(), 3000);
        callStackPush("WDeep::innermost");
        QCOMPARE(WCallStack::currentNames().last(), QString("WDeep::innermost"));
        for (int i = 0; i < 2001; ++i)
            callStackPop();
        QCOMPARE(WCallStack::depth(), 0);
        // A stray exit never takes the record below empty.
        callStackPop();
        QCOMPARE(WCallStack::depth(), 0);
        // Had the stray exit taken the depth to -1, this entry would only bring it back to 0.
        callStackPush("WAfter::stray");
        QCOMPARE(WCallStack::currentNames(), QStringList{"WAfter::stray"});
        callStackPop();
    }

    void otherThreadsLeaveTheRecordAlone()
    {
        W_CALLSTACK("WGui::busy");
        const QStringList before = WCallStack::currentNames();
        // The worker enters twice and leaves once on purpose: if its calls were counted, one name
        // would be left over and the lists would differ.
        std::unique_ptr<QThread> worker(WFunctionThread::create([] {
            callStackPush("WWorker::run");
            callStackPush("WWorker::deeper");
            callStackPop();
        }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QCOMPARE(WCallStack::currentNames(), before);
    }

    void nothingIsRecordedWithoutAnApplicationObject()
    {
        WCallStack::setMainThread(nullptr);
        const int base = WCallStack::depth();
        // No exit follows, because this entry must not have been recorded at all.
        callStackPush("WNobody::call");
        QCOMPARE(WCallStack::depth(), base);
    }
};

PARLANCE_TEST(tst_CallStack)
#include "tst_CallStack.moc"
