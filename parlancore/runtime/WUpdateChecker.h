#pragma once

#include <QNetworkProxy>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class WXmlSettings;

// Asks the maker's update service whether a newer release of the running
// program exists, and emits updateDetected() when the best release offered
// for this program is newer than the running build.
//
// The service's address is the setting "/updates" "server" (a base URL such
// as "http://updates.example.org:8080"); while it is empty no request is
// made. The request is a GET of
//   "/" + module + "/update.php?build=" + build + "&locale=" + locale
// below that address, through the proxy of "/network/proxysettings". The
// checker only reports what the service offers; it downloads nothing.
class WUpdateChecker : public QThread
{
    Q_OBJECT
public:
    enum UpdateType { MsiUpdate = 0, MspUpdate = 1, ExecutableUpdate = 2, HtmlUpdate = 3, NoUpdate = 4 };
    Q_ENUM(UpdateType)

    static const char* const SERVER_SETTINGS_KEY;   // "/updates"
    static const char* const SERVER_SETTINGS_VALUE; // "server"
    static const char* const PROXY_SETTINGS_KEY;    // "/network/proxysettings"
    static const int DEFAULT_TIMEOUT_MSECS = 30000;

    explicit WUpdateChecker(QObject* parent = nullptr);
    ~WUpdateChecker() override;

    const QUrl& updateUrl() const { return m_updateUrl; }
    UpdateType updateType() const { return m_updateType; }
    const QString& latestVersion() const { return m_latestVersion; }
    const QString& updateHtml() const { return m_updateHtml; }
    int latestRevision() const { return m_latestRevision; }

    // The address the next check asks, empty when no check can be made (no
    // service address or an unofficial build).
    QUrl requestUrl() const;

    // The proxy the stored proxy settings describe (no proxy when no server
    // or port is set); the stored password is unscrambled.
    static QNetworkProxy readProxySettings(WXmlSettings& settings);

    static UpdateType updateTypeFromString(const QString& text);

signals:
    void updateDetected();

public slots:
    void checkForUpdates();

protected slots:
    void httpFinished(bool error);

protected:
    void run() override;

    // The build this program runs; parlancore::officialBuildId() (0 for an
    // unofficial build, which never checks).
    virtual int runningBuild() const;

    // Reads the answer of the update service.
    void processAnswer(const QByteArray& body);

    // What the request is made of; set by the constructor from the
    // application object and the settings.
    QUrl m_serverUrl;
    QString m_moduleName;
    QString m_locale;
    int m_timeout = DEFAULT_TIMEOUT_MSECS;

private:
    // Sends the request on the client's thread; false when none was sent.
    bool sendRequest();
    void issueRequest(const QUrl& url);

    QUrl m_updateUrl;
    UpdateType m_updateType = NoUpdate;
    QString m_latestVersion;
    QString m_updateHtml;
    int m_latestRevision = -1;
    QNetworkAccessManager* m_client = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_answer;
};
