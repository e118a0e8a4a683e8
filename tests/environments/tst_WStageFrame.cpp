/*
 * Exercises a stage's frame at several levels: the band computed around its stackables, its saved
 * XML form, drops with undo, and the pixels it paints. Most tests build a FrameOnStage, add
 * WTestStackable children through addChildContainer() and read the result back from
 * getCurrentEffectiveRect() or childContainers(). The band is symmetric about the middle of the
 * frame, so its expected numbers follow from the child edge farthest from that middle. Loading and
 * dropping share the same XML route through WXmlSerializer. The pixel test alone needs a whole
 * environment, because there the band is scaled by a real resize.
 */
#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WStageFramePasteCommand.h"
#include "WDrawableStack.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {
// The size is set before the stage is added and the events are run after show(), so the stage
// already has its laid-out geometry when the caller gets the environment. The caller owns the
// result; stages fetched from it must not be used after it is gone.
std::unique_ptr<WEnvironment> environmentWith(WBorderLayout::Position p, QSize size = QSize(1000, 700))
{
    auto e = std::make_unique<WEnvironment>(false);
    e->resize(size);
    e->addStageWidget(p);
    e->show();
    QCoreApplication::processEvents();
    return e;
}

// A frame on a stage of a fixed size, for the band computations.
struct FrameOnStage {
    // The frame gets the full size of the stage by hand, as no layout pass runs for a stage that
    // is never shown. Nothing here deletes the frame: it is left to the stage it is handed to, so
    // a test must not delete it either.
    FrameOnStage(WBorderLayout::Position p, QSize size)
        : stage(nullptr, p)
    {
        stage.resize(size);
        frame = new WStageFrame(&stage);
        frame->setGeometry(QRect(QPoint(0, 0), size));
        stage.setStageFrame(frame);
    }
    WStage stage;
    WStageFrame* frame;
};

// PARLANCE_TEST_SOURCE_DIR is a string fixed at build time, so references are read from and
// written to the source tree whatever directory the tests run in.
QString referencePath(const QString& name)
{
    return QDir(QStringLiteral(PARLANCE_TEST_SOURCE_DIR)).filePath(QStringLiteral("references/") + name);
}

// Counts the pixels in which red, green or blue differs by more than the tolerance; alpha is
// ignored. With a tolerance of 8, reds of 100 and 108 still match and 109 does not.
int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    // A negative count marks images that cannot be compared, which is why the caller checks n >= 0
    // as well as the upper limit.
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    }
    return n;
}
} // namespace

