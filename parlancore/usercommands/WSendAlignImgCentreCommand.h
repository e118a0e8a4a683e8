/*
 * Declares an alignment command on top of WAbstractDocAlignmentCommand; it adds no fields, as the
 * alignment value is fixed in execute() and not kept as a property.
 */
#pragma once
#include "WAbstractDocAlignmentCommand.h"

namespace nsUserCommand {

class WSendAlignImgCentreCommand : public WAbstractDocAlignmentCommand
{
    Q_OBJECT
public:
    explicit WSendAlignImgCentreCommand(QObject* parent = nullptr);
    ~WSendAlignImgCentreCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
