/*
 * Declares the un-indent command, which adds no data to its base class and overrides the names,
 * the making of a fresh instance and the run.
 */
#pragma once
#include "WDrawableUserCommand.h"

namespace nsUserCommand {

class WUnIndentParagraph : public WDrawableUserCommand
{
    Q_OBJECT
public:
    explicit WUnIndentParagraph(QObject* parent = nullptr);
    ~WUnIndentParagraph() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
