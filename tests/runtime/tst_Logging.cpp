/*
 * Checks how a log line is laid out, how the level is chosen and how WLogger brings its lines into
 * a file. append() puts a line in a queue, flushLog() writes the queue to the end of the file, and
 * pendingCount() tells how many lines still wait. A flush comes from a direct call, from the event
 * loop or from the end of the logger's life, and lines stay queued while the file cannot be
 * opened. The tests work in temporary directories and read the result back with fileLines().
 */
#include "WFunctionThread.h"
#include "WLogger.h"
#include "WTestRegistry.h"
#include "WTracer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>
#include <vector>

// Log line format, level rules and the logger's writing.
class tst_Logging : public QObject
{
    Q_OBJECT
private:
    // Text that ends in a newline splits into one part too many: "one\ntwo\n" gives "one", "two"
    // and an empty part. Dropping that part makes the size equal the number of lines. A file that
    // cannot be opened gives the same empty list as an empty file.
    static QStringList fileLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private slots:
    // The level picks the tag: 0 CRT, 1 ERR, 2 WRN, 3 INF, 4 FNC. The module picks the name after
    // "in": 1 APPLICATION, 2 SYSTEM, 3 GUI, 4 INTERFACE, 5 SYMBOLISER.
    void lineFormat_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        const QString at = " at src/parlancore.cpp:757";
        QTest::newRow("info") << 3 << 2 << "Application loop starting"
                              << "INF:  13-12-26 09:15:02.118 \"Application loop starting\" in SYSTEM" + at;
        QTest::newRow("critical") << 0 << 5 << "x" << "CRT:  13-12-26 09:15:02.118 \"x\" in SYMBOLISER" + at;
        QTest::newRow("function") << 4 << 3 << "Entered: 'f'"
                                  << "FNC:  13-12-26 09:15:02.118 \"Entered: 'f'\" in GUI" + at;
        // A message is data: its % signs are written as they are.
        QTest::newRow("percent") << 1 << 1 << "100% done %s %n %%"
                                 << "ERR:  13-12-26 09:15:02.118 \"100% done %s %n %%\" in APPLICATION" + at;
        QTest::newRow("utf8") << 2 << 4 << "Grüße €" << "WRN:  13-12-26 09:15:02.118 \"Grüße €\" in INTERFACE" + at;
    }
    void lineFormat()
    {
        QFETCH(int, level);
        QFETCH(int, module);
        QFETCH(QString, message);
        QFETCH(QString, expected);
        // The time is passed in and not read from a clock, so the line can be compared exactly.
        // Day, month and a two-digit year make 13-12-26 out of 13 December 2026.
        const QDateTime when(QDate(2026, 12, 13), QTime(9, 15, 2, 118));
        QCOMPARE(WTracer::formatLine(level, module, "src/parlancore.cpp", 757, message, when), expected);
    }

    // A number in the setting decides alone, so "2" wins over --very-verbose. With other text the
    // arguments decide: 3 for --very-verbose, even after --verbose, 2 for --verbose and 1
    // otherwise. An argument must match as a whole, so --verbosee leaves the level at 1.
    void levelFromSetting_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("level");
        QTest::newRow("number") << "2" << QStringList{"--very-verbose"} << 2;
        QTest::newRow("zero") << "0" << QStringList{"--verbose"} << 0;
        QTest::newRow("x plain") << "x" << QStringList{"prog"} << 1;
        QTest::newRow("x verbose") << "x" << QStringList{"prog", "--verbose"} << 2;
        QTest::newRow("x very") << "x" << QStringList{"prog", "--very-verbose"} << 3;
        QTest::newRow("x both") << "x" << QStringList{"--verbose", "--very-verbose"} << 3;
        QTest::newRow("empty") << "" << QStringList{} << 1;
        QTest::newRow("not quite") << "--verbose" << QStringList{"--verbosee"} << 1;
    }
    void levelFromSetting()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, arguments);
        QFETCH(int, level);
        QCOMPARE(WLogger::levelFromSetting(value, arguments), level);
    }

    // The level in force is the larger of the module's own and the one for ALL: 0 and 2 give 2 for
    // SYMBOLISER, 4 and 2 give 4 for GUI. A module can thus log more than the rest but not less.
    void moduleAllIsAFloor()
    {
        WLogger logger;
        logger.setLevel(WLogger::ALL, 2);
        logger.setLevel(WLogger::SYMBOLISER, 0);
        logger.setLevel(WLogger::GUI, 4);
        QCOMPARE(logger.level(WLogger::SYMBOLISER), 2);
        QCOMPARE(logger.level(WLogger::GUI), 4);
        QVERIFY(logger.active());
    }

    // Level 0 is the most severe, so the refusal comes from the lack of an application object and
    // not from the level.
    void tracerDropsWithoutApplicationObject()
    {
        // No application object here: nothing is logged, nothing crashes.
        QVERIFY(!WTracer::wouldLog(WLogger::SYSTEM, 0));
        W_TRACER(WLogger::SYSTEM)(0, "dropped %s", "quietly");
    }

    // Shows that a flush adds to the file without replacing "earlier", and that the second flush
    // does not write the first two lines again. The %s passes through as plain text.
    void flushWritesInOrderAndAppends()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("run.log");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier\n");
        }
        WLogger logger;
        logger.setFileName(path);
        logger.append("one");
        logger.append("two %s");
        logger.flushLog();
        logger.append("three");
        logger.flushLog();
        QCOMPARE(fileLines(path), (QStringList{"earlier", "one", "two %s", "three"}));
        QCOMPARE(logger.pendingCount(), 0);
    }

    // The directory "later" does not exist at first, so the file cannot be opened. The failed
    // flush has to keep both lines in order and leave the logger able to open the file on the next
    // call.
    void unopenableFileKeepsLinesForLater()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("later/run.log");
        WLogger logger;
        logger.setFileName(path);
        logger.append("kept 1");
        logger.append("kept 2");
        logger.flushLog();
        QCOMPARE(logger.pendingCount(), 2);
        // mkdir() fails for a directory that is already there, so this also shows that the flush
        // did not create it.
        QVERIFY(QDir(dir.path()).mkdir("later"));
        logger.flushLog();
        QCOMPARE(fileLines(path), (QStringList{"kept 1", "kept 2"}));
        QCOMPARE(logger.pendingCount(), 0);
    }

    // Leaving the block destroys the logger, which must write what is still queued. Otherwise the
    // lines logged just before a program ends would be lost.
    void queuedLinesAreWrittenAtShutdown()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("run.log");
        {
            auto logger = std::make_unique<WLogger>();
            logger->setFileName(path);
            logger->start();
            logger->append("last words");
            // No event loop ran, so no flush happened yet.
            QCOMPARE(logger->pendingCount(), 1);
        }
        QCOMPARE(fileLines(path), QStringList{"last words"});
    }

    // The threads share one logger and take no lock around append(), so append() itself has to
    // cope with calls at the same time. Four threads with 250 lines each make the 1000 lines
    // expected.
    void linesFromManyThreadsAllArrive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("run.log");
        WLogger logger;
        logger.setFileName(path);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int t = 0; t < 4; ++t) {
            // t is copied because the loop variable changes while the thread runs. The logger is
            // taken by reference and outlives the threads.
            threads.emplace_back(WFunctionThread::create([&logger, t] {
                for (int i = 0; i < 250; ++i)
                    logger.append(QString("t%1 line %2").arg(t).arg(i));
            }));
            threads.back()->start();
        }
        for (auto& thread : threads)
            QVERIFY(thread->wait(10000));
        // The queued flushes run on this thread's event loop.
        QTRY_COMPARE(logger.pendingCount(), 0);
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 1000);
        // Each thread's lines keep their order.
        for (int t = 0; t < 4; ++t) {
            // The blank after the number ends the match, so t1 would not pick up lines of a t10.
            // Lines of different threads may be mixed in any way.
            const QStringList mine = lines.filter(QRegularExpression(QString("^t%1 ").arg(t)));
            QCOMPARE(mine.size(), 250);
            QCOMPARE(mine.first(), QString("t%1 line 0").arg(t));
            QCOMPARE(mine.last(), QString("t%1 line 249").arg(t));
        }
    }
};

PARLANCE_TEST(tst_Logging)
#include "tst_Logging.moc"
