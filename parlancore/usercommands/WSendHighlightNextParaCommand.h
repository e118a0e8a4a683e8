/*
 * Declares the highlight-next-paragraph command; the class is stateless beyond its base, so a new
 * object from createOneOf() lacks no setting specific to this type.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendHighlightNextParaCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendHighlightNextParaCommand(QObject* parent = nullptr);
    ~WSendHighlightNextParaCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
