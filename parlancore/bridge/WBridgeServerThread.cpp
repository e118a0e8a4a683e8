#include "WBridgeServerThread.h"

#include "QtSharedMemory.h"
#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "WBridgeProtocol.h"
#include "WLogger.h"
#include "WServiceRegistry.h"
#include "WSymboliserAccess.h"
#include "WTracer.h"

#include <climits>
#include <cstring>
#include <memory>

namespace {

using L = WBridgeLayout;

// How long one wait lasts before the thread looks at its client and its
// stop flag again.
constexpr int kServerSliceMs = 250;
// How long the server watches for the client's next step before it sleeps.
constexpr int kServerSpinUs = 100;


WTracer serverTracer(int line)
{
    return WTracer(__FILE__, line, WLogger::SYMBOLISER);
}

} // namespace

WBridgeServerThread::WBridgeServerThread(const QString& applicationUuid, const QString& clientId)
    : m_applicationUuid(applicationUuid), m_clientId(clientId), m_clientProcess(WBridgeLayout::processOf(clientId))
{
}

WBridgeServerThread::~WBridgeServerThread()
{
    stop();
    wait();
}

bool WBridgeServerThread::clientAlive() const
{
    return m_clientProcess == 0 || QtSharedMemory::processAlive(m_clientProcess);
}

bool WBridgeServerThread::processRequest(const QByteArray& request, QByteArray& response)
{
    // The symboliser is reached under its lifetime lock, as every worker
    // thread of the library reaches it.
    WAbstractWordlistStore* store = WServiceRegistry::get<WAbstractWordlistStore>();
    bool ran = false;
    bool ok = false;
    QString unused;
    WSymboliserAccess::call(
        [&](WAbstractSymboliser& symboliser, QString&) {
            ran = true;
            ok = WBridgeProtocol::serve(request, response, &symboliser, store, &m_spent);
            return ok;
        },
        unused);
    if (!ran)
        ok = WBridgeProtocol::serve(request, response, nullptr, store);
    return ok;
}

void WBridgeServerThread::run()
{
    const QByteArray id = m_clientId.toLatin1();
    serverTracer(__LINE__)(3, "Bridge server starting with id: %s", id.constData());
    QtSharedMemory block(QLatin1String(L::ConnectionKeyPrefix) + m_clientId);
    if (!block.exists()) {
        serverTracer(__LINE__)(1, "Bridge server terminating immediately due to missing shared memory segment: %s",
                         id.constData());
        return;
    }
    // The connection's segments, kept from call to call: the client's
    // request segment (attached when its id first shows or changes) and
    // this side's response segment (made with the first answer, replaced
    // by a larger one when an answer does not fit).
    std::unique_ptr<QtSharedMemory> request;
    std::unique_ptr<QtSharedMemory> response;
    QByteArray answer;
    bool attached = false;
    for (;;) {
        bool locked = false;
        while (!locked) {
            if (m_stop.load())
                break;
            locked = block.lock(kServerSliceMs);
            // A wait that ran out: is the block, is its client still there?
            if (!locked && (!block.exists() || !clientAlive()))
                break;
        }
        if (!locked) {
            serverTracer(__LINE__)(2, "Bridge server leaving loop due to shm lock failure: %s", id.constData());
            break;
        }
        if (block.lockWasRecovered()) {
            // The client died with the block in its hands.
            serverTracer(__LINE__)(2, "Bridge server leaving loop: the client of %s has ended", id.constData());
            block.unlock();
            break;
        }
        if (!attached && !(attached = block.attach())) {
            serverTracer(__LINE__)(2, "Bridge server leaving loop due to shm attach failure: %s", id.constData());
            block.unlock();
            break;
        }
        const qint32 state = L::i32(block.constData(), L::ConnState);
        bool changed = false;
        if (state == L::RequestPosted) {
            // The request's id is made into text only for a log that takes it.
            if (WTracer::wouldLog(WLogger::SYMBOLISER, 3))
                serverTracer(__LINE__)(3, "Bridge server enters request processing for request %s in %s",
                                       L::bytes(block.constData(), L::ConnRequestId, L::IdWidth).constData(),
                                       id.constData());
            // Emptied, keeping its room for the next answer (unless a rare
            // large one made it large).
            if (answer.capacity() > L::FirstChannelSegmentSize)
                answer = QByteArray();
            else
                answer.resize(0);
            bool ok = false;
            if (attachRequest(block, request)) {
                const QByteArray payload = L::payload(request->constData(), request->size());
                ok = processRequest(payload, answer);
                m_served.fetch_add(1);
            }
            if (!writeResponse(block, response, ok, answer)) {
                serverTracer(__LINE__)(1, "Bridge server failed to write the response in %s", id.constData());
                // Never leave the last call's answer to be read as this one's.
                if (response)
                    L::setPayload(response->data(), response->size(), QByteArray(1, 0));
            }
            L::setU32(block.data(), L::ConnState, quint32(L::ResponseReady));
            changed = true;
        } else if (state == L::ResponseConsumed) {
            // The segments stay for the next call.
            L::setU32(block.data(), L::ConnState, quint32(L::Idle));
            changed = true;
        } else if (state == L::ClientLeaving || state == L::ChannelEnded) {
            serverTracer(__LINE__)(3, "Bridge server unregistering thread %s for application %s", id.constData(),
                             qPrintable(m_applicationUuid));
            WApplicationRegistry::unregisterThread(m_applicationUuid, m_clientId);
            L::setU32(block.data(), L::ConnState, quint32(L::ChannelEnded));
            block.detach();
            attached = false;
            block.unlock();
            block.notify();
            break;
        }
        // The gap: the block goes back to the client, which a change wakes.
        const quint32 seen = block.sequence() + (changed ? 1 : 0);
        block.unlock();
        if (changed)
            block.notify();
        // Freed while the client reads the answer, not before it has it.
        m_spent.reset();
        // The client's next step follows at once; after a call's end the
        // next request may too (a burst of requests).
        while (!m_stop.load() && !block.waitForNotify(seen, kServerSliceMs, changed ? kServerSpinUs : 0)) {
            if (!clientAlive() || !block.exists())
                break;
            if (!changed)
                break; // nothing of ours is waiting for the client: look again
        }
    }
    if (attached)
        block.detach();
    serverTracer(__LINE__)(3, "Bridge server terminated: %s", id.constData());
}

