/*
 * Turns each symboliser and wordlist-store operation into one request to the bridge process and
 * blocks the calling thread until the answer is there. An operation method packs its arguments
 * with P::request, call() passes the bytes to submitRequest, and that goes through postPayload,
 * waitWhileState and readAnswer before call() unpacks the results. Between calls the owning thread
 * holds the connection block's lock; waitWhileState gives it up and gets it back, so shared state
 * is written only while the lock is held. m_mutex guards the flags and ids that tearDown, which
 * may run on another thread, shares with a call in progress. initialize must succeed before the
 * first call, and once m_broken is set the client never works again.
 */
#include "WBlockingBridgeSymboliserClient.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeContext.h"
#include "WBridgeLayout.h"
#include "WBridgeProtocol.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WLogger.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WTracer.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>
#include <QUrl>
#include <QUuid>
#include <climits>
#include <cstring>
#include <memory>

namespace {

using L = WBridgeLayout;
using P = WBridgeProtocol;

// Read once at the start of each call, so a new value counts from the next call on and not for one
// already waiting.
std::atomic<int> s_callLimitMs{30000};
// How long one wait lasts before the client looks whether the bridge
// process is still alive.
constexpr int kClientSliceMs = 250;
// How long a client watches for the bridge's answer before it sleeps.
constexpr int kClientSpinUs = 300;
// The bound of every wait outside a call (ending a channel, a teardown).
constexpr int kClientHousekeepingMs = 5000;


// The caller passes its own __LINE__, because the macro used in here would give this line for
// every message.
WTracer clientTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYMBOLISER);
}

// Lets code in this file translate a text in the class's own translation context.
QString clientTr(const char* text)
{
    return WBlockingBridgeSymboliserClient::tr(text);
}

} // namespace

// The value is taken as it is. It must be positive, since the wait for an answer gets what is left
// of it after the request has been written.
void WBlockingBridgeSymboliserClient::setCallLimit(int ms)
{
    s_callLimitMs.store(ms);
}

int WBlockingBridgeSymboliserClient::callLimit()
{
    return s_callLimitMs.load();
}

WBlockingBridgeSymboliserClient::WBlockingBridgeSymboliserClient(QObject* parent) : QObject(parent)
{
}

// After a complete uninitialize there is nothing left to do here, as m_block and both segments are
// already null. The block is unlocked and destroyed only for a client that still has an open
// channel, such as one whose registerThread failed in initialize. For a broken client just the
// local objects are deleted.
WBlockingBridgeSymboliserClient::~WBlockingBridgeSymboliserClient()
{
    clientTracer(__LINE__)(3, "Destroying bridge client with id: %s", qPrintable(m_clientId));
    if (m_block && !isBroken()) {
        if (m_block->isLocked())
            m_block->unlock();
        if (m_block->isAttached())
            m_block->detach();
        m_block->destroy();
    }
    delete m_block;
    m_block = nullptr;
    releaseSegments();
}

void WBlockingBridgeSymboliserClient::releaseSegments()
{
    // Deleting lets go of this client's hold; the segment goes with the
    // last holder (the bridge's server thread lets go as it ends).
    delete m_request;
    // Both pointers are cleared afterwards because this can run twice, once from uninitialize and
    // again from the destructor.
    delete m_response;
    m_request = nullptr;
    m_response = nullptr;
}

// Takes m_mutex, which is not recursive, so it must not be called with the mutex held; code that
// already holds it reads m_broken directly. Nothing sets the flag back to false.
bool WBlockingBridgeSymboliserClient::isBroken() const
{
    QMutexLocker lock(&m_mutex);
    return m_broken;
}

// True while the owning thread waits for the block's lock or for a notification. tearDown takes
// this as the sign that it need not wait for the call to end.
bool WBlockingBridgeSymboliserClient::isBlocked() const
{
    QMutexLocker lock(&m_mutex);
    return m_blocked;
}

