#pragma once
#include "WAdoptedParticle.h"
#include "WQuantumDrawableBase.h"
#include "WQuantumParticle.h"

// The element of a quantum list for drawables of type T: a container in
// the list's owner and the particle it shares with the elements at the
// same index of the coupled lists. The element itself is the list's, with
// no parent: as a child of the owner it would join the owner's children,
// and every word moved to another paragraph or deleted would be looked for
// along them.
template <class T>
class WQuantumDrawable : public WQuantumDrawableBase
{
public:
    // A new particle copied from the drawable, shown by a new container.
    WQuantumDrawable(const T* source, QObject* owner) : WQuantumDrawableBase(nullptr)
    {
        auto* container = new WQuantumContainer(owner);
        m_container = container;
        auto* particle = new WQuantumParticle<T>(container);
        particle->blockSignals(true);
        particle->assignFrom(source);
        particle->blockSignals(false);
        const bool selectable = particle->T::selectable();
        const bool textSelectable = particle->T::textSelectable();
        m_particle = particle;
        m_base = particle;
        container->setParticle(particle, particle);
        particle->setSelectable(selectable);
        particle->setTextSelectable(textSelectable);
        container->quantumActivate(true);
        container->setGeometry(particle->ownGeometry());
    }

    // The drawable itself becomes the particle, kept as its caller made it
    // (its class, its flags, its identity), shown by a new container. The
    // first place of a particle needs no record in the quantum manager.
    WQuantumDrawable(T* drawable, QObject* owner, AdoptTag) : WQuantumDrawableBase(nullptr)
    {
        auto* container = new WQuantumContainer(owner);
        m_container = container;
        m_particle = drawable;
        if (!drawable)
            return;
        const QRect at = drawable->selfGeometry();
        const bool shown = drawable->selfVisible();
        auto* record = new WAdoptedParticle(drawable);
        m_base = record;
        container->setParticle(drawable, record);
        container->quantumActivate(false);
        container->setGeometry(at);
        // The place is shown or hidden from now on; the drawable stays
        // visible in it.
        container->setVisible(shown);
        drawable->setSelfVisible(true);
    }

    // Another place of the other element's particle, not yet the active one.
    WQuantumDrawable(const WQuantumDrawable<T>& other, QObject* owner) : WQuantumDrawableBase(nullptr)
    {
        auto* container = new WQuantumContainer(owner);
        m_container = container;
        m_particle = other.m_particle;
        m_base = other.m_base;
        if (!m_particle)
            return;
        container->setParticle(m_particle, m_base);
        container->setGeometryAlone(m_particle->geometry());
        // A drawable taken as it was keeps its own selection flags.
        if (dynamic_cast<WAdoptedParticle*>(m_base))
            return;
        if (WQuantumContainer* theirs = other.container()) {
            m_particle->setSelectable(theirs->selectable());
            m_particle->setTextSelectable(theirs->textSelectable());
        }
    }

    ~WQuantumDrawable() override
    {
        if (m_container) {
            const bool shown = m_particle ? m_base->ownVisible() : true;
            delete m_container.data();
            if (m_particle)
                m_base->setOwnVisible(shown);
        }
        if (m_particle && !m_released && m_base->removeNullContainers() == 0) {
            m_particle->reparent(nullptr);
            delete m_particle.data();
        }
    }

    T* particle() const { return m_particle.data(); }
    WDrawable* particleDrawable() const override { return m_particle.data(); }
    WQuantumParticleBase* particleBase() const override { return m_particle ? m_base : nullptr; }
    void releaseParticle() override { m_released = true; }

private:
    QPointer<T> m_particle;
    WQuantumParticleBase* m_base = nullptr;
    bool m_released = false;
};
