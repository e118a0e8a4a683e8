#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// Highlights text around the cursor; a selection is not an edit and makes no undo step.
class WSelectCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WSelectCommand(QObject* parent = nullptr);
    ~WSelectCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
