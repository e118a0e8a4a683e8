/*
 * Turns each mode the engine lists into a voice that shares that engine. Three cases end the
 * search early, each with a log line: the compatibility flags switch these voices off, no engine
 * was passed in, or the listing fails.
 */
#include "WSapi4Enumerator.h"

#include "WSapi4Engine.h"
#include "WSapi4Voice.h"
#include "WSpeechManager.h"
#include "parlancore.h"

WSapi4Enumerator::WSapi4Enumerator(WSpeechManager* manager, std::shared_ptr<WSapi4Engine> engine)
    : m_manager(manager), m_engine(std::move(engine))
{
    log(QStringLiteral("WSapi4Enumerator::WSapi4Enumerator"));
}

WSapi4Enumerator::~WSapi4Enumerator() = default;

void WSapi4Enumerator::log(const QString& text) const
{
    if (m_manager)
        m_manager->logToDebugFile(text);
}

bool WSapi4Enumerator::enumerate()
{
    log(QStringLiteral("WSapi4Enumerator::enumerate"));
    if (parlancore::pcl && (parlancore::pcl->compatibilityFlags() & parlancore::NoSapi4)) {
        log(QStringLiteral("SAPI4 Disabled by compatibility flags. Skipping voice enumeration."));
        return false;
    }
    if (!m_engine) {
        log(QStringLiteral("No SAPI4 engine on this system: no SAPI4 voices."));
        return false;
    }
    QList<WSapi4ModeInfo> modes;
    QString error;
    log(QStringLiteral("ITTSEnumerator::Reset"));
    if (!m_engine->modes(&modes, &error)) {
        log(QStringLiteral("FAILED - listing the SAPI4 modes - RESULT: ") + error);
        return false;
    }
    for (const WSapi4ModeInfo& mode : modes) {
        log(QStringLiteral("Analysing new SAPI4 voice from TTSMODEINFO"));
        // Each voice gets its own share of the engine, so the engine stays alive as long as one
        // voice does. The list holds plain pointers and the destructor deletes none of them.
        auto* voice = new WSapi4Voice(m_manager, mode, m_engine);
        log(QStringLiteral("Detected SAPI voice: ") + voice->name());
        m_voices << voice;
    }
    log(QStringLiteral("SAPI4 Enumeration is finished"));
    // Voices are appended, so an earlier successful run also counts here.
    return !m_voices.isEmpty();
}
