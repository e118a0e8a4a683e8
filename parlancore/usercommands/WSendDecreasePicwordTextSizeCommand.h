/*
 * Declares the command that shrinks text; the sizing base is the same as for the symbol commands,
 * and execute() selects the font size action instead of theirs.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendDecreasePicwordTextSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendDecreasePicwordTextSizeCommand(QObject* parent = nullptr);
    ~WSendDecreasePicwordTextSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
