/*
 * A cell action with its own names, description and factory method; the base class supplies the
 * rest, and the work is done in execute().
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WCapitaliseNextLetterCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WCapitaliseNextLetterCommand(QObject* parent = nullptr);
    ~WCapitaliseNextLetterCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
