/*
 * Declares the highlight-to-start-of-line command; it adds no fields, and its createOneOf() gives
 * base-class callers a new object of this same type.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightSOLCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightSOLCommand(QObject* parent = nullptr);
    ~WSendHighlightSOLCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
