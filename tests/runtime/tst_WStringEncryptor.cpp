/*
 * Checks the scrambling of strings by WStringEncryptor. encryptString() adds to each UTF-16 unit
 * an amount taken from the key unit at the same position, starting the key again when it runs out,
 * and decryptString() subtracts it; both wrap at 65536. The static forms take the key as an
 * argument, while the instance forms use the key set on the object. fixedKey() supplies a key from
 * the settings, with DEFAULT_KEY as the fallback.
 */
#include "WTestRegistry.h"

#include "WStringEncryptor.h"
#include "WXmlSettings.h"

#include <QTemporaryDir>
#include <QTest>

class tst_WStringEncryptor : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void shiftPerUnit_data();
    void shiftPerUnit();
    void keyRepeatsEveryKeyLength();
    void instanceUsesMemberKey();
    void emptyKeyLeavesTextAlone();
    void fixedKeyIsTwentyPrintableCharacters();
    void fixedKeyComesFromSettings();
};

void tst_WStringEncryptor::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    const QString key = QString::fromLatin1(WStringEncryptor::DEFAULT_KEY);
    QTest::newRow("empty") << QString() << key;
    QTest::newRow("password") << QStringLiteral("s3cret Pa55word!") << key;
    QTest::newRow("longer than key") << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789") << key;
    QTest::newRow("non-ASCII") << QStringLiteral("pässwörd ÆØÅ ελληνικά") << key;
    // Units near the top wrap past 65535 when scrambled.
    QTest::newRow("wraps past 65535") << QString(QVector<QChar>{QChar(0xFFFF), QChar(0xFFF0), QChar(0xFFC0)}.constData(), 3)
                                      << QStringLiteral("~~~");
    // '~' is 126 and shifts by 63. Decrypting first takes unit 0 to 0 - 63, which wraps to 65473,
    // and encrypting brings it back to 0. The length 3 is given because the text starts with a
    // zero unit.
    QTest::newRow("low units wrap below 0") << QString(QVector<QChar>{QChar(0), QChar(1), QChar(0x10)}.constData(), 3)
                                            << QStringLiteral("~~~");
}

// The length never changes, since one unit becomes one unit. The result may hold units that are
// not valid characters, so it is compared as units and not as readable text.
void tst_WStringEncryptor::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    const QString scrambled = WStringEncryptor::encryptString(text, key);
    QCOMPARE(scrambled.size(), text.size());
    // The keys in the table have units from 33 to 126, which shift by 17 to 63 and never by 0, so
    // a non-empty text has to change.
    if (!text.isEmpty())
        QVERIFY(scrambled != text);
    QCOMPARE(WStringEncryptor::decryptString(scrambled, key), text);
    // The other direction round-trips too.
    QCOMPARE(WStringEncryptor::encryptString(WStringEncryptor::decryptString(text, key), key), text);
}

void tst_WStringEncryptor::shiftPerUnit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // ' ' (32) shifts by 16, '!' (33) by 17: half rounded up.
    QTest::newRow("even key unit") << QStringLiteral("A") << QStringLiteral(" ") << QString(QChar(65 + 16));
    QTest::newRow("odd key unit") << QStringLiteral("A") << QStringLiteral("!") << QString(QChar(65 + 17));
    // Only the first two key units matter here: 65 + 16 = 81 and 65 + 17 = 82. The rest of the key
    // has no influence.
    QTest::newRow("key longer than text uses its start")
        << QStringLiteral("AA") << QStringLiteral(" !zzzz") << QString(QVector<QChar>{QChar(81), QChar(82)}.constData(), 2);
    // 65535 + 17 = 65552, and taking off 65536 leaves 16.
    QTest::newRow("wrap") << QString(QChar(0xFFFF)) << QStringLiteral("!") << QString(QChar(16));
}

void tst_WStringEncryptor::shiftPerUnit()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(WStringEncryptor::encryptString(text, key), expected);
    QCOMPARE(WStringEncryptor::decryptString(expected, key), text);
}

