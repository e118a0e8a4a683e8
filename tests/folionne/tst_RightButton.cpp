// The right mouse button on a real page: a frame being written in switches
// between its text and the frame as a whole (what the arrows then do shows
// which), a group between itself and the member under the pointer, design
// mode selects what it presses; over a group's members its release offers
// "Separar de amigos"; a table cell's side held by it drags the edge and
// the release fits the cell. And a frame whose text was emptied goes once
// another place is clicked or the mode changes.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

struct RbPage {
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList menus;  // the items of each menu offered
    QString answer;     // the item chosen, empty for none

    RbPage()
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 1000);
        view->SetDocument(doc.get());
        view->showMessage = [](const QString&) {};
        view->askYesNo = [](const QString&) { return true; };
        view->chooseFromMenu = [this](QMenu& menu, QPoint) -> QAction* {
            QStringList items;
            QAction* chosen = nullptr;
            for (QAction* a : menu.actions()) {
                items << a->text();
                if (a->text() == answer)
                    chosen = a;
            }
            menus << items.join(QLatin1Char('|'));
            return chosen;
        };
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
        view->OnInitialUpdate();
    }
    bool exposed = false;
    // A text frame (growing with its text unless fixed) at x, y of page 1
    // holding one word.
    CFrame* frame(const QString& text, int x, int y, bool fixed = false)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 2500, 1200, 1, doc->m_nLeftMargin + x, doc->m_nTopMargin + y);
        f->CreateContent(0, 0xFFFFFF, 0, 40, 1, 0);
        f->SetFixedSize(fixed ? 1 : 0);
        f->SetPage(1);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        CPicsWord* word = p->NewWord(true, sub->CurrentFont());
        word->Runs().first()->m_strText = text;
        word->SetPageIndex(1);
        p->AppendWord(word);
        sub->AppendParagraph(p);
        sub->FormatWords(sub->Width());
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
        view->viewport()->update();
        return f;
    }
    QPoint centre(const CFrame* f) const { return view->FrameDeviceRect(f).center(); }
    void right(QPoint at) { QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at); }
    void left(QPoint at) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at); }
    const QList<CFrame*>& frames() const { return doc->m_pMainSubDoc->Frames(); }
    // Two frames joined into a group, nothing selected after.
    CFrame* group()
    {
        CFrame* a = frame(QStringLiteral("a"), 500, 500);
        CFrame* b = frame(QStringLiteral("b"), 4000, 500);
        CAppContext::app().editMode = 2;
        for (CFrame* f : {a, b}) {
            f->SetSelectionState(2);
            view->SelectFrame(f, true);
        }
        view->OnJoinFrames();
        CAppContext::app().editMode = 1;
        view->ClearFrameSelection();
        return frames().value(0);
    }
};

} // namespace

