/*
 * Declares the text shadow command, a WAbstractTextFormatCommand without fields of its own, so two
 * instances differ only in what they inherit.
 */
#pragma once
#include "WAbstractTextFormatCommand.h"

namespace nsUserCommand {

class WSendTextShadowCommand : public WAbstractTextFormatCommand
{
    Q_OBJECT
public:
    explicit WSendTextShadowCommand(QObject* parent = nullptr);
    ~WSendTextShadowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
