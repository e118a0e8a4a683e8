/*
 * Builds document frames while a fake text engine is alive and follows the text region the engine
 * supplies: its parent, geometry, sizing and content. The engine is a local object, so a case
 * without one shows how the frame behaves with no text. Most checks read the state straight after
 * a call; only the resize case waits for the event loop. The last cases send the frame through its
 * saved form or assignFrom() and check that the text goes with it.
 */
#include "WTestRegistry.h"
#include "WGridFixture.h"

#include "WDocumentFrame.h"
#include "WDrawableFactory.h"
#include "WXmlSerializer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QCoreApplication>
#include <QTest>

// Document frames: their text region made through the text engine, kept
// inside the frame, scaled or not, laid out again after resizes, and saved
// with the frame.
class tst_WDocumentFrame : public QObject
{
    Q_OBJECT
private slots:
    void textRegionComesFromTheEngine()
    {
        // Must exist before the frame, because a frame built with true as its last argument gets
        // its text during construction. Without an engine at that moment it has none, as the next
        // case shows.
        WFakeTextEngine engine;
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, true);
        auto* text = qobject_cast<WFakeSubdocument*>(frame.subdocument());
        QVERIFY(text);
        QCOMPARE(text->parent(), &frame);
        QVERIFY(text->started);
        QCOMPARE(text->displayMode(), int(WAbstractSubdocument::FrameDisplay));
        QCOMPARE(text->geometry(), frame.getAvailableSpace());
        QCOMPARE(text->availableHeight(), frame.getAvailableSpace().height());
        QCOMPARE(text->backgroundColour(), frame.bgColor());
        // It follows the frame's background.
        frame.setBgColor(QColor(10, 20, 30));
        QCOMPARE(text->backgroundColour(), QColor(10, 20, 30));
    }

    void withoutAnEngineThereIsNoText()
    {
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, true);
        QVERIFY(!frame.subdocument());
        // What needs a text does nothing.
        frame.frameScaleFit();
        frame.frameNoScaleNoFit();
        QCOMPARE(frame.sizingType(), WDocumentFrame::NoScaleNoFit);
        QVERIFY(!frame.clicked(QPoint(5, 5), Qt::LeftButton, {}));
    }

    void createSubdocumentTwiceChangesNothing()
    {
        WFakeTextEngine engine;
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, true);
        WAbstractSubdocument* first = frame.subdocument();
        QSignalSpy changed(&frame, &WDocumentFrame::subdocumentChanged);
        // The text already there is kept and no signal goes out, so pointers to it taken earlier
        // remain good.
        frame.createSubdocument(false);
        QCOMPARE(frame.subdocument(), first);
        QCOMPARE(changed.count(), 0);
    }

    void removingWithoutATextStillTells()
    {
        WDocumentFrame frame;
        QSignalSpy changed(&frame, &WDocumentFrame::subdocumentChanged);
        frame.removeSubdocument();
        QCOMPARE(changed.count(), 1);
        // The signal carries the current text as its argument, which is null after a removal.
        QCOMPARE(changed.first().first().value<WAbstractSubdocument*>(), nullptr);
    }

    void settingATextReplacesTheOldOne()
    {
        WFakeTextEngine engine;
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, true);
        QPointer<WAbstractSubdocument> old = frame.subdocument();
        // Not deleted here: the frame becomes its parent and takes it over, while the text it
        // replaces is destroyed at once.
        auto* other = new WFakeSubdocument;
        frame.setSubdocument(other);
        QVERIFY(!old);
        QCOMPARE(frame.subdocument(), other);
        QCOMPARE(other->parent(), &frame);
    }

    void aBurstOfResizesAsksForOneLayout()
    {
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, false);
        QSignalSpy resized(&frame, &WDocumentFrame::subdocumentResized);
        QElapsedTimer sinceBurst;
        qint64 askedAfter = -1;
        connect(&frame, &WDocumentFrame::subdocumentResized, this,
                [&sinceBurst, &askedAfter] { askedAfter = sinceBurst.elapsed(); });
        // The widths go from 200 to 219 without a return to the event loop, so no timer can fire
        // in between and the calls form one burst.
        for (int i = 0; i < 20; ++i)
            frame.setGeometry(QRect(0, 0, 200 + i, 100));
        sinceBurst.start();
        QVERIFY(frame.resizePending());
        // Runs the event loop until the count is 1. The 30 seconds are only the limit for a slow
        // machine and do not lengthen a normal run.
        QTRY_COMPARE_WITH_TIMEOUT(resized.count(), 1, 30000);
        // Not before the resizes have settled (250 ms; a coarse timer may
        // fire 5 % early, and the clock started just after the last resize),
        // and nothing is left to ask again.
        QVERIFY2(askedAfter >= 225, qPrintable(QString::number(askedAfter)));
        QVERIFY(!frame.resizePending());
        // Delivers what is already queued, so that a second request waiting there would be counted
        // by the last check.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(resized.count(), 1);
    }

    // The frame's available space is 180 x 80 (border 3, line 4, space 2
    // with the frame's hard defaults, reset here for certainty).
    void unscaledTextKeepsItsProportions_data()
    {
        QTest::addColumn<QSize>("text");
        QTest::addColumn<QSize>("expected");
        // The smaller of the two ratios decides. Here 180 / 100 = 1.8 and 80 / 100 = 0.8, so the
        // text shrinks to 80 x 80.
        QTest::newRow("frame wider than the text") << QSize(100, 100) << QSize(80, 80);
        // Now the width decides: 180 / 400 = 0.45 against 80 / 100 = 0.8, which gives 180 x 45.
        QTest::newRow("frame narrower than the text") << QSize(400, 100) << QSize(180, 45);
        // A size of zero has no proportions to keep and nothing to divide by, so the whole space
        // is used.
        QTest::newRow("text without a size takes the space") << QSize(0, 0) << QSize(180, 80);
    }
    void unscaledTextKeepsItsProportions()
    {
        QFETCH(QSize, text);
        WFakeTextEngine engine;
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, false);
        // Border, line and padding add up to 3 + 4 + 3 = 10 on each side, so 200 x 100 leaves 180
        // x 80. The expected sizes above depend on it.
        frame.setBorderWidth(3);
        frame.setLineThickness(4);
        frame.setInternalSpace(3);
        // The frame was built with false and has no text yet; it gets one only now, after the
        // widths are set.
        frame.createSubdocument(true);
        QCOMPARE(frame.getAvailableSpace().size(), QSize(180, 80));
        auto* sub = qobject_cast<WFakeSubdocument*>(frame.subdocument());
        sub->textSize = text;
        // Passing through ScaleFit first makes the later switch a real change, so the size checked
        // comes from that switch.
        frame.frameScaleFit();
        QCOMPARE(sub->sizingType(), int(WDocumentFrame::ScaleFit));
        frame.frameNoScaleNoFit();
        QCOMPARE(frame.sizingType(), WDocumentFrame::NoScaleNoFit);
        QCOMPARE(sub->sizingType(), int(WDocumentFrame::NoScaleNoFit));
        QTEST(sub->size(), "expected");
        QCOMPARE(sub->documentWidth(), -1);
        // The height follows the fitted text and not the frame: 45 in the second row, not 80.
        QCOMPARE(sub->availableHeight(), sub->size().height());
    }

    void aClickOnHiddenTextIsTaken()
    {
        WFakeTextEngine engine;
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, true);
        auto* sub = qobject_cast<WFakeSubdocument*>(frame.subdocument());
        sub->setVisible(false);
        QVERIFY(frame.clicked(QPoint(50, 50), Qt::LeftButton, {}));
        // The frame takes the click but does not pass it on, so the hidden text has no clicked
        // character.
        QCOMPARE(sub->clickedChar, -1);
        // Without a button it is the plain frame's.
        QVERIFY(!frame.clicked(QPoint(50, 50), Qt::NoButton, {}));
    }

    void savedFormRoundTrips()
    {
        // Needed until the end of the test, as the frame read back gets its text from the engine
        // too.
        WFakeTextEngine engine;
        auto frame = std::make_unique<WDocumentFrame>(QRect(10, 20, 200, 100), nullptr, true);
        frame->setSizingType(WDocumentFrame::ScaleFit);
        frame->setTopLeftCell(QPoint(1, 2));
        frame->setBottomRightCell(QPoint(3, 4));
        qobject_cast<WFakeSubdocument*>(frame->subdocument())->text = "hello";
        const QString first = WGridTestXml::save(*frame);
        // With the first frame gone its identifiers are free for the loaded one, which the
        // comparison of the two texts at the end relies on.
        frame.reset();
        bool ok = false;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(first, &ok));
        QVERIFY(ok);
        auto* loaded = qobject_cast<WDocumentFrame*>(back.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->sizingType(), WDocumentFrame::ScaleFit);
        QCOMPARE(loaded->bottomRightCell(), QPoint(3, 4));
        QCOMPARE(qobject_cast<WFakeSubdocument*>(loaded->subdocument())->text, QString("hello"));
        QCOMPARE(WGridTestXml::save(*loaded), first);
    }

    void missingItemsKeepTheConstructedValues()
    {
        WDocumentFrame frame;
        QString xml = WGridTestXml::save(frame);
        // Both tags are renamed, so the XML stays well formed and just this one item is not found.
        xml.replace("<TopLeft", "<Other").replace("</TopLeft>", "</Other>");
        bool ok = true;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(xml, &ok));
        QVERIFY(back);
        // One missing item makes the load report failure, yet the frame itself is still returned.
        QVERIFY(!ok);
        QCOMPARE(qobject_cast<WDocumentFrame*>(back.get())->topLeftCell(), QPoint(0, 0));
        QVERIFY(!qobject_cast<WDocumentFrame*>(back.get())->subdocument());
    }

    void copyTakesTheCopiedText()
    {
        WFakeTextEngine engine;
        WDocumentFrame frame(QRect(0, 0, 200, 100), nullptr, true);
        frame.setTopLeftCell(QPoint(2, 3));
        qobject_cast<WFakeSubdocument*>(frame.subdocument())->text = "copied";
        WDocumentFrame copy;
        copy.assignFrom(&frame);
        QVERIFY(copy.subdocument());
        QVERIFY(copy.subdocument() != frame.subdocument());
        QCOMPARE(copy.subdocument()->getAllText(), QString("copied"));
        QCOMPARE(copy.topLeftCell(), QPoint(2, 3));
        // The text is a child object of the frame but not one of its child containers, and copying
        // must not put it among them.
        QVERIFY(copy.childContainers().isEmpty());
    }
};

PARLANCE_TEST(tst_WDocumentFrame)
#include "tst_WDocumentFrame.moc"
