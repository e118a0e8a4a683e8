#pragma once
#include <QRect>
#include <QSize>
#include <QUuid>

#include <memory>

class QMainWindow;
class WCommandBox;
class WDrawable;
class WEnvironment;
class WEnvironmentFiles;
class WMainWindowManager;

// The program's main window under its window manager, with the program's
// environment files provided as start-up provides them: what the tests of
// environment windows share. Set up in a test's init, torn down in its
// cleanup.
class WProgramWindowFixture
{
public:
    WProgramWindowFixture();
    ~WProgramWindowFixture();

    // False, and nothing made, without the GUI application object (the
    // test skips). An empty size leaves the window's own.
    bool setUp(const QSize& size = QSize());
    void tearDown();

    QMainWindow* window() const { return m_window.get(); }
    WMainWindowManager* manager() const { return m_manager.get(); }

    // A new environment (or document) window, made active: normal at the
    // geometry, or maximised when none is given; null on failure.
    WEnvironment* openEnvironment(bool documentOnly, const QRect& geometry = QRect());

    // Where a cell's link leads (its command box's go-to action), or null.
    static QUuid linkTarget(const WDrawable* cell);
    static QUuid linkOf(const WCommandBox* box);

    // With PARLANCE_SCREENSHOT_DIR set, a picture of the window is written
    // there as NAME.png.
    void shoot(const QString& name) const;

private:
    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<WMainWindowManager> m_manager;
    std::unique_ptr<WEnvironmentFiles> m_files;
};
