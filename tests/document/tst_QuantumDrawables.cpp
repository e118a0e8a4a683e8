#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCmlCMap.h"
#include "WCreateDetails.h"
#include "WDecorations.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WQuantumContainer.h"
#include "WQuantumDrawableList.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// A picword showing a word, to be shared.
std::unique_ptr<WPicword> quantumWord(const QString& text)
{
    auto p = std::make_unique<WPicword>();
    p->setupEmpty(false, false);
    WCmlCMap map;
    map.setText(text);
    p->updateFromCmap(map, nullptr, false);
    p->setGeometry(5, 6, 70, 40);
    return p;
}

QList<int> spied(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.first().toInt();
    return out;
}
} // namespace

// One picword or picture shown in several places at once: coupled lists
// change together, containers of one particle keep one size, and the
// particle lives while an element refers to it.
class tst_QuantumDrawables : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawingScope> m_scope;
    WCreateDetails m_saved;
    std::unique_ptr<WParagraph> m_master;
    std::unique_ptr<WParagraph> m_view;

    // Two owners with coupled picword lists.
    void coupled(std::unique_ptr<WQuantumDrawableList<WPicword>>& a,
                 std::unique_ptr<WQuantumDrawableList<WPicword>>& b)
    {
        a = std::make_unique<WQuantumDrawableList<WPicword>>(m_master.get());
        b = std::make_unique<WQuantumDrawableList<WPicword>>(*a, m_view.get());
    }

