/*
 * Declares a save command that has no file name property of its own and no file dialog overrides;
 * execute() leaves both to the current target.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WSaveDocumentAsCommand : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WSaveDocumentAsCommand(QObject* parent = nullptr);
    ~WSaveDocumentAsCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
