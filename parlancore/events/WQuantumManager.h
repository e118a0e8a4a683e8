#pragma once
#include <QObject>

// Activates the pictures and symbols inside one paragraph container at a
// time and restores them when the cursor moves on.
class WQuantumManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WQuantumManager* mgr();

    ~WQuantumManager() override;

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WQuantumManager(QObject* parent);
};
