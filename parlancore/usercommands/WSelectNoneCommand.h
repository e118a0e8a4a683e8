/*
 * Declares a selection command that adds no fields, so the empty copyContents() inherited from
 * WSelectCommand loses nothing of its own.
 */
#pragma once
#include "WSelectCommand.h"

namespace nsUserCommand {

class WSelectNoneCommand : public WSelectCommand
{
    Q_OBJECT
public:
    explicit WSelectNoneCommand(QObject* parent = nullptr);
    ~WSelectNoneCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
