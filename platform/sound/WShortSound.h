#pragma once
#include <QString>

// Short sounds a program makes as it is used (a button's click): played
// without waiting on the default audio output, one at a time, a new one
// cutting the one before short. A sound that cannot be played (no such
// file, not a WAVE file, no audio output device, a device that refuses it)
// is left out in silence: the caller goes on at once and lastError() says
// why. Recorded sounds that take turns (WSound) do not go through here.
class WShortSound
{
public:
    // Where the sound goes: the default device; nowhere, read as for
    // playing (machines and tests without audio); or a missing device.
    enum Output { DefaultOutput, NullOutput, AbsentOutput };
    static void setOutput(Output output);

    // True when the sound has started.
    static bool play(const QString& path);
    static QString lastError();
};
