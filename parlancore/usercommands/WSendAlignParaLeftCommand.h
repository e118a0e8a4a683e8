/*
 * Declares the command that aligns a paragraph left, with its texts, the creation of a further
 * instance and the protected execute() that does the work.
 */
#pragma once
#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

class WSendAlignParaLeftCommand : public WAbstractDocAlignmentCommand
{
    Q_OBJECT
public:
    explicit WSendAlignParaLeftCommand(QObject* parent = nullptr);
    ~WSendAlignParaLeftCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
