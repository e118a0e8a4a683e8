#pragma once
#include "WInterfaceConnector.h"

class WEnvironment;

namespace nsConnectors {

// The "symbolisation" group: whether words show symbols, in colour, and
// which qualifier pictures; the skin tone, the line colours, the symbol
// palette and the symbol display and qualifier dialogs. The toggles follow
// the word at the cursor and the document defaults.
class WSymbolisationConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSymbolisationConnector();
    ~WSymbolisationConnector() override;

    void connectInterface() override;

public slots:
    void updateActions(WEnvironment* activated);
    void updateShowSymbolInteractModeChange();
    void updateActionsOnShowChange(bool on);
    void updateActionsOnColourChange(bool on);
    void updateActionsOnPluralsChange(bool on);
    void updateActionsOnErEstChange(bool on);
    void updateActionsOnTenseChange(bool on);
    void updateActionsOnPronounsChange(bool on);
    void updateActionsOnDimsChange(bool on);
    void updateActionsOnDemosChange(bool on);
    void updateActionsOnPicwordChange();
    void updateSkinToneIcon(int tone);
};

} // namespace nsConnectors
