#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// Heading styles as cell actions. They are kept so that environments naming them
// still load; running one changes nothing.
class WPreDefHeadingCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WPreDefHeadingCommand(QObject* parent = nullptr);
    ~WPreDefHeadingCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