bool WBridgeServerThread::attachRequest(const QtSharedMemory& block, std::unique_ptr<QtSharedMemory>& request)
{
    static_assert(sizeof(m_requestField) == L::IdWidth, "the field as the block holds it");
    // The same segment as the last call's, told from the raw field.
    const char* field = static_cast<const char*>(block.constData()) + L::ConnRequestId;
    if (request && std::memcmp(field, m_requestField, L::IdWidth) == 0)
        return true;
    const QByteArray requestId = L::bytes(block.constData(), L::ConnRequestId, L::IdWidth);
    if (requestId.isEmpty())
        return false;
    const QString key = QLatin1String(L::RequestKeyPrefix) + QString::fromLatin1(requestId);
    if (request && request->key() == key) {
        std::memcpy(m_requestField, field, L::IdWidth);
        return true;
    }
    // The client's first request, or one that needed a larger segment: the
    // one before goes with this side's hold.
    request.reset();
    auto segment = std::make_unique<QtSharedMemory>(key);
    if (!segment->attach()) {
        serverTracer(__LINE__)(1, "Bridge server cannot attach request %s: %s", requestId.constData(),
                               qPrintable(segment->errorString()));
        return false;
    }
    request = std::move(segment);
    std::memcpy(m_requestField, field, L::IdWidth);
    return true;
}

bool WBridgeServerThread::writeResponse(QtSharedMemory& block, std::unique_ptr<QtSharedMemory>& response,
                                        bool success, const QByteArray& answer)
{
    // The payload: the success byte, then the answer.
    const qint64 length = qint64(answer.size()) + 1;
    if (!response || length + L::PayloadBytes > response->size()) {
        const qint64 size = L::channelSegmentSizeFor(length);
        if (size > INT_MAX)
            return false;
        const QString responseId = WApplicationRegistry::createUuid();
        auto segment = std::make_unique<QtSharedMemory>(QLatin1String(L::ResponseKeyPrefix) + responseId);
        if (!segment->create(int(size)) || !segment->attach()) {
            serverTracer(__LINE__)(1, "Bridge server failed to create response %s, error reported was: %s",
                                   qPrintable(responseId), qPrintable(segment->errorString()));
            return false;
        }
        // The client lets go of the one before when it sees the new id.
        response = std::move(segment);
        L::setBytes(block.data(), L::ConnResponseId, L::IdWidth, responseId.toLatin1());
    }
    return L::setPayload(response->data(), response->size(), char(success ? 1 : 0), answer);
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeServerThread.cpp"
