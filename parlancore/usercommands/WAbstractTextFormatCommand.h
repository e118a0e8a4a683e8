#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// Sets or clears a text style on the highlight or the text at the cursor.
class WAbstractTextFormatCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractTextFormatCommand(QObject* parent = nullptr);
    ~WAbstractTextFormatCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
