/*
 * Keeps a queue of messages in one shared memory segment: a count, a table of fixed-size records,
 * and a second table holding each record's sender at the same index. Constructing the object
 * creates and clears the segment, and destroying it removes the segment again. Sending and
 * fetching need no object: they open the segment by its key and hold its lock while they touch the
 * tables. A send fills the first free record and then raises the count, while a fetch copies out
 * matching records and closes the gaps, so the live records always run from index 0 without holes.
 */
#include "WBridgeMessenger.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "parlancore.h"

#include <cstring>

namespace {

using L = WBridgeLayout;

// Bounds each wait for the segment's lock; when it runs out, construction leaves the object
// invalid, a send returns false and a fetch returns an empty list.
constexpr int kMessengerLockMs = 5000;

// The index is not checked here: callers keep it below MaxMessages. Only removal reaches one past
// the last record, and then for a move of 0 bytes.
char* messageRecord(void* base, int index)
{
    return static_cast<char*>(base) + L::MsgRecords + index * L::MessageRecordSize;
}

// Senders lie in their own table, so whatever moves or clears a record must do the same to the
// sender at that index.
char* messageSenderOf(void* base, int index)
{
    return static_cast<char*>(base) + L::MsgSenders + index * L::IdWidth;
}

// Removes record index: the later ones move down, the last is zero-filled.
void removeMessageRecord(void* base, int index)
{
    // Source and target overlap, hence memmove. The whole tail of the table moves, whatever the
    // count; for index MaxMessages - 1 the size is 0 and only the clearing below has an effect.
    std::memmove(messageRecord(base, index), messageRecord(base, index + 1),
                 size_t((L::MaxMessages - 1 - index) * L::MessageRecordSize));
    std::memset(messageRecord(base, L::MaxMessages - 1), 0, size_t(L::MessageRecordSize));
    std::memmove(messageSenderOf(base, index), messageSenderOf(base, index + 1), size_t((L::MaxMessages - 1 - index) * L::IdWidth));
    std::memset(messageSenderOf(base, L::MaxMessages - 1), 0, size_t(L::IdWidth));
    const int n = L::count(base, L::MsgCount, L::MaxMessages);
    // The test for n > 0 keeps the unsigned count from wrapping to a huge number when it is
    // already 0.
    L::setU32(base, L::MsgCount, quint32(n > 0 ? n - 1 : 0));
}

// Builds strings of its own from the record, so the result stays valid after the record is
// overwritten or the segment detached.
WBridgeMessenger::Envelope messageFromRecord(const char* r, const char* sender)
{
    QStringList parameters;
    const qint32 stored = L::i32(r, L::MsgParamCount);
    // The stored count comes from shared memory, so it is bounded before it drives the loop: -1
    // becomes 0, and MaxParams + 1 becomes MaxParams.
    const int count = qBound(0, int(stored), L::MaxParams);
    for (int i = 0; i < count; ++i)
        parameters << QString::fromUtf8(L::bytes(r, L::MsgParams + i * L::MsgParamWidth, L::MsgParamWidth));
    WBridgeMessenger::Envelope envelope;
    envelope.message = WBridgeMessage(QString::fromUtf8(L::bytes(r, L::MsgName, L::MsgNameWidth)), parameters);
    envelope.target = QString::fromUtf8(L::bytes(r, L::MsgTarget, L::MsgTargetWidth));
    envelope.targetIsName = r[L::MsgTargetIsName] != 0;
    envelope.sender = QString::fromLatin1(L::bytes(sender, 0, L::IdWidth));
    return envelope;
}

} // namespace

WBridgeMessenger::WBridgeMessenger(QObject* parent) : QObject(parent)
{
    auto* segment = new QtSharedMemory(QLatin1String(L::MessengerKey));
    // An existing segment is left as it is: only this handle is deleted, without destroy(). The
    // later failure paths do call destroy(), because by then the segment was created here.
    if (segment->exists() || !segment->create(L::MessengerSize)) {
        delete segment;
        return;
    }
    if (!segment->lock(kMessengerLockMs)) {
        segment->destroy();
        delete segment;
        return;
    }
    if (!segment->attach()) {
        segment->unlock();
        segment->destroy();
        delete segment;
        return;
    }
    // Cleared under the lock, which makes the message count 0 before the lock is released.
    std::memset(segment->data(), 0, size_t(L::MessengerSize));
    segment->detach();
    segment->unlock();
    // Set only once every step has succeeded, so a failed object holds no segment and its
    // destructor removes nothing.
    m_segment = segment;
    m_valid = true;
}

WBridgeMessenger::~WBridgeMessenger()
{
    if (m_segment) {
        m_segment->destroy();
        delete m_segment;
    }
}

bool WBridgeMessenger::sendMessage(const WBridgeMessage& message, const QString& target)
{
    // Without a parlancore object the sender is empty, which the checks below accept.
    return sendMessage(message, target, parlancore::pcl ? parlancore::pcl->applicationUuid() : QString());
}

