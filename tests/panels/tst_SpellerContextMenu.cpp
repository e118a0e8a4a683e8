/*
 * Follows the context menu of a misspelt word from its waiting entry to the corrected document.
 * The speller, the symboliser fixture and the action group are made once, while init() types the
 * same sentence into a fresh document for every test, so picword(1) is "cta" and picword(5) is
 * "xqzvkjw" throughout. The suggestions come from an engine that is reached through the word and
 * outlives a single menu. They arrive asynchronously, so the tests poll the menu's texts until the
 * waiting entry has gone.
 */
#include "WInterfaceConnector.h"
#include "WSpeller.h"
#include "WTestRegistry.h"
#include "WPanelsFixture.h"
#include "WTypingFixture.h"

#include "WCursorKeeper.h"
#include "WCustomIconSizeStyle.h"
#include "WDocumentCmlStore.h"
#include "WDocumentSpellerEngine.h"
#include "WFunctionalGroup.h"
#include "WHunSpeller.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSpellerContextMenu.h"
#include "WSpellingError.h"
#include "WSubdocument.h"

#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QUndoCommand>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {
// Separators become "-", so a whole menu can be compared as one list of strings.
QStringList spellerMenuTexts(const QMenu& menu)
{
    QStringList out;
    for (QAction* a : menu.actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}
} // namespace

// The menu of a misspelt word in a real document: Hunspell marks the word
// and suggests, the in-process symboliser gives the suggestions symbols.
class tst_SpellerContextMenu : public QObject, protected WTypingFixture
{
    Q_OBJECT
    std::unique_ptr<WPanelsFixture> m_fixture;
    // All three speller folders point here, so whatever the speller stores goes when the test
    // object does.
    QTemporaryDir m_dir;
    std::unique_ptr<WHunSpeller> m_speller;
    std::unique_ptr<QMainWindow> m_window;
    // Deleted by hand in cleanupTestCase(). It stays null when initTestCase() skips early, and
    // deleting null does nothing.
    WFunctionalGroup* m_spellCheck = nullptr;

    // Looks in the first paragraph only. value() gives null for an index past the last word.
    WPicword* picword(int i) const { return m_doc->listParagraphs().first()->listPicwords().value(i); }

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
        // The temporary folder holds no dictionary, so the English one has to come from the
        // system; without it the whole class is skipped.
        m_speller->setUseSystemDictionaries(true);
        if (!m_speller->initialise("English_UK"))
            QSKIP("No English dictionary on this system.");
        // The speller is handed out twice as a plain pointer, to the registry and to WPicword, and
        // cleanupTestCase() has to take back both.
        WServiceRegistry::provide<WSpeller>(m_speller.get());
        WPicword::setSpeller(m_speller.get());
        m_window = std::make_unique<QMainWindow>();
        m_spellCheck = new WFunctionalGroup(QStringLiteral("spellCheck"), nullptr, m_window.get(),
                                            QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui"));
    }
    void cleanupTestCase()
    {
        // The group was made with the window's pointer, so it goes before the window does.
        delete m_spellCheck;
        m_window.reset();
        // Both pointers are taken back while the speller still exists, as m_speller is destroyed
        // only with the test object. It is null if the fixture could not be installed.
        WPicword::setSpeller(nullptr);
        if (m_speller)
            WServiceRegistry::withdraw<WSpeller>(m_speller.get());
    }
    void init()
    {
        openDocument();
        m_doc->processStringInput(QStringLiteral("The cta sat on the xqzvkjw mat. "));
        QVERIFY(settle());
        // Asked for after settle(), so the words are in place and their errors are there when the
        // test function starts.
        m_doc->checkSpelling();
    }
    void cleanup()
    {
        // The cursor is reached through a static call and not through the document, so it is
        // cleared before the document closes.
        WCursorKeeper::current()->clearCursor();
        closeDocument();
    }

    // The words on both sides of "cta" are checked too, so an error that landed on a neighbour
    // would be noticed.
    void onlyMisspeltWordsAreMarked()
    {
        QVERIFY(!picword(0)->getSpellingErrorData());
        QVERIFY(picword(1)->getSpellingErrorData());
        QCOMPARE(picword(1)->getSpellingErrorData()->misspeltWord(), QStringLiteral("cta"));
        QVERIFY(!picword(2)->getSpellingErrorData());
    }

    // First a waiting entry in a tall menu; then at most five bold
    // suggestions with 48-pixel symbols, a separator and "learn word". A
    // second menu on the same word shows them at once.
    void suggestionsReplaceTheWaitingEntry()
    {
        WSpellerContextMenu menu(picword(1), nullptr, m_spellCheck);
        QCOMPARE(spellerMenuTexts(menu).value(0), QStringLiteral("Please wait..."));
        QVERIFY(!menu.actions().first()->isEnabled());
        QVERIFY(menu.sizeHint().height() >= 264);
        QTRY_VERIFY_WITH_TIMEOUT(!spellerMenuTexts(menu).contains(QStringLiteral("Please wait...")), 30000);
        const QStringList texts = spellerMenuTexts(menu);
        // One to five suggestions, the separator and "learnWord" make three to seven entries.
        QVERIFY2(texts.size() >= 3 && texts.size() <= 7, qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("cat")));
        QCOMPARE(texts.mid(texts.size() - 2), QStringList({QStringLiteral("-"), QStringLiteral("learnWord")}));
        QAction* first = menu.actions().first();
        QVERIFY(first->font().bold());
        QCOMPARE(first->icon().availableSizes().value(0), QSize(48, 48));
        // QMenu takes the size of its icons from this metric, so the 48-pixel symbols would be
        // drawn smaller if only the icons were large.
        QCOMPARE(menu.style()->pixelMetric(QStyle::PM_SmallIconSize), 48);

