/*
 * Tests how an available update is announced and fetched, with no real update service involved.
 * Made-up service answers are fed into a checker, and the tests then look at the dialog the window
 * creates, the sign in the menu bar and the stored choice to show the notice again. Downloads run
 * against small TCP servers on the local host, and a probe dialog answers its own cancel question
 * so that no message box blocks the run. The show setting belongs to the application and outlasts
 * a test, so init() clears it before each one.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WMenuBar.h"
#include "WNewVersionDlg.h"
#include "WNewVersionInfoDlg.h"
#include "WShellTestFixture.h"
#include "WUpdateChecker.h"
#include "WUpdateDownloadDlg.h"
#include "WUpdateNotice.h"
#include "WXmlSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {
// A checker told what the update service answered.
class WAnsweredChecker : public WUpdateChecker
{
public:
    using WUpdateChecker::WUpdateChecker;
    void answer(const QString& type, const QString& version, const QString& url, const QString& html)
    {
        answerFor(this, type, version, url, html);
    }
    // The same for a window's own checker, a plain update checker: reached
    // through member pointers, as it is no checker of this class.
    static void answerFor(WUpdateChecker* checker, const QString& type, const QString& version, const QString& url,
                          const QString& html)
    {
        // The name must equal the module element in the XML below. The member pointer is named
        // through the derived class for access, but its type belongs to WUpdateChecker, so it can
        // be applied to a plain checker.
        checker->*(&WAnsweredChecker::m_moduleName) = QStringLiteral("quillpage");
        // The revision lies far above the 100 of runningBuild() and still fits a 32-bit int, whose
        // largest value is 2147483647. Version, address and notice are escaped so that markup in
        // them arrives as text and does not become XML elements. The four-argument arg() replaces
        // in one pass, so a "%1" inside the notice stays as it is.
        const QString body = QStringLiteral("<pk_update><modules><quillpage platform=\"win\"><revision>2000000000</revision>"
                                            "<version>%1</version><type>%2</type><url>%3</url><html>%4</html>"
                                            "</quillpage></modules></pk_update>")
                                 .arg(version.toHtmlEscaped(), type, url.toHtmlEscaped(), html.toHtmlEscaped());
        (checker->*(&WAnsweredChecker::processAnswer))(body.toUtf8());
    }

protected:
    int runningBuild() const override { return 100; }
};

class WExpertWindow : public WTestMainWindow
{
    Q_OBJECT
public:
    using WTestMainWindow::WTestMainWindow;
    // Handed out by interfaceModeType(). With 0 the window creates its update dialog but leaves it
    // hidden; with 2 the dialog may open by itself, unless the show setting is "false".
    int modeType = 0;
    WUpdateChecker* checker() { return updateChecker(); }

protected:
    int interfaceModeType() const override { return modeType; }
};

// A download dialog that answers its own question.
class WProbeDownload : public WUpdateDownloadDlg
{
public:
    using WUpdateDownloadDlg::WUpdateDownloadDlg;
    // False refuses the cancel and keeps the dialog open; true lets it close.
    bool answer = false;
    int asked = 0;

protected:
    bool confirmCancel() override
    {
        ++asked;
        return answer;
    }
};

// One HTTP answer, remembering the request line it was asked with.
class WOneShotServer : public QTcpServer
{
public:
    QByteArray requestLine;
    QByteArray body = QByteArray(3000, 'u');
    WOneShotServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                const QByteArray request = socket->readAll();
                // Only the first request line is kept, so a later request cannot overwrite what
                // the test compares.
                if (requestLine.isEmpty())
                    requestLine = request.left(request.indexOf("\r\n"));
                socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                              + "\r\nConnection: close\r\n\r\n" + body);
                // disconnectFromHost() waits until the pending bytes are written, so the client
                // gets the whole body before the connection closes.
                socket->disconnectFromHost();
            });
        });
    }
};

// The settings object is shared and remembers a current key, so the previous key is put back for
// other code that uses it. An empty value acts as no choice made: the notice may open and the box
// starts unchecked.
void setShowSetting(const QString& value)
{
    WXmlSettings& settings = parlancore::pcl->settings();
    const QString previous = settings.setKey(QStringLiteral("/updates"));
    settings.writeLocalValue(QStringLiteral("showUpdateDlg"), value);
    settings.setKey(previous);
}
} // namespace

// The update notice: its dialogs, the menu bar's sign and the download.
class tst_WUpdateNotice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void noticeIsShownAsPlainText();
    void dialogFitsTheUpdateType_data();
    void dialogFitsTheUpdateType();
    void opensByItselfOnlyInExpertInterfaces();
    void closingStoresTheChoice();
    void menuBarSign();
    void amounts_data();
    void amounts();
    void downloadUsesTheAddressAsGiven();
    void downloadRefusesOtherSchemes();
    void closingWhileDownloadingAsks();

private:
    QTemporaryDir m_dir;
};

void tst_WUpdateNotice::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    QVERIFY(m_dir.isValid());
    // closingStoresTheChoice() leaves "false" behind, which would otherwise carry over into the
    // tests after it.
    setShowSetting(QString());
}

void tst_WUpdateNotice::noticeIsShownAsPlainText()
{
    const QString html = QStringLiteral("<h1>New &amp; better</h1><script>alert('x')</script>"
                                        "<img src=\"http://evil.example/x.png\"><a href=\"http://evil.example\">"
                                        "Get it</a><style>body{color:red}</style>");
    const QString shown = WNewVersionInfoDlg::sanitisedNotice(html);
    QVERIFY2(shown.startsWith(QStringLiteral("New & better")) && shown.endsWith(QStringLiteral("Get it")),
             qPrintable(shown));
    // Each word stands for something that must vanish: "alert" for the script's content, "color"
    // for the style sheet's, "evil" for the image and link addresses, and "<" for tags. The link's
    // own text, "Get it", stays.
    for (const char* hidden : {"alert", "<", "color", "evil"})
        QVERIFY2(!shown.contains(QLatin1String(hidden)), hidden);
    WAnsweredChecker checker;
    checker.answer(QStringLiteral("HTML"), QStringLiteral("<b>9.0</b>"), QString(), html);
    WNewVersionInfoDlg dialog(&checker);
    auto* browser = dialog.findChild<QTextBrowser*>(QStringLiteral("updateHtml"));
    QCOMPARE(browser->toPlainText(), shown);
    // The plain text would not reveal an image or a link, so the browser's HTML is searched as
    // well.
    QVERIFY(!browser->toHtml().contains(QStringLiteral("<img")));
    QVERIFY(!browser->toHtml().contains(QStringLiteral("href")));
    auto* version = dialog.findChild<QLabel*>(QStringLiteral("versionLabel"));
    // With the label's automatic format the b tags would be taken as markup and disappear; as
    // plain text they are shown letter for letter.
    QCOMPARE(version->textFormat(), Qt::PlainText);
    QCOMPARE(version->text(), QStringLiteral("<b>9.0</b>"));
    const QString title = dialog.findChild<QLabel*>(QStringLiteral("titleLabel"))->text();
    QVERIFY(!title.contains(QStringLiteral("%APPNAME%")));
    QVERIFY(title.contains(qApp->applicationName()));
}

// Only "HTML" leads to the information dialog. Every other type here, the unknown "Zip" included,
// gets the download offer.
void tst_WUpdateNotice::dialogFitsTheUpdateType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("info");
    QTest::newRow("HTML") << "HTML" << true;
    QTest::newRow("MSI") << "MSI" << false;
    QTest::newRow("Executable") << "Executable" << false;
    QTest::newRow("unknown") << "Zip" << false;
}

void tst_WUpdateNotice::dialogFitsTheUpdateType()
{
    QFETCH(QString, type);
    QFETCH(bool, info);
    WExpertWindow window;
    WAnsweredChecker::answerFor(window.checker(), type, QStringLiteral("9.0"),
                                QStringLiteral("http://example.org/u.msi"), QString());
    QVERIFY(window.newVersionDialog());
    QCOMPARE(bool(qobject_cast<WNewVersionInfoDlg*>(window.newVersionDialog())), info);
    QCOMPARE(bool(qobject_cast<WNewVersionDlg*>(window.newVersionDialog())), !info);
    QVERIFY(!window.newVersionDialog()->isVisible());
}

void tst_WUpdateNotice::opensByItselfOnlyInExpertInterfaces()
{
    WExpertWindow window;
    window.modeType = 2;
    setShowSetting(QStringLiteral("false"));
    WAnsweredChecker::answerFor(window.checker(), QStringLiteral("HTML"), QStringLiteral("9.0"), QString(), QString());
    QVERIFY(!window.newVersionDialog()->isVisible());

    setShowSetting(QString());
    bool shownModal = false;
    // This has to be in place before the answer arrives: the dialog opens modally inside
    // answerFor(), which returns only once the dialog has been closed.
    const WModalAnswer<QWidget> answering([&](QWidget& modal) {
        shownModal = true;
        modal.close();
    });
    WAnsweredChecker::answerFor(window.checker(), QStringLiteral("HTML"), QStringLiteral("9.1"), QString(), QString());
    QVERIFY(shownModal);
}

void tst_WUpdateNotice::closingStoresTheChoice()
{
    WAnsweredChecker checker;
    checker.answer(QStringLiteral("MSI"), QStringLiteral("9.0"), QStringLiteral("http://example.org/u.msi"),
                   QString());
    {
        WNewVersionDlg dialog(&checker);
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"));
        QVERIFY(!box->isChecked());
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("noBtn"))->click();
        // The setting is the reverse of the box: unchecked stores "true", checked stores "false".
        // Both the No button and a plain close() store it, and a new dialog starts from the stored
        // value.
        QCOMPARE(WUpdateNotice::showSetting(), QStringLiteral("true"));
    }
    WNewVersionDlg dialog(&checker);
    dialog.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->setChecked(true);
    dialog.show();
    dialog.close();
    QCOMPARE(WUpdateNotice::showSetting(), QStringLiteral("false"));
    WNewVersionDlg again(&checker);
    QVERIFY(again.findChild<QCheckBox*>(QStringLiteral("dontShowAgain"))->isChecked());
}

void tst_WUpdateNotice::menuBarSign()
{
    WExpertWindow window;
    auto* bar = new WMenuBar(&window);
    window.setMenuBar(bar);
    bar->addMenu(QStringLiteral("File"));
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!bar->showsUpdateIcon());
    WAnsweredChecker::answerFor(window.checker(), QStringLiteral("MSI"), QStringLiteral("9.0"),
                                QStringLiteral("http://e.org/u.msi"), QString());
    QVERIFY(bar->showsUpdateIcon());
    const QRect sign = bar->updateIconRect();
    // QRect::right() is the last pixel inside, so a bar 400 wide ends at 399 and the sign at 395.
    QVERIFY(sign.right() == bar->rect().right() - 4);
    QCOMPARE(sign.width(), sign.height() + 1);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, sign.center());
    // The dialog may appear only after the click has returned, hence the waiting check. Opened by
    // hand it is not modal, unlike when it opens by itself.
    QTRY_VERIFY(window.newVersionDialog()->isVisible());
    QVERIFY(!window.newVersionDialog()->isModal());
    window.newVersionDialog()->close();

    WMenuBar loose;
    QVERIFY(!loose.showsUpdateIcon());
}

void tst_WUpdateNotice::amounts_data()
{
    // Amounts are counted in units of 1048576 bytes, so 3670016 gives 3.50 and 7340032 gives 7.00.
    // A total of 0 gives no text once bytes have arrived, since the size is unknown then. An error
    // replaces the amounts altogether.
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing yet") << qint64(0) << qint64(0) << false << "0.00MB of 0.00MB";
    QTest::newRow("half") << qint64(3670016) << qint64(7340032) << false << "3.50MB of 7.00MB";
    QTest::newRow("complete") << qint64(7340032) << qint64(7340032) << false << "7.00MB of 7.00MB";
    QTest::newRow("no length") << qint64(10) << qint64(0) << false << "";
    QTest::newRow("error") << qint64(10) << qint64(20) << true << "Error downloading file.";
}

void tst_WUpdateNotice::amounts()
{
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(bool, error);
    QFETCH(QString, text);
    QCOMPARE(WUpdateDownloadDlg::amountText(done, total, error), text);
}

void tst_WUpdateNotice::downloadUsesTheAddressAsGiven()
{
    WOneShotServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QUrl url(QStringLiteral("http://127.0.0.1/files/update.msi?build=42&channel=stable"));
    // listen() picked a free port, so it is known only now. It is not part of the request line
    // compared below, where path and query must arrive unchanged.
    url.setPort(server.serverPort());
    const QString temporary = m_dir.filePath(QStringLiteral("tmp"));
    const QString target = m_dir.filePath(QStringLiteral("common"));
    QDir().mkpath(temporary);
    QDir().mkpath(target);
    // The dialog deletes itself after closing, so it is made with new, and the QPointer turning
    // null shows that it has gone.
    QPointer<WProbeDownload> dialog = new WProbeDownload(url, temporary, target);
    dialog->show();
    QTRY_VERIFY(dialog->finished());
    QVERIFY(!dialog->failed());
    QCOMPARE(server.requestLine, QByteArray("GET /files/update.msi?build=42&channel=stable HTTP/1.1"));
    QFile file(dialog->targetPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), server.body);
    QCOMPARE(QFileInfo(dialog->targetPath()).absolutePath(), QFileInfo(target).absoluteFilePath());
    QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("installBtn"))->isEnabled());
    QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("cancelBtn"))->text(), QStringLiteral("Close"));
    // Once finished, closing asks nothing, and the dialog goes.
    dialog->close();
    QCOMPARE(dialog->asked, 0);
    QTRY_VERIFY(dialog.isNull());
}

void tst_WUpdateNotice::downloadRefusesOtherSchemes()
{
    QPointer<WProbeDownload> dialog =
        new WProbeDownload(QUrl(QStringLiteral("file:///etc/passwd")), m_dir.path(), m_dir.path());
    dialog->show();
    // No waiting here: the address is refused during show(), before any event loop runs.
    QVERIFY(dialog->finished());
    QVERIFY(dialog->failed());
    QVERIFY(!dialog->findChild<QPushButton*>(QStringLiteral("installBtn"))->isEnabled());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("passwd"))));
    // It was never closed, so it has not deleted itself.
    delete dialog.data();
}

void tst_WUpdateNotice::closingWhileDownloadingAsks()
{
    // A server that never answers keeps the download running.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QUrl url(QStringLiteral("http://127.0.0.1/u.msi"));
    url.setPort(silent.serverPort());
    QPointer<WProbeDownload> dialog = new WProbeDownload(url, m_dir.path(), m_dir.path());
    dialog->show();
    // The probe's answer is still false, so this close is turned down: the question is counted
    // once and the dialog stays visible. After answer is set to true, the same call ends the
    // download and the dialog goes.
    dialog->close();
    QCOMPARE(dialog->asked, 1);
    QVERIFY(!dialog.isNull());
    QVERIFY(dialog->isVisible());
    dialog->answer = true;
    dialog->close();
    QTRY_VERIFY(dialog.isNull());
}

// The moc output included below serves WExpertWindow as well, which also carries Q_OBJECT in this
// source file.
PARLANCE_TEST(tst_WUpdateNotice)
#include "tst_WUpdateNotice.moc"
