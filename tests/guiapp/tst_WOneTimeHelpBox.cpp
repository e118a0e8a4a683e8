/*
 * Tests the one-time help box, first as a plain object whose widgets are inspected and then as a
 * running modal dialog. Since exec() does not return until the box closes, a timer-driven helper
 * finds the active box from inside its event loop and presses, ticks or closes it. A second,
 * single-shot timer guards each of these runs so that a box nobody closes ends in a failed check.
 * What the box decides is read back through the help module of the running program, whose
 * suppressions are reset after each test.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WHelpModule.h"
#include "WOneTimeHelpBox.h"
#include "WOneTimeHelpPackage.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace {
// Two packages are enough: one that may be suppressed and one that may not.
const char* const BoxHelpXml = "<?xml version=\"1.0\"?>\n"
                            "<help>\n"
                            "  <welcome><![CDATA[<p>First start.</p>]]></welcome>\n"
                            "  <pinned suppressable=\"false\">Always shown.</pinned>\n"
                            "</help>\n";

// Does something to the modal box as soon as it runs; counts the boxes met.
class ModalDriver : public QObject
{
public:
    // Must be created before exec() or whatever else opens the box, as nothing after that call
    // runs until the box has closed. The timer keeps firing in the dialog's own event loop.
    explicit ModalDriver(std::function<void(WOneTimeHelpBox*)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The cast gives null both when no modal widget is active and when it is of another
            // class, and the tick then does nothing.
            if (auto* box = qobject_cast<WOneTimeHelpBox*>(QApplication::activeModalWidget())) {
                // Ticks go on while the box is open, so without this test the action would run
                // again every 10 ms.
                if (box != m_last) {
                    // Remembered before the action runs, so that a tick arriving while the action
                    // handles events does not act on the same box twice.
                    m_last = box;
                    ++seen;
                    m_action(box);
                }
            }
        });
        m_timer.start();
    }
    int seen = 0;

private:
    std::function<void(WOneTimeHelpBox*)> m_action;
    QTimer m_timer;
    // Becomes null when the box is destroyed, so a new box that happens to get the same address is
    // still counted.
    QPointer<WOneTimeHelpBox> m_last;
};
}

class tst_WOneTimeHelpBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void form();
    void checkBoxFollowsSuppressable();
    void closingDecidesSuppression_data();
    void closingDecidesSuppression();
    void invalidPackageClosesAtOnce();
    void helpModuleShowsOnlyUntilSuppressed();

private:
    // Belongs to the event manager and is shared by the tests, which is why cleanup() resets it.
    WHelpModule* module() const { return WUserEventManager::mgr()->helpModule(); }
    QTemporaryDir m_dir;
    QString m_file;
};

void tst_WOneTimeHelpBox::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("help.xml"));
    QFile f(m_file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(BoxHelpXml);
    f.close();
    // Checked once here, because module() and the tests use both pointers without a check.
    QVERIFY(WUserEventManager::mgr());
    QVERIFY(module());
}

void tst_WOneTimeHelpBox::cleanup()
{
    module()->resetHelpSuppressions();
}

void tst_WOneTimeHelpBox::form()
{
    WOneTimeHelpPackage package(m_file, QStringLiteral("welcome"));
    WOneTimeHelpBox box(&package);
    QCOMPARE(box.objectName(), QStringLiteral("WOneTimeHelpBoxClass"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Information"));
    QCOMPARE(box.size(), QSize(400, 300));
    QVERIFY(box.windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(!box.parent());
    QCOMPARE(box.helpBox()->objectName(), QStringLiteral("helpBox"));
    QVERIFY(box.helpBox()->isReadOnly());
    QCOMPARE(box.helpBox()->toPlainText().trimmed(), QStringLiteral("First start."));
    QCOMPARE(box.symbolLabel()->minimumSize(), QSize(92, 92));
    QCOMPARE(box.dontShowCheckBox()->text(), QStringLiteral("Don't show this again"));
    QCOMPARE(box.okButton()->text(), QStringLiteral("Ok"));
    // Looked up by object name, so renaming the line in the box breaks this test.
    QVERIFY(box.findChild<QObject*>(QStringLiteral("line")));
    QCOMPARE(box.okButton()->nextInFocusChain(), static_cast<QWidget*>(box.dontShowCheckBox()));
}

void tst_WOneTimeHelpBox::checkBoxFollowsSuppressable()
{
    WOneTimeHelpPackage free(m_file, QStringLiteral("welcome"));
    WOneTimeHelpPackage pinned(m_file, QStringLiteral("pinned"));
    WOneTimeHelpBox freeBox(&free);
    WOneTimeHelpBox pinnedBox(&pinned);
    QVERIFY(freeBox.dontShowCheckBox()->isEnabled());
    QVERIFY(freeBox.dontShowCheckBox()->isChecked());
    // Disabled, but still ticked: accepting it asks the package, which refuses.
    QVERIFY(!pinnedBox.dontShowCheckBox()->isEnabled());
    QVERIFY(pinnedBox.dontShowCheckBox()->isChecked());
    // Accepting works without showing the box first, so no event loop or driver is needed here.
    pinnedBox.accept();
    QVERIFY(!module()->isPackageSuppressed(QStringLiteral("pinned")));
}

void tst_WOneTimeHelpBox::closingDecidesSuppression_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("suppressed");
    // Suppression needs both the tick and the Ok button; the other three rows each lack one of
    // them.
    QTest::newRow("ok, ticked") << true << "ok" << true;
    QTest::newRow("ok, unticked") << false << "ok" << false;
    QTest::newRow("escape, ticked") << true << "escape" << false;
    QTest::newRow("close, ticked") << true << "close" << false;
}

void tst_WOneTimeHelpBox::closingDecidesSuppression()
{
    QFETCH(bool, ticked);
    QFETCH(QString, how);
    QFETCH(bool, suppressed);
    WOneTimeHelpPackage package(m_file, QStringLiteral("welcome"));
    // The tick is set before the box is closed, because closing is the moment at which it is read.
    // The captured locals outlive the driver, so references are enough.
    ModalDriver driver([&](WOneTimeHelpBox* box) {
        box->dontShowCheckBox()->setChecked(ticked);
        if (how == QLatin1String("ok")) {
            box->okButton()->click();
        } else if (how == QLatin1String("escape")) {
            // Sent straight to the box, so the result does not depend on which child has the
            // focus.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(box, &escape);
        } else
            box->close();
    });
    WOneTimeHelpBox box(&package);
    // A box that never becomes the active modal window fails the test
    // instead of hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    // The result -1 is neither Accepted (1) nor Rejected (0), so a box closed by the guard cannot
    // pass the comparison below.
    connect(&guard, &QTimer::timeout, &box, [&box] { box.done(-1); });
    guard.start(5000);
    const int result = box.exec();
    QCOMPARE(driver.seen, 1);
    QCOMPARE(result, how == QLatin1String("ok") ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(module()->isPackageSuppressed(QStringLiteral("welcome")), suppressed);
}

void tst_WOneTimeHelpBox::invalidPackageClosesAtOnce()
{
    WOneTimeHelpPackage missing(m_file, QStringLiteral("nothing-of-that-name"));
    QVERIFY(!missing.isValid());
    WOneTimeHelpBox box(&missing);
    QTimer guard;
    guard.setSingleShot(true);
    // The guard accepts here because Rejected is the expected result; its own intervention would
    // thus be noticed.
    connect(&guard, &QTimer::timeout, &box, &QDialog::accept);
    guard.start(5000);
    QCOMPARE(box.exec(), int(QDialog::Rejected));
    // Still running means exec() came back before the 5 seconds were up, without help from the
    // guard.
    QVERIFY(guard.isActive());
}

void tst_WOneTimeHelpBox::helpModuleShowsOnlyUntilSuppressed()
{
    WOneTimeHelpPackage package(m_file, QStringLiteral("welcome"));
    ModalDriver driver([](WOneTimeHelpBox* box) { box->okButton()->click(); });
    QTimer guard;
    guard.setSingleShot(true);
    // The box is made inside the module, out of reach of this test, so the guard asks for the
    // active modal widget when it fires.
    connect(&guard, &QTimer::timeout, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    guard.start(5000);
    module()->showOneTimeHelp(package);
    QCOMPARE(driver.seen, 1);
    QVERIFY(module()->isPackageSuppressed(QStringLiteral("welcome")));
    module()->showOneTimeHelp(package);
    // Five ticks of the driver's 10 ms timer, enough to count a box that opened without blocking
    // the call.
    QTest::qWait(50);
    QCOMPARE(driver.seen, 1);
}

PARLANCE_TEST(tst_WOneTimeHelpBox)
#include "tst_WOneTimeHelpBox.moc"
