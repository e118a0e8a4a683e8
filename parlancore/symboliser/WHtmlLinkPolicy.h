#pragma once

#include <QString>
#include <QUrl>

// Which addresses may stand in the HTML this system writes: web pages and
// mail addresses only. An address that runs code or reads local data
// (javascript:, data:, file:, vbscript: and every other scheme) is refused.
class WHtmlLinkPolicy
{
public:
    // True for http, https and mailto addresses, and for relative ones
    // (which take the scheme of the page they stand in).
    static bool isSafeLink(const QString& value);
    static bool isSafeLink(const QUrl& url);
};
