/*
 * Declares the command that sends its cell's text; it plugs into WAbstractSendTextCommand through
 * sendContent, which receives the target by reference and so needs no null test.
 */
#pragma once
#include "WAbstractSendTextCommand.h"

namespace nsUserCommand {

class WSendTextOnlyCommand : public WAbstractSendTextCommand
{
    Q_OBJECT
public:
    explicit WSendTextOnlyCommand(QObject* parent = nullptr);
    ~WSendTextOnlyCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void sendContent(WCellActionTarget& target) override;
};

} // namespace nsUserCommand
