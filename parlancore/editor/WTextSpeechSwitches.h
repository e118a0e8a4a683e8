#pragma once
#include <functional>

// What speaking from the text asks of the program: the speech switch, the
// user's echoes after a letter, a word and a sentence, and whether the
// program is in design mode (no echoes there). The start-up provides one
// over the user event manager and the user's settings; without one, or
// with an answer missing, speech is off and nothing is echoed.
class WTextSpeechSwitches
{
public:
    WTextSpeechSwitches();
    ~WTextSpeechSwitches();
    WTextSpeechSwitches(const WTextSpeechSwitches&) = delete;
    WTextSpeechSwitches& operator=(const WTextSpeechSwitches&) = delete;

    std::function<bool()> speechOn;
    std::function<bool()> afterLetter;
    std::function<bool()> afterWord;
    std::function<bool()> afterSentence;
    std::function<bool()> designMode;

    // The one the service registry holds, or null.
    static WTextSpeechSwitches* current();
    // Speech on, for the region's own speaking (sentence, paragraph,
    // range, repeat).
    static bool isSpeechOn();
    // Speech on, not in design mode, and the echo switched on.
    static bool echoLetter();
    static bool echoWord();
    static bool echoSentence();
};
