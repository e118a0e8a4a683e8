/*
 * Declares the command that shrinks a symbol; it shares its base class with the text and floating
 * graphic commands and differs in the action that execute() sends.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendDecreasePicwordGraphicSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendDecreasePicwordGraphicSizeCommand(QObject* parent = nullptr);
    ~WSendDecreasePicwordGraphicSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
