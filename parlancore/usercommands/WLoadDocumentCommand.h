/*
 * Declares the document-loading command, which keeps no state of its own: the path lives in
 * WFileBrowserCommand, and the protected overrides adapt that base's file dialog to documents.
 */
#pragma once
#include "WFileBrowserCommand.h"

namespace nsUserCommand {

class WLoadDocumentCommand : public WFileBrowserCommand
{
    Q_OBJECT
public:
    explicit WLoadDocumentCommand(QObject* parent = nullptr);
    ~WLoadDocumentCommand() override;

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
