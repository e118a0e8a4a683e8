#pragma once
// Helpers of the bridge tests: a runtime folder of the test's own (so its
// segments meet no other test's or program's), the peer process, and a
// client that shows its raw requests.
#include "WBlockingBridgeSymboliserClient.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Gives this process (and the processes it starts) a runtime folder of its
// own for as long as it lives.
class WPrivateSession
{
public:
    WPrivateSession() : m_previous(qgetenv("XDG_RUNTIME_DIR")) { qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8()); }
    ~WPrivateSession() { qputenv("XDG_RUNTIME_DIR", m_previous); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// A peer process (parlance-bridgepeer) and its lines.
class WBridgePeer
{
public:
    explicit WBridgePeer(const QStringList& arguments)
    {
        m_process.setProgram(QStringLiteral(PARLANCE_BRIDGEPEER));
        m_process.setArguments(arguments);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
    }
    ~WBridgePeer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("exit\n");
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    // The next line (without its end), waiting up to timeoutMs.
    QString line(int timeoutMs = 60000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < timeoutMs && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(100);
        if (!m_process.canReadLine())
            m_process.waitForReadyRead(100);
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    // The words of the "ready" line; empty when the peer failed.
    QStringList ready()
    {
        const QString l = line();
        return l.startsWith(QLatin1String("ready")) ? l.split(QLatin1Char(' ')).mid(1) : QStringList();
    }
    QString ask(const QString& command)
    {
        m_process.write(command.toUtf8() + '\n');
        m_process.waitForBytesWritten(5000);
        return line();
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool finished(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }
    int exitCode() const { return m_process.exitCode(); }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }

private:
    QProcess m_process;
};

// A client whose raw requests a test can send.
class WRawBridgeClient : public WBlockingBridgeSymboliserClient
{
public:
    using WBlockingBridgeSymboliserClient::submitRequest;
};
