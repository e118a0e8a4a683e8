/*
 * Checks a few small drawables by saving them to XML text, loading that text into a fresh object,
 * copying them and painting them into an image. Three helpers carry the work: one paints a
 * drawable on white, one counts the pixels of a colour, and one feeds a saved element straight to
 * a drawable's own loader. Each test builds its objects on the spot and shares nothing with the
 * next. What survives a save often differs from what survives a copy, so the tests look at the two
 * paths separately.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WDrawableFactory.h"
#include "WGraphic.h"
#include "WNoGoRect.h"
#include "WUserCommandIndicator.h"
#include "WUserGraphic.h"
#include "WVertGridLine.h"
#include "WXmlSerializer.h"

#include <QIcon>
#include <QPainter>
#include <QTest>
#include <memory>

namespace {
// Paints a drawable's content into a white image of its content size.
QImage paintedSmall(WDrawable& d)
{
    // The image takes its size from the drawable, so the caller has to set a geometry first; a box
    // of 12 x 12 gives an image of 12 x 12.
    QImage image(d.contentsSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    d.drawContents(p);
    // The painter is ended before the image is handed back, so no painter is still active on it.
    p.end();
    return image;
}

// Only exact matches count: a pixel blended at an antialiased edge is left out, so a full count
// also proves that the area is filled evenly.
int pixelsOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

// The icon is a single opaque colour, so scaling it down to a smaller indicator leaves that colour
// unchanged and the pixels can still be counted.
QIcon solidIcon(QColor colour)
{
    QPixmap pm(16, 16);
    pm.fill(colour);
    return QIcon(pm);
}

// Loads one saved element into a drawable of the given kind.
bool loadInto(WDrawable& d, const QString& text)
{
    // The reader must stand on the drawable's element before deserialize() is called. The
    // element's type is not compared with the drawable here, which lets a test load one kind's
    // element into another kind.
    WXmlSerializer r(text);
    r.setCurrentNode(r.firstChildDrawableNode());
    return d.deserialize(r);
}
} // namespace

// The picture the user placed, the command indicator of a cell and the
// column grab strip of a table.
class tst_SmallDrawables : public QObject
{
    Q_OBJECT
private slots:
    void userGraphicKeepsTheSymbolFlag_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("stands for a symbol") << true;
        QTest::newRow("plain picture") << false;
    }
    void userGraphicKeepsTheSymbolFlag()
    {
        QFETCH(bool, flag);
        WUserGraphic g;
        g.setFilename(QStringLiteral("picture.svg"));
        g.setSymbolGraphic(flag);
        // Set to a real value so that the checks below can tell a size that was dropped from one
        // that was never there; (-1, -1) is what a default QSize holds.
        g.setNativeSize(QSize(30, 40));
        WXmlSerializer s;
        g.serialize(s);
        WUserGraphic loaded;
        QVERIFY(loadInto(loaded, s.toString()));
        QCOMPARE(loaded.isSymbolGraphic(), flag);
        QCOMPARE(loaded.filename(), QStringLiteral("picture.svg"));
        // The native size is neither saved nor copied.
        QCOMPARE(loaded.nativeSize(), QSize(-1, -1));
        WDrawable holder;
        // copyTo() puts the copy among the holder's children, which is where the test picks it up.
        g.copyTo(&holder);
        auto* copy = qobject_cast<WUserGraphic*>(holder.childDrawables().first().data());
        QVERIFY(copy);
        QCOMPARE(copy->isSymbolGraphic(), flag);
        QCOMPARE(copy->nativeSize(), QSize(-1, -1));
    }

    void userGraphicWithoutTheFlagLoadsThePictureAndSaysSo()
    {
        WGraphic plain;
        plain.setFilename(QStringLiteral("picture.svg"));
        WXmlSerializer s;
        plain.serialize(s);
        WUserGraphic loaded;
        loaded.setSymbolGraphic(true);
        // False does not mean that nothing was read: the file name is taken over even though the
        // result reports the missing flag.
        QVERIFY(!loadInto(loaded, s.toString()));
        QCOMPARE(loaded.filename(), QStringLiteral("picture.svg"));
    }

    void indicatorPaintsItsCommandsIcon_data()
    {
        QTest::addColumn<QString>("command"); // "icon", "no icon", "deleted", "none"
        QTest::addColumn<bool>("painted");
        QTest::newRow("command with an icon") << "icon" << true;
        QTest::newRow("command without an icon") << "no icon" << false;
        QTest::newRow("command deleted") << "deleted" << false;
        QTest::newRow("no command") << "none" << false;
    }
    void indicatorPaintsItsCommandsIcon()
    {
        QFETCH(QString, command);
        QFETCH(bool, painted);
        auto c = std::make_unique<QObject>();
        // The icon travels as a dynamic property, so a bare QObject can stand for a command.
        if (command == "icon")
            c->setProperty("commandIcon", solidIcon(Qt::red));
        else if (command == "no icon")
            c->setProperty("commandIcon", QIcon());
        WUserCommandIndicator indicator(command == "none" ? nullptr : c.get(), nullptr);
        indicator.setGeometry(0, 0, 12, 12);
        QVERIFY(indicator.selectionRelated());
        // The object goes after the indicator has been given its pointer, so painting meets a
        // command that no longer exists.
        if (command == "deleted")
            c.reset();
        const QImage image = paintedSmall(indicator);
        QCOMPARE(image.size(), QSize(12, 12));
        // 144 is 12 x 12: the icon has to cover the whole indicator, with no white margin left.
        QCOMPARE(pixelsOf(image, Qt::red), painted ? 144 : 0);
    }

    void indicatorIsNeverSaved()
    {
        QObject command;
        WUserCommandIndicator indicator(&command, nullptr);
        WXmlSerializer s;
        indicator.serialize(s);
        WUserCommandIndicator loaded;
        // The loader must refuse what serialize() left in the text, and the loaded indicator must
        // stay without a command.
        QVERIFY(!loadInto(loaded, s.toString()));
        QVERIFY(!loaded.targetCommand());
        // Copies point at the same command.
        WDrawable holder;
        indicator.copyTo(&holder);
        auto* copy = qobject_cast<WUserCommandIndicator*>(holder.childDrawables().first().data());
        QVERIFY(copy);
        QCOMPARE(copy->targetCommand(), &command);
    }

    void gridLineLetsClicksThrough()
    {
        WVertGridLine line(nullptr, QColor(0, 255, 0, 0));
        line.setGeometry(10, 0, 4, 100);
        QCOMPARE(line.color(), QColor(0, 255, 0, 0));
        // The point lies well inside the 4 x 100 strip, so the refusal comes from the strip itself
        // and not from a miss, while the cursor still shows that it can be dragged.
        QVERIFY(!line.clicked(QPoint(1, 50), Qt::LeftButton, WDrawable::NoModifier));
        QCOMPARE(line.mouseCursor(QPoint(1, 1)).shape(), Qt::SplitHCursor);
        QCOMPARE(line.contentsSize(), QSize(4, 100));
    }

    void gridLineSavesOnlyItsSizes()
    {
        WVertGridLine line(nullptr, QColor(0, 255, 0, 0));
        line.setLineHeight(80);
        line.setLineWidth(3);
        WXmlSerializer s;
        line.serialize(s);
        const QString text = s.toString();
        QVERIFY(text.contains(QStringLiteral("Height")));
        QVERIFY(text.contains(QStringLiteral("Width")));
        QVERIFY2(!text.contains(QStringLiteral("Color")), qPrintable(text));
        QList<QPointer<WDrawable>> loaded;
        WDrawable holder;
        QVERIFY(WXmlSerializer::deserializeDrawables(text, loaded, &holder));
        // value(0) yields a null pointer when nothing was loaded, so the next check fails cleanly
        // instead of reading past the end of the list.
        auto* back = qobject_cast<WVertGridLine*>(loaded.value(0).data());
        QVERIFY(back);
        QCOMPARE(back->lineHeight(), 80);
        QCOMPARE(back->lineWidth(), 3);
        // Reloaded through the factory it is opaque black again.
        QCOMPARE(back->color(), QColor(0, 0, 0, 255));
        // A copy takes the sizes, not the colour; assignment takes all.
        WDrawable target;
        line.copyTo(&target);
        auto* copy = qobject_cast<WVertGridLine*>(target.childDrawables().first().data());
        QCOMPARE(copy->lineWidth(), 3);
        QCOMPARE(copy->color(), QColor(0, 0, 0, 255));
        // Assignment is tried on a line made without arguments, so the transparent green can only
        // have come from the source.
        WVertGridLine assigned;
        assigned = line;
        QCOMPARE(assigned.color(), QColor(0, 255, 0, 0));
        QCOMPARE(assigned.lineHeight(), 80);
    }

    void gridLineWithoutWidthFailsToLoad()
    {
        const QString text = QStringLiteral("<PellixClip><Drawable type=\"WVertGridLine\" zorder=\"0\">"
                                            "<Height>5</Height></Drawable></PellixClip>");
        WVertGridLine line;
        // The height is kept although the load fails, so a caller that ignores the result is left
        // with a half-filled line.
        QVERIFY(!loadInto(line, text));
        QCOMPARE(line.lineHeight(), 5);
    }

    // The record of an area text flows around: empty at first, and it
    // forgets an obstacle that is deleted instead of pointing at freed
    // memory.
    void noGoRectForgetsADeletedObstacle()
    {
        WNoGoRect r;
        QCOMPARE(r.rect().topLeft(), QPoint(0, 0));
        // A default QRect ends one before it starts, which is why its far corner is (-1, -1) and
        // isNull() holds.
        QCOMPARE(r.rect().bottomRight(), QPoint(-1, -1));
        QVERIFY(r.rect().isNull());
        QCOMPARE(r.paraIndex(), -1);
        QCOMPARE(r.paraOffset(), 0);
        QVERIFY(!r.paragraph());
        auto* obstacle = new WTestBox;
        r.setDrawable(obstacle);
        r.setRect(QRect(5, 5, 20, 10));
        QCOMPARE(r.drawable(), obstacle);
        delete obstacle;
        QVERIFY(!r.drawable());
        // Only the pointer is cleared; the rectangle stays, so a caller has to test drawable() and
        // not the rectangle to learn that the obstacle has gone.
        QCOMPARE(r.rect(), QRect(5, 5, 20, 10));
    }
};

PARLANCE_TEST(tst_SmallDrawables)
#include "tst_SmallDrawables.moc"
