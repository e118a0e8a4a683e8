#include "WTestRegistry.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableServices.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WPage.h"
#include "WPageMaker.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"

#include <QCoreApplication>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {
// Commands go onto the test's own undo stack, which runs them; the
// interaction mode is text.
class PageFlowServices : public WDrawableServices
{
public:
    PageFlowServices() { WServiceRegistry::provide<WDrawableServices>(this); }
    ~PageFlowServices() override { WServiceRegistry::withdraw<WDrawableServices>(this); }
    void action(QUndoCommand* command) override { stack.push(command); }
    void macroBegin(const QString& text) override { stack.beginMacro(text); }
    void macroEnd() override { stack.endMacro(); }
    int interactMode() const override { return 1; }
    bool hasWorkspace() const override { return true; }

    QUndoStack stack;
};

// A word of the document: its paragraph and its picword there.
using Word = QPair<int, int>;
} // namespace

// A word processor document whose text runs on from page to page: pages
// with their own bodies are added as the text grows and removed as it
// shrinks, each page shows the text from where the page before it broke,
// and the cursor stays on the page that shows its word.
class tst_PageFlow : public QObject
{
    Q_OBJECT

    std::unique_ptr<PageFlowServices> m_services;
    std::unique_ptr<WEnvironment> m_environment;

    WDesktop* desktop() const { return m_environment->documentWidget()->desktop(); }
    WSubdocument* master() const { return WEnvironmentFiles::ensureTextBody(m_environment.get()); }
    WPageMaker* maker() const { return WPageMaker::of(master()); }
    int pages() const { return desktop()->pageCount(); }

    // Runs the layout passes and the page changes they ask for until the
    // document is still.
    void settle()
    {
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        for (int i = 0; i < 200; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            if (!flow->isPending() && i > 3)
                break;
        }
    }

    // Paragraphs of numbered words ("p3w17"), put in as a loaded text is.
    void setText(int paragraphs, int words)
    {
        WCml document;
        for (int p = 0; p < paragraphs; ++p) {
            WCmlCS sentence;
            for (int w = 0; w < words; ++w) {
                auto* map = new WCmlCMap;
                map->setText(QStringLiteral("p%1w%2").arg(p).arg(w));
                sentence.elements().append(map);
            }
            WCmlCP paragraph;
            if (words > 0)
                paragraph.sentences().append(sentence);
            document.body().elements().append(new WCmlCP(paragraph));
        }
        master()->cmlStore()->setCml(document);
        master()->syncWithStore();
        settle();
    }

    // The words each page's body shows, in order.
    QList<QList<Word>> shownPerPage() const
    {
        QList<QList<Word>> out;
        for (int page = 0; page < pages(); ++page) {
            QList<Word> shown;
            if (WSubdocument* body = maker()->pageBody(page)) {
                const QList<WParagraph*> paragraphs = body->listParagraphs();
                for (int p = 0; p < paragraphs.size(); ++p) {
                    if (!paragraphs.at(p)->visible())
                        continue;
                    const auto& words = paragraphs.at(p)->listPicwords();
                    for (int w = 0; w < words.size(); ++w)
                        if (words.at(w) && words.at(w)->visible())
                            shown.append(Word(p, w));
                }
            }
            out.append(shown);
        }
        return out;
    }

    // Every word is shown once, on one page, in document order, within its
    // page's text area; every page has a body and shows something.
    void checkFlow()
    {
        const QList<QList<Word>> perPage = shownPerPage();
        QList<Word> all;
        const QList<WParagraph*> paragraphs = master()->listParagraphs();
        for (int p = 0; p < paragraphs.size(); ++p)
            for (int w = 0; w < paragraphs.at(p)->listPicwords().size(); ++w)
                all.append(Word(p, w));
        QList<Word> shown;
        for (int page = 0; page < perPage.size(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            QVERIFY2(body, qPrintable(QStringLiteral("page %1 has no body").arg(page + 1)));
            QVERIFY2(!perPage.at(page).isEmpty(), qPrintable(QStringLiteral("page %1 shows nothing").arg(page + 1)));
            QCOMPARE(body->displayMode(), int(WAbstractSubdocument::PageDisplay));
            for (const Word& word : perPage.at(page)) {
                const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
                const int bottom = picword->relativeMatrix(body).map(QPoint(0, picword->height() - 1)).y();
                QVERIFY2(bottom <= body->availableHeight(),
                         qPrintable(QStringLiteral("word %1.%2 on page %3 ends at %4, below the page's %5")
                                        .arg(word.first).arg(word.second).arg(page + 1).arg(bottom)
                                        .arg(body->availableHeight())));
            }
            shown += perPage.at(page);
        }
        QCOMPARE(shown, all);
    }

private slots:
    void init()
    {
        m_services = std::make_unique<PageFlowServices>();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 800);
        QVERIFY(desktop());
        QCOMPARE(desktop()->viewMode(), int(WDesktop::PageBreakLayout));
        QVERIFY(master());
        new WPageMaker(desktop(), master());
        QVERIFY(maker());
        master()->placeCursor(0, 0);
        settle();
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_environment.reset();
        m_services.reset();
    }

    // How much text makes how many pages, and where each page starts.
    void textRunsOnOverPages_data()
    {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("minPages");
        QTest::addColumn<int>("maxPages");
        QTest::newRow("a short text stays on one page") << 3 << 10 << 1 << 1;
        QTest::newRow("many paragraphs run on") << 60 << 40 << 3 << 100;
        QTest::newRow("one paragraph longer than a page is split") << 1 << 1200 << 2 << 100;
    }
    void textRunsOnOverPages()
    {
        QFETCH(int, paragraphs);
        QFETCH(int, words);
        QFETCH(int, minPages);
        QFETCH(int, maxPages);
        setText(paragraphs, words);
        QVERIFY2(pages() >= minPages && pages() <= maxPages, qPrintable(QString::number(pages())));
        checkFlow();
        // Each page after the first starts where the page before broke.
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 1; page < pages(); ++page) {
            const QPair<int, int> broke = flow->subdocumentOverflow(maker()->pageBody(page - 1));
            QCOMPARE(perPage.at(page).first(), Word(broke.first, qMax(0, broke.second)));
        }
        QCOMPARE(flow->subdocumentOverflow(maker()->pageBody(pages() - 1)), qMakePair(-1, -1));
    }
};

PARLANCE_TEST(tst_PageFlow)
#include "tst_PageFlow.moc"
