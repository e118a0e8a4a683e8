/*
 * Creates the program's single application object, runs start-up in its constructor and tears it
 * down on request. One file-scope pointer holds the instance: initialise() fills it, app() reads
 * it and destroy() clears it. Start-up goes from localisation through sockets and the command line
 * to the splash picture, then hands over to the manager. Later progress messages reach the splash
 * through a signal that is connected once the picture is up.
 */
#include "HoardlineApp.h"

#include "WCommandLineProcessor.h"
#include "WDirectoryProvider.h"
#include "WHoardlineManager.h"
#include "WSocketInitialiser.h"
#include "WXmlSettings.h"

#include <QFileInfo>
#include <QPainter>
#include <QSplashScreen>

namespace {
HoardlineApp* hoardlineApp = nullptr;
}

HoardlineApp& HoardlineApp::initialise(int& argc, char** argv, const QString& moduleName, int symboliserType,
                                       int services, int flags)
{
    // The arguments count on the first call; while the object exists, later calls return it and
    // ignore what they are given. Qt keeps referring to argc and argv, so both must outlive the
    // object.
    if (!hoardlineApp)
        hoardlineApp = new HoardlineApp(argc, argv, moduleName, symboliserType, services, flags);
    return *hoardlineApp;
}

HoardlineApp* HoardlineApp::app()
{
    return hoardlineApp;
}

void HoardlineApp::destroy()
{
    // The pointer is cleared after the delete, so app() still returns the object while its
    // destructor runs. A second call deletes null, which does nothing.
    delete hoardlineApp;
    hoardlineApp = nullptr;
}

HoardlineApp::HoardlineApp(int& argc, char** argv, const QString& moduleName, int symboliserType, int services,
                           int flags)
    : parlancore(argc, argv, moduleName, symboliserType, services, flags)
{
    const QString localeFolder = directoryProvider() ? directoryProvider()->path(WDir::ProgramLocale) : QString();
    initializeLocalization(this, localeFolder + moduleName,
                           hasSettings() ? settings().readValue(QStringLiteral("/system/interfacelocale")) : QString());
    auto* sockets = new WSocketInitialiser(this);
    sockets->start(QThread::InheritPriority);
    // Must exist before createSplash(), which asks hasCommand() whether to draw the developer
    // banner.
    m_commandLine = new WCommandLineProcessor(argc, argv);
    createSplash();
    WHoardlineManager* manager = WHoardlineManager::mgr();
    manager->setModuleName(applicationName());
    manager->setApplication(this);
    manager->initialise();
    setKeyboardInputInterval(25);
}

HoardlineApp::~HoardlineApp()
{
    delete m_splash;
    WHoardlineManager::destroy();
    delete m_commandLine;
}

QSplashScreen* HoardlineApp::splash() const
{
    return m_splash.data();
}

// The raw argument test is an exact, case-sensitive match and skips the first argument, the
// program's own path.
bool HoardlineApp::hasCommand(const QString& command) const
{
    // "listkeeper dev" as well as "listkeeper -dev".
    return (m_commandLine && m_commandLine->HasCommand(command) >= 0) || arguments().mid(1).contains(command);
}

void HoardlineApp::createSplash()
{
    const QString localeFolder = directoryProvider() ? directoryProvider()->path(WDir::ProgramLocale) : QString();
    QString path = localeFolder + moduleName() + QStringLiteral("_splash_") + currentLocaleDialect() + QStringLiteral(".png");
    // Picture choice falls back in steps: the current dialect, UK English, the basic splash, then
    // a plain card.
    if (!QFileInfo::exists(path))
        path = localeFolder + moduleName() + QStringLiteral("_splash_English_UK.png");
    QPixmap picture(path);
    if (picture.isNull() && directoryProvider())
        picture.load(directoryProvider()->path(WDir::ProgramIcons) + QStringLiteral("basic_splash.jpg"));
    if (picture.isNull()) {
        // A plain card, so that start-up still shows its steps.
        picture = QPixmap(480, 280);
        picture.fill(QColor(40, 70, 120));
    }
    {
        // The inner block ends the painter before the pixmap is handed to the splash screen.
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(5, 16), tr("Release version") + QLatin1Char(' ') + baseVersion() + QLatin1Char('.') + buildId());
        if (hasCommand(QStringLiteral("dev"))) {
            painter.save();
            QFont font = painter.font();
            font.setPointSize(20);
            font.setWeight(QFont::Black);
            painter.setFont(font);
            painter.setPen(QColor("green"));
            const QString banner = QStringLiteral("--- DEVELOPER MODE ---");
            const QRect bounds = painter.fontMetrics().boundingRect(banner);
            painter.drawText((picture.width() - bounds.width()) / 2, (picture.height() - bounds.height()) / 2, banner);
            painter.restore();
        }
    }
    m_splash = new QSplashScreen(picture, Qt::WindowStaysOnTopHint);
    // A splash screen hides itself when clicked; disabled, it gets no mouse presses and stays up.
    m_splash->setEnabled(false);
    // Closing deletes the widget and the QPointer turns null, which is why showMessage() tests it
    // first.
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    m_splash->show();
    connect(this, &parlancore::splashMessage, this, &HoardlineApp::showMessage);
}

void HoardlineApp::showMessage(const QString& text)
{
    if (m_splash)
        m_splash->showMessage(text, Qt::AlignLeft | Qt::AlignBottom, Qt::white);
}

#include "moc_HoardlineApp.cpp"