// The frame that fills a stage: its band of stackables, shifting,
// saving, pasting and how it looks at a border.
class tst_WStageFrame : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the test functions, so that the tests that load or drop a stackable can
    // have one made again from its saved XML.
    void initTestCase() { WTestStackable::registerClass(); }

    void effectiveRect_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QList<QRect>>("stackables");
        QTest::addColumn<QRect>("expected");
        // The positions travel as int because a test column needs a type known to the meta-type
        // system. South stands for the horizontal stages and West for the vertical ones.
        const int h = int(WBorderLayout::South);
        const int v = int(WBorderLayout::West);
        // Without stackables the band shrinks to the centre line: left and right are both 500 in a
        // frame 1000 wide. The far edge across the band is 300, the frame's height itself, not the
        // inclusive bottom of 299.
        QTest::newRow("horizontal, empty") << h << QList<QRect>() << QRect(QPoint(500, 0), QPoint(500, 300));
        // The middle is 500. The left edge at 100 is 400 away and the right edge at 300 only 200,
        // so the band reaches 400 to both sides: 100 to 900.
        QTest::newRow("horizontal, one at 100..300")
            << h << QList<QRect>{QRect(QPoint(100, 10), QPoint(300, 90))} << QRect(QPoint(100, 0), QPoint(900, 300));
        // Two stackables at 450..550 and 600..950: the farthest edge is 950, 450 from the middle,
        // which gives 50 to 950 although nothing lies left of 450.
        QTest::newRow("horizontal, the farthest edge counts")
            << h << QList<QRect>{QRect(QPoint(450, 10), QPoint(550, 90)), QRect(QPoint(600, 10), QPoint(950, 90))}
            << QRect(QPoint(50, 0), QPoint(950, 300));
        // The same rule turned by a quarter: the middle of a height of 500 is 250, the edge at 100
        // is 150 away, so the band runs from 100 to 400 over the full width of 300.
        QTest::newRow("vertical, one at 100..200")
            << v << QList<QRect>{QRect(QPoint(10, 100), QPoint(90, 200))} << QRect(QPoint(0, 100), QPoint(300, 400));
    }
    void effectiveRect()
    {
        QFETCH(int, position);
        QFETCH(QList<QRect>, stackables);
        QFETCH(QRect, expected);
        // Only the rows given as West are vertical; these get a stage 300 wide and 500 high, all
        // others one of 1000 by 300.
        const bool vertical = position == int(WBorderLayout::West);
        FrameOnStage f(WBorderLayout::Position(position), vertical ? QSize(300, 500) : QSize(1000, 300));
        if (vertical)
            f.frame->setGeometry(QRect(0, 0, 300, 500));
        for (const QRect& r : stackables) {
            auto* s = new WTestStackable(f.frame);
            s->setGeometry(r);
            // The geometry is set before the child is added, so the band can be worked out from
            // the final rectangle at once.
            f.frame->addChildContainer(s);
        }
        QCOMPARE(f.frame->getCurrentEffectiveRect(), expected);
    }

    void bandFollowsAddedAndDeletedStackables()
    {
        FrameOnStage f(WBorderLayout::South, QSize(1000, 300));
        auto* s = new WTestStackable(f.frame);
        s->setGeometry(QRect(QPoint(100, 10), QPoint(300, 90)));
        f.frame->addChildContainer(s);
        QCOMPARE(f.frame->getCurrentEffectiveRect(), QRect(QPoint(100, 0), QPoint(900, 300)));
        // The stackable is deleted directly, with no call to the frame. The band must still fall
        // back to the centre line at 500, so the frame may not go on counting a child that is
        // gone.
        delete s;
        QCOMPARE(f.frame->getCurrentEffectiveRect(), QRect(QPoint(500, 0), QPoint(500, 300)));
    }

    void shiftMovesContentsAndBand()
    {
        FrameOnStage f(WBorderLayout::South, QSize(1000, 300));
        auto* s = new WTestStackable(f.frame);
        s->setGeometry(QRect(QPoint(100, 10), QPoint(300, 90)));
        f.frame->addChildContainer(s);
        // The target is the new top left of the band, not an offset. The band starts at (100, 0),
        // so moving it to (0, 20) shifts the contents by (-100, +20), which takes the stackable
        // from (100, 10) to (0, 30).
        f.frame->shiftContentsTo(QPoint(0, 20));
        QCOMPARE(s->geometry(), QRect(QPoint(0, 30), QPoint(200, 110)));
        QCOMPARE(f.frame->getCurrentEffectiveRect().topLeft(), QPoint(0, 20));
    }

    void saveAndLoad()
    {
        // Declared before the fixture, so it is destroyed after it and is there for as long as the
        // stage and its frame live.
        WStageTestServices services;
        FrameOnStage f(WBorderLayout::South, QSize(1000, 300));
        auto* s = new WTestStackable(f.frame);
        s->setGeometry(QRect(QPoint(100, 10), QPoint(300, 90)));
        f.frame->addChildContainer(s);
        QString xml;
        WXmlSerializer::serializeDrawables(xml, QList<QPointer<WDrawable>>() << f.frame);
        // Checked in the text as well as after loading, so that a renamed key shows up here even
        // if saving and loading were changed together.
        QVERIFY(xml.contains(QLatin1String("effectiveRect")));
        QVERIFY(xml.contains(QLatin1String("stageSize")));
        QList<QPointer<WDrawable>> loaded;
        // No parent is given for what is loaded, so the copy belongs to this test and is deleted
        // at its end.
        QVERIFY(WXmlSerializer::deserializeDrawables(xml, loaded, nullptr));
        QCOMPARE(loaded.size(), 1);
        auto* copy = qobject_cast<WStageFrame*>(loaded.first().data());
        QVERIFY(copy);
        // The same band as in the effectiveRect rows: 400 to each side of 500. The copy stands on
        // no stage, so it has to give this answer without one.
        QCOMPARE(copy->getCurrentEffectiveRect(), QRect(QPoint(100, 0), QPoint(900, 300)));
        QCOMPARE(copy->childContainers().size(), 1);
        QCOMPARE(copy->childContainers().first()->geometry(), s->geometry());
        QCOMPARE(copy->showInColour(), f.frame->showInColour());
        delete copy;
    }

    void loadNeedsItsKeys_data()
    {
        // The column holds the tag name to take out of the saved XML; an empty one leaves the form
        // whole and shows that the unchanged text loads.
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<bool>("ok");
        QTest::newRow("all there") << QString() << true;
        QTest::newRow("no effective rectangle") << "effectiveRect" << false;
        QTest::newRow("no line colour") << "lineCol" << false;
        QTest::newRow("no pronouns: optional") << "seePronoun" << true;
    }
    void loadNeedsItsKeys()
    {
        QFETCH(QString, dropped);
        QFETCH(bool, ok);
        WStageFrame frame;
        frame.setGeometry(QRect(0, 0, 100, 50));
        WXmlSerializer out;
        frame.serialize(out);
        QString xml = out.toString();
        // The element is cut out of the parsed document rather than the text, so what remains is
        // well formed and a failed load can only come from the absent key.
        if (!dropped.isEmpty()) {
            QDomDocument doc;
            QVERIFY(bool(doc.setContent(xml)));
            // Only the first element of that name is removed, which is enough for a key saved
            // once.
            const QDomNodeList items = doc.elementsByTagName(dropped);
            bool removed = false;
            if (!items.isEmpty()) {
                QDomElement e = items.at(0).toElement();
                e.parentNode().removeChild(e);
                removed = true;
            }
            // Without this check a key that is not saved at all would let the optional row pass
            // without testing anything.
            QVERIFY2(removed, "the saved form holds the item");
            xml = doc.toString();
        }
        WXmlSerializer in(xml);
        // The reader has to stand on the drawable's own node before deserialize() is called, since
        // that reads its keys from the current node.
        in.setCurrentNode(in.firstChildDrawableNode());
        WStageFrame loaded;
        QCOMPARE(loaded.deserialize(in), ok);
    }

    void oldLanguageNumbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // A language may be stored by name or by number. A name is taken as it stands, while a
        // number is turned into a name; 23 and 21 have no language of their own and both end at
        // English_UK in this test.
        QTest::newRow("a name") << "French" << "French";
        QTest::newRow("23: the user's language") << "23" << "English_UK";
        QTest::newRow("21: none recognised") << "21" << "English_UK";
        QTest::newRow("6: French") << "6" << "French";
    }
    void oldLanguageNumbers()
    {
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        WStageFrame frame;
        frame.setGeometry(QRect(0, 0, 100, 50));
        WXmlSerializer out;
        frame.serialize(out);
        QString xml = out.toString();
        const QString saved = QStringLiteral("English_UK");
        // A new frame saves English_UK. If it did not, the replacement below would change nothing
        // and the rows would test the default instead of the stored value.
        QVERIFY(xml.contains(saved));
        xml.replace(saved, stored);
        WXmlSerializer in(xml);
        in.setCurrentNode(in.firstChildDrawableNode());
        WStageFrame loaded;
        loaded.deserialize(in);
        QCOMPARE(loaded.language(), expected);
    }

    void fitPastedRect_data()
    {
        QTest::addColumn<QRect>("given");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<QRect>("expected");
        // A frame 1000 by 300 with a decoration width of 12.
        QTest::newRow("wide frame: full height") << QRect(400, 100, 200, 100) << 2.0 << QRect(224, 12, 552, 276);
        // The height is 300 less 12 at both edges, 276, and the aspect of 2.0 makes the width 552.
        // Centred on the given middle of 100 the left edge would be at -176, so it is pushed in to
        // 12.
        QTest::newRow("pushed in from the left") << QRect(0, 100, 200, 100) << 2.0 << QRect(12, 12, 552, 276);
        // An aspect of 0.5 gives 138 by 276. The given middle is 505, and 505 less half the width,
        // 69, is 436.
        QTest::newRow("tall stackable in a wide frame")
            << QRect(500, 150, 10, 100) << 0.5 << QRect(436, 12, 138, 276);
    }
    void fitPastedRect()
    {
        QFETCH(QRect, given);
        QFETCH(double, aspect);
        QFETCH(QRect, expected);
        // The function is static and gets everything as arguments, so it can be tested with plain
        // numbers and no frame. The given size does not reach the result: the rectangle supplies
        // the place and the aspect the shape.
        QCOMPARE(WStageFrame::fitPastedRect(given, aspect, QSize(1000, 300), 12), expected);
    }

    void dropOfAStackableIsUndoable()
    {
        WStageTestServices services;
        FrameOnStage f(WBorderLayout::South, QSize(1000, 300));
        // The source needs no frame, as only its XML is handed to the drop.
        WTestStackable source;
        source.setGeometry(QRect(0, 0, 200, 100));
        QString xml;
        WXmlSerializer::serializeDrawables(xml, QList<QPointer<WDrawable>>() << &source);
        // Acceptance is decided by the class name: a stackable may be dropped, a stage frame may
        // not be put inside another.
        QVERIFY(f.frame->willAcceptDrop(QStringLiteral("WTestStackable"), xml));
        QVERIFY(!f.frame->willAcceptDrop(QStringLiteral("WStageFrame"), QString()));
        // The drop goes through one undo command, so the whole of it is taken back or repeated by
        // a single step.
        f.frame->acceptDrop(xml, QRect(400, 100, 200, 100), 0);
        QCOMPARE(services.undoStack.count(), 1);
        QCOMPARE(f.frame->childContainers().size(), 1);
        QCOMPARE(f.frame->childContainers().first()->geometry(), QRect(400, 100, 200, 100));
        // The stage shows the stackable through a stack of its own.
        auto* stack = qobject_cast<WDrawableStack*>(f.frame->childContainers().first().data());
        QVERIFY(stack);
        QVERIFY(stack->findChild<WTestStackable*>());
        // The rectangle is used as given, not fitted to the frame's height. Its left edge at 400
        // is 100 from the middle, so the band is 400 to 600, although the inclusive right edge is
        // 599.
        QCOMPARE(f.frame->getCurrentEffectiveRect(), QRect(QPoint(400, 0), QPoint(600, 300)));
        services.undoStack.undo();
        QCOMPARE(f.frame->childContainers().size(), 0);
        services.undoStack.redo();
        QCOMPARE(f.frame->childContainers().size(), 1);
    }

    void dropOfSomethingElseChangesNothing()
    {
        WStageTestServices services;
        FrameOnStage f(WBorderLayout::South, QSize(1000, 300));
        // Two ways to be unusable: text that is not XML at all, and below it valid XML of a
        // drawable that is no stackable. Neither may leave an entry on the undo stack, as undoing
        // it would appear to do nothing.
        f.frame->acceptDrop(QStringLiteral("<not xml"), QRect(0, 0, 10, 10), 0);
        WStageFrame other;
        QString xml;
        WXmlSerializer::serializeDrawables(xml, QList<QPointer<WDrawable>>() << &other);
        f.frame->acceptDrop(xml, QRect(0, 0, 10, 10), 0);
        QCOMPARE(services.undoStack.count(), 0);
        QCOMPARE(f.frame->childContainers().size(), 0);
    }

    void highlightDarkens()
    {
        WStageFrame frame;
        frame.setGeometry(QRect(0, 0, 40, 20));
        // Border, line and rounded corners are switched off so that the sampled pixel in the
        // middle shows the background colour alone.
        frame.setBorderWidth(0);
        frame.setLineThickness(0);
        frame.setCornerRadius(0);
        frame.setBgColor(QColor(200, 200, 200));
        QImage plain(40, 20, QImage::Format_ARGB32);
        plain.fill(Qt::white);
        {
            // The painter lives in a block of its own so that it has finished with the image
            // before a pixel is read from it.
            QPainter p(&plain);
            frame.drawContents(p);
        }
        frame.setHighlighted(true);
        QImage dark(40, 20, QImage::Format_ARGB32);
        dark.fill(Qt::white);
        {
            QPainter p(&dark);
            frame.drawContents(p);
        }
        QCOMPARE(QColor(plain.pixel(20, 10)).red(), 200);
        // A highlighted frame is darker (100), and the veil of black at 0.6
        // over it leaves 40.
        QVERIFY(qAbs(QColor(dark.pixel(20, 10)).red() - 40) <= 2);
    }

    // A stage frame at the bottom border, with one stackable, against
    // small reference images (written once with PARLANCE_WRITE_REFERENCES
    // set and checked by eye): as placed, and after the environment grew
    // to twice its size, when the band of stackables is scaled with it
    // (a little less than twice: the resize bar grows too).
    void pixelsAtTheSouthBorder_data()
    {
        // The grow column is the factor for the environment's size and also widens the tolerances
        // below, since rounding errors are scaled with the picture.
        QTest::addColumn<int>("grow");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("grid");
        // The grid is the stackable's rectangle, 60..179 by 10..39, hence 120 by 30. The strip is
        // 56 of 160 high, and 112 of 320 after growing: 0.35 both times.
        QTest::newRow("placed") << 1 << "stageframe-south.png" << QSize(240, 56) << QRect(60, 10, 120, 30);
        QTest::newRow("grown twice") << 2 << "stageframe-south-grown.png" << QSize(480, 112)
                                     << QRect(124, 20, 233, 58);
    }
    void pixelsAtTheSouthBorder()
    {
        QFETCH(int, grow);
        QFETCH(QString, reference);
        QFETCH(QSize, size);
        QFETCH(QRect, grid);
        WStageTestServices services;
        services.design = false;
        auto e = environmentWith(WBorderLayout::South, QSize(240, 160));
        WStage* stage = e->stage(WBorderLayout::South);
        WStageFrame* frame = stage->stageFrame();
        auto* s = new WTestStackable(frame);
        s->setGeometry(QRect(QPoint(60, 10), QPoint(179, 39)));
        frame->addChildContainer(s);
        // The stage is sized from the band, so the stackable has to be in the frame before this
        // call; otherwise the band would still be the bare centre line.
        stage->doSmartResize(frame->getCurrentEffectiveRect());
        if (grow > 1) {
            e->resize(240 * grow, 160 * grow);
            QCoreApplication::processEvents();
            // The buffers are sharp again after the resize settles.
            QTest::qWait(250);
        }
        QCoreApplication::processEvents();
        // The grab is in device pixels, so the sizes expected here hold for a device pixel ratio
        // of 1. The fixed format lets both images be compared channel by channel.
        const QImage image = stage->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), size);
        const QString path = referencePath(reference);
        // Writing ends in a skip, not a pass, so a run that has only stored its own picture is
        // never counted as a comparison.
        if (qEnvironmentVariableIsSet("PARLANCE_WRITE_REFERENCES")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(image.save(path));
            QSKIP("reference written");
        }
        const QImage expected(path);
        QVERIFY2(!expected.isNull(), qPrintable(path));
        const int n = differingPixels(image, expected.convertToFormat(QImage::Format_ARGB32), 8);
        // Up to 12 pixels may be off by more than 8 in a channel, which leaves room for small
        // differences in smoothing along edges.
        QVERIFY2(n >= 0 && n <= 12, qPrintable(QStringLiteral("%1 pixels differ").arg(n)));
        // The grid sits centred in the navy strip, scaled with it.
        QRect found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c(image.pixel(x, y));
                // A bluish near-white: red 226 to 247 with blue above 250. Pure white fails on its
                // red of 255 and navy on its red of 0, so the united rectangle bounds the cells
                // alone.
                if (c.red() > 225 && c.red() < 248 && c.blue() > 250)
                    found |= QRect(x, y, 1, 1);
            }
        }
        // The light inside of the cells, within the grid's lines.
        QVERIFY2(qAbs(found.width() - grid.width()) <= 6 * grow && qAbs(found.height() - grid.height()) <= 6 * grow,
                 qPrintable(QStringLiteral("grid %1x%2").arg(found.width()).arg(found.height())));
        QVERIFY(qAbs(found.center().x() - image.width() / 2) <= 2 * grow);
        // The strip is sampled 2 pixels in from either end at half height: the band does not reach
        // the ends, so the stage colour must show there unchanged.
        QCOMPARE(QColor(image.pixel(2, image.height() / 2)), QColor(0, 0, 128));
        QCOMPARE(QColor(image.pixel(image.width() - 3, image.height() / 2)), QColor(0, 0, 128));
    }
};

PARLANCE_TEST(tst_WStageFrame)
#include "tst_WStageFrame.moc"
