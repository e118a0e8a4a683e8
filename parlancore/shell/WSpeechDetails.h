#pragma once
#include <QString>

// When a custom interface's documents speak, and with which voice.
class WSpeechDetails
{
public:
    bool afterLetter = false;
    bool afterWord = false;
    bool afterSentence = false;
    int sampledSpeechType = 3;
    QString defaultVoice;
};
