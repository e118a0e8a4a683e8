#pragma once
// Shared by the launcher tests: interface folders of their own, a clean
// launcher configuration, and the all-users right switched on or off.
#include <QString>
#include <QTemporaryDir>

class WSymLauncher;

class WLauncherTestFixture
{
public:
    WLauncherTestFixture();
    ~WLauncherTestFixture();

    bool isValid() const { return m_dir.isValid(); }
    // Folders ending in "/".
    QString fallbackDir() const { return m_dir.path() + QStringLiteral("/fallback/"); }
    QString templateDir() const { return m_dir.path() + QStringLiteral("/templates/"); }
    QString userDir() const { return m_dir.path() + QStringLiteral("/user/"); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Creates an (empty) file; the folders above it must exist.
    static void touch(const QString& path);
    // Forgets every stored customised interface.
    static void clearLauncherSettings();
    // Whether the launcher offers the teacher and help bars.
    static void setAllUserAccess(bool on);
    void pointAtFolders(WSymLauncher& launcher) const;

private:
    QTemporaryDir m_dir;
};
