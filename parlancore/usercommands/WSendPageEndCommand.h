/*
 * Declares the last-page command, one of four page commands here on WPageNavigationCommand that
 * differ in labels, icon and the action sent by execute().
 */
#pragma once
#include "WPageNavigationCommand.h"

namespace nsUserCommand {

class WSendPageEndCommand : public WPageNavigationCommand
{
    Q_OBJECT
public:
    explicit WSendPageEndCommand(QObject* parent = nullptr);
    ~WSendPageEndCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
