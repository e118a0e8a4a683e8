/*
 * Declares the unmarking command as a marking command with the tag POS_UNDEFINED and the colour
 * black. Earlier colours are not remembered, so black is applied whatever the text looked like
 * before it was marked.
 */
#pragma once
#include "WAbstractPOSMarkingCommand.h"

namespace nsUserCommand {

class WSendMarkPOSResetCommand : public WAbstractPOSMarkingCommand
{
    Q_OBJECT
public:
    explicit WSendMarkPOSResetCommand(QObject* parent = nullptr);
    ~WSendMarkPOSResetCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    QString partOfSpeech() const override { return QStringLiteral("POS_UNDEFINED"); }
    QColor colorCode() const override { return QColor(QStringLiteral("black")); }
};

} // namespace nsUserCommand
