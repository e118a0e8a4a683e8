/*
 * Puts a symbol chooser and a picture browser as tabs in one dock and a speller in another, then
 * works each of them in a shown window. Searching, spell checking and picture loading finish
 * later, so each step starts its work and then waits with a time limit for a signal, a row count
 * or painted pixels. Pixel counts tell whether pictures really reached the screen. The fixture is
 * installed once for the class, and the test is skipped with the fixture's reason if that fails.
 */
#include "WTestRegistry.h"

#include <QDir>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>

#include "WCmlCMap.h"
#include "WExtendedSymbolChooser.h"
#include "WExtendedSymbolChooserModel.h"
#include "WGraphicBrowser.h"
#include "WGraphicBrowserBody.h"
#include "WGraphicBrowserItemDelegate.h"
#include "WPanelsFixture.h"
#include "WSpeakingThumbnailView.h"
#include "WSpeller.h"
#include "WSpellerDataModel.h"
#include "WSpellerWidget.h"
#include "WSpellerWidgetBody.h"
#include "WSymbolChooserView.h"
#include "WSymbolFinderWidget.h"
#include "WTabWidget.h"
#include "WTabbedDockWidget.h"

namespace {

// Stands in for a real dictionary: every word is wrong and gets the same four suggestions, so the
// speller panel has something to list whatever is installed.
class SuggestingSpeller : public WSpeller
{
public:
    bool loadDictionaries() override { return true; }
    void unloadDictionaries() override {}
    bool isLoaded() const override { return true; }
    bool checkWord(const QString&) override { return false; }
    void suggestions(const QString&, QStringList& list) override { list = {"house", "horse", "hose", "hous"}; }
    bool addWord(const QString&) override { return true; }
    void customWords(QStringList&) override {}
    bool removeWord(const QString&) override { return true; }
    QString language() const override { return QStringLiteral("English_UK"); }

protected:
    void changeLanguage(const QString&) override {}
};

// Non-transparent, non-background pixels in a widget's picture.
int paintedPixels(QWidget* widget)
{
    // The top left pixel is taken as the background. Every second pixel of every second row is
    // sampled, so a result of 100 stands for about 400 differing pixels.
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixel(x, y) != background)
                ++n;
    return n;
}

} // namespace

// The three panels docked in a main window as the programs dock them. With
// PARLANCE_SCREENSHOT_DIR set, pictures of the window are written there.
class tst_DockedPanels : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;

    void shoot(QWidget* widget, const QString& name)
    {
        // Without the variable this does nothing, so the test does not depend on a writable
        // folder.
        const QString dir = qEnvironmentVariable("PARLANCE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            widget->grab().save(dir + "/" + name + ".png");
        }
    }

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        // A skip in initTestCase() leaves out every test of the class.
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    void panelsInAMainWindow()
    {
        QMainWindow window;
        window.resize(1100, 800);
        auto* dock = new WTabbedDockWidget(&window);
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        auto* chooser = new WExtendedSymbolChooser;
        chooser->initialise();
        chooser->setShowExtended(true);
        auto* browser = new WGraphicBrowser;
        dock->addWidget(chooser);
        dock->addWidget(browser);
        dock->show();
        SuggestingSpeller speller;
        auto* spellerDock = new WSpellerWidget(&window);
        spellerDock->engine()->setSpeller(&speller);
        window.addDockWidget(Qt::LeftDockWidgetArea, spellerDock);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resizeDocks({dock, spellerDock}, {330, 330}, Qt::Horizontal);

        // The chooser with the symbols of a found word.
        auto* model = qobject_cast<WExtendedSymbolChooserModel*>(chooser->model());
        // The spy is made before the search starts, so that a quick answer is not missed.
        QSignalSpy found(model, &WExtendedSymbolChooserModel::searchFinished);
        chooser->performSymbolFind("house");
        QTRY_VERIFY_WITH_TIMEOUT(!found.isEmpty(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(model->rowCount(model->index(0, 0)) > 0, 20000);
        // A tab behind another is not visible, so the chooser is brought forward before its
        // painting is measured.
        dock->bringToFront(chooser);
        // The found symbols' pictures are drawn as they are read.
        QTRY_VERIFY_WITH_TIMEOUT(paintedPixels(chooser->view()) > 100, 30000);

        // The speller walking one word.
        QSignalSpy done(spellerDock->engine(), &WSpellerDataModel::finished);
        spellerDock->doSpellCheck({"hous"});
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
        // The stub offers four suggestions, one of them the misspelt word itself. Asking for three
        // rows leaves open whether that one is listed.
        QTRY_VERIFY_WITH_TIMEOUT(spellerDock->engine()->rowCount() >= 3, 30000);
        // qWait() keeps the event loop running, so pending painting can finish before the picture
        // is taken.
        QTest::qWait(100);
        shoot(&window, "chooser-and-speller");

        // The picture browser on the shipped pictures.
        dock->bringToFront(browser);
        browser->refreshStartDirectory(m_fixture->picturesFolder() + "/mulberry");
        WSpeakingThumbnailView* view = browser->body()->view();
        // The root index is read again on each attempt, since it can change while the folder
        // loads. The wait after this one repaints the viewport before every count, through the
        // comma operator, so that newly loaded pictures are included.
        QTRY_VERIFY_WITH_TIMEOUT(view->model()->rowCount(view->rootIndex()) > 100, 10000);
        // The first screenful is painted as the workers go.
        QTRY_VERIFY_WITH_TIMEOUT((view->viewport()->repaint(), paintedPixels(view->viewport()) > 1000), 30000);
        shoot(&window, "picture-browser");
        // Only the chooser and the browser are tabs here, as the speller has a dock of its own.
        QCOMPARE(dock->tabWidget()->count(), 2);
    }
};

PARLANCE_TEST(tst_DockedPanels)
#include "tst_DockedPanels.moc"
