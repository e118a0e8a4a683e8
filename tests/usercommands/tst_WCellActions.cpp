/*
 * Builds user commands, gives them settings, triggers them and then reads what reached a recording
 * target and a recording speech object, while signal spies count the ends of each run. The
 * commands are not handed these recorders; they find them through WServiceRegistry, where init()
 * puts new ones before each test and each data row and cleanup() takes them out. Replies and
 * states that a command would get from the running program, such as the answer to a question or
 * whether speech starts, are set as plain members on the recorders before trigger(). A function
 * ending in _data fills the columns that the function of the same name fetches, so the two have to
 * change together. File tests work inside a temporary folder tree, and programs and web addresses
 * go to callbacks that only note the call.
 */
#include "CellActionFixture.h"
#include "WCommandFolders.h"
#include "WDrawableFactory.h"
#include "WLinkCommand.h"
#include "WProcessCommand.h"
#include "WSaveCurrentEnvironmentCommand.h"
#include "WSendPredefinedTextCommand.h"
#include "WSendReturnCommand.h"
#include "WSendTextOnlyCommand.h"
#include "WServiceRegistry.h"
#include "WSoundCommand.h"
#include "WSound.h"
#include "WSpeakPredefinedTextCommand.h"
#include "WSpeakRepeatCommand.h"
#include "WSpeakCellContentsCommand.h"
#include "WSoundSync.h"
#include "WLoadDocumentCommand.h"
#include "WSaveDocumentCommand.h"
#include "WTestRegistry.h"
#include "WURLCommand.h"
#include "WGridCell.h"
#include "WUserGraphic.h"
#include "WSendTextWithSymbolCommand.h"
#include "WSendGraphicToParagraphCommand.h"
#include "QtAbstractPropertyBrowser.h"
#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using nsUserCommand::WDrawableUserCommand;

namespace {
// Builds a command from its bare class name through the factory, the same way a name is turned
// into an object at run time. The null parent means that no other object owns the result, so the
// unique_ptr may delete it. The result is null when the factory makes nothing or the object is not
// a user command, so callers check it before use.
std::unique_ptr<WDrawableUserCommand> makeCommand(const QString& className)
{
    QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(WDrawableFactory::userCommandKey(className), nullptr);
    return std::unique_ptr<WDrawableUserCommand>(qobject_cast<WDrawableUserCommand*>(d.data()));
}

// Writes a small shell script to the path, replacing earlier content. The text is the same
// whatever the extension, so a ".wav" made here is no real sound. QVERIFY returns from this helper
// alone when the file can't be opened: the failure is recorded, but the calling test carries on.
void touch(const QString& path, bool executable = false)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    // The execute right is added to the rights the new file already has, so read and write access
    // stay as they were. Without the flag the file stays a plain one, which the "not executable"
    // row of the program test needs.
    if (executable)
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}
} // namespace

// Runs the cell actions against a recording program and checks what they ask
// for, that each run ends (executionFinished) exactly when it should, and
// the safety of the actions that reach outside the document.
class tst_WCellActions : public QObject
{
    Q_OBJECT

    RecordingTarget* m_target = nullptr;
    // Stands in for the speech service. Speech ends when a test calls finish(), which lets a test
    // look at a command while it is still waiting.
    RecordingSpeech* m_speech = nullptr;
    // Made anew for each test and row. Deleting it removes the folder with its contents, so files
    // from one row can't be found by the next.
    QTemporaryDir* m_dir = nullptr;

private slots:
    // Qt Test calls this before each test function and also before each row of a data-driven one.
    // Every row therefore starts with empty request, journal and question lists and with the
    // recorders' default answers.
    void init()
    {
        m_target = new RecordingTarget;
        m_speech = new RecordingSpeech;
        m_dir = new QTemporaryDir;
        QDir(m_dir->path()).mkpath(QStringLiteral("docs"));
        QDir(m_dir->path()).mkpath(QStringLiteral("envs"));
        // This folder gets no override below, so it plays the part of a place outside the known
        // folders. The file tests use it for paths that need the user's consent.
        QDir(m_dir->path()).mkpath(QStringLiteral("elsewhere"));
        WCommandFolders::setOverride(WDir::UserDocuments, m_dir->path() + QStringLiteral("/docs"));
        WCommandFolders::setOverride(WDir::Environments, m_dir->path() + QStringLiteral("/envs"));
        // The registry is given plain pointers and the fixture keeps ownership, which is why
        // cleanup() has to withdraw them before it deletes the objects.
        WServiceRegistry::provide<WCellActionTarget>(m_target);
        WServiceRegistry::provide<WSpeechManager>(m_speech);
        WSound::setOutput(WSound::NullOutput);
    }
    // Qt Test runs this after each test or row, also when a check has failed and the test function
    // returned early. Tests can therefore leave overrides, allowed programs and callbacks in place
    // without undoing them.
    void cleanup()
    {
        // Withdrawing comes before the deletes further down; in the other order the registry would
        // for a while hand out pointers to deleted objects.
        WServiceRegistry::withdraw<WCellActionTarget>(m_target);
        WServiceRegistry::withdraw<WSpeechManager>(m_speech);
        WCommandFolders::clearOverrides();
        // The allowed programs, the launcher and the opener belong to the classes and not to
        // single commands, so they outlive the command that used them. A permission given in one
        // row would otherwise still count in the next.
        nsUserCommand::WProcessCommand::clearAllowedPrograms();
        // The test callbacks capture local lists of the test function by reference. Those lists
        // are gone by now, so the callbacks must not stay installed for a later command to call.
        nsUserCommand::WProcessCommand::setLauncher(nullptr);
        nsUserCommand::WURLCommand::setOpener(nullptr);
        delete m_target;
        delete m_speech;
        delete m_dir;
    }

