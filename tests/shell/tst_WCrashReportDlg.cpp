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

PARLANCE_TEST(tst_WCrashReportDlg)
#include "tst_WCrashReportDlg.moc"
