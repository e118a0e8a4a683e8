/*
 * Declares the command that moves the cursor down, a cursor command with its own texts, its own
 * creation and one action in execute().
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendDownArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendDownArrowCommand(QObject* parent = nullptr);
    ~WSendDownArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
