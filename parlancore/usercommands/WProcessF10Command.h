/*
 * Declares a command that adds no fields to its base; execute() is protected, so outside code has
 * to start it through the base class.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WProcessF10Command : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WProcessF10Command(QObject* parent = nullptr);
    ~WProcessF10Command() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
