/*
 * Drives the running program through a fixed tour and reports it as key=value lines and pictures.
 * Signals start the tour, and single-shot timers lead from one stage to the next, from typing
 * through the panels to saving and reopening, so the event loop stays free for the program's own
 * work in between. An auto-save run turns off after the typing and waits for the recovery file
 * instead. The watch methods have to be called before the signals they listen for are sent. Exit
 * code 3 means that something a stage needs was absent.
 */
#include "QuillpageWalkthrough.h"

#include "Quillpage.h"
#include "CustomInterfacePod.h"
#include "DesignerStartupDialog.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WGraphicBrowserBody.h"
#include "WTabbedDockWidget.h"
#include "WAbstractSubdocument.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WLocalWordlistStore.h"
#include "WStackStore.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WInterfaceButton.h"
#include "WSpellerDataModel.h"
#include "WSpellerWidget.h"
#include "WSplashScreen.h"
#include "WSymLauncher.h"
#include "WSymLauncherDialog.h"
#include "WSettingsAndDefaults.h"
#include "WUserEventManager.h"
#include "parlancore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QToolBar>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScreen>
#include <QTimer>
#include <cstdio>

// The environment is read once, here. A value that is not a number reads as 0, so it leaves the
// ready exit and the auto-save stage off.
QuillpageWalkthrough::QuillpageWalkthrough(const QElapsedTimer& started)
    : m_started(started)
    , m_folder(qEnvironmentVariable("QUILLPAGE_WALKTHROUGH"))
    , m_readyExit(qEnvironmentVariableIntValue("QUILLPAGE_READY_EXIT") == 1)
    , m_autoSave(qEnvironmentVariableIntValue("QUILLPAGE_AUTOSAVE"))
{
    // An empty folder is the switch that turns the pictures and the long tour off; otherwise
    // missing parent folders are created too.
    if (!m_folder.isEmpty())
        QDir().mkpath(m_folder);
}

QuillpageWalkthrough::~QuillpageWalkthrough() = default;

void QuillpageWalkthrough::print(const QString& key, const QString& value)
{
    // Each report is one line, flushed at once: output to a pipe is buffered in blocks, and a
    // reader following the tour would otherwise see nothing for long stretches.
    std::printf("%s=%s\n", qUtf8Printable(key), qUtf8Printable(value));
    std::fflush(stdout);
}

void QuillpageWalkthrough::shoot(QWidget* widget, const QString& name) const
{
    if (m_folder.isEmpty() || !widget)
        return;
    // The whole screen where a display server has one, else the widget.
    QPixmap picture;
    // Grabbing window 0 takes in the whole screen, so dialogs and panels in windows of their own
    // appear in the picture as well.
    if (QScreen* screen = QGuiApplication::primaryScreen();
        screen && QGuiApplication::platformName() == QLatin1String("xcb"))
        picture = screen->grabWindow(0);
    // Null on other platforms and also when the screen grab failed, so both cases fall back to the
    // widget's own rendering.
    if (picture.isNull())
        picture = widget->grab();
    const QString file = m_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    picture.save(file);
    print(QStringLiteral("shot"), file);
}

void QuillpageWalkthrough::watchSplash(WSplashScreen* splash)
{
    if (m_folder.isEmpty() || !splash)
        return;
    // Two pictures of the start-up steps: an early and a late one.
    connect(parlancore::pcl, &parlancore::splashMessage, this, [this, splash](const QString& message) {
        // Counts every message, pictured or not, so that the numbers 2 and 8 refer to start-up
        // steps and end up in the file names.
        ++m_splashShots;
        print(QStringLiteral("splash"), message);
        if (m_splashShots == 2 || m_splashShots == 8) {
            // The message is put up and painted before the grab; without the event processing the
            // picture could still show the previous step.
            splash->showMessage(message);
            QApplication::processEvents();
            shoot(splash, QStringLiteral("1-splash-%1").arg(m_splashShots));
        }
    });
}

