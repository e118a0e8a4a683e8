/*
 * Puts a document into the cml store or types it in as keys, then compares what each page's body
 * shows with the master body and with the store. The editing methods end in settle(), because
 * layout goes on over later turns of the event loop. shownPerPage() feeds checkFlow(),
 * textPerPage() and pageStartingAParagraph() with pairs of paragraph and picword indexes, which
 * mean the same word in any page's body. setUpDocument() has to run first, and tearDownDocument()
 * last. A failed QVERIFY or QCOMPARE leaves just the method it stands in, so a caller that must
 * stop has to ask QTest::currentTestFailed().
 */
#include "WPageFlowFixture.h"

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

// m_master is a QPointer, so a body destroyed along with its environment, as in saveAndReopen(),
// reads as null and the next call looks it up in the present m_environment.
WSubdocument* WPageFlowFixture::master() const
{
    if (!m_master)
        m_master = WEnvironmentFiles::ensureTextBody(m_environment.get());
    return m_master;
}

// Adds the words held until the next turn to those already being deleted, so settle() can't stop
// between the two stages. Pages without a body count as zero.
int WPageFlowFixture::wordsBeingDeleted() const
{
    int n = 0;
    for (int page = 0; page < pages(); ++page)
        if (const WSubdocument* body = maker()->pageBody(page))
            n += body->wordsHeldUntilNextTurn() + body->wordsBeingDeleted();
    return n;
}

void WPageFlowFixture::settle()
{
    WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
    // The bound turns a layout that never ends into a failed test instead of a hanging one. A
    // round that finds work pending is used up after a single turn.
    for (int round = 0; round < 2000; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        if (flow->isPending() || wordsBeingDeleted())
            continue;
        // Still means still: more turns of the event loop run no pass
        // (no page added and removed again and again).
        const int passes = flow->passCount();
        // A pass may start and finish within these turns and leave nothing pending. The count
        // shows it: if it went from 12 to 13, the outer loop takes another round.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        if (!flow->isPending() && flow->passCount() == passes && !wordsBeingDeleted())
            return;
    }
    // This marks the test as failed but returns from settle() alone; the caller goes on with a
    // layout that may still change.
    QFAIL("the layout does not come to rest");
}

// Makes a list of equal counts and leaves the rest to setParagraphs(): 3 paragraphs of 20 words
// become {20, 20, 20}.
void WPageFlowFixture::setText(int paragraphs, int words, int perSentence)
{
    const QList<int> each(paragraphs, words);
    setParagraphs(each, perSentence);
}

// Builds the cml tree from the inside out: a WCmlCMap for each word, a WCmlCS for each sentence, a
// WCmlCP for each paragraph. What the document held before is replaced.
void WPageFlowFixture::setParagraphs(const QList<int>& wordsOf, int perSentence, const QStringList& texts)
{
    WCml document;
    for (int p = 0; p < wordsOf.size(); ++p) {
        const int words = wordsOf.at(p);
        // Without a sentence length one step covers the whole paragraph. Ten words with
        // perSentence 4 give sentences starting at words 0, 4 and 8, the last of two words. A
        // paragraph of 0 words gets no sentence.
        const int inOne = perSentence > 0 ? perSentence : qMax(1, words);
        WCmlCP paragraph;
        for (int from = 0; from < words; from += inOne) {
            WCmlCS sentence;
            for (int w = from; w < qMin(words, from + inOne); ++w) {
                auto* map = new WCmlCMap;
                // value() gives an empty string past the end of `texts`, so a short or empty list
                // is fine and the paragraphs it doesn't reach get numbered words.
                const QString given = texts.value(p);
                map->setText(given.isEmpty() ? QStringLiteral("p%1w%2").arg(p).arg(w) : given);
                sentence.elements().append(map);
            }
            paragraph.sentences().append(sentence);
        }
        document.body().elements().append(new WCmlCP(paragraph));
    }
    // The store must hold the new document before the master syncs with it, and the layout can
    // only settle after that.
    master()->cmlStore()->setCml(document);
    master()->syncWithStore();
    settle();
}

