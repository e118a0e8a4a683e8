#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "spellCheck" group: checking the spelling, showing the marks of
// misspelt words, and the dictionary editors. The marks are switched off
// while the speller has no dictionary.
class WSpellCheckConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSpellCheckConnector();
    ~WSpellCheckConnector() override;

    void connectInterface() override;

public slots:
    void toggleShowSpellErrors();
    // The document rule for the environment the main window reports.
    void environmentActivated(WEnvironment* activated);
    void updateActions();
};

} // namespace nsConnectors
