// The picture browser: which cells a folder gets and in which colours, how
// a click hands a picture to the page or opens a folder, how a new folder
// stops the pass under way, and which settings a pass draws by.
#include "WFolionneFixture.h"
#include "WMetafileFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CDriveComboBox.h"
#include "CGrBrowserThread.h"
#include "CGeneralFunctions.h"
#include "CGraphicBrowserDlg.h"
#include "CPictureGlosses.h"

#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

namespace {

QPoint gbCellCentre(const CGraphicBrowserDlg& b, int index)
{
    const QRect a = b.ThumbnailArea();
    const int w = a.width() / b.Columns();
    const int h = b.RowHeight();
    return QPoint(a.left() + (index % b.Columns()) * w + w / 2, a.top() + (index / b.Columns()) * h + h / 2);
}

QString gbFolder(WFolionneFixture& fx)
{
    const QByteArray emf = WMetafileFixture::Emf(QRect(0, 0, 100, 100)).createBrush(1, 0, 0xFF).select(1)
                               .rectangle(QRect(0, 0, 100, 100)).bytes();
    fx.writeFile(QStringLiteral("pics/a.emf"), emf);
    fx.writeFile(QStringLiteral("pics/b.png"), WFolionneFixture::png(8, 8, 0x00FF00));
    fx.writeFile(QStringLiteral("pics/notes.txt"), "text");
    fx.writeFile(QStringLiteral("pics/FolderIcon.emf"), emf);
    fx.writeFile(QStringLiteral("pics/sub1/x.png"), WFolionneFixture::png(2, 2, 0));
    fx.writeFile(QStringLiteral("pics/sub2/FolderIcon.emf"), emf);
    return fx.root() + QStringLiteral("/pics");
}

} // namespace

class tst_GraphicBrowser : public QObject
{
    Q_OBJECT

private slots:
    void cellsOfAFolder();
    void cellColours_data();
    void cellColours();
    void clicks();
    void folderListFollowsTheBrowser();
    void svgPicturesAreCells();
    void newFolderStopsThePass();
    void picturesGoByTheirLabels();
    void passDrawsByTheSettingsOfItsRequest_data();
    void passDrawsByTheSettingsOfItsRequest();
};

void tst_GraphicBrowser::cellsOfAFolder()
{
    WFolionneFixture fx;
    const QString folder = gbFolder(fx);
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    browser.GoToFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames(), QStringList({"sub1*", "sub2*", "a.emf", "b.png"}));
    // Four cells in three columns: two rows of the grid, which is still no
    // taller than the area.
    QCOMPARE(browser.TotalHeight(), qMax(browser.ThumbnailArea().height(), browser.RowHeight() * (4 / 3 + 1)));
    QCOMPARE(CAppEnvironment::GetProfileString(QStringLiteral("Application"), QStringLiteral("Import Graphic Path"), QString()),
             folder);
    // The same folder asked again is not drawn again.
    browser.ShowFolder(folder + QStringLiteral("/sub1"));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    browser.GoToFolder(folder);
    QCOMPARE(browser.CurrentFolder(), folder + QStringLiteral("/sub1"));
    browser.ClearLastRequestedFolder();
    browser.GoToFolder(folder);
    QCOMPARE(browser.CurrentFolder(), folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
}

void tst_GraphicBrowser::cellColours_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<bool>>("second");
    QTest::newRow("three columns") << 1 << QList<bool>{false, true, false, true};
    QTest::newRow("two columns") << 2 << QList<bool>{false, true, true, false};
    QTest::newRow("one column") << 3 << QList<bool>{false, true, false, true};
}

