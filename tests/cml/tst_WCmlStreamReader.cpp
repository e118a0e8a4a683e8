#include "WTestRegistry.h"
#include <QTest>

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCP.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"
#include "WCmlTestFixture.h"

#include <QSize>
#include <QUrl>
#include <QUuid>

using namespace WCmlTestFixture;

// The direct reader and writer of the CML stream form against Qt's own data
// stream, which other programs use: the same bytes out, and the same values,
// status and position back, whole, cut short at every byte, or damaged.
class tst_WCmlStreamReader : public QObject
{
    Q_OBJECT
private slots:
    void valuesAreWrittenAndReadAsQtDoes();
    void damagedValuesReadAsQtReadsThem_data();
    void damagedValuesReadAsQtReadsThem();
    void documentsAreWrittenAndReadAsQtDoes();
    void hostileDocumentsReadAsQtReadsThem_data();
    void hostileDocumentsReadAsQtReadsThem();
    void readDocumentsHashAsTheirOriginals();
};

namespace {

constexpr int kVersion = QDataStream::Qt_6_4;

// What a value holds before it is read: Qt leaves some values as they were
// when the data runs out, and a default would hide a difference.
template <class T>
T before()
{
    return T();
}
template <>
QUuid before<QUuid>()
{
    return QUuid(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"));
}
template <>
QString before<QString>()
{
    return QStringLiteral("old");
}
template <>
QSize before<QSize>()
{
    return QSize(7, 8);
}

// Null and empty are different values on the wire.
template <class T>
QString shown(const T &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kVersion);
    out << value;
    return QString::fromLatin1(bytes.toHex());
}

template <class T>
QByteArray qtBytes(const T &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kVersion);
    out << value;
    return bytes;
}

// Reads data with both readers; false (with a message) where they differ.
template <class T>
bool readsAlike(const QByteArray &data, QString *difference)
{
    QDataStream qt(data);
    qt.setVersion(kVersion);
    T fromQt = before<T>();
    qt >> fromQt;
    WCmlStreamReader direct(data.constData(), data.size());
    T fromDirect = before<T>();
    direct >> fromDirect;
    if (shown(fromDirect) != shown(fromQt))
        *difference = QStringLiteral("value %1, Qt %2").arg(shown(fromDirect), shown(fromQt));
    else if (direct.status() != qt.status())
        *difference = QStringLiteral("status %1, Qt %2").arg(direct.status()).arg(qt.status());
    else if (direct.position() != qt.device()->pos())
        *difference = QStringLiteral("position %1, Qt %2").arg(direct.position()).arg(qt.device()->pos());
    else
        return true;
    return false;
}

template <class T>
void checkValue(const T &value)
{
    const QByteArray expected = qtBytes(value);
    QByteArray written;
    WCmlStreamWriter writer(&written);
    writer << value;
    writer.finish();
    QCOMPARE(written.toHex(), expected.toHex());
    // Whole, and cut short at every byte.
    for (int cut = expected.size(); cut >= 0; --cut) {
        QString difference;
        QVERIFY2(readsAlike<T>(expected.left(cut), &difference),
                 qPrintable(QStringLiteral("%1 cut to %2 bytes: %3").arg(shown(value)).arg(cut).arg(difference)));
    }
}

QByteArray documentBytes(const WCml &cml)
{
    return qtBytes(cml);
}

} // namespace

void tst_WCmlStreamReader::valuesAreWrittenAndReadAsQtDoes()
{
    for (bool b : { false, true })
        checkValue(b);
    for (qint32 i : { 0, 1, -1, 0x12345678, qint32(0x80000000) })
        checkValue(i);
    for (quint32 u : { 0u, 7u, 0xffffffffu })
        checkValue(u);
    // null, empty, Latin-1, beyond Latin-1, a pair of surrogates
    for (const QString &s : { QString(), QString(QLatin1String("")), QStringLiteral("cat"),
                              QStringLiteral("h\u00e9llo \u2713"), QString::fromUtf8("\xf0\x9f\x90\x88") })
        checkValue(s);
    for (const QByteArray &a : { QByteArray(), QByteArray(""), QByteArray("\x00\xff", 2) })
        checkValue(a);
    for (const QUuid &id : { QUuid(), QUuid(QStringLiteral("{f0e1d2c3-b4a5-9687-7869-5a4b3c2d1e0f}")) })
        checkValue(id);
    for (const QUrl &url : { QUrl(), QUrl(QStringLiteral("pics/dog.png")), QUrl(QStringLiteral("http://example.org/a b?x=\u00e9")),
                             QUrl(QStringLiteral("http://[bad")) })
        checkValue(url);
    for (const QSize &size : { QSize(), QSize(40, 30), QSize(0, -5) })
        checkValue(size);
}

void tst_WCmlStreamReader::damagedValuesReadAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("odd string length") << QByteArray::fromHex("00000003004100");
    QTest::newRow("length beyond the data") << QByteArray::fromHex("7ffffff00041");
    QTest::newRow("length of the null marker minus one") << QByteArray::fromHex("fffffffe0041");
    QTest::newRow("zero length then more") << QByteArray::fromHex("0000000000410042");
    QTest::newRow("one byte") << QByteArray::fromHex("01");
}

