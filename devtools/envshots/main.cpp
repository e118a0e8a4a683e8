// Shows an environment being designed, with a 4 x 2 grid on its bottom
// stage and a tray of three buttons on its left stage, beside the "Grids"
// panel; opens the tray's stack menu and grabs the window and the menu into
// PNG files in the folder given as first argument (default: the temporary
// folder). Then, in use mode, a cell sends its picture into the text and
// switch scanning starts on the grid; that is grabbed too. The program runs
// on a throw-away profile.
#include "PellixGuiApp.h"
#include "../common/WPrivateProfile.h"
#include "QtAbstractPropertyBrowser.h"
#include "WAccessibilityManager.h"
#include "WCommandBox.h"
#include "WEnvironmentFiles.h"
#include "WSendGraphicToParagraphCommand.h"
#include "WSubdocument.h"
#include "WUserGraphic.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WGridViewerWidget.h"
#include "WStage.h"
#include "WStageFrame.h"
#include "WTray.h"
#include "WTrayButton.h"
#include "WTrayStackContextMenu.h"
#include "WUserEventManager.h"

#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
int s_failures = 0;

void settle(int ms = 300)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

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

void shootEnvironment(const QString& out)
{
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::DesignMode);
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(WUserEventManager::ArrowMode);
    QWidget window;
    window.resize(1400, 800);
    auto* layout = new QHBoxLayout(&window);
    auto* environment = new WEnvironment(false);
    layout->addWidget(environment, 4);
    window.show();
    environment->setCurrent();
    settle();

    WStage* south = environment->addStageWidget(WBorderLayout::South);
    WStage* west = environment->addStageWidget(WBorderLayout::West);
    settle();
    auto* gridStack = new WDrawableStack(south->stageFrame());
    gridStack->setGeometry(QRect(20, 10, 640, 200));
    south->stageFrame()->addChildContainer(gridStack);
    WGridCell model;
    auto* grid = new WGrid(nullptr, 4, 2, 160, 100, &model);
    grid->setDisplayName(QStringLiteral("Home"));
    gridStack->addDrawable(grid);

    auto* trayStack = new WDrawableStack(west->stageFrame());
    trayStack->setGeometry(QRect(10, 20, 220, 300));
    west->stageFrame()->addChildContainer(trayStack);
    auto* tray = new WTray(nullptr);
    tray->setDisplayName(QStringLiteral("Tools"));
    tray->setGeometry(QRect(0, 0, 220, 300));
    trayStack->addDrawable(tray);
    for (int i = 0; i < 3; ++i) {
        auto* button = new WTrayButton(nullptr);
        button->setGeometry(QRect(20, 20 + 90 * i, 180, 70));
        tray->addChildContainer(button);
    }
    // The panel opened now lists the current environment's grid and tray.
    auto* grids = new WGridViewerWidget;
    layout->addWidget(grids, 1);
    settle(1500);
    save(window.grab(), out, QStringLiteral("environment-designing.png"));

    WTrayStackContextMenu menu(west, trayStack);
    menu.popup(west->mapToGlobal(QPoint(120, 120)));
    settle();
    QPixmap both = window.grab();
    QPainter painter(&both);
    painter.drawPixmap(west->mapTo(&window, QPoint(120, 120)), menu.grab());
    painter.end();
    menu.close();
    save(both, out, QStringLiteral("environment-tray-menu.png"));

    // In use: a cell with a picture sends it into the text at the cursor.
    PellixGuiApp::app().setApplicationMode(PellixGuiApp::UseMode);
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setInteractMode(WUserEventManager::TextMode);
    QImage sun(120, 120, QImage::Format_ARGB32);
    sun.fill(Qt::transparent);
    {
        QPainter p(&sun);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 190, 20));
        p.setPen(QPen(QColor(200, 120, 0), 6));
        p.drawEllipse(QRect(15, 15, 90, 90));
    }
    const QString sunFile = QDir(QDir::tempPath()).filePath(QStringLiteral("envshots-sun.png"));
    sun.save(sunFile);
    auto* cell = qobject_cast<WGridCell*>(grid->cellAt(0, 0));
    if (cell) {
        auto* picture = new WUserGraphic;
        picture->setFilename(sunFile);
        picture->setGeometry(QRect(40, 10, 80, 80));
        cell->setCellGraphic(picture);
        auto* send = new nsUserCommand::WSendGraphicToParagraphCommand(cell->commandBox());
        cell->commandBox()->addCommand(send);
        delete send->createPropertyBrowser(nullptr);
        if (WSubdocument* body = WEnvironmentFiles::ensureTextBody(environment)) {
            body->placeCursor(0, 0);
            body->processStringInput(QStringLiteral("The sun came out today."));
        }
        send->trigger();
    }
    // Switch scanning begins on the grid the stage shows; its scanner is
    // built again now that a cell has an action.
    grid->createSwitchScanner();
    if (WAccessibilityManager* access = WAccessibilityManager::mgr())
        access->setAccessibilityMode(WAccessibilityManager::SwitchUser);
    settle(1500);
    save(window.grab(), out, QStringLiteral("environment-in-use.png"));
    if (WAccessibilityManager* access = WAccessibilityManager::mgr())
        access->setAccessibilityMode(WAccessibilityManager::MouseUser);
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/envshots-XXXXXX"));
    usePrivateProfile(home);
    PellixGuiApp& app = PellixGuiApp::initialise(argc, argv, QStringLiteral("Quillpage"),
                                                 parlancore::LocalSymboliser, parlancore::NoServices,
                                                 parlancore::NoBridgeThread);
    const QString out = app.arguments().size() > 1 ? app.arguments().at(1) : QDir::tempPath();
    QDir().mkpath(out);
    shootEnvironment(out);
    PellixGuiApp::destroy();
    return s_failures == 0 ? 0 : 1;
}
