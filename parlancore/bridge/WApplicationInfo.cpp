#include "WApplicationInfo.h"

#include <cstdlib>

WApplicationInfo::WApplicationInfo(const QString& uuid, const QTime& programBeat, const QTime& bridgeBeat)
    : m_uuid(uuid), m_programBeat(programBeat), m_bridgeBeat(bridgeBeat)
{
}

int WApplicationInfo::idleTime() const
{
    if (!m_programBeat.isValid() || !m_bridgeBeat.isValid())
        return 0;
    return std::abs(m_programBeat.msecsTo(m_bridgeBeat));
}