void QuillpageWalkthrough::watchWindow(Quillpage* window)
{
    // Kept even when nothing is watched. The later stages find the window, its launcher dialog and
    // its panels through this member.
    m_window = window;
    if (!m_readyExit && m_folder.isEmpty())
        return;
    // Queued, so the report starts from the event loop after the code that sent the signal has
    // returned, and not in the middle of it.
    connect(window, &Quillpage::ready, this, &QuillpageWalkthrough::ready, Qt::QueuedConnection);
    connect(window, &Quillpage::launcherShown, this, [] { print(QStringLiteral("launcherShown"), QStringLiteral("1")); });
    // The question of a start after a run that did not end cleanly is
    // answered as QUILLPAGE_RECOVER says ("yes" or "no").
    const QString answer = qEnvironmentVariable("QUILLPAGE_RECOVER").toLower();
    if (!answer.isEmpty()) {
        // The question runs in a modal loop that blocks the code which opened it, but timers still
        // fire there. Polling every 100 ms therefore finds the box whenever it comes up.
        auto* watch = new QTimer(this);
        connect(watch, &QTimer::timeout, this, [this, watch, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Other modal boxes are left alone, and the timer goes on looking.
            if (!box || !box->text().contains(QLatin1String("did not close properly")))
                return;
            // Stopped before the click, so that the question is reported and answered once even if
            // the box takes a while to close.
            watch->stop();
            print(QStringLiteral("recoveryAsked"), QStringLiteral("1"));
            print(QStringLiteral("recoveryQuestion"), box->text());
            shoot(box, QStringLiteral("2-recovery-question"));
            for (QAbstractButton* button : box->buttons()) {
                if (button->text().compare(answer, Qt::CaseInsensitive) == 0) {
                    button->click();
                    return;
                }
            }
        });
        watch->start(100);
    }
    if (m_folder.isEmpty())
        return;
    // On the launcher: a picture, then the first interface level, as a
    // user's click would choose it.
    connect(window, &Quillpage::launcherShown, this, [this] {
        // The wait gives the dialog time to paint. The dialog is looked up afresh afterwards
        // because it may have been closed in the meantime.
        QTimer::singleShot(1500, this, [this] {
            WSymLauncherDialog* dialog = m_window ? m_window->launcherDialog() : nullptr;
            if (!dialog)
                return;
            shoot(dialog, QStringLiteral("1-launcher"));
            WSymLauncher* launcher = dialog->launcher();
            const QList<QPointer<WInterfaceButton>> buttons =
                launcher ? launcher->staticInterfaces() : QList<QPointer<WInterfaceButton>>();
            print(QStringLiteral("launcherButtons"), QString::number(buttons.size()));
            if (!buttons.isEmpty() && buttons.first())
                buttons.first()->click();
        });
    }, Qt::QueuedConnection);
}

namespace {
QList<WAbstractSubdocument*> walkthroughRegions()
{
    // With no current environment the list is empty, so the text below comes out empty and both
    // counts are 0. The waiting stages rely on this while a document is still loading.
    WEnvironment* environment = WEnvironment::current();
    return environment ? environment->getSubdocuments(false) : QList<WAbstractSubdocument*>();
}
} // namespace

// Joins the words of a paragraph as they stand and puts a bar between paragraphs, also across
// regions: paragraphs "One." and "Two." give "One.|Two.".
QString QuillpageWalkthrough::currentText()
{
    QStringList paragraphs;
    for (WAbstractSubdocument* region : walkthroughRegions()) {
        for (const WParagraph* p : region->listParagraphs()) {
            QString text;
            for (const QPointer<WPicword>& w : p->listPicwords()) {
                if (w)
                    text += w->getAllText();
            }
            paragraphs << text;
        }
    }
    return paragraphs.join(QLatin1Char('|'));
}

int QuillpageWalkthrough::currentSymbolCount()
{
    int n = 0;
    for (WAbstractSubdocument* region : walkthroughRegions()) {
        for (const WParagraph* p : region->listParagraphs()) {
            for (const QPointer<WPicword>& w : p->listPicwords()) {
                // Words are held by guarded pointers that turn null when the word is deleted,
                // hence the test before each use.
                if (w && w->hasSymbols())
                    ++n;
            }
        }
    }
    return n;
}

int QuillpageWalkthrough::currentWordCount()
{
    int n = 0;
    for (WAbstractSubdocument* region : walkthroughRegions()) {
        for (const WParagraph* p : region->listParagraphs())
            n += int(p->listPicwords().size());
    }
    return n;
}

