#include "WTestXeldaClientThread.h"

#include "WAbstractSymboliser.h"
#include "WSymboliserAccess.h"

WTestXeldaClientThread::WTestXeldaClientThread(const QString& text, const WSymboliserCredentials& credentials,
                                               const WSymboliserParseOptions& parseOptions, int userData)
    : QThread(nullptr), m_text(text), m_userData(userData)
{
    m_credentials = credentials;
    m_parseOptions = parseOptions;
}

WTestXeldaClientThread::~WTestXeldaClientThread() = default;

void WTestXeldaClientThread::run()
{
    QString text;
    m_success = WSymboliserAccess::call(
        [this, &text](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.testXelda(m_credentials, m_parseOptions, m_text, text, error);
        },
        m_error);
    m_result = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    emit dataReady();
}
