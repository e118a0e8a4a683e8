/*
 * Reads one HTTP request out of a buffer that grows as bytes arrive, and builds what the SOAP
 * runtime is given to read. parse() is called again with the longer buffer until the state leaves
 * Incomplete: readHead() finds and checks the head once, then the body is either counted by its
 * length or joined by readChunks(). Progress is kept as offsets into the buffer, so its start must
 * not move between calls for one request. Once Complete, body() and forRuntime() cut the request
 * out of that same buffer; once Refused, the stored status and texts describe the answer that
 * faultAnswer() can format.
 */
#include "WOrvantoHttpRequest.h"

#include <QCoreApplication>
#include <QList>

namespace {

// Gives tr() the same translation context that the translate() calls below name, so all the texts
// are looked up together.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(WOrvantoHttpRequest)
public:
    static QString malformed() { return tr("Malformed request"); }
    static QString tooLarge() { return tr("Request too large"); }
};

// The end of the line that starts at from (the index of its "\n"), or -1.
qsizetype lineEnd(const QByteArray& bytes, qsizetype from)
{
    return bytes.indexOf('\n', from);
}

// Takes the line without its "\n"; trimming also drops a "\r", so both kinds of line end give the
// same text.
QByteArray trimmedLine(const QByteArray& bytes, qsizetype from, qsizetype newline)
{
    return bytes.mid(from, newline - from).trimmed();
}

// Reason and detail are put inside XML elements, where a raw "<" or "&" would break the envelope.
QByteArray xmlEscaped(const QString& text)
{
    return text.toHtmlEscaped().toUtf8();
}

} // namespace

// Returns the new state so that readChunks() can refuse and return in one statement. The state is
// final: parse() looks at no further bytes after it.
WOrvantoHttpRequest::State WOrvantoHttpRequest::refuse(int status, const QString& reason, const QString& detail)
{
    m_status = status;
    m_reason = reason;
    m_detail = detail;
    return m_state = State::Refused;
}

// Sorts out fields that do not affect framing. Names arrive in lower case and values trimmed. It
// can only clear m_plainHead, never set it, so one unusual field anywhere in the head is enough to
// send the request to the runtime instead of the direct answers.
void WOrvantoHttpRequest::noteField(const QByteArray& name, const QByteArray& value, bool& typeSeen)
{
    if (name == "x-forwarded-for") {
        // Null means that no such field was seen, while an empty value is stored as empty but not
        // null. Repeated fields are therefore joined in order: "a" then "b" gives "a,b", and an
        // empty first one gives ",b".
        if (!m_forwardedFor.isNull())
            m_forwardedFor += ',';
        else
            m_forwardedFor = QByteArray("", 0);
        m_forwardedFor += value;
        return;
    }
    if (name == "host" || name == "soapaction" || name == "user-agent" || name == "accept")
        return;
    if (name == "connection") {
        const QByteArray lower = value.toLower();
        if (lower == "close")
            m_close = true;
        else if (lower != "keep-alive")
            m_plainHead = false;
        return;
    }
    if (name == "content-type") {
        const QByteArray lower = value.toLower();
        // Only these two spellings, given once, count as usual; a second content type clears the
        // flag even if it equals the first.
        if (typeSeen || (lower != "text/xml" && lower != "text/xml; charset=utf-8"))
            m_plainHead = false;
        typeSeen = true;
        return;
    }
    // A field not known here may matter to the runtime, so the request is left to it.
    m_plainHead = false;
}

// Safe to repeat with more bytes: a finished or refused request returns its state at once, and a
// head already read is not read again. Bytes past the end of the request are left for the next
// one.
WOrvantoHttpRequest::State WOrvantoHttpRequest::parse(const QByteArray& bytes, const Limits& limits)
{
    if (m_state != State::Incomplete)
        return m_state;
    if (m_headEnd < 0) {
        if (!readHead(bytes, limits))
            return m_state;
    }
    if (m_chunked)
        return readChunks(bytes, limits);
    // With a head of 200 bytes and a length of 50, 230 bytes are Incomplete (30 < 50). At 260
    // bytes the request is Complete with m_end at 250, and the last ten belong to the next
    // request.
    if (bytes.size() - m_headEnd < m_bodyLength)
        return State::Incomplete;
    m_end = m_headEnd + m_bodyLength;
    return m_state = State::Complete;
}

