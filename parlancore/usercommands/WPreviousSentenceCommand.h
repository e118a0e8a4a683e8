/*
 * Declares a command that is kept only to be created and displayed; it holds no state, and its
 * execute override has an empty body.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WPreviousSentenceCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WPreviousSentenceCommand(QObject* parent = nullptr);
    ~WPreviousSentenceCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