void WPageFlowFixture::press(const QString& keys)
{
    for (QChar c : keys) {
        // Looked up anew for each key: the settling after a space or Return can leave the cursor
        // in another page's body, and a region kept from before would then get the wrong keys.
        WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
        QVERIFY(region);
        // These two characters stand for keys, so neither can be typed as text through this
        // method.
        if (c == QLatin1Char('<'))
            region->inputText(QString(), WSubdocument::KeyBackspace);
        else if (c == QLatin1Char('^'))
            region->inputText(QStringLiteral("\r"), WSubdocument::KeyReturn);
        else
            region->inputText(QString(c), c.unicode());
        // Only a space or Return is followed by settling at once. Letters and Backspace run on
        // without it, as in quick typing, until the next such key or the end of `keys`.
        if (c == QLatin1Char(' ') || c == QLatin1Char('^'))
            settle();
    }
    settle();
}

// Needs a document with at least one paragraph. The position passed is the length of the last
// paragraph, that is, the place behind its text.
void WPageFlowFixture::cursorToEnd()
{
    const int last = int(master()->listParagraphs().size()) - 1;
    master()->placeCursor(last, master()->paragraphLength(last));
    settle();
}

// A page without a body still adds an empty list, so an index into the result is the page number
// and checkFlow() can name the page at fault.
QList<QList<Word>> WPageFlowFixture::shownPerPage() const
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
                // Null and hidden picwords are passed over but still counted, so `w` is the place
                // in the whole paragraph. If a paragraph breaks before its picword 12, the next
                // page starts with (p, 12), not (p, 0).
                for (int w = 0; w < words.size(); ++w)
                    if (words.at(w) && words.at(w)->visible())
                        shown.append(Word(p, w));
            }
        }
        out.append(shown);
    }
    return out;
}

