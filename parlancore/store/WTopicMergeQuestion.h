#pragma once

class QString;

// Asked before a topic wordlist that a file carries changes the installed
// wordlist of that name, which every user of the computer shares. The layer
// that can ask the user provides one through WServiceRegistry; where none
// is provided (nobody to ask), the answer is No and the installed list
// stays as it is.
class WTopicMergeQuestion
{
public:
    virtual ~WTopicMergeQuestion();
    // Whether the carried words may be added to the installed wordlist
    // `wordlistName`.
    virtual bool mayChangeInstalled(const QString& wordlistName) = 0;

    // The answer of the provided question; No without one.
    static bool ask(const QString& wordlistName);
};
