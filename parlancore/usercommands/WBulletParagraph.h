/*
 * Declares the bullet command, which adds no fields: its fixed texts, icon and action come from
 * its overrides and constructor.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WBulletParagraph : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WBulletParagraph(QObject* parent = nullptr);
    ~WBulletParagraph() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
