/*
 * Declares the cursor-right command, which overrides the cursor base's action and descriptive
 * texts and adds no data members of its own.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendRightArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendRightArrowCommand(QObject* parent = nullptr);
    ~WSendRightArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
