#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "QtColorPicker.h"
#include "WActionDialogProviders.h"
#include "WCmlSymbol.h"
#include "WCursorManager.h"
#include "WDrawableEnvironments.h"
#include "WGUIListKeeper.h"
#include "WGraphic.h"
#include "WLocalWordlistStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WSymbol.h"
#include "WSymbolPaletteDialog.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WWordlistEntry.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {
const char* const customWordlist = "{a4286468-90ee-474c-b778-e4aaf9979ab2}";

class WPaletteEnvironment : public WDrawableEnvironments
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

// The store the running program finds as the current environment's.
WLocalWordlistStore* s_currentStore = nullptr;
WLocalWordlistStore* currentStore() { return s_currentStore; }

// Where the word's wordlist store comes from.
enum class Store { Own, CurrentEnvironment, None };
// What the user does in the dialog.
enum class Answer { RecolourRed, RecolourAndBack, Cancel };
} // namespace

// The symbol palette action on a real document: the word at the cursor
// gets its symbol recoloured through the dialog, and keeps the picture as
// its own wordlist entry (the word without case and punctuation), made its
// reading in one undo step; undo gives the old picture back.
class tst_SymbolPaletteAction : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    QUndoStack m_stack;
    WPaletteEnvironment m_environment;
    std::unique_ptr<QWidget> m_window;
    QPointer<WSubdocument> m_doc;
    std::unique_ptr<WLocalWordlistStore> m_store;
    QTemporaryDir m_dir;
    WGUIListKeeper::StoreFinder m_finder = nullptr;
    // The program's pictures, which the words draw from.
    std::unique_ptr<WResourceCache> m_cache;

    WPicword* picword(int paragraph, int word) const
    {
        return m_doc->listParagraphs().at(paragraph)->listPicwords().at(word);
    }
    QString shownSymbol(int paragraph, int word) const
    {
        const WPicword* w = picword(paragraph, word);
        return w->cmlSymbols().isEmpty() ? QString() : w->cmlSymbols().first().main();
    }
    // Gives the word's symbol a picture of a red and a blue half.
    QString paintWord(int paragraph, int word)
    {
        const QString path = m_dir.filePath(QStringLiteral("halves.svg"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><rect width=\"50\" "
                   "height=\"100\" fill=\"#ff0000\"/><rect x=\"50\" width=\"50\" height=\"100\" fill=\"#0000ff\"/>"
                   "</svg>");
        file.close();
        WPicword* w = picword(paragraph, word);
        if (w->listSymbols().isEmpty()) {
            // Symbols come from the symboliser, which this test runs
            // without: the word gets one as the symboliser would give it.
            auto* symbol = new WSymbol(w);
            symbol->reconstruct(WCmlSymbol());
            w->appendSymbol(symbol);
        }
        if (!w->listSymbols().first()->mainGraphic())
            return QString();
        w->listSymbols().first()->mainGraphic()->setFilename(path);
        return path;
    }

private slots:
    void init();
    void cleanup();
    void recolourTheWordAtTheCursor_data();
    void recolourTheWordAtTheCursor();
    void wordWithoutPictureShowsNoDialog();
};

void tst_SymbolPaletteAction::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    QVERIFY(m_dir.isValid());
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
    m_events->setInteractMode(WUserEventManager::TextMode);
    m_window = std::make_unique<QWidget>();
    m_environment.window = m_window.get();
    WServiceRegistry::provide<WDrawableEnvironments>(&m_environment);
    m_cache = std::make_unique<WResourceCache>();
    QVERIFY(m_cache->initialise());
    WServiceRegistry::provide<WResourceCache>(m_cache.get());
    m_store = std::make_unique<WLocalWordlistStore>();
    m_finder = WGUIListKeeper::environmentStoreFinder();
    if (!PellixGuiApp::app().listKeeper())
        PellixGuiApp::app().createListKeeper();
    m_doc = new WSubdocument(m_window.get(), nullptr, true);
    m_doc->placeCursor(0, 0);
    m_doc->processStringInput(QStringLiteral("Cat, dog.\nThe cat sat."));
    QCOMPARE(m_doc->listParagraphs().size(), 2);
    m_stack.clear();
    WActionDialogProviders::provideAll();
}

void tst_SymbolPaletteAction::cleanup()
{
    WActionDialogProviders::withdrawAll();
    WGUIListKeeper::setEnvironmentStoreFinder(m_finder);
    s_currentStore = nullptr;
    if (WUndoManager::mgr())
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    m_stack.clear();
    if (WCursorManager::mgr())
        WCursorManager::mgr()->clearCursor();
    m_window.reset();
    m_store.reset();
    WServiceRegistry::withdraw<WDrawableEnvironments>(&m_environment);
    m_environment.window = nullptr;
    WServiceRegistry::withdraw<WResourceCache>(m_cache.get());
    m_cache.reset();
}

