/*
 * Declares the highlight-to-beginning-of-document command, which contributes texts, a factory
 * method and one action to its base class and keeps no state itself.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightSODCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightSODCommand(QObject* parent = nullptr);
    ~WSendHighlightSODCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
