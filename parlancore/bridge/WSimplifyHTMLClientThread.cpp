/*
 * Keeps one simplification request from construction on and lets run() choose between the two
 * htmlToSimpleXHTML overloads of the symboliser it is given.
 */
#include "WSimplifyHTMLClientThread.h"

#include "WAbstractSymboliser.h"

WSimplifyHTMLClientThread::WSimplifyHTMLClientThread(const QString& html, const QUrl& url,
                                                     const WSymboliserCredentials& credentials, int userData)
    : WSymbolisationWorkerThread(credentials, userData), m_html(html), m_url(url)
{
}

WSimplifyHTMLClientThread::~WSimplifyHTMLClientThread() = default;

void WSimplifyHTMLClientThread::run()
{
    callSymboliser(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            // Null and empty text count alike as no text, so either leads to the URL overload
            // below.
            if (!m_html.isEmpty())
                return symboliser.htmlToSimpleXHTML(m_credentials, m_html, m_url, m_result, error);
            return symboliser.htmlToSimpleXHTML(m_credentials, m_url, m_result, error);
        });
    // Sent whatever the outcome of the call.
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSimplifyHTMLClientThread.cpp"
