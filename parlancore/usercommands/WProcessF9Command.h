/*
 * Declares a command that adds no fields to its base, so a new object from createOneOf() is set up
 * entirely by the constructors.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WProcessF9Command : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WProcessF9Command(QObject* parent = nullptr);
    ~WProcessF9Command() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
