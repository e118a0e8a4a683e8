#pragma once

#include "WTopicMergeQuestion.h"

// The program's answer to whether a carried topic wordlist may change an
// installed one: the same question environments ask (a Yes/No box, No by
// default, or the answer a program set with
// WEnvironmentXmlSerializer::setMergeQuestion), so documents ask it too.
class WTopicMergeBox : public WTopicMergeQuestion
{
public:
    bool mayChangeInstalled(const QString& wordlistName) override;
};
