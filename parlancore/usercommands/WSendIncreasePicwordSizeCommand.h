/*
 * Declares the combined symbol and text sizing command; it is a sibling of the symbol-only and
 * text-only commands, not a wrapper that holds or calls them.
 */
#pragma once
#include "WAbstractPicwordSizingCommand.h"

namespace nsUserCommand {

class WSendIncreasePicwordSizeCommand : public WAbstractPicwordSizingCommand
{
    Q_OBJECT
public:
    explicit WSendIncreasePicwordSizeCommand(QObject* parent = nullptr);
    ~WSendIncreasePicwordSizeCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
