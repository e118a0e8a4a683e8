// Speech bubbles on a page: a bubble chosen in the callout palette is
// drawn by the next frame drag, its tail at the chosen corner; the palette
// opens and closes with its menu item, whose text follows it, and a bubble
// chosen but not drawn goes with the palette.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

// A shown document and view that take real mouse events. Make it after the WFolionneFixture, whose
// constructor replaces the application context and would wipe the layout and edit mode set here.
// doc is declared before view so that the view, which holds a plain pointer to it, is destroyed
// first.
struct BubblePage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    bool exposed = false;

    BubblePage()
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 1000);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->show();
        // The result is kept instead of checked here, so that each test can fail by its own
        // QVERIFY before it sends any mouse events.
        exposed = QTest::qWaitForWindowExposed(view.get());
    }
    // The palette's choice, as the palette makes it.
    static void choose(const QString& file, int shape, int corner)
    {
        // frameDrawing arms the next drag, and calloutPending makes the frame it draws a bubble.
        // Setting frameDrawing alone gives a plain frame, as aClickMakesTheSmallestBubble does for
        // its second drag.
        CAppContext& app = CAppContext::app();
        app.frameDrawing = true;
        app.calloutPending = true;
        app.calloutFile = file;
        app.calloutShape = shape;
        app.calloutCorner = corner;
    }
    // Points are in viewport coordinates, since the events go to the viewport and not to the view
    // around it. The stop halfway gives the view a move before the final one, as a real drag
    // would.
    void drag(QPoint from, QPoint to)
    {
        QWidget* port = view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    }
    QList<CFrame*> frames() const { return doc->m_pMainSubDoc->Frames(); }
};

} // namespace

