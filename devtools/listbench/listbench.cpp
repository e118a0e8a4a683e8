// listbench [--entries N] [--runs N] [--save-only]: the wordlist program's main window on a
// wordlist of N entries (20,000 by default) in the real wordlist store (the
// disk store over a fresh temporary home). It times, each as the user waits
// for it: opening the compiled wordlist into the left pane (the store's
// answer and the pane filled), sorting it (the entries handed to the pane in
// shuffled order, shown in key order), and saving it (the store's
// overwrite of the compiled file, answered); and for each the longest time
// the GUI thread did not turn its event loop, which is how long input would
// wait. The same list written to and read from a .mox file is timed beside
// it (the program's export and import of the older format), and so is
// "Copy all" from the right-hand pane into a left pane that
// already holds every other entry. Goal: each under 0.5 s, no block over
// 50 ms. Beside each block, the most processor time the window's thread
// spent between two turns of its loop: on a busy machine the rest is time
// spent waiting for a processor. Each step shows its best run, with the
// longest block any run had.
// With --save-only the list is opened and saved, nothing more (for a
// profiler to see the save alone).
#include "Hoardline.h"
#include "../common/WPrivateProfile.h"
#include "WControlBrowser.h"
#include "WDiskBasedWordlistStore.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WResourceData.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WWordlistStoreClient.h"
#include "parlancore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

namespace {
// Runs the event loop until done() holds, and measures the wall time and the
// longest gap between turns of the loop (a zero-interval timer turns it as
// often as it can).
struct Measure {
    double seconds = 0;
    double longestBlockMs = 0;
    // The most processor time the window's thread spent between two turns
    // of its loop: the block without the time a busy machine kept the
    // thread waiting for a processor.
    double longestBlockCpuMs = 0;
    // Over every run: the longest block any run of the step had.
    double worstBlockMs = 0;
};

// Processor time of the calling thread, in milliseconds.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

Measure measure(const std::function<void()>& start, const std::function<bool()>& done)
{
    QElapsedTimer wall;
    QElapsedTimer gap;
    double longest = 0;
    double longestCpu = 0;
    double gapCpu = threadCpuMs();
    const auto turn = [&] {
        longest = std::max(longest, gap.nsecsElapsed() / 1e6);
        const double cpu = threadCpuMs();
        longestCpu = std::max(longestCpu, cpu - gapCpu);
        gapCpu = cpu;
        gap.restart();
    };
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, turn);
    wall.start();
    gap.start();
    ticker.start();
    // The start itself runs inside the loop, as a user's click does.
    QTimer::singleShot(0, [&] {
        gap.restart();
        gapCpu = threadCpuMs();
        start();
        turn();
    });
    while (!done() || wall.elapsed() < 1)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();
    turn();
    return {wall.nsecsElapsed() / 1e9, longest, longestCpu};
}

WSymboliserCredentials benchCredentials()
{
    WSymboliserCredentials c;
    c.setInternalConnection(true);
    return c;
}

QList<WWordlistEntry> makeEntries(int count)
{
    QList<WWordlistEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        WCmlSymbol symbol;
        symbol.setMain(QStringLiteral("$(PelRes)/graphics/pictures/p%1.svg").arg(i % 997));
        if (i % 3 == 0)
            symbol.setTopright(QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf"));
        WCmlChildObjectList<WCmlSymbol> symbols;
        symbols.append(symbol);
        // A few words with several entries, as real lists have.
        const int word = i % 17 == 0 ? i - 1 : i;
        entries << WWordlistEntry(QStringLiteral("word%1").arg(word, 6, 10, QLatin1Char('0')),
                                  QStringLiteral("c%1").arg(i), symbols, i % 17 == 0 ? 1 : 0, QUuid::createUuid());
    }
    return entries;
}

