/*
 * Declares the command that aligns a paragraph right, built on the same base as the left and
 * centre ones and set apart by its texts and execute().
 */
#pragma once
#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

class WSendAlignParaRightCommand : public WAbstractDocAlignmentCommand
{
    Q_OBJECT
public:
    explicit WSendAlignParaRightCommand(QObject* parent = nullptr);
    ~WSendAlignParaRightCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
