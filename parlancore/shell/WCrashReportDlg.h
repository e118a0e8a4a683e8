#pragma once
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// Shows a crash report's text, from which the user can save it (offered as
// "crash_report.txt") or send it.
//
// Start-up form: sending is not available in this version; it fails with a
// message and the report stays on screen to be saved.
class WCrashReportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit WCrashReportDlg(const QString& reportText, QWidget* parent = nullptr);
    ~WCrashReportDlg() override;

    QString reportText() const { return m_reportText; }
    QString lastError() const { return m_lastError; }

    // Writes the report to a file, all or nothing.
    bool saveReport(const QString& fileName);
    bool sendReport();

private slots:
    void saveClicked();
    void sendClicked();

private:
    QString m_reportText;
    QString m_lastError;
    QPlainTextEdit* m_text = nullptr;
};
