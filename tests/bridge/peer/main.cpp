// The other process of the bridge tests.
//
//   parlance-bridgepeer serve     be a bridge: make the registry and the
//                                 messenger and serve every client thread
//                                 with the echo symboliser and store
//   parlance-bridgepeer client    be a program using the bridge: register,
//                                 open one channel and symbolise on command
//   parlance-bridgepeer app NAME  be a registered program that prints the
//                                 messages it receives
//
// Each prints "ready ..." once set up and then reads commands, one a line:
// "exit" (ends normally), "call TEXT" (client: one textToCML, prints
// "answer OK|FAIL TITLE-OR-ERROR"), "send TARGET MESSAGE [PARAMS...]"
// (sends a message, prints "sent 1|0"), "threads" (serve: prints the number
// of server threads running).
#include "QtSharedMemory.h"
#include "WApplicationRegistry.h"
#include "WBlockingBridgeSymboliserClient.h"
#include "WBridgeCommunicationThread.h"
#include "WBridgeContext.h"
#include "WBridgeLayout.h"
#include "WBridgeMessenger.h"
#include "WCml.h"
#include "WCmlHead.h"
#include "WEchoBackend.h"
#include "WServiceRegistry.h"
#include "WSymboliserAccess.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <QThread>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool makeRegistry(QtSharedMemory& registry)
{
    if (registry.exists() || !registry.create(WBridgeLayout::RegistrySize) || !registry.lock(5000))
        return false;
    const bool ok = registry.attach() && WApplicationRegistry::initShm(registry);
    if (registry.isAttached())
        registry.detach();
    registry.unlock();
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.value(1);

    WEchoBackend echo;
    QtSharedMemory registrySegment{QLatin1String(WBridgeLayout::RegistryKey)};
    std::unique_ptr<WApplicationRegistry> registry;
    std::unique_ptr<WBridgeMessenger> messenger;
    std::unique_ptr<WBridgeCommunicationThread> communication;
    std::unique_ptr<WBlockingBridgeSymboliserClient> client;
    const QString uuid = WApplicationRegistry::createUuid();

    if (mode == QLatin1String("serve")) {
        if (!makeRegistry(registrySegment)) {
            say(QStringLiteral("failed registry"));
            return 1;
        }
        WSymboliserAccess::setSymboliserOverride(&echo);
        WServiceRegistry::provide<WAbstractWordlistStore>(&echo);
        registry = std::make_unique<WApplicationRegistry>();
        messenger = std::make_unique<WBridgeMessenger>();
        if (!registry->isValid() || !messenger->isValid()) {
            say(QStringLiteral("failed bridge"));
            return 1;
        }
        say(QStringLiteral("ready %1").arg(::getpid()));
    } else if (mode == QLatin1String("client") || mode == QLatin1String("app")) {
        const QString name = args.value(2, QStringLiteral("Peer"));
        communication = std::make_unique<WBridgeCommunicationThread>(name, uuid);
        communication->setBridgeProgram(QString());
        QObject::connect(communication.get(), &WBridgeCommunicationThread::messageRecieved, &app,
                         [](const WBridgeMessage& m) {
                             say(QStringLiteral("message %1 %2").arg(m.message(), m.parameters().join(QLatin1Char('|'))));
                         }, Qt::QueuedConnection);
        communication->start();
        // Registered once the bridge has validated the request: its record
        // then carries a fresh bridge heartbeat.
        for (int i = 0; i < 600 && !WApplicationRegistry::isRegistered(uuid); ++i)
            QThread::msleep(50);
        if (!WApplicationRegistry::isRegistered(uuid)) {
            say(QStringLiteral("failed registration"));
            return 1;
        }
        WBridgeContext::setApplicationUuid(uuid);
        WBridgeContext::setBridgeAvailable(true);
        if (mode == QLatin1String("client")) {
            client = std::make_unique<WBlockingBridgeSymboliserClient>();
            if (!client->initialize()) {
                say(QStringLiteral("failed client %1").arg(client->lastError()));
                return 1;
            }
            say(QStringLiteral("ready %1 %2").arg(uuid, client->clientId()));
        } else {
            say(QStringLiteral("ready %1").arg(uuid));
        }
    } else {
        say(QStringLiteral("usage: serve | client | app NAME"));
        return 2;
    }

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QTextStream in(stdin);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        const QString line = in.readLine();
        if (line.isNull() || line == QLatin1String("exit")) {
            input.setEnabled(false);
            app.quit();
            return;
        }
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("call") && client) {
            WCml cml;
            QString error;
            const bool ok = client->textToCML(WSymboliserCredentials(), WSymboliserParseOptions(),
                                              WSymboliserWordlistOptions(), words.mid(1).join(QLatin1Char(' ')), cml, error);
            say(QStringLiteral("answer %1 %2").arg(ok ? QStringLiteral("OK") : QStringLiteral("FAIL"), ok ? cml.head().title() : error));
        } else if (words.first() == QLatin1String("send") && words.size() >= 3) {
            const bool sent = WBridgeMessenger::sendMessage(WBridgeMessage(words.at(2), words.mid(3)), words.at(1), uuid);
            say(QStringLiteral("sent %1").arg(sent ? 1 : 0));
        } else if (words.first() == QLatin1String("threads") && registry) {
            say(QStringLiteral("threads %1").arg(registry->serverThreadCount()));
        } else {
            say(QStringLiteral("unknown %1").arg(line));
        }
    });
    const int result = app.exec();
    if (client)
        client->uninitialize();
    client.reset();
    if (communication) {
        communication->quit();
        communication->wait();
    }
    registry.reset();
    messenger.reset();
    if (mode == QLatin1String("serve")) {
        WServiceRegistry::withdraw<WAbstractWordlistStore>(&echo);
        WSymboliserAccess::setSymboliserOverride(nullptr);
        registrySegment.destroy(QtSharedMemory::Force);
    }
    return result;
}
