/*
 * Declares a selection command without fields of its own; through WSelectCommand it inherits a
 * copyContents() that copies nothing.
 */
#pragma once
#include "WSelectCommand.h"

namespace nsUserCommand {

class WSelectAllCommand : public WSelectCommand
{
    Q_OBJECT
public:
    explicit WSelectAllCommand(QObject* parent = nullptr);
    ~WSelectAllCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