bool WBridgeMessenger::sendMessage(const WBridgeMessage& message, const QString& target, const QString& sender)
{
    return sendMessage(message.message(), message.parameters(), target, sender);
}

// The other overloads end here. Everything that can refuse the message by its content is checked
// before the lock is taken, so a refused message leaves the queue untouched.
bool WBridgeMessenger::sendMessage(const QString& message, const QStringList& parameters, const QString& target,
                                   const QString& sender)
{
    const QByteArray name = message.toUtf8();
    const QByteArray to = target.toUtf8();
    // Sizes are counted in encoded bytes, not characters: a target of one "é" has size 2.
    if (parameters.size() > L::MaxParams || name.size() > L::MsgNameMax || to.size() > L::MsgTargetWidth
        || to.isEmpty() || sender.toLatin1().size() > L::IdWidth)
        return false;
    QList<QByteArray> texts;
    for (const QString& parameter : parameters) {
        texts << parameter.toUtf8();
        if (texts.last().size() > L::MsgParamWidth)
            return false;
    }
    const bool byName = !target.startsWith(QLatin1Char('{'));
    bool known = false;
    for (const WApplicationInfo& info : WApplicationRegistry::runningApplications())
        known = known || (byName ? info.name() == target : info.uuid() == target);
    if (!known)
        return false;

    QtSharedMemory segment{QLatin1String(L::MessengerKey)};
    if (!segment.lock(kMessengerLockMs))
        return false;
    bool sent = false;
    if (segment.attach()) {
        void* base = segment.data();
        const int n = L::count(base, L::MsgCount, L::MaxMessages);
        // n is both the count and the index of the first free record: with 3 messages queued, the
        // new one goes to index 3 and the count becomes 4.
        if (segment.size() >= L::MessengerSize && n < L::MaxMessages) {
            char* r = messageRecord(base, n);
            // Starting from zeros leaves the parameter fields beyond the given count empty.
            std::memset(r, 0, size_t(L::MessageRecordSize));
            L::setBytes(r, L::MsgTarget, L::MsgTargetWidth, to);
            r[L::MsgTargetIsName] = byName ? 1 : 0;
            L::setBytes(r, L::MsgName, L::MsgNameWidth, name);
            L::setU32(r, L::MsgParamCount, quint32(texts.size()));
            for (int i = 0; i < texts.size(); ++i)
                L::setBytes(r, L::MsgParams + i * L::MsgParamWidth, L::MsgParamWidth, texts.at(i));
            L::setBytes(messageSenderOf(base, n), 0, L::IdWidth, sender.toLatin1());
            // Raised after the record and its sender are complete, so the count covers only
            // finished records.
            L::setU32(base, L::MsgCount, quint32(n + 1));
            sent = true;
        }
        segment.detach();
    }
    segment.unlock();
    return sent;
}

QList<WBridgeMessage> WBridgeMessenger::getMessages(const QString& name, const QString& uuid)
{
    QList<WBridgeMessage> result;
    // Goes through fetch, so the messages leave the queue here too; target and sender are dropped.
    for (const Envelope& envelope : fetch(name, uuid))
        result << envelope.message;
    return result;
}

QList<WBridgeMessenger::Envelope> WBridgeMessenger::fetch(const QString& name, const QString& uuid)
{
    QList<Envelope> result;
    QtSharedMemory segment{QLatin1String(L::MessengerKey)};
    if (!segment.lock(kMessengerLockMs))
        return result;
    if (segment.attach()) {
        void* base = segment.data();
        if (segment.size() >= L::MessengerSize) {
            const QByteArray byName = name.toUtf8();
            const QByteArray byId = uuid.toUtf8();
            // The count is read anew each turn because removal lowers it, and i advances only past
            // a record that stays. With records A, B, C and B matching at i = 1, C moves to index
            // 1, the count drops from 3 to 2, and C is looked at next.
            for (int i = 0; i < L::count(base, L::MsgCount, L::MaxMessages);) {
                const char* r = messageRecord(base, i);
                const QByteArray& wanted = r[L::MsgTargetIsName] ? byName : byId;
                // An empty name or id matches nothing, so a caller can pass just one of them to
                // fetch by that alone.
                if (!wanted.isEmpty() && L::fieldEquals(r, L::MsgTarget, L::MsgTargetWidth, wanted)) {
                    // Must come before the removal, after which r points at the following record's
                    // bytes.
                    result << messageFromRecord(r, messageSenderOf(base, i));
                    removeMessageRecord(base, i);
                } else {
                    ++i;
                }
            }
        }
        segment.detach();
    }
    segment.unlock();
    return result;
}

void WBridgeMessenger::tearDown()
{
    // Opens the segment by its key, so this works without the object that created it.
    QtSharedMemory segment{QLatin1String(L::MessengerKey)};
    segment.destroy(QtSharedMemory::Force);
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeMessenger.cpp"
