/*
 * Shares one drawable between two containers and checks which of them the manager reports as
 * active and which is the drawable's parent. Activating a container moves the drawable into it,
 * and restoring moves it back after something else has reparented it. The fixture is rebuilt for
 * each test, while the manager is fetched once and so keeps its state from test to test.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WDrawable.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WQuantumContainer.h"
#include "WQuantumManager.h"
#include "WQuantumParticle.h"

#include <QPointer>
#include <QTest>
#include <memory>

// Which container of a shared drawable shows it.
class tst_WQuantumManager : public QObject
{
    Q_OBJECT

    WQuantumManager* m_manager = nullptr;
    std::unique_ptr<WDrawable> m_owner;
    WQuantumParticle<WDrawable>* m_particle = nullptr;
    // Guarded pointers, because a test may delete a container itself and the pointer then turns
    // null.
    QPointer<WQuantumContainer> m_a;
    QPointer<WQuantumContainer> m_b;

private slots:
    void initTestCase()
    {
        // Skipping here skips every test in the class, so none runs with a null manager.
        if (!PellixGuiApp::exists())
            QSKIP("The quantum manager belongs to the GUI application object.");
        m_manager = WQuantumManager::mgr();
        QVERIFY(m_manager);
    }

    void init()
    {
        m_owner = std::make_unique<WDrawable>();
        m_a = new WQuantumContainer(m_owner.get());
        m_b = new WQuantumContainer(m_owner.get());
        // The particle is built on the first container and then set on both, so the two share a
        // single object and neither has been activated yet.
        m_particle = new WQuantumParticle<WDrawable>(m_a.data());
        m_a->setParticle(m_particle, m_particle);
        m_b->setParticle(m_particle, m_particle);
    }

    void cleanup()
    {
        m_manager->quantumActivate(nullptr);
        // Taken before the owner goes: if the particle is destroyed along with it, this turns null
        // and the delete below does nothing.
        const QPointer<WDrawable> particle = m_particle;
        m_owner.reset();
        // The last container lets its particle go rather than delete what
        // may be shown elsewhere: the test made it, so the test deletes it.
        delete particle.data();
    }

    void activatingOneContainerDeactivatesItsSiblings()
    {
        m_a->quantumActivate(true);
        QCOMPARE(m_manager->activeContainerFor(m_particle), m_a.data());
        m_b->quantumActivate(true);
        QCOMPARE(m_manager->activeContainerFor(m_particle), m_b.data());
        QCOMPARE(m_particle->parentDrawable(), m_b.data());
    }

    void restoringPutsTheParticleBack()
    {
        m_b->quantumActivate(true);
        // Moved by hand, the drawable sits in the first container while the second is still the
        // active one, which is the mismatch that restoring must settle.
        m_particle->reparent(m_a.data());
        m_manager->restoreActiveQuantums();
        QCOMPARE(m_particle->parentDrawable(), m_b.data());
    }

    void aDeletedActiveContainerLeavesNone()
    {
        m_b->quantumActivate(true);
        // Moved out first, so that deleting the second container does not take the particle with
        // it as a child.
        m_particle->reparent(m_a.data());
        delete m_b.data();
        QCOMPARE(m_manager->activeContainerFor(m_particle), nullptr);
        // With no active container left, restoring must leave the parent as it is.
        m_manager->restoreActiveQuantums();
        QCOMPARE(m_particle->parentDrawable(), m_a.data());
    }

    // A picture a paragraph took as it was (not made as a particle) is
    // found through its places too.
    void aDrawableTakenIntoAParagraphHasItsContainer()
    {
        WParagraph master;
        auto* picture = new WGraphic;
        master.addGraphic(picture);
        // The second paragraph is built from the first, and each has its own place 0 for the same
        // picture. Declared later, it is also destroyed first.
        WParagraph view(master, nullptr);
        view.wrapablePlace(0)->quantumActivate(true);
        QCOMPARE(m_manager->activeContainerFor(picture), view.wrapablePlace(0));
        master.wrapablePlace(0)->quantumActivate(true);
        QCOMPARE(m_manager->activeContainerFor(picture), master.wrapablePlace(0));
        QCOMPARE(picture->parentDrawable(), master.wrapablePlace(0));
    }

    void aDrawableThatIsNoParticleHasNoContainer()
    {
        // The owner was never set into a container, and both it and a null drawable must give
        // null.
        QCOMPARE(m_manager->activeContainerFor(m_owner.get()), nullptr);
        QCOMPARE(m_manager->activeContainerFor(nullptr), nullptr);
    }
};

PARLANCE_TEST(tst_WQuantumManager)
#include "tst_WQuantumManager.moc"
