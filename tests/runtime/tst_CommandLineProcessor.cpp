/*
 * Checks how arguments are sorted into commands and their parameters, and how both are looked up
 * afterwards. An argument that begins with a dash or slash tag opens a command, unless it is a
 * path, and the plain arguments after it become that command's parameters. The data-driven tests
 * pair each function with a _data function whose rows hold the input and the expected result. Most
 * tests go through Argv, which turns a string list into the argc and argv a program would get.
 */
#include "WTestRegistry.h"
#include "WCommandLineProcessor.h"

#include <QTest>
#include <vector>
#include <string>

namespace {
// Builds argc/argv from a program path plus the given arguments.
struct Argv
{
    // The pointers are taken in a second loop, after storage has its final size, since a growing
    // vector moves its strings and would leave earlier pointers dangling. They stay valid only as
    // long as this object lives and storage is unchanged.
    explicit Argv(const QStringList& args)
    {
        // Fills the place of the program path, so two arguments give an argc of 3.
        storage.push_back("program");
        for (const QString& a : args)
            storage.push_back(a.toStdString());
        for (auto& s : storage)
            pointers.push_back(s.data());
    }
    int argc() { return int(pointers.size()); }
    char** argv() { return pointers.data(); }
    std::vector<std::string> storage;
    std::vector<char*> pointers;
};
}

class tst_CommandLineProcessor : public QObject
{
    Q_OBJECT
private slots:
    void parsing_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("commands");
        // Holds one list for each command, in the same order, and an empty list where a command
        // has no parameters. parsing() reads it by command index, so a row needs as many lists as
        // commands.
        QTest::addColumn<QList<QStringList>>("params");