// False means either that more bytes are needed or that the request was refused; m_state tells
// parse() which. True is returned once, with the framing settled and the body's limit checked
// where its length is known.
bool WOrvantoHttpRequest::readHead(const QByteArray& bytes, const Limits& limits)
{
    // Callers may end lines with "\n" alone; an empty line ends the head.
    // Empty lines before the request line are allowed and skipped.
    qsizetype at = qMax<qsizetype>(0, m_scanned - 3);
    qsizetype end = -1;
    while ((at = bytes.indexOf('\n', at)) >= 0) {
        const qsizetype next = at + 1;
        if (next < bytes.size() && bytes.at(next) == '\n') {
            end = next + 1;
            break;
        }
        if (next + 1 < bytes.size() && bytes.at(next) == '\r' && bytes.at(next + 1) == '\n') {
            end = next + 2;
            break;
        }
        at = next;
    }
    if (end < 0) {
        // The next call resumes three bytes before this point, because the line ends that close
        // the head may be split between reads. If 100 bytes end in "\r\n\r", the "\n" at index 98
        // is found again from 97.
        m_scanned = bytes.size();
        // Checked while the head is still open, so that a caller who never ends it cannot make the
        // buffer grow without limit. The test further down covers a long head that arrives
        // complete.
        if (bytes.size() > limits.maxHeadBytes)
            refuse(431, Texts::malformed(),
                   QCoreApplication::translate("WOrvantoHttpRequest", "The request's HTTP head is longer than %1 bytes.")
                       .arg(limits.maxHeadBytes));
        return false;
    }
    if (end > limits.maxHeadBytes) {
        refuse(431, Texts::malformed(),
               QCoreApplication::translate("WOrvantoHttpRequest", "The request's HTTP head is longer than %1 bytes.")
                   .arg(limits.maxHeadBytes));
        return false;
    }
    m_headEnd = end;

    // The request line, then the fields.
    QList<QByteArray> lines;
    for (qsizetype from = 0; from < end;) {
        const qsizetype newline = lineEnd(bytes, from);
        if (newline < 0 || newline >= end)
            break;
        const QByteArray line = trimmedLine(bytes, from, newline);
        from = newline + 1;
        if (line.isEmpty() && lines.isEmpty())
            continue;
        if (line.isEmpty())
            break;
        lines.append(line);
    }
    if (lines.isEmpty()) {
        refuse(400, Texts::malformed(),
               QCoreApplication::translate("WOrvantoHttpRequest", "The request has no HTTP request line."));
        return false;
    }
    // Splitting at single spaces must give exactly three parts; a doubled space yields an empty
    // fourth one and is refused.
    const QList<QByteArray> requestLine = lines.first().split(' ');
    if (requestLine.size() != 3 || !requestLine.at(2).startsWith("HTTP/")) {
        refuse(400, Texts::malformed(),
               QCoreApplication::translate("WOrvantoHttpRequest", "The request's first line is no HTTP request line."));
        return false;
    }
    m_post = requestLine.at(0) == "POST";
    // Starts true only for a POST in HTTP/1.1; the fields below can then only take it away.
    m_plainHead = m_post && requestLine.at(2) == "HTTP/1.1";
    bool typeSeen = false;
    bool lengthSeen = false;
    // Collects the head for a rewrite. The length, transfer coding and expect fields are left out,
    // because forRuntime() states a length of its own and the body is no longer chunked.
    QByteArray kept = lines.first() + "\r\n";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        // Covers both a missing colon (-1) and an empty name (0).
        if (colon <= 0) {
            refuse(400, Texts::malformed(),
                   QCoreApplication::translate("WOrvantoHttpRequest", "A line of the request's HTTP head is no field."));
            return false;
        }
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            const qlonglong length = value.toLongLong(&ok, 10);
            // A repeated length is accepted only if it agrees: 12 and 12 pass, 12 and 13 are
            // refused, since the end of the request would otherwise depend on which one is
            // believed.
            if (!ok || length < 0 || (lengthSeen && length != m_bodyLength)) {
                refuse(400, Texts::malformed(),
                       QCoreApplication::translate("WOrvantoHttpRequest", "The request's length is not one number."));
                return false;
            }
            lengthSeen = true;
            m_bodyLength = length;
            continue;
        }
        if (name == "transfer-encoding") {
            // A list such as "gzip, chunked" is refused as well, as only the chunk framing can be
            // undone here.
            if (value.toLower() != "chunked") {
                refuse(400, Texts::malformed(),
                       QCoreApplication::translate("WOrvantoHttpRequest",
                                                   "The service takes a request's body whole or in chunks only."));
                return false;
            }
            m_chunked = true;
            continue;
        }
        if (name == "expect") {
            m_expectContinue = value.toLower() == "100-continue";
            continue;
        }
        if (name == "content-type" && value.toLower().startsWith("application/soap+xml"))
            m_soap12 = true;
        noteField(name, value, typeSeen);
        kept += line + "\r\n";
    }
    // The content type must have been seen, since noteField() objects to a wrong one but cannot
    // notice that none came.
    m_plainHead = m_plainHead && typeSeen && !m_soap12;
    // Tested after the loop so that the order of the two fields makes no difference.
    if (m_chunked && lengthSeen) {
        refuse(400, Texts::malformed(),
               QCoreApplication::translate("WOrvantoHttpRequest",
                                           "The request gives both a length and chunks for its body."));
        return false;
    }
    // Refuses by the announced length, before the body is waited for. A chunked body has no length
    // yet and is measured in readChunks().
    if (m_bodyLength > limits.maxBodyBytes) {
        refuse(413, Texts::tooLarge(),
               QCoreApplication::translate("WOrvantoHttpRequest", "The service takes requests of at most %1 bytes.")
                   .arg(limits.maxBodyBytes));
        return false;
    }
    // The runtime reads a head of our own when the body comes in chunks
    // (it is given them joined) or the caller waits to be told to go on
    // (the host has told it).
    m_rewrite = m_chunked || m_expectContinue;
    if (m_rewrite)
        m_head = kept;
    m_chunkAt = m_headEnd;
    return true;
}

