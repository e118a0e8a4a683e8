#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;
class QIODevice;

// How deep an XML text nests its elements, found by one quick pass over its
// characters before any parser builds anything. A DOM parser takes seconds
// over a file nested tens of thousands deep, and walking such a tree
// recursively exhausts the stack; every XML text the suite reads from a
// file, the clipboard or the network passes through here first, and one
// nested deeper than any real file is refused in milliseconds.
//
// The pass only counts: it skips comments, CDATA sections, processing
// instructions and the document type declaration, and takes quoted
// attribute values as they are; whether the text is well formed is left to
// the parser that follows.
class WXmlDepthGuard
{
public:
    // Far deeper than any document, environment, settings, interface or
    // CML text the suite writes (a CML text's alternative lists nest at most
    // 256 deep, a few elements each).
    static constexpr int MaxDepth = 2000;

    // The depth of the deepest element, counting stops once it passes
    // limit (the answer is then limit + 1).
    static int depth(const QByteArray& utf8, int limit = MaxDepth);
    static int depth(const QString& text, int limit = MaxDepth);
    static bool withinDepth(const QByteArray& utf8, int limit = MaxDepth) { return depth(utf8, limit) <= limit; }
    static bool withinDepth(const QString& text, int limit = MaxDepth) { return depth(text, limit) <= limit; }

    // The message a refused text gets.
    static QString tooDeepMessage(int limit = MaxDepth);

    // QDomDocument::setContent behind the check; a text nested too deep
    // leaves the document as it was and gives tooDeepMessage (line and
    // column 0). The device is read to its end.
    static bool setContent(QDomDocument& document, const QByteArray& utf8, QString* message = nullptr,
                           int* line = nullptr, int* column = nullptr);
    static bool setContent(QDomDocument& document, const QString& text, QString* message = nullptr,
                           int* line = nullptr, int* column = nullptr);
    static bool setContent(QDomDocument& document, QIODevice* device, QString* message = nullptr,
                           int* line = nullptr, int* column = nullptr);

    // The bytes of an XML file (an SVG picture, an icon) for a reader that
    // would otherwise open the file itself; empty, with the reason in
    // message, when the file cannot be read or nests too deep. Compressed
    // content is passed on as it is: only plain text can be counted.
    static QByteArray readFile(const QString& path, QString* message = nullptr);
};
