#include "WTestRegistry.h"
#include "WQuillpageWindowFixture.h"
#include "WModalAnswer.h"

#include "CustomInterfacePod.h"
#include "WAbstractEnvironmentFiles.h"
#include "FunctionPod.h"
#include "PellixGuiApp.h"
#include "Quillpage.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDesktop.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WEnvironment.h"
#include "WExtendedSymbolChooser.h"
#include "WFunctionalGroup.h"
#include "WGraphicBrowser.h"
#include "WHelpModule.h"
#include "WInterfaceManager.h"
#include "WLeadingDialog.h"
#include "WMainWindowManager.h"
#include "WUserGuideDialog.h"
#include "WNumberOfTabs.h"
#include "WPageNavigationDialog.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WSettingsAndDefaults.h"
#include "WHunSpeller.h"
#include "WServiceRegistry.h"
#include "WSpeller.h"
#include "WSpellerWidget.h"
#include "WSpellerWidgetBody.h"
#include "WSubdocument.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WXmlSettings.h"
#include "WZipper.h"
#include "parlancore.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QScopeGuard>
#include <QDesktopServices>
#include <QUrl>
#include <QUndoStack>
#include <functional>
#include <memory>

namespace {
// Runs the action, answering its modal windows (see answerModals); the
// first window's class name, empty when none came up.
QString answerModal(const std::function<void()>& action, const std::function<void(QWidget&)>& answer)
{
    return answerModals(action, answer).value(0);
}
} // namespace

// The word processor's main window as the program builds it, with its
// writing document: each functional group's actions, triggered as a menu
// entry would, change the document or the program's state as their names
// say, or open their dialog on the document.
class tst_ConnectorsInTheWindow : public QObject, protected WQuillpageWindowFixture
{
    Q_OBJECT

    std::unique_ptr<WHunSpeller> m_speller;

    static WDesktop* desktop() { return WPrintManager::currentDesktop(); }
    static WSubdocument* document() { return desktop() ? desktop()->findChild<WSubdocument*>() : nullptr; }
    // Triggers the action as a menu entry would: only when it is offered.
    static bool trigger(const QString& group, const QString& name)
    {
        QAction* found = groupAction(group, name);
        if (!found || !found->isEnabled())
            return false;
        found->trigger();
        return true;
    }
    // What the desktop was asked to open, instead of opening it.
    QList<QUrl> m_opened;
    Q_INVOKABLE void openedByTheDesktop(const QUrl& url) { m_opened << url; }
    // Answers a file chooser with the file, or, choosing a folder, with it.
    static void choose(QWidget& modal, const QString& path)
    {
        auto* chooser = qobject_cast<QFileDialog*>(&modal);
        if (!chooser)
            return rejectTheDialog(modal);
        chooseFile(*chooser, path);
    }

    static QUndoStack* undoStack() { return WUndoManager::mgr() ? WUndoManager::mgr()->currentUndoStack() : nullptr; }
    static int undoCount() { return undoStack() ? undoStack()->count() : -1; }

    // The document holds exactly these paragraphs, the cursor at the start
    // of the first.
    static void setText(const QStringList& paragraphs)
    {
        WSubdocument* doc = document();
        QVERIFY(doc);
        doc->setHighlightedRange(WDocumentRange());
        doc->selectAll();
        if (doc->isHighlight())
            doc->cut();
        QVERIFY2(doc->getAllText().trimmed().isEmpty(), qPrintable(doc->getAllText()));
        doc->placeCursor(0, 0);
        doc->processStringInput(paragraphs.join(QLatin1Char('\n')));
        doc->placeCursor(0, 0);
        if (undoStack())
            undoStack()->clear();
    }

    // A small dictionary of its own, so that the marks do not depend on
    // the dictionaries the machine has. The tests' program has no speller
    // of its own: it gets one as the program's start-up gives it.
    void useSmallDictionary()
    {
        if (!WServiceRegistry::get<WSpeller>()) {
            m_speller = std::make_unique<WHunSpeller>();
            m_speller->setUseSystemDictionaries(false);
            WServiceRegistry::provide<WSpeller>(m_speller.get());
        }
        auto* speller = qobject_cast<WHunSpeller*>(WServiceRegistry::get<WSpeller>());
        QVERIFY(speller);
        QDir folder(m_files.path());
        QVERIFY(folder.mkpath(QStringLiteral("dict")));
        const auto write = [&folder](const QString& name, const QByteArray& bytes) {
            QFile file(folder.filePath(QStringLiteral("dict/") + name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(QStringLiteral("English_UK.aff"), "SET UTF-8\nTRY esiarntolcdugmphbyfvkwz\n"));
        QVERIFY(write(QStringLiteral("English_UK.dic"), "5\nthe\nis\nbig\nhouse\nmouse\n"));
        speller->setDictionaryFolder(folder.filePath(QStringLiteral("dict/")));
        QVERIFY(speller->initialise(QStringLiteral("English_UK")));
        QVERIFY(speller->isLoaded());
    }

private slots:
    void initTestCase()
    {
        makeSharedFolder();
        if (QTest::currentTestFailed())
            return;
        openWindow();
        QTRY_VERIFY(document());
        QVERIFY(events());
    }
    void init()
    {
        setText({QStringLiteral("one two"), QStringLiteral("three four")});
    }
    void cleanupTestCase()
    {
        closeWindow();
        if (m_speller)
            WServiceRegistry::withdraw<WSpeller>(m_speller.get());
        m_speller.reset();
    }

    // The three page layouts: the document's desktop takes the layout, the
    // layout's mark alone is set, and "go to page" is offered only where
    // there are pages to go to.
    void pageLayouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("print") << "printLayout" << int(WDesktop::PrintLayout);
        QTest::newRow("continuous") << "continuousLayout" << int(WDesktop::ContinuousLayout);
        QTest::newRow("page breaks") << "pageBreakLayout" << int(WDesktop::PageBreakLayout);
    }
    void pageLayouts()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QVERIFY(trigger(QStringLiteral("pageLayout"), name));
        QCOMPARE(desktop()->viewMode(), mode);
        QStringList marked;
        for (const char* each : {"pageBreakLayout", "printLayout", "continuousLayout"})
            if (groupAction(QStringLiteral("pageLayout"), QString::fromLatin1(each))->isChecked())
                marked << QString::fromLatin1(each);
        QCOMPARE(marked, QStringList{name});
        QCOMPARE(groupAction(QStringLiteral("pageNavigation"), QStringLiteral("gotoPage"))->isEnabled(),
                 mode != WDesktop::ContinuousLayout);
        QCOMPARE(undoCount(), 0);
    }