void WPageFlowFixture::checkFlow()
{
    // This comes first because it wakes the pages that had dropped their words; the loop over the
    // pages then finds picwords at the indexes it is given.
    const QList<QList<Word>> perPage = shownPerPage();
    QList<Word> all;
    // The master's paragraphs list the whole document, including words that later pages show, so
    // they serve as the measure for the pages together.
    const QList<WParagraph*> paragraphs = master()->listParagraphs();
    for (int p = 0; p < paragraphs.size(); ++p)
        for (int w = 0; w < paragraphs.at(p)->listPicwords().size(); ++w)
            all.append(Word(p, w));
    QList<Word> shown;
    for (int page = 0; page < perPage.size(); ++page) {
        WSubdocument* body = maker()->pageBody(page);
        QVERIFY2(body, qPrintable(QStringLiteral("page %1 has no body").arg(page + 1)));
        // The body is the page's own, not one of a page that went before.
        QVERIFY2(page == 0 || body->parent() == desktop()->page(page),
                 qPrintable(QStringLiteral("page %1's body is another page's").arg(page + 1)));
        QVERIFY2(!perPage.at(page).isEmpty(), qPrintable(QStringLiteral("page %1 shows nothing").arg(page + 1)));
        QCOMPARE(body->displayMode(), int(WAbstractSubdocument::PageDisplay));
        for (const Word& word : perPage.at(page)) {
            const WPicword* picword = body->listParagraphs().at(word.first)->listPicwords().at(word.second);
            // The page shows the word the document has there.
            QCOMPARE(picword->getAllText(),
                     paragraphs.at(word.first)->listPicwords().at(word.second)->getAllText());
            // Made whole: a word left unmade off its page is never shown.
            QVERIFY2(!picword->unmade(), qPrintable(QStringLiteral("word %1.%2 on page %3 is shown unmade")
                                                        .arg(word.first).arg(word.second).arg(page + 1)));
            // The word's last pixel row and column are mapped into the body's coordinates, through
            // whatever lies between the two. An unscaled word 20 high with its top at 100 ends at
            // row 119.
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
    // One comparison finds three faults: a word lost at a page break, a word shown on two pages,
    // and words out of order all make the lists differ.
    QCOMPARE(shown, all);
}

void WPageFlowFixture::checkOwnWordsOnly(bool firstPage)
{
    // A look at pending words asks for that layout: it has run once the
    // document is still.
    settle();
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    for (int page = firstPage ? 0 : 1; page < pages(); ++page) {
        WSubdocument* body = maker()->pageBody(page);
        QVERIFY(body);
        // Page 0 is the master and doesn't count as a page body; the later pages do.
        QCOMPARE(body->isPageBody(), page > 0);
        const QList<WParagraph*> paragraphs = body->listParagraphs();
        QCOMPARE(paragraphs.size(), master()->listParagraphs().size());
        int first = -1;
        int last = -1;
        for (int p = 0; p < paragraphs.size(); ++p)
            if (paragraphs.at(p)->visible()) {
                // `first` stays at the first visible paragraph while `last` moves on to the
                // latest. With paragraphs 4 to 6 visible, words may be made for 3 to 7.
                first = first < 0 ? p : first;
                last = p;
            }
        QVERIFY(first >= 0);
        int madeHere = 0;
        for (int p = 0; p < paragraphs.size(); ++p) {
            // wordsPending() has to be asked first: listPicwords() on a pending paragraph could
            // make the very words this check is about. A paragraph that lists no picwords counts
            // as not made.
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

void WPageFlowFixture::checkUndoAndRedo(const QString& before, const QString& after,
                                        const std::function<void()>& alsoCheck)
{
    const auto check = [&](const QString& document) {
        // Undo and redo change the document at once but the pages follow in later turns, so
        // nothing about the pages can be compared before this.
        settle();
        QCOMPARE(documentXml(), document);
        checkFlow();
        checkWordsKnowTheirPlace();
        if (alsoCheck)
            alsoCheck();
    };
    m_services->stack.undo();
    check(before);
    // A failure inside `check` returns from the lambda alone. Without this test the redo would run
    // on a document already known to be wrong and add failures that hide the first.
    if (QTest::currentTestFailed())
        return;
    m_services->stack.redo();
    check(after);
}

// Follows each picword's path through the store step by step and compares the text found there,
// then compares the picword's own index with that path.
void WPageFlowFixture::checkWordsKnowTheirPlace()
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
                // The path is paragraph, sentence, element, each from 0: (2, 1, 4) is the fifth
                // element of the second sentence of the third paragraph.
                const QList<int> path = body->wordPath(p, k);
                QStringList at;
                for (int i : path)
                    at << QString::number(i);
                const QString where = QStringLiteral("page %1, paragraph %2, picword %3 \"%4\" at (%5)")
                                          .arg(page + 1).arg(p).arg(k).arg(shown, at.join(QLatin1Char(',')));
                // The steps are checked from the outside in, since each look-up below is only
                // valid once the index before it is known to be in range.
                QVERIFY2(path.size() == 3 && path.at(0) == p, qPrintable(where));
                const auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
                QVERIFY2(cp && path.at(1) < cp->sentences().size(), qPrintable(where));
                const WCmlContentElementList& elements = cp->sentences().at(path.at(1)).elements();
                QVERIFY2(path.at(2) < elements.size(), qPrintable(where));
                // An element of another kind gives null here, which fails the check, and the
                // message then shows an empty text.
                const auto* map = dynamic_cast<const WCmlCMap*>(elements.at(path.at(2)));
                QVERIFY2(map && map->text().contains(shown), qPrintable(where + QStringLiteral(": \"%1\"")
                                                                               .arg(map ? map->text() : QString())));
                // A word made whole leads to its word; an unmade one (its
                // page's body shows none of it) is tied to nothing.
                if (picword->unmade())
                    QVERIFY2(!picword->cmapIndex().isValid(), qPrintable(where + QStringLiteral(", unmade")));
                else
                    QVERIFY2(picword->cmapIndex().numericalIndex() == path, qPrintable(where));
            }
        }
    }
}

// A page whose first word is picword 0 begins with a paragraph's start; a higher number means the
// paragraph runs on from the page before. The result counts pages from 0, and is -1 if there is no
// such page.
int WPageFlowFixture::pageStartingAParagraph() const
{
    const QList<QList<Word>> perPage = shownPerPage();
    for (int page = 1; page < perPage.size(); ++page)
        if (!perPage.at(page).isEmpty() && perPage.at(page).first().second == 0)
            return page;
    return -1;
}

// Paragraph 0 is passed over. A page showing (3, 8), (3, 9), (4, 0) and (4, 1) gives 4, as
// paragraph 3 began earlier.
int WPageFlowFixture::firstParagraphStartingOn(const QList<QList<Word>>& perPage, int page)
{
    for (const Word& word : perPage.at(page))
        if (word.second == 0 && word.first > 0)
            return word.first;
    return -1;
}

QList<QStringList> WPageFlowFixture::textPerPage() const
{
    QList<QStringList> out;
    // Besides giving the indexes, this call wakes the pages that had dropped their words, so the
    // look-ups below find them.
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

// Reads what the reconstructor keeps and doesn't settle, so it should be called on a document that
// is still.
QList<QPair<int, int>> WPageFlowFixture::breaks() const
{
    QList<QPair<int, int>> out;
    WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
    for (int page = 0; page < pages(); ++page)
        out << flow->subdocumentOverflow(maker()->pageBody(page));
    return out;
}

int WPageFlowFixture::picwordsHeld(int page) const
{
    int held = 0;
    // Pending paragraphs are skipped without asking for their picwords, so that counting doesn't
    // itself make words and change the result.
    for (const WParagraph* paragraph : maker()->pageBody(page)->listParagraphs())
        if (!paragraph->wordsPending())
            held += int(paragraph->listPicwords().size());
    return held;
}

void WPageFlowFixture::showAt(int page)
{
    // Only the first call shows the window and waits for it; later calls just scroll.
    if (!m_environment->isVisible()) {
        m_environment->resize(1000, 800);
        m_environment->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_environment.get()));
    }
    WDrawableViewport* viewport = m_environment->documentWidget()->viewport();
    QVERIFY(viewport);
    const WPage* sheet = desktop()->page(page);
    QVERIFY(sheet);
    // The page's top edge serves as the scroll position as it stands, without scaling.
    viewport->setScrollY(sheet->geometry().top());
    settle();
}

