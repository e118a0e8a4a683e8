/*
 * Declares the indent command: its texts and creator are public, while the protected execute()
 * passes a single action to the current target.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WIndentParagraph : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WIndentParagraph(QObject* parent = nullptr);
    ~WIndentParagraph() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
