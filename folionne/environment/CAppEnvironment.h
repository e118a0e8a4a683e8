#pragma once
#include <QHash>
#include <QString>

// Where the page-layout program's settings and picture folders come from,
// and how stored picture references become files. Settings are addressed
// by section and value name; the key is MakeSettingKey(section) + "/" +
// MakeSettingKey(name). The store behind them is the program's (an INI
// file); until one is installed an in-memory store serves.
class CSettingsStore
{
public:
    virtual ~CSettingsStore() = default;
    virtual bool contains(const QString& key) const = 0;
    virtual QString value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
    // The suite's shared value of a key, which the installation lays down
    // for every user, whatever the user's own file holds; empty when the
    // suite has none.
    virtual QString sharedValue(const QString& /*key*/) const { return QString(); }
};

class CAppEnvironment
{
public:
    // The store settings are read from and written to; null goes back to the
    // built-in in-memory store. Not owned.
    static void SetSettingsStore(CSettingsStore* store);
    static CSettingsStore& Settings();

    // The folders behind the suite's well-known names ("ThirdPartyResources",
    // "PelResources", "LegacyPellixMyPics1", "LegacyPellixMyPics2",
    // "PellixPictures") and the machine-wide shared resource entries
    // ("ResDir1" ... "ResDir3"), as the program learns them at start-up.
    static void SetKnownFolder(const QString& name, const QString& path);
    static void SetSharedResourceValue(const QString& entry, const QString& path);
    // The program's temporary folder (with a trailing separator); a private
    // folder of the user below the system's temporary folder unless set.
    static void SetTempFolder(const QString& path);
    // Forgets every folder, shared value and setting (tests).
    static void Reset();

    static QString MakeSettingKey(const QString& text);
    static QString GetPath(const QString& section, const QString& name, const QString& defaultValue, int flag = 0);
    static QString GetProfileString(const QString& section, const QString& key, const QString& defaultValue);
    static int GetProfileInt(const QString& section, const QString& key, int defaultValue);
    static void WriteProfileString(const QString& section, const QString& key, const QString& value);
    static void WriteProfileInt(const QString& section, const QString& key, int value);
    // A value that holds for the rest of the run without being stored:
    // reading the key gives it until the key is written (which stores the
    // written value and ends it) or the environment is reset.
    static void SetCurrentValue(const QString& section, const QString& key, const QString& value);
    // A setting of the suite shared by every user (not the user's own
    // value); the default when the suite has none.
    static QString GetSharedSetting(const QString& section, const QString& name, const QString& defaultValue);
    static QString GetSharedResourceValue(const QString& entry, const QString& name, const QString& defaultValue);

    static QString CollapseBackslashes(const QString& path);
    static QString GetTempFolder();
    static bool CreateTempFolders();
    static bool CreateFolderPath(const QString& relativePath);
    static bool FolderExists(const QString& path);
    static bool PathExists(const QString& path);

    // Running copies of the program share the temporary folder; each holds
    // a lock file there ("folionne-" + process id + ".lock") while it runs.
    // The copy that ends last empties the folder; any ending copy removes
    // the lock files of copies that died. The locks are QLockFile's: a
    // lock whose process is gone counts as free.
    static QString GetLockFileName();
    static bool CreateLockFile();
    static bool HoldsLockFile();
    // True when no other running copy holds its lock file.
    static bool NoOtherInstance();
    // True when the running copy with that process id holds its lock.
    static bool InstanceRunning(qint64 pid);
    // Removes the lock files of copies that are gone; the count removed.
    static int RemoveStaleLocks();
    // Empties the temporary folder but for lock files (and names ending
    // ".lock") and hidden files; the count of files and folders removed.
    static int EmptyTempFolder();
    static int DeleteTree(const QString& folder);
    // The end of a run: gives up the own lock, empties the folder when no
    // other copy runs, removes stale locks.
    static void Shutdown();

    // Picture references.
    static QString ResolvePicturePath(const QString& reference, int colourMode, int flag = 0);
    static QString MakeRelativePicturePath(const QString& path);
    static QString MakeRelativeMyPicturesPath(const QString& path);
    static QString MakeResourceRelativePath(const QString& path);
    static QString ToSharedFolderForm(const QString& path);
    // The root of resource folder n (1 to 8), in the settings' form.
    static QString ResourceRoot(int folder);

private:
    static QString resolveFromPackages(int folder, const QString& root, const QString& inside, bool* served);
};
