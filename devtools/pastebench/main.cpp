// Paste benchmark of the word processor: a long plain text (3,000 words of
// the shipped prose, a paragraph a line) on the clipboard, pasted into an
// empty document of the word processor's desktop through the paths the
// program takes (the text region's paste, its undo step, the store, the
// symbolisation clients, the page layout). It prints, per run:
//   - the answer: from the paste to the window repainted, what a key
//     pressed with the paste waits for (goal: 100 ms);
//   - the longest turn of the event loop afterwards, until the text is at
//     rest: what a key pressed meanwhile waits for;
//   - the time until every word has been symbolised and its symbols looked
//     up and the pages are laid out (goal: 2 s);
//   - what the status line told meanwhile (the progress of the lookups).
// It checks that the document then holds the text pasted, word for word,
// and that the words of the first page show their symbols.
//
//   pastebench [--words N] [--runs N] [--pastes N] [--end]
//
// --pastes pastes the text that many times in a row; --end then goes to
// the end of the document as Ctrl+End does, while the symbols still come,
// and prints how long until the page holding the caret is on the screen
// with the caret there (the view following the caret).
//
// The symboliser runs in-process over the build's English database, on
// threads of its own as the bridge's clients run theirs. Run it on cores of
// its own (taskset -c 2,3) beside the binary it is compared with (the same
// program with LD_LIBRARY_PATH naming the other library), cores swapped
// between pairs.
#include "../common/WEditBenchSupport.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDirectoryProvider.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableBufferCache.h"
#include "WDrawableServices.h"
#include "WCursorPosition.h"
#include "WPage.h"
#include "WDrawableViewport.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WPageMaker.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WStatusLine.h"
#include "WSubdocument.h"
#include "WSymbolisationClient.h"
#include "WSymboliserAccess.h"

#include <QApplication>
#include <QClipboard>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <time.h>

