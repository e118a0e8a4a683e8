/*
 * Declares the word-left command, which fills in the texts, factory method and action of
 * WAbstractCursorCommand and stores nothing about the cursor.
 */
#pragma once
#include "WAbstractCursorCommand.h"

namespace nsUserCommand {

class WSendWordLeftArrowCommand : public WAbstractCursorCommand
{
    Q_OBJECT
public:
    explicit WSendWordLeftArrowCommand(QObject* parent = nullptr);
    ~WSendWordLeftArrowCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    void execute() override;
};

} // namespace nsUserCommand
