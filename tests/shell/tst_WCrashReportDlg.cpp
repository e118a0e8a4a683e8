#include "WTestRegistry.h"

#include "WCrashReportDlg.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// The crash report: shown and saved at the user's request, never sent on
// its own.
class tst_WCrashReportDlg : public QObject
{
    Q_OBJECT
private slots:
    void showsTheReportAndSendsNothingByItself();
    void savesAllOrNothing();
    void savesWithCrLfLineEnds_data();
    void savesWithCrLfLineEnds();
};

void tst_WCrashReportDlg::showsTheReportAndSendsNothingByItself()
{
    const QString report = QStringLiteral("Exception in WParagraph::layout\nstack: a > b > c");
    WCrashReportDlg dialog(report);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* text = dialog.findChild<QPlainTextEdit*>();
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), report);
    QVERIFY(text->isReadOnly());
    // Showing it made no attempt to send: nothing failed, nothing is pending.
    QVERIFY(dialog.lastError().isEmpty());
    // Sending is only ever the user's own choice, and this version cannot.
    QVERIFY(!dialog.sendReport());
    QVERIFY(!dialog.lastError().isEmpty());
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
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

PARLANCE_TEST(tst_WCrashReportDlg)
#include "tst_WCrashReportDlg.moc"
