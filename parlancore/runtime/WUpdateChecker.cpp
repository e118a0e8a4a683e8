/*
 * Fetches an XML answer over HTTP, keeps the entry with the highest revision for this module and
 * signals when it exceeds the running build. A check runs either directly through checkForUpdates,
 * which does not wait for the answer, or as a thread whose run waits in its own event loop. Both
 * send through the network client, which stays in the thread that made the checker, so that
 * thread's event loop must be running for a threaded check to get its answer.
 */
#include "WUpdateChecker.h"

#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WStringEncryptor.h"
#include "WXmlSettings.h"
#include "parlancore.h"
#include "WXmlDepthGuard.h"

#include <QDomDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

const char* const WUpdateChecker::SERVER_SETTINGS_KEY = "/updates";
const char* const WUpdateChecker::SERVER_SETTINGS_VALUE = "server";
const char* const WUpdateChecker::PROXY_SETTINGS_KEY = "/network/proxysettings";

WUpdateChecker::WUpdateChecker(QObject* parent)
    : QThread(parent)
{
    W_CALLSTACK("WUpdateChecker::WUpdateChecker");
    m_client = new QNetworkAccessManager(this);
    QNetworkProxy proxy(QNetworkProxy::NoProxy);
    // Without an application object the module name stays empty, and requestUrl then refuses to
    // build an address.
    if (parlancore::pcl) {
        m_moduleName = parlancore::pcl->moduleName();
        if (parlancore::pcl->hasDirectoryProvider())
            m_locale = parlancore::pcl->directoryProvider()->installationLocale();
        if (parlancore::pcl->hasSettings()) {
            WXmlSettings& settings = parlancore::pcl->settings();
            proxy = readProxySettings(settings);
            // The key prefix is state of the shared settings object, so the old one is put back
            // after the read; otherwise later relative reads by other code would look under
            // "/updates".
            const QString previous = settings.setKey(QString::fromLatin1(SERVER_SETTINGS_KEY));
            const QString server = settings.readValue(QString::fromLatin1(SERVER_SETTINGS_VALUE)).trimmed();
            settings.setKey(previous);
            if (!server.isEmpty())
                m_serverUrl = QUrl(server);
        }
    }
    m_client->setProxy(proxy);
}

WUpdateChecker::~WUpdateChecker()
{
    // The checker may go with its window while a threaded check still waits.
    quit();
    // quit only asks the event loop to end; wait blocks until run has returned, because a QThread
    // must not be destroyed while it is running.
    wait();
}

QNetworkProxy WUpdateChecker::readProxySettings(WXmlSettings& settings)
{
    W_CALLSTACK("WUpdateChecker::readProxySettings");
    const QString previous = settings.setKey(QString::fromLatin1(PROXY_SETTINGS_KEY));
    const QString server = settings.readValue(QStringLiteral("server")).trimmed();
    const int port = settings.readValue(QStringLiteral("port")).toInt();
    const int authentication = settings.readValue(QStringLiteral("authentication")).toInt();
    QString user;
    QString password;
    if (authentication != 0) {
        user = settings.readValue(QStringLiteral("username"));
        password = WStringEncryptor::decryptString(settings.readValue(QStringLiteral("password")),
                                                   WStringEncryptor::fixedKey());
    }
    settings.setKey(previous);
    // toInt gives 0 for missing or non-numeric text, so such a port also means no proxy. The upper
    // bound keeps the quint16 cast below from wrapping: 65537 would become port 1.
    if (server.isEmpty() || port <= 0 || port > 65535)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, server, quint16(port), user, password);
}

// The comparison is exact and case-sensitive, so "msi" gives NoUpdate just as an unknown or empty
// text does.
WUpdateChecker::UpdateType WUpdateChecker::updateTypeFromString(const QString& text)
{
    if (text == QLatin1String("MSI"))
        return MsiUpdate;
    if (text == QLatin1String("MSP"))
        return MspUpdate;
    if (text == QLatin1String("Executable"))
        return ExecutableUpdate;
    if (text == QLatin1String("HTML"))
        return HtmlUpdate;
    return NoUpdate;
}

int WUpdateChecker::runningBuild() const
{
    return parlancore::officialBuildId();
}

