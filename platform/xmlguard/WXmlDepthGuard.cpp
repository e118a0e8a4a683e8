/*
 * Measures element nesting in one forward scan and lets a text reach QDomDocument, or the caller
 * of readFile, only when it stays within the limit. Both depth overloads feed the same scan
 * template, one with bytes and one with UTF-16 units. scan jumps from '<' to '<' and skips each
 * construct with a helper that returns the place just past it, or end when it is not closed.
 */
#include "WXmlDepthGuard.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

template <typename Char>
bool startsWith(const Char* at, const Char* end, const char* literal)
{
    // A text that ends inside the literal does not match, and nothing at or past end is read.
    for (; *literal; ++literal, ++at)
        if (at == end || *at != Char(*literal))
            return false;
    return true;
}

// The first place at or after `from` where `literal` starts, or end.
template <typename Char>
const Char* find(const Char* from, const Char* end, const char* literal)
{
    const Char first = Char(literal[0]);
    for (;;) {
        from = std::find(from, end, first);
        // A failed match moves on by one character only, so in "--->" the search for "-->" fails
        // at the first dash and succeeds at the second.
        if (from == end || startsWith(from, end, literal))
            return from;
        ++from;
    }
}

// Past the '>' that closes a tag or declaration begun before `from`,
// quoted values taken whole; end when there is none.
template <typename Char>
const Char* pastTag(const Char* from, const Char* end)
{
    // Holds the open quote character, or 0 outside quotes. Only the same character closes it, so
    // neither the '>' nor the apostrophe in "it's > 1" ends anything.
    Char quote = 0;
    for (; from != end; ++from) {
        const Char c = *from;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == Char('"') || c == Char('\'')) {
            quote = c;
        } else if (c == Char('>')) {
            return from + 1;
        }
    }
    return end;
}

// Past a document type declaration begun at `from` ("<!DOCTYPE"): its
// internal subset in brackets may hold declarations, comments and quoted
// text with '>' in them.
template <typename Char>
const Char* pastDoctype(const Char* from, const Char* end)
{
    Char quote = 0;
    int brackets = 0;
    // Skips the "<!" that the caller has already seen, so the start cannot lie past end.
    for (from += 2; from != end; ++from) {
        const Char c = *from;
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == Char('"') || c == Char('\'')) {
            quote = c;
        } else if (c == Char('[')) {
            ++brackets;
        } else if (c == Char(']')) {
            // A stray ']' must not take the count below zero, or the closing '>' would no longer
            // be met at exactly zero.
            brackets = std::max(0, brackets - 1);
        } else if (c == Char('<') && startsWith(from, end, "<!--")) {
            // Comments are skipped whole because an apostrophe in one would otherwise open a
            // quote. close + 2 is the comment's '>', and the loop's own step then moves past it.
            const Char* close = find(from + 4, end, "-->");
            if (close == end)
                return end;
            from = close + 2;
        } else if (c == Char('>') && brackets == 0) {
            return from + 1;
        }
    }
    return end;
}

template <typename Char>
int scan(const Char* at, const Char* end, int limit)
{
    // depth counts the elements open now, deepest the most seen so far. "<a><b/></a>" gives depth
    // 1 at a, deepest 2 at b with depth still 1, then depth 0, and the answer 2.
    int depth = 0;
    int deepest = 0;
    while (at != end) {
        at = std::find(at, end, Char('<'));
        if (at == end)
            break;
        const Char* next = at + 1;
        if (next == end)
            break;
        if (*next == Char('!')) {
            if (startsWith(at, end, "<!--")) {
                // The search starts after the opening dashes so that they cannot also serve as the
                // closing ones: "<!-->" is still open.
                at = find(at + 4, end, "-->");
                at = at == end ? end : at + 3;
            } else if (startsWith(at, end, "<![CDATA[")) {
                at = find(at + 9, end, "]]>");
                at = at == end ? end : at + 3;
            } else {
                at = pastDoctype(at, end);
            }
        } else if (*next == Char('?')) {
            at = find(next + 1, end, "?>");
            at = at == end ? end : at + 2;
        } else if (*next == Char('/')) {
            // Surplus closing tags leave the depth at zero, so they cannot hide the nesting that
            // follows.
            depth = std::max(0, depth - 1);
            at = pastTag(next + 1, end);
        } else {
            const Char* after = pastTag(next, end);
            // "<name ... />" opens and closes at once.
            const bool empty = after - at >= 3 && *(after - 1) == Char('>') && *(after - 2) == Char('/');
            deepest = std::max(deepest, depth + 1);
            if (!empty)
                ++depth;
            // Stops at the first element past the limit: with limit 2, "<a><b><c>" returns 3 at c
            // and the rest is not scanned.
            if (deepest > limit)
                return deepest;
            at = after;
        }
    }
    return std::min(deepest, limit + 1);
}

bool refuse(QString* message, int* line, int* column)
{
    if (message)
        *message = WXmlDepthGuard::tooDeepMessage();
    if (line)
        *line = 0;
    if (column)
        *column = 0;
    return false;
}

} // namespace

int WXmlDepthGuard::depth(const QByteArray& utf8, int limit)
{
    // UTF-8 never uses the bytes of '<', '>', quotes or brackets inside a
    // character, so the bytes can be scanned as they are.
    const char* begin = utf8.constData();
    // The end comes from the size, so a zero byte in the data does not cut the scan short.
    return scan(begin, begin + utf8.size(), limit);
}

int WXmlDepthGuard::depth(const QString& text, int limit)
{
    // Surrogate units never equal the markup characters, so single units can be compared here as
    // well.
    const char16_t* begin = reinterpret_cast<const char16_t*>(text.utf16());
    return scan(begin, begin + text.size(), limit);
}

QString WXmlDepthGuard::tooDeepMessage(int limit)
{
    return QCoreApplication::translate("WXmlDepthGuard", "the elements nest more than %1 levels deep").arg(limit);
}

bool WXmlDepthGuard::setContent(QDomDocument& document, const QByteArray& utf8, QString* message, int* line,
                                int* column)
{
    if (!withinDepth(utf8))
        return refuse(message, line, column);
    return bool(document.setContent(utf8, message, line, column));
}

bool WXmlDepthGuard::setContent(QDomDocument& document, const QString& text, QString* message, int* line,
                                int* column)
{
    if (!withinDepth(text))
        return refuse(message, line, column);
    return bool(document.setContent(text, message, line, column));
}

bool WXmlDepthGuard::setContent(QDomDocument& document, QIODevice* device, QString* message, int* line,
                                int* column)
{
    // A device that is already open is read from its current position; one opened here is left
    // open.
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))) {
        if (message)
            *message = QCoreApplication::translate("WXmlDepthGuard", "the XML cannot be read");
        if (line)
            *line = 0;
        if (column)
            *column = 0;
        return false;
    }
    return setContent(document, device->readAll(), message, line, column);
}

QByteArray WXmlDepthGuard::readFile(const QString& path, QString* message)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (message)
            *message = file.errorString();
        return QByteArray();
    }
    QByteArray bytes = file.readAll();
    if (!withinDepth(bytes)) {
        if (message)
            *message = tooDeepMessage();
        return QByteArray();
    }
    // An empty file also returns an empty array; the cleared message is what tells it from a
    // failure.
    if (message)
        message->clear();
    return bytes;
}
