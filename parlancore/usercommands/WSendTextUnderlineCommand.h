/*
 * Declares the underline command, which differs from its WAbstractTextFormatCommand siblings in
 * its texts, its icon and the action that execute sends.
 */
#pragma once
#include "WAbstractTextFormatCommand.h"

namespace nsUserCommand {

class WSendTextUnderlineCommand : public WAbstractTextFormatCommand
{
    Q_OBJECT
public:
    explicit WSendTextUnderlineCommand(QObject* parent = nullptr);
    ~WSendTextUnderlineCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
