#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WAbstractSubdocument.h"
#include "WGraphic.h"
#include "WParagraph.h"

#include <QSet>
#include <QTest>
#include <memory>

namespace {
// A text region with nothing behind it but its settings.
class WBareRegion : public WAbstractSubdocument
{
public:
    QList<WParagraph*> listParagraphs() const override { return {}; }
    QString getAllText() const override { return QString(); }
    void resetDocumentContents() override {}
    bool isMaster() const override { return true; }
    int reconstruct(int, int, const QSet<WParagraph*>&, int& overflowParagraph, int& overflowPicword,
                    QSet<WParagraph*>&, int, bool&, bool) override
    {
        overflowParagraph = overflowPicword = -1;
        return 0;
    }
    void setSymFontSizes(int, int, int, int, int, int, const QColor&, const QString&) override {}
};
} // namespace

// Pictures dropped into a paragraph's text: their size from the text
// region's drop-in size, their alignment from where they fall, and their
// place beside the pictures already there.
class tst_ParagraphGraphicDrops : public QObject
{
    Q_OBJECT
    std::unique_ptr<WDrawingScope> m_scope;
private slots:
    void init() { m_scope = std::make_unique<WDrawingScope>(); }
    void cleanup() { m_scope.reset(); }

    void dropSizeFitsThePicture()
    {
        WBareRegion region;
        region.setDropInGrSize(8);
        auto* p = new WParagraph(&region);
        QCOMPARE(p->getGraphicDropSize(QSize(300, 150)), QSize(160, 80));
        QSize size;
        nsParagraph::AlignGraphics align = nsParagraph::GraphicsCentre;
        QVERIFY(p->prepareGraphicDrop(QRect(0, 0, 300, 150), QSize(300, 150), size, align));
        QCOMPARE(size, QSize(160, 80));
        // A tall picture in the same drop keeps its own proportions.
        QVERIFY(p->prepareGraphicDrop(QRect(0, 0, 300, 150), QSize(100, 400), size, align));
        QCOMPARE(size, QSize(20, 80));
    }

    void alignmentFromWhereItFalls_data()
    {
        QTest::addColumn<int>("centreX");
        QTest::addColumn<int>("align");
        // The region is 900 wide: thirds at 300 and 600.
        QTest::newRow("left third") << 299 << int(nsParagraph::GraphicsLeft);
        QTest::newRow("first bound") << 300 << int(nsParagraph::GraphicsCentre);
        QTest::newRow("second bound") << 600 << int(nsParagraph::GraphicsCentre);
        QTest::newRow("right third") << 601 << int(nsParagraph::GraphicsRight);
    }
    void alignmentFromWhereItFalls()
    {
        QFETCH(int, centreX);
        QFETCH(int, align);
        WBareRegion region;
        region.setGeometry(0, 0, 900, 600);
        region.setDropInGrSize(8);
        auto* p = new WParagraph(&region);
        p->setGeometry(0, 0, 900, 100);
        QSize size;
        nsParagraph::AlignGraphics got = nsParagraph::GraphicsCentre;
        QVERIFY(p->prepareGraphicDrop(QRect(centreX - 10, 0, 21, 20), QSize(10, 10), size, got));
        QCOMPARE(int(got), align);
        // With pictures present the paragraph's own alignment stays.
        p->setGraphicAlign(nsParagraph::GraphicsCentre);
        auto* g = new WGraphic(p);
        g->setGeometry(0, 0, 50, 40);
        p->addGraphic(g);
        QVERIFY(p->prepareGraphicDrop(QRect(centreX - 10, 0, 21, 20), QSize(10, 10), size, got));
        QCOMPARE(int(got), int(nsParagraph::GraphicsCentre));
    }

    void outsideATextRegionNothingIsPrepared()
    {
        WParagraph loose;
        QSize size;
        nsParagraph::AlignGraphics align = nsParagraph::GraphicsRight;
        QVERIFY(!loose.prepareGraphicDrop(QRect(0, 0, 10, 10), QSize(10, 10), size, align));
        QCOMPARE(int(align), int(nsParagraph::GraphicsRight));
    }

    void placementBesideThePicturesThere()
    {
        WBareRegion region;
        auto* p = new WParagraph(&region);
        p->setGeometry(0, 0, 900, 100);
        p->setWordWrap(nsParagraph::NoTextBesideGraphics);
        QRect rect;
        nsParagraph::WrapType wrap = nsParagraph::TextLeftOfGraphics;
        // The first picture: centred for now, text to its right unless it
        // goes right.
        p->inlineGraphicPlacement(QSize(100, 50), nsParagraph::GraphicsLeft, rect, wrap);
        QCOMPARE(rect, QRect(400, 0, 100, 50));
        QCOMPARE(int(wrap), int(nsParagraph::TextRightOfGraphics));
        p->inlineGraphicPlacement(QSize(100, 50), nsParagraph::GraphicsRight, rect, wrap);
        QCOMPARE(rect, QRect(0, 0, 100, 50));
        QCOMPARE(int(wrap), int(nsParagraph::TextLeftOfGraphics));
        // A second picture takes the last one's height and keeps the
        // paragraph's wrapping.
        auto* g = new WGraphic(p);
        g->setGeometry(0, 0, 60, 40);
        p->addGraphic(g);
        p->inlineGraphicPlacement(QSize(100, 50), nsParagraph::GraphicsLeft, rect, wrap);
        QCOMPARE(rect, QRect(0, 0, 80, 40));
        QCOMPARE(int(wrap), int(nsParagraph::NoTextBesideGraphics));
    }
};

PARLANCE_TEST(tst_ParagraphGraphicDrops)
#include "tst_ParagraphGraphicDrops.moc"