void tst_GraphicBrowser::cellColours()
{
    QFETCH(int, size);
    QFETCH(QList<bool>, second);
    WFolionneFixture fx;
    const QString folder = gbFolder(fx);
    CAppEnvironment::WriteProfileInt(QStringLiteral("Graphic"), QStringLiteral("ThumbnailSize"), size);
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    browser.ShowFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    const QImage grid = browser.GridImage();
    const int w = browser.ThumbnailArea().width() / browser.Columns();
    const int h = browser.RowHeight();
    for (int k = 0; k < second.size(); ++k) {
        const QPoint corner((k % browser.Columns()) * w + 2, (k / browser.Columns()) * h + 1);
        const QColor expected = second.at(k) ? CGrBrowserThread::SecondCellColour() : CGrBrowserThread::FirstCellColour();
        QCOMPARE(QColor(grid.pixel(corner)), expected);
    }
}

void tst_GraphicBrowser::clicks()
{
    WFolionneFixture fx;
    const QString folder = gbFolder(fx);
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    browser.ShowFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QSignalSpy spoken(&browser, &CGraphicBrowserDlg::speakRequested);
    QTest::mouseClick(&browser, Qt::LeftButton, Qt::NoModifier, gbCellCentre(browser, 2));
    QCOMPARE(browser.SelectedCell(), 2);
    QVERIFY(CAppContext::app().pendingPicture);
    QVERIFY(CAppContext::app().frameDrawing);
    QVERIFY(CAppContext::app().pendingPicturePath.endsWith(QStringLiteral("a.emf")));
    QTest::mousePress(&browser, Qt::RightButton, Qt::NoModifier, gbCellCentre(browser, 0));
    QCOMPARE(spoken.size(), 1);
    QCOMPARE(spoken.first().first().toString(), QStringLiteral("Directorio. sub1"));
    QCOMPARE(browser.SelectedCell(), -1);
    QVERIFY(!CAppContext::app().pendingPicture);
    QTest::mouseRelease(&browser, Qt::RightButton, Qt::NoModifier, gbCellCentre(browser, 0));
    // A folder cell opens the folder.
    QTest::mouseClick(&browser, Qt::LeftButton, Qt::NoModifier, gbCellCentre(browser, 0));
    QCOMPARE(browser.CurrentFolder(), folder + QStringLiteral("\\sub1"));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames(), QStringList({"x.png"}));
    // Up goes back; a click below the last cell does nothing.
    browser.OnUp();
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames().size(), 4);
    QCOMPARE(browser.CellAt(gbCellCentre(browser, 9)), -1);
}

