// Where the programs may write: the folder shared by every user (the
// session's choice, an administrator's setting, or the user's own stand-in)
// and the private folder of temporary files.
#include "WTestRegistry.h"
#include "WUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Sets or clears an environment variable for one test's length.
class Variable
{
public:
    Variable(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Variable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};

int modeOf(const QString& folder)
{
    struct stat st;
    return ::stat(QFile::encodeName(folder).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

} // namespace

class tst_UserFolders : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString root() const { return m_dir.path(); }
    // The user's data and cache folders as the test sees them (the test
    // library may keep them apart from a real user's).
    static QString data() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }
    static QString cache() { return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation); }
    QString own() const { return data() + "/Pellix/Shared"; }

    void writeAdminSetting(const QString& configDir, const QByteArray& folderLine)
    {
        QDir().mkpath(configDir + "/Pellix");
        QFile f(configDir + "/Pellix/folders.conf");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Shared]\n" + folderLine + "\n");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("HOME", QFile::encodeName(root()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root() + "/data"));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root() + "/cache"));
        QVERIFY(data().startsWith(root()) && cache().startsWith(root()));
        QDir().mkpath(root() + "/writable");
    }

    // Which folder is the shared root, and whether the person is told why
    // it is not the one a setting names.
    void sharedRoot_data()
    {
        QTest::addColumn<QString>("session");   // $PARLANCE_SHARED_ROOT ("" unset)
        QTest::addColumn<QString>("admin");     // the setting's Folder ("" no settings file)
        QTest::addColumn<QString>("expected");  // "<own>" the user's stand-in
        QTest::addColumn<QString>("note");      // a word of the note, "" none
        QTest::addColumn<QString>("toRead");    // where what is shared is read

        const QString writable = root() + "/writable";
        const QString missing = root() + "/no/such/folder";
        // A folder that exists and that not even root may write in.
        const QString closed = "/proc/1";
        QTest::newRow("nothing set: the user's own") << "" << "" << "<own>" << "" << "<own>";
        QTest::newRow("the session's folder, made when missing") << missing << "" << missing << "" << missing;
        QTest::newRow("the session's folder cannot be written")
            << closed << "" << "<own>" << "cannot write" << closed;
        QTest::newRow("the administrator's folder") << "" << writable << writable << "" << writable;
        QTest::newRow("the administrator's folder is missing")
            << "" << missing << "<own>" << "does not exist" << "<own>";
        QTest::newRow("the administrator's folder cannot be written, read there, kept in the user's own")
            << "" << closed << "<own>" << "cannot write" << closed;
        QTest::newRow("a relative folder is no folder") << "" << "shared" << "<own>" << "does not exist" << "<own>";
        QTest::newRow("the session's choice before the administrator's")
            << missing << writable << missing << "" << missing;
    }

    void sharedRoot()
    {
        QFETCH(QString, session);
        QFETCH(QString, admin);
        QFETCH(QString, expected);
        QFETCH(QString, note);
        QFETCH(QString, toRead);
        const QString config = root() + "/etc-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        if (!admin.isEmpty())
            writeAdminSetting(config, "Folder=" + QFile::encodeName(admin));
        Variable dirs("XDG_CONFIG_DIRS", QFile::encodeName(root() + "/no-settings-here:" + config));
        Variable shared("PARLANCE_SHARED_ROOT", session.isEmpty() ? QByteArray() : QFile::encodeName(session));

        QCOMPARE(WUserFolders::sharedRoot(), expected == "<own>" ? own() : expected);
        QCOMPARE(WUserFolders::sharedRootToRead(), toRead == "<own>" ? own() : toRead);
        const QString told = WUserFolders::sharedRootNote();
        if (note.isEmpty()) {
            QVERIFY2(told.isEmpty(), qPrintable(told));
        } else {
            QVERIFY2(told.contains(note), qPrintable(told));
            // The note names both folders, so the person can find their things.
            QVERIFY2(told.contains(own()), qPrintable(told));
        }
        // Choosing a folder makes none.
        QVERIFY(!QFileInfo::exists(root() + "/no/such"));
    }

    void firstSettingsFileOfTheConfigFolders()
    {
        const QString first = root() + "/etc-first";
        const QString second = root() + "/etc-second";
        writeAdminSetting(second, "Folder=" + QFile::encodeName(root() + "/writable"));
        Variable dirs("XDG_CONFIG_DIRS", QFile::encodeName(first + ":" + second));
        Variable shared("PARLANCE_SHARED_ROOT", QByteArray());
        QCOMPARE(WUserFolders::adminSettingsFile(), second + "/Pellix/folders.conf");
        QCOMPARE(WUserFolders::sharedRoot(), root() + "/writable");
        writeAdminSetting(first, "Folder=" + QFile::encodeName(root() + "/elsewhere"));
        QCOMPARE(WUserFolders::adminSettingsFile(), first + "/Pellix/folders.conf");
        QCOMPARE(WUserFolders::sharedRoot(), own());
    }

    // Temporary files stay in a folder only this user can enter: the
    // session's runtime folder when it is such a folder, else the cache.
    void temporaryRoot_data()
    {
        QTest::addColumn<QString>("runtime"); // "" unset
        QTest::addColumn<int>("mode");        // of the runtime folder
        QTest::addColumn<QString>("expected");
        const QString runtime = root() + "/run";
        const QString cache = tst_UserFolders::cache() + "/Pellix/tmp";
        QTest::newRow("the session's runtime folder") << runtime << 0700 << runtime + "/Pellix";
        QTest::newRow("a runtime folder others may enter") << runtime << 0755 << cache;
        QTest::newRow("no runtime folder") << QString() << 0 << cache;
        QTest::newRow("a relative runtime folder") << QString("run") << 0 << cache;
    }

    void temporaryRoot()
    {
        QFETCH(QString, runtime);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        if (mode) {
            QDir().mkpath(runtime);
            QVERIFY(::chmod(QFile::encodeName(runtime).constData(), mode_t(mode)) == 0);
        }
        Variable variable("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(runtime));
        QCOMPARE(WUserFolders::temporaryRoot(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(modeOf(expected), 0700);
    }

    void temporaryFilesFollow()
    {
        const QString runtime = root() + "/run-tmp";
        QDir().mkpath(runtime);
        QVERIFY(::chmod(QFile::encodeName(runtime).constData(), 0700) == 0);
        Variable variable("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        {
            Variable tmp("TMPDIR", QByteArray());
            WUserFolders::keepTemporaryFilesPrivate();
            QCOMPARE(qEnvironmentVariable("TMPDIR"), runtime + "/Pellix");
            QCOMPARE(QDir::tempPath(), runtime + "/Pellix");
        }
        {
            // The user's own choice stands.
            Variable tmp("TMPDIR", QFile::encodeName(root()));
            WUserFolders::keepTemporaryFilesPrivate();
            QCOMPARE(qEnvironmentVariable("TMPDIR"), root());
        }
    }
};

PARLANCE_TEST(tst_UserFolders)
#include "tst_UserFolders.moc"
