#pragma once
#include <QObject>
#include <QPointer>

class WDrawable;
class WQuantumContainer;

// One element of a quantum list: the container that shows a shared
// particle in the list's owner.
class WQuantumDrawableBase : public QObject
{
    Q_OBJECT
public:
    explicit WQuantumDrawableBase(QObject* owner = nullptr);
    ~WQuantumDrawableBase() override;

    WQuantumContainer* container() const { return m_container.data(); }
    virtual WDrawable* particleDrawable() const = 0;

protected:
    QPointer<WQuantumContainer> m_container;
};
