/*
 * Declares the noun marking command, which reduces to two values supplied through virtual
 * overrides: the tag NOUN and the colour blue. A change to either belongs here, since the source
 * file repeats neither.
 */
#pragma once
#include "WAbstractPOSMarkingCommand.h"

namespace nsUserCommand {

class WSendMarkPOSNounCommand : public WAbstractPOSMarkingCommand
{
    Q_OBJECT
public:
    explicit WSendMarkPOSNounCommand(QObject* parent = nullptr);
    ~WSendMarkPOSNounCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    QString partOfSpeech() const override { return QStringLiteral("NOUN"); }
    QColor colorCode() const override { return QColor(QStringLiteral("blue")); }
};

} // namespace nsUserCommand
