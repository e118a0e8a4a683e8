/*
 * Keeps the preference values in memory, tells listeners by signal when one changes, and turns
 * them into decimal text and back through the library's settings. The write functions go through
 * writeKey and the reading through readDefaults, and both build their key names with key. The
 * export paths are derived values: they follow the picture mode through a signal connected in the
 * constructor.
 */
#include "WHoardlineSettings.h"

#include "WDirectoryProvider.h"
#include "WHoardlineManager.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QDir>

namespace {
// Gives the folder with forward slashes and a closing slash, or an empty string without a provider
// or a path. The callers append names directly and rely on that slash.
QString settingsFolder(WDir::DirectoryIdentifier id)
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return QString();
    QString path = QDir::fromNativeSeparators(parlancore::pcl->directoryProvider()->path(id));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}
} // namespace

WHoardlineSettings::WHoardlineSettings(QObject* parent) : QObject(parent)
{
    // Both folders are read once, here, so the directory provider must be in place before this
    // object is built.
    m_myPics1Dir = settingsFolder(WDir::LegacyPellixMyPics1);
    m_myPics2Dir = settingsFolder(WDir::LegacyPellixMyPics2);
    setMyPicsPathsExport(true);
    const QString wordlistFolder =
        WHoardlineManager::mgr() ? WHoardlineManager::mgr()->wordlistFolderName() : QStringLiteral("Wordlist");
    const QString vantrel = settingsFolder(WDir::LegacyVantrelFiles);
    if (!vantrel.isEmpty()) {
        m_legacyWordlistsPath = vantrel + wordlistFolder + QLatin1Char('/');
        // The library pointer needs no test here: a folder that is not empty came through the
        // provider.
        const QString documents = parlancore::pcl->directoryProvider()->OSUserDocPath();
        if (!documents.isEmpty() && m_legacyWordlistsPath.contains(documents, Qt::CaseInsensitive))
            QDir().mkpath(m_legacyWordlistsPath);
    }
    connect(this, &WHoardlineSettings::picsAModeChanged, this, &WHoardlineSettings::setMyPicsPathsExport);
}

QString WHoardlineSettings::key(const char* name)
{
    return QStringLiteral("/defaults/system/") + QLatin1String(name);
}

void WHoardlineSettings::setMyPicsPathsExport(bool usePicsA)
{
    // With the folder "D:/p/" and true, this gives "D:/p/graphics/picsa/".
    m_myPics1ExportPath = m_myPics1Dir + (usePicsA ? QStringLiteral("graphics/picsa/") : QStringLiteral("graphics/picsb/"));
    m_myPics2ExportPath = m_myPics2Dir + (usePicsA ? QStringLiteral("graphics/graph1/") : QStringLiteral("graphics/graph2/"));
}

void WHoardlineSettings::setCacheLevel(int level)
{
    // A level outside 0 to 3 is dropped without a signal, and so is the current one.
    if (level == m_cacheLevel || level < 0 || level > 3)
        return;
    m_cacheLevel = level;
    emit cacheLevelChanged(level);
}

void WHoardlineSettings::setPromptAbandon(bool on)
{
    if (on == m_promptAbandon)
        return;
    m_promptAbandon = on;
    emit promptAbandonChanged(on);
}

void WHoardlineSettings::setUseMyPics1(bool on)
{
    if (on == m_useMyPics1)
        return;
    m_useMyPics1 = on;
    emit myPics1or2ExportChanged(on);
}

void WHoardlineSettings::setUsePicsA(bool on)
{
    if (on == m_usePicsA)
        return;
    m_usePicsA = on;
    emit picsAModeChanged(on);
}

void WHoardlineSettings::setShowConsole(bool on)
{
    if (on == m_showConsole)
        return;
    m_showConsole = on;
    emit showConsoleChanged(on);
}

void WHoardlineSettings::storePromptAbandon(bool on)
{
    if (on == m_promptAbandon)
        return;
    m_promptAbandon = on;
    // Only this key is written, so the other values in memory do not become stored defaults.
    writePromptAbandon();
    emit promptAbandonChanged(on);
}

bool WHoardlineSettings::writeKey(const char* name, int value)
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return false;
    return parlancore::pcl->settings().writeLocalValue(key(name), QString::number(value));
}

bool WHoardlineSettings::writeCacheLevel()
{
    return m_cacheLevel >= 0 && m_cacheLevel <= 3 && writeKey("cacheLevel", m_cacheLevel);
}
bool WHoardlineSettings::writePromptAbandon() { return writeKey("promptAbandon", m_promptAbandon ? 1 : 0); }
bool WHoardlineSettings::writeUseMyPics1() { return writeKey("useMyPics1", m_useMyPics1 ? 1 : 0); }
bool WHoardlineSettings::writeShowConsole() { return writeKey("showConsole", m_showConsole ? 1 : 0); }
bool WHoardlineSettings::writeUsePicsA() { return writeKey("usePicsA", m_usePicsA ? 1 : 0); }

bool WHoardlineSettings::writeDefaults()
{
    // Each write stands left of "&& ok", so the later keys are still written after one has failed.
    bool ok = writeCacheLevel();
    ok = writePromptAbandon() && ok;
    ok = writeUseMyPics1() && ok;
    ok = writeShowConsole() && ok;
    ok = writeUsePicsA() && ok;
    return ok;
}

bool WHoardlineSettings::readDefaults()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return false;
    WXmlSettings& settings = parlancore::pcl->settings();
    const auto number = [&settings](const char* name, int& value) {
        bool ok = false;
        value = settings.readValue(key(name)).toInt(&ok, 10);
        return ok;
    };
    int v = 0;
    // Reading stops at the first bad key, but values already taken stay in force: without
    // "showConsole", the first three keys have been applied and the result is false.
    if (!number("cacheLevel", v) || v < 0 || v > 3)
        return false;
    setCacheLevel(v);
    if (!number("promptAbandon", v))
        return false;
    setPromptAbandon(v != 0);
    if (!number("useMyPics1", v))
        return false;
    // Set directly, not through the setter, so that the signal goes out even when the value is the
    // same.
    m_useMyPics1 = v != 0;
    emit myPics1or2ExportChanged(m_useMyPics1);
    if (!number("showConsole", v))
        return false;
    setShowConsole(v != 0);
    if (!number("usePicsA", v))
        return false;
    m_usePicsA = v != 0;
    // This signal also rebuilds the export paths.
    emit picsAModeChanged(m_usePicsA);
    return true;
}

#include "moc_WHoardlineSettings.cpp"
