/*
 * Declares the environment-loading command; it adds no fields and differs from its file browser
 * base in its texts, its dialog settings and what execute does with the path.
 */
#pragma once
#include "WFileBrowserCommand.h"

namespace nsUserCommand {

class WLoadEnvironmentCommand : public WFileBrowserCommand
{
    Q_OBJECT
public:
    explicit WLoadEnvironmentCommand(QObject* parent = nullptr);
    ~WLoadEnvironmentCommand() override;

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
