// Typing benchmark of the text engine: a document whose one paragraph holds
// 100 symbolised words, and a word typed at its end key by key. Each figure
// is the time from the key handed to the text region to the paragraph laid
// out again and the window repainted (goal: median at most 5 ms on one
// core); the symboliser runs in-process over the build's English database,
// and its answers are waited for between keys, outside the timing.
//
//   editbench [--keys N] [--before N] [--after N] [--screenshot FILE]
//   editbench --pages N [--at PAGE] [--keys N] [--samples N] [--range-samples N]
//             [--edits key,backspace,join,return,paste,range] [--whole-repaint] [--each] [--no-redo]
//   editbench --pages N --save FILE
//   editbench --open FILE [--samples N]
//
// Without --before it types into the paragraph alone (the goal) and then
// into the same paragraph behind 100 more like it, to show what the
// document's size adds to a keystroke; --before N types behind N only.
// --after N puts N more such paragraphs after the one typed into, so the
// edit is near the start of a long document rather than at its end.
//
// With --pages N it builds the word processor's desktop as the program
// does (its text body runs on from page to page) and fills it with
// symbolised paragraphs of the shipped prose until it has about N pages.
// Then, in the middle of page 1 and of page --at (50, or the middle page
// of a shorter document), it times each edit a person makes there, from
// the key to the window repainted: a key typed at the end of a word, a
// Backspace in a word, a Backspace joining two paragraphs, a Return, the
// paste of a 50-word paragraph and the deletion of a range of two pages.
// Each edit but the typing is made --samples times and undone after each
// time, so the document stays the same (--edits names the edits to time,
// to profile one of them alone); the undo is timed as the edit is, then
// the redo of that undo, and the edit is undone again outside the timing
// (the typing's steps are undone, redone and undone one by one; --no-redo
// undoes each edit once and times no redo). It prints
// the median and p99 of each edit, undo and redo; after each, the
// processor time until its
// symbols and pages were at rest and the longest turn of the event loop
// meanwhile (what a key pressed then waits for); how long the document took to make, the time
// from opening it (saved and read back as a file) until its first page
// took a key, the memory the process held, and the words made in all the
// pages' bodies together (each body, the first page's too, makes only the
// words its page shows).
//
// With --save it only makes the document of --pages pages and saves it to
// FILE as the word processor does, for a long document to open by hand or
// in a journey. With --open it only opens such a file, --samples times,
// and prints the time until its first page took a key (the opening figure
// without making the document each time).
//
// --each prints every timed sample on a line of its own (SampleLog.h).
//
// The repaint timed after an edit paints what the edit left waiting for a
// paint, as the event loop does next; --whole-repaint paints the whole
// window instead (how the figures were taken before).
//
// Run it on one core with taskset -c 0 to see the figure the goal is about.
// With --screenshot it types a few sentences into a window and saves what
// the display shows of it, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb.
#include "../common/WEditBenchSupport.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableBufferCache.h"
#include "WDrawableServices.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDirectoryProvider.h"
#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WInternalSymboliser.h"
#include "WPage.h"
#include "WPageMaker.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymbolDatabase.h"
#include "WSymbolisationClient.h"
#include "WText.h"
#include "WUndoCommand.h"
#include "WSymboliserAccess.h"
#include "ProcessMemory.h"
#include "SampleLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>

#include <dlfcn.h>
#include <vector>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QMimeData>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QThread>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <memory>
#include <cstdio>
#include <cstdlib>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace {
using editbench::BenchServices;
using editbench::FileSymboliser;
using editbench::loadAverage;

// The instructions this thread has run and the processor time it has
// used: on a loaded machine these stay steady where the time on the clock
// does not. Instructions read 0 where the kernel gives no counter.
class Meter
{
public:
    Meter()
    {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof(attr);
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~Meter()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Meter(const Meter&) = delete;
    Meter& operator=(const Meter&) = delete;
    bool counts() const { return m_fd >= 0; }
    double millionInstructions() const
    {
        quint64 n = 0;
        if (m_fd < 0 || read(m_fd, &n, sizeof(n)) != sizeof(n))
            return 0;
        return n / 1e6;
    }
    static double cpuMs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }

    static Meter& main()
    {
        static Meter meter;
        return meter;
    }

private:
    int m_fd = -1;
};

// With PARLANCE_PERF_CONTROL naming the control fifo of a
// `perf record --control=fifo:FILE -D -1`, the profile takes in only the
// timed edits (not the making of the document, the undos or the waits;
// PARLANCE_PERF_UNDO=1 the undos instead, PARLANCE_PERF_REDO=1 the redos).
// PARLANCE_PERF_EDIT=NAME only the steps whose name starts so ("join",
// "join undo"), the typing left out. PARLANCE_PERF_PAGE=N takes in only the edits on page N, so that one
// place's profile can be set against another's.
class ProfileGate
{
public:
    static void enable()
    {
        if (onPage())
            send("enable\n");
    }
    static void disable()
    {
        if (onPage())
            send("disable\n");
    }
    // The page the timed edits are made on now (from 1).
    static void setPage(int page) { s_page = page; }

private:
    static bool onPage()
    {
        static const int only = qEnvironmentVariableIntValue("PARLANCE_PERF_PAGE");
        return only <= 0 || only == s_page;
    }
    static inline int s_page = 0;

private:
    static void send(const char* command)
    {
        static QFile* fifo = [] {
            const QString path = qEnvironmentVariable("PARLANCE_PERF_CONTROL");
            auto* file = new QFile(path);
            if (path.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                delete file;
                return static_cast<QFile*>(nullptr);
            }
            return file;
        }();
        if (fifo) {
            fifo->write(command);
            // perf reads the fifo in its own time: a short sleep (no
            // processor time, so no samples) lets it take the command in
            // before the work it gates starts, or after it has ended.
            usleep(20000);
        }
    }
};

// The longest turn of the event loop while the document came to rest:
// what a key pressed then would have waited for.
double longestTurnMs = 0;

void turn(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents, int maxMs = 0)
{
    QElapsedTimer t;
    t.start();
    if (maxMs > 0)
        QCoreApplication::processEvents(flags, maxMs);
    else
        QCoreApplication::processEvents(flags);
    QCoreApplication::sendPostedEvents();
    longestTurnMs = qMax(longestTurnMs, t.nsecsElapsed() / 1e6);
}

