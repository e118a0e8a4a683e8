#include "WSpeechManagerWin.h"
#include "WLogger.h"
#include "WTracer.h"

WSpeechManagerWin::WSpeechManagerWin(QObject* parent, const QString& debugFile)
    : WSpeechManager(parent), m_debugFile(debugFile)
{
}

WSpeechManagerWin::~WSpeechManagerWin() = default;

bool WSpeechManagerWin::initialise()
{
    setLastError(tr("Speech is not available in this version."));
    W_TRACER(WLogger::SYSTEM)(WLogger::Error, "WSpeechManagerWin: %s", qPrintable(lastError()));
    return false;
}

void WSpeechManagerWin::uninitialise()
{
}

const WVoice* WSpeechManagerWin::getRecommendedVoice(const QString& languageName) const
{
    Q_UNUSED(languageName);
    return nullptr;
}

bool WSpeechManagerWin::selectVoice(const WVoice* voice)
{
    Q_UNUSED(voice);
    setLastError(tr("Cannot select a voice: speech is not available in this version."));
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechManagerWin.cpp"
