/*
 * Declares the verb marking command, which gives the shared marking base the tag VERB and the
 * colour red; the colour differs from the noun command's blue, which keeps the two markings
 * distinguishable.
 */
#pragma once
#include "WAbstractPOSMarkingCommand.h"

namespace nsUserCommand {

class WSendMarkPOSVerbCommand : public WAbstractPOSMarkingCommand
{
    Q_OBJECT
public:
    explicit WSendMarkPOSVerbCommand(QObject* parent = nullptr);
    ~WSendMarkPOSVerbCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    QString partOfSpeech() const override { return QStringLiteral("VERB"); }
    QColor colorCode() const override { return QColor(QStringLiteral("red")); }
};

} // namespace nsUserCommand