void tst_SymbolPaletteAction::recolourTheWordAtTheCursor_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changed");
    QTest::newRow("own store") << int(Store::Own) << int(Answer::RecolourRed) << true;
    QTest::newRow("current environment's store") << int(Store::CurrentEnvironment) << int(Answer::RecolourRed)
                                                  << true;
    QTest::newRow("cancelled") << int(Store::Own) << int(Answer::Cancel) << false;
    QTest::newRow("colour set back") << int(Store::Own) << int(Answer::RecolourAndBack) << false;
    // Nowhere to keep the picture: the word stays as it was.
    QTest::newRow("no store") << int(Store::None) << int(Answer::RecolourRed) << false;
}

void tst_SymbolPaletteAction::recolourTheWordAtTheCursor()
{
    QFETCH(int, store);
    QFETCH(int, answer);
    QFETCH(bool, changed);
    if (Store(store) == Store::Own)
        m_doc->setWordlistStore(m_store.get());
    WGUIListKeeper::setEnvironmentStoreFinder(currentStore);
    s_currentStore = Store(store) == Store::CurrentEnvironment ? m_store.get() : nullptr;

    QVERIFY(!paintWord(0, 0).isEmpty());
    m_doc->placeCursor(0, 1);
    QCOMPARE(WCursorManager::mgr()->cursorPicword(), picword(0, 0));
    const QString before = shownSymbol(0, 0);

    bool shown = false;
    // Tied to this case, so that a dialog never shown here leaves no
    // answer behind for a later case.
    const WModalAnswer<WSymbolPaletteDialog> answering([&](WSymbolPaletteDialog& dialog) {
        shown = true;
        QtColorPicker* red = nullptr;
        for (QtColorPicker* picker : dialog.pickers())
            if (picker->isEnabled() && picker->currentColor() == QColor(255, 0, 0))
                red = picker;
        if (!red) {
            dialog.reject();
            return;
        }
        red->setCurrentColor(QColor(0, 255, 0));
        if (Answer(answer) == Answer::RecolourAndBack)
            red->setCurrentColor(QColor(255, 0, 0));
        if (Answer(answer) == Answer::Cancel)
            dialog.reject();
        else
            dialog.accept();
    });
    m_events->showSymbolPalette();
    QVERIFY(shown);

    if (!changed) {
        QCOMPARE(m_stack.count(), 0);
        QCOMPARE(shownSymbol(0, 0), before);
        QVERIFY(m_store->customWordlist().isEmpty());
        return;
    }
    // One undo step; the entry holds the word without case or comma and
    // the green picture; the word shows it through the entry.
    QCOMPARE(m_stack.count(), 1);
    QCOMPARE(m_store->customWordlist().size(), 1);
    const WWordlistEntry entry = m_store->customWordlist().first();
    QCOMPARE(entry.word(), QStringLiteral("cat"));
    QCOMPARE(entry.customGraphics().size(), 1);
    const QByteArray svg = entry.customGraphics().first().data();
    QVERIFY2(svg.contains("#00ff00"), svg.constData());
    QVERIFY(!svg.contains("#ff0000"));
    QVERIFY(svg.contains("#0000ff"));
    const QString expected = QLatin1String(customWordlist) + entry.uuid().toString()
                             + entry.customGraphics().first().uuid().toString();
    QCOMPARE(shownSymbol(0, 0), expected);
    // Another word does not take it.
    QVERIFY(shownSymbol(0, 1) != expected);
    // The picture behind the name is found: the program's pictures show it
    // at once, and one read afresh (the document opened again) finds it
    // through the current wordlist choice. The word used to show the
    // missing-picture sign.
    QVERIFY(!m_cache->isUnavailable(expected));
    if (Store(store) == Store::CurrentEnvironment) {
        WResourceCache fresh;
        QVERIFY(fresh.initialise());
        QVERIFY(!fresh.isUnavailable(expected));
    }

    m_stack.undo();
    QCOMPARE(shownSymbol(0, 0), before);
    m_stack.redo();
    QCOMPARE(shownSymbol(0, 0), expected);
}

void tst_SymbolPaletteAction::wordWithoutPictureShowsNoDialog()
{
    m_doc->setWordlistStore(m_store.get());
    QVERIFY(!paintWord(0, 0).isEmpty());
    WPicword* w = picword(0, 0);
    w->listSymbols().first()->mainGraphic()->setFilename(m_dir.filePath(QStringLiteral("none.svg")));
    m_doc->placeCursor(0, 1);
    bool shown = false;
    // Tied to this case, so that a dialog never shown here leaves no
    // answer behind for a later case.
    const WModalAnswer<QWidget> answering([&](QWidget& modal) {
        shown = true;
        modal.close();
    });
    m_events->showSymbolPalette();
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(m_stack.count(), 0);
}

PARLANCE_TEST(tst_SymbolPaletteAction)
#include "tst_SymbolPaletteAction.moc"
