#include "WTestRegistry.h"
#include "WStoreFixture.h"

#include "FunctionPod.h"
#include "PellixGuiApp.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WCml.h"
#include "WDesktop.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WFunctionalGroup.h"
#include "WHighlightManager.h"
#include "WPage.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSettingsAndDefaults.h"
#include "WText.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QColor>
#include <QMainWindow>
#include <QMutex>
#include <QScopeGuard>
#include <QMutexLocker>
#include <QSet>
#include <QTest>
#include <QUndoStack>
#include <functional>
#include <memory>

// The shipped English database behind every language, noting the
// languages words were looked up in.
class LanguageNotingSymboliser : public WStoreFixture
{
public:
    QSet<int> languages()
    {
        QMutexLocker locker(&m_mutex);
        return m_languages;
    }
    void forget()
    {
        QMutexLocker locker(&m_mutex);
        m_languages.clear();
    }

protected:
    WConceptList conceptsFromWord(const QString& word, WCml::Language language) override
    {
        {
            QMutexLocker locker(&m_mutex);
            m_languages.insert(int(language));
        }
        return WStoreFixture::conceptsFromWord(word, language);
    }

private:
    QMutex m_mutex;
    QSet<int> m_languages;
};

// The word processor's own functional groups, made from the program's
// definition files with their connectors, triggered over a real document
// with the program's user event manager: each action changes the document
// as its name says, as one undo step where it edits.
class tst_ActionsOnADocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;
    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;
    // The in-process symboliser over the shipped English database, for
    // the tests that need words with their concepts.
    LanguageNotingSymboliser m_symboliser;
    QString m_noSymboliser;

    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    void trigger(const QString& group, const QString& name)
    {
        WFunctionalGroup* found = FunctionPod::registeredGroup(group);
        QVERIFY2(found, qPrintable(group));
        QAction* action = found->findAction(name);
        QVERIFY2(action, qPrintable(name));
        // The document rule follows the active environment window, which
        // this document has none of.
        action->setEnabled(true);
        action->trigger();
    }

