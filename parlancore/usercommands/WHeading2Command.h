/*
 * Declares the second heading command: it adds its texts, a creator and an execute() without
 * effect to the WPreDefHeadingCommand base.
 */
#pragma once
#include "WPreDefHeadingCommand.h"

namespace nsUserCommand {

class WHeading2Command : public WPreDefHeadingCommand
{
    Q_OBJECT
public:
    explicit WHeading2Command(QObject* parent = nullptr);
    ~WHeading2Command() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
