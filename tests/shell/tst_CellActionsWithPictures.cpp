#include "WTestRegistry.h"

#include "PellixGuiApp.h"
#include "QtAbstractPropertyBrowser.h"
#include "WCellActionTarget.h"
#include "WCmdAddToWordList.h"
#include "WCommandBox.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlParser.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDocumentCellActionTarget.h"
#include "WDocumentCmlStore.h"
#include "WGenericSapiVoice.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WLocalWordlistStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSendCellContentsCommand.h"
#include "WSendDecreaseGraphicSizeCommand.h"
#include "WSendGraphicSizeCommand.h"
#include "WSendGraphicToParagraphCommand.h"
#include "WSendIncreaseGraphicSizeCommand.h"
#include "WSendPredefinedTextCommand.h"
#include "WSendTextOnlyCommand.h"
#include "WSendTextWithSymbolCommand.h"
#include "WServiceRegistry.h"
#include "WSpeakParagraphCommand.h"
#include "WSpeakRepeatCommand.h"
#include "WSpeakSentenceCommand.h"
#include "WSpeechManager.h"
#include "WStoreFixture.h"
#include "WSubdocument.h"
#include "WTextSpeechSwitches.h"
#include "WToggleCapsLockCommand.h"
#include "WUndoManager.h"
#include "WUserEventManager.h"
#include "WUserGraphic.h"

#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <memory>

namespace {

// A voice that writes down what it is given and reports the start at once;
// the test says when the speech ends.
class CellVoice : public WGenericSapiVoice
{
public:
    using WGenericSapiVoice::WGenericSapiVoice;
    int sapiVersion() const override { return 5; }
    QString name() const override { return QStringLiteral("cells"); }
    bool say(const QString& text, bool, bool) override
    {
        said << text;
        emit isSpeaking(true);
        return true;
    }
    void end() { emit isSpeaking(false); }
    QStringList said;
};

class CellSpeech : public WSpeechManager
{
public:
    CellSpeech()
    {
        voice = new CellVoice(this);
        addVoice(voice);
        selectVoice(voice);
    }
    bool initialise() override { return true; }
    void uninitialise() override {}
    CellVoice* voice = nullptr;
};

} // namespace

// The cell actions that carry a cell's own contents into a real document:
// its text with symbols, its picture as a floating graphic or as a word's
// symbol, the sizes of floating graphics, and speech that the cell waits
// for only when it really started.
class tst_CellActionsWithPictures : public QObject
{
    Q_OBJECT

