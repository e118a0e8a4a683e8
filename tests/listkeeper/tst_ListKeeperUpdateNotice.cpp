#include "WTestRegistry.h"

#include "Hoardline.h"
#include "WListKeeperMenuBar.h"
#include "WNewVersionDlg.h"
#include "WNewVersionInfoDlg.h"
#include "WUpdateChecker.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {
// Hands a window's update checker what the update service answered; its
// members are reached through member pointers, as the window's checker is
// a plain one.
class WAnsweringChecker : public WUpdateChecker
{
public:
    static void answer(WUpdateChecker* checker, const QString& type)
    {
        checker->*(&WAnsweringChecker::m_moduleName) = QStringLiteral("listkeeper");
        const QString body = QStringLiteral("<pk_update><modules><listkeeper platform=\"win\">"
                                            "<revision>2000000000</revision><version>9.0</version>"
                                            "<type>%1</type><url>http://updates.example.org/l.msi</url>"
                                            "<html>Better lists</html></listkeeper></modules></pk_update>")
                                 .arg(type);
        (checker->*(&WAnsweringChecker::processAnswer))(body.toUtf8());
    }
};

void setShowSetting(const QString& value)
{
    WXmlSettings& settings = parlancore::pcl->settings();
    const QString previous = settings.setKey(QStringLiteral("/updates"));
    settings.writeLocalValue(QStringLiteral("showUpdateDlg"), value);
    settings.setKey(previous);
}
} // namespace

// The update notice of the wordlist program's window: with no update
// service set, showing the window asks nothing and shows nothing; an update
// found makes the dialog that fits it, which opens by itself unless the
// user said not to, and the menu bar's sign, which opens it on a click, as
// Help > Check for updates does.
class tst_ListKeeperUpdateNotice : public QObject
{
    Q_OBJECT

    std::unique_ptr<Hoardline> m_window;

    WListKeeperMenuBar* bar() const { return qobject_cast<WListKeeperMenuBar*>(m_window->menuBar()); }

private slots:
    void init()
    {
        m_window = std::make_unique<Hoardline>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        setShowSetting(QString());
    }

    void nothingIsShownWithoutAnUpdate()
    {
        QVERIFY(bar());
        // No service address is set: showing the window asked nothing.
        QVERIFY(m_window->updateChecker()->requestUrl().isEmpty());
        QCOMPARE(m_window->updateChecker()->latestRevision(), -1);
        QVERIFY(!bar()->showsUpdateNotice());
        m_window->action(QStringLiteral("actionCheckUpdates"))->trigger();
        QVERIFY(!m_window->newVersionDialog());
        QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, bar()->updateIconRect().center());
        QVERIFY(!m_window->newVersionDialog());
    }

    void aFoundUpdateIsOfferedAsTheUserChose_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("opensByItself");
        QTest::addColumn<bool>("information");
        QTest::newRow("not said, a package") << "" << "MSI" << true << false;
        QTest::newRow("yes, a web page") << "true" << "HTML" << true << true;
        QTest::newRow("no, a package") << "false" << "MSI" << false << false;
        QTest::newRow("no, a web page") << "false" << "HTML" << false << true;
    }

    void aFoundUpdateIsOfferedAsTheUserChose()
    {
        QFETCH(QString, setting);
        QFETCH(QString, type);
        QFETCH(bool, opensByItself);
        QFETCH(bool, information);
        setShowSetting(setting);
        WAnsweringChecker::answer(m_window->updateChecker(), type);
        QDialog* dialog = m_window->newVersionDialog();
        QVERIFY(dialog);
        QCOMPARE(bool(qobject_cast<WNewVersionInfoDlg*>(dialog)), information);
        QCOMPARE(bool(qobject_cast<WNewVersionDlg*>(dialog)), !information);
        QCOMPARE(dialog->isVisible(), opensByItself);
        if (opensByItself)
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        dialog->hide();

        // The sign in the menu bar stays, and a click on it brings the
        // dialog back, not keeping the window waiting.
        QVERIFY(bar()->showsUpdateNotice());
        const QRect sign = bar()->updateIconRect();
        QVERIFY(sign.isValid());
        QVERIFY(bar()->rect().contains(sign));
        QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, sign.center());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::NonModal);
        dialog->hide();
        m_window->action(QStringLiteral("actionCheckUpdates"))->trigger();
        QVERIFY(dialog->isVisible());

        // A later answer replaces the dialog.
        const QPointer<QDialog> first = dialog;
        WAnsweringChecker::answer(m_window->updateChecker(), type);
        QVERIFY(first.isNull());
        QVERIFY(m_window->newVersionDialog());
    }
};

PARLANCE_TEST(tst_ListKeeperUpdateNotice)
#include "tst_ListKeeperUpdateNotice.moc"
