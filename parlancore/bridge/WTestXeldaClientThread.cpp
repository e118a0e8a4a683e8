/*
 * Carries one test request: run() collects the answer as a single text, cuts it into lines for the
 * result list and then signals the end.
 */
#include "WTestXeldaClientThread.h"

#include "WAbstractSymboliser.h"

WTestXeldaClientThread::WTestXeldaClientThread(const QString& text, const WSymboliserCredentials& credentials,
                                               const WSymboliserParseOptions& parseOptions, int userData)
    : WSymbolisationWorkerThread(credentials, userData), m_text(text)
{
    m_parseOptions = parseOptions;
}

WTestXeldaClientThread::~WTestXeldaClientThread() = default;

void WTestXeldaClientThread::run()
{
    QString text;
    callSymboliser(
        [this, &text](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.testXelda(m_credentials, m_parseOptions, m_text, text, error);
        });
    // Also runs after a failed call. If no symboliser was there, text is still empty and the split
    // gives a list of one empty string, not an empty list, so receivers have to go by success.
    m_result = text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WTestXeldaClientThread.cpp"