// True from the moment submitRequest accepts a call until its finish lambda runs.
bool WBlockingBridgeSymboliserClient::isBusy() const
{
    QMutexLocker lock(&m_mutex);
    return m_busy;
}

QString WBlockingBridgeSymboliserClient::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

// Locks m_mutex itself, which is why callers record the error first and take the mutex for
// m_broken afterwards.
void WBlockingBridgeSymboliserClient::fail(const QString& error)
{
    QMutexLocker lock(&m_mutex);
    m_lastError = error;
}

// Needs a non-null m_block. The value is read as signed because the closing states are negative.
qint32 WBlockingBridgeSymboliserClient::state() const
{
    return L::i32(m_block->constData(), L::ConnState);
}

// The cast keeps the bit pattern: -1 is stored as 0xFFFFFFFF and reads back as -1 in state(). Call
// it only with the block locked, so that the bridge sees the state together with the data written
// before it.
void WBlockingBridgeSymboliserClient::setState(qint32 state)
{
    L::setU32(m_block->data(), L::ConnState, quint32(state));
}

// Builds the channel in a fixed order: create, lock, attach, clear, name the client, add the
// request segment. The client is listed in the registry last, when the block is complete. Each
// earlier failure undoes the steps taken so far, while a failed registration leaves the block for
// the destructor.
bool WBlockingBridgeSymboliserClient::initialize()
{
    if (!WBridgeContext::bridgeAvailable())
        return false;
    m_clientId = WApplicationRegistry::createUuid();
    m_clientIdText = m_clientId.toLatin1();
    clientTracer(__LINE__)(3, "Initialising bridge client with id: %s", qPrintable(m_clientId));
    // The unique_ptr owns the block up to the release below, so each early return also frees the
    // local object.
    auto block = std::make_unique<QtSharedMemory>(QLatin1String(L::ConnectionKeyPrefix) + m_clientId);
    if (block->exists()) {
        clientTracer(__LINE__)(1, "Bridge client init failure due to pre-existing shared memory with key: %s",
                         qPrintable(m_clientId));
        fail(QStringLiteral("Shared memory consistency error."));
        return false;
    }
    if (!block->create(L::ConnectionSize)) {
        clientTracer(__LINE__)(1, "Bridge client init failure due to shared-memory creation error. Key: %s -- Error: %s",
                         qPrintable(m_clientId), qPrintable(block->errorString()));
        fail(QStringLiteral("Shared memory creation error."));
        return false;
    }
    // The segment is passed in because m_block is not set yet. The lock taken here is the one the
    // client keeps between calls.
    if (!aquireLock(block.get(), kClientHousekeepingMs)) {
        clientTracer(__LINE__)(1, "Bridge client init failure due to shared-memory lock failure. Key: %s -- Error: %s",
                         qPrintable(m_clientId), qPrintable(block->errorString()));
        fail(QStringLiteral("Shared memory lock failure."));
        block->destroy();
        return false;
    }
    if (!block->attach()) {
        clientTracer(__LINE__)(1, "Bridge client init failure due to shared-memory attachment failure. Key: %s -- Error: %s",
                         qPrintable(m_clientId), qPrintable(block->errorString()));
        fail(QStringLiteral("Shared memory attachment failure."));
        block->unlock();
        block->destroy();
        return false;
    }
    // Clears all fields before any is written, so the id fields that are not filled yet hold only
    // zero bytes.
    std::memset(block->data(), 0, size_t(L::ConnectionSize));
    L::setU32(block->data(), L::ConnState, L::Idle);
    L::setBytes(block->data(), L::ConnClientId, L::IdWidth, m_clientId.toLatin1());
    // Must come before postPayload, which writes the new request segment's id into m_block.
    m_block = block.release();
    // The request segment of every call to come.
    if (!postPayload(QByteArray())) {
        clientTracer(__LINE__)(1, "Bridge client init failure due to request segment creation error. Key: %s",
                               qPrintable(m_clientId));
        fail(QStringLiteral("Shared memory creation error."));
        m_block->detach();
        m_block->unlock();
        m_block->destroy();
        delete m_block;
        // Null tells the destructor that there is no block left to unlock or destroy.
        m_block = nullptr;
        return false;
    }
    // The block stays locked and attached by this client; a client whose
    // thread cannot be listed is deleted by its owner, which removes it.
    return WApplicationRegistry::registerThread(WBridgeContext::applicationUuid(), m_clientId);
}

