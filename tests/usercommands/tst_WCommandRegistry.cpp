/*
 * Checks the command registry as a list and as a lookup, and the drawable factory as the maker of
 * the same kind of objects. The registry tests fill a local registry and read it back by category,
 * by shortlist and by either of the two display names. That registry becomes the parent of what it
 * holds, so the commands go away with it at the end of the test. The factory tests build commands
 * from their saved type names and look at class, parent, texts and copies. Lists are compared as
 * class names, so a failure shows which class is missing or out of order.
 */
#include "WCommandRegistry.h"
#include "WDrawableFactory.h"
#include "WDrawableUserCommand.h"
#include "WSendIncreasePicwordSizeCommand.h"
#include "WSendReturnCommand.h"
#include "WTestRegistry.h"

#include <QTest>

using nsUserCommand::WDrawableUserCommand;

namespace {
// The name comes from the meta-object, so a command class without its own Q_OBJECT would appear
// under the name of its base class. The order of the list is kept, because the callers compare
// order as well as content.
QStringList classNames(const WCommandRegistry::CommandList& list)
{
    QStringList names;
    // Cutting at "::" and taking everything from part 1 turns "nsUserCommand::WLinkCommand" into
    // "WLinkCommand". A class name without a namespace would become an empty string.
    for (const auto& c : list)
        names << QString::fromLatin1(c->metaObject()->className()).section(QStringLiteral("::"), 1);
    return names;
}
} // namespace

// The prototypes the word processor offers, by category and shortlist, and
// how they are found.
class tst_WCommandRegistry : public QObject
{
    Q_OBJECT

private slots:
    void wordProcessorCategories()
    {
        WCommandRegistry registry;
        WCommandRegistry::registerWordProcessorCommands(registry);
        const QStringList categories = registry.commandCategories();
        // Size, first and last together pin the category list without spelling it out; a category
        // added in the middle shows in the size.
        QCOMPARE(categories.size(), 14);
        QCOMPARE(categories.first(), QStringLiteral("Cursor movements"));
        QCOMPARE(categories.last(), QStringLiteral("Undo"));
        QCOMPARE(classNames(registry.commandsInCategory(QStringLiteral("Send"))),
                 (QStringList{"WSendCellContentsCommand", "WSendTextOnlyCommand", "WSendPredefinedTextCommand",
                              "WSendTextWithSymbolCommand", "WSendReturnCommand", "WSendTabCommand",
                              "WSendGraphicToParagraphCommand"}));
        QCOMPARE(classNames(registry.commandShortlist()),
                 (QStringList{"WLinkCommand", "WSendCellContentsCommand", "WSendReturnCommand", "WSendTabCommand",
                              "WSendGraphicToParagraphCommand", "WBackspaceCommand", "WDeleteLastWordCommand",
                              "WDeleteCommand", "WSpeakSentenceCommand"}));
        // A cell can save the environment in use with numbered backups.
        QCOMPARE(classNames(registry.commandsInCategory(QStringLiteral("Saving & loading"))),
                 (QStringList{"WSaveDocumentAsCommand", "WSaveDocumentCommand", "WLoadDocumentCommand",
                              "WSaveCurrentEnvironmentCommand", "WLoadEnvironmentCommand"}));
        QVERIFY(registry.commandsInCategory(QStringLiteral("No such")).isEmpty());
        int total = 0;
        for (const QString& c : categories) {
            for (const auto& command : registry.commandsInCategory(c)) {
                // Ownership has to be with the registry for the prototypes in the categories. The
                // total counts list entries, so a command put into two categories would count
                // twice.
                QCOMPARE(command->parent(), &registry);
                ++total;
            }
        }
        QCOMPARE(total, 100);
    }

