#include "WTestRegistry.h"
#include "WModalAnswer.h"
#include "WQuillpageWindowFixture.h"

#include "CustomInterfacePod.h"
#include "PellixGuiApp.h"
#include "Quillpage.h"
#include "WDesktop.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WPageSetupDlg.h"
#include "WPrintManager.h"
#include "WSpellerWidget.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

// The word processor's dialogs reached through the user's actions, on the
// real window: what the dialog answers changes the document or the panels.
class tst_QuillpageDialogActions : public QObject, protected WQuillpageWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        openWindow();
        QTRY_VERIFY(WPrintManager::currentDesktop());
    }
    void cleanupTestCase() { closeWindow(); }

    // The word processor's panels are the interface manager's: the panel
    // menu entries show and hide them, and their changes are announced.
    void panelsBelongToTheInterfaceManager()
    {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        CustomInterfacePod& pod = m_window->customInterfacePod();
        QCOMPARE(interface->graphicBrowser(), pod.graphicBrowser());
        QCOMPARE(interface->symbolChooser(), pod.symbolChooser());
        // In use mode the browser stays shown, as the environment found it.
        QVERIFY(pod.graphicBrowser()->displayed());
        QVERIFY(pod.symbolChooser()->displayed());
        QSignalSpy status(interface, &WInterfaceManager::graphicBrowserDisplayStatusChanged);
        emit interface->graphicBrowserDisplayRequest(false);
        QVERIFY(!pod.graphicBrowser()->displayed());
        emit interface->graphicBrowserDisplayRequest(true);
        QVERIFY(pod.graphicBrowser()->displayed());
        QCOMPARE(status.count(), 2);
        QCOMPARE(status.last().at(0).toBool(), true);
    }

    // The speller panel is the interface manager's speller, a dock of its
    // own hidden until a spell check; a check with nothing misspelt tells
    // the user and leaves it hidden.
    void spellerPanelBelongsToTheInterfaceManager()
    {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        CustomInterfacePod& pod = m_window->customInterfacePod();
        QVERIFY(pod.spellerPanel());
        QCOMPARE(interface->speller(), static_cast<QWidget*>(pod.spellerPanel()));
        // A dock of its own on the right of the main window.
        auto* window = qobject_cast<QMainWindow*>(pod.spellerPanel()->parentWidget());
        QVERIFY(window);
        QCOMPARE(window->dockWidgetArea(pod.spellerPanel()), Qt::RightDockWidgetArea);
        QVERIFY(!pod.spellerPanel()->isVisible());
        QString told;
        {
            const WModalAnswer<QMessageBox> answer([&told](QMessageBox& box) {
                told = box.text();
                box.accept();
            });
            pod.spellerPanel()->doSpellCheck({});
        }
        QCOMPARE(told, QStringLiteral("No spelling errors were found in your document."));
        QVERIFY(!pod.spellerPanel()->isVisible());
    }

    // Page setup fills the dialog from the document and applies what it
    // answers: margins, and landscape paper as the upright paper turned.
    void pageSetupChangesTheDocument_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<double>("topCentimetres");
        QTest::newRow("landscape, new top margin") << true << true << 3.0;
        QTest::newRow("portrait again") << true << false << 2.0;
        QTest::newRow("cancelled") << false << true << 5.0;
    }
    void pageSetupChangesTheDocument()
    {
        QFETCH(bool, accept);
        QFETCH(bool, landscape);
        QFETCH(double, topCentimetres);
        WDesktop* desktop = WPrintManager::currentDesktop();
        QVERIFY(desktop);
        const QSize paperBefore = desktop->paperSize();
        const QRect marginsBefore = desktop->margins();
        QSize upright = paperBefore;
        if (upright.width() > upright.height())
            upright.transpose();
        QSignalSpy quitted(events(), &WUserEventManager::dialogQuitted);
        int shownLeft = -1;
        QVERIFY(runAnswering<WPageSetupDlg>([this] { events()->pageSetup(); },
                                            [&](WPageSetupDlg& dialog) {
                                                shownLeft = dialog.leftMargin();
                                                dialog.findChild<QRadioButton*>(landscape
                                                                                    ? "orientationLandscape"
                                                                                    : "orientationPortrait")
                                                    ->setChecked(true);
                                                auto* top = dialog.findChild<QDoubleSpinBox*>("topMarginSpin");
                                                // Shown in centimetres or inches, set as shown.
                                                const bool inches = dialog.findChild<QGroupBox*>("groupBox_21")
                                                                        ->title()
                                                                        .contains(QLatin1String("inches"));
                                                top->setValue(inches ? topCentimetres / 2.54 : topCentimetres);
                                                accept ? dialog.accept() : dialog.reject();
                                            }));
        QCOMPARE(quitted.count(), 1);
        QCOMPARE(shownLeft, marginsBefore.left());
        if (!accept) {
            QCOMPARE(desktop->paperSize(), paperBefore);
            QCOMPARE(desktop->margins(), marginsBefore);
            return;
        }
        QCOMPARE(desktop->paperSize(), landscape ? upright.transposed() : upright);
        // Margins are kept in tenths of a millimetre.
        QVERIFY2(qAbs(desktop->margins().top() - int(topCentimetres * 100)) <= 2,
                 qPrintable(QString::number(desktop->margins().top())));
        QCOMPARE(desktop->margins().left(), marginsBefore.left());
    }

};

PARLANCE_TEST(tst_QuillpageDialogActions)
#include "tst_QuillpageDialogActions.moc"
