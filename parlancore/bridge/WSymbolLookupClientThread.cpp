#include "WSymbolLookupClientThread.h"

#include "WSymboliserAccess.h"

WSymbolLookupClientThread::WSymbolLookupClientThread(const WCmlCCList& concepts,
                                                     const WSymboliserCredentials& credentials,
                                                     const WSymboliserRenderOptions& renderOptions,
                                                     WAbstractSymboliser::ImagePathFormat pathFormat,
                                                     const WSymboliserWordlistOptions& wordlistOptions,
                                                     int userData)
    : QThread(nullptr), m_concepts(concepts), m_pathFormat(pathFormat), m_userData(userData)
{
    m_credentials = credentials;
    m_renderOptions = renderOptions;
    m_wordlistOptions = wordlistOptions;
}

WSymbolLookupClientThread::~WSymbolLookupClientThread() = default;

void WSymbolLookupClientThread::run()
{
    m_success = WSymboliserAccess::call(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.conceptToSymbol(m_credentials, m_renderOptions, m_pathFormat, m_wordlistOptions,
                                              m_concepts, m_result, error);
        },
        m_error);
    emit dataReady();
}
