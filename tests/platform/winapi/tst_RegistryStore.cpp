/*
 * Tests the registry store through its static calls, with the two hives kept as JSON files in a
 * temporary folder. init() runs before each test function and points both environment variables at
 * a fresh folder, so every test starts without stored keys. The tests then write through one call
 * and look at the result through others, covering spelling of names, value types, implied parent
 * keys, damaged or unwritable files and writers in parallel threads.
 */
#include "WTestRegistry.h"
#include "WFunctionThread.h"
#include "WRegistryStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

class tst_RegistryStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    const WRegistryStore::Hive hkcu = WRegistryStore::CurrentUser;
    const WRegistryStore::Hive hklm = WRegistryStore::LocalMachine;

private slots:
    void init()
    {
        // Assigning the new folder destroys the previous QTemporaryDir, which removes the last
        // test's hive files. The variables must be set after this, since they are built from the
        // new path.
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(m_dir->path() + "/user"));
        qputenv("PARLANCE_SYSTEM_CONFIG_DIR", QFile::encodeName(m_dir->path() + "/system"));
    }

    void hivesAreSeparateFiles()
    {
        QCOMPARE(WRegistryStore::hiveFile(hkcu), m_dir->path() + "/user/registry.json");
        QCOMPARE(WRegistryStore::hiveFile(hklm), m_dir->path() + "/system/registry.json");
        // The test makes neither the system folder nor the file, so the write has to create both.
        QVERIFY(WRegistryStore::writeString(hklm, "SOFTWARE\\Pellix", "Path", "/machine"));
        QVERIFY(!WRegistryStore::keyExists(hkcu, "SOFTWARE\\Pellix"));
        QVERIFY(QFileInfo::exists(WRegistryStore::hiveFile(hklm)));
    }

    void typedValuesRoundTrip()
    {
        // 4294967295 is the largest 32-bit unsigned value; a store that passed it through a signed
        // int would hand back something else.
        QVERIFY(WRegistryStore::writeDword(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Count", 4294967295u));
        QVERIFY(WRegistryStore::writeString(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Name", QString::fromUtf8("Zoë\\")));
        QVERIFY(WRegistryStore::writeString(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Empty", ""));
        quint32 n = 0;
        // Key and value name are spelt in another case than when written, and the next read adds a
        // trailing backslash to the key; both must still find the value.
        QVERIFY(WRegistryStore::readDword(hkcu, "software\\PELLIX\\vantrel\\opts", "count", &n));
        QCOMPARE(n, 4294967295u);
        QString s;
        QVERIFY(WRegistryStore::readString(hkcu, "Software\\Pellix\\Vantrel\\Opts\\", "NAME", &s));
        QCOMPARE(s, QString::fromUtf8("Zoë\\"));
        QVERIFY(WRegistryStore::readString(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Empty", &s));
        QCOMPARE(s, QString());
        QCOMPARE(WRegistryStore::valueType(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Count"), WRegistryStore::Dword);
        // The other type does not read.
        QVERIFY(!WRegistryStore::readString(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Count", &s));
        QVERIFY(!WRegistryStore::readDword(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Name", &n));
        // Overwriting keeps one value under the first spelling.
        QVERIFY(WRegistryStore::writeDword(hkcu, "SOFTWARE\\PELLIX\\VANTREL\\OPTS", "COUNT", 7));
        QVERIFY(WRegistryStore::readDword(hkcu, "Software\\Pellix\\Vantrel\\Opts", "Count", &n));
        QCOMPARE(n, 7u);
        // Count, Name and Empty make 3; had COUNT been stored as a name of its own, there would be
        // 4.
        QCOMPARE(WRegistryStore::valueNames(hkcu, "Software\\Pellix\\Vantrel\\Opts").size(), 3);
    }

    // The unnamed value is the key's default value (a class registration's
    // server path, a file type's command), a value like any other.
    void defaultValueIsAValue()
    {
        const QString key = "Software\\Classes\\CLSID\\{1}\\InprocServer32";
        QString s;
        QVERIFY(WRegistryStore::writeString(hklm, key, "ThreadingModel", "Both"));
        // The key already exists through ThreadingModel, yet its default value must read as absent
        // until it is written.
        QVERIFY(!WRegistryStore::readString(hklm, key, QString(), &s));
        QCOMPARE(WRegistryStore::valueType(hklm, key, QString()), WRegistryStore::NoValue);
        QVERIFY(WRegistryStore::writeString(hklm, key, QString(), "C:\\engine.dll"));
        QVERIFY(WRegistryStore::readString(hklm, key, "", &s));
        QCOMPARE(s, QString("C:\\engine.dll"));
        QVERIFY(WRegistryStore::writeString(hklm, key, "", "C:\\other.dll"));
        QVERIFY(WRegistryStore::readString(hklm, key, QString(), &s));
        QCOMPARE(s, QString("C:\\other.dll"));
        // ThreadingModel and the default value make 2, because the second write to the default
        // replaced the first.
        QCOMPARE(WRegistryStore::valueNames(hklm, key).size(), 2);
        QVERIFY(WRegistryStore::removeValue(hklm, key, QString()));
        QVERIFY(!WRegistryStore::readString(hklm, key, QString(), &s));
        QVERIFY(WRegistryStore::readString(hklm, key, "ThreadingModel", &s));
        QCOMPARE(s, QString("Both"));
    }

    void keysExistThroughTheirChildren()
    {
        QVERIFY(!WRegistryStore::keyExists(hklm, "SOFTWARE\\Pellix"));
        // Only the deepest key is created. Its parents exist because their paths lead to it, and
        // names compare by whole path parts: Vantrel_DK does not make Vantrel exist.
        QVERIFY(WRegistryStore::createKey(hklm, "SOFTWARE\\Pellix\\Vantrel_DK\\Resources"));
        QVERIFY(WRegistryStore::keyExists(hklm, "SOFTWARE\\Pellix\\Vantrel_DK\\Resources"));
        QVERIFY(WRegistryStore::keyExists(hklm, "software\\pellix"));
        QVERIFY(!WRegistryStore::keyExists(hklm, "SOFTWARE\\Pellix\\Vantrel")); // a prefix of a name is no parent
        QCOMPARE(WRegistryStore::subKeyNames(hklm, "SOFTWARE\\Pellix"), QStringList({"Vantrel_DK"}));
        // Removing a key takes everything below it along.
        QVERIFY(WRegistryStore::removeKey(hklm, "SOFTWARE\\Pellix"));
        QVERIFY(!WRegistryStore::keyExists(hklm, "SOFTWARE\\Pellix\\Vantrel_DK\\Resources"));
        QVERIFY(!WRegistryStore::removeValue(hklm, "SOFTWARE\\Pellix", "Nothing"));
    }

    void damagedHiveIsNeverOverwritten()
    {
        QDir().mkpath(m_dir->path() + "/user");
        QFile f(WRegistryStore::hiveFile(hkcu));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The text ends in the middle of an object, so it is not valid JSON. Treating it as an
        // empty hive would let the next write replace whatever could still be rescued from it, so
        // reading and writing must both fail.
        f.write("{ \"Software\\\\Pellix\": { broken");
        f.close();
        QString s;
        QVERIFY(!WRegistryStore::readString(hkcu, "Software\\Pellix", "X", &s));
        QVERIFY(!WRegistryStore::writeString(hkcu, "Software\\Pellix", "X", "y"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{ \"Software\\\\Pellix\": { broken"));
    }

    void unwritableHiveFailsCleanly()
    {
        // Folders cannot be created under /proc, not even by root, so this fails whoever runs the
        // test. The next init() sets the variable back.
        qputenv("PARLANCE_SYSTEM_CONFIG_DIR", "/proc/no-such-folder");
        QVERIFY(!WRegistryStore::writeDword(hklm, "SOFTWARE\\X", "V", 1));
        QVERIFY(!WRegistryStore::keyExists(hklm, "SOFTWARE\\X"));
    }

    void concurrentWritersLoseNothing()
    {
        QList<QThread*> threads;
        for (int t = 0; t < 4; ++t) {
            // The four threads write 40 values to the same hive file, ten under each thread's own
            // key. A writer that saved an outdated copy of the hive would drop values of another
            // thread, and the counts at the end would fall below 10.
            threads << WFunctionThread::create([this, t] {
                for (int i = 0; i < 10; ++i)
                    WRegistryStore::writeDword(hkcu, QString("Software\\T%1").arg(t), QString("v%1").arg(i), i);
            });
            threads.last()->start();
        }
        for (QThread* th : threads) {
            // A QThread must have finished before it is deleted, so the wait comes first; its
            // limit of 30 seconds keeps a deadlock from hanging the run.
            QVERIFY(th->wait(30000));
            delete th;
        }
        for (int t = 0; t < 4; ++t)
            QCOMPARE(WRegistryStore::valueNames(hkcu, QString("Software\\T%1").arg(t)).size(), 10);
    }
};

PARLANCE_TEST(tst_RegistryStore)
#include "tst_RegistryStore.moc"
