#include "WTestRegistry.h"
#include "WQuillpageWindowFixture.h"

#include "FunctionPod.h"
#include "Quillpage.h"
#include "WAction.h"
#include "WCursorManager.h"
#include "WCursorStyleMonitor.h"
#include "WDesktop.h"
#include "WDrawableWidget.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WFunctionContainerWidget.h"
#include "WFunctionalGroup.h"
#include "WIconProvider.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WToolBarFontComboBox.h"
#include "WToolBarFontSizeComboBox.h"
#include "WToolBarGraphicSizeComboBox.h"
#include "WUiXmlSerializer.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QAbstractItemView>
#include <QWindow>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

// The word processor's tool bars as the program builds them from its
// interface files: every button shows a picture, and the writing bar's
// font, text size and symbol size boxes apply what the user picks to the
// selected words.
class tst_ToolBarsInTheWindow : public QObject, protected WQuillpageWindowFixture
{
    Q_OBJECT

    // The program's icon provider, over its icons folder, as its start-up
    // makes it.
    WIconProvider m_icons;

    static WDesktop* desktop() { return WPrintManager::currentDesktop(); }
    static WSubdocument* document() { return desktop() ? desktop()->findChild<WSubdocument*>() : nullptr; }
    static QUndoStack* undoStack() { return WUndoManager::mgr() ? WUndoManager::mgr()->currentUndoStack() : nullptr; }

    // The program's action of that name, as an interface file's bar gets
    // it.
    static QAction* programAction(const QString& name)
    {
        if (name == QLatin1String("undo") && WUndoManager::mgr())
            return WUndoManager::mgr()->undoAction();
        if (name == QLatin1String("redo") && WUndoManager::mgr())
            return WUndoManager::mgr()->redoAction();
        for (const QString& group : FunctionPod::registeredNames()) {
            WFunctionalGroup* g = FunctionPod::registeredGroup(group);
            WFunctionContainerWidget* container = g ? g->functionContainer() : nullptr;
            for (QAction* a : container ? container->actions() : QList<QAction*>())
                if (auto* named = qobject_cast<WAction*>(a); named && named->actionName() == name)
                    return named;
        }
        return nullptr;
    }

    // Pixels drawn by an icon at the tool bar's size.
    static int drawn(const QIcon& icon)
    {
        const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        return count;
    }

    QToolBar* writingBar() const
    {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>())
            if (bar->isVisible() && bar->findChild<WToolBarFontSizeComboBox*>())
                return bar;
        return nullptr;
    }

    // Each word's stored text size, face and symbol height.
    struct Word
    {
        int size;
        QString face;
        int symbol;
        bool operator==(const Word& o) const { return size == o.size && face == o.face && symbol == o.symbol; }
    };
    static QList<Word> words()
    {
        QList<Word> out;
        for (const WParagraph* p : document()->listParagraphs())
            for (const WPicword* w : p->listPicwords())
                if (w && !w->isEmpty() && !w->listTexts().isEmpty())
                    out.append({w->listTexts().first()->getFormatting().size, w->listTexts().first()->getFormatting().face,
                                w->potentialSymbolHeight()});
        return out;
    }

