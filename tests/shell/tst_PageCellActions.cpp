/*
 * Runs the page-turning cell commands, and the print command, against an environment window built
 * anew for each data row. init() makes that environment the current one, pageAction() turns a
 * character from the row into a command, and trigger() runs it while a signal spy counts how often
 * it finishes. Results are read back from the desktop, which is reached through the environment,
 * so desktop() works only as long as the environment lives.
 */
#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "WCellActionTarget.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WEnvironment.h"
#include "WPrintCommand.h"
#include "WSendPageEndCommand.h"
#include "WSendPageNextCommand.h"
#include "WSendPagePrevCommand.h"
#include "WSendPageStartCommand.h"
#include "WUserEventManager.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {
std::unique_ptr<nsUserCommand::WDrawableUserCommand> pageAction(QChar name)
{
    // toLatin1() gives 0 for a character outside Latin-1, so such a character, like any unlisted
    // one, ends in the default and yields null.
    switch (name.toLatin1()) {
    case '>':
        return std::make_unique<nsUserCommand::WSendPageNextCommand>();
    case '<':
        return std::make_unique<nsUserCommand::WSendPagePrevCommand>();
    case '[':
        return std::make_unique<nsUserCommand::WSendPageStartCommand>();
    case ']':
        return std::make_unique<nsUserCommand::WSendPageEndCommand>();
    default:
        return nullptr;
    }
}
} // namespace

// The page cell actions on the current environment's document: in the
// print layout they turn its pages one at a time and stop at either end;
// without an environment they do nothing and still finish.
class tst_PageCellActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEnvironment> m_environment;
    // Dereferences both the environment and its document widget unchecked: call it only after
    // init() has checked them and before m_environment is reset.
    WDesktop* desktop() const { return m_environment->documentWidget()->desktop(); }

private slots:
    void init()
    {
        if (!PellixGuiApp::exists() || !WUserEventManager::mgr() || !WCellActionTarget::current())
            QSKIP("Needs the GUI application object with its managers and cell-action target.");
        m_environment = std::make_unique<WEnvironment>(false);
        m_environment->resize(1000, 700);
        m_environment->show();
        m_environment->setCurrent();
        QVERIFY(m_environment->documentWidget() && desktop());
        // Lets the events queued by showing the window be handled before a test changes pages.
        QCoreApplication::processEvents();
    }
    void cleanup() { m_environment.reset(); }

    void pagesTurn_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("first");
        // One character per press: > next, < previous, [ first, ] last.
        QTest::addColumn<QString>("presses");
        // The first page shown after each press.
        QTest::addColumn<QString>("shown");
        QTest::newRow("next") << 4 << 0 << ">" << "1";
        // Pages count from 0, so with four pages the last is 3: from 1 the presses show 2, then 3,
        // then 3 again, giving "233".
        QTest::newRow("next to the end and past it") << 4 << 1 << ">>>" << "233";
        QTest::newRow("previous") << 4 << 2 << "<" << "1";
        QTest::newRow("previous at the start") << 4 << 0 << "<" << "0";
        QTest::newRow("last, then first") << 4 << 1 << "][" << "30";
        QTest::newRow("one page") << 1 << 0 << "><][" << "0000";
    }
    void pagesTurn()
    {
        QFETCH(int, pages);
        QFETCH(int, first);
        QFETCH(QString, presses);
        QFETCH(QString, shown);
        desktop()->setViewMode(WDesktop::PrintLayout);
        // Pages are only ever added here, so the comparison below also fails if the document
        // starts with more pages than the row wants.
        if (desktop()->pageCount() < pages)
            desktop()->addPages(pages - desktop()->pageCount());
        QCOMPARE(desktop()->pageCount(), pages);
        desktop()->setFirstPage(first);
        QString seen;
        for (QChar press : presses) {
            auto action = pageAction(press);
            // The spy is connected before trigger(), because a command that finishes inside the
            // call would otherwise emit unheard.
            QSignalSpy finished(action.get(), &nsUserCommand::WDrawableUserCommand::executionFinished);
            action->trigger();
            QCOMPARE(finished.count(), 1);
            // Appending plain numbers stays unambiguous because the rows use at most four pages,
            // so every page index is one digit.
            seen += QString::number(desktop()->firstPage());
        }
        QCOMPARE(seen, shown);
    }

    // Pages and printing need a current environment; without one every
    // action finishes at once, changing nothing.
    void nothingWithoutAnEnvironment_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("next") << ">";
        QTest::newRow("previous") << "<";
        QTest::newRow("first") << "[";
        QTest::newRow("last") << "]";
        QTest::newRow("print") << "p";
    }
    void nothingWithoutAnEnvironment()
    {
        QFETCH(QString, action);
        desktop()->setViewMode(WDesktop::PrintLayout);
        desktop()->addPages(2);
        // Page 1 leaves a page before it to turn back to, so "previous" would have somewhere to go
        // if the environment were still there.
        desktop()->setFirstPage(1);
        // From here on desktop() must not be called. The second reset in cleanup() does nothing on
        // an empty pointer.
        m_environment.reset();
        QVERIFY(!WEnvironment::current());
        // "p" is not known to pageAction(), which would return null for it, so the print command
        // is made here.
        std::unique_ptr<nsUserCommand::WDrawableUserCommand> command =
            action == QLatin1String("p") ? std::make_unique<nsUserCommand::WPrintCommand>() : pageAction(action.at(0));
        QSignalSpy finished(command.get(), &nsUserCommand::WDrawableUserCommand::executionFinished);
        // The target is asked for NextPage in all four page rows, whichever command the row names;
        // its refusal is separate from the spied command, which runs afterwards.
        QVERIFY(!WCellActionTarget::current()->perform(action == QLatin1String("p") ? WCellActionTarget::PrintDirect
                                                                                     : WCellActionTarget::NextPage));
        command->trigger();
        QCOMPARE(finished.count(), 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
PARLANCE_TEST(tst_PageCellActions)
#include "tst_PageCellActions.moc"