void WPageFlowFixture::layOutAllAgain()
{
    WDocumentReconstructor* flow = master()->synchroniser()->reconstructor();
    // Each page's list of clean paragraphs is emptied before the one request below, so the new
    // layout can't pass over what an earlier one had found clean.
    for (int page = 0; page < pages(); ++page) {
        maker()->wakePage(page);
        flow->clearCleanParagraphList(maker()->pageBody(page));
    }
    flow->requestReconstruct();
    settle();
}

void WPageFlowFixture::key(int code)
{
    WSubdocument* region = WCursorKeeper::current()->cursorSubdocument();
    QVERIFY(region);
    // The text is empty, so the region has only the key code to act on.
    region->inputText(QString(), code);
    settle();
}

QString WPageFlowFixture::documentXml() const
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("document"));
    document.appendChild(root);
    // Written from the store and not from the regions, so the string tells about the document and
    // not about how the pages lay it out.
    master()->cmlStore()->toXml(root);
    return document.toString(1);
}

QString WPageFlowFixture::saveAndReopen(const QString& fileName)
{
    WEnvironmentFiles files;
    const QString path = m_tmp.filePath(fileName);
    QString error;
    if (!files.saveDocument(m_environment.get(), path, QStringLiteral("Quillpage"), error))
        return QStringLiteral("not saved: ") + error;
    // The commands may still refer to the document about to go, so they are dropped before it.
    m_services->stack.clear();
    // The new environment is built before the assignment destroys the old one, so for a moment
    // both exist.
    m_environment = std::make_unique<WEnvironment>(false);
    m_environment->resize(1000, 800);
    if (!files.loadDocument(m_environment.get(), path, error))
        return QStringLiteral("not opened: ") + error;
    // Layout isn't awaited here; a caller that reads the pages next has to call settle() first.
    return {};
}

// Looking at the text can make words the master had left pending, so take picwordsHeld() before
// this and not after.
QString WPageFlowFixture::text() const
{
    QStringList paragraphs;
    for (const WParagraph* p : master()->listParagraphs())
        paragraphs << p->getAllText().trimmed();
    return paragraphs.join(QLatin1Char('|'));
}

void WPageFlowFixture::setUpDocument()
{
    // The services are registered before the environment is built, so they can be found while it
    // is being made.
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

void WPageFlowFixture::tearDownDocument()
{
    // Taken down in reverse: the commands may refer to the document, and the environment may still
    // ask for the services while it is destroyed.
    m_services->stack.clear();
    m_environment.reset();
    m_services.reset();
}
