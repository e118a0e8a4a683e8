/*
 * Carries a single database reload off the calling thread; the symboliser is borrowed, not owned.
 */
#include "LinkwellDatabaseReloadThread.h"

#include "WSdbSymboliser.h"

LinkwellDatabaseReloadThread::LinkwellDatabaseReloadThread(WSdbSymboliser* symboliser, WCml::Language language)
    : m_symboliser(symboliser), m_language(language)
{
}

LinkwellDatabaseReloadThread::~LinkwellDatabaseReloadThread()
{
    // Destroying a QThread that still runs aborts the program, so this blocks until run() returns.
    wait();
}

void LinkwellDatabaseReloadThread::run()
{
    if (m_symboliser)
        m_symboliser->reloadDatabase(m_language);
}

// The meta-object code of this class, compiled with it.
#include "moc_LinkwellDatabaseReloadThread.cpp"
