#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WClipboardManager.h"
#include "WDrawableServices.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WGraphicBrowserBody.h"
#include "WInterfaceManager.h"
#include "WPasteWidget.h"
#include "WPictureRenderer.h"
#include "WServiceRegistry.h"
#include "WSpeakingThumbnailView.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// The program's managers with an environment window open.
class OpenEnvironmentServices : public WDrawableServices
{
public:
    // Null, the default, means that no environment is open; the test points it at a plain widget
    // to open one.
    QWidget* currentEnvironmentWidget() const override { return environment; }
    QWidget* environment = nullptr;
};
} // namespace

// A click on a picture in the picture browser starts placing that picture
// in the current environment (it follows the pointer until put down);
// with no environment open nothing starts.
class tst_PictureBrowserInsertion : public QObject
{
    Q_OBJECT
private slots:
    // The button to the program's icons is there only in the user's own
    // document or environment interface, on both pages, decided again at
    // every show.
    void iconsOnlyInTheUsersOwnInterfaces_data()
    {
        // The modes travel as int, and the rows cast them, because QTest requires each value's
        // type to match its column's type exactly.
        QTest::addColumn<int>("modeType");
        QTest::addColumn<bool>("offered");
        QTest::newRow("standard interface") << int(WInterfaceManager::NoInterface) << false;
        QTest::newRow("own document interface") << int(WInterfaceManager::UserDocumentInterface) << true;
        QTest::newRow("own environment interface") << int(WInterfaceManager::UserEnvironmentInterface) << true;
    }
    void iconsOnlyInTheUsersOwnInterfaces()
    {
        QFETCH(int, modeType);
        QFETCH(bool, offered);
        WInterfaceManager* interfaces = WInterfaceManager::mgr();
        if (!PellixGuiApp::exists() || !interfaces)
            QSKIP("Needs the GUI application object and its interface manager.");
        // Remembered because the manager outlives this test and its mode is changed twice below.
        const int before = int(interfaces->modeType());
        // Shown first in the other kind of interface: the next show decides.
        interfaces->setModeType(offered ? int(WInterfaceManager::NoInterface)
                                        : int(WInterfaceManager::UserDocumentInterface));
        WGraphicBrowser browser;
        browser.resize(300, 500);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        // Without hiding first, the second show() would do nothing on a window already visible,
        // and the new mode would not be looked at.
        browser.hide();
        interfaces->setModeType(modeType);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        // Restored ahead of the button checks, since a failing check leaves the function at once.
        interfaces->setModeType(before);
        for (const char* name : {"iconsBtnV", "iconsBtnH"}) {
            auto* button = browser.findChild<QPushButton*>(QString::fromLatin1(name));
            QVERIFY2(button, name);
            // isHidden() looks at the button's own flag. isVisible() would also be false for a
            // button that is offered but sits on the page not currently in front.
            QCOMPARE(!button->isHidden(), offered);
        }
        const auto* sources = browser.findChild<QPushButton*>(QStringLiteral("pellixPicturesBtnV"));
        // Here isVisible() is wanted: it also needs every parent to be shown, which proves that
        // the browser itself is on screen and the icons button alone was withheld.
        QVERIFY(sources && sources->isVisible());
    }
    void clickStartsPlacingThePicture_data()
    {
        QTest::addColumn<bool>("environmentOpen");
        QTest::addColumn<bool>("replaceSymbol");
        QTest::newRow("into the paragraph") << true << false;
        QTest::newRow("onto a symbol") << true << true;
        QTest::newRow("no environment") << false << false;
    }
    void clickStartsPlacingThePicture()
    {
        QFETCH(bool, environmentOpen);
        QFETCH(bool, replaceSymbol);
        WClipboardManager* clipboard = WClipboardManager::mgr();
        if (!PellixGuiApp::exists() || !clipboard)
            QSKIP("Needs the GUI application object and its clipboard manager.");
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("apple.svg")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                   "<rect width='40' height='20' fill='red'/></svg>");
        // Closing flushes the file, so the browser finds the whole picture when it reads the
        // folder.
        file.close();
        QWidget environment;
        environment.resize(400, 300);
        OpenEnvironmentServices services;
        // Left null in the "no environment" row, where neither the click nor the chooser may start
        // a paste.
        if (environmentOpen)
            services.environment = &environment;
        WServiceRegistry::provide<WDrawableServices>(&services);
        WPictureRenderer renderer;
        WServiceRegistry::provide<WPictureRenderer>(&renderer);

        WGraphicBrowser browser;
        browser.resize(300, 500);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        browser.setInsertGrMode(replaceSymbol ? WGraphicBrowser::DropOnSymbol : WGraphicBrowser::DropInParagraph);
        browser.body()->setCurrentBrowserDir(folder.path());
        WSpeakingThumbnailView* view = browser.body()->view();
        // Waits, with the event loop running, until the folder's single file is listed; only then
        // is there an item to click.
        QTRY_COMPARE(view->model()->rowCount(view->rootIndex()), 1);
        // visualRect() answers in viewport coordinates, which is why the click goes to the
        // viewport and not to the view.
        const QPoint at = view->visualRect(view->model()->index(0, 0, view->rootIndex())).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);

        WPasteWidget* paste = clipboard->pasteWidget();
        // One comparison covers both outcomes: a paste must exist with an environment open and
        // must not exist without one.
        QCOMPARE(paste != nullptr, environmentOpen);
        if (paste) {
            QVERIFY2(paste->clipboardText().contains(QStringLiteral("apple.svg")), qPrintable(paste->clipboardText()));
            clipboard->abortPaste();
        }
        // Confirms that nothing is left from the click, for otherwise the leftover paste would
        // satisfy the chooser's check below.
        QVERIFY(!clipboard->pasteWidget());

        // A symbol picked from the symbol chooser's found pictures starts
        // placing it the same way.
        WExtendedSymbolChooser chooser;
        // The request signal is emitted directly, in place of searching and picking in the
        // chooser, which is never shown.
        emit chooser.insertGraphicRequest(file.fileName(), replaceSymbol);
        paste = clipboard->pasteWidget();
        QCOMPARE(paste != nullptr, environmentOpen);
        if (paste) {
            QVERIFY2(paste->clipboardText().contains(QStringLiteral("apple.svg")), qPrintable(paste->clipboardText()));
            clipboard->abortPaste();
        }
        // The registry was given the addresses of two local objects, so both are withdrawn before
        // they go out of scope.
        WServiceRegistry::withdraw<WPictureRenderer>(&renderer);
        WServiceRegistry::withdraw<WDrawableServices>(&services);
    }
};

PARLANCE_TEST(tst_PictureBrowserInsertion)
#include "tst_PictureBrowserInsertion.moc"