// Returns true only if the lock was won and the client is not broken. A client found broken before
// the wait leaves m_blocked set, which lets tearDown go on without waiting for the call to finish.
bool WBlockingBridgeSymboliserClient::aquireLock(QtSharedMemory* segment, int timeoutMs)
{
    {
        // Setting m_blocked and testing m_broken under one lock closes a gap: either this thread
        // sees the teardown, or tearDown sees that this thread is blocked.
        QMutexLocker lock(&m_mutex);
        m_blocked = true;
        if (m_broken)
            return false;
    }
    // Waits without m_mutex, so that tearDown and the state queries can take it in the meantime.
    bool result = segment->lock(timeoutMs);
    QMutexLocker lock(&m_mutex);
    // The client may have been torn down during the wait. A lock won in that case is given back,
    // and the caller is told that it has none.
    if (m_broken) {
        if (result)
            segment->unlock();
        result = false;
    }
    m_blocked = false;
    return result;
}

// The caller must hold the block's lock and have set waitedState. deadlineMs is a length of time
// counted from entry, not a clock time. On true the lock is held again and the state has changed;
// every false return leaves the client broken.
bool WBlockingBridgeSymboliserClient::waitWhileState(qint32 waitedState, qint64 deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    // Whether the bridge's process lives: asked only when a wait ran out.
    auto bridgeAlive = [] {
        // A process id of 0 means that none is known and counts as alive, so such a wait is ended
        // by an answer, a teardown or the deadline.
        const qint64 bridge = WBridgeContext::bridgeProcess();
        return !bridge || QtSharedMemory::processAlive(bridge);
    };
    // The change this client has just made wakes the bridge once the block
    // is free; the bridge's own change wakes this client in turn. The block
    // stays attached all along: only its lock changes hands.
    bool notifyFirst = true;
    while (state() == waitedState) {
        // Read before the unlock, so that an answer given right after it is not missed. The 1
        // allows for this client's own notify: with the sequence at 7, seen is 8, the notify below
        // makes it 8, and the bridge's change to 9 ends the wait. Later rounds do not notify and
        // take the number as it is.
        const quint32 seen = m_block->sequence() + (notifyFirst ? 1 : 0);
        m_block->unlock();
        if (notifyFirst)
            m_block->notify();
        notifyFirst = false;
        for (;;) {
            // The time left is worked out anew for each slice. With 600 ms to go and no answer,
            // the slices last 250, 250 and about 100 ms, and then the loop ends.
            const qint64 left = deadlineMs - clock.elapsed();
            if (left <= 0)
                break;
            {
                // The same pairing of flag and test as in aquireLock. The break leaves only the
                // inner loop; the isBroken test after it ends the wait.
                QMutexLocker lock(&m_mutex);
                m_blocked = true;
                if (m_broken)
                    break;
            }
            // The answer to a short request comes within a fraction of a
            // millisecond: watched for that long, it is taken at once.
            const bool woken = m_block->waitForNotify(seen, int(qMin<qint64>(kClientSliceMs, left)), kClientSpinUs);
            {
                QMutexLocker lock(&m_mutex);
                m_blocked = false;
            }
            // Being woken does not prove that the state changed. That is tested further down, once
            // the lock is held again.
            if (woken || isBroken())
                break;
            if (!bridgeAlive())
                break; // the bridge died outside the block
            // An owner of 0 means that nobody holds the lock. This test also finds a dead holder
            // when the bridge's process id is not known.
            const qint64 owner = m_block->lockOwner();
            if (owner && !QtSharedMemory::processAlive(owner))
                break; // the bridge died with the block: take it over and see
        }
        if (isBroken()) {
            fail(QStringLiteral("Bridge went away during processing"));
            return false;
        }
        // Even after the deadline one last try of 1 ms is made, so an answer that came at the very
        // end is still taken. The lower bound also keeps a negative time from reaching lock().
        const qint64 left = deadlineMs - clock.elapsed();
        if (!aquireLock(m_block, int(qMax<qint64>(1, left)))) {
            if (isBroken()) {
                fail(QStringLiteral("Bridge went away during processing"));
            } else {
                // No teardown, so the lock could not be had in the time left. The client no longer
                // holds the block and cannot post again, hence it is marked broken.
                fail(clientTr("The bridge did not answer in time."));
                m_timedOut.store(true);
                QMutexLocker lock(&m_mutex);
                m_broken = true;
            }
            return false;
        }
        // Tested before the checks for a dead bridge, so an answer written just before the bridge
        // ended still counts.
        if (state() != waitedState)
            break;
        if (m_block->lockWasRecovered() || !bridgeAlive()) {
            // The bridge died with the block in its hands, or before it
            // answered: this channel will never move again.
            fail(QStringLiteral("Bridge went away during processing"));
            QMutexLocker lock(&m_mutex);
            m_broken = true;
            return false;
        }
        // The lock was won but the state is unchanged. With time left, the outer loop gives the
        // block back and waits again, this time without a notify.
        if (clock.elapsed() >= deadlineMs) {
            fail(clientTr("The bridge did not answer in time."));
            m_timedOut.store(true);
            QMutexLocker lock(&m_mutex);
            m_broken = true;
            return false;
        }
    }
    return true;
}

