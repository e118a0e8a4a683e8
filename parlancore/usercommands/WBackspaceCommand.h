/*
 * Declares a command without settings of its own: it overrides the texts shown to the user, the
 * creation of a new instance and the run.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WBackspaceCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WBackspaceCommand(QObject* parent = nullptr);
    ~WBackspaceCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
