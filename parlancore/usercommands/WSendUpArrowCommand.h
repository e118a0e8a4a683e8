/*
 * Declares the cursor-up command, a WAbstractCursorCommand whose direction is fixed in execute and
 * so needs no setting.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendUpArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendUpArrowCommand(QObject* parent = nullptr);
    ~WSendUpArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
