/*
 * Declares the command that speaks its cell's text; it supplies WAbstractSpeechCommand with a
 * speak method and reads the text at each run, storing none.
 */
#pragma once
#include "WAbstractSpeechCommand.h"

namespace nsUserCommand {

class WSpeakCellContentsCommand : public WAbstractSpeechCommand
{
    Q_OBJECT
public:
    explicit WSpeakCellContentsCommand(QObject* parent = nullptr);
    ~WSpeakCellContentsCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    bool speak() override;
};

} // namespace nsUserCommand
