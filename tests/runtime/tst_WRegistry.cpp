/*
 * Checks how WRegistry reads and writes per-user integers and strings, and what it does when a
 * value is missing or has another type. init() points the environment variable for the user's
 * configuration at a new temporary folder before a case runs, and cleanup() puts the old setting
 * back. The cases write through WRegistry and often look at the result through WRegistryStore, the
 * layer below, so that a mistake made alike in reading and writing does not cancel itself out.
 */
#include "WTestRegistry.h"

#include "WRegistry.h"
#include "WRegistryStore.h"

#include <QTemporaryDir>
#include <QTest>

// Every case works on a fresh per-user hive in a temporary folder.
class tst_WRegistry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyPathIsBelowMakersBranch();
    void intRoundTrip_data();
    void intRoundTrip();
    void missingIntDefault_data();
    void missingIntDefault();
    void stringRoundTrip_data();
    void stringRoundTrip();
    void missingStringDefault_data();
    void missingStringDefault();
    void valueOfOtherTypeIsNotOverwritten();
    void subKeysAreSeparate();

private:
    // Short name for the hive that the direct WRegistryStore calls look into.
    static const WRegistryStore::Hive User = WRegistryStore::CurrentUser;
    // Created by init() and deleted by cleanup(). Its destructor removes the folder with
    // everything the case wrote.
    QTemporaryDir* m_dir = nullptr;
    // The variable's value from before the case. Empty stands for "not set", and cleanup() then
    // removes the variable.
    QByteArray m_oldEnv;
};

// Qt Test calls this before each test function and, where there is a table, before each row, so no
// row sees values that another one stored.
void tst_WRegistry::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_oldEnv = qgetenv("PARLANCE_USER_CONFIG_DIR");
    qputenv("PARLANCE_USER_CONFIG_DIR", m_dir->path().toLocal8Bit());
}

void tst_WRegistry::cleanup()
{
    // The environment is put back before the folder is deleted, so the variable does not name a
    // folder that is already gone.
    if (m_oldEnv.isEmpty())
        qunsetenv("PARLANCE_USER_CONFIG_DIR");
    else
        qputenv("PARLANCE_USER_CONFIG_DIR", m_oldEnv);
    delete m_dir;
    m_dir = nullptr;
}

// A sub-key given by the caller is appended to a fixed branch. Reading the value back through the
// full path shows that writing uses the same branch as userKeyPath().
void tst_WRegistry::keyPathIsBelowMakersBranch()
{
    QCOMPARE(WRegistry::userKeyPath(QStringLiteral("Options\\Speech")),
             QStringLiteral("Software\\Pellix\\Vantrel\\Options\\Speech"));
    WRegistry reg;
    reg.setUserRegistryInt(QStringLiteral("Options"), QStringLiteral("Size"), 3);
    quint32 v = 0;
    QVERIFY(WRegistryStore::readDword(User, QStringLiteral("Software\\Pellix\\Vantrel\\Options"),
                                      QStringLiteral("Size"), &v));
    QCOMPARE(v, 3u);
}

void tst_WRegistry::intRoundTrip_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("positive") << 4711;
    // The store holds an unsigned 32-bit number, so -2 is kept as 4294967294 and has to come back
    // as -2.
    QTest::newRow("negative") << -2;
    QTest::newRow("max") << std::numeric_limits<int>::max();
    QTest::newRow("min") << std::numeric_limits<int>::min();
}

// The default 99 is not among the rows. If the value were not found, 99 would come back and the
// comparison would fail instead of passing by chance.
void tst_WRegistry::intRoundTrip()
{
    QFETCH(int, value);
    WRegistry reg;
    reg.setUserRegistryInt(QStringLiteral("Numbers"), QStringLiteral("n"), value);
    QCOMPARE(WRegistryStore::valueType(User, WRegistry::userKeyPath(QStringLiteral("Numbers")), QStringLiteral("n")),
             WRegistryStore::Dword);
    QCOMPARE(reg.getUserRegistryInt(QStringLiteral("Numbers"), QStringLiteral("n"), 99, true), value);
}

// Both ways of missing are covered: the whole key is absent, or the key exists without the value.
void tst_WRegistry::missingIntDefault_data()
{
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<bool>("writeDefault");
    QTest::newRow("missing key, write") << false << true;
    QTest::newRow("missing key, no write") << false << false;
    QTest::newRow("missing value, write") << true << true;
    QTest::newRow("missing value, no write") << true << false;
}

void tst_WRegistry::missingIntDefault()
{
    QFETCH(bool, keyExists);
    QFETCH(bool, writeDefault);
    WRegistry reg;
    const QString sub = QStringLiteral("Defaults\\Ints");
    // Writing another value creates the key while "count" stays missing.
    if (keyExists)
        reg.setUserRegistryInt(sub, QStringLiteral("other"), 1);
    QCOMPARE(reg.getUserRegistryInt(sub, QStringLiteral("count"), 7, writeDefault), 7);
    quint32 stored = 0;
    const bool present = WRegistryStore::readDword(User, WRegistry::userKeyPath(sub), QStringLiteral("count"), &stored);
    // The default is stored exactly when the caller asked for it. In the row without a key, the
    // key has to be created along the way.
    QCOMPARE(present, writeDefault);
    if (present)
        QCOMPARE(stored, 7u);
    // Once written, the stored value wins over another default.
    if (writeDefault)
        QCOMPARE(reg.getUserRegistryInt(sub, QStringLiteral("count"), 8, true), 7);
}