// The drive-and-folder list above the pictures names the folder shown, in
// the form the browser keeps it or on disk; a folder chosen from it is
// shown, and its picture choice forgotten.
void tst_GraphicBrowser::folderListFollowsTheBrowser()
{
    WFolionneFixture fx;
    const QString folder = gbFolder(fx);
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    CDriveComboBox* box = browser.FolderBox();
    QVERIFY(box);
    browser.ShowFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(box->GetSelectedPath(), folder);
    QCOMPARE(box->Label(box->currentIndex()), QStringLiteral("pics"));
    // A folder cell: the browser keeps a backslash between its names, the
    // list names the folder on disk.
    QTest::mouseClick(&browser, Qt::LeftButton, Qt::NoModifier, gbCellCentre(browser, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CurrentFolder(), folder + QStringLiteral("\\sub1"));
    QCOMPARE(box->GetSelectedPath(), folder + QStringLiteral("/sub1"));
    const int sub1 = box->currentIndex();
    QCOMPARE(box->Indent(sub1), box->Indent(sub1 - 1) + 1);
    // The folder above it, chosen from the list, with a picture chosen.
    QTest::mouseClick(&browser, Qt::LeftButton, Qt::NoModifier, gbCellCentre(browser, 0));
    QVERIFY(CAppContext::app().pendingPicture);
    box->setCurrentIndex(sub1 - 1);
    static_cast<QComboBox*>(box)->hidePopup(); // the list closes on the choice
    QCOMPARE(browser.CurrentFolder(), folder);
    QVERIFY(!CAppContext::app().pendingPicture);
    QCOMPARE(browser.SelectedCell(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames(), QStringList({"sub1*", "sub2*", "a.emf", "b.png"}));
    // The list now ends at that folder.
    QCOMPARE(box->GetSelectedPath(), folder);
    QCOMPARE(box->count(), sub1);
}

// The suite's own pictures are SVG drawings: they are cells like any
// other picture, and one chosen goes to the page.
void tst_GraphicBrowser::svgPicturesAreCells()
{
    WFolionneFixture fx;
    fx.writeFile(QStringLiteral("svg/sol.svg"),
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 36 36\">"
                 "<circle cx=\"18\" cy=\"18\" r=\"16\" fill=\"#FFCC00\"/></svg>");
    fx.writeFile(QStringLiteral("svg/notas.txt"), "text");
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    browser.ShowFolder(fx.root() + QStringLiteral("/svg"));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames(), QStringList{"sol.svg"});
    QTest::mouseClick(&browser, Qt::LeftButton, Qt::NoModifier, gbCellCentre(browser, 0));
    QVERIFY(CAppContext::app().pendingPicture);
    QVERIFY(CAppContext::app().pendingPicturePath.endsWith(QStringLiteral("sol.svg")));
}

void tst_GraphicBrowser::newFolderStopsThePass()
{
    WFolionneFixture fx;
    const QByteArray emf = WMetafileFixture::Emf(QRect(0, 0, 100, 100)).createBrush(1, 0, 0xFF).select(1)
                               .rectangle(QRect(0, 0, 100, 100)).bytes();
    for (int i = 0; i < 400; ++i)
        fx.writeFile(QStringLiteral("many/p%1.emf").arg(i, 3, 10, QLatin1Char('0')), emf);
    const QString small = gbFolder(fx);
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    browser.ShowFolder(fx.root() + QStringLiteral("/many"));
    browser.ShowFolder(small);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames(), QStringList({"sub1*", "sub2*", "a.emf", "b.png"}));
}

// Below the shared pictures folder the browser lists pictures and folders
// by their labels, and a right click says the label; a picture the labels
// do not know goes by its name (sorted in small letters), and outside the
// shared folder the names are used.
void tst_GraphicBrowser::picturesGoByTheirLabels()
{
    WFolionneFixture fx;
    const QString shared = fx.root() + QStringLiteral("/shared");
    for (const char* name : {"a.png", "b.png", "D.png"})
        fx.writeFile(QStringLiteral("shared/zoo/") + QLatin1String(name), WFolionneFixture::png(8, 8, 0x00FF00));
    fx.writeFile(QStringLiteral("shared/zoo/uno/x.png"), WFolionneFixture::png(2, 2, 0));
    fx.writeFile(QStringLiteral("shared/zoo/dos/x.png"), WFolionneFixture::png(2, 2, 0));
    QByteArray labels("\xFF\xFE", 2);
    for (QChar c : QStringLiteral("zoo\\a.png\tperro\r\nzoo\\b.png\tcasa\r\nZOO\\UNO\tagua\r\nZOO\\DOS\tzeta\r\n")) {
        labels.append(char(c.unicode() & 0xFF));
        labels.append(char(c.unicode() >> 8));
    }
    CPictureGlosses glosses;
    QCOMPARE(glosses.Load(fx.writeFile(QStringLiteral("resourcesEs.txt"), labels)), 4);
    const QStringList byLabel{"uno*", "dos*", "b.png", "D.png", "a.png"};
    QCOMPARE(CGeneralFunctions::FillPictureList(shared + QStringLiteral("/zoo"), false, &glosses, shared), byLabel);
    QCOMPARE(CGeneralFunctions::FillPictureList(shared + QStringLiteral("/zoo"), false),
             QStringList({"dos*", "uno*", "D.png", "a.png", "b.png"}));
    // Outside the shared folder: the names, in small letters.
    QCOMPARE(CGeneralFunctions::FillPictureList(shared + QStringLiteral("/zoo"), false, &glosses,
                                                fx.root() + QStringLiteral("/other")),
             QStringList({"dos*", "uno*", "a.png", "b.png", "D.png"}));

    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();
    browser.SetGlosses(&glosses, shared);
    browser.ShowFolder(shared + QStringLiteral("/zoo"));
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QCOMPARE(browser.CellNames(), byLabel);
    QSignalSpy spoken(&browser, &CGraphicBrowserDlg::speakRequested);
    for (int cell : {4, 0, 3}) {
        QTest::mousePress(&browser, Qt::RightButton, Qt::NoModifier, gbCellCentre(browser, cell));
        QTest::mouseRelease(&browser, Qt::RightButton, Qt::NoModifier, gbCellCentre(browser, cell));
    }
    QStringList said;
    for (const QList<QVariant>& s : std::as_const(spoken))
        said << s.first().toString();
    QCOMPARE(said, QStringList({"perro", "Directorio. agua", "D"}));
    // The name stays on show in its menu until the person closes it (the
    // menu once closed as the click ended).
    const QList<QMenu*> menus = browser.findChildren<QMenu*>(QStringLiteral("pictureName"));
    QVERIFY(!menus.isEmpty());
    QTRY_VERIFY(menus.last()->isVisible());
    QCOMPARE(menus.last()->actions().first()->text(), QStringLiteral("D"));
    for (QMenu* menu : menus)
        menu->close();
    QTRY_VERIFY(browser.findChildren<QMenu*>(QStringLiteral("pictureName")).isEmpty());
}

