// Typing benchmark of the text engine: a document whose one paragraph holds
// 100 symbolised words, and a word typed at its end key by key. Each figure
// is the time from the key handed to the text region to the paragraph laid
// out again and the window repainted (goal: median at most 5 ms on one
// core); the symboliser runs in-process over the build's English database,
// and its answers are waited for between keys, outside the timing.
//
//   editbench [--keys N] [--before N] [--after N] [--pages N] [--screenshot FILE]
//
// Without --before it types into the paragraph alone (the goal) and then
// into the same paragraph behind 100 more like it, to show what the
// document's size adds to a keystroke; --before N types behind N only.
// --after N puts N more such paragraphs after the one typed into, so the
// edit is near the start of a long document rather than at its end.
//
// With --pages N it builds the word processor's desktop as the program
// does (its text body runs on from page to page), fills it with symbolised
// paragraphs of the shipped prose until it has about N pages, and types in
// the middle of page 1, then times one Backspace and one Return there. It
// prints how long the document took to make and to close, the memory the
// process held, and the words made in all the pages' bodies together (each
// body makes only the words its page shows, so these grow with the words of
// the document, not with pages times words).
//
// Run it on one core with taskset -c 0 to see the figure the goal is about.
// With --screenshot it types a few sentences into a window and saves what
// the display shows of it, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb.
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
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
#include "WSymboliserAccess.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScreen>
#include <QRegularExpression>
#include <QThread>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <cstdio>

namespace {
class FileSymboliser : public WInternalSymboliser
{
public:
    WSymbolDatabase database;

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language) override
    {
        return database.conceptsFromWord(word);
    }
    WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                             const WSymboliserQualifierOptions& options) override
    {
        return database.cmlCCToSymbol(cc, symset, this, options);
    }
};

// Commands go onto one undo stack; the interaction mode is text.
class BenchServices : public WDrawableServices
{
public:
    BenchServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~BenchServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    void action(QUndoCommand* command) override { stack.push(command); }
    void macroBegin(const QString& text) override { stack.beginMacro(text); }
    void macroEnd() override { stack.endMacro(); }
    int interactMode() const override { return 1; }
    QUndoStack stack;
};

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
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        bool idle = true;
        const WDocumentCmlStore* store = doc.cmlStore();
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
    // --pages: the pages of the document, one Backspace and one Return
    // timed as the keys are (key to repaint, and its three parts).
    int pages = 0;
    int pagesAfter = 0;
    double filled = 0;
    int paragraphs = 0;
    int words = 0;
    QList<double> backspace;
    QList<double> newParagraph;
    // The last making of the document (text in, symbols, pages), its
    // closing, the picwords of all bodies, and the resident memory after
    // the making and at its highest (MB).
    double buildSeconds = 0;
    double closeSeconds = 0;
    int picwordsMade = 0;
    double residentMb = 0;
    double peakMb = 0;
};

// The process's resident memory now and at its highest, in MB.
QPair<double, double> residentMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double now = 0;
    double peak = 0;
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts.at(0) == "VmRSS:")
                now = parts.at(1).toDouble() / 1024;
            else if (parts.size() >= 2 && parts.at(0) == "VmHWM:")
                peak = parts.at(1).toDouble() / 1024;
        }
    return {now, peak};
}

