/*
 * Runs command boxes filled with logging commands and compares the names in the log with the
 * expected order. The log is one static list shared by the cases, so it is emptied before each.
 * fill() turns a string such as "aBc" into commands, execute() starts them, and command() fetches
 * one by list index so that a case can finish, delete or inspect it. No case enters the event loop
 * itself, so the effects checked must come about within the calls made. Other cases send a box
 * through its saved text or through assignFrom() and look at what arrives.
 */
#include "WTestRegistry.h"
#include "WGridFixture.h"

#include "WActiveDrawable.h"
#include "WCommandBox.h"
#include "WFrame.h"
#include "WXmlSerializer.h"

#include <QSignalSpy>
#include <QTest>

using nsUserCommand::WDrawableUserCommand;

namespace {
// "a" a synchronous command, "A" an asynchronous one (finished by the test).
void fill(WCommandBox& box, const QString& spec)
{
    // The case of the letter becomes the second constructor argument and the name is always lower
    // case: "aBc" gives a, b and c, with b asynchronous.
    for (QChar c : spec)
        box.addCommand(new WLogCommand(c.toLower(), c.isUpper()));
}

// An index outside the list yields a default entry and so null, and so does a command of another
// class. The callers use the result unchecked, so they must name an index that holds a
// WLogCommand.
WLogCommand* command(WCommandBox& box, int i)
{
    return qobject_cast<WLogCommand*>(box.listCommands().value(i).data());
}
} // namespace

