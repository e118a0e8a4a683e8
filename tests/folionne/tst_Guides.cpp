// The document's guides on its pages: a book guide on every page, a page
// guide on its own page only, none while guides are hidden. (The page view
// drew only guides of its own, so a document's stored guides never
// showed.)
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CGuide.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

class tst_Guides : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    void storedGuidesAreShown_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("bookGuide");
        QTest::addColumn<bool>("pageGuide");
        QTest::newRow("page 1: the book guide") << 1 << true << true << false;
        QTest::newRow("page 2: both") << 2 << true << true << true;
        QTest::newRow("page 3: the book guide") << 3 << true << true << false;
        QTest::newRow("guides hidden") << 2 << false << false << false;
    }
    void storedGuidesAreShown()
    {
        QFETCH(int, page);
        QFETCH(bool, shown);
        QFETCH(bool, bookGuide);
        QFETCH(bool, pageGuide);
        WFolionneFixture fx;
        CAppContext::app().pageLayout = 2;
        CSymCoreDoc doc;
        doc.OnNewDocument();
        doc.m_nPageCount = 3;
        doc.ComputePageBreaks();
        doc.m_bShowGuides = shown ? 1 : 0;
        auto* book = new CGuide;
        book->m_nOrientation = 1;
        book->m_nX = 2000;
        book->m_nPageA = book->m_nPageB = -1;
        book->m_bAtRuler = 0;
        doc.m_guides.append(book);
        auto* own = new CGuide;
        own->m_nOrientation = 2;
        own->m_nY = 5000;
        own->m_nPageA = 2;
        own->m_nPageB = -1;
        own->m_bAtRuler = 0;
        doc.m_guides.append(own);
        CSymCoreView view;
        view.resize(800, 900);
        view.SetDocument(&doc);
        view.SetCurrentPage(page);
        view.ComputePageGeometry(view.viewport()->size());
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view.OnDraw(painter, image.rect());
        painter.end();
        const QTransform t = view.PageTransform();
        const auto blueAlong = [&image](QPoint from, QPoint to) {
            int n = 0;
            const int steps = 40;
            for (int k = 0; k <= steps; ++k) {
                const QPoint p = from + (to - from) * k / steps;
                for (int d = -1; d <= 1; ++d) {
                    const QPoint q = p + (from.x() == to.x() ? QPoint(d, 0) : QPoint(0, d));
                    if (image.rect().contains(q) && QColor(image.pixel(q)) == QColor(0, 0, 255)) {
                        ++n;
                        break;
                    }
                }
            }
            return n;
        };
        const int vertical = blueAlong(t.map(QPoint(2000, 1000)), t.map(QPoint(2000, 9000)));
        const int horizontal = blueAlong(t.map(QPoint(3000, 5000)), t.map(QPoint(7000, 5000)));
        QCOMPARE(vertical > 10, bookGuide);
        QCOMPARE(horizontal > 10, pageGuide);
    }
};

PARLANCE_TEST(tst_Guides)
#include "tst_Guides.moc"
