/*
 * Drives the paragraph layout commands through an undo stack and checks the value, and in places
 * the whole document as XML, after push, undo and redo. QtTest runs init and cleanup around every
 * data row, so each row starts with an empty stack and a new four-paragraph document. Typically a
 * test puts a known value straight on a paragraph, pushes a command, which runs its redo at once,
 * and then steps the stack. The last two tests destroy the document while its command is still on
 * the stack and check that a second document stays as it was.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdAlignText.h"
#include "WCmdNumberTabs.h"
#include "WCmdSetBullet.h"
#include "WCmdSetGraphicAlign.h"
#include "WCmdSetHleading.h"
#include "WCmdSetIPleading.h"
#include "WCmdSetWrap.h"
#include "WCmdSetTextOnTop.h"
#include "WCmdSetVleading.h"
#include "WCursorKeeper.h"
#include "WParagraph.h"
#include "WSubdocument.h"

#include <QTest>
#include <functional>
#include <memory>

// The paragraph layout commands: undo gives every paragraph the change
// reached back the value it had before, whatever the highlight is at undo
// time and whatever paragraphs were added since.
class tst_ParagraphCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    // Looks the paragraph up afresh on each call; an index past the end gives a null pointer.
    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    void highlight(int from, int to)
    {
        // Runs from position 0 of the first paragraph to position 1 of the last. Each paragraph
        // holds one letter, so highlight(0, 2) takes in a, b and c.
        m_doc->setHighlightedRange(WDocumentRange(WCursorPosition(m_doc.get(), from, 0), WCursorPosition(m_doc.get(), to, 1)));
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        // Gives paragraphs 0 to 3, one letter each; the indexes used in the tests rest on this.
        m_doc->processStringInput(QStringLiteral("a\nb\nc\nd"));
    }
    void cleanup()
    {
        // The commands go before the document and the services. Some tests have already reset
        // m_doc by now, and resetting it again does nothing.
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
    }

    // Building the command with the flag the paragraph already has must not
    // turn it off on undo.
    void textOnTopUndoRestoresTheFormerSetting_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("set");
        // An undo that merely flipped the flag would pass the two rows that change it, but here it
        // would leave the flag off instead of on.
        QTest::newRow("on, set on") << true << true;
        QTest::newRow("off, set off") << false << false;
        QTest::newRow("off, set on") << false << true;
        QTest::newRow("on, set off") << true << false;
    }
    void textOnTopUndoRestoresTheFormerSetting()
    {
        QFETCH(bool, before);
        QFETCH(bool, set);
        para(1)->setTextOnTop(before);
        // The stack owns the command from here on, and push has already applied it when the next
        // line compares.
        m_services->stack.push(new nsCmdSubdocument::WCmdSetTextOnTop(para(1), set));
        QCOMPARE(para(1)->textOnTop(), set);
        m_services->stack.undo();
        QCOMPARE(para(1)->textOnTop(), before);
        m_services->stack.redo();
        QCOMPARE(para(1)->textOnTop(), set);
    }

    // Each paragraph gets its own former value back, over the paragraphs
    // covered at redo, not over a range worked out again at undo.
    void rangeCommandsRestoreEachParagraph_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("vertical leading") << "v";
        QTest::newRow("horizontal leading") << "h";
        QTest::newRow("tab columns") << "t";
    }
    void rangeCommandsRestoreEachParagraph()
    {
        QFETCH(QString, kind);
        // These three hide which setting is under test, so one body serves all kinds: get reads
        // it, set writes it without the stack, make builds the command.
        std::function<int(WParagraph*)> get;
        std::function<void(WParagraph*, int)> set;
        std::function<QUndoCommand*(WParagraph*, int, bool)> make;
        // Four different numbers, and a new value that is none of them, so a value given back to
        // the wrong paragraph, or not given back, shows up.
        QList<int> values{1, 2, 3, 4};
        int newValue = 5;
        if (kind == QLatin1String("v")) {
            get = [](WParagraph* p) { return p->vertLeadingFromBase(); };
            set = [](WParagraph* p, int v) { p->setVertLeading(v, true); };
            make = [](WParagraph* p, int v, bool all) { return new nsCmdSubdocument::WCmdSetVleading(p, v, all); };
        } else if (kind == QLatin1String("h")) {
            get = [](WParagraph* p) { return p->horzLeadingFromBase(); };
            set = [](WParagraph* p, int v) { p->setHorzLeading(v, true); };
            make = [](WParagraph* p, int v, bool all) { return new nsCmdSubdocument::WCmdSetHleading(p, v, all); };
        } else {
            values = {4, 6, 8, 10};
            newValue = 12;
            get = [](WParagraph* p) { return p->tabColumns(); };
            set = [](WParagraph* p, int v) { p->setTabColumns(v); };
            make = [](WParagraph* p, int v, bool all) { return new nsCmdSubdocument::WCmdNumberTabs(p, v, all); };
        }
        for (int i = 0; i < 4; ++i)
            set(para(i), values.at(i));

        // Highlighted paragraphs 0 to 2 at redo.
        highlight(0, 2);
        // Built on paragraph 0 alone, yet it has to reach the whole highlight: with 1, 2, 3, 4
        // before and 5 as the new value, the result is 5, 5, 5, 4.
        m_services->stack.push(make(para(0), newValue, false));
        QCOMPARE(get(para(0)), newValue);
        QCOMPARE(get(para(2)), newValue);
        QCOMPARE(get(para(3)), values.at(3));
        // Another highlight at undo time changes nothing of what undo does.
        highlight(1, 3);
        // If undo worked from the present highlight, 1 to 3, it would miss paragraph 0 and leave
        // it at 5 instead of 1.
        m_services->stack.undo();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(get(para(i)), values.at(i));
        m_doc->setHighlightedRange(WDocumentRange());

        // All paragraphs; a paragraph added after the redo is left alone.
        m_services->stack.push(make(para(0), newValue, true));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(get(para(i)), newValue);
        // Typing after the d adds paragraph 4, holding e. The single undo below must reach the
        // layout command, so this typing must not add a step to the stack.
        m_doc->placeCursor(3, 1);
        m_doc->processStringInput(QStringLiteral("\ne"));
        set(para(4), values.at(0));
        m_services->stack.undo();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(get(para(i)), values.at(i));
        // Paragraph 4 was given the first value by hand after the redo, so it has to keep it while
        // the other four get theirs back.
        QCOMPARE(get(para(4)), values.at(0));
    }

    void singleParagraphCommandsUndo()
    {
        // Set directly, so that the value undo must return is known and differs from the centred
        // one.
        para(2)->setAlign(nsParagraph::AlignRight);
        m_services->stack.push(new nsCmdSubdocument::WCmdAlignText(para(2), nsParagraph::AlignCentre));
        QCOMPARE(para(2)->align(), nsParagraph::AlignCentre);
        m_services->stack.undo();
        QCOMPARE(para(2)->align(), nsParagraph::AlignRight);
    }

    // Wrap, graphic alignment and bullet record the paragraph's own value, so
    // a command that sets what the paragraph already has changes nothing in
    // either direction.
    void paragraphSettingsRestoreTheFormerValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("set");
        // The enum values travel as int, so wrap, graphic alignment and bullet can share one
        // table; they are cast back when set.
        QTest::newRow("wrap") << "wrap" << int(nsParagraph::TextRightOfGraphics) << int(nsParagraph::NoTextBesideGraphics);
        QTest::newRow("wrap unchanged") << "wrap" << int(nsParagraph::NoTextBesideGraphics)
                                        << int(nsParagraph::NoTextBesideGraphics);
        QTest::newRow("graphic align") << "graphics" << int(nsParagraph::GraphicsRight) << int(nsParagraph::GraphicsCentre);
        QTest::newRow("bullet on") << "bullet" << 0 << 1;
        QTest::newRow("bullet off") << "bullet" << 1 << 0;
        QTest::newRow("bullet already on") << "bullet" << 1 << 1;
        QTest::newRow("bullet already off") << "bullet" << 0 << 0;
    }
    void paragraphSettingsRestoreTheFormerValue()
    {
        QFETCH(QString, kind);
        QFETCH(int, before);
        QFETCH(int, set);
        std::function<int()> get;
        QUndoCommand* command = nullptr;
        WParagraph* p = para(2);
        if (kind == QLatin1String("wrap")) {
            // The former value is put in place before the command is built, so the command finds
            // it whether it reads it on construction or at redo.
            p->setWordWrap(nsParagraph::WrapType(before));
            get = [p] { return int(p->wordWrap()); };
            command = new nsCmdSubdocument::WCmdSetWrap(p, set);
        } else if (kind == QLatin1String("graphics")) {
            p->setGraphicAlign(nsParagraph::AlignGraphics(before));
            get = [p] { return int(p->graphicAlign()); };
            command = new nsCmdSubdocument::WCmdSetGraphicAlign(p, set);
        } else {
            p->setBullet(before != 0);
            get = [p] { return int(p->bullet()); };
            command = new nsCmdSubdocument::WCmdSetBullet(p, set != 0);
        }
        // Taken before the push, so the comparison after undo also catches a change to anything
        // else the XML holds.
        const QString document = documentXml(*m_doc);
        m_services->stack.push(command);
        QCOMPARE(get(), set);
        m_services->stack.undo();
        QCOMPARE(get(), before);
        QCOMPARE(documentXml(*m_doc), document);
        m_services->stack.redo();
        QCOMPARE(get(), set);
        // The command was built on paragraph 2; its neighbour must not have gained a bullet.
        QCOMPARE(para(1)->bullet(), false);
    }

    // Undo also puts back the cursor keeper's creation details as they were when the command was
    // made: the face goes from "built with" to "changed since", and undo returns it to "built
    // with".
    void commandsKeepTheCreationDetails()
    {
        WCreateDetails d = WCursorKeeper::current()->createDetails();
        d.face = QStringLiteral("built with");
        WCursorKeeper::current()->setCreateDetails(d);
        m_services->stack.push(new nsCmdSubdocument::WCmdSetVleading(para(0), 2, false));
        d.face = QStringLiteral("changed since");
        WCursorKeeper::current()->setCreateDetails(d);
        m_services->stack.undo();
        QCOMPARE(WCursorKeeper::current()->createDetails().face, QStringLiteral("built with"));
        // The keeper is reached through a static call and not held by this test, so the made-up
        // face is replaced before leaving.
        d.face = QStringLiteral("arial");
        WCursorKeeper::current()->setCreateDetails(d);
    }

    // The space between paragraphs goes by level; undo gives back the
    // exact space there was, also one that is none of the levels.
    void spaceBetweenParagraphsUndoesExactly_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("after");
        QTest::newRow("one level to another") << 20 << 3 << 40;
        // Levels 0, 2 and 3 give 10, 30 and 40 in these rows. An undo that stored only a level
        // could not return to 33.
        QTest::newRow("from a value of no level") << 33 << 0 << 10;
        QTest::newRow("to the level it has") << 30 << 2 << 30;
        // A level out of range sets the space to 0, and undo must still bring back 20.
        QTest::newRow("no such level") << 20 << 7 << 0;
    }
    void spaceBetweenParagraphsUndoesExactly()
    {
        QFETCH(int, before);
        QFETCH(int, level);
        QFETCH(int, after);
        m_doc->setIPLeadingDirect(before);
        m_services->stack.push(new nsCmdSubdocument::WCmdSetIPleading(m_doc.get(), level));
        QCOMPARE(m_doc->ipLeading(), after);
        m_services->stack.undo();
        QCOMPARE(m_doc->ipLeading(), before);
        m_services->stack.redo();
        QCOMPARE(m_doc->ipLeading(), after);
        // Once the region is gone, the other document open keeps its own.
        WBystanderDocument other;
        other.document().setIPLeadingDirect(before);
        const QString kept = other.state();
        // The command stays on the stack after its region is destroyed. Undo must still step the
        // index from 1 back to 0, without turning to the other document instead.
        m_doc.reset();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(other.document().ipLeading(), before);
        QCOMPARE(other.state(), kept);
    }

    void aGoneRegionOrParagraphIsLeftAlone()
    {
        // A command built on no paragraph at all must get through both redo and undo.
        auto* outside = new nsCmdSubdocument::WCmdSetTextOnTop(nullptr, true);
        m_services->stack.push(outside);
        m_services->stack.undo();
        // Pushing after an undo makes the stack delete the undone command, so outside is no longer
        // valid and this command takes its place as the only one.
        m_services->stack.push(new nsCmdSubdocument::WCmdSetVleading(para(0), 4, false));
        // The other document open, with the cursor: its paragraphs keep
        // their layout.
        WBystanderDocument other;
        const QString before = other.state();
        m_doc.reset();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(other.state(), before);
        // With the document gone there is nothing to lay out, but the step still counts: the index
        // goes back up to 1.
        m_services->stack.redo();
        QCOMPARE(m_services->stack.index(), 1);
        QCOMPARE(other.state(), before);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output is included at the end, after
// the definition it needs.
PARLANCE_TEST(tst_ParagraphCommands)
#include "tst_ParagraphCommands.moc"
