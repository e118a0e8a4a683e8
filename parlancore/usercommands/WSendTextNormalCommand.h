/*
 * Declares the command that returns text to normal; it overrides the texts, the factory method and
 * the action of WAbstractTextFormatCommand and adds no fields.
 */
#pragma once
#include "WAbstractTextFormatCommand.h"

namespace nsUserCommand {

class WSendTextNormalCommand : public WAbstractTextFormatCommand
{
    Q_OBJECT
public:
    explicit WSendTextNormalCommand(QObject* parent = nullptr);
    ~WSendTextNormalCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
