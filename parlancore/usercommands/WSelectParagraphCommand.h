/*
 * Declares a selection command whose whole setup is done by its constructors; it adds no fields,
 * and execute() is reached through the base class.
 */
#pragma once
#include "WSelectCommand.h"

namespace nsUserCommand {

class WSelectParagraphCommand : public WSelectCommand
{
    Q_OBJECT
public:
    explicit WSelectParagraphCommand(QObject* parent = nullptr);
    ~WSelectParagraphCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
