// Layout benchmark of the document model: paragraphs of picwords, each a
// word with one Mulberry symbol above it. It prints the time to lay out a
// 100-word paragraph, to lay it out again after one word changed (goal:
// at most 2 ms), and to lay out a document of 50 pages of such paragraphs.
//
//   docbench [--repeat N] [--pages N] [--screenshot FILE]
//
// Run it on one core with taskset -c 0 to see the figure the goal is about.
// With --screenshot it shows a window of English sentences symbolised over
// the build's database (words from the picture names without it) and saves
// what the display shows of it, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb.
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCreateDetails.h"
#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WInternalSymboliser.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPicwordSymbolSource.h"
#include "WServiceRegistry.h"
#include "WSymbolDatabase.h"
#include "WSymbolPictureSource.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {
const QString pictureFolder = QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/mulberry/EN";

// Pictures by base name from the Mulberry folder, whatever folder and
// extension the symbol names.
class MulberryPictures : public WSymbolPictureSource
{
public:
    // Registers itself for as long as it lives, so pictures are looked up here without the
    // paragraphs being handed this object. The destructor must withdraw it, or the registry would
    // keep a pointer to a dead object.
    MulberryPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
    ~MulberryPictures() override { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }
    // Backslashes become slashes first, because QFileInfo on Linux does not treat them as
    // separators. For example, "C:\pics\cat.wmf" becomes the base name "cat" and then cat.svg in
    // the Mulberry folder. If no such picture exists, the name comes back unchanged and the base
    // class gets it as it was.
    static QString file(const QString& name)
    {
        const QString svg = pictureFolder + "/" + QFileInfo(QString(name).replace('\\', '/')).completeBaseName() + ".svg";
        return QFileInfo::exists(svg) ? svg : name;
    }
    // Size and drawing both go through file(), so the measured picture is also the one drawn.
    QSize naturalSize(const QString& f) override { return WSymbolPictureSource::naturalSize(file(f)); }
    bool draw(QPainter& p, const QRectF& t, const QString& f) override { return WSymbolPictureSource::draw(p, t, file(f)); }
};

// One symbol per concept: the concept code is the picture's base name.
class PictureSymbols : public WPicwordSymbolSource
{
public:
    // Gives exactly one symbol without checking that a picture exists: the code "cat" gives
    // "cat.svg", which MulberryPictures later resolves to a full path.
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override
    {
        WCmlChildObjectList<WCmlSymbol> out;
        WCmlSymbol s;
        s.setMain(cc.conceptCode() + ".svg");
        out.append(s);
        return out;
    }
};

// Plays two parts in the screenshot: as a symboliser it turns sentences into CML, and as a symbol
// source it answers for the concepts of that CML when the paragraphs are filled. The database has
// to be loaded before either part is of use.
class FileSymboliser : public WInternalSymboliser, public WPicwordSymbolSource
{
public:
    WSymbolDatabase database;
    // Asks the list-based conceptToSymbol about a single concept, so the first entry of the answer
    // is the one wanted. A failure or an empty answer gives an empty list, and the error text is
    // dropped.
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override
    {
        WCmlChildObjectList<WCmlCC> codes;
        codes.append(cc);
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        QString error;
        if (!conceptToSymbol(WSymboliserCredentials(), WSymboliserRenderOptions(), WAbstractSymboliser::LocalPath,
                             WSymboliserWordlistOptions(), codes, symbols, error) ||
            symbols.isEmpty())
            return WCmlChildObjectList<WCmlSymbol>();
        return symbols.first();
    }

protected:
    // The language is ignored: the one loaded database answers whatever language is asked for.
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

// Builds one sentence with one map per word. The word serves as both text and concept code, so
// with PictureSymbols "cat" gets cat.svg and no database is needed.
WCmlCP wordsParagraph(const QStringList& words)
{
    WCmlCS cs;
    for (const QString& w : words) {
        auto* map = new WCmlCMap;
        map->setText(w);
        WCmlChildObjectList<WCmlCC> concepts;
        WCmlCC cc;
        cc.setConceptCode(w);
        concepts.append(cc);
        map->setConcepts(concepts);
        cs.elements().append(map);
    }
    WCmlCP cp;
    WCmlChildObjectList<WCmlCS> sentences;
    sentences.append(cs);
    cp.setSentences(sentences);
    return cp;
}

// Sorts its own copy, so the caller's list keeps its order. With an even count it takes the upper
// middle value: of 100 times, index 50, the 51st smallest. The list must not be empty, which
// main() ensures by timing at least one round.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Returns the height that reconstruct() gives and writes the time through ms; 2,000,000 ns come
// out as 2.0.
int layoutMs(WParagraph& p, double* ms)
{
    QElapsedTimer t;
    t.start();
    bool wrapped = false;
    const int h = p.reconstruct(0, -1, p.width(), wrapped, true);
    *ms = t.nsecsElapsed() / 1e6;
    return h;
}

int screenshot(const QString& file, const QStringList& names)
{
    PictureSymbols pictureSymbols;
    // Starts with the picture-name symbols and moves to the database only once it has loaded and
    // initialised. Both sources are declared before the widget, so they outlive it.
    WPicwordSymbolSource* symbols = &pictureSymbols;
    std::unique_ptr<FileSymboliser> symboliser;
    QList<WCmlCP> paragraphs;
    const QString sdb = QStringLiteral(PARLANCE_BINARY_DIR) + "/bin/sdb/English_UK.sdb";
    const QStringList texts = {QStringLiteral("The cat sat on the mat. I like to eat red apples."),
                               QStringLiteral("We go to school by bus and the dog runs in the park."),
                               QStringLiteral("My friend has a big green ball.")};
    if (QFileInfo::exists(sdb)) {
        symboliser = std::make_unique<FileSymboliser>();
        if (symboliser->database.load(sdb, WSymbolDatabase::SDB) && symboliser->initialize()) {
            symbols = symboliser.get();
            WSymboliserParseOptions options;
            options.setLanguage(WCml::English_UK);
            for (const QString& text : texts) {
                WCml cml;
                QString error;
                symboliser->textToCML(WSymboliserCredentials(), options, WSymboliserWordlistOptions(), text, cml, error);
                // Only paragraphs are kept; the cast gives null for other body elements. They are
                // copied because cml ends with this round of the loop.
                for (int i = 0; i < cml.body().elements().size(); ++i)
                    if (auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(i)))
                        paragraphs.append(*cp);
            }
        }
    }
    if (paragraphs.isEmpty())
        paragraphs.append(wordsParagraph(names.mid(0, 20)));

