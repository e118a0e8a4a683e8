// Fuzzes the bridge's shared segments as a hostile program of the same user
// could write them: the application registry, one program's client-thread
// list, the messenger, and a request channel's request or response segment
// (its payload length, then the payload). The first byte chooses the
// segment, the next three an offset; the rest is written there over a
// well-formed segment. Then every reader and writer of the segments runs
// (the static functions of the registry and the messenger, one validation
// pass of the bridge side, and for a channel segment its payload read as the
// bridge reads a request and as a client reads an answer): no crash, no
// hang, nothing read or written past a segment's end.
#include "WFuzzDriver.h"

#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "WBridgeMessenger.h"
#include "WBridgeProtocol.h"
#include "WEchoBackend.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstring>
#include <memory>

namespace {

using L = WBridgeLayout;

const QString kApp = QStringLiteral("{00000000-0000-0000-0000-0000000000aa}::0x00000001::0x00000001");

class Validating : public WApplicationRegistry
{
public:
    bool pass() { return validateRegistrations(); }
};

struct Segments {
    QtSharedMemory registry{QLatin1String(L::RegistryKey)};
    QtSharedMemory threads{QLatin1String(L::ThreadsKeyPrefix) + kApp};
    QtSharedMemory channel{QLatin1String(L::RequestKeyPrefix) + kApp};
    WEchoBackend echo;
    std::unique_ptr<WBridgeMessenger> messenger;
    std::unique_ptr<Validating> bridge;
    QByteArray cleanRegistry, cleanThreads, cleanMessenger, cleanChannel;
};

Segments* s_segments = nullptr;

QByteArray snapshot(QtSharedMemory& segment)
{
    segment.lock(5000);
    segment.attach();
    QByteArray bytes(static_cast<const char*>(segment.constData()), segment.size());
    segment.detach();
    segment.unlock();
    return bytes;
}

void overwrite(QtSharedMemory& segment, const QByteArray& clean, quint32 offset, const char* data, size_t size)
{
    segment.lock(5000);
    segment.attach();
    char* base = static_cast<char*>(segment.data());
    std::memcpy(base, clean.constData(), size_t(clean.size()));
    const quint32 at = offset % quint32(segment.size());
    std::memcpy(base + at, data, qMin<size_t>(size, size_t(segment.size()) - at));
    segment.detach();
    segment.unlock();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    Segments& s = *s_segments;
    const quint32 offset = quint32(data[1]) | quint32(data[2]) << 8 | quint32(data[3]) << 16;
    const char* payload = reinterpret_cast<const char*>(data + 4);
    if (data[0] % 4 == 3) {
        overwrite(s.channel, s.cleanChannel, offset, payload, size - 4);
        s.channel.attach();
        const QByteArray bytes = L::payload(s.channel.constData(), s.channel.size());
        s.channel.detach();
        QByteArray answer;
        if (WBridgeProtocol::serve(bytes, answer, &s.echo, &s.echo))
            WFuzzDriver::markAccepted();
        WBridgeProtocol::readResponseOf(WBridgeProtocol::TextToCML, bytes);
        return 0;
    }
    switch (data[0] % 4) {
    case 0: {
        QtSharedMemory messenger{QLatin1String(L::MessengerKey)};
        overwrite(messenger, s.cleanMessenger, offset, payload, size - 4);
        break;
    }
    case 1: overwrite(s.registry, s.cleanRegistry, offset, payload, size - 4); break;
    default: overwrite(s.threads, s.cleanThreads, offset, payload, size - 4); break;
    }
    const QList<WApplicationInfo> apps = WApplicationRegistry::runningApplications();
    if (!apps.isEmpty())
        WFuzzDriver::markAccepted();
    WApplicationRegistry::isRegistered(kApp);
    WApplicationRegistry::registerApplication(QStringLiteral("Fuzzed"), kApp);
    WApplicationRegistry::registerThread(kApp, QStringLiteral("client"));
    WApplicationRegistry::unregisterThread(kApp, QStringLiteral("client"));
    WBridgeMessenger::fetch(QStringLiteral("Ghost"), kApp);
    WBridgeMessenger::sendMessage(QStringLiteral("hello"), {QStringLiteral("p")}, QStringLiteral("Ghost"), kApp);
    WBridgeMessenger::getMessages(QStringLiteral("Ghost"), kApp);
    s.bridge->pass();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Segments of a session of our own, so no running bridge is touched.
    QTemporaryDir session;
    qputenv("XDG_RUNTIME_DIR", session.path().toUtf8());
    Segments segments;
    s_segments = &segments;
    if (!segments.registry.create(L::RegistrySize) || !segments.registry.attach()
        || !WApplicationRegistry::initShm(segments.registry) || !segments.threads.create(L::ThreadsSize)
        || !segments.channel.create(L::FirstChannelSegmentSize) || !segments.channel.attach())
        return 1;
    segments.registry.detach();
    // A channel segment as a client leaves it: a 10-word request.
    L::setPayload(segments.channel.data(), segments.channel.size(),
                  WBridgeProtocol::request(WBridgeProtocol::TextToCML, WSymboliserCredentials(),
                                           WSymboliserParseOptions(), WSymboliserWordlistOptions(),
                                           QStringLiteral("The cat sat on the mat and looked at me")));
    segments.cleanChannel = QByteArray(static_cast<const char*>(segments.channel.constData()), segments.channel.size());
    segments.channel.detach();
    segments.messenger = std::make_unique<WBridgeMessenger>();
    segments.bridge = std::make_unique<Validating>();
    // Well-formed segments: two programs, one of them with client threads,
    // and queued messages.
    WApplicationRegistry::registerApplication(QStringLiteral("Ghost"), kApp);
    segments.bridge->pass();
    WApplicationRegistry::registerThread(kApp, QStringLiteral("{11111111-0000-0000-0000-000000000000}::0x00000001::0x00000002"));
    WApplicationRegistry::registerApplication(QStringLiteral("Late"), QStringLiteral("{late}"));
    for (int i = 0; i < 3; ++i)
        WBridgeMessenger::sendMessage(QStringLiteral("m%1").arg(i), {QStringLiteral("a"), QStringLiteral("é")},
                                      QStringLiteral("Ghost"), kApp);
    segments.cleanRegistry = snapshot(segments.registry);
    segments.cleanThreads = snapshot(segments.threads);
    QtSharedMemory messenger{QLatin1String(L::MessengerKey)};
    segments.cleanMessenger = snapshot(messenger);

    QList<QByteArray> seeds;
    for (char which : {0, 1, 2, 3}) {
        // For a channel segment: its length, the request code, the
        // credentials, the text.
        for (quint32 offset : {0u, 4u, 16u, 65u, 132u, 37904u, 2u, 8u, 40u}) {
            QByteArray seed(4, 0);
            seed[0] = which;
            seed[1] = char(offset);
            seed[2] = char(offset >> 8);
            seed[3] = char(offset >> 16);
            seed += QByteArray("\xff\xff\xff\x7f", 4) + QByteArray(70, 'x');
            seeds << seed;
        }
    }
    const int result = WFuzzDriver("bridgesegments", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
    segments.bridge.reset();
    segments.messenger.reset();
    return result;
}