// The command box: the order in which a cell's actions run, waiting for
// each to finish, its special commands, and its saved form.
class tst_WCommandBox : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so names logged
    // by one row cannot show up in the next.
    void init() { WLogCommand::log().clear(); }

    // commands: lower case synchronous, upper case asynchronous. finish:
    // the asynchronous commands (by list index) the test finishes, in order.
    void runOrder_data()
    {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<QList<int>>("finish");
        QTest::addColumn<QString>("ran");
        QTest::addColumn<bool>("finished");
        QTest::newRow("empty box finishes at once") << "" << QList<int>{} << "" << true;
        QTest::newRow("synchronous ones run in order") << "abc" << QList<int>{} << "abc" << true;
        QTest::newRow("an asynchronous one holds the rest") << "aBc" << QList<int>{} << "ab" << false;
        QTest::newRow("and lets them go when it finishes") << "aBc" << QList<int>{1} << "abc" << true;
        QTest::newRow("two asynchronous in a row") << "ABc" << QList<int>{0, 1} << "abc" << true;
        // The first finish of a starts b. The second comes while b is the one awaited, so c must
        // stay held and the log ends at "ab".
        QTest::newRow("a late finish of an earlier one changes nothing") << "ABc" << QList<int>{0, 0} << "ab"
                                                                          << false;
        QTest::newRow("a finish of one not yet run changes nothing") << "ABc" << QList<int>{1} << "a" << false;
    }
    void runOrder()
    {
        QFETCH(QString, commands);
        QFETCH(QList<int>, finish);
        // Declared before the box, so it is destroyed after it and is there for the whole run.
        WModeServices services;
        WCommandBox box;
        fill(box, commands);
        QSignalSpy done(&box, &WCommandBox::commandBoxExecutionFinished);
        // For the empty box the finished signal has to be sent within this call, as the loop below
        // then has nothing to finish.
        box.execute();
        for (int i : finish)
            command(box, i)->finish();
        QTEST(WLogCommand::log().join(QString()), "ran");
        QTEST(done.count() == 1, "finished");
        // The comparison above is also false for two signals, so a row that expects false would
        // accept them. This line rules that out.
        QVERIFY(done.count() <= 1);
    }

    void aCommandThatNeverFinishesDoesNotHoldTheNextRun()
    {
        WModeServices services;
        WCommandBox box;
        fill(box, "Ab");
        QSignalSpy done(&box, &WCommandBox::commandBoxExecutionFinished);
        box.execute();
        QVERIFY(box.isRunning());
        // The cell is chosen again: a new run starts from the first command.
        box.execute();
        // The second run calls a again although its first call has not finished, hence the name
        // twice.
        QCOMPARE(WLogCommand::log(), QStringList({"a", "a"}));
        // The late end of the first run's command moves only the new run on.
        command(box, 0)->finish();
        QCOMPARE(WLogCommand::log(), QStringList({"a", "a", "b"}));
        // Two runs were started but one end is reported: the run that was replaced never announces
        // its own.
        QCOMPARE(done.count(), 1);
        QVERIFY(!box.isRunning());
    }

    void aCommandDeletedWhileItRunsLetsTheRestGo()
    {
        WModeServices services;
        WCommandBox box;
        fill(box, "aBc");
        QSignalSpy done(&box, &WCommandBox::commandBoxExecutionFinished);
        box.execute();
        // b is running and holds c back. Its deletion has to count as its end, or c would never
        // run and the box would never report that it is done.
        delete command(box, 1);
        QCOMPARE(WLogCommand::log().join(QString()), QString("abc"));
        QCOMPARE(done.count(), 1);
        QCOMPARE(box.countCommands(), 2);
    }

    void aCommandAddedDuringARunWaitsForTheNextRun()
    {
        WModeServices services;
        WCommandBox box;
        fill(box, "Ab");
        box.execute();
        // Inserting at 0 moves a to index 1 and b to index 2, so the next line finishes a. A run
        // that merely counted positions in the live list would step from 0 to 1 and start a once
        // more.
        box.addCommand(new WLogCommand("z", false), 0);
        command(box, 1)->finish();
        QCOMPARE(WLogCommand::log().join(QString()), QString("ab"));
    }

    void designModeRunsOnlyLinks()
    {
        WModeServices services;
        services.design = true;
        WCommandBox box;
        fill(box, "a");
        auto* link = new nsGridTest::WLinkCommand;
        link->name = "link";
        box.addCommand(link);
        QSignalSpy done(&box, &WCommandBox::commandBoxExecutionFinished);
        box.execute();
        QCOMPARE(WLogCommand::log(), QStringList({"link"}));
        // No end is reported for this run, although a box with nothing to run does report one
        // outside design mode (first row of runOrder).
        QCOMPARE(done.count(), 0);
    }

    // Types: s send, g go-to, o other.
    void specialCommands_data()
    {
        // In both index columns -1 means that no such command exists, which the test turns into a
        // null pointer.
        QTest::addColumn<QString>("types");
        QTest::addColumn<int>("gotoIndex");
        QTest::addColumn<int>("sendIndex");
        QTest::addColumn<bool>("others");
        QTest::newRow("only a send command") << "s" << -1 << 0 << false;
        // Only the first go-to command is the box's go-to. The second counts among the others, so
        // the last column is true without any ordinary command.
        QTest::newRow("two go-to commands") << "gg" << 0 << -1 << true;
        QTest::newRow("send and go-to") << "gs" << 0 << 1 << false;
        // The special commands are found wherever they stand: s at 0, g at 2, with the ordinary o
        // between them.
        QTest::newRow("an ordinary one") << "sog" << 2 << 0 << true;
        QTest::newRow("none") << "" << -1 << -1 << false;
    }
    void specialCommands()
    {
        QFETCH(QString, types);
        WCommandBox box;
        for (QChar t : types) {
            const auto type = t == 's' ? WDrawableUserCommand::SendSpecial
                              : t == 'g' ? WDrawableUserCommand::GotoSpecial
                                         : WDrawableUserCommand::NotSpecial;
            box.addCommand(new WLogCommand(QString(t), false, type));
        }
        QFETCH(int, gotoIndex);
        QFETCH(int, sendIndex);
        QCOMPARE(box.gotoCommand(), gotoIndex < 0 ? nullptr : box.listCommands().at(gotoIndex).data());
        QCOMPARE(box.sendCommand(), sendIndex < 0 ? nullptr : box.listCommands().at(sendIndex).data());
        QTEST(box.hasOtherCommands(), "others");
        // Reads the same answer by name through the meta-object. A property that is not declared
        // would give an invalid variant, which reads as false and fails the rows that expect true.
        QTEST(box.property("hasOtherCommands").toBool(), "others");
    }

    void addingPlacesAndOwnsTheCommand()
    {
        WCommandBox box;
        fill(box, "abc");
        QSignalSpy modified(&box, &WCommandBox::commandsModified);
        box.addCommand(new WLogCommand("first", false), 0);
        box.addCommand(new WLogCommand("last", false), -1);
        box.addCommand(nullptr);
        // Three calls, two signals: adding null is no change. The list is now first, a, b, c,
        // last, so -1 appended and index 4 is the last entry.
        QCOMPARE(modified.count(), 2);
        QCOMPARE(command(box, 0)->name, QString("first"));
        QCOMPARE(command(box, 4)->name, QString("last"));
        QCOMPARE(command(box, 0)->parent(), &box);
        // A command's own change reaches the box's owner.
        emit command(box, 2)->dataChanged();
        QCOMPARE(modified.count(), 3);
    }

    void setCommandsDeletesThoseLeftOut()
    {
        WCommandBox box;
        fill(box, "abc");
        QPointer<WDrawableUserCommand> b = box.listCommands().at(1);
        QPointer<WDrawableUserCommand> c = box.listCommands().at(2);
        // The QPointers turn null when their object dies. b must be gone as soon as the call
        // returns; a deferred deletion would still leave it set at the check below.
        box.setCommands({c});
        QVERIFY(!b);
        QVERIFY(c);
        QCOMPARE(box.countCommands(), 1);
    }

    void savedFormRoundTrips()
    {
        auto frame = std::make_unique<WFrame>();
        WCommandBox* box = frame->setActive();
        fill(*box, "aBc");
        box->addCommand(new WLogCommand("g", false, WDrawableUserCommand::GotoSpecial));
        const QString first = WGridTestXml::save(*frame);
        QVERIFY(first.contains("UserCommand"));
        QVERIFY(first.contains("type=\"WLogCommand\""));
        frame.reset();
        // Without the original alive the copy takes the saved identifiers.
        auto back = std::make_unique<WFrame>();
        back->setActive();
        WXmlSerializer in(first);
        // deserialize() reads from the current node, so the reader is first placed on the frame's
        // own node.
        in.setCurrentNode(in.firstChildDrawableNode());
        QVERIFY(back->deserialize(in));
        QCOMPARE(back->commandBox()->countCommands(), 4);
        QCOMPARE(qobject_cast<WLogCommand*>(back->commandBox()->gotoCommand())->name, QString("g"));
        // Comparing the whole text covers order, types and identifiers together, not just the
        // values looked at above.
        QCOMPARE(WGridTestXml::save(*back), first);
    }

    void unknownCommandIsSkippedAndReported()
    {
        WCommandBox box;
        fill(box, "abc");
        QString xml = WGridTestXml::save(box);
        // The middle command becomes one no factory knows.
        const int at = xml.indexOf("type=\"WLogCommand\"", xml.indexOf("index=\"1\""));
        xml.replace(at, int(strlen("type=\"WLogCommand\"")), "type=\"WNoSuchCommand\"");
        bool ok = true;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(xml, &ok));
        auto* loaded = qobject_cast<WCommandBox*>(back.get());
        // A failed load still hands back the box with what could be read; the flag alone tells
        // that something was lost.
        QVERIFY(loaded);
        QVERIFY(!ok);
        QCOMPARE(loaded->countCommands(), 2);
        // The list closes up after the skipped command: c, saved at index 1 + 1 = 2, now stands at
        // 1.
        QCOMPARE(command(*loaded, 1)->name, QString("c"));
    }

    void aGapInTheIndexesEndsLoading()
    {
        WCommandBox box;
        fill(box, "abc");
        QString xml = WGridTestXml::save(box);
        // The saved indexes become 0, 7, 2. Loading asks for 1 next, does not find it and stops,
        // so c is not read although its entry is intact.
        xml.replace("index=\"1\"", "index=\"7\"");
        std::unique_ptr<WDrawable> back(WGridTestXml::load(xml));
        QCOMPARE(qobject_cast<WCommandBox*>(back.get())->countCommands(), 1);
    }

    void copyTakesTheCopiedCommandsInOrder()
    {
        WFrame frame;
        WCommandBox* box = frame.setActive();
        fill(*box, "abc");
        // A list order other than the child order.
        box->setCommands({box->listCommands().at(2), box->listCommands().at(0), box->listCommands().at(1)});
        WFrame copy;
        copy.assignFrom(&frame);
        QVERIFY(copy.commandBox());
        QVERIFY(copy.commandBox() != box);
        QCOMPARE(copy.commandBox()->countCommands(), 3);
        // The list order is c, a, b while the children were created as a, b, c. A copy made in
        // child order would have a here and c at index 2.
        QCOMPARE(command(*copy.commandBox(), 0)->name, QString("c"));
        QCOMPARE(command(*copy.commandBox(), 2)->name, QString("b"));
        QCOMPARE(command(*copy.commandBox(), 0)->parent(), copy.commandBox());
    }

    void activeDrawableRunsItsBox()
    {
        WModeServices services;
        WActiveDrawable d;
        QVERIFY(!d.hasCommands());
        // Without a box there is nothing to run, and this must pass quietly; the log checked below
        // holds only the later trigger's name.
        d.trigger();
        WCommandBox* box = d.setActive();
        fill(*box, "a");
        QVERIFY(d.hasCommands());
        QVERIFY(!d.hasGotoCommand());
        d.trigger();
        QCOMPARE(WLogCommand::log(), QStringList({"a"}));
        // A new box replaces the old one.
        QPointer<WCommandBox> old = box;
        d.setActive();
        QVERIFY(!old);
        // The drawable has a box again, but an empty one, so hasCommands() tells about commands
        // and not about the box.
        QVERIFY(!d.hasCommands());
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
PARLANCE_TEST(tst_WCommandBox)
#include "tst_WCommandBox.moc"