// Lets the program run on idle for 2.5 s: what the layout freed goes back
// to the system after a pause of 1.5 s in it (WPageMaker).
void restAWhile()
{
    QElapsedTimer resting;
    resting.start();
    while (resting.elapsed() < 2500) {
        turn(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
}

// With --whole-repaint every timed edit repaints the whole window, as the
// figures before the window painted only what waited were taken.
bool wholeRepaint = false;

// Paints what an edit left waiting for a paint, as the event loop does
// after it: only the areas the edit asked to repaint, not the whole window.
void paintWaiting(QWidget& widget)
{
    if (wholeRepaint) {
        widget.repaint();
        return;
    }
    // The window's paint manager asks its top-level widget for the update.
    QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v.at(v.size() / 2);
}

double percentile(QList<double> v, int percent)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v.at(qMin(int(v.size()) - 1, int(v.size()) * percent / 100));
}

// Runs the event loop until no symbolisation client of the document has a
// request running or waiting (the clients drop requests that a newer one
// replaces, so answers are not counted).
bool settle(WSubdocument& doc)
{
    QElapsedTimer t;
    t.start();
    int quiet = 0;
    while (t.elapsed() < 30000) {
        turn(QEventLoop::AllEvents, 10);
        bool idle = true;
        const WDocumentCmlStore* store = doc.cmlStore();
        idle = !store->symbolsWaitingToBeAsked();
        for (int p = 0; idle && p < store->clientCount(); ++p)
            if (const auto* c = dynamic_cast<const WSymbolisationClient*>(store->client(p)))
                for (WSymbolisationClient::Kind k :
                     {WSymbolisationClient::TextToCMLKind, WSymbolisationClient::ConceptToSymbolKind})
                    idle = idle && !c->isRunning(k) && c->waitingUserData(k).isEmpty();
        quiet = idle ? quiet + 1 : 0;
        if (quiet >= 3)
            return true;
        QThread::msleep(1);
    }
    return false;
}

void typeKeys(WSubdocument& doc, const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            doc.inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        else
            doc.inputText(QString(c), c.unicode());
        settle(doc);
    }
}

struct Figures
{
    bool ok = false;
    int picwordsBefore = 0;
    int picwordsAfter = 0;
    int characters = 0;
    int symbols = 0;
    QList<double> times;
    QList<double> answers;
    QList<double> editing;
    QList<double> layout;
    QList<double> painting;
    QList<double> cpu;
    QList<double> instructions;
    // --pages: the pages of the document, the edits timed at each place
    // (key to repaint), and the document's making, opening and closing.
    int pages = 0;
    // Typing at the later place, in parts (the fields above hold page 1's).
    int laterPage = 0;
    QList<double> laterTimes;
    QList<double> laterEditing;
    QList<double> laterLayout;
    QList<double> laterPainting;
    int pagesAfter = 0;
    // --save: the document was made and saved, nothing timed.
    bool saved = false;
    // Every edit is undone: the text after them is the text before.
    bool textKept = false;
    double filled = 0;
    int paragraphs = 0;
    int words = 0;
    // One edit's samples: time on the clock (ms), processor time of the
    // program's thread (ms) and instructions it ran (millions).
    struct Edit
    {
        QList<double> wall;
        QList<double> cpu;
        QList<double> instructions;
        // After the edit, until its symbols and pages are at rest: the
        // processor time and the longest turn of the event loop.
        QList<double> restCpu;
        QList<double> longestTurn;
    };
    struct Place
    {
        int page = 0; // from 1
        Edit key;
        Edit backspace;
        Edit join;
        Edit newParagraph;
        Edit paste;
        Edit rangeDeletion;
        // The undo of each edit (of typing, each step the keys made) and
        // the redo of that undo, timed alike.
        Edit keyUndo;
        Edit backspaceUndo;
        Edit joinUndo;
        Edit newParagraphUndo;
        Edit pasteUndo;
        Edit rangeDeletionUndo;
        Edit keyRedo;
        Edit backspaceRedo;
        Edit joinRedo;
        Edit newParagraphRedo;
        Edit pasteRedo;
        Edit rangeDeletionRedo;
    };
    QList<Place> places;
    // The last making of the document (text in, symbols, pages), the time
    // from opening it as a file to its first page taking a key, and to all
    // its pages laid out, its closing, the picwords of all bodies, and the
    // resident memory after the making and at its highest (MB).
    double buildSeconds = 0;
    double firstEditableSeconds = 0;
    double firstEditableCpuSeconds = 0; // of the main thread
    double openedSeconds = 0;
    double closeSeconds = 0;
    int picwordsMade = 0;
    double residentMb = 0;
    double peakMb = 0;
    // The highest resident memory in each stretch of the run (MB): the
    // making, the edits, the saving, reading the file in until the first
    // page took a key, and laying out the rest; and what stays resident
    // once the opened document is laid out.
    double peakMaking = 0;
    double peakEditing = 0;
    double peakSaving = 0;
    double peakReading = 0;
    double peakLayingOut = 0;
    double openedResidentMb = 0;
    double closedResidentMb = 0;
};


// Hands one key to the region holding the cursor and times it to the
// paragraph laid out again and the window repainted: the whole time, then
// the edit, the layout and the repaint.
QList<double> timeKey(WDrawableWidget& widget, WDocumentReconstructor* reconstructor, const QString& text, int key)
{
    WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
    if (!region)
        return {};
    const double cpu = Meter::cpuMs();
    const double instructions = Meter::main().millionInstructions();
    QElapsedTimer t;
    static const bool gated = qgetenv("PARLANCE_PERF_EDIT").isEmpty();
    if (gated)
        ProfileGate::enable();
    t.start();
    region->inputText(text, key);
    const qint64 edited = t.nsecsElapsed();
    reconstructor->reconstructNow();
    const qint64 laidOut = t.nsecsElapsed();
    paintWaiting(widget);
    const qint64 painted = t.nsecsElapsed();
    if (gated)
        ProfileGate::disable();
    return {painted / 1e6, edited / 1e6, (laidOut - edited) / 1e6, (painted - laidOut) / 1e6,
            Meter::cpuMs() - cpu, Meter::main().millionInstructions() - instructions};
}

// Types `keys` characters of `typed` (round again), timing each, and after
// each waits for the symbolisation answers and times them to the repaint;
// `rest` brings the document to rest after that (for pages, their making).
void timeTyping(Figures& f, WDrawableWidget& widget, WSubdocument& doc, const QString& typed, int keys,
                const std::function<void()>& rest)
{
    WDocumentReconstructor* reconstructor = doc.synchroniser()->reconstructor();
    for (int i = 0; i < keys; ++i) {
        const QChar c = typed.at(i % typed.size());
        SampleLog::begin();
        const QList<double> key = timeKey(widget, reconstructor, QString(c), c.unicode());
        if (key.isEmpty())
            return;
        SampleLog::end("key", key.at(0), key.at(4), key.at(5), key.at(1), key.at(2), key.at(3));
        f.times << key.at(0);
        f.editing << key.at(1);
        f.layout << key.at(2);
        f.painting << key.at(3);
        f.cpu << key.at(4);
        f.instructions << key.at(5);
        QElapsedTimer a;
        a.start();
        settle(doc);
        reconstructor->reconstructNow();
        widget.repaint();
        f.answers << a.nsecsElapsed() / 1e6;
        if (rest)
            rest();
    }
}