namespace {
using editbench::BenchServices;
using editbench::loadAverage;

// The status line as the window's status bar shows it: every text shown.
class RecordedStatusLine : public WStatusLine
{
public:
    RecordedStatusLine() { WServiceRegistry::provide<WStatusLine>(this); }
    ~RecordedStatusLine() override { WServiceRegistry::withdraw<WStatusLine>(this); }
    void showStatus(const QString& text) override
    {
        shown = text;
        if (told.isEmpty() || told.last() != text)
            told.append(text);
    }
    void clearStatus(const QString& text) override
    {
        if (shown == text)
            shown.clear();
    }
    QString shown;
    QStringList told;
};

// The first `words` words of the shipped prose, its paragraphs of 20 words
// or more a line each, the last one cut short.
QString proseOf(int words)
{
    QFile file(QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/texts/jargon-file.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    const QStringList blocks =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    for (int i = 0; words > 0 && !blocks.isEmpty(); ++i) {
        const QString text = blocks.at(i % blocks.size()).simplified();
        if (text.count(QLatin1Char(' ')) < 19)
            continue;
        const QStringList all = text.split(QLatin1Char(' '));
        const int take = int(qMin<qsizetype>(words, all.size()));
        lines << all.mid(0, take).join(QLatin1Char(' '));
        words -= take;
    }
    return lines.join(QLatin1Char('\n'));
}

// Whether no symbolisation client of the document has a request running
// or waiting, and no paragraph waits to have its symbols asked for.
bool symbolised(const WSubdocument& doc)
{
    const WDocumentCmlStore* store = doc.cmlStore();
    if (store->symbolsWaitingToBeAsked())
        return false;
    for (int p = 0; p < store->clientCount(); ++p)
        if (const auto* c = dynamic_cast<const WSymbolisationClient*>(store->client(p)))
            for (WSymbolisationClient::Kind k :
                 {WSymbolisationClient::TextToCMLKind, WSymbolisationClient::ConceptToSymbolKind})
                if (c->isRunning(k) || !c->waitingUserData(k).isEmpty())
                    return false;
    return true;
}

struct Run
{
    bool ok = false;
    double answerMs = 0;
    // Its parts: the paste itself, the layout pass, the repaint.
    double pasteMs = 0;
    double layoutMs = 0;
    double longestTurnMs = 0;
    double restMs = 0;
    // With --end: from Ctrl+End to the caret's page on the screen with the
    // caret in it (-1: it never was before the text came to rest).
    double endMs = -1;
    int pages = 0;
    int paragraphs = 0;
    QStringList told;
    QString failure;
};

// Whether the window shows the caret: its region is the body of a page
// that shows its place, and the view's area crosses that page.
bool caretShown(WEnvironment& environment, WSubdocument& master)
{
    WPageMaker* maker = WPageMaker::of(&master);
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    const int page = maker ? maker->cursorPage() : -1;
    if (page < 0 || maker->pageShowing(cursor.paraIndex(), cursor.cursorParaIndex()) != page)
        return false;
    WDesktopWidget* widget = environment.documentWidget();
    const WPage* sheet = widget ? widget->desktop()->page(page) : nullptr;
    const WDrawableViewport* view = widget ? widget->viewport() : nullptr;
    if (!sheet || !view)
        return false;
    const int top = view->scrollY();
    const QRect shown = sheet->geometry();
    return shown.bottom() >= top && shown.top() <= top + view->height() * 4;
}

Run pasteOnce(const QString& text, int pastes, bool toEnd)
{
    Run run;
    BenchServices services;
    RecordedStatusLine line;
    WEnvironmentFiles files;
    QMdiArea area;
    area.setWindowTitle(QStringLiteral("pastebench"));
    area.resize(1280, 900);
    area.show();
    WEnvironment* environment = files.create(true, area);
    WSubdocument* master = WEnvironmentFiles::ensureTextBody(environment);
    if (!environment || !master || !WPageMaker::of(master)) {
        run.failure = QStringLiteral("the word processor's desktop has no text body with pages");
        return run;
    }
    if (QMdiSubWindow* window = files.windowOf(environment))
        window->showMaximized();
    WDesktopWidget& widget = *environment->documentWidget();
    WDocumentReconstructor* flow = master->synchroniser()->reconstructor();
    master->placeCursor(0, 0);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    QGuiApplication::clipboard()->setText(text);
    QElapsedTimer clock;
    clock.start();
    // (On the monotonic clock, for a profile to be cut to the paste:
    // perf record -k CLOCK_MONOTONIC, perf report --time.)
    if (qEnvironmentVariableIsSet("PASTEBENCH_CLOCK")) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "pastebench: paste at %ld.%06ld\n", long(now.tv_sec), long(now.tv_nsec / 1000));
    }
    // Ctrl+V: the region holding the cursor pastes the clipboard, then the
    // window is laid out and repainted as the event loop does next.
    for (int n = 0; n < pastes; ++n) {
        WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
        if (!region || !region->paste(nullptr)) {
            run.failure = QStringLiteral("nothing was pasted");
            return run;
        }
    }
    run.pasteMs = clock.nsecsElapsed() / 1e6;
    flow->reconstructNow();
    run.layoutMs = clock.nsecsElapsed() / 1e6 - run.pasteMs;
    QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
    run.answerMs = clock.nsecsElapsed() / 1e6;