// Needs m_block set and locked. A segment is made when there is none yet, which is how the empty
// request from initialize creates the first one, or when header and request together exceed the
// present size; an exact fit is reused.
bool WBlockingBridgeSymboliserClient::postPayload(const QByteArray& request)
{
    if (!m_request || qint64(request.size()) + L::PayloadBytes > m_request->size()) {
        const qint64 size = L::channelSegmentSizeFor(request.size());
        // create() takes an int, so a larger size is refused here and not cut down by the cast.
        if (size > INT_MAX)
            return false;
        const QString requestId = WApplicationRegistry::createUuid();
        auto segment = std::make_unique<QtSharedMemory>(QLatin1String(L::RequestKeyPrefix) + requestId);
        // The new segment stays in the unique_ptr until it is attached. On failure m_request and
        // the id in the block therefore still belong together.
        if (!segment->create(int(size)) || !segment->attach()) {
            clientTracer(__LINE__)(1, "Bridge request failure due to shared-memory creation error. Key: %s -- Error: %s",
                                   qPrintable(requestId), qPrintable(segment->errorString()));
            return false;
        }
        // The bridge lets go of the one before when it sees the new id.
        delete m_request;
        m_request = segment.release();
        // Written while the block is locked and after the segment exists, so the bridge never
        // reads an id that has no segment behind it.
        L::setBytes(m_block->data(), L::ConnRequestId, L::IdWidth, requestId.toLatin1());
        clientTracer(__LINE__)(3, "Made request segment %s (%lld bytes) in client %s", qPrintable(requestId), size,
                               qPrintable(m_clientId));
        // tearDown finds the segment by this copy of the id, since it must not touch m_request
        // from another thread.
        QMutexLocker lock(&m_mutex);
        m_requestId = requestId;
    }
    return L::setPayload(m_request->data(), m_request->size(), request);
}

