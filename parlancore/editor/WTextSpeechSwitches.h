#pragma once
#include <QString>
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
    // Recorded letters: the user's sampled speech type (1 plain files, 2
    // the second recording where there is one, 3 none) and the folder of
    // the current speech language's recordings (empty when it has none).
    std::function<int()> sampledSpeechType;
    std::function<QString()> sampledLettersFolder;

    // The one the service registry holds, or null.
    static WTextSpeechSwitches* current();
    // Speech on, for the region's own speaking (sentence, paragraph,
    // range, repeat).
    static bool isSpeechOn();
    // Speech on, not in design mode, and the echo switched on.
    static bool echoLetter();
    static bool echoWord();
    static bool echoSentence();
    // The recording to play for a typed letter, empty when the letter goes
    // to the voice: "<folder>/0/<letter>" with ".wav" for type 1, the "2"
    // recording for type 2 when it exists (else the plain one), and no
    // extension for any other type but 3.
    static QString sampledLetterFile(const QString& letter);
    static QString sampledLetterFile(const QString& folder, int type, const QString& letter);
};
