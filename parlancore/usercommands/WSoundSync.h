#pragma once
#include <QString>

class WSound;

namespace nsUserCommand {

// Plays a wave file while refusing overlapping calls: a call made while an
// earlier sound still plays does nothing. For programs that want one sound
// at a time without managing a player.
class WSoundSync
{
public:
    static void play(const QString& path);
    static bool locked() { return m_bLock; }

private:
    WSoundSync() = delete;
    static WSound& player();
    static bool m_bLock;
};

} // namespace nsUserCommand
