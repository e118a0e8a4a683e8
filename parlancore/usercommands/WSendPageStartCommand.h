/*
 * Declares the first-page command, the opposite of the last-page command, with execute() kept
 * protected so that running it goes through the base class.
 */
#pragma once
#include "WPageNavigationCommand.h"

namespace nsUserCommand {

class WSendPageStartCommand : public WPageNavigationCommand
{
    Q_OBJECT
public:
    explicit WSendPageStartCommand(QObject* parent = nullptr);
    ~WSendPageStartCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
