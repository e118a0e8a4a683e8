/*
 * Declares the command that aligns an image left: an alignment command that supplies its own
 * texts, a way to create another of its kind and the action to run.
 */
#pragma once
#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

class WSendAlignImgLeftCommand : public WAbstractDocAlignmentCommand
{
    Q_OBJECT
public:
    explicit WSendAlignImgLeftCommand(QObject* parent = nullptr);
    ~WSendAlignImgLeftCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
