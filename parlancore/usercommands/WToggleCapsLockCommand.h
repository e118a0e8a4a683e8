/*
 * Declares a command that adds no data to its base class and overrides the names, the making of a
 * fresh instance and the run itself.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WToggleCapsLockCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WToggleCapsLockCommand(QObject* parent = nullptr);
    ~WToggleCapsLockCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