        QTest::newRow("no arguments") << QStringList() << QStringList() << QList<QStringList>();
        // Parameters that come before any command belong to none and are dropped.
        QTest::newRow("only parameters") << QStringList { "a", "b" } << QStringList() << QList<QStringList>();
        // Command names are lower-cased; parameters keep their case.
        QTest::newRow("leading parameter dropped, command lower case")
            << QStringList { "report.doc", "-Snippets", "A", "/x" } << QStringList { "snippets", "x" }
            << QList<QStringList> { { "A" }, {} };
        QTest::newRow("double dash keeps one") << QStringList { "--restart" } << QStringList { "-restart" }
                                               << QList<QStringList> { {} };
        QTest::newRow("slash then dash") << QStringList { "/-x" } << QStringList { "x" } << QList<QStringList> { {} };
        // A tag with nothing behind it still counts as a command, with an empty name.
        QTest::newRow("lone dash") << QStringList { "-" } << QStringList { "" } << QList<QStringList> { {} };
        // The equals sign does not split an argument: the value stays part of the command name and
        // the parameter list stays empty.
        QTest::newRow("value with equals") << QStringList { "--soap-port=1234", "--verbose" }
                                           << QStringList { "-soap-port=1234", "-verbose" }
                                           << QList<QStringList> { {}, {} };
        // "One" and "TWO" both go to "open", until "-q" opens the next command.
        QTest::newRow("several parameters") << QStringList { "/open", "One", "TWO", "-q" }
                                            << QStringList { "open", "q" }
                                            << QList<QStringList> { { "One", "TWO" }, {} };
        // Paths are parameters, exactly as given, even where they begin
        // with the slash tag.
        QTest::newRow("absolute path after open")
            << QStringList { "-OPEN", "/home/Ann/My Letters/Dear Bob.qpdoc", "-Key", "AbC" }
            << QStringList { "open", "key" }
            << QList<QStringList> { { "/home/Ann/My Letters/Dear Bob.qpdoc" }, { "AbC" } };
        // This path has no second slash to tell it from a command such as "/open", yet it must
        // come out as a parameter with its capitals kept.
        QTest::newRow("file at the root") << QStringList { "-open", "/Letter.QPDOC" } << QStringList { "open" }
                                          << QList<QStringList> { { "/Letter.QPDOC" } };
        // The path ends in a command's name but must not count as that command; the one command
        // found comes from "/NoLauncher".
        QTest::newRow("leading path dropped") << QStringList { "/home/ann/nolauncher", "/NoLauncher" }
                                              << QStringList { "nolauncher" } << QList<QStringList> { {} };
        QTest::newRow("dash before a path is a command")
            << QStringList { "-/tmp/x" } << QStringList { "/tmp/x" } << QList<QStringList> { {} };
        QTest::newRow("empty argument is a parameter") << QStringList { "-a", "" } << QStringList { "a" }
                                                       << QList<QStringList> { { "" } };
    }
    void parsing()
    {
        QFETCH(QStringList, args);
        QFETCH(QStringList, commands);
        QFETCH(QList<QStringList>, params);
        Argv a(args);
        WCommandLineProcessor p(a.argc(), a.argv());
        // A failed QCOMPARE leaves the function, so the loop below only runs when the indexes fit
        // both lists.
        QCOMPARE(p.TotalCommands(), commands.size());
        for (int i = 0; i < commands.size(); ++i) {
            QCOMPARE(p.GetCommand(i), commands.at(i));
            QCOMPARE(p.GetParamList(i), params.at(i));
            QCOMPARE(p.TotalParams(i), params.at(i).size());
        }
    }

    void badIndexes()
    {
        // Gives command 0 with the single parameter "p" and command 1 with none, so 2 is the first
        // command index out of range.
        Argv a({ "-one", "p", "-two" });
        WCommandLineProcessor p(a.argc(), a.argv());
        QCOMPARE(p.GetCommand(5), QString());
        QCOMPARE(p.GetCommand(-1), QString());
        QCOMPARE(p.GetCommand(2), QString());
        // A command that does not exist gives -1, which keeps it apart from one that has 0
        // parameters.
        QCOMPARE(p.TotalParams(-1), -1);
        QCOMPARE(p.TotalParams(2), -1);
        QVERIFY(p.GetParamList(7).isEmpty());
        QCOMPARE(p.GetParam(0, 0), QStringLiteral("p"));
        QCOMPARE(p.GetParam(0, 1), QString());
        QCOMPARE(p.GetParam(0, -1), QString());
        QCOMPARE(p.GetParam(1, 0), QString());
        QVERIFY(!p.HasParam(9, "p"));
        QVERIFY(!p.HasParam(1, "p"));
    }

    // A whole command name matches; a longer or shorter one does not.
    void lookupMatchesWholeNames_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("wanted");
        // The expected position among the commands, or -1 when there is no match.
        QTest::addColumn<int>("index");
        QTest::newRow("exact") << QStringList { "-snippets" } << "snippets" << 0;
        QTest::newRow("capitals both sides") << QStringList { "/SnIpPeTs" } << "SNIPPETS" << 0;
        QTest::newRow("longer name") << QStringList { "-mysnippets" } << "snippets" << -1;
        QTest::newRow("with a value") << QStringList { "-snippets=1" } << "snippets" << -1;
        QTest::newRow("shorter name") << QStringList { "-snip" } << "snippets" << -1;
        QTest::newRow("as a parameter") << QStringList { "-open", "snippets" } << "snippets" << -1;
        // Commands are counted, not arguments: "/Key" is the third argument but has index 1.
        QTest::newRow("second command") << QStringList { "-open", "a", "/Key", "k" } << "key" << 1;
    }
    void lookupMatchesWholeNames()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, wanted);
        QFETCH(int, index);
        WCommandLineProcessor p;
        // This way takes the arguments alone, while the argc and argv way below also carries the
        // program name; the index must come out the same.
        p.ProcessArguments(args);
        QCOMPARE(p.HasCommand(wanted), index);
        // Both ways of filling the processor agree.
        Argv a(args);
        WCommandLineProcessor q(a.argc(), a.argv());
        QCOMPARE(q.HasCommand(wanted), index);
    }

    void lookupIgnoresCase()
    {
        Argv a({ "-Snippets", "A", "/x" });
        WCommandLineProcessor p(a.argc(), a.argv());
        QCOMPARE(p.HasCommand("SNIPPETS"), 0);
        QCOMPARE(p.HasCommand("x"), 1);
        QCOMPARE(p.HasCommand("y"), -1);
        // The parameter was given as "A" and keeps its case, so finding "a" shows that the
        // comparison itself ignores case.
        QVERIFY(p.HasParam(0, "a"));
        QVERIFY(p.HasParam(0, "A"));
        WCommandLineProcessor empty;
        QCOMPARE(empty.HasCommand(""), -1);
    }

    void tags_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("isTag");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("slash") << "/a" << true << "a";
        QTest::newRow("dash") << "-a" << true << "a";
        QTest::newRow("double dash") << "--a" << true << "-a";
        // The order of the two signs matters: a dash after a slash is removed with it, but a slash
        // after a dash stays, as the next row shows.
        QTest::newRow("slash dash") << "/-a" << true << "a";
        QTest::newRow("dash slash") << "-/a" << true << "/a";
        // Blanks on both sides of the name go as well.
        QTest::newRow("blank after tag") << "- a " << true << "a";
        QTest::newRow("plain") << "a" << false << "a";
        QTest::newRow("empty") << "" << false << "";
    }
    void tags()
    {
        QFETCH(QString, argument);
        QFETCH(bool, isTag);
        QFETCH(QString, cleaned);
        WCommandLineProcessor p;
        QCOMPARE(p.IsCommandTag(argument), isTag);
        // The overload for plain C strings must agree with the QString one; further down it must
        // also take a null pointer as no tag.
        QCOMPARE(p.IsCommandTag(argument.toUtf8().constData()), isTag);
        QCOMPARE(p.CleanUpCommandTag(argument), cleaned);
        QVERIFY(!p.IsCommandTag(static_cast<const char*>(nullptr)));
    }

    void copyAndReparse()
    {
        Argv a({ "-one", "p", "-two" });
        WCommandLineProcessor p(a.argc(), a.argv());
        WCommandLineProcessor copy(p);
        WCommandLineProcessor assigned;
        assigned = p;
        Argv b({ "-three" });
        // Parsing again replaces the earlier result, so one command is left and not three. The two
        // copies were made before this and must still hold "one" with "p", and "two".
        p.ProcessCommandLine(b.argc(), b.argv());
        QCOMPARE(p.TotalCommands(), 1);
        QCOMPARE(p.GetCommand(0), QStringLiteral("three"));
        for (WCommandLineProcessor* c : { &copy, &assigned }) {
            QCOMPARE(c->TotalCommands(), 2);
            QCOMPARE(c->GetParam(0, 0), QStringLiteral("p"));
            QCOMPARE(c->GetCommand(1), QStringLiteral("two"));
        }
        // Clearing one copy must not empty the other.
        assigned.Clear();
        QCOMPARE(assigned.TotalCommands(), 0);
        QCOMPARE(copy.TotalCommands(), 2);
    }
};

PARLANCE_TEST(tst_CommandLineProcessor)
#include "tst_CommandLineProcessor.moc"
