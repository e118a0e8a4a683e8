/*
 * Declares the command that returns to the previous grid; it adds no fields, so it has nothing of
 * its own to save, compare or copy.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WLinkToPreviousGridCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WLinkToPreviousGridCommand(QObject* parent = nullptr);
    ~WLinkToPreviousGridCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
