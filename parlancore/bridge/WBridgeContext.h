#pragma once
#include <QString>

// What the bridge's clients need to know of their own program: its
// application id (which names its client-thread segment), whether the
// bridge is available now, and which process the bridge is. Taken from the
// library's application object; a program or test without one sets them.
class WBridgeContext
{
public:
    // A construction flag of the application object: a program of the
    // bridge symboliser type that symbolises and reaches wordlists in its
    // own process while no bridge answers (the word processor); its
    // start-up does not wait long for the bridge.
    static constexpr int WorkAloneWithoutBridge = 16;

    // Follows the application object's view of the bridge (from now on).
    static void followApplication(bool availableNow);
    static void setTracked(bool available);

    static QString applicationUuid();
    static bool bridgeAvailable();
    // The bridge program's process id (from its own record in the
    // registry, looked up at most once a second); 0 when unknown.
    static qint64 bridgeProcess();

    // For a process without the application object (tests, benchmarks).
    static void setApplicationUuid(const QString& uuid);
    static void setBridgeAvailable(bool available);
    // Back to the application object's values.
    static void reset();

private:
    WBridgeContext() = delete;
};
