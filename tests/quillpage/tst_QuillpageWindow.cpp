#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "Quillpage.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {
// The main window with its menu bar builds counted.
class CountingQuillpage : public Quillpage
{
public:
    CountingQuillpage() : Quillpage(nullptr, false) {}
    int menuBarBuilds = 0;
    void rebuildMenuBar(PellixGuiApp::ApplicationMode oldMode, PellixGuiApp::ApplicationMode applicationMode) override
    {
        ++menuBarBuilds;
        Quillpage::rebuildMenuBar(oldMode, applicationMode);
    }
};
} // namespace

// Each run of the main window (the first, and every one after a return to
// the launcher) sets the application mode once and builds the menu bar
// once, for the mode it runs in.
class tst_QuillpageWindow : public QObject
{
    Q_OBJECT
private slots:
    void eachRunSetsTheModeAndBuildsTheMenusOnce()
    {
        CountingQuillpage window;
        PellixGuiApp& app = PellixGuiApp::app();
        QSignalSpy modeChanges(&app, qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                                         &PellixGuiApp::applicationModeChanged));
        const QList<PellixGuiApp::ApplicationMode> runs = {PellixGuiApp::UseMode, PellixGuiApp::UseMode};
        for (int i = 0; i < runs.size(); ++i) {
            window.menuBarBuilds = 0;
            modeChanges.clear();
            window.runQuillpage(runs.at(i), QStringLiteral("user.wi"), QStringLiteral("designer.wi"), nullptr);
            QCOMPARE(modeChanges.size(), 1);
            QCOMPARE(window.menuBarBuilds, 1);
            QVERIFY(window.menuBar());
            QVERIFY(!window.menuBar()->actions().isEmpty());
        }
        window.hide();
    }
};

PARLANCE_TEST(tst_QuillpageWindow)
#include "tst_QuillpageWindow.moc"
