#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCreateDetails.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"
#include "WPage.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WQuantumContainer.h"
#include "WQuantumDrawableList.h"
#include "WQuantumParticleBase.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
WCmlCP sentence(const QStringList& words)
{
    WCmlCS cs;
    for (int i = 0; i < words.size(); ++i) {
        auto* map = new WCmlCMap;
        map->setText(words.at(i) + (i + 1 < words.size() ? " " : ""));
        WCmlChildObjectList<WCmlCC> concepts;
        WCmlCC cc;
        cc.setConceptCode("c");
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

WPicword* word(const QString& text, QObject* parent = nullptr)
{
    auto* p = new WPicword(parent);
    p->setupEmpty(false, false);
    WCmlCMap map;
    map.setText(text);
    p->updateFromCmap(map, nullptr, false);
    return p;
}

QStringList texts(const WParagraph& p)
{
    QStringList out;
    for (const QPointer<WPicword>& w : p.listPicwords())
        out << (w ? w->getAllText() : QStringLiteral("<gone>"));
    return out;
}

QList<WQuantumContainer*> places(const WParagraph& p)
{
    QList<WQuantumContainer*> out;
    for (const QPointer<WDrawable>& d : p.childDrawables())
        if (auto* c = qobject_cast<WQuantumContainer*>(d.data()))
            out << c;
    return out;
}
// A drawable that counts the repaints its children ask of it.
class CountingHolder : public WDrawable
{
public:
    using WDrawable::WDrawable;
    using WDrawable::invalidate;
    bool invalidate(const QRect& rect, bool updateNow, bool firstCall) override
    {
        if (!firstCall)
            ++asked;
        return WDrawable::invalidate(rect, updateNow, firstCall);
    }
    int asked = 0;
};
} // namespace

// A paragraph keeps its picwords and pictures in quantum lists: each is
// shown through a place of its own in the paragraph, a view of the
// paragraph shows the same drawables and follows every change, and the
// drawables its callers hand it stay the objects they hold.
class tst_ParagraphQuantumLists : public QObject
{
    Q_OBJECT
    WCreateDetails m_saved;
    std::unique_ptr<WDrawingScope> m_scope;
    WTableSymbols m_symbols;
    std::unique_ptr<WDrawable> m_region;

    WParagraph* paragraph(const QStringList& words, int width)
    {
        auto* p = new WParagraph(m_region.get());
        p->setGeometry(0, 0, width, 100);
        p->setFromCml(sentence(words), &m_symbols);
        return p;
    }

private slots:
    void init()
    {
        m_saved = WCreateDetails::current();
        WCreateDetails::current().size = 125;
        WCreateDetails::current().symbolHeight = 500;
        WCreateDetails::current().potentialSymbolHeight = 500;
        m_scope = std::make_unique<WDrawingScope>();
        m_symbols.table.clear();
        m_symbols.add("c", "w500x500 square");
        m_region = std::make_unique<WDrawable>();
        m_region->setGeometry(0, 0, 2000, 2000);
    }
    void cleanup()
    {
        m_region.reset();
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    // The picword handed over is the one the paragraph shows, in a place
    // of its own; the paragraph's children are the places, in row order.
    void handedPicwordsKeepTheirIdentity()
    {
        WParagraph p;
        QPointer<WPicword> a = word("one ");
        QPointer<WPicword> b = word("two");
        QPointer<WPicword> c = word("three ");
        p.appendPicword(a.data());
        p.appendPicword(b.data());
        p.insertPicword(1, c.data());
        QCOMPARE(p.listPicwords(), (QList<QPointer<WPicword>>{a, c, b}));
        QCOMPARE(p.picwordQuanta().count(), 3);
        QCOMPARE(p.picwordQuanta().at(1), c.data());
        QCOMPARE(p.indexOfPicword(b), 2);
        const QList<WQuantumContainer*> shown = places(p);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(p.childDrawables().size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(shown.at(i), p.picwordPlace(i));
            QCOMPARE(p.getPicword(i)->parentDrawable(), shown.at(i));
            QCOMPARE(shown.at(i)->particle(), p.getPicword(i));
            QCOMPARE(WParagraph::showing(p.getPicword(i)), &p);
        }
        // New picwords wait hidden for the layout.
        QVERIFY(!a->visible());
        QVERIFY(!shown.first()->visible());
        QVERIFY(WQuantumParticleBase::of(a));
        QVERIFY(!WQuantumParticleBase::of(&p));
    }

    // Layout places the picwords through their places: a picword answers
    // its place's geometry and sits at (0, 0) inside it.
    void layoutMovesThePlaces()
    {
        WParagraph* p = paragraph({"one", "two", "three", "four", "five", "six", "seven"}, 200);
        p->layout();
        QVERIFY(p->listPicwords().size() > 2);
        int lines = 0;
        for (int i = 0; i < p->listPicwords().size(); ++i) {
            WPicword* w = p->getPicword(i);
            WQuantumContainer* place = p->picwordPlace(i);
            QCOMPARE(w->geometry(), place->geometry());
            QCOMPARE(w->selfGeometry(), QRect(QPoint(0, 0), place->geometry().size()));
            QVERIFY(w->visible());
            QVERIFY(place->isActiveQuantum());
            if (i > 0 && w->top() > p->getPicword(i - 1)->top())
                ++lines;
        }
        QVERIFY(lines > 0);
        // A picword moved by its own setters moves its place.
        WPicword* first = p->getPicword(0);
        first->moveTo(7, 9);
        QCOMPARE(p->picwordPlace(0)->geometry().topLeft(), QPoint(7, 9));
        QCOMPARE(first->selfGeometry().topLeft(), QPoint(0, 0));
    }

    // The copy forms store a copy of the same class with the size of the
    // one passed in; the caller keeps its own.
    void copiesTakeTheSizeAndTheClass()
    {
        WParagraph p;
        std::unique_ptr<WPicword> mine(word("cat"));
        mine->setGeometry(3, 4, 55, 66);
        p.appendPicword(*mine);
        QCOMPARE(p.listPicwords().size(), 1);
        QVERIFY(p.getPicword(0) != mine.get());
        QCOMPARE(p.getPicword(0)->getAllText(), QString("cat"));
        QCOMPARE(p.getPicword(0)->size(), QSize(55, 66));
        QVERIFY(!mine->placed());
        QVERIFY(!mine->parent());

        WUserGraphic symbol;
        symbol.setFilename("w30x20 symbol");
        symbol.setGeometry(0, 0, 30, 20);
        p.appendGraphic(symbol);
        QCOMPARE(p.listWrapables().size(), 1);
        QVERIFY(qobject_cast<WUserGraphic*>(p.getGraphic(0)));
        QVERIFY(p.getGraphic(0) != &symbol);
        QCOMPARE(p.getGraphic(0)->filename(), QString("w30x20 symbol"));
        QCOMPARE(p.getGraphic(0)->size(), QSize(30, 20));
    }

    // A view shows the master's own picwords and pictures and follows every
    // append, insert and removal made through either paragraph.
    void aViewSharesAndFollows()
    {
        WParagraph* master = paragraph({"one", "two", "three"}, 600);
        auto* g = new WGraphic;
        g->setFilename("w40x40 pic");
        g->setGeometry(0, 0, 40, 40);
        master->addGraphic(g);
        master->layout();
        WDrawable otherRegion;
        auto* view = new WParagraph(*master, &otherRegion);
        QVERIFY(!view->visible());
        QCOMPARE(view->listPicwords(), master->listPicwords());
        QCOMPARE(view->listWrapables(), master->listWrapables());
        QVERIFY(view->picwordPlace(0) != master->picwordPlace(0));
        QCOMPARE(view->picwordPlace(0)->parentDrawable(), view);
        QCOMPARE(view->viewSource(), master);

        QSignalSpy added(&view->picwordQuanta(), &WAbstractQuantumDrawableList::itemAdded);
        QPointer<WPicword> extra = word("four ");
        master->insertPicword(1, extra.data());
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().first().toInt(), 1);
        QCOMPARE(view->getPicword(1), extra.data());
        QCOMPARE(texts(*view), texts(*master));

        // Removed through the view: gone from both, deleted once.
        view->removePicword(1);
        QVERIFY(extra.isNull());
        QCOMPARE(texts(*master), texts(*view));
        QCOMPARE(master->listPicwords().size(), 4);

        // Taken out through the master: out of both, still alive.
        QPointer<WPicword> taken = master->takePicword(0);
        QVERIFY(taken);
        QVERIFY(!view->listPicwords().contains(taken));
        QCOMPARE(view->listPicwords().size(), 3);
        QCOMPARE(places(*view).size(), 3 + 1);
        delete taken.data();

        // Each view lays out in its own places; sizes are shared.
        view->setGeometry(0, 0, 100, 100);
        view->layout();
        master->activateQuantums(true);
        QVERIFY(master->picwordPlace(2)->geometry().topLeft() != view->picwordPlace(2)->geometry().topLeft());
        QCOMPARE(master->picwordPlace(2)->geometry().size(), view->picwordPlace(2)->geometry().size());
        QCOMPARE(master->getPicword(2)->parentDrawable(), master->picwordPlace(2));
        view->activatePicword(2);
        QCOMPARE(master->getPicword(2)->parentDrawable(), view->picwordPlace(2));

        // The view's end leaves the master whole, shown in its own places.
        QPointer<WPicword> kept = master->getPicword(2);
        QPointer<WGraphic> picture = master->getGraphic(0);
        delete view;
        QVERIFY(kept);
        QCOMPARE(kept->parentDrawable(), master->picwordPlace(2));
        QCOMPARE(picture->parentDrawable(), master->wrapablePlace(0));
        QCOMPARE(master->listPicwords().size(), 3);
    }

    // The other copy of a paragraph takes its look but starts with no
    // picwords, pictures, indent or hang of its own and stays apart: what
    // either paragraph gains or loses the other does not.
    void anEmptyCopyTakesTheLookOnly()
    {
        WParagraph* master = paragraph({"one", "two", "three"}, 600);
        master->addGraphic(new WGraphic);
        master->setWordWrap(nsParagraph::NoTextBesideGraphics);
        master->setAlign(nsParagraph::AlignRight);
        master->setGraphicAlign(nsParagraph::GraphicsCentre);
        master->setTextOnTop(true);
        master->setBullet(true);
        master->setIndent(2);
        master->setLeftIndent(7);
        master->setHorzLeading(3);
        master->setVertLeading(4);
        master->setShowSymbols(false);
        master->setWordSplitting(false);
        master->layout();
        QVERIFY(master->indentHang() != 0);
        const QStringList words = texts(*master);

        WDrawable otherRegion;
        auto* copy = new WParagraph(*master, &otherRegion, true);
        QVERIFY(!copy->visible());
        QVERIFY(copy->listPicwords().isEmpty());
        QVERIFY(copy->listWrapables().isEmpty());
        QVERIFY(places(*copy).isEmpty());
        QCOMPARE(copy->viewSource(), nullptr);
        QCOMPARE(copy->indent(), 0);
        QCOMPARE(copy->indentHang(), 0);
        QCOMPARE(copy->wordWrap(), nsParagraph::NoTextBesideGraphics);
        QCOMPARE(copy->align(), nsParagraph::AlignRight);
        QCOMPARE(copy->graphicAlign(), nsParagraph::GraphicsCentre);
        QVERIFY(copy->textOnTop());
        QVERIFY(copy->bullet());
        QCOMPARE(copy->leftIndent(), 7);
        QCOMPARE(copy->horzLeading(), master->horzLeading());
        QCOMPARE(copy->vertLeading(), master->vertLeading());
        QVERIFY(!copy->showSymbols());
        QVERIFY(!copy->wordSplitting());
        QCOMPARE(master->indent(), 2);

        // Apart from the master: words added to either stay there.
        master->insertPicword(1, word("four "));
        QVERIFY(copy->listPicwords().isEmpty());
        QPointer<WPicword> own = word("five ");
        copy->appendPicword(own.data());
        QCOMPARE(texts(*copy), QStringList{QStringLiteral("five ")});
        QCOMPARE(copy->getPicword(0)->parentDrawable(), copy->picwordPlace(0));
        QCOMPARE(master->listPicwords().size(), words.size() + 1);
        QVERIFY(!texts(*master).contains(QStringLiteral("five ")));

        // Its end leaves the master whole.
        delete copy;
        QCOMPARE(master->listPicwords().size(), words.size() + 1);
        QCOMPARE(master->listWrapables().size(), 1);
        QCOMPARE(master->getGraphic(0)->parentDrawable(), master->wrapablePlace(0));
    }

    // The master's end leaves the view holding the drawables; they end
    // with the last paragraph that shows them.
    void sharedDrawablesEndWithTheLastView()
    {
        WParagraph* master = paragraph({"one", "two"}, 600);
        auto* view = new WParagraph(*master, m_region.get());
        QPointer<WPicword> first = master->getPicword(0);
        delete master;
        QVERIFY(first);
        QCOMPARE(view->getPicword(0), first.data());
        QCOMPARE(first->parentDrawable(), view->picwordPlace(0));
        // The view no longer follows a master; it changes on its own.
        view->removePicword(0);
        QVERIFY(first.isNull());
        QPointer<WPicword> last = view->getPicword(0);
        delete view;
        QVERIFY(last.isNull());
    }

    // A place deleted on its own takes its entry out of the paragraph and
    // of every view.
    void aDeletedPlaceLeavesEveryView()
    {
        WParagraph* master = paragraph({"one", "two", "three"}, 600);
        auto* view = new WParagraph(*master, m_region.get());
        const QStringList before = texts(*master);
        delete master->picwordPlace(1);
        QCOMPARE(master->listPicwords().size(), 3);
        QCOMPARE(view->listPicwords().size(), 3);
        QCOMPARE(texts(*master), (QStringList{before.at(0), before.at(2), before.at(3)}));
        QCOMPARE(texts(*view), texts(*master));
        delete view;
    }

    // A picword taken out is a plain drawable again, where it was shown;
    // the paragraph keeps it until it is deleted or put back.
    void takenPicwordsComeBack()
    {
        WParagraph* p = paragraph({"one", "two", "three"}, 600);
        p->layout();
        const QRect shownAt = p->getPicword(1)->geometry();
        QPointer<WPicword> taken = p->takePicword(1);
        QVERIFY(taken);
        QVERIFY(!taken->placed());
        QVERIFY(!taken->parentDrawable());
        QCOMPARE(taken->parent(), p);
        QCOMPARE(taken->geometry(), shownAt);
        QCOMPARE(places(*p).size(), 3);
        p->insertPicword(0, taken.data());
        QCOMPARE(p->getPicword(0), taken.data());
        QCOMPARE(p->picwordPlace(0)->geometry(), shownAt);
        // Kept but never put back: it ends with the paragraph.
        QPointer<WPicword> kept = p->takePicword(2);
        delete p;
        QVERIFY(kept.isNull());
        QVERIFY(taken.isNull());
    }

    // A picword shown by one paragraph moves when handed to another.
    void handingOverMovesBetweenParagraphs()
    {
        WParagraph* a = paragraph({"one", "two"}, 600);
        WParagraph* b = paragraph({"three"}, 600);
        QPointer<WPicword> moved = a->getPicword(0);
        b->appendPicword(moved.data());
        QCOMPARE(a->listPicwords().size(), 2);
        QVERIFY(!a->listPicwords().contains(moved));
        QCOMPARE(b->listPicwords().last(), moved);
        QCOMPARE(moved->parentDrawable(), b->picwordPlace(2));
        QCOMPARE(places(*a).size(), 2);
    }

    // A run of picwords moved to another paragraph keeps its places: the
    // same picwords through the same places, in row order in both
    // paragraphs' stacking order, owned by the paragraph they went to and
    // hidden there until laid out.
    void runsMoveWithTheirPlaces_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("at");
        // From {one two three four, closing} to {five six, closing}.
        QTest::newRow("the end of one to the start of the other") << 2 << 3 << 0;
        QTest::newRow("the whole of one to the end of the other") << 0 << 5 << 3;
        QTest::newRow("from the middle to the middle") << 1 << 2 << 1;
        QTest::newRow("one picword") << 0 << 1 << 2;
        QTest::newRow("nothing") << 1 << 0 << 1;
    }
    void runsMoveWithTheirPlaces()
    {
        QFETCH(int, from);
        QFETCH(int, count);
        QFETCH(int, at);
        WParagraph* a = paragraph({"one", "two", "three", "four"}, 600);
        QPointer<WParagraph> b = paragraph({"five", "six"}, 600);
        a->layout();
        b->layout();
        QList<QPointer<WPicword>> run;
        QList<QPointer<WQuantumContainer>> runPlaces;
        for (int k = from; k < from + count; ++k) {
            run << a->listPicwords().at(k);
            runPlaces << a->picwordPlace(k);
        }
        QList<QPointer<WPicword>> left = a->listPicwords();
        left.remove(from, count);
        QList<QPointer<WPicword>> taking = b->listPicwords();
        for (int k = 0; k < count; ++k)
            taking.insert(at + k, run.at(k));

        QVERIFY(a->movePicwordsTo(from, count, *b, at));
        QCOMPARE(a->listPicwords(), left);
        QCOMPARE(b->listPicwords(), taking);
        for (WParagraph* p : {a, b.data()}) {
            QList<WQuantumContainer*> rowOrder;
            for (int k = 0; k < p->listPicwords().size(); ++k)
                rowOrder << p->picwordPlace(k);
            QCOMPARE(places(*p), rowOrder);
            QCOMPARE(p->picwordQuanta().count(), int(p->listPicwords().size()));
        }
        for (int k = 0; k < count; ++k) {
            QCOMPARE(b->picwordPlace(at + k), runPlaces.at(k).data());
            QCOMPARE(run.at(k)->parentDrawable(), runPlaces.at(k).data());
            QCOMPARE(WParagraph::showing(run.at(k)), b.data());
            QVERIFY(!runPlaces.at(k)->visible());
        }
        // The words moved are the other paragraph's: they outlive the one
        // they came from and end with the one they went to.
        delete a;
        for (const QPointer<WPicword>& w : std::as_const(run))
            QVERIFY(w);
        QCOMPARE(b->listPicwords(), taking);
        delete b.data();
        for (const QPointer<WPicword>& w : std::as_const(run))
            QVERIFY(w.isNull());
    }

    // A run of picwords put in at once is what putting them in one by one
    // gives: the same words in row order, each through a place of its own
    // standing in the paragraph's stacking order as the row goes, hidden
    // until laid out and then laid out where single insertions put them, in
    // every view of the paragraph. A word another paragraph showed leaves it.
    void runsInsertedTogetherGoWhereOneByOneWould_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("viewed");
        QTest::addColumn<bool>("fromOther");
        // Into {one two three four, closing}, laid out over lines.
        QTest::newRow("at the start") << 0 << 3 << false << false;
        QTest::newRow("in the middle") << 2 << 3 << false << false;
        QTest::newRow("before the closing picword") << 4 << 2 << false << false;
        QTest::newRow("at the very end") << 5 << 2 << false << false;
        QTest::newRow("one picword") << 1 << 1 << false << false;
        QTest::newRow("into a paragraph another view shows") << 2 << 3 << true << false;
        QTest::newRow("a word another paragraph showed") << 1 << 3 << false << true;
    }
    void runsInsertedTogetherGoWhereOneByOneWould()
    {
        QFETCH(int, at);
        QFETCH(int, count);
        QFETCH(bool, viewed);
        QFETCH(bool, fromOther);
        const QStringList words{"one", "two", "three", "four"};
        WParagraph* together = paragraph(words, 300);
        WParagraph* single = paragraph(words, 300);
        WParagraph* other = paragraph({"five", "six"}, 300);
        WParagraph* otherSingle = paragraph({"five", "six"}, 300);
        std::unique_ptr<WParagraph> view(viewed ? new WParagraph(*together, m_region.get()) : nullptr);
        for (WParagraph* p : {together, single, other, otherSingle})
            p->layout();
        QList<WPicword*> run;
        QList<WPicword*> runSingle;
        for (int k = 0; k < count; ++k) {
            const QString text = QStringLiteral("new%1 ").arg(k);
            run << (fromOther && k == 0 ? other->getPicword(0) : word(text));
            runSingle << (fromOther && k == 0 ? otherSingle->getPicword(0) : word(text));
        }
        QList<QPointer<WPicword>> expected = together->listPicwords();
        for (int k = 0; k < count; ++k)
            expected.insert(at + k, run.at(k));

        together->insertPicwords(at, run);
        for (int k = 0; k < count; ++k)
            single->insertPicword(at + k, runSingle.at(k));
        QCOMPARE(together->listPicwords(), expected);
        QCOMPARE(texts(*together), texts(*single));
        if (fromOther) {
            QCOMPARE(texts(*other), texts(*otherSingle));
            QCOMPARE(other->picwordQuanta().count(), int(other->listPicwords().size()));
        }
        QList<WParagraph*> shown{together};
        if (view)
            shown << view.get();
        for (WParagraph* p : std::as_const(shown)) {
            QCOMPARE(texts(*p), texts(*single));
            QList<WQuantumContainer*> rowOrder;
            for (int k = 0; k < p->listPicwords().size(); ++k)
                rowOrder << p->picwordPlace(k);
            QCOMPARE(places(*p), rowOrder);
            QCOMPARE(p->picwordQuanta().count(), int(p->listPicwords().size()));
            for (int k = at; k < at + count; ++k)
                QVERIFY(!p->picwordPlace(k)->visible());
        }
        for (int k = 0; k < count; ++k) {
            QCOMPARE(run.at(k)->parentDrawable(), together->picwordPlace(at + k));
            QCOMPARE(WParagraph::showing(run.at(k)), together);
        }
        together->layout();
        single->layout();
        for (int k = 0; k < single->listPicwords().size(); ++k) {
            QCOMPARE(together->picwordPlace(k)->geometry(), single->picwordPlace(k)->geometry());
            QVERIFY(together->picwordPlace(k)->visible());
        }
        // The words taken are the paragraph's: they end with it.
        const QList<QPointer<WPicword>> taken(run.cbegin(), run.cend());
        view.reset();
        delete together;
        for (const QPointer<WPicword>& w : taken)
            QVERIFY(w.isNull());
    }

    // A place moved with its word to another paragraph that goes on its
    // own (its paragraph dropped it) takes its word out of the list it went
    // to, not the one it came from.
    void aMovedPlaceThatGoesLeavesTheListItWentTo()
    {
        std::unique_ptr<WParagraph> a(paragraph({"one", "two", "three"}, 600));
        std::unique_ptr<WParagraph> b(paragraph({"four"}, 600));
        a->layout();
        b->layout();
        QVERIFY(a->movePicwordsTo(1, 1, *b, 0));
        const QList<QPointer<WPicword>> left = a->listPicwords();
        QPointer<WPicword> moved = b->listPicwords().first();
        QList<QPointer<WPicword>> after = b->listPicwords();
        after.removeFirst();
        delete b->picwordPlace(0);
        QCOMPARE(b->listPicwords(), after);
        QCOMPARE(b->picwordQuanta().count(), int(after.size()));
        QCOMPARE(a->listPicwords(), left);
        QCOMPARE(a->picwordQuanta().count(), int(left.size()));
        b->layout();
        QCOMPARE(b->picwordPlace(0)->particle(), after.first().data());
        // The word whose place went, shown nowhere now, still ends with the
        // paragraph it went to, and the others with theirs.
        QVERIFY(moved);
        b.reset();
        QVERIFY(moved.isNull());
        for (const QPointer<WPicword>& w : after)
            QVERIFY(w.isNull());
        a.reset();
        for (const QPointer<WPicword>& w : left)
            QVERIFY(w.isNull());
    }

    // Out of range, onto itself, or between views of one paragraph: nothing
    // moves.
    void runsThatCannotMoveStay()
    {
        WParagraph* a = paragraph({"one", "two"}, 600);
        WParagraph* b = paragraph({"three"}, 600);
        auto* view = new WParagraph(*a, m_region.get());
        const QList<QPointer<WPicword>> was = a->listPicwords();
        const QList<QPointer<WPicword>> bWas = b->listPicwords();
        QVERIFY(!a->movePicwordsTo(0, 1, *b, 0));
        QVERIFY(!b->movePicwordsTo(0, 1, *a, 0));
        QVERIFY(!view->movePicwordsTo(0, 1, *b, 0));
        delete view;
        QVERIFY(!a->movePicwordsTo(2, 2, *b, 0));
        QVERIFY(!a->movePicwordsTo(-1, 1, *b, 0));
        QVERIFY(!a->movePicwordsTo(0, 1, *a, 2));
        QCOMPARE(a->listPicwords(), was);
        QCOMPARE(b->listPicwords(), bWas);
        QCOMPARE(places(*a).size(), was.size());
    }

    // Pictures are saved as plain drawables, never their places; loaded
    // ones come back in the list, selectable in the text.
    void picturesSaveAndLoadThroughTheList()
    {
        WParagraph* p = paragraph({"one"}, 600);
        const QList<QRect> rects{QRect(0, 0, 30, 20), QRect(30, 0, 50, 20)};
        for (const QRect& r : rects) {
            auto* g = new WGraphic;
            g->setFilename(QString("w%1x%2 pic").arg(r.width()).arg(r.height()));
            g->setGeometry(r);
            p->addGraphic(g);
        }
        auto* view = new WParagraph(*p, m_region.get());
        WXmlSerializer out;
        p->serialize(out);
        const QString xml = out.toString();
        QVERIFY(!xml.contains("WQuantumContainer"));
        QCOMPARE(xml.count("WGraphic"), 2);
        // A view saves the same properties and pictures.
        WXmlSerializer fromView;
        view->serialize(fromView);
        const auto paraData = [](const QString& all) {
            const int from = all.indexOf("<paraData");
            return all.mid(from, all.indexOf("</paraData>") - from);
        };
        QVERIFY(!paraData(xml).isEmpty());
        QCOMPARE(paraData(fromView.toString()), paraData(xml));

        WXmlSerializer in(xml);
        in.setCurrentNode(in.firstChildDrawableNode());
        WParagraph back;
        QVERIFY(back.deserialize(in));
        QCOMPARE(back.wrapableQuanta().count(), 2);
        QCOMPARE(places(back).size(), 2);
        for (int i = 0; i < 2; ++i) {
            WGraphic* g = back.getGraphic(i);
            QCOMPARE(g->geometry(), rects.at(i));
            QCOMPARE(g->parentDrawable(), back.wrapablePlace(i));
            QVERIFY(g->selectable());
            QVERIFY(g->textSelectable());
        }
        // Loading again replaces the pictures rather than adding to them.
        WXmlSerializer again(xml);
        again.setCurrentNode(again.firstChildDrawableNode());
        QVERIFY(back.deserialize(again));
        QCOMPARE(back.listWrapables().size(), 2);
        QCOMPARE(places(back).size(), 2);
        delete view;
    }

    // A copied paragraph has pictures of its own, of the same classes; it
    // takes no picwords (they come from the CML).
    void copyingGivesPicturesOfItsOwn()
    {
        WParagraph* p = paragraph({"one", "two"}, 600);
        p->setBullet(true);
        auto* user = new WUserGraphic;
        user->setFilename("w20x20 user");
        user->setGeometry(0, 0, 20, 20);
        p->addGraphic(user);
        WParagraph copy;
        copy.assignFrom(p);
        QVERIFY(copy.bullet());
        QCOMPARE(copy.listWrapables().size(), 1);
        QVERIFY(copy.getGraphic(0) != user);
        QVERIFY(qobject_cast<WUserGraphic*>(copy.getGraphic(0)));
        QCOMPARE(copy.getGraphic(0)->filename(), QString("w20x20 user"));
        QCOMPARE(copy.getGraphic(0)->geometry(), QRect(0, 0, 20, 20));
        QCOMPARE(copy.getGraphic(0)->parentDrawable(), copy.wrapablePlace(0));
        QVERIFY(copy.listPicwords().isEmpty());
        QCOMPARE(places(copy).size(), 1);
        // The source is untouched.
        QCOMPARE(p->getGraphic(0), user);
        QCOMPARE(p->listPicwords().size(), 3);
    }

    // Removing and clearing delete what the lists own.
    void removingDeletes()
    {
        WParagraph* p = paragraph({"one", "two", "three"}, 600);
        auto* g = new WGraphic;
        p->addGraphic(g);
        QPointer<WGraphic> picture = g;
        QPointer<WPicword> second = p->getPicword(1);
        p->removePicword(1);
        QVERIFY(second.isNull());
        p->removeGraphic(0);
        QVERIFY(picture.isNull());
        QList<QPointer<WPicword>> rest = p->listPicwords();
        p->clearPicwords();
        for (const QPointer<WPicword>& w : rest)
            QVERIFY(w.isNull());
        QVERIFY(p->childDrawables().isEmpty());
    }

    // In a window, the picwords are painted where their places are, as a
    // paragraph printed alone draws them.
    void aWindowPaintsThePicwords()
    {
        WDrawableWidget widget;
        widget.resize(400, 200);
        auto* page = new WPage(QSize(400, 200), Qt::white, QRect(), &widget);
        page->setScaleMode(WDrawable::ScaleNone);
        page->setGeometry(0, 0, 400, 200);
        auto* p = new WParagraph(page);
        p->setGeometry(10, 10, 380, 10);
        p->setFromCml(sentence({"one", "two", "three"}), &m_symbols);
        p->layout();
        const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QImage alone(400, 200, QImage::Format_ARGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            page->printContents(painter);
        }
        int inked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                inked += qGray(shown.pixel(x, y)) < 128;
        QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
        QVERIFY2(WDocumentImages::differingPixels(shown, alone, 60) < 400,
                 qPrintable(QString::number(WDocumentImages::differingPixels(shown, alone, 60))));
    }

    // A paragraph laid out again after a word put in at its start moves
    // every word after it, and hides or shows those past its foot: what
    // each left and took is painted again, yet the paragraph asks its
    // parent for it once, not once for each word.
    void aLayoutAsksOnceForTheRepaintOfWhatItsWordsLeftAndTook_data()
    {
        QTest::addColumn<int>("limit");
        QTest::newRow("every word shown") << -1;
        QTest::newRow("the words past a foot hidden") << 1;
    }
    void aLayoutAsksOnceForTheRepaintOfWhatItsWordsLeftAndTook()
    {
        QFETCH(int, limit);
        WDrawableWidget widget;
        widget.resize(400, 400);
        auto* page = new WPage(QSize(400, 400), Qt::white, QRect(), &widget);
        page->setScaleMode(WDrawable::ScaleNone);
        page->setGeometry(0, 0, 400, 400);
        auto* holder = new CountingHolder(page);
        holder->setGeometry(20, 30, 360, 360);
        auto* p = new WParagraph(holder);
        p->setGeometry(10, 10, 200, 10);
        p->setFromCml(sentence({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}),
                      &m_symbols);
        p->layout();
        QList<int> tops;
        for (int i = 0; i < int(p->listPicwords().size()); ++i)
            if (tops.isEmpty() || tops.last() != p->getPicword(i)->top())
                tops << p->getPicword(i)->top();
        QVERIFY(tops.size() >= 3);
        const int foot = limit < 0 ? -1 : tops.at(limit) + 10;
        p->overflow(0, foot);
        WDrawableFactory::instance().invalidateUnrenderedDrawables(&widget);
        widget.grab();
        QVERIFY(widget.invalidRegion().isEmpty());
        QList<QRect> before;
        QList<bool> shownBefore;
        for (int i = 0; i < int(p->listPicwords().size()); ++i) {
            before << p->picwordPlace(i)->widgetBounds();
            shownBefore << p->picwordPlace(i)->visible();
        }
        holder->asked = 0;
        p->insertPicword(0, word(QStringLiteral("zero ")));
        bool wrapped = false;
        p->reconstruct(0, -1, p->width(), wrapped, true);
        p->overflow(0, foot);
        QVERIFY2(holder->asked <= 2, qPrintable(QString::number(holder->asked)));
        int moved = 0;
        int hidden = 0;
        for (int i = 0; i < before.size(); ++i) {
            const WQuantumContainer* place = p->picwordPlace(i + 1);
            const QRect now = place->widgetBounds();
            moved += now != before.at(i);
            hidden += shownBefore.at(i) && !place->visible();
            QRegion wanted;
            if (shownBefore.at(i))
                wanted += before.at(i);
            if (place->visible())
                wanted += now;
            QVERIFY2(wanted.subtracted(widget.invalidRegion()).isEmpty(),
                     qPrintable(QStringLiteral("word %1 \"%2\"").arg(i).arg(p->getPicword(i + 1)->getAllText())));
        }
        QCOMPARE(moved, int(before.size()));
        QCOMPARE(hidden > 0, limit >= 0);
    }

    // Hiding what does not fit hides this paragraph's places only.
    void overflowHidesPlacesOfThisView()
    {
        WParagraph* master = paragraph({"one", "two", "three", "four", "five", "six"}, 150);
        master->layout();
        auto* view = new WParagraph(*master, m_region.get());
        view->setGeometry(0, 0, 150, 100);
        view->layout();
        const int cut = view->overflow(0, view->getPicword(0)->geometry().bottom() + 1);
        QVERIFY(cut > 0);
        QVERIFY(!view->picwordPlace(cut)->visible());
        QVERIFY(master->picwordPlace(cut)->visible());
        QVERIFY(view->picwordPlace(0)->visible());
        delete view;
    }
};

PARLANCE_TEST(tst_ParagraphQuantumLists)
#include "tst_ParagraphQuantumLists.moc"
