#pragma once
#include <QString>

// The synthesiser names its voices after their language in English
// ("Spanish (Spain)"); the program shows them in Spanish ("Español
// (España)"). The voice's own name is what is stored and chosen by.
class CVoiceNames
{
public:
    // The Spanish name of a voice; a name the table does not know is shown
    // as the synthesiser gives it.
    static QString Shown(const QString& voiceName);

private:
    CVoiceNames() = delete;
};