// A window showing one page with a text region across it, the cursor at
// its start.
WSubdocument* showTextRegion(WDrawableWidget& widget, const QSize& size)
{
    widget.setWindowTitle(QStringLiteral("editbench"));
    widget.resize(size);
    auto* page = new WPage(size, Qt::white, QRect(), &widget);
    page->setScaleMode(WDrawable::ScaleNone);
    page->setGeometry(QRect(QPoint(0, 0), size));
    auto* doc = new WSubdocument(page, nullptr, true);
    doc->setGeometry(10, 10, size.width() - 20, size.height() - 20);
    doc->setDocumentWidth(size.width() - 20);
    doc->placeCursor(0, 0);
    widget.show();
    return doc;
}

// Types `keys` keys at the end of the paragraph, in a window showing a
// document of `before` copies of it, the paragraph itself and `after` more
// copies.
Figures typeIntoDocument(const WCml& paragraph, int before, int after, int keys)
{
    Figures f;
    BenchServices services;
    WDrawableWidget widget;
    WSubdocument* doc = showTextRegion(widget, QSize(1040, 900));
    WDocumentReconstructor* reconstructor = doc->synchroniser()->reconstructor();

    WCml cml = paragraph;
    for (int i = 0; i < before; ++i)
        cml.body().elements().insert(0, cmlCopyBodyElement(*cml.body().elements().at(0)));
    for (int i = 0; i < after; ++i)
        cml.body().elements().append(cmlCopyBodyElement(*cml.body().elements().at(0)));
    doc->cmlStore()->setCml(cml, false, -1, -1);
    doc->cmlStore()->reloadAllSymbols();
    settle(*doc);
    doc->syncWithStore(0);
    reconstructor->reconstructNow();
    widget.repaint();
    f.characters = doc->paragraphLength(before);
    doc->placeCursor(before, f.characters);
    WParagraph* typedInto = doc->listParagraphs().at(before);
    f.picwordsBefore = int(typedInto->listPicwords().size());

    timeTyping(f, widget, *doc, QStringLiteral("elephant giraffe banana "), keys, {});
    for (const QPointer<WPicword>& w : typedInto->listPicwords())
        f.symbols += w->listSymbols().isEmpty() ? 0 : 1;
    f.picwordsAfter = int(typedInto->listPicwords().size());
    services.stack.clear();
    WCursorKeeper::current()->clearCursor();
    f.ok = true;
    return f;
}
// Runs the event loop until no layout pass is waiting, the pages it asked
// for are made or removed, and more turns run no pass.
bool settlePages(WDocumentReconstructor* flow)
{
    for (int round = 0; round < 2000; ++round) {
        turn();
        if (flow->isPending())
            continue;
        const int passes = flow->passCount();
        for (int i = 0; i < 5; ++i)
            turn();
        if (!flow->isPending() && flow->passCount() == passes)
            return true;
    }
    return false;
}

// The paragraphs of the shipped prose that have 20 words or more (no
// headings or list lines), each on one line.
QStringList prose()
{
    QFile file(QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/texts/jargon-file.txt");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList out;
    const QStringList blocks = QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\\n\\s*\\n")));
    for (const QString& block : blocks) {
        const QString text = block.simplified();
        if (text.count(QLatin1Char(' ')) >= 19)
            out << text;
    }
    return out;
}

// Words of the prose, symbolised a paragraph at a time: the first
// `words` words as paragraphs, the last one cut short.
class ProseDocument
{
public:
    ProseDocument(FileSymboliser& symboliser, const QStringList& paragraphs)
        : m_symboliser(symboliser), m_paragraphs(paragraphs)
    {
    }

    // Null CML when the symboliser gives no paragraph. The document is
    // made where the store keeps it, each paragraph symbolised and copied
    // in, its working copy let go before the next is made. The bench keeps
    // none of them for the next document it makes: symbolising again costs
    // less than the memory it took. (A copy of the whole text kept while
    // the document was made, let go after, and the copy of it that WCml's
    // missing move made, left the allocator's spans they shared with the
    // document's own objects half empty: some 15 MB more resident.)
    std::unique_ptr<WCml> document(int words, int& paragraphs)
    {
        auto out = std::make_unique<WCml>();
        bool first = true;
        paragraphs = 0;
        for (int i = 0; words > 0 && !m_paragraphs.isEmpty(); ++i) {
            const QStringList all = m_paragraphs.at(i % m_paragraphs.size()).split(QLatin1Char(' '));
            const int take = int(qMin<qsizetype>(words, all.size()));
            words -= take;
            const WCml cml = symbolised(take == all.size() ? all.join(QLatin1Char(' ')) : all.mid(0, take).join(QLatin1Char(' ')));
            if (cml.body().elements().isEmpty())
                return std::make_unique<WCml>();
            if (first)
                *out = cml;
            else
                for (const WCmlBodyElement* e : cml.body().elements())
                    out->body().elements().append(cmlCopyBodyElement(*e));
            first = false;
            ++paragraphs;
        }
        return out;
    }

private:
    WCml symbolised(const QString& text)
    {
        WCml cml;
        QString error;
        WSymboliserParseOptions parse;
        parse.setLanguage(WCml::English_UK);
        m_symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), text + " ", cml, error);
        return cml;
    }

    FileSymboliser& m_symboliser;
    QStringList m_paragraphs;
};

// Opens the word processor's desktop as the program does, fills its text
// body with about `wanted` pages of prose, and times the edits in the
// middle of page 1 and of page `at` (see the top of this file).
// A saved document opened into a new window of the area as the word
// processor opens it, timed until its first page took a key: the seconds
// on the clock and of processor, and the instructions run (0 without a
// counter). No body when it did not open or take the key.
struct Opening
{
    WSubdocument* body = nullptr;
    double seconds = 0;
    double cpuSeconds = 0;
    double millionInstructions = 0;
};

Opening openFile(WEnvironmentFiles& files, QMdiArea& area, const QString& file, bool profile)
{
    Opening o;
    QString error;
    WEnvironment* opened = files.create(true, area);
    if (QMdiSubWindow* window = opened ? files.windowOf(opened) : nullptr)
        window->showMaximized();
    // "open" among the edits: the profile takes in the opening alone.
    if (profile)
        ProfileGate::enable();
    const auto stopProfile = qScopeGuard([profile] {
        if (profile)
            ProfileGate::disable();
    });
    QElapsedTimer open;
    open.start();
    const double openCpu = Meter::cpuMs();
    const double openInstructions = Meter::main().millionInstructions();
    if (!opened || !files.loadDocument(opened, file, error)) {
        std::fprintf(stderr, "editbench: the saved document does not open (%s)\n", qPrintable(error));
        return o;
    }
    WSubdocument* body = WEnvironmentFiles::ensureTextBody(opened);
    WDesktopWidget* shown = opened->documentWidget();
    QElapsedTimer wait;
    wait.start();
    while (body && !body->getFirstVisiblePicword() && wait.elapsed() < 600000)
        QCoreApplication::processEvents();
    if (!body || !shown || !body->getFirstVisiblePicword()) {
        std::fprintf(stderr, "editbench: the opened document shows no word on its first page\n");
        return o;
    }
    body->placeCursor(0, 0);
    const QList<double> first = timeKey(*shown, body->synchroniser()->reconstructor(), QStringLiteral("x"), 'x');
    o.seconds = open.nsecsElapsed() / 1e9;
    o.cpuSeconds = (Meter::cpuMs() - openCpu) / 1000;
    o.millionInstructions = Meter::main().millionInstructions() - openInstructions;
    if (first.isEmpty()) {
        std::fprintf(stderr, "editbench: the opened document takes no key\n");
        return o;
    }
    o.body = body;
    return o;
}

