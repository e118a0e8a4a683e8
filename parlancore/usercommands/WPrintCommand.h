/*
 * Declares the print command, which adds no fields and leaves the actual printing to the cell
 * action target that its execute override calls.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WPrintCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WPrintCommand(QObject* parent = nullptr);
    ~WPrintCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
