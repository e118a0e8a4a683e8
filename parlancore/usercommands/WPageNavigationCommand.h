#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// Moves between the pages of the document.
class WPageNavigationCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WPageNavigationCommand(QObject* parent = nullptr);
    ~WPageNavigationCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
