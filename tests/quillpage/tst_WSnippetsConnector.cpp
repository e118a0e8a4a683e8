/*
 * Checks that an action found in the snippets group, when triggered, runs the matching slot of the
 * main window, and that an action absent from the group's definition is reported as null.
 */
#include "WTestRegistry.h"

#include "WFunctionalGroup.h"
#include "WSnippetsConnector.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>

namespace {
// The macro is a string literal joined to "/ui" by the compiler, so the definition is read from
// the source folder wherever the test runs.
const QString snippetsUiFolder = QStringLiteral(PARLANCE_TEST_SOURCE_DIR "/ui");

class SnippetsWindow : public QMainWindow
{
    Q_OBJECT
public:
    // Each slot has its own counter, so an action bound to the wrong slot shows up as well as one
    // bound to none.
    int exports = 0;
    int options = 0;
public slots:
    void doExport() { ++exports; }
    void showExportOptions() { ++options; }
};
} // namespace

// The snippets group binds its actions to the main window; an action the
// interface does not offer is simply left out.
class tst_WSnippetsConnector : public QObject
{
    Q_OBJECT
private slots:
    void exportActionReachesTheWindow()
    {
        SnippetsWindow window;
        // The window is passed in as the target, so it is declared first and outlives the group.
        WFunctionalGroup group(QStringLiteral("snippets"), new nsConnectors::WSnippetsConnector, &window,
                               snippetsUiFolder);
        QAction* exportAction = group.findAction(QStringLiteral("export"));
        QVERIFY(exportAction);
        QVERIFY(!group.findAction(QStringLiteral("exportOptions")));
        exportAction->trigger();
        QCOMPARE(window.exports, 1);
        QCOMPARE(window.options, 0);
    }
};

PARLANCE_TEST(tst_WSnippetsConnector)
#include "tst_WSnippetsConnector.moc"
