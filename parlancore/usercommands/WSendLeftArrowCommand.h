/*
 * Declares the cursor-left command, whose execute() is protected, so code outside the class family
 * has to run it by way of the base class.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendLeftArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendLeftArrowCommand(QObject* parent = nullptr);
    ~WSendLeftArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
