/*
 * Declares a command without fields of its own: the custom text is no property of it, and
 * execute() sends a request to the current target.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WProcessF11Command : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WProcessF11Command(QObject* parent = nullptr);
    ~WProcessF11Command() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
