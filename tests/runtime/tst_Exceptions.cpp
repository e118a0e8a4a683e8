/*
 * Checks the exception classes from the outside: the text for each reason number, the layout of
 * the whole crash report, the call stack taken at construction and the printing of crash records.
 * Tests that need a known backtrace put WCallStackGuard objects on the stack and then build an
 * exception, which reads its frames through WCallStack. That class keeps its main thread id and
 * its held snapshot between calls, so init() sets them up before a test and cleanup() clears them
 * after it. Data-driven tests get their rows from the function of the same name ending in _data.
 */
#include "WAppCrashException.h"
#include "WBridgeException.h"
#include "WCallStack.h"
#include "WCallStackGuard.h"
#include "WExceptionRecord.h"
#include "WFunctionThread.h"
#include "WHashCollectionException.h"
#include "WTestRegistry.h"
#include "WUnstableDocumentException.h"

#include <QLocale>
#include <QTest>
#include <QThread>
#include <memory>

// Exceptions, their crash-report text and the backtrace they carry.
class tst_Exceptions : public QObject
{
    Q_OBJECT
private:
    // Steps a full hold down to 0, after which the next exception takes a fresh snapshot. A
    // failing QCOMPARE returns from this helper only, so the calling test would still go on to its
    // next line.
    void releaseHold()
    {
        for (int i = 0; i < WCallStack::SnapshotHold; ++i)
            WCallStack::releaseHoldStep();
        QCOMPARE(WCallStack::holdCounter(), 0);
    }

private slots:
    void init()
    {
        // This test thread plays the GUI thread.
        WCallStack::setMainThread(QThread::currentThreadId());
        // The snapshot and its hold outlast a single test. Without the reset an exception could
        // still show the frames of the test before.
        WCallStack::resetSnapshot();
    }
    void cleanup()
    {
        // Code that runs afterwards must not find this thread still registered as the GUI thread.
        WCallStack::setMainThread(nullptr);
        WCallStack::resetSnapshot();
    }

