/*
 * Declares the highlight-next-word command, whose behaviour lies wholly in a protected execute()
 * override; it adds no members to compare, copy or store.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightNextWordCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightNextWordCommand(QObject* parent = nullptr);
    ~WSendHighlightNextWordCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
