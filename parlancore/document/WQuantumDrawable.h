#pragma once
#include "WQuantumDrawableBase.h"
#include "WQuantumParticle.h"

// The element of a quantum list for drawables of type T: a container in
// the list's owner and the particle it shares with the elements at the
// same index of the coupled lists.
template <class T>
class WQuantumDrawable : public WQuantumDrawableBase
{
public:
    // A new particle copied from the drawable, shown by a new container.
    WQuantumDrawable(const T* source, QObject* owner) : WQuantumDrawableBase(owner)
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
        container->setParticle(particle, particle);
        particle->setSelectable(selectable);
        particle->setTextSelectable(textSelectable);
        container->quantumActivate(true);
        container->setGeometry(particle->ownGeometry());
    }

    // Another place of the other element's particle, not yet the active one.
    WQuantumDrawable(const WQuantumDrawable<T>& other, QObject* owner) : WQuantumDrawableBase(owner)
    {
        auto* container = new WQuantumContainer(owner);
        m_container = container;
        m_particle = other.m_particle;
        if (!m_particle)
            return;
        container->setParticle(m_particle, m_particle.data());
        container->setGeometryAlone(m_particle->geometry());
        if (WQuantumContainer* theirs = other.container()) {
            m_particle->setSelectable(theirs->selectable());
            m_particle->setTextSelectable(theirs->textSelectable());
        }
    }

    ~WQuantumDrawable() override
    {
        if (m_container) {
            const bool shown = m_particle ? m_particle->ownVisible() : true;
            delete m_container.data();
            if (m_particle)
                m_particle->setOwnVisible(shown);
        }
        if (m_particle && m_particle->removeNullContainers() == 0) {
            m_particle->reparent(nullptr);
            delete m_particle.data();
        }
    }

    WQuantumParticle<T>* particle() const { return m_particle.data(); }
    WDrawable* particleDrawable() const override { return m_particle.data(); }

private:
    QPointer<WQuantumParticle<T>> m_particle;
};