    // Pairs a reason number with its exact text. Bridge 1 and hash 7 have no explanation of their
    // own and fall back to a general message, so a number out of range still gives readable text.
    // The unstable texts end in two newlines, which set off the history that may follow.
    void explanations_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("info");
        QTest::newRow("bridge 0") << "bridge" << 0 << "WBridgeException"
                                  << "Could not connect to the Bridge because it was not found, or not responding. "
                                     "Restarting your computer may fix the problem.";
        QTest::newRow("bridge 1") << "bridge" << 1 << "WBridgeException"
                                  << "The connection to the Bridge failed with an undefined error. Sorry.";
        QTest::newRow("hash 0") << "hash" << 0 << "WHashCollectionException"
                                << "The hash collection experienced too many hash collisions, and has been "
                                   "recalculated so many times that it has run out of available hashing "
                                   "algorithms. If this ever happens, let us know and we'll add more "
                                   "algorithms. It should be pretty hard to do.";
        QTest::newRow("hash 7") << "hash" << 7 << "WHashCollectionException"
                                << "The hash collection failed with an undefined error. Sorry.";
        QTest::newRow("unstable 0") << "unstable" << 0 << "WUnstableDocumentException"
                                    << "The source and destination merge trees contained inconsistent node "
                                       "linkages. It is unsafe to proceed with this document as undefined "
                                       "behaviour may result.\n\n";
        QTest::newRow("unstable 1") << "unstable" << 1 << "WUnstableDocumentException"
                                    << "The document's formatting layer does not match the underlying document "
                                       "structure. It is unsafe to proceed with this document as undefined "
                                       "behaviour may result.\n\n";
        QTest::newRow("unstable 2") << "unstable" << 2 << "WUnstableDocumentException"
                                    << "The document became unstable, but no error was recorded as to why. "
                                       "Sorry.\n\n";
    }
    // Reads the exception through a WException pointer, so the derived class name and text appear
    // only if both calls are virtual. A kind other than bridge or hash takes the last branch: a
    // misspelt kind in a new row would be tested as an unstable document.
    void explanations()
    {
        QFETCH(QString, kind);
        QFETCH(int, reason);
        QFETCH(QString, className);
        QFETCH(QString, info);
        std::unique_ptr<WException> e;
        if (kind == "bridge")
            e.reset(new WBridgeException(reason, QStringList()));
        else if (kind == "hash")
            e.reset(new WHashCollectionException(reason, QStringList()));
        else
            e.reset(new WUnstableDocumentException(reason, QStringList(), QStringList()));
        QCOMPARE(QString::fromLatin1(e->className()), className);
        QCOMPARE(e->displayInfo(), info);
    }

    // The history follows the explanation under a heading of its own, one entry per line, with a
    // newline after the last one too. With an empty history the heading is left out as well, which
    // the unstable rows of explanations() show by comparing the whole text.
    void unstableDocumentHistory()
    {
        WUnstableDocumentException e(WUnstableDocumentException::InconsistentMergeTrees,
                                     {"first pass", "second pass"}, {});
        QVERIFY(e.displayInfo().endsWith("behaviour may result.\n\nSymbolisation History:\nfirst pass\nsecond pass\n"));
        QCOMPARE(e.history().size(), 2);
        QCOMPARE(e.reason(), 0);
    }

    // Without lines the Additional Information block is missing altogether. With three lines the
    // heading is repeated for each of them, in the order given.
    void reportLayout_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no lines") << QStringList();
        QTest::newRow("three lines") << QStringList{"alpha", "beta", "gamma"};
    }
    // Builds the expected report piece by piece and compares the whole string, so a changed
    // heading, order or blank line fails here. The build id is written out in the expected text
    // and has to change together with the one in the report.
    void reportLayout()
    {
        QFETCH(QStringList, lines);
        const WBridgeException e(WBridgeException::NotFound, lines);
        // The expected names come from the system locale of the machine running the test, so the
        // comparison does not depend on its language or region.
        const QLocale system = QLocale::system();
        QString expected = "Crashing Module: \n\nBuild Id: 9570\n\nLocale: "
                           + QLocale::territoryToString(system.territory()) + " ("
                           + QLocale::languageToString(system.language()) + ")\n\n"
                           + "Crash Type: WBridgeException\n\nCrash information:\n\n" + e.displayInfo()
                           + "\n\n";
        for (const QString& line : lines)
            expected += "Additional Information:\n\n" + line + "\n\n";
        // Empty call stack: the report ends right after the header.
        expected += "Backtrace:\n\n";
        QCOMPARE(e.exceptionInformation(), expected);
    }

    // A copy must carry the reason, the history, the lines and the backtrace taken when the
    // original was made. The reports are compared too, as they are put together from these parts.
    // For assignment the reason and the lines are checked.
    void copiesKeepEverything()
    {
        WCallStackGuard outer("WOuter::run");
        WUnstableDocumentException original(1, {"h"}, {"l1", "l2"});
        WUnstableDocumentException copy = original;
        QCOMPARE(copy.reason(), 1);
        QCOMPARE(copy.history(), QStringList{"h"});
        // The outer parentheses keep the macro from taking the comma inside the braces as the
        // start of another argument.
        QCOMPARE(copy.lines(), (QStringList{"l1", "l2"}));
        QCOMPARE(copy.backtrace(), QString("WOuter::run\n"));
        QCOMPARE(copy.exceptionInformation(), original.exceptionInformation());
        WBridgeException assigned(0, QStringList());
        // The temporary is gone after this statement, so what is read below has to be held by
        // assigned itself.
        assigned = WBridgeException(1, {"x"});
        QCOMPARE(assigned.reason(), 1);
        QCOMPARE(assigned.lines(), QStringList{"x"});
    }

    // Guards are recorded in the order they are made. The last one, WC::inner, is the innermost
    // call and heads the text, and each name ends with a newline.
    void backtraceIsInnermostFirst()
    {
        WCallStackGuard a("WA::outer");
        WCallStackGuard b("WB::middle");
        WCallStackGuard c("WC::inner");
        const WBridgeException e(0, QStringList());
        QCOMPARE(e.backtrace(), QString("WC::inner\nWB::middle\nWA::outer\n"));
        QVERIFY(e.exceptionInformation().endsWith("Backtrace:\n\nWC::inner\nWB::middle\nWA::outer\n"));
    }

    // Follows one hold from start to end. The first exception takes its snapshot while WA::thrower
    // is live, and later exceptions get that same text until the hold has been stepped down to 0.
    // This keeps the place of the first error visible while handlers further up create exceptions
    // of their own.
    void snapshotIsHeldForTenEvents()
    {
        QString first;
        {
            WCallStackGuard a("WA::thrower");
            first = WBridgeException(0, QStringList()).backtrace();
        }
        // The stack has unwound, but within the hold a new exception still
        // shows where the first one was made.
        WCallStackGuard b("WB::catcher");
        // Stops one step short of the full hold, the last point at which the old snapshot still
        // has to be returned.
        for (int i = 0; i < WCallStack::SnapshotHold - 1; ++i)
            WCallStack::releaseHoldStep();
        // The class differs from that of the first exception, so the held snapshot is shared
        // between the two and not kept per class.
        QCOMPARE(WHashCollectionException(0, QStringList()).backtrace(), first);
        // That exception renewed the hold; once it has run out, a new
        // snapshot is taken.
        releaseHold();
        QCOMPARE(WHashCollectionException(0, QStringList()).backtrace(), QString("WB::catcher\n"));
    }

    // Only guards of the thread registered in init() are recorded. An exception made in a worker
    // therefore shows what the GUI thread was doing, here WGui::work, and not WWorker::run.
    void workerThreadReadsGuiThreadRecord()
    {
        WCallStackGuard a("WGui::work");
        QString fromWorker;
        // The lambda captures by reference, so fromWorker has to stay alive until the thread has
        // finished. Once wait() has returned true, the string can be read here without a lock.
        std::unique_ptr<QThread> worker(WFunctionThread::create([&] {
            // A worker's own calls are not recorded.
            WCallStackGuard w("WWorker::run");
            fromWorker = WBridgeException(0, QStringList()).backtrace();
        }));
        worker->start();
        QVERIFY(worker->wait(5000));
        QCOMPARE(fromWorker, QString("WGui::work\n"));
    }

    // Addresses and parameters are printed in lower-case hex, padded to eight digits: 0xabc
    // becomes 00000abc. A code without a known name prints as 0, as 0x12345678 does. Flags value 1
    // prints its name, while value 2 gives 0, the same as no flags. A record without parameters
    // ends after its address.
    void recordText_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<quintptr>("address");
        QTest::addColumn<QList<quintptr>>("parameters");
        QTest::addColumn<QString>("expected");
        // The casts give each value the exact type of its column, since a test row does not
        // convert one number type to another.
        QTest::newRow("read at 0") << quint32(WExceptionRecord::AccessViolation) << 0u << quintptr(0x401a2c)
                                   << QList<quintptr>{0, 0}
                                   << "Exception type: EXCEPTION_ACCESS_VIOLATION\nException Flags: 0\n"
                                      "Exception Address: 00401a2c\nP0: 00000000\nP1: 00000000\n";
        QTest::newRow("noncontinuable") << quint32(WExceptionRecord::IntDivideByZero) << 1u << quintptr(0xabc)
                                        << QList<quintptr>{}
                                        << "Exception type: EXCEPTION_INT_DIVIDE_BY_ZERO\n"
                                           "Exception Flags: EXCEPTION_NONCONTINUABLE\n"
                                           "Exception Address: 00000abc\n";
        QTest::newRow("unknown code") << 0x12345678u << 2u << quintptr(0xdeadbeef) << QList<quintptr>{0x1f}
                                      << "Exception type: 0\nException Flags: 0\n"
                                         "Exception Address: deadbeef\nP0: 0000001f\n";
        QTest::newRow("stack overflow") << quint32(WExceptionRecord::StackOverflow) << 0u << quintptr(1)
                                        << QList<quintptr>{}
                                        << "Exception type: EXCEPTION_STACK_OVERFLOW\nException Flags: 0\n"
                                           "Exception Address: 00000001\n";
    }
    // Prints the record directly and then through a WAppCrashException that gets it by way of
    // Pointers. Both ways must give the same text.
    void recordText()
    {
        QFETCH(quint32, code);
        QFETCH(quint32, flags);
        QFETCH(quintptr, address);
        QFETCH(QList<quintptr>, parameters);
        QFETCH(QString, expected);
        WExceptionRecord record;
        record.code = code;
        record.flags = flags;
        record.address = address;
        // The printer goes by this count and not by the contents of the array. The loop below has
        // no bound of its own, so a row must not hold more parameters than the record has room
        // for.
        record.parameterCount = quint32(parameters.size());
        for (int i = 0; i < parameters.size(); ++i)
            record.parameters[i] = parameters[i];
        QCOMPARE(WAppCrashException::printWinExceptionRecord(&record), expected);

        WExceptionRecord::Pointers pointers;
        pointers.record = &record;
        const WAppCrashException e(&pointers, QStringList());
        // The text is made at once: the record may be gone afterwards.
        record.code = WExceptionRecord::Breakpoint;
        // If the exception had kept just the pointer, its type line would now name the breakpoint
        // code set above.
        QCOMPARE(e.displayInfo(), expected);
        QCOMPARE(QString::fromLatin1(e.className()), QString("WAppCrashException"));
    }

    // The outer record is printed first and the nested one after it, with two blank lines between
    // them. The test then bends the same two records into a loop and lastly gives one of them too
    // large a count.
    void nestedRecords()
    {
        WExceptionRecord inner;
        inner.code = WExceptionRecord::InPageError;
        inner.address = 0x10;
        WExceptionRecord outer;
        outer.code = WExceptionRecord::NoncontinuableException;
        outer.nested = &inner;
        outer.address = 0x20;
        QCOMPARE(WAppCrashException::printWinExceptionRecord(&outer),
                 QString("Exception type: EXCEPTION_NONCONTINUABLE_EXCEPTION\nException Flags: 0\n"
                         "Exception Address: 00000020\n\n\n"
                         "Exception type: EXCEPTION_IN_PAGE_ERROR\nException Flags: 0\n"
                         "Exception Address: 00000010\n"));
        // A damaged chain that loops is still printed in finite time.
        inner.nested = &outer;
        // Both records now point at each other. The limit leaves open after how many records the
        // printer stops, and requires only that it does.
        QVERIFY(WAppCrashException::printWinExceptionRecord(&outer).size() < 20000);
        // A count beyond the record's room is not read past it.
        outer.nested = nullptr;
        outer.parameterCount = 1000;
        // Only parameter lines begin with P, so this counts P0 to P14. The chain was cut first
        // because a nested record could add parameter lines of its own.
        QCOMPARE(WAppCrashException::printWinExceptionRecord(&outer).count("\nP"), 15);
    }

    // Either level may be missing: the Pointers structure itself or the record inside it, which is
    // null in a fresh Pointers. QString() compares equal to an empty string, so null and empty
    // text both pass.
    void nullPointersGiveEmptyText()
    {
        QCOMPARE(WAppCrashException::printWinExceptionData(nullptr), QString());
        WExceptionRecord::Pointers none;
        QCOMPARE(WAppCrashException::printWinExceptionData(&none), QString());
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated .moc included after it. Without that
// the meta-object code, which lists the test slots, would be missing.
PARLANCE_TEST(tst_Exceptions)
#include "tst_Exceptions.moc"
