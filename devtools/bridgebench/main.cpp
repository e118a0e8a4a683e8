// bridgebench [--requests N] [--seconds S] [--encoding-only | --round-trip-only]
//
// Times symbolisation through the bridge against the same work in-process:
// - a 10-word textToCML in this process (the symbol-database symboliser over
//   the shipped English database), the same with its request and answer
//   encoded and read as the channel does, and through a real bridge program
//   (linkwell, started here with a session of its own), median and 99th
//   percentile of the round trip, and what the bridge adds at the median;
// - words per second with 1, 4 and 8 client processes on one bridge, each
//   sending 10-word requests for the same time, and 8 against 1.
// Goal: the bridge adds at most 30 us at the median, and 8 clients get at
// least 5 times the words of one.
//
// With --encoding-only it times the first two lines only and starts no
// bridge (for a profiler); with --round-trip-only it stops before the
// client processes (for comparing two builds back to back, many times).
//
// Internally the program is also its own client process: "--client SECONDS"
// registers with the bridge, symbolises for that long and prints its count.
#include "WApplicationRegistry.h"
#include "WBlockingBridgeSymboliserClient.h"
#include "WBridgeCommunicationThread.h"
#include "WBridgeContext.h"
#include "WBridgeProtocol.h"
#include "WCml.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QTextStream out(stdout);
QTextStream err(stderr);

// Ten-word sentences of ordinary English, each a little different so no
// two requests are the same text.
QStringList tenWordRequests(int count)
{
    static const char* const sentences[] = {
        "The cat sat on the mat and looked at me",
        "We walked to the park after school with our friends",
        "My brother likes to read books about animals and trains",
        "She made a cake for her mother on Sunday morning",
        "They played football in the garden until it was dark",
        "I want to go to the beach with my dog",
        "The teacher wrote the new words on the white board",
        "He drank a glass of milk before he went to bed",
    };
    QStringList result;
    for (int i = 0; i < count; ++i)
        result << QString::fromLatin1(sentences[i % 8]);
    return result;
}

// The machine's load (1, 5 and 15 minutes) as the kernel reports it: the
// figures below mean little on a busy machine, where each hand-off between
// the two processes waits for a free core.
QString machineLoad()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() >= 3 ? QString::fromLatin1(fields.at(0) + ' ' + fields.at(1) + ' ' + fields.at(2))
                              : QStringLiteral("unknown");
}

struct Figures {
    double medianUs = 0;
    double p99Us = 0;
};

Figures measure(const QStringList& texts, const std::function<bool(const QString&)>& call)
{
    QList<double> micro;
    micro.reserve(texts.size());
    for (const QString& text : texts) {
        QElapsedTimer clock;
        clock.start();
        if (!call(text))
            return {-1, -1};
        micro << clock.nsecsElapsed() / 1000.0;
    }
    std::sort(micro.begin(), micro.end());
    return {micro.at(micro.size() / 2), micro.at(qMin<qsizetype>(micro.size() - 1, micro.size() * 99 / 100))};
}

// Registers this process with the bridge of its session and waits until
// the bridge has made its record.
std::unique_ptr<WBridgeCommunicationThread> registerHere(const QString& name)
{
    const QString uuid = WApplicationRegistry::createUuid();
    auto thread = std::make_unique<WBridgeCommunicationThread>(name, uuid);
    thread->setBridgeProgram(QString());
    thread->start();
    for (int i = 0; i < 600 && !WApplicationRegistry::isRegistered(uuid); ++i)
        QThread::msleep(50);
    if (!WApplicationRegistry::isRegistered(uuid))
        return nullptr;
    WBridgeContext::setApplicationUuid(uuid);
    WBridgeContext::setBridgeAvailable(true);
    return thread;
}

bool bridgeCall(WBlockingBridgeSymboliserClient& client, const QString& text)
{
    WSymboliserParseOptions parse;
    parse.setLanguage(WCml::English_UK);
    WCml cml;
    QString error;
    return client.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), text, cml, error);
}

int runClient(double seconds)
{
    auto registration = registerHere(QStringLiteral("BridgeBenchClient"));
    WBlockingBridgeSymboliserClient client;
    if (!registration || !client.initialize()) {
        std::printf("failed\n");
        return 1;
    }
    const QStringList texts = tenWordRequests(64);
    bridgeCall(client, texts.first());
    std::printf("ready\n");
    std::fflush(stdout);
    // Everybody starts together.
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    QElapsedTimer clock;
    clock.start();
    qint64 words = 0;
    for (int i = 0; clock.elapsed() < seconds * 1000; ++i) {
        if (!bridgeCall(client, texts.at(i % texts.size())))
            return 1;
        words += 10;
    }
    std::printf("words %lld ms %lld\n", words, qint64(clock.elapsed()));
    std::fflush(stdout);
    client.uninitialize();
    return 0;
}

