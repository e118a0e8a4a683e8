/*
 * Judges a link target by its scheme. The text version finds the scheme itself; the QUrl version
 * reads the parsed one and hands addresses without a scheme to the text version, so both scheme
 * lists must stay the same.
 */
#include "WHtmlLinkPolicy.h"

bool WHtmlLinkPolicy::isSafeLink(const QString& value)
{
    // Browsers ignore white space and control characters inside a scheme
    // ("java\tscript:"), so they are dropped before the scheme is judged.
    QString compact;
    compact.reserve(value.size());
    for (const QChar c : value) {
        if (c.unicode() > 0x20)
            compact.append(c);
    }
    int schemeEnd = -1;
    // A colon ends a scheme only if no slash, question mark or hash precedes it: "a/b:c" is
    // relative, "a:b" has the scheme "a" and is refused.
    for (int i = 0; i < compact.size(); ++i) {
        const QChar c = compact.at(i);
        if (c == QLatin1Char(':')) {
            schemeEnd = i;
            break;
        }
        if (c == QLatin1Char('/') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            break;
    }
    if (schemeEnd < 0)
        return true; // relative
    const QString scheme = compact.left(schemeEnd).toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
}

bool WHtmlLinkPolicy::isSafeLink(const QUrl& url)
{
    // An empty QUrl is also invalid, so this test must come first.
    if (url.isEmpty())
        return true;
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme.isEmpty())
        return isSafeLink(url.toString());
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
}
