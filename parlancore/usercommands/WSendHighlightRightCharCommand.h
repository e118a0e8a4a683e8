/*
 * Declares the highlight-character-right command, a leaf of WAbstractCursorCommand without extra
 * data; execute() stays protected, so it cannot be called directly on this type from outside.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightRightCharCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightRightCharCommand(QObject* parent = nullptr);
    ~WSendHighlightRightCharCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
