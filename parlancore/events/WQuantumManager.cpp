/*
 * Keeps a list of the containers that are active, with activation replacing a particle's former
 * container and restoring activating the listed ones again. The list holds guarded pointers and
 * owns nothing, so entries of deleted containers are purged before it is changed or replayed.
 */
#include "WQuantumManager.h"
#include "WServiceRegistry.h"

#include "WQuantumContainer.h"
#include "WQuantumParticleBase.h"

#include "PellixGuiApp.h"

WQuantumManager* WQuantumManager::mgr()
{
    return WServiceRegistry::get<WQuantumManager>();
}

WQuantumManager::WQuantumManager(QObject* parent) : QObject(parent) {}

WQuantumManager::~WQuantumManager() = default;

void WQuantumManager::purge()
{
    // A guarded pointer turns null when its container is deleted, so removing the null ones drops
    // the dead entries.
    m_active.removeAll(QPointer<WQuantumContainer>());
}

bool WQuantumManager::isActive(const WQuantumContainer* container) const
{
    for (const QPointer<WQuantumContainer>& c : m_active)
        if (c.data() == container)
            return true;
    return false;
}

void WQuantumManager::quantumActivate(WQuantumContainer* container)
{
    purge();
    if (!container)
        return;
    if (WQuantumParticleBase* base = container->particleBase()) {
        for (const QPointer<WQuantumContainer>& sibling : std::as_const(base->containers()))
            m_active.removeAll(sibling);
    }
    // Needed besides the loop above, which does not run without a particle base; the container is
    // thus never listed twice.
    m_active.removeAll(QPointer<WQuantumContainer>(container));
    m_active.append(container);
    container->quantumActivate(false);
}

void WQuantumManager::restoreActiveQuantums()
{
    purge();
    // The copy keeps the loop valid should an activation change the list.
    const QList<QPointer<WQuantumContainer>> active = m_active;
    for (const QPointer<WQuantumContainer>& c : active)
        if (c && c->particle())
            c->quantumActivate(false);
}

WQuantumContainer* WQuantumManager::activeContainerFor(const WDrawable* drawable) const
{
    const WQuantumParticleBase* base = WQuantumParticleBase::of(drawable);
    if (!base)
        return nullptr;
    for (const QPointer<WQuantumContainer>& c : base->containers())
        if (c && isActive(c))
            return c;
    return nullptr;
}

// The meta-object code of this class, compiled with it.
#include "moc_WQuantumManager.cpp"
