/*
 * Fetches one address into a ".tmp" file and copies it to the target folder once the transfer has
 * succeeded. build() prepares widgets, proxy and paths; the first showEvent() starts the request.
 * From there the reply's signals drive the work: readData() appends chunks, and replyFinished()
 * takes the rest and passes the outcome to downloadFinished(). m_targetPath doubles as the mark
 * that the download was started, and m_error keeps a failure from an earlier step until the end.
 */
#include "WUpdateDownloadDlg.h"

#include "WDirectoryProvider.h"
#include "WProxyCredentials.h"
#include "WUpdateChecker.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {
QString downloadFolder(WDir::DirectoryIdentifier id)
{
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        return parlancore::pcl->directoryProvider()->path(id);
    // The slash is needed because file names are appended to the folder without a separator.
    return QDir::tempPath() + QLatin1Char('/');
}

// "/tmp" becomes "/tmp/", while an empty folder stays empty: a lone slash would turn it into the
// root folder.
QString withSlash(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString megabytes(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral("MB");
}
} // namespace

WUpdateDownloadDlg::WUpdateDownloadDlg(WUpdateChecker* checker, QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint)
    , m_temporaryFolder(downloadFolder(WDir::UserTemp))
    , m_targetFolder(downloadFolder(WDir::UserCommonTemp))
{
    // Without a checker the address is empty. startDownload() turns that down, and the dialog
    // shows the error text.
    build(checker ? checker->updateUrl() : QUrl());
}

WUpdateDownloadDlg::WUpdateDownloadDlg(const QUrl& url, const QString& temporaryFolder, const QString& targetFolder,
                                       QWidget* parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint)
    , m_temporaryFolder(withSlash(temporaryFolder))
    , m_targetFolder(withSlash(targetFolder))
{
    build(url);
}

WUpdateDownloadDlg::~WUpdateDownloadDlg()
{
    // Stops the transfer while the labels and members that the finished handler uses still exist;
    // the child objects are destroyed later, by the base classes.
    if (m_reply)
        m_reply->abort();
}

void WUpdateDownloadDlg::build(const QUrl& url)
{
    // Requires a dialog created with new, and no pointer to it may be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("WUpdateDownloadDlgClass"));
    setWindowTitle(tr("Downloading Updates"));
    resize(323, 142);
    auto* layout = new QVBoxLayout(this);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_locationLabel = new QLabel(this);
    m_locationLabel->setObjectName(QStringLiteral("locationLabel"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_amountLabel = new QLabel(this);
    m_amountLabel->setObjectName(QStringLiteral("amountLabel"));
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_locationLabel);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_amountLabel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_installButton = new QPushButton(tr("Open Folder"), this);
    m_installButton->setObjectName(QStringLiteral("installBtn"));
    // Enabled by downloadFinished() once the file is in the target folder.
    m_installButton->setEnabled(false);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelBtn"));
    row->addWidget(m_installButton);
    row->addWidget(m_cancelButton);
    layout->addLayout(row);

    m_client = new QNetworkAccessManager(this);
    // Without a usable proxy entry the connection is direct, whatever proxy is set for the whole
    // application.
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    if (parlancore::pcl && parlancore::pcl->hasSettings()) {
        WXmlSettings& settings = parlancore::pcl->settings();
        // setKey() moves the shared settings object to another key and returns the old one, which
        // is put back below for its other users.
        const QString previous = settings.setKey(QStringLiteral("/network/proxysettings"));
        const QString server = settings.readValue(QStringLiteral("server"));
        const int port = settings.readValue(QStringLiteral("port")).toInt();
        const bool authentication = settings.readValue(QStringLiteral("authentication")).toInt() != 0;
        const QString user = authentication ? settings.readValue(QStringLiteral("username")) : QString();
        settings.setKey(previous);
        // The range check comes before the cast to 16 bits, where 70000 would wrap to 4464. A port
        // that is not a number reads as 0 and also means no proxy.
        if (!server.isEmpty() && port > 0 && port <= 65535)
            proxy = QNetworkProxy(QNetworkProxy::HttpProxy, server, quint16(port), user,
                                  authentication ? WProxyCredentials::readPassword() : QString());
    }
    m_client->setProxy(proxy);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_installButton, &QPushButton::clicked, this, &WUpdateDownloadDlg::showDownloadedFile);

    // With minimum and maximum both 0, Qt shows a busy bar until the size is known.
    m_progressBar->setMaximum(0);
    m_progressBar->setValue(0);

    m_url = url;
    // Only the bare last segment names the file: nothing of the address
    // can lead the download out of its folder.
    m_fileName = QFileInfo(url.path()).fileName();
    // A path such as "/files/" has no last segment, and the dot names stand for folders, so
    // neither can name the file.
    if (m_fileName.isEmpty() || m_fileName == QLatin1String("..") || m_fileName == QLatin1String("."))
        m_fileName = QStringLiteral("update.download");
    m_temporaryPath = m_temporaryFolder + m_fileName + QStringLiteral(".tmp");
    // readData() appends, so a leftover from an earlier run would end up in front of the new data.
    QFile::remove(m_temporaryPath);
}

void WUpdateDownloadDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showing the dialog again must not start a second download; the path is set on the first
    // show.
    if (!m_targetPath.isEmpty())
        return;
    m_error = false;
    m_finished = false;
    m_targetPath = m_targetFolder + m_fileName;
    // Removed at the start, so that after a failure an older file is not mistaken for this
    // download.
    QFile::remove(m_targetPath);
    updateLabels();
    startDownload();
}

