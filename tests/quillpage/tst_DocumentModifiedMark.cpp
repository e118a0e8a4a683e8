#include "WTestRegistry.h"
#include "WQuillpageWindowFixture.h"

#include "Quillpage.h"
#include "WAbstractEnvironmentFiles.h"
#include "WDesktop.h"
#include "WDocumentRange.h"
#include "WDrawableWidget.h"
#include "WEnvironment.h"
#include "WEnvironmentWindow.h"
#include "WLeadingDialog.h"
#include "WNumberOfTabs.h"
#include "WPageSetupDlg.h"
#include "WPrintManager.h"
#include "WSubdocument.h"
#include "WSymbolSize.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QKeySequence>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

// The word processor's main window with its writing document: every command
// that changes the document's text or layout, by a key or by a menu entry
// (with its dialog answered), marks the document's window modified, so that
// closing asks and auto-save keeps it; undoing back to what was saved takes
// the mark away. Commands that change only the view, the selection or the
// clipboard leave the document unmarked.
class tst_DocumentModifiedMark : public QObject, protected WQuillpageWindowFixture
{
    Q_OBJECT

    static WSubdocument* document()
    {
        WDesktop* desktop = WPrintManager::currentDesktop();
        return desktop ? desktop->findChild<WSubdocument*>() : nullptr;
    }
    static WEnvironmentWindow* window()
    {
        WEnvironment* environment = WEnvironment::current();
        return environment ? environment->parentWindow() : nullptr;
    }
    static QUndoStack* undoStack() { return WUndoManager::mgr() ? WUndoManager::mgr()->currentUndoStack() : nullptr; }

    // A dialog a command opens, answered with a change: line spacing and
    // tab columns of the selected paragraphs, symbol size of the text, the
    // page's top margin.
    static void answerWithAChange(QWidget& modal)
    {
        if (auto* page = qobject_cast<WPageSetupDlg*>(&modal)) {
            auto* top = page->findChild<QDoubleSpinBox*>(QStringLiteral("topMarginSpin"));
            if (!top)
                return rejectTheDialog(modal);
            top->setValue(top->value() + 0.5 <= top->maximum() ? top->value() + 0.5 : top->value() - 0.5);
            return page->accept();
        }
        QSpinBox* box = nullptr;
        if (auto* tabs = qobject_cast<WNumberOfTabs*>(&modal)) {
            box = tabs->tabsSpinBox();
            tabs->selectedParas()->setChecked(true);
        } else if (auto* leading = qobject_cast<WLeadingDialog*>(&modal)) {
            box = leading->vertLeading();
            leading->selectedParas()->setChecked(true);
        } else if (auto* size = qobject_cast<WSymbolSize*>(&modal)) {
            size->setGraphicSize(30);
            size->setWholeDocument(true);
            return size->accept();
        }
        if (!box)
            return rejectTheDialog(modal);
        box->setValue(box->value() + 2 <= box->maximum() ? box->value() + 2 : box->value() - 2);
        static_cast<QDialog&>(modal).accept();
    }

private slots:
    void initTestCase()
    {
        makeSharedFolder();
        if (QTest::currentTestFailed())
            return;
        openWindow();
        QTRY_VERIFY(document());
        QVERIFY(window());
    }
    void cleanupTestCase() { closeWindow(); }

