/*
 * Declares the sentence command, which besides the speaking step overrides the public speech
 * status slot, so that it can act on the target when speech ends.
 */
#pragma once
#include "WAbstractSpeechCommand.h"

namespace nsUserCommand {

class WSpeakSentenceCommand : public WAbstractSpeechCommand
{
    Q_OBJECT
public:
    explicit WSpeakSentenceCommand(QObject* parent = nullptr);
    ~WSpeakSentenceCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

public slots:
    void speechStatusChanged(bool speaking) override;

protected:
    bool speak() override;
};

} // namespace nsUserCommand
