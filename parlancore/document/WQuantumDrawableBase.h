#pragma once
#include <QObject>
#include <QPointer>

class WDrawable;
class WQuantumContainer;
class WQuantumParticleBase;

// One element of a quantum list: the container that shows a shared
// particle in the list's owner.
class WQuantumDrawableBase : public QObject
{
    Q_OBJECT
public:
    // Marks the element constructor that takes the drawable itself.
    enum AdoptTag { Adopt };

    explicit WQuantumDrawableBase(QObject* owner = nullptr);
    ~WQuantumDrawableBase() override;

    WQuantumContainer* container() const { return m_container.data(); }
    virtual WDrawable* particleDrawable() const = 0;
    virtual WQuantumParticleBase* particleBase() const = 0;
    // The element's end leaves the particle alive (it is being taken out).
    virtual void releaseParticle() = 0;

protected:
    QPointer<WQuantumContainer> m_container;
};
