/*
 * Keeps the concept codes and options of one lookup from construction on, and run() passes them to
 * the symboliser that callSymboliser supplies.
 */
#include "WSymbolLookupClientThread.h"


WSymbolLookupClientThread::WSymbolLookupClientThread(const WCmlCCList& concepts,
                                                     const WSymboliserCredentials& credentials,
                                                     const WSymboliserRenderOptions& renderOptions,
                                                     WAbstractSymboliser::ImagePathFormat pathFormat,
                                                     const WSymboliserWordlistOptions& wordlistOptions,
                                                     int userData)
    : WSymbolisationWorkerThread(credentials, userData), m_concepts(concepts), m_pathFormat(pathFormat)
{
    m_renderOptions = renderOptions;
    m_wordlistOptions = wordlistOptions;
}

WSymbolLookupClientThread::~WSymbolLookupClientThread() = default;

void WSymbolLookupClientThread::run()
{
    callSymboliser(
        [this](WAbstractSymboliser& symboliser, QString& error) {
            // m_result is empty on the first run. A symboliser may append to it, as
            // WSoapSymboliser does, so running the same object again could add a second set of
            // lists after the first.
            return symboliser.conceptToSymbol(m_credentials, m_renderOptions, m_pathFormat, m_wordlistOptions,
                                              m_concepts, m_result, error);
        });
    // Follows failed lookups too, so fewer lists than concepts() has codes are possible.
    emit dataReady();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymbolLookupClientThread.cpp"