double wordsPerSecond(const QString& self, int processes, double seconds)
{
    QList<QProcess*> clients;
    for (int i = 0; i < processes; ++i) {
        auto* p = new QProcess;
        p->start(self, {QStringLiteral("--client"), QString::number(seconds)});
        clients << p;
    }
    bool ok = true;
    for (QProcess* p : clients) {
        while (ok && !p->canReadLine())
            ok = p->waitForReadyRead(120000);
        ok = ok && p->readLine().trimmed() == "ready";
    }
    for (QProcess* p : clients)
        p->write("go\n");
    double total = 0;
    for (QProcess* p : clients) {
        ok = ok && p->waitForFinished(int(seconds * 1000) + 120000);
        const QList<QByteArray> words = p->readAll().trimmed().split(' ');
        if (words.size() == 4 && words.at(0) == "words")
            total += words.at(1).toDouble() / (words.at(3).toDouble() / 1000.0);
        else
            ok = false;
        delete p;
    }
    return ok ? total : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--client"))
        return runClient(args.value(2).toDouble());

    int requests = 3000;
    double seconds = 4;
    bool encodingOnly = false;
    bool roundTripOnly = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--requests") && i + 1 < args.size())
            requests = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--seconds") && i + 1 < args.size())
            seconds = args.at(++i).toDouble();
        else if (args.at(i) == QLatin1String("--encoding-only"))
            encodingOnly = true;
        else if (args.at(i) == QLatin1String("--round-trip-only"))
            roundTripOnly = true;
        else {
            err << "usage: bridgebench [--requests N] [--seconds S] [--encoding-only | --round-trip-only]" << Qt::endl;
            return 2;
        }
    }
    const QString bin = QCoreApplication::applicationDirPath();
    const QString sdbFolder = bin + QStringLiteral("/sdb");
    if (!QFileInfo::exists(sdbFolder + QStringLiteral("/English_UK.sdb")) || !QFileInfo::exists(bin + QStringLiteral("/linkwell"))) {
        err << "bridgebench needs the English database in " << sdbFolder << " and linkwell beside it" << Qt::endl;
        return 1;
    }
    const QStringList texts = tenWordRequests(requests);

    // In-process.
    WSdbSymboliser local;
    local.databaseManager()->setDatabaseFolder(sdbFolder);
    if (!local.initialize()) {
        err << "the in-process symboliser could not start" << Qt::endl;
        return 1;
    }
    WSymboliserParseOptions parse;
    parse.setLanguage(WCml::English_UK);
    auto inProcess = [&](const QString& text) {
        WCml cml;
        QString error;
        return local.textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), text, cml, error);
    };
    measure(tenWordRequests(200), inProcess); // warm: databases, caches
    const Figures here = measure(texts, inProcess);
    // The same call written as a request, served and read back as the
    // bridge and its client do, all in this process: what the encoding
    // costs, apart from the hand-off between the processes.
    auto encoded = [&](const QString& text) {
        const QByteArray request = WBridgeProtocol::request(WBridgeProtocol::TextToCML, WSymboliserCredentials(), parse,
                                                            WSymboliserWordlistOptions(), text);
        QByteArray response;
        if (!WBridgeProtocol::serve(request, response, &local, nullptr))
            return false;
        WCml cml;
        QString error;
        return WBridgeProtocol::readResponse(response, error, cml);
    };
    measure(tenWordRequests(200), encoded);
    const Figures coded = measure(texts, encoded);
    out << "machine load " << machineLoad() << " on " << QThread::idealThreadCount() << " cores" << Qt::endl;
    out << "10-word textToCML, " << requests << " requests (microseconds)" << Qt::endl;
    out << QStringLiteral("  in-process      median %1  p99 %2\n").arg(here.medianUs, 8, 'f', 1).arg(here.p99Us, 8, 'f', 1);
    out << QStringLiteral("  encoded here    median %1  p99 %2  (request and answer encoded and read, no hand-off)\n").arg(coded.medianUs, 8, 'f', 1).arg(coded.p99Us, 8, 'f', 1);
    out.flush();
    if (encodingOnly) {
        local.uninitialize();
        return 0;
    }

    // A bridge of our own session, in a home of its own.
    QTemporaryDir session;
    qputenv("XDG_RUNTIME_DIR", session.path().toUtf8());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), session.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess bridge;
    bridge.setProcessEnvironment(env);
    bridge.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bridge.start(bin + QStringLiteral("/linkwell"), {QStringLiteral("--persistent")});
    auto registration = registerHere(QStringLiteral("BridgeBench"));
    WBlockingBridgeSymboliserClient client;
    if (!registration || !client.initialize()) {
        err << "cannot reach the bridge" << Qt::endl;
        bridge.kill();
        return 1;
    }
    measure(tenWordRequests(200), [&](const QString& t) { return bridgeCall(client, t); });
    const Figures through = measure(texts, [&](const QString& t) { return bridgeCall(client, t); });

    out << QStringLiteral("  through bridge  median %1  p99 %2\n").arg(through.medianUs, 8, 'f', 1).arg(through.p99Us, 8, 'f', 1);
    out << QStringLiteral("  the bridge adds %1 us at the median (goal: at most 30)\n").arg(through.medianUs - here.medianUs, 0, 'f', 1);
    out.flush();

    client.uninitialize();
    QList<double> rates;
    for (int processes : {1, 4, 8}) {
        if (roundTripOnly)
            break;
        const double rate = wordsPerSecond(QCoreApplication::applicationFilePath(), processes, seconds);
        rates << rate;
        out << QStringLiteral("  %1 client process%2: %3 words/s\n").arg(processes).arg(processes == 1 ? "" : "es", -2).arg(rate, 10, 'f', 0);
        out.flush();
    }
    if (!rates.isEmpty() && rates.first() > 0)
        out << QStringLiteral("  8 against 1: %1 times (goal: at least 5)\n").arg(rates.last() / rates.first(), 0, 'f', 2);
    out << "machine load at the end " << machineLoad() << Qt::endl;

    registration->quit();
    registration->wait();
    bridge.terminate();
    if (!bridge.waitForFinished(10000))
        bridge.kill();
    local.uninitialize();
    return 0;
}
