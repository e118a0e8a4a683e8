/*
 * Tests downloads through the resource cache against a small web server in the same process. Each
 * test queues addresses and then waits for asyncLoadComplete; the server answers from the event
 * loop, which runs during that wait. Most tests put a good address last, so that its arrival shows
 * that the queue got past whatever came before. Each test gets new folders and a new cache, so no
 * download or limit carries over. The last test leaves the network aside and checks the file that
 * holds the proxy password.
 */
#include "WPictureFolderFixture.h"
#include "WProxyCredentials.h"
#include "WResourceCache.h"
#include "WTestRegistry.h"

#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A small web server on the loopback address: answers by path, or never
// answers ("/silent").
class DownloadTestServer : public QObject
{
public:
    // Listens without naming a port, so the system picks a free one and parallel runs do not
    // collide; url() reads that port back.
    DownloadTestServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces, so they are collected for each socket until
                    // the blank line that ends the headers.
                    m_buffers[socket] += socket->readAll();
                    if (!m_buffers[socket].contains("\r\n\r\n"))
                        return;
                    // The first line reads like "GET /red.png HTTP/1.1"; split at spaces, part 1
                    // is the path. A line without a space gives an empty path and so the 404
                    // answer.
                    const QByteArray path = m_buffers[socket].split(' ').value(1);
                    // Noted before answering, so the list also holds paths that get a 404 or no
                    // answer.
                    m_requests << path;
                    answer(socket, path);
                });
            }
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    QList<QByteArray> requests() const { return m_requests; }

private:
    // Paths must match exactly, capitals included. An SVG is sent as text/plain, so a client that
    // goes by the content type alone would reject it.
    void answer(QTcpSocket* socket, const QByteArray& path)
    {
        QByteArray type;
        QByteArray body;
        if (path == "/red.png") {
            type = "image/png";
            body = WPictureFolderFixture::png(Qt::red);
        } else if (path == "/blue.png") {
            type = "image/png";
            body = WPictureFolderFixture::png(Qt::blue);
        } else if (path == "/Square.svg") {
            type = "text/plain";
            body = WPictureFolderFixture::svg(Qt::green);
        } else if (path == "/page.html") {
            type = "text/html";
            body = "<html></html>";
        } else if (path == "/huge.png") {
            type = "image/png";
            body = WPictureFolderFixture::png(Qt::blue, QSize(1000, 1000));
        } else if (path == "/silent") {
            // The socket stays open without a word, so the client can end this download only
            // through its own time limit.
            return;
        } else {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the bytes already written have been sent, so the body is not cut
        // short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QList<QByteArray> m_requests;
};

} // namespace