private slots:
    void initTestCase()
    {
        makeSharedFolder();
        if (QTest::currentTestFailed())
            return;
        WServiceRegistry::provide<WIconProvider>(&m_icons);
        openWindow();
        QTRY_VERIFY(document());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanupTestCase()
    {
        closeWindow();
        WServiceRegistry::withdraw<WIconProvider>(&m_icons);
    }

    // Every action the program's interface files put on a tool bar has a
    // picture of its own in the program's icons folder: without one the
    // bar shows the action's name in its place.
    void everyButtonHasAPicture_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* file : {"user.wi", "inter_1.wi", "inter_2.wi", "inter_3.wi", "inter_4.wi", "designer.wi"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void everyButtonHasAPicture()
    {
        QFETCH(QString, file);
        const QString path = parlancore::pcl->directoryProvider()->path(WDir::ProgramInterface) + QLatin1Char('/') + file;
        WUiXmlSerializer serializer;
        QString name;
        QVERIFY2(serializer.loadFile(path, name), qPrintable(path));
        WFunctionContainerWidget definition;
        serializer.loadActions(&definition);
        QStringList without;
        int buttons = 0;
        for (QAction* entry : definition.actions()) {
            auto* named = qobject_cast<WAction*>(entry);
            if (!named)
                continue;
            QAction* action = programAction(named->actionName());
            QVERIFY2(action, qPrintable(named->actionName()));
            if (auto* widgetAction = qobject_cast<WAction*>(action); widgetAction && !widgetAction->customWidgetType().isEmpty())
                continue;
            ++buttons;
            if (drawn(action->icon()) < 20)
                without << named->actionName();
        }
        QVERIFY(buttons > 0);
        QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("no picture: ") + without.join(QStringLiteral(", "))));
    }

    // The bars made from the groups (in design mode: the main and
    // formatting bars, stages, grids and their cells, trays, the
    // designer's own): each button they get has a picture of its own, not
    // its name; so have the pictures the file bar's Open and Save change to
    // in design mode.
    void everyDesignBarButtonHasAPicture_data()
    {
        QTest::addColumn<QString>("group");
        for (const char* group : {"file", "print", "clipboard", "font", "bullets", "textAlign", "graphicalign",
                                  "interactMode", "stage", "grid", "cells", "frame", "design"})
            QTest::newRow(group) << QString::fromLatin1(group);
    }
    void everyDesignBarButtonHasAPicture()
    {
        QFETCH(QString, group);
        WFunctionalGroup* g = FunctionPod::registeredGroup(group);
        QVERIFY(g);
        QToolBar bar;
        g->addToToolBar(&bar);
        QStringList without;
        int buttons = 0;
        for (QAction* action : bar.actions()) {
            if (action->isSeparator())
                continue;
            if (auto* named = qobject_cast<WAction*>(action); named && !named->customWidgetType().isEmpty())
                continue;
            ++buttons;
            if (drawn(action->icon()) < 20)
                without << action->text();
        }
        if (group == QLatin1String("file"))
            for (const char* designIcon : {"openDoc", "savedoc"})
                if (drawn(m_icons.icon(QString::fromLatin1(designIcon))) < 20)
                    without << QString::fromLatin1(designIcon);
        QVERIFY(buttons > 0);
        QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("no picture: ") + without.join(QStringLiteral(", "))));
    }

    // The writing bar shows pictures, not names, and holds the three boxes.
    void theWritingBarShowsPicturesAndBoxes()
    {
        QToolBar* bar = writingBar();
        QVERIFY(bar);
        QVERIFY(bar->findChild<WToolBarFontComboBox*>());
        QVERIFY(bar->findChild<WToolBarGraphicSizeComboBox*>());
        for (QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (!button->isVisible() || !button->defaultAction() || button->defaultAction()->isSeparator())
                continue;
            QVERIFY2(!button->icon().isNull(), qPrintable(button->defaultAction()->text()));
        }
    }

    // The keys stay where they were when the bar is shown again and when a
    // dialog closes: with a size box holding them, the arrow keys a person
    // (or a switch) presses next stepped the selected words' size.
    void boxesLeaveTheKeysWhereTheyAre()
    {
        QToolBar* bar = writingBar();
        QVERIFY(bar);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto* keys = new QLineEdit(m_window.get());
        keys->show();
        keys->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), keys);
        const auto inABox = [bar] {
            QWidget* focus = QApplication::focusWidget();
            for (QComboBox* box : bar->findChildren<QComboBox*>())
                if (focus && (focus == box || box->isAncestorOf(focus)))
                    return true;
            return false;
        };
        bar->hide();
        bar->show();
        QCoreApplication::processEvents();
        QVERIFY(!inABox());
        QCOMPARE(QApplication::focusWidget(), keys);
        events()->emitDialogQuitted();
        QCoreApplication::processEvents();
        QVERIFY(!inABox());
        QCOMPARE(QApplication::focusWidget(), keys);
        delete keys;
    }

    // A click on a size box gives it the keys: a size typed there and
    // Return reach every selected word as one undo step (also a size the
    // box lists, which the box then picks from its list as well), and the
    // keys go back to the page, so the words typed next go into the text.
    // Escape drops what was typed and applies nothing.
    void aClickedBoxTakesATypedSize_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("escape");
        QTest::newRow("text size, listed") << "size" << "36" << false;
        QTest::newRow("text size, not listed") << "size" << "31" << false;
        QTest::newRow("symbol size, listed") << "symbol" << "46" << false;
        QTest::newRow("symbol size, not listed") << "symbol" << "50" << false;
        QTest::newRow("text size, Escape") << "size" << "29" << true;
        QTest::newRow("symbol size, Escape") << "symbol" << "40" << true;
    }
    void aClickedBoxTakesATypedSize()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(bool, escape);
        QToolBar* bar = writingBar();
        QVERIFY(bar);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        WSubdocument* doc = document();
        doc->placeCursor(0, 0);
        doc->processStringInput(QStringLiteral("one two three "));
        doc->selectAll();
        QVERIFY(undoStack());
        undoStack()->clear();
        const QList<Word> before = words();
        QVERIFY(before.size() >= 3);
        // The keys are where the program keeps them: on the document's
        // page, inside the document's own sub-window.
        QWidget* keys = doc->parentWidget();
        QVERIFY(keys);
        keys->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), keys);

        QComboBox* combo = box == QLatin1String("size") ? static_cast<QComboBox*>(bar->findChild<WToolBarFontSizeComboBox*>())
                                                        : bar->findChild<WToolBarGraphicSizeComboBox*>();
        QVERIFY(combo && combo->isEnabled());
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::focusWidget()
                    && (QApplication::focusWidget() == combo || combo->isAncestorOf(QApplication::focusWidget())));
        // Typed as a person types: to whatever has the keys.
        QWidget* keysAt = QApplication::focusWidget();
        QTest::keyClick(keysAt, Qt::Key_A, Qt::ControlModifier);
        // A notice of the size at the cursor arriving late, after Ctrl+A:
        // the box goes on showing what the person selected and types.
        WCursorStyleMonitor* styles = WCursorManager::mgr()->styleMonitor();
        QVERIFY(styles);
        if (box == QLatin1String("size"))
            emit styles->fontSizeChanged(before.first().size);
        else
            emit styles->symbolSizeChanged(before.first().symbol);
        QCoreApplication::processEvents();
        QCOMPARE(combo->lineEdit()->selectedText(), combo->currentText());
        QTest::keyClicks(keysAt, typed);
        QCOMPARE(combo->currentText(), typed);
        QTest::keyClick(keysAt, escape ? Qt::Key_Escape : Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), keys);
        // A key pressed right after, handled with the Return before any
        // call the program queued: End takes the selection away, after the
        // size has reached it.
        QTest::keyClick(keys, Qt::Key_End);
        QTRY_VERIFY(!doc->isHighlight());
        // Whatever the box picks from its list afterwards is in by now.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (escape) {
            QCOMPARE(undoStack()->count(), 0);
            QCOMPARE(words(), before);
            QVERIFY(combo->currentText() != typed);
        } else {
            QTRY_COMPARE(undoStack()->count(), 1);
            // The box shows the size given, not the late notice's.
            QCOMPARE(combo->currentText(), typed);
            for (const Word& w : words()) {
                if (box == QLatin1String("size"))
                    QCOMPARE(WToolBarFontSizeComboBox::pointsFromStoredSize(w.size), typed.toInt());
                else
                    QCOMPARE(WToolBarGraphicSizeComboBox::stepFromSymbolHeight(w.symbol), typed.toInt());
            }
            undoStack()->undo();
            QCOMPARE(words(), before);
        }
        QCOMPARE(QApplication::focusWidget(), keys);
        doc->setHighlightedRange(WDocumentRange());
        doc->selectAll();
        doc->cut();
        undoStack()->clear();
    }

    // A size picked from a box's open list with Return gives the keys back
    // to the page at once, before the pick is applied: the next key, which
    // may already be waiting, goes into the text.
    void aSizePickedFromTheListGivesTheKeysBackAtOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("picked");
        QTest::newRow("text size") << "size" << "36";
        QTest::newRow("symbol size") << "symbol" << "46";
    }
    void aSizePickedFromTheListGivesTheKeysBackAtOnce()
    {
        QFETCH(QString, box);
        QFETCH(QString, picked);
        QToolBar* bar = writingBar();
        QVERIFY(bar);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        WSubdocument* doc = document();
        doc->placeCursor(0, 0);
        doc->processStringInput(QStringLiteral("one two three "));
        doc->selectAll();
        QVERIFY(undoStack());
        undoStack()->clear();
        QWidget* keys = doc->parentWidget();
        QVERIFY(keys);
        keys->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), keys);

        QComboBox* combo = box == QLatin1String("size") ? static_cast<QComboBox*>(bar->findChild<WToolBarFontSizeComboBox*>())
                                                        : bar->findChild<WToolBarGraphicSizeComboBox*>();
        QVERIFY(combo && combo->isEnabled());
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(QApplication::focusWidget()
                    && (QApplication::focusWidget() == combo || combo->isAncestorOf(QApplication::focusWidget())));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        const int index = combo->findText(picked);
        QVERIFY2(index >= 0, qPrintable(picked));
        list->setCurrentIndex(combo->model()->index(index, 0));
        QWindow* listWindow = list->window()->windowHandle();
        QVERIFY(listWindow);
        QTest::keyClick(list, Qt::Key_Return);
        // No event handled since the Return: a key waiting behind it would
        // go to whatever has the keys now.
        QCOMPARE(QApplication::focusWidget(), keys);
        QVERIFY(!list->isVisible());
        // A key pressed before the program had taken the Return is sent by
        // the window system to the list, which had the keyboard then: it
        // belongs to the text all the same, once the size is applied. End
        // takes the selection away.
        QTest::keyClick(listWindow, Qt::Key_End);
        QTRY_VERIFY(!doc->isHighlight());
        QTRY_COMPARE(undoStack()->count(), 1);
        for (const Word& w : words()) {
            if (box == QLatin1String("size"))
                QCOMPARE(WToolBarFontSizeComboBox::pointsFromStoredSize(w.size), picked.toInt());
            else
                QCOMPARE(WToolBarGraphicSizeComboBox::stepFromSymbolHeight(w.symbol), picked.toInt());
        }
        // The offscreen platform leaves the closed list the active window;
        // the program's window keeps the keys for when it is active again.
        QCOMPARE(m_window->focusWidget(), keys);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QTRY_COMPARE(QApplication::focusWidget(), keys);
        undoStack()->undo();
        doc->setHighlightedRange(WDocumentRange());
        doc->selectAll();
        doc->cut();
        undoStack()->clear();
    }

    // A size or face picked in a box reaches every selected word, as one
    // undo step that undo takes back; showing the size at the cursor
    // applies nothing.
    void boxesApplyWhatIsPicked_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("picked");
        QTest::newRow("text size") << "size" << "36";
        QTest::newRow("text size typed") << "size typed" << "31";
        QTest::newRow("symbol size") << "symbol" << "46";
        QTest::newRow("symbol size typed") << "symbol typed" << "50";
        // Another face than the words have: the first the box offers.
        QTest::newRow("font") << "font" << QString();
    }
    void boxesApplyWhatIsPicked()
    {
        QFETCH(QString, box);
        QFETCH(QString, picked);
        QToolBar* bar = writingBar();
        QVERIFY(bar);
        WSubdocument* doc = document();
        doc->placeCursor(0, 0);
        doc->processStringInput(QStringLiteral("one two three "));
        doc->selectAll();
        QVERIFY(doc->isHighlight());
        QVERIFY(undoStack());
        undoStack()->clear();
        const QList<Word> before = words();
        QVERIFY(before.size() >= 3);

        QComboBox* combo = nullptr;
        if (box.startsWith(QLatin1String("size")))
            combo = bar->findChild<WToolBarFontSizeComboBox*>();
        else if (box.startsWith(QLatin1String("symbol")))
            combo = bar->findChild<WToolBarGraphicSizeComboBox*>();
        else
            combo = bar->findChild<WToolBarFontComboBox*>();
        QVERIFY(combo);
        QVERIFY(combo->isEnabled());
        if (box.endsWith(QLatin1String("typed"))) {
            combo->lineEdit()->setText(picked);
            combo->lineEdit()->setModified(true);
            emit combo->lineEdit()->editingFinished();
        } else {
            for (int i = 0; picked.isEmpty() && i < combo->count(); ++i)
                if (combo->itemText(i) != before.first().face)
                    picked = combo->itemText(i);
            const int index = combo->findText(picked);
            QVERIFY2(index >= 0, qPrintable(picked));
            combo->setCurrentIndex(index);
            emit combo->textActivated(picked);
        }
        QTRY_COMPARE(undoStack()->count(), 1);
        const QList<Word> after = words();
        QCOMPARE(after.size(), before.size());
        for (const Word& w : after) {
            if (box.startsWith(QLatin1String("size")))
                QCOMPARE(WToolBarFontSizeComboBox::pointsFromStoredSize(w.size), picked.toInt());
            else if (box.startsWith(QLatin1String("symbol")))
                QCOMPARE(WToolBarGraphicSizeComboBox::stepFromSymbolHeight(w.symbol), picked.toInt());
            else
                QCOMPARE(w.face, picked);
        }
        // The size shown for the cursor's word is not applied again.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(undoStack()->count(), 1);
        undoStack()->undo();
        QCOMPARE(words(), before);
        doc->setHighlightedRange(WDocumentRange());
        doc->selectAll();
        doc->cut();
        undoStack()->clear();
    }
};

PARLANCE_TEST(tst_ToolBarsInTheWindow)
#include "tst_ToolBarsInTheWindow.moc"
