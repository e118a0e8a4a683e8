/*
 * The dialog is built straight from a report string and its child widgets are found by object
 * name, so those names are part of what is tested. The address it sends to comes from the
 * application's shared settings, so a test that depends on it first creates a ReportAddress, which
 * has the value in place before the dialog is built and puts the old one back after the dialog is
 * gone. Sending is checked against a loopback HTTP server and saving against a temporary folder.
 * The nested fault is played out by a timer that closes the second dialog from inside its own
 * event loop.
 */
#include "WTestRegistry.h"

#include "WBridgeException.h"
#include "WCrashReportDlg.h"
#include "WLoopbackHttpServer.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// The crash-report address of the settings for the life of the object.
class ReportAddress
{
public:
    explicit ReportAddress(const QString& address)
    {
        WXmlSettings& settings = parlancore::pcl->settings();
        // Values are read and written below the current key of the shared settings object. The key
        // is therefore switched first and put back at the end, or later users of the object would
        // find themselves below the wrong key.
        const QString previous = settings.setKey(QString::fromLatin1(WCrashReportDlg::SERVER_SETTINGS_KEY));
        // This has to come before the write, which replaces the value that the destructor needs.
        m_before = settings.readValue(QString::fromLatin1(WCrashReportDlg::SERVER_SETTINGS_VALUE));
        settings.writeLocalValue(QString::fromLatin1(WCrashReportDlg::SERVER_SETTINGS_VALUE), address);
        settings.setKey(previous);
    }
    // A failed QVERIFY returns from the test at once, but this destructor still runs, so no test
    // leaves its address behind for the next one.
    ~ReportAddress()
    {
        WXmlSettings& settings = parlancore::pcl->settings();
        const QString previous = settings.setKey(QString::fromLatin1(WCrashReportDlg::SERVER_SETTINGS_KEY));
        settings.writeLocalValue(QString::fromLatin1(WCrashReportDlg::SERVER_SETTINGS_VALUE), m_before);
        settings.setKey(previous);
    }

private:
    QString m_before;
};
} // namespace

// The crash report: it names the program, stays on top, is sent where the
// settings say (and says plainly when no address is set), is saved with CR
// LF line ends, and a second fault inside it is reported in its turn.
class tst_WCrashReportDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesTheProgramAndStaysOnTop();
    void withoutAnAddressNothingIsSentAndTheUserIsTold_data();
    void withoutAnAddressNothingIsSentAndTheUserIsTold();
    void sendsTheReportWhereTheSettingsSay();
    void savesAllOrNothing();
    void savesWithCrLfLineEnds_data();
    void savesWithCrLfLineEnds();
    void aFaultInsideTheReportIsReportedInItsTurn();
};

// A skip here skips the whole class. The test functions and ReportAddress use the application
// object without a null check, so they rely on this one.
void tst_WCrashReportDlg::initTestCase()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        QSKIP("Needs the application object and its settings.");
}

void tst_WCrashReportDlg::namesTheProgramAndStaysOnTop()
{
    // With no address the dialog sends nothing while its texts and buttons are examined.
    const ReportAddress none{QString()};
    const QString report = QStringLiteral("Exception in WParagraph::layout\nstack: a > b > c");
    WCrashReportDlg dialog(report);
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!dialog.parentWidget());
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("errorLabel"));
    QVERIFY(label);
    // The placeholder must be gone from the label, and the next check makes sure that the module
    // name has taken its place.
    QVERIFY2(!label->text().contains(QStringLiteral("%MODULENAME%")), qPrintable(label->text()));
    QVERIFY2(label->text().contains(parlancore::pcl->moduleName() + QStringLiteral(" has encountered a serious error")),
             qPrintable(label->text()));
    auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("errorText"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), report);
    QVERIFY(text->isReadOnly());
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("closeBtn"));
    QVERIFY(close && close->isDefault());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("saveBtn")));
}

// Blanks count as no address, and so does a bare file name, which gives no host to connect to.
void tst_WCrashReportDlg::withoutAnAddressNothingIsSentAndTheUserIsTold_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("none set") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("no host") << QStringLiteral("crash.php");
}

void tst_WCrashReportDlg::withoutAnAddressNothingIsSentAndTheUserIsTold()
{
    QFETCH(QString, address);
    const ReportAddress set(address);
    WCrashReportDlg dialog(QStringLiteral("report"));
    QVERIFY(dialog.reportUrl().isEmpty());
    QVERIFY(!dialog.sending());
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("sendNote"));
    QVERIFY(note);
    // The dialog is never shown, so isVisible() would be false for its children in any case.
    // isHidden() tells whether the note itself is hidden.
    QVERIFY(!note->isHidden());
    QVERIFY2(note->text().contains(QStringLiteral("not been sent")), qPrintable(note->text()));
    QVERIFY2(note->text().contains(QStringLiteral("no address")), qPrintable(note->text()));
}

