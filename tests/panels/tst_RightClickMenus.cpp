/*
 * Sends right clicks through the window to a document view and compares the popup that opens with
 * the one expected for plain text, for a misspelt word and for a point outside the document. The
 * speller, the action groups and the window manager are set up once for all the tests, while the
 * view and its one sentence are built anew for each. The tests click through rightClickAt, which
 * reads the menu from a timer, since the click does not return while the menu is open.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"
#include "WPanelsFixture.h"
#include "WStoreFixture.h"

#include "WCursorKeeper.h"
#include "WDrawableContextMenus.h"
#include "WDocumentSpellerEngine.h"
#include "WDrawableWidget.h"
#include "WFunctionalGroup.h"
#include "WHunSpeller.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"
#include "WSpellerContextMenu.h"
#include "WSpellingError.h"
#include "WSubdocument.h"
#include "WSubdocumentContextMenu.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {
// What a right click opened: the popup's class and its entries (object
// names, or texts for actions without one; "-" for separators).
struct OpenedMenu
{
    QString className;
    QStringList entries;
};

// Returns an empty className and no entries when the click opens no popup, which a test can use to
// check that nothing opened.
OpenedMenu rightClickAt(QWidget* widget, const QPoint& pos)
{
    OpenedMenu seen;
    // The menu runs its own event loop; look at it from inside, then close it.
    auto* poll = new QTimer;
    poll->setInterval(20);
    // The capture of seen by reference holds because the timer is deleted before this function
    // returns.
    QObject::connect(poll, &QTimer::timeout, [&seen, poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A tick can come before the popup is up; the timer keeps running and looks again 20 ms
        // later.
        if (!menu)
            return;
        seen.className = QString::fromLatin1(menu->metaObject()->className());
        for (QAction* a : menu->actions())
            seen.entries << (a->isSeparator() ? QStringLiteral("-")
                                              : (a->objectName().isEmpty() ? a->text() : a->objectName()));
        // Closing ends the menu's event loop and lets mouseClick return, so the entries are read
        // first.
        menu->close();
        poll->stop();
    });
    // Started before the click, because nothing after mouseClick runs until the menu has closed.
    poll->start();
    // Through the window, as the window system delivers a click: the right
    // press makes the context-menu event.
    QTest::mouseClick(widget->windowHandle(), Qt::RightButton, Qt::NoModifier, widget->mapTo(widget->window(), pos));
    // When no menu opened the timer is still running here; left alive, it could write to seen
    // after the return.
    delete poll;
    return seen;
}
} // namespace

// Right clicks in a document open the menus of the text region and of a
// misspelt word, made of the interface's own actions.
class tst_RightClickMenus : public QObject
{
    Q_OBJECT
    std::unique_ptr<WPanelsFixture> m_fixture;
    // One empty folder serves as all three of the speller's folders, so the words it knows at the
    // start come from the system dictionaries.
    QTemporaryDir m_dir;
    std::unique_ptr<WHunSpeller> m_speller;
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<WMainWindowManager> m_windows;
    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WDrawableWidget> m_view;
    // Made on m_view and not deleted here; cleanup sets it to null once the view has gone.
    WSubdocument* m_doc = nullptr;

    // Counts from 0 in the first paragraph, so 1 is "cta"; an index past the end gives null, which
    // the tests check before using the word.
    WPicword* picword(int i) const { return m_doc->listParagraphs().first()->listPicwords().value(i); }
    // The middle of a word in the view's coordinates.
    QPoint centreOf(WDrawable* drawable) const
    {
        // Only the size is taken from the geometry: widgetMatrix maps from the drawable's own
        // coordinates, so the rectangle starts at 0,0 and not at its place in the parent.
        const QRect local(QPoint(0, 0), drawable->geometry().size());
        return drawable->widgetMatrix().map(local.center());
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<WPanelsFixture>();
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
        m_speller = std::make_unique<WHunSpeller>();
        m_speller->setExtraSpellFolder(m_dir.path() + "/");
        m_speller->setDictionaryFolder(m_dir.path() + "/");
        m_speller->setCustomFolder(m_dir.path() + "/");
        m_speller->setUseSystemDictionaries(true);
        if (!m_speller->initialise("English_UK"))
            QSKIP("No English dictionary on this system.");
        // The speller is handed out twice, through the registry and through WPicword's static
        // pointer; cleanupTestCase has to take back both.
        WServiceRegistry::provide<WSpeller>(m_speller.get());
        WPicword::setSpeller(m_speller.get());
        // The interface's groups, held by the main window as the program's are.
        m_window = std::make_unique<QMainWindow>();
        for (const char* name : {"clipboard", "font", "textAlign", "bullets", "speech", "symbolisation", "spellCheck"})
            new WFunctionalGroup(QLatin1String(name), nullptr, m_window.get(),
                                 QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui"));
        m_windows = std::make_unique<WMainWindowManager>(m_window.get(), nullptr);
        WServiceRegistry::provide<WMainWindowManager>(m_windows.get());
        WDrawableContextMenus::install(&WSubdocumentContextMenu::forDrawable);
    }
    void cleanupTestCase()
    {
        // This runs even when initTestCase skipped half way, so the window manager and the speller
        // may not exist yet.
        if (m_windows)
            WServiceRegistry::withdraw<WMainWindowManager>(m_windows.get());
        // The manager was given a pointer to the window, so it goes first.
        m_windows.reset();
        m_window.reset();
        WPicword::setSpeller(nullptr);
        if (m_speller)
            WServiceRegistry::withdraw<WSpeller>(m_speller.get());
    }
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_view = std::make_unique<WDrawableWidget>();
        m_view->resize(1200, 400);
        m_doc = new WSubdocument(m_view.get(), nullptr, true);
        m_doc->setGeometry(0, 0, 1200, 400);
        m_doc->placeCursor(0, 0);
        // The sentence puts a correct word at index 0 and a misspelt one at index 1, the two that
        // the tests click.
        m_doc->processStringInput(QStringLiteral("The cta sat on the mat. "));
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        m_doc->checkSpelling();
        m_view->show();
        // rightClickAt needs the window's handle, which a widget has only once its native window
        // is made.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup()
    {
        // Done while the document still exists, before the view is reset.
        WCursorKeeper::current()->clearCursor();
        m_view.reset();
        m_doc = nullptr;
        m_services.reset();
    }

    void rightClickOnTextOpensTheTextMenu()
    {
        WPicword* word = picword(0);
        QVERIFY(word && !word->getSpellingErrorData());
        // Makes sure the point really falls on the word, so that a wrong menu below is not just a
        // wrong coordinate.
        QVERIFY(m_view->childrenFromPoint(centreOf(word)).contains(word));
        const OpenedMenu menu = rightClickAt(m_view.get(), centreOf(word));
        QCOMPARE(menu.className, QStringLiteral("WSubdocumentContextMenu"));
        // The names are object names, except where an action has none and rightClickAt falls back
        // to its text, as with "&Alignment".
        QCOMPARE(menu.entries,
                 (QStringList{"cut", "copy", "paste", "-", "chooseFont", "&Alignment", "showBullets", "-",
                              "speakSentence", "showSymbols", "showColour", "showPlurals", "showErEst",
                              "showDiminutives"}));
    }

    void rightClickOnAMisspeltWordOpensTheSpellerMenu()
    {
        WPicword* word = picword(1);
        QVERIFY(word && word->getSpellingErrorData());
        // A first click starts the lookup; the suggestions are then shared.
        const OpenedMenu first = rightClickAt(m_view.get(), centreOf(word));
        QCOMPARE(first.className, QStringLiteral("WSpellerContextMenu"));
        // The lookup may still be running at this point, so the first menu is only required to
        // hold something.
        QVERIFY2(!first.entries.isEmpty(), "the menu opened empty");
        // Rows arrive before the lookup is over; the menu waits for its end.
        QTRY_VERIFY_WITH_TIMEOUT(WSpellerContextMenu::engineFor(word)->rowCount() > 0
                                     && WSpellerContextMenu::engineFor(word)->property("parlanceLookupDone").toBool(),
                                 30000);
        const OpenedMenu menu = rightClickAt(m_view.get(), centreOf(word));
        QCOMPARE(menu.className, QStringLiteral("WSpellerContextMenu"));
        QVERIFY2(menu.entries.contains(QStringLiteral("cat")), qPrintable(menu.entries.join('|')));
        // The number of suggestions depends on the dictionary, so only the last two entries are
        // compared: with seven entries, mid(5) gives the sixth and seventh.
        QCOMPARE(menu.entries.mid(menu.entries.size() - 2), (QStringList{"-", "learnWord"}));
    }

    void rightClickOutsideTheTextOpensNothing()
    {
        // The document now covers half of the 1200 wide view, so x = 900 is inside the view but
        // outside the document.
        m_doc->setGeometry(0, 0, 600, 400);
        const OpenedMenu menu = rightClickAt(m_view.get(), QPoint(900, 200));
        QVERIFY(menu.className.isEmpty());
    }
};

PARLANCE_TEST(tst_RightClickMenus)
#include "tst_RightClickMenus.moc"