    // Each fixed action makes exactly its one request and finishes at once.
    void fixedCommands_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("operation");
        QTest::addColumn<QVariantList>("arguments");
    QTest::newRow("WSendLeftArrowCommand") << QStringLiteral("WSendLeftArrowCommand") << int(WCellActionTarget::CursorLeft) << QVariantList{0};
    QTest::newRow("WSendRightArrowCommand") << QStringLiteral("WSendRightArrowCommand") << int(WCellActionTarget::CursorRight) << QVariantList{0};
    QTest::newRow("WSendUpArrowCommand") << QStringLiteral("WSendUpArrowCommand") << int(WCellActionTarget::CursorUp) << QVariantList{0};
    QTest::newRow("WSendDownArrowCommand") << QStringLiteral("WSendDownArrowCommand") << int(WCellActionTarget::CursorDown) << QVariantList{0};
    // The cursor rows share one scheme in their single argument: plain moves carry 0, highlighting
    // moves 1, word and paragraph moves 4, and moves that do both carry 5, which is 4 + 1. The
    // start and end of document rows follow it too, with 4 alone and 5 when highlighting.
    QTest::newRow("WSendWordLeftArrowCommand") << QStringLiteral("WSendWordLeftArrowCommand") << int(WCellActionTarget::CursorLeft) << QVariantList{4};
    QTest::newRow("WSendWordRightArrowCommand") << QStringLiteral("WSendWordRightArrowCommand") << int(WCellActionTarget::CursorRight) << QVariantList{4};
    QTest::newRow("WSendParaUpArrowCommand") << QStringLiteral("WSendParaUpArrowCommand") << int(WCellActionTarget::CursorUp) << QVariantList{4};
    QTest::newRow("WSendParaDownArrowCommand") << QStringLiteral("WSendParaDownArrowCommand") << int(WCellActionTarget::CursorDown) << QVariantList{4};
    QTest::newRow("WSendHighlightLeftCharCommand") << QStringLiteral("WSendHighlightLeftCharCommand") << int(WCellActionTarget::CursorLeft) << QVariantList{1};
    QTest::newRow("WSendHighlightRightCharCommand") << QStringLiteral("WSendHighlightRightCharCommand") << int(WCellActionTarget::CursorRight) << QVariantList{1};
    QTest::newRow("WSendHighlightUpCommand") << QStringLiteral("WSendHighlightUpCommand") << int(WCellActionTarget::CursorUp) << QVariantList{1};
    QTest::newRow("WSendHighlightDownCommand") << QStringLiteral("WSendHighlightDownCommand") << int(WCellActionTarget::CursorDown) << QVariantList{1};
    QTest::newRow("WSendHighlightPrevWordCommand") << QStringLiteral("WSendHighlightPrevWordCommand") << int(WCellActionTarget::CursorLeft) << QVariantList{5};
    QTest::newRow("WSendHighlightNextWordCommand") << QStringLiteral("WSendHighlightNextWordCommand") << int(WCellActionTarget::CursorRight) << QVariantList{5};
    QTest::newRow("WSendHighlightPrevParaCommand") << QStringLiteral("WSendHighlightPrevParaCommand") << int(WCellActionTarget::CursorUp) << QVariantList{5};
    QTest::newRow("WSendHighlightNextParaCommand") << QStringLiteral("WSendHighlightNextParaCommand") << int(WCellActionTarget::CursorDown) << QVariantList{5};
    QTest::newRow("WSendHomeCommand") << QStringLiteral("WSendHomeCommand") << int(WCellActionTarget::CursorHome) << QVariantList{0};
    QTest::newRow("WSendEndCommand") << QStringLiteral("WSendEndCommand") << int(WCellActionTarget::CursorEnd) << QVariantList{0};
    QTest::newRow("WSendHighlightSOLCommand") << QStringLiteral("WSendHighlightSOLCommand") << int(WCellActionTarget::CursorHome) << QVariantList{1};
    QTest::newRow("WSendHighlightEOLCommand") << QStringLiteral("WSendHighlightEOLCommand") << int(WCellActionTarget::CursorEnd) << QVariantList{1};
    QTest::newRow("WSendSODCommand") << QStringLiteral("WSendSODCommand") << int(WCellActionTarget::CursorHome) << QVariantList{4};
    QTest::newRow("WSendEODCommand") << QStringLiteral("WSendEODCommand") << int(WCellActionTarget::CursorEnd) << QVariantList{4};
    QTest::newRow("WSendHighlightSODCommand") << QStringLiteral("WSendHighlightSODCommand") << int(WCellActionTarget::CursorHome) << QVariantList{5};
    QTest::newRow("WSendHighlightEODCommand") << QStringLiteral("WSendHighlightEODCommand") << int(WCellActionTarget::CursorEnd) << QVariantList{5};
    QTest::newRow("WSendIncreasePicwordSizeCommand") << QStringLiteral("WSendIncreasePicwordSizeCommand") << int(WCellActionTarget::ChangeAllSizeRelative) << QVariantList{true};
    QTest::newRow("WSendDecreasePicwordSizeCommand") << QStringLiteral("WSendDecreasePicwordSizeCommand") << int(WCellActionTarget::ChangeAllSizeRelative) << QVariantList{false};
    QTest::newRow("WSendIncreasePicwordTextSizeCommand") << QStringLiteral("WSendIncreasePicwordTextSizeCommand") << int(WCellActionTarget::ChangeFontSizeRelative) << QVariantList{true};
    QTest::newRow("WSendDecreasePicwordTextSizeCommand") << QStringLiteral("WSendDecreasePicwordTextSizeCommand") << int(WCellActionTarget::ChangeFontSizeRelative) << QVariantList{false};
    QTest::newRow("WSendIncreasePicwordGraphicSizeCommand") << QStringLiteral("WSendIncreasePicwordGraphicSizeCommand") << int(WCellActionTarget::ChangeGraphicSizeRelative) << QVariantList{true, false};
    QTest::newRow("WSendDecreasePicwordGraphicSizeCommand") << QStringLiteral("WSendDecreasePicwordGraphicSizeCommand") << int(WCellActionTarget::ChangeGraphicSizeRelative) << QVariantList{false, false};
    // The -1 here is the first argument of the request and has to arrive at the target. It has
    // nothing to do with the -1 that marks "no request" in the operation column.
    QTest::newRow("WSendIncreaseGraphicSizeCommand") << QStringLiteral("WSendIncreaseGraphicSizeCommand") << int(WCellActionTarget::ChangeWrapableGraphicSize) << QVariantList{-1, true};
    QTest::newRow("WSendDecreaseGraphicSizeCommand") << QStringLiteral("WSendDecreaseGraphicSizeCommand") << int(WCellActionTarget::ChangeWrapableGraphicSize) << QVariantList{-1, false};
    QTest::newRow("WSendAlignParaLeftCommand") << QStringLiteral("WSendAlignParaLeftCommand") << int(WCellActionTarget::AlignParagraph) << QVariantList{0};
    QTest::newRow("WSendAlignParaCentreCommand") << QStringLiteral("WSendAlignParaCentreCommand") << int(WCellActionTarget::AlignParagraph) << QVariantList{1};
    QTest::newRow("WSendAlignParaRightCommand") << QStringLiteral("WSendAlignParaRightCommand") << int(WCellActionTarget::AlignParagraph) << QVariantList{2};
    QTest::newRow("WSendAlignImgLeftCommand") << QStringLiteral("WSendAlignImgLeftCommand") << int(WCellActionTarget::AlignGraphics) << QVariantList{0};
    QTest::newRow("WSendAlignImgCentreCommand") << QStringLiteral("WSendAlignImgCentreCommand") << int(WCellActionTarget::AlignGraphics) << QVariantList{1};
    QTest::newRow("WSendAlignImgRightCommand") << QStringLiteral("WSendAlignImgRightCommand") << int(WCellActionTarget::AlignGraphics) << QVariantList{2};
    QTest::newRow("WSendTextBoldCommand") << QStringLiteral("WSendTextBoldCommand") << int(WCellActionTarget::SetBold) << QVariantList{};
    QTest::newRow("WSendTextUnderlineCommand") << QStringLiteral("WSendTextUnderlineCommand") << int(WCellActionTarget::SetUnderline) << QVariantList{};
    QTest::newRow("WSendTextItalicsCommand") << QStringLiteral("WSendTextItalicsCommand") << int(WCellActionTarget::SetItalic) << QVariantList{};
    QTest::newRow("WSendTextShadowCommand") << QStringLiteral("WSendTextShadowCommand") << int(WCellActionTarget::SetShadow) << QVariantList{};
    QTest::newRow("WSendTextNormalCommand") << QStringLiteral("WSendTextNormalCommand") << int(WCellActionTarget::SetNormal) << QVariantList{};
    QTest::newRow("WSelectWordCommand") << QStringLiteral("WSelectWordCommand") << int(WCellActionTarget::SelectWord) << QVariantList{};
    QTest::newRow("WSelectSentenceCommand") << QStringLiteral("WSelectSentenceCommand") << int(WCellActionTarget::SelectSentence) << QVariantList{};
    QTest::newRow("WSelectParagraphCommand") << QStringLiteral("WSelectParagraphCommand") << int(WCellActionTarget::SelectParagraph) << QVariantList{};
    QTest::newRow("WSelectAllCommand") << QStringLiteral("WSelectAllCommand") << int(WCellActionTarget::SelectAll) << QVariantList{};
    QTest::newRow("WSelectNoneCommand") << QStringLiteral("WSelectNoneCommand") << int(WCellActionTarget::SelectNone) << QVariantList{};
    // With -1 as the operation, fixedCommands() still demands one executionFinished from these
    // headings but checks that the target's request list stays empty.
    QTest::newRow("WHeading1Command") << QStringLiteral("WHeading1Command") << -1 << QVariantList();
    QTest::newRow("WHeading2Command") << QStringLiteral("WHeading2Command") << -1 << QVariantList();
    QTest::newRow("WHeading3Command") << QStringLiteral("WHeading3Command") << -1 << QVariantList();
    QTest::newRow("WSendPagePrevCommand") << QStringLiteral("WSendPagePrevCommand") << int(WCellActionTarget::PreviousPage) << QVariantList{};
    QTest::newRow("WSendPageNextCommand") << QStringLiteral("WSendPageNextCommand") << int(WCellActionTarget::NextPage) << QVariantList{};
    QTest::newRow("WSendPageStartCommand") << QStringLiteral("WSendPageStartCommand") << int(WCellActionTarget::FirstPage) << QVariantList{};
    QTest::newRow("WSendPageEndCommand") << QStringLiteral("WSendPageEndCommand") << int(WCellActionTarget::LastPage) << QVariantList{};
    QTest::newRow("WBackspaceCommand") << QStringLiteral("WBackspaceCommand") << int(WCellActionTarget::Backspace) << QVariantList{};
    QTest::newRow("WDeleteCommand") << QStringLiteral("WDeleteCommand") << int(WCellActionTarget::Delete) << QVariantList{};
    QTest::newRow("WDeleteLastWordCommand") << QStringLiteral("WDeleteLastWordCommand") << int(WCellActionTarget::DeleteLastWord) << QVariantList{};
    QTest::newRow("WToggleCapsLockCommand") << QStringLiteral("WToggleCapsLockCommand") << int(WCellActionTarget::ToggleCapsLock) << QVariantList{};
    QTest::newRow("WProcessF9Command") << QStringLiteral("WProcessF9Command") << int(WCellActionTarget::ProcessF9) << QVariantList{};
    QTest::newRow("WProcessF10Command") << QStringLiteral("WProcessF10Command") << int(WCellActionTarget::ToggleTextSymbolMode) << QVariantList{};
    QTest::newRow("WProcessF11Command") << QStringLiteral("WProcessF11Command") << int(WCellActionTarget::ProcessF11) << QVariantList{};
    QTest::newRow("WPrintCommand") << QStringLiteral("WPrintCommand") << int(WCellActionTarget::PrintDirect) << QVariantList{};
    QTest::newRow("WSaveDocumentAsCommand") << QStringLiteral("WSaveDocumentAsCommand") << int(WCellActionTarget::SaveDocumentAs) << QVariantList{};
    QTest::newRow("WCapitaliseNextLetterCommand") << QStringLiteral("WCapitaliseNextLetterCommand") << int(WCellActionTarget::CapitaliseNextLetter) << QVariantList{};
    QTest::newRow("WIndentParagraph") << QStringLiteral("WIndentParagraph") << int(WCellActionTarget::IncreaseParaIndent) << QVariantList{};
    QTest::newRow("WUnIndentParagraph") << QStringLiteral("WUnIndentParagraph") << int(WCellActionTarget::DecreaseParaIndent) << QVariantList{};
    QTest::newRow("WBulletParagraph") << QStringLiteral("WBulletParagraph") << int(WCellActionTarget::SetBullet) << QVariantList{true};
    QTest::newRow("WUnBulletParagraph") << QStringLiteral("WUnBulletParagraph") << int(WCellActionTarget::SetBullet) << QVariantList{false};
    QTest::newRow("WPreviousSentenceCommand") << QStringLiteral("WPreviousSentenceCommand") << -1 << QVariantList();
    QTest::newRow("WSendUndoCommand") << QStringLiteral("WSendUndoCommand") << int(WCellActionTarget::Undo) << QVariantList{};
    QTest::newRow("WSendRedoCommand") << QStringLiteral("WSendRedoCommand") << int(WCellActionTarget::Redo) << QVariantList{};
    }
    // Runs one row: make the command by name, trigger it once with its default settings, then
    // compare the recorded request. The command has no parent cell, so these actions must work
    // without one.
    void fixedCommands()
    {
        QFETCH(QString, className);
        QFETCH(int, operation);
        QFETCH(QVariantList, arguments);
        auto command = makeCommand(className);
        QVERIFY2(command, qPrintable(className + QStringLiteral(" is not made by its name")));
        // Comparing the meta object's name catches two slips at once: a factory entry that makes a
        // different command, and a command class without its own Q_OBJECT, which would report the
        // name of its base class.
        QCOMPARE(QString::fromLatin1(command->metaObject()->className()), QStringLiteral("nsUserCommand::") + className);
        // The spy has to be connected before trigger(), because these commands emit the signal
        // during the call. The count is read straight after it with no event loop in between, so
        // an end that came later would fail the test.
        QSignalSpy finished(command.get(), &WDrawableUserCommand::executionFinished);
        command->trigger();
        QCOMPARE(finished.count(), 1);
        // Rows without a request stop here; going on would read the first entry of an empty list.
        if (operation < 0) {
            QVERIFY(m_target->requests.isEmpty());
            return;
        }
        // The size is checked before first() is used, which must not be called on an empty list.
        // It also catches a command that sends its request twice.
        QCOMPARE(m_target->requests.size(), 1);
        QCOMPARE(int(m_target->requests.first().operation), operation);
        QCOMPARE(m_target->requests.first().arguments, arguments);
    }

    // Without a program to act on, no action may hold its cell: every one of
    // them ends its run at once.
    void noActionHangsWithoutTarget()
    {
        WServiceRegistry::withdraw<WCellActionTarget>(m_target);
        const QStringList names = WDrawableFactory::instance().registeredNames();
        int commands = 0;
        for (const QString& key : names) {
            // The factory also knows drawables that are not commands, and the namespace in the key
            // tells them apart. The key already has its full form here, so it goes to the factory
            // directly and not through makeCommand().
            if (!key.startsWith(QStringLiteral("nsUserCommand::")))
                continue;
            ++commands;
            QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(key, nullptr);
            std::unique_ptr<WDrawableUserCommand> command(qobject_cast<WDrawableUserCommand*>(d.data()));
            QVERIFY2(command, qPrintable(key));
            QSignalSpy finished(command.get(), &WDrawableUserCommand::executionFinished);
            command->trigger();
            // The key is given as the message, so a failure names the command that did not end or
            // ended more than once.
            QVERIFY2(finished.count() == 1, qPrintable(key));
        }
        // Guards the loop itself: if the prefix or the registration changed and no key matched,
        // the checks above would pass without testing anything. The number has to be raised or
        // lowered whenever a command is registered or removed.
        QCOMPARE(commands, 103);
        // Puts the registry back as init() left it, so cleanup() finds the target it is about to
        // withdraw.
        WServiceRegistry::provide<WCellActionTarget>(m_target);
    }

    // The first two columns are the command's setting and the state of the paragraph at the
    // cursor, the third the number of requests expected. A return is held back just when both are
    // true; either one being false gives 1.
    void sendReturn_data()
    {
        QTest::addColumn<bool>("onlyNonBlank");
        QTest::addColumn<bool>("emptyParagraph");
        QTest::addColumn<int>("returns");
        QTest::newRow("conditional, blank line") << true << true << 0;
        QTest::newRow("conditional, text line") << true << false << 1;
        QTest::newRow("always, blank line") << false << true << 1;
    }
    // The blank line is simulated by a flag on the recorder, which the command must ask when it is
    // conditional. The whole request list is counted, so in the blank case the command may not
    // send anything else either.
    void sendReturn()
    {
        QFETCH(bool, onlyNonBlank);
        QFETCH(bool, emptyParagraph);
        QFETCH(int, returns);
        nsUserCommand::WSendReturnCommand command;
        command.setIsConditional(onlyNonBlank);
        m_target->emptyParagraph = emptyParagraph;
        command.trigger();
        QCOMPARE(int(m_target->requests.size()), returns);
    }

    // Two paragraphs: text, one return, text, inside one undo step.
    void sendTextOnlySendsParagraphsAsOneStep()
    {
        // The text comes from the target's answer and not from the cell, which is left empty here.
        // The line break separates the paragraphs: "the cat\nsat" gives the text "the cat", an
        // InsertReturn and the text "sat", so three requests with no return after the last one.
        m_target->cellTextValue = QStringLiteral("the cat\nsat");
        WGridCell cell;
        auto* command = new nsUserCommand::WSendTextOnlyCommand(&cell);
        command->trigger();
        // The journal is compared as a whole, so a second begin or end, for example one pair for
        // each paragraph, would fail. Requests are kept in a list of their own and don't show up
        // between the two entries.
        QCOMPARE(m_target->journal, (QStringList{QStringLiteral("begin Send text from a cell"), QStringLiteral("end")}));
        QCOMPARE(m_target->requests.size(), 3);
        QCOMPARE(m_target->requests.at(0).arguments, QVariantList{QStringLiteral("the cat")});
        QCOMPARE(m_target->requests.at(1).operation, WCellActionTarget::InsertReturn);
        QCOMPARE(m_target->requests.at(2).arguments, QVariantList{QStringLiteral("sat")});
        // Outside a cell the command has nothing to send.
        m_target->requests.clear();
        nsUserCommand::WSendTextOnlyCommand loose;
        loose.trigger();
        QVERIFY(m_target->requests.isEmpty());
    }

    // The cell's picture becomes the word's symbol; without one nothing is
    // sent and the command is not valid.
    void sendTextWithSymbol()
    {
        WGridCell cell;
        auto* command = new nsUserCommand::WSendTextWithSymbolCommand(&cell);
        command->setTextToSend(QStringLiteral("Cat"));
        // Having a text is not enough to be valid, since the cell has no picture yet. The trigger
        // that follows shows that an invalid command really stays silent, without even sending the
        // text alone.
        QVERIFY(!command->isValid());
        command->trigger();
        QVERIFY(m_target->requests.isEmpty());
        auto* picture = new WUserGraphic;
        picture->setFilename(QStringLiteral("/pics/cat.png"));
        cell.setCellGraphic(picture);
        QVERIFY(command->isValid());
        command->trigger();
        QCOMPARE(m_target->requests.size(), 2);
        QCOMPARE(m_target->requests.at(0).operation, WCellActionTarget::AddToWordList);
        // The word list gets the word in lower case, "cat", together with the picture's path,
        // while the text goes in as typed with a space added, "Cat ". The positions 0 and 1 also
        // fix the order: the symbol is listed before the word is inserted.
        QCOMPARE(m_target->requests.at(0).arguments, (QVariantList{QStringLiteral("cat"), QStringLiteral("/pics/cat.png")}));
        QCOMPARE(m_target->requests.at(1).arguments, QVariantList{QStringLiteral("Cat ")});
    }

    // A cell's graphic goes in through one undoable insertion, and only
    // after the user has opened the command's settings.
    void sendGraphicGoesThroughUndoableInsert()
    {
        WGridCell cell;
        auto* picture = new WUserGraphic;
        picture->setFilename(QStringLiteral("/pics/cat.png"));
        cell.setCellGraphic(picture);
        auto* command = new nsUserCommand::WSendGraphicToParagraphCommand(&cell);
        command->setAlignment(2);
        command->trigger();
        QVERIFY(m_target->requests.isEmpty());
        // Creating the property browser is what counts as opening the settings, and the command
        // remembers it after the browser is gone. The browser is made without a parent, so it is
        // deleted here.
        delete command->createPropertyBrowser(nullptr);
        command->trigger();
        QCOMPARE(m_target->requests.size(), 1);
        QCOMPARE(m_target->requests.first().operation, WCellActionTarget::InsertCellGraphic);
        // The alignment travels as the second argument. value(1) gives an invalid variant when
        // that argument is absent, which turns into 0 and fails the comparison with 2 instead of
        // reading past the end of the list.
        QCOMPARE(m_target->requests.first().arguments.value(1).toInt(), 2);
    }

    // Checks isValid() and trigger() side by side, first without a text and then with one, so that
    // the two can't drift apart. The text must arrive unchanged: unlike the command that also
    // sends a symbol, this one adds no space.
    void sendPredefinedText()
    {
        nsUserCommand::WSendPredefinedTextCommand command;
        QVERIFY(!command.isValid());
        command.trigger();
        QVERIFY(m_target->requests.isEmpty());
        command.setTextToSend(QStringLiteral("hello"));
        QVERIFY(command.isValid());
        command.trigger();
        QCOMPARE(m_target->requests.size(), 1);
        QCOMPARE(m_target->requests.first().operation, WCellActionTarget::InsertText);
        QCOMPARE(m_target->requests.first().arguments, QVariantList{QStringLiteral("hello")});
    }

    // Speaking after sending waits for the speech, and a later run without
    // speech is not held by the earlier one.
    void sendWithSpeechWaitsForItsEnd()
    {
        nsUserCommand::WSendPredefinedTextCommand command;
        command.setTextToSend(QStringLiteral("hi"));
        command.setSpeakAfterSend(true);
        QSignalSpy finished(&command, &WDrawableUserCommand::executionFinished);
        command.trigger();
        // Nothing may be reported yet, as the speech has started and not ended. The finish() that
        // follows plays the end of the speech and must bring exactly one signal, so the count goes
        // from 0 to 1.
        QCOMPARE(finished.count(), 0);
        m_speech->finish();
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_target->journal.contains(QStringLiteral("speakingEnded")));

        // The same command object is used again on purpose: any waiting state left from the first
        // run would hold this one. With speech off the count must reach 2 within trigger() itself.
        m_target->speech = false;
        command.trigger();
        QCOMPARE(finished.count(), 2);
        // Speech that did not start is not waited for.
        m_target->speech = true;
        m_target->speechStarts = false;
        command.trigger();
        QCOMPARE(finished.count(), 3);
        // A late end of speech must not add a fourth signal. If the third run had still hooked
        // itself to the speech, the count would go to 4 here.
        m_speech->finish();
        QCOMPARE(finished.count(), 3);
    }

    // "Speak repeat" waits only when a repeat really started.
    void speakRepeatWaitsOnlyForRealSpeech_data()
    {
        QTest::addColumn<bool>("speechOn");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<int>("finishedAtOnce");
        QTest::newRow("speech off") << false << true << 1;
        QTest::newRow("nothing to repeat") << true << false << 1;
        QTest::newRow("repeat started") << true << true << 0;
    }
    void speakRepeatWaitsOnlyForRealSpeech()
    {
        QFETCH(bool, speechOn);
        QFETCH(bool, starts);
        QFETCH(int, finishedAtOnce);
        m_target->speech = speechOn;
        m_target->speechStarts = starts;
        nsUserCommand::WSpeakRepeatCommand command;
        QSignalSpy finished(&command, &WDrawableUserCommand::executionFinished);
        command.trigger();
        QCOMPARE(finished.count(), finishedAtOnce);
        // In each row the total must be 1 after this call. Where the run was already over, the end
        // of speech adds nothing; where it was waiting, it brings the one signal. The second
        // finish() shows that the command stopped listening after the first.
        m_speech->finish();
        QCOMPARE(finished.count(), 1);
        m_speech->finish();
        QCOMPARE(finished.count(), 1);
    }

    // The cell's own text is spoken; a cell without text finishes at once.
    void speakCellText()
    {
        // One command goes through both cases, so the counts add up: 1 after the run without text,
        // still 1 while "a big dog" is being spoken, and 2 once that speech has ended.
        WGridCell cell;
        auto* command = new nsUserCommand::WSpeakCellContentsCommand(&cell);
        QSignalSpy finished(command, &WDrawableUserCommand::executionFinished);
        command->trigger();
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_speech->said.isEmpty());
        m_target->cellTextValue = QStringLiteral("a big dog");
        command->trigger();
        QCOMPARE(m_speech->said, QStringList{QStringLiteral("a big dog")});
        QCOMPARE(finished.count(), 1);
        m_speech->finish();
        QCOMPARE(finished.count(), 2);
        // Outside a cell: nothing to say.
        nsUserCommand::WSpeakCellContentsCommand loose;
        QSignalSpy looseFinished(&loose, &WDrawableUserCommand::executionFinished);
        loose.trigger();
        QCOMPARE(looseFinished.count(), 1);
    }

    // One sound at a time; the lock goes when the sound has ended.
    void soundSyncRefusesOverlap()
    {
        touch(m_dir->path() + QStringLiteral("/docs/a.wav"));
        // This file does not exist, so there is no sound whose end could release the lock later.
        // The lock must therefore be free as soon as play() returns, which is why the check does
        // not wait.
        nsUserCommand::WSoundSync::play(m_dir->path() + QStringLiteral("/docs/none.wav"));
        QVERIFY(!nsUserCommand::WSoundSync::locked());
        // Not a playable wave: the play fails at once and the lock goes.
        nsUserCommand::WSoundSync::play(m_dir->path() + QStringLiteral("/docs/a.wav"));
        // The failure may be reported through the event loop, so the check is repeated while
        // events are processed. A plain QVERIFY could look too early.
        QTRY_VERIFY(!nsUserCommand::WSoundSync::locked());
    }

    // Without a text the command ends at once and the speech service is not called; with one it
    // waits for the end of speech. The counts add up over both runs, from 1 to 2.
    void speakPredefinedText()
    {
        nsUserCommand::WSpeakPredefinedTextCommand command;
        QSignalSpy finished(&command, &WDrawableUserCommand::executionFinished);
        command.trigger();
        QCOMPARE(finished.count(), 1);
        QVERIFY(m_speech->said.isEmpty());
        command.setTextToSpeak(QStringLiteral("Hello"));
        command.trigger();
        QCOMPARE(m_speech->said, QStringList{QStringLiteral("Hello")});
        QCOMPARE(finished.count(), 1);
        m_speech->finish();
        QCOMPARE(finished.count(), 2);
        nsUserCommand::WSpeakPredefinedTextCommand other;
        other.setTextToSpeak(QStringLiteral("hello"));
        // Two of these commands are equal only if their texts match exactly, including capitals:
        // "Hello" and "hello" differ, and the same pair becomes equal once the text is set to
        // "Hello".
        QVERIFY(!(command == other));
        other.setTextToSpeak(QStringLiteral("Hello"));
        QVERIFY(command == other);
    }

    // A file action that cannot run reports its end at once; one that runs
    // reports it after its half-second feedback.
    void fileCommandsNeverHang_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("load missing") << "WLoadDocumentCommand" << "docs/none.pdoc" << false << "" << true;
        // The answer is false here, yet the load goes through, so a file in the documents folder
        // must not depend on the user's consent. The next two rows use a file outside it, where
        // the same answer decides between nothing and a load.
        QTest::newRow("load in documents") << "WLoadDocumentCommand" << "docs/a.pdoc" << false << "loadDocument" << false;
        QTest::newRow("load elsewhere refused") << "WLoadDocumentCommand" << "elsewhere/a.pdoc" << false << "" << true;
        QTest::newRow("load elsewhere allowed") << "WLoadDocumentCommand" << "elsewhere/a.pdoc" << true << "loadDocument" << false;
        QTest::newRow("environment in environments") << "WLoadEnvironmentCommand" << "envs/e.penv" << false << "loadEnvironment" << false;
        QTest::newRow("save in documents") << "WSaveDocumentCommand" << "docs/new.pdoc" << false << "saveDocument" << false;
        QTest::newRow("save elsewhere refused") << "WSaveDocumentCommand" << "elsewhere/new.pdoc" << false << "" << true;
        // The answer is true, so what stops this save is the absent folder and not a refusal.
        QTest::newRow("save into missing folder") << "WSaveDocumentCommand" << "nofolder/new.pdoc" << true << "" << true;
    }
    void fileCommandsNeverHang()
    {
        QFETCH(QString, className);
        QFETCH(QString, file);
        QFETCH(bool, answer);
        QFETCH(QString, expected);
        QFETCH(bool, atOnce);
        // These three files are the ones the load rows expect to find. The save targets are not
        // created, and neither is "nofolder", because the rows depend on their absence.
        for (const QString& existing : {QStringLiteral("docs/a.pdoc"), QStringLiteral("elsewhere/a.pdoc"), QStringLiteral("envs/e.penv")})
            touch(m_dir->path() + QLatin1Char('/') + existing);
        m_target->answer = answer;
        auto command = makeCommand(className);
        auto* fileCommand = qobject_cast<nsUserCommand::WFileBrowserCommand*>(command.get());
        QVERIFY(fileCommand);
        fileCommand->setFilename(m_dir->path() + QLatin1Char('/') + file);
        QSignalSpy finished(command.get(), &WDrawableUserCommand::executionFinished);
        command->trigger();
        if (atOnce) {
            QCOMPARE(finished.count(), 1);
        } else {
            // Checks both sides of the delay: no signal right after trigger(), then one within
            // 3000 ms, well above the half second of feedback. The last comparison also rejects a
            // second signal that arrived during the wait.
            QCOMPARE(finished.count(), 0);
            QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 3000);
            QCOMPARE(finished.count(), 1);
        }
        // The journal can hold entries of other kinds, so only those beginning with "save" or
        // "load" count as the action having been done. This must be settled first: last() needs an
        // entry to exist, and an empty "expected" would match the start of anything.
        const bool done = !m_target->journal.filter(QRegularExpression(QStringLiteral("^(save|load)"))).isEmpty();
        QCOMPARE(done, !expected.isEmpty());
        if (done)
            QVERIFY(m_target->journal.last().startsWith(expected));
    }

    // The newest save keeps the plain name; older ones the lowest free numbers.
    void environmentSavesKeepNumberedBackups()
    {
        // A name with two dots shows where the number goes: before the first dot, so
        // "lesson.env.bak" becomes "lesson_01.env.bak" and the whole ".env.bak" is kept.
        const QString path = m_dir->path() + QStringLiteral("/docs/lesson.env.bak");
        nsUserCommand::WSaveCurrentEnvironmentCommand command;
        command.setFilename(path);
        QSignalSpy finished(&command, &WDrawableUserCommand::executionFinished);
        // The first save finds no file and takes the plain name. The second sets that file aside
        // as _01; the third finds _01 taken and uses _02. Each run must have ended before the next
        // starts, and as the spy is never cleared the expected count is i + 1.
        for (int i = 0; i < 3; ++i) {
            command.trigger();
            QTRY_VERIFY_WITH_TIMEOUT(finished.size() == i + 1, 3000);
        }
        QDir docs(m_dir->path() + QStringLiteral("/docs"));
        // Sorting by name puts the plain file first, because a dot comes before an underscore.
        // Comparing the full list also proves that no other file was left in the folder, which is
        // why "plain" is created only afterwards.
        QCOMPARE(docs.entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("lesson.env.bak"), QStringLiteral("lesson_01.env.bak"), QStringLiteral("lesson_02.env.bak")}));
        touch(m_dir->path() + QStringLiteral("/docs/plain"));
        QVERIFY(command.doBackupNumbering(m_dir->path() + QStringLiteral("/docs/plain")));
        // A name without an extension still gets the separating dot, so "plain" is set aside as
        // "plain_01." with the dot at its end.
        QVERIFY(QFile::exists(m_dir->path() + QStringLiteral("/docs/plain_01.")));
    }

    // setFilename() swaps a known folder for its marker, and filename() puts the folder back at
    // each call. The file need not exist for either step, since "docs/sub" is never created.
    void filenamesKeepFolderMarkers()
    {
        nsUserCommand::WLoadDocumentCommand command;
        const QString inDocs = m_dir->path() + QStringLiteral("/docs/sub/a.pdoc");
        command.setFilename(inDocs);
        QCOMPARE(command.storedFilename(), QStringLiteral("$(UserDir)/sub/a.pdoc"));
        QCOMPARE(command.filename(), inDocs);
        // The same stored name on a machine whose documents are elsewhere.
        WCommandFolders::setOverride(WDir::UserDocuments, QStringLiteral("/home/other/Documents"));
        // The command was not touched since the override changed, so this result shows that the
        // folder is looked up when filename() is called and not kept from when the name was set.
        QCOMPARE(command.filename(), QStringLiteral("/home/other/Documents/sub/a.pdoc"));
        command.setFilename(QStringLiteral("/opt/x.pdoc"));
        // A path outside the known folders has no marker to use and is stored as given.
        QCOMPARE(command.storedFilename(), QStringLiteral("/opt/x.pdoc"));
    }

    // A save command without a name of its own proposes that of the window's file, cut down to its
    // base: "/a/Class.ext" loses the folder and the extension and gives "Class". The window's file
    // is set before the command is built so that the command can pick it up.
    void newFileCommandTakesWindowName()
    {
        m_target->windowFile = QStringLiteral("/a/Class.ext");
        nsUserCommand::WSaveDocumentCommand command;
        QCOMPARE(command.storedFilename(), QStringLiteral("Class"));
    }

    // Only web addresses are opened.
    void urlCommandOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        QTest::newRow("no scheme") << "www.example.org/a" << "http://www.example.org/a";
        QTest::newRow("https") << "https://example.org" << "https://example.org";
        QTest::newRow("HTTP capitals") << "HTTP://example.org" << "HTTP://example.org";
        QTest::newRow("file") << "file:///etc/passwd" << "";
        QTest::newRow("ftp") << "ftp://example.org" << "";
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("empty") << "" << "";
    }
    void urlCommandOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        QStringList calls;
        // The opener adds to the local list by reference, so this must come before the trigger,
        // and the list must live as long as the opener may be called.
        WURLCommand_setOpener(calls);
        nsUserCommand::WURLCommand command;
        command.setURL(address);
        QSignalSpy finished(&command, &WDrawableUserCommand::executionFinished);
        command.trigger();
        // Holds for refused addresses too: a command that opens nothing still has to report its
        // end, or its cell would stay busy.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(calls, opened.isEmpty() ? QStringList() : QStringList{QUrl(opened).toString()});
    }

    // A program starts only when it is an existing executable the local user
    // allowed; it is started directly with no arguments.
    void programCommandRunsOnlyAllowedExecutables_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("allowListed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("started");
        QTest::newRow("missing") << "none" << false << false << true << false << false;
        // The file is on the allow list and the user would agree, yet there is neither a question
        // nor a start. Being allowed therefore doesn't replace the check that the file can be
        // executed.
        QTest::newRow("not executable") << "plain.txt" << false << true << true << false << false;
        QTest::newRow("folder") << "" << false << false << true << false << false;
        QTest::newRow("refused") << "tool" << true << false << false << true << false;
        QTest::newRow("confirmed") << "tool" << true << false << true << true << true;
        // The answer is false, so a start can only come from the allow list, and the user must not
        // be asked.
        QTest::newRow("allow-listed") << "tool" << true << true << false << false << true;
    }
    void programCommandRunsOnlyAllowedExecutables()
    {
        QFETCH(QString, file);
        QFETCH(bool, executable);
        QFETCH(bool, allowListed);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(bool, started);
        const QString path = m_dir->path() + QStringLiteral("/elsewhere/") + file;
        // "none" has to stay absent, and an empty name makes the path the folder itself, which
        // can't be opened for writing; touch() would record a failure for it.
        if (file != QLatin1String("none") && !file.isEmpty())
            touch(path, executable);
        if (allowListed)
            WProcessCommand_allow(path);
        m_target->answer = answer;
        QList<QPair<QString, QStringList>> launched;
        // Takes the place of the real start: the call is noted and reported as successful, and no
        // process runs.
        nsUserCommand::WProcessCommand::setLauncher([&launched](const QString& program, const QStringList& arguments) {
            launched.append({program, arguments});
            return true;
        });
        nsUserCommand::WProcessCommand command;
        command.setProcess(path);
        command.trigger();
        QCOMPARE(!m_target->questions.isEmpty(), asked);
        QCOMPARE(launched.size(), started ? 1 : 0);
        if (started) {
            // The launcher gets the path with symbolic links resolved. The temporary folder may
            // itself lie behind such a link, so the expected path is resolved in the same way.
            QCOMPARE(launched.first().first, QFileInfo(path).canonicalFilePath());
            QVERIFY(launched.first().second.isEmpty());
            // Once allowed, it is not asked again.
            m_target->questions.clear();
            // In the "confirmed" row this shows that the user's yes was remembered; in the
            // "allow-listed" row, that the entry isn't used up by one start. The second launch
            // brings the list to 2.
            command.trigger();
            QVERIFY(m_target->questions.isEmpty());
            QCOMPARE(launched.size(), 2);
        }
    }

    // The choice is made by extension without regard to capitals, so "a.WAV" and "b.Mp3" are
    // accepted. The ogg file does exist, which leaves its extension as the reason for the refusal.
    void soundCommandPlaysOnlySoundFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("plays");
        QTest::newRow("wave in capitals") << "a.WAV" << true;
        QTest::newRow("mp3 mixed case") << "b.Mp3" << true;
        QTest::newRow("ogg") << "c.ogg" << false;
        QTest::newRow("missing") << "" << false;
    }
    void soundCommandPlaysOnlySoundFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, plays);
        nsUserCommand::WSoundCommand command;
        if (!file.isEmpty()) {
            touch(m_dir->path() + QStringLiteral("/docs/") + file);
            // The name is set only when the row has one; otherwise the command is triggered just
            // as it was built.
            command.setFilename(m_dir->path() + QStringLiteral("/docs/") + file);
        }
        QSignalSpy finished(&command, &WDrawableUserCommand::executionFinished);
        command.trigger();
        // Holds in every row, also those that play: this command reports its end within trigger()
        // and doesn't wait for the sound.
        QCOMPARE(finished.count(), 1);
        // player() is null until a sound has been accepted, so it tells whether the command tried
        // to play. The files hold no real sound data, and the accepted rows still get a player.
        QCOMPARE(command.player() != nullptr, plays);
        if (plays)
            QCOMPARE(command.player()->fileName(), command.filename());
    }

    // Follows one link through its states: bad without a target, still bad after an unknown name,
    // good once a known name is found, and bad again when the target has disappeared.
    void linkFollowsItsTarget()
    {
        const QUuid grid = QUuid::createUuid();
        m_target->stackables = {{QStringLiteral("Animals"), grid}, {QStringLiteral("Food"), QUuid::createUuid()}};
        nsUserCommand::WLinkCommand link;
        QVERIFY(link.isBad());
        QVERIFY(!link.isValid());
        link.setTargetStackableByName(QStringLiteral("Nothing"));
        QVERIFY(link.isBad());
        link.setTargetStackableByName(QStringLiteral("Animals"));
        // The name serves only to find the target; what the link keeps is the target's id.
        QCOMPARE(link.targetStackable(), grid);
        // One entry after two calls means that the failed lookup of "Nothing" registered no link.
        QCOMPARE(m_target->links.size(), 1);
        link.trigger();
        QVERIFY(!link.isBad());
        // A link whose target is gone turns bad when run.
        m_target->stackables.clear();
        link.trigger();
        QVERIFY(link.isBad());
        // A copy is registered as a further link.
        nsUserCommand::WLinkCommand copy(QUuid(grid), nullptr);
        QCOMPARE(m_target->links.size(), 2);
    }

private:
    // This helper and the next are outside the private slots section, so Qt Test doesn't run them
    // as tests. The callback returns true, which tells the command that the address was opened.
    static void WURLCommand_setOpener(QStringList& calls)
    {
        nsUserCommand::WURLCommand::setOpener([&calls](const QUrl& url) {
            calls << url.toString();
            return true;
        });
    }
    static void WProcessCommand_allow(const QString& path) { nsUserCommand::WProcessCommand::allowProgram(path); }
};

// The test class is declared in a source file and not in a header, so the moc output has to be
// included after it. Without that include the Q_OBJECT members would be undefined when linking.
PARLANCE_TEST(tst_WCellActions)
#include "tst_WCellActions.moc"
