/*
 * Declares a user command on the WDrawableUserCommand base: its texts and a creator for drawables
 * are public, while its action is the protected execute().
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WDeleteCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WDeleteCommand(QObject* parent = nullptr);
    ~WDeleteCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
