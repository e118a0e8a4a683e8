#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentFrame.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableWidget.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// When the views of a document are laid out again: a framed text region
// that keeps its size until its text no longer fits switches itself to
// scale to fit and is laid out again, the text shrunk into the frame; and a
// pass waits for the keys queued in the master's window, so that what is
// typed is taken in before the layout it causes.
class tst_FramedText : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;

    static void settle(WSubdocument* region)
    {
        WDocumentReconstructor* flow = region->synchroniser()->reconstructor();
        QCoreApplication::processEvents();
        QTRY_VERIFY(!flow->isPending());
    }
    static QString words(int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QStringLiteral("word%1").arg(i);
        return out.join(QLatin1Char(' ')) + QLatin1Char(' ');
    }
    // Picwords with text that the region shows.
    static int shownWords(const WSubdocument& region)
    {
        int n = 0;
        for (const WParagraph* p : region.listParagraphs())
            if (p->visible())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    n += w && w->visible() && !w->getAllText().trimmed().isEmpty() ? 1 : 0;
        return n;
    }

private slots:
    void init() { m_services = std::make_unique<WEditorServices>(); }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_services.reset();
    }

    // A text box kept at its size (a tidied table's cell) takes words until
    // they reach its foot; the word that goes past it makes the box scale
    // its text to fit, and every word shows inside the frame.
    void anOverflowingFrameScalesItsTextToFit()
    {
        WDocumentFrame frame(QRect(0, 0, 1200, 500), nullptr, true);
        auto* region = qobject_cast<WSubdocument*>(frame.subdocument());
        QVERIFY(region);
        QCOMPARE(region->displayMode(), int(WAbstractSubdocument::FrameDisplay));
        region->placeCursor(0, 0);
        region->processStringInput(QStringLiteral("cat "));
        settle(region);
        // Kept at the size it has, as a tidied table keeps its cells.
        frame.frameNoScaleNoFit();
        settle(region);
        QSignalSpy overflowed(region->synchroniser()->reconstructor(), &WDocumentReconstructor::documentOverflowed);
        QCOMPARE(region->sizingType(), int(WAbstractSubdocument::NoScaleNoFit));
        QCOMPARE(shownWords(*region), 1);

        region->processStringInput(words(80));
        settle(region);
        QCOMPARE(region->sizingType(), int(WAbstractSubdocument::ScaleFit));
        // Laid out again to fit: nothing left past the frame's foot.
        QCOMPARE(shownWords(*region), 81);
        const QRect space = frame.getAvailableSpace();
        QVERIFY2(space.contains(region->geometry()),
                 qPrintable(QStringLiteral("region %1,%2 %3x%4 in %5x%6")
                                .arg(region->geometry().x()).arg(region->geometry().y())
                                .arg(region->geometry().width()).arg(region->geometry().height())
                                .arg(space.width()).arg(space.height())));
        QCOMPARE(region->synchroniser()->reconstructor()->subdocumentOverflow(region), qMakePair(-1, -1));
        Q_UNUSED(overflowed);
    }

    // Text that does not fit at the region's very first layout is only
    // reported: a box read in that way keeps its sizing.
    void anOverflowOnTheFirstPassIsOnlyReported()
    {
        WDocumentFrame frame(QRect(0, 0, 1200, 500), nullptr, true);
        auto* region = qobject_cast<WSubdocument*>(frame.subdocument());
        QVERIFY(region);
        frame.frameNoScaleNoFit();
        QSignalSpy overflowed(region->synchroniser()->reconstructor(), &WDocumentReconstructor::documentOverflowed);
        region->cmlStore()->setCml(paragraphsOf({80}));
        region->syncWithStore();
        settle(region);
        QCOMPARE(region->sizingType(), int(WAbstractSubdocument::NoScaleNoFit));
        QVERIFY(overflowed.count() >= 1);
        QCOMPARE(overflowed.first().at(0).toInt(), 0);
        QVERIFY(region->synchroniser()->reconstructor()->subdocumentOverflow(region) != qMakePair(-1, -1));
    }

    // Keys waiting in the window of the document's master are handled
    // before the layout pass: a pass due meanwhile waits, and runs once
    // they were taken in.
    void aPassWaitsForQueuedKeys()
    {
        WDrawableWidget widget;
        widget.resize(700, 500);
        auto* page = new WPage(widget.size(), Qt::white, QRect(), &widget);
        page->setGeometry(QRect(QPoint(0, 0), widget.size()));
        auto* region = new WSubdocument(page, nullptr, true);
        region->setGeometry(10, 10, 680, 480);
        region->placeCursor(0, 0);
        region->processStringInput(QStringLiteral("cat "));
        settle(region);
        WDocumentReconstructor* flow = region->synchroniser()->reconstructor();
        QVERIFY(region->parentWidget() == &widget);

        // Whether keys still waited whenever a pass was made.
        QList<bool> keysWaited;
        connect(flow, &WDocumentReconstructor::reconstructionComplete, this,
                [&] { keysWaited << widget.hasPendingKeyEvents(); });
        QKeyEvent key(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        QCoreApplication::sendEvent(&widget, &key);
        QVERIFY(widget.hasPendingKeyEvents());
        flow->requestReconstruct();
        const int passes = flow->passCount();
        flow->reconstructNow();
        // Not laid out while the key waits.
        QCOMPARE(flow->passCount(), passes);
        QVERIFY(flow->isPending());
        settle(region);
        QVERIFY(!widget.hasPendingKeyEvents());
        QVERIFY(flow->passCount() > passes);
        QVERIFY(!keysWaited.isEmpty());
        QVERIFY(!keysWaited.contains(true));
        WCursorKeeper::current()->clearCursor();
    }
};

PARLANCE_TEST(tst_FramedText)
#include "tst_FramedText.moc"