// Hands one key to the region holding the cursor and times it to the
// paragraph laid out again and the window repainted: the whole time, then
// the edit, the layout and the repaint.
QList<double> timeKey(WDrawableWidget& widget, WDocumentReconstructor* reconstructor, const QString& text, int key)
{
    WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
    if (!region)
        return {};
    QElapsedTimer t;
    t.start();
    region->inputText(text, key);
    const qint64 edited = t.nsecsElapsed();
    reconstructor->reconstructNow();
    const qint64 laidOut = t.nsecsElapsed();
    widget.repaint();
    const qint64 painted = t.nsecsElapsed();
    return {painted / 1e6, edited / 1e6, (laidOut - edited) / 1e6, (painted - laidOut) / 1e6};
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
        const QList<double> key = timeKey(widget, reconstructor, QString(c), c.unicode());
        if (key.isEmpty())
            return;
        f.times << key.at(0);
        f.editing << key.at(1);
        f.layout << key.at(2);
        f.painting << key.at(3);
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
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (flow->isPending())
            continue;
        const int passes = flow->passCount();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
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

    // Null CML when the symboliser gives no paragraph.
    WCml document(int words, int& paragraphs)
    {
        WCml out;
        bool first = true;
        paragraphs = 0;
        for (int i = 0; words > 0 && !m_paragraphs.isEmpty(); ++i) {
            const QStringList all = m_paragraphs.at(i % m_paragraphs.size()).split(QLatin1Char(' '));
            const int take = int(qMin<qsizetype>(words, all.size()));
            words -= take;
            const WCml& cml = symbolised(i, take == all.size() ? all.join(QLatin1Char(' ')) : all.mid(0, take).join(QLatin1Char(' ')));
            if (cml.body().elements().isEmpty())
                return WCml();
            if (first)
                out = cml;
            else
                for (const WCmlBodyElement* e : cml.body().elements())
                    out.body().elements().append(cmlCopyBodyElement(*e));
            first = false;
            ++paragraphs;
        }
        return out;
    }

private:
    const WCml& symbolised(int index, const QString& text)
    {
        const QString key = QString::number(index) + QLatin1Char(':') + text;
        auto it = m_cache.find(key);
        if (it == m_cache.end()) {
            WCml cml;
            QString error;
            WSymboliserParseOptions parse;
            parse.setLanguage(WCml::English_UK);
            m_symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), text + " ", cml,
                                   error);
            it = m_cache.insert(key, cml);
        }
        return *it;
    }

    FileSymboliser& m_symboliser;
    QStringList m_paragraphs;
    QHash<QString, WCml> m_cache;
};

