#include "WSimplifyHTMLClientThread.h"

#include "WAbstractSymboliser.h"
#include "WSymboliserAccess.h"

WSimplifyHTMLClientThread::WSimplifyHTMLClientThread(const QString& html, const QUrl& url,
                                                     const WSymboliserCredentials& credentials, int userData)
    : QThread(nullptr), m_html(html), m_url(url), m_userData(userData)
{
    m_credentials = credentials;
}

WSimplifyHTMLClientThread::~WSimplifyHTMLClientThread() = default;

void WSimplifyHTMLClientThread::run()
{
    m_success = WSymboliserAccess::call(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            if (!m_html.isEmpty())
                return symboliser.htmlToSimpleXHTML(m_credentials, m_html, m_url, m_result, error);
            return symboliser.htmlToSimpleXHTML(m_credentials, m_url, m_result, error);
        },
        m_error);
    emit dataReady();
}
