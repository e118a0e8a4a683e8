/*
 * Declares a selection command that adds no fields; outside code cannot call its protected
 * execute() directly and goes through the base class.
 */
#pragma once
#include "WSelectCommand.h"

namespace nsUserCommand {

class WSelectWordCommand : public WSelectCommand
{
    Q_OBJECT
public:
    explicit WSelectWordCommand(QObject* parent = nullptr);
    ~WSelectWordCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