    // Page by page through a document of several pages in print layout:
    // the first page shown follows the actions; "go to page" asks for the
    // page in its dialog.
    void pageNavigationInPrintLayout()
    {
        QVERIFY(trigger(QStringLiteral("pageLayout"), QStringLiteral("printLayout")));
        // Text does not yet flow onto pages of their own: the desktop is
        // given its further pages directly.
        if (desktop()->pageCount() < 4)
            desktop()->addPages(4 - desktop()->pageCount());
        QCOMPARE(desktop()->pageCount(), 4);
        const int last = desktop()->pageCount() - 1;
        const auto step = [this](const char* name) {
            return trigger(QStringLiteral("pageNavigation"), QString::fromLatin1(name)) ? desktop()->firstPage() : -9;
        };
        QCOMPARE(step("firstPage"), 0);
        QCOMPARE(step("previousPage"), 0);
        QCOMPARE(step("nextPage"), 1);
        QCOMPARE(step("lastPage"), last);
        QCOMPARE(step("nextPage"), last);
        QCOMPARE(step("previousPage"), last - 1);
        int offered = -1;
        const QString dialog = answerModal([] { trigger(QStringLiteral("pageNavigation"), QStringLiteral("gotoPage")); },
                                           [&offered](QWidget& modal) {
                                               auto* go = qobject_cast<WPageNavigationDialog*>(&modal);
                                               if (!go)
                                                   return rejectTheDialog(modal);
                                               offered = go->spinBox()->maximum();
                                               go->spinBox()->setValue(2);
                                               go->accept();
                                           });
        QCOMPARE(dialog, QStringLiteral("WPageNavigationDialog"));
        QCOMPARE(offered, last + 1);
        QCOMPARE(desktop()->firstPage(), 1);
        QVERIFY(trigger(QStringLiteral("pageLayout"), QStringLiteral("pageBreakLayout")));
        desktop()->removePages(1, desktop()->pageCount() - 1);
    }

    // In the page-break layout the first and last page actions move the
    // cursor to the start and the end of the text.
    void pageNavigationMovesTheCursor()
    {
        QVERIFY(trigger(QStringLiteral("pageLayout"), QStringLiteral("pageBreakLayout")));
        document()->placeCursor(1, 3);
        QVERIFY(trigger(QStringLiteral("pageNavigation"), QStringLiteral("firstPage")));
        WCursorPosition at = WCursorManager::mgr()->cursorPosition();
        QCOMPARE(at.paraIndex(), 0);
        QCOMPARE(at.cursorParaIndex(), 0);
        QVERIFY(trigger(QStringLiteral("pageNavigation"), QStringLiteral("lastPage")));
        at = WCursorManager::mgr()->cursorPosition();
        QCOMPARE(at.paraIndex(), 1);
        QCOMPARE(at.cursorParaIndex(), document()->paragraphLength(1));
    }

