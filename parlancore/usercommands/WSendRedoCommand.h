/*
 * Declares the redo command, which has no settings of its own and so adds only its names, its
 * creation and its action to the base.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WSendRedoCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WSendRedoCommand(QObject* parent = nullptr);
    ~WSendRedoCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
