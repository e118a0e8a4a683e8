/*
 * Sends simulated mouse and key events to the link overlay, then checks the signals it emits and
 * the pixels it paints. Qt Test calls init() and cleanup() around each test and each data row, so
 * every case has a new window with a new overlay in it. Start and end points go to the overlay in
 * global coordinates, while the simulated events use the overlay's own.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WLinkCreatorWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
// Compares exactly, so blended pixels at the edge of a line do not count, but one pixel in the
// pure colour is enough.
bool showsLineColour(QWidget& widget, const QColor& colour)
{
    const QImage image = widget.grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}
} // namespace

// The overlay of the link tool: its clicks, its abort and its line.
class tst_WLinkCreatorWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    // The window owns the overlay. The guarded pointer turns null when the overlay is deleted,
    // which the abort test waits for.
    QPointer<WLinkCreatorWidget> m_tool;

    QPoint global(int x, int y) const { return m_tool->mapToGlobal(QPoint(x, y)); }

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(400, 300);
        m_tool = new WLinkCreatorWidget(m_window.get());
        m_tool->resize(400, 300);
        m_window->show();
    }

    // Takes the overlay along as a child of the window, if an abort has not already deleted it.
    void cleanup() { m_window.reset(); }

    void onlyTheFirstLeftPressStartsALink()
    {
        QSignalSpy starts(m_tool.data(), &WLinkCreatorWidget::clickStart);
        QTest::mousePress(m_tool.data(), Qt::RightButton, {}, QPoint(50, 50));
        QCOMPARE(starts.count(), 0);
        QTest::mousePress(m_tool.data(), Qt::LeftButton, {}, QPoint(50, 50));
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.first().at(0).toPoint(), global(50, 50));
        // The test hands the reported start back itself. With a start set, the second left press
        // must leave the count at 1.
        m_tool->setStartPoint(global(50, 50));
        QTest::mousePress(m_tool.data(), Qt::LeftButton, {}, QPoint(80, 80));
        QCOMPARE(starts.count(), 1);
    }

    // Added up without their signs, the moves come to 20, 21 and 31: 20 is still no link, 21 is
    // one, and a move to the left or upwards counts like any other.
    void aShortDragIsNoLink_data()
    {
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("ends");
        QTest::newRow("15 and 5") << QPoint(15, 5) << false;
        QTest::newRow("15 and 6") << QPoint(15, 6) << true;
        QTest::newRow("back and up") << QPoint(-30, -1) << true;
    }
    void aShortDragIsNoLink()
    {
        QFETCH(QPoint, moved);
        QFETCH(bool, ends);
        QSignalSpy endings(m_tool.data(), &WLinkCreatorWidget::clickEnd);
        const QPoint start(100, 100);
        m_tool->setStartPoint(m_tool->mapToGlobal(start));
        m_tool->setEndPoint(m_tool->mapToGlobal(start + moved));
        QTest::mouseRelease(m_tool.data(), Qt::LeftButton, {}, start + moved);
        QCOMPARE(endings.count(), ends ? 1 : 0);
    }

    void rightButtonAndEscapeAbort_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("right button") << false;
        QTest::newRow("escape") << true;
    }
    void rightButtonAndEscapeAbort()
    {
        QFETCH(bool, escape);
        QSignalSpy aborts(m_tool.data(), &WLinkCreatorWidget::linkCreationAbort);
        if (escape)
            QTest::keyClick(m_tool.data(), Qt::Key_Escape);
        else
            QTest::mouseRelease(m_tool.data(), Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(aborts.count(), 1);
        // Runs the event loop while it waits, so a deletion put off until later is seen too.
        QTRY_VERIFY(m_tool.isNull());
    }

    void theLineShowsOnlyOnceStarted()
    {
        // Must be exactly the overlay's line colour. A wrong one would let both negative checks
        // pass, and only the last check would show it.
        const QColor colour(0, 150, 0);
        QVERIFY(!showsLineColour(*m_tool, colour));
        // A start at the very corner counts as none.
        m_tool->setStartPoint(global(0, 0));
        m_tool->setEndPoint(global(200, 150));
        QVERIFY(!showsLineColour(*m_tool, colour));
        m_tool->setStartPoint(global(40, 40));
        m_tool->setEndPoint(global(200, 150));
        QVERIFY(showsLineColour(*m_tool, colour));
        // PARLANCE_SCREENSHOT=FILE keeps a picture of the overlay to look at.
        const QString shot = qEnvironmentVariable("PARLANCE_SCREENSHOT");
        if (!shot.isEmpty())
            m_window->grab().save(shot);
        QObject source;
        m_tool->setSourceDrawable(&source);
        QCOMPARE(m_tool->sourceDrawable(), &source);
    }
};

PARLANCE_TEST(tst_WLinkCreatorWidget)
#include "tst_WLinkCreatorWidget.moc"