    // Choices kept by the program: each action sets the state it names, its
    // mark alone among its group's is set, and nothing is edited.
    void choices_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("value");
        const QStringList interact{QStringLiteral("textMode"), QStringLiteral("objectMode")};
        const QStringList speech{QStringLiteral("speechon"), QStringLiteral("speechoff")};
        const QStringList source{QStringLiteral("fullsymbolisation"), QStringLiteral("wordlistonly")};
        QTest::newRow("object mode") << "interactMode" << "objectMode" << interact << "textMode" << 0;
        QTest::newRow("text mode") << "interactMode" << "textMode" << interact << "textMode" << 1;
        QTest::newRow("speech off") << "speechonoff" << "speechoff" << speech << "speech" << 0;
        QTest::newRow("speech on") << "speechonoff" << "speechon" << speech << "speech" << 1;
        QTest::newRow("wordlists only") << "symbolisationsource" << "wordlistonly" << source << "source" << 0;
        QTest::newRow("full symbolisation") << "symbolisationsource" << "fullsymbolisation" << source << "source" << 1;
        QTest::newRow("picture set") << "symbolset" << "PVX" << QStringList{QStringLiteral("PVX")} << "symbolSet" << 0;
        QTest::newRow("English (UK)") << "languages" << "English UK" << QStringList{QStringLiteral("English UK")}
                                      << "language" << int(WCml::English_UK);
    }
    void choices()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QStringList, others);
        QFETCH(QString, state);
        QFETCH(int, value);
        const auto read = [&state] {
            WSettingsAndDefaults& settings = events()->settings();
            if (state == QLatin1String("textMode"))
                return int(events()->textMode());
            if (state == QLatin1String("speech"))
                return events()->speechOnOff() * 10 + int(settings.speechEnabled());
            if (state == QLatin1String("source"))
                return settings.symbolisationChoice();
            if (state == QLatin1String("symbolSet"))
                return int(settings.symbolSet());
            return int(settings.language());
        };
        QVERIFY(trigger(group, name));
        QCOMPARE(read(), state == QLatin1String("speech") ? value * 11 : value);
        QStringList marked;
        for (const QString& each : std::as_const(others))
            if (groupAction(group, each)->isChecked())
                marked << each;
        if (others.size() > 1 || groupAction(group, name)->isCheckable())
            QCOMPARE(marked, QStringList{name});
        QCOMPARE(undoCount(), 0);
    }

    // Leading and tab columns: the dialog opens on the cursor's paragraph
    // with its present values; what it answers changes that paragraph only,
    // as one step that undo takes back.
    void layoutDialogsChangeTheParagraph_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("tab columns") << "numbertabs" << "numberOfTabs";
        QTest::newRow("leading") << "leading" << "leading";
    }
    void layoutDialogsChangeTheParagraph()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        WSubdocument* doc = document();
        doc->placeCursor(1, 2);
        const auto read = [&name](const WParagraph* p) {
            return name == QLatin1String("leading") ? p->vertLeadingFromBase() : p->tabColumns();
        };
        // Tab columns the dialog can show.
        events()->setNumberOfTabs(3, false);
        undoStack()->clear();
        WParagraph* first = doc->listParagraphs().at(0);
        WParagraph* second = doc->listParagraphs().at(1);
        const int before = read(second);
        const int otherBefore = read(first);
        int shown = -1;
        int wanted = -1;
        const QString dialog = answerModal([&] { QVERIFY(trigger(group, name)); }, [&](QWidget& modal) {
            QSpinBox* box = nullptr;
            if (auto* tabs = qobject_cast<WNumberOfTabs*>(&modal)) {
                box = tabs->tabsSpinBox();
                tabs->selectedParas()->setChecked(true);
            } else if (auto* leading = qobject_cast<WLeadingDialog*>(&modal)) {
                box = leading->vertLeading();
                leading->selectedParas()->setChecked(true);
            }
            if (!box)
                return rejectTheDialog(modal);
            shown = box->value();
            wanted = box->value() + 2 <= box->maximum() ? box->value() + 2 : box->value() - 2;
            box->setValue(wanted);
            static_cast<QDialog&>(modal).accept();
        });
        QCOMPARE(dialog, QLatin1String(name == QLatin1String("leading") ? "WLeadingDialog" : "WNumberOfTabs"));
        QCOMPARE(shown, before);
        QCOMPARE(read(second), wanted);
        QCOMPARE(read(first), otherBefore);
        QCOMPARE(undoCount(), 1);
        undoStack()->undo();
        QCOMPARE(read(second), before);
    }

    // The user's default number of tab columns ("numbertabs") is what a new
    // text region's paragraphs start with, so the tabs dialog opens on one of
    // the numbers it offers.
    void newTextTakesTheUsersTabColumns()
    {
        WSettingsAndDefaults& settings = events()->settings();
        const int was = settings.tabColumns();
        for (const int columns : {3, 6}) {
            settings.setTabColumnsDefault(columns, false);
            WSubdocument region(nullptr, nullptr, true);
            QCOMPARE(region.listParagraphs().value(0) ? region.listParagraphs().at(0)->tabColumns() : -1, columns);
        }
        settings.setTabColumnsDefault(was, false);
    }

    // Dialogs the actions open on the document, shown and cancelled: each
    // comes up, and cancelling leaves the document as it was.
    void dialogsOpenAndCancel_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("paragraph") << "paragraph" << "paragraph" << "WBasicParagraphDialog";
        QTest::newRow("dictionary") << "spellCheck" << "editDictionary" << "WEditDictionaryDialog";
        QTest::newRow("extra spellings") << "spellCheck" << "editExtraSpell" << "WExtraSpellMgr";
        QTest::newRow("wordlists") << "wordlists" << "chooseWordlists" << "WWordlistChooserDialog";
        QTest::newRow("new topic wordlist") << "wordlists" << "newTopicWordList" << "WCreateWordlist";
        QTest::newRow("wordlist changes") << "wordlists" << "saveWordlistChanges" << "WSaveWordListChangesDialog";
        QTest::newRow("switch options") << "accessibility" << "showSwitchOptions" << "WSwitchOptionsDialog";
        QTest::newRow("about") << "help" << "about" << "AboutDialog";
        QTest::newRow("configurator") << "screenLayout" << "configurator" << "WConfigureInterfaceDialog";
        QTest::newRow("thumbnail size") << "widgets" << "thumbnailSize" << "WThumbnailSizeDialog";
        QTest::newRow("print") << "print" << "print" << "QPrintDialog";
    }
    void dialogsOpenAndCancel()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        QFETCH(QString, dialog);
        document()->placeCursor(0, 1);
        const QString before = document()->getAllText();
        bool offered = false;
        QString seen = answerModal([&] { offered = trigger(group, name); }, rejectTheDialog);
        QVERIFY2(offered, "not offered");
        // A dialog that is not modal stays open beside the window.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (seen.isEmpty() && window->isVisible() && QLatin1String(window->metaObject()->className()) == dialog) {
                seen = dialog;
                rejectTheDialog(*window);
            }
        QCOMPARE(seen, dialog);
        QCOMPARE(document()->getAllText(), before);
        // Nothing left to undo: a dialog that edits as it goes takes its
        // changes back when cancelled.
        QCOMPARE(undoStack()->index(), 0);
    }

    // "Show errors" marks the misspelt words in the text and unmarks them
    // again, and its mark follows the setting.
    void showSpellingErrors()
    {
        useSmallDictionary();
        if (QTest::currentTestFailed())
            return;
        setText({QStringLiteral("the hous is big")});
        QAction* show = groupAction(QStringLiteral("spellCheck"), QStringLiteral("showErrors"));
        QVERIFY(show && show->isEnabled());
        const bool was = events()->settings().showSpellErrors();
        const auto misspelt = [] {
            for (WPicword* w : document()->listParagraphs().at(0)->listPicwords())
                if (w && w->getAllText().trimmed() == QLatin1String("hous"))
                    return w;
            return static_cast<WPicword*>(nullptr);
        };
        QVERIFY(misspelt());
        for (int i = 0; i < 2; ++i) {
            show->trigger();
            QCOMPARE(events()->settings().showSpellErrors(), i == 0 ? !was : was);
            QCOMPARE(show->isChecked(), events()->settings().showSpellErrors());
            QCOMPARE(misspelt()->showError(), events()->settings().showSpellErrors());
        }
    }

    // "Check spelling" walks the misspelt words in the speller panel, the
    // first after the cursor first; with none it says so and shows nothing.
    // Whether the misspelt words are marked makes no difference to the check.
    void checkSpellingFindsTheMisspeltWords_data()
    {
        QTest::addColumn<bool>("marks");
        QTest::addColumn<QStringList>("text");
        QTest::addColumn<int>("cursorParagraph");
        QTest::addColumn<QString>("first");
        for (const bool marks : {true, false}) {
            const QByteArray how = marks ? "marked: " : "unmarked: ";
            QTest::newRow(how + "one word") << marks << QStringList{QStringLiteral("the hous is big")} << 0 << "hous";
            QTest::newRow(how + "after the cursor first")
                << marks << QStringList{QStringLiteral("the hous is big"), QStringLiteral("the mous is big")} << 1
                << "mous";
            QTest::newRow(how + "none") << marks << QStringList{QStringLiteral("the house is big")} << 0 << QString();
        }
    }
    void checkSpellingFindsTheMisspeltWords()
    {
        QFETCH(bool, marks);
        QFETCH(QStringList, text);
        QFETCH(int, cursorParagraph);
        QFETCH(QString, first);
        useSmallDictionary();
        if (QTest::currentTestFailed())
            return;
        const bool was = events()->settings().showSpellErrors();
        events()->setShowSpellErrors(marks);
        QCOMPARE(events()->settings().showSpellErrors(), marks);
        setText(text);
        document()->placeCursor(cursorParagraph, 0);
        auto* panel = qobject_cast<WSpellerWidget*>(WInterfaceManager::mgr()->speller());
        QVERIFY(panel);
        panel->hide();
        const QString before = document()->getAllText();
        QString told;
        const QString dialog = answerModal(
            [] { QVERIFY(trigger(QStringLiteral("spellCheck"), QStringLiteral("checkSpelling"))); },
            [&told](QWidget& modal) {
                if (auto* box = qobject_cast<QMessageBox*>(&modal))
                    told = box->text();
                rejectTheDialog(modal);
            });
        if (first.isEmpty()) {
            QCOMPARE(told, QStringLiteral("No spelling errors were found in your document."));
            QVERIFY(!panel->isVisible());
        } else {
            QCOMPARE(dialog, QString());
            QVERIFY(panel->isVisible());
            QCOMPARE(panel->body()->currentWord(), first);
        }
        panel->hide();
        events()->setShowSpellErrors(was);
        QCOMPARE(document()->getAllText(), before);
    }

    // Past the last misspelt word the panel says the check is complete:
    // "Ok" closes the panel, "Check Again" walks the words once more from
    // the cursor. The panel's own close button closes it too.
    void spellCheckCompletes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("ok") << "&Ok" << false;
        QTest::newRow("check again") << "Check &Again" << true;
        QTest::newRow("close button") << QString() << false;
    }
    void spellCheckCompletes()
    {
        QFETCH(QString, answer);
        QFETCH(bool, shown);
        useSmallDictionary();
        if (QTest::currentTestFailed())
            return;
        setText({QStringLiteral("the hous is big")});
        auto* panel = qobject_cast<WSpellerWidget*>(WInterfaceManager::mgr()->speller());
        QVERIFY(panel);
        panel->hide();
        const QString before = document()->getAllText();
        answerModal([] { QVERIFY(trigger(QStringLiteral("spellCheck"), QStringLiteral("checkSpelling"))); }, rejectTheDialog);
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->body()->currentWord(), QStringLiteral("hous"));
        QString told;
        const QString seen = answerModal(
            [&] {
                if (answer.isEmpty()) {
                    auto* close = panel->body()->findChild<QPushButton*>(QStringLiteral("closeSpellerButton"));
                    QVERIFY(close);
                    close->click();
                } else {
                    panel->body()->nextWord();
                }
            },
            [&](QWidget& modal) {
                auto* box = qobject_cast<QMessageBox*>(&modal);
                if (!box)
                    return rejectTheDialog(modal);
                told = box->text();
                for (QAbstractButton* button : box->buttons())
                    if (button->text() == answer)
                        return button->click();
                box->reject();
            });
        if (answer.isEmpty()) {
            QCOMPARE(seen, QString());
        } else {
            QCOMPARE(seen, QStringLiteral("QMessageBox"));
            QCOMPARE(told, QStringLiteral("The spell check is complete"));
        }
        QTRY_COMPARE(panel->isVisible(), shown);
        if (shown)
            QCOMPARE(panel->body()->currentWord(), QStringLiteral("hous"));
        panel->hide();
        QCOMPARE(document()->getAllText(), before);
    }

    // "Allow access" gives and takes the user's full access; what only a
    // user with full access may do follows it.
    void allowAccessFollowsTheUser()
    {
        const bool was = events()->hasAllUserAccess();
        for (int i = 0; i < 2; ++i) {
            QVERIFY(trigger(QStringLiteral("accessibility"), QStringLiteral("allowaccess")));
            const bool now = events()->hasAllUserAccess();
            QCOMPARE(now, i == 0 ? !was : was);
            QCOMPARE(events()->settings().hasAllUserAccess(), now);
            QCOMPARE(groupAction(QStringLiteral("wordlists"), QStringLiteral("newTopicWordList"))->isEnabled(), now);
            // A writing document has nothing to design, whoever the user.
            QVERIFY(!groupAction(QStringLiteral("design"), QStringLiteral("designMode"))->isEnabled());
        }
    }

    // Switch access needs an environment to scan: on a writing document the
    // action says so and stays off.
    void switchAccessNeedsAnEnvironment()
    {
        QAction* toggle = groupAction(QStringLiteral("accessibility"), QStringLiteral("toggleSwitchAccess"));
        QVERIFY(toggle && toggle->isEnabled());
        QVERIFY(!toggle->isChecked());
        toggle->trigger();
        QVERIFY(!toggle->isChecked());
        QMdiArea* area = WMainWindowManager::mgr()->mdiArea();
        QVERIFY(area->findChild<QLabel*>(QStringLiteral("switchAccessRefused")));
    }

    // The panels' entries show and hide the symbol chooser and the picture
    // browser, and their marks follow.
    void panelEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("chooser") << "showSymbolChooser";
        QTest::newRow("browser") << "showGraphicsBrowser";
    }
    void panelEntries()
    {
        QFETCH(QString, name);
        CustomInterfacePod& pod = m_window->customInterfacePod();
        const auto shown = [&] {
            return name == QLatin1String("showSymbolChooser") ? pod.symbolChooser()->displayed()
                                                               : pod.graphicBrowser()->displayed();
        };
        QAction* entry = groupAction(QStringLiteral("widgets"), name);
        QVERIFY(entry);
        const bool was = shown();
        QCOMPARE(entry->isChecked(), was);
        for (bool want : {!was, was}) {
            entry->trigger();
            QCOMPARE(shown(), want);
            QCOMPARE(entry->isChecked(), want);
        }
    }

    // A symbol chosen in the window's chooser (a click, F9) is one step of
    // the document's undo history, done once; pushed twice, the step was
    // deleted twice when the document closed, and the program crashed.
    void aSymbolChoiceIsOneUndoStep()
    {
        struct Counted : QUndoCommand
        {
            int* done;
            explicit Counted(int* n) : done(n) {}
            void redo() override { ++*done; }
        };
        WExtendedSymbolChooser* chooser = m_window->customInterfacePod().symbolChooser();
        QVERIFY(chooser);
        undoStack()->clear();
        int done = 0;
        emit chooser->doAction(new Counted(&done));
        QCOMPARE(done, 1);
        QCOMPARE(undoCount(), 1);
        undoStack()->clear();
    }

    // "Reset one-time help" forgets the user's suppressed help boxes.
    void resetOneTimeHelp()
    {
        WHelpModule* help = events()->helpModule();
        QVERIFY(help);
        QVERIFY(parlancore::pcl->settings().writeLocalValue(
            QString::fromLatin1(WHelpModule::SUPPRESSIONS_KEY) + QStringLiteral("/welcome"), QStringLiteral("1")));
        QVERIFY(help->isPackageSuppressed(QStringLiteral("welcome")));
        QVERIFY(trigger(QStringLiteral("help"), QStringLiteral("resetOneTimeHelp")));
        QVERIFY(!help->isPackageSuppressed(QStringLiteral("welcome")));
    }

    // Exporting an environment asks for the one to export; cancelling
    // copies nothing. Help sheets are chosen from the help folder.
    void fileChoosersOpen_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("name");
        QTest::newRow("export") << "envtransfer" << "export";
        QTest::newRow("help sheets") << "help" << "helpSheets";
        QTest::newRow("open document") << "file" << "openDocument";
    }
    void fileChoosersOpen()
    {
        QFETCH(QString, group);
        QFETCH(QString, name);
        const QString before = document()->getAllText();
        bool offered = false;
        const QString seen = answerModal([&] { offered = trigger(group, name); }, rejectTheDialog);
        QVERIFY(offered);
        QCOMPARE(seen, QStringLiteral("QFileDialog"));
        QCOMPARE(document()->getAllText(), before);
    }

    // Save as, change, save, then open again: the document comes back as
    // saved, through the file actions alone.
    void saveChangeSaveAndOpen()
    {
        setText({QStringLiteral("saved words")});
        const QString path = m_files.filePath(QStringLiteral("saved"));
        const QString seen = answerModal([] { QVERIFY(trigger(QStringLiteral("file"), QStringLiteral("saveDocumentAs"))); },
                                         [&path](QWidget& modal) { choose(modal, path); });
        QCOMPARE(seen, QStringLiteral("QFileDialog"));
        QDir folder(m_files.path());
        const QStringList saved = folder.entryList({QStringLiteral("saved*")}, QDir::Files);
        QCOMPARE(saved.size(), 1);
        const QString file = folder.filePath(saved.first());
        const qint64 firstSize = QFileInfo(file).size();
        QVERIFY(firstSize > 0);
        // The document now has a name: save asks nothing.
        document()->placeCursor(0, document()->paragraphLength(0));
        document()->processStringInput(QStringLiteral(" and more words after them"));
        const QString changed = document()->getAllText();
        QCOMPARE(answerModal([] { QVERIFY(trigger(QStringLiteral("file"), QStringLiteral("saveDocument"))); }, rejectTheDialog),
                 QString());
        QVERIFY(QFileInfo(file).size() > firstSize);
        setText({QStringLiteral("something else")});
        const QString opened = answerModal([] { trigger(QStringLiteral("file"), QStringLiteral("openDocument")); },
                                           [&file](QWidget& modal) {
                                               if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                                                   // Replace the changed document without saving it.
                                                   for (QAbstractButton* button : box->buttons())
                                                       if (box->buttonRole(button) == QMessageBox::DestructiveRole
                                                           || box->buttonRole(button) == QMessageBox::NoRole) {
                                                           button->click();
                                                           return;
                                                       }
                                               }
                                               choose(modal, file);
                                           });
        QVERIFY(!opened.isEmpty());
        QTRY_COMPARE(document() ? document()->getAllText().trimmed() : QString(), changed.trimmed());
    }

    // Back to the suite's writing interface: the user's own one is removed
    // and the window keeps its menus.
    void restoreTheWritingInterface()
    {
        WInterfaceManager* interface = WInterfaceManager::mgr();
        QVERIFY(interface);
        const QString own = interface->localUserInterfaceFile(WInterfaceManager::UserDocumentInterface);
        QVERIFY(!own.isEmpty());
        QDir().mkpath(QFileInfo(own).absolutePath());
        QVERIFY(QFile::exists(own) || QFile::copy(interface->defaultExpertDocInterfaceFilepath(), own));
        QVERIFY(trigger(QStringLiteral("restoreexpert"), QStringLiteral("writing")));
        QVERIFY(!QFile::exists(own));
        QVERIFY(!m_window->menuBar()->actions().isEmpty());
        QVERIFY(groupAction(QStringLiteral("file"), QStringLiteral("saveDocument")));
    }

    // "Return to launcher" asks first; "No" keeps the window and its
    // document.
    void returnToLauncherAsksFirst()
    {
        QSignalSpy request(events(), &WUserEventManager::returnToLauncherRequest);
        const QString before = document()->getAllText();
        QString question;
        const QString seen = answerModal([] { QVERIFY(trigger(QStringLiteral("quit"), QStringLiteral("returntolauncher")));
                                              QTest::qWait(50); },
                                         [&question](QWidget& modal) {
                                             auto* box = qobject_cast<QMessageBox*>(&modal);
                                             if (!box)
                                                 return rejectTheDialog(modal);
                                             question = box->text();
                                             for (QAbstractButton* button : box->buttons())
                                                 if (box->buttonRole(button) == QMessageBox::NoRole)
                                                     button->click();
                                         });
        QCOMPARE(seen, QStringLiteral("QMessageBox"));
        QCOMPARE(question, QStringLiteral("Return to launcher?"));
        QCOMPARE(request.count(), 0);
        QCOMPARE(document()->getAllText(), before);
    }

    // "Quit" closes the window through its own close handling, which asks
    // first: about each window's unsaved changes when there are any, else
    // whether to quit at all. Refusing keeps the window, its document and
    // its changes.
    void quitAsksFirst_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unsaved changes, cancel") << true << "has unsaved changes" << "Cancel";
        QTest::newRow("unsaved changes, save") << true << "has unsaved changes" << "Save";
        QTest::newRow("nothing unsaved, no") << false << "Are you sure you want to quit?" << "&No";
    }
    void quitAsksFirst()
    {
        QFETCH(bool, unsaved);
        QFETCH(QString, question);
        QFETCH(QString, refusal);
        QMdiSubWindow* window = WMainWindowManager::mgr()->mdiArea()->currentSubWindow();
        QVERIFY(window);
        // "Save" here saves nothing only for a document without a name: it
        // asks for one, and that question is cancelled (an earlier test
        // saved the document under a name, and a save that succeeds lets
        // the quit go on).
        WAbstractEnvironmentFiles::current()->setDocumentFilename(WEnvironment::current(), QString());
        document()->placeCursor(0, 0);
        document()->processStringInput(QStringLiteral("changed "));
        window->setWindowModified(unsaved);
        const QString before = document()->getAllText();
        QString asked;
        const QString seen = answerModal([] { QVERIFY(trigger(QStringLiteral("quit"), QStringLiteral("quit"))); },
                                         [&](QWidget& modal) {
                                             auto* box = qobject_cast<QMessageBox*>(&modal);
                                             if (!box)
                                                 return rejectTheDialog(modal);
                                             asked = box->text();
                                             for (QAbstractButton* button : box->buttons())
                                                 if (button->text() == refusal)
                                                     return button->click();
                                             box->reject();
                                         });
        QCOMPARE(seen, QStringLiteral("QMessageBox"));
        QVERIFY2(asked.contains(question), qPrintable(asked));
        QVERIFY(m_window->isVisible());
        QVERIFY(window->isVisible());
        QCOMPARE(window->isWindowModified(), unsaved);
        QCOMPARE(document()->getAllText(), before);
        window->setWindowModified(false);
    }

    // On-line help opens the program's manual with the desktop's viewer when
    // it is there, else the user guide the program ships, in a window of its
    // own beside the program (and without that, it says why nothing opens);
    // a help sheet chosen from the help folder is
    // opened only when it is a PDF file, anything else is refused with a
    // notice.
    void helpOpensOnlyPdfFiles_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opened");
        QTest::newRow("manual missing") << "onLineHelp" << QString() << false;
        QTest::newRow("manual") << "onLineHelp" << "manual" << true;
        QTest::newRow("sheet in PDF") << "helpSheets" << "sheet.pdf" << true;
        QTest::newRow("sheet in capitals") << "helpSheets" << "SHEET.PDF" << true;
        QTest::newRow("script") << "helpSheets" << "sheet.sh" << false;
        QTest::newRow("text") << "helpSheets" << "sheet.pdf.txt" << false;
    }
    void helpOpensOnlyPdfFiles()
    {
        QFETCH(QString, action);
        QFETCH(QString, file);
        QFETCH(bool, opened);
        m_opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openedByTheDesktop");
        const auto restore = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
        WDirectoryProvider* dirs = parlancore::pcl->directoryProvider();
        const QString manual = dirs->filename(WFile::ManualFile);
        QVERIFY(!manual.isEmpty());
        QFile::remove(manual);
        QString path;
        if (file == QLatin1String("manual")) {
            path = manual;
        } else if (!file.isEmpty()) {
            path = QDir(m_files.path()).filePath(file);
        }
        if (!path.isEmpty()) {
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile written(path);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write("%PDF-1.4\n");
        }
        QString told;
        int tries = 0;
        const QString seen = answerModal([&] { QVERIFY(trigger(QStringLiteral("help"), action)); },
                                         [&](QWidget& modal) {
                                             if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                                                 told = box->text();
                                                 return rejectTheDialog(modal);
                                             }
                                             // A chooser that keeps refusing the file fails the
                                             // test instead of hanging it.
                                             if (++tries > 20)
                                                 return rejectTheDialog(modal);
                                             choose(modal, path);
                                         });
        QVERIFY(tries <= 20);
        QFile::remove(path);
        QCOMPARE(m_opened.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(QFileInfo(m_opened.first().toLocalFile()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        if (action == QLatin1String("helpSheets")) {
            QCOMPARE(seen, QStringLiteral("QFileDialog"));
            QCOMPARE(told, opened ? QString() : QStringLiteral("Only help sheets in PDF files can be opened."));
        } else if (opened) {
            QCOMPARE(seen, QString());
        } else {
            // F1 without the manual answers with the program's own guide,
            // shown beside the program, not run as a modal question.
            QCOMPARE(seen, QString());
            QPointer<WUserGuideDialog> guide;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* g = qobject_cast<WUserGuideDialog*>(w); g && g->isVisible())
                    guide = g;
            QVERIFY(guide);
            QVERIFY(guide->loaded());
            QVERIFY(guide->windowTitle().endsWith(QStringLiteral("User Guide")));
            // Asked again, the same window comes forward.
            QVERIFY(trigger(QStringLiteral("help"), action));
            int shown = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                shown += qobject_cast<WUserGuideDialog*>(w) && w->isVisible() ? 1 : 0;
            QCOMPARE(shown, 1);
            guide->close();
            QTRY_VERIFY(!guide);
        }
    }

    // A fault ended the event loop: before the report is shown, the
    // unsaved document goes to the recovery file the next start offers
    // back (nothing was written, and nothing offered, after a crash). A
    // document without changes writes nothing.
    void crashKeepsTheUnsavedWork_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unsaved changes") << true;
        QTest::newRow("nothing to keep") << false;
    }
    void crashKeepsTheUnsavedWork()
    {
        QFETCH(bool, changed);
        setText({QStringLiteral("the lost words stay")});
        QMdiSubWindow* window = WMainWindowManager::mgr()->mdiArea()->activeSubWindow();
        QVERIFY(window);
        window->setWindowModified(changed);
        const QString file = events()->recoveryFile(true);
        QFile::remove(file);
        QCOMPARE(events()->saveRecoveryAfterCrash(), changed);
        QCOMPARE(QFileInfo::exists(file), changed);
        if (changed) {
            QTemporaryDir unpacked;
            QVERIFY(WZipper::unzip(file, unpacked.path()));
            QFile doc(QDir(unpacked.path()).filePath(QStringLiteral("doc.xml")));
            QVERIFY(doc.open(QIODevice::ReadOnly));
            const QByteArray xml = doc.readAll();
            QVERIFY2(xml.contains("lost") && xml.contains("stay"), xml.left(400).constData());
        }
        QFile::remove(file);
        window->setWindowModified(false);
    }

    // Importing a zip file through its dialogs: the archive is chosen, then
    // the folder to import to; its files land in a folder named after it
    // and the user is told how it went. A file that is not a zip archive
    // imports nothing and says so.
    void importZipThroughTheDialogs_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("told");
        QTest::newRow("zip archive") << true << "Imported zip file successfully.";
        QTest::newRow("not a zip archive")
            << false << "Importing failed. Please make sure this is a valid zip file and that you have enough disk space.";
    }
    void importZipThroughTheDialogs()
    {
        QFETCH(bool, valid);
        QFETCH(QString, told);
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QDir folder(work.path());
        QVERIFY(folder.mkpath(QStringLiteral("source/pics")) && folder.mkpath(QStringLiteral("target")));
        const auto write = [&folder](const QString& name, const QByteArray& bytes) {
            QFile file(folder.filePath(name));
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        QVERIFY(write(QStringLiteral("source/class.env"), "<environment/>"));
        QVERIFY(write(QStringLiteral("source/pics/cat.png"), "not really a picture"));
        const QString zip = folder.filePath(QStringLiteral("Class Set.zip"));
        if (valid) {
            WZipper zipper(zip);
            QVERIFY(zipper.addFile(folder.filePath(QStringLiteral("source/class.env")), QStringLiteral("class.env")));
            QVERIFY(zipper.addFile(folder.filePath(QStringLiteral("source/pics/cat.png")),
                                   QStringLiteral("pics/cat.png")));
            QVERIFY(zipper.commit());
        } else {
            QVERIFY(write(QStringLiteral("Class Set.zip"), "not a zip"));
        }
        const QString target = folder.filePath(QStringLiteral("target"));
        const QString before = document()->getAllText();
        QStringList choosers;
        QString message;
        int tries = 0;
        answerModal([] { QVERIFY(trigger(QStringLiteral("envtransfer"), QStringLiteral("import"))); },
                    [&](QWidget& modal) {
                        if (auto* box = qobject_cast<QMessageBox*>(&modal)) {
                            message = box->text();
                            return rejectTheDialog(modal);
                        }
                        auto* chooser = qobject_cast<QFileDialog*>(&modal);
                        if (!chooser || ++tries > 40)
                            return rejectTheDialog(modal);
                        const bool folderChooser = chooser->fileMode() == QFileDialog::Directory;
                        if (choosers.isEmpty() || choosers.last() != (folderChooser ? "folder" : "file"))
                            choosers << (folderChooser ? QStringLiteral("folder") : QStringLiteral("file"));
                        choose(modal, folderChooser ? target : zip);
                    });
        QVERIFY(tries <= 40);
        QCOMPARE(choosers, QStringList({QStringLiteral("file"), QStringLiteral("folder")}));
        QCOMPARE(message, told);
        QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("target/Class Set/class.env"))), valid);
        QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("target/Class Set/pics/cat.png"))), valid);
        if (!valid)
            QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        QCOMPARE(document()->getAllText(), before);
    }

    // Design is offered to a user with full access over an environment and
    // never over a writing document. In design mode over an environment
    // its panels may be chosen; the application's mode follows the design
    // actions there and back, and leaving is offered only in design mode.
    void designFollowsTheWindow_data()
    {
        QTest::addColumn<bool>("environment");
        QTest::newRow("writing document") << false;
        QTest::newRow("environment") << true;
    }
    void designFollowsTheWindow()
    {
        QFETCH(bool, environment);
        PellixGuiApp& app = PellixGuiApp::app();
        QVERIFY(app.useMode());
        if (!events()->hasAllUserAccess())
            QVERIFY(trigger(QStringLiteral("accessibility"), QStringLiteral("allowaccess")));
        WMainWindowManager* windows = WMainWindowManager::mgr();
        WEnvironment* const writing = WEnvironment::current();
        QVERIFY(writing && writing->isDocumentOnly());
        QPointer<WEnvironment> made;
        if (environment) {
            made = windows->createNew(false, true);
            QVERIFY(made);
            QTRY_COMPARE(WEnvironment::current(), made.data());
            QVERIFY(!made->isDocumentOnly());
        }
        QAction* design = groupAction(QStringLiteral("design"), QStringLiteral("designMode"));
        QAction* exit = groupAction(QStringLiteral("design"), QStringLiteral("exitDesigner"));
        QAction* panels = groupAction(QStringLiteral("panels"), QStringLiteral("choosePanels"));
        QVERIFY(design && exit && panels);
        QTRY_COMPARE(design->isEnabled(), environment);
        QVERIFY(!exit->isEnabled());
        QCOMPARE(trigger(QStringLiteral("design"), QStringLiteral("designMode")), environment);
        if (environment) {
            QTRY_VERIFY(app.designMode());
            QVERIFY(exit->isEnabled());
            QVERIFY(panels->isEnabled());
            // Choosing the panels opens its dialog on the environment.
            bool offered = false;
            const QString chooser =
                answerModal([&] { offered = trigger(QStringLiteral("panels"), QStringLiteral("choosePanels")); },
                            rejectTheDialog);
            QVERIFY(offered);
            QCOMPARE(chooser, QStringLiteral("WSidePanelSelectorDialog"));
            QVERIFY(app.designMode());
            QVERIFY(trigger(QStringLiteral("design"), QStringLiteral("exitDesigner")));
            QTRY_VERIFY(app.useMode());
            QTRY_VERIFY(design->isEnabled());
            QVERIFY(!exit->isEnabled());
            // Back on the writing document, design is no longer offered.
            QMdiSubWindow* window = WAbstractEnvironmentFiles::current()->windowOf(made);
            QVERIFY(window);
            window->setWindowModified(false);
            QVERIFY(window->close());
            QTRY_VERIFY(!window->isVisible());
            windows->mdiArea()->setActiveSubWindow(WAbstractEnvironmentFiles::current()->windowOf(writing));
            QTRY_COMPARE(WEnvironment::current(), writing);
            QTRY_VERIFY(!design->isEnabled());
        } else {
            QTest::qWait(20);
            QVERIFY(app.useMode());
            QVERIFY(!panels->isEnabled());
        }
        QVERIFY(document());
    }

    // Each document keeps the language chosen for it, and the Languages
    // menu marks the language of the document in front as windows are
    // switched.
    void languageMarkFollowsTheDocumentInFront()
    {
        WMainWindowManager* windows = WMainWindowManager::mgr();
        WEnvironment* const writing = WEnvironment::current();
        QVERIFY(writing && writing->isDocumentOnly());
        WDesktop* const first = desktop();
        QVERIFY(first);
        const QString languageBefore = first->language();
        QPointer<WEnvironment> second;
        const auto restore = qScopeGuard([&] {
            if (QMdiSubWindow* window = second ? WAbstractEnvironmentFiles::current()->windowOf(second) : nullptr) {
                window->setWindowModified(false);
                window->close();
            }
            windows->mdiArea()->setActiveSubWindow(WAbstractEnvironmentFiles::current()->windowOf(writing));
            first->setLanguage(languageBefore);
        });
        const auto marked = [] {
            QStringList out;
            for (const QString& name : {QStringLiteral("Dutch"), QStringLiteral("German")})
                if (QAction* action = groupAction(QStringLiteral("languages"), name); action && action->isChecked())
                    out << name;
            return out.join(QLatin1Char(','));
        };
        QVERIFY(trigger(QStringLiteral("languages"), QStringLiteral("Dutch")));
        QCOMPARE(first->language(), QStringLiteral("Dutch"));
        second = windows->createNew(true, true);
        QVERIFY(second);
        QTRY_COMPARE(WEnvironment::current(), second.data());
        QVERIFY(desktop() && desktop() != first);
        QVERIFY(trigger(QStringLiteral("languages"), QStringLiteral("German")));
        QCOMPARE(desktop()->language(), QStringLiteral("German"));
        QCOMPARE(marked(), QStringLiteral("German"));

        windows->mdiArea()->setActiveSubWindow(WAbstractEnvironmentFiles::current()->windowOf(writing));
        QTRY_COMPARE(WEnvironment::current(), writing);
        QTRY_COMPARE(marked(), QStringLiteral("Dutch"));
        QCOMPARE(first->language(), QStringLiteral("Dutch"));
        windows->mdiArea()->setActiveSubWindow(WAbstractEnvironmentFiles::current()->windowOf(second));
        QTRY_COMPARE(WEnvironment::current(), second.data());
        QTRY_COMPARE(marked(), QStringLiteral("German"));
    }
};

PARLANCE_TEST(tst_ConnectorsInTheWindow)
#include "tst_ConnectorsInTheWindow.moc"
