/*
 * Declares the next-page command, the counterpart of the previous-page command; both derive
 * directly from WPageNavigationCommand and neither refers to the other.
 */
#pragma once
#include "WPageNavigationCommand.h"

namespace nsUserCommand {

class WSendPageNextCommand : public WPageNavigationCommand
{
    Q_OBJECT
public:
    explicit WSendPageNextCommand(QObject* parent = nullptr);
    ~WSendPageNextCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
