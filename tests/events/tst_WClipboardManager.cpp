/*
 * Exercises the clipboard manager's copy, paste, duplicate and drop on live text regions and
 * drawables, and reads the outcome from the system clipboard, the undo stack and the objects on
 * the page. init gives each test a fresh undo stack, a text region, an empty widget and a cleared
 * clipboard. What a copy takes depends on the shared cursor and selection managers, so several
 * tests set or clear these first. The drop tests use two drawable classes that count their
 * constructions, to show what gets built from the XML.
 */
#include "PellixGuiApp.h"
#include "WTestRegistry.h"

#include "WClipboardManager.h"
#include "WCursorManager.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSelectionManager.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
// Counts how often the factory makes it, to show what a drop builds.
int& madeBoxes()
{
    // Handing out a reference to the static lets the tests set the count to zero as well as read
    // it.
    static int count = 0;
    return count;
}

class CountedBox : public WDrawable
{
    Q_OBJECT
public:
    // Counts each construction, by a test as much as by the factory, so the tests set the counters
    // to zero after building their samples.
    explicit CountedBox(QObject* parent = nullptr) : WDrawable(parent) { ++madeBoxes(); }
    WDrawable* createOneOf(QObject* parent) const override { return new CountedBox(parent); }
};

int& madeOthers()
{
    static int count = 0;
    return count;
}

class CountedOther : public WDrawable
{
    Q_OBJECT
public:
    explicit CountedOther(QObject* parent = nullptr) : WDrawable(parent) { ++madeOthers(); }
    WDrawable* createOneOf(QObject* parent) const override { return new CountedOther(parent); }
};

WDrawable* makeCountedBox(QObject* parent) { return new CountedBox(parent); }
WDrawable* makeCountedOther(QObject* parent) { return new CountedOther(parent); }
// Runs when the program starts up, before the tests, so that the factory knows both names when XML
// is read. The second registration is tried only if the first succeeded.
const bool countedBoxRegistered = WDrawableFactory::instance().registerDrawable("CountedBox", makeCountedBox)
                                  && WDrawableFactory::instance().registerDrawable("CountedOther", makeCountedOther);

// Takes drops handed to it directly.
class DropWidget : public WDrawableWidget
{
public:
    using WDrawableWidget::dropEvent;
};

// Gives the text as one string with a bar between paragraphs, such as "ab cd|ef". Each paragraph
// is trimmed, so a blank after its last word does not count, and words whose guarded pointer has
// gone null are passed over.
QString shown(const WSubdocument& doc)
{
    QStringList paragraphs;
    for (const WParagraph* p : doc.listParagraphs()) {
        QString text;
        for (const QPointer<WPicword>& w : p->listPicwords())
            if (w)
                text += w->getAllText();
        paragraphs.append(text.trimmed());
    }
    return paragraphs.join(QLatin1Char('|'));
}
} // namespace

// Copy, cut, paste, duplicate and delete through the clipboard manager, on
// real text regions and drawables, with the system clipboard.
class tst_WClipboardManager : public QObject
{
    Q_OBJECT

    WClipboardManager* m_manager = nullptr;
    std::unique_ptr<QUndoStack> m_stack;
    std::unique_ptr<WSubdocument> m_doc;
    std::unique_ptr<WDrawableWidget> m_widget;

    // The cursor is placed before the text goes in. That also moves the application's cursor into
    // the new region, so a test that makes a second document has to place the cursor again where
    // it wants it.
    std::unique_ptr<WSubdocument> newDocument(const QString& text)
    {
        auto doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        doc->setGeometry(0, 0, 3000, 600);
        doc->placeCursor(0, 0);
        doc->processStringInput(text);
        return doc;
    }
    // The end position is not included: 2 to 13 in "house and garden" covers "use and gar", 11
    // characters.
    void highlight(WSubdocument& doc, int p0, int c0, int p1, int c1)
    {
        doc.synchroniser()->setDocumentRange(
            WDocumentRange(WCursorPosition(&doc, p0, c0), WCursorPosition(&doc, p1, c1)));
    }
    WUserGraphic* graphicIn(WDrawable* parent, const QRect& geometry)
    {
        auto* g = new WUserGraphic(parent);
        g->setSelectable(true);
        g->setGeometry(geometry);
        return g;
    }

private slots:
    void initTestCase()
    {
        if (!PellixGuiApp::exists())
            QSKIP("The clipboard manager belongs to the GUI application object.");
        Q_UNUSED(countedBoxRegistered)
        m_manager = WClipboardManager::mgr();
        QVERIFY(m_manager);
    }

    void init()
    {
        // A new stack for each test: the count of 1 expected after a duplicate holds only if
        // nothing is left from before.
        m_stack = std::make_unique<QUndoStack>();
        WUndoManager::mgr()->setCurrentUndoStack(m_stack.get());
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_doc = newDocument(QStringLiteral("house and garden"));
        m_widget = std::make_unique<WDrawableWidget>();
        m_widget->resize(600, 400);
        // The system clipboard outlives a test, so what an earlier one copied must not satisfy the
        // checks of this one.
        QApplication::clipboard()->clear();
    }