// Downloads one at a time from a local server, with their limits, and the
// proxy password kept in a file of the user's own.
class tst_ResourceDownloads : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_folders = std::make_unique<WPictureFolderFixture>();
        m_cache = std::make_unique<WResourceCache>();
        m_cache->initialise();
    }
    void cleanup()
    {
        // The reverse of init(): the cache goes first, while its folders still exist.
        m_cache.reset();
        m_folders.reset();
    }

    void downloadsInQueueOrder()
    {
        DownloadTestServer server;
        // The spy is set up before the first load, so no signal can be missed.
        QSignalSpy loaded(m_cache.get(), &WResourceCache::asyncLoadComplete);
        const QString red = server.url("/red.png");
        const QString svg = server.url("/Square.svg");
        // While a download is pending, loadGraphic gives back the address itself; the picture can
        // be asked for under it once the signal has come.
        QCOMPARE(m_cache->loadGraphic(red), red);
        QCOMPARE(m_cache->loadGraphic(svg), svg);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 2, 10000);
        QCOMPARE(loaded.at(0).at(0).toString(), red);
        QCOMPARE(loaded.at(1).at(0).toString(), svg);
        QCOMPARE(m_cache->getPixmap(red).toImage().pixelColor(1, 1), QColor(Qt::red));
        QVERIFY(!m_cache->getPicture(svg).isNull()); // found under the URL as given
    }

    void invalidUrlAtTheHeadDoesNotStallTheQueue()
    {
        DownloadTestServer server;
        QSignalSpy loaded(m_cache.get(), &WResourceCache::asyncLoadComplete);
        // The first address has a space in the host and a port that is not a number, the second
        // has no host at all. Neither may give a signal or block the third.
        m_cache->loadHttpFile("http://exa mple.org:notaport/x.png");
        m_cache->loadHttpFile("http://");
        m_cache->loadHttpFile(server.url("/blue.png"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
        QCOMPARE(loaded.at(0).at(0).toString(), server.url("/blue.png"));
    }

    void answersThatAreNotPicturesOrTooLargeAreDropped()
    {
        DownloadTestServer server;
        // A real picture, larger than the limit.
        QVERIFY(WPictureFolderFixture::png(Qt::blue, QSize(1000, 1000)).size() > 2000);
        QVERIFY(WPictureFolderFixture::png(Qt::red).size() < 2000);
        m_cache->setHttpLimits(2000, 10000);
        QSignalSpy loaded(m_cache.get(), &WResourceCache::asyncLoadComplete);
        m_cache->loadGraphic(server.url("/page.html"));
        m_cache->loadGraphic(server.url("/huge.png"));
        m_cache->loadGraphic(server.url("/missing.png"));
        m_cache->loadGraphic(server.url("/red.png"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
        QCOMPARE(loaded.at(0).at(0).toString(), server.url("/red.png"));
        // All four were requested, so the three that gave no signal were dropped because of their
        // answers, not their addresses.
        QCOMPARE(server.requests().size(), 4);
    }

    void aSilentServerTimesOutAndTheQueueGoesOn()
    {
        DownloadTestServer server;
        // Half a second for an answer, far below the ten seconds the test waits, so the good
        // picture can still arrive in time.
        m_cache->setHttpLimits(100000, 500);
        QSignalSpy loaded(m_cache.get(), &WResourceCache::asyncLoadComplete);
        m_cache->loadGraphic(server.url("/silent"));
        m_cache->loadGraphic(server.url("/red.png"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 10000);
        QCOMPARE(loaded.at(0).at(0).toString(), server.url("/red.png"));
    }

    void onlyWebSchemesAreDownloaded_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
        QTest::newRow("gopher") << "gopher://127.0.0.1/a.png";
        QTest::newRow("data") << "data://x";
    }
    void onlyWebSchemesAreDownloaded()
    {
        QFETCH(QString, location);
        // Refused at once: the result is empty and nothing enters the queue, so there is no need
        // to wait.
        QVERIFY(m_cache->loadGraphic(location).isEmpty());
        QVERIFY(m_cache->pendingHttpFiles().isEmpty());
    }

    void proxyPasswordIsKeptInAUserOnlyFile()
    {
        QTemporaryDir dir;
        QVERIFY(WProxyCredentials::writePassword("s3cret", dir.path()));
        const QString file = WProxyCredentials::passwordFile(dir.path());
        // Masks out the owner's bits; for group and others, neither reading nor writing may be
        // allowed.
        QCOMPARE(QFile(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(WProxyCredentials::readPassword(dir.path()), QString("s3cret"));
        // Not stored in the clear anywhere else: the file holds it, alone.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        QVERIFY(WProxyCredentials::readPassword(dir.path()).isEmpty());
        // Writing an empty password removes the file instead of leaving an empty one.
        QVERIFY(WProxyCredentials::writePassword(QString(), dir.path()));
        QVERIFY(!QFile::exists(file));
    }

private:
    std::unique_ptr<WPictureFolderFixture> m_folders;
    std::unique_ptr<WResourceCache> m_cache;
};

PARLANCE_TEST(tst_ResourceDownloads)
#include "tst_ResourceDownloads.moc"
