/*
 * Checks the registry that gives out one current provider for a type. provide() puts an object on
 * top of those already there, withdraw() takes one out wherever it stands, and get() returns the
 * top one or null. The registry outlives a test while the providers are local objects, so a test
 * has to withdraw what it provided or a dangling pointer would stay behind. The tests go from the
 * order of providers in one thread, through look-ups in a second thread, to look-ups that race
 * with changes.
 */
#include "WTestRegistry.h"
#include "WFunctionThread.h"
#include "WServiceRegistry.h"

#include <QTest>
#include <QSemaphore>
#include <QThread>
#include <atomic>

namespace {

// The id tells the test objects apart. The tests read 0 as no provider, so the objects they
// provide and identify by number start at 1.
struct Speaker
{
    int id = 0;
};
// Has the same layout as Speaker, so only the type itself can keep the two apart.
struct Listener
{
    int id = 0;
};
// Only declared: a lower layer finds a higher layer's service this way.
class DeclaredOnly;

} // namespace

class tst_ServiceRegistry : public QObject
{
    Q_OBJECT
private slots:
    // Providers stack: the last one still there answers, and withdrawing
    // one takes away that one only, wherever it stands.
    void lastProvidedAnswers_data()
    {
        // A step is a sign and a number: +1 provides speakers[1] and -2 withdraws speakers[2]. The
        // answer is the id found after the last step.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("answer");
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("one") << "+1" << 1;
        QTest::newRow("override") << "+1 +2" << 2;
        QTest::newRow("override withdrawn") << "+1 +2 -2" << 1;
        QTest::newRow("program's own withdrawn under an override") << "+1 +2 -1" << 2;
        QTest::newRow("all withdrawn") << "+1 +2 -2 -1" << 0;
        QTest::newRow("provided again comes back on top") << "+1 +2 +1" << 1;
        // Providing the same object twice does not call for two withdrawals.
        QTest::newRow("provided twice, withdrawn once") << "+1 +1 -1" << 0;
        QTest::newRow("withdrawing what is not there") << "+1 -2" << 1;
    }
    void lastProvidedAnswers()
    {
        QFETCH(QString, steps);
        QFETCH(int, answer);
        Speaker speakers[3];
        for (int i = 0; i < 3; ++i)
            speakers[i].id = i;
        // The empty row must give no steps at all. Without SkipEmptyParts it would give one empty
        // step, which the loop would take as a withdrawal of speakers[0].
        const QStringList list = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& step : list) {
            Speaker* s = &speakers[step.mid(1).toInt()];
            if (step.startsWith(QLatin1Char('+')))
                WServiceRegistry::provide<Speaker>(s);
            else
                WServiceRegistry::withdraw<Speaker>(s);
        }
        Speaker* found = WServiceRegistry::get<Speaker>();
        QCOMPARE(found ? found->id : 0, answer);
        // Withdraws all three whether they were provided or not, since taking out an absent one
        // changes nothing.
        for (Speaker& s : speakers)
            WServiceRegistry::withdraw<Speaker>(&s);
        QVERIFY(!WServiceRegistry::get<Speaker>());
    }

    // Every look-up answers as the providers stand then, in the thread that
    // changed them and in one that looked the type up before: an answer
    // kept from an earlier look-up never outlives a change.
    void eachLookUpFollowsTheChangesBeforeIt_data()
    {
        QTest::addColumn<QString>("steps");
        // The answer after each step (0: none).
        QTest::addColumn<QList<int>>("answers");
        QTest::newRow("provided, overridden, withdrawn")
            << "+1 +2 -2 -1" << QList<int>{1, 2, 1, 0};
        QTest::newRow("the one below withdrawn, then the one on top")
            << "+1 +2 -1 -2" << QList<int>{1, 2, 2, 0};
        // The second +1 lifts 1 above 2, so the answer goes back to 1. The -1 then uncovers 2
        // again.
        QTest::newRow("provided again on top") << "+1 +2 +1 -1" << QList<int>{1, 2, 1, 2};
        QTest::newRow("withdrawing what is not there changes nothing") << "+1 -2 -1" << QList<int>{1, 1, 0};
    }
    void eachLookUpFollowsTheChangesBeforeIt()
    {
        QFETCH(QString, steps);
        QFETCH(QList<int>, answers);
        Speaker speakers[3];
        for (int i = 0; i < 3; ++i)
            speakers[i].id = i;
        const auto idOf = [](const Speaker* s) { return s ? s->id : 0; };
        // A worker that looks the type up when told to, and says what it found.
        QSemaphore ask;
        QSemaphore answered;
        std::atomic<int> found { -1 };
        std::atomic<bool> stop { false };
        // The semaphores make the two threads take turns: ask permits one look-up, answered
        // reports that it is done. The providers therefore do not change during the worker's
        // look-up, and each answer has one right value.
        QThread* worker = WFunctionThread::create([&] {
            for (;;) {
                ask.acquire();
                if (stop.load())
                    return;
                found = idOf(WServiceRegistry::get<Speaker>());
                answered.release();
            }
        });
        worker->start();
        const auto workerFinds = [&] {
            ask.release();
            answered.acquire();
            return found.load();
        };
        // Both threads look the type up before there is a provider. A remembered "none" must
        // therefore be dropped at the first step as well.
        QCOMPARE(idOf(WServiceRegistry::get<Speaker>()), 0);
        QCOMPARE(workerFinds(), 0);
        const QStringList list = steps.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Keeps answers.at(k) within range if a row has too few answers.
        QCOMPARE(list.size(), answers.size());
        for (int k = 0; k < list.size(); ++k) {
            const QString& step = list.at(k);
            Speaker* s = &speakers[step.mid(1).toInt()];
            if (step.startsWith(QLatin1Char('+')))
                WServiceRegistry::provide<Speaker>(s);
            else
                WServiceRegistry::withdraw<Speaker>(s);
            const QString which = QStringLiteral("after %1").arg(step);
            QVERIFY2(idOf(WServiceRegistry::get<Speaker>()) == answers.at(k), qPrintable(which));
            QVERIFY2(workerFinds() == answers.at(k), qPrintable(which));
        }
        // stop is set before the release, so the worker wakes up, sees it and returns without
        // another look-up.
        stop = true;
        ask.release();
        QVERIFY(worker->wait(10000));
        delete worker;
        for (Speaker& sp : speakers)
            WServiceRegistry::withdraw<Speaker>(&sp);
        QVERIFY(!WServiceRegistry::get<Speaker>());
    }

    // Providing or withdrawing a Speaker must not change the answer for Listener, and the reverse.
    void typesAreKeptApart()
    {
        Speaker speaker;
        Listener listener;
        WServiceRegistry::provide<Speaker>(&speaker);
        QVERIFY(!WServiceRegistry::get<Listener>());
        WServiceRegistry::provide<Listener>(&listener);
        QCOMPARE(WServiceRegistry::get<Speaker>(), &speaker);
        QCOMPARE(WServiceRegistry::get<Listener>(), &listener);
        WServiceRegistry::withdraw<Speaker>(&speaker);
        QCOMPARE(WServiceRegistry::get<Listener>(), &listener);
        WServiceRegistry::withdraw<Listener>(&listener);
        // A null provider gives the same answer as none.
        WServiceRegistry::provide<Speaker>(nullptr);
        QVERIFY(!WServiceRegistry::get<Speaker>());
    }

    // DeclaredOnly has no definition here, so the registry must work with the pointer alone and
    // not need the size of the type. The token is just this object's address under another type;
    // it is compared and never dereferenced.
    void declaredTypeIsFound()
    {
        auto* token = reinterpret_cast<DeclaredOnly*>(this);
        WServiceRegistry::provide<DeclaredOnly>(token);
        QCOMPARE(WServiceRegistry::get<DeclaredOnly>(), token);
        WServiceRegistry::withdraw<DeclaredOnly>(token);
        QVERIFY(!WServiceRegistry::get<DeclaredOnly>());
    }

    // Worker threads look services up while the GUI thread provides and
    // withdraws them: every answer is one of the providers or none.
    void lookUpsWhileProvidersChange()
    {
        Speaker a, b;
        a.id = 1;
        b.id = 2;
        std::atomic<bool> stop { false };
        std::atomic<int> bad { 0 };
        QList<QThread*> threads;
        for (int i = 0; i < 4; ++i) {
            threads << WFunctionThread::create([&] {
                while (!stop.load()) {
                    Speaker* s = WServiceRegistry::get<Speaker>();
                    // Only the addresses are compared; the look-up threads do not read the objects
                    // themselves.
                    if (s && s != &a && s != &b)
                        ++bad;
                }
            });
            threads.last()->start();
        }
        // Each round begins and ends without a provider, so the workers can meet null, a or b.
        // Even rounds withdraw b from the top first, odd rounds take a from below it.
        for (int i = 0; i < 20000; ++i) {
            WServiceRegistry::provide<Speaker>(&a);
            WServiceRegistry::provide<Speaker>(&b);
            WServiceRegistry::withdraw<Speaker>(i % 2 ? &a : &b);
            WServiceRegistry::withdraw<Speaker>(i % 2 ? &b : &a);
        }
        stop = true;
        // The threads use a, b and the counters by reference, so they have to finish before these
        // go out of scope.
        for (QThread* t : threads) {
            QVERIFY(t->wait(10000));
            delete t;
        }
        QCOMPARE(bad.load(), 0);
        QVERIFY(!WServiceRegistry::get<Speaker>());
    }
};

PARLANCE_TEST(tst_ServiceRegistry)
#include "tst_ServiceRegistry.moc"
