// The internal symboliser's web-page entries: a page simplified, a page or
// fragment read into CML, and CML written out as XHTML.

#include "WInternalSymboliser.h"

#include <QStringDecoder>
#include <QUrl>

#include "WCml.h"
#include "WHtmlPageFetcher.h"
#include "WHtmlParser.h"
#include "WHtmlTidier.h"
#include "WHtmlWriter.h"

namespace {
// Reads a fetched page in the encoding it names (byte order mark, HTTP-EQUIV
// or charset meta element), UTF-8 when it names none.
QString symboliserPageText(const QByteArray& page)
{
    QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
    if (!decoder.isValid())
        return QString::fromUtf8(page);
    return decoder.decode(page);
}
} // namespace

bool WInternalSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials&, const QString& html,
                                            const QUrl& baseUrl, QString& xhtml, QString& error)
{
    if (html.size() > kMaxHtmlChars) {
        error = tr("The page is too large: at most %1 characters are read.").arg(kMaxHtmlChars);
        return false;
    }
    WHtmlTidier tidier;
    tidier.setHtml(html, baseUrl, true, true, false);
    xhtml = tidier.simplifiedHtml();
    if (!xhtml.isEmpty())
        return true;
    error = tidier.lastError();
    if (error.isEmpty())
        error = tr("The page could not be simplified.");
    return false;
}

bool WInternalSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials,
                                            const QUrl& url, QString& xhtml, QString& error)
{
    QByteArray page;
    if (!WHtmlPageFetcher::fetch(url, credentials, page, error))
        return false;
    return htmlToSimpleXHTML(credentials, symboliserPageText(page), url, xhtml, error);
}

bool WInternalSymboliser::htmlToCML(const WSymboliserCredentials& credentials,
                                    const WSymboliserParseOptions& parseOptions,
                                    const WSymboliserWordlistOptions& wordlistOptions,
                                    const QString& html, const QUrl& baseUrl, WCml& cml,
                                    QString& error)
{
    if (html.size() > kMaxHtmlChars) {
        error = tr("The page is too large: at most %1 characters are read.").arg(kMaxHtmlChars);
        return false;
    }
    // The parser reads the tidied page: well-formed, with scripts' text
    // guarded, so one stray "<" in the source cannot end the reading early.
    // A fragment is given its body before tidying: cut out of the tidied
    // page again, it could start or end inside a paragraph Tidy made
    // around it.
    const bool fragment = !html.contains(QLatin1String("<html"), Qt::CaseInsensitive)
        && !html.contains(QLatin1String("<body"), Qt::CaseInsensitive);
    WHtmlTidier tidier;
    tidier.setHtml(fragment ? QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>") : html,
                   baseUrl, true, true, false);
    if (tidier.simplifiedHtml().isEmpty()) {
        error = tidier.lastError();
        if (error.isEmpty())
            error = tr("The page could not be simplified.");
        return false;
    }
    const QString tidied = tidier.tidiedHtml();
    WHtmlParser parser(credentials, parseOptions, wordlistOptions);
    parser.setSymboliser(this);
    parser.setBaseUrl(baseUrl);
    const bool parsed = parser.parse(tidied);
    cml = parser.cml();
    if (!parsed) {
        error = parser.errorText();
        return false;
    }
    return true;
}

bool WInternalSymboliser::htmlToCML(const WSymboliserCredentials& credentials,
                                    const WSymboliserParseOptions& parseOptions,
                                    const WSymboliserWordlistOptions& wordlistOptions,
                                    const QUrl& url, WCml& cml, QString& error)
{
    QByteArray page;
    if (!WHtmlPageFetcher::fetch(url, credentials, page, error))
        return false;
    return htmlToCML(credentials, parseOptions, wordlistOptions, symboliserPageText(page), url,
                     cml, error);
}

bool WInternalSymboliser::cmlToXHTML(const WSymboliserCredentials& credentials,
                                     const WSymboliserRenderOptions& renderOptions,
                                     const WSymboliserWordlistOptions& wordlistOptions,
                                     const WCml& cml, WAbstractSymboliser::XHTMLOutputFormat format,
                                     QString& xhtml, QString&)
{
    WHtmlWriter writer;
    writer.setSymboliser(this);
    xhtml = writer.renderCml(cml, credentials, wordlistOptions,
                             format == WAbstractSymboliser::DocumentFragment, renderOptions);
    return true;
}
