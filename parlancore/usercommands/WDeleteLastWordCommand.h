/*
 * Declares the command that deletes the last word: it gives its texts and new instances publicly,
 * while the protected execute() sends one action to the current target.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WDeleteLastWordCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WDeleteLastWordCommand(QObject* parent = nullptr);
    ~WDeleteLastWordCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
