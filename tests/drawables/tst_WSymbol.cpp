/*
 * Checks how a symbol arranges its pictures around the main one, and that the pictures survive
 * display flags, CML conversion, saving and copying. WSizedPictures is registered as the picture
 * source before each test, so natural sizes come from the file names and no file is read.
 * setQualifier() puts a picture into a numbered part and the symbol lays itself out at once, in
 * units where the whole is 500 high. layoutOf() turns the result into text that can be compared.
 * The last test withdraws this source and draws real files.
 */
#include "WTestRegistry.h"
#include "WTestDrawables.h"

#include "WCmlSymbol.h"
#include "WDrawableBufferCache.h"
#include "WDrawableWidget.h"
#include "WGraphic.h"
#include "WServiceRegistry.h"
#include "WSymbol.h"
#include "WSymbolPictureSource.h"
#include "WXmlSerializer.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Pictures whose natural size is written in their name: "w100x50 ...".
class WSizedPictures : public WSymbolPictureSource
{
public:
    // The registry is given a plain pointer to this object, so the destructor has to withdraw it
    // again.
    WSizedPictures() { WServiceRegistry::provide<WSymbolPictureSource>(this); }
    ~WSizedPictures() override { WServiceRegistry::withdraw<WSymbolPictureSource>(this); }
    QString resolve(const QString& stored, bool) override { return stored; }
    QSize naturalSize(const QString& file) override
    {
        // Only the first word is parsed, so the path after it may contain any letters: "w100x50 t"
        // gives 100x50. A name that does not start with w, such as "missing", gives an invalid
        // size and stands for an unreadable picture.
        const QString head = file.section(' ', 0, 0);
        if (!head.startsWith('w'))
            return QSize();
        return QSize(head.mid(1).section('x', 0, 0).toInt(), head.section('x', 1, 1).toInt());
    }
    bool draw(QPainter& p, const QRectF& target, const QString&) override
    {
        p.fillRect(target, Qt::black);
        return true;
    }
};

QString mulberry(const QString& name)
{
    return QStringLiteral(PARLANCE_SOURCE_DIR) + "/data/symbols/mulberry/EN/" + name + ".svg";
}

QString layoutOf(const WSymbol& s)
{
    QStringList parts;
    // Stops at Top, which is part 7, so a picture in part 8 does not appear in the text. Parts
    // without a graphic are skipped, while hidden ones are listed with their rectangle.
    for (int i = 0; i <= WSymbol::Top; ++i) {
        WGraphic* g = s.getGraphic(i);
        if (!g)
            continue;
        const QRect r = g->geometry();
        parts << QString("%1:%2,%3 %4x%5%6")
                     .arg(i)
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(g->visible() ? "" : " hidden");
    }
    return parts.join("; ");
}
} // namespace

// The symbol drawable: its layout of main and qualifier pictures, the
// display flags, colour folders, saving, copying and a shipped picture.
class tst_WSymbol : public QObject
{
    Q_OBJECT
    std::unique_ptr<WSizedPictures> m_pictures;
private slots:
    void init() { m_pictures = std::make_unique<WSizedPictures>(); }
    void cleanup() { m_pictures.reset(); }

    void newSymbolIsEmpty()
    {
        WSymbol s;
        QCOMPARE(s.contentsSize(), QSize(-1, -1));
        QCOMPARE(s.scaleMode(), WDrawable::ScaleMax);
        s.reconstruct();
        // Laying out without pictures replaces the invalid size: the width is 0, but the height is
        // already the fixed 500.
        QCOMPARE(s.contentsSize(), QSize(0, 500));
    }

