#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WCapitaliseNextLetterCommand.h"
#include "WCellActionTarget.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WIndentParagraph.h"
#include "WParagraph.h"
#include "WSelectAllCommand.h"
#include "WSelectNoneCommand.h"
#include "WSelectParagraphCommand.h"
#include "WSelectSentenceCommand.h"
#include "WSelectWordCommand.h"
#include "WSendAlignParaCentreCommand.h"
#include "WSendAlignParaLeftCommand.h"
#include "WSendAlignParaRightCommand.h"
#include "WSubdocument.h"
#include "WUnIndentParagraph.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
std::unique_ptr<nsUserCommand::WDrawableUserCommand> managerCellAction(const QString& name)
{
    using namespace nsUserCommand;
    if (name == QLatin1String("word"))
        return std::make_unique<WSelectWordCommand>();
    if (name == QLatin1String("sentence"))
        return std::make_unique<WSelectSentenceCommand>();
    if (name == QLatin1String("paragraph"))
        return std::make_unique<WSelectParagraphCommand>();
    if (name == QLatin1String("all"))
        return std::make_unique<WSelectAllCommand>();
    if (name == QLatin1String("none"))
        return std::make_unique<WSelectNoneCommand>();
    if (name == QLatin1String("left"))
        return std::make_unique<WSendAlignParaLeftCommand>();
    if (name == QLatin1String("centre"))
        return std::make_unique<WSendAlignParaCentreCommand>();
    if (name == QLatin1String("right"))
        return std::make_unique<WSendAlignParaRightCommand>();
    if (name == QLatin1String("indent"))
        return std::make_unique<WIndentParagraph>();
    if (name == QLatin1String("unindent"))
        return std::make_unique<WUnIndentParagraph>();
    if (name == QLatin1String("capital"))
        return std::make_unique<WCapitaliseNextLetterCommand>();
    return nullptr;
}
} // namespace

// Cell actions that are the user event manager's own actions, run by a cell
// on a real document: what each leaves in the document and its history.
class tst_CellActionsThroughUserEvents : public QObject
{
    Q_OBJECT

    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;

    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    // The highlight as paragraph:char-paragraph:char, "none" without one;
    // then the paragraphs' alignments and indents; then "Aa" when the next
    // letter will be a capital.
    QString state() const
    {
        const WDocumentRange range = m_doc->synchroniser()->documentRange().normalised();
        QString s = range.isValid() && !(range.start() == range.end())
            ? QStringLiteral("%1:%2-%3:%4")
                  .arg(range.start().paraIndex())
                  .arg(range.start().cursorParaIndex())
                  .arg(range.end().paraIndex())
                  .arg(range.end().cursorParaIndex())
            : QStringLiteral("none");
        s += QStringLiteral(" align ");
        for (int i = 0; i < 4; ++i)
            s += QString::number(int(para(i)->align()));
        s += QStringLiteral(" indent ");
        for (int i = 0; i < 4; ++i)
            s += QString::number(para(i)->indent());
        if (m_doc->inputCaseModifier() == WSubdocument::UpperCaseModifier)
            s += QStringLiteral(" Aa");
        return s;
    }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists() || !WUserEventManager::mgr() || !WCellActionTarget::current())
            QSKIP("Needs the GUI application object with its managers and cell-action target.");
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("one two. three four\nb\nc\nd"));
        QCOMPARE(m_doc->listParagraphs().size(), 4);
        para(2)->setIndent(1);
        m_stack.clear();
    }
    void cleanup()
    {
        if (WUndoManager::mgr())
            WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
        if (m_doc)
            m_doc->setHighlightedRange(WDocumentRange());
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        m_doc.reset();
    }

    void actionsOnTheDocument_data()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("character");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("steps");
        // "one two. three four|b|c|d", the third paragraph indented once.
        QTest::newRow("word") << QStringList{"word"} << 0 << 10 << "0:9-0:15 align 0000 indent 0010" << 0;
        QTest::newRow("sentence") << QStringList{"sentence"} << 0 << 16 << "0:9-0:20 align 0000 indent 0010" << 0;
        QTest::newRow("paragraph") << QStringList{"paragraph"} << 0 << 3 << "0:0-0:20 align 0000 indent 0010" << 0;
        QTest::newRow("all") << QStringList{"all"} << 1 << 0 << "0:0-3:1 align 0000 indent 0010" << 0;
        QTest::newRow("all, then none") << QStringList{"all", "none"} << 1 << 0 << "none align 0000 indent 0010" << 0;
        QTest::newRow("centre") << QStringList{"centre"} << 1 << 0 << "none align 0100 indent 0010" << 1;
        QTest::newRow("right, then left") << QStringList{"right", "left"} << 3 << 0 << "none align 0000 indent 0010"
                                          << 2;
        // Over a highlight the whole highlight is aligned, in one step.
        QTest::newRow("all, then right") << QStringList{"all", "right"} << 0 << 0 << "0:0-3:1 align 2222 indent 0010"
                                         << 1;
        QTest::newRow("indent") << QStringList{"indent"} << 2 << 0 << "none align 0000 indent 0020" << 1;
        QTest::newRow("unindent") << QStringList{"unindent"} << 2 << 0 << "none align 0000 indent 0000" << 1;
        QTest::newRow("capital") << QStringList{"capital"} << 1 << 1 << "none align 0000 indent 0010 Aa" << 0;
    }
    void actionsOnTheDocument()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, paragraph);
        QFETCH(int, character);
        QFETCH(QString, after);
        QFETCH(int, steps);
        const QString before = state();
        m_doc->placeCursor(paragraph, character);
        for (const QString& name : actions) {
            auto action = managerCellAction(name);
            QVERIFY2(action, qPrintable(name));
            action->trigger();
        }
        QCOMPARE(state(), after);
        QCOMPARE(m_stack.count(), steps);
        // What changed the document comes back with undo.
        while (m_stack.canUndo())
            m_stack.undo();
        m_doc->setHighlightedRange(WDocumentRange());
        if (steps > 0)
            QCOMPARE(state(), before);
    }

    // Without a cursor the actions do nothing.
    void nothingWithoutACursor()
    {
        WCursorManager::mgr()->clearCursor();
        const QString before = state();
        for (const char* name : {"all", "centre", "indent"}) {
            auto action = managerCellAction(QString::fromLatin1(name));
            action->trigger();
        }
        QCOMPARE(state(), before);
        QCOMPARE(m_stack.count(), 0);
    }
};

PARLANCE_TEST(tst_CellActionsThroughUserEvents)
#include "tst_CellActionsThroughUserEvents.moc"
