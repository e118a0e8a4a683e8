/*
 * Plays one wave file at a time with a single shared player, using a static flag to turn away
 * calls until the player reports that it has stopped.
 */
#include "WSoundSync.h"

#include "WSound.h"

#include <QFileInfo>

namespace nsUserCommand {

bool WSoundSync::m_bLock = false;

WSound& WSoundSync::player()
{
    // The lock is released when the sound ends, not when play returns.
    static WSound* sound = [] {
        auto* s = new WSound;
        QObject::connect(s, &WSound::isPlaying, s, [](bool playing) {
            if (!playing)
                m_bLock = false;
        });
        return s;
    }();
    return *sound;
}

void WSoundSync::play(const QString& path)
{
    if (m_bLock)
        return;
    const QFileInfo info(path);
    if (!info.exists() || !info.suffix().contains(QLatin1String("wav"), Qt::CaseInsensitive))
        return;
    // Set before play, so that a stop reported during the call clears the lock and isn't
    // overwritten afterwards.
    m_bLock = true;
    player().setFilename(path);
    player().play();
}

} // namespace nsUserCommand
