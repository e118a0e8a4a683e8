#include "WHtmlToCMLClientThread.h"

#include "WAbstractSymboliser.h"
#include "WSymboliserAccess.h"

WHtmlToCMLClientThread::WHtmlToCMLClientThread(const QString& html, const QUrl& url,
                                               const WSymboliserCredentials& credentials,
                                               const WSymboliserParseOptions& parseOptions,
                                               const WSymboliserWordlistOptions& wordlistOptions, int userData)
    : QThread(nullptr), m_html(html), m_url(url), m_userData(userData)
{
    m_credentials = credentials;
    m_parseOptions = parseOptions;
    m_wordlistOptions = wordlistOptions;
}

WHtmlToCMLClientThread::~WHtmlToCMLClientThread() = default;

void WHtmlToCMLClientThread::run()
{
    m_success = WSymboliserAccess::call(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            if (!m_html.isEmpty())
                return symboliser.htmlToCML(m_credentials, m_parseOptions, m_wordlistOptions, m_html, m_url,
                                            m_result, error);
            return symboliser.htmlToCML(m_credentials, m_parseOptions, m_wordlistOptions, m_url, m_result, error);
        },
        m_error);
    emit dataReady();
}
