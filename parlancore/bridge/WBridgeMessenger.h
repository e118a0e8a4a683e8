#pragma once
#include "WBridgeMessage.h"
#include <QList>
#include <QObject>

class QtSharedMemory;

// The queue of named messages between running programs (segment
// "Linkwell::messenger", laid out in WBridgeLayout). The bridge program's
// object makes and owns the segment; the static functions send a message to
// a running application (by its name or its application id) and fetch the
// messages addressed to one.
//
// Texts are UTF-8, each within its field's bytes; a message, parameter or
// target that does not fit is refused, never cut. Each queued record keeps
// the sender's application id beside it.
class WBridgeMessenger : public QObject
{
    Q_OBJECT
public:
    // Bridge side: makes the segment and zero-fills it; invalid when it
    // exists already or cannot be made.
    explicit WBridgeMessenger(QObject* parent = nullptr);
    ~WBridgeMessenger() override;
    bool isValid() const { return m_valid; }

    // Queues the message for the running application whose name (or, for
    // a target beginning with "{", whose application id) is target. False
    // when the message does not fit, no such application runs, or the
    // queue is missing or full. The sender is this program's application id.
    static bool sendMessage(const WBridgeMessage& message, const QString& target);
    static bool sendMessage(const WBridgeMessage& message, const QString& target, const QString& sender);
    static bool sendMessage(const QString& name, const QStringList& parameters, const QString& target,
                            const QString& sender);
    // A message as it was queued: its target (an application name, or an
    // application id) and the application id of its sender.
    struct Envelope {
        WBridgeMessage message;
        QString target;
        bool targetIsName = true;
        QString sender;
    };

    // Removes and returns, in queue order, every message addressed to this
    // name (records addressed by name) or to this id (the others).
    static QList<WBridgeMessage> getMessages(const QString& name, const QString& uuid);
    // The same, with each message's target and sender.
    static QList<Envelope> fetch(const QString& name, const QString& uuid);
    // Recovery: removes the segment.
    static void tearDown();

private:
    QtSharedMemory* m_segment = nullptr;
    bool m_valid = false;
};
