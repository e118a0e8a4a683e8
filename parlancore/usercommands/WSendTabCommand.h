/*
 * Declares the send-tab command, which fills in the send-text base's content step and leaves its
 * other behaviour, such as saving and comparing, as inherited.
 */
#pragma once
#include "WAbstractSendTextCommand.h"

namespace nsUserCommand {

class WSendTabCommand : public WAbstractSendTextCommand
{
    Q_OBJECT
public:
    explicit WSendTabCommand(QObject* parent = nullptr);
    ~WSendTabCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void sendContent(WCellActionTarget& target) override;
};

} // namespace nsUserCommand
