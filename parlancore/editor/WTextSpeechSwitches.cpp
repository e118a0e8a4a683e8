/*
 * Answers speech questions by calling the functions stored in the registered object, which is
 * looked up again on each query. The echo queries share one gate, while the letter lookup fetches
 * type and folder and passes them to the overload that builds the path.
 */
#include "WTextSpeechSwitches.h"

#include "WServiceRegistry.h"

#include <QFileInfo>

WTextSpeechSwitches::WTextSpeechSwitches() = default;
WTextSpeechSwitches::~WTextSpeechSwitches()
{
    // Whoever provided it may forget to take it back.
    WServiceRegistry::withdraw<WTextSpeechSwitches>(this);
}

WTextSpeechSwitches* WTextSpeechSwitches::current()
{
    return WServiceRegistry::get<WTextSpeechSwitches>();
}

namespace {
// An unset function counts as no; calling an empty std::function would throw.
bool answer(const std::function<bool()>& f)
{
    return f && f();
}

// The member pointer selects the echo to ask, and it is asked last. An unset designMode does not
// block echoes.
bool echo(std::function<bool()> WTextSpeechSwitches::*which)
{
    const WTextSpeechSwitches* s = WTextSpeechSwitches::current();
    return s && answer(s->speechOn) && !answer(s->designMode) && answer(s->*which);
}
} // namespace

bool WTextSpeechSwitches::isSpeechOn()
{
    const WTextSpeechSwitches* s = current();
    return s && answer(s->speechOn);
}

bool WTextSpeechSwitches::echoLetter()
{
    return echo(&WTextSpeechSwitches::afterLetter);
}

bool WTextSpeechSwitches::echoWord()
{
    return echo(&WTextSpeechSwitches::afterWord);
}

bool WTextSpeechSwitches::echoSentence()
{
    return echo(&WTextSpeechSwitches::afterSentence);
}

QString WTextSpeechSwitches::sampledLetterFile(const QString& letter)
{
    const WTextSpeechSwitches* s = current();
    if (!s || !s->sampledSpeechType || !s->sampledLettersFolder)
        return QString();
    const int type = s->sampledSpeechType();
    return type == 3 ? QString() : sampledLetterFile(s->sampledLettersFolder(), type, letter);
}

QString WTextSpeechSwitches::sampledLetterFile(const QString& folder, int type, const QString& letter)
{
    // A letter is a single character: anything else could name a path.
    if (folder.isEmpty() || type == 3 || letter.size() != 1 || letter == QLatin1String("/") ||
        letter == QLatin1String("\\") || letter == QLatin1String("."))
        return QString();
    QString base = folder;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    // Folder "/s", letter "A" and type 1 give "/s/0/a.wav".
    base += QStringLiteral("0/") + letter.toLower();
    if (type == 2) {
        // For "A" this tries "/s/0/a2.wav", then falls back to "/s/0/a.wav" without checking that
        // the latter exists.
        const QString second = base + QStringLiteral("2.wav");
        return QFileInfo::exists(second) ? second : base + QStringLiteral(".wav");
    }
    if (type == 1)
        return base + QStringLiteral(".wav");
    return base;
}