// Returns false if no segment is named, if it cannot be attached or if its payload is empty.
// success is then left as the caller set it.
bool WBlockingBridgeSymboliserClient::readAnswer(QByteArray& response, bool& success)
{
    // The payload: the success byte, then the results and the error text.
    auto take = [&] {
        // The stated length is cut to what the segment can hold: with room for 100 payload bytes
        // and a length field of 250, 100 are read. At least 1 is needed for the success byte.
        const QByteArray::size_type length =
            qMin<qint64>(L::u32(m_response->constData(), L::PayloadLength), m_response->size() - L::PayloadBytes);
        if (length < 1)
            return false;
        const char* at = static_cast<const char*>(m_response->constData()) + L::PayloadBytes;
        success = at[0] != 0;
        // Makes a copy, because the segment is reused by the next call. A length of 12 gives 11
        // bytes here, and a length of 1 gives an empty response.
        response = QByteArray(at + 1, length - 1);
        return true;
    };
    static_assert(sizeof(m_responseField) == L::IdWidth, "the field as the block holds it");
    // The same segment as the last answer's, told from the raw field.
    const char* field = static_cast<const char*>(m_block->constData()) + L::ConnResponseId;
    // The usual path: the whole raw field is unchanged, so no key has to be built and nothing
    // attached.
    if (m_response && std::memcmp(field, m_responseField, L::IdWidth) == 0)
        return take();
    const QByteArray id = L::bytes(m_block->constData(), L::ConnResponseId, L::IdWidth);
    if (id.isEmpty())
        return false;
    const QString key = QLatin1String(L::ResponseKeyPrefix) + QString::fromLatin1(id);
    if (!m_response || m_response->key() != key) {
        // The bridge's first answer, or one that needed a larger segment.
        auto segment = std::make_unique<QtSharedMemory>(key);
        // Attached before the old segment is deleted, so a failure leaves m_response and
        // m_responseField as they were and still matching.
        if (!segment->attach()) {
            clientTracer(__LINE__)(1, "Bridge client failed due to missing response %s in client %s", id.constData(),
                                   qPrintable(m_clientId));
            return false;
        }
        delete m_response;
        m_response = segment.release();
        QMutexLocker lock(&m_mutex);
        m_responseId = QString::fromLatin1(id);
    }
    // Remembered only now that m_response really is the segment of this id; the shortcut above
    // relies on that.
    std::memcpy(m_responseField, field, L::IdWidth);
    return take();
}