class tst_RightButton : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    // A frame not selected is taken as a whole; each further press
    // switches between its text (the caret where pressed: Left moves the
    // caret) and the whole frame (Left moves the frame).
    void aFrameSwitchesBetweenItsTextAndTheWhole()
    {
        RbPage page;
        QVERIFY(page.exposed);
        CFrame* f = page.frame(QStringLiteral("gato"), 500, 500);
        const QPoint at = page.centre(f);
        for (const int expected : {2, 1, 2, 1}) {
            page.right(at);
            QCOMPARE(page.view->TrackedFrame(), f);
            QCOMPARE(f->SelectionState(), expected);
            QCOMPARE(page.view->CurrentText(), f->Content());
            const int leftBefore = f->Left();
            const CTextPos caret = f->Content()->Cursor();
            QTest::keyClick(page.view.get(), Qt::Key_Left);
            if (expected == 2) {
                QCOMPARE(f->Left(), leftBefore - 20);
            } else {
                QCOMPARE(f->Left(), leftBefore);
                QVERIFY(!f->Content()->Cursor().IsEqual(caret));
            }
            QTest::qWait(QApplication::doubleClickInterval() + 50);
        }
        // Off every frame: nothing selected, the page's own text current.
        page.right(QPoint(3, 3));
        QVERIFY(!page.view->TrackedFrame());
        QCOMPARE(page.view->CurrentText(), page.doc->m_pMainSubDoc);
    }

    // A group: first the whole group, then the member under the pointer
    // with the caret in its text, then the whole group again.
    void aGroupSwitchesBetweenItselfAndAMember()
    {
        RbPage page;
        CFrame* group = page.group();
        QVERIFY(group && group->HasChildren());
        CFrame* b = group->Content()->Frames().value(0)->Content()->Paragraphs().first()->Words().first()->GetText()
                            == QLatin1String("b")
                        ? group->Content()->Frames().value(0)
                        : group->Content()->Frames().value(1);
        const QPoint onB = page.centre(b);
        page.right(onB);
        QCOMPARE(page.view->TrackedFrame(), group);
        QCOMPARE(group->SelectionState(), 2);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        page.right(onB);
        QCOMPARE(page.view->TrackedFrame(), b);
        QCOMPARE(b->SelectionState(), 1);
        QCOMPARE(page.view->CurrentText(), b->Content());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        page.right(onB);
        QCOMPARE(page.view->TrackedFrame(), group);
        QCOMPARE(group->SelectionState(), 2);
    }

    // In design mode the press selects the frame under it as a whole, and
    // nothing off every frame.
    void designModeSelectsWhatIsPressed()
    {
        RbPage page;
        CFrame* a = page.frame(QStringLiteral("a"), 500, 500);
        CFrame* b = page.frame(QStringLiteral("b"), 4000, 500);
        CAppContext::app().editMode = 2;
        page.right(page.centre(a));
        QCOMPARE(page.view->TrackedFrame(), a);
        QCOMPARE(a->SelectionState(), 2);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        page.right(page.centre(b));
        QCOMPARE(page.view->TrackedFrame(), b);
        QCOMPARE(page.view->SelectedFrames(), QList<CFrame*>{b});
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        page.right(QPoint(3, 3));
        QVERIFY(!page.view->TrackedFrame());
    }

    // Nothing happens while something else holds the page.
    void refusedWhileThePageIsBusy_data()
    {
        QTest::addColumn<QString>("busy");
        QTest::newRow("a line being drawn") << "line";
        QTest::newRow("speech keeps input off") << "speech";
        QTest::newRow("the left button held") << "left";
    }
    void refusedWhileThePageIsBusy()
    {
        QFETCH(QString, busy);
        RbPage page;
        CFrame* f = page.frame(QStringLiteral("gato"), 500, 500);
        const QPoint at = page.centre(f);
        if (busy == QLatin1String("line"))
            CAppContext::app().lineTool = 2;
        else if (busy == QLatin1String("speech"))
            CAppContext::app().inputEnabled = false;
        if (busy == QLatin1String("left")) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), page.view->viewport()->mapToGlobal(at),
                              Qt::RightButton, Qt::RightButton | Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(page.view->viewport(), &press);
        } else {
            page.right(at);
        }
        QVERIFY(!page.view->TrackedFrame());
        QVERIFY(page.menus.isEmpty());
    }

    // Released over a group's member, the button offers "Separar de
    // amigos": chosen with the group selected it lets every member go
    // (undo brings the group back); with a member selected only that one
    // leaves (a group of two is then no group). A frame on its own offers
    // nothing.
    void separatingFriends()
    {
        RbPage page;
        CFrame* single = page.frame(QStringLiteral("solo"), 500, 4000);
        page.group();
        CFrame* group = nullptr;
        for (CFrame* f : page.frames())
            if (f->HasChildren())
                group = f;
        QVERIFY(group);
        QCOMPARE(page.frames().size(), 2);
        page.right(page.centre(single));
        QVERIFY(page.menus.isEmpty());
        QTest::qWait(QApplication::doubleClickInterval() + 50);

        const QPoint onMember = page.centre(group->Content()->Frames().value(0));
        page.answer = QString();
        page.right(onMember);
        QCOMPARE(page.menus, QStringList{CSymCoreView::UnjoinMenuText()});
        QCOMPARE(page.frames().size(), 2);
        QTest::qWait(QApplication::doubleClickInterval() + 50);

        page.answer = CSymCoreView::UnjoinMenuText();
        page.right(onMember);  // the group selected as a whole: all go
        QCOMPARE(page.frames().size(), 3);
        for (const CFrame* f : page.frames())
            QVERIFY(!f->HasChildren());
        page.view->OnEditUndo();
        QCOMPARE(page.frames().size(), 2);

        // The member itself: the second press reaches it.
        group = nullptr;
        for (CFrame* f : page.frames())
            if (f->HasChildren())
                group = f;
        QVERIFY(group);
        page.answer = QString();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        page.right(onMember);
        QCOMPARE(page.view->TrackedFrame(), group);
        page.answer = CSymCoreView::UnjoinMenuText();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        page.right(onMember);
        QCOMPARE(page.frames().size(), 3);
    }

    // A table cell's right side held by the right button moves the column
    // edge; the release fits the cell's text to its new width, one undo
    // step.
    void aCellSideDraggedByTheRightButton()
    {
        RbPage page;
        CFrame* base = page.frame(QStringLiteral("x"), 500, 500, true);
        base->SetWidth(6000);
        base->SetHeight(3000);
        page.view->SelectFrame(base);
        base->SetSelectionState(2);
        page.view->askCreateTable = [](CSymCoreView::CTableRequest& r) {
            r.columns = 2;
            r.rows = 2;
            return true;
        };
        CFrame* table = page.view->OnCreateTable();
        QVERIFY(table);
        page.doc->m_bUndoSaved = 0;
        page.doc->SaveUndoState();
        CFrame* cell = nullptr;
        for (CFrame* c : table->Content()->Frames())
            if (c->Left() == 0 && c->Top() == 0)
                cell = c;
        QVERIFY(cell);
        QWidget* port = page.view->viewport();
        page.left(QPoint(3, 3));
        page.left(page.view->FrameDeviceRect(cell).center());
        QCOMPARE(page.view->TrackedFrame(), cell);
        const QRect r = page.view->FrameDeviceRect(cell);
        const QPoint at(r.right() + CSymCoreView::HandleSize / 2 + 1, r.center().y());
        QCOMPARE(page.view->HandleHit(cell, at), 5);
        const int width = cell->Width();
        const QPoint by(30, 0);
        QTest::mousePress(port, Qt::RightButton, {}, at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at + by), port->mapToGlobal(at + by), Qt::NoButton,
                         Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QCOMPARE(cell->IsResizePending(), 1);
        QTest::mouseRelease(port, Qt::RightButton, {}, at + by);
        QCOMPARE(cell->Width(), width + page.view->DeviceToLogicalX(by.x()));
        QCOMPARE(cell->IsResizePending(), 0);
        int offset[2] = {}, size[2] = {};
        cell->GetTextArea(offset, size);
        QCOMPARE(cell->Content()->Width(), size[0]);
        // No menu after a drag.
        QVERIFY(page.menus.isEmpty());
        page.view->OnEditUndo();
        CFrame* back = nullptr;
        for (CFrame* f : page.frames())
            if (f->HasChildren())
                for (CFrame* c : f->Content()->Frames())
                    if (c->Left() == 0 && c->Top() == 0)
                        back = c;
        QVERIFY(back);
        QCOMPARE(back->Width(), width);
    }

    // A frame whose text was emptied goes when the person writes elsewhere
    // or changes mode; one that keeps its size, or still has text, stays.
    void anEmptiedFrameGoes_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("emptied");
        QTest::addColumn<bool>("switchMode");
        QTest::addColumn<bool>("goes");
        QTest::newRow("a click off the frame") << false << true << false << true;
        QTest::newRow("a change of mode") << false << true << true << true;
        QTest::newRow("a frame that keeps its size") << true << true << false << false;
        QTest::newRow("a frame with text") << false << false << false << false;
    }
    void anEmptiedFrameGoes()
    {
        QFETCH(bool, fixed);
        QFETCH(bool, emptied);
        QFETCH(bool, switchMode);
        QFETCH(bool, goes);
        RbPage page;
        CFrame* other = page.frame(QStringLiteral("otro"), 500, 4000);
        CFrame* f = page.frame(QStringLiteral("ab"), 500, 500, fixed);
        page.left(page.centre(f));
        QCOMPARE(page.view->TrackedFrame(), f);
        if (emptied) {
            QTest::keyClick(page.view.get(), Qt::Key_End);
            QTest::keyClick(page.view.get(), Qt::Key_Backspace);
            QTest::keyClick(page.view.get(), Qt::Key_Backspace);
            QVERIFY(f->Content()->IsEmpty());
        }
        if (switchMode)
            page.view->SwitchMode();
        else
            page.left(page.centre(other));
        QCOMPARE(page.frames().contains(f), !goes);
        QVERIFY(page.frames().contains(other));
        if (!switchMode)
            QCOMPARE(page.view->TrackedFrame(), other);
    }
};

PARLANCE_TEST(tst_RightButton)
#include "tst_RightButton.moc"
