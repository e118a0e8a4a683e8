/*
 * Declares the highlight-character-left command, which has no fields of its own and overrides the
 * base class for texts, creation and the action to perform.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightLeftCharCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightLeftCharCommand(QObject* parent = nullptr);
    ~WSendHighlightLeftCharCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
