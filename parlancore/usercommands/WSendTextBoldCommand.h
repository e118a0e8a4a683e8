/*
 * Declares the bold command, a text format command that supplies one fixed action and needs no
 * properties, saving or comparison code of its own.
 */
#pragma once
#include "WAbstractTextFormatCommand.h"

namespace nsUserCommand {

class WSendTextBoldCommand : public WAbstractTextFormatCommand
{
    Q_OBJECT
public:
    explicit WSendTextBoldCommand(QObject* parent = nullptr);
    ~WSendTextBoldCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
