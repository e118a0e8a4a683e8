/*
 * Declares the command that centres a paragraph; the alignment base class is shared with the image
 * commands, and the choice of paragraph action is made in execute().
 */
#pragma once
#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

class WSendAlignParaCentreCommand : public WAbstractDocAlignmentCommand
{
    Q_OBJECT
public:
    explicit WSendAlignParaCentreCommand(QObject* parent = nullptr);
    ~WSendAlignParaCentreCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