// Returns the bridge's own success byte, or false if the channel failed; lastCallAnswered tells
// the two apart. The block must be locked on entry, and it is locked again after an answer, ready
// for the next call.
bool WBlockingBridgeSymboliserClient::submitRequest(const QByteArray& request, QByteArray& response)
{
    // Reset before the first check, so a call refused at once does not report the outcome of the
    // one before.
    m_answered.store(false);
    m_timedOut.store(false);
    response.clear();
    if (!WBridgeContext::bridgeAvailable() || isBroken() || !m_block) {
        fail(QStringLiteral("Symbolisation service not currently available."));
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    const qint64 limit = s_callLimitMs.load();
    {
        QMutexLocker lock(&m_mutex);
        // uninitialize and tearDown wait on this flag, so every return from here on must go
        // through finish.
        m_busy = true;
    }
    auto finish = [&](bool result) {
        QMutexLocker lock(&m_mutex);
        m_busy = false;
        return result;
    };

    // The block is locked by this client between calls (its state idle, or
    // the last answer consumed): the request goes in and the block over.
    if (!postPayload(request)) {
        // Nothing has been posted and the block is still locked, so the client is not broken and
        // can take another call.
        fail(QStringLiteral("Failed to create request object"));
        return finish(false);
    }
    // Set only after the payload is complete, as this state is what offers the request to the
    // bridge.
    setState(L::RequestPosted);
    clientTracer(__LINE__)(3, "Bridge client enters request processing: %s", m_clientIdText.constData());
    // Writing the request counts towards the limit: if it took 40 ms of 30000, the wait gets
    // 29960.
    if (!waitWhileState(L::RequestPosted, limit - clock.elapsed()))
        return finish(false);
    clientTracer(__LINE__)(3, "Bridge client leaves request processing: %s", m_clientIdText.constData());

    bool success = false;
    // Any other state means that no answer came, and success stays false.
    if (state() == L::ResponseReady) {
        if (readAnswer(response, success))
            m_answered.store(true);
        // A teardown may have come during the read. The call then fails, and the block's state is
        // not written any more.
        if (isBroken()) {
            fail(QStringLiteral("Bridge went away during processing"));
            return finish(false);
        }
        // Read: the next request may follow at once, nothing to clean up.
        setState(L::ResponseConsumed);
    }
    if (success)
        clientTracer(__LINE__)(3, "Bridge client request completed successfully: %s", m_clientIdText.constData());
    else
        clientTracer(__LINE__)(2, "Bridge client request resulted in failure: %s", m_clientIdText.constData());
    if (!success && lastError().isEmpty())
        fail(QStringLiteral("Undefined bridge protocol error."));
    return finish(success);
}

// Call it from the thread that holds the block's lock, with no call running. A broken client
// returns early and leaves the clean-up to the destructor.
void WBlockingBridgeSymboliserClient::uninitialize()
{
    QElapsedTimer clock;
    clock.start();
    while (isBusy() && clock.elapsed() < kClientHousekeepingMs)
        QThread::usleep(100);
    if (isBroken() || !m_block)
        return;
    // Posted like a request: the bridge has to answer the new state before the block can go.
    setState(L::ClientLeaving);
    clientTracer(__LINE__)(3, "Unregistering bridge client with id: %s", qPrintable(m_clientId));
    // Waits while the state is -1: the bridge answers -2.
    if (!waitWhileState(L::ClientLeaving, kClientHousekeepingMs) || isBroken())
        return;
    clientTracer(__LINE__)(3, "Shutting down bridge client with id: %s", qPrintable(m_clientId));
    // Detaching first takes this client out of the count, and the unlock lets the bridge get at
    // the block. The loop below then waits only for the other holders.
    m_block->detach();
    m_block->unlock();
    clock.restart();
    while (m_block->numAttachments() > 0 && clock.elapsed() < kClientHousekeepingMs)
        QThread::msleep(100);
    // Reached when nobody is attached any more, or after 5 seconds in any case.
    m_block->destroy();
    delete m_block;
    m_block = nullptr;
    releaseSegments();
    clientTracer(__LINE__)(3, "Terminated bridge client with id: %s", qPrintable(m_clientId));
}

// Sets the flag first, so that no new call starts, then waits until the owning thread is idle or
// blocked, and only then removes the segments. It opens them by key and leaves m_block, m_request
// and m_response alone, as the owning thread may still be using them.
void WBlockingBridgeSymboliserClient::tearDown()
{
    {
        QMutexLocker lock(&m_mutex);
        m_broken = true;
    }
    // A call that is not waiting notices the flag at its next step.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kClientHousekeepingMs) {
        {
            QMutexLocker lock(&m_mutex);
            // A blocked thread may not move until its segment is destroyed, so waiting for it to
            // become idle would only use up the 5 seconds.
            if (!m_busy || m_blocked)
                break;
        }
        QThread::usleep(100);
    }
    QString requestId, responseId;
    {
        QMutexLocker lock(&m_mutex);
        requestId = m_requestId;
        responseId = m_responseId;
    }
    // Forced: a thread of this client that waits for one of them wakes.
    QtSharedMemory(QLatin1String(L::ResponseKeyPrefix) + responseId).destroy(QtSharedMemory::Force);
    QtSharedMemory(QLatin1String(L::RequestKeyPrefix) + requestId).destroy(QtSharedMemory::Force);
    QtSharedMemory(QLatin1String(L::ConnectionKeyPrefix) + m_clientId).destroy(QtSharedMemory::Force);
}

// A response that is not empty carries the error text and the results, also when the bridge
// reports failure. An empty one means that only this client can name the error. Operations without
// results pass none, and just the error is read.
template <class... Results>
bool WBlockingBridgeSymboliserClient::call(const QByteArray& request, QString& error, Results&... results)
{
    QByteArray response;
    const bool ok = submitRequest(request, response);
    if (!response.isEmpty())
        P::readResponse(response, error, results...);
    else
        error = lastError();
    return ok;
}

