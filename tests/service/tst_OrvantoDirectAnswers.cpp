/*
 * Checks that a host answering SOAP requests itself cannot be told apart from one that leaves them
 * to the SOAP runtime. Each data row is one whole HTTP request, sent first to a host with
 * directAnswers off and then to one with it on; heads, bodies, closing behaviour and statistics
 * lines are compared after sortedAttributes() has levelled the permitted differences. Both hosts
 * share the process-wide symboliser override, set before the first row and removed after the last,
 * and one statistics logger that is emptied between the two exchanges. A second test feeds cut and
 * damaged requests straight to WOrvantoDirectRequest, with no host around it.
 */
#include "WServiceFixture.h"
#include "WTestRegistry.h"

#include "WAbstractWebServiceStatLogger.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlHead.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlTestFixture.h"
#include "WOrvantoDirectRequest.h"
#include "WOrvantoHost.h"
#include "WWebServiceAuthProvider.h"

#include <QMutex>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QUuid>

#include <algorithm>

using namespace service_test;

namespace {

// The statistics lines of the requests served, as both ways record them.
class RecordingStatLogger : public WAbstractWebServiceStatLogger
{
public:
    // One pointer stands for the logger in use, and the destructor clears it without looking whose
    // it is, so two of these must not live at the same time. The test declares its logger before
    // the hosts, so it is destroyed after them and no serving thread finds it gone.
    RecordingStatLogger() { s_instance = this; }
    ~RecordingStatLogger() override { s_instance = nullptr; }
    bool logRequest(const QString& account, const QString& request, const QString& information, bool success,
                    const QString& error, int, int count) override
    {
        // Lines are added while a host serves a request and taken by the test, and each host has
        // two threads, so the list is touched only under the lock.
        QMutexLocker lock(&m_lock);
        // The unnamed int is left out of the line, so two requests that differ only there still
        // compare equal. The success flag comes out as 1 or 0.
        m_lines << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(account, request, information).arg(success).arg(error).arg(count);
        return true;
    }
    // Accepted but not recorded, so symbol misses play no part in the comparison.
    bool logSymbolMiss(const QString&, const QString&, int) override { return true; }
    QStringList take()
    {
        // Swapping with an empty list hands over the lines and clears the store in one step under
        // the lock. The next take() therefore returns only what was logged after this one.
        QMutexLocker lock(&m_lock);
        QStringList lines;
        lines.swap(m_lines);
        return lines;
    }

private:
    QMutex m_lock;
    QStringList m_lines;
};

// Odd characters for every kind of text the answer carries.
QString oddText(const QString& base)
{
    // Covers markup characters, white space, control characters from both the low and the 0x80
    // range, a no-break space, and characters of two, three and four bytes in UTF-8. The 0xD800 is
    // half of a surrogate pair with no partner, which UTF-8 cannot express; "end" follows it, so a
    // writer that stops there is noticed.
    return base + QStringLiteral(" & < > \" ' \t\n\r") + QChar(0x01) + QChar(0x7F) + QChar(0x85) + QChar(0xA0)
           + QStringLiteral("é€") + QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + QStringLiteral("end");
}

// A document with every element kind, and odd characters in its texts and
// attributes.
WCml oddDocument()
{
    WCml cml = WCmlTestFixture::richDocument();
    cml.head().setTitle(oddText(QStringLiteral("title")));
    // The paragraph is Greek and its size negative, so the answer carries a language other than
    // the request's and a number with a sign. cs points into the paragraph's own list, so what is
    // appended to it below becomes part of cp.
    WCmlCP* cp = WCmlTestFixture::paragraph({QStringLiteral("odd words")}, WCml::Greek);
    cp->setSize(-3);
    WCmlCS* cs = cp->sentences().pointerAt(0);
    WCmlCMap* odd = WCmlTestFixture::word(oddText(QStringLiteral("word")), QStringLiteral("o1"));
    WCmlCC cc;
    cc.setConceptCode(oddText(QStringLiteral("code")));
    cc.setPos(QStringLiteral("N\"O<U>N&"));
    cc.setBaseWord(oddText(QStringLiteral("base")));
    // A tab and a line feed inside single tags: both are white space, which an XML reader turns
    // into plain spaces in an attribute unless they are written as references.
    cc.setTags({QStringLiteral("a\tb"), QStringLiteral("c\nd")});
    cc.setWordlistSource(QUuid(QStringLiteral("{6f1a3c44-0000-4000-8000-000000000001}")));
    cc.setLanguage(WCml::UNKNOWN);
    odd->concepts().append(cc);
    odd->setItalic(true);
    cs->elements().append(odd);
    // A word with a null string but with formatting set, for a writer that might drop an element
    // because it has no text.
    WCmlCMap* empty = WCmlTestFixture::word(QString());
    empty->setBold(true);
    cs->elements().append(empty);
    WCmlImg* img = new WCmlImg;
    // The address holds a space, an ampersand and quotes, so it needs both URL encoding and XML
    // escaping.
    img->setSrc(QUrl(QStringLiteral("http://example.org/a b?c=d&e=\"f\"")));
    // A width of 0 with a height of 10 is a QSize that is valid and yet empty, so code that tests
    // isValid() and code that tests isEmpty() would write different answers.
    img->setSize(QSize(0, 10));
    cs->elements().append(img);
    WCmlLink* link = new WCmlLink;
    link->setUri(QUrl(QStringLiteral("mailto:x@example.org")));
    cs->elements().append(link);
    cml.body().elements().append(cp);
    return cml;
}

// The real symboliser, but "DOCUMENT" gives the odd document, a text
// "FAIL ..." fails with an error text that names an internal path and
// "ERROR ..." fails with the text as its error.
class DocumentSymboliser : public TestSymboliser
{
public:
    bool textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                   const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& result,
                   QString& error) override
    {
        // The whole text must match, while the failing cases go by how the text begins. The static
        // document is built once even if two serving threads ask for it together, as C++ guards
        // its initialisation, and each caller gets it assigned to its own result.
        if (text == QLatin1String("DOCUMENT")) {
            // One document for both ways (its wordlist ids are made anew).
            static const WCml document = oddDocument();
            result = document;
            return true;
        }
        // The error is the text after the request was decoded. A row that sends "ERROR &lt;b&gt;"
        // thus yields an error with a real "<b>" in it, which the answer must escape again.
        if (text.startsWith(QLatin1String("ERROR"))) {
            error = text;
            return false;
        }
        return TestSymboliser::textToCML(credentials, parseOptions, wordlistOptions, text, result, error);
    }
};

