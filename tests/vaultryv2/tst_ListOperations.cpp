// The editor pages' list operations: row tags, sorted insertion with its
// duplicate refusal, choice numbers on adding, removing and modifying, the
// order dialog's moves and the text export.
#include "WTestRegistry.h"

#include "CF12Order.h"
#include "CListOperations.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"

#include <QTest>

namespace {

// Runs CListOperations and CF12Order on small data tables and compares the results with values
// written out in full. The list tests build a Shown from "word:choice" texts, pass its view to one
// or two operations, and then check both the entries and the two row lists, which have to stay in
// step with the list. The remaining tests pass plain strings or numbers and need no list. This
// helper makes the entries; without a picture argument an entry gets a path formed from its word
// and number.
CWordlistEntry entry(const QString& word, int choice, const QString& picture = QString())
{
    CWordlistEntry e;
    e.m_strWord = word;
    e.m_nChoice = choice;
    // For "gato" and 1 this gives 2\graphics\pavix\gato1.emf. The number is part of the name
    // because choice numbers are not compared for duplicates: with one shared picture, gato:0 and
    // gato:1 would count as the same entry.
    e.m_strPicture = picture.isEmpty() ? QStringLiteral("2\\graphics\\pavix\\") + word + QString::number(choice) + ".emf"
                                       : picture;
    return e;
}

// A list of "word:choice" items, each with a picture of its own.
struct Shown {
    CWordlist list;
    QStringList rows;
    QStringList second;
    // The view holds pointers to this object's members, so what an operation changes through it is
    // seen in list, rows and second, and it must not outlive the Shown.
    CListRows view() { return {&list, &rows, &second}; }

    explicit Shown(const QStringList& items)
    {
        // Entries go in as listed, so the tables have to give them in sorted order, with the
        // entries of one word together.
        for (const QString& item : items) {
            const QStringList p = item.split(QLatin1Char(':'));
            // An item without a colon gets choice 0, as value(1) is then an empty string and toInt
            // makes it 0.
            list.Add(entry(p.at(0), p.value(1).toInt()));
        }
        // The rows are filled once the list is complete, so each test starts with rows that match
        // the entries.
        CListOperations::FillRows(view());
    }
    // Writes the list back in the form the constructor reads, so a whole list is checked with one
    // comparison. Pictures, sounds and qualifiers do not show here; a test that cares about them
    // has to compare entries.
    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < list.Count(); ++i)
            out << list.At(i).m_strWord + ":" + QString::number(list.At(i).m_nChoice);
        return out;
    }
};

} // namespace

