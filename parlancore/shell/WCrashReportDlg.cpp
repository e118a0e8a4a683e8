/*
 * Builds the crash dialog and, while still in its constructor, starts posting the report to the
 * configured server. The upload runs in the background on a network manager owned by the dialog,
 * so it moves on only while events are processed; closing waits for it a limited time and
 * destruction aborts it. Saving to a file works independently of the upload, and both leave their
 * latest failure in m_lastError. execSafely() wraps the modal run so that a further library fault
 * gets a dialog of its own.
 */
#include "WCrashReportDlg.h"

#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WException.h"
#include "WUpdateChecker.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

const char* const WCrashReportDlg::SERVER_SETTINGS_KEY = "/crashreports";
const char* const WCrashReportDlg::SERVER_SETTINGS_VALUE = "server";

namespace {
QString formText(const char* text)
{
    // The translation context here is the form's name, not the one tr() uses for this class. Texts
    // moved from one to the other no longer find their translations.
    return QCoreApplication::translate("WCrashReportDlgClass", text);
}
} // namespace

WCrashReportDlg::WCrashReportDlg(const QString& reportText, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint), m_reportText(reportText)
{
    setObjectName(QStringLiteral("WCrashReportDlgClass"));
    setWindowTitle(formText("WCrashReportDlg"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("vboxLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("errorLabel"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    // The three texts are filled in by one arg() call. %MODULENAME% passes through untouched,
    // since only a percent sign followed by a digit is a place marker, and is replaced further
    // down.
    label->setText(
        QStringLiteral("<html><body style=\"font-size:8pt\"><p><b>%1</b>.</p><p></p><p>%2</p><p></p><p>%3</p>"
                       "</body></html>")
            .arg(formText("%MODULENAME% has encountered a serious error and needs to close"),
                 formText("This is normally due to a bug in the program that needs to be fixed. Please report the "
                          "information in the box below to Technical Support, so that we can try to fix this "
                          "problem and prevent it from happening again."),
                 formText("If you wish to save the information as a text file, please click the 'Save...' "
                          "button.")));
    layout->addWidget(label);
    m_sendNote = new QLabel(this);
    m_sendNote->setObjectName(QStringLiteral("sendNote"));
    m_sendNote->setWordWrap(true);
    m_sendNote->hide();
    layout->addWidget(m_sendNote);
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("errorText"));
    m_text->setReadOnly(true);
    layout->addWidget(m_text);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("hboxLayout"));
    buttons->setSpacing(6);
    buttons->addStretch();
    auto* saveButton = new QPushButton(formText("Save ..."), this);
    saveButton->setObjectName(QStringLiteral("saveBtn"));
    auto* closeButton = new QPushButton(formText("Close"), this);
    closeButton->setObjectName(QStringLiteral("closeBtn"));
    closeButton->setDefault(true);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    setTabOrder(closeButton, m_text);
    setTabOrder(m_text, saveButton);

    // Needs m_sendNote to exist already, because a missing address is reported there. The report
    // text was stored by the initializer list, so the upload does not depend on the text box
    // filled below.
    sendReport();
    const QString module = parlancore::pcl && !parlancore::pcl->moduleName().isEmpty()
                               ? parlancore::pcl->moduleName()
                               : QCoreApplication::applicationName();
    label->setText(label->text().replace(QStringLiteral("%MODULENAME%"), module));
    m_text->setPlainText(reportText);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(saveButton, &QPushButton::clicked, this, &WCrashReportDlg::save);
}

WCrashReportDlg::~WCrashReportDlg()
{
    // The reply belongs to the network manager, itself a child of the dialog, and both are deleted
    // later by the base class. Aborting first ends a running upload while both still exist.
    if (m_reply)
        m_reply->abort();
}

bool WCrashReportDlg::sending() const
{
    // The guarded pointer is null when nothing was posted or the reply is gone; a finished reply
    // also counts as not sending.
    return m_reply && m_reply->isRunning();
}

bool WCrashReportDlg::sendReport()
{
    QString server;
    // Stays in force when there are no settings to read a proxy from.
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        proxy = WUpdateChecker::readProxySettings(settings);
        // The settings object is shared and remembers its current key, so the caller's key is put
        // back after reading.
        const QString previous = settings.setKey(QString::fromLatin1(SERVER_SETTINGS_KEY));
        server = settings.readValue(QString::fromLatin1(SERVER_SETTINGS_VALUE)).trimmed();
        settings.setKey(previous);
    }
    const QUrl base(server);
    // An address without a scheme, such as a bare host name, parses as a path with an empty host
    // and is treated like a missing one.
    if (server.isEmpty() || !base.isValid() || base.host().isEmpty()) {
        // Said plainly: the user is the one who can still get the report
        // to the people who mend the program.
        m_sendNote->setText(tr("This report has not been sent: no address for crash reports is set. Please "
                               "save it and send the file to Technical Support."));
        m_sendNote->show();
        m_lastError = m_sendNote->text();
        return false;
    }
    m_url = base;
    QString path = m_url.path();
    // Keeps the join to a single slash: "/support/" becomes "/support/crash.php", and a lone "/"
    // becomes "/crash.php".
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    m_url.setPath(path + QStringLiteral("/crash.php"));
    const QByteArray body = m_reportText.toUtf8().toBase64();
    QNetworkRequest request(m_url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-base64-encoded-utf8-junk"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    m_client = new QNetworkAccessManager(this);
    m_client->setProxy(proxy);
    // post() returns at once, so the true below means the upload was started, not that the server
    // has accepted it.
    m_reply = m_client->post(request, body);
    m_lastError.clear();
    return true;
}

bool WCrashReportDlg::saveReport(const QString& fileName)
{
    // Data goes to a temporary file that replaces the target only in commit(). A failed save
    // therefore leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    // A text file with CR LF line ends, as support reads it on any system;
    // a report that has some already keeps one CR per line.
    QString text = m_reportText;
    // Folding to LF first matters: "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n". Without this
    // step the first line would end in "\r\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    file.write(text.toUtf8());
    // The result of write() needs no check of its own, because QSaveFile remembers a write error
    // and commit() then fails.
    if (!file.commit()) {
        m_lastError = tr("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(fileName), file.errorString());
        return false;
    }
    m_lastError.clear();
    return true;
}

void WCrashReportDlg::save()
{
    // The program's own documents folder comes first, the system's is the fallback. If both are
    // empty, the dialog is offered the bare file name.
    QString folder;
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        folder = parlancore::pcl->directoryProvider()->path(WDir::UserDocuments);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString fileName = QFileDialog::getSaveFileName(this, formText("Save Crash Report"),
                                                          folder + formText("crash_report.txt"),
                                                          QStringLiteral("*.txt"));
    // An empty name means the user cancelled.
    if (!fileName.isEmpty())
        saveReport(fileName);
}

void WCrashReportDlg::closeEvent(QCloseEvent* event)
{
    // The upload may go on a little while the window closes; never long.
    const QDeadlineTimer deadline(CLOSE_WAIT_MSECS);
    // The reply can finish only while events are handled, so a plain sleep would always use up the
    // whole wait. Each pass is limited to 50 ms so that the deadline is checked often.
    while (sending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QDialog::closeEvent(event);
}

int WCrashReportDlg::execSafely()
{
    // The loop ends only when exec() returns normally. After a fault the nested dialog runs to its
    // end and is destroyed, and exec() then shows this one again. Exceptions of other types pass
    // through to the caller.
    for (;;) {
        try {
            return exec();
        } catch (const WException& fault) {
            // A second fault while the report shows: reported in its turn,
            // then the first report comes back.
            WCrashReportDlg second(fault.exceptionInformation());
            second.execSafely();
        }
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WCrashReportDlg.cpp"