// --open: the file opened `samples` times after a first opening that
// warms the process up (symbols, pictures and fonts read once, as in a
// program that has shown a document before), each in a window of its own
// closed before the next.
int openOnly(const QString& file, int samples)
{
    BenchServices services;
    WEnvironmentFiles files;
    QMdiArea area;
    area.setWindowTitle(QStringLiteral("editbench"));
    area.resize(1280, 900);
    area.show();
    const QString loadBefore = loadAverage();
    QList<double> seconds;
    QList<double> cpu;
    QList<double> instructions;
    double coldSeconds = 0;
    double laidOutSeconds = 0;
    QPair<double, double> resident;
    for (int i = 0; i <= samples; ++i) {
        const Opening o = openFile(files, area, file, i > 0);
        if (!o.body)
            return 1;
        if (i == 0) {
            coldSeconds = o.cpuSeconds;
        } else {
            seconds.append(o.seconds);
            cpu.append(o.cpuSeconds);
            instructions.append(o.millionInstructions);
        }
        if (i == samples) {
            // The last one is left to lay out all its pages and come to
            // rest, for the memory an opened document keeps.
            QElapsedTimer laying;
            laying.start();
            WDocumentReconstructor* flow = o.body->synchroniser()->reconstructor();
            for (int k = 0; k < 20; ++k)
                if (settle(*o.body) && settlePages(flow))
                    break;
            laidOutSeconds = laying.nsecsElapsed() / 1e9 + o.seconds;
            restAWhile();
            resident = ProcessMemory::resident();
            ProcessMemory::account("once the opened document is at rest", resident.first);
            ProcessMemory::dumpHeap("opened");
        }
        services.stack.clear();
        WCursorKeeper::current()->clearCursor();
        area.closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // What the closed document left to free goes before the next.
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    }
    std::printf("editbench: %s opened %d times after a first opening (%.3f s processor): first page\n"
                "  took a key after %.3f s median (%.3f s processor, %.0f million instructions; fastest %.3f s, %.3f s);\n"
                "  load average %s at the start, %s at the end%s\n",
                qPrintable(file), samples, coldSeconds, median(seconds), median(cpu), median(instructions),
                *std::min_element(seconds.begin(), seconds.end()), *std::min_element(cpu.begin(), cpu.end()),
                qPrintable(loadBefore), qPrintable(loadAverage()),
                Meter::main().counts() ? "" : "; no instruction counter");
    std::printf("  the last opening had all its pages laid out after %.2f s; resident once at rest %.0f MB\n"
                "  (highest %.0f MB)\n",
                laidOutSeconds, resident.first, resident.second);
    return 0;
}

