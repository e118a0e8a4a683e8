#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

// Aligns the paragraphs (or their graphics) at the cursor, in the highlight or in
// the selected cells.
class WAbstractDocAlignmentCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractDocAlignmentCommand(QObject* parent = nullptr);
    ~WAbstractDocAlignmentCommand() override;

protected:
    void copyContents(const WDrawable* source) override;
};

} // namespace nsUserCommand