    WDrawableWidget widget;
    widget.setWindowTitle(QStringLiteral("docbench"));
    const QSize size(520, 420);
    widget.resize(size);
    auto* page = new WPage(size, Qt::white, QRect(), &widget);
    page->setScaleMode(WDrawable::ScaleNone);
    page->setGeometry(QRect(QPoint(0, 0), size));
    int y = 10;
    int n = 0;
    for (const WCmlCP& cp : paragraphs) {
        auto* p = new WParagraph(page);
        p->setGeometry(10, y, size.width() - 20, 10);
        // The second paragraph is centred and the third gets a bullet, so one picture shows
        // several formats. Both are set before layout(), whose returned height places the next
        // paragraph: one that starts at 10 and is 90 high puts the next at 120.
        if (n == 1)
            p->setAlign(nsParagraph::AlignCentre);
        if (n == 2)
            p->setBullet(true);
        p->setFromCml(cp, symbols);
        y += p->layout() + 20;
        ++n;
    }
    widget.show();
    // No event loop is running here, so events are handled by hand for about 400 ms (20 rounds of
    // 20 ms). Without this the window might not be painted yet when it is grabbed.
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    const QPixmap shot = widget.screen()->grabWindow(widget.winId());
    if (!shot.save(file)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("window of %d paragraphs saved to %s (Qt platform %s)\n", int(paragraphs.size()), qPrintable(file),
                qPrintable(QGuiApplication::platformName()));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which chooses its platform when constructed. A value
    // already set is kept, so a run under xcb still gets a real window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"repeat", "Relayouts to time (100).", "n", "100"});
    options.addOption({"pages", "Pages of the long document (50).", "n", "50"});
    options.addOption({"screenshot", "Show sentences in a window and save it to this file.", "file"});
    options.process(app);
    // Text that is not a number reads as 0, so both counts are raised to at least 1. That keeps
    // the lists of times non-empty and the division by pages * 4 away from zero.
    const int repeat = qMax(1, options.value("repeat").toInt());
    const int pages = qMax(1, options.value("pages").toInt());

    // Sorted by name, so the same folder gives the same words on each run. Taking off the four
    // characters of ".svg" leaves the base name, used as both word and concept code.
    QStringList names = QDir(pictureFolder).entryList({"*.svg"}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n.chop(4);
    if (names.size() < 100) {
        std::fprintf(stderr, "too few pictures in %s\n", qPrintable(pictureFolder));
        return 1;
    }
    WDrawableBufferCache cache;
    WServiceRegistry::provide<WDrawableBufferCache>(&cache);
    MulberryPictures pictures;
    // Text 16 and symbols 40 drawable units high, as on a page.
    WCreateDetails::current().size = 200;
    // The same scale as the text size: 200 stands for 16 units and 500 for 40, 12.5 to the unit.
    WCreateDetails::current().symbolHeight = 500;
    WCreateDetails::current().potentialSymbolHeight = 500;
    int rc = 0;
    if (options.isSet("screenshot")) {
        rc = screenshot(options.value("screenshot"), names);
    } else {
        PictureSymbols symbols;
        const QStringList hundred = names.mid(0, 100);
        WParagraph paragraph;
        paragraph.setGeometry(0, 0, 1000, 10);
        QElapsedTimer build;
        build.start();
        // The CML is built inside the timed span, so this figure covers wordsParagraph() as well
        // as making the picwords.
        paragraph.setFromCml(wordsParagraph(hundred), &symbols);
        const double built = build.nsecsElapsed() / 1e6;
        double first = 0;
        const int height = layoutMs(paragraph, &first);
        QList<double> again;
        QList<double> changed;
        for (int i = 0; i < repeat; ++i) {
            double ms = 0;
            layoutMs(paragraph, &ms);
            again << ms;
            // One word changes its text and symbol, then the paragraph is laid
            // out again.
            WPicword* word = paragraph.getPicword(37);
            WCmlCMap map;
            map.setText(names.at(100 + i % 50) + QLatin1Char(' '));
            WCmlChildObjectList<WCmlCC> concepts;
            WCmlCC cc;
            cc.setConceptCode(names.at(100 + i % 50));
            concepts.append(cc);
            map.setConcepts(concepts);
            // Started only after the map is ready, so the figure holds just the word's update and
            // the relayout, which is what the goal is about.
            QElapsedTimer t;
            t.start();
            word->updateFromCmap(map, &symbols, false);
            bool wrapped = false;
            paragraph.reconstruct(0, -1, paragraph.width(), wrapped, true);
            changed << t.nsecsElapsed() / 1e6;
        }
        // Picwords on one line share a top, so the number of different tops is the number of
        // lines: tops 0, 0, 60, 60 make two.
        QSet<int> tops;
        for (const QPointer<WPicword>& w : paragraph.listPicwords())
            tops.insert(w->top());
        std::printf("docbench: 100-word paragraph, 1000 units wide: %d lines, %d units high\n", int(tops.size()),
                    height);
        std::printf("  picwords made from CML:                 %8.3f ms\n", built);
        std::printf("  first layout:                           %8.3f ms\n", first);
        std::printf("  layout again, median of %3d:            %8.3f ms\n", repeat, median(again));
        std::printf("  one word changed + relayout, median:    %8.3f ms (worst %.3f)\n", median(changed),
                    *std::max_element(changed.begin(), changed.end()));
        // A missed goal is only printed; the exit status stays 0.
        std::printf("  goal: relayout of one changed paragraph at most 2 ms: %s\n",
                    median(changed) <= 2.0 ? "met" : "NOT met");

        // A long document: pages of four 100-word paragraphs.
        std::vector<std::unique_ptr<WParagraph>> document;
        QElapsedTimer make;
        make.start();
        // Processor time too: on a loaded machine the wall clock mostly
        // measures the wait for a core.
        const std::clock_t makeCpu = std::clock();
        for (int i = 0; i < pages * 4; ++i) {
            auto p = std::make_unique<WParagraph>();
            p->setGeometry(0, 0, 1000, 10);
            QStringList words;
            // Each paragraph starts 37 names after the one before and wraps at the end of the
            // list, so neighbours differ: paragraph 0 starts at name 0, paragraph 1 at name 37.
            // With 100 names, paragraph 3 starts at 111 % 100 = 11.
            for (int w = 0; w < 100; ++w)
                words << names.at((i * 37 + w) % names.size());
            p->setFromCml(wordsParagraph(words), &symbols);
            document.push_back(std::move(p));
        }
        const double made = make.nsecsElapsed() / 1e6;
        const double madeCpu = double(std::clock() - makeCpu) * 1000.0 / CLOCKS_PER_SEC;
        // A fresh clock, so laying out is timed apart from making the paragraphs.
        QElapsedTimer all;
        all.start();
        int total = 0;
        for (auto& p : document) {
            bool wrapped = false;
            total += p->reconstruct(0, -1, p->width(), wrapped, true);
        }
        const double laid = all.nsecsElapsed() / 1e6;
        std::printf("  %d pages (%d paragraphs of 100 words): made in %.1f ms, laid out in %.1f ms (%d units high)\n",
                    pages, pages * 4, made, laid, total);
        // Each paragraph has 100 words, so dividing by the number of paragraphs gives the cost per
        // 100 words: 300 ms over 200 paragraphs is 1.5 ms.
        std::printf("  making the picwords took %.1f ms of processor time, %.2f ms per 100 words\n", madeCpu,
                    madeCpu / (pages * 4));
    }
    // The paragraphs and the widget lived in inner scopes and are gone by now, so the cache is
    // withdrawn after its users and before it is destroyed itself.
    WServiceRegistry::withdraw<WDrawableBufferCache>(&cache);
    return rc;
}
