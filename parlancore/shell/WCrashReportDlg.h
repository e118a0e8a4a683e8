#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QPushButton;

// The report of a fault the program cannot go on from. It stays on top of
// every window, names the program, shows the report's text and lets the
// user save it as a text file ("crash_report.txt", CR LF line ends).
//
// The report is sent while the dialog is made, to the crash-report service
// whose address the settings hold ("/crashreports" "server", a base URL such
// as "http://reports.example.org"), through the proxy of
// "/network/proxysettings": a POST of "/crash.php" whose body is the Base64
// text of the report's UTF-8 bytes. With no address set nothing is sent, and
// the dialog says so in plain words. The upload's outcome is not shown.
class WCrashReportDlg : public QDialog
{
    Q_OBJECT
public:
    static const char* const SERVER_SETTINGS_KEY;   // "/crashreports"
    static const char* const SERVER_SETTINGS_VALUE; // "server"
    // How long closing the dialog waits for an upload still on its way.
    static const int CLOSE_WAIT_MSECS = 5000;

    explicit WCrashReportDlg(const QString& reportText, QWidget* parent = nullptr);
    ~WCrashReportDlg() override;

    QString reportText() const { return m_reportText; }
    QString lastError() const { return m_lastError; }
    // The address the report went to, empty when none is set.
    QUrl reportUrl() const { return m_url; }
    // Whether the upload is still on its way.
    bool sending() const;

    // Writes the report to a file, all or nothing.
    bool saveReport(const QString& fileName);

    // Runs the dialog. A library fault inside it brings a report of its own
    // (run the same way), and then this dialog again, instead of ending the
    // program.
    int execSafely();

public slots:
    // Asks for a file and writes the report there.
    void save();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Sends the report when an address is set; false when nothing was sent.
    bool sendReport();

    QString m_reportText;
    QString m_lastError;
    QUrl m_url;
    QPlainTextEdit* m_text = nullptr;
    QLabel* m_sendNote = nullptr;
    QNetworkAccessManager* m_client = nullptr;
    QPointer<QNetworkReply> m_reply;
};
