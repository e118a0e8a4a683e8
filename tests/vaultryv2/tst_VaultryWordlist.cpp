// The older editor's wordlist rules: repeated choice numbers repaired on
// reading, duplicates removed with their gaps closed, files written in
// order, full lower-casing whatever was saved before, and the .mox save's
// collation and trailing sort language.
#include "WTestRegistry.h"

#include "CListOperations.h"
#include "CMoxSave.h"
#include "CVaultryWordlist.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Sets just the word, choice and picture; the other fields keep what CWordlistEntry's own
// construction gives them. A test that needs qualifiers or a colour sets them on the returned
// entry.
CWordlistEntry wordEntry(const QString& word, int choice, const QString& picture)
{
    CWordlistEntry e;
    e.m_strWord = word;
    e.m_nChoice = choice;
    e.m_strPicture = picture;
    return e;
}

// Flattens the list to "word:choice" strings in list order, so one comparison checks spelling,
// numbering and order together: the word "gato" with choice 1 becomes "gato:1". Pictures are left
// out and have to be compared separately.
QStringList choicesOf(const CWordlist& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.At(i).m_strWord + ":" + QString::number(list.At(i).m_nChoice);
    return out;
}

// A .tyk file of the lines "word|code|choice|picture|...".
QByteArray tykFile(const QStringList& lines)
{
    // The first line holds the number of lines that follow, so three entries give "3" and then
    // three lines, each ended by CR LF.
    QString text = QString::number(lines.size()) + "\r\n";
    for (const QString& l : lines)
        text += l + "\r\n";
    // FF FE is the byte-order mark of little-endian UTF-16, so the loop below appends the low byte
    // of each character first: "Á" (U+00C1) becomes C1 00.
    QByteArray b("\xff\xfe", 2);
    for (QChar c : text) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// A short write counts as failure, as does a file that cannot be opened. The file is closed when f
// goes out of scope, so its bytes can be read back after the return.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// An empty result stands for an unopenable file as well as an empty one; a check for expected
// ending bytes fails in both cases.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Qt Test pairs the slots by name: one ending in _data fills a table, and the slot without the
// ending runs once per row. QFETCH looks a column up by its name and type, so a renamed or retyped
// column has to change in both slots.
class tst_VaultryWordlist : public QObject
{
    Q_OBJECT

private slots:
    void repairRepeatedChoices_data()
    {
        QTest::addColumn<QStringList>("read");
        QTest::addColumn<QStringList>("repaired");
        // The repeated 0 has to move to 1, and that pushes the entry which already had 1 on to 2.
        // The repair therefore cannot look at the numbers as read alone; it has to count those it
        // has just given out.
        QTest::newRow("0, 0, 1") << QStringList{"gato:0", "gato:0", "gato:1"} << QStringList{"gato:0", "gato:1", "gato:2"};
        // The first 5 stays, and the repeats take the lowest numbers not yet used by the word,
        // starting from 0 and not from 6.
        QTest::newRow("all 5") << QStringList{"gato:5", "gato:5", "gato:5", "gato:5"}
                               << QStringList{"gato:5", "gato:0", "gato:1", "gato:2"};
        // A choice number has to be unique within its word alone, so three different words may all
        // have 1.
        QTest::newRow("other words share numbers") << QStringList{"casa:1", "gato:1", "perro:1"}
                                                   << QStringList{"casa:1", "gato:1", "perro:1"};
        // "Gato" and "gato" count as one word when repeats are looked for, yet the repair leaves
        // the spelling of both as it was.
        QTest::newRow("a run is its word in any case") << QStringList{"Gato:0", "gato:0"}
                                                       << QStringList{"Gato:0", "gato:1"};
        // Two entries with 150 are expected to come back unchanged, so code that runs after the
        // repair cannot rely on unique numbers above 99.
        QTest::newRow("numbers beyond 99 stay") << QStringList{"gato:150", "gato:150"}
                                                << QStringList{"gato:150", "gato:150"};
    }

    void repairRepeatedChoices()
    {
        QFETCH(QStringList, read);
        QFETCH(QStringList, repaired);
        CWordlist list;
        for (const QString& item : read) {
            // Each item is "word:choice", so "gato:5" gives the word "gato" and the number 5. The
            // picture is built from the word, which makes repeated entries of one spelling differ
            // in nothing but their number.
            const QStringList p = item.split(':');
            list.Add(wordEntry(p[0], p[1].toInt(), "2\\graphics\\" + p[0] + ".emf"));
        }
        CVaultryWordlist::RepairRepeatedChoices(list);
        QCOMPARE(choicesOf(list), repaired);
    }

    // Reading a .tyk file repairs its numbers and lowers every field fully,
    // also after a .mox save has run.
    void readTyk()
    {
        // The temporary folder and the files in it are removed when this object goes out of scope,
        // also when a failed check returns early.
        QTemporaryDir dir;
        CWordlist saved;
        saved.Add(wordEntry("zorro", 0, "2\\graphics\\zorro.emf"));
        // The save runs before the reading on purpose: if it left changed state behind, such as
        // other rules for letter case, the accented capitals read below would show it.
        const QStringList order = CMoxSave::SortLines({saved.At(0).FormatMoxLine()});
        QVERIFY(writeBytes(dir.filePath("antes.mox"), CMoxSave::FileBytes(order, "esp")));

        const QString path = dir.filePath("lista.tyk");
        // "ÁRBOL" and "Árbol" become the same word only once they are lowered, and both have
        // choice 0. The expected 0 and 1 therefore show that the repair sees the lowered words,
        // while "ñandú" keeps its 3 because nothing else uses it.
        QVERIFY(writeBytes(path, tykFile({"ÁRBOL|x0|0|2\\Graphics\\ÁRBOL.EMF|||||||||||", "Árbol|x0|0|2\\graphics\\b.emf|||||||||||",
                                          "ÑANDÚ|x0|3|2\\graphics\\ñandú.emf|||||||||||"})));
        CWordlist list;
        QString error;
        QVERIFY(CVaultryWordlist::ReadFile(path, list, &error));
        QCOMPARE(choicesOf(list), (QStringList{"árbol:0", "árbol:1", "ñandú:3"}));
        // The picture is lowered too, both the ASCII folder name "Graphics" and the accented
        // "ÁRBOL.EMF".
        QCOMPARE(list.At(0).m_strPicture, QStringLiteral("2\\graphics\\árbol.emf"));
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: no file
        QTest::newRow("missing") << "no.tyk" << QByteArray();
        // The text is plain 8-bit and starts directly with its count, so it has to be refused by
        // its first bytes although its lines look like a list.
        QTest::newRow(".tyk without its byte-order mark") << "a.tyk" << QByteArray("1\r\ngato|||\r\n");
        // These bytes are a count of 1, a length of 3 and "gat", without FF FF in front. The size
        // 7 is given explicitly because the literal contains zero bytes, at which a plain C string
        // would end.
        QTest::newRow(".mox without its marker") << "a.mox" << QByteArray("\x01\x00\x03\x00gat", 7);
    }

    void unreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        if (!bytes.isEmpty())
            QVERIFY(writeBytes(dir.filePath(name), bytes));
        CWordlist list;
        // The list starts with one entry so that the last check can show that a failed read leaves
        // the caller's list untouched, neither emptied nor partly filled.
        list.Add(wordEntry("casa", 0, "2\\graphics\\casa.emf"));
        QString error;
        QVERIFY(!CVaultryWordlist::ReadFile(dir.filePath(name), list, &error));
        QCOMPARE(error, CVaultryWordlist::CannotOpenText());
        QCOMPARE(choicesOf(list), QStringList{"casa:0"});
    }

    // Entries added out of order are written in order of word and choice;
    // a .mox list gives back every qualifier it carries in its own place,
    // its colour and its title.
    void writeInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(".tyk") << "lista.tyk";
        QTest::newRow(".mox") << "lista.mox";
    }

    void writeInOrder()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        CWordlist list;
        // The entries go in as perro 0, gato 1, casa 0, gato 0, so neither the words nor the two
        // choices of "gato" are in order before the file is written.
        list.Add(wordEntry("perro", 0, "2\\graphics\\perro.emf"));
        list.Add(wordEntry("gato", 1, "2\\graphics\\gato1.emf"));
        list.Add(wordEntry("casa", 0, "2\\graphics\\casa.emf"));
        CWordlistEntry qualified = wordEntry("gato", 0, "2\\graphics\\gato0.emf");
        // Qualifiers are numbered from 1 to 7. Each gets a different path, so one that came back
        // in another's place would fail the comparison.
        for (int k = 1; k <= 7; ++k)
            qualified.SetQualifier(k, QStringLiteral("2\\qualifiers\\q%1.emf").arg(k));
        qualified.m_crColour = 0x0000FF;
        list.Add(qualified);
        // The label is what the .mox file is expected to end with; the last check of this test
        // looks for it there.
        list.m_strLabel = QStringLiteral("esp");
        QString error;
        const QString path = dir.filePath(name);
        QVERIFY(CVaultryWordlist::WriteFile(path, list, &error));
        CWordlist back;
        QVERIFY(CVaultryWordlist::ReadFile(path, back, &error));
        // Sorting puts the qualified "gato" with choice 0 at index 1, which is why the checks
        // below read back.At(1).
        QCOMPARE(choicesOf(back), (QStringList{"casa:0", "gato:0", "gato:1", "perro:0"}));
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(back.At(1).Qualifier(k), qualified.Qualifier(k));
        QCOMPARE(back.At(1).m_crColour, 0x0000FF);
        // The ending is a 16-bit length of 3, low byte first, and then "esp": five bytes. The
        // literal is split because "e" is a hexadecimal digit and would otherwise be taken into
        // the \x00 escape.
        if (name.endsWith(".mox"))
            QVERIFY(readBytes(path).endsWith(QByteArray("\x03\x00" "esp", 5)));
    }

    void removeDuplicates_data()
    {
        QTest::addColumn<QStringList>("before"); // word:choice:picture
        QTest::addColumn<QStringList>("after");
        // Choices 0 and 1 show the same picture, so one of them goes and the entry with picture b
        // moves from 2 to 1.
        QTest::newRow("neighbour duplicate") << QStringList{"gato:0:a", "gato:1:a", "gato:2:b"}
                                             << QStringList{"gato:0", "gato:1"};
        // The entries with picture a are not neighbours here, so comparing each entry with the one
        // before it is not enough. Once the second a is gone, c moves from 3 to 2.
        QTest::newRow("duplicate further back") << QStringList{"gato:0:a", "gato:1:b", "gato:2:a", "gato:3:c"}
                                                << QStringList{"gato:0", "gato:1", "gato:2"};
        // The same picture under different words is no duplicate; word and picture have to agree.
        QTest::newRow("other words alike") << QStringList{"casa:0:a", "gato:0:a", "perro:0:a"}
                                           << QStringList{"casa:0", "gato:0", "perro:0"};
        // Two entries go from one word, and the word after it must keep its own 0: the closing of
        // gaps stays within a word.
        QTest::newRow("three alike") << QStringList{"gato:0:a", "gato:1:a", "gato:2:a", "perro:0:a"}
                                     << QStringList{"gato:0", "perro:0"};
    }

    void removeDuplicates()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        CWordlist list;
        for (const QString& item : before) {
            const QStringList p = item.split(':');
            // The third part of an item names the picture. The expected lists hold just words and
            // numbers, so they do not show which of several equal entries was kept.
            list.Add(wordEntry(p[0], p[1].toInt(), "2\\graphics\\" + p[2] + ".emf"));
        }
        CVaultryWordlist::RemoveDuplicates(list);
        QCOMPARE(choicesOf(list), after);
    }

    void collation_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // The result is compared as an exact number, so the collation has to return -1, 0 or 1 and
        // not just some value of the right sign.
        QTest::addColumn<int>("order");
        QTest::newRow("capitals alike") << "Casa" << "casa" << 0;
        QTest::newRow("prefix first") << "casa" << "casas" << -1;
        QTest::newRow("longer after") << "casas" << "Casa" << 1;
        QTest::newRow("letters") << "gato" << "abeja" << 1;
        // By character code "Z" (0x5A) comes before "a" (0x61), which would give -1. The expected
        // 1 shows that letter case is set aside before the letters are ordered.
        QTest::newRow("capital against later letter") << "Zorro" << "abeja" << 1;
    }

    void collation()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(CMoxSave::CollateCompare(a, b), order);
    }

    // The saved lines follow their words' collation, and every language of
    // the dialog ends the file as its trailing text.
    void moxSaveEndsInLanguage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("language");
        const QStringList rows = CMoxSave::LanguageRows();
        QCOMPARE(rows.size(), 11);
        // There are twelve names for eleven rows: the last one, "he", is what LanguageOfRow is
        // expected to give for row 11, one past the end of the dialog's list.
        const char* expected[] = {"English", "usa", "dan", "fin", "fra", "deu", "nld", "nor", "ptg", "esp", "sve", "he"};
        // The test on row 11 keeps rows[row] from being read beyond its end; that case gets a
        // fixed name instead.
        for (int row = 0; row < 12; ++row)
            QTest::newRow(row < 11 ? qPrintable(rows[row]) : "no row") << row << QString::fromLatin1(expected[row]);
    }

    void moxSaveEndsInLanguage()
    {
        QFETCH(int, row);
        QFETCH(QString, language);
        QCOMPARE(CMoxSave::LanguageOfRow(row), language);
        // Builds a saved line as the word, "/", one character of 0x80 plus the colour, a carriage
        // return and "0". "Casa" with colour 0 is thus eight characters long, the length expected
        // in the file bytes below.
        const auto line = [](const QString& word, int colour) {
            return word + QLatin1Char('/') + QChar(0x80 + colour) + QStringLiteral("\r0");
        };
        const QStringList lines = CMoxSave::SortLines({line("zorro", 0), line("Casa", 0), line("ñu", 0), line("casa", 1)});
        // "Casa" and "casa" are equal in the collation, so this pair also fixes the order among
        // equals: "Casa", given first and with the lower colour character, stays in front.
        QCOMPARE(lines.at(0).left(5), QStringLiteral("Casa/"));
        QCOMPARE(lines.at(1).left(5), QStringLiteral("casa/"));
        QCOMPARE(lines.at(3).left(6), QStringLiteral("zorro/"));
        const QByteArray bytes = CMoxSave::FileBytes(lines, language);
        // The fourteen bytes are the marker FF FF, the count 4, the length 8 and the eight
        // characters of the first line, all numbers being 16 bits with the low byte first. The
        // literal is split because "C" is a hexadecimal digit.
        QVERIFY(bytes.startsWith(QByteArray("\xff\xff\x04\x00\x08\x00" "Casa/\x80\r0", 14)));
        QByteArray end;
        // The names are far shorter than 256 characters, so the high byte of the 16-bit length can
        // be written as a plain zero.
        end.append(char(language.size()));
        end.append('\0');
        end.append(language.toLatin1());
        QVERIFY(bytes.endsWith(end));
        // "ñ" has to be the single byte F1; in UTF-8 it would be two bytes and the line's length
        // would no longer match its characters.
        QVERIFY(bytes.contains(QByteArray("\xf1u/", 3)));
    }
};

PARLANCE_TEST(tst_VaultryWordlist)
#include "tst_VaultryWordlist.moc"
