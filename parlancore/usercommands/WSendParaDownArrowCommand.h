/*
 * Declares the paragraph-down command, a cursor command that has the same overrides as the
 * cursor-left command and differs in what execute() sends to the target.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendParaDownArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendParaDownArrowCommand(QObject* parent = nullptr);
    ~WSendParaDownArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