private slots:
    void init()
    {
        m_saved = WCreateDetails::current();
        m_scope = std::make_unique<WDrawingScope>();
        m_master = std::make_unique<WParagraph>();
        m_view = std::make_unique<WParagraph>();
    }
    void cleanup()
    {
        m_view.reset();
        m_master.reset();
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    void appendingReachesEveryCoupledList()
    {
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        QSignalSpy addedA(a.get(), &WAbstractQuantumDrawableList::itemAdded);
        QSignalSpy addedB(b.get(), &WAbstractQuantumDrawableList::itemAdded);
        auto word = quantumWord("cat");
        b->append(word.get());
        QCOMPARE(a->count(), 1);
        QCOMPARE(b->count(), 1);
        QCOMPARE(spied(addedA), QList<int>{0});
        QCOMPARE(spied(addedB), QList<int>{0});
        // One particle, a copy of the word, in two containers.
        WPicword* particle = a->at(0);
        QVERIFY(particle);
        QCOMPARE(b->at(0), particle);
        QVERIFY(particle != word.get());
        QCOMPARE(particle->getAllText(), QString("cat"));
        WQuantumContainer* inMaster = a->containerAt(0);
        WQuantumContainer* inView = b->containerAt(0);
        QVERIFY(inMaster && inView && inMaster != inView);
        QCOMPARE(inMaster->parentDrawable(), m_master.get());
        QCOMPARE(inView->parentDrawable(), m_view.get());
        // The particle answers the geometry of the container it sits in.
        QVERIFY(particle->parentDrawable() == inMaster || particle->parentDrawable() == inView);
        QCOMPARE(inMaster->geometry(), QRect(5, 6, 70, 40));
        b->activateQuantum(0, false);
        QCOMPARE(particle->parentDrawable(), inView);
        QVERIFY(inView->isActiveQuantum());
        QVERIFY(!inMaster->isActiveQuantum());
        QCOMPARE(particle->geometry(), inView->geometry());
        QCOMPARE(a->indexOf(particle), 0);
    }

    void removingEmptiesEveryListAndEndsTheParticle_data()
    {
        QTest::addColumn<bool>("fromView");
        QTest::newRow("from the master") << false;
        QTest::newRow("from the view") << true;
    }
    void removingEmptiesEveryListAndEndsTheParticle()
    {
        QFETCH(bool, fromView);
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        auto word = quantumWord("dog");
        a->append(word.get());
        QPointer<WPicword> particle = a->at(0);
        QSignalSpy removedA(a.get(), &WAbstractQuantumDrawableList::itemRemoved);
        QSignalSpy removedB(b.get(), &WAbstractQuantumDrawableList::itemRemoved);
        (fromView ? b : a)->removeAt(0);
        QCOMPARE(a->count(), 0);
        QCOMPARE(b->count(), 0);
        QCOMPARE(spied(removedA), QList<int>{0});
        QCOMPARE(spied(removedB), QList<int>{0});
        QVERIFY(particle.isNull());
        QVERIFY(m_master->childDrawables().isEmpty() || !qobject_cast<WQuantumContainer*>(m_master->childDrawables().last()));
    }

    // A container deleted on its own (its owner dropped it) takes its
    // index out of every coupled list; the particle stays with the others.
    void deletedContainerLeavesEveryList()
    {
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        auto one = quantumWord("one");
        auto two = quantumWord("two");
        a->append(one.get());
        a->append(two.get());
        WPicword* second = a->at(1);
        QSignalSpy removedA(a.get(), &WAbstractQuantumDrawableList::itemRemoved);
        QSignalSpy removedB(b.get(), &WAbstractQuantumDrawableList::itemRemoved);
        a->activateQuantum(0, false);
        delete a->containerAt(0);
        QCOMPARE(a->count(), 1);
        QCOMPARE(b->count(), 1);
        QCOMPARE(spied(removedA), QList<int>{0});
        QCOMPARE(spied(removedB), QList<int>{0});
        QCOMPARE(a->at(0), second);
    }

    // Whoever listens to a particle's geometry hears of its place's moves
    // and resizes, in whichever container it sits.
    void particleTellsItsPlacesMoves()
    {
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        auto word = quantumWord("star");
        a->append(word.get());
        WPicword* particle = a->at(0);
        QSignalSpy moved(particle, &WDrawable::geometryChanged);
        a->containerAt(0)->moveTo(20, 30);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.last().first().toRect(), QRect(20, 30, 70, 40));
        b->activateQuantum(0, false);
        b->containerAt(0)->setSize(80, 45);
        QVERIFY(moved.count() >= 2);
        QCOMPARE(moved.last().first().toRect().size(), QSize(80, 45));
        moved.clear();
        b->containerAt(0)->moveBy(1, 1);
        QCOMPARE(moved.count(), 1);
    }

    void insertingPastTheEndAppends()
    {
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        auto one = quantumWord("one");
        auto two = quantumWord("two");
        auto three = quantumWord("three");
        a->append(one.get());
        a->append(two.get());
        QSignalSpy addedA(a.get(), &WAbstractQuantumDrawableList::itemAdded);
        QSignalSpy addedB(b.get(), &WAbstractQuantumDrawableList::itemAdded);
        b->insert(5, three.get());
        QCOMPARE(spied(addedA), QList<int>{2});
        QCOMPARE(spied(addedB), QList<int>{2});
        QCOMPARE(a->at(2)->getAllText(), QString("three"));
        QCOMPARE(b->at(2), a->at(2));
        // The containers stand in list order in their owner.
        QList<WQuantumContainer*> order;
        for (const QPointer<WDrawable>& d : m_master->childDrawables())
            if (auto* c = qobject_cast<WQuantumContainer*>(d.data()))
                order << c;
        QCOMPARE(order, QList<WQuantumContainer*>({a->containerAt(0), a->containerAt(1), a->containerAt(2)}));
    }

    void sizeIsSharedPlaceIsNot()
    {
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        auto word = quantumWord("sun");
        a->append(word.get());
        WQuantumContainer* inMaster = a->containerAt(0);
        WQuantumContainer* inView = b->containerAt(0);
        inView->moveTo(300, 400);
        QCOMPARE(inMaster->geometry().topLeft(), QPoint(5, 6));
        inMaster->setSize(90, 50);
        QCOMPARE(inView->geometry(), QRect(300, 400, 90, 50));
        // The particle sits at (0, 0) inside, with the shared size.
        WPicword* particle = a->at(0);
        auto* base = dynamic_cast<WQuantumParticleBase*>(particle);
        QVERIFY(base);
        QCOMPARE(base->ownGeometry(), QRect(0, 0, 90, 50));
        // The particle's own setters reach its active container.
        a->activateQuantum(0, false);
        particle->setHeight(60);
        QCOMPARE(inMaster->height(), 60);
        QCOMPARE(inView->height(), 60);
        particle->setVisible(false);
        QVERIFY(!inMaster->visible());
        QVERIFY(base->ownVisible());
    }

    void particleOutsideAContainerKeepsItsGeometry()
    {
        WQuantumParticle<WGraphic> loose;
        loose.setOwnGeometry(QRect(1, 2, 3, 4));
        loose.setGeometry(QRect(10, 10, 10, 10));
        QCOMPARE(loose.geometry(), QRect(1, 2, 3, 4));
        QCOMPARE(loose.width(), 3);
    }

    void detachedListsAndGroups()
    {
        std::unique_ptr<WQuantumDrawableList<WPicword>> a, b;
        coupled(a, b);
        auto word = quantumWord("moon");
        a->append(word.get());
        QCOMPARE(a->group().size(), 2);
        b->detach();
        QVERIFY(!b->isValid());
        QCOMPARE(b->count(), 0);
        QVERIFY(!b->objectAt(0));
        QCOMPARE(a->group().size(), 1);
        // A detached list changes no more with its former group.
        a->append(word.get());
        QCOMPARE(a->count(), 2);
        a->detach();
        QVERIFY(a->group().isEmpty());
    }

    // A copy of a paragraph's list shares every particle of it.
    void appendQuantumsFromSharesParticles()
    {
        WQuantumDrawableList<WPicword> a(m_master.get());
        auto one = quantumWord("one");
        auto two = quantumWord("two");
        a.append(one.get());
        a.append(two.get());
        WQuantumDrawableList<WPicword> b(a, m_view.get());
        QSignalSpy added(&b, &WAbstractQuantumDrawableList::itemAdded);
        b.appendQuantumsFrom(a);
        QCOMPARE(b.count(), 2);
        QCOMPARE(added.size(), 0);
        QCOMPARE(b.at(0), a.at(0));
        QCOMPARE(b.at(1), a.at(1));
        QCOMPARE(b.containerAt(1)->parentDrawable(), m_view.get());
        // Ending the master's owner leaves the view's places and particles.
        QPointer<WPicword> first = a.at(0);
        b.activateQuantum(0, false);
        QCOMPARE(first->parentDrawable(), b.containerAt(0));
    }

    // Pictures in text are shared the same way.
    void picturesAreSharedToo()
    {
        WQuantumDrawableList<WGraphic> a(m_master.get());
        WQuantumDrawableList<WGraphic> b(a, m_view.get());
        WGraphic picture;
        picture.setGeometry(0, 0, 30, 20);
        a.append(&picture);
        QCOMPARE(b.count(), 1);
        QCOMPARE(b.at(0), a.at(0));
        // Anything else makes no element.
        auto word = quantumWord("x");
        a.append(word.get());
        QCOMPARE(a.count(), 1);
    }

    // A picture in text stretched out of its shape: a double-click on its
    // frame gives it back the shape of its file, as large as fits its
    // present size with the top-left corner staying, as one action.
    void doubleClickGivesAPictureItsShapeBack_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("stretched");
        QTest::addColumn<QRect>("restored");
        QTest::newRow("square picture made wide") << "w200x200 red" << QRect(10, 20, 400, 100)
                                                  << QRect(10, 20, 100, 100);
        QTest::newRow("wide picture made tall") << "w100x50 blue" << QRect(0, 0, 60, 300) << QRect(0, 0, 60, 30);
        QTest::newRow("in its shape already") << "w100x50 blue" << QRect(5, 5, 200, 100) << QRect(5, 5, 200, 100);
    }
    void doubleClickGivesAPictureItsShapeBack()
    {
        QFETCH(QString, file);
        QFETCH(QRect, stretched);
        QFETCH(QRect, restored);
        WQuantumDrawableList<WGraphic> pictures(m_master.get());
        WGraphic picture;
        picture.setFilename(file);
        pictures.append(&picture);
        WQuantumContainer* place = pictures.containerAt(0);
        QVERIFY(place);
        place->setGeometry(stretched);
        std::unique_ptr<WDecorations> frame(place->decorate());
        QVERIFY(frame);
        // The change goes out as the frame's actions, which the program's
        // undo history takes.
        QSignalSpy actions(frame.get(), &WDrawable::actionRequested);
        const QPoint inside(frame->realMargin() + 2, frame->realMargin() + 2);
        QVERIFY(frame->doubleClicked(inside, Qt::LeftButton, WDrawable::NoModifier));
        QCOMPARE(place->geometry(), restored);
        QCOMPARE(actions.count(), restored == stretched ? 0 : 1);
    }

    // A picword's frame (no picture) takes no double-click.
    void aPicwordsFrameTakesNoDoubleClick()
    {
        WQuantumDrawableList<WPicword> words(m_master.get());
        auto word = quantumWord("cat");
        words.append(word.get());
        WQuantumContainer* place = words.containerAt(0);
        QVERIFY(place);
        std::unique_ptr<WDecorations> frame(place->decorate());
        QVERIFY(frame);
        QVERIFY(!frame->doubleClicked(QPoint(15, 15), Qt::LeftButton, WDrawable::NoModifier));
    }
};

PARLANCE_TEST(tst_QuantumDrawables)
#include "tst_QuantumDrawables.moc"
