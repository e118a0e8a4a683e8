/*
 * Checks how a line of text becomes an instruction with a self object, a command, a target and a
 * list of arguments, and how text is escaped to travel inside a quoted argument. Parsing and
 * unescaping are separate steps: fromString() finds where a quoted argument ends but leaves its
 * backslashes in place, and unescapeString() removes them later. The last tests treat instructions
 * as plain values that can be copied, assigned and kept after their self object is gone.
 */
#include "WInstruction.h"
#include "WTestRegistry.h"

#include <QTest>
#include <memory>

// Most cases are table rows that give the line and the parts expected from it.
class tst_WInstruction : public QObject
{
    Q_OBJECT

    static QList<int> typesOf(const QList<QVariant>& values)
    {
        // QVariant compares numbers by value, so an int 1 equals a double 1.0; the type ids are
        // collected to tell them apart.
        QList<int> types;
        for (const QVariant& value : values)
            types.append(value.metaType().id());
        return types;
    }

private slots:
    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QList<QVariant>>("arguments");

        const QVariant zero(0.0);
        QTest::newRow("quoted words") << "callMethod mainWindow \"setWindowTitle\" \"QString\" \"Hello\""
                                      << "callMethod" << "mainWindow"
                                      << QList<QVariant>{"setWindowTitle", "QString", "Hello"};
        // The parsed text is say \"hi\" now, with both backslashes kept. An escaped quote does not
        // end the argument, so "next" is the second one.
        QTest::newRow("escaped quote stays inside")
            << "callMethod x \"say \\\"hi\\\" now\" \"next\"" << "callMethod" << "x"
            << QList<QVariant>{"say \\\"hi\\\" now", "next"};
        // The line holds two backslashes before the quote. The first escapes the second, so the
        // quote does close the argument and 1 follows as a number.
        QTest::newRow("escaped backslash before closing quote")
            << "setProperty x \"C:\\\\\" 1" << "setProperty" << "x" << QList<QVariant>{"C:\\\\", 1.0};
        QTest::newRow("quote without end runs to the end")
            << "setProperty x \"open ended \\\" text" << "setProperty" << "x"
            << QList<QVariant>{"open ended \\\" text"};
        // No blank is needed after a closing quote: b starts a new argument, and as it is no
        // number it gives 0.
        QTest::newRow("text right after a closing quote")
            << "setProperty x \"a\"b" << "setProperty" << "x" << QList<QVariant>{"a", zero};
        // A word that begins with a percent sign stays text without quotes, while the 2 after it
        // becomes a double.
        QTest::newRow("percent word is text") << "setProperty x %user% 2"
                                              << "setProperty" << "x" << QList<QVariant>{"%user%", 2.0};
        QTest::newRow("percent word at the end") << "setProperty x \"name\" %end"
                                                 << "setProperty" << "x" << QList<QVariant>{"name", "%end"};
        QTest::newRow("numbers are doubles") << "setProperty _self \"enabled\" 0"
                                             << "setProperty" << "_self" << QList<QVariant>{"enabled", zero};
        QTest::newRow("signed and fractional") << "sleep _self -1.5 2e3"
                                               << "sleep" << "_self" << QList<QVariant>{-1.5, 2000.0};
        QTest::newRow("not a number gives 0") << "sleep _self soon" << "sleep" << "_self" << QList<QVariant>{zero};
        // With no blank to split at, the one word serves for all three parts; "quit" is not a
        // number, so the argument is 0.
        QTest::newRow("one word is command, target and argument")
            << "quit" << "quit" << "quit" << QList<QVariant>{zero};
        // With nothing after the target, the target itself is read as the argument and gives 0.
        QTest::newRow("two words parse the target again")
            << "callMethod _library" << "callMethod" << "_library" << QList<QVariant>{zero};
        QTest::newRow("runs of spaces and outer white space")
            << "  setProperty   _self   \"enabled\"    1  " << "setProperty" << "_self"
            << QList<QVariant>{"enabled", 1.0};
        // Only the blank splits here, so the command is "sleep", tab, "_self". The target is "5",
        // which is then read again as the argument 5.0.
        QTest::newRow("a tab does not separate") << "sleep\t_self 5" << "sleep\t_self" << "5" << QList<QVariant>{5.0};
        // An empty line is the one row without arguments; it does not get the 0 that a single word
        // gets.
        QTest::newRow("empty line") << "" << "" << "" << QList<QVariant>{};
    }

    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(QString, command);
        QFETCH(QString, target);
        QFETCH(QList<QVariant>, arguments);

        QObject owner;
        const WInstruction instruction = WInstruction::fromString(&owner, text);
        QCOMPARE(instruction.self(), &owner);
        QCOMPARE(instruction.command(), command);
        QCOMPARE(instruction.target(), target);
        QCOMPARE(instruction.arguments(), arguments);
        // Numbers stay doubles, quoted and "%" arguments stay text.
        QCOMPARE(typesOf(instruction.arguments()), typesOf(arguments));
    }

    void escaping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "plain" << "plain";
        QTest::newRow("percent") << "50%" << "50\\%";
        QTest::newRow("quotes") << "say \"hi\"" << "say \\\"hi\\\"";
        QTest::newRow("backslashes") << "C:\\dir\\" << "C:\\\\dir\\\\";
        // Each of the two characters gets its own backslash, so backslash and quote become four
        // characters.
        QTest::newRow("backslash before quote") << "\\\"" << "\\\\\\\"";
        QTest::newRow("backslash before percent") << "\\%" << "\\\\\\%";
        // The two backslashes become four and the quote adds one more, which makes five in a row
        // before the quote.
        QTest::newRow("everything") << "a\\\\\"b%c\\" << "a\\\\\\\\\\\"b\\%c\\\\";
    }

    void escaping()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(WInstruction::escapeString(text), escaped);
        // The table is used in both directions, so each row also proves that unescaping restores
        // the text.
        QCOMPARE(WInstruction::unescapeString(escaped), text);
    }

    void escapedTextParsesAsOneArgument()
    {
        const QString text = QStringLiteral("a \"quoted\" 100% C:\\ path");
        // Unescaped, the quote before "quoted" would end the argument early. The number after the
        // closing quote shows that parsing went on at the right place.
        const WInstruction instruction = WInstruction::fromString(
            nullptr, QStringLiteral("callMethod x \"") + WInstruction::escapeString(text) + QStringLiteral("\" 1"));
        QCOMPARE(instruction.arguments().size(), 2);
        QCOMPARE(WInstruction::unescapeString(instruction.arguments().at(0).toString()), text);
    }

    void copiesAreIndependentValues()
    {
        QObject owner;
        WInstruction original(&owner, QStringLiteral("setProperty"), QStringLiteral("_self"),
                              QList<QVariant>{QStringLiteral("level"), 3.0});
        WInstruction copy(original);
        WInstruction assigned;
        assigned = original;
        for (const WInstruction* instruction : {&copy, &assigned}) {
            QCOMPARE(instruction->self(), &owner);
            QCOMPARE(instruction->command(), original.command());
            QCOMPARE(instruction->target(), original.target());
            QCOMPARE(instruction->arguments(), original.arguments());
        }
        // Assigning through this reference is a self-assignment, which must keep the command and
        // both arguments.
        WInstruction& same = assigned;
        assigned = same;
        QCOMPARE(assigned.command(), QStringLiteral("setProperty"));
        QCOMPARE(assigned.arguments().size(), 2);
    }

    void instructionsOutliveTheObjectTheySpeakFor()
    {
        // Lists of instructions are kept and queued by value; the object
        // they speak for must not take them down with it.
        auto owner = std::make_unique<QObject>();
        WInstructionList list{WInstruction::fromString(owner.get(), QStringLiteral("setProperty _self \"a\" 1")),
                              WInstruction::fromString(owner.get(), QStringLiteral("sleep _self 0"))};
        // The copy is taken while the owner lives, so both lists have to notice its deletion.
        const WInstructionList copy = list;
        owner.reset();
        QCOMPARE(list.size(), 2);
        // self() turns null instead of dangling, while the rest of the instruction stays readable.
        QVERIFY(!list.at(0).self());
        QVERIFY(!copy.at(1).self());
        QCOMPARE(copy.at(0).command(), QStringLiteral("setProperty"));
    }
};

PARLANCE_TEST(tst_WInstruction)
#include "tst_WInstruction.moc"
