#include "WTestRegistry.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawableServices.h"
#include "WDrawableViewport.h"
#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WEnvironmentFiles.h"
#include "WPage.h"
#include "WPageMaker.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WRandomEditor.h"
#include "WServiceRegistry.h"
#include "WStoreFixture.h"
#include "WSubdocument.h"
#include "WSymbol.h"
#include "WText.h"
#include "WTextFormattingInfo.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDomDocument>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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
    bool shiftPressed() const override { return shift; }

    QUndoStack stack;
    bool shift = false;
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
    QTemporaryDir m_tmp;
    mutable QPointer<WSubdocument> m_master;

    WDesktop* desktop() const { return m_environment->documentWidget()->desktop(); }
    // Looked up once per document: the look-up walks the whole desktop.
    WSubdocument* master() const
    {
        if (!m_master)
            m_master = WEnvironmentFiles::ensureTextBody(m_environment.get());
        return m_master;
    }
    WPageMaker* maker() const { return WPageMaker::of(master()); }
    int pages() const { return desktop()->pageCount(); }

    // Runs the layout passes and the page changes they ask for until the
    // document is still (a long document's later pages are laid out over
    // several turns of the event loop).
    void settle()
    {
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        for (int round = 0; round < 2000; ++round) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            if (flow->isPending())
                continue;
            // Still means still: more turns of the event loop run no pass
            // (no page added and removed again and again).
            const int passes = flow->passCount();
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents();
            }
            if (!flow->isPending() && flow->passCount() == passes)
                return;
        }
        QFAIL("the layout does not come to rest");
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

    // Keys to the region holding the cursor, as the program sends them:
    // letters and spaces typed, "<" Backspace, "^" Return.
    void press(const QString& keys)
    {
        for (QChar c : keys) {
            WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
            QVERIFY(region);
            if (c == QLatin1Char('<'))
                region->inputText(QString(), WSubdocument::KeyBackspace);
            else if (c == QLatin1Char('^'))
                region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
            else
                region->inputText(QString(c), c.unicode());
            if (c == QLatin1Char(' ') || c == QLatin1Char('^'))
                settle();
        }
        settle();
    }

    void cursorToEnd()
    {
        const int last = int(master()->listParagraphs().size()) - 1;
        master()->placeCursor(last, master()->paragraphLength(last));
        settle();
    }

    // The words each page's body shows, in order.
    QList<QList<Word>> shownPerPage() const
    {
        QList<QList<Word>> out;
        for (int page = 0; page < pages(); ++page) {
            QList<Word> shown;
            if (WSubdocument* body = maker()->pageBody(page)) {
                // A page far from the screen makes its words when looked at.
                if (body->wordsDropped())
                    maker()->wakePage(page);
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
                // The page shows the word the document has there.
                QCOMPARE(picword->getAllText(),
                         paragraphs.at(word.first)->listPicwords().at(word.second)->getAllText());
                const int bottom = picword->relativeMatrix(body).map(QPoint(0, picword->height() - 1)).y();
                const int right = picword->relativeMatrix(body).map(QPoint(picword->width() - 1, 0)).x();
                QVERIFY2(right < body->width(), qPrintable(QStringLiteral("word %1.%2 on page %3 ends at %4, past the width %5")
                                                               .arg(word.first).arg(word.second).arg(page + 1)
                                                               .arg(right).arg(body->width())));
                QVERIFY2(bottom <= body->availableHeight(),
                         qPrintable(QStringLiteral("word %1.%2 on page %3 ends at %4, below the page's %5")
                                        .arg(word.first).arg(word.second).arg(page + 1).arg(bottom)
                                        .arg(body->availableHeight())));
            }
            shown += perPage.at(page);
        }
        QCOMPARE(shown, all);
    }

    // A later page's body makes the words of the paragraphs its page shows,
    // and of the one just before and just after them (and keeps those of
    // the cursor's paragraph until the cursor has gone); no others. With
    // `firstPage` the first page's body (the master) too: it leaves the
    // words of the other paragraphs pending, and those made on demand
    // since its last layout (by a look at the document's text, as the
    // tests' own checks take) go at its next one.
    void checkOwnWordsOnly(bool firstPage = false)
    {
        // A look at pending words asks for that layout: it has run once the
        // document is still.
        settle();
        const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
        for (int page = firstPage ? 0 : 1; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            QVERIFY(body);
            QCOMPARE(body->isPageBody(), page > 0);
            const QList<WParagraph*> paragraphs = body->listParagraphs();
            QCOMPARE(paragraphs.size(), master()->listParagraphs().size());
            int first = -1;
            int last = -1;
            for (int p = 0; p < paragraphs.size(); ++p)
                if (paragraphs.at(p)->visible()) {
                    first = first < 0 ? p : first;
                    last = p;
                }
            QVERIFY(first >= 0);
            int madeHere = 0;
            for (int p = 0; p < paragraphs.size(); ++p) {
                const bool made = !paragraphs.at(p)->wordsPending() && !paragraphs.at(p)->listPicwords().isEmpty();
                const bool allowed = (p >= first - 1 && p <= last + 1)
                                     || (cursor.subdocument() == body && cursor.paraIndex() == p);
                QVERIFY2(!made || allowed, qPrintable(QStringLiteral("page %1 shows paragraphs %2 to %3 but made %4")
                                                          .arg(page + 1).arg(first).arg(last).arg(p)));
                madeHere += made ? 1 : 0;
            }
            // A later page's body holds paragraph objects for the paragraphs
            // it made and no others: one shared stand-in keeps the places of
            // the rest (an object for each would cost every page's body the
            // whole document).
            if (page > 0) {
                const int objects = int(body->findChildren<WParagraph*>(QString(), Qt::FindDirectChildrenOnly).size());
                QVERIFY2(objects <= madeHere + 1, qPrintable(QStringLiteral("page %1 holds %2 paragraphs for %3 made")
                                                                 .arg(page + 1).arg(objects).arg(madeHere)));
            }
        }
    }

    // Each region's words lead to the document's word at their place: the
    // path the region keeps for a picword, and the index the picword
    // tracks, both reach a word of its text.
    void checkWordsKnowTheirPlace()
    {
        const WCml& cml = master()->cmlStore()->cml();
        for (int page = 0; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            QVERIFY(body);
            const QList<WParagraph*> paragraphs = body->listParagraphs();
            QCOMPARE(paragraphs.size(), cml.body().elements().size());
            for (int p = 0; p < paragraphs.size(); ++p) {
                const auto& picwords = paragraphs.at(p)->listPicwords();
                for (int k = 0; k < picwords.size(); ++k) {
                    const WPicword* picword = picwords.at(k);
                    const QString shown = picword->getAllText().trimmed();
                    const QList<int> path = body->wordPath(p, k);
                    QStringList at;
                    for (int i : path)
                        at << QString::number(i);
                    const QString where = QStringLiteral("page %1, paragraph %2, picword %3 \"%4\" at (%5)")
                                              .arg(page + 1).arg(p).arg(k).arg(shown, at.join(QLatin1Char(',')));
                    QVERIFY2(path.size() == 3 && path.at(0) == p, qPrintable(where));
                    const auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
                    QVERIFY2(cp && path.at(1) < cp->sentences().size(), qPrintable(where));
                    const WCmlContentElementList& elements = cp->sentences().at(path.at(1)).elements();
                    QVERIFY2(path.at(2) < elements.size(), qPrintable(where));
                    const auto* map = dynamic_cast<const WCmlCMap*>(elements.at(path.at(2)));
                    QVERIFY2(map && map->text().contains(shown), qPrintable(where + QStringLiteral(": \"%1\"")
                                                                                   .arg(map ? map->text() : QString())));
                    QVERIFY2(picword->cmapIndex().numericalIndex() == path, qPrintable(where));
                }
            }
        }
    }

    // The first page after the first whose text starts with a paragraph.
    int pageStartingAParagraph() const
    {
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 1; page < perPage.size(); ++page)
            if (!perPage.at(page).isEmpty() && perPage.at(page).first().second == 0)
                return page;
        return -1;
    }
    // The first paragraph that starts on page `page` of `perPage` (on page
    // 1 its second); -1 when none does.
    static int firstParagraphStartingOn(const QList<QList<Word>>& perPage, int page)
    {
        for (const Word& word : perPage.at(page))
            if (word.second == 0 && word.first > 0)
                return word.first;
        return -1;
    }

    // The text of the words each page shows, in order (made again on pages
    // that had dropped them).
    QList<QStringList> textPerPage() const
    {
        QList<QStringList> out;
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 0; page < perPage.size(); ++page) {
            QStringList words;
            for (const Word& word : perPage.at(page))
                words << maker()->pageBody(page)->listParagraphs().at(word.first)->listPicwords().at(word.second)
                             ->getAllText()
                             .trimmed();
            out << words;
        }
        return out;
    }
    // Where each page breaks, as the layout keeps it.
    QList<QPair<int, int>> breaks() const
    {
        QList<QPair<int, int>> out;
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        for (int page = 0; page < pages(); ++page)
            out << flow->subdocumentOverflow(maker()->pageBody(page));
        return out;
    }
    // The picwords page `page`'s body holds.
    int picwordsHeld(int page) const
    {
        int held = 0;
        for (const WParagraph* paragraph : maker()->pageBody(page)->listParagraphs())
            if (!paragraph->wordsPending())
                held += int(paragraph->listPicwords().size());
        return held;
    }
    // The document shown in its window, scrolled to the top of page `page`.
    void showAt(int page)
    {
        if (!m_environment->isVisible()) {
            m_environment->resize(1000, 800);
            m_environment->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_environment.get()));
        }
        WDrawableViewport* viewport = m_environment->documentWidget()->viewport();
        QVERIFY(viewport);
        const WPage* sheet = desktop()->page(page);
        QVERIFY(sheet);
        viewport->setScrollY(sheet->geometry().top());
        settle();
    }
    // Every page laid out again from its start, whatever it kept.
    void layOutAllAgain()
    {
        WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
        for (int page = 0; page < pages(); ++page) {
            maker()->wakePage(page);
            flow->clearCleanParagraphList(maker()->pageBody(page));
        }
        flow->requestReconstruct();
        settle();
    }

    // A key that moves the cursor, as the program sends it.
    void key(int code)
    {
        WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
        QVERIFY(region);
        region->inputText(QString(), code);
        settle();
    }

    // The document as saved: its words, readings and formatting.
    QString documentXml() const
    {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("document"));
        document.appendChild(root);
        master()->cmlStore()->toXml(root);
        return document.toString(1);
    }

    // Saves the document under `fileName` in the test's folder and opens
    // it in a new environment, as a person would after closing it. Empty
    // when done, else what went wrong.
    QString saveAndReopen(const QString& fileName)
    {
        WEnvironmentFiles files;
        const QString path = m_tmp.filePath(fileName);
        QString error;
        if (!files.saveDocument(m_environment.get(), path, QStringLiteral("Quillpage"), error))
            return QStringLiteral("not saved: ") + error;
        m_services->stack.clear();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 800);
        if (!files.loadDocument(m_environment.get(), path, error))
            return QStringLiteral("not opened: ") + error;
        return {};
    }

    // The text of the document, paragraphs joined by "|".
    QString text() const
    {
        QStringList paragraphs;
        for (const WParagraph* p : master()->listParagraphs())
            paragraphs << p->getAllText().trimmed();
        return paragraphs.join(QLatin1Char('|'));
    }

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    void init()
    {
        m_services = std::make_unique<PageFlowServices>();
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 800);
        QVERIFY(desktop());
        QCOMPARE(desktop()->viewMode(), int(WDesktop::PageBreakLayout));
        QVERIFY(master());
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
        QTest::newRow("empty paragraphs take room too") << 400 << 0 << 2 << 100;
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

    // Edits that make the text longer or shorter than its pages, undone
    // and redone: the page count follows, the text flows whole, and the
    // cursor is on the page that shows its word.
    void editsAddAndRemovePages_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typing into a page-long document adds page 2") << "type";
        QTest::newRow("deleting text removes the trailing page") << "delete";
        QTest::newRow("undo of the typing step that added a page") << "undo";
        QTest::newRow("a new paragraph at a page's foot") << "return";
    }
    void editsAddAndRemovePages()
    {
        QFETCH(QString, edit);
        // One page nearly full: paragraphs are added until a second page
        // is needed, then the last is taken out again.
        int count = 1;
        setText(count, 10);
        while (pages() == 1 && count < 200)
            setText(++count, 10);
        QCOMPARE(pages(), 2);
        setText(--count, 10);
        QCOMPARE(pages(), 1);
        checkFlow();
        const QString before = text();
        cursorToEnd();
        QCOMPARE(maker()->cursorPage(), 0);

        if (edit == QLatin1String("return")) {
            // Returns at the end until the new empty paragraphs pass the foot.
            int returns = 0;
            while (pages() == 1 && returns < 100) {
                press(QStringLiteral("^"));
                ++returns;
            }
            QCOMPARE(pages(), 2);
            checkFlow();
            QCOMPARE(maker()->cursorPage(), 1);
            return;
        }

        // Words typed at the end until they run onto page 2.
        QString typed;
        int n = 0;
        while (pages() == 1 && n < 300) {
            const QString word = QStringLiteral(" typed%1").arg(n++);
            press(word);
            typed += word;
        }
        QCOMPARE(pages(), 2);
        checkFlow();
        QCOMPARE(text(), before + typed);
        // The text continues on page 2 and the cursor is there, after the
        // last word typed.
        QCOMPARE(maker()->cursorPage(), 1);
        const QList<QList<Word>> perPage = shownPerPage();
        const Word lastWord = perPage.at(1).last();
        QCOMPARE(master()->listParagraphs().at(lastWord.first)->listPicwords().at(lastWord.second)->getAllText().trimmed(),
                 typed.section(QLatin1Char(' '), -1));
        QCOMPARE(maker()->pageShowing(lastWord.first, master()->paragraphLength(lastWord.first)), 1);

        if (edit == QLatin1String("delete")) {
            // Backspacing the typed words from page 2 takes page 2 away.
            int presses = 0;
            while (pages() == 2 && presses < 4000) {
                press(QStringLiteral("<<<<<<<<"));
                presses += 8;
            }
            QCOMPARE(pages(), 1);
            checkFlow();
            QCOMPARE(maker()->cursorPage(), 0);
            // Each Backspace took one character off the end, no more.
            QCOMPARE(text(), (before + typed).chopped(presses).trimmed());
        } else if (edit == QLatin1String("undo")) {
            // Undoing every step puts the text and the single page back;
            // redoing brings page 2 again.
            QUndoStack& stack = m_services->stack;
            while (stack.canUndo()) {
                stack.undo();
                settle();
            }
            QCOMPARE(text(), before);
            QCOMPARE(pages(), 1);
            checkFlow();
            while (stack.canRedo()) {
                stack.redo();
                settle();
            }
            QCOMPARE(text(), before + typed);
            QCOMPARE(pages(), 2);
            checkFlow();
        }
    }

    // The page that shows a word is found, page navigation puts the cursor
    // on a page's first word, and a cursor placed at a word shown on a later
    // page goes to that page.
    void navigationFindsThePageOfAWord()
    {
        setText(6, 30);
        QVERIFY(pages() >= 3);
        checkFlow();
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 0; page < pages(); ++page) {
            for (const Word& word : {perPage.at(page).first(), perPage.at(page).last()}) {
                const WParagraph* paragraph = master()->listParagraphs().at(word.first);
                int character = 0;
                for (int w = 0; w < word.second; ++w)
                    character += WCursorPosition::picwordLength(paragraph->listPicwords().at(w));
                QCOMPARE(maker()->pageShowing(word.first, character), page);
                // The cursor put there in the master goes to the page that
                // shows the word.
                master()->placeCursor(word.first, character);
                QCOMPARE(maker()->cursorPage(), page);
                QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), word.first);
                QCOMPARE(WCursorKeeper::current()->cursorPosition().cursorParaIndex(), character);
            }
            // Going to the page puts the cursor on its first word.
            master()->placeCursor(0, 0);
            QVERIFY(maker()->cursorToPage(page));
            QCOMPARE(maker()->cursorPage(), page);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.picwordIndex()), perPage.at(page).first());
        }
        QVERIFY(!maker()->cursorToPage(pages()));
    }

    // Edits anywhere in a document of many pages: each later page's body
    // makes only the words of its own part of the text, and shows the
    // document's words after paragraphs come and go before, on and after
    // its page; undo brings the text back.
    void pageBodiesMakeOnlyTheirOwnWords_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("as loaded") << "";
        QTest::newRow("Returns at the start of page 1") << "return-first";
        QTest::newRow("a paragraph typed in on page 2") << "return-second";
        QTest::newRow("paragraphs joined on a later page") << "join-later";
        QTest::newRow("the last paragraphs taken away") << "cut-end";
    }
    void pageBodiesMakeOnlyTheirOwnWords()
    {
        QFETCH(QString, edit);
        setText(120, 6);
        QVERIFY(pages() >= 4);
        // Each word is made once, by the page that shows it (the pages'
        // edges apart), not once more by the first page's body.
        int made = 0;
        int shown = 0;
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 0; page < pages(); ++page) {
            for (WParagraph* paragraph : maker()->pageBody(page)->listParagraphs())
                made += paragraph->wordsPending() ? 0 : int(paragraph->listPicwords().size());
            shown += int(perPage.at(page).size());
        }
        QVERIFY2(made < shown + shown / 2, qPrintable(QStringLiteral("%1 picwords made for %2 shown").arg(made).arg(shown)));
        checkOwnWordsOnly(true);
        checkFlow();
        const QString before = text();
        const int paged = pages();
        if (edit == QLatin1String("return-first")) {
            master()->placeCursor(0, 0);
            settle();
            press(QStringLiteral("^^^"));
        } else if (edit == QLatin1String("return-second")) {
            QVERIFY(maker()->cursorToPage(1));
            press(QStringLiteral("new words^"));
            QCOMPARE(maker()->cursorPage(), 1);
        } else if (edit == QLatin1String("join-later")) {
            QVERIFY(maker()->cursorToPage(pages() - 2));
            key(WSubdocument::KeyEnd);
            for (int i = 0; i < 4; ++i) {
                key(WSubdocument::KeyDown);
                key(WSubdocument::KeyHome);
                press(QStringLiteral("<"));
            }
        } else if (edit == QLatin1String("cut-end")) {
            WCml document = master()->cmlStore()->cml();
            for (int i = 0; i < 40; ++i)
                delete document.body().elements().takeAt(document.body().elements().size() - 1);
            master()->cmlStore()->setCml(document);
            settle();
            QVERIFY(pages() < paged);
        }
        checkOwnWordsOnly(true);
        checkFlow();
        if (edit.isEmpty() || edit == QLatin1String("cut-end"))
            return;
        QVERIFY(text() != before);
        QUndoStack& stack = m_services->stack;
        while (stack.canUndo()) {
            stack.undo();
            settle();
        }
        checkOwnWordsOnly(true);
        QCOMPARE(text(), before);
        QCOMPARE(pages(), paged);
        checkFlow();
    }

    // Edits that move the text of every later page (paragraphs added and
    // removed, words typed, a range deleted) made on one page, then undone:
    // every other page shows the document's words from where the page
    // before it breaks, holds only its own paragraphs, and a click on
    // a word of any page finds that word, at its paragraph's number now.
    void pagesShowEditsMadeOnOtherPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::newRow("Returns on page 1") << 0 << "returns";
        QTest::newRow("paragraphs joined on page 1") << 0 << "join";
        QTest::newRow("a line of words typed on page 1") << 0 << "type";
        QTest::newRow("a range over paragraphs deleted on page 1") << 0 << "range";
        QTest::newRow("Returns on a later page") << 2 << "returns";
        QTest::newRow("paragraphs joined on a later page") << 2 << "join";
    }
    void pagesShowEditsMadeOnOtherPages()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        setText(80, 12);
        QVERIFY2(pages() >= 5, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QString before = text();
        const auto checkEveryPage = [this](const char* when) {
            checkFlow();
            checkOwnWordsOnly(true);
            checkWordsKnowTheirPlace();
            if (QTest::currentTestFailed())
                return;
            const QList<QList<Word>> perPage = shownPerPage();
            for (int shown = 0; shown < pages(); ++shown) {
                WSubdocument* body = maker()->pageBody(shown);
                for (const Word& word : {perPage.at(shown).first(), perPage.at(shown).last()}) {
                    const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
                    QVERIFY(!picword->listTexts().isEmpty());
                    const WText* run = picword->listTexts().first();
                    const QPoint middle = run->relativeMatrix(body).map(QPoint(run->width() / 2, run->height() / 2));
                    QVERIFY(body->clicked(middle, Qt::LeftButton, {}));
                    settle();
                    const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
                    QVERIFY2(maker()->cursorPage() == shown && Word(at.paraIndex(), at.picwordIndex()) == word,
                             qPrintable(QStringLiteral("%1: a click on word %2.%3 of page %4 went to %5.%6 on page %7")
                                            .arg(QLatin1String(when)).arg(word.first).arg(word.second).arg(shown + 1)
                                            .arg(at.paraIndex()).arg(at.picwordIndex()).arg(maker()->cursorPage() + 1)));
                    QCOMPARE(maker()->pageShowing(at.paraIndex(), at.cursorParaIndex()), shown);
                }
            }
        };
        // The first paragraph that starts on the page (or page 1's second).
        const QList<QList<Word>> perPage = shownPerPage();
        const int p = firstParagraphStartingOn(perPage, page);
        QVERIFY(p > 0);
        if (edit == QLatin1String("range")) {
            master()->placeCursor(p + 2, 5);
            settle();
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p, 3),
                                                         WCursorPosition(master(), p + 2, 5)));
            press(QStringLiteral("<"));
        } else {
            master()->placeCursor(p, edit == QLatin1String("join") ? 0 : master()->paragraphLength(p) / 2);
            settle();
            QCOMPARE(maker()->cursorPage(), page);
            press(edit == QLatin1String("join")    ? QStringLiteral("<<")
                  : edit == QLatin1String("type") ? QStringLiteral("some words typed in here to move the text on ")
                                                  : QStringLiteral("^^^"));
        }
        const QString after = text();
        QVERIFY(after != before);
        checkEveryPage("after the edit");
        QUndoStack& stack = m_services->stack;
        while (stack.canUndo()) {
            stack.undo();
            settle();
        }
        QCOMPARE(text(), before);
        checkEveryPage("after its undo");
    }

    // The cursor and deletions at a page's first word reach the paragraph
    // before it on the page before, as in a document of one page.
    void cursorCrossesPageEdges_data()
    {
        QTest::addColumn<QString>("move");
        QTest::newRow("Left from a page's first word") << "left";
        QTest::newRow("Right from the last word of the page before") << "right";
        QTest::newRow("Backspace at a page's first word joins paragraphs") << "backspace";
        QTest::newRow("Ctrl+End from a later page goes to the text's end") << "ctrl-end";
    }
    void cursorCrossesPageEdges()
    {
        QFETCH(QString, move);
        setText(120, 6);
        const int page = pageStartingAParagraph();
        QVERIFY2(page > 0, "no page starts with a paragraph");
        const Word first = shownPerPage().at(page).first();
        const int p = first.first;
        const int before = master()->paragraphLength(p - 1);
        const QString text = this->text();
        if (move == QLatin1String("right")) {
            master()->placeCursor(p - 1, before);
            settle();
            QCOMPARE(maker()->cursorPage(), page - 1);
            key(WSubdocument::KeyRight);
            QCOMPARE(maker()->cursorPage(), page);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(p, 0));
            return;
        }
        master()->placeCursor(p, 0);
        settle();
        QCOMPARE(maker()->cursorPage(), page);
        if (move == QLatin1String("left")) {
            key(WSubdocument::KeyLeft);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(p - 1, before));
            QCOMPARE(maker()->cursorPage(), maker()->pageShowing(p - 1, before));
        } else if (move == QLatin1String("backspace")) {
            press(QStringLiteral("<"));
            QStringList paragraphs = text.split(QLatin1Char('|'));
            // The last word before and the first word after the break
            // become one, as anywhere in a text.
            paragraphs[p - 1] += paragraphs.takeAt(p);
            QCOMPARE(this->text(), paragraphs.join(QLatin1Char('|')));
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(at.paraIndex(), p - 1);
            checkFlow();
            checkOwnWordsOnly();
        } else {
            WCursorKeeper::current()->cursorSubdocument()->processCursorEnd(WDrawable::CtrlPressed);
            settle();
            const int last = int(master()->listParagraphs().size()) - 1;
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(last, master()->paragraphLength(last)));
            QCOMPARE(maker()->cursorPage(), pages() - 1);
        }
    }

    // A highlight drawn over a page's edge keeps its anchor on the page it
    // started from. Deleting or typing over it takes exactly its text from
    // both pages, as one undo step that gives the document back exactly;
    // a copy of it holds the text of both pages.
    void selectionCrossesPageEdges_data()
    {
        QTest::addColumn<bool>("fromPageBefore");
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("then");
        const int right = WSubdocument::KeyRight;
        const int left = WSubdocument::KeyLeft;
        const int down = WSubdocument::KeyDown;
        QTest::newRow("Shift+Right onto the next page, Backspace") << true << right << 5 << "backspace";
        QTest::newRow("Shift+Left onto the page before, Backspace") << false << left << 5 << "backspace";
        QTest::newRow("Shift+Down onto the next page, Delete") << true << down << 1 << "delete";
        QTest::newRow("Shift+Right far into the next page, Backspace") << true << right << 12 << "backspace";
        QTest::newRow("Shift+Left between two later pages, Backspace") << false << left << 5 << "later";
        QTest::newRow("typing over a highlight on two pages") << true << right << 5 << "type";
        QTest::newRow("copying a highlight on two pages") << false << left << 9 << "copy";
        QTest::newRow("a colour for a highlight on two pages") << true << right << 5 << "format";
    }
    void selectionCrossesPageEdges()
    {
        QFETCH(bool, fromPageBefore);
        QFETCH(int, move);
        QFETCH(int, presses);
        QFETCH(QString, then);
        setText(120, 6);
        int page = pageStartingAParagraph();
        QVERIFY2(page > 0, "no page starts with a paragraph");
        if (then == QLatin1String("later")) {
            // An edge between two pages neither of which is the first.
            then = QStringLiteral("backspace");
            const QList<QList<Word>> perPage = shownPerPage();
            for (page = 2; page < perPage.size() && perPage.at(page).first().second != 0; ++page) {
            }
            QVERIFY2(page < perPage.size(), "no later page starts with a paragraph");
        }
        const int p = shownPerPage().at(page).first().first;
        const WCursorPosition anchor(master(), fromPageBefore ? p - 1 : p,
                                     fromPageBefore ? master()->paragraphLength(p - 1) - 2 : 2);
        master()->placeCursor(anchor.paraIndex(), anchor.cursorParaIndex());
        settle();
        QCOMPARE(maker()->cursorPage(), fromPageBefore ? page - 1 : page);
        m_services->shift = true;
        for (int i = 0; i < presses; ++i)
            key(move);
        m_services->shift = false;
        QCOMPARE(maker()->cursorPage(), fromPageBefore ? page : page - 1);

        // The highlight runs from the anchor to the cursor, over the edge.
        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        const WDocumentRange highlight = master()->synchroniser()->documentRange().normalised();
        QVERIFY(highlight.isValid());
        const WCursorPosition from = highlight.start();
        const WCursorPosition to = highlight.end();
        QCOMPARE(Word(fromPageBefore ? from.paraIndex() : to.paraIndex(),
                      fromPageBefore ? from.cursorParaIndex() : to.cursorParaIndex()),
                 Word(anchor.paraIndex(), anchor.cursorParaIndex()));
        QCOMPARE(Word(fromPageBefore ? to.paraIndex() : from.paraIndex(),
                      fromPageBefore ? to.cursorParaIndex() : from.cursorParaIndex()),
                 Word(cursor.paraIndex(), cursor.cursorParaIndex()));
        QVERIFY(from.paraIndex() == p - 1 && to.paraIndex() == p);
        // Every page shows its part of it: the last word of the page
        // before, the first of the page.
        const auto highlightedRun = [this, page](int shown) -> WText* {
            WSubdocument* body = maker()->pageBody(shown);
            const Word word = shown == page ? shownPerPage().at(shown).first() : shownPerPage().at(shown).last();
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            return shown == page ? picword->listTexts().value(0) : picword->listTexts().value(picword->listTexts().size() - 1);
        };
        for (int shown : {page - 1, page}) {
            WText* run = highlightedRun(shown);
            QVERIFY(run);
            QVERIFY2(maker()->pageBody(shown)->isTextInHighlight(run), qPrintable(QStringLiteral("page %1").arg(shown + 1)));
        }

        QStringList paragraphs;
        for (const WParagraph* paragraph : master()->listParagraphs())
            paragraphs << paragraph->getAllText();
        const QString cut = paragraphs.at(p - 1).mid(from.cursorParaIndex()) + paragraphs.at(p).left(to.cursorParaIndex());
        const QString typed = then == QLatin1String("type") ? QStringLiteral("x") : QString();
        paragraphs[p - 1] = paragraphs.at(p - 1).left(from.cursorParaIndex()) + typed
                            + paragraphs.takeAt(p).mid(to.cursorParaIndex());
        for (QString& paragraph : paragraphs)
            paragraph = paragraph.trimmed();

        if (then == QLatin1String("copy")) {
            WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
            QVERIFY(region->copy());
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            QVERIFY(data);
            static const QRegularExpression space(QStringLiteral("\\s"));
            QCOMPARE(data->text().remove(space), QString(cut).remove(space));
            return;
        }
        const QString xml = documentXml();
        const QString text = this->text();
        const int steps = m_services->stack.index();
        if (then == QLatin1String("format")) {
            // A colour: the words stay where they are.
            WSubdocument::FontChange change;
            change.colour = QColor(200, 0, 0);
            QVERIFY(highlightedRun(page)->getFormatting().colour != change.colour);
            WCursorKeeper::current()->cursorSubdocument()->changeFormatting(change);
            settle();
            QCOMPARE(m_services->stack.index(), steps + 1);
            for (int shown : {page - 1, page})
                QVERIFY2(highlightedRun(shown)->getFormatting().colour == change.colour,
                         qPrintable(QStringLiteral("page %1").arg(shown + 1)));
            QCOMPARE(this->text(), text);
            m_services->stack.undo();
            settle();
            QCOMPARE(documentXml(), xml);
            return;
        }
        if (then == QLatin1String("type"))
            press(typed);
        else
            key(then == QLatin1String("delete") ? WSubdocument::KeyDelete : WSubdocument::KeyBackspace);
        QCOMPARE(this->text(), paragraphs.join(QLatin1Char('|')));
        QCOMPARE(m_services->stack.index(), steps + 1);
        const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()),
                 Word(from.paraIndex(), from.cursorParaIndex() + int(typed.size())));
        QCOMPARE(maker()->cursorPage(), maker()->pageShowing(at.paraIndex(), at.cursorParaIndex()));
        checkFlow();
        checkOwnWordsOnly();

        m_services->stack.undo();
        settle();
        QCOMPARE(this->text(), text);
        QCOMPARE(documentXml(), xml);
        checkFlow();
    }

    // A mouse drag from a word of one page onto the next page (or back)
    // is one highlight from where the button went down to the pointer: the
    // page where it began hands it to the page under the pointer, as a
    // selection made with the keys is handed on. Both pages paint their
    // part, the cursor ends on the page under the pointer, and the
    // highlight is copied whole.
    void mouseDragCrossesPageEdges_data()
    {
        QTest::addColumn<bool>("forwards");
        QTest::newRow("down onto the next page") << true;
        QTest::newRow("up onto the page before") << false;
    }
    void mouseDragCrossesPageEdges()
    {
        QFETCH(bool, forwards);
        // Shown, so that the pages are laid out on the screen as a person
        // sees them.
        m_environment->resize(1000, 3000);
        m_environment->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_environment.get()));
        setText(120, 6);
        const int page = pageStartingAParagraph();
        QVERIFY2(page > 0, "no page starts with a paragraph");
        const Word before = shownPerPage().at(page - 1).last();
        const Word after = shownPerPage().at(page).first();
        QCOMPARE(after.first, before.first + 1);
        // The middle of a word's text on a page, in the widget's coordinates.
        const auto middleOf = [this](int onPage, const Word& word) {
            WSubdocument* body = maker()->pageBody(onPage);
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            const WText* run = picword->listTexts().value(0);
            return run ? run->widgetMatrix().map(QPoint(run->width() / 2, run->height() / 2)) : QPoint(-1, -1);
        };
        QPoint from = middleOf(page - 1, before);
        QPoint to = middleOf(page, after);
        if (!forwards)
            std::swap(from, to);
        WDrawableWidget* widget = m_environment->documentWidget();
        QVERIFY(widget);
        const auto mouse = [widget](QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                                    Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &event);
        };
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        const WCursorPosition pressed = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(maker()->cursorPage(), forwards ? page - 1 : page);
        for (int step = 1; step <= 4; ++step)
            mouse(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        settle();

        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        QCOMPARE(maker()->cursorPage(), forwards ? page : page - 1);
        QCOMPARE(cursor.paraIndex(), forwards ? after.first : before.first);
        const WDocumentRange highlight = master()->synchroniser()->documentRange().normalised();
        QVERIFY(highlight.isValid());
        const WCursorPosition anchor = forwards ? highlight.start() : highlight.end();
        const WCursorPosition far = forwards ? highlight.end() : highlight.start();
        QCOMPARE(Word(anchor.paraIndex(), anchor.cursorParaIndex()), Word(pressed.paraIndex(), pressed.cursorParaIndex()));
        QCOMPARE(Word(far.paraIndex(), far.cursorParaIndex()), Word(cursor.paraIndex(), cursor.cursorParaIndex()));
        QCOMPARE(highlight.start().paraIndex(), before.first);
        QCOMPARE(highlight.end().paraIndex(), after.first);
        // Each page paints its part: the last word of the page before, the
        // first of the page.
        for (int shown : {page - 1, page}) {
            WSubdocument* body = maker()->pageBody(shown);
            const Word word = shown == page ? after : before;
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            QVERIFY(!picword->listTexts().isEmpty());
            QVERIFY2(body->isTextInHighlight(picword->listTexts().first()),
                     qPrintable(QStringLiteral("page %1").arg(shown + 1)));
        }
        // Copied, it is the text from the anchor over the edge to the cursor.
        QStringList paragraphs;
        for (const WParagraph* paragraph : master()->listParagraphs())
            paragraphs << paragraph->getAllText();
        const QString expected = paragraphs.at(before.first).mid(highlight.start().cursorParaIndex())
                                 + paragraphs.at(after.first).left(highlight.end().cursorParaIndex());
        QVERIFY(WCursorKeeper::current()->cursorSubdocument()->copy());
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        static const QRegularExpression space(QStringLiteral("\\s"));
        QCOMPARE(data->text().remove(space), QString(expected).remove(space));
        QVERIFY(!expected.trimmed().isEmpty());
    }

    // A click on a later page puts the cursor at the word shown under it,
    // on that page; a click under the page's text, at its last line.
    void clicksFindTheWordsOfTheirPage()
    {
        setText(120, 6);
        QVERIFY(pages() >= 3);
        const QList<QList<Word>> perPage = shownPerPage();
        for (int page = 1; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            for (const Word& word : {perPage.at(page).first(), perPage.at(page).at(perPage.at(page).size() / 2),
                                     perPage.at(page).last()}) {
                const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
                QVERIFY(!picword->listTexts().isEmpty());
                const WText* run = picword->listTexts().first();
                const QPoint middle = run->relativeMatrix(body).map(QPoint(run->width() / 2, run->height() / 2));
                QVERIFY(body->clicked(middle, Qt::LeftButton, {}));
                const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
                QCOMPARE(maker()->cursorPage(), page);
                QCOMPARE(Word(at.paraIndex(), at.picwordIndex()), word);
            }
            const QPoint below(body->width() / 2, body->height() - 2);
            QVERIFY(body->clicked(below, Qt::LeftButton, {}));
            QCOMPARE(maker()->cursorPage(), page);
            QCOMPARE(WCursorKeeper::current()->cursorPosition().paraIndex(), perPage.at(page).last().first);
        }
    }

    // A document of three pages saved and opened again: its text is whole
    // and in order, and it runs over the same pages.
    void savedAndLoadedKeepsItsPages()
    {
        setText(6, 30);
        const int saved = pages();
        QVERIFY(saved >= 3);
        const QString before = text();
        const QString reopened = saveAndReopen(QStringLiteral("three-pages.doc"));
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
        QVERIFY(maker());
        settle();
        QCOMPARE(text(), before);
        QCOMPARE(pages(), saved);
        checkFlow();
    }

    // A document of several pages opened and used at once, before its later
    // pages are laid out: the words are those saved, a key typed into a
    // paragraph of the first page (whose words are not made yet) goes
    // where the cursor is, undo gives the document back as opened, and it
    // saves again as it was read.
    void anOpenedDocumentTakesAKeyAtOnce_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("character");
        QTest::newRow("the first paragraph") << 0 << 0;
        QTest::newRow("inside a word of the second") << 1 << 7;
        QTest::newRow("the end of the last") << -1 << -1;
    }
    void anOpenedDocumentTakesAKeyAtOnce()
    {
        QFETCH(int, paragraph);
        QFETCH(int, character);
        setText(12, 40);
        QVERIFY2(pages() >= 3, qPrintable(QString::number(pages())));
        const QString words = text();
        const QString xml = documentXml();
        const QByteArray section = master()->cmlStore()->sectionXml();
        const QString reopened = saveAndReopen(QStringLiteral("at-once.doc"));
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
        QCOMPARE(documentXml(), xml);
        QCOMPARE(master()->cmlStore()->sectionXml(), section);
        QCOMPARE(master()->listParagraphs().size(), 12);
        if (paragraph < 0) {
            paragraph = 11;
            character = master()->paragraphLength(paragraph);
        }
        master()->placeCursor(paragraph, character);
        WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
        QVERIFY(region);
        region->inputText(QStringLiteral("q"), 'q');
        settle();
        QStringList expected = words.split(QLatin1Char('|'));
        expected[paragraph].insert(character, QLatin1Char('q'));
        QCOMPARE(text(), expected.join(QLatin1Char('|')));
        checkFlow();
        checkWordsKnowTheirPlace();

        QVERIFY(m_services->stack.canUndo());
        m_services->stack.undo();
        settle();
        QCOMPARE(text(), words);
        QCOMPARE(documentXml(), xml);
        QCOMPARE(master()->cmlStore()->sectionXml(), section);
        checkFlow();
    }

    // A document of several pages is whole as soon as it is opened, before
    // its later pages are laid out (the keys of their paragraphs are made
    // afterwards, a few at a time): saved at once it saves every paragraph,
    // Ctrl+End reaches the true end, a Return on the first page splits its
    // paragraph and undoes exactly, and once the pages are laid out a key in
    // a later paragraph goes where the cursor is.
    void anOpenedDocumentIsWholeAtOnce_data()
    {
        QTest::addColumn<QString>("use");
        QTest::newRow("saved at once") << "save";
        QTest::newRow("Ctrl+End at once") << "ctrl-end";
        QTest::newRow("a Return on the first page at once") << "return";
        QTest::newRow("a key in a later paragraph once laid out") << "later-key";
    }
    void anOpenedDocumentIsWholeAtOnce()
    {
        QFETCH(QString, use);
        setText(12, 40);
        QVERIFY2(pages() >= 3, qPrintable(QString::number(pages())));
        const QString words = text();
        const QString xml = documentXml();
        const QByteArray section = master()->cmlStore()->sectionXml();
        const QString reopened = saveAndReopen(QStringLiteral("whole-at-once.doc"));
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));

        if (use == QLatin1String("save")) {
            const QString again = saveAndReopen(QStringLiteral("saved-at-once.doc"));
            QVERIFY2(again.isEmpty(), qPrintable(again));
            settle();
            QCOMPARE(master()->cmlStore()->sectionXml(), section);
            QCOMPARE(text(), words);
        } else if (use == QLatin1String("ctrl-end")) {
            master()->placeCursor(0, 0);
            WCursorKeeper::current()->cursorSubdocument()->processCursorEnd(WDrawable::CtrlPressed);
            const int last = int(master()->listParagraphs().size()) - 1;
            QCOMPARE(last, 11);
            const WCursorPosition& at = WCursorKeeper::current()->cursorPosition();
            QCOMPARE(Word(at.paraIndex(), at.cursorParaIndex()), Word(last, master()->paragraphLength(last)));
            settle();
            QCOMPARE(maker()->cursorPage(), pages() - 1);
        } else if (use == QLatin1String("return")) {
            master()->placeCursor(0, 7);
            WCursorKeeper::current()->cursorSubdocument()->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
            settle();
            QStringList expected = words.split(QLatin1Char('|'));
            const QString first = expected.at(0);
            expected[0] = first.left(7).trimmed();
            expected.insert(1, first.mid(7).trimmed());
            QCOMPARE(text(), expected.join(QLatin1Char('|')));
            checkFlow();
            checkWordsKnowTheirPlace();
            QVERIFY(m_services->stack.canUndo());
            m_services->stack.undo();
            settle();
            QCOMPARE(text(), words);
            QCOMPARE(documentXml(), xml);
            checkFlow();
        } else {
            settle();
            const int paragraph = 10;
            master()->placeCursor(paragraph, 7);
            WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
            QVERIFY(region);
            region->inputText(QStringLiteral("q"), 'q');
            settle();
            QStringList expected = words.split(QLatin1Char('|'));
            expected[paragraph].insert(7, QLatin1Char('q'));
            QCOMPARE(text(), expected.join(QLatin1Char('|')));
            checkFlow();
            checkWordsKnowTheirPlace();
        }
    }

    // What each page shows: each word with how many symbols it shows.
    QList<QStringList> symbolsPerPage() const
    {
        QList<QStringList> out;
        for (int page = 0; page < pages(); ++page) {
            QStringList shown;
            if (WSubdocument* body = maker()->pageBody(page))
                for (const WParagraph* p : body->listParagraphs())
                    if (p->visible())
                        for (const QPointer<WPicword>& w : p->listPicwords())
                            if (w && w->visible())
                                shown << QStringLiteral("%1:%2").arg(w->getAllText().trimmed()).arg(w->listSymbols().size());
            out.append(shown);
        }
        return out;
    }

    // A document of several pages whose words show symbols, saved and
    // opened: every page shows its words with the symbols they showed, the
    // later pages' too (their symbols come back while their words wait to
    // be made).
    void anOpenedDocumentShowsItsSymbolsOnEveryPage()
    {
        WStoreFixture symboliser;
        QString why;
        if (!symboliser.install(why))
            QSKIP(qPrintable(why));
        const QStringList words = QStringLiteral("the cat sat on a big red house and the dog ran home").split(QLatin1Char(' '));
        WCml document;
        for (int p = 0; p < 10; ++p) {
            WCmlCS sentence;
            for (int w = 0; w < 40; ++w) {
                auto* map = new WCmlCMap;
                map->setText(words.at((p + w) % words.size()));
                sentence.elements().append(map);
            }
            WCmlCP paragraph;
            paragraph.sentences().append(sentence);
            document.body().elements().append(new WCmlCP(paragraph));
        }
        WDocumentCmlStore* store = master()->cmlStore();
        store->setCml(document);
        master()->syncWithStore();
        for (int p = 0; p < 10; ++p)
            store->symboliseParagraph(store->rootIndex().getChild(p));
        QVERIFY(settleSymbolisation(*store));
        settle();
        QVERIFY2(pages() >= 3, qPrintable(QString::number(pages())));
        const QList<QStringList> before = symbolsPerPage();
        QVERIFY2(before.last().join(QLatin1Char(' ')).contains(QRegularExpression(QStringLiteral(":[1-9]"))),
                 qPrintable(before.last().join(QLatin1Char(' '))));

        const QString reopened = saveAndReopen(QStringLiteral("with-symbols.doc"));
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
        QVERIFY(settleSymbolisation(*master()->cmlStore()));
        settle();
        QCOMPARE(symbolsPerPage(), before);
    }

    // New margins from the page setup reach every page's body: each body
    // fills its page inside the margins, the text is laid out again within
    // it (onto more pages when the room shrinks), and the old margins bring
    // the old pages back.
    void marginsReachThePageBodies_data()
    {
        QTest::addColumn<QString>("side");
        QTest::newRow("a wider left margin") << "left";
        QTest::newRow("a wider right margin") << "right";
        QTest::newRow("a taller top margin") << "top";
        QTest::newRow("a taller bottom margin") << "bottom";
    }
    void marginsReachThePageBodies()
    {
        QFETCH(QString, side);
        setText(6, 30);
        const int paged = pages();
        QVERIFY(paged >= 3);
        const QRect before = desktop()->margins();
        const auto setMargin = [this, &side](int value) {
            if (side == QLatin1String("left"))
                desktop()->setLeftMargin(value);
            else if (side == QLatin1String("right"))
                desktop()->setRightMargin(value);
            else if (side == QLatin1String("top"))
                desktop()->setTopMargin(value);
            else
                desktop()->setBottomMargin(value);
        };
        const int old = side == QLatin1String("left") ? before.left()
                        : side == QLatin1String("right") ? before.right()
                        : side == QLatin1String("top") ? before.top() : before.bottom();
        setMargin(old + 700);
        settle();
        QVERIFY2(pages() > paged, qPrintable(QStringLiteral("%1 pages, %2 before").arg(pages()).arg(paged)));
        for (int page = 0; page < pages(); ++page) {
            WSubdocument* body = maker()->pageBody(page);
            QVERIFY(body);
            QCOMPARE(body->geometry(), desktop()->page(page)->marginRect());
            QCOMPARE(body->availableHeight(), desktop()->page(page)->marginRect().height());
        }
        checkFlow();
        setMargin(old);
        settle();
        QCOMPARE(pages(), paged);
        QCOMPARE(master()->geometry(), desktop()->page(0)->marginRect());
        checkFlow();
    }

    // Continuous layout has one page as high as the text; page-break
    // layout breaks it into pages again.
    void continuousLayoutHasOnePage()
    {
        setText(6, 30);
        const int paged = pages();
        QVERIFY(paged >= 3);
        maker()->cursorToPage(paged - 1);
        desktop()->setViewMode(WDesktop::ContinuousLayout);
        settle();
        QCOMPARE(pages(), 1);
        QCOMPARE(master()->displayMode(), int(WAbstractSubdocument::DocumentDisplay));
        // Every paragraph shows, and the page holds all of them.
        for (const WParagraph* p : master()->listParagraphs())
            QVERIFY(p->visible());
        const WParagraph* last = master()->listParagraphs().last();
        QVERIFY(desktop()->page(0)->height() >= last->geometry().bottom() + desktop()->page(0)->marginRect().top());
        // The cursor that was on the last page is in the one body.
        QCOMPARE(WCursorKeeper::current()->cursorSubdocument(), master());

        desktop()->setViewMode(WDesktop::PageBreakLayout);
        settle();
        QCOMPARE(pages(), paged);
        QCOMPARE(desktop()->page(0)->height(), desktop()->paperSize().height());
        checkFlow();
    }

    // Edits that add or remove paragraphs, made on page 1 and on a later
    // page, then undone and redone: each region (the first page's and every
    // later page's body) shows each word it has made at the word's own
    // place in the document, the paragraphs after the edit too (their words
    // stay, and only learn their new place).
    void wordsKnowTheirPlaceAfterParagraphsComeAndGo_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::newRow("Return on page 1") << 0 << "return";
        QTest::newRow("Return on a later page") << 2 << "return";
        QTest::newRow("three Returns on a later page") << 2 << "returns";
        QTest::newRow("joining paragraphs on page 1") << 0 << "join";
        QTest::newRow("joining paragraphs on a later page") << 2 << "join";
        QTest::newRow("a range over two pages") << 1 << "range";
    }
    void wordsKnowTheirPlaceAfterParagraphsComeAndGo()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        setText(80, 12);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QString before = text();
        // The first paragraph that starts on the page (or page 1's second).
        const QList<QList<Word>> perPage = shownPerPage();
        const int p = firstParagraphStartingOn(perPage, page);
        QVERIFY(p > 0);
        if (edit == QLatin1String("range")) {
            const int last = perPage.at(page + 2).first().first;
            master()->placeCursor(last, 5);
            settle();
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p, 12),
                                                         WCursorPosition(master(), last, 5)));
            press(QStringLiteral("<"));
        } else {
            master()->placeCursor(p, edit == QLatin1String("join") ? 0 : master()->paragraphLength(p) / 2);
            settle();
            QCOMPARE(maker()->cursorPage(), page);
            press(edit == QLatin1String("join") ? QStringLiteral("<")
                  : edit == QLatin1String("returns") ? QStringLiteral("^^^") : QStringLiteral("^"));
        }
        const QString after = text();
        QVERIFY(after != before);
        checkWordsKnowTheirPlace();
        if (QTest::currentTestFailed())
            return;
        checkFlow();
        QUndoStack& stack = m_services->stack;
        while (stack.canUndo()) {
            stack.undo();
            settle();
            checkWordsKnowTheirPlace();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(text(), before);
        checkFlow();
        while (stack.canRedo()) {
            stack.redo();
            settle();
            checkWordsKnowTheirPlace();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(text(), after);
        checkFlow();
    }

    // A Return, a Backspace joining paragraphs and a range deletion move
    // the words they leave whole into the paragraph they make: in the first
    // page's body and in the body of the page that shows them, the picwords
    // of those words are the ones that showed them before, not made again
    // (making them again for a long paragraph cost more than the rest of
    // the edit). The words all take their new place. The first page's body
    // holds no words of a later page's paragraphs (but the cursor's): it
    // makes none for the paragraph the edit makes there.
    void editsMoveTheWordsTheyKeep_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("edit");
        QTest::newRow("Return on page 1") << 0 << "return";
        QTest::newRow("Return on a later page") << 2 << "return";
        QTest::newRow("joining paragraphs on a later page") << 2 << "join";
        QTest::newRow("a range over two pages") << 1 << "range";
    }
    void editsMoveTheWordsTheyKeep()
    {
        QFETCH(int, page);
        QFETCH(QString, edit);
        setText(80, 12);
        QVERIFY2(pages() >= 4, qPrintable(QString::number(pages())));
        const QList<QList<Word>> perPage = shownPerPage();
        const int p = firstParagraphStartingOn(perPage, page);
        QVERIFY(p > 0);
        // The paragraph whose words move, and where the edit's cursor goes.
        const int moving = edit == QLatin1String("range") ? perPage.at(page + 2).first().first : p;
        // Each body's picwords of the moving paragraph, by their text (every
        // word's text is its own: "p3w7 ").
        const auto picwordsOf = [&](WSubdocument* body, int paragraph) {
            QHash<QString, QPointer<WPicword>> out;
            if (body && paragraph < body->listParagraphs().size())
                for (const QPointer<WPicword>& w : body->listParagraphs().at(paragraph)->listPicwords())
                    if (w)
                        out.insert(w->getAllText(), w);
            return out;
        };
        WSubdocument* showing = maker()->pageBody(edit == QLatin1String("range") ? page + 2 : page);
        // Looked at only where the first page's body shows them (a look
        // would make them).
        const bool masterShows = page == 0 && edit != QLatin1String("range");
        const QHash<QString, QPointer<WPicword>> inMaster = masterShows ? picwordsOf(master(), moving)
                                                                        : QHash<QString, QPointer<WPicword>>();
        const QHash<QString, QPointer<WPicword>> onPage = picwordsOf(showing, moving);
        int made = 0;
        if (edit == QLatin1String("range")) {
            master()->placeCursor(moving, 5);
            settle();
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), p, 12),
                                                         WCursorPosition(master(), moving, 5)));
            press(QStringLiteral("<"));
            made = p;
        } else if (edit == QLatin1String("join")) {
            master()->placeCursor(p, 0);
            settle();
            press(QStringLiteral("<"));
            made = p - 1;
        } else {
            master()->placeCursor(p, master()->paragraphLength(p) / 2);
            settle();
            press(QStringLiteral("^"));
            made = p + 1;
        }
        checkFlow();
        checkWordsKnowTheirPlace();
        // Every word of the paragraph made that showed before in that body
        // is shown by the same picword; most of the paragraph's words are.
        const auto checkKept = [&](WSubdocument* body, const QHash<QString, QPointer<WPicword>>& before,
                                   const char* which) {
            int kept = 0;
            int words = 0;
            for (const QPointer<WPicword>& w : body->listParagraphs().at(made)->listPicwords()) {
                if (!w || !before.contains(w->getAllText()))
                    continue;
                ++words;
                kept += before.value(w->getAllText()) == w ? 1 : 0;
            }
            QVERIFY2(words >= 3 && kept == words, qPrintable(QStringLiteral("%1: %2 of %3 words moved")
                                                                 .arg(QLatin1String(which)).arg(kept).arg(words)));
        };
        if (masterShows) {
            checkKept(master(), inMaster, "first page's body");
        } else {
            checkOwnWordsOnly(true);
        }
        if (showing != master() && edit != QLatin1String("range"))
            checkKept(showing, onPage, "the page's body");
        m_services->stack.undo();
        settle();
        checkFlow();
        checkWordsKnowTheirPlace();
    }

    // Deleting the text of whole pages takes those pages away: the page
    // after them keeps its body and its layout (the later pages are not all
    // laid out again with the text of the page two on), and the undo
    // brings the pages and their text back.
    void aDeletedRangeOfWholePagesTakesItsPagesAway()
    {
        setText(80, 12);
        QVERIFY2(pages() >= 6, qPrintable(QString::number(pages())));
        m_services->stack.clear();
        const QString before = text();
        // Pages whose text starts with a paragraph, one of them at least
        // two pages after another.
        const QList<QList<Word>> perPage = shownPerPage();
        int from = -1;
        int to = -1;
        for (int page = 1; page < perPage.size() && to < 0; ++page) {
            if (perPage.at(page).isEmpty() || perPage.at(page).first().second != 0)
                continue;
            if (from < 0)
                from = page;
            else if (page >= from + 2)
                to = page;
        }
        QVERIFY2(from > 0 && to > 0, "no pages starting with a paragraph");
        const int pagesBefore = pages();
        QPointer<WSubdocument> kept = maker()->pageBody(to);
        QPointer<WSubdocument> last = maker()->pageBody(pagesBefore - 1);
        // From the end of the paragraph before the first page to the end of
        // the last paragraph before the page kept.
        const int first = perPage.at(from).first().first - 1;
        const int end = perPage.at(to).first().first - 1;
        master()->placeCursor(end, master()->paragraphLength(end));
        settle();
        master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), first, master()->paragraphLength(first)),
                                                     WCursorPosition(master(), end, master()->paragraphLength(end))));
        press(QStringLiteral("<"));
        const QString after = text();
        QCOMPARE(pages(), pagesBefore - (to - from));
        QVERIFY(kept && last);
        QCOMPARE(maker()->pageBody(from), kept.data());
        QCOMPARE(maker()->pageBody(pages() - 1), last.data());
        checkFlow();
        checkWordsKnowTheirPlace();
        m_services->stack.undo();
        settle();
        QCOMPARE(text(), before);
        QCOMPARE(pages(), pagesBefore);
        checkFlow();
        m_services->stack.redo();
        settle();
        QCOMPARE(text(), after);
        checkFlow();
    }

    // The random mix of every kind of edit (see WRandomEditor) on a
    // document of several pages, its keys going to the body of the page
    // that shows the cursor, the pages made and removed after each step:
    // every step undoes and redoes exactly, and the text still flows whole
    // over its pages at the end.
    void randomEditsUndoAndRedoExactlyOnPages_data()
    {
        QTest::addColumn<quint32>("seed");
        // Opened: the document is saved and opened again, and the edits
        // start before its later pages are laid out.
        QTest::addColumn<bool>("opened");
        QTest::newRow("one mix") << quint32(20261216) << false;
        QTest::newRow("another mix") << quint32(52) << false;
        QTest::newRow("a third mix") << quint32(1556) << false;
        QTest::newRow("a fourth mix") << quint32(7) << false;
        QTest::newRow("a mix on a document just opened") << quint32(67) << true;
    }
    void randomEditsUndoAndRedoExactlyOnPages()
    {
        QFETCH(quint32, seed);
        QFETCH(bool, opened);
        // The formatting edits change the settings of new text; the next
        // test starts from the ones this one found.
        const WCreateDetails details = WCreateDetails::current();
        const auto restore = qScopeGuard([details] { WCreateDetails::current() = details; });
        setText(4, 15);
        QVERIFY2(pages() >= 2, qPrintable(QString::number(pages())));
        if (opened) {
            const QString reopened = saveAndReopen(QStringLiteral("random-opened.doc"));
            QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
        }
        m_services->stack.clear();
        int length = 0;
        for (int p = 0; p < master()->listParagraphs().size(); ++p)
            length += master()->paragraphLength(p) + 1;
        // The edits reach the later pages, not only the first.
        int furthest = 0;
        WRandomEditor editor(*master(), m_services->stack, length + 60, [&] {
            settle();
            furthest = qMax(furthest, maker()->cursorPage());
        });
        editor.run(seed, 1000, false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(furthest >= 1, "no edit was made on a page after the first");
        checkFlow();
    }

    // Pages far from the screen hold no words, keep their places and the
    // page count, and show the same words again when scrolled to.
    void farPagesDropTheirWordsUntilScrolledTo()
    {
        setText(40, 40);
        const int paged = pages();
        QVERIFY2(paged >= 8, qPrintable(QString::number(paged)));
        // Not shown, the view keeps every page's words.
        const QList<QStringList> before = textPerPage();
        const QList<QPair<int, int>> broke = breaks();
        for (int page = 1; page < paged; ++page)
            QVERIFY(!maker()->pageBody(page)->wordsDropped());

        showAt(0);
        QCOMPARE(pages(), paged);
        QCOMPARE(breaks(), broke);
        QVERIFY(!maker()->pageBody(1)->wordsDropped());
        for (int page = 1 + 2 * WPageMaker::kPagesKeptAround; page < paged; ++page) {
            QVERIFY2(maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
            QCOMPARE(picwordsHeld(page), 0);
        }

        // Scrolled to the last page: it shows its words as it did, and the
        // first pages let theirs go.
        showAt(paged - 1);
        QCOMPARE(pages(), paged);
        QVERIFY(!maker()->pageBody(paged - 1)->wordsDropped());
        QVERIFY(picwordsHeld(paged - 1) > 0);
        // (The cursor stays on page 1, which keeps the pages next to it.)
        for (int page = 1 + WPageMaker::kPagesKeptAround; page < paged - 1 - 2 * WPageMaker::kPagesKeptAround; ++page)
            QVERIFY2(maker()->pageBody(page)->wordsDropped(), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        QCOMPARE(breaks(), broke);
        QCOMPARE(textPerPage(), before);
        checkFlow();
    }

    // Edits while far pages hold no words: the pages break as a layout of
    // every page from the start breaks them, and each shows the document's
    // words when it makes them again.
    void editsReachPagesThatDroppedTheirWords_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typing on page 1") << "type";
        QTest::newRow("Return on page 1 moves every later page") << "return";
        QTest::newRow("Backspace joining two paragraphs on page 1") << "join";
        QTest::newRow("undo of a Return") << "undo";
        QTest::newRow("typing on a far page the cursor goes to") << "far";
        QTest::newRow("a range from page 1 deleted") << "range";
        QTest::newRow("words added from outside to a paragraph of a far page") << "outside";
    }
    void editsReachPagesThatDroppedTheirWords()
    {
        QFETCH(QString, edit);
        setText(40, 40);
        const int paged = pages();
        QVERIFY(paged >= 8);
        showAt(0);
        const int far = paged - 2;
        QVERIFY(maker()->pageBody(far)->wordsDropped());
        m_services->stack.clear();
        if (edit == QLatin1String("type")) {
            master()->placeCursor(1, 0);
            press(QStringLiteral("one two three four five six seven eight nine ten eleven twelve "));
        } else if (edit == QLatin1String("return") || edit == QLatin1String("undo")) {
            master()->placeCursor(1, 10);
            press(QStringLiteral("^^^"));
            if (edit == QLatin1String("undo")) {
                while (m_services->stack.canUndo())
                    m_services->stack.undo();
                settle();
            }
        } else if (edit == QLatin1String("join")) {
            master()->placeCursor(2, 0);
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("range")) {
            master()->placeCursor(1, 0);
            master()->setHighlightedRange(WDocumentRange(WCursorPosition(master(), 1, 0),
                                                         WCursorPosition(master(), 3, 5)));
            press(QStringLiteral("<"));
        } else if (edit == QLatin1String("outside")) {
            // The page starts where it did; only its own text grows.
            const int inside = breaks().at(far - 1).first + 1;
            QVERIFY(maker()->pageBody(far)->droppedPageHolds(inside, 0));
            WCml document = master()->cmlStore()->cml();
            auto* paragraph = dynamic_cast<WCmlCP*>(document.body().elements().at(inside));
            QVERIFY(paragraph && !paragraph->sentences().isEmpty());
            for (int w = 0; w < 80; ++w) {
                auto* map = new WCmlCMap;
                map->setText(QStringLiteral("added%1").arg(w));
                paragraph->sentences()[0].elements().append(map);
            }
            master()->cmlStore()->setCml(document);
            master()->syncWithStore();
            settle();
            QVERIFY(maker()->pageBody(far)->wordsDropped());
        } else {
            // The cursor goes to a word of a page that dropped its words.
            const Word first = shownPerPage().at(far).first();
            QVERIFY(maker()->pageBody(far)->dropWords() || maker()->pageBody(far)->wordsDropped());
            const int character = master()->paragraphLength(first.first) / 2;
            master()->placeCursor(first.first, character);
            settle();
            QCOMPARE(maker()->cursorPage(), maker()->pageShowing(first.first, character));
            QVERIFY(!WCursorKeeper::current()->cursorSubdocument()->wordsDropped());
            press(QStringLiteral("zebra "));
            QVERIFY(text().contains(QStringLiteral("zebra")));
            bool shown = false;
            for (const QStringList& words : textPerPage())
                shown = shown || words.join(QLatin1Char(' ')).contains(QStringLiteral("zebra"));
            QVERIFY(shown);
        }
        const int pagesNow = pages();
        const QList<QPair<int, int>> kept = breaks();
        QVERIFY(maker()->pageBody(pagesNow - 2)->wordsDropped() || edit == QLatin1String("far")
                || edit == QLatin1String("outside"));
        layOutAllAgain();
        QCOMPARE(pages(), pagesNow);
        QCOMPARE(breaks(), kept);
        checkFlow();
    }

    // Printing gives every page's words, those of pages far from the screen
    // too, which drop them again afterwards.
    void printingGivesTheWordsOfFarPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) reads the printed pages back");
        setText(24, 30);
        const int paged = pages();
        QVERIFY(paged >= 6);
        showAt(0);
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        WPrintManager manager;
        QVERIFY(manager.setupPrintDevice(desktop()));
        const QString file = m_tmp.filePath(QStringLiteral("far-pages.pdf"));
        manager.printer()->setOutputFormat(QPrinter::PdfFormat);
        manager.printer()->setOutputFileName(file);
        manager.printDocument(desktop());
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY(tool.waitForFinished(60000));
        const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
        for (const QString& word : {QStringLiteral("p0w0"), QStringLiteral("p12w15"), QStringLiteral("p23w29")})
            QVERIFY2(printed.contains(word), qPrintable(word));
        QCOMPARE(int(printed.count(QLatin1Char('\f'))), paged);
    }
};

PARLANCE_TEST(tst_PageFlow)
#include "tst_PageFlow.moc"
