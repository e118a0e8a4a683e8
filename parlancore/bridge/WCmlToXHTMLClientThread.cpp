/*
 * Keeps copies of one rendering request from construction on, and run() hands them to whichever
 * symboliser callSymboliser supplies.
 */
#include "WCmlToXHTMLClientThread.h"


WCmlToXHTMLClientThread::WCmlToXHTMLClientThread(const WCml& cml, const WSymboliserCredentials& credentials,
                                                 const WSymboliserRenderOptions& renderOptions,
                                                 const WSymboliserWordlistOptions& wordlistOptions,
                                                 WAbstractSymboliser::XHTMLOutputFormat outputFormat, int userData)
    : WSymbolisationWorkerThread(credentials, userData), m_cml(cml), m_outputFormat(outputFormat)
{
    m_renderOptions = renderOptions;
    m_wordlistOptions = wordlistOptions;
}

WCmlToXHTMLClientThread::~WCmlToXHTMLClientThread() = default;

void WCmlToXHTMLClientThread::run()
{
    callSymboliser(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.cmlToXHTML(m_credentials, m_renderOptions, m_wordlistOptions, m_cml, m_outputFormat,
                                         m_result, error);
        });
    // Emitted without testing how the symboliser call ended, so a receiver must not take the
    // signal alone as proof that m_result was filled.
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlToXHTMLClientThread.cpp"
