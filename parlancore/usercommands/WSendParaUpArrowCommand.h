/*
 * Declares the paragraph-up command, the mirror of the paragraph-down command; the pair share a
 * base class but no code of their own between them.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendParaUpArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendParaUpArrowCommand(QObject* parent = nullptr);
    ~WSendParaUpArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