void print(const char* what, const Measure& m)
{
    std::printf("%-34s %8.3f s   longest block %7.1f ms (%5.1f ms processor)", what, m.seconds, m.longestBlockMs,
                m.longestBlockCpuMs);
    if (m.worstBlockMs > 0)
        std::printf("   (worst of all runs %7.1f ms)", m.worstBlockMs);
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/listbench-XXXXXX"));
    const QByteArray root = usePrivateProfile(home);
    // The folders shared by all users (the topic and symbol-set wordlists)
    // are this run's own too.
    qputenv("PARLANCE_SHARED_ROOT", root + "/shared");

    int count = 20000;
    int runs = 3;
    bool saveOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--save-only") == 0)
            saveOnly = true;
        else if (i + 1 >= argc)
            break;
        else if (qstrcmp(argv[i], "--entries") == 0)
            count = std::max(1, atoi(argv[++i]));
        else if (qstrcmp(argv[i], "--runs") == 0)
            runs = std::max(1, atoi(argv[++i]));
    }
    auto* app = new parlancore(argc, argv, QStringLiteral("ListKeeper"), parlancore::LocalSymboliser,
                               parlancore::NoServices,
                               parlancore::GuiProgram | parlancore::NoBridgeThread | parlancore::CreateDirectories);
    auto* store = new WDiskBasedWordlistStore;
    WServiceRegistry::provide<WAbstractWordlistStore>(store);
    store->initialize();
    WHoardlineManager::mgr()->initialiseSubsystems();

    const QList<WWordlistEntry> entries = makeEntries(count);
    QUuid id;
    QString error;
    if (!store->createWordlist(benchCredentials(), QStringLiteral("Bench"), WWordlistInfo::Topic, entries, id, error)) {
        std::fprintf(stderr, "cannot make the wordlist: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("listbench: %d entries, %d runs (best run shown)\n", count, runs);

    Measure best[6];
    for (int run = 0; run < runs; ++run) {
        Hoardline window;
        window.show();
        QCoreApplication::processEvents();
        WControlBrowser* control = window.wordlistControl();
        WWordlistStoreClient client;
        bool opened = false;
        QObject::connect(&client, &WWordlistStoreClient::getAllWordlistEntriesComplete,
                         [&](const WWordlistEntryList& list, int, bool, const QString&) {
                             control->populateInSteps(list, [&] {
                                 control->setWordlistId(id);
                                 control->setModified(false);
                                 control->selectFirstEntry();
                                 opened = true;
                             });
                         });
        Measure open = measure([&] { client.getAllWordlistEntries(benchCredentials(), id, true, 1); },
                               [&] { return opened; });

        Measure sort;
        if (!saveOnly) {
            QList<WWordlistEntry> shuffled = entries;
            std::shuffle(shuffled.begin(), shuffled.end(), *QRandomGenerator::global());
            bool sorted = false;
            sort = measure([&] { control->populateInSteps(shuffled, [&] { sorted = true; }); },
                           [&] { return sorted; });
        }

        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        bool saved = false;
        auto saveConnection = QObject::connect(controller, &WHoardlineUserEventManager::asyncSaveCompleted,
                                               [&] { saved = true; });
        control->setWordlistId(id);
        control->setModified(false);
        Measure save = measure([&] { controller->saveWordlist(control->resourceData(), control); },
                               [&] { return saved; });
        QObject::disconnect(saveConnection);
        if (saveOnly) {
            print("open (store to the left pane)", open);
            print("save (overwrite in the store)", save);
            // The store's own part: the same entries written by the store
            // alone, on this thread.
            QElapsedTimer alone;
            alone.start();
            QString failure;
            if (!store->overwriteWordlist(benchCredentials(), id, entries, failure))
                std::fprintf(stderr, "the store's overwrite failed: %s\n", qPrintable(failure));
            std::printf("%-34s %8.3f s\n", "  the store's overwrite alone", alone.nsecsElapsed() / 1e9);
            continue;
        }

        const QString mox = home.filePath(QStringLiteral("bench.mox"));
        // Through the program's own export and import, as File > Export and
        // File > Import run them once the file and the locale are chosen.
        bool written = false;
        Measure moxWrite = measure([&] {
            if (!controller->exportMox(control->resourceData(), control, false, mox, QStringLiteral("English")))
                std::fprintf(stderr, "the .mox export failed\n");
            written = true;
        },
                                   [&] { return written; });
        bool read = false;
        Measure moxRead = measure([&] {
            if (!controller->importMoxFile(control, mox, false))
                std::fprintf(stderr, "the .mox import failed\n");
            read = true;
        },
                                  [&] { return read && !control->isFilling(); });
        if (control->resourceData()->count() != entries.size())
            std::fprintf(stderr, "the .mox import gave %d entries, not %d\n", control->resourceData()->count(),
                         int(entries.size()));
        // Copy all: the whole list offered to a left pane holding every
        // other entry of it, so half are refused as already there.
        QList<WWordlistEntry> half;
        for (int i = 0; i < entries.size(); i += 2)
            half << entries.at(i);
        control->populate(half);
        bool copied = false;
        Measure copyAll = measure([&] {
            controller->addEntriesToBrowser(control, entries, id, [&] { copied = true; });
        },
                                  [&] { return copied; });
        if (control->resourceData()->count() != entries.size())
            std::fprintf(stderr, "copy all left %d entries, not %d\n", control->resourceData()->count(),
                         int(entries.size()));
        // The same the way the program did it before (each offered entry
        // compared with every entry of the pane, each added one at a time
        // with its identifier looked up in the whole pane), once.
        if (run == 0) {
            control->populate(half);
            bool copiedBefore = false;
            Measure before = measure([&] {
                const QList<WWordlistEntry> stored = control->resourceData()->entryList();
                QList<WWordlistEntry> accepted;
                for (const WWordlistEntry& e : entries) {
                    bool duplicate = false;
                    for (const WWordlistEntry& s : stored)
                        duplicate = duplicate || WAbstractWordlistBrowser::equalEntries(s, e);
                    for (const WWordlistEntry& s : accepted)
                        duplicate = duplicate || WAbstractWordlistBrowser::equalEntries(s, e);
                    if (!duplicate)
                        accepted << e;
                }
                for (int i = 0; i < accepted.size(); ++i)
                    control->addEntry(accepted.at(i), id, i == accepted.size() - 1);
                copiedBefore = true;
            },
                                     [&] { return copiedBefore; });
            print("copy all, the former way", before);
        }
        const Measure all[6] = {open, sort, save, moxWrite, moxRead, copyAll};
        for (int k = 0; k < 6; ++k) {
            const double worst = std::max(best[k].worstBlockMs, all[k].longestBlockMs);
            if (run == 0 || all[k].seconds < best[k].seconds)
                best[k] = all[k];
            best[k].worstBlockMs = worst;
        }
    }
    if (!saveOnly) {
        print("open (store to the left pane)", best[0]);
        print("sort (shuffled list shown)", best[1]);
        print("save (overwrite in the store)", best[2]);
        print(".mox write (the older format)", best[3]);
        print(".mox read", best[4]);
        print("copy all (half already there)", best[5]);
    }
    std::printf("goal: each under 0.500 s, no block over 50 ms\n");

    WHoardlineManager::destroy();
    WServiceRegistry::withdraw<WAbstractWordlistStore>(store);
    store->uninitialize();
    delete store;
    delete app;
    return 0;
}