// Joins as many whole chunks as the buffer holds. m_chunkAt stays at the size line of the first
// chunk not yet complete, so a later call reads that line again but never appends the same data
// twice.
WOrvantoHttpRequest::State WOrvantoHttpRequest::readChunks(const QByteArray& bytes, const Limits& limits)
{
    for (;;) {
        const qsizetype newline = lineEnd(bytes, m_chunkAt);
        if (newline < 0) {
            // Limits how long a size line may go on without its line end, since nothing else here
            // would stop it.
            if (bytes.size() - m_chunkAt > 1024)
                return refuse(400, Texts::malformed(),
                              QCoreApplication::translate("WOrvantoHttpRequest", "A chunk's size line is too long."));
            return State::Incomplete;
        }
        QByteArray sizeText = trimmedLine(bytes, m_chunkAt, newline);
        const qsizetype extension = sizeText.indexOf(';');
        if (extension >= 0)
            sizeText = sizeText.left(extension).trimmed();
        bool ok = false;
        const qlonglong size = sizeText.toLongLong(&ok, 16);
        // Fifteen hexadecimal digits stay below 2^60, so the sums with buffer offsets below cannot
        // overflow.
        if (!ok || size < 0 || sizeText.size() > 15)
            return refuse(400, Texts::malformed(),
                          QCoreApplication::translate("WOrvantoHttpRequest", "A chunk's size is no number."));
        // Uses the announced size, before the data has arrived: with a limit of 1000 and 900 bytes
        // joined, a size line of "c8" (200) is refused at once.
        if (m_chunkBody.size() + size > limits.maxBodyBytes)
            return refuse(413, Texts::tooLarge(),
                          QCoreApplication::translate("WOrvantoHttpRequest",
                                                      "The service takes requests of at most %1 bytes.")
                              .arg(limits.maxBodyBytes));
        if (size == 0) {
            // The last chunk: trailing fields, if any, up to an empty line.
            qsizetype at = newline + 1;
            // Trailing fields are passed over, not kept. If their end has not arrived, the next
            // call starts again from the zero-size line, as m_chunkAt has not moved.
            for (;;) {
                const qsizetype end = lineEnd(bytes, at);
                if (end < 0) {
                    if (bytes.size() - at > limits.maxHeadBytes)
                        return refuse(400, Texts::malformed(),
                                      QCoreApplication::translate("WOrvantoHttpRequest",
                                                                  "The request's trailing fields are too long."));
                    return State::Incomplete;
                }
                if (trimmedLine(bytes, at, end).isEmpty()) {
                    m_end = end + 1;
                    // From here bodyLength() means the joined body, the same as for a body sent
                    // whole; serveDirectly() counts back by it.
                    m_bodyLength = m_chunkBody.size();
                    return m_state = State::Complete;
                }
                at = end + 1;
            }
        }
        const qsizetype data = newline + 1;
        // The chunk, then its line end.
        if (bytes.size() < data + size + 1)
            return State::Incomplete;
        // For "5\r\nhello\r\n" starting at 0, data is 3 and after is 8, the "\r"; it moves to 9,
        // the "\n", and the next size line starts at 10.
        qsizetype after = data + size;
        if (bytes.at(after) == '\r') {
            if (bytes.size() < after + 2)
                return State::Incomplete;
            ++after;
        }
        if (bytes.at(after) != '\n')
            return refuse(400, Texts::malformed(),
                          QCoreApplication::translate("WOrvantoHttpRequest", "A chunk is longer than it says."));
        m_chunkBody.append(bytes.constData() + data, size);
        m_chunkAt = after + 1;
    }
}

