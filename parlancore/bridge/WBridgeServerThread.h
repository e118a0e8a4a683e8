#pragma once
#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <memory>

class QtSharedMemory;

// The bridge program's end of one request channel: serves the connection
// block "lkw_conn::" + client id until the client ends the channel, running
// each request on the bridge's own symboliser or wordlist store.
//
// Its waits are bounded and it looks after its peer: when the client's
// process (named in the client id) dies, or the block goes, or stop() is
// called, the thread ends within a fraction of a second.
class WBridgeServerThread : public QThread
{
    Q_OBJECT
public:
    WBridgeServerThread(const QString& applicationUuid, const QString& clientId);
    ~WBridgeServerThread() override;

    QString applicationUuid() const { return m_applicationUuid; }
    QString clientId() const { return m_clientId; }
    // Asks the thread to end (from any thread).
    void stop() { m_stop.store(true); }
    // Requests served so far.
    int served() const { return m_served.load(); }

protected:
    void run() override;
    // Decodes one request, runs it, writes its results and error text;
    // returns the operation's success (false for an unknown code).
    virtual bool processRequest(const QByteArray& request, QByteArray& response);

private:
    bool clientAlive() const;
    // Attaches the request segment the block names (again only when its id
    // changed); false when there is none.
    bool attachRequest(const QtSharedMemory& block, std::unique_ptr<QtSharedMemory>& request);
    // Writes the success byte and the answer into this side's response
    // segment, made (or replaced by a larger one) when it does not fit, and
    // names it in the block.
    bool writeResponse(QtSharedMemory& block, std::unique_ptr<QtSharedMemory>& response, bool success,
                       const QByteArray& answer);

    // What the latest request left to free once its answer is on its way.
    std::shared_ptr<void> m_spent;
    // The block's request-id field as it was when the request segment was
    // attached (the field's width, WBridgeLayout::IdWidth).
    char m_requestField[63] = {};
    const QString m_applicationUuid;
    const QString m_clientId;
    const qint64 m_clientProcess;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_served{0};
};
