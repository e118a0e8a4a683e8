/*
 * Declares the command that enlarges the symbol alone; separate sizing commands on the same base
 * class handle the text alone and the symbol and text together.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendIncreasePicwordGraphicSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendIncreasePicwordGraphicSizeCommand(QObject* parent = nullptr);
    ~WSendIncreasePicwordGraphicSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