// With a key of 20 units the text has 43, so the key is used twice in full and then for three more
// units.
void tst_WStringEncryptor::keyRepeatsEveryKeyLength()
{
    const QString key = QString::fromLatin1(WStringEncryptor::DEFAULT_KEY);
    const QString text = QString(key.size() * 2 + 3, QLatin1Char('x'));
    const QString scrambled = WStringEncryptor::encryptString(text, key);
    for (int i = 0; i < text.size(); ++i) {
        // The expected shift is worked out here independently: (unit + 1) / 2 in whole numbers
        // rounds a half up, so 33 gives 17.
        const int shift = (key.at(i % key.size()).unicode() + 1) / 2;
        QCOMPARE(int(scrambled.at(i).unicode()), int('x') + shift);
        // The same letter one key length further on must look the same. The condition keeps the
        // second index inside the text.
        if (i + key.size() < text.size())
            QCOMPARE(scrambled.at(i), scrambled.at(i + key.size()));
    }
}

// A new object has no key until setKey() is called. After that its methods must give the same
// result as the static ones with that key.
void tst_WStringEncryptor::instanceUsesMemberKey()
{
    WStringEncryptor enc;
    QVERIFY(enc.key().isEmpty());
    enc.setKey(QStringLiteral("another key"));
    QCOMPARE(enc.key(), QStringLiteral("another key"));
    const QString text = QStringLiteral("hunter2");
    QCOMPARE(enc.encryptString(text), WStringEncryptor::encryptString(text, QStringLiteral("another key")));
    QCOMPARE(enc.decryptString(enc.encryptString(text)), text);
    // A value written with one key does not read back with another.
    QVERIFY(WStringEncryptor::decryptString(enc.encryptString(text), QStringLiteral("other")) != text);
}

// An empty key has no unit to take a shift from, and repeating it would mean a remainder by 0, so
// this case has to be handled apart and returns the text as it came.
void tst_WStringEncryptor::emptyKeyLeavesTextAlone()
{
    QCOMPARE(WStringEncryptor::encryptString(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    QCOMPARE(WStringEncryptor::decryptString(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
    WStringEncryptor enc;
    QCOMPARE(enc.encryptString(QStringLiteral("abc")), QStringLiteral("abc"));
}

void tst_WStringEncryptor::fixedKeyIsTwentyPrintableCharacters()
{
    const QString key = QString::fromLatin1(WStringEncryptor::DEFAULT_KEY);
    QCOMPARE(key.size(), 20);
    // The range leaves out the blank (0x20) as well as control and non-ASCII characters.
    for (QChar c : key)
        QVERIFY(c.unicode() >= 0x21 && c.unicode() <= 0x7E);
}

// The settings files lie in a new, empty folder, so the first read finds no key and must fall back
// to the built-in one.
void tst_WStringEncryptor::fixedKeyComesFromSettings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WXmlSettings settings(dir.filePath("local.xml"), dir.filePath("global.xml"), dir.filePath("common.xml"),
                          QStringLiteral("Quillpage"));
    QCOMPARE(WStringEncryptor::fixedKey(settings), QString::fromLatin1(WStringEncryptor::DEFAULT_KEY));
    settings.setKey(QStringLiteral("/network/proxysettings"));
    QVERIFY(settings.writeLocalValue(QStringLiteral("/system/scrambler/key"), QStringLiteral("site key")));
    QCOMPARE(WStringEncryptor::fixedKey(settings), QStringLiteral("site key"));
    // Reading the key leaves the caller's key prefix alone.
    QCOMPARE(settings.key(), QStringLiteral("/network/proxysettings"));
    // An empty entry counts like a missing one: the built-in key is used again, not an empty key
    // that would leave texts unscrambled.
    QVERIFY(settings.writeLocalValue(QStringLiteral("/system/scrambler/key"), QString()));
    QCOMPARE(WStringEncryptor::fixedKey(settings), QString::fromLatin1(WStringEncryptor::DEFAULT_KEY));
}

PARLANCE_TEST(tst_WStringEncryptor)
#include "tst_WStringEncryptor.moc"
