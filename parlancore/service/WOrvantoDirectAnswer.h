#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class WCml;

// The service's answers written straight from the library's records into
// the bytes that go out, as the SOAP runtime writes them: the same HTTP
// head, the same envelope with its namespace table, the same elements,
// escapes and faults. The one difference: a start tag's attributes come in
// the order the schema declares them, where the runtime writes them in the
// order its context first met their names (which differs from one serving
// context to the next).
class WOrvantoDirectAnswer
{
public:
    // How an answer goes: keep, the connection stays for the caller's next
    // request; header, the request had a (empty) SOAP header, which the
    // runtime answers with one of its own.
    struct Form
    {
        bool keep = true;
        bool header = false;
    };

    // A whole HTTP answer of textToCML (the document as its response
    // element).
    static void textToCML(QByteArray& out, const WCml& cml, Form form);
    // A whole HTTP answer of an operation that answers with a string (its
    // response element "orvanto:<operation>Response").
    static void text(QByteArray& out, const char* operation, const QString& text, Form form);
    // A whole HTTP answer of a receiver fault (the connection ends whatever
    // the form says).
    static void receiverFault(QByteArray& out, const char* reason, const QString& detail, Form form);

    // Just the response element of a document, as the runtime writes it
    // under tag (for comparing the two writers).
    static void cmlElement(QByteArray& out, const char* tag, const WCml& cml);

    // Text as element content (the runtime writes a fault's detail as it
    // is given, as markup: it must be given escaped).
    static QByteArray escapedText(const QString& text);

    // The value of a language's name on the wire, or -1.
    static int languageValue(QByteArrayView name);
};