    void cleanup()
    {
        // Order matters: the selection can refer to drawables of the widget, and the undo manager
        // was given a bare pointer to the stack, so both let go before the objects are destroyed.
        // The stack goes before the widget and the document because its commands may refer to
        // them.
        WSelectionManager::mgr()->deselect();
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.reset();
        m_widget.reset();
        m_doc.reset();
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
    }

    void copyingTextPutsContentAndPlainText()
    {
        highlight(*m_doc, 0, 2, 0, 13);
        m_doc->placeCursor(0, 13);
        m_manager->clipboardCopy();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), QStringLiteral("use and gar"));
        QVERIFY(data->hasFormat(QStringLiteral("text/x-pellix-content")));
        QVERIFY(!data->hasFormat(WClipboardManager::xmlDrawablesMimeType()));
    }

    void textWinsOverSelectedDrawables()
    {
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        auto* page = new WPage(QSize(500, 300), Qt::white, QRect(), m_widget.get());
        page->setGeometry(0, 0, 500, 300);
        WSelectionManager::mgr()->setSelected(graphicIn(page, QRect(10, 10, 50, 50)));
        QVERIFY(WSelectionManager::mgr()->hasSelection());
        highlight(*m_doc, 0, 0, 0, 5);
        m_doc->placeCursor(0, 5);
        m_manager->clipboardCopy();
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("house"));
        WSelectionManager::mgr()->deselect();
        // With neither a selection nor a cursor there is nothing to copy, and the clipboard must
        // keep "house" rather than be emptied.
        WCursorManager::mgr()->clearCursor();
        m_manager->clipboardCopy();
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("house"));
    }

    void copiedTextPastesWithOneUndoStep()
    {
        highlight(*m_doc, 0, 2, 0, 13);
        m_doc->placeCursor(0, 13);
        m_manager->clipboardCopy();
        m_doc->synchroniser()->setDocumentRange(WDocumentRange());
        auto target = newDocument(QStringLiteral("cat dog"));
        target->placeCursor(0, 1);
        // Counted after the target's text is typed, so that only the paste can add to it.
        const int before = m_stack->count();
        m_manager->pasteText(target.get(), QApplication::clipboard()->mimeData());
        // The 11 characters go in at index 1, between "c" and "at dog", so the cursor ends at 1 +
        // 11 = 12.
        QCOMPARE(shown(*target), QStringLiteral("cuse and garat dog"));
        QCOMPARE(m_stack->count(), before + 1);
        // After "cuse and gar", before the rest of the word it was pasted in.
        QCOMPARE(WCursorManager::mgr()->cursorPosition().cursorParaIndex(), 12);
        m_stack->undo();
        QCOMPARE(shown(*target), QStringLiteral("cat dog"));
        m_stack->redo();
        QCOMPARE(shown(*target), QStringLiteral("cuse and garat dog"));
    }

    void plainTextIsTypedLineByLine()
    {
        auto target = newDocument(QString());
        target->placeCursor(0, 0);
        // The clipboard takes ownership of the data, so it is not deleted here.
        auto* data = new QMimeData;
        data->setText(QStringLiteral("ab cd\r\nef"));
        QApplication::clipboard()->setMimeData(data);
        m_manager->pasteText(target.get(), QApplication::clipboard()->mimeData());
        // Carriage return and line feed count as one break; taken as two they would leave an empty
        // paragraph, "ab cd||ef".
        QCOMPARE(shown(*target), QStringLiteral("ab cd|ef"));
    }

    void duplicatesKeepTheirSizeInTheSameContainerAsOneUndoStep()
    {
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        auto* page = new WPage(QSize(500, 300), Qt::white, QRect(), m_widget.get());
        page->setGeometry(0, 0, 500, 300);
        WUserGraphic* original = graphicIn(page, QRect(10, 20, 100, 60));
        WSelectionManager::mgr()->setSelected(original);
        // Asked anew each time, since undo and redo change the children. The cast keeps only
        // graphics, and a guarded pointer that has gone null drops out as well.
        auto graphics = [page] {
            QList<WDrawable*> list;
            for (const QPointer<WDrawable>& d : page->childDrawables())
                if (qobject_cast<WUserGraphic*>(d.data()))
                    list.append(d);
            return list;
        };
        m_manager->clipboardDuplicate();
        QCOMPARE(graphics().size(), 2);
        WDrawable* copy = graphics().last();
        QVERIFY(copy != original);
        // The copy is moved 50 to the right and 50 down, from (10, 20) to (60, 70), and keeps its
        // size of 100 by 60.
        QCOMPARE(copy->geometry(), QRect(60, 70, 100, 60));
        QCOMPARE(copy->parentDrawable(), page);
        QVERIFY(WSelectionManager::mgr()->isSelected(copy));
        QVERIFY(qobject_cast<WUserGraphic*>(copy));
        // Kept by value, because after the undo the pointer may no longer be valid. The redo must
        // bring the copy back under the same identifier.
        const QUuid id = copy->guid();
        QCOMPARE(m_stack->count(), 1);
        m_stack->undo();
        QCOMPARE(graphics().size(), 1);
        m_stack->redo();
        QCOMPARE(graphics().size(), 2);
        QCOMPARE(graphics().last()->guid(), id);
    }

    void copyingDrawablesPutsTheirXmlAndAPicture()
    {
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::ArrowMode);
        // init left the cursor in m_doc, and text takes precedence over selected drawables, so the
        // cursor is cleared before the copy.
        WCursorManager::mgr()->clearCursor();
        auto* page = new WPage(QSize(500, 300), Qt::white, QRect(), m_widget.get());
        page->setGeometry(0, 0, 500, 300);
        WSelectionManager::mgr()->setSelected(graphicIn(page, QRect(10, 20, 100, 60)));
        m_manager->clipboardCopy();
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data->hasFormat(WClipboardManager::xmlDrawablesMimeType()));
        QVERIFY(data->hasImage());
        WXmlSerializer reader(QString::fromUtf8(data->data(WClipboardManager::xmlDrawablesMimeType())));
        QVERIFY(reader.isValid());
        QCOMPARE(reader.firstChildDrawableNode().attribute(QStringLiteral("type")), QStringLiteral("WUserGraphic"));
    }

    void aDropMakesOnlyWhatItsTargetTakes()
    {
        auto* page = new WPage(QSize(300, 300), Qt::white, QRect(), m_widget.get());
        page->setGeometry(0, 0, 300, 300);
        // Covers x 400 to 499, beside the page, so the point (450, 50) hits a drawable that does
        // not take the drop, while (100, 100) hits the page.
        auto* plain = new WDrawable(m_widget.get());
        plain->setGeometry(400, 0, 100, 100);
        QString xml;
        {
            // The samples live only in this block. After it just their XML is left, so the size
            // found later must have been worked out from that text.
            CountedBox first;
            first.setGeometry(0, 0, 40, 30);
            CountedOther second;
            WXmlSerializer::serializeDrawables(xml, {&first, &second});
        }
        // The event only points to the data, so both live in this one scope for the whole call.
        // The size comes back through the reference.
        auto drop = [&](const QPoint& at, QSize& size) {
            QMimeData data;
            data.setData(WClipboardManager::xmlDrawablesMimeType(), xml.toUtf8());
            QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            return m_manager->findTargetDrawableForDrop(m_widget.get(), &event, size);
        };
        madeBoxes() = 0;
        madeOthers() = 0;
        QSize size;
        // Nothing under the point takes it: nothing is made at all.
        QCOMPARE(drop(QPoint(450, 50), size), nullptr);
        QCOMPARE(madeBoxes(), 0);
        // The page takes the first drawable's class: that class alone is
        // made (to learn its size), never the other one the XML names.
        QCOMPARE(drop(QPoint(100, 100), size), page);
        QCOMPARE(madeBoxes(), 1);
        QCOMPARE(madeOthers(), 0);
        QCOMPARE(size, QSize(40, 30));
    }

    void aDropOnAWidgetMakesOnlyWhatItsTargetTakes()
    {
        // Its dropEvent is public, so the test can hand it an event without a visible window or a
        // real drag.
        DropWidget widget;
        widget.resize(600, 400);
        auto* page = new WPage(QSize(300, 300), Qt::white, QRect(), &widget);
        page->setGeometry(0, 0, 300, 300);
        auto* plain = new WDrawable(&widget);
        plain->setGeometry(400, 0, 100, 100);
        QString xml;
        {
            CountedBox first;
            CountedOther second;
            // The order is the reverse of the test above: CountedOther now comes first and is the
            // one class built, which shows that the place in the XML decides.
            WXmlSerializer::serializeDrawables(xml, {&second, &first});
        }
        auto drop = [&](const QPoint& at) {
            QMimeData data;
            data.setData(WClipboardManager::xmlDrawablesMimeType(), xml.toUtf8());
            QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            widget.dropEvent(&event);
        };
        madeBoxes() = 0;
        madeOthers() = 0;
        drop(QPoint(450, 50));
        QCOMPARE(madeOthers(), 0);
        QCOMPARE(madeBoxes(), 0);
        drop(QPoint(100, 100));
        QCOMPARE(madeOthers(), 1);
        QCOMPARE(madeBoxes(), 0);
    }

    void aPasteWithoutAnEnvironmentDoesNothing()
    {
        auto* data = new QMimeData;
        data->setData(WClipboardManager::xmlDrawablesMimeType(), QByteArrayLiteral("<PellixClip/>"));
        QApplication::clipboard()->setMimeData(data);
        m_manager->clipboardPaste();
        QVERIFY(!m_manager->pasteActive());
        // Aborting when no paste is under way must change nothing: the state stays inactive.
        m_manager->abortPaste();
        QVERIFY(!m_manager->pasteActive());
    }
};

PARLANCE_TEST(tst_WClipboardManager)
#include "tst_WClipboardManager.moc"
