#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WActionDialogProviders.h"
#include "WActionDialogs.h"
#include "WCursorManager.h"
#include "WDocumentRange.h"
#include "WDrawableEnvironments.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymbolSize.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace {
// One environment window holding the test's document, so that the actions
// that look through the current environment find it.
class WOneEnvironment : public WDrawableEnvironments
{
public:
    QWidget* window = nullptr;
    QObject* owner(const QObject*) const override { return window; }
    bool isEnvironment(const QObject* object) const override { return object == window; }
    bool trackMouse(QObject*, const QPoint&) override { return false; }
    bool childWidgetMouseRelease(QObject*, Qt::MouseButton, const QPoint&) override { return false; }
    QWidget* currentEnvironmentWidget() const override { return window; }
    WDrawable* containerAt(const QPoint&, const QString&, const QString&) override { return nullptr; }
    void registerStack(WDrawableStack*) override {}
    QColor scanIndicatorColor(const QObject*) const override { return QColor(); }
};

// What the symbol-size dialog is to do once it shows.
enum class SizeAnswer { Ok, PreviewThenCancel };
} // namespace

// The symbol size dialog of the user event manager on a document inside an
// environment: OK, each preview and Cancel as undo steps. Words are rebuilt
// by every change, so the test reads them afresh after each step.
class tst_UserEventDialogActions : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    QUndoStack m_stack;
    WOneEnvironment m_environment;
    std::unique_ptr<QWidget> m_window;
    QPointer<WSubdocument> m_doc;

    // Every word's symbol height, paragraph by paragraph.
    QList<int> heights() const
    {
        QList<int> out;
        for (WParagraph* paragraph : m_doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords())
                out << (picword ? picword->potentialSymbolHeight() : -2);
        return out;
    }
private slots:
    void init();
    void cleanup();

    void symbolSizeDialog_data();
    void symbolSizeDialog();
};

void tst_UserEventDialogActions::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
    m_events->setInteractMode(WUserEventManager::TextMode);
    m_window = std::make_unique<QWidget>();
    m_environment.window = m_window.get();
    WServiceRegistry::provide<WDrawableEnvironments>(&m_environment);
    m_doc = new WSubdocument(m_window.get(), nullptr, true);
    m_doc->placeCursor(0, 0);
    m_doc->processStringInput(QStringLiteral("one two. three four\nb\nc"));
    QCOMPARE(m_doc->listParagraphs().size(), 3);
    m_stack.clear();
}

void tst_UserEventDialogActions::cleanup()
{
    if (WUndoManager::mgr())
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    m_stack.clear();
    if (WCursorManager::mgr())
        WCursorManager::mgr()->clearCursor();
    m_window.reset();
    WServiceRegistry::withdraw<WDrawableEnvironments>(&m_environment);
    m_environment.window = nullptr;
}

void tst_UserEventDialogActions::symbolSizeDialog_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("undoAfter");
    // Which words take the new size: the cursor's word, or every word.
    QTest::addColumn<bool>("allWords");
    QTest::newRow("ok at the cursor") << int(SizeAnswer::Ok) << false << false << false;
    QTest::newRow("ok on the whole text") << int(SizeAnswer::Ok) << true << false << true;
    QTest::newRow("preview then cancel, cursor") << int(SizeAnswer::PreviewThenCancel) << false << false << false;
    QTest::newRow("preview then cancel, whole") << int(SizeAnswer::PreviewThenCancel) << true << false << true;
    QTest::newRow("undo after ok at the cursor") << int(SizeAnswer::Ok) << false << true << false;
    QTest::newRow("undo after ok on the whole text") << int(SizeAnswer::Ok) << true << true << true;
}

void tst_UserEventDialogActions::symbolSizeDialog()
{
    QFETCH(int, answer);
    QFETCH(bool, whole);
    QFETCH(bool, undoAfter);
    QFETCH(bool, allWords);
    m_doc->placeCursor(0, 0);
    QVERIFY(WCursorManager::mgr()->cursorPosition().isValid());
    const QList<int> before = heights();
    // New words take the last size chosen: a size above every word's.
    const int size = int(*std::max_element(before.begin(), before.end()) / WUserEventManager::symbolStepUnits) + 2;
    const int height = int(size * WUserEventManager::symbolStepUnits + 0.5);
    QVERIFY(!before.contains(height));

    WActionDialogProviders::provideAll();
    bool shown = false;
    int stepsAfterPreview = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<WSymbolSize*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        dialog->setGraphicSize(size);
        dialog->setWholeDocument(whole);
        if (SizeAnswer(answer) != SizeAnswer::Ok) {
            dialog->apply();
            stepsAfterPreview = m_stack.count();
        }
        if (SizeAnswer(answer) == SizeAnswer::PreviewThenCancel)
            dialog->reject();
        else
            dialog->accept();
    });
    m_events->symbolSizeDialog();
    WActionDialogProviders::withdrawAll();
    QVERIFY(shown);
    if (SizeAnswer(answer) != SizeAnswer::Ok) {
        QCOMPARE(stepsAfterPreview, 1);
    }

    if (SizeAnswer(answer) == SizeAnswer::PreviewThenCancel) {
        QCOMPARE(m_stack.index(), 0);
        QCOMPARE(heights(), before);
        return;
    }
    QList<int> expected = before;
    if (allWords)
        expected.fill(height);
    else
        expected[0] = height;
    QCOMPARE(heights(), expected);
    // OK is one undo step.
    QCOMPARE(m_stack.index(), 1);
    if (undoAfter) {
        m_stack.undo();
        QCOMPARE(heights(), before);
        QCOMPARE(m_stack.index(), 0);
    }
}

PARLANCE_TEST(tst_UserEventDialogActions)
#include "tst_UserEventDialogActions.moc"