// Meaningful once the request is Complete, and needs the same buffer that parse() was given.
QByteArray WOrvantoHttpRequest::body(const QByteArray& bytes) const
{
    if (m_chunked)
        return m_chunkBody;
    return bytes.mid(m_headEnd, m_bodyLength);
}

// Cuts at m_end so that bytes of a following request are not handed on with this one. In the
// rewritten form the length is that of the joined body, and m_head already ends with a line end,
// so the new field can follow directly.
QByteArray WOrvantoHttpRequest::forRuntime(const QByteArray& bytes) const
{
    if (!m_rewrite)
        return bytes.left(m_end);
    const QByteArray joined = body(bytes);
    return m_head + "Content-Length: " + QByteArray::number(joined.size()) + "\r\n\r\n" + joined;
}

// A status not listed gets the text for 500, so a new refusal status needs a case here.
const char* WOrvantoHttpRequest::statusText(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 503:
        return "Service Unavailable";
    default:
        return "Internal Server Error";
    }
}

// Builds a complete answer without the runtime, in the envelope and content type of the caller's
// SOAP version. It always announces that the connection closes, so whoever sends it must not keep
// the connection.
QByteArray WOrvantoHttpRequest::faultAnswer(int status, bool soap12, const QString& reason, const QString& detail)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (soap12) {
        body += "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>"
                "<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Sender</SOAP-ENV:Value></SOAP-ENV:Code>"
                "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"en\">"
                + xmlEscaped(reason) + "</SOAP-ENV:Text></SOAP-ENV:Reason><SOAP-ENV:Detail>" + xmlEscaped(detail)
                + "</SOAP-ENV:Detail></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    } else {
        body += "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>"
                + xmlEscaped(reason) + "</faultstring><detail>" + xmlEscaped(detail)
                + "</detail></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
    }
    // The length is taken from the encoded body, so it counts bytes and not characters, as HTTP
    // requires.
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + statusText(status) + "\r\nContent-Type: "
           + (soap12 ? "application/soap+xml" : "text/xml") + "; charset=utf-8\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}
