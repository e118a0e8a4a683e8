#include "WSymbolisationClientThread.h"

#include "WAbstractSymboliser.h"
#include "WSymboliserAccess.h"

WSymbolisationClientThread::WSymbolisationClientThread(const QString& text,
                                                       const WSymboliserCredentials& credentials,
                                                       const WSymboliserParseOptions& parseOptions,
                                                       const WSymboliserWordlistOptions& wordlistOptions,
                                                       int userData)
    : QThread(nullptr), m_text(text), m_userData(userData)
{
    m_credentials = credentials;
    m_parseOptions = parseOptions;
    m_wordlistOptions = wordlistOptions;
}

WSymbolisationClientThread::~WSymbolisationClientThread() = default;

void WSymbolisationClientThread::run()
{
    m_success = WSymboliserAccess::call(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.textToCML(m_credentials, m_parseOptions, m_wordlistOptions, m_text, m_result, error);
        },
        m_error);
    emit dataReady();
}
