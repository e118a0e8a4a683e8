#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WActionDialogProviders.h"
#include "WActionDialogs.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WTextFormattingInfo.h"
#include "WTextLineColourDialog.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
// What the user does in the dialog.
enum class ColourAnswer { ChooseRed, ChooseThePresentColour, ChooseRedThenCancel };
} // namespace

// The text and symbol line colour actions on a real document: the dialog
// starts with the present colour, and the colour chosen in it goes to the
// word at the cursor or to every word of the highlight in one undo step;
// Cancel, or the colour the text already has, changes nothing.
class tst_TextLineColourAction : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;

    // Each word's text colour (line: its symbol line colour), paragraph by
    // paragraph.
    QList<QColor> colours(bool line) const
    {
        QList<QColor> out;
        for (WParagraph* paragraph : m_doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords()) {
                if (!picword || picword->isEmpty() || picword->getAllSymbolText().trimmed().isEmpty())
                    continue;
                if (line)
                    out << picword->lineColor();
                else
                    out << (picword->listTexts().isEmpty() ? QColor()
                                                           : picword->listTexts().first()->getFormatting().colour);
            }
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
        WActionDialogProviders::provideAll();
    }
    void cleanup()
    {
        WActionDialogProviders::withdrawAll();
        if (m_doc)
            m_doc->setHighlightedRange(WDocumentRange());
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        if (WUndoManager::mgr())
            WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
        m_doc.reset();
    }

    void chooseColour_data()
    {
        QTest::addColumn<bool>("line");
        QTest::addColumn<bool>("highlight");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<bool>>("changed");
        const QList<bool> none{false, false, false};
        // At the cursor the change is one undo step that leaves the words'
        // own colour alone.
        QTest::newRow("text colour at the cursor") << false << false << int(ColourAnswer::ChooseRed) << none;
        QTest::newRow("text colour over a highlight") << false << true << int(ColourAnswer::ChooseRed)
                                                      << QList<bool>{true, true, false};
        QTest::newRow("line colour at the cursor") << true << false << int(ColourAnswer::ChooseRed)
                                                   << QList<bool>{true, false, false};
        QTest::newRow("line colour over a highlight") << true << true << int(ColourAnswer::ChooseRed)
                                                      << QList<bool>{true, true, false};
        QTest::newRow("text colour cancelled") << false << true << int(ColourAnswer::ChooseRedThenCancel) << none;
        QTest::newRow("line colour cancelled") << true << false << int(ColourAnswer::ChooseRedThenCancel) << none;
        QTest::newRow("text colour it already has") << false << false << int(ColourAnswer::ChooseThePresentColour)
                                                    << none;
        QTest::newRow("line colour it already has") << true << true << int(ColourAnswer::ChooseThePresentColour)
                                                    << none;
    }
    void chooseColour()
    {
        QFETCH(bool, line);
        QFETCH(bool, highlight);
        QFETCH(int, answer);
        QFETCH(QList<bool>, changed);
        const QList<QColor> before = colours(line);
        QCOMPARE(before.size(), 3);
        // The text and line colour of the words before the change; the
        // other property never changes.
        const QList<QColor> otherBefore = colours(!line);
        m_doc->placeCursor(0, 1);
        if (highlight)
            m_doc->setHighlightedRange(
                WDocumentRange(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 0, 8)));
        const QColor present = before.first();
        // New text takes the style last used: the colour chosen is always
        // another one.
        const QColor chosen = present == QColor(Qt::red) ? QColor(Qt::blue) : QColor(Qt::red);

        // The dialog as the program provides it is shown by itself below;
        // here a stand-in answers as the user would.
        QVariantMap seen;
        WActionDialogs::provide(QStringLiteral("textLineColour"), [&](QWidget*, QVariantMap& values) {
            seen = values;
            if (ColourAnswer(answer) == ColourAnswer::ChooseRedThenCancel)
                return false;
            values.insert(QStringLiteral("colour"),
                          ColourAnswer(answer) == ColourAnswer::ChooseThePresentColour ? present : chosen);
            return true;
        });
        if (line)
            m_events->showLineColourPalette();
        else
            m_events->showTextColourPalette();

        // The dialog starts with the present colour and knows which one it chooses.
        QCOMPARE(seen.value(QStringLiteral("colour")).value<QColor>(), present);
        QCOMPARE(seen.value(QStringLiteral("line")).toBool(), line);
        const QList<QColor> after = colours(line);
        for (int i = 0; i < changed.size(); ++i)
            QCOMPARE(after.at(i), changed.at(i) ? chosen : before.at(i));
        QCOMPARE(colours(!line), otherBefore);
        const bool atPoint = !line && !highlight && ColourAnswer(answer) == ColourAnswer::ChooseRed;
        QCOMPARE(m_stack.count(), changed.contains(true) || atPoint ? 1 : 0);
        // One undo step gives every word its colour back.
        if (m_stack.canUndo()) {
            m_stack.undo();
            QCOMPARE(colours(line), before);
            m_stack.redo();
            QCOMPARE(colours(line), after);
        }
    }

    // The program's dialog: labelled for what it chooses, the present
    // colour shown selected; Cancel leaves the document as it was.
    void programDialogCancelled_data()
    {
        QTest::addColumn<bool>("line");
        QTest::newRow("text colour") << false;
        QTest::newRow("symbol line colour") << true;
    }
    void programDialogCancelled()
    {
        QFETCH(bool, line);
        m_doc->placeCursor(0, 1);
        const QColor present = colours(line).value(0);
        QString label;
        bool presentShownSelected = false;
        // Tied to this case, so that a dialog never shown here leaves no
        // answer behind for a later case.
        const WModalAnswer<WTextLineColourDialog> answering([&](WTextLineColourDialog& dialog) {
            label = dialog.findChild<QLabel*>(QStringLiteral("labelChoice"))->text();
            QAbstractButton* presentItem = dialog.gridItem(present);
            presentShownSelected = presentItem && presentItem->isChecked();
            dialog.gridItem(QColor(Qt::darkGreen))->click();
            dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        if (line)
            m_events->showLineColourPalette();
        else
            m_events->showTextColourPalette();
        QCOMPARE(label, line ? QStringLiteral("Symbol line colour") : QStringLiteral("Text colour"));
        QVERIFY(presentShownSelected);
        QCOMPARE(m_stack.count(), 0);
        QVERIFY(!colours(line).contains(QColor(Qt::darkGreen)));
    }

    // Without a word at the cursor neither dialog is shown.
    void noDialogWithoutAWord()
    {
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        bool shown = false;
        // Tied to this case, so that a dialog never shown here leaves no
        // answer behind for a later case.
        const WModalAnswer<QWidget> answering([&](QWidget& dialog) {
            shown = true;
            dialog.close();
        });
        m_events->showLineColourPalette();
        m_events->showTextColourPalette();
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        QCOMPARE(m_stack.count(), 0);
    }
};

PARLANCE_TEST(tst_TextLineColourAction)
#include "tst_TextLineColourAction.moc"

