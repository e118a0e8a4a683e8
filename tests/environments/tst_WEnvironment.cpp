/*
 * Puts a shown WEnvironment through adding, resizing and removing stages, saving, loading and fast
 * copying, and compares what its getters report afterwards. The helpers at the top supply the
 * common ground: a laid-out environment, a stack with one grid on a stage's frame, and a save into
 * the test's temporary folder. Tests that work with stages declare a WStageTestServices before the
 * environment, so that it is destroyed after it. The saved form is covered twice, by a round trip
 * through a file and by StageData elements written by hand.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WBorderLayout.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WEnvironmentXmlSerializer.h"
#include "WFastEnvironmentCopy.h"
#include "WStackStore.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStageMarker.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Pending events are run before the environment is handed out, so the show and layout work queued
// up to then is done when a test starts measuring. Stage sizes are shares of the window, 1000 by
// 700 unless a test asks for another size.
std::unique_ptr<WEnvironment> shownEnvironment(QSize size = QSize(1000, 700))
{
    auto e = std::make_unique<WEnvironment>(false);
    e->resize(size);
    e->show();
    QCoreApplication::processEvents();
    return e;
}

// A stack with one grid on a stage's frame.
WDrawableStack* stackOn(WStage* stage, const QRect& geometry, const QString& gridName)
{
    WStageFrame* frame = stage->stageFrame();
    auto* stack = new WDrawableStack(frame);
    stack->setGeometry(geometry);
    frame->addChildContainer(stack);
    auto* grid = new WTestStackable(nullptr);
    grid->setDisplayName(gridName);
    stack->addDrawable(grid);
    return stack;
}

// The serializer gathers the document and the stages in its XML tree, and the file comes into
// being with saveFile() at the end. An empty result means the save failed, so the caller has to
// check the path before loading from it.
QString saveEnvironment(WEnvironment& e, const QString& folder)
{
    WEnvironmentXmlSerializer out;
    out.beginSave(QStringLiteral("Parlance"), QString());
    e.saveDocument(out);
    e.saveStages(out);
    const QString path = folder + QStringLiteral("/two-borders.env");
    return out.saveFile(path) ? path : QString();
}
} // namespace

// The environment: its widgets and stages, who owns what, the size rule of
// opposite stages, the capture zones, the saved form and the fast copy.
class tst_WEnvironment : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Saved drawables carry their type as a name, such as "WTestStackable". The class has to
        // be registered before loading can turn that name back into an object.
        WTestStackable::registerClass();
        QVERIFY(m_tmp.isValid());
        WDocumentXmlSerializer::setTemporaryBase(m_tmp.path());
    }
    // The static base is reset while m_tmp still exists. QTemporaryDir removes its folder when it
    // is destroyed, and a serializer used after this class must not be left pointing there.
    void cleanupTestCase() { WDocumentXmlSerializer::setTemporaryBase(QString()); }

    void ownerStartsAtTheParent()
    {
        WStageTestServices services;
        auto e = shownEnvironment();
        WStage* stage = e->addStageWidget(WBorderLayout::South);
        QVERIFY(stage);
        QCOMPARE(WEnvironment::owner(e.get()), nullptr);
        QCOMPARE(WEnvironment::owner(stage), e.get());
        QCOMPARE(WEnvironment::owner(stage->stageFrame()), e.get());
        QCOMPARE(WEnvironment::owner(nullptr), nullptr);
        QObject loose;
        QCOMPARE(WEnvironment::owner(&loose), nullptr);
    }

    // Passing true to the constructor gives an environment with a document widget and desktop but
    // no room for stages. addStageWidget() then returns null and adds nothing, so its result needs
    // a check wherever the kind of environment isn't known.
    void documentWindowHasOnlyItsDocument()
    {
        WEnvironment d(true);
        QCOMPARE(d.widgetCount(), 1);
        QVERIFY(d.documentWidget());
        QVERIFY(d.documentWidget()->desktop());
        QVERIFY(d.stagePositions().isEmpty());
        QCOMPARE(d.addStageWidget(WBorderLayout::North), nullptr);
        QCOMPARE(d.widgetCount(), 1);
    }

    void aTopStageAlone()
    {
        WStageTestServices services;
        auto e = shownEnvironment();
        QVERIFY(e->addStageWidget(WBorderLayout::North));
        QCOMPARE(e->stagePositions(), QList<WBorderLayout::Position>{WBorderLayout::North});
        QCOMPARE(e->widgetCount(), 5);
        QCOMPARE(e->stage(WBorderLayout::South), nullptr);
        QCOMPARE(e->stage(WBorderLayout::Position(7)), nullptr);
        e->removeStageWidget(WBorderLayout::North);
        QVERIFY(e->stagePositions().isEmpty());
    }

    // The numbers follow from a shared limit of 0.8 and a smallest share of 0.1. Two defaults of
    // 0.35 make 0.7 and stay as they are. A bottom of 0.5 leaves 0.8 - 0.5 = 0.3 for the top. A
    // bottom of 0.75 would leave 0.05, so the top takes 0.1 and the bottom gives way to 0.7.
    void oppositeStages_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottomAfter");
        QTest::newRow("both at their defaults") << 0.35 << true << 0.35 << 0.35;
        QTest::newRow("bottom at 0.5: top cut to 0.3") << 0.5 << true << 0.3 << 0.5;
        QTest::newRow("bottom at 0.75: top at its minimum, bottom shrunk") << 0.75 << true << 0.1 << 0.7;
    }
    void oppositeStages()
    {
        QFETCH(double, bottom);
        QFETCH(bool, fits);
        QFETCH(double, top);
        QFETCH(double, bottomAfter);
        WStageTestServices services;
        auto e = shownEnvironment();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        south->resizeTo(bottom, true);
        WStage* north = e->addStageWidget(WBorderLayout::North);
        QCOMPARE(north != nullptr, fits);
        if (north)
            QVERIFY(qAbs(north->percentSize() - top) < 1e-9);
        QVERIFY(qAbs(south->percentSize() - bottomAfter) < 1e-9);
    }

    void aStageThatCannotFitIsRefused()
    {
        WStageTestServices services;
        auto e = shownEnvironment();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        auto* s = new WTestStackable(south->stageFrame());
        // Content that needs three quarters of the height.
        s->setGeometry(QRect(0, -2000, 50, 4000));
        south->stageFrame()->addChildContainer(s);
        south->resizeTo(0.75, true);
        // This is what forces the refusal: the top needs at least 0.1 of the shared 0.8, so the
        // bottom would have to shrink to 0.7, and its content doesn't allow that. A refusal must
        // leave no trace, hence the checks that the north place is empty and the south still has
        // exactly 0.75.
        QVERIFY(south->calculateMinimumPercentSize() > 0.7);
        QCOMPARE(e->addStageWidget(WBorderLayout::North), nullptr);
        QCOMPARE(e->stage(WBorderLayout::North), nullptr);
        QCOMPARE(south->percentSize(), 0.75);
    }

    void captureZones()
    {
        WStageTestServices services;
        auto e = shownEnvironment(QSize(1000, 800));
        // In a window of 1000 by 800 the top zone reaches a quarter of the height, 800 * 0.25 =
        // 200, and the left zone 35 percent of the width, 1000 * 0.35 = 350. The zones depend on
        // the window's size, so they are worked out after it is set.
        e->calcCaptureZones();
        QCOMPARE(e->captureZone(WBorderLayout::North).boundingRect().height(), 200);
        QCOMPARE(e->captureZone(WBorderLayout::West).boundingRect().width(), 350);
        QCOMPARE(e->zoneAt(QPoint(500, 5)), WBorderLayout::North);
        QCOMPARE(e->zoneAt(QPoint(500, 795)), WBorderLayout::South);
        QCOMPARE(e->zoneAt(QPoint(995, 400)), WBorderLayout::East);
        // Where the top and left zones meet, the left one wins.
        QCOMPARE(e->zoneAt(QPoint(3, 2)), WBorderLayout::West);
        QCOMPARE(e->zoneAt(QPoint(500, 400)), WBorderLayout::Center);
    }

    void stacksJoinTheStore()
    {
        WStageTestServices services;
        auto e = shownEnvironment();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        WDrawableStack* stack = stackOn(south, QRect(10, 10, 200, 100), QStringLiteral("food"));
        QVERIFY(e->hasStackStore());
        QCOMPARE(e->stackStore().rowCount(), 1);
        QCOMPARE(e->stackStore().listStacks().first().data(), stack);
        QVERIFY(e->stackStore().findStackableByName(QStringLiteral("food")));
        // The stack is deleted directly, with no call to the frame or the store, so the row can go
        // only if the destruction itself reaches the store.
        delete stack;
        QCOMPARE(e->stackStore().rowCount(), 0);
    }

    // An environment with stages at two borders, each with a stack, goes
    // through its saved archive and comes back alike.
    void roundTripWithTwoStages()
    {
        WStageTestServices services;
        auto e = shownEnvironment();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        WStage* west = e->addStageWidget(WBorderLayout::West);
        QVERIFY(south && west);
        south->resizeTo(1.0 / 3.0, true);
        stackOn(south, QRect(100, 10, 300, 80), QStringLiteral("food"));
        stackOn(west, QRect(10, 100, 80, 200), QStringLiteral("people"));
        e->setDisplaySymbolChooserOnRun(true);
        e->setDisplayGraphicBrowserOnRun(false);
        // One corner is changed and the others are left alone. After loading, SouthWest shows that
        // the choice was stored, and NorthEast that a corner nobody touched isn't changed along
        // with it.
        e->borderLayout()->setCornerPreference(WBorderLayout::SouthWest, Qt::Vertical);
        const QUuid home = e->stackStore().findStackableByName(QStringLiteral("people"))->stackableId();
        e->setHomeStackableId(home);

        const QString path = saveEnvironment(*e, m_tmp.path());
        QVERIFY(!path.isEmpty());

        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        QCOMPARE(in.rootNode().tagName(), QStringLiteral("Pellixenvironment"));
        // The bottom stage comes first, and a third is written "0.333333".
        const QDomElement first = in.rootNode().firstChildElement(QStringLiteral("StageData"));
        QCOMPARE(first.attribute(QStringLiteral("BorderPosition")), QStringLiteral("1"));
        QCOMPARE(first.attribute(QStringLiteral("PercentSize")), QStringLiteral("0.333333"));

        auto back = shownEnvironment();
        QVERIFY(back->loadStages(in));
        QVERIFY(back->loadDocument(in));
        QCOMPARE(back->stagePositions(),
                 (QList<WBorderLayout::Position>{WBorderLayout::South, WBorderLayout::West}));
        // What comes back is the written text 0.333333, about 3.3e-7 away from 1.0 / 3.0, so the
        // comparison allows a small difference. The west stage kept its default of 0.25, which is
        // exact in decimal and in binary and can be compared directly.
        QVERIFY(qAbs(back->stage(WBorderLayout::South)->percentSize() - 0.333333) < 1e-6);
        QCOMPARE(back->stage(WBorderLayout::West)->percentSize(), 0.25);
        QVERIFY(back->displaySymbolChooserOnRun());
        QVERIFY(!back->displayGraphicBrowserOnRun());
        QCOMPARE(back->borderLayout()->cornerPreference(WBorderLayout::SouthWest), Qt::Vertical);
        QCOMPARE(back->borderLayout()->cornerPreference(WBorderLayout::NorthEast), Qt::Horizontal);
        QCOMPARE(back->homeStackableId(), home);
        QCOMPARE(back->stackStore().rowCount(), 2);
        WAbstractStackable* people = back->stackStore().findStackableByName(QStringLiteral("people"));
        QVERIFY(people);
        QCOMPARE(QUuid(people->stackableId()), home);
        const WStageFrame* frame = back->stage(WBorderLayout::South)->stageFrame();
        QCOMPARE(frame->childContainers().size(), 1);
        // The loaded frame centres its band in the strip again.
        QCOMPARE(frame->childContainers().first()->geometry().size(), QSize(300, 80));
        QVERIFY(back->documentWidget()->desktop());
    }

    // The rows show two kinds of damage. A bad position or a drawable of the wrong type costs the
    // section its stage, while a bad or missing size keeps the stage with a usable one. When two
    // sections name the same border, the second is dropped.
    void damagedStageSectionsAreSkipped_data()
    {
        QTest::addColumn<QString>("stageData");
        QTest::addColumn<int>("stages");
        QTest::newRow("position 0") << "<StageData BorderPosition=\"0\" PercentSize=\"0.3\"/>" << 0;
        QTest::newRow("position out of range") << "<StageData BorderPosition=\"9\"/>" << 0;
        QTest::newRow("not a number") << "<StageData BorderPosition=\"top\"/>" << 0;
        QTest::newRow("silly size: the default") << "<StageData BorderPosition=\"4\" PercentSize=\"-7\"/>" << 1;
        QTest::newRow("no frame: an empty stage") << "<StageData BorderPosition=\"2\"/>" << 1;
        QTest::newRow("another drawable: left out")
            << "<StageData BorderPosition=\"3\"><Drawable type=\"WTestStackable\"/></StageData>" << 0;
        QTest::newRow("two at one place: the first")
            << "<StageData BorderPosition=\"1\"/><StageData BorderPosition=\"1\"/>" << 1;
    }
    void damagedStageSectionsAreSkipped()
    {
        QFETCH(QString, stageData);
        QFETCH(int, stages);
        WStageTestServices services;
        WEnvironmentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        QDomDocument fragment;
        // The wrapper gives the snippet a single root, which XML requires even when a row holds
        // two StageData elements. InterfaceData is put in because loadStages() returns false
        // without it, and these rows are about sections that are skipped in a load that succeeds.
        QVERIFY(bool(fragment.setContent(QStringLiteral("<x><InterfaceData/>") + stageData + QStringLiteral("</x>"))));
        // importNode() makes a deep copy that belongs to the serializer's document. The fragment
        // stays whole, so nextSiblingElement() can go on from c; appending c itself would take it
        // out of the list being walked.
        for (QDomElement c = fragment.documentElement().firstChildElement(); !c.isNull();
             c = c.nextSiblingElement())
            s.rootNode().appendChild(s.document().importNode(c, true));
        auto e = shownEnvironment();
        QVERIFY(e->loadStages(s));
        QCOMPARE(int(e->stagePositions().size()), stages);
        for (WBorderLayout::Position p : e->stagePositions()) {
            const double percent = e->stage(p)->percentSize();
            QVERIFY(percent > 0 && percent < 1);
        }
    }

    void withoutInterfaceDataLoadingFails()
    {
        WStageTestServices services;
        WEnvironmentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        auto e = shownEnvironment();
        QVERIFY(!e->loadStages(s));
    }

    void fastCopy_data()
    {
        QTest::addColumn<bool>("documentOnly");
        QTest::newRow("complete") << false;
        QTest::newRow("document only") << true;
    }
    // documentOnly decides about the stages alone: the run options are copied in both rows, and
    // the document widget gets a desktop in both. That desktop must be a different object from the
    // original's, or a change to one environment would show in the other.
    void fastCopy()
    {
        QFETCH(bool, documentOnly);
        WStageTestServices services;
        auto e = shownEnvironment();
        WStage* south = e->addStageWidget(WBorderLayout::South);
        stackOn(south, QRect(100, 10, 300, 80), QStringLiteral("food"));
        e->setDisplaySymbolChooserOnRun(true);
        WFastEnvironmentCopy copy(*e, documentOnly);
        QCOMPARE(copy.stagePositions().isEmpty(), documentOnly);
        QVERIFY(copy.displaySymbolChooserOnRun());
        QVERIFY(copy.documentWidget()->desktop());
        QVERIFY(copy.documentWidget()->desktop() != e->documentWidget()->desktop());
        if (!documentOnly)
            QCOMPARE(copy.stage(WBorderLayout::South)->stageFrame()->childContainers().size(), 1);
    }

    void windowTitles()
    {
        WStageTestServices services;
        auto* e = new WEnvironment(false);
        WEnvironmentWindow window(*e);
        QVERIFY(window.titleText().startsWith(QStringLiteral("Untitled environment ")));
        QVERIFY(window.titleText().endsWith(QStringLiteral("[*]")));
        window.setCurrentFilename(QStringLiteral("/some/folder/lessons.env"));
        QCOMPARE(window.titleText(), QStringLiteral("lessons.env[*]"));
        // The mark of the current mode only.
        window.setDocumentChanged(true);
        // The change is recorded while services.design has its starting value, and the window
        // doesn't show it as modified in that mode. With design set to false the same change
        // counts. updateWindowModifiedStatus() makes the window work out its mark again after the
        // switch.
        QVERIFY(!window.isWindowModified());
        services.design = false;
        window.updateWindowModifiedStatus();
        QVERIFY(window.isWindowModified());
        QCOMPARE(window.environment(), e);
    }

    // With PARLANCE_SCREENSHOT set to a file, a window with a stage at its
    // bottom is shown and saved as the screen shows it (for a look under
    // Xvfb with QT_QPA_PLATFORM=xcb).
    void screenshot()
    {
        const QString file = qEnvironmentVariable("PARLANCE_SCREENSHOT");
        if (file.isEmpty())
            QSKIP("no screenshot asked for");
        WStageTestServices services;
        auto e = std::make_unique<WEnvironment>(false);
        e->resize(800, 560);
        WStage* south = e->addStageWidget(WBorderLayout::South);
        WStage* west = e->addStageWidget(WBorderLayout::West);
        e->show();
        // The stacks are added once the window is exposed, so the effective rectangles handed to
        // doSmartResize() are measured on frames that already have their real size.
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        stackOn(south, QRect(300, 20, 400, 120), QStringLiteral("food"));
        stackOn(west, QRect(20, 200, 120, 300), QStringLiteral("people"));
        south->doSmartResize(south->stageFrame()->getCurrentEffectiveRect());
        west->doSmartResize(west->stageFrame()->getCurrentEffectiveRect());
        south->update();
        west->update();
        // grabWindow() copies pixels from the screen and doesn't ask the widgets to draw, so the
        // resized stages need time to be painted first.
        QTest::qWait(400);
        QScreen* screen = e->screen();
        const QPixmap shot = screen->grabWindow(e->winId());
        QVERIFY(shot.save(file));
    }

private:
    QTemporaryDir m_tmp;
};

PARLANCE_TEST(tst_WEnvironment)
#include "tst_WEnvironment.moc"