// Opens the word processor's desktop as the program does, fills its text
// body with about `wanted` pages of prose, and types `keys` keys at the
// end of the word in the middle of page 1, then one Backspace and one
// Return there.
Figures typeIntoPages(ProseDocument& prose, int wanted, int keys)
{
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

    // The text is put in as a loaded one is. The words a page holds are
    // measured on two pages, and the document is then made once (again
    // only when it came out with the wrong number of pages).
    const auto fill = [&](int words) {
        const WCml cml = prose.document(words, f.paragraphs);
        if (cml.body().elements().isEmpty())
            return false;
        QElapsedTimer made;
        made.start();
        master->cmlStore()->setCml(cml, false, -1, -1);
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

    // The cursor goes to the end of the middle word that page 1 shows.
    QList<QPair<int, int>> shown;
    const QList<WParagraph*> paragraphs = master->listParagraphs();
    for (int p = 0; p < paragraphs.size(); ++p) {
        if (!paragraphs.at(p)->visible())
            continue;
        const auto& picwords = paragraphs.at(p)->listPicwords();
        for (int w = 0; w < picwords.size(); ++w)
            if (picwords.at(w) && picwords.at(w)->visible())
                shown.append({p, w});
    }
    if (shown.isEmpty()) {
        std::fprintf(stderr, "editbench: page 1 shows no word\n");
        return f;
    }
    const QPair<int, int> middle = shown.at(shown.size() / 2);
    WParagraph* typedInto = paragraphs.at(middle.first);
    int character = 0;
    for (int w = 0; w < middle.second; ++w)
        character += WCursorPosition::picwordLength(typedInto->listPicwords().at(w));
    const WPicword* word = typedInto->listPicwords().at(middle.second);
    QString text = word->getAllText();
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    character += int(text.size());
    master->placeCursor(middle.first, character);
    rest();
    if (maker->cursorPage() != 0) {
        std::fprintf(stderr, "editbench: the cursor is not on page 1\n");
        return f;
    }
    f.characters = master->paragraphLength(middle.first);
    for (WSubdocument* body : desktop->findChildren<WSubdocument*>())
        for (WParagraph* paragraph : body->listParagraphs())
            f.picwordsMade += int(paragraph->listPicwords().size());
    const QPair<double, double> memory = residentMemory();
    f.residentMb = memory.first;
    // Made: a profiler may be attached from here on to see the keys only.
    std::fprintf(stderr, "editbench: %d pages made, typing\n", f.pages);
    f.picwordsBefore = int(typedInto->listPicwords().size());

    timeTyping(f, widget, *master, QStringLiteral(" elephant giraffe banana"), keys, rest);
    for (const QPointer<WPicword>& w : typedInto->listPicwords())
        f.symbols += w && !w->listSymbols().isEmpty() ? 1 : 0;
    f.picwordsAfter = int(typedInto->listPicwords().size());
    f.backspace = timeKey(widget, flow, QString(), WSubdocument::KeyBackspace);
    rest();
    f.newParagraph = timeKey(widget, flow, QStringLiteral("\r"), WSubdocument::KeyReturn);
    rest();
    f.pagesAfter = desktop->pageCount();
    services.stack.clear();
    WCursorKeeper::current()->clearCursor();
    f.peakMb = residentMemory().second;
    QElapsedTimer closing;
    closing.start();
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.closeSeconds = closing.nsecsElapsed() / 1e9;
    f.ok = f.times.size() == keys && f.backspace.size() == 4 && f.newParagraph.size() == 4;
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

void printKey(const char* name, const QList<double>& key)
{
    std::printf("  %-10s to repainted paragraph:     %8.3f ms (edit %.3f, layout %.3f, repaint %.3f)\n", name,
                key.at(0), key.at(1), key.at(2), key.at(3));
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
    options.addOption({"pages", "Type in the middle of page 1 of a word processor document of about n pages.", "n"});
    options.addOption({"screenshot", "Type sentences into a window and save it to this file.", "file"});
    options.process(app);

    const QString sdb = QStringLiteral(PARLANCE_BINARY_DIR) + "/bin/sdb/English_UK.sdb";
    FileSymboliser symboliser;
    if (!symboliser.database.load(sdb, WSymbolDatabase::SDB) || !symboliser.initialize()) {
        std::fprintf(stderr, "editbench: the English database %s does not load\n", qPrintable(sdb));
        return 1;
    }
    WSymboliserAccess::setSymboliserOverride(&symboliser);
    WAbstractSymbolisationClient::setFactory([] { return new WSymbolisationClient; });
    WDrawableBufferCache cache;
    WServiceRegistry::provide<WDrawableBufferCache>(&cache);
    // Pictures are found as the program finds them: the resource cache
    // over the folders the build's directories.xml names beside this
    // program, which know the databases' stored picture paths.
    WDirectoryProvider directories(QStringLiteral("editbench"), false);
    WResourceCache::setDirectoryProvider(&directories);
    WResourceCache pictures;
    pictures.initialise();
    WServiceRegistry::provide<WResourceCache>(&pictures);
    const auto withdrawPictures = qScopeGuard([&pictures] {
        WServiceRegistry::withdraw<WResourceCache>(&pictures);
        WResourceCache::setDirectoryProvider(nullptr);
    });
    // Text 16 and symbols 40 drawable units high, as on a page.
    WCreateDetails::current().size = 200;
    WCreateDetails::current().symbolHeight = 500;
    WCreateDetails::current().potentialSymbolHeight = 500;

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
        WSymboliserAccess::setSymboliserOverride(nullptr);
        return 0;
    }

    if (options.isSet("pages")) {
        const QStringList paragraphs = prose();
        if (paragraphs.isEmpty()) {
            std::fprintf(stderr, "editbench: the shipped prose does not load\n");
            return 1;
        }
        ProseDocument document(symboliser, paragraphs);
        const int wanted = qMax(1, options.value("pages").toInt());
        const int keys = qMax(1, options.value("keys").toInt());
        const Figures f = typeIntoPages(document, wanted, keys);
        if (!f.ok)
            return 1;
        std::printf("editbench: a word processor document of %d pages (%.2f full; %d wanted; %d paragraphs,\n"
                    "  %d words of prose),\n"
                    "  %d keys typed at the end of the middle word of page 1, into a paragraph of %d picwords\n"
                    "  (%d with symbols; before typing: %d picwords, %d characters)\n",
                    f.pages, f.filled, wanted, f.paragraphs, f.words, keys, f.picwordsAfter, f.symbols, f.picwordsBefore,
                    f.characters);
        printFigures(f);
        printKey("Backspace", f.backspace);
        printKey("Return", f.newParagraph);
        std::printf("  pages after the Return: %d\n", f.pagesAfter);
        std::printf("  made in %.2f s, closed in %.2f s; picwords in all bodies: %d; resident memory %.0f MB "
                    "(highest %.0f MB)\n",
                    f.buildSeconds, f.closeSeconds, f.picwordsMade, f.residentMb, f.peakMb);
        WSymboliserAccess::setSymboliserOverride(nullptr);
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
    WSymboliserAccess::setSymboliserOverride(nullptr);
    return 0;
}
