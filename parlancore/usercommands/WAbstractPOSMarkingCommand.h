#pragma once
#include "WDrawableUserCommand.h"

#include <QColor>

namespace nsUserCommand {

// Colours the words of the paragraph at the cursor that have one part of speech.
class WAbstractPOSMarkingCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WAbstractPOSMarkingCommand(QObject* parent = nullptr);
    ~WAbstractPOSMarkingCommand() override;

protected:
    void execute() override;
    virtual QString partOfSpeech() const = 0;
    virtual QColor colorCode() const = 0;
};

} // namespace nsUserCommand
