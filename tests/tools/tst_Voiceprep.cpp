// The installer action that finds the speech engine's folder from the
// registration of its in-process server.
#include "WTestRegistry.h"

#include "CVoiceprep.h"
#include "WRegistryStore.h"

#include <QTemporaryDir>
#include <QTest>

// All tests here share one registry folder, unlike a fixture built anew for each test, so they
// rely on init() to clear what the previous one registered.
class tst_Voiceprep : public QObject
{
    Q_OBJECT

    QTemporaryDir m_registry;

    QString serverKey() const { return QStringLiteral("Software\\Classes\\") + CVoiceprep::ServerKey(); }

private slots:
    // Qt Test runs this once before the other slots, so the store is redirected before init()
    // first touches it.
    void initTestCase()
    {
        QVERIFY(m_registry.isValid());
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(m_registry.filePath(QStringLiteral("user"))));
        qputenv("PARLANCE_SYSTEM_CONFIG_DIR", QFile::encodeName(m_registry.filePath(QStringLiteral("machine"))));
    }

    // Runs before every test and every data row. Both roots are cleared because a user
    // registration left behind would take precedence over the machine one that the next row
    // writes.
    void init()
    {
        WRegistryStore::removeKey(WRegistryStore::CurrentUser, QStringLiteral("Software\\Classes"));
        WRegistryStore::removeKey(WRegistryStore::LocalMachine, QStringLiteral("Software\\Classes"));
    }

    void propertyFromServerPath_data()
    {
        QTest::addColumn<QString>("serverPath");
        QTest::addColumn<QString>("property"); // empty: left unset
        // The expected property is the part before "speech\components\common", lower-cased and
        // with its final backslash kept.
        QTest::newRow("speech folder, any case")
            << "C:\\Program Files\\Vendor\\Speech\\Components\\Common\\engine.dll" << "c:\\program files\\vendor\\";
        // Lower-casing has to cover letters beyond ASCII: "É" must become "é".
        QTest::newRow("accented folder lower-cased")
            << "D:\\ÉQUIPOS\\SPEECH\\COMPONENTS\\COMMON\\x.dll" << "d:\\équipos\\";
        // Cutting at the last occurrence would give "e:\a\speech\components\common\" instead of
        // "e:\a\".
        QTest::newRow("first occurrence cut")
            << "E:\\a\\speech\\components\\common\\speech\\components\\common\\e.dll" << "e:\\a\\";
        QTest::newRow("no speech folder") << "C:\\Program Files\\Other\\engine.dll" << "";
        QTest::newRow("forward slashes are another path") << "C:/Vendor/Speech/Components/Common/e.dll" << "";
        // The path has 2074 characters (3 + 2040 + 31) and does contain the speech folder, so only
        // its length can leave the property unset.
        QTest::newRow("value too long for the query")
            << "C:\\" + QString(2040, QLatin1Char('x')) + "\\speech\\components\\common\\e.dll" << "";
    }

    void propertyFromServerPath()
    {
        QFETCH(QString, serverPath);
        QFETCH(QString, property);
        // The empty value name stands for the key's default value, where the server's path is
        // registered.
        QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine, serverKey(), QString(), serverPath));
        QMap<QString, QString> set;
        const unsigned result = CVoiceprep::FindNuanceDirectory(
            [&set](const QString& name, const QString& value) { set.insert(name, value); });
        // The result is 0 whether or not a folder is found, so the callback is the only sign of
        // success.
        QCOMPARE(result, 0u);
        if (property.isEmpty()) {
            QVERIFY(set.isEmpty());
        } else {
            // Comparing the whole key list also proves that no other property was set.
            QCOMPARE(set.keys(), QStringList{QStringLiteral("NUANCEINSTALLDIR")});
            QCOMPARE(set.value(QStringLiteral("NUANCEINSTALLDIR")), property);
        }
    }

    // The user's own registration comes before the machine's.
    void userRegistrationFirst()
    {
        QVERIFY(WRegistryStore::writeString(WRegistryStore::LocalMachine, serverKey(), QString(),
                                            QStringLiteral("C:\\Machine\\Speech\\Components\\Common\\e.dll")));
        QVERIFY(WRegistryStore::writeString(WRegistryStore::CurrentUser, serverKey(), QString(),
                                            QStringLiteral("C:\\User\\Speech\\Components\\Common\\e.dll")));
        QString folder;
        CVoiceprep::FindNuanceDirectory([&folder](const QString&, const QString& value) { folder = value; });
        QCOMPARE(folder, QStringLiteral("c:\\user\\"));
    }

    // Goes through three states in turn: no key, a key without a default value, and a default
    // value that is the number 7. The flag is never reset, so the last check covers both later
    // calls.
    void unregisteredClassSetsNothing()
    {
        bool called = false;
        QCOMPARE(CVoiceprep::FindNuanceDirectory([&called](const QString&, const QString&) { called = true; }), 0u);
        QVERIFY(!called);
        // A registration without its default value, or with a number there.
        QVERIFY(WRegistryStore::createKey(WRegistryStore::LocalMachine, serverKey()));
        QCOMPARE(CVoiceprep::FindNuanceDirectory([&called](const QString&, const QString&) { called = true; }), 0u);
        QVERIFY(WRegistryStore::writeDword(WRegistryStore::LocalMachine, serverKey(), QString(), 7));
        QCOMPARE(CVoiceprep::FindNuanceDirectory([&called](const QString&, const QString&) { called = true; }), 0u);
        QVERIFY(!called);
    }
};

PARLANCE_TEST(tst_Voiceprep)
#include "tst_Voiceprep.moc"
