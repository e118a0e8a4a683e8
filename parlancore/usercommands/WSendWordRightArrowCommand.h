/*
 * Declares the word-right command, a WAbstractCursorCommand with no fields; its direction and step
 * are constants in the body of execute.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendWordRightArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendWordRightArrowCommand(QObject* parent = nullptr);
    ~WSendWordRightArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