    // Several classes share a name: the first category in name order wins.
    void findingByName_data()
    {
        QTest::addColumn<bool>("byShortlistName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("category");
        QTest::newRow("sizing") << true << "Increase symbol & text size" << "WSendIncreasePicwordSizeCommand" << "Symbol sizing";
        QTest::newRow("cell text") << false << "cell text" << "WSendTextOnlyCommand" << "Send";
        QTest::newRow("pre-defined") << false << "pre-defined text" << "WSendPredefinedTextCommand" << "Send";
        QTest::newRow("unknown") << true << "Fly" << "" << "";
    }
    void findingByName()
    {
        QFETCH(bool, byShortlistName);
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, category);
        WCommandRegistry registry;
        WCommandRegistry::registerWordProcessorCommands(registry);
        WDrawableUserCommand* found = byShortlistName ? registry.findCommandByShortlistName(name)
                                                      : registry.findCommandByDisplayName(name);
        // An empty class name in the row means that no match is expected, and the test ends before
        // the null result is used.
        if (className.isEmpty()) {
            QVERIFY(!found);
            return;
        }
        QVERIFY(found);
        QCOMPARE(QString::fromLatin1(found->metaObject()->className()), QStringLiteral("nsUserCommand::") + className);
        // This compares pointers: the lookup hands out the registered prototype itself, not a copy
        // of it.
        QVERIFY(registry.commandsInCategory(category).contains(found));
    }

    void sameInstanceTwice()
    {
        WCommandRegistry registry;
        QObject elsewhere;
        // The command starts under another parent, so the parent check below proves that adding it
        // moves it to the registry. Without that move it would be deleted together with
        // "elsewhere".
        auto* command = new nsUserCommand::WSendReturnCommand(&elsewhere);
        registry.addAvailableCommand(QStringLiteral("Send"), command, true);
        registry.addAvailableCommand(QStringLiteral("Send"), command, true);
        registry.addAvailableCommand(QStringLiteral("Send"), nullptr, true);
        QCOMPARE(command->parent(), &registry);
        // Three calls leave one entry in the category but two in the shortlist: the repeated
        // instance is dropped from the category, yet it is appended to the shortlist again. The
        // null command reaches neither list.
        QCOMPARE(registry.commandsInCategory(QStringLiteral("Send")).size(), 1);
        QCOMPARE(registry.commandShortlist().size(), 2);
    }

    // Every cell action is made by its saved type name, as its own class.
    void everyClassIsMadeByName()
    {
        // The count guards the loop, which would pass without checking anything if no registered
        // name had the prefix.
        int count = 0;
        for (const QString& key : WDrawableFactory::instance().registeredNames()) {
            if (!key.startsWith(QStringLiteral("nsUserCommand::")))
                continue;
            ++count;
            // A new parent for each round owns the made command and deletes it when the round
            // ends. The copy below is made without a parent, so a unique_ptr has to own it.
            QObject parent;
            QPointer<WDrawable> made = WDrawableFactory::instance().constructDrawable(key, &parent);
            auto* command = qobject_cast<WDrawableUserCommand*>(made.data());
            QVERIFY2(command, qPrintable(key));
            QCOMPARE(QString::fromLatin1(command->metaObject()->className()), key);
            QCOMPARE(command->parent(), &parent);
            QVERIFY2(!command->shortlistDisplayName().isEmpty() && !command->displayName().isEmpty()
                         && !command->commandDescription().isEmpty(),
                     qPrintable(key));
            std::unique_ptr<WDrawable> copy(command->createOneOf(nullptr));
            QCOMPARE(QString::fromLatin1(copy->metaObject()->className()), key);
        }
        // The factory knows 103 command names, while the registry offers 100 prototypes. The two
        // totals are kept separately, and a new command class may change one or both.
        QCOMPARE(count, 103);
    }

    void linkCommandsAreLimitedToOnePerCell()
    {
        // The short class name is turned into the factory's key by userCommandKey, so the
        // namespace prefix is not repeated here.
        for (const QString& name : {QStringLiteral("WLinkCommand"), QStringLiteral("WLinkToPreviousGridCommand")}) {
            QPointer<WDrawable> made =
                WDrawableFactory::instance().constructDrawable(WDrawableFactory::userCommandKey(name), nullptr);
            // Made without a parent, the command belongs to the unique_ptr; the QPointer merely
            // watches it.
            std::unique_ptr<WDrawableUserCommand> command(qobject_cast<WDrawableUserCommand*>(made.data()));
            QCOMPARE(command->perCellLimit(), 1);
            QCOMPARE(command->specialCommandType(), WDrawableUserCommand::GotoSpecial);
        }
    }
};

PARLANCE_TEST(tst_WCommandRegistry)
#include "tst_WCommandRegistry.moc"
