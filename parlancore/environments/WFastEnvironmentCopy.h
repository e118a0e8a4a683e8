#pragma once
#include "WEnvironment.h"

// A copy of an environment made for auto-save, so that the copy can be
// written while the user goes on working: its document, its stages (left
// out when only the document is wanted), its panel preferences, picture
// browser folder, home stackable and wordlist store.
class WFastEnvironmentCopy : public WEnvironment
{
    Q_OBJECT
public:
    WFastEnvironmentCopy(const WEnvironment& source, bool documentOnly);
    ~WFastEnvironmentCopy() override;
};
