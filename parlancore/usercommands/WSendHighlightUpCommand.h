/*
 * Declares a user command built on WAbstractCursorCommand, with its own labels, a createOneOf()
 * that makes further instances, and a protected execute() that outside callers cannot invoke
 * through this type.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightUpCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightUpCommand(QObject* parent = nullptr);
    ~WSendHighlightUpCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