        // No event is handled between making this menu and reading it, so the entries must be
        // filled in by the constructor from results already found.
        WSpellerContextMenu again(picword(1), nullptr, m_spellCheck);
        QCOMPARE(spellerMenuTexts(again), texts);
    }

    void noSuggestionsGivesOneDisabledEntry()
    {
        WSpellerContextMenu menu(picword(5), nullptr, m_spellCheck);
        QTRY_VERIFY_WITH_TIMEOUT(!spellerMenuTexts(menu).contains(QStringLiteral("Please wait...")), 30000);
        // Asked only after the wait, since no rows before that could mean an unfinished search.
        // Dictionaries differ between systems, so a suggestion here skips the test instead of
        // failing it.
        if (WSpellerContextMenu::engineFor(picword(5))->rowCount() > 0)
            QSKIP("The dictionary suggests something for this word.");
        QCOMPARE(spellerMenuTexts(menu), QStringList({"No suggestions...", "-", "learnWord"}));
    }

    void learnWordOffersTheBareWord()
    {
        WSpellerContextMenu menu(picword(1), nullptr, m_spellCheck);
        QSignalSpy learn(&menu, &WSpellerContextMenu::addWordToDict);
        QTRY_VERIFY_WITH_TIMEOUT(spellerMenuTexts(menu).contains(QStringLiteral("learnWord")), 30000);
        // The entry is the group's own action, so triggering it there reaches the menu, which then
        // emits the misspelt word.
        m_spellCheck->findAction(QStringLiteral("learnWord"))->trigger();
        QCOMPARE(learn.size(), 1);
        QCOMPARE(learn.at(0).at(0).toString(), QStringLiteral("cta"));
    }

    // Choosing a suggestion corrects the word in place, as one undo step:
    // the correction makes the misspelt word again, and with it the
    // spelling error that owns the menu's engine, which must see its answer
    // through (the program ended here, and the words after the first went)
    // and go afterwards.
    void choosingASuggestionCorrectsTheWord()
    {
        const QString before = documentXml(*m_doc);
        // A QPointer turns null when its object is deleted, which is how the end of this test sees
        // the engine go.
        QPointer<WDocumentSpellerEngine> engine = WSpellerContextMenu::engineFor(picword(1));
        QVERIFY(engine);
        // The engine does not change the document itself but hands out an undo command. Pushing it
        // on the stack runs it and gives the stack ownership; without this connection the word
        // would stay as it is.
        connect(engine.data(), &WDocumentSpellerEngine::doAction, this,
                [this](QUndoCommand* command) { m_services->stack.push(command); });
        QSignalSpy done(engine.data(), &WDocumentSpellerEngine::replacementComplete);
        {
            // The menu lives only in this block and is destroyed right after the click, so the
            // engine has to finish the replacement without it.
            WSpellerContextMenu menu(picword(1), nullptr, m_spellCheck);
            QTRY_VERIFY_WITH_TIMEOUT(spellerMenuTexts(menu).contains(QStringLiteral("cat")), 30000);
            const QList<QAction*> entries = menu.actions();
            // Searched by text, because the position of "cat" depends on the dictionary and on
            // which suggestions have symbols.
            const auto cat = std::find_if(entries.begin(), entries.end(),
                                          [](QAction* a) { return a->text() == QLatin1String("cat"); });
            QVERIFY(cat != entries.end());
            (*cat)->trigger();
        }
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QVERIFY(settle());
        QCOMPARE(shownText(*m_doc), QStringLiteral("The cat sat on the xqzvkjw mat. "));
        QCOMPARE(m_services->stack.count(), 1);
        QVERIFY(!picword(1)->getSpellingErrorData());
        // Retried because the engine may be deleted only when control is back in the event loop.
        QTRY_VERIFY(!engine);
        m_services->stack.undo();
        QVERIFY(settle());
        // The whole XML is compared and not just the shown text, so undo must also bring back what
        // the text does not show.
        QCOMPARE(documentXml(*m_doc), before);
    }

    void aWordWithoutAnErrorGivesAnEmptyMenu()
    {
        // "The" is spelt correctly and has no spelling error, so there is not even a separator or
        // a waiting entry.
        WSpellerContextMenu menu(picword(0), nullptr, m_spellCheck);
        QVERIFY(menu.actions().isEmpty());
    }

    void iconSizeWithEveryStyle_data()
    {
        QTest::addColumn<QString>("style");
        // One row for each style this system offers, so the number of rows varies.
        for (const QString& key : QStyleFactory::keys())
            QTest::newRow(qPrintable(key)) << key;
    }
    void iconSizeWithEveryStyle()
    {
        QFETCH(QString, style);
        QWidget widget;
        // QWidget::setStyle() does not take ownership, so the style is held here.
        std::unique_ptr<QStyle> base(QStyleFactory::create(style));
        widget.setStyle(base.get());
        WCustomIconSizeStyle sized(&widget);
        QCOMPARE(sized.pixelMetric(QStyle::PM_SmallIconSize), 48);
        // Only the small icon size is replaced; another metric has to come through unchanged from
        // the widget's style.
        QCOMPARE(sized.pixelMetric(QStyle::PM_MenuPanelWidth), base->pixelMetric(QStyle::PM_MenuPanelWidth));
        // base is declared after widget and so destroyed before it; the widget has to let go of
        // the style first.
        widget.setStyle(nullptr);
    }
};

PARLANCE_TEST(tst_SpellerContextMenu)
#include "tst_SpellerContextMenu.moc"