class tst_Callouts : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // The corner number holds both flips. Odd corners lie on the right and flip horizontally, and
    // corners below 2 lie at the top and flip vertically: corner 1 gives 1 and 1, corner 2 gives 0
    // and 0, so bottom left is the pictures' unflipped state.
    void aDragDrawsTheChosenBubble_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<int>("flipHorz");
        QTest::addColumn<int>("flipVert");
        QTest::newRow("top left") << 0 << 0 << 1;
        QTest::newRow("top right") << 1 << 1 << 1;
        QTest::newRow("bottom left") << 2 << 0 << 0;
        QTest::newRow("bottom right") << 3 << 1 << 0;
    }
    void aDragDrawsTheChosenBubble()
    {
        QFETCH(int, corner);
        QFETCH(int, flipHorz);
        QFETCH(int, flipVert);
        WFolionneFixture fx;
        BubblePage page;
        QVERIFY(page.exposed);
        BubblePage::choose(QStringLiteral("think2BL.emf"), 5, corner);
        page.drag(QPoint(200, 200), QPoint(360, 300));
        QCOMPARE(page.frames().size(), 1);
        const CFrame* f = page.frames().first();
        QVERIFY(f->IsCallout());
        QCOMPARE(f->CalloutFile(), QStringLiteral("think2BL.emf"));
        QCOMPARE(f->CalloutShape(), 5);
        QCOMPARE(f->IsCalloutFlippedHorizontally(), flipHorz);
        QCOMPARE(f->IsCalloutFlippedVertically(), flipVert);
        QVERIFY(f->IsFixedSize());
        QCOMPARE(f->BorderColour(), -1);
        QCOMPARE(f->FillColour(), -1);
        QCOMPARE(f->BorderWidth(), 0);
        QCOMPARE(f->Content()->Paragraphs().first()->Alignment(), 1);
        QCOMPARE(f->Content()->Paragraphs().first()->PictureMode(), 0);
        // The text goes into the bubble; the next drag draws nothing.
        QCOMPARE(page.view->CurrentText(), f->Content());
        QVERIFY(!CAppContext::app().calloutPending);
        QVERIFY(!CAppContext::app().frameDrawing);
        // A single undo must take the whole bubble away, so drawing it may not leave more than one
        // undo step.
        page.view->OnEditUndo();
        QVERIFY(page.frames().isEmpty());
    }

    // The bubble is drawn from the program's own pictures, its tail at the
    // chosen corner of the frame (and at no other).
    void theTailIsDrawnAtTheChosenCorner_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("corner");
        QTest::newRow("speech, bottom left") << "speech1BL.emf" << 2;
        QTest::newRow("speech, top right") << "speech2BL.emf" << 1;
        QTest::newRow("thought, top left") << "think1BL.emf" << 0;
        QTest::newRow("burst, bottom right") << "pow3BL.emf" << 3;
    }
    void theTailIsDrawnAtTheChosenCorner()
    {
        QFETCH(QString, file);
        QFETCH(int, corner);
        WFolionneFixture fx;
        // The bubble pictures are looked up below the build's bin folder. The entry has to follow
        // the fixture, whose constructor resets the environment.
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("App Path"),
                                            QStringLiteral(PARLANCE_BINARY_DIR "/bin"));
        BubblePage page;
        QVERIFY(page.exposed);
        BubblePage::choose(file, 1, corner);
        page.drag(QPoint(150, 150), QPoint(450, 400));
        QCOMPARE(page.frames().size(), 1);
        // Selection marks could count as dark pixels in the corner boxes, so the frame is
        // deselected and repainted before the picture is taken.
        page.view->ClearFrameSelection();
        page.view->repaint();
        const QImage shown = page.view->viewport()->grab().toImage();
        // The rectangle is used directly as pixel positions in the grabbed image, which holds when
        // the screen's device pixel ratio is 1.
        const QRect r = page.view->FrameDeviceRect(page.frames().first());
        // Each box is a fourteenth of the frame's side, so a frame 280 pixels wide is sampled 20
        // pixels in. The boxes stand in the order of the corner numbers, which the comparison of c
        // with corner relies on.
        const int w = r.width() / 14, h = r.height() / 14;
        const QRect corners[4] = {QRect(r.left(), r.top(), w, h), QRect(r.right() - w, r.top(), w, h),
                                  QRect(r.left(), r.bottom() - h, w, h), QRect(r.right() - w, r.bottom() - h, w, h)};
        for (int c = 0; c < 4; ++c) {
            int dark = 0;
            for (int y = corners[c].top(); y <= corners[c].bottom(); ++y)
                for (int x = corners[c].left(); x <= corners[c].right(); ++x)
                    dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
            // This checks both ways: the chosen corner needs at least one pixel with a grey value
            // under 100, and a single such pixel in another corner fails the test.
            QVERIFY2((dark > 0) == (c == corner), qPrintable(QStringLiteral("corner %1: %2 dark pixels").arg(c).arg(dark)));
        }
    }

    // A click (no drag) makes the smallest bubble; a plain frame tool
    // afterwards draws a plain frame.
    void aClickMakesTheSmallestBubble()
    {
        WFolionneFixture fx;
        BubblePage page;
        QVERIFY(page.exposed);
        BubblePage::choose(QStringLiteral("speech1BL.emf"), 1, 2);
        // One pixel of movement still counts as a click, so the bubble gets the smallest size, 550
        // by 550, and not the size of the drag.
        page.drag(QPoint(200, 200), QPoint(201, 201));
        QCOMPARE(page.frames().size(), 1);
        QCOMPARE(page.frames().first()->Width(), 550);
        QCOMPARE(page.frames().first()->Height(), 550);
        // Drawing the bubble used up the pending choice, so arming frameDrawing again must not
        // bring it back.
        CAppContext::app().frameDrawing = true;
        page.drag(QPoint(200, 500), QPoint(500, 650));
        QCOMPARE(page.frames().size(), 2);
        QVERIFY(!page.frames().last()->IsCallout());
    }

    void thePaletteOpensAndCloses()
    {
        WFolionneFixture fx;
        BubblePage page;
        QVERIFY(page.exposed);
        // Without the program's palette nothing opens.
        page.view->OnShowCallouts();
        QVERIFY(!page.view->IsCalloutPaletteOpen());
        // The QPointer turns null when the palette is destroyed, which lets the test tell a
        // deleted palette from a hidden one.
        QPointer<QWidget> made;
        page.view->makeCalloutPalette = [&made](CSymCoreView* view) {
            auto* palette = new QLabel(QStringLiteral("Llamadas de texto"), view, Qt::Tool);
            palette->resize(120, 300);
            made = palette;
            return palette;
        };
        QCOMPARE(page.view->CalloutMenuText(), QStringLiteral("Mostrar llamadas de texto"));
        page.view->OnShowCallouts();
        QVERIFY(page.view->IsCalloutPaletteOpen());
        QCOMPARE(page.view->CalloutMenuText(), QStringLiteral("Ocultar llamadas de texto"));
        // A bubble chosen, then the palette closed: no bubble is drawn.
        BubblePage::choose(QStringLiteral("pow3BL.emf"), 9, 1);
        // The same command that opened the palette closes it, and closing must drop both the
        // pending bubble and the armed drag.
        page.view->OnShowCallouts();
        QVERIFY(!page.view->IsCalloutPaletteOpen());
        QCOMPARE(page.view->CalloutMenuText(), QStringLiteral("Mostrar llamadas de texto"));
        QVERIFY(!CAppContext::app().calloutPending);
        QVERIFY(!CAppContext::app().frameDrawing);
        // The deletion may wait for the event loop, so this polls instead of checking once.
        QTRY_VERIFY(!made);
        // Opened again, it closes when a bubble is drawn.
        page.view->OnShowCallouts();
        QVERIFY(page.view->IsCalloutPaletteOpen());
        BubblePage::choose(QStringLiteral("pow3BL.emf"), 9, 1);
        // Here the drag alone closes the palette, with no second call of OnShowCallouts, and the
        // bubble is still drawn.
        page.drag(QPoint(200, 200), QPoint(360, 300));
        QVERIFY(!page.view->IsCalloutPaletteOpen());
        QCOMPARE(page.frames().size(), 1);
    }
};

PARLANCE_TEST(tst_Callouts)
#include "tst_Callouts.moc"
