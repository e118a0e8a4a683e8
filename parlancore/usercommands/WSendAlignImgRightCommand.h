/*
 * Declares the command that aligns an image right, which differs from its left-hand counterpart in
 * its texts and in the number that execute() sends.
 */
#pragma once
#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

class WSendAlignImgRightCommand : public WAbstractDocAlignmentCommand
{
    Q_OBJECT
public:
    explicit WSendAlignImgRightCommand(QObject* parent = nullptr);
    ~WSendAlignImgRightCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
