/*
 * Connects the preferences to the library's picture cache: a change of cache level arrives as a
 * signal and is turned into a size from the machine's memory. It also writes the first set of
 * stored defaults.
 */
#include "WHoardlineSettingsManager.h"

#include "WHoardlineManager.h"
#include "WResourceCache.h"
#include "WSystemInformation.h"
#include "parlancore.h"

WHoardlineSettingsManager::WHoardlineSettingsManager(QObject* parent) : QObject(parent)
{
    connect(&m_settings, &WHoardlineSettings::cacheLevelChanged, this, &WHoardlineSettingsManager::changeCacheLevel);
}

WHoardlineSettingsManager* WHoardlineSettingsManager::settingsManager()
{
    return WHoardlineManager::mgr() ? WHoardlineManager::mgr()->settingsManager() : nullptr;
}

bool WHoardlineSettingsManager::writeInitialDefaults(bool promptAbandon, int cacheLevel, bool useMyPics1,
                                                     bool showConsole)
{
    // The full set is written first because "usePicsA" has no parameter here; the four given
    // values then replace theirs one by one.
    bool ok = m_settings.writeDefaults();
    m_settings.setPromptAbandon(promptAbandon);
    ok = m_settings.writePromptAbandon() && ok;
    m_settings.setCacheLevel(cacheLevel);
    ok = m_settings.writeCacheLevel() && ok;
    m_settings.setUseMyPics1(useMyPics1);
    ok = m_settings.writeUseMyPics1() && ok;
    m_settings.setShowConsole(showConsole);
    ok = m_settings.writeShowConsole() && ok;
    return ok;
}

int WHoardlineSettingsManager::cacheSizeK(int level)
{
    // With a total of 8,000,000 the half is 4,000,000, so level 0 gives 1,000,000 and level 2
    // gives 3,000,000.
    const quint64 half = WSystemInformation::getTotalPhysicalMemory() >> 1;
    switch (level) {
    case 0: return int(double(half) * 0.25);
    case 1: return int(double(half) * 0.5);
    case 2: return int(double(half) * 0.75);
    case 3: return int(half);
    default: return 0;
    }
}

void WHoardlineSettingsManager::changeCacheLevel(int level)
{
    if (parlancore::pcl && parlancore::pcl->resourceCache())
        parlancore::pcl->resourceCache()->setCacheSizeInK(cacheSizeK(level));
}

#include "moc_WHoardlineSettingsManager.cpp"
