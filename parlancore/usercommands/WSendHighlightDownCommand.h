/*
 * Declares the downward highlight command, which adds no fields to WAbstractCursorCommand;
 * execute() is protected, so outside code cannot call it directly on this type.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightDownCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightDownCommand(QObject* parent = nullptr);
    ~WSendHighlightDownCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
