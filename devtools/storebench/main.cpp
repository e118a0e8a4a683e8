// storebench: save and load times of a generated 100-page document.
//
//   storebench [pages] [shapes per page] [rounds] [words per page]
//
// The document is a desktop of pages with shapes on every page, a few
// pictures travelling in the archive, and its text: paragraphs of 100
// words, as many words a page as asked (300 by default), kept as CML with
// one formatting record per word the way a text region stores them. The
// whole document is measured, then its parts alone: the pages with their
// shapes and pictures, the text, and the text the old way (its XML built
// and read as DOM, for comparison). Each figure is the median of the
// rounds; nothing is asserted.
#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDesktop.h"
#include "WDocumentCmlStore.h"
#include "WDrawableFactory.h"
#include "WDocumentXmlSerializer.h"
#include "WEllipse.h"
#include "WRectangle.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
// The tree is held by plain drawables (a desktop saves its settings, not
// its content): one group per page with the page's shapes in it.
WDrawable* makeDocument(int pages, int shapesPerPage)
{
    if (!WDrawableFactory::instance().isRegistered(QStringLiteral("WDrawable")))
        WDrawableFactory::instance().registerDrawable(QStringLiteral("WDrawable"),
                                                      [](QObject* parent) { return new WDrawable(parent); });
    auto* root = new WDrawable(nullptr);
    new WDesktop(pages, WDesktop::PrintLayout, QSize(2100, 2970), Qt::white, Qt::darkGray,
                 QRect(QPoint(100, 120), QPoint(130, 140)), root);
    for (int p = 0; p < pages; ++p) {
        auto* page = new WDrawable(root);
        page->setGeometry(0, p * 2970, 2100, 2970);
        for (int i = 0; i < shapesPerPage; ++i) {
            WDrawable* shape = i % 2 ? static_cast<WDrawable*>(new WRectangle(page))
                                     : static_cast<WDrawable*>(new WEllipse(page));
            shape->setGeometry(10 + (i * 37) % 1900, (i * 53) % 2800, 50 + i % 300, 40 + (i * 7) % 200);
        }
    }
    return root;
}

// Paragraphs of 100 words in sentences of ten.
WCml makeText(int words)
{
    static const char* const vocabulary[] = {"the", "children", "walked", "to", "school", "with", "their",
                                             "friends", "and", "a", "small", "brown", "dog", "every", "morning"};
    WCml document;
    int written = 0;
    while (written < words) {
        WCmlCP paragraph;
        for (int s = 0; s < 10 && written < words; ++s) {
            WCmlCS sentence;
            for (int w = 0; w < 10 && written < words; ++w, ++written) {
                auto* map = new WCmlCMap;
                map->setText(QString::fromLatin1(vocabulary[(written * 7 + s) % 15]));
                sentence.elements().append(map);
            }
            paragraph.sentences().append(sentence);
        }
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0.0 : values.at(values.size() / 2);
}

// What one measured archive holds.
struct Parts
{
    const WDrawable* document = nullptr;
    const WDocumentCmlStore* text = nullptr;
    QStringList pictures;
    // The text through the DOM, as every save and load did before.
    bool throughDom = false;
};

struct Figures
{
    double save = 0;
    double load = 0;
    qint64 bytes = 0;
};

const QString textNode = QStringLiteral("TextBody");

// Saves and loads the parts `rounds` times; the medians, or false with a
// message when a round fails or does not load back whole.
bool measure(const Parts& parts, const QString& path, int rounds, Figures& out)
{
    QList<double> saves;
    QList<double> loads;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        t.start();
        WDocumentXmlSerializer save;
        save.beginSave(QStringLiteral("Parlance"), QString());
        if (parts.document)
            save.addDocument(*parts.document, QStringLiteral("Benchmark"), QString());
        if (parts.text && parts.throughDom) {
            QDomElement textElement = save.createTopLevelNode(textNode);
            if (!parts.text->toXml(textElement)) {
                std::fprintf(stderr, "the text was not written\n");
                return false;
            }
        } else if (parts.text) {
            save.addTopLevelSection(textNode, parts.text->sectionXml());
        }
        for (const QString& p : parts.pictures)
            save.addBinary(p);
        if (!save.saveFile(path)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(save.errorString()));
            return false;
        }
        saves << t.nsecsElapsed() / 1e6;

        t.start();
        WDocumentXmlSerializer load;
        if (!parts.throughDom)
            load.setSectionsKeptAsXml({textNode});
        QString title, version, docTitle, author;
        if (!load.beginLoad(path, title, version)) {
            std::fprintf(stderr, "load failed: %s\n", qPrintable(load.errorString()));
            return false;
        }
        std::unique_ptr<WDrawable> loaded;
        if (parts.document)
            loaded.reset(load.loadDocument(docTitle, author, nullptr));
        WDocumentCmlStore loadedText;
        const bool textRead = !parts.text
                              || (parts.throughDom ? loadedText.fromXml(load.rootNode().firstChildElement(textNode))
                                                   : loadedText.fromSectionXml(load.sectionXml(textNode)));
        load.endLoad();
        loads << t.nsecsElapsed() / 1e6;
        if ((parts.document && !loaded) || !textRead
            || (parts.text && loadedText.formattingLayer().size() != parts.text->formattingLayer().size())) {
            std::fprintf(stderr, "the document did not load back whole\n");
            return false;
        }
    }
    out.save = median(saves);
    out.load = median(loads);
    out.bytes = QFileInfo(path).size();
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int pages = argc > 1 ? atoi(argv[1]) : 100;
    const int shapes = argc > 2 ? atoi(argv[2]) : 20;
    const int rounds = argc > 3 ? atoi(argv[3]) : 5;
    const int wordsPerPage = argc > 4 ? atoi(argv[4]) : 300;

    QTemporaryDir folder;
    WDocumentXmlSerializer::setTemporaryBase(folder.path());
    std::unique_ptr<WDrawable> document(makeDocument(pages, shapes));
    QStringList pictures;
    for (int i = 0; i < 10; ++i) {
        const QString path = folder.filePath(QStringLiteral("picture%1.png").arg(i));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(QRandomGenerator::global()->bounded(256));
        f.write(bytes);
        pictures << path;
    }
    const QString path = folder.filePath(QStringLiteral("bench.pxd"));
    WDocumentCmlStore text;
    text.setCml(makeText(pages * wordsPerPage));

    // The whole document, then its parts alone: the pages with their
    // shapes and pictures, and the text.
    const struct
    {
        const char* name;
        Parts parts;
    } runs[] = {
        {"whole", {document.get(), &text, pictures}},
        {"shapes and pictures", {document.get(), nullptr, pictures}},
        {"text", {nullptr, &text, {}}},
        {"text through a DOM", {nullptr, &text, {}, true}},
    };
    std::printf("document: %d pages, %d shapes, %d words, %d pictures of 64 KiB\n", pages, pages * shapes,
                int(text.formattingLayer().size()), int(pictures.size()));
    for (const auto& run : runs) {
        Figures figures;
        if (!measure(run.parts, path, rounds, figures))
            return 1;
        std::printf("%-20s save %8.1f ms   load %8.1f ms   (median of %d; archive %lld bytes)\n", run.name,
                    figures.save, figures.load, rounds, figures.bytes);
    }
    return 0;
}
