#pragma once
#include <QByteArray>
#include <QString>

// A look over a request's XML before the SOAP runtime parses it. In one
// pass, linear in the size of the request, it refuses what is not
// well-formed XML (a closing tag that does not match its element, an
// envelope cut short, markup after the root element, a document type
// declaration) and what lies beyond the service's limits (the attributes of
// one element, the depth of nesting, the length of a name). The runtime's
// own parsing of what passes then costs no more than its size: without the
// screen, an element's attributes cost it the square of their number.
class WXmlRequestScreen
{
public:
    struct Limits
    {
        int maxAttributes = 64;
        int maxDepth = 100;
        int maxNameLength = 256;
    };

    // Empty when the XML may be parsed; otherwise why not, as a sentence
    // for the caller.
    static QString check(const char* data, qsizetype size, const Limits& limits);
    static QString check(const QByteArray& xml, const Limits& limits)
    {
        return check(xml.constData(), xml.size(), limits);
    }
};
