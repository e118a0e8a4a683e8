#pragma once
#include <QObject>

// Registers the prototypes of the cell actions, by category, from which
// environment cells and command boxes pick their actions.
class InteractivityPod : public QObject
{
    Q_OBJECT
public:
    InteractivityPod();
    ~InteractivityPod() override;

    void registerUserCommands();
};
