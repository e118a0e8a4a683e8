/*
 * Fills the speech manager with the voices of two engine generations and logs each step to the
 * debug file. The first initialise runs the enumeration, which hands the voices of both
 * enumerators to the base class, the owner from then on. A SAPI4 engine has to be set before that
 * call, because the search is not repeated.
 */
#include "WSpeechManagerWin.h"

#include "WCml.h"
#include "WLogger.h"
#include "WSapi4Enumerator.h"
#include "WSapi4Engine.h"
#include "WSapi4Voice.h"
#include "WSapi5Enumerator.h"
#include "WSapi5Voice.h"
#include "WSpeechEngine.h"
#include "WTracer.h"

WSpeechManagerWin::WSpeechManagerWin(QObject* parent, const QString& debugFile)
    : WSpeechManager(parent, debugFile)
{
}

// The base destructor deletes the voices, so the current one is deselected here while it still
// exists. The class is named because virtual calls do not reach further derived classes from a
// destructor.
WSpeechManagerWin::~WSpeechManagerWin()
{
    WSpeechManagerWin::uninitialise();
}

bool WSpeechManagerWin::initialise()
{
    logToDebugFile(QStringLiteral("WSpeechManagerWin::initialise"));
    // The voices are found once; a second start-up answers the same.
    if (m_enumerated)
        return speechAvailable();
    // Set before the search, so a failed one is not repeated either; uninitialise does not reset
    // it.
    m_enumerated = true;
    const bool found = enumerateVoices();
    if (!found) {
        // An error already recorded is kept, as it may be more exact than this general one.
        if (lastError().isEmpty())
            setLastError(tr("No speech voices are available: %1")
                             .arg(WSpeechEngine::instance()->lastError().isEmpty()
                                      ? tr("speech is switched off.")
                                      : WSpeechEngine::instance()->lastError()));
        W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WSpeechManagerWin: %s", qPrintable(lastError()));
    }
    return found;
}

void WSpeechManagerWin::uninitialise()
{
    logToDebugFile(QStringLiteral("WSpeechManagerWin::uninitialise"));
    WSpeechManager::uninitialise();
}

void WSpeechManagerWin::logVoice(const QString& prefix, const WVoice* voice) const
{
    logToDebugFile(prefix + voice->name() + QStringLiteral(" (") + voice->manufacturer() + QStringLiteral(") SAPI")
                   + QString::number(voice->sapiVersion()) + QStringLiteral(" Lanugage: ")
                   + WCml::languageString(voice->language()));
}

bool WSpeechManagerWin::enumerateVoices()
{
    logToDebugFile(QStringLiteral("WSpeechManagerWin::enumerateVoices"));
    logToDebugFile(QStringLiteral("Begin SAPI4 Initialisation"));
    WSapi4Enumerator sapi4(this, m_sapi4);
    const bool found4 = sapi4.enumerate();
    logToDebugFile(QStringLiteral("Initialisation found ") + QString::number(sapi4.voices().size())
                   + QStringLiteral(" voices"));
    // Registered before the SAPI5 voices, so these win when a name or a language matches voices of
    // both kinds.
    for (WSapi4Voice* v : sapi4.voices()) {
        logVoice(QStringLiteral("Registering "), v);
        addVoice(v);
    }

    logToDebugFile(QStringLiteral("Begin SAPI5 Initialisation"));
    WSapi5Enumerator sapi5(this);
    const bool found5 = sapi5.enumerate();
    logToDebugFile(QStringLiteral("Initialisation found ") + QString::number(sapi5.voices().size())
                   + QStringLiteral(" voices"));
    for (WSapi5Voice* v : sapi5.voices()) {
        logVoice(QStringLiteral("Registering "), v);
        addVoice(v);
    }

    logToDebugFile(QStringLiteral("Enumeration complete"));
    logToDebugFile(QStringLiteral("In total, there are ") + QString::number(voiceCount())
                   + QStringLiteral(" registered voices:"));
    // Lists what the manager really holds, which can be fewer than the two counts above if a voice
    // was already listed.
    for (const WVoice* v : voices())
        logVoice(QStringLiteral("VOICE: "), v);
    // One engine that answers is enough for success.
    return found4 || found5;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechManagerWin.cpp"
