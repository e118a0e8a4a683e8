/*
 * Declares the paragraph-speaking command, which supplies the speak step of WAbstractSpeechCommand
 * and has no settings of its own.
 */
#pragma once
#include "WAbstractSpeechCommand.h"

namespace nsUserCommand {

class WSpeakParagraphCommand : public WAbstractSpeechCommand
{
    Q_OBJECT
public:
    explicit WSpeakParagraphCommand(QObject* parent = nullptr);
    ~WSpeakParagraphCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    bool speak() override;
};

} // namespace nsUserCommand
