#pragma once
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class WUpdateChecker;

// Downloads the update the checker found, through the stored proxy, and
// shows the progress. The address is used exactly as the update service
// gave it (scheme, host, port, path and query), for http and https only.
// The download ends in the shared temporary folder; nothing downloaded is
// ever run from here: the user installs it from there. The dialog deletes
// itself when closed.
class WUpdateDownloadDlg : public QDialog
{
    Q_OBJECT
public:
    WUpdateDownloadDlg(WUpdateChecker* checker, QWidget* parent = nullptr);
    // For a given address and folders (tests, tools).
    WUpdateDownloadDlg(const QUrl& url, const QString& temporaryFolder, const QString& targetFolder,
                       QWidget* parent = nullptr);
    ~WUpdateDownloadDlg() override;

    QString targetPath() const { return m_targetPath; }
    QString temporaryPath() const { return m_temporaryPath; }
    bool failed() const { return m_error; }
    bool finished() const { return m_finished; }
    // "<done>MB of <total>MB" as the amount label shows it, with two decimals.
    static QString amountText(qint64 downloaded, qint64 total, bool error);

public slots:
    void updateLabels();
    void downloadFinished(bool error);
    void downloadProgress(qint64 amount, qint64 total);
    void readData();
    void startDownload();
    // Shows where the finished download is; the user installs it.
    void showDownloadedFile();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Asks whether a running download may be given up; tests answer it.
    virtual bool confirmCancel();

private:
    void build(const QUrl& url);
    void replyFinished();

    QString m_targetPath;
    QString m_fileName;
    QString m_temporaryPath;
    QString m_temporaryFolder;
    QString m_targetFolder;
    QUrl m_url;
    bool m_error = false;
    bool m_finished = false;
    qint64 m_totalSize = 0;
    qint64 m_downloaded = 0;
    QNetworkAccessManager* m_client = nullptr;
    QPointer<QNetworkReply> m_reply;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_locationLabel = nullptr;
    QLabel* m_amountLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QPushButton* m_installButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
