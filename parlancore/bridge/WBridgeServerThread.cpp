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
            ok = WBridgeProtocol::serve(request, response, &symboliser, store);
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
    std::unique_ptr<QtSharedMemory> response;
    for (;;) {
        bool locked = false;
        while (!locked) {
            if (m_stop.load() || !clientAlive())
                break;
            locked = block.lock(kServerSliceMs);
            if (!locked && !block.exists())
                break; // gone or destroyed
        }
        if (!locked) {
            serverTracer(__LINE__)(2, "Bridge server leaving loop due to shm lock failure: %s", id.constData());
            break;
        }
        if (block.lockWasRecovered() || !clientAlive()) {
            // The client died with the block in its hands.
            serverTracer(__LINE__)(2, "Bridge server leaving loop: the client of %s has ended", id.constData());
            block.unlock();
            break;
        }
        if (!block.attach()) {
            serverTracer(__LINE__)(2, "Bridge server leaving loop due to shm attach failure: %s", id.constData());
            block.unlock();
            break;
        }
        const qint32 state = L::i32(block.constData(), L::ConnState);
        bool changed = false;
        if (state == L::RequestPosted) {
            const QString requestId = L::latin1(block.constData(), L::ConnRequestId, L::IdWidth);
            const QString responseId = L::latin1(block.constData(), L::ConnResponseId, L::IdWidth);
            QtSharedMemory request(QLatin1String(L::RequestKeyPrefix) + requestId);
            response = std::make_unique<QtSharedMemory>(QLatin1String(L::ResponseKeyPrefix) + responseId);
            serverTracer(__LINE__)(3, "Bridge server enters request processing for request %s in %s",
                             qPrintable(requestId), id.constData());
            if (request.lock(kServerSliceMs * 4)) {
                if (request.attach()) {
                    const QByteArray payload = request.readAll();
                    request.detach();
                    QByteArray answer;
                    const bool ok = processRequest(payload, answer);
                    answer.prepend(char(ok ? 1 : 0));
                    if (!response->create(int(answer.size()), QtSharedMemory::Streamed)) {
                        serverTracer(__LINE__)(1, "Bridge server failed to create response %s in %s, error reported was: %s",
                                         qPrintable(responseId), id.constData(), qPrintable(response->errorString()));
                    } else if (response->lock(kServerSliceMs * 4)) {
                        if (response->attach()) {
                            response->write(answer);
                            response->detach();
                            serverTracer(__LINE__)(3, "Bridge server wrote response %s in %s", qPrintable(responseId),
                                             id.constData());
                        }
                        response->unlock();
                    }
                    m_served.fetch_add(1);
                }
                request.unlock();
            }
            L::setU32(block.data(), L::ConnState, quint32(L::ResponseReady));
            changed = true;
        } else if (state == L::ResponseConsumed) {
            serverTracer(__LINE__)(3, "Bridge server detected request complete, deleting response %s in %s",
                             qPrintable(L::latin1(block.constData(), L::ConnResponseId, L::IdWidth)), id.constData());
            response.reset();
            L::setU32(block.data(), L::ConnState, quint32(L::Idle));
            changed = true;
        } else if (state == L::ClientLeaving || state == L::ChannelEnded) {
            serverTracer(__LINE__)(3, "Bridge server unregistering thread %s for application %s", id.constData(),
                             qPrintable(m_applicationUuid));
            WApplicationRegistry::unregisterThread(m_applicationUuid, m_clientId);
            L::setU32(block.data(), L::ConnState, quint32(L::ChannelEnded));
            block.detach();
            block.unlock();
            block.notify();
            break;
        }
        // The gap: the block goes back to the client, which a change wakes.
        const quint32 seen = block.sequence() + (changed ? 1 : 0);
        block.detach();
        block.unlock();
        if (changed)
            block.notify();
        // The client's next step follows at once; after a call's end the
        // next request may too (a burst of requests).
        while (!m_stop.load() && !block.waitForNotify(seen, kServerSliceMs, changed ? kServerSpinUs : 0)) {
            if (!clientAlive() || !block.exists())
                break;
            if (!changed)
                break; // nothing of ours is waiting for the client: look again
        }
    }
    serverTracer(__LINE__)(3, "Bridge server detaching: %s", id.constData());
    serverTracer(__LINE__)(3, "Bridge server terminated: %s", id.constData());
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeServerThread.cpp"
