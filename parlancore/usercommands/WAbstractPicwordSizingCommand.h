#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// One step larger or smaller for symbols, text or floating graphics at the cursor or
// in the highlight. No state, so a copy needs nothing.
class WAbstractPicwordSizingCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractPicwordSizingCommand(QObject* parent = nullptr);
    ~WAbstractPicwordSizingCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