void tst_GraphicBrowser::passDrawsByTheSettingsOfItsRequest_data()
{
    QTest::addColumn<bool>("small");
    QTest::newRow("small icons") << true;
    QTest::newRow("large icons") << false;
}

// A folder without an icon of its own gets the program's folder icon, the
// small one or the large one as the settings say. The pass reads them when
// the folder is asked for: a change while it draws (the program writes its
// settings on its own thread at any time) holds from the next folder on.
void tst_GraphicBrowser::passDrawsByTheSettingsOfItsRequest()
{
    QFETCH(bool, small);
    WFolionneFixture fx;
    const QString folder = gbFolder(fx); // sub1 has no icon of its own
    const auto square = [](unsigned colour) {
        return WMetafileFixture::Emf(QRect(0, 0, 100, 100)).createBrush(1, 0, colour).select(1)
            .rectangle(QRect(0, 0, 100, 100)).bytes();
    };
    fx.writeFile(QStringLiteral("program/icons/folder.emf"), square(0x0000FF));
    fx.writeFile(QStringLiteral("program/icons/folderMark.emf"), square(0xFF0000));
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("App Path"),
                                        fx.root() + QStringLiteral("/program"));
    const auto setSmall = [](bool on) {
        CAppEnvironment::WriteProfileInt(QStringLiteral("Appearance"), QStringLiteral("Small Icons"), on ? 1 : 0);
    };
    CGraphicBrowserDlg browser;
    browser.resize(300, 640);
    browser.LayoutThumbnails();

    setSmall(small);
    browser.ShowFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    const QImage asSet = browser.GridImage();

    setSmall(!small);
    browser.ShowFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    const QImage other = browser.GridImage();
    QVERIFY(other != asSet);

    // Changed again as soon as the pass is asked for.
    setSmall(small);
    browser.ShowFolder(folder);
    setSmall(!small);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QVERIFY(browser.GridImage() == asSet);
    browser.ShowFolder(folder);
    QTRY_VERIFY_WITH_TIMEOUT(!browser.IsBusy(), 30000);
    QVERIFY(browser.GridImage() == other);
}

PARLANCE_TEST(tst_GraphicBrowser)
#include "tst_GraphicBrowser.moc"
