/*
 * Keeps the list of a particle's containers and reaches the drawable's own geometry and visibility
 * through its self accessors, bypassing the overrides that answer for the container.
 */
#include "WQuantumParticleBase.h"

#include "WAdoptedParticle.h"
#include "WQuantumContainer.h"

WQuantumParticleBase::~WQuantumParticleBase() = default;

int WQuantumParticleBase::removeNullContainers()
{
    // A QPointer whose container was deleted equals a null one; at zero left, the element's
    // destructor may delete the particle.
    m_containers.removeAll(QPointer<WQuantumContainer>());
    return int(m_containers.size());
}

const WDrawable* WQuantumParticleBase::constDrawable() const
{
    return const_cast<WQuantumParticleBase*>(this)->particleDrawable();
}

QRect WQuantumParticleBase::ownGeometry() const
{
    const WDrawable* d = constDrawable();
    return d ? d->selfGeometry() : QRect();
}

void WQuantumParticleBase::setOwnGeometry(const QRect& r)
{
    if (WDrawable* d = particleDrawable())
        d->setSelfGeometry(r);
}

bool WQuantumParticleBase::ownVisible() const
{
    const WDrawable* d = constDrawable();
    return d ? d->selfVisible() : true;
}

void WQuantumParticleBase::setOwnVisible(bool on)
{
    if (WDrawable* d = particleDrawable())
        d->setSelfVisible(on);
}

WQuantumParticleBase* WQuantumParticleBase::of(const WDrawable* drawable)
{
    if (!drawable)
        return nullptr;
    if (auto* made = dynamic_cast<WQuantumParticleBase*>(const_cast<WDrawable*>(drawable)))
        return made;
    // An adopted drawable carries its record as a direct child; searching deeper could find
    // another drawable's record.
    return drawable->findChild<WAdoptedParticle*>(QString(), Qt::FindDirectChildrenOnly);
}
