#include "WTextSpeechSwitches.h"

#include "WServiceRegistry.h"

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
bool answer(const std::function<bool()>& f)
{
    return f && f();
}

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
