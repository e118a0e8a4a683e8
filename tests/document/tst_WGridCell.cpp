/*
 * Drives a WGridCell through its public calls and checks how it takes, fits, saves and copies a
 * picture, and how its text, background, scanning and clicks follow its state. Tests that depend
 * on the mode keep a local WModeServices, whose design flag switches between design and use mode.
 * Drops travel as serialised text: a source drawable is written to a string and the cell builds
 * its own picture from it. Tests of saving write one cell and read the result into another.
 * Commands that run leave their names in the static WLogCommand log, which all tests share, so the
 * tests that read it clear it first.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"
#include "WGridFixture.h"

#include "WCommandBox.h"
#include "WDrawableFactory.h"

#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WGridCell.h"
#include "WServiceRegistry.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The cell's children other than its command box.
int contentChildren(const WGridCell& cell)
{
    int n = 0;
    // A QPointer turns null when its object is deleted, so dead entries are passed over. The
    // condition binds before the ?:, so each live child that is not a command box adds 1.
    for (const QPointer<WDrawable>& c : cell.childDrawables())
        n += c && !qobject_cast<WCommandBox*>(c.data()) ? 1 : 0;
    return n;
}

// Writes one drawable in the serialised form that acceptDrop takes. The text is complete on
// return, so the source can be a local of the test.
QString clipOf(WDrawable* d)
{
    QString clip;
    WXmlSerializer::serializeDrawables(clip, {d});
    return clip;
}
} // namespace

// A grid cell's picture: what may be dropped on it and when, how the
// picture is fitted, saved and replaced.
class tst_WGridCell : public QObject
{
    Q_OBJECT
private slots:
    // The two refused classes are tried with design mode on, so that only their type can be the
    // reason; the refused user picture differs from the accepted one only in the mode.
    void dropsAccepted_data()
    {
        QTest::addColumn<bool>("design");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("user picture, design mode") << true << "WUserGraphic" << true;
        QTest::newRow("user picture, use mode") << false << "WUserGraphic" << false;
        QTest::newRow("plain picture, design mode") << true << "WGraphic" << false;
        QTest::newRow("paragraph, design mode") << true << "WParagraph" << false;
    }
    void dropsAccepted()
    {
        QFETCH(bool, design);
        QFETCH(QString, type);
        WModeServices services;
        services.design = design;
        WGridCell cell;
        // The clip text is left empty: the answer has to come from the class name and the mode
        // alone.
        QTEST(cell.willAcceptDrop(type, QString()), "accepted");
    }

    void droppedPictureFillsTheCellKeepingItsAspect()
    {
        WDrawingScope scope;
        WModeServices services;
        services.design = true;
        WGridCell cell;
        // No frame round the picture here: it fills the whole cell.
        cell.setBorderWidth(0);
        cell.setLineThickness(0);
        cell.setInternalSpace(0);
        cell.setGeometry(0, 0, 200, 100);
        WUserGraphic source;
        source.setFilename("w50x50 apple");
        // The drop rectangle is empty, yet the picture gets a full-sized place: its geometry comes
        // from the cell, not from where it was dropped.
        cell.acceptDrop(clipOf(&source), QRect());
        QVERIFY(cell.cellGraphic());
        QCOMPARE(cell.cellGraphic()->filename(), QString("w50x50 apple"));
        // 50x50 in 200x100: the width would allow a factor of 4, the height only 2, so the picture
        // becomes 100x100 and is centred with (200 - 100) / 2 = 50 left on either side.
        QCOMPARE(cell.cellGraphic()->geometry(), QRect(50, 0, 100, 100));
        // A second drop replaces the first picture.
        WUserGraphic other;
        other.setFilename("w100x50 pear");
        cell.acceptDrop(clipOf(&other), QRect());
        // One child shows that the first picture has left the cell and is not merely covered by
        // the second.
        QCOMPARE(contentChildren(cell), 1);
        // 100x50 has the cell's own proportions, so a factor of 2 fills it with no margin.
        QCOMPARE(cell.cellGraphic()->geometry(), QRect(0, 0, 200, 100));
    }

    void nothingIsTakenInUseMode()
    {
        // The design flag is left as constructed, which is use mode; the same drop is taken when
        // it is on.
        WModeServices services;
        WGridCell cell;
        cell.setGeometry(0, 0, 100, 100);
        WUserGraphic source;
        source.setFilename("w50x50 apple");
        cell.acceptDrop(clipOf(&source), QRect());
        QVERIFY(!cell.cellGraphic());
        QCOMPARE(contentChildren(cell), 0);
    }

    void otherClassesInTheDropAreNotMade()
    {
        WModeServices services;
        services.design = true;
        WGridCell cell;
        WGraphic plain;
        WUserGraphic user;
        user.setFilename("w10x10 u");
        QString clip;
        // The plain picture is written first, so the cell must pass over it and still find the
        // user picture behind it.
        WXmlSerializer::serializeDrawables(clip, {&plain, &user});
        cell.acceptDrop(clip, QRect());
        QCOMPARE(contentChildren(cell), 1);
        QVERIFY(cell.cellGraphic());
    }

    void pictureIsSavedWithTheCell()
    {
        WGridCell cell;
        cell.setGeometry(0, 0, 80, 40);
        auto* g = new WUserGraphic;
        g->setFilename("w20x20 saved");
        g->setSymbolGraphic(true);
        // The picture is handed to the cell here; the test does not delete it.
        cell.setCellGraphic(g);
        WXmlSerializer out;
        cell.serialize(out);
        WXmlSerializer in(out.toString());
        // deserialize reads from the current node, so the reader has to be moved onto the saved
        // cell first.
        in.setCurrentNode(in.firstChildDrawableNode());
        WGridCell back;
        QVERIFY(back.deserialize(in));
        QVERIFY(back.cellGraphic());
        QCOMPARE(back.cellGraphic()->filename(), QString("w20x20 saved"));
        QVERIFY(back.cellGraphic()->isSymbolGraphic());
    }
    void pictureInsideTheFrame()
    {
        WDrawingScope scope;
        WGridCell cell;
        cell.setBorderWidth(3);
        cell.setInternalSpace(2);
        cell.setLineThickness(4);
        cell.setGeometry(0, 0, 120, 120);
        auto* g = new WUserGraphic;
        g->setFilename("w200x100 wide");
        cell.setCellGraphic(g);
        QCOMPARE(g->geometry(), QRect(9, 34, 102, 51));
        QVERIFY(g->visible());
        QVERIFY(!g->selectable());
        // Setting it again changes nothing; null shows the text again.
        cell.setCellGraphic(g);
        // Passing the picture already held must not go through replacement, which would discard
        // the very picture being set.
        QCOMPARE(cell.cellGraphic(), g);
    }

    void pictureHidesTheText()
    {
        WFakeTextEngine engine;
        // The last argument gives the cell a text, which a default-constructed one lacks. The
        // engine is declared before the cell so that it is destroyed after it.
        WGridCell cell(QRect(0, 0, 100, 100), nullptr, true);
        auto* text = qobject_cast<WFakeSubdocument*>(cell.subdocument());
        QVERIFY(!text->allowWrapables());
        text->text = "dog";
        cell.setCellGraphic(new WUserGraphic);
        QVERIFY(!text->visible());
        // Setting a picture does more than hide the text: it also resets it, exactly once.
        QCOMPARE(text->resetCount, 1);
        cell.clearCellGraphic();
        QVERIFY(text->visible());
        QVERIFY(!cell.cellGraphic());
    }

    // commands: g a go-to command, o another; linked: the linked colour's alpha.
    void paintedBackground_data()
    {
        QTest::addColumn<QString>("commands");
        QTest::addColumn<int>("linkedAlpha");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QColor>("expected");
        const QColor bg(200, 200, 200);
        const QColor linked(0, 255, 127);
        QTest::newRow("no go-to command") << "o" << 255 << false << bg;
        QTest::newRow("go-to command") << "g" << 255 << false << linked;
        // The linked colour needs both a go-to command and a visible colour; with alpha 0 the
        // ordinary background stays.
        QTest::newRow("go-to command, invisible linked colour") << "g" << 0 << false << bg;
        QTest::newRow("selected") << "" << 255 << true << bg.darker(200);
        // The go-to command counts although it is not the first. Selection darkens whichever
        // colour was chosen: darker(200) halves the brightness, so the plain 200 grey becomes 100.
        QTest::newRow("selected with go-to") << "og" << 255 << true << linked.darker(200);
    }
    void paintedBackground()
    {
        QFETCH(QString, commands);
        QFETCH(int, linkedAlpha);
        WGridCell cell;
        cell.setBgColor(QColor(200, 200, 200));
        cell.setLinkedBgColor(QColor(0, 255, 127, linkedAlpha));
        // Each letter becomes one command, so an empty string leaves the command box empty.
        for (QChar t : commands)
            cell.commandBox()->addCommand(new WLogCommand(QString(t), false,
                                                          t == 'g' ? WLogCommand::GotoSpecial : WLogCommand::NotSpecial));
        QFETCH(bool, highlighted);
        cell.setHighlighted(highlighted);
        QTEST(cell.backgroundColorForPainting(), "expected");
    }

    void scannable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("gotoCommand");
        QTest::addColumn<bool>("scannable");
        QTest::newRow("text") << "cat" << 2 << "" << false << true;
        QTest::newRow("nothing") << "" << 2 << "" << false << false;
        QTest::newRow("only a sound") << "" << 8 << "bark.wav" << false << true;
        // A speech mode without words gives nothing to scan; the next row differs only in having
        // some.
        QTest::newRow("empty custom speech") << "" << 4 << "" << false << false;
        QTest::newRow("custom speech") << "" << 4 << "hello" << false << true;
        QTest::newRow("a link") << "" << 2 << "" << true << true;
    }
    void scannable()
    {
        QFETCH(int, mode);
        QFETCH(QString, field);
        WFakeTextEngine engine;
        WGridCell cell(QRect(0, 0, 100, 100), nullptr, true);
        QFETCH(QString, text);
        qobject_cast<WFakeSubdocument*>(cell.subdocument())->text = text;
        WAuditoryScanInfo info;
        info.setAuditoryMode(mode);
        // Only an existing sound file is taken.
        QTemporaryDir sounds;
        if (mode == WAuditoryScanInfo::AuditorySoundFile) {
            QFile file(sounds.filePath(field));
            // Opening for writing creates the file, and an empty one is enough. The temporary
            // folder is removed with its object at the end of the test, after the check.
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            info.setSoundFile(file.fileName());
        } else {
            info.setCustomSpeechText(field);
        }
        cell.setAuditoryData(info);
        QFETCH(bool, gotoCommand);
        if (gotoCommand)
            cell.commandBox()->addCommand(new WLogCommand("go", false, WLogCommand::GotoSpecial));
        QTEST(cell.isScannable(), "scannable");
    }

    void clicksRunTheActionsInUseMode()
    {
        WModeServices services;
        WLogCommand::log().clear();
        WGridCell cell;
        // A cell without actions still takes the click.
        QVERIFY(cell.clicked(QPoint(5, 5), Qt::LeftButton, {}));
        cell.commandBox()->addCommand(new WLogCommand("say", false));
        QVERIFY(cell.clicked(QPoint(5, 5), Qt::LeftButton, {}));
        QCOMPARE(WLogCommand::log(), QStringList({"say"}));
        // A right click plays nothing without a scanner, but is taken.
        QVERIFY(cell.clicked(QPoint(5, 5), Qt::RightButton, {}));
        QCOMPARE(WLogCommand::log().size(), 1);
        // In design mode the click belongs to the selection.
        services.design = true;
        QVERIFY(!cell.clicked(QPoint(5, 5), Qt::LeftButton, {}));
        QCOMPARE(WLogCommand::log().size(), 1);
    }

    void doubleClickInDesignModeFollowsTheLink()
    {
        WModeServices services;
        WLogCommand::log().clear();
        WGridCell cell;
        auto* link = new WLogCommand("link", false, WLogCommand::GotoSpecial);
        cell.commandBox()->addCommand(link);
        // Both double clicks return false, so only the log tells whether the link ran: not in use
        // mode, once in design mode.
        QVERIFY(!cell.doubleClicked(QPoint(), Qt::LeftButton, {}));
        QVERIFY(WLogCommand::log().isEmpty());
        services.design = true;
        QVERIFY(!cell.doubleClicked(QPoint(), Qt::LeftButton, {}));
        QCOMPARE(WLogCommand::log(), QStringList({"link"}));
    }

    void scanSettingsAreSaved()
    {
        auto cell = std::make_unique<WGridCell>();
        cell->setLinkedBgColor(QColor(1, 2, 3));
        cell->setActionAfterSelect(WGridCell::StayOnCell);
        WAuditoryScanInfo info;
        info.setAuditoryMode(WAuditoryScanInfo::AuditoryCustomText);
        info.setCustomSpeechText("hello there");
        cell->setAuditoryData(info);
        const QString first = WGridTestXml::save(*cell);
        QVERIFY(first.contains("AuditoryData"));
        // The first cell is destroyed before loading, so the loaded one can depend on nothing but
        // the text.
        cell.reset();
        bool ok = false;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(first, &ok));
        QVERIFY(ok);
        auto* loaded = qobject_cast<WGridCell*>(back.get());
        QCOMPARE(loaded->linkedBgColor(), QColor(1, 2, 3));
        QCOMPARE(loaded->getActionAfterSelect(), WGridCell::StayOnCell);
        QCOMPARE(loaded->auditoryScanInfo().auditoryField(), QString("hello there"));
        // Saving again must give the same text, which also catches saved values that have no check
        // of their own here.
        QCOMPARE(WGridTestXml::save(*loaded), first);
    }

    void damagedSavedForms_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("action");
        // Without its action the load reports failure, but a cell still comes back, with action 1
        // instead of the StayOnCell that was saved. A missing picture, in the next row, does not
        // fail the load, and the saved action, 2, survives.
        QTest::newRow("no action after select") << "switchOnSelectAction>" << "somethingElse>" << false << 1;
        QTest::newRow("a picture promised but absent") << "type=\"WUserGraphic\"" << "type=\"WNothing\"" << true
                                                      << 2;
    }
    void damagedSavedForms()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        WGridCell cell;
        cell.setActionAfterSelect(WGridCell::StayOnCell);
        auto* g = new WUserGraphic;
        g->setFilename("w20x20 gone");
        cell.setCellGraphic(g);
        QString xml = WGridTestXml::save(cell);
        // Every occurrence is replaced. As the element name is matched up to its ">", the opening
        // and closing tags change together and the XML stays well formed.
        xml.replace(from, to);
        bool ok = false;
        std::unique_ptr<WDrawable> back(WGridTestXml::load(xml, &ok));
        QVERIFY(back);
        QTEST(ok, "loaded");
        auto* loaded = qobject_cast<WGridCell*>(back.get());
        QTEST(int(loaded->getActionAfterSelect()), "action");
        if (from.contains("WUserGraphic"))
            QVERIFY(!loaded->cellGraphic());
    }

    void copyCarriesPictureAndScanSettings()
    {
        WGridCell cell;
        cell.setGeometry(0, 0, 50, 50);
        cell.setActionAfterSelect(WGridCell::MoveToEnd);
        cell.setCellGraphic(new WUserGraphic);
        cell.commandBox()->addCommand(new WLogCommand("a", false));
        WGridCell copy;
        copy.assignFrom(&cell);
        QVERIFY(copy.cellGraphic());
        // The copy needs a picture of its own: a shared one would be deleted with whichever cell
        // goes first.
        QVERIFY(copy.cellGraphic() != cell.cellGraphic());
        QCOMPARE(copy.cellGraphic()->parent(), &copy);
        QCOMPARE(copy.getActionAfterSelect(), WGridCell::MoveToEnd);
        QCOMPARE(copy.commandBox()->countCommands(), 1);
        QVERIFY(copy.commandBox() != cell.commandBox());
    }

    void defaultCommandsAddASendCommandOnce()
    {
        WFakeTextEngine engine;
        // The program's send command when it is linked in, else a stand-in.
        const QString send = "nsUserCommand::WSendCellContentsCommand";
        // Asked before registering, so that a send command the program already has is neither
        // replaced nor unregistered afterwards.
        const bool standIn = !WDrawableFactory::instance().isRegistered(send);
        if (standIn)
            WDrawableFactory::instance().registerDrawable(send, [](QObject* p) -> WDrawable* {
                return new WLogCommand("send", false, WLogCommand::SendSpecial, p);
            });
        WGridCell cell(QRect(0, 0, 50, 50), nullptr, true);
        cell.addDefaultCommands();
        cell.addDefaultCommands();
        // Taken back before the checks, because a failing QCOMPARE returns at once and would leave
        // the registration behind for later tests.
        if (standIn)
            WDrawableFactory::instance().unregisterDrawable(send);
        // Two calls leave one command: the second finds the send command already there.
        QCOMPARE(cell.commandBox()->countCommands(), 1);
        QVERIFY(cell.commandBox()->sendCommand());
        // Without text nothing is added.
        WGridCell bare;
        bare.addDefaultCommands();
        QCOMPARE(bare.commandBox()->countCommands(), 0);
    }
};

// The class has Q_OBJECT inside a .cpp file, so its moc output has to be included after it.
PARLANCE_TEST(tst_WGridCell)
#include "tst_WGridCell.moc"
