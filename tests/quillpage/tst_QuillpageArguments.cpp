/*
 * Hands argument lists to QuillpageArguments and compares the flags and parameters it finds in
 * them. Each test is driven by a table, so a new spelling or edge case is one more row. The flags
 * and parameters are asked of a parsed object, while the heap option is asked of a static function
 * that takes the list itself.
 */
#include "WTestRegistry.h"

#include "QuillpageArguments.h"

#include <QTest>

// The word processor's options are whole words in any case; paths and
// other parameters keep their case.
class tst_QuillpageArguments : public QObject
{
    Q_OBJECT

private slots:
    // An option may come bare or after "-", "--" or "/", in any case. Each row expects both flags,
    // so a row for one option also shows that the other stays off.
    void flags_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("noLauncher");
        QTest::addColumn<bool>("snippets");

        QTest::newRow("none") << QStringList() << false << false;
        QTest::newRow("plain word") << QStringList{"nolauncher"} << true << false;
        QTest::newRow("dash, capitals") << QStringList{"-NoLauncher"} << true << false;
        QTest::newRow("double dash") << QStringList{"--SNIPPETS"} << false << true;
        QTest::newRow("slash") << QStringList{"/snippets"} << false << true;
        QTest::newRow("both") << QStringList{"-snippets", "nolauncher"} << true << true;
        // Neither an empty argument nor a lone space may count as an option.
        QTest::newRow("empty arguments never match") << QStringList{"", " "} << false << false;
        // Words inside other arguments are not options.
        QTest::newRow("file named after an option")
            << QStringList{"/home/ann/My Snippets/nolauncher.qpdoc"} << false << false;
        // Both arguments contain an option's name with extra letters around or after it, so a
        // search for part of a word would wrongly set both flags.
        QTest::newRow("word inside a word") << QStringList{"--mysnippetsx", "nolaunchers"} << false << false;
        // The "=1" belongs to the argument, so the whole no longer equals the option and the flag
        // stays off.
        QTest::newRow("option with a value") << QStringList{"-snippets=1"} << false << false;
    }
    void flags()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, noLauncher);
        QFETCH(bool, snippets);
        const QuillpageArguments parsed(arguments);
        QCOMPARE(parsed.noLauncher(), noLauncher);
        QCOMPARE(parsed.snippets(), snippets);
    }

    // Parameters come back exactly as given: a path with capitals still
    // names the file.
    void parametersKeepTheirCase_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");

        // The path begins with "/", just as the option "/OPEN" in the next row does, and still has
        // to be taken as a parameter.
        QTest::newRow("open path") << QStringList{"-open", "/home/Ann/Letters/Dear Bob.qpdoc"} << "open" << 0
                                   << "/home/Ann/Letters/Dear Bob.qpdoc";
        QTest::newRow("option in capitals") << QStringList{"/OPEN", "C:/Docs/A.QPDOC"} << "open" << 0
                                            << "C:/Docs/A.QPDOC";
        // The index counts from 0 after the option: "AbC" is 0 and "dEf" is 1. The earlier option
        // and its "2" do not shift the count.
        QTest::newRow("second parameter") << QStringList{"-interface", "2", "-key", "AbC", "dEf"} << "key" << 1
                                          << "dEf";
        // "-key" follows "-open" at once, so "open" has no parameter 0 and the answer is an empty
        // string, not "-key" or "K".
        QTest::newRow("stops at the next option") << QStringList{"-open", "-key", "K"} << "open" << 0 << QString();
        QTest::newRow("missing option") << QStringList{"/home/Ann/x.qpdoc"} << "open" << 0 << QString();
    }
    void parametersKeepTheirCase()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, option);
        QFETCH(int, index);
        QFETCH(QString, expected);
        const QuillpageArguments parsed(arguments);
        QCOMPARE(parsed.parameter(option, index), expected);
    }

    void heapOptionIsAWholeArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("matched");
        QTest::newRow("capitals") << QStringList{"-NOHEAPDEFRAG"} << true;
        // The first element is examined like the others and not skipped as a program name.
        QTest::newRow("in the program's place") << QStringList{"-noheapdefrag", "x"} << true;
        QTest::newRow("with a value") << QStringList{"prog", "-noheapdefrag=1"} << false;
        QTest::newRow("absent") << QStringList{"prog"} << false;
    }
    void heapOptionIsAWholeArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, matched);
        // Called on the class with the raw list, so no QuillpageArguments object is needed for the
        // answer.
        QCOMPARE(QuillpageArguments::noHeapDefragmentation(arguments), matched);
    }
};

PARLANCE_TEST(tst_QuillpageArguments)
#include "tst_QuillpageArguments.moc"