private slots:
    void initTestCase()
    {
        m_window = std::make_unique<QMainWindow>();
        PellixGuiApp::app().createMainWindowManager(m_window.get());
        FunctionPod().createFunctionalGroups();
        if (!m_symboliser.install(m_noSymboliser) && m_noSymboliser.isEmpty())
            m_noSymboliser = QStringLiteral("no symboliser");
    }
    void init()
    {
        WUserEventManager* events = WUserEventManager::mgr();
        QVERIFY(events && WUndoManager::mgr());
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        events->setInteractMode(WUserEventManager::TextMode);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("one two\nthree four"));
        QCOMPARE(m_doc->listParagraphs().size(), 2);
        m_doc->placeCursor(0, 1);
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

    void paragraphActions_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        QTest::newRow("centre") << "textAlign" << "alignCentre" << "align" << int(nsParagraph::AlignCentre);
        QTest::newRow("right") << "textAlign" << "alignRight" << "align" << int(nsParagraph::AlignRight);
        QTest::newRow("bullets") << "bullets" << "showBullets" << "bullet" << 1;
        QTest::newRow("indent") << "paraindent" << "increaseIndent" << "indent" << 1;
        QTest::newRow("text right of pictures") << "textWrap" << "wrapRight" << "wrap"
                                                << int(nsParagraph::TextRightOfGraphics);
        QTest::newRow("pictures centred") << "graphicalign" << "alignGrCentre" << "pictures"
                                          << int(nsParagraph::GraphicsCentre);
        QTest::newRow("pictures right") << "graphicalign" << "alignGrRight" << "pictures"
                                        << int(nsParagraph::GraphicsRight);
        // -1: the value flips.
        QTest::newRow("text on top") << "textPosition" << "textOnTop" << "textOnTop" << -1;
    }
    void paragraphActions()
    {
        QFETCH(QString, group);
        QFETCH(QString, action);
        QFETCH(QString, property);
        QFETCH(int, value);
        const std::function<int(const WParagraph*)> read = [&property](const WParagraph* p) {
            if (property == QLatin1String("align"))
                return int(p->align());
            if (property == QLatin1String("bullet"))
                return int(p->bullet());
            if (property == QLatin1String("indent"))
                return p->indent();
            if (property == QLatin1String("wrap"))
                return int(p->wordWrap());
            if (property == QLatin1String("pictures"))
                return int(p->graphicAlign());
            return int(p->textOnTop());
        };
        const int first = read(para(0));
        const int second = read(para(1));
        if (value < 0)
            value = first ? 0 : 1;
        trigger(group, action);
        QCOMPARE(read(para(0)), value);
        // Only the cursor's paragraph, in one step that undo takes back.
        QCOMPARE(read(para(1)), second);
        QCOMPARE(m_stack.count(), 1);
        m_stack.undo();
        QCOMPARE(read(para(0)), first);
    }

    // "Select all" highlights the whole text; "bold" then flips the bold
    // state of all of it in one step.
    void selectAllThenBold()
    {
        trigger(QStringLiteral("selection"), QStringLiteral("selectAll"));
        QVERIFY(m_doc->isHighlight());
        const int before = m_doc->findFontToggleState(WSubdocument::Bold);
        QVERIFY(before >= 0);
        trigger(QStringLiteral("font"), QStringLiteral("bold"));
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::Bold), before == 1 ? 0 : 1);
        QCOMPARE(m_stack.count(), 1);
    }

    // Copy and cut over a select-all, through the program's clipboard
    // manager: both put the text on the system clipboard; copy leaves the
    // document alone, cut empties it in one step that undo takes back.
    void clipboardOverTheWholeText_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("removes");
        QTest::newRow("copy") << "clipboardCopy" << false;
        QTest::newRow("cut") << "clipboardCut" << true;
    }
    void clipboardOverTheWholeText()
    {
        QFETCH(QString, action);
        QFETCH(bool, removes);
        const QString before = m_doc->getAllText();
        QVERIFY(before.contains(QLatin1String("three four")));
        QGuiApplication::clipboard()->clear();
        trigger(QStringLiteral("selection"), QStringLiteral("selectAll"));
        m_stack.clear();
        trigger(QStringLiteral("clipboard"), action);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY2(copied.contains(QLatin1String("one two")) && copied.contains(QLatin1String("three four")),
                 qPrintable(copied));
        if (!removes) {
            QCOMPARE(m_doc->getAllText(), before);
            QCOMPARE(m_stack.count(), 0);
            return;
        }
        QVERIFY(!m_doc->getAllText().contains(QLatin1String("one")));
        QCOMPARE(m_stack.count(), 1);
        m_stack.undo();
        QCOMPARE(m_doc->getAllText(), before);
    }

    // The zoom actions through the program's manager: the stored level
    // follows the action, the level's check mark moves to it alone, and
    // zoom in/out are offered only where there is a further level.
    void zoomActions_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<bool>("canZoomIn");
        QTest::addColumn<bool>("canZoomOut");
        QTest::newRow("50%") << 100 << "zoom50" << 50 << "zoom50" << true << false;
        QTest::newRow("200%") << 100 << "zoom200" << 200 << "zoom200" << false << true;
        QTest::newRow("whole page") << 100 << "zoomPage" << -1 << "zoomPage" << true << false;
        QTest::newRow("in from 100") << 100 << "zoomIn" << 150 << "zoom150" << true << true;
        QTest::newRow("out from 100") << 100 << "zoomOut" << 75 << "zoom75" << true << true;
        QTest::newRow("in from whole page") << -1 << "zoomIn" << 50 << "zoom50" << true << false;
    }
    void zoomActions()
    {
        QFETCH(int, start);
        QFETCH(QString, action);
        QFETCH(int, level);
        QFETCH(QString, checked);
        QFETCH(bool, canZoomIn);
        QFETCH(bool, canZoomOut);
        WSettingsAndDefaults& settings = WUserEventManager::mgr()->settings();
        const int original = settings.zoomLevel();
        settings.setZoom(start);
        trigger(QStringLiteral("zoom"), action);
        const int reached = settings.zoomLevel();
        WFunctionalGroup* zoom = FunctionPod::registeredGroup(QStringLiteral("zoom"));
        QStringList marked;
        for (const char* name : {"zoom50", "zoom75", "zoom100", "zoom150", "zoom200", "zoomPage"})
            if (QAction* a = zoom->findAction(QString::fromLatin1(name)); a && a->isChecked())
                marked << QString::fromLatin1(name);
        const bool in = zoom->findAction(QStringLiteral("zoomIn"))->isEnabled();
        const bool out = zoom->findAction(QStringLiteral("zoomOut"))->isEnabled();
        settings.setZoom(original);
        QCOMPARE(reached, level);
        QCOMPARE(marked, QStringList{checked});
        QCOMPARE(in, canZoomIn);
        QCOMPARE(out, canZoomOut);
        // Zooming is a view change, never an edit.
        QCOMPARE(m_stack.count(), 0);
    }

    // The style and qualifier switches over the whole text: each flips
    // the state the document reports for it, as one undo step that undo
    // takes back, and a second trigger flips it again.
    void switchesOverTheWholeText_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("criterion");
        QTest::newRow("italic") << "font" << "italic" << int(WSubdocument::Italic);
        QTest::newRow("underline") << "font" << "underline" << int(WSubdocument::Underline);
        QTest::newRow("shadow") << "font" << "shadow" << int(WSubdocument::Shadow);
        QTest::newRow("symbols") << "symbolisation" << "showSymbols" << int(WSubdocument::ShowSymbols);
        QTest::newRow("colour") << "symbolisation" << "showColour" << int(WSubdocument::SymbolsInColour);
        QTest::newRow("plurals") << "symbolisation" << "showPlurals" << int(WSubdocument::Plurals);
        QTest::newRow("comparatives") << "symbolisation" << "showErEst" << int(WSubdocument::ErEst);
        QTest::newRow("tenses") << "symbolisation" << "showTenses" << int(WSubdocument::Tense);
        QTest::newRow("pronouns") << "symbolisation" << "showPronouns" << int(WSubdocument::Pronouns);
        QTest::newRow("diminutives") << "symbolisation" << "showDiminutives" << int(WSubdocument::Dims);
        QTest::newRow("demonstratives") << "symbolisation" << "showDemonstratives" << int(WSubdocument::Demos);
    }
    void switchesOverTheWholeText()
    {
        QFETCH(QString, group);
        QFETCH(QString, action);
        QFETCH(int, criterion);
        const auto which = WSubdocument::FontCriteria(criterion);
        trigger(QStringLiteral("selection"), QStringLiteral("selectAll"));
        QVERIFY(m_doc->isHighlight());
        const int before = m_doc->findFontToggleState(which);
        QVERIFY2(before == 0 || before == 1, qPrintable(QString::number(before)));
        trigger(group, action);
        QCOMPARE(m_doc->findFontToggleState(which), 1 - before);
        QCOMPARE(m_stack.count(), 1);
        trigger(group, action);
        QCOMPARE(m_doc->findFontToggleState(which), before);
        m_stack.undo();
        QCOMPARE(m_doc->findFontToggleState(which), 1 - before);
        m_stack.undo();
        QCOMPARE(m_doc->findFontToggleState(which), before);
    }

    // A qualifier switch's check mark shows the word at the cursor: off
    // where that word has the qualifier switched off, on again at a word
    // that has not. The style at the cursor is announced with each mark.
    void qualifierMarksFollowTheWordAtTheCursor_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("criterion");
        QTest::newRow("plurals") << "showPlurals" << int(WSubdocument::Plurals);
        QTest::newRow("comparatives") << "showErEst" << int(WSubdocument::ErEst);
        QTest::newRow("tenses") << "showTenses" << int(WSubdocument::Tense);
        QTest::newRow("pronouns") << "showPronouns" << int(WSubdocument::Pronouns);
        QTest::newRow("diminutives") << "showDiminutives" << int(WSubdocument::Dims);
        QTest::newRow("demonstratives") << "showDemonstratives" << int(WSubdocument::Demos);
    }
    void qualifierMarksFollowTheWordAtTheCursor()
    {
        QFETCH(QString, action);
        QFETCH(int, criterion);
        WFunctionalGroup* group = FunctionPod::registeredGroup(QStringLiteral("symbolisation"));
        QVERIFY(group);
        QAction* switchAction = group->findAction(action);
        QVERIFY2(switchAction && switchAction->isCheckable(), qPrintable(action));
        // The words typed in init() get their symbols late, and their
        // picwords are made again then: the word is taken once they have.
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        WPicword* first = para(0)->listPicwords().value(0);
        QVERIFY(first);
        const auto set = [criterion](WPicword* w, bool on) {
            switch (WSubdocument::FontCriteria(criterion)) {
            case WSubdocument::Plurals: w->setSeePlurals(on); break;
            case WSubdocument::ErEst: w->setSeeErEst(on); break;
            case WSubdocument::Tense: w->setSeeTense(on); break;
            case WSubdocument::Pronouns: w->setSeePronouns(on); break;
            case WSubdocument::Dims: w->setSeeDims(on); break;
            default: w->setSeeDemos(on); break;
            }
        };
        set(first, false);
        switchAction->setChecked(true);
        m_doc->placeCursor(0, 1);
        WCursorManager::mgr()->recheckStyles();
        QTRY_VERIFY_WITH_TIMEOUT(!switchAction->isChecked(), 10000);
        set(first, true);
        WCursorManager::mgr()->recheckStyles();
        QTRY_VERIFY_WITH_TIMEOUT(switchAction->isChecked(), 10000);
    }

    // "Select paragraph" highlights exactly the cursor's paragraph; "less
    // indent" takes back what "more indent" gave and stops at none.
    void paragraphSelectionAndIndentSteps()
    {
        trigger(QStringLiteral("selection"), QStringLiteral("selectParagraph"));
        QVERIFY(m_doc->isHighlight());
        const QList<WDocumentRange> pieces = WHighlightManager::mgr()->getHighlight(m_doc.get());
        QCOMPARE(pieces.size(), 1);
        const WDocumentRange range = pieces.first().normalised();
        QCOMPARE(range.start().paraIndex(), 0);
        QCOMPARE(range.start().cursorParaIndex(), 0);
        QCOMPARE(range.end().paraIndex(), 0);
        QCOMPARE(range.end().cursorParaIndex(), m_doc->paragraphLength(0));
        m_doc->setHighlightedRange(WDocumentRange());
        m_doc->placeCursor(1, 2);
        trigger(QStringLiteral("paraindent"), QStringLiteral("increaseIndent"));
        QCOMPARE(para(1)->indent(), 1);
        trigger(QStringLiteral("paraindent"), QStringLiteral("decreaseIndent"));
        QCOMPARE(para(1)->indent(), 0);
        const int steps = m_stack.count();
        trigger(QStringLiteral("paraindent"), QStringLiteral("decreaseIndent"));
        QCOMPARE(para(1)->indent(), 0);
        QCOMPARE(m_stack.count(), steps);
        QCOMPARE(para(0)->indent(), 0);
    }

    // The size steps over the whole text: each word's font size, symbol
    // size or both move the way the action says, as one undo step that
    // undo takes back exactly.
    void sizeStepsOverTheWholeText_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("action");
        // +1 larger, -1 smaller, 0 unchanged.
        QTest::addColumn<int>("fontStep");
        QTest::addColumn<int>("symbolStep");
        QTest::newRow("font larger") << "font" << "increaseFontSize" << 1 << 0;
        QTest::newRow("font smaller") << "font" << "decreaseFontSize" << -1 << 0;
        QTest::newRow("symbols larger") << "graphicsize" << "incSymSize" << 0 << 1;
        QTest::newRow("symbols smaller") << "graphicsize" << "decSymSize" << 0 << -1;
        QTest::newRow("all larger") << "font" << "increaseAllSize" << 1 << 1;
        QTest::newRow("all smaller") << "font" << "decreaseAllSize" << -1 << -1;
    }
    void sizeStepsOverTheWholeText()
    {
        QFETCH(QString, group);
        QFETCH(QString, action);
        QFETCH(int, fontStep);
        QFETCH(int, symbolStep);
        // Every word's (font size, symbol size).
        const auto sizes = [this] {
            QList<QPair<int, int>> out;
            for (const WParagraph* p : m_doc->listParagraphs())
                for (const WPicword* w : p->listPicwords())
                    if (w && !w->isEmpty() && !w->listTexts().isEmpty())
                        out.append({w->listTexts().first()->getFormatting().size, int(w->symbolHeight())});
            return out;
        };
        const auto sign = [](int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
        trigger(QStringLiteral("selection"), QStringLiteral("selectAll"));
        QVERIFY(m_doc->isHighlight());
        const QList<QPair<int, int>> before = sizes();
        QCOMPARE(before.size(), 4);
        trigger(group, action);
        const QList<QPair<int, int>> after = sizes();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i) {
            QCOMPARE(sign(after.at(i).first - before.at(i).first), fontStep);
            QCOMPARE(sign(after.at(i).second - before.at(i).second), symbolStep);
        }
        QCOMPARE(m_stack.count(), 1);
        m_stack.undo();
        QCOMPARE(sizes(), before);
    }

    // Nouns and verbs of the cursor's paragraph are coloured, each kind in
    // its own colour and nothing else; "remove marks" makes every word of
    // the paragraph black again. Each is one undo step.
    // The language chosen from the Languages menu reaches the words typed
    // next: text on no document desktop takes the program's language, a
    // document's text the language its desktop keeps (which the program's
    // choice does not change while no document is in front).
    void chosenLanguageReachesTheTypedText_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("desktopLanguage");
        QTest::addColumn<int>("expected");
        QTest::newRow("Dutch, no desktop") << "Dutch" << QString() << int(WCml::Dutch);
        QTest::newRow("German, no desktop") << "German" << QString() << int(WCml::German);
        QTest::newRow("Dutch chosen, a German document") << "Dutch" << "German" << int(WCml::German);
        QTest::newRow("a damaged language name in the document") << "Dutch" << "Klingon" << int(WCml::Dutch);
    }
    void chosenLanguageReachesTheTypedText()
    {
        QFETCH(QString, action);
        QFETCH(QString, desktopLanguage);
        QFETCH(int, expected);
        if (!m_noSymboliser.isEmpty())
            QSKIP(qPrintable(m_noSymboliser));
        WSettingsAndDefaults& settings = WUserEventManager::mgr()->settings();
        const WCml::Language before = settings.language();
        const auto restore = qScopeGuard([&] { settings.setLanguage(before); });
        trigger(QStringLiteral("languages"), action);

        std::unique_ptr<WDesktop> desktop;
        // Only this row's words count: the words typed before are looked up
        // first.
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        m_doc.reset();
        m_symboliser.forget();
        // The document lies on the desktop's page: it goes first.
        const auto dropDocument = qScopeGuard([this] { m_doc.reset(); });
        if (desktopLanguage.isEmpty()) {
            m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        } else {
            desktop = std::make_unique<WDesktop>(1, WDesktop::PageBreakLayout, QSize(2100, 2970), QColor(Qt::white),
                                                 QColor(Qt::gray), QRect(QPoint(100, 100), QPoint(100, 100)), nullptr);
            desktop->setLanguage(desktopLanguage);
            m_doc = std::make_unique<WSubdocument>(desktop->page(0), nullptr, true);
        }
        m_doc->placeCursor(0, 0);
        for (QChar c : QStringLiteral("Zij zag haar hond. "))
            m_doc->inputText(QString(c), c.unicode());
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        QCOMPARE(m_doc->cmlStore()->language(), expected);
        QCOMPARE(m_symboliser.languages(), QSet<int>{expected});
    }

    void partOfSpeechMarks()
    {
        if (!m_noSymboliser.isEmpty())
            QSKIP(qPrintable(m_noSymboliser));
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        // Typed key by key, as a user types, the words symbolised as they
        // close.
        for (QChar c : QStringLiteral("The dog runs home.\nThe cat sleeps. "))
            m_doc->inputText(QString(c), c.unicode());
        QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        m_doc->placeCursor(0, 1);
        m_stack.clear();
        const auto words = [this](int paragraph) {
            QList<const WPicword*> out;
            for (const WPicword* w : para(paragraph)->listPicwords())
                if (w && !w->isEmpty() && !w->listTexts().isEmpty())
                    out.append(w);
            return out;
        };
        const auto colourOf = [](const WPicword* w) { return w->listTexts().first()->getFormatting().colour; };
        const auto colours = [&](int paragraph) {
            QList<QColor> out;
            for (const WPicword* w : words(paragraph))
                out.append(colourOf(w));
            return out;
        };
        const int english = int(WCml::English_UK);
        QCOMPARE(m_doc->cmlStore()->language(), english);
        QStringList parts;
        for (const WPicword* w : words(0))
            parts << w->getAllText().trimmed() + QLatin1Char('=') + w->getPartOfSpeech(english);
        QVERIFY2(parts.contains(QStringLiteral("dog=NOUN")) && parts.contains(QStringLiteral("runs=VERB")),
                 qPrintable(parts.join(QLatin1Char(' '))));
        const QList<QColor> first = colours(0);
        const QList<QColor> second = colours(1);

        const auto check = [&](const QString& part, const QColor& colour, const QList<QColor>& was) {
            const QList<const WPicword*> list = words(0);
            for (int i = 0; i < list.size(); ++i)
                QCOMPARE(colourOf(list.at(i)),
                         list.at(i)->getPartOfSpeech(english) == part ? colour : was.at(i));
            QCOMPARE(colours(1), second);
        };
        trigger(QStringLiteral("partsofspeech"), QStringLiteral("nouns"));
        QCOMPARE(m_stack.count(), 1);
        check(QStringLiteral("NOUN"), QColor(Qt::blue), first);
        const QList<QColor> nouns = colours(0);
        trigger(QStringLiteral("partsofspeech"), QStringLiteral("verbs"));
        QCOMPARE(m_stack.count(), 2);
        check(QStringLiteral("VERB"), QColor(Qt::red), nouns);
        trigger(QStringLiteral("partsofspeech"), QStringLiteral("removemarks"));
        QCOMPARE(m_stack.count(), 3);
        for (const QColor& c : colours(0))
            QCOMPARE(c, QColor(Qt::black));
        QCOMPARE(colours(1), second);
        m_stack.undo();
        m_stack.undo();
        QCOMPARE(colours(0), nouns);
        m_stack.undo();
        QCOMPARE(colours(0), first);
    }
};

PARLANCE_TEST(tst_ActionsOnADocument)
#include "tst_ActionsOnADocument.moc"