    QElapsedTimer sinceEnd;
    if (toEnd) {
        // Ctrl+End, as the key reaches the region holding the caret.
        QCoreApplication::processEvents();
        if (WSubdocument* region = WCursorKeeper::current()->cursorSubdocument())
            region->processCursorEnd(WDrawable::CtrlPressed);
        sinceEnd.start();
    }
    // Until the words are symbolised and the pages at rest.
    int quiet = 0;
    while (clock.elapsed() < 120000 && quiet < 3) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
        run.longestTurnMs = qMax(run.longestTurnMs, turn.nsecsElapsed() / 1e6);
        if (toEnd && run.endMs < 0 && caretShown(*environment, *master))
            run.endMs = sinceEnd.nsecsElapsed() / 1e6;
        const bool rest = symbolised(*master) && !flow->isPending() && !flow->isReconstructing();
        if (rest && quiet == 0)
            run.restMs = clock.nsecsElapsed() / 1e6;
        quiet = rest ? quiet + 1 : 0;
        if (!rest)
            QThread::msleep(1);
    }
    if (quiet < 3) {
        run.failure = QStringLiteral("the text does not come to rest in 120 s");
        return run;
    }
    run.told = line.told;
    run.pages = widget.desktop()->pageCount();

    // The answers: the document holds the text pasted, word for word, and
    // the first page's words show symbols.
    QStringList held;
    for (const WCmlBodyElement* e : master->cmlStore()->cml().body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(e)) {
            held << cp->text().simplified();
            ++run.paragraphs;
        }
    QStringList pasted;
    for (int n = 0; n < pastes; ++n)
        for (const QString& l : text.split(QLatin1Char('\n')))
            pasted << l.simplified();
    if (held.join(QLatin1Char(' ')).simplified().remove(QLatin1Char(' '))
        != pasted.join(QLatin1Char(' ')).simplified().remove(QLatin1Char(' '))) {
        run.failure = QStringLiteral("the document does not hold the text pasted");
        return run;
    }
    int pictured = 0;
    int shown = 0;
    if (WSubdocument* first = WPageMaker::of(master)->pageBody(0))
        for (const WParagraph* p : first->listParagraphs())
            if (p->visible() && !p->wordsPending())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    if (w && w->visible() && !w->getAllText().trimmed().isEmpty()) {
                        ++shown;
                        pictured += w->listSymbols().isEmpty() ? 0 : 1;
                    }
    if (shown == 0 || pictured * 2 < shown) {
        run.failure = QStringLiteral("the first page shows %1 words, %2 with symbols").arg(shown).arg(pictured);
        return run;
    }
    services.stack.clear();
    WCursorKeeper::current()->clearCursor();
    run.ok = true;
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"words", "Words of prose pasted (3000).", "n", "3000"});
    options.addOption({"runs", "Pastes, each into a new document (3).", "n", "3"});
    options.addOption({"pastes", "Times the text is pasted in a row in each run (1).", "n", "1"});
    options.addOption({"end", "Then go to the end as Ctrl+End does; time the view reaching the caret."});
    options.process(app);

    editbench::BenchEngine engine(QStringLiteral("pastebench"));
    if (!engine.ok()) {
        std::fprintf(stderr, "pastebench: %s\n", qPrintable(engine.error));
        return 1;
    }

    const int words = qMax(1, options.value("words").toInt());
    const int runs = qMax(1, options.value("runs").toInt());
    const QString text = proseOf(words);
    if (text.isEmpty()) {
        std::fprintf(stderr, "pastebench: the shipped prose does not read\n");
        return 1;
    }
    std::printf("pastebench: %d words in %lld lines pasted as plain text, %d runs; load average %s\n", words,
                static_cast<long long>(text.count(QLatin1Char('\n')) + 1), runs, qPrintable(loadAverage()));
    std::printf("  %-4s %12s %20s %14s %12s %6s %s\n", "run", "answer ms", "(paste/layout/paint)", "longest turn",
                "at rest ms", "pages", "status line");
    QList<double> answers;
    QList<double> rests;
    QList<double> turns;
    for (int r = 0; r < runs; ++r) {
        const Run run = pasteOnce(text, qMax(1, options.value("pastes").toInt()), options.isSet("end"));
        if (!run.ok) {
            std::fprintf(stderr, "pastebench: run %d: %s\n", r + 1, qPrintable(run.failure));
            return 1;
        }
        answers << run.answerMs;
        rests << run.restMs;
        turns << run.longestTurnMs;
        const QString told = run.told.isEmpty() ? QStringLiteral("nothing")
                                                : QStringLiteral("%1 texts: \"%2\" … \"%3\"")
                                                      .arg(run.told.size())
                                                      .arg(run.told.first(), run.told.last());
        const QString parts = QStringLiteral("%1/%2/%3")
                                  .arg(run.pasteMs, 0, 'f', 1)
                                  .arg(run.layoutMs, 0, 'f', 1)
                                  .arg(run.answerMs - run.pasteMs - run.layoutMs, 0, 'f', 1);
        std::printf("  %-4d %12.1f %20s %14.1f %12.1f %6d %s\n", r + 1, run.answerMs, qPrintable(parts),
                    run.longestTurnMs, run.restMs, run.pages, qPrintable(told));
        if (options.isSet("end"))
            std::printf("       Ctrl+End: the caret's page on the screen after %.1f ms\n", run.endMs);
        std::fflush(stdout);
    }
    const auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    std::printf("  median: answer %.1f ms (goal 100), longest turn %.1f ms, at rest %.0f ms (goal 2000); "
                "load average %s at the end\n",
                median(answers), median(turns), median(rests), qPrintable(loadAverage()));
    return 0;
}
