/*
 * Passes the question on to WEnvironmentXmlSerializer, keeping no state here.
 */
#include "WTopicMergeBox.h"

#include "WEnvironmentXmlSerializer.h"

bool WTopicMergeBox::mayChangeInstalled(const QString& wordlistName)
{
    return WEnvironmentXmlSerializer::mayChangeInstalledTopic(wordlistName);
}
