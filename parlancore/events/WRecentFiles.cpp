/*
 * Keeps a bounded list of recently used paths, stored in the settings under numbered keys. The
 * list is read on first use and held oldest first, so the newest is at the end; files() turns it
 * round for display. Adding or removing a path rewrites all the numbered keys and then announces
 * the change.
 */
#include "WRecentFiles.h"

#include "WXmlSettings.h"
#include "parlancore.h"

namespace {
const QString recentFilesGroup = QStringLiteral("/user");

// Reads and writes under "/user", leaving the settings' key as it was.
class RecentFilesGroup
{
public:
    // setKey returns the key that was set before, which the destructor puts back on every way out
    // of the scope.
    explicit RecentFilesGroup(WXmlSettings& settings) : m_settings(settings), m_before(settings.setKey(recentFilesGroup)) {}
    ~RecentFilesGroup() { m_settings.setKey(m_before); }

private:
    WXmlSettings& m_settings;
    QString m_before;
};
} // namespace

WRecentFiles::WRecentFiles(const QString& settingsKey, WXmlSettings* settings, QObject* parent)
    : QObject(parent), m_settingsKey(settingsKey), m_settings(settings)
{
}

WRecentFiles::~WRecentFiles() = default;

WXmlSettings* WRecentFiles::settings() const
{
    // Settings handed to the constructor take precedence over the application's.
    if (m_settings)
        return m_settings;
    return parlancore::pcl && parlancore::pcl->hasSettings() ? &parlancore::pcl->settings() : nullptr;
}

void WRecentFiles::readOnce() const
{
    if (m_read)
        return;
    m_read = true;
    WXmlSettings* store = settings();
    if (m_settingsKey.isEmpty() || !store)
        return;
    RecentFilesGroup at(*store);
    QStringList stored;
    for (int i = 0; i < maxEntries; ++i) {
        const QString path = store->readValue(m_settingsKey + QString::number(i));
        // A gap (an empty key before a path) is closed up.
        if (!path.isEmpty() && !stored.contains(path))
            stored << path;
    }
    // Files added before the settings were read stay the newest.
    for (const QString& path : std::as_const(m_files))
        stored.removeAll(path);
    m_files = stored + m_files;
    // The oldest entries stand at the front, so they are the ones to go.
    while (m_files.size() > maxEntries)
        m_files.removeFirst();
}

QStringList WRecentFiles::files() const
{
    readOnce();
    QStringList newestFirst;
    for (auto it = m_files.crbegin(); it != m_files.crend(); ++it)
        newestFirst << *it;
    return newestFirst;
}

void WRecentFiles::add(const QString& path)
{
    if (path.isEmpty())
        return;
    readOnce();
    // A path already listed is taken out first, so adding it again moves it to the newest place
    // without a duplicate.
    m_files.removeAll(path);
    while (m_files.size() >= maxEntries)
        m_files.removeFirst();
    m_files << path;
    write();
    emit changed();
}

void WRecentFiles::remove(const QString& path)
{
    readOnce();
    // An unknown path causes neither a write nor a signal.
    if (!m_files.removeAll(path))
        return;
    write();
    emit changed();
}

void WRecentFiles::write()
{
    WXmlSettings* store = settings();
    if (m_settingsKey.isEmpty() || !store)
        return;
    RecentFilesGroup at(*store);
    // Past the end of the list value() gives an empty string, which clears leftover keys: with two
    // files, keys 0 and 1 hold paths and the rest are emptied, and reading skips those.
    for (int i = 0; i < maxEntries; ++i)
        store->writeLocalValue(m_settingsKey + QString::number(i), m_files.value(i));
}

#include "moc_WRecentFiles.cpp"
