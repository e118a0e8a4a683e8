/*
 * Declares the repeat command: on top of the speech base class it supplies its names, a fresh
 * instance, a copy step that takes nothing over and the speaking step.
 */
#pragma once
#include "WAbstractSpeechCommand.h"

namespace nsUserCommand {

class WSpeakRepeatCommand : public WAbstractSpeechCommand
{
    Q_OBJECT
public:
    explicit WSpeakRepeatCommand(QObject* parent = nullptr);
    ~WSpeakRepeatCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    void copyContents(const WDrawable* source) override;

protected:
    bool speak() override;
};

} // namespace nsUserCommand