// Building the dialog is enough to start the sending; it is neither shown nor run. The QTRY checks
// turn the event loop so that the request can reach the server.
void tst_WCrashReportDlg::sendsTheReportWhereTheSettingsSay()
{
    WLoopbackHttpServer server;
    QVERIFY(server.listen());
    // The answer is set before the dialog exists, so it is ready whenever the request arrives.
    server.setAnswer(200, "ok");
    const ReportAddress set(server.url(QStringLiteral("/reports/")).toString());
    // The last letter is two bytes in UTF-8, C3 A9, but one byte, E9, in Latin-1, so a body in the
    // wrong encoding would not match.
    const QString report = QString::fromUtf8("Exception in X\ncaf\xc3\xa9");
    WCrashReportDlg dialog(report);
    // The setting names a folder, and the dialog adds the script's name: "/reports/" becomes
    // "/reports/crash.php".
    QCOMPARE(dialog.reportUrl().path(), QStringLiteral("/reports/crash.php"));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("sendNote"))->isHidden());
    // The count is awaited first because constFirst() needs a list that is not empty.
    QTRY_COMPARE(server.requestCount(), 1);
    const WLoopbackHttpServer::Request request = server.requests().constFirst();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/reports/crash.php"));
    // The body is exactly the Base64 text of the report's UTF-8 bytes.
    const QByteArray body = report.toUtf8().toBase64();
    QCOMPARE(request.body, body);
    // Header names may come in any case, so the block is lowered and the expected texts are
    // written in lower case.
    const QByteArray headers = request.headers.toLower();
    QVERIFY2(headers.contains("content-type: application/x-base64-encoded-utf8-junk"), headers.constData());
    QVERIFY2(headers.contains("content-length: " + QByteArray::number(body.size())), headers.constData());
    // The server has the request before the dialog has handled the answer, so the end of sending
    // is awaited separately.
    QTRY_VERIFY(!dialog.sending());
}

void tst_WCrashReportDlg::savesAllOrNothing()
{
    QTemporaryDir dir;
    WCrashReportDlg dialog(QStringLiteral("report text"));
    const QString path = dir.filePath(QStringLiteral("crash_report.txt"));
    QVERIFY(dialog.saveReport(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("report text"));
    // The folder does not exist, so the save must return false and leave a reason in lastError().
    QVERIFY(!dialog.saveReport(dir.filePath(QStringLiteral("missing/folder/report.txt"))));
    QVERIFY(!dialog.lastError().isEmpty());
}

// The saved report has CR LF line ends, read back as the report apart from
// them, whatever line ends the report came with.
void tst_WCrashReportDlg::savesWithCrLfLineEnds_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("one line") << "report text" << QByteArray("report text");
    QTest::newRow("lines") << "Exception in X\nstack: a > b\n" << QByteArray("Exception in X\r\nstack: a > b\r\n");
    // Replacing each LF without looking at what precedes it would turn this into "a\r\r\nb".
    QTest::newRow("CR LF already") << "a\r\nb" << QByteArray("a\r\nb");
    QTest::newRow("not ASCII") << QString::fromUtf8("caf\xc3\xa9\nna\xc3\xafve")
                               << QByteArray("caf\xc3\xa9\r\nna\xc3\xafve");
}

void tst_WCrashReportDlg::savesWithCrLfLineEnds()
{
    QFETCH(QString, report);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    WCrashReportDlg dialog(report);
    const QString path = dir.filePath(QStringLiteral("crash_report.txt"));
    QVERIFY(dialog.saveReport(path));
    QFile file(path);
    // The file is opened without QIODevice::Text, which would turn CR LF into LF on reading and
    // hide what is tested.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

namespace {
// A report whose event loop meets a library fault on its first run, as a
// slot that throws while the report is up does.
class FaultingReport : public WCrashReportDlg
{
public:
    using WCrashReportDlg::WCrashReportDlg;
    int exec() override
    {
        // The count goes up before the throw, so the second call finds 2 and returns normally, as
        // if the user had closed the report.
        ++runs;
        if (runs == 1)
            throw WBridgeException(WBridgeException::NotFound, {QStringLiteral("the second fault")});
        return QDialog::Accepted;
    }
    int runs = 0;
};
} // namespace

// A fault while the report is up: a second report shows its information;
// when it is closed the first runs again, and the program goes on.
void tst_WCrashReportDlg::aFaultInsideTheReportIsReportedInItsTurn()
{
    const ReportAddress none{QString()};
    FaultingReport first(QStringLiteral("the first fault"));
    QStringList seen;
    QTimer poll;
    poll.setInterval(20);
    // execSafely() does not return while the second report is open, so only something running in
    // that report's own event loop can close it. The first report never becomes the modal widget,
    // because its exec() is replaced.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto* shown = qobject_cast<WCrashReportDlg*>(QApplication::activeModalWidget())) {
            seen << shown->reportText();
            shown->accept();
        }
    });
    poll.start();
    QCOMPARE(first.execSafely(), int(QDialog::Accepted));
    poll.stop();
    // One run threw, and one followed after the second report was closed.
    QCOMPARE(first.runs, 2);
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.at(0).contains(QStringLiteral("the second fault")), qPrintable(seen.at(0)));
}

PARLANCE_TEST(tst_WCrashReportDlg)
#include "tst_WCrashReportDlg.moc"
