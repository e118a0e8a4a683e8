/*
 * Hands the wordlist name to the question object from the registry; a null one means false.
 */
#include "WTopicMergeQuestion.h"

#include "WServiceRegistry.h"

WTopicMergeQuestion::~WTopicMergeQuestion() = default;

bool WTopicMergeQuestion::ask(const QString& wordlistName)
{
    WTopicMergeQuestion* question = WServiceRegistry::get<WTopicMergeQuestion>();
    return question && question->mayChangeInstalled(wordlistName);
}
