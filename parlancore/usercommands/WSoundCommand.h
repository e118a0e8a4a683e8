/*
 * Declares the sound command, which adds to WFileBrowserCommand a player that is created on
 * demand.
 */
#pragma once
#include "WFileBrowserCommand.h"

class WSound;

namespace nsUserCommand {

class WSoundCommand : public WFileBrowserCommand
{
    Q_OBJECT
public:
    explicit WSoundCommand(QObject* parent = nullptr);
    ~WSoundCommand() override;

    QString shortlistDisplayName() const override;
    QString displayName() const override;
    QString commandDescription() const override;
    WDrawable* createOneOf(QObject* parent) const override;
    // The player of the last run (null before the first).
    WSound* player() const;

protected:
    void execute() override;
    QString fileFilter() const override;
    QString startDir() const override;
    QString dialogTitle() const override;

private:
    // QPointer turns null if the player is destroyed elsewhere, so execute then makes a new one
    // instead of using a dangling pointer.
    QPointer<WSound> m_player;
};

} // namespace nsUserCommand
