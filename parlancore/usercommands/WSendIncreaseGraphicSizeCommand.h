/*
 * Declares the command for enlarging floating graphics; it shares WAbstractPicwordSizingCommand
 * with the symbol sizing commands, but its execute() sends an action for wrapable graphics
 * instead.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendIncreaseGraphicSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendIncreaseGraphicSizeCommand(QObject* parent = nullptr);
    ~WSendIncreaseGraphicSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
