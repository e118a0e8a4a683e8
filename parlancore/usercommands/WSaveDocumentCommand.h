/*
 * Declares a save command that builds on WSaveCommand, which sets save mode; it adds no fields,
 * and its three protected string overrides describe the choice of a file.
 */
#pragma once
#include "WSaveCommand.h"

namespace nsUserCommand {

class WSaveDocumentCommand : public WSaveCommand
{
    Q_OBJECT
public:
    explicit WSaveDocumentCommand(QObject* parent = nullptr);
    ~WSaveDocumentCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
    QString fileFilter() const override;
    QString startDir() const override;
    QString dialogTitle() const override;
};

} // namespace nsUserCommand
