/*
 * Declares the command that shrinks symbol and text together, as opposed to the two sizing
 * commands that deal with just one of them.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendDecreasePicwordSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendDecreasePicwordSizeCommand(QObject* parent = nullptr);
    ~WSendDecreasePicwordSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