void WUpdateDownloadDlg::startDownload()
{
    const QString scheme = m_url.scheme().toLower();
    if (!m_url.isValid() || m_url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Takes the normal finishing path without a request, so flags, label and button text match
        // those of a failed transfer.
        downloadFinished(true);
        return;
    }
    // The address as given: its scheme, port and query all count.
    QNetworkRequest request(m_url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_client->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // Without a length header the total stays 0, and the amount label shows no figures while
        // data arrives.
        if (length.isValid())
            m_totalSize = length.toLongLong();
        updateLabels();
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, &WUpdateDownloadDlg::downloadProgress);
    connect(m_reply, &QIODevice::readyRead, this, &WUpdateDownloadDlg::readData);
    connect(m_reply, &QNetworkReply::finished, this, &WUpdateDownloadDlg::replyFinished);
}

void WUpdateDownloadDlg::replyFinished()
{
    if (!m_reply)
        return;
    // Takes what is still buffered before the outcome is handled, because downloadFinished()
    // copies the temporary file.
    readData();
    const bool error = m_reply->error() != QNetworkReply::NoError;
    // Deleted later because this runs inside the reply's own signal. The QPointer turns null when
    // the reply is gone, which the checks of m_reply rely on.
    m_reply->deleteLater();
    downloadFinished(error);
}

void WUpdateDownloadDlg::readData()
{
    if (!m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    // Opened anew for each chunk and closed again, so the file is complete on disk when it is
    // copied.
    QFile file(m_temporaryPath);
    if (!file.open(QIODevice::Append)) {
        // Set before abort(), which makes the reply finish; the transfer then ends through
        // replyFinished() like others.
        m_error = true;
        m_reply->abort();
        return;
    }
    m_downloaded += file.write(data);
    file.close();
    updateLabels();
}

// Qt passes -1 for an unknown total, which sets the maximum to 0 and makes the bar show busy. A
// file of 3221225472 bytes counts as 3145728 steps, well within an int.
void WUpdateDownloadDlg::downloadProgress(qint64 amount, qint64 total)
{
    // The bar counts in kilobytes, so that large files fit its range.
    m_progressBar->setMaximum(total > 0 ? int(total / 1024) : 0);
    m_progressBar->setValue(int(amount / 1024));
    updateLabels();
}

void WUpdateDownloadDlg::downloadFinished(bool error)
{
    m_finished = true;
    if (error) {
        // A failure noted by readData() also prevents the copy, even when this call reports no
        // error.
        m_error = true;
    } else if (!m_error) {
        // QFile::copy() does not overwrite, so an existing target would make it fail.
        QFile::remove(m_targetPath);
        // A reply without data has created no temporary file, so the copy fails and the download
        // counts as failed.
        if (!QFile::copy(m_temporaryPath, m_targetPath)) {
            QFile::remove(m_targetPath);
            m_error = true;
        } else {
            m_installButton->setEnabled(true);
        }
    }
    updateLabels();
}

// 1572864 of 3145728 bytes gives "1.50MB of 3.00MB". With a total of 0 the text is empty once data
// has arrived, but "0.00MB of 0.00MB" before that. The error text replaces all figures.
QString WUpdateDownloadDlg::amountText(qint64 downloaded, qint64 total, bool error)
{
    QString amount;
    if (total > 0)
        amount = megabytes(downloaded) + tr(" of ") + megabytes(total);
    if (downloaded == total)
        amount = megabytes(total) + tr(" of ") + megabytes(total);
    if (error)
        amount = tr("Error downloading file.");
    return amount;
}

void WUpdateDownloadDlg::updateLabels()
{
    const QFileInfo target(m_targetPath);
    // The label holds rich text and the file name comes from the address, so "<" or "&" in it must
    // be escaped to show as typed.
    m_nameLabel->setText(QStringLiteral("<b>%1</b> %2").arg(tr("Downloading:"), target.fileName().toHtmlEscaped()));
    m_locationLabel->setText(
        QStringLiteral("<b>%1</b> %2").arg(tr("To:"), target.absolutePath().toHtmlEscaped()));
    m_amountLabel->setText(QStringLiteral("<b>%1</b> %2")
                               .arg(tr("Downloaded:"), amountText(m_downloaded, m_totalSize, m_error)));
    if (m_finished)
        m_cancelButton->setText(tr("Close"));
}

void WUpdateDownloadDlg::showDownloadedFile()
{
    // The folder is opened for the user to install from; the download
    // itself is never started from here.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_targetPath).absolutePath()));
}

bool WUpdateDownloadDlg::confirmCancel()
{
    return QMessageBox::question(this, tr("Are you sure?"),
                                 tr("Closing this dialog will cancel the download. Are you sure?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void WUpdateDownloadDlg::closeEvent(QCloseEvent* event)
{
    // Asks just while a started download is unfinished. The transfer goes on behind the question
    // and may end meanwhile, so m_reply is tested afterwards.
    if (!m_finished && !m_targetPath.isEmpty() && !confirmCancel()) {
        event->ignore();
        return;
    }
    if (m_reply)
        m_reply->abort();
    QDialog::closeEvent(event);
}

// The meta-object code of this class, compiled with it.
#include "moc_WUpdateDownloadDlg.cpp"
