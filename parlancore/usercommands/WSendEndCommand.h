/*
 * Declares the command that jumps to the end of the line, with the same cursor base as the
 * end-of-document command and its own execute().
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendEndCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendEndCommand(QObject* parent = nullptr);
    ~WSendEndCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