// Every start tag's attributes in the order of their names: the one
// difference allowed between the two ways (the runtime writes them in the
// order its context first met their names, which differs from one serving
// context to the next).
QByteArray sortedAttributes(const QByteArray& xml)
{
    // For example <w b="2" a="1"/> comes out as <w a="1" b="2"/>. Everything outside start tags is
    // copied as it stands, so a difference in text, nesting or closing tags still shows.
    QByteArray out;
    qsizetype at = 0;
    while (at < xml.size()) {
        const qsizetype open = xml.indexOf('<', at);
        if (open < 0) {
            out += xml.mid(at);
            break;
        }
        out += xml.mid(at, open - at);
        // The tag's end: the first ">" outside a quoted value.
        qsizetype close = open;
        // A ">" may stand unescaped in an attribute value, so it ends the tag only while the
        // number of quotes seen is even. In <a t="x>y"> the first ">" is passed over and the
        // second one taken. If none is found, close stops at the end of the data and the outer
        // loop ends after this piece.
        bool quoted = false;
        while (close < xml.size() && (quoted || xml.at(close) != '>')) {
            if (xml.at(close) == '"')
                quoted = !quoted;
            ++close;
        }
        const QByteArray tag = xml.mid(open, close - open + 1);
        at = close + 1;
        // End tags and the XML declaration have nothing to sort; the declaration's parts also have
        // a fixed order.
        if (tag.startsWith("</") || tag.startsWith("<?")) {
            out += tag;
            continue;
        }
        // "<name a="..." b="...">" or "<name .../>": values are quoted and
        // hold no quote.
        qsizetype p = 1;
        // The name ends at the first space, ">" or "/", so <br/> and <br> are both left with no
        // attributes and their ends are added unchanged below.
        while (p < tag.size() && tag.at(p) != ' ' && tag.at(p) != '>' && tag.at(p) != '/')
            ++p;
        const QByteArray name = tag.left(p);
        QByteArrayList attributes;
        // p stands on the space before an attribute. In <w b="2" a="1"/> it starts at 2, the
        // quotes are found at 5 and 7, and the five bytes from 3 give b="2"; p moves to 8, the
        // next space. After a="1" it stands on "/" and the loop ends.
        while (p < tag.size() && tag.at(p) == ' ') {
            const qsizetype quote = tag.indexOf('"', p);
            const qsizetype end = quote < 0 ? -1 : tag.indexOf('"', quote + 1);
            // Without a closing quote the reading stops with p unmoved, so the rest of the tag is
            // added unsorted below and no byte is lost.
            if (end < 0)
                break;
            attributes << tag.mid(p + 1, end - p);
            p = end + 1;
        }
        // Whole name="value" pieces are sorted as bytes. Both answers go through the same order,
        // so equal sets of attributes give equal tags, while a changed value or a missing
        // attribute still shows.
        std::sort(attributes.begin(), attributes.end());
        out += name;
        for (const QByteArray& a : attributes)
            out += ' ' + a;
        out += tag.mid(p);
    }
    // Wordlist entry ids are made afresh for every answer: their form
    // counts, not their digits.
    static const QRegularExpression uuid(QStringLiteral("\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}"));
    // Only the braced form with lower-case digits is replaced. An id written without braces or in
    // capitals stays as it is and counts as a difference.
    return QString::fromUtf8(out).replace(uuid, QStringLiteral("{uuid}")).toUtf8();
}