    QUndoStack m_stack;
    std::unique_ptr<WSubdocument> m_doc;
    std::unique_ptr<WGrid> m_grid;
    WGridCell* m_cell = nullptr;
    std::unique_ptr<WLocalWordlistStore> m_wordlist;
    QTemporaryDir m_dir;
    QString m_picture;

    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }
    WSubdocument* cellText() const { return qobject_cast<WSubdocument*>(m_cell->subdocument()); }
    // The floating graphics of a paragraph as WxH, blank-separated.
    QString floating(int paragraph) const
    {
        QStringList sizes;
        for (const QPointer<WGraphic>& g : para(paragraph)->listWrapables())
            if (g)
                sizes << QStringLiteral("%1x%2").arg(g->geometry().width()).arg(g->geometry().height());
        return sizes.join(QLatin1Char(' '));
    }
    template <class Command>
    Command* addToCell()
    {
        auto* command = new Command(m_cell->commandBox());
        m_cell->commandBox()->addCommand(command);
        // The user opened its settings: a configurable command is ready to run.
        if constexpr (requires { command->createPropertyBrowser(nullptr); })
            delete command->createPropertyBrowser(nullptr);
        return command;
    }
    void undoAll()
    {
        while (m_stack.canUndo())
            m_stack.undo();
    }

    // The cell's word at (its first by default) becomes a list of readings
    // of "run", each "pos" a reading of one word of that part of speech
    // ("a+b" two words), "*" marking the preferred one.
    void giveCellWordReadings(const QStringList& readings, int at = 0)
    {
        WDocumentCmlStore* store = cellText()->cmlStore();
        WCmlParser copy(store->cml());
        auto* cp = dynamic_cast<WCmlCP*>(const_cast<WCml&>(copy.cml()).body().elements().at(0));
        QVERIFY(cp && !cp->sentences().isEmpty());
        WCmlContentElementList& elements = cp->sentences().pointerAt(0)->elements();
        QVERIFY(at < elements.size());
        auto* list = new WCmlAltList;
        int n = 0;
        for (QString reading : readings) {
            WCmlCAlt alternative;
            alternative.setPreferred(reading.endsWith(QLatin1Char('*')));
            reading.remove(QLatin1Char('*'));
            for (const QString& pos : reading.split(QLatin1Char('+'))) {
                auto* word = new WCmlCMap;
                word->setText(QStringLiteral("run"));
                WCmlCC code;
                code.setConceptCode(QStringLiteral("%1%2").arg(pos).arg(++n));
                code.setPos(pos);
                word->concepts().append(code);
                alternative.elements().append(word);
            }
            list->alternatives().append(alternative);
        }
        list->regenIds(true);
        delete elements.takeAt(at);
        elements.insert(at, list);
        store->takeCmlFromParser(copy, false, 0, 0);
        cellText()->syncWithStore();
    }
    // The document's sentence elements in order: one formatting record each.
    QList<const WCmlContentElement*> flatElements() const
    {
        QList<const WCmlContentElement*> out;
        for (const WCmlBodyElement* b : m_doc->cmlStore()->cml().body().elements())
            if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
                for (int s = 0; s < cp->sentences().size(); ++s)
                    for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                        out.append(e);
        return out;
    }
    // The first list of readings of a paragraph of the document: its
    // readings as given to giveCellWordReadings; its flat index.
    QStringList readingsIn(int paragraph, int* flat = nullptr) const
    {
        const WCml& cml = m_doc->cmlStore()->cml();
        const auto* cp = paragraph < cml.body().elements().size()
            ? dynamic_cast<const WCmlCP*>(cml.body().elements().at(paragraph))
            : nullptr;
        const QList<const WCmlContentElement*> all = flatElements();
        for (int s = 0; cp && s < cp->sentences().size(); ++s)
            for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                if (const auto* list = dynamic_cast<const WCmlAltList*>(e)) {
                    QStringList out;
                    for (int a = 0; a < list->alternatives().size(); ++a) {
                        QStringList words;
                        for (const WCmlContentElement* w : list->alternatives().at(a).elements())
                            if (const auto* map = dynamic_cast<const WCmlCMap*>(w))
                                words << (map->concepts().isEmpty() ? QString() : map->concepts().at(0).pos());
                        out << words.join(QLatin1Char('+')) + (list->alternatives().at(a).preferred() ? "*" : "");
                    }
                    if (flat)
                        *flat = int(all.indexOf(e));
                    return out;
                } else if (const auto* map = dynamic_cast<const WCmlCMap*>(e);
                           map && map->text() == QLatin1String("run")) {
                    // A word alone: its concept.
                    if (flat)
                        *flat = -1;
                    return {map->concepts().isEmpty() ? QString() : map->concepts().at(0).conceptCode()};
                }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_picture = m_dir.filePath(QStringLiteral("cat.png"));
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(m_picture));
    }
    void init()
    {
        if (!PellixGuiApp::exists() || !WUserEventManager::mgr() || !WCellActionTarget::current())
            QSKIP("Needs the GUI application object with its managers and cell-action target.");
        WUndoManager::mgr()->setCurrentUndoStack(&m_stack);
        WUserEventManager::mgr()->setInteractMode(WUserEventManager::TextMode);
        WGridCell model;
        m_grid = std::make_unique<WGrid>(nullptr, 1, 1, 200, 100, &model);
        m_cell = qobject_cast<WGridCell*>(m_grid->cellAt(0, 0));
        QVERIFY(m_cell);
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 600, 800);
        m_wordlist = std::make_unique<WLocalWordlistStore>(nullptr);
        m_doc->setWordlistStore(m_wordlist.get());
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("one two\nthree"));
        QCOMPARE(m_doc->listParagraphs().size(), 2);
        m_stack.clear();
    }
    void cleanup()
    {
        if (WUndoManager::mgr())
            WUndoManager::mgr()->setCurrentUndoStack(nullptr);
        m_stack.clear();
        if (WCursorManager::mgr())
            WCursorManager::mgr()->clearCursor();
        // The typing of init() and of the test sent paragraphs away; a
        // request still running when the document goes would outlive the
        // test (its thread is freed by the event loop, and none runs after
        // the last test).
        if (m_doc)
            QVERIFY(settleSymbolisation(*m_doc->cmlStore()));
        m_doc.reset();
        m_cell = nullptr;
        m_grid.reset();
        m_wordlist.reset();
    }

    // The cell's words go in at the cursor as one paste, undone as one step.
    void cellContentsArePastedInOneStep()
    {
        m_cell->createSubdocument(true);
        QVERIFY(cellText());
        cellText()->placeCursor(0, 0);
        cellText()->processStringInput(QStringLiteral("big dog"));
        m_doc->placeCursor(1, 5);
        m_stack.clear();
        const QString before = m_doc->getAllText();
        addToCell<nsUserCommand::WSendCellContentsCommand>()->trigger();
        QVERIFY2(para(1)->getAllText().startsWith(QStringLiteral("three")), qPrintable(para(1)->getAllText()));
        QVERIFY2(para(1)->getAllText().contains(QStringLiteral("big dog")), qPrintable(para(1)->getAllText()));
        QCOMPARE(para(0)->getAllText().trimmed(), QStringLiteral("one two"));
        QCOMPARE(m_stack.count(), 1);
        undoAll();
        QCOMPARE(m_doc->getAllText(), before);
    }

    // The cell's words stay words of their own wherever the cursor stands
    // at a word's edge, also when two cells are sent one after the other;
    // one undo takes a send back whole.
    void cellWordsStayApart_data()
    {
        QTest::addColumn<int>("character"); // in "three"
        QTest::addColumn<QString>("typed"); // there first
        QTest::addColumn<int>("sends");
        QTest::addColumn<QString>("words"); // the paragraph's picwords after
        QTest::newRow("after a word") << 5 << "" << 1 << "three|big|dog";
        QTest::newRow("after a blank") << 5 << " " << 1 << "three|big|dog";
        QTest::newRow("before a word") << 0 << "" << 1 << "big|dog|three";
        QTest::newRow("two cells in a row") << 5 << "" << 2 << "three|big|dog|big|dog";
        // Inside a word the paste splits it, as typing there would.
        QTest::newRow("inside a word") << 2 << "" << 1 << "thbig|dogree";
    }
    void cellWordsStayApart()
    {
        QFETCH(int, character);
        QFETCH(QString, typed);
        QFETCH(int, sends);
        QFETCH(QString, words);
        m_cell->createSubdocument(true);
        cellText()->placeCursor(0, 0);
        cellText()->processStringInput(QStringLiteral("big dog"));
        m_doc->placeCursor(1, character);
        if (!typed.isEmpty())
            m_doc->processStringInput(typed);
        m_stack.clear();
        const QString before = m_doc->getAllText();
        auto* send = addToCell<nsUserCommand::WSendCellContentsCommand>();
        for (int i = 0; i < sends; ++i)
            send->trigger();
        QStringList shown;
        for (const QPointer<WPicword>& word : para(1)->listPicwords())
            if (word && !word->getAllText().trimmed().isEmpty())
                shown << word->getAllText().trimmed();
        QCOMPARE(shown.join(QLatin1Char('|')), words);
        QCOMPARE(m_stack.count(), sends);
        undoAll();
        QCOMPARE(m_doc->getAllText(), before);
    }

    // The pasted word keeps the reading the cell shows. A cell of one word
    // sends that reading alone (its concept, "pos" and number), as a list
    // of that one reading. A word with more after it goes as its list of
    // readings. Either way the shown one is the user's choice in the
    // document, protected as a retext is, so that symbolising the text
    // again (other words around it) keeps it; in a cell of one or two
    // words the readings of its part of speech come first. Three words, or
    // a reading of more than one word, leave the order alone.
    void pastedWordKeepsTheCellsReading_data()
    {
        QTest::addColumn<QStringList>("readings");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QStringList>("pasted");
        QTest::addColumn<QString>("before"); // the cell's words before "run"
        QTest::newRow("one word, verb shown, noun first") << QStringList{"noun", "verb*", "adj"} << ""
                                                          << QStringList{"verb*"} << QString();
        QTest::newRow("one word, nothing marked: the first is shown") << QStringList{"noun", "verb"} << ""
                                                                      << QStringList{"noun*"} << QString();
        QTest::newRow("verb shown, noun first")
            << QStringList{"noun", "verb*", "adj"} << " fast" << QStringList{"verb*", "noun", "adj"} << QString();
        QTest::newRow("second of two verbs shown")
            << QStringList{"noun", "verb", "verb*"} << " fast" << QStringList{"verb", "verb*", "noun"} << QString();
        QTest::newRow("order already right")
            << QStringList{"verb*", "noun"} << " fast" << QStringList{"verb*", "noun"} << QString();
        QTest::newRow("nothing marked: the first is shown")
            << QStringList{"noun", "verb"} << " fast" << QStringList{"noun*", "verb"} << QString();
        QTest::newRow("three words in the cell")
            << QStringList{"noun", "verb*"} << " fast now" << QStringList{"noun", "verb*"} << QString();
        QTest::newRow("a reading of two words") << QStringList{"noun", "verb*", "noun+noun"} << " fast"
                                                << QStringList{"noun", "verb*", "noun+noun"} << QString();
        // The cell's last word, shown in a reading not its first, arrives
        // in that reading alone, as the word of a one-word cell does.
        QTest::newRow("the last of two words") << QStringList{"noun", "verb*", "adj"} << ""
                                              << QStringList{"verb*"} << "fast ";
        QTest::newRow("the last of three words")
            << QStringList{"noun", "verb*"} << "" << QStringList{"verb*"} << "now fast ";
    }

    void pastedWordKeepsTheCellsReading()
    {
        QFETCH(QStringList, readings);
        QFETCH(QString, rest);
        QFETCH(QStringList, pasted);
        QFETCH(QString, before);
        m_cell->createSubdocument(true);
        QVERIFY(cellText());
        cellText()->placeCursor(0, 0);
        cellText()->processStringInput(before + QStringLiteral("run") + rest);
        giveCellWordReadings(readings, int(before.split(QLatin1Char(' '), Qt::SkipEmptyParts).size()));
        if (QTest::currentTestFailed())
            return;
        const QString shownInCell = cellText()->getAllText();
        // After a blank at the end of the text, so the word stands alone.
        m_doc->placeCursor(1, 5);
        m_doc->processStringInput(QStringLiteral(" "));
        m_stack.clear();
        addToCell<nsUserCommand::WSendCellContentsCommand>()->trigger();
        QCOMPARE(m_stack.count(), 1);
        int flat = -1;
        QCOMPARE(readingsIn(1, &flat), pasted);
        if (flat < 0) {
            QCOMPARE(cellText()->getAllText(), shownInCell);
            return;
        }
        // The shown reading is the document's choice for the word.
        const QVector<WCmlElementFormattingInfo>& records = m_doc->cmlStore()->formattingLayer();
        QVERIFY(flat >= 0 && flat < records.size());
        QVERIFY(records.at(flat).isOverridden());
        const auto* list = dynamic_cast<const WCmlAltList*>(flatElements().at(flat));
        QVERIFY(list && list->preferredAlternative());
        QCOMPARE(records.at(flat).alternativeHashes(), list->preferredAlternative()->alternativeHash());
        QVERIFY(list->preferredAlternative()->isProtected());
        // The cell itself is as it was.
        QCOMPARE(cellText()->getAllText(), shownInCell);
        m_stack.undo();
        QVERIFY(readingsIn(1).isEmpty());
    }

    // Caps lock is the program's own: every way a cell sends its text goes
    // in in capitals while it is on, and as written once it is off again.
    void capsLockReachesTheCellsText_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("capsLock");
        QTest::addColumn<QString>("sent");
        for (const char* action : {"contents", "text", "predefined"}) {
            QTest::addRow("%s, caps lock on", action) << action << true << "BIG DOG";
            QTest::addRow("%s, caps lock off", action) << action << false << "big dog";
        }
    }
    void capsLockReachesTheCellsText()
    {
        QFETCH(QString, action);
        QFETCH(bool, capsLock);
        QFETCH(QString, sent);
        auto* target = dynamic_cast<WDocumentCellActionTarget*>(WCellActionTarget::current());
        if (!target)
            QSKIP("The program's cell-action target is not the document's.");
        m_cell->createSubdocument(true);
        cellText()->placeCursor(0, 0);
        cellText()->processStringInput(QStringLiteral("big dog"));
        auto* toggle = addToCell<nsUserCommand::WToggleCapsLockCommand>();
        const bool before = target->capsLock();
        auto restore = qScopeGuard([&] {
            if (target->capsLock() != before)
                toggle->trigger();
        });
        if (target->capsLock() != capsLock)
            toggle->trigger();
        QCOMPARE(target->capsLock(), capsLock);
        m_doc->placeCursor(1, 5);
        m_doc->processStringInput(QStringLiteral(" "));
        m_stack.clear();
        if (action == QLatin1String("contents")) {
            addToCell<nsUserCommand::WSendCellContentsCommand>()->trigger();
        } else if (action == QLatin1String("text")) {
            addToCell<nsUserCommand::WSendTextOnlyCommand>()->trigger();
        } else {
            auto* command = addToCell<nsUserCommand::WSendPredefinedTextCommand>();
            command->setTextToSend(QStringLiteral("big dog"));
            command->trigger();
        }
        QVERIFY2(para(1)->getAllText().contains(sent), qPrintable(para(1)->getAllText()));
        QCOMPARE(m_stack.count(), 1);
        // The cell keeps its own text.
        QCOMPARE(cellText()->getAllText().trimmed(), QStringLiteral("big dog"));
        m_stack.undo();
        QCOMPARE(para(1)->getAllText().trimmed(), QStringLiteral("three"));
    }

    // An empty cell sends nothing and leaves no step.
    void anEmptyCellSendsNothing()
    {
        m_doc->placeCursor(0, 3);
        const QString before = m_doc->getAllText();
        addToCell<nsUserCommand::WSendCellContentsCommand>()->trigger();
        QCOMPARE(m_doc->getAllText(), before);
        QCOMPARE(m_stack.count(), 0);
    }

    // A word sent with the cell's picture gets a word-list entry for that
    // picture in the same step as the word; undo takes out both.
    void textWithItsSymbolAddsAWordListEntry()
    {
        auto* picture = new WUserGraphic;
        picture->setFilename(m_picture);
        m_cell->setCellGraphic(picture);
        m_doc->placeCursor(1, 5);
        m_doc->processStringInput(QStringLiteral(" "));
        m_stack.clear();
        auto* command = addToCell<nsUserCommand::WSendTextWithSymbolCommand>();
        command->setTextToSend(QStringLiteral("Cat"));
        command->trigger();
        QVERIFY2(para(1)->getAllText().contains(QStringLiteral("Cat")), qPrintable(para(1)->getAllText()));
        QCOMPARE(m_stack.count(), 1);
        const QUndoCommand* step = m_stack.command(0);
        QVERIFY(step->childCount() >= 2);
        const auto* entry = dynamic_cast<const nsCmdSubdocument::WCmdAddToWordList*>(step->child(0));
        QVERIFY(entry);
        QVERIFY(!entry->entry().isNull());
        QCOMPARE(m_wordlist->customWordlist().size(), 1);
        QCOMPARE(m_wordlist->customWordlist().first().word(), QStringLiteral("cat"));
        QCOMPARE(m_wordlist->customWordlist().first().uuid(), entry->entry());
        m_stack.undo();
        QVERIFY(entry->entry().isNull());
        QCOMPARE(m_wordlist->customWordlist().size(), 0);
        QVERIFY(!para(1)->getAllText().contains(QStringLiteral("Cat")));
    }

    // The cell's picture becomes a floating graphic of the cursor's
    // paragraph in one undoable step, at the side the action names.
    // A picture the cell has not laid out yet (no size of its own) goes
    // in with the picture file's shape.
    void cellGraphicGoesIntoTheParagraph_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("left") << 0 << QRect(0, 0, 40, 20);
        QTest::newRow("centre") << 1 << QRect(0, 0, 40, 20);
        QTest::newRow("right") << 2 << QRect(0, 0, 40, 20);
        QTest::newRow("not laid out") << 1 << QRect();
    }
    void cellGraphicGoesIntoTheParagraph()
    {
        QFETCH(int, alignment);
        QFETCH(QRect, geometry);
        auto* picture = new WUserGraphic;
        picture->setFilename(m_picture);
        m_cell->setCellGraphic(picture);
        picture->setGeometry(geometry);
        // The copy comes at the region's drop-in size. A centred picture
        // wider than the room beside the first word goes to the left, so the
        // narrow test region takes a small size rather than the user's.
        m_doc->setDropInGrSize(10);
        m_doc->placeCursor(1, 2);
        auto* command = addToCell<nsUserCommand::WSendGraphicToParagraphCommand>();
        command->setAlignment(alignment);
        command->trigger();
        QCOMPARE(para(1)->listWrapables().size(), 1);
        QCOMPARE(para(0)->listWrapables().size(), 0);
        QCOMPARE(int(para(1)->graphicAlign()), alignment);
        // The cell's picture is twice as wide as high, and so is the copy.
        const QRect inserted = para(1)->listWrapables().first()->geometry();
        QVERIFY2(inserted.height() > 0 && qAbs(inserted.width() - 2 * inserted.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(inserted.width()).arg(inserted.height())));
        QCOMPARE(m_stack.count(), 1);
        m_stack.undo();
        QCOMPARE(para(1)->listWrapables().size(), 0);
        m_stack.redo();
        QCOMPARE(para(1)->listWrapables().size(), 1);
    }

    // Without a picture in the cell nothing goes in.
    void noGraphicNoInsertion()
    {
        m_doc->placeCursor(1, 2);
        addToCell<nsUserCommand::WSendGraphicToParagraphCommand>()->trigger();
        QCOMPARE(para(1)->listWrapables().size(), 0);
        QCOMPARE(m_stack.count(), 0);
    }

    // Floating graphics step along 80, 190, 310, 420, 540, 650, 770, 880,
    // 1000 pixels on their longer side, keeping their shape; each press is
    // one step of its own; no step past either end.
    void floatingGraphicsStep_data()
    {
        QTest::addColumn<QSize>("start");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("steps");
        QTest::newRow("larger") << QSize(100, 50) << QStringList{"+"} << "190x95" << 1;
        QTest::newRow("larger twice") << QSize(100, 50) << QStringList{"+", "+"} << "310x155" << 2;
        QTest::newRow("smaller") << QSize(100, 50) << QStringList{"-"} << "80x40" << 1;
        QTest::newRow("on a step, smaller") << QSize(50, 190) << QStringList{"-"} << "21x80" << 1;
        QTest::newRow("smallest stays") << QSize(80, 40) << QStringList{"-"} << "80x40" << 0;
        QTest::newRow("not wider than the text") << QSize(540, 270) << QStringList{"+"} << "540x270" << 0;
    }
    void floatingGraphicsStep()
    {
        QFETCH(QSize, start);
        QFETCH(QStringList, presses);
        QFETCH(QString, after);
        QFETCH(int, steps);
        auto* picture = new WUserGraphic;
        picture->setFilename(m_picture);
        picture->setGeometry(0, 0, 40, 20);
        m_cell->setCellGraphic(picture);
        m_doc->placeCursor(0, 1);
        addToCell<nsUserCommand::WSendGraphicToParagraphCommand>()->trigger();
        QCOMPARE(para(0)->listWrapables().size(), 1);
        // Laid out: the paragraph's box is the text's width.
        m_doc->synchroniser()->reconstructor()->reconstructNow();
        QCOMPARE(para(0)->geometry().width(), 600);
        para(0)->listWrapables().first()->setGeometry(QRect(QPoint(0, 0), start));
        m_stack.clear();
        const QString before = floating(0);
        for (const QString& press : presses) {
            nsUserCommand::WDrawableUserCommand* command =
                press == QLatin1String("+") ? static_cast<nsUserCommand::WDrawableUserCommand*>(
                                                  addToCell<nsUserCommand::WSendIncreaseGraphicSizeCommand>())
                                            : addToCell<nsUserCommand::WSendDecreaseGraphicSizeCommand>();
            command->trigger();
        }
        QCOMPARE(floating(0), after);
        QCOMPARE(m_stack.count(), steps);
        undoAll();
        QCOMPARE(floating(0), before);
    }

    // The set size is the size pictures get from now on in the cursor's
    // text; nothing without a cursor.
    void floatingGraphicSizeIsSet()
    {
        m_doc->placeCursor(0, 1);
        auto* command = addToCell<nsUserCommand::WSendGraphicSizeCommand>();
        command->setSizeSetting(25);
        command->trigger();
        QCOMPARE(m_doc->dropInGrSize(), 25);
        WCursorManager::mgr()->clearCursor();
        command->setSizeSetting(40);
        command->trigger();
        QCOMPARE(m_doc->dropInGrSize(), 25);
    }

    // A speech action holds the cell until the speech it started ends, and
    // finishes at once when nothing was said: never a cell left waiting.
    void speechActionsWaitOnlyForSpeechThatStarted_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("speechOn");
        QTest::addColumn<bool>("spokenBefore");
        QTest::addColumn<QString>("said");
        QTest::newRow("paragraph") << "paragraph" << true << false << "one two";
        QTest::newRow("paragraph, speech off") << "paragraph" << false << false << "";
        QTest::newRow("sentence") << "sentence" << true << false << "one two";
        QTest::newRow("repeat, nothing said yet") << "repeat" << true << false << "";
        QTest::newRow("repeat") << "repeat" << true << true << "one two";
    }
    void speechActionsWaitOnlyForSpeechThatStarted()
    {
        QFETCH(QString, action);
        QFETCH(bool, speechOn);
        QFETCH(bool, spokenBefore);
        QFETCH(QString, said);
        CellSpeech speech;
        WTextSpeechSwitches switches;
        switches.speechOn = [&speechOn] { return speechOn; };
        switches.afterLetter = switches.afterWord = switches.afterSentence = [] { return false; };
        switches.designMode = [] { return false; };
        WSpeechManager* speechBefore = WServiceRegistry::get<WSpeechManager>();
        WTextSpeechSwitches* switchesBefore = WServiceRegistry::get<WTextSpeechSwitches>();
        WServiceRegistry::provide<WSpeechManager>(&speech);
        WServiceRegistry::provide<WTextSpeechSwitches>(&switches);
        auto restore = qScopeGuard([&] {
            WServiceRegistry::withdraw<WTextSpeechSwitches>(&switches);
            WServiceRegistry::withdraw<WSpeechManager>(&speech);
            if (speechBefore)
                WServiceRegistry::provide<WSpeechManager>(speechBefore);
            if (switchesBefore)
                WServiceRegistry::provide<WTextSpeechSwitches>(switchesBefore);
        });
        m_doc->placeCursor(0, 2);
        if (spokenBefore) {
            m_doc->speakRange(WDocumentRange(WCursorPosition(m_doc.get(), 0, 0), WCursorPosition(m_doc.get(), 0, 7)), true);
            speech.voice->end();
            speech.voice->said.clear();
            m_doc->placeCursor(0, 2);
        }
        nsUserCommand::WDrawableUserCommand* command = nullptr;
        if (action == QLatin1String("paragraph"))
            command = addToCell<nsUserCommand::WSpeakParagraphCommand>();
        else if (action == QLatin1String("sentence"))
            command = addToCell<nsUserCommand::WSpeakSentenceCommand>();
        else
            command = addToCell<nsUserCommand::WSpeakRepeatCommand>();
        QSignalSpy finished(command, &nsUserCommand::WDrawableUserCommand::executionFinished);
        command->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(speech.voice->said.join(QLatin1Char('|')).trimmed(), said);
        if (said.isEmpty()) {
            QCOMPARE(finished.count(), 1);
            return;
        }
        // Held until the end of the speech is heard.
        QCOMPARE(finished.count(), 0);
        speech.voice->end();
        QTRY_COMPARE(finished.count(), 1);
    }
};

PARLANCE_TEST(tst_CellActionsWithPictures)
#include "tst_CellActionsWithPictures.moc"
