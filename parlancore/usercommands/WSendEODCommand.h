/*
 * Declares the command that jumps to the end of the document, a cursor command that differs from
 * the end-of-line one in execute().
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendEODCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendEODCommand(QObject* parent = nullptr);
    ~WSendEODCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
