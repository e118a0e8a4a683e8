// Typing benchmark of the text engine: a document whose one paragraph holds
// 100 symbolised words, and a word typed at its end key by key. Each figure
// is the time from the key handed to the text region to the paragraph laid
// out again and the window repainted (goal: median at most 5 ms on one
// core); the symboliser runs in-process over the build's English database,
// and its answers are waited for between keys, outside the timing.
//
//   editbench [--keys N] [--before N] [--screenshot FILE]
//
// --before N puts N more such paragraphs before the one typed into, to show
// what the document's size adds to a keystroke.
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
#include "WDrawableWidget.h"
#include "WInternalSymboliser.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymbolDatabase.h"
#include "WSymbolPictureSource.h"
#include "WSymbolisationClient.h"
#include "WSymboliserAccess.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QThread>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>

namespace {
const QString pictureFolder = QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/mulberry/EN";

// Pictures by base name from the Mulberry folder.
class MulberryPictures : public WSymbolPictureSource
{
public:
    MulberryPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
    ~MulberryPictures() override { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }
    static QString file(const QString& name)
    {
        const QString svg = pictureFolder + "/" + QFileInfo(QString(name).replace('\\', '/')).completeBaseName() + ".svg";
        return QFileInfo::exists(svg) ? svg : name;
    }
    QSize naturalSize(const QString& f) override { return WSymbolPictureSource::naturalSize(file(f)); }
    bool draw(QPainter& p, const QRectF& t, const QString& f) override { return WSymbolPictureSource::draw(p, t, file(f)); }
};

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

double p90(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0.0 : v.at(qMin(int(v.size()) - 1, int(v.size()) * 9 / 10));
}

// Runs the event loop until no symbolisation client of the document has a
// request running or waiting (the clients drop requests that a newer one
// replaces, so answers are not counted).
bool settle(WSubdocument& doc, const int&)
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

void typeKeys(WSubdocument& doc, const QString& text, const int& loaded, bool wait)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            doc.inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        else
            doc.inputText(QString(c), c.unicode());
        if (wait)
            settle(doc, loaded);
    }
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
    options.addOption({"before", "Paragraphs of 100 words before the one typed into (0).", "n", "0"});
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
    MulberryPictures pictures;
    BenchServices services;
    // Text 16 and symbols 40 drawable units high, as on a page.
    WCreateDetails::current().size = 200;
    WCreateDetails::current().symbolHeight = 500;
    WCreateDetails::current().potentialSymbolHeight = 500;

    WDrawableWidget widget;
    widget.setWindowTitle(QStringLiteral("editbench"));
    const QSize size = options.isSet("screenshot") ? QSize(640, 360) : QSize(1040, 900);
    widget.resize(size);
    auto* page = new WPage(size, Qt::white, QRect(), &widget);
    page->setScaleMode(WDrawable::ScaleNone);
    page->setGeometry(QRect(QPoint(0, 0), size));
    auto* doc = new WSubdocument(page, nullptr, true);
    doc->setGeometry(10, 10, size.width() - 20, size.height() - 20);
    doc->setDocumentWidth(size.width() - 20);
    int loaded = 0;
    QObject::connect(doc->cmlStore(), &WDocumentCmlStore::symbolsLoaded, [&loaded] { ++loaded; });
    doc->placeCursor(0, 0);
    widget.show();
    WDocumentReconstructor* reconstructor = doc->synchroniser()->reconstructor();

    if (options.isSet("screenshot")) {
        typeKeys(*doc, QStringLiteral("The cats sat on the mat.\nI like to eat red apples. We go to school by bus."),
                 loaded, true);
        reconstructor->reconstructNow();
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
    WCml cml;
    QString error;
    WSymboliserParseOptions parse;
    parse.setLanguage(WCml::English_UK);
    symboliser.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), words.join(' ') + " ", cml,
                         error);
    if (cml.body().elements().size() != 1) {
        std::fprintf(stderr, "editbench: the symboliser gave no paragraph (%s)\n", qPrintable(error));
        return 1;
    }
    const int before = qMax(0, options.value("before").toInt());
    for (int i = 0; i < before; ++i)
        cml.body().elements().insert(0, cmlCopyBodyElement(*cml.body().elements().at(0)));
    doc->cmlStore()->setCml(cml, false, -1, -1);
    doc->cmlStore()->reloadAllSymbols();
    settle(*doc, loaded);
    doc->syncWithStore(0);
    reconstructor->reconstructNow();
    widget.repaint();
    const int paragraphLength = doc->paragraphLength(before);
    doc->placeCursor(before, paragraphLength);
    WParagraph* typedInto = doc->listParagraphs().at(before);
    const int picwords = int(typedInto->listPicwords().size());

    const int keys = qMax(1, options.value("keys").toInt());
    const QString typed = QStringLiteral("elephant giraffe banana ");
    QList<double> times;
    QList<double> answers;
    QList<double> editing;
    QList<double> layout;
    QList<double> painting;
    for (int i = 0; i < keys; ++i) {
        const QChar c = typed.at(i % typed.size());
        QElapsedTimer t;
        t.start();
        doc->inputText(QString(c), c.unicode());
        const qint64 edited = t.nsecsElapsed();
        reconstructor->reconstructNow();
        const qint64 laidOut = t.nsecsElapsed();
        widget.repaint();
        times << t.nsecsElapsed() / 1e6;
        editing << edited / 1e6;
        layout << (laidOut - edited) / 1e6;
        painting << (t.nsecsElapsed() - laidOut) / 1e6;
        QElapsedTimer a;
        a.start();
        settle(*doc, loaded);
        reconstructor->reconstructNow();
        widget.repaint();
        answers << a.nsecsElapsed() / 1e6;
    }
    int symbols = 0;
    for (const QPointer<WPicword>& w : typedInto->listPicwords())
        symbols += w->listSymbols().isEmpty() ? 0 : 1;
    std::printf("editbench: one paragraph of %d picwords (%d with symbols), %d keys typed at its end,\n"
                "  %d paragraphs of 100 words before it\n",
                int(typedInto->listPicwords().size()), symbols, keys, before);
    std::printf("  (paragraph before typing: %d picwords, %d characters)\n", picwords, paragraphLength);
    std::printf("  key to repainted paragraph, median:       %8.3f ms (p90 %.3f, worst %.3f)\n", median(times),
                p90(times), *std::max_element(times.begin(), times.end()));
    std::printf("    of which the edit (command, CML, picwords): %8.3f ms\n", median(editing));
    std::printf("    of which the layout:                      %8.3f ms\n", median(layout));
    std::printf("    of which the repaint:                     %8.3f ms\n", median(painting));
    std::printf("  symbolisation answer to repaint, median: %8.3f ms (worst %.3f)\n", median(answers),
                *std::max_element(answers.begin(), answers.end()));
    std::printf("  goal: key to repainted paragraph at most 5 ms: %s\n", median(times) <= 5.0 ? "met" : "NOT met");
    services.stack.clear();
    WSymboliserAccess::setSymboliserOverride(nullptr);
    return 0;
}
