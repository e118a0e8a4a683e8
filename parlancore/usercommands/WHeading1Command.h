/*
 * Declares the first heading command: it adds its texts, a creator and an empty execute() to
 * WPreDefHeadingCommand, so running it changes nothing.
 */
#pragma once
#include "WPreDefHeadingCommand.h"

namespace nsUserCommand {

class WHeading1Command : public WPreDefHeadingCommand
{
    Q_OBJECT
public:
    explicit WHeading1Command(QObject* parent = nullptr);
    ~WHeading1Command() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