// The window sends its signal after each run, but the tour must go through once; the flag is set
// before anything else so that a second signal is ignored.
void QuillpageWalkthrough::ready()
{
    if (m_done)
        return;
    m_done = true;
    print(QStringLiteral("ready_ms"), QString::number(m_started.elapsed()));
    if (WUserEventManager* events = WUserEventManager::mgr())
        print(QStringLiteral("recoveryFile"), events->recoveryFile(true));
    if (m_readyExit) {
        // What the window came up with: its mode, its tool bars and the
        // text of the document it opened.
        print(QStringLiteral("mode"), PellixGuiApp::app().designMode() ? QStringLiteral("design") : QStringLiteral("use"));
        print(QStringLiteral("textAtReady"), currentText());
        QCoreApplication::exit(0);
        // Needed because exit() merely asks the event loop to stop; without the return the rest of
        // the tour would still be scheduled.
        return;
    }
    print(QStringLiteral("mode"), PellixGuiApp::app().designMode() ? QStringLiteral("design") : QStringLiteral("use"));
    QStringList toolBars;
    if (m_window) {
        for (QToolBar* bar : m_window->findChildren<QToolBar*>()) {
            // Asks whether the bar would show when the window does, so the answer does not depend
            // on the window itself being on the screen already.
            if (bar->isVisibleTo(m_window))
                toolBars << bar->objectName();
        }
    }
    print(QStringLiteral("toolBars"), toolBars.join(QLatin1Char(',')));
    // The interval as the options dialog sets it, for this run only.
    if (m_autoSave > 0)
        if (WUserEventManager* events = WUserEventManager::mgr())
            events->settings().setAutoRestoreTimeDefault(m_autoSave, false);
    // Environment design opens on its start-up dialog: a picture of it,
    // then "Continue", as a user would.
    if (auto* designer = qobject_cast<DesignerStartupDialog*>(QApplication::activeModalWidget())) {
        print(QStringLiteral("designerStartup"), QStringLiteral("1"));
        // The dialog is the timer's context, so closing it earlier cancels the call. Accepting
        // after 1000 ms comes before the main window's picture, which is due at 1500 ms.
        QTimer::singleShot(1000, designer, [this, designer] {
            shoot(designer, QStringLiteral("2-designer-startup"));
            designer->accept();
        });
    }
    QTimer::singleShot(1500, this, [this] {
        print(QStringLiteral("maximised"), m_window && m_window->isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
        print(QStringLiteral("environment"), WEnvironment::current() ? QStringLiteral("1") : QStringLiteral("0"));
        QWidget* focus = QApplication::focusWidget();
        print(QStringLiteral("focus"), focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
        print(QStringLiteral("panels"), panelsShown());
        shoot(m_window, QStringLiteral("2-main-window"));
        typeSentence();
    });
}

// Gives the names in a fixed order, "chooser,browser" when both are up. A hidden dock hides both,
// so the panels are asked only when it is visible.
QString QuillpageWalkthrough::panelsShown() const
{
    // The side panels a user sees: the symbol chooser and the picture
    // browser in the dock.
    QStringList shown;
    if (m_window) {
        CustomInterfacePod& pod = m_window->customInterfacePod();
        const bool dock = pod.panelDock() && pod.panelDock()->isVisible();
        if (dock && pod.symbolChooser() && pod.symbolChooser()->displayed())
            shown << QStringLiteral("chooser");
        if (dock && pod.graphicBrowser() && pod.graphicBrowser()->displayed())
            shown << QStringLiteral("browser");
    }
    return shown.join(QLatin1Char(','));
}

void QuillpageWalkthrough::typeSentence()
{
    WEnvironment* environment = WEnvironment::current();
    // The document's own widget is preferred; the focused widget stands in when there is no
    // environment or it has no document widget.
    QWidget* target = environment && environment->documentWidget() ? static_cast<QWidget*>(environment->documentWidget())
                                                                    : QApplication::focusWidget();
    if (!target) {
        print(QStringLiteral("error"), QStringLiteral("no document to type into"));
        QCoreApplication::exit(3);
        return;
    }
    target->setFocus();
    // The keys go where a user's keys go: to the focused widget.
    for (QChar c : sentence()) {
        // Looked up again for each character, since handling the previous key may have moved the
        // focus.
        QWidget* receiver = QApplication::focusWidget() ? QApplication::focusWidget() : target;
        // Letters map by their distance from A: "c" becomes "C", 67 - 65 = 2, hence Key_A + 2,
        // which is Key_C. This holds for the plain letters A to Z. What is neither letter nor
        // space is sent as the period key, while the event's text still carries the real
        // character.
        const int key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                        : c == QLatin1Char(' ') ? Qt::Key_Space
                                                : Qt::Key_Period;
        QKeyEvent press(QEvent::KeyPress, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        QApplication::sendEvent(receiver, &press);
        QKeyEvent release(QEvent::KeyRelease, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
        QApplication::sendEvent(receiver, &release);
        // Lets the program react to each key before the next one, as it would between a user's
        // keystrokes.
        QApplication::processEvents();
    }
    afterTyping(0);
}

void QuillpageWalkthrough::afterTyping(int waited)
{
    // Symbolisation answers come back on their own; wait until every word
    // shows its symbol or ten seconds have gone.
    const int words = currentWordCount();
    // One word may remain without a symbol: of 6 words, 5 with symbols are enough. No words at all
    // counts as not ready. Each round adds 250 ms, so the wait gives up after 40 rounds.
    if (waited < 10000 && (words == 0 || currentSymbolCount() < words - 1)) {
        QTimer::singleShot(250, this, [this, waited] { afterTyping(waited + 250); });
        return;
    }
    // A last pause lets the window repaint, so that the printed values and the picture show the
    // same state.
    QTimer::singleShot(500, this, [this] {
        print(QStringLiteral("typed"), currentText());
        print(QStringLiteral("typedWords"), QString::number(currentWordCount()));
        print(QStringLiteral("typedSymbols"), QString::number(currentSymbolCount()));
        shoot(m_window, QStringLiteral("3-typed"));
        // The two branches exclude each other: an auto-save run does not go through the panels or
        // the explicit save.
        if (m_autoSave > 0)
            awaitAutoSave(0);
        else
            showPanels();
    });
}

void QuillpageWalkthrough::showPanels()
{
    // The panels beside the text: the speller panel walking a misspelt
    // word with its symbolised suggestions and the chooser in the dock,
    // then the picture browser brought to the front of the dock.
    CustomInterfacePod* pod = m_window ? &m_window->customInterfacePod() : nullptr;
    WSpellerWidget* speller = pod ? pod->spellerPanel() : nullptr;
    // A window lacking the speller panel or the dock skips the panel stage but still goes through
    // saving and reopening.
    if (!pod || !speller || !pod->panelDock()) {
        saveAndReopen();
        return;
    }
    // The cursor into "cat", with the keys a user presses, for the chooser.
    if (QWidget* focus = QApplication::focusWidget()) {
        const auto press = [focus](int key) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(focus, &down);
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QApplication::sendEvent(focus, &up);
        };
        // Home first, so that the five steps to the right count from the start of the line and not
        // from the end, where typing left the cursor.
        press(Qt::Key_Home);
        for (int i = 0; i < 5; ++i)
            press(Qt::Key_Right);
    }
    speller->show();
    speller->doSpellCheck({QStringLiteral("hous")});
    // The suggestions are symbolised one by one; the picture waits for
    // them (at most 20 seconds).
    auto* finished = new QObject(this);
    auto shootPanels = [this, finished] {
        // Deletion is deferred to the event loop, and until then the other trigger could still
        // arrive; the flag keeps the next stage from being started twice.
        if (finished->property("done").toBool())
            return;
        finished->setProperty("done", true);
        finished->deleteLater();
        // The context here is the walkthrough and not the helper object, whose deletion would
        // cancel this timer.
        QTimer::singleShot(1000, this, [this] { afterSpelling(); });
    };
    connect(speller->engine(), &WSpellerDataModel::finished, finished, shootPanels);
    QTimer::singleShot(20000, finished, shootPanels);
}

void QuillpageWalkthrough::afterSpelling()
{
    // No null tests for the window and the dock: showPanels() comes this far only after finding
    // both.
    CustomInterfacePod& pod = m_window->customInterfacePod();
    WSpellerWidget* speller = pod.spellerPanel();
    // Starts from the already joined panel names, so with everything up the line reads
    // "chooser,browser,speller".
    QStringList shown{panelsShown()};
    if (speller && speller->isVisible())
        shown << QStringLiteral("speller");
    print(QStringLiteral("panelsWithSpeller"), shown.join(QLatin1Char(',')));
    print(QStringLiteral("spellerRows"), QString::number(speller ? speller->engine()->rowCount() : 0));
    shoot(m_window, QStringLiteral("3-chooser-and-speller"));
    if (WGraphicBrowser* browser = pod.graphicBrowser()) {
        pod.panelDock()->bringToFront(browser);
        // Into the shipped symbols' folder, as a double click on it does.
        const QDir pictures(browser->currentBrowserDir());
        // Where the folder does not exist the browser stays in its current one, and the picture is
        // taken there.
        if (pictures.exists(QStringLiteral("mulberry")))
            browser->body()->setCurrentBrowserDir(pictures.filePath(QStringLiteral("mulberry")));
    }
    // Four seconds for the browser to fill with pictures before the grab; the speller is put away
    // before the document is saved.
    QTimer::singleShot(4000, this, [this] {
        shoot(m_window, QStringLiteral("3-picture-browser"));
        if (WSpellerWidget* panel = m_window->customInterfacePod().spellerPanel())
            panel->hide();
        saveAndReopen();
    });
}

void QuillpageWalkthrough::saveAndReopen()
{
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WUserEventManager* events = WUserEventManager::mgr();
    if (!windows || !events) {
        QCoreApplication::exit(3);
        return;
    }
    // The folder cannot be empty at this point: without one, ready() is either not connected or
    // ends the program early.
    const QString file = m_folder + QStringLiteral("/walkthrough.") + PellixGuiApp::app().fileTypeExtension(QStringLiteral("document"));
    // What "Save As" does once the user has named the file; then "Save".
    const bool named = windows->saveDocument(file, nullptr);
    const bool saved = events->saveDocument();
    // Reports 1 only if both the naming save and the plain save succeeded.
    print(QStringLiteral("saved"), QStringLiteral("%1 %2").arg(named && saved ? 1 : 0).arg(file));
    // Has to be read before the window is closed, as it is meant to show whether the saves cleared
    // the modified state.
    print(QStringLiteral("modifiedAfterSave"),
          windows->unsavedWindows() ? QStringLiteral("1") : QStringLiteral("0"));
    events->closeCurrentWindow();
    // Lets events queued by the close run before the remaining windows are counted.
    QApplication::processEvents();
    print(QStringLiteral("windowsAfterClose"), QString::number(windows->mdiArea()->subWindowList().size()));
    const bool reopened = events->loadRecentDocument(file);
    print(QStringLiteral("reopened"), reopened ? QStringLiteral("1") : QStringLiteral("0"));
    QTimer::singleShot(250, this, [this] { afterReopening(0); });
}

// Applies the same rule as after typing, now to the document read back from the file, with the ten
// seconds counted afresh.
void QuillpageWalkthrough::afterReopening(int waited)
{
    const int words = currentWordCount();
    if (waited < 10000 && (words == 0 || currentSymbolCount() < words - 1)) {
        QTimer::singleShot(250, this, [this, waited] { afterReopening(waited + 250); });
        return;
    }
    QTimer::singleShot(1000, this, [this] {
        print(QStringLiteral("reopenedText"), currentText());
        print(QStringLiteral("reopenedSymbols"), QString::number(currentSymbolCount()));
        shoot(m_window, QStringLiteral("4-reopened"));
        QCoreApplication::exit(0);
    });
}

// A small state machine that calls itself through timers: step 0 clears the old file, step 1 waits
// for a new one, step 2 lets a running save finish.
void QuillpageWalkthrough::awaitAutoSave(int step)
{
    WUserEventManager* events = WUserEventManager::mgr();
    if (!events) {
        QCoreApplication::exit(3);
        return;
    }
    // The recovery file depends on the mode; the argument is true in use mode and false in design
    // mode.
    const QString file = events->recoveryFile(!PellixGuiApp::app().designMode());
    // Comes back through the event loop instead of waiting in place, since a blocking loop would
    // hold up the auto-save timer it is waiting for.
    const auto later = [this](int next, int ms) { QTimer::singleShot(ms, this, [this, next] { awaitAutoSave(next); }); };
    switch (step) {
    case 0:
        // A save begun while the keys were typed may hold part of the
        // sentence only: the one to wait for starts from no file.
        if (events->autoSaveRunning())
            return later(0, 100);
        // With the old file gone, a file found in step 1 must come from a save begun after the
        // sentence was complete.
        QFile::remove(file);
        return later(1, 100);
    case 1:
        // Existence alone is not enough, because the file may appear while the save is still
        // writing it.
        if (events->autoSaveRunning() || !QFileInfo::exists(file))
            return later(1, 100);
        // No later save may be cut short by the end of the program.
        events->settings().setAutoRestoreTimeDefault(0, false);
        return later(2, 500);
    default:
        // A save may have started just before the interval was set to 0; it is given time to end
        // before the file is reported.
        if (events->autoSaveRunning())
            return later(2, 100);
        print(QStringLiteral("autoSaved"), file);
        shoot(m_window, QStringLiteral("3-auto-saved"));
    }
}

#include "moc_QuillpageWalkthrough.cpp"