// An answer's body is XML a client can read. (The service writes the
// control characters as references, as SOAP toolkits read them, though
// XML 1.0 has no place for them: they are left out of the check.)
QByteArray xmlProblem(const QByteArray& body)
{
    // Matches references from 0 to 1F, 7F, and 80 to 9F. So &#x1; and &#x85; become spaces, while
    // &#xE9; stays and is read as a letter.
    static const QRegularExpression control(QStringLiteral("&#x(1?[0-9A-F]|7F|[89][0-9A-F]);"));
    QXmlStreamReader reader(QString::fromUtf8(body).replace(control, QStringLiteral(" ")));
    // atEnd() also turns true once an error has occurred, so a broken body ends the loop instead
    // of keeping it running.
    while (!reader.atEnd())
        reader.readNext();
    // An empty result means the body could be read. The offset counts characters in the text after
    // the replacement above, so it can be smaller than the place in the body itself.
    return reader.hasError() ? reader.errorString().toUtf8() + " at " + QByteArray::number(reader.characterOffset())
                             : QByteArray();
}

// Where two answers part, with what each has there.
QByteArray whereTheyPart(const QByteArray& got, const QByteArray& expected)
{
    // i ends at the first differing byte, or at the shorter answer's length if the other merely
    // goes on.
    qsizetype i = 0;
    while (i < got.size() && i < expected.size() && got.at(i) == expected.at(i))
        ++i;
    // Shows up to 60 bytes before the difference and 80 from it on: for i = 500 the bytes 440 to
    // 579, for i = 25 those from 0. Percent encoding makes control and non-ASCII bytes visible in
    // the message, and the listed characters are kept so that the XML stays legible.
    const qsizetype from = qMax<qsizetype>(0, i - 60);
    return "at " + QByteArray::number(i) + ":\n  got      " + got.mid(from, 140).toPercentEncoding(" <>=\"/:;!?&#")
           + "\n  expected " + expected.mid(from, 140).toPercentEncoding(" <>=\"/:;!?&#");
}

// All three arguments are put in as raw XML. Callers must escape text themselves, and this is what
// lets rows send comments, CDATA sections or unknown entities. What is given as more follows the
// text element, inside the request.
QByteArray textToCML(const QByteArray& text, const QByteArray& options = "<language>English_UK</language>",
                     const QByteArray& more = QByteArray())
{
    return envelope("<o:textToCMLRequest>" + creds() + "<options>" + options + "</options><text>" + text + "</text>"
                    + more + "</o:textToCMLRequest>");
}

