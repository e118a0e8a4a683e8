/*
 * Declares the text-only sizing command, which shares its base class with the symbol sizing
 * commands and sets itself apart by the action that execute() sends.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendIncreasePicwordTextSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendIncreasePicwordTextSizeCommand(QObject* parent = nullptr);
    ~WSendIncreasePicwordTextSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
