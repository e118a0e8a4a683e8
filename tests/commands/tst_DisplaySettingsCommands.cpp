/*
 * Pushes two undoable commands, one for a text region's qualifier switches and one for its display
 * settings, and checks the region after push, undo and redo. Each test sets a starting state
 * directly on the region, so that state is no undo step, and then compares the whole state as one
 * short string. The data tables give the command's arguments beside the string expected after it.
 * The last test destroys the region while its commands are still on the stack and watches a second
 * document for stray changes.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdChangeSubDocDisplaySettings.h"
#include "WCmdChangeSubDocQualifierSettings.h"
#include "WSubdocument.h"

#include <QTest>
#include <memory>

// The qualifier and display settings of a whole text region: undo writes
// back each switch as it was, whatever the command was built with, and a
// switch the command leaves alone is never touched.
class tst_DisplaySettingsCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    // One digit per switch, in the command's argument order, so "101010" means plurals, tense and
    // diminutives are on. A new switch must take the same place here, in the setters and in the
    // data rows.
    QString qualifiers() const
    {
        QString out;
        for (bool on : {m_doc->seePlurals(), m_doc->seeErEst(), m_doc->seeTense(), m_doc->seePronouns(),
                        m_doc->seeDims(), m_doc->seeDemos()})
            out += on ? '1' : '0';
        return out;
    }
    // An invalid colour is written as "none" because its name would otherwise read like black, and
    // an unset line colour could not be told from a black one.
    QString display() const
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(m_doc->seeSymbols())
            .arg(m_doc->seeInColor())
            .arg(m_doc->symbolLineColour().isValid() ? m_doc->symbolLineColour().name(QColor::HexArgb)
                                                     : QStringLiteral("none"))
            .arg(m_doc->skinTone());
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
    }
    void cleanup()
    {
        // The commands go first, while the region they were built with still exists in most tests;
        // the services outlive both.
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
    }

    // Arguments in the order plurals, comparatives, tense, pronouns,
    // diminutives, demonstratives; the result in the same order.
    void qualifierSettings_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QString>("after");
        QTest::newRow("all on") << "000000" << QList<int>{1, 1, 1, 1, 1, 1} << "111111";
        // Plurals go from 1 to 0, tense is set to the 1 it already had, and each -1 keeps its 0.
        // The 7 meets a switch that is already on, so the row shows only that 7 does not clear it.
        QTest::newRow("mixed, some left") << "101010" << QList<int>{0, -1, 1, -1, 7, 0} << "001010";
        QTest::newRow("all left alone") << "110011" << QList<int>{-1, -1, -1, -1, -1, -1} << "110011";
        QTest::newRow("set what is set") << "111111" << QList<int>{1, 1, 1, 1, 1, 1} << "111111";
    }
    void qualifierSettings()
    {
        QFETCH(QString, before);
        QFETCH(QList<int>, asked);
        QFETCH(QString, after);
        m_doc->setSeePlurals(before.at(0) == '1');
        m_doc->setSeeErEst(before.at(1) == '1');
        m_doc->setSeeTense(before.at(2) == '1');
        m_doc->setSeePronouns(before.at(3) == '1');
        m_doc->setSeeDims(before.at(4) == '1');
        m_doc->setSeeDemos(before.at(5) == '1');
        auto* command = new nsCmdSubdocument::WCmdChangeSubDocQualifierSettings(
            m_doc.get(), asked.at(0), asked.at(1), asked.at(2), asked.at(3), asked.at(4), asked.at(5));
        // It takes a merge id but never merges.
        QVERIFY(command->id() >= 0);
        m_services->stack.push(command);
        // A neighbour of the same kind that changes nothing: the count of 2 shows it stayed a step
        // of its own, which is why two undos follow. The single redo then replays only the first
        // command.
        m_services->stack.push(new nsCmdSubdocument::WCmdChangeSubDocQualifierSettings(m_doc.get(), -1, -1, -1, -1, -1, -1));
        QCOMPARE(m_services->stack.count(), 2);
        QCOMPARE(qualifiers(), after);
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(qualifiers(), before);
        m_services->stack.redo();
        QCOMPARE(qualifiers(), after);
    }

    // Arguments: show symbols, in colour, line colour switch, skin tone
    // switch, skin tone, line colour.
    void displaySettings_data()
    {
        QTest::addColumn<QList<int>>("asked");
        QTest::addColumn<QColor>("line");
        QTest::addColumn<QString>("after");
        QTest::newRow("everything") << QList<int>{0, 1, 0, 0, 3} << QColor(1, 2, 3) << "0 1 #ff010203 3";
        // Tone 4 and colour 9,9,9 are passed but their switches are -1, so the starting 2 and
        // #ff102030 remain. In the row above, a switch of 0 lets both values through.
        QTest::newRow("colour and tone left alone")
            << QList<int>{-1, 0, -1, -1, 4} << QColor(9, 9, 9) << "1 0 #ff102030 2";
        QTest::newRow("tone only") << QList<int>{-1, -1, -1, 1, 5} << QColor() << "1 1 #ff102030 5";
    }
    void displaySettings()
    {
        QFETCH(QList<int>, asked);
        QFETCH(QColor, line);
        QFETCH(QString, after);
        m_doc->setSeeSymbols(true);
        m_doc->setSeeInColor(true);
        m_doc->setSymbolLineColour(QColor(0x10, 0x20, 0x30));
        m_doc->setSkinTone(2);
        const QString before = display();
        m_services->stack.push(new nsCmdSubdocument::WCmdChangeSubDocDisplaySettings(
            m_doc.get(), asked.at(0), asked.at(1), asked.at(2), asked.at(3), asked.at(4), line));
        QCOMPARE(display(), after);
        m_services->stack.undo();
        QCOMPARE(display(), before);
        m_services->stack.redo();
        QCOMPARE(display(), after);
    }

    // A region that never had a line colour or skin tone gets exactly that
    // back: none.
    void unsetValuesComeBackUnset()
    {
        m_doc->setSymbolLineColour(QColor());
        m_doc->setSkinTone(-1);
        const QString before = display();
        m_services->stack.push(
            new nsCmdSubdocument::WCmdChangeSubDocDisplaySettings(m_doc.get(), -1, -1, 0, 0, 4, QColor(Qt::red)));
        // Proves the command did change something; without this the comparison after undo could
        // pass on a command that did nothing.
        QCOMPARE(m_doc->skinTone(), 4);
        m_services->stack.undo();
        QCOMPARE(display(), before);
    }

    void aGoneRegionIsLeftAlone()
    {
        m_services->stack.push(new nsCmdSubdocument::WCmdChangeSubDocQualifierSettings(m_doc.get(), 1, 1, 1, 1, 1, 1));
        m_services->stack.push(
            new nsCmdSubdocument::WCmdChangeSubDocDisplaySettings(m_doc.get(), 0, 0, 0, 0, 1, QColor(Qt::red)));
        // The other document open, with the cursor: its display settings
        // and everything else stay as they are.
        WBystanderDocument other;
        const QString before = other.state();
        m_doc.reset();
        m_services->stack.undo();
        m_services->stack.undo();
        // Undo still moves the stack back over both steps although their region is gone, and redo
        // moves it forward again to 2.
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(other.state(), before);
        m_services->stack.redo();
        m_services->stack.redo();
        QCOMPARE(m_services->stack.index(), 2);
        QCOMPARE(other.state(), before);
    }
};

PARLANCE_TEST(tst_DisplaySettingsCommands)
#include "tst_DisplaySettingsCommands.moc"