    void layouts_data()
    {
        QTest::addColumn<QStringList>("files"); // index=file
        QTest::addColumn<QString>("flagsOff");  // flags switched off first
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QSize>("size");
        // The width follows from the fixed height: 200x100 scaled to a height of 500 is 1000 wide.
        QTest::newRow("main only") << QStringList({"0=w200x100"}) << "" << "0:0,0 1000x500" << QSize(1000, 500);
        // A top picture takes a band 100 high and leaves 400 for the main one. Here 100x50 becomes
        // 200x100 and is centred over a main picture 400 wide, at (400 - 200) / 2 = 100.
        QTest::newRow("top narrower is centred")
            << QStringList({"0=w100x100", "7=w100x50"}) << ""
            << "0:0,100 400x400; 7:100,0 200x100" << QSize(400, 500);
        // The top picture is now the wider one, 400 against 200, so it sets the total width and
        // the main picture moves right by 100.
        QTest::newRow("top wider centres main")
            << QStringList({"0=w50x100", "7=w400x100"}) << ""
            << "0:100,100 200x400; 7:0,0 400x100" << QSize(400, 500);
        // A top picture hidden by its flag gives its band back: the main picture starts at 0 and
        // is 500 high again.
        QTest::newRow("tense off hides top")
            << QStringList({"0=w100x100", "7=w100x50"}) << "tense" << "0:0,0 500x500; 7:0,0 0x0 hidden"
            << QSize(500, 500);
        // Parts 2 and 3 share the outer column, each 250 high, and the wider of them, 500, sets
        // its width. Part 1 follows at 500 with the full height, and the main picture starts at
        // 500 + 250 = 750.
        QTest::newRow("left column and full left")
            << QStringList({"0=w100x100", "2=w100x100", "3=w200x100", "1=w50x100"}) << ""
            << "0:750,0 500x500; 1:500,0 250x500; 2:0,0 250x250; 3:0,250 500x250" << QSize(1250, 500);
        // The flag goes by the picture's path, not by its part: this file is hidden, while
        // other.emf in the same part 5 stays visible in the next row.
        QTest::newRow("plural hidden adds no width")
            << QStringList({"0=w100x100", "5=w100x100 c:/PPAVIX/P/Plural.EMF"}) << "plural"
            << "0:0,0 500x500; 5:0,0 0x0 hidden" << QSize(500, 500);
        QTest::newRow("other topright keeps visibility")
            << QStringList({"0=w100x100", "5=w100x100 other.emf"}) << "plural"
            << "0:0,0 500x500; 5:500,0 250x250" << QSize(750, 500);
        // On the right the order is mirrored: part 4 stands next to the main picture and the
        // corner pictures share the column behind it. That column is as wide as part 6, so the
        // total is 500 + 500 + 500.
        QTest::newRow("right column takes the wider")
            << QStringList({"0=w100x100", "5=w100x100", "6=w200x100", "4=w100x100"}) << ""
            << "0:0,0 500x500; 4:500,0 500x500; 5:1000,0 250x250; 6:1000,250 500x250" << QSize(1500, 500);
        QTest::newRow("pronoun full left hidden")
            << QStringList({"0=w100x100", "1=w100x100 x/ppavix/w/we.emf"}) << "pronouns"
            << "0:0,0 500x500; 1:0,0 0x0 hidden" << QSize(500, 500);
        QTest::newRow("comparative hidden")
            << QStringList({"0=w100x100", "4=w100x100 ppavix/e/er.emf"}) << "erest"
            << "0:0,0 500x500; 4:0,0 0x0 hidden" << QSize(500, 500);
        QTest::newRow("diminutive overrides demonstrative test")
            << QStringList({"0=w100x100", "6=w100x100 Pellix Pavix/s/small.emf"}) << "diminutives"
            << "0:0,0 500x500; 6:0,0 0x0 hidden" << QSize(500, 500);
        // A picture that cannot be read (or has no height) stands as a square.
        QTest::newRow("unreadable picture is square")
            << QStringList({"0=w100x0", "5=missing"}) << "" << "0:0,0 500x500; 5:500,0 250x250" << QSize(750, 500);
    }
    void layouts()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, flagsOff);
        QFETCH(QString, layout);
        QFETCH(QSize, size);
        WSymbol s;
        if (flagsOff == "tense") s.setShowTense(false);
        if (flagsOff == "plural") s.setShowPlural(false);
        if (flagsOff == "pronouns") s.setShowPronouns(false);
        if (flagsOff == "erest") s.setShowErEst(false);
        if (flagsOff == "diminutives") s.setShowDiminutives(false);
        // The flags are already set, and reconstruct() is not called afterwards, so setQualifier()
        // itself has to lay out with the flags in force.
        for (const QString& f : files)
            s.setQualifier(f.section('=', 0, 0).toInt(), f.section('=', 1));
        QCOMPARE(layoutOf(s), layout);
        QCOMPARE(s.contentsSize(), size);
    }

    void hiddenTopLeftStillWidensTheColumn()
    {
        WSymbol s;
        s.setQualifier(WSymbol::Main, "w100x100");
        s.setQualifier(WSymbol::TopLeft, "w100x100");
        // Hiding the graphic directly differs from switching a display flag off: the column keeps
        // its width of 250, whereas a picture hidden by a flag takes no room.
        s.getGraphic(WSymbol::TopLeft)->setVisible(false);
        s.reconstruct();
        QCOMPARE(s.mainGraphic()->left(), 250);
    }

    void sameFlagValueCausesNothing()
    {
        WSymbol s;
        s.setQualifier(WSymbol::Main, "w100x100");
        QSignalSpy spy(&s, &WDrawable::contentsWereChanged);
        // The flag starts out on, so this call changes nothing and must stay silent; a real change
        // is announced exactly once.
        s.setShowPlural(true);
        QCOMPARE(spy.count(), 0);
        s.setShowPlural(false);
        QCOMPARE(spy.count(), 1);
    }

    void buildsFromACmlSymbol()
    {
        WCmlSymbol cml;
        cml.setMain("w100x100 main");
        cml.setTopright("w100x100 tr");
        cml.setExtra("w100x100 extra");
        WSymbol s;
        s.reconstruct(cml);
        QVERIFY(s.mainGraphic());
        QVERIFY(s.getGraphic(WSymbol::TopRight));
        QVERIFY(!s.getGraphic(WSymbol::Extra)); // never built from a CML symbol
        QVERIFY(!s.mainGraphic()->selectable());
        QCOMPARE(s.contentsSize(), QSize(750, 500));
        WCmlSymbol back;
        // Writes the symbol's pictures into the given object, the opposite direction to
        // reconstruct(cml). A part without a picture leaves its field empty.
        s.setCmlSymbolObject(&back);
        QCOMPARE(back.main(), QString("w100x100 main"));
        QCOMPARE(back.topright(), QString("w100x100 tr"));
        QVERIFY(back.top().isEmpty());
    }

    // Every part's picture lands in its own CML field and nowhere else, with
    // all nine parts present at once (a mispaired setter, or a call made
    // through the wrong setter, shows as a field holding another part's
    // picture or none).
    void everyPartFillsItsOwnCmlField()
    {
        using Getter = QString (WCmlSymbol::*)() const;
        // Extra belongs in this list because it is written to a CML symbol, even though it is not
        // built from one.
        const QList<QPair<WSymbol::Part, Getter>> fields = {
            {WSymbol::Main, &WCmlSymbol::main},           {WSymbol::FullLeft, &WCmlSymbol::fullleft},
            {WSymbol::TopLeft, &WCmlSymbol::topleft},     {WSymbol::BottomLeft, &WCmlSymbol::bottomleft},
            {WSymbol::FullRight, &WCmlSymbol::fullright}, {WSymbol::TopRight, &WCmlSymbol::topright},
            {WSymbol::BottomRight, &WCmlSymbol::bottomright}, {WSymbol::Top, &WCmlSymbol::top},
            {WSymbol::Extra, &WCmlSymbol::extra}};
        // The part number in the name makes each picture unique, so two swapped fields cannot
        // pass.
        const auto picture = [](int part) { return QStringLiteral("w10x10 part%1.emf").arg(part); };
        WSymbol s;
        for (const auto& field : fields)
            s.setQualifier(field.first, picture(field.first));
        WCmlSymbol back;
        s.setCmlSymbolObject(&back);
        for (const auto& field : fields)
            QCOMPARE((back.*field.second)(), picture(field.first));
    }

    void colourFolders()
    {
        WSymbol s;
        s.setQualifier(WSymbol::Main, "w1x1 a/graphics/cat.emf");
        s.setQualifier(WSymbol::TopRight, "w1x1 a/qualifiers/plural.emf");
        s.setQualifier(WSymbol::Top, "w1x1 http://x/graphics/cat.emf");
        // Colour is on without being asked for. The folder names graphics and qualifiers gain _co,
        // while the http address keeps its folder.
        s.reconstructForColour();
        QCOMPARE(s.mainGraphic()->filename(), QString("w1x1 a/graphics_co/cat.emf"));
        QCOMPARE(s.getGraphic(WSymbol::TopRight)->filename(), QString("w1x1 a/qualifiers_co/plural.emf"));
        QCOMPARE(s.getGraphic(WSymbol::Top)->filename(), QString("w1x1 http://x/graphics/cat.emf"));
        s.setShowColor(false);
        // Has to find the way back from graphics_co to graphics, since the graphic now holds the
        // changed name.
        s.reconstructForColour();
        QCOMPARE(s.mainGraphic()->filename(), QString("w1x1 a/graphics/cat.emf"));
    }

    void savesPartsZeroToSevenOnly()
    {
        WSymbol s;
        s.setQualifier(0, "w100x100 a");
        s.setQualifier(5, "w100x100 b");
        s.setQualifier(8, "w100x100 c");
        WXmlSerializer w;
        s.serialize(w);
        const QString xml = w.toString();
        // Three pictures were set, so two entries mean that part 8 was left out.
        QCOMPARE(xml.count("<GraphicMap"), 2);
        WDrawable holder;
        QList<QPointer<WDrawable>> list;
        QVERIFY(WXmlSerializer::deserializeDrawables(xml, list, &holder));
        auto* copy = qobject_cast<WSymbol*>(list.value(0).data());
        QVERIFY(copy);
        QCOMPARE(copy->getGraphic(0)->filename(), QString("w100x100 a"));
        QCOMPARE(copy->getGraphic(5)->filename(), QString("w100x100 b"));
        QVERIFY(!copy->getGraphic(8));
        QCOMPARE(copy->contentsSize(), QSize(750, 500));
        // The source still holds part 8. The first two entries, parts 0 and 5, must match, so that
        // picture may not shift the others.
        QCOMPARE(layoutOf(*copy), layoutOf(s).section("; ", 0, 1));
    }

    void copyMapsPartsToTheCopiesChildren()
    {
        WSymbol s;
        s.setQualifier(0, "w100x100 a");
        s.setQualifier(7, "w100x50 t");
        WDrawable target;
        s.copyTo(&target, 0, 0);
        auto* copy = qobject_cast<WSymbol*>(target.childDrawables().value(0).data());
        QVERIFY(copy);
        // The copy needs graphics of its own, as children of the copy; sharing the source's
        // pointers would tie it to the lifetime of s.
        QVERIFY(copy->getGraphic(0) && copy->getGraphic(0) != s.getGraphic(0));
        QCOMPARE(copy->getGraphic(0)->parentDrawable(), copy);
        QCOMPARE(copy->getGraphic(7)->filename(), QString("w100x50 t"));
        QVERIFY(copy->guid() != s.guid());
    }

    // A shipped picture, read through the default picture source.
    void showsAShippedMulberryPictureWithQualifiers()
    {
        // Destroying the fake source withdraws it, which must happen before the symbol is built,
        // or real paths would be measured by the naming rule above. The reset in cleanup() then
        // finds an empty pointer and does nothing.
        m_pictures.reset();
        WDrawableBufferCache cache;
        WServiceRegistry::provide<WDrawableBufferCache>(&cache);
        {
            // The inner scope destroys the widget and its symbol while the cache is still
            // registered.
            WDrawableWidget w;
            w.resize(90, 30);
            auto* s = new WSymbol(&w);
            s->setQualifier(WSymbol::Main, mulberry("cat"));
            s->setQualifier(WSymbol::TopRight, mulberry("dog"));
            s->setQualifier(WSymbol::Top, mulberry("house"));
            QVERIFY(!s->mainGraphic()->originalGraphicSize().isEmpty());
            const QSize c = s->contentsSize();
            QCOMPARE(c.height(), 500);
            // The top picture is above the main one, the qualifier to its right.
            QCOMPARE(s->mainGraphic()->top(), 100);
            // right() is the last column inside the picture, so its neighbour starts one further
            // on.
            QCOMPARE(s->getGraphic(WSymbol::TopRight)->left(), s->mainGraphic()->right() + 1);
            s->setGeometry(0, 0, 90, 30);
            const QImage img = w.grab().toImage();
            QString message;
            QVERIFY2(WTestImages::matchesReference(img, "symbol-cat", 48, 40, &message), qPrintable(message));
        }
        WServiceRegistry::withdraw<WDrawableBufferCache>(&cache);
    }
};

PARLANCE_TEST(tst_WSymbol)
#include "tst_WSymbol.moc"
