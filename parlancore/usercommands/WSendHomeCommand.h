/*
 * Declares the start-of-line command, a cursor command that differs from its siblings in its
 * labels, its icon and the action its protected execute() sends.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHomeCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHomeCommand(QObject* parent = nullptr);
    ~WSendHomeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