const QByteArray kTen = "The quick brown fox jumps over the lazy dog today.";
const QByteArray kHundred =
    "The children walked to school in the morning with their mother. They saw a big red bus near the park and a "
    "small dog under a green tree. At school the teacher read them a story about a brave cat who lived on a farm "
    "by the river. After lunch they painted pictures of the animals and wrote their names under each one. When "
    "the bell rang they ran home to tell their father about the cat, the dog and the happy farmer who sang songs "
    "in his garden every evening.";

QByteArray chunked(const QByteArray& body)
{
    // Cuts the body in the middle, whatever stands there, so the XML is whole only after the
    // chunks are joined. Sizes are hexadecimal: 301 bytes go as 96 (150) and 97 (151). The body
    // needs at least two bytes, as a first chunk of size 0 would mean the end.
    const qsizetype half = body.size() / 2;
    return "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml; charset=utf-8\r\nTransfer-Encoding: "
           "chunked\r\n\r\n"
           + QByteArray::number(half, 16) + "\r\n" + body.left(half) + "\r\n"
           + QByteArray::number(body.size() - half, 16) + "\r\n" + body.mid(half) + "\r\n0\r\n\r\n";
}

} // namespace

// The host's own answers to the usual requests against the SOAP runtime's:
// the same request to a host that answers them itself and to one that
// leaves every request to the runtime must get the same bytes (but for the
// order of a tag's attributes), the same statistics and the same
// connection; what the host's reading declines must reach the runtime.
class tst_OrvantoDirectAnswers : public QObject
{
    Q_OBJECT
    DocumentSymboliser m_symboliser;
    bool m_symboliserReady = false;

private slots:
    void initTestCase()
    {
        // The folder is set before initialize(). The check for the English file makes a missing
        // database stop everything here: when initTestCase() fails, Qt Test runs none of the test
        // functions.
        m_symboliser.databaseManager()->setDatabaseFolder(databaseFolder());
        m_symboliserReady =
            m_symboliser.initialize() && QFileInfo::exists(databaseFolder() + QStringLiteral("/English_UK.sdb"));
        QVERIFY2(m_symboliserReady, "The symboliser needs the kit and the build's databases.");
        WSymboliserAccess::setSymboliserOverride(&m_symboliser);
        // No account database: every caller who is not trusted is refused.
        WWebServiceAuthProvider::instance().clearCache();
    }
    // The override is a bare pointer to a member of this class, so it is taken back before the
    // object can go away.
    void cleanupTestCase() { WSymboliserAccess::setSymboliserOverride(nullptr); }

