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
    virtual QRect ownGeometry() const = 0;
    virtual void setOwnGeometry(const QRect& r) = 0;
    virtual bool ownVisible() const = 0;
    virtual void setOwnVisible(bool on) = 0;
    virtual void setOwnSelectable(bool on) = 0;
    virtual void setOwnTextSelectable(bool on) = 0;

private:
    QList<QPointer<WQuantumContainer>> m_containers;
};
