/*
 * Declares the highlight-previous-paragraph command, which relies on WAbstractCursorCommand for
 * stored state and supplies just the texts, a factory method and the action.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightPrevParaCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightPrevParaCommand(QObject* parent = nullptr);
    ~WSendHighlightPrevParaCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