    void commandsMarkTheDocument_data()
    {
        // A key (typed to the document) or a functional group's action; the
        // cursor placed at paragraph,index or the whole text selected.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("at");
        QTest::addColumn<bool>("marks");
        // How a dialog the command opens is answered: with a change, OK
        // with nothing changed, or Cancel.
        QTest::addColumn<QString>("answer");
        // Text.
        QTest::newRow("typing") << "x" << "" << "" << "0,3" << true << "change";
        QTest::newRow("Return") << "Return" << "" << "" << "0,3" << true << "change";
        QTest::newRow("Backspace") << "Backspace" << "" << "" << "0,3" << true << "change";
        QTest::newRow("Delete") << "Delete" << "" << "" << "0,0" << true << "change";
        QTest::newRow("Backspace over a selection") << "Backspace" << "" << "" << "all" << true << "change";
        QTest::newRow("typing over a selection") << "x" << "" << "" << "all" << true << "change";
        QTest::newRow("cut") << "" << "clipboard" << "clipboardCut" << "all" << true << "change";
        QTest::newRow("paste") << "" << "clipboard" << "clipboardPaste" << "0,0" << true << "change";
        // Character formats and sizes.
        QTest::newRow("bold") << "" << "font" << "bold" << "all" << true << "change";
        QTest::newRow("italic") << "" << "font" << "italic" << "all" << true << "change";
        QTest::newRow("underline") << "" << "font" << "underline" << "all" << true << "change";
        QTest::newRow("shadow") << "" << "font" << "shadow" << "all" << true << "change";
        QTest::newRow("font larger") << "" << "font" << "increaseFontSize" << "all" << true << "change";
        QTest::newRow("font smaller") << "" << "font" << "decreaseFontSize" << "all" << true << "change";
        QTest::newRow("all larger") << "" << "font" << "increaseAllSize" << "all" << true << "change";
        QTest::newRow("symbols larger") << "" << "graphicsize" << "incSymSize" << "all" << true << "change";
        QTest::newRow("symbols smaller") << "" << "graphicsize" << "decSymSize" << "all" << true << "change";
        QTest::newRow("symbol size dialog") << "" << "graphicsize" << "symbolSize" << "all" << true << "change";
        // Symbols shown.
        QTest::newRow("symbols off") << "" << "symbolisation" << "showSymbols" << "all" << true << "change";
        QTest::newRow("symbols in colour") << "" << "symbolisation" << "showColour" << "all" << true << "change";
        QTest::newRow("plurals") << "" << "symbolisation" << "showPlurals" << "all" << true << "change";
        // Paragraph layout.
        QTest::newRow("centre") << "" << "textAlign" << "alignCentre" << "all" << true << "change";
        QTest::newRow("right") << "" << "textAlign" << "alignRight" << "all" << true << "change";
        QTest::newRow("text right of pictures") << "" << "textWrap" << "wrapRight" << "all" << true << "change";
        QTest::newRow("pictures centred") << "" << "graphicalign" << "alignGrCentre" << "all" << true << "change";
        QTest::newRow("text on top") << "" << "textPosition" << "textOnTop" << "all" << true << "change";
        QTest::newRow("bullets") << "" << "bullets" << "showBullets" << "all" << true << "change";
        QTest::newRow("indent") << "" << "paraindent" << "increaseIndent" << "all" << true << "change";
        QTest::newRow("line spacing dialog") << "" << "leading" << "leading" << "1,2" << true << "change";
        QTest::newRow("tab columns dialog") << "" << "numbertabs" << "numberOfTabs" << "1,2" << true << "change";
        QTest::newRow("page setup") << "" << "print" << "pageSetup" << "0,0" << true << "change";
        // Dialogs that change nothing.
        QTest::newRow("page setup confirmed unchanged") << "" << "print" << "pageSetup" << "0,0" << false << "same";
        QTest::newRow("page setup cancelled") << "" << "print" << "pageSetup" << "0,0" << false << "cancel";
        QTest::newRow("line spacing cancelled") << "" << "leading" << "leading" << "1,2" << false << "cancel";
        // Only the view, the selection or the clipboard.
        QTest::newRow("copy") << "" << "clipboard" << "clipboardCopy" << "all" << false << "change";
        QTest::newRow("select all") << "" << "selection" << "selectAll" << "0,0" << false << "change";
        QTest::newRow("caret moves") << "End" << "" << "" << "0,0" << false << "change";
        QTest::newRow("zoom") << "" << "zoom" << "zoom200" << "0,0" << false << "change";
        QTest::newRow("continuous layout") << "" << "pageLayout" << "continuousLayout" << "0,0" << false << "change";
    }
    void commandsMarkTheDocument()
    {
        QFETCH(QString, keys);
        QFETCH(QString, group);
        QFETCH(QString, action);
        QFETCH(QString, at);
        QFETCH(bool, marks);
        QFETCH(QString, answer);
        WSubdocument* doc = document();
        QVERIFY(doc && window() && undoStack() && WAbstractEnvironmentFiles::current());
        // Two paragraphs, saved as they are.
        doc->setHighlightedRange(WDocumentRange());
        doc->selectAll();
        if (doc->isHighlight())
            doc->cut();
        doc->placeCursor(0, 0);
        doc->processStringInput(QStringLiteral("one two\nthree four"));
        QTRY_COMPARE(doc->listParagraphs().size(), 2);
        QApplication::clipboard()->setText(QStringLiteral("pasted words "));
        undoStack()->clear();
        WAbstractEnvironmentFiles::current()->setDocumentSaved(WEnvironment::current());
        QVERIFY(!window()->isWindowModified());
        const QString before = doc->getAllText();

        if (at == QLatin1String("all")) {
            doc->selectAll();
            QVERIFY(doc->isHighlight());
        } else {
            doc->placeCursor(at.section(QLatin1Char(','), 0, 0).toInt(), at.section(QLatin1Char(','), 1, 1).toInt());
        }
        if (!keys.isEmpty()) {
            // Typed as a person types: to the document's page, which holds
            // the keys inside the document's own sub-window.
            QWidget* page = doc->parentWidget();
            QVERIFY(page);
            page->setFocus();
            const QKeySequence sequence(keys);
            if (keys.size() == 1)
                QTest::keyClicks(page, keys);
            else
                QTest::keyClick(page, sequence[0].key(), sequence[0].keyboardModifiers());
        } else {
            QAction* entry = groupAction(group, action);
            QVERIFY2(entry, qPrintable(group + QLatin1Char('/') + action));
            answerModals(
                [entry] {
                    entry->setEnabled(true);
                    entry->trigger();
                },
                [&answer](QWidget& modal) {
                    if (answer == QLatin1String("cancel"))
                        return rejectTheDialog(modal);
                    if (answer == QLatin1String("same"))
                        return acceptTheDialog(modal);
                    answerWithAChange(modal);
                });
        }

        if (!marks) {
            // Whatever the command queued is done by now.
            for (int i = 0; i < 5; ++i) {
                QCoreApplication::processEvents();
                QTest::qWait(20);
            }
            QVERIFY(!window()->isWindowModified());
            QCOMPARE(doc->getAllText(), before);
            return;
        }
        QTRY_VERIFY2(window()->isWindowModified(), qPrintable(doc->getAllText()));
        if (undoStack()->count() == 0) {
            // A change without an undo step of its own (the page setup): no
            // undo brings back what was saved, and the mark stays.
            QVERIFY(!undoStack()->isClean());
            return;
        }
        // Undone back to what was saved: nothing left to save.
        while (!undoStack()->isClean() && undoStack()->canUndo())
            undoStack()->undo();
        QVERIFY(undoStack()->isClean());
        QVERIFY(!window()->isWindowModified());
        QCOMPARE(doc->getAllText(), before);
    }
};

PARLANCE_TEST(tst_DocumentModifiedMark)
#include "tst_DocumentModifiedMark.moc"