    void bothWaysAnswerAlike_data()
    {
        QTest::addColumn<QByteArray>("http");  // a whole request
        QTest::addColumn<bool>("trusted");     // the caller on loopback is trusted
        QTest::addColumn<bool>("direct");      // the host answers it itself
        const QByteArray ten = textToCML(kTen);
        // The lambda takes direct before trusted, so that trusted can have a default, but streams
        // them in the order of the columns. Both are bool, so the compiler would not notice a
        // mix-up.
        auto row = [](const char* name, const QByteArray& http, bool direct, bool trusted = true) {
            QTest::newRow(name) << http << trusted << direct;
        };
        // Texts of every kind.
        row("ten words", request(ten), true);
        row("a hundred words", request(textToCML(kHundred)), true);
        row("entities and character references",
            request(textToCML("Tom &amp; Jerry &lt;3 &gt; &quot;x&quot; &apos;y&apos; &#233;t&#xE9; &#x20AC; caf\xc3\xa9 "
                              "\xe2\x82\xac \xf0\x9f\x98\x80")),
            true);
        // Only the numeric reference is declined: the row above sends the same character as raw
        // UTF-8 and expects a direct answer.
        row("a reference beyond the first plane", request(textToCML("smile &#x1F600; now")), false);
        row("tabs and line feeds kept",
            request(textToCML("one\ttwo\n\nthree  four", "<language>English_UK</language>"
                                                         "<collapseWhitespace>false</collapseWhitespace>")),
            true);
        // The literal is split after \xa4 because a hexadecimal escape takes every hex digit that
        // follows; the "dc" of the word would otherwise become part of it.
        row("German", request(textToCML("Die M\xc3\xa4""dchen essen gr\xc3\xbc""ne \xc3\x84pfel.", "<language>German</language>")),
            true);
        row("French", request(textToCML("L'\xc3\xa9l\xc3\xa8ve a mang\xc3\xa9 une pomme.", "<language>French</language>")),
            true);
        row("Greek", request(textToCML("\xce\x9f \xcf\x83\xce\xba\xcf\x8d\xce\xbb\xce\xbf\xcf\x82 \xcf\x84\xcf\x81\xce\xad\xcf\x87\xce\xb5\xce\xb9.",
                                       "<language>Greek</language>")),
            true);
        row("an empty text", request(envelope("<o:textToCMLRequest>" + creds()
                                              + "<options><language>English_UK</language></options><text/>"
                                                "</o:textToCMLRequest>")),
            true);
        row("the language detected",
            request(textToCML("The dog sleeps.", "<fallbackLanguage>English_UK</fallbackLanguage>"
                                                 "<englishDialect>English_US</englishDialect>")),
            true);
        // The flags use both spellings XML Schema allows for a boolean, digits and words.
        row("every flag", request(textToCML("dogs and cats", "<language>English_UK</language>"
                                                              "<collapseWhitespace>1</collapseWhitespace>"
                                                              "<generateBlankAlternatives>true</generateBlankAlternatives>"
                                                              "<allowRecursiveAltlists>0</allowRecursiveAltlists>")),
            true);
        row("the parts in another order, with white space",
            request(envelope("\n <o:textToCMLRequest>\n  <text>dog</text>\n  <options> <language>English_UK</language> "
                             "</options>\n  <creds><key>k</key><account>a</account></creds>\n </o:textToCMLRequest>\n")),
            true);
        row("wordlists by id", request(textToCML("dog", "<language>English_UK</language>",
                                                 "<wordlists><wordlist>{6f1a3c44-0000-4000-8000-000000000002}</wordlist>"
                                                 "</wordlists>")),
            true);
        // The prefixes differ from those of envelope(), so names have to be matched by namespace.
        // The empty Header is accepted too, unlike the one with an entry further down.
        row("another prefix for the service",
            request("<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                    "<e:Header/><e:Body><s:textToCMLRequest xmlns:s=\"http://schemas.parlance.invalid/orvanto\">"
                    + creds() + "<options><language>English_UK</language></options><text>cats</text>"
                                "</s:textToCMLRequest></e:Body></e:Envelope>"),
            true);
        row("every element kind, odd characters", request(textToCML("DOCUMENT")), true);
        row("the symboliser fails", request(textToCML("FAIL now")), true);
        row("the symboliser's error with markup", request(textToCML("ERROR &lt;b&gt; &amp; \xc3\xa9\t\"x\"")), true);
        row("testXelda", request(envelope("<o:testXeldaRequest>" + creds()
                                          + "<options><language>English_UK</language></options><text>The dogs "
                                            "&amp; cats</text></o:testXeldaRequest>")),
            true);
        // The HTTP around it.
        row("the caller closes", request(ten, "Connection: close\r\n"), true);
        row("the caller keeps", request(ten, "Connection: Keep-Alive\r\nUser-Agent: x\r\nAccept: */*\r\n"), true);
        row("in chunks", chunked(ten), true);
        row("an HTTP/1.0 caller",
            "POST / HTTP/1.0\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(ten.size())
                + "\r\n\r\n" + ten,
            false);
        row("compression offered", request(ten, "Accept-Encoding: gzip, deflate\r\n"), false);
        // For the rows marked false the host must leave the request to the runtime, yet everything
        // the caller sees must still be the same.
        row("another content type", request(ten).replace("text/xml; charset=utf-8", "text/plain"), false);
        // Untrusted callers, whom no account database admits.
        row("an untrusted caller", request(ten), true, false);
        row("an untrusted caller, with a header",
            request(envelope("<o:textToCMLRequest>" + creds() + "<options><language>English_UK</language></options>"
                             "<text>dog</text></o:textToCMLRequest>").replace("<SOAP-ENV:Body>", "<SOAP-ENV:Header/><SOAP-ENV:Body>")),
            true, false);
        row("an untrusted caller's testXelda",
            request(envelope("<o:testXeldaRequest>" + creds() + "<options/><text>x</text></o:testXeldaRequest>")), true,
            false);
        // No proxy is listed, so the header alone costs the loopback caller its trust. Both hosts
        // refuse this request although trustLoopback is on.
        row("a forwarded caller", request(ten, "X-Forwarded-For: 203.0.113.7\r\n"), true);
        row("the symboliser fails, untrusted", request(textToCML("FAIL now")), true, false);
        // What the host's reading declines.
        row("a language by its number", request(textToCML("dog", "<language>8</language>")), false);
        row("white space around a language", request(textToCML("dog", "<language> English_UK </language>")), false);
        row("a wordlist's own entries", request(textToCML("dog", "<language>English_UK</language>",
                                                          "<wordlists><customword><word>dog</word></customword>"
                                                          "</wordlists>")),
            false);
        row("a default namespace",
            request(envelope("<textToCMLRequest xmlns=\"http://schemas.parlance.invalid/orvanto\">" + creds()
                             + "<options><language>English_UK</language></options><text>dog</text></textToCMLRequest>")),
            false);
        row("a header entry", request(envelope("<o:textToCMLRequest>" + creds()
                                                   + "<options><language>English_UK</language></options><text>dog</text>"
                                                     "</o:textToCMLRequest>",
                                               "<o:note>x</o:note>")),
            false);
        row("a comment", request(textToCML("dog<!-- a note -->")), false);
        row("a CDATA section", request(textToCML("<![CDATA[dog & cat]]>")), false);
        row("a carriage return", request(textToCML("dog\r\ncat")), false);
        row("a control character's reference", request(textToCML("dog&#x1;cat")), false);
        row("an unknown entity", request(textToCML("dog&nbsp;cat")), false);
        row("a part twice", request(textToCML("dog", "<language>English_UK</language>", "<text>cat</text>")), false);
        row("an unknown part", request(textToCML("dog", "<language>English_UK</language>", "<colour>red</colour>")),
            false);
        // The attribute is put in before request() wraps the body, so whatever is derived from the
        // body there fits the changed text.
        row("an attribute on a part", request(textToCML("dog").replace("<text>", "<text xsi:type=\"xsd:string\">")),
            false);
        row("no options", request(envelope("<o:textToCMLRequest>" + creds() + "<text>dog</text></o:textToCMLRequest>")),
            false);
        row("no credentials", request(envelope("<o:textToCMLRequest><options><language>English_UK</language></options>"
                                               "<text>dog</text></o:textToCMLRequest>")),
            false);
        // The envelope's namespace and the content type are changed together, as SOAP 1.2 has its
        // own for both.
        row("SOAP 1.2", request(envelope("<o:textToCMLRequest>" + creds()
                                             + "<options><language>English_UK</language></options><text>dog</text>"
                                               "</o:textToCMLRequest>",
                                         QByteArray(), "http://www.w3.org/2003/05/soap-envelope"))
                            .replace("text/xml; charset=utf-8", "application/soap+xml; charset=utf-8"),
            false);
        row("another operation",
            request(envelope("<o:conceptToSymbolRequest>" + creds()
                             + "<options><symset>Pelpavix</symset><coloredSymbols>true</coloredSymbols>"
                               "<basesize>50</basesize><languageLevel>0</languageLevel></options><pathFormat>1</pathFormat>"
                               "<concept code=\"30100000000000927\" pos=\"NOUN\" base=\"dog\" language=\"English_UK\"/>"
                               "</o:conceptToSymbolRequest>")),
            false);
        row("a wordlist operation", request(envelope("<o:enumerateWordlistsRequest>" + creds()
                                                     + "</o:enumerateWordlistsRequest>")),
            false);
    }
    void bothWaysAnswerAlike()
    {
        QFETCH(QByteArray, http);
        QFETCH(bool, trusted);
        QFETCH(bool, direct);
        // One logger serves both hosts. The hosts run side by side, but requests are sent strictly
        // one after the other, which is what lets the lines be told apart.
        RecordingStatLogger statistics;
        WOrvantoHost::Options options;
        options.threads = 2;
        options.callers.trustLoopback = trusted;
        // The same options object is used twice with one flag changed in between, so no other
        // setting can account for a difference between the hosts.
        options.directAnswers = false;
        RunningHost runtime(options);
        options.directAnswers = true;
        RunningHost own(options);
        QVERIFY(runtime.bound && own.bound);

        auto ask = [&http](RunningHost& host) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, host.port());
            if (!socket.waitForConnected(10000))
                return Exchange();
            socket.write(http);
            Exchange answer = readAnswer(socket);
            // Whether the connection ends as the answer says: one that
            // says "close" ends soon; one kept is still open.
            const bool says = answer.headers.value("connection").toLower() == "close";
            // The state is looked at first because waitForDisconnected() returns false on a socket
            // that is already closed. A kept connection is not waited for, so those rows lose no
            // time.
            const bool ended = socket.state() == QAbstractSocket::UnconnectedState
                               || (says && socket.waitForDisconnected(5000));
            // Parentheses are not allowed in HTTP header names, so this made-up entry cannot clash
            // with one the host sent.
            answer.headers.insert("(closed)", ended ? "yes" : "no");
            return answer;
        };
        // The lines are taken right after each exchange. A line left over from the first would
        // otherwise be counted for the second host.
        const Exchange expected = ask(runtime);
        const QStringList expectedStatistics = statistics.take();
        const qint64 before = own.host.directlyAnswered();
        const Exchange answer = ask(own);
        const QStringList answerStatistics = statistics.take();

        // The runtime's answer is checked first: two hosts that both gave nothing, or both gave
        // broken XML, would otherwise agree.
        QVERIFY2(expected.status > 0, expected.raw.constData());
        QVERIFY2(xmlProblem(expected.body).isEmpty(), xmlProblem(expected.body).constData());
        // Without this count a row could pass because the host quietly left the request to the
        // runtime, or answered one it should have declined. The difference is taken so that only
        // this request counts.
        QCOMPARE(own.host.directlyAnswered() - before, qint64(direct ? 1 : 0));
        const qsizetype head = expected.raw.indexOf("\r\n\r\n");
        const QByteArray got = sortedAttributes(answer.body), wanted = sortedAttributes(expected.body);
        QVERIFY2(got == wanted, whereTheyPart(got, wanted).constData());
        // The status line and headers are compared byte for byte, including their order. A
        // different order of attributes does not disturb this, as it leaves the body's length
        // alone.
        QCOMPARE(answer.raw.left(answer.raw.indexOf("\r\n\r\n")), expected.raw.left(head));
        QCOMPARE(answer.headers.value("(closed)"), expected.headers.value("(closed)"));
        QCOMPARE(answerStatistics, expectedStatistics);
    }

    // The reading never goes beyond what it is given: every cut of a
    // request it takes is declined, and so is every single byte changed
    // into one that makes no sense there.
    void everyCutIsDeclined()
    {
        // The request mixes an entity, a raw two-byte character, a numeric reference, a flag and a
        // wordlist, so the cuts and changes below fall inside each of these.
        const QByteArray body = textToCML("The &amp; dog \xc3\xa9 &#x20AC;", "<language>English_UK</language>"
                                                                               "<collapseWhitespace>true</collapseWhitespace>",
                                          "<wordlists><wordlist>x</wordlist></wordlists>");
        // The same object does every read, starting with one that succeeds, so values left from an
        // earlier read must not make a later, broken request pass.
        WOrvantoDirectRequest request;
        QVERIFY(request.read(body.constData(), body.size()));
        QCOMPARE(request.text, QString::fromUtf8("The & dog \xc3\xa9 \xe2\x82\xac"));
        // Each shorter request in a buffer of its own exact size, so that
        // a read beyond it is a read beyond an allocation.
        for (qsizetype n = 0; n < body.size(); ++n) {
            const QByteArray cut(body.constData(), n);
            QVERIFY2(!request.read(cut.constData(), cut.size()), qPrintable(QString::number(n)));
        }
        // Each turn starts from a fresh copy, so exactly one byte is wrong and the length is
        // unchanged. XML 1.0 allows the byte 0x01 nowhere, neither in names nor in text. The
        // message gives the index at which a change was accepted.
        for (qsizetype i = 0; i < body.size(); ++i) {
            QByteArray changed = body;
            changed[i] = '\x01';
            QVERIFY2(!request.read(changed.constData(), changed.size()), qPrintable(QString::number(i)));
        }
    }
};

// The class with Q_OBJECT is defined in this source file, so moc's code for it is included last,
// where the class is already known.
PARLANCE_TEST(tst_OrvantoDirectAnswers)
#include "tst_OrvantoDirectAnswers.moc"
