/*
 * Declares the command for moving to the beginning of the document, a cursor command with a fixed
 * action and no data members of its own.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendSODCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendSODCommand(QObject* parent = nullptr);
    ~WSendSODCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
