#include "WCrashReportDlg.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

WCrashReportDlg::WCrashReportDlg(const QString& reportText, QWidget* parent)
    : QDialog(parent), m_reportText(reportText)
{
    setWindowTitle(tr("Crash Report"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The program has met a problem it cannot recover from. The report below "
                                    "describes it; please save or send it."),
                                 this));
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    m_text->setPlainText(reportText);
    layout->addWidget(m_text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(tr("Save..."), QDialogButtonBox::ActionRole);
    QPushButton* send = buttons->addButton(tr("Send"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    connect(save, &QPushButton::clicked, this, &WCrashReportDlg::saveClicked);
    connect(send, &QPushButton::clicked, this, &WCrashReportDlg::sendClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(600, 450);
}

WCrashReportDlg::~WCrashReportDlg() = default;

bool WCrashReportDlg::saveReport(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    // A text file with CR LF line ends, as support reads it on any system;
    // a report that has some already keeps one CR per line.
    QString text = m_reportText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    file.write(text.toUtf8());
    if (!file.commit()) {
        m_lastError = tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    m_lastError.clear();
    return true;
}

bool WCrashReportDlg::sendReport()
{
    m_lastError = tr("Sending crash reports is not available in this version. Please save the report "
                     "and send the file instead.");
    return false;
}

void WCrashReportDlg::saveClicked()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString fileName = QFileDialog::getSaveFileName(this, tr("Save Crash Report"),
                                                          QDir(folder).filePath(QStringLiteral("crash_report.txt")),
                                                          tr("Text files (*.txt)"));
    if (fileName.isEmpty())
        return;
    if (!saveReport(fileName))
        QMessageBox::warning(this, tr("Save Crash Report"), m_lastError);
}

void WCrashReportDlg::sendClicked()
{
    if (!sendReport())
        QMessageBox::warning(this, tr("Send Crash Report"), m_lastError);
}

// The meta-object code of this class, compiled with it.
#include "moc_WCrashReportDlg.cpp"
