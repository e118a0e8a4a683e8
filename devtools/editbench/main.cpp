// Typing benchmark of the text engine: a document whose one paragraph holds
// 100 symbolised words, and a word typed at its end key by key. Each figure
// is the time from the key handed to the text region to the paragraph laid
// out again and the window repainted (goal: median at most 5 ms on one
// core); the symboliser runs in-process over the build's English database,
// and its answers are waited for between keys, outside the timing.
//
//   editbench [--keys N] [--before N] [--after N] [--screenshot FILE]
//
// Without --before it types into the paragraph alone (the goal) and then
// into the same paragraph behind 100 more like it, to show what the
// document's size adds to a keystroke; --before N types behind N only.
// --after N puts N more such paragraphs after the one typed into, so the
// edit is near the start of a long document rather than at its end.
//
// Run it on one core with taskset -c 0 to see the figure the goal is about.
// With --screenshot it types a few sentences into a window and saves what
// the display shows of it, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb.
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableBufferCache.h"
#include "WDrawableServices.h"
#include "WDirectoryProvider.h"
#include "WDrawableWidget.h"
#include "WInternalSymboliser.h"
#include "WPage.h"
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
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QUndoStack>
#include <algorithm>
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
};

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

    const QString typed = QStringLiteral("elephant giraffe banana ");
    for (int i = 0; i < keys; ++i) {
        const QChar c = typed.at(i % typed.size());
        QElapsedTimer t;
        t.start();
        doc->inputText(QString(c), c.unicode());
        const qint64 edited = t.nsecsElapsed();
        reconstructor->reconstructNow();
        const qint64 laidOut = t.nsecsElapsed();
        widget.repaint();
        f.times << t.nsecsElapsed() / 1e6;
        f.editing << edited / 1e6;
        f.layout << (laidOut - edited) / 1e6;
        f.painting << (t.nsecsElapsed() - laidOut) / 1e6;
        QElapsedTimer a;
        a.start();
        settle(*doc);
        reconstructor->reconstructNow();
        widget.repaint();
        f.answers << a.nsecsElapsed() / 1e6;
    }
    for (const QPointer<WPicword>& w : typedInto->listPicwords())
        f.symbols += w->listSymbols().isEmpty() ? 0 : 1;
    f.picwordsAfter = int(typedInto->listPicwords().size());
    services.stack.clear();
    WCursorKeeper::current()->clearCursor();
    f.ok = true;
    return f;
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
        std::printf("  key to repainted paragraph, median:       %8.3f ms (p90 %.3f, p99 %.3f, worst %.3f)\n",
                    median(f.times), percentile(f.times, 90), percentile(f.times, 99),
                    *std::max_element(f.times.begin(), f.times.end()));
        std::printf("    of which the edit (command, CML, picwords): %8.3f ms\n", median(f.editing));
        std::printf("    of which the layout:                      %8.3f ms\n", median(f.layout));
        std::printf("    of which the repaint:                     %8.3f ms\n", median(f.painting));
        std::printf("  symbolisation answer to repaint, median: %8.3f ms (worst %.3f)\n", median(f.answers),
                    *std::max_element(f.answers.begin(), f.answers.end()));
        if (before == 0 && after == 0)
            met = median(f.times) <= 5.0;
    }
    if (befores.contains(0) && after == 0)
        std::printf("  goal: key to repainted paragraph at most 5 ms: %s\n", met ? "met" : "NOT met");
    WSymboliserAccess::setSymboliserOverride(nullptr);
    return 0;
}
