/*
 * Carries a single database unload off the calling thread; the symboliser is borrowed, not owned.
 */
#include "LinkwellDatabaseUnloadThread.h"

#include "WSdbSymboliser.h"

LinkwellDatabaseUnloadThread::LinkwellDatabaseUnloadThread(WSdbSymboliser* symboliser, WCml::Language language)
    : m_symboliser(symboliser), m_language(language)
{
}

LinkwellDatabaseUnloadThread::~LinkwellDatabaseUnloadThread()
{
    // Blocks until run() has returned, because a QThread must not be destroyed while it runs.
    wait();
}

void LinkwellDatabaseUnloadThread::run()
{
    if (m_symboliser)
        m_symboliser->unloadDatabase(m_language);
}

// The meta-object code of this class, compiled with it.
#include "moc_LinkwellDatabaseUnloadThread.cpp"