void tst_WCmlStreamReader::damagedValuesReadAsQtReadsThem()
{
    QFETCH(QByteArray, data);
    QString difference;
    QVERIFY2(readsAlike<QString>(data, &difference), qPrintable(QStringLiteral("text: ") + difference));
    QVERIFY2(readsAlike<QByteArray>(data, &difference), qPrintable(QStringLiteral("bytes: ") + difference));
    QVERIFY2(readsAlike<QUrl>(data, &difference), qPrintable(QStringLiteral("address: ") + difference));
    QVERIFY2(readsAlike<QUuid>(data, &difference), qPrintable(QStringLiteral("id: ") + difference));
    QVERIFY2(readsAlike<QSize>(data, &difference), qPrintable(QStringLiteral("size: ") + difference));
    QVERIFY2(readsAlike<bool>(data, &difference), qPrintable(QStringLiteral("flag: ") + difference));
}

void tst_WCmlStreamReader::documentsAreWrittenAndReadAsQtDoes()
{
    const WCml original = richDocument();
    const QByteArray expected = documentBytes(original);
    QByteArray written;
    WCmlStreamWriter writer(&written);
    writer << original;
    writer.finish();
    QCOMPARE(written.toHex(), expected.toHex());
    // Cut short at every byte: the same document, status and position.
    for (int cut = expected.size(); cut >= 0; --cut) {
        QString difference;
        QVERIFY2(readsAlike<WCml>(expected.left(cut), &difference),
                 qPrintable(QStringLiteral("cut to %1 bytes: %2").arg(cut).arg(difference)));
    }
}

void tst_WCmlStreamReader::hostileDocumentsReadAsQtReadsThem_data()
{
    QTest::addColumn<QByteArray>("data");
    // flags, null title, form count, image map count, then the body count
    QTest::newRow("huge body count") << QByteArray::fromHex("0101ffffffff0000000000000000" "7fffffff");
    QTest::newRow("huge form count") << QByteArray::fromHex("0101ffffffff" "ffffffff");
    QTest::newRow("huge sentence count") << QByteArray::fromHex("0101ffffffff0000000000000000" "00000001" "02000000" "fffffff0");
    // one word whose concept code announces a huge tag list
    QTest::newRow("huge tag count") << QByteArray::fromHex("0101ffffffff0000000000000000" "00000001" "02000000" "00000001"
                                                           "00000001" "05000000" "ffffffff" "00" "00" "00000001"
                                                           "ffffffff" "ffffffff" "ffffff00");
    // a paragraph of an unknown language, then an unknown body element
    QTest::newRow("unknown language") << QByteArray::fromHex("0101ffffffff0000000000000000" "00000002" "02000000"
                                                             "00000000" "ff000000" "00000000" "63000000");
    // Alternative lists nested far deeper than any real document.
    WCmlAltList *innermost = altList({ { QStringLiteral("x") } });
    for (int i = 0; i < 400; ++i) {
        WCmlAltList *outer = new WCmlAltList;
        WCmlCAlt *alt = new WCmlCAlt;
        alt->elements().append(innermost);
        outer->alternatives().appendPointer(alt);
        innermost = outer;
    }
    WCml nested;
    WCmlCP *cp = new WCmlCP;
    WCmlCS *cs = new WCmlCS;
    cs->elements().append(innermost);
    cp->sentences().appendPointer(cs);
    nested.body().elements().append(cp);
    QTest::newRow("nested too deep") << documentBytes(nested);
}

void tst_WCmlStreamReader::hostileDocumentsReadAsQtReadsThem()
{
    QFETCH(QByteArray, data);
    QString difference;
    QVERIFY2(readsAlike<WCml>(data, &difference), qPrintable(difference));
}

// A document read by either reader hashes as its original does (the tree
// diff of the editor compares these), also when read into a document that
// held another and had its hashes computed, and a change after the reading
// reaches the hashes as in any document.
void tst_WCmlStreamReader::readDocumentsHashAsTheirOriginals()
{
    auto firstWord = [](WCml &cml) {
        auto *cp = static_cast<WCmlCP *>(cml.body().elements().at(0));
        return static_cast<WCmlCMap *>(cp->sentences().pointerAt(0)->elements().at(0));
    };
    for (const WCml &original : { richDocument(), document({ QStringLiteral("The cat sat|on the mat"), QStringLiteral("Bye") }) }) {
        const QByteArray bytes = documentBytes(original);
        WCml direct;
        WCmlStreamReader reader(bytes.constData(), bytes.size());
        reader >> direct;
        WCml viaQt;
        QDataStream in(bytes);
        in.setVersion(kVersion);
        in >> viaQt;
        QCOMPARE(reader.status(), QDataStream::Ok);
        for (bool ignorePreferred : { false, true }) {
            const quint32 expected = original.subtreeHash(ignorePreferred).value();
            QCOMPARE(direct.subtreeHash(ignorePreferred).value(), expected);
            QCOMPARE(viaQt.subtreeHash(ignorePreferred).value(), expected);
        }
        // A document read into one that held another: nothing of the old one
        // stays in the hashes.
        WCml reused = document({ QStringLiteral("Something else entirely") });
        reused.subtreeHash(false);
        WCmlStreamReader again(bytes.constData(), bytes.size());
        again >> reused;
        QCOMPARE(reused.subtreeHash(false).value(), original.subtreeHash(false).value());

        WCml changed = original;
        firstWord(changed)->setText(QStringLiteral("Changed"));
        firstWord(direct)->setText(QStringLiteral("Changed"));
        QVERIFY(changed.subtreeHash(false).value() != original.subtreeHash(false).value());
        QCOMPARE(direct.subtreeHash(false).value(), changed.subtreeHash(false).value());
    }
}

PARLANCE_TEST(tst_WCmlStreamReader)
#include "tst_WCmlStreamReader.moc"
