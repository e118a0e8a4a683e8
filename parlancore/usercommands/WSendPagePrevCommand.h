/*
 * Declares the previous-page command; as with the other page commands, a parent is optional, and
 * an instance made without one must be deleted by its holder.
 */
#pragma once
#include "WPageNavigationCommand.h"

namespace nsUserCommand {

class WSendPagePrevCommand : public WPageNavigationCommand
{
    Q_OBJECT
public:
    explicit WSendPagePrevCommand(QObject* parent = nullptr);
    ~WSendPagePrevCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
