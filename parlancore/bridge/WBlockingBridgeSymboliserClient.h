#pragma once
#include <QMutex>
#include <QObject>
#include <atomic>

#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"

class QtSharedMemory;

// The program's end of one bridge request channel. Each symboliser and
// wordlist-store operation is written as a request, handed to the bridge
// program through shared memory, and the calling thread waits for the
// answer. One call at a time; the bridge symboliser and the bridge wordlist
// store keep pools of these.
//
// The channel: a connection block ("lkw_conn::" + client id, 196 bytes)
// that this client makes and keeps locked and attached between calls, a
// request segment ("lkw_req::" + request id) made here when the channel
// opens, and a response segment ("lkw_resp::" + response id) made by the
// bridge with its first answer. Both are reused by every call and replaced
// by a larger one only when a payload does not fit. The block's state moves
// 0 (idle), 1 (request posted), 2 (response ready), 3 (response consumed:
// the client has read it and may post the next request) and -1/-2 as the
// channel ends. Each side hands the block's lock to the other and sleeps
// until woken by a change, never by polling.
//
// Every wait has a bound: a call the bridge does not answer within the call
// limit fails and leaves the client broken, as does a bridge process that
// dies while it holds the block. Whether the bridge's process lives is
// looked at only when a wait runs out, never on the way of an answer.
class WBlockingBridgeSymboliserClient : public QObject, public WAbstractSymboliser, public WAbstractWordlistStore
{
    Q_OBJECT
public:
    explicit WBlockingBridgeSymboliserClient(QObject* parent = nullptr);
    ~WBlockingBridgeSymboliserClient() override;

    // Makes the channel; false (and nothing touched) while the bridge is
    // not available.
    bool initialize() override;
    // Ends the channel of a client whose initialize succeeded.
    void uninitialize() override;

    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override;
    bool conceptToSymbol(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                         ImagePathFormat pathFormat, const WSymboliserWordlistOptions& wordlistOptions,
                         const WCmlChildObjectList<WCmlCC>& conceptCodes,
                         QList<WCmlChildObjectList<WCmlSymbol>>& result, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html, const QUrl& baseUrl,
                           QString& xhtml, QString& error) override;
    bool htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                           QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& html, const QUrl& baseUrl,
                   WCml& result, QString& error) override;
    bool htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& result,
                   QString& error) override;
    bool cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                    const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml, XHTMLOutputFormat format,
                    QString& xhtml, QString& error) override;
    bool testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const QString& text, QString& result, QString& error) override;

    bool enumerateWordlists(const WSymboliserCredentials& credentials, WWordlistInfoList& wordlists,
                            QString& error) override;
    // Never over the channel: always false, "Operation not implemented".
    bool getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, WAbstractWordlist*& result,
                     QString& error) override;
    bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, QString& error) override;
    bool createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                        WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, QUuid& newWordlist,
                        QString& error) override;
    bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                           const QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word,
                            bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                               bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                          bool includeCustomGraphics, WWordlistEntry& entry, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                             QString& error) override;

    bool isBroken() const;
    bool isBlocked() const;
    bool isBusy() const;
    QString lastError() const;
    QString clientId() const { return m_clientId; }
    // Whether the latest call got an answer from the bridge (its result may
    // still be a failure): false when the channel itself failed.
    bool lastCallAnswered() const { return m_answered.load(); }
    // Whether the latest call failed because the bridge did not answer
    // within the call limit.
    bool lastCallTimedOut() const { return m_timedOut.load(); }

    // Frees a client whose bridge has gone (from any thread, also while
    // the owning thread waits inside a call): the client is broken for
    // good, its segments go, and a call in progress fails.
    void tearDown();

    // The longest a call waits for the bridge (default 30 s), for all
    // clients of this process.
    static void setCallLimit(int ms);
    static int callLimit();

protected:
    bool submitRequest(const QByteArray& request, QByteArray& response);
    bool aquireLock(QtSharedMemory* segment, int timeoutMs = -1);

private:
    template <class... Results>
    bool call(const QByteArray& request, QString& error, Results&... results);
    // Gives the block to the bridge until the state is no longer `state`;
    // false when the channel failed (torn down, gone, dead bridge, limit).
    bool waitWhileState(qint32 state, qint64 deadlineMs);
    qint32 state() const;
    void setState(qint32 state);
    void fail(const QString& error);
    // Writes the request into the connection's request segment, replacing
    // it by a larger one when it does not fit.
    bool postPayload(const QByteArray& request);
    // Reads the bridge's answer from the response segment the block names:
    // its success byte, and the rest into response.
    bool readAnswer(QByteArray& response, bool& success);
    void releaseSegments();

    mutable QMutex m_mutex;
    QString m_clientId;
    // The id as the log takes it, made once.
    QByteArray m_clientIdText;
    // The block's response-id field as it was when the response segment was
    // attached (the field's width, WBridgeLayout::IdWidth).
    char m_responseField[63] = {};
    QString m_requestId;
    QString m_responseId;
    QtSharedMemory* m_block = nullptr;
    QtSharedMemory* m_request = nullptr;
    QtSharedMemory* m_response = nullptr;
    QString m_lastError;
    bool m_blocked = false;
    bool m_broken = false;
    bool m_busy = false;
    std::atomic<bool> m_answered{false};
    std::atomic<bool> m_timedOut{false};
};
