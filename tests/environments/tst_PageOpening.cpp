#include "WPageFlowFixture.h"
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

#include <functional>
#include <memory>

// A long document saved and opened: it keeps its pages, takes a key at
// once, is whole and shows its symbols on every page.
class tst_PageOpening : public WPageFlowFixture
{
    Q_OBJECT

    // A document of `count` one-sentence paragraphs of ordinary words, the
    // p-th `wordsIn(p)` words long, symbolised and laid out; false if its
    // symbols did not all come.
    bool symbolisedParagraphs(int count, const std::function<int(int)>& wordsIn)
    {
        const QStringList words = QStringLiteral("the cat sat on a big red house and the dog ran home").split(QLatin1Char(' '));
        WCml document;
        for (int p = 0; p < count; ++p) {
            WCmlCS sentence;
            for (int w = 0; w < wordsIn(p); ++w) {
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
        for (int p = 0; p < count; ++p)
            store->symboliseParagraph(store->rootIndex().getChild(p));
        if (!settleSymbolisation(*store))
            return false;
        settle();
        return true;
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

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }
    void init() { setUpDocument(); }
    void cleanup() { tearDownDocument(); }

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
        QVERIFY(symbolisedParagraphs(10, [](int) { return 40; }));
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

    // Opened and shown at its start, a document whose far pages let their
    // words go while the symbols come back paragraph by paragraph: once
    // they are all in, every page breaks where a layout of every page with
    // its words and symbols broke it, and shows those words when scrolled to.
    void farPagesBreakWithTheSymbolsThatCameAfterOpening()
    {
        WStoreFixture symboliser;
        QString why;
        if (!symboliser.install(why))
            QSKIP(qPrintable(why));
        QVERIFY(symbolisedParagraphs(36, [](int p) { return 25 + p % 4 * 10; }));
        const int paged = pages();
        QVERIFY2(paged > 2 + 2 * WPageMaker::kPagesKeptAround, qPrintable(QString::number(paged)));
        const QList<QPair<int, int>> broke = breaks();
        const QList<QStringList> shown = symbolsPerPage();

        const QString reopened = saveAndReopen(QStringLiteral("far-symbols.doc"));
        QVERIFY2(reopened.isEmpty(), qPrintable(reopened));
        showAt(0);
        QVERIFY(settleSymbolisation(*master()->cmlStore()));
        settle();
        QCOMPARE(pages(), paged);
        QVERIFY(maker()->pageBody(paged - 1)->wordsDropped());
        QCOMPARE(breaks(), broke);
        showAt(paged - 1);
        QCOMPARE(breaks(), broke);
        QCOMPARE(symbolsPerPage().last(), shown.last());
    }
};

PARLANCE_TEST(tst_PageOpening)
#include "tst_PageOpening.moc"