QUrl WUpdateChecker::requestUrl() const
{
    const int build = runningBuild();
    if (build == 0 || !m_serverUrl.isValid() || m_serverUrl.host().isEmpty() || m_moduleName.isEmpty())
        return QUrl();
    const QString scheme = m_serverUrl.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    QUrl url(m_serverUrl);
    QString base = url.path();
    // Trailing slashes go first so that the joined path has single separators: "/base//" becomes
    // "/base", then "/base/" plus the module name and "/update.php". An empty path works the same
    // way.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QLatin1Char('/') + m_moduleName + QStringLiteral("/update.php"));
    url.setQuery(QStringLiteral("build=") + QString::number(build) + QStringLiteral("&locale=") + m_locale);
    return url;
}

void WUpdateChecker::checkForUpdates()
{
    W_CALLSTACK("WUpdateChecker::checkForUpdates");
    sendRequest();
}

// True means the request was issued or queued, not that it succeeded; run relies on this to decide
// whether there is anything to wait for.
bool WUpdateChecker::sendRequest()
{
    const QUrl url = requestUrl();
    if (url.isEmpty())
        return false;
    // The client belongs to the thread that made the checker; a threaded
    // check hands the request over to it.
    if (QThread::currentThread() == m_client->thread())
        issueRequest(url);
    else
        QMetaObject::invokeMethod(m_client, [this, url] { issueRequest(url); }, Qt::QueuedConnection);
    return true;
}

void WUpdateChecker::issueRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    QNetworkReply* reply = m_client->get(request);
    m_reply = reply;
    // The reply is the timer's context, so a reply deleted earlier cancels the timeout. An abort
    // makes the reply finish with an error, so a timeout takes the same failure path as a network
    // error.
    QTimer::singleShot(m_timeout, reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply without an HTTP status counts as failed too, as does a status of 400 or above.
        const bool failed = reply->error() != QNetworkReply::NoError || !status.isValid()
            || status.toInt() >= 400;
        // Filled before httpFinished, which takes the body from this member rather than as an
        // argument, and cleared once it returns.
        m_answer = failed ? QByteArray() : reply->readAll();
        reply->deleteLater();
        httpFinished(failed);
        m_answer.clear();
    });
}

void WUpdateChecker::httpFinished(bool error)
{
    W_CALLSTACK("WUpdateChecker::httpFinished");
    if (error)
        return;
    processAnswer(m_answer);
}

void WUpdateChecker::processAnswer(const QByteArray& body)
{
    QDomDocument document;
    // An answer that cannot be parsed is treated as an empty document: the element lookups give
    // null elements and the loop does not run.
    if (!WXmlDepthGuard::setContent(document, body))
        document = QDomDocument();
    const QDomElement modules = document.firstChildElement(QStringLiteral("pk_update"))
                                    .firstChildElement(QStringLiteral("modules"));
    if (!m_moduleName.isEmpty()) {
        for (QDomElement entry = modules.firstChildElement(m_moduleName); !entry.isNull();
             entry = entry.nextSiblingElement(m_moduleName)) {
            if (entry.attribute(QStringLiteral("platform")) != QLatin1String("win"))
                continue;
            bool ok = false;
            const int revision = entry.firstChildElement(QStringLiteral("revision")).text().toInt(&ok, 10);
            // Only a strictly higher revision replaces the kept entry, so the first of equals
            // wins. With revisions 120, 150 and 140, 120 beats the initial -1, 150 replaces it and
            // 140 is skipped. The kept revision is not reset between checks.
            if (!ok || revision <= m_latestRevision)
                continue;
            m_latestRevision = revision;
            m_latestVersion = entry.firstChildElement(QStringLiteral("version")).text();
            m_updateType = updateTypeFromString(entry.firstChildElement(QStringLiteral("type")).text());
            m_updateUrl = QUrl(entry.firstChildElement(QStringLiteral("url")).text());
            m_updateHtml = entry.firstChildElement(QStringLiteral("html")).text();
        }
    }
    // Build 130 against revision 150 signals, while build 150 does not. The comparison uses the
    // kept revision, so a later answer with nothing newer can signal again.
    if (runningBuild() < m_latestRevision)
        emit updateDetected();
}

void WUpdateChecker::run()
{
    W_CALLSTACK("WUpdateChecker::run");
    // The direct connection calls quit in the thread that emits finished, which is allowed because
    // quit is thread-safe. The unique flag keeps a restarted thread from adding a second
    // connection. It is made before sending, so the end of the request cannot be missed.
    connect(m_client, &QNetworkAccessManager::finished, this, &QThread::quit,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    // Without a request nothing would end the loop.
    if (!sendRequest())
        return;
    exec();
}

// The meta-object code of this class, compiled with it.
#include "moc_WUpdateChecker.cpp"
