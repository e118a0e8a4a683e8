/*
 * Declares the highlight-previous-word command; with no fields of its own, it needs no save, load
 * or copy overrides like those of WSendGraphicToParagraphCommand.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightPrevWordCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightPrevWordCommand(QObject* parent = nullptr);
    ~WSendHighlightPrevWordCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
