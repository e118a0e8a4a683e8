/*
 * Declares the undo command, which derives straight from WDrawableUserCommand and keeps no undo
 * history itself.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WSendUndoCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WSendUndoCommand(QObject* parent = nullptr);
    ~WSendUndoCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
