#include "WCmlToXHTMLClientThread.h"

#include "WSymboliserAccess.h"

WCmlToXHTMLClientThread::WCmlToXHTMLClientThread(const WCml& cml, const WSymboliserCredentials& credentials,
                                                 const WSymboliserRenderOptions& renderOptions,
                                                 const WSymboliserWordlistOptions& wordlistOptions,
                                                 WAbstractSymboliser::XHTMLOutputFormat outputFormat, int userData)
    : QThread(nullptr), m_cml(cml), m_outputFormat(outputFormat), m_userData(userData)
{
    m_credentials = credentials;
    m_renderOptions = renderOptions;
    m_wordlistOptions = wordlistOptions;
}

WCmlToXHTMLClientThread::~WCmlToXHTMLClientThread() = default;

void WCmlToXHTMLClientThread::run()
{
    m_success = WSymboliserAccess::call(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.cmlToXHTML(m_credentials, m_renderOptions, m_wordlistOptions, m_cml, m_outputFormat,
                                         m_result, error);
        },
        m_error);
    emit dataReady();
}
