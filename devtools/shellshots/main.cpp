// Shows the configure-interface dialog over a main window whose tool bar is
// made of the program's interface groups, after a user's edits, and a right
// click in a text region with its menu; grabs each into a PNG file in the
// folder given as first argument (default: the temporary folder). The
// program runs on a throw-away profile.
#include "PellixGuiApp.h"
#include "../common/WPrivateProfile.h"
#include "WConfigureInterfaceDialog.h"
#include "WCursorKeeper.h"
#include "WDrawableWidget.h"
#include "WFunctionalGroup.h"
#include "WInterfaceConnector.h"
#include "WMainWindowManager.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WToolBar.h"
#include "WToolBarManager.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

namespace {
// Counts the steps that failed. A failed step doesn't end the run: the remaining pictures are
// still tried, and main turns any count above zero into exit code 1.
int s_failures = 0;

// Runs a nested event loop for the given time so that pending shows, layouts and paints are
// handled before a grab. It waits for a time, not a condition, and other timers and slots can run
// during the call.
void settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A null pixmap fails here just like an unwritable path, since QPixmap::save returns false for
// both.
void save(const QPixmap& picture, const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    if (picture.save(path)) {
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        ++s_failures;
    }
}

void shootConfigurator(QMainWindow& window, const QString& out)
{
    const QStringList groupNames{"file", "print", "clipboard", "font", "textAlign", "bullets", "speech"};
    QList<WFunctionalGroup*> groups;
    for (const QString& name : groupNames)
        groups << new WFunctionalGroup(name, nullptr, &window);
    auto* main = new WToolBar(QStringLiteral("Main"), &window);
    // Only the first three groups (file, print, clipboard) go on the bar, each followed by a
    // separator; the other four are created but not placed.
    for (WFunctionalGroup* group : std::as_const(groups).mid(0, 3)) {
        group->addToToolBar(main);
        main->addSeparator();
    }
    window.addToolBar(Qt::TopToolBarArea, main);
    WToolBarManager::mgr()->addToolbar(main);
    window.show();
    settle();

    WToolBarManager::mgr()->showConfigurator(&window);
    WConfigureInterfaceDialog* dialog = WConfigureInterfaceDialog::dialogOf(*WToolBarManager::mgr());
    // Without the dialog none of the three configurator pictures is written, but main still goes
    // on to the text menu.
    if (!dialog) {
        std::fprintf(stderr, "no configure-interface dialog\n");
        ++s_failures;
        return;
    }
    dialog->setModeType(2);
    dialog->loadSaveGroupBoxVisibility();
    // A user's tool bar with two buttons and a separator.
    dialog->newClicked();
    // Named in the in-place editor that a new tool bar opens.
    if (auto* editor = dialog->toolBarList()->findChild<QLineEdit*>()) {
        editor->setText(QStringLiteral("My tools"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the event can live on the stack and the
        // name is entered before the actions are added.
        QCoreApplication::sendEvent(editor, &enter);
    }
    for (const QString& text : {QStringLiteral("Bold"), QStringLiteral("< SEPARATOR >"), QStringLiteral("Speak")}) {
        // Matches by the start of the text at every depth of the tree, and the first hit is taken.
        // A text with no match is skipped without counting as a failure, so the picture just lacks
        // that entry.
        const QList<QTreeWidgetItem*> found =
            dialog->actionTree()->findItems(text, Qt::MatchStartsWith | Qt::MatchRecursive);
        if (found.isEmpty())
            continue;
        dialog->actionTree()->setCurrentItem(found.first());
        dialog->rightClicked();
    }
    // Sets the dialog beside the window: with the window's left edge at 0 and a width of 900,
    // topRight is at 899 and the dialog starts at 919.
    dialog->move(window.geometry().topRight() + QPoint(20, 0));
    settle();
    save(dialog->grab(), out, QStringLiteral("configure-interface.png"));
    save(window.grab(), out, QStringLiteral("configure-interface-window.png"));
    dialog->okClicked();
    settle();
    save(window.grab(), out, QStringLiteral("configure-interface-after-ok.png"));
}

void shootTextMenu(const QString& out)
{
    WDrawableWidget view;
    view.resize(900, 260);
    auto* text = new WSubdocument(&view, nullptr, true);
    text->setGeometry(0, 0, 900, 260);
    text->placeCursor(0, 0);
    text->processStringInput(QStringLiteral("The cat sat on the mat. "));
    view.show();
    settle(1500);
    QPixmap menuPicture;
    QTimer poll;
    poll.setInterval(50);
    // The poll has to run before the event is sent. It can fire only while an event loop runs
    // inside sendEvent, as it does when the menu blocks; the lambda then grabs the menu first and
    // closes it after, which lets sendEvent return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        settle(200);
        menuPicture = menu->grab();
        menu->close();
        poll.stop();
    });
    poll.start();
    const QPoint at(120, 60);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.mapToGlobal(at));
    QCoreApplication::sendEvent(&view, &event);
    poll.stop();
    if (menuPicture.isNull()) {
        std::fprintf(stderr, "no menu opened\n");
        ++s_failures;
        return;
    }
    // The view with the menu drawn where it opened.
    QPixmap both = view.grab();
    QPainter painter(&both);
    // The point is in the view's coordinates, as in the event. The view is 260 high and the menu
    // starts at 60, so whatever lies more than 200 below the menu's top is cut off.
    painter.drawPixmap(at, menuPicture);
    painter.end();
    save(both, out, QStringLiteral("text-context-menu.png"));
    WCursorKeeper::current()->clearCursor();
}
} // namespace

int main(int argc, char** argv)
{
    // Declared first so that it outlives the application; the folder is removed when main returns.
    // The profile is set before initialise so that start-up already uses it.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/shellshots-XXXXXX"));
    usePrivateProfile(home);
    PellixGuiApp& app = PellixGuiApp::initialise(argc, argv, QStringLiteral("Quillpage"),
                                                 parlancore::LocalSymboliser, parlancore::NoServices,
                                                 parlancore::NoBridgeThread);
    const QString out = app.arguments().size() > 1 ? app.arguments().at(1) : QDir::tempPath();
    QDir().mkpath(out);
    {
        // The inner block destroys the window and its manager before the application is destroyed,
        // as widgets must not outlive it.
        QMainWindow window;
        window.resize(900, 300);
        WMainWindowManager windows(&window, nullptr);
        WMainWindowManager* previous = WMainWindowManager::mgr();
        if (previous)
            WServiceRegistry::withdraw<WMainWindowManager>(previous);
        WServiceRegistry::provide<WMainWindowManager>(&windows);
        shootConfigurator(window, out);
        shootTextMenu(out);
        // The local manager is withdrawn while it still exists, and the previous one, if any, is
        // put back before the application shuts down.
        WServiceRegistry::withdraw<WMainWindowManager>(&windows);
        if (previous)
            WServiceRegistry::provide<WMainWindowManager>(previous);
    }
    PellixGuiApp::destroy();
    return s_failures == 0 ? 0 : 1;
}