void tst_WRegistry::stringRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    // A stored empty string is a value like any other: the read must return it and not fall back
    // to "dflt".
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("C:\\Pictures");
    // A stored value is returned as it is. Compare missingStringDefault(), where a default loses
    // its trailing backslash.
    QTest::newRow("trailing backslash kept") << QStringLiteral("C:\\Pictures\\");
    QTest::newRow("non-ASCII") << QStringLiteral("Bilder/Ærø/ψ");
    // Longer than a fixed 256-byte buffer would hold.
    QTest::newRow("long") << QString(300, QLatin1Char('p'));
}

void tst_WRegistry::stringRoundTrip()
{
    QFETCH(QString, value);
    WRegistry reg;
    reg.setUserRegistryString(QStringLiteral("Paths"), QStringLiteral("root"), value);
    QCOMPARE(WRegistryStore::valueType(User, WRegistry::userKeyPath(QStringLiteral("Paths")), QStringLiteral("root")),
             WRegistryStore::String);
    QCOMPARE(reg.getUserRegistryString(QStringLiteral("Paths"), QStringLiteral("root"), QStringLiteral("dflt"), true),
             value);
}

// The returned text can differ from the default passed in: a trailing backslash is taken off, so
// "D:\Res\" is returned as "D:\Res" whether or not it is written.
void tst_WRegistry::missingStringDefault_data()
{
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<bool>("writeDefault");
    QTest::addColumn<QString>("returned");
    QTest::newRow("backslash, write") << QStringLiteral("D:\\Res\\") << true << QStringLiteral("D:\\Res");
    QTest::newRow("backslash, no write") << QStringLiteral("D:\\Res\\") << false << QStringLiteral("D:\\Res");
    QTest::newRow("plain, write") << QStringLiteral("abc") << true << QStringLiteral("abc");
    QTest::newRow("empty, write") << QString() << true << QString();
}

void tst_WRegistry::missingStringDefault()
{
    QFETCH(QString, defaultValue);
    QFETCH(bool, writeDefault);
    QFETCH(QString, returned);
    WRegistry reg;
    QCOMPARE(reg.getUserRegistryString(QStringLiteral("Missing"), QStringLiteral("dir"), defaultValue, writeDefault),
             returned);
    QString stored;
    const bool present = WRegistryStore::readString(User, WRegistry::userKeyPath(QStringLiteral("Missing")),
                                                    QStringLiteral("dir"), &stored);
    QCOMPARE(present, writeDefault);
    if (present) {
        // The default is written as given, backslash included, and read back unchanged.
        QCOMPARE(stored, defaultValue);
        // The first call returned "D:\Res", yet this one returns "D:\Res\", because the stripping
        // applies to a default being returned and not to a stored value. The other default "x"
        // would show if nothing had been found.
        QCOMPARE(reg.getUserRegistryString(QStringLiteral("Missing"), QStringLiteral("dir"), QStringLiteral("x"), true),
                 defaultValue);
    }
}

// A value of the wrong type counts as missing for the result but not for writing: the default is
// returned, and what is stored stays even though writing was requested.
void tst_WRegistry::valueOfOtherTypeIsNotOverwritten()
{
    WRegistry reg;
    reg.setUserRegistryString(QStringLiteral("Mixed"), QStringLiteral("v"), QStringLiteral("keep me"));
    QCOMPARE(reg.getUserRegistryInt(QStringLiteral("Mixed"), QStringLiteral("v"), 5, true), 5);
    QString s;
    QVERIFY(WRegistryStore::readString(User, WRegistry::userKeyPath(QStringLiteral("Mixed")), QStringLiteral("v"), &s));
    QCOMPARE(s, QStringLiteral("keep me"));

    reg.setUserRegistryInt(QStringLiteral("Mixed"), QStringLiteral("n"), 12);
    QCOMPARE(reg.getUserRegistryString(QStringLiteral("Mixed"), QStringLiteral("n"), QStringLiteral("d"), true),
             QStringLiteral("d"));
    // 12 is still there as a number, so the string read before did not replace it with "d".
    QCOMPARE(reg.getUserRegistryInt(QStringLiteral("Mixed"), QStringLiteral("n"), 0, false), 12);
}

// The same value name is used in a key and in its sub-key, and neither write may reach the other.
void tst_WRegistry::subKeysAreSeparate()
{
    WRegistry reg;
    reg.setUserRegistryInt(QStringLiteral("A"), QStringLiteral("x"), 1);
    reg.setUserRegistryInt(QStringLiteral("A\\B"), QStringLiteral("x"), 2);
    QCOMPARE(reg.getUserRegistryInt(QStringLiteral("A"), QStringLiteral("x"), 0, false), 1);
    QCOMPARE(reg.getUserRegistryInt(QStringLiteral("A\\B"), QStringLiteral("x"), 0, false), 2);
    // "B" exists only below "A". Asked for at the top it is missing, so the default 0 comes back.
    QCOMPARE(reg.getUserRegistryInt(QStringLiteral("B"), QStringLiteral("x"), 0, false), 0);
}

PARLANCE_TEST(tst_WRegistry)
#include "tst_WRegistry.moc"
