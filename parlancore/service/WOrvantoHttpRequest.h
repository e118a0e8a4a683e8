#pragma once
#include <QByteArray>
#include <QString>

// One HTTP request as the service's host takes it in, a few bytes at a
// time, before any thread serves it: where its head ends, how long its body
// is (Content-Length, or chunks), whether it keeps within the limits. The
// host hands a request to a serving thread only once it is whole, so a slow
// caller holds no thread; what the limits refuse is answered at once with a
// SOAP client fault (faultAnswer).
class WOrvantoHttpRequest
{
public:
    struct Limits
    {
        qsizetype maxHeadBytes = 16 * 1024;
        qsizetype maxBodyBytes = 1024 * 1024;
    };

    enum class State { Incomplete, Complete, Refused };

    // Looks again at the bytes of this request read so far (from its first
    // byte; more may follow it). Cheap to call after every read: it goes on
    // from where it stopped.
    State parse(const QByteArray& bytes, const Limits& limits);
    void reset() { *this = WOrvantoHttpRequest(); }

    // Once the head is read.
    bool headRead() const { return m_headEnd >= 0; }
    bool isPost() const { return m_post; }
    // The caller asked to be told to go on before it sends the body.
    bool expectsContinue() const { return m_expectContinue; }
    // The caller speaks SOAP 1.2 (its content type says so).
    bool soap12() const { return m_soap12; }
    // An HTTP/1.1 request whose head holds only the fields the host's own
    // reading of a request knows (a text/xml body, any length or chunks,
    // a connection that stays or closes, forwarded addresses) and nothing
    // that could change how the runtime answers.
    bool plainHead() const { return m_plainHead; }
    // The caller asked to close the connection after the answer.
    bool asksToClose() const { return m_close; }
    // The X-Forwarded-For values, all the header's lines joined by commas
    // (null when the head has none).
    const QByteArray& forwardedFor() const { return m_forwardedFor; }

    // Once Complete: the bytes of the buffer this request took (what
    // follows is the caller's next request).
    qsizetype length() const { return m_end; }
    // The body, its chunks joined.
    QByteArray body(const QByteArray& bytes) const;
    // Its length (it ends the runtime's form of the request).
    qsizetype bodyLength() const { return m_bodyLength; }
    // The request as the SOAP runtime is to read it: the head, with the
    // length of the joined body and without any request to go on, then the
    // body.
    QByteArray forRuntime(const QByteArray& bytes) const;

    // Once Refused: the HTTP status, the fault's reason and detail.
    int status() const { return m_status; }
    QString reason() const { return m_reason; }
    QString detail() const { return m_detail; }

    // A whole HTTP answer that carries a SOAP client fault (SOAP 1.2 when
    // soap12) and asks the caller to close.
    static QByteArray faultAnswer(int status, bool soap12, const QString& reason, const QString& detail);
    static const char* statusText(int status);

private:
    State refuse(int status, const QString& reason, const QString& detail);
    bool readHead(const QByteArray& bytes, const Limits& limits);
    void noteField(const QByteArray& name, const QByteArray& value, bool& typeSeen);
    State readChunks(const QByteArray& bytes, const Limits& limits);

    qsizetype m_scanned = 0;   // where the search for the head's end goes on
    qsizetype m_headEnd = -1;  // the first byte after the head's empty line
    qsizetype m_bodyLength = 0;
    bool m_chunked = false;
    bool m_post = false;
    bool m_expectContinue = false;
    bool m_soap12 = false;
    bool m_plainHead = false;
    bool m_close = false;
    QByteArray m_forwardedFor;
    bool m_rewrite = false;    // the runtime is given a head of our own
    QByteArray m_head;         // the head without framing lines, when rewritten
    // Chunks: where the next chunk's size line starts, and the body so far.
    qsizetype m_chunkAt = -1;
    QByteArray m_chunkBody;
    qsizetype m_end = -1;
    State m_state = State::Incomplete;
    int m_status = 0;
    QString m_reason, m_detail;
};
