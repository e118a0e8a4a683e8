#include "WTestRegistry.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The linker library as an outside program uses it: loaded with dlopen,
// connected to a running bridge, and asked for settings, folders, files and
// symbol pictures; every operation before the object's own connection, or
// with a missing output, fails with its code.
class tst_BridgeLinker : public QObject
{
    Q_OBJECT

private slots:
    void operationsAnswerWithTheirCodes()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A bitmap of 100 x 50 (the host puts it where the library's
        // picture cache may read it).
        QDir(home.path()).mkpath(QStringLiteral("tmp"));
        QImage bitmap(100, 50, QImage::Format_RGB32);
        bitmap.fill(Qt::red);
        const QString picture = home.filePath(QStringLiteral("wide.png"));
        QVERIFY(bitmap.save(picture));

        QProcess bridge;
        bridge.setProcessEnvironment(env);
        bridge.start(QStringLiteral(PARLANCE_LINKWELL), {QStringLiteral("--persistent")});
        QVERIFY(bridge.waitForStarted(30000));
        QProcess host;
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(PARLANCE_LINKERHOST), {QStringLiteral(PARLANCE_LINKER), picture});
        const bool finished = host.waitForFinished(120000);
        bridge.terminate();
        bridge.waitForFinished(10000);
        QVERIFY(finished);
        QMap<QString, QString> values;
        for (const QString& line : QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0)
                values.insert(line.left(eq), line.mid(eq + 1).trimmed());
        }
        const QString notConnected = QString::number(0x80070006u);
        const QString invalid = QString::number(0x80070057u);
        QCOMPARE(values.value(QStringLiteral("readBeforeConnect")), notConnected + QStringLiteral(" (null)"));
        QCOMPARE(values.value(QStringLiteral("connect")), QStringLiteral("0"));
        // Another object in the same process is not connected by the first.
        QCOMPARE(values.value(QStringLiteral("secondNotConnected")), notConnected + QStringLiteral(" (null)"));
        QCOMPARE(values.value(QStringLiteral("write")), QStringLiteral("0"));
        // Written with backslashes, read with slashes: the name Colour in
        // the group Tests/Linker.
        QCOMPARE(values.value(QStringLiteral("readBack")), QStringLiteral("0 green"));
        QCOMPARE(values.value(QStringLiteral("readNoSlash")), QStringLiteral("0"));
        QCOMPARE(values.value(QStringLiteral("readNullOutput")), invalid + QStringLiteral(" (null)"));
        QVERIFY2(values.value(QStringLiteral("directory")).startsWith(QStringLiteral("0 /"))
                     && values.value(QStringLiteral("directory")).endsWith(QStringLiteral("Internal Data/")),
                 qPrintable(values.value(QStringLiteral("directory"))));
        QCOMPARE(values.value(QStringLiteral("directoryLowerCase")), QStringLiteral("1168 (null)"));
        QVERIFY2(values.value(QStringLiteral("file")).startsWith(QStringLiteral("0 /")), qPrintable(values.value(QStringLiteral("file"))));
        QCOMPARE(values.value(QStringLiteral("fileUnknown")), QStringLiteral("1168 (null)"));
        // Scaled to fit, keeping its shape, up as well as down.
        QCOMPARE(values.value(QStringLiteral("bitmap")), QStringLiteral("0 400x200 png"));
        QCOMPARE(values.value(QStringLiteral("bitmapSmall")), QStringLiteral("0 20x10"));
        // A path that names a file which is not there: the picture cannot
        // be loaded.
        QCOMPARE(values.value(QStringLiteral("missingPicture")), QStringLiteral("1168"));
        QCOMPARE(values.value(QStringLiteral("pngNullOutput")), invalid);
    }
};

PARLANCE_TEST(tst_BridgeLinker)
#include "tst_BridgeLinker.moc"
