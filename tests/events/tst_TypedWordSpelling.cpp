/*
 * Types text into a real document and checks which words get the spelling mark, using a small word
 * list held in memory as the dictionary. Setup registers that speller and a one-window environment
 * in the service registry, so the event manager's actions reach the test's own objects; cleanup
 * takes them out again. The cases type through processStringInput, act through the event manager
 * or the speller, and then compare the marks stored on the words with the marks drawn on their
 * text. The last case uses two documents and replaces the spell check dialog to read the order in
 * which misspelt words are handed over.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include "PellixGuiApp.h"
#include "WActionDialogs.h"
#include "WCursorManager.h"
#include "WInterfaceManager.h"
#include "WDrawableEnvironments.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QUndoStack>
#include <QWidget>
#include <memory>

namespace {
// The test's one environment window, so that the spelling actions, which
// look through the current environment, find the document.
class WSpellingEnvironment : public WDrawableEnvironments
{
public:
    // Borrowed from the test's m_window, which owns it. It is set once the window exists and goes
    // back to null in cleanup, so it never outlives the window.
    QWidget* window = nullptr;
    QObject* owner(const QObject*) const override { return window; }
    // Compares identity only: a widget inside the window does not itself count as an environment.
    bool isEnvironment(const QObject* object) const override { return object == window; }
    bool trackMouse(QObject*, const QPoint&) override { return false; }
    bool childWidgetMouseRelease(QObject*, Qt::MouseButton, const QPoint&) override { return false; }
    QWidget* currentEnvironmentWidget() const override { return window; }
    WDrawable* containerAt(const QPoint&, const QString&, const QString&) override { return nullptr; }
    void registerStack(WDrawableStack*) override {}
    QColor scanIndicatorColor(const QObject*) const override { return QColor(); }
};

// A dictionary of a few words; words added go into it.
class WWordSetSpeller : public WSpeller
{
public:
    // Read directly by the tests to see what was added, and filled afresh in init so that a word
    // added in one case is unknown again in the next.
    QStringList known;
    bool loadDictionaries() override { return true; }
    void unloadDictionaries() override {}
    bool isLoaded() const override { return true; }
    // Matches whole entries without regard to case: with "the" in the list, "The" is known but
    // "th" is not.
    bool checkWord(const QString& word) override { return known.contains(word, Qt::CaseInsensitive); }
    void suggestions(const QString&, QStringList&) override {}
    // Reports success without looking for duplicates; a word added twice is stored twice, which
    // does not alter what checkWord answers.
    bool addWord(const QString& word) override
    {
        known << word;
        return true;
    }
    void customWords(QStringList&) override {}
    bool removeWord(const QString&) override { return false; }
    QString language() const override { return QStringLiteral("English_UK"); }

protected:
    void changeLanguage(const QString&) override {}
};
} // namespace

// Words typed into a document are checked as each is finished, and the
// marks follow the "show spelling errors" setting and the dictionary.
class tst_TypedWordSpelling : public QObject
{
    Q_OBJECT

    WUserEventManager* m_events = nullptr;
    // Lent to the undo manager by address, so cleanup has to detach it there before the commands
    // in it are cleared.
    QUndoStack m_stack;
    WSpellingEnvironment m_environment;
    // Registered by address as the program's WSpeller. It is a member, so it lives longer than the
    // registration made in init and withdrawn in cleanup.
    WWordSetSpeller m_speller;
    std::unique_ptr<QWidget> m_window;
    // A QPointer, so it turns null by itself when the document is destroyed; nothing in this class
    // deletes the document directly.
    QPointer<WSubdocument> m_doc;
    // The "show spelling errors" setting as found before the case, put back in cleanup because the
    // settings belong to the shared event manager.
    bool m_showBefore = false;

    // The words of the document that carry a spelling mark, as typed.
    QStringList marked() const
    {
        // Reads the result of the check itself, whether or not marks are being drawn. Spaces
        // around a word are trimmed but punctuation stays, so a misspelt "stt. " is listed as
        // "stt.".
        QStringList out;
        for (WParagraph* paragraph : m_doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords())
                if (picword && picword->spellError())
                    out << picword->getAllText().trimmed();
        return out;
    }
    // The words whose text runs are drawn with the mark.
    QStringList drawnMarked() const
    {
        // Stricter than marked(): the word has to show its error and its first text run has to
        // carry the mark too. Only the first run is looked at, and a word without runs is left
        // out.
        QStringList out;
        for (WParagraph* paragraph : m_doc->listParagraphs())
            for (const QPointer<WPicword>& picword : paragraph->listPicwords())
                if (picword && picword->showError() && !picword->listTexts().isEmpty()
                    && picword->listTexts().first() && picword->listTexts().first()->spellError())
                    out << picword->getAllText().trimmed();
        return out;
    }

private slots:
    void init();
    void cleanup();

    void typedWordsAreChecked_data();
    void typedWordsAreChecked();
    void marksFollowTheSetting();
    void recheckClearsAWordTheDictionaryNowKnows();
    void addingAWordThroughTheManagerReachesTheSpeller();
    void spellCheckOrder_data();
    void spellCheckOrder();
};

// Runs before each case and each data row. The speller has to be registered and the setting
// switched on before any text is typed, because words are checked as they are finished.
void tst_TypedWordSpelling::init()
{
    if (!PellixGuiApp::exists())
        QSKIP("Needs the GUI application object.");
    m_events = WUserEventManager::mgr();
    QVERIFY(m_events);
    QVERIFY(WUndoManager::mgr());
    WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
    m_events->setInteractMode(WUserEventManager::TextMode);
    // Has to be read before the next line overwrites the setting, or cleanup would put back the
    // test's value.
    m_showBefore = m_events->settings().showSpellErrors();
    m_events->settings().setShowSpellErrors(true);
    m_speller.known = {"the", "cat", "sat", "on", "mat"};
    // The program's speller, as every part of it finds it.
    WServiceRegistry::provide<WSpeller>(&m_speller);
    m_window = std::make_unique<QWidget>();
    m_environment.window = m_window.get();
    WServiceRegistry::provide<WDrawableEnvironments>(&m_environment);
    m_doc = new WSubdocument(m_window.get(), nullptr, true);
    m_doc->placeCursor(0, 0);
}

// Takes things down in the reverse direction: the undo commands and the cursor go while the
// document still exists, and the speller and environment stay registered until the window has been
// destroyed, so that code run by its destruction can still find them.
void tst_TypedWordSpelling::cleanup()
{
    if (WUndoManager::mgr())
        WUndoManager::mgr()->setCurrentUndoStack(nullptr);
    m_stack.clear();
    if (WCursorManager::mgr())
        WCursorManager::mgr()->clearCursor();
    m_window.reset();
    WServiceRegistry::withdraw<WDrawableEnvironments>(&m_environment);
    m_environment.window = nullptr;
    WServiceRegistry::withdraw<WSpeller>(&m_speller);
    if (m_events)
        m_events->settings().setShowSpellErrors(m_showBefore);
}

// The space at the end of a row's text matters: it finishes the last word. In "teh cat sta " it is
// what makes "sta" count as an error, while "mta" in "the cat mta" is not reported.
void tst_TypedWordSpelling::typedWordsAreChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one wrong word") << "the cta sat " << QStringList{"cta"};
    QTest::newRow("wrong word before punctuation") << "the cat stt. " << QStringList{"stt."};
    QTest::newRow("all known") << "the cat sat on the mat " << QStringList();
    QTest::newRow("two wrong words") << "teh cat sta " << QStringList{"teh", "sta"};
    // The word being typed is not finished yet: no mark.
    QTest::newRow("unfinished last word") << "the cat mta" << QStringList();
    // The line break finishes a word as a space does: "cta" is marked although no space follows
    // it.
    QTest::newRow("across paragraphs") << "the cta\nsat onn " << QStringList{"cta", "onn"};
}

void tst_TypedWordSpelling::typedWordsAreChecked()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    m_doc->processStringInput(typed);
    QCOMPARE(marked(), expected);
    // Showing the marks again without a recheck shows the same words.
    m_events->refreshSpellErrors(false);
    QCOMPARE(drawnMarked(), expected);
}

// Switches the setting off and on around further typing. The setting alone is not relied on to
// redraw, so refreshSpellErrors(false) follows each change and updates the drawn marks without
// asking for a recheck.
void tst_TypedWordSpelling::marksFollowTheSetting()
{
    m_doc->processStringInput(QStringLiteral("the cta sat "));
    QCOMPARE(drawnMarked(), QStringList{"cta"});
    m_events->settings().setShowSpellErrors(false);
    m_events->refreshSpellErrors(false);
    QCOMPARE(drawnMarked(), QStringList());
    // A word typed while marks are off is still found when they come back.
    m_doc->processStringInput(QStringLiteral("onn "));
    m_events->settings().setShowSpellErrors(true);
    m_events->refreshSpellErrors(false);
    QCOMPARE(drawnMarked(), (QStringList{"cta", "onn"}));
}

void tst_TypedWordSpelling::recheckClearsAWordTheDictionaryNowKnows()
{
    m_doc->processStringInput(QStringLiteral("the zorblat sat "));
    QCOMPARE(marked(), QStringList{"zorblat"});
    // Goes straight to the speller, past the event manager, so the document has not been told. The
    // refresh below therefore passes true to ask for a new check; false would only redraw the
    // stored results.
    m_speller.addWord(QStringLiteral("zorblat"));
    m_events->refreshSpellErrors(true);
    QCOMPARE(marked(), QStringList());
    QCOMPARE(drawnMarked(), QStringList());
}

// The word the user adds reaches the program's speller, and the document
// is checked again (the message box's event loop lets the document settle,
// so only the added word is looked at).
void tst_TypedWordSpelling::addingAWordThroughTheManagerReachesTheSpeller()
{
    m_doc->processStringInput(QStringLiteral("the zorblat sat "));
    QCOMPARE(marked(), QStringList{"zorblat"});
    // Has to exist before the call below, which does not return until its message box has been
    // answered.
    const WModalAnswer<QMessageBox> ok(pressButton(QStringLiteral("Ok")));
    QVERIFY(m_events->addWordToSpellingDict(QStringLiteral("zorblat")));
    QVERIFY(m_speller.known.contains(QStringLiteral("zorblat")));
    QVERIFY(!marked().contains(QStringLiteral("zorblat")));
}

// Each row gives the text of two documents, the cursor's document (0 or 1), paragraph and
// character, and the misspelt words in the order they should be handed over.
void tst_TypedWordSpelling::spellCheckOrder_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("cursorRegion");
    QTest::addColumn<int>("cursorParagraph");
    QTest::addColumn<int>("cursorChar");
    QTest::addColumn<QStringList>("expected");
    // The cursor's region first; its words before the cursor last of it.
    QTest::newRow("cursor at the start") << "aaa cat bbb " << "ccc mat " << 0 << 0 << 0
                                         << QStringList{"aaa", "bbb", "ccc"};
    // Character 5 lies inside "cat" (4 to 6). From there on comes "bbb", then the search wraps to
    // "aaa" in the same document, and "ccc" from the other document comes last.
    QTest::newRow("cursor in the middle") << "aaa cat bbb " << "ccc mat " << 0 << 0 << 5
                                          << QStringList{"bbb", "aaa", "ccc"};
    // Character 5 lies inside "ccc", and the word holding the cursor counts as one from the cursor
    // on, so it leads. After "ddd." only the known "mat" is left to wrap to, and "aaa" of the
    // first document follows.
    QTest::newRow("cursor in the second region") << "aaa cat " << "mat ccc ddd. " << 1 << 0 << 5
                                                 << QStringList{"ccc", "ddd.", "aaa"};
    // With no errors the dialog is still run, with an empty list: the test requires ran to be true
    // in this row as well.
    QTest::newRow("nothing misspelt") << "the cat " << "sat on " << 0 << 0 << 0 << QStringList();
}

void tst_TypedWordSpelling::spellCheckOrder()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, cursorRegion);
    QFETCH(int, cursorParagraph);
    QFETCH(int, cursorChar);
    QFETCH(QStringList, expected);
    QPointer<WSubdocument> other = new WSubdocument(m_window.get(), nullptr, true);
    // Both texts are typed before the cursor gets its final place, since typing needs the cursor
    // and would move it away again.
    m_doc->processStringInput(first);
    other->placeCursor(0, 0);
    other->processStringInput(second);
    (cursorRegion == 0 ? m_doc : other)->placeCursor(cursorParagraph, cursorChar);
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QVERIFY(interface);
    QPointer<QWidget> panelBefore = interface->speller();
    QWidget panel;
    // A plain local widget serves as the spelling panel while spellCheck runs. The earlier panel
    // has to be put back before this function returns, or the interface manager would keep a
    // pointer to a destroyed widget.
    interface->setSpeller(&panel);
    QStringList handed;
    bool ran = false;
    WActionDialogs::provide(QStringLiteral("spellCheck"), [&](QWidget*, QVariantMap& values) {
        ran = true;
        handed = values.value(QStringLiteral("words")).toStringList();
        return true;
    });
    m_events->spellCheck();
    // The runner refers to local variables, so it is withdrawn as soon as the call is over. This
    // and the panel are dealt with before the checks, because a failing QVERIFY returns at once
    // and would skip them.
    WActionDialogs::withdraw(QStringLiteral("spellCheck"));
    interface->setSpeller(panelBefore);
    QVERIFY(ran);
    QCOMPARE(handed, expected);
}

// The class carries Q_OBJECT in a .cpp file, so the moc output has to be included after the class
// definition for its meta-object to be built.
PARLANCE_TEST(tst_TypedWordSpelling)
#include "tst_TypedWordSpelling.moc"