Figures typeIntoPages(ProseDocument& prose, int wanted, int at, int keys, int samples, int rangeSamples,
                      const QStringList& edits, const QString& saveTo, bool timesRedo)
{
    const auto timed = [&edits](const char* name) { return edits.contains(QLatin1String(name)); };
    Figures f;
    BenchServices services;
    WEnvironmentFiles files;
    QMdiArea area;
    area.setWindowTitle(QStringLiteral("editbench"));
    area.resize(1280, 900);
    area.show();
    WEnvironment* environment = files.create(true, area);
    WSubdocument* master = WEnvironmentFiles::ensureTextBody(environment);
    WPageMaker* maker = WPageMaker::of(master);
    if (!environment || !master || !maker) {
        std::fprintf(stderr, "editbench: the word processor's desktop has no text body with pages\n");
        return f;
    }
    if (QMdiSubWindow* window = files.windowOf(environment))
        window->showMaximized();
    WDesktopWidget& widget = *environment->documentWidget();
    WDesktop* desktop = widget.desktop();
    WDocumentReconstructor* flow = master->synchroniser()->reconstructor();
    const auto rest = [&] {
        for (int i = 0; i < 20; ++i) {
            const bool symbolised = settle(*master);
            if (settlePages(flow) && symbolised)
                return;
        }
        std::fprintf(stderr, "editbench: the document does not come to rest\n");
    };
    master->placeCursor(0, 0);
    rest();

    // How many pages the text fills: the full ones and the part of the
    // last one down to its lowest word.
    const auto filled = [&] {
        const int pages = desktop->pageCount();
        // (A page far from the view makes its words to be looked at.)
        maker->wakePage(pages - 1);
        WSubdocument* last = maker->pageBody(pages - 1);
        if (!last || last->availableHeight() <= 0)
            return double(pages);
        int bottom = 0;
        for (WParagraph* paragraph : last->listParagraphs())
            if (paragraph->visible())
                for (const QPointer<WPicword>& w : paragraph->listPicwords())
                    if (w && w->visible())
                        bottom = qMax(bottom, w->relativeMatrix(last).map(QPoint(0, w->height())).y());
        return pages - 1 + qMin(1.0, double(bottom) / last->availableHeight());
    };

    // The text is put in as a loaded one is, whole into a new document
    // (which takes it as it is, comparing nothing). The words a page holds
    // are measured on two pages, and the document is then made once (again
    // only when it came out with the wrong number of pages).
    const auto fill = [&](int words) {
        // (The store takes the text over, as it takes a document read from
        // a file: the bench keeps no copy of its own while it is made.)
        std::unique_ptr<WCml> cml = prose.document(words, f.paragraphs);
        if (cml->body().elements().isEmpty())
            return false;
        QElapsedTimer made;
        made.start();
        if (f.words > 0) {
            master->cmlStore()->initialiseEmptyCml();
            master->syncWithStore();
        }
        master->cmlStore()->takeCml(std::move(cml), false, -1, -1);
        master->syncWithStore();
        master->cmlStore()->reloadAllSymbols();
        rest();
        f.buildSeconds = made.nsecsElapsed() / 1e9;
        f.words = words;
        f.pages = desktop->pageCount();
        f.filled = filled();
        return true;
    };
    int words = 1500;
    for (int round = 0; round < 4; ++round) {
        if (!fill(words)) {
            std::fprintf(stderr, "editbench: the symboliser gave no paragraph\n");
            return f;
        }
        if (round > 0 && f.pages == wanted)
            break;
        // The text ends a quarter of a page above the foot of the last.
        const int next = qMax(1, int(words * (wanted - 0.25) / qMax(0.05, f.filled)));
        if (next == words)
            break;
        words = next;
    }

    f.pages = desktop->pageCount();
    // The pages the making left free go back to the system as the
    // program hands back what it frees at rest.
    // (The thread's own cache of free objects first, as WPageMaker's
    // release does.)
    using Release = void (*)();
    if (const auto flush = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "MallocExtension_MarkThreadIdle")))
        flush();
    if (const auto release = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "MallocExtension_ReleaseFreeMemory")))
        release();
    if (!saveTo.isEmpty()) {
        QString error;
        f.saved = files.saveDocument(environment, saveTo, QString(), error);
        if (!f.saved)
            std::fprintf(stderr, "editbench: the document does not save to %s (%s)\n", qPrintable(saveTo),
                         qPrintable(error));
        f.ok = f.saved;
        return f;
    }
    const auto storedText = [master] {
        QStringList paragraphs;
        for (const WCmlBodyElement* e : master->cmlStore()->cml().body().elements())
            if (const auto* cp = dynamic_cast<const WCmlCP*>(e))
                paragraphs.append(cp->text());
        return paragraphs.join(QLatin1Char('\n'));
    };
    const QString textBefore = storedText();
    // (A look at a paragraph whose words are pending would make them.)
    for (WSubdocument* body : desktop->findChildren<WSubdocument*>())
        for (WParagraph* paragraph : body->listParagraphs())
            if (!paragraph->wordsPending())
                f.picwordsMade += int(paragraph->listPicwords().size());
    // As the program stands once at rest after making it: the layout's
    // free pages go back after its pause (WPageMaker), and the symboliser's
    // engines for calls that ran at once go after its own.
    restAWhile();
    f.residentMb = ProcessMemory::resident().first;
    f.peakMaking = ProcessMemory::peakSinceLast(f.peakMb);
    ProcessMemory::account("when the document is made and at rest", f.residentMb);
    ProcessMemory::dumpHeap("made");

    // The end of the middle word that a page shows (without the space
    // after it), as a place of the document; invalid when the page shows
    // no word.
    const auto middleOf = [&](int page) -> QPair<int, int> {
        maker->wakePage(page);
        WSubdocument* body = maker->pageBody(page);
        if (!body)
            return {-1, -1};
        QList<const WPicword*> shown;
        for (WParagraph* paragraph : body->listParagraphs())
            if (paragraph->visible())
                for (const QPointer<WPicword>& w : paragraph->listPicwords())
                    if (w && w->visible() && !w->listTexts().isEmpty() && !w->getAllText().trimmed().isEmpty())
                        shown.append(w);
        if (shown.isEmpty())
            return {-1, -1};
        const WPicword* word = shown.at(shown.size() / 2);
        const WText* last = word->listTexts().last();
        const WCursorPosition end(last, last->length());
        int trailing = 0;
        for (QString text = word->getAllText(); !text.isEmpty() && text.back().isSpace(); text.chop(1))
            ++trailing;
        return {end.paraIndex(), end.cursorParaIndex() - trailing};
    };
    const auto placeAt = [&](QPair<int, int> at) {
        master->placeCursor(at.first, at.second);
        rest();
    };
    // Times one step (an edit, its undo or its redo) from its start to the
    // window repainted, then lets the document come to rest, timing that.
    // PARLANCE_PERF_REST=1: the profile takes in the work after each step
    // until the document is at rest, instead of the step;
    // PARLANCE_PERF_UNDO=1 (or PARLANCE_PERF_REDO=1): the undos (redos)
    // instead of the edits.
    enum Step { EditStep, UndoStep, RedoStep };
    const auto timeStep = [&](const QByteArray& name, Figures::Edit& out, Step kind, const std::function<void()>& step) {
        static const bool profileRest = qEnvironmentVariableIntValue("PARLANCE_PERF_REST") != 0;
        static const Step profiled = qEnvironmentVariableIntValue("PARLANCE_PERF_UNDO") != 0 ? UndoStep
            : qEnvironmentVariableIntValue("PARLANCE_PERF_REDO") != 0                        ? RedoStep
                                                                                             : EditStep;
        static const QByteArray onlyEdit = qgetenv("PARLANCE_PERF_EDIT");
        const bool gated = kind == profiled && (onlyEdit.isEmpty() || name.startsWith(onlyEdit));
        const double cpu = Meter::cpuMs();
        const double instructions = Meter::main().millionInstructions();
        QElapsedTimer t;
        SampleLog::begin();
        if (gated && !profileRest)
            ProfileGate::enable();
        t.start();
        step();
        const qint64 edited = t.nsecsElapsed();
        flow->reconstructNow();
        const qint64 laidOut = t.nsecsElapsed();
        paintWaiting(widget);
        const qint64 painted = t.nsecsElapsed();
        out.wall << painted / 1e6;
        if (gated && !profileRest)
            ProfileGate::disable();
        out.cpu << Meter::cpuMs() - cpu;
        out.instructions << Meter::main().millionInstructions() - instructions;
        SampleLog::end(name.constData(), out.wall.last(), out.cpu.last(), out.instructions.last(), edited / 1e6,
                       (laidOut - edited) / 1e6, (painted - laidOut) / 1e6);
        const double restStart = Meter::cpuMs();
        longestTurnMs = 0;
        if (gated && profileRest)
            ProfileGate::enable();
        rest();
        if (gated && profileRest)
            ProfileGate::disable();
        out.restCpu << Meter::cpuMs() - restStart;
        out.longestTurn << longestTurnMs;
    };
    // Makes an edit at a place, times it from the key to the window
    // repainted, then undoes it, redoes it and undoes it again, timing the
    // first undo and the redo the same way; the document comes to rest
    // after each.
    const auto sample = [&](const char* name, Figures::Edit& out, Figures::Edit& undone, Figures::Edit& redone,
                            int count, const std::function<void()>& before, const std::function<void()>& edit) {
        const QByteArray undoName = QByteArray(name) + " undo";
        const QByteArray redoName = QByteArray(name) + " redo";
        for (int i = 0; i < count; ++i) {
            before();
            // The stack's place, not its size: an undone edit stays above it
            // until the next one replaces it.
            const int steps = services.stack.index();
            timeStep(name, out, EditStep, edit);
            const int top = services.stack.index();
            const auto undoAll = [&] {
                while (services.stack.index() > steps)
                    services.stack.undo();
            };
            timeStep(undoName, undone, UndoStep, undoAll);
            if (!timesRedo)
                continue;
            timeStep(redoName, redone, RedoStep, [&] {
                while (services.stack.index() < top && services.stack.canRedo())
                    services.stack.redo();
            });
            undoAll();
            rest();
        }
    };
    const auto key = [](const QString& text, int code) {
        return [text, code] {
            if (WSubdocument* region = WCursorKeeper::current()->cursorSubdocument())
                region->inputText(text, code);
        };
    };

    // The clip pasted: the first 50 words of the document's first
    // paragraph that has as many, copied as the program copies them.
    QMimeData clip;
    const QList<WParagraph*> all = master->listParagraphs();
    for (int p = 0; p < all.size() && !clip.hasFormat(WSubdocument::CONTENT_MIME_TYPE); ++p) {
        int character = 0;
        int words = 0;
        for (const QPointer<WPicword>& w : all.at(p)->listPicwords()) {
            if (!w)
                break;
            const QString text = w->getAllText();
            character += WCursorPosition::picwordLength(w);
            if (!text.trimmed().isEmpty() && ++words == 50) {
                const int end = character - int(text.size() - text.trimmed().size());
                master->copyRange(WDocumentRange(WCursorPosition(master, p, 0), WCursorPosition(master, p, end)), clip);
                break;
            }
        }
    }
    if (!clip.hasFormat(WSubdocument::CONTENT_MIME_TYPE)) {
        std::fprintf(stderr, "editbench: no paragraph of 50 words to copy\n");
        return f;
    }

    // Page 1, then the page asked for (page 50 of a long document), when
    // the document has it; else its middle page.
    QList<int> places{0};
    const int other = at - 1 < f.pages ? at - 1 : f.pages / 2;
    if (other > 0)
        places << other;
    std::fprintf(stderr, "editbench: %d pages made, editing\n", f.pages);
    for (int page : std::as_const(places)) {
        Figures::Place figures;
        figures.page = page + 1;
        ProfileGate::setPage(page + 1);
        SampleLog::setPage(page + 1);
        const QPair<int, int> middle = middleOf(page);
        if (middle.first < 0) {
            std::fprintf(stderr, "editbench: page %d shows no word\n", page + 1);
            return f;
        }
        // Edits of paragraphs of other lengths cost otherwise: the one
        // edited at each place is named, to set like against like. (Counted
        // before the cursor goes there: the first page's body makes the
        // words of a paragraph off its page to count them, and lets them
        // go at a turn after.)
        std::fprintf(stderr, "editbench: page %d: paragraph %d of %d words, cursor at character %d of %d\n",
                     page + 1, middle.first, int(master->paragraphAt(middle.first)->listPicwords().size()),
                     middle.second, master->paragraphLength(middle.first));
        placeAt(middle);
        if (maker->cursorPage() != page) {
            std::fprintf(stderr, "editbench: the cursor is not on page %d\n", page + 1);
            return f;
        }
        // Typing goes on from key to key, each symbolisation answer and
        // layout waited for between them.
        Figures typing;
        if (timed("key"))
            timeTyping(typing, widget, *master, QStringLiteral(" elephant giraffe banana"), keys, rest);
        figures.key = {typing.times, typing.cpu, typing.instructions, {}, {}};
        if (page == 0) {
            f.times = typing.times;
            f.editing = typing.editing;
            f.layout = typing.layout;
            f.painting = typing.painting;
            f.answers = typing.answers;
        } else {
            f.laterPage = page + 1;
            f.laterTimes = typing.times;
            f.laterEditing = typing.editing;
            f.laterLayout = typing.layout;
            f.laterPainting = typing.painting;
        }
        // The typing's steps undone one by one, then redone and undone
        // again, each timed.
        const int typed = services.stack.index();
        while (services.stack.canUndo())
            timeStep("key undo", figures.keyUndo, UndoStep, [&] { services.stack.undo(); });
        while (timesRedo && services.stack.index() < typed && services.stack.canRedo())
            timeStep("key redo", figures.keyRedo, RedoStep, [&] { services.stack.redo(); });
        while (services.stack.canUndo())
            services.stack.undo();
        services.stack.clear();
        rest();

        const QPair<int, int> joined{middle.first + 1, 0};
        QPair<int, int> rangeEnd = middleOf(qMin(page + 2, f.pages - 1));
        if (page + 2 >= f.pages || rangeEnd.first < 0) {
            const int last = int(master->listParagraphs().size()) - 1;
            rangeEnd = {last, master->paragraphLength(last)};
        }
        if (timed("backspace"))
            sample("backspace", figures.backspace, figures.backspaceUndo, figures.backspaceRedo, samples, [&] { placeAt(middle); }, key(QString(), WSubdocument::KeyBackspace));
        if (timed("join") && joined.first < master->listParagraphs().size())
            sample("join", figures.join, figures.joinUndo, figures.joinRedo, samples, [&] { placeAt(joined); }, key(QString(), WSubdocument::KeyBackspace));
        if (timed("return"))
            sample("return", figures.newParagraph, figures.newParagraphUndo, figures.newParagraphRedo, samples, [&] { placeAt(middle); },
                   key(QStringLiteral("\r"), WSubdocument::KeyReturn));
        if (timed("paste"))
            sample("paste", figures.paste, figures.pasteUndo, figures.pasteRedo, samples, [&] { placeAt(middle); }, [&] {
                if (WSubdocument* region = WCursorKeeper::current()->cursorSubdocument())
                    region->paste(&clip);
            });
        if (timed("range"))
            sample("range", figures.rangeDeletion, figures.rangeDeletionUndo, figures.rangeDeletionRedo, rangeSamples, [&] {
            placeAt(rangeEnd);
            master->setHighlightedRange(WDocumentRange(WCursorPosition(master, middle.first, middle.second),
                                                       WCursorPosition(master, rangeEnd.first, rangeEnd.second)));
        }, key(QString(), WSubdocument::KeyBackspace));
        f.places << figures;
    }
    f.pagesAfter = desktop->pageCount();
    f.textKept = storedText() == textBefore;
    if (!f.textKept) {
        // Where the text changed, for whoever looks into it.
        const QStringList was = textBefore.split(QLatin1Char('\n'));
        const QStringList now = storedText().split(QLatin1Char('\n'));
        for (int p = 0; p < qMax(was.size(), now.size()); ++p)
            if (was.value(p) != now.value(p)) {
                std::fprintf(stderr, "editbench: %lld paragraphs, were %lld; paragraph %d was \"%s\"\n  is \"%s\"\n",
                             qlonglong(now.size()), qlonglong(was.size()), p, qPrintable(was.value(p).left(300)),
                             qPrintable(now.value(p).left(300)));
                break;
            }
    }
    services.stack.clear();
    WCursorKeeper::current()->clearCursor();

    // Opening: the document saved as the program saves it, then read into
    // a new window of the area, timed until its first page takes a key and
    // until all its pages are laid out.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("editbench-document"));
    QString error;
    f.peakEditing = ProcessMemory::peakSinceLast(f.peakMb);
    if (!folder.isValid() || !files.saveDocument(environment, file, QString(), error)) {
        std::fprintf(stderr, "editbench: the document does not save (%s)\n", qPrintable(error));
        return f;
    }
    f.peakSaving = ProcessMemory::peakSinceLast(f.peakMb);
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        QElapsedTimer open;
        open.start();
        const Opening first = openFile(files, area, file, timed("open"));
        if (!first.body)
            return f;
        f.firstEditableSeconds = first.seconds;
        f.firstEditableCpuSeconds = first.cpuSeconds;
        f.peakReading = ProcessMemory::peakSinceLast(f.peakMb);
        WSubdocument* body = first.body;
        WDocumentReconstructor* openedFlow = body->synchroniser()->reconstructor();
        for (int i = 0; i < 20; ++i)
            if (settle(*body) && settlePages(openedFlow))
                break;
        f.openedSeconds = open.nsecsElapsed() / 1e9;
        // As the program stands once at rest after opening: what it freed
        // has gone back to the system (WPageMaker waits for a pause of
        // 1.5 s in the layout).
        restAWhile();
        f.openedResidentMb = ProcessMemory::resident().first;
        ProcessMemory::account("once the reopened document is at rest", f.openedResidentMb);
        ProcessMemory::dumpHeap("reopened");
        f.peakLayingOut = ProcessMemory::peakSinceLast(f.peakMb);
        services.stack.clear();
        WCursorKeeper::current()->clearCursor();
    }
    ProcessMemory::peakSinceLast(f.peakMb);
    QElapsedTimer closing;
    closing.start();
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.closeSeconds = closing.nsecsElapsed() / 1e9;
    // What the program keeps once the document is closed and it rests.
    restAWhile();
    f.closedResidentMb = ProcessMemory::resident().first;
    ProcessMemory::account("once the reopened document is closed and at rest", f.closedResidentMb);
    f.ok = (f.times.size() == keys || !timed("key")) && !f.places.isEmpty();
    return f;
}