// The arguments follow the operation code in the order given here, so that order is part of the
// protocol. A change needs the same change on the bridge's side, which holds for all the
// operations below.
bool WBlockingBridgeSymboliserClient::textToCML(const WSymboliserCredentials& credentials,
                                                const WSymboliserParseOptions& parseOptions,
                                                const WSymboliserWordlistOptions& wordlistOptions,
                                                const QString& text, WCml& result, QString& error)
{
    return call(P::request(P::TextToCML, credentials, parseOptions, wordlistOptions, text), error, result);
}

// The enum is sent as a fixed 32-bit value and stands between the two option sets, whereas
// cmlToXHTML puts its format last.
bool WBlockingBridgeSymboliserClient::conceptToSymbol(const WSymboliserCredentials& credentials,
                                                      const WSymboliserRenderOptions& renderOptions,
                                                      ImagePathFormat pathFormat,
                                                      const WSymboliserWordlistOptions& wordlistOptions,
                                                      const WCmlChildObjectList<WCmlCC>& conceptCodes,
                                                      QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error)
{
    return call(P::request(P::ConceptToSymbol, credentials, renderOptions, P::Raw32{qint32(pathFormat)},
                           wordlistOptions, conceptCodes),
                error, result);
}

bool WBlockingBridgeSymboliserClient::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                                                        const QUrl& baseUrl, QString& xhtml, QString& error)
{
    return call(P::request(P::HtmlToSimpleXHTML, credentials, html, baseUrl), error, xhtml);
}

// Sends the same operation with an empty text and the page's address as the base URL. Nothing is
// fetched on this side.
bool WBlockingBridgeSymboliserClient::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url,
                                                        QString& xhtml, QString& error)
{
    return htmlToSimpleXHTML(credentials, QString(), url, xhtml, error);
}

bool WBlockingBridgeSymboliserClient::htmlToCML(const WSymboliserCredentials& credentials,
                                                const WSymboliserParseOptions& parseOptions,
                                                const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                                                const QUrl& baseUrl, WCml& result, QString& error)
{
    return call(P::request(P::HtmlToCML, credentials, parseOptions, wordlistOptions, html, baseUrl), error, result);
}

// Works like the URL form of htmlToSimpleXHTML: empty text, with the address in the place of the
// base URL.
bool WBlockingBridgeSymboliserClient::htmlToCML(const WSymboliserCredentials& credentials,
                                                const WSymboliserParseOptions& parseOptions,
                                                const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url,
                                                WCml& result, QString& error)
{
    return htmlToCML(credentials, parseOptions, wordlistOptions, QString(), url, result, error);
}

bool WBlockingBridgeSymboliserClient::cmlToXHTML(const WSymboliserCredentials& credentials,
                                                 const WSymboliserRenderOptions& renderOptions,
                                                 const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                                                 XHTMLOutputFormat format, QString& xhtml, QString& error)
{
    return call(P::request(P::CmlToXHTML, credentials, renderOptions, wordlistOptions, cml, P::Raw32{qint32(format)}),
                error, xhtml);
}

bool WBlockingBridgeSymboliserClient::testXelda(const WSymboliserCredentials& credentials,
                                                const WSymboliserParseOptions& parseOptions, const QString& text,
                                                QString& result, QString& error)
{
    return call(P::request(P::TestXelda, credentials, parseOptions, text), error, result);
}

bool WBlockingBridgeSymboliserClient::enumerateWordlists(const WSymboliserCredentials& credentials,
                                                         WWordlistInfoList& wordlists, QString& error)
{
    return call(P::request(P::EnumerateWordlists, credentials), error, wordlists);
}

// Nothing is sent and the result pointer is left untouched. lastError and lastCallAnswered still
// describe the call before.
bool WBlockingBridgeSymboliserClient::getWordlist(const WSymboliserCredentials&, const QUuid&,
                                                  WAbstractWordlist*&, QString& error)
{
    error = clientTr("Operation not implemented");
    return false;
}

bool WBlockingBridgeSymboliserClient::getWordlistInfo(const WSymboliserCredentials& credentials,
                                                      const QUuid& wordlist, WWordlistInfo& info, QString& error)
{
    return call(P::request(P::GetWordlistInfo, credentials, wordlist), error, info);
}

