/*
 * Keeps one HTML request from construction on and lets run() choose between the two htmlToCML
 * overloads of the symboliser it is given.
 */
#include "WHtmlToCMLClientThread.h"

#include "WAbstractSymboliser.h"

WHtmlToCMLClientThread::WHtmlToCMLClientThread(const QString& html, const QUrl& url,
                                               const WSymboliserCredentials& credentials,
                                               const WSymboliserParseOptions& parseOptions,
                                               const WSymboliserWordlistOptions& wordlistOptions, int userData)
    : WSymbolisationWorkerThread(credentials, userData), m_html(html), m_url(url)
{
    m_parseOptions = parseOptions;
    m_wordlistOptions = wordlistOptions;
}

WHtmlToCMLClientThread::~WHtmlToCMLClientThread() = default;

void WHtmlToCMLClientThread::run()
{
    callSymboliser(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            // The text decides, not the URL: "<p>a</p>" goes out through the overload with both,
            // while a null or an empty string selects the overload that takes the URL alone.
            if (!m_html.isEmpty())
                return symboliser.htmlToCML(m_credentials, m_parseOptions, m_wordlistOptions, m_html, m_url,
                                            m_result, error);
            return symboliser.htmlToCML(m_credentials, m_parseOptions, m_wordlistOptions, m_url, m_result, error);
        });
    // Also reached after a failed call, when m_result may hold no document.
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WHtmlToCMLClientThread.cpp"
