#pragma once

#include "WHoardlineSettings.h"

#include <QObject>

// Owns the program's preferences and applies the cache level to the
// library's picture cache.
class WHoardlineSettingsManager : public QObject
{
    Q_OBJECT
public:
    explicit WHoardlineSettingsManager(QObject* parent = nullptr);

    static WHoardlineSettingsManager* settingsManager();
    WHoardlineSettings& settings() { return m_settings; }

    bool restoreDefaults() { return m_settings.readDefaults(); }
    bool saveDefaults() { return m_settings.writeDefaults(); }
    bool writeInitialDefaults(bool promptAbandon, int cacheLevel, bool useMyPics1, bool showConsole);
    // Kilobytes of picture cache for a level: a quarter, a half, three
    // quarters or all of half the machine's memory.
    static int cacheSizeK(int level);

public slots:
    void changeCacheLevel(int level);

private:
    WHoardlineSettings m_settings;
};
