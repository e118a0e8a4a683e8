#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class WDrawable;
class WQuantumContainer;

// A picword or picture shown in several places has one container per
// place and is drawn in its active one. The manager keeps the active
// container of every such particle and puts each particle back into it
// whenever something may have moved it (before painting, input and cursor
// changes).
class WQuantumManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WQuantumManager* mgr();

    ~WQuantumManager() override;

    // Makes the container its particle's active one (its siblings stop
    // being active) and puts the particle into it; null only purges.
    void quantumActivate(WQuantumContainer* container);
    // Puts every particle back into its active container.
    void restoreActiveQuantums();
    // The active container of a particle; null for a drawable that is no
    // particle or has no active container.
    WQuantumContainer* activeContainerFor(const WDrawable* drawable) const;

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WQuantumManager(QObject* parent);
    void purge();
    bool isActive(const WQuantumContainer* container) const;

    QList<QPointer<WQuantumContainer>> m_active;
};