void printFigures(const Figures& f)
{
    std::printf("  key to repainted paragraph, median:       %8.3f ms (p90 %.3f, p99 %.3f, worst %.3f)\n",
                median(f.times), percentile(f.times, 90), percentile(f.times, 99),
                *std::max_element(f.times.begin(), f.times.end()));
    std::printf("    of which the edit (command, CML, picwords): %8.3f ms\n", median(f.editing));
    std::printf("    of which the layout:                      %8.3f ms\n", median(f.layout));
    std::printf("    of which the repaint:                     %8.3f ms\n", median(f.painting));
    std::printf("  symbolisation answer to repaint, median: %8.3f ms (worst %.3f)\n", median(f.answers),
                *std::max_element(f.answers.begin(), f.answers.end()));
}

// One edit's median and p99 at each place, in a row.
// The median and p99 on the clock, then the medians of processor time
// and of instructions.
void printEdit(const char* name, const Figures& f, Figures::Edit Figures::Place::*samples)
{
    std::printf("  %-30s", name);
    for (const Figures::Place& place : f.places) {
        const Figures::Edit& v = place.*samples;
        if (v.wall.isEmpty())
            std::printf(" %8s %8s %8s %8s", "-", "-", "-", "-");
        else
            std::printf(" %8.1f %8.1f %8.1f %8s", median(v.wall), percentile(v.wall, 99), median(v.cpu),
                        Meter::main().counts() ? qPrintable(QString::number(median(v.instructions), 'f', 1)) : "-");
    }
    std::printf("\n");
}
void printRest(const char* name, const Figures& f, Figures::Edit Figures::Place::*samples)
{
    std::printf("  %-30s", name);
    for (const Figures::Place& place : f.places) {
        const Figures::Edit& v = place.*samples;
        if (v.restCpu.isEmpty())
            std::printf(" %8s %8s %8s %8s", "-", "-", "-", "");
        else
            std::printf(" %8.1f %8.1f %8.1f %8s", median(v.restCpu), percentile(v.restCpu, 100),
                        percentile(v.longestTurn, 100), "");
    }
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"keys", "Keys to time (60).", "n", "60"});
    options.addOption({"before", "Paragraphs of 100 words before the one typed into (0 and 100).", "n"});
    options.addOption({"after", "Paragraphs of 100 words after the one typed into (0).", "n", "0"});
    options.addOption({"pages", "Edit in a word processor document of about n pages.", "n"});
    options.addOption({"at", "With --pages: the page edited besides page 1 (50).", "page", "50"});
    options.addOption({"samples", "With --pages: times each edit is made at each place (20).", "n", "20"});
    options.addOption({"range-samples", "With --pages: times the range is deleted at each place (3).", "n", "3"});
    options.addOption({"edits", "With --pages: the edits timed, by name (all of them; \"open\" profiles only the opening).", "list",
                       "key,backspace,join,return,paste,range"});
    options.addOption({"each", "With --pages: print each timed sample, with what it did beside its time, to stderr."});
    options.addOption({"no-redo", "With --pages: undo each edit once and time no redo (as before redos were timed)."});
    options.addOption({"whole-repaint", "Repaint the whole window after each timed edit, not only what it left waiting."});
    options.addOption({"screenshot", "Type sentences into a window and save it to this file.", "file"});
    options.addOption({"save", "With --pages: only make the document and save it to this file.", "file"});
    options.addOption({"open", "Only open this file (one --save wrote) --samples times, timed until its first page takes a key.", "file"});
    options.process(app);

    editbench::BenchEngine engine(QStringLiteral("editbench"));
    if (!engine.ok()) {
        std::fprintf(stderr, "editbench: %s\n", qPrintable(engine.error));
        return 1;
    }
    FileSymboliser& symboliser = engine.symboliser();

    wholeRepaint = options.isSet("whole-repaint");
    SampleLog::setOn(options.isSet("each"));
    if (options.isSet("screenshot")) {
        BenchServices services;
        WDrawableWidget widget;
        WSubdocument* doc = showTextRegion(widget, QSize(640, 360));
        typeKeys(*doc, QStringLiteral("The cats sat on the mat.\nI like to eat red apples. We go to school by bus."));
        doc->synchroniser()->reconstructor()->reconstructNow();
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        const QPixmap shot = widget.screen()->grabWindow(widget.winId());
        const QString file = options.value("screenshot");
        if (!shot.save(file)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("editbench: typed text saved to %s (%s; Qt platform %s)\n", qPrintable(file),
                    qPrintable(doc->getAllText()), qPrintable(QGuiApplication::platformName()));
        return 0;
    }

    if (options.isSet("open")) {
        const int result = openOnly(options.value("open"), options.isSet("samples") ? qMax(1, options.value("samples").toInt()) : 5);
        return result;
    }

    if (options.isSet("pages")) {
        const QStringList paragraphs = prose();
        if (paragraphs.isEmpty()) {
            std::fprintf(stderr, "editbench: the shipped prose does not load\n");
            return 1;
        }
        ProseDocument document(symboliser, paragraphs);
        const QString loadBefore = loadAverage();
        const int wanted = qMax(1, options.value("pages").toInt());
        const int keys = qMax(1, options.value("keys").toInt());
        const Figures f = typeIntoPages(document, wanted, qMax(1, options.value("at").toInt()), keys,
                                        qMax(1, options.value("samples").toInt()),
                                        qMax(1, options.value("range-samples").toInt()),
                                        options.value("edits").split(QLatin1Char(','), Qt::SkipEmptyParts),
                                        options.value("save"), !options.isSet("no-redo"));
        if (!f.ok)
            return 1;
        if (f.saved) {
            std::printf("editbench: a document of %d pages (%d paragraphs, %d words) saved to %s\n", f.pages,
                        f.paragraphs, f.words, qPrintable(options.value("save")));
            return 0;
        }
        std::printf("editbench: a word processor document of %d pages (%.2f full; %d wanted; %d paragraphs,\n"
                    "  %d words of prose); after the edits and their undos: %d pages, %s text\n",
                    f.pages, f.filled, wanted, f.paragraphs, f.words, f.pagesAfter,
                    f.textKept ? "the same" : "CHANGED");
        std::printf("  edit, key to repainted window        ");
        for (const Figures::Place& place : f.places)
            std::printf("  page %-3d: median, p99 ms; cpu ms; Minstr", place.page);
        std::printf("\n");
        const QList<QPair<const char*, Figures::Edit Figures::Place::*>> edits = {
            {"key (typing a word on)", &Figures::Place::key},
            {"Backspace in a word", &Figures::Place::backspace},
            {"Backspace joining paragraphs", &Figures::Place::join},
            {"Return", &Figures::Place::newParagraph},
            {"paste of a 50-word paragraph", &Figures::Place::paste},
            {"deletion of a 2-page range", &Figures::Place::rangeDeletion}};
        for (const auto& [name, samples] : edits)
            printEdit(name, f, samples);
        // Each edit's undo, and the redo of that undo, in the same columns.
        const QList<QPair<const char*, Figures::Edit Figures::Place::*>> steps = {
            {"undo of typing (a step)", &Figures::Place::keyUndo},
            {"undo of Backspace in a word", &Figures::Place::backspaceUndo},
            {"undo of a join", &Figures::Place::joinUndo},
            {"undo of Return", &Figures::Place::newParagraphUndo},
            {"undo of the paste", &Figures::Place::pasteUndo},
            {"undo of the range deletion", &Figures::Place::rangeDeletionUndo},
            {"redo of typing (a step)", &Figures::Place::keyRedo},
            {"redo of Backspace in a word", &Figures::Place::backspaceRedo},
            {"redo of a join", &Figures::Place::joinRedo},
            {"redo of Return", &Figures::Place::newParagraphRedo},
            {"redo of the paste", &Figures::Place::pasteRedo},
            {"redo of the range deletion", &Figures::Place::rangeDeletionRedo}};
        for (const auto& [name, samples] : steps)
            printEdit(name, f, samples);
        std::printf("  after the edit, until it is at rest   ");
        for (const Figures::Place& place : f.places)
            std::printf("  page %-3d: cpu ms median, max; longest turn ms", place.page);
        std::printf("\n");
        // (Typing waits for each key's symbols and layout: not sampled.)
        for (const auto& [name, samples] : edits.mid(1))
            printRest(name, f, samples);
        for (const auto& [name, samples] : steps)
            printRest(name, f, samples);
        std::printf("  (%d keys typed at each place, each other edit %d times, the range deletion %d times;\n"
                    "  load average %s at the start, %s at the end%s)\n",
                    keys, qMax(1, options.value("samples").toInt()), qMax(1, options.value("range-samples").toInt()),
                    qPrintable(loadBefore), qPrintable(loadAverage()),
                    Meter::main().counts() ? "" : "; no instruction counter");
        if (!f.times.isEmpty()) {
            std::printf("  typing on page 1, in parts:\n");
            printFigures(f);
        }
        if (!f.laterTimes.isEmpty()) {
            std::printf("  typing on page %d, in parts: key to repainted paragraph, median %.3f ms (p99 %.3f);\n"
                        "    the edit %.3f ms, the layout %.3f ms, the repaint %.3f ms\n",
                        f.laterPage, median(f.laterTimes), percentile(f.laterTimes, 99), median(f.laterEditing),
                        median(f.laterLayout), median(f.laterPainting));
        }
        std::printf("  made in %.2f s; opened from a file: first page took a key after %.2f s (%.2f s processor),\n"
                    "  all pages laid out after %.2f s; closed in %.2f s; picwords in all bodies: %d; resident memory\n"
                    "  %.0f MB (highest %.0f MB)\n",
                    f.buildSeconds, f.firstEditableSeconds, f.firstEditableCpuSeconds, f.openedSeconds,
                    f.closeSeconds, f.picwordsMade, f.residentMb, f.peakMb);
        std::printf("  highest resident memory while making %.0f MB, editing %.0f, saving %.0f, reading the\n"
                    "  saved file in (to the first key) %.0f, laying out its pages %.0f; resident once the\n"
                    "  opened document is laid out and at rest %.0f MB, once it is closed and at rest %.0f MB\n",
                    f.peakMaking, f.peakEditing, f.peakSaving, f.peakReading, f.peakLayingOut, f.openedResidentMb,
                    f.closedResidentMb);
        return 0;
    }

    // A 100-word paragraph: the words are symbolised once, as a document
    // loaded from a file would be.
    const QStringList base = {"the", "cat", "sat", "on", "a", "big", "red", "mat", "and", "the", "dog", "ran",
                              "to", "the", "park", "with", "my", "friend", "we", "like"};
    QStringList words;
    for (int i = 0; i < 100; ++i)
        words << base.at(i % base.size());
    WCml paragraph;
    QString error;
    WSymboliserParseOptions parse;
    parse.setLanguage(WCml::English_UK);
    symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), words.join(' ') + " ",
                         paragraph, error);
    if (paragraph.body().elements().size() != 1) {
        std::fprintf(stderr, "editbench: the symboliser gave no paragraph (%s)\n", qPrintable(error));
        return 1;
    }
    const int keys = qMax(1, options.value("keys").toInt());
    // Without --before: the paragraph alone (the goal), then behind 100
    // paragraphs like it (what a long document adds).
    QList<int> befores;
    if (options.isSet("before"))
        befores << qMax(0, options.value("before").toInt());
    else
        befores << 0 << 100;
    const int after = qMax(0, options.value("after").toInt());
    bool met = true;
    for (int before : std::as_const(befores)) {
        const Figures f = typeIntoDocument(paragraph, before, after, keys);
        if (!f.ok)
            return 1;
        std::printf("editbench: one paragraph of %d picwords (%d with symbols), %d keys typed at its end,\n"
                    "  %d paragraphs of 100 words before it and %d after it\n",
                    f.picwordsAfter, f.symbols, keys, before, after);
        std::printf("  (paragraph before typing: %d picwords, %d characters)\n", f.picwordsBefore, f.characters);
        printFigures(f);
        if (before == 0 && after == 0)
            met = median(f.times) <= 5.0;
    }
    if (befores.contains(0) && after == 0)
        std::printf("  goal: key to repainted paragraph at most 5 ms: %s\n", met ? "met" : "NOT met");
    return 0;
}
