#pragma once
#include "WQuantumParticleBase.h"

#include <QObject>

// The particle part of a drawable that a quantum list took as it was (a
// picword or picture made by its caller, who keeps using it): it lives as
// the drawable's child, so it goes with it.
class WAdoptedParticle : public QObject, public WQuantumParticleBase
{
    Q_OBJECT
public:
    explicit WAdoptedParticle(WDrawable* drawable);
    ~WAdoptedParticle() override;

    WDrawable* particleDrawable() override { return m_drawable; }

private:
    WDrawable* m_drawable;
};
