/*
 * Declares a selection command with no fields of its own, so createOneOf() can return a fresh
 * object without passing on any settings.
 */
#pragma once
#include "WSelectCommand.h"

namespace nsUserCommand {

class WSelectSentenceCommand : public WSelectCommand
{
    Q_OBJECT
public:
    explicit WSelectSentenceCommand(QObject* parent = nullptr);
    ~WSelectSentenceCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
