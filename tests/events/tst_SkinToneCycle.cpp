#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <memory>

// Cycling the skin tone on a real document: tones 0 (the picture's own) to
// 5 follow each other from the tone of the word at the cursor, at the
// cursor's word or over the highlight, one undo step per press.
class tst_SkinToneCycle : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;

    // Each word's skin tone, paragraph by paragraph.
    QList<int> tones() const
    {
        QList<int> out;
        for (WParagraph* paragraph : m_doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords())
                if (picword && !picword->isEmpty())
                    out << picword->skinTone();
        return out;
    }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists())
            QSKIP("Needs the GUI application object.");
        m_events = WUserEventManager::mgr();
        QVERIFY(m_events);
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        m_events->setInteractMode(WUserEventManager::TextMode);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("boy girl\nman"));
        m_stack.clear();
    }
    void cleanup()
    {
        if (m_doc)
            m_doc->setHighlightedRange(WDocumentRange());
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        if (WUndoManager::mgr())
            WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
        m_doc.reset();
    }

    void presses_data()
    {
        QTest::addColumn<int>("presses");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<QList<int>>("signalled");
        // At the cursor (the first word): no signal.
        QTest::newRow("once at the cursor") << 1 << false << QList<int>{1, 0, 0} << QList<int>{};
        QTest::newRow("twice: 2 gives 3") << 3 << false << QList<int>{3, 0, 0} << QList<int>{};
        QTest::newRow("five times reaches 5") << 5 << false << QList<int>{5, 0, 0} << QList<int>{};
        QTest::newRow("after 5 comes 0") << 6 << false << QList<int>{0, 0, 0} << QList<int>{};
        QTest::newRow("and on again") << 7 << false << QList<int>{1, 0, 0} << QList<int>{};
        // Over the first paragraph: its words, one signal per press.
        QTest::newRow("highlight once") << 1 << true << QList<int>{1, 1, 0} << QList<int>{1};
        QTest::newRow("highlight six times") << 6 << true << QList<int>{0, 0, 0} << QList<int>{1, 2, 3, 4, 5, 0};
    }
    void presses()
    {
        QFETCH(int, presses);
        QFETCH(bool, highlight);
        QFETCH(QList<int>, expected);
        QFETCH(QList<int>, signalled);
        QCOMPARE(tones(), (QList<int>{0, 0, 0}));
        QSignalSpy spy(m_events, &WUserEventManager::skinToneChanged);
        for (int i = 0; i < presses; ++i) {
            m_doc->placeCursor(0, 1);
            if (highlight)
                m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 0),
                                                          WCursorPosition(m_doc.get(), 0, 8)));
            m_events->cycleSkinTone();
            QCOMPARE(m_stack.count(), i + 1);
        }
        QCOMPARE(tones(), expected);
        QList<int> seen;
        for (const QList<QVariant>& args : std::as_const(spy))
            seen << args.first().toInt();
        QCOMPARE(seen, signalled);
        // Each press is undone on its own, back to the picture's own tone.
        while (m_stack.canUndo())
            m_stack.undo();
        QCOMPARE(tones(), (QList<int>{0, 0, 0}));
    }
};

PARLANCE_TEST(tst_SkinToneCycle)
#include "tst_SkinToneCycle.moc"
