#pragma once
#include <QList>
#include <QPointer>
#include <QRect>

class WDrawable;
class WQuantumContainer;

// The part every quantum particle shares whatever drawable it is: the
// containers that show it, and its own geometry and flags, which the
// particle's public ones no longer reach while it sits in a container.
class WQuantumParticleBase
{
public:
    virtual ~WQuantumParticleBase();

    QList<QPointer<WQuantumContainer>>& containers() { return m_containers; }
    const QList<QPointer<WQuantumContainer>>& containers() const { return m_containers; }
    // Drops the containers that are gone; the number left.
    int removeNullContainers();

    virtual WDrawable* particleDrawable() = 0;
    virtual QRect ownGeometry() const;
    virtual void setOwnGeometry(const QRect& r);
    virtual bool ownVisible() const;
    virtual void setOwnVisible(bool on);

    // The particle part of a drawable shown through quantum containers,
    // whether it was made as a particle or taken into a list as it was;
    // null for any other drawable.
    static WQuantumParticleBase* of(const WDrawable* drawable);

private:
    const WDrawable* constDrawable() const;

    QList<QPointer<WQuantumContainer>> m_containers;
};
