/*
 * Declares the command that shrinks floating graphics, a sizing command whose own part is its
 * texts, the creation of another instance and the action in execute().
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendDecreaseGraphicSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendDecreaseGraphicSizeCommand(QObject* parent = nullptr);
    ~WSendDecreaseGraphicSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