bool WBlockingBridgeSymboliserClient::renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                                     const QString& newName, QString& error)
{
    return call(P::request(P::RenameWordlist, credentials, wordlist, newName), error);
}

bool WBlockingBridgeSymboliserClient::destroyWordlist(const WSymboliserCredentials& credentials,
                                                      const QUuid& wordlist, QString& error)
{
    return call(P::request(P::DestroyWordlist, credentials, wordlist), error);
}

// The context travels as a 32-bit value, and the id of the new list comes back in newWordlist.
bool WBlockingBridgeSymboliserClient::createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                                                     WWordlistInfo::Context context,
                                                     const QList<WWordlistEntry>& entries, QUuid& newWordlist,
                                                     QString& error)
{
    return call(P::request(P::CreateWordlist, credentials, name, P::Raw32{qint32(context)}, entries), error,
                newWordlist);
}

// All entries go in one request, so a long list can make postPayload replace the request segment
// by a larger one.
bool WBlockingBridgeSymboliserClient::overwriteWordlist(const WSymboliserCredentials& credentials,
                                                        const QUuid& wordlist, const QList<WWordlistEntry>& entries,
                                                        QString& error)
{
    return call(P::request(P::OverwriteWordlist, credentials, wordlist, entries), error);
}

bool WBlockingBridgeSymboliserClient::getWordlistEntries(const WSymboliserCredentials& credentials,
                                                         const QUuid& wordlist, const QString& word,
                                                         bool includeCustomGraphics, QList<WWordlistEntry>& entries,
                                                         QString& error)
{
    return call(P::request(P::GetWordlistEntries, credentials, wordlist, word, includeCustomGraphics), error, entries);
}

// The whole list comes back in one answer. If that needed a larger segment, readAnswer sees the
// new id and attaches it.
bool WBlockingBridgeSymboliserClient::getAllWordlistEntries(const WSymboliserCredentials& credentials,
                                                            const QUuid& wordlist, bool includeCustomGraphics,
                                                            QList<WWordlistEntry>& entries, QString& error)
{
    return call(P::request(P::GetAllWordlistEntries, credentials, wordlist, includeCustomGraphics), error, entries);
}

// The list's id goes before the entry's id. Both are QUuid, so the compiler would not notice if
// they were swapped.
bool WBlockingBridgeSymboliserClient::getWordlistEntry(const WSymboliserCredentials& credentials,
                                                       const QUuid& wordlist, const QUuid& entryId,
                                                       bool includeCustomGraphics, WWordlistEntry& entry,
                                                       QString& error)
{
    return call(P::request(P::GetWordlistEntry, credentials, wordlist, entryId, includeCustomGraphics), error, entry);
}

bool WBlockingBridgeSymboliserClient::insertWordlistEntry(const WSymboliserCredentials& credentials,
                                                          const QUuid& wordlist, const WWordlistEntry& entry,
                                                          QString& error)
{
    return call(P::request(P::InsertWordlistEntry, credentials, wordlist, entry), error);
}

// No separate entry id is sent, unlike in removeWordlistEntry, so the entry itself must say which
// one is meant.
bool WBlockingBridgeSymboliserClient::updateWordlistEntry(const WSymboliserCredentials& credentials,
                                                          const QUuid& wordlist, const WWordlistEntry& entry,
                                                          QString& error)
{
    return call(P::request(P::UpdateWordlistEntry, credentials, wordlist, entry), error);
}

// Takes the ids in the same order as getWordlistEntry: the list first, then the entry.
bool WBlockingBridgeSymboliserClient::removeWordlistEntry(const WSymboliserCredentials& credentials,
                                                          const QUuid& wordlist, const QUuid& entryId,
                                                          QString& error)
{
    return call(P::request(P::RemoveWordlistEntry, credentials, wordlist, entryId), error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WBlockingBridgeSymboliserClient.cpp"