// Qt Test calls a slot once for each row that the slot of the same name plus _data has set up.
// QFETCH finds a column by its name and type, so both must agree with addColumn.
class tst_ListOperations : public QObject
{
    Q_OBJECT

private slots:
    void entryTag_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("tag");
        // Number 0 gives no tag, not " [0]".
        QTest::newRow("typed picture") << 0 << "";
        QTest::newRow("second press") << 2 << " [2]";
        QTest::newRow("two digits") << 12 << " [12]";
        // The low byte is 0, so no number is written, only the person. Each person is followed by
        // a blank, also before the closing bracket.
        QTest::newRow("first singular only") << 0x100 << " [1s ]";
        // 0x2803 splits into the low byte 3, the number, and the person bits 0x0800 (1p) and
        // 0x2000 (3p). The bits run from 0x0100 for 1s up to 0x2000 for 3p.
        QTest::newRow("number and persons") << 0x2803 << " [3 1p 3p ]";
        QTest::newRow("every person") << 0x3F01 << " [1 1s 2s 3s 1p 2p 3p ]";
    }

    void entryTag()
    {
        QFETCH(int, choice);
        QFETCH(QString, tag);
        QCOMPARE(CListOperations::FormatEntryTag(choice), tag);
    }

    // Adding a word: where its row goes, and its choice number among the
    // entries of its word.
    void addInOrder_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("into a list without it") << QStringList{"casa:0", "perro:0"} << "gato" << 1
                                                << QStringList{"casa:0", "gato:0", "perro:0"};
        QTest::newRow("after its entries") << QStringList{"casa:0", "gato:0", "gato:1", "perro:0"} << "gato" << 3
                                           << QStringList{"casa:0", "gato:0", "gato:1", "gato:2", "perro:0"};
        QTest::newRow("its run at the end") << QStringList{"casa:0", "gato:0", "gato:1"} << "gato" << 3
                                            << QStringList{"casa:0", "gato:0", "gato:1", "gato:2"};
        // The new number is the largest of the word plus one, not the count of its entries: after
        // 0 and 3 comes 4, where counting would give 2.
        QTest::newRow("its run at the start") << QStringList{"gato:0", "gato:3", "perro:0"} << "gato" << 2
                                              << QStringList{"gato:0", "gato:3", "gato:4", "perro:0"};
        QTest::newRow("before every entry") << QStringList{"casa:0", "perro:0"} << "abeja" << 0
                                            << QStringList{"abeja:0", "casa:0", "perro:0"};
        QTest::newRow("after every entry") << QStringList{"casa:0", "perro:0"} << "zorro" << 2
                                           << QStringList{"casa:0", "perro:0", "zorro:0"};
        QTest::newRow("empty list") << QStringList{} << "gato" << 0 << QStringList{"gato:0"};
        // With eight entries the place is inside the list, four from either end, so a search that
        // halves the list has to narrow from both sides.
        QTest::newRow("bisected into a long list")
            << QStringList{"a:0", "b:0", "c:0", "d:0", "f:0", "g:0", "h:0", "i:0"} << "e" << 4
            << QStringList{"a:0", "b:0", "c:0", "d:0", "e:0", "f:0", "g:0", "h:0", "i:0"};
        // Z is 0x5A, a is 0x61 and b is 0x62, so capitals come before small letters and b lands at
        // row 2. Alphabetical order would put it before Zorro.
        QTest::newRow("code units, not letters") << QStringList{"Zorro:0", "abeja:0"} << "b" << 2
                                                 << QStringList{"Zorro:0", "abeja:0", "b:0"};
    }

    void addInOrder()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, word);
        QFETCH(int, row);
        QFETCH(QStringList, after);
        Shown s(before);
        // The picture differs from those of the entries already there, so the insertion is not
        // refused. The entry goes in with choice 0.
        const int at = CListOperations::InsertEntrySorted(s.view(), entry(word, 0, "2\\graphics\\new.emf"));
        QCOMPARE(at, row);
        // Numbering is a second step because it needs the row that the insertion returned; it
        // looks at the other entries of the word and leaves 0 when there are none.
        CListOperations::NumberNewEntry(s.view(), at);
        QCOMPARE(s.items(), after);
        QCOMPARE(s.rows.size(), s.list.Count());
        QCOMPARE(s.rows, s.second);
        // Compares with the entry as numbered, so a row text still made from the choice 0 of the
        // insertion would not pass when the number has changed.
        QCOMPARE(s.rows.at(at), CListOperations::RowText(s.list.At(at)));
    }

    // An entry that differs from one already there only in what is not
    // compared is refused and changes nothing.
    void duplicates_data()
    {
        // The number selects a case of the switch in duplicates(); 0 leaves the copy as it is.
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("refused");
        QTest::newRow("identical") << 0 << true;
        QTest::newRow("other code text") << 1 << true;
        QTest::newRow("other choice number") << 2 << true;
        QTest::newRow("other sound") << 3 << false;
        QTest::newRow("other colour") << 4 << false;
        QTest::newRow("other qualifier") << 5 << false;
        QTest::newRow("other picture") << 6 << false;
    }

    void duplicates()
    {
        QFETCH(int, change);
        QFETCH(bool, refused);
        Shown s({"casa:0", "gato:0", "gato:1", "perro:0"});
        // Row 2 is gato:1, the second of its word, so a refusal needs the new entry compared
        // beyond the first entry with the same word. Each case then alters one field of the copy.
        CWordlistEntry e = s.list.At(2);
        switch (change) {
        case 1: e.m_strAux1 = QStringLiteral("x1"); break;
        case 2: e.m_nChoice = 7; break;
        case 3: e.m_strAux2 = QStringLiteral("3\\sonidos\\miau.wav"); break;
        case 4: e.m_crColour = 0x0000FF; break;
        case 5: e.SetQualifier(5, QStringLiteral("2\\qualifiers\\pavix\\m\\more.emf")); break;
        case 6: e.m_strPicture = QStringLiteral("2\\graphics\\gato-b.emf"); break;
        default: break;
        }
        // Kept from before the call, so that a refusal can be shown to leave the rows as they
        // were.
        const QStringList rows = s.rows;
        // A negative result is the refusal; otherwise the result is the new entry's row.
        QCOMPARE(CListOperations::InsertEntrySorted(s.view(), e) < 0, refused);
        if (refused)
            QCOMPARE(s.rows, rows);
        else
            QCOMPARE(s.rows.size(), rows.size() + 1);
    }

    void renumberAfterRemoval_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("after");
        // Once gato:1 is gone, 2 becomes 1 and 3 becomes 2, so the numbers stay without a gap.
        QTest::newRow("a middle number") << QStringList{"gato:0", "gato:1", "gato:2", "gato:3"} << 1
                                         << QStringList{"gato:0", "gato:1", "gato:2"};
        // Removing number 0 moves the next entry up into its place: gato:1 becomes gato:0, the one
        // shown without a tag.
        QTest::newRow("the typed picture") << QStringList{"gato:0", "gato:1", "gato:2"} << 0
                                           << QStringList{"gato:0", "gato:1"};
        // Only entries of exactly the same word move down. casa:2 and gatos:3 have numbers above
        // the removed 0 but keep them, although gatos begins with gato.
        QTest::newRow("other words untouched") << QStringList{"casa:2", "gato:0", "gato:1", "gatos:3"} << 1
                                               << QStringList{"casa:2", "gato:0", "gatos:3"};
    }

    void renumberAfterRemoval()
    {
        QFETCH(QStringList, before);
        QFETCH(int, removed);
        QFETCH(QStringList, after);
        Shown s(before);
        // Has to come before RemoveRow: it takes the word and number from the entry at this row,
        // and after the removal the index would name the following entry or none.
        CListOperations::RenumberAfterRemoval(s.view(), removed);
        CListOperations::RemoveRow(s.view(), removed);
        QCOMPARE(s.items(), after);
        QCOMPARE(s.rows, s.second);
    }

    // Modify keeps an entry's number while its word stays; a new word
    // closes the old word's numbers and takes the next of its new word;
    // an edit refused as a duplicate leaves the old entry where it was.
    void modify_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("picture"); // empty: the picture of the row given by its number
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        // The whole number 12 must survive the edit, neither cut to one digit nor replaced by the
        // next free number.
        QTest::newRow("same word, two-digit number")
            << QStringList{"gato:0", "gato:12", "perro:0"} << 1 << "gato" << "2\\graphics\\otro.emf" << 1
            << QStringList{"gato:0", "gato:12", "perro:0"};
        // gato:0 leaves its word, so gato:1 and gato:2 become 0 and 1. The edited entry follows
        // perro:0 as perro:1. The result 3 is its row counted after the old row has gone.
        QTest::newRow("new word") << QStringList{"gato:0", "gato:1", "gato:2", "perro:0"} << 0 << "perro"
                                  << "2\\graphics\\perro-b.emf" << 3
                                  << QStringList{"gato:0", "gato:1", "perro:0", "perro:1"};
        // gato:1 is given the picture of gato:0. Only the number still differs, and that is not
        // compared, so the edit is refused with -1.
        QTest::newRow("duplicate of another entry") << QStringList{"gato:0", "gato:1", "perro:0"} << 1 << "gato"
                                                    << "0" << -1 << QStringList{"gato:0", "gato:1", "perro:0"};
    }

    void modify()
    {
        QFETCH(QStringList, before);
        QFETCH(int, row);
        QFETCH(QString, word);
        QFETCH(QString, picture);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        Shown s(before);
        // A copy, so the edited entry arrives with the old number and other fields, and only word
        // and picture change.
        CWordlistEntry edited = s.list.At(row);
        edited.m_strWord = word;
        // The text "0" stands for the picture of the list's first entry; other text is used as the
        // path itself.
        edited.m_strPicture = picture == QLatin1String("0") ? s.list.At(0).m_strPicture : picture;
        const CWordlist old = s.list;
        QCOMPARE(CListOperations::ModifyEntry(s.view(), row, edited), result);
        QCOMPARE(s.items(), after);
        QCOMPARE(s.rows, s.second);
        QCOMPARE(s.rows.size(), s.list.Count());
        // items() shows only words and numbers, so after a refusal the entries are also compared
        // one by one to catch a changed picture.
        if (result < 0)
            for (int i = 0; i < old.Count(); ++i)
                QVERIFY(CWordlistEntry::IsSame(s.list.At(i), old.At(i)));
    }

    void choiceFromRows_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("choice");
        QTest::newRow("none of the word") << QStringList{"casa", "perro [1]"} << 0;
        // A row without a tag counts as number 0, so the next one is 1.
        QTest::newRow("one without tag") << QStringList{"gato", "perro"} << 1;
        // The rows stand for 0, 3 and 1; the persons after the number are passed over. The largest
        // is 3, which gives 4.
        QTest::newRow("largest tag") << QStringList{"gato", "gato [3]", "gato [1 3s ]"} << 4;
        QTest::newRow("longer words do not count") << QStringList{"gatos [5]", "gato"} << 1;
    }

    void choiceFromRows()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, choice);
        QCOMPARE(CListOperations::ChoiceFromRows(rows, QStringLiteral("gato")), choice);
    }

    void orderMoves_data()
    {
        QTest::addColumn<int>("move");
        // Position in the list stands for the entry, and the value there is its place in the
        // order. The moves change values and never the positions.
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("after");
        // The selected entry goes from 2 to 0, and the two that were before it go up by one, from
        // 0 and 1 to 1 and 2.
        QTest::newRow("make first") << 0 << QList<int>{0, 1, 2} << 2 << QList<int>{1, 2, 0};
        QTest::newRow("make first of the first") << 0 << QList<int>{0, 1, 2} << 0 << QList<int>{0, 1, 2};
        QTest::newRow("one fewer of the first") << 1 << QList<int>{0, 1, 2} << 0 << QList<int>{0, 1, 2};
        // Entry 0 goes from 2 to 1 and changes places with entry 2, which had 1. The places stay
        // free of gaps and doubles.
        QTest::newRow("one fewer") << 1 << QList<int>{2, 0, 1} << 0 << QList<int>{1, 0, 2};
        QTest::newRow("one more") << 2 << QList<int>{0, 1, 2} << 1 << QList<int>{0, 2, 1};
        QTest::newRow("one more of the last") << 2 << QList<int>{0, 1, 2} << 2 << QList<int>{0, 1, 2};
        // Entry 1 takes the last place, 3; those that were behind it, at 2 and 3, close up to 1
        // and 2.
        QTest::newRow("make last") << 3 << QList<int>{0, 1, 2, 3} << 1 << QList<int>{0, 3, 1, 2};
        QTest::newRow("make last of the last") << 3 << QList<int>{0, 1, 2} << 2 << QList<int>{0, 1, 2};
    }

    void orderMoves()
    {
        QFETCH(int, move);
        QFETCH(QList<int>, before);
        QFETCH(int, selected);
        QFETCH(QList<int>, after);
        QList<int> values = before;
        bool changed = false;
        switch (move) {
        case 0: changed = CF12Order::MakeFirst(values, selected); break;
        case 1: changed = CF12Order::OneFewer(values, selected); break;
        case 2: changed = CF12Order::OneMore(values, selected); break;
        default: changed = CF12Order::MakeLast(values, selected); break;
        }
        QCOMPARE(values, after);
        // The return value must be true exactly when the order changed, so a move at either end
        // gives false.
        QCOMPARE(changed, before != after);
    }

    // 45 rows: two lines of 20 words (each 20th followed by a blank and
    // CR LF) and 5 words each followed by a tab; the tags are left out.
    void textExport()
    {
        QStringList rows;
        QString expected;
        for (int i = 1; i <= 45; ++i) {
            const QString word = QStringLiteral("pal%1").arg(i);
            rows << (i % 2 ? word : word + QStringLiteral(" [2]"));
            // Only words 20 and 40 end a line; after word 45 there is a tab and no line end.
            expected += word + (i % 20 == 0 ? QStringLiteral(" \r\n") : QStringLiteral("\t"));
        }
        rows[0] = QStringLiteral("ñandú [1 3s ]");
        // Replaces the four characters of "pal1", leaving the tab after them. The word has letters
        // outside ASCII, so an export in single bytes would show.
        expected.replace(0, 4, QStringLiteral("ñandú"));
        const QByteArray bytes = CListOperations::ExportRows(rows);
        QCOMPARE(bytes.size() % 2, 0);
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2), expected);
        // Checked on the bytes because fromUtf16 takes in a leading byte order mark without
        // showing it in the string.
        QVERIFY(!bytes.startsWith("\xff\xfe"));
    }

    void hexPair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("ff") << "ff" << 255;
        QTest::newRow("0a") << "0a" << 10;
        // Only small letters are read as digits above 9, so this is 0 and not 15 x 16 + 15 = 255.
        QTest::newRow("upper case is no digit") << "FF" << 0;
        QTest::newRow("80") << "80" << 128;
    }

    void hexPair()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(CListOperations::HexPairValue(text), value);
    }

    void trimWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("word");
        QTest::newRow("blanks and end marks") << "  gato?!" << "gato";
        // The question mark is taken off the end, but the inverted one is not among the marks
        // removed.
        QTest::newRow("inverted question mark stays") << "¿qué?" << "¿qué";
        // Different marks may be nested in any order; trimming goes on from both ends until a
        // character that stays is met.
        QTest::newRow("brackets and quotes") << "(\"[{'sol'}]\")" << "sol";
        QTest::newRow("inner marks stay") << "\tdía, noche." << "día, noche";
        QTest::newRow("only marks") << " .,;: " << "";
    }
    void trimWord()
    {
        QFETCH(QString, typed);
        QFETCH(QString, word);
        QCOMPARE(CListOperations::TrimWord(typed), word);
    }

    void codeTextMarks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("qualifier");
        QTest::addColumn<QString>("marked");
        // The more qualifier in slot 4 turns the 0 after the first letter into 1; the x behind it
        // stays.
        QTest::newRow("plural") << "n0x" << 4 << "2\\qualifiers\\PPavix\\m\\more.emf" << "n1x";
        QTest::newRow("plural, case ignored") << "n0" << 4 << "2\\QUALIFIERS\\ppavix\\M\\More.emf" << "n1";
        QTest::newRow("past tense") << "v0" << 6 << "2\\qualifiers\\PPavix\\p\\past tense.emf" << "v2";
        // The path alone is not enough: the same file in slot 3 leaves the code text as it was.
        QTest::newRow("the more qualifier elsewhere") << "n0" << 3 << "2\\qualifiers\\PPavix\\m\\more.emf" << "n0";
        QTest::newRow("no code text") << "" << 4 << "2\\qualifiers\\PPavix\\m\\more.emf" << "";
    }
    void codeTextMarks()
    {
        QFETCH(QString, code);
        QFETCH(int, slot);
        QFETCH(QString, qualifier);
        QFETCH(QString, marked);
        QStringList slotPaths(8, QString());
        // One slot of the eight is filled and the others stay empty, so the mark can come from
        // this qualifier only.
        slotPaths[slot] = qualifier;
        QCOMPARE(CListOperations::MarkCodeText(code, slotPaths), marked);
    }
};

// The class has Q_OBJECT in a source file, so its moc output is included here, where the class is
// already declared.
PARLANCE_TEST(tst_ListOperations)
#include "tst_ListOperations.moc"
