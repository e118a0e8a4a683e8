#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// The cursor keys as cell actions: each presses one key with fixed modifiers in the
// document that holds the text cursor. They keep no state, so a copy needs nothing.
class WAbstractCursorCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractCursorCommand(QObject* parent = nullptr);
    ~WAbstractCursorCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
