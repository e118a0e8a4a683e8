/*
 * Carries one text-to-CML request across threads: the constructor copies text and options on the
 * creating thread, and run() fills the result and success on the worker thread before dataReady()
 * announces them.
 */
#include "WSymbolisationClientThread.h"

#include "WAbstractSymboliser.h"

WSymbolisationClientThread::WSymbolisationClientThread(const QString& text,
                                                       const WSymboliserCredentials& credentials,
                                                       const WSymboliserParseOptions& parseOptions,
                                                       const WSymboliserWordlistOptions& wordlistOptions,
                                                       int userData)
    : WSymbolisationWorkerThread(credentials, userData), m_text(text)
{
    m_parseOptions = parseOptions;
    m_wordlistOptions = wordlistOptions;
}

WSymbolisationClientThread::~WSymbolisationClientThread() = default;

void WSymbolisationClientThread::run()
{
    callSymboliser(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            return symboliser.textToCML(m_credentials, m_parseOptions, m_wordlistOptions, m_text, m_result, error);
        });
    // Emitted after a failed call too. The limiter slot is given back by this signal, so a path
    // out of run() that skipped it would keep the slot taken.
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolisationClientThread.cpp"
