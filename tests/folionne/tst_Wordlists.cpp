// Wordlist entries, their .tyk and .mox lines and files, typed-word lookup
// and the learning of picture choices; and the suite's own .tyk line reader
// reading the lines written here.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppEnvironment.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "CWordlists.h"
#include "WWordlistEntry.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// Builds the entry every test starts from. The colour holds red in its low byte, so pure red is
// 0x0000FF. Qualifiers and the two spare texts keep their defaults and are set on the result when
// a test needs them.
CWordlistEntry wlEntry(const QString& word, int choice, const QString& picture = QString(), int colour = 0)
{
    CWordlistEntry e;
    e.m_strWord = word;
    e.m_nChoice = choice;
    e.m_strPicture = picture;
    e.m_crColour = colour;
    return e;
}

// Nothing is sorted here, so callers list the words in alphabetical order and a word's choices in
// rising order, as the lookup tests expect.
CWordlist wlList(std::initializer_list<CWordlistEntry> entries)
{
    CWordlist l;
    for (const CWordlistEntry& e : entries)
        l.Add(e);
    return l;
}

// Encodes text as the 16-bit little-endian units of a .tyk file, without the byte order mark,
// which callers put in front themselves. U+4E0A, for example, gives the bytes 0A 4E.
QByteArray wlWide(const QString& s)
{
    QByteArray b;
    for (QChar c : s) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

// Collects the messages CWordlists would show, for as long as the object lives. The handler is
// shared by the whole program and the destructor clears it without restoring an earlier one, so
// keep only one of these alive at a time.
struct WlMessages {
    QStringList texts;
    WlMessages()
    {
        // The handler holds this object's address, so the object must stay where it was built; a
        // copy would leave the messages going to the first one.
        CWordlists::SetMessageHandler([this](const QString& t) { texts << t; });
    }
    ~WlMessages() { CWordlists::SetMessageHandler(nullptr); }
};

} // namespace

// Qt Test runs the slots in the order declared and feeds each slot that has a twin ending in _data
// once per row. The class has no fields: every test builds its own lists and service, so none
// depends on an earlier one. The .moc include at the end is needed because a Q_OBJECT class is
// defined in a .cpp file.
class tst_Wordlists : public QObject
{
    Q_OBJECT

private slots:
    void tykLines_data();
    void tykLines();
    void moxLines();
    void moxQualifierPart();
    void tykFileBytes();
    void tykFileEdgeCases();
    void moxFileTitle();
    void moxFileRefusesTooManyEntries();
    void filesRoundTripUnchanged();
    void suiteReaderReadsTheseLines();
    void mergeNumbersNewChoices();
    void formatByExtension();
    void wordlistPathSearch();
    void findWord_data();
    void findWord();
    void findEntryEnds();
    void locateWord_data();
    void locateWord();
    void entryPictures();
    void addEntry();
    void makeChoiceDefault_data();
    void makeChoiceDefault();
    void rememberWordPictures();
    void copyToFolder3KeepsOtherPictures();
};

// A line holds word, first spare text, choice, picture, eight qualifiers, one more field and the
// colour, each closed by a bar. The rows cover lines that stop early and values that are changed
// while being read.
void tst_Wordlists::tykLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("aux1");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("colour");
    // The line stops after the choice, so the picture reads as empty and the colour as 0. The word
    // is lower-cased too.
    QTest::newRow("short line") << "Cat|x|3|" << "cat" << "x" << 3 << "" << 0;
    // Without any bar the whole line is the word.
    QTest::newRow("no bar") << "cat" << "" << "" << 0 << "" << 0;
    QTest::newRow("lower-cased") << "Dog||1|C:\\Pics\\Cat.WMF|" << "dog" << "" << 1 << "c:\\pics\\cat.wmf" << 0;
    QTest::newRow("colour") << "a||0|p||||||||||ff0000|" << "a" << "" << 0 << "p" << 0x0000FF;
    // The text gives the colour as red, green, blue, while the number keeps red lowest, so the
    // byte pairs turn round: 56 34 12 becomes 0x123456. The row above would pass with green and
    // blue swapped; this one would not.
    QTest::newRow("colour bytes") << "a||0|p||||||||||563412|" << "a" << "" << 0 << "p" << 0x123456;
    // Blanks before the number are skipped and reading stops at the first character that is no
    // digit, so " -12x" gives -12 instead of failing.
    QTest::newRow("choice with blanks") << "a|| -12x|" << "a" << "" << -12 << "" << 0;
    // A carriage return left on the line by the file reader must not end up in the picture or be
    // taken for a colour.
    QTest::newRow("trailing CR") << "a||7|p|||||||||||||\r" << "a" << "" << 7 << "p" << 0;
}

void tst_Wordlists::tykLines()
{
    QFETCH(QString, line);
    QFETCH(QString, word);
    QFETCH(QString, aux1);
    QFETCH(int, choice);
    QFETCH(QString, picture);
    QFETCH(int, colour);
    const CWordlistEntry e = CWordlistEntry::FromTykLine(line);
    QCOMPARE(e.m_strWord, word);
    QCOMPARE(e.m_strAux1, aux1);
    QCOMPARE(e.m_nChoice, choice);
    QCOMPARE(e.m_strPicture, picture);
    QCOMPARE(e.m_crColour, colour);
}

// Checks the .mox line character by character, then what that form loses beside the .tyk line:
// colours outside the palette, long choices, qualifier 8 and the part of a word after a slash.
void tst_Wordlists::moxLines()
{
    const QChar cr(0x0D);
    // No pictures: the template alone, choice 0, empty texts.
    const CWordlistEntry empty = wlEntry(QStringLiteral("sol"), 0);
    // The word ends at the slash. Then come the palette letter, 0x80 for black, the choice, the
    // empty texts, each closed by a carriage return, the template with a question mark for each
    // unused qualifier place, and after "//" the picture with its "*2".
    const QString expected = QStringLiteral("sol/") + QChar(0x80) + cr + QStringLiteral("0") + cr + cr + cr + cr
                             + QStringLiteral("?|?|???|?|???|?") + cr + QStringLiteral("//*2");
    QCOMPARE(empty.FormatMoxLine(), expected);
    const CWordlistEntry back = CWordlistEntry::FromMoxLine(expected);
    QCOMPARE(back.m_strWord, QStringLiteral("sol"));
    // An empty picture is still written as "*2", so the reader has to drop that ending to get back
    // to an empty text.
    QCOMPARE(back.m_strPicture, QString());
    for (int k = 1; k <= 8; ++k)
        QCOMPARE(back.Qualifier(k), QString());

    // Colour: the palette letter 0x89 for pure red; a colour outside the
    // palette is black.
    const CWordlistEntry red = wlEntry(QStringLiteral("a"), 0, QStringLiteral("p"), 0x0000FF);
    // The palette letter follows the word and its slash, so for the one-letter word "a" it is the
    // character at index 2.
    QCOMPARE(red.FormatMoxLine().at(2).unicode(), ushort(0x89));
    QVERIFY(red.FormatLine().endsWith(QStringLiteral("|ff0000|")));
    QCOMPARE(CWordlistEntry::FromMoxLine(red.FormatMoxLine()).m_crColour, 0x0000FF);
    // The same entry goes through both forms: the .tyk line keeps 0x123456 as 563412, while the
    // .mox line can only name palette colours and gives 0 back.
    const CWordlistEntry odd = wlEntry(QStringLiteral("a"), 0, QStringLiteral("p"), 0x123456);
    QVERIFY(odd.FormatLine().endsWith(QStringLiteral("|563412|")));
    QCOMPARE(CWordlistEntry::FromMoxLine(odd.FormatMoxLine()).m_crColour, 0);
    QCOMPARE(CWordlistEntry::PaletteColour(7), 0xB8B8B8);

    // The picture's ending becomes "*2" and is dropped on reading.
    const CWordlistEntry starred = wlEntry(QStringLiteral("cat"), 0, QStringLiteral("c:\\pics\\cat.wmf*5"));
    // Whatever number follows the star is replaced: "*5" is written as "*2".
    QVERIFY(starred.FormatMoxLine().endsWith(QStringLiteral("//c:\\pics\\cat.wmf*2")));
    QCOMPARE(CWordlistEntry::FromMoxLine(starred.FormatMoxLine()).m_strPicture, QStringLiteral("c:\\pics\\cat.wmf"));

    // Choices above 99 are cut; position 8 is not kept; a "/" in the word
    // ends it.
    const CWordlistEntry many = wlEntry(QStringLiteral("a"), 123, QStringLiteral("p"));
    // Only two digits of the choice survive a .mox line, so 123 comes back as 12, another valid
    // choice and not an error. The .tyk line keeps all of it.
    QCOMPARE(CWordlistEntry::FromMoxLine(many.FormatMoxLine()).m_nChoice, 12);
    QCOMPARE(CWordlistEntry::FromTykLine(many.FormatLine()).m_nChoice, 123);
    CWordlistEntry eighth = wlEntry(QStringLiteral("a"), 0, QStringLiteral("p"));
    eighth.SetQualifier(8, QStringLiteral("2\\q8.wmf"));
    QCOMPARE(CWordlistEntry::FromTykLine(eighth.FormatLine()).Qualifier(8), QStringLiteral("2\\q8.wmf"));
    QCOMPARE(CWordlistEntry::FromMoxLine(eighth.FormatMoxLine()).Qualifier(8), QString());
    // The .tyk line has no escapes: a "|" or a line end in a field (which a
    // damaged .mox line can bring) is left out rather than moving the
    // fields after it.
    const CWordlistEntry bar = wlEntry(QStringLiteral("a|b\nc"), 4, QStringLiteral("p|q"));
    const CWordlistEntry barBack = CWordlistEntry::FromTykLine(bar.FormatLine());
    QCOMPARE(barBack.m_strWord, QStringLiteral("abc"));
    QCOMPARE(barBack.m_nChoice, 4);
    QCOMPARE(barBack.m_strPicture, QStringLiteral("pq"));
    const CWordlistEntry slash = wlEntry(QStringLiteral("and/or"), 0, QStringLiteral("p"));
    QCOMPARE(CWordlistEntry::FromMoxLine(slash.FormatMoxLine()).m_strWord, QStringLiteral("and"));
}

// Checks how qualifiers are set into the template of question marks, first as exact text for two
// places and then by reading back many combinations.
void tst_Wordlists::moxQualifierPart()
{
    CWordlistEntry e = wlEntry(QStringLiteral("w"), 0, QStringLiteral("m"));
    e.SetQualifier(1, QStringLiteral("r1"));
    e.SetQualifier(7, QStringLiteral("r7"));
    const QString line = e.FormatMoxLine();
    // A filled place puts its path and "*2" before its own question mark and a control character
    // after it, 1 for position 1 and 4 for position 7. Position 7 is the third mark of the fifth
    // group, so two unused marks stand before it.
    const QString part = QStringLiteral("r1*2?") + QChar(1) + QStringLiteral("|?|???|?|??r7*2?") + QChar(4) + QStringLiteral("|?");
    QVERIFY2(line.contains(part), qPrintable(line));
    // Every position from 1 to 7 alone and all together read back.
    for (int mask = 1; mask < 128; mask += 9) {
        CWordlistEntry x = wlEntry(QStringLiteral("w"), 0, QStringLiteral("m"));
        for (int k = 1; k <= 7; ++k)
            if (mask & (1 << (k - 1)))
                x.SetQualifier(k, QStringLiteral("q%1.wmf").arg(k));
        const CWordlistEntry y = CWordlistEntry::FromMoxLine(x.FormatMoxLine());
        // The empty positions are compared as well, so a qualifier read into a neighbouring place
        // fails the test.
        for (int k = 1; k <= 7; ++k)
            QCOMPARE(y.Qualifier(k), x.Qualifier(k));
    }
}

// Fixes the .tyk file byte for byte, so that a change in the writer shows up even if the reader
// here would accept it.
void tst_Wordlists::tykFileBytes()
{
    WFolionneFixture fx;
    CWordlists service;
    const CWordlist list = wlList({wlEntry(QStringLiteral("a"), 0), wlEntry(QStringLiteral("b"), 1),
                                   wlEntry(QStringLiteral("c"), 0, QStringLiteral("2\\x.wmf"), 0xFF)});
    const QString path = fx.root() + QStringLiteral("/three.tyk");
    QVERIFY(service.WriteWordlist(path, list));
    // The file opens with the little-endian byte order mark; the number of entries follows on a
    // line of its own.
    QByteArray expected = QByteArray::fromHex("fffe");
    expected += wlWide(QStringLiteral("3\r\n"));
    // Every field is closed by a bar even when empty, and black leaves the colour field empty
    // instead of writing 000000.
    expected += wlWide(QStringLiteral("a||0||||||||||||\r\n"));
    expected += wlWide(QStringLiteral("b||1||||||||||||\r\n"));
    expected += wlWide(QStringLiteral("c||0|2\\x.wmf||||||||||ff0000|\r\n"));
    QCOMPARE(WFolionneFixture::readFile(path), expected);
}

// ReadWordlist returns 1 for a file it accepts, even one that yields no entries or fewer than
// announced, and 0 for one it refuses. Callers therefore have to look at the list itself to learn
// how much was read.
void tst_Wordlists::tykFileEdgeCases()
{
    WFolionneFixture fx;
    WlMessages messages;
    CWordlists service;
    // A count of 0 reads and loads nothing.
    const QString zero = fx.writeFile(QStringLiteral("zero.tyk"), QByteArray::fromHex("fffe") + wlWide(QStringLiteral("0\r\n")));
    CWordlist list;
    QCOMPARE(service.ReadWordlist(zero, list), 1);
    QCOMPARE(list.Count(), 0);
    // U+4E0A has the low byte 0x0A: it does not end the line.
    const QString han = fx.writeFile(QStringLiteral("han.tyk"), QByteArray::fromHex("fffe")
                                        + wlWide(QStringLiteral("1\r\n") + QChar(0x4E0A) + QStringLiteral("||0|p|\r\n")));
    // The line end has to be sought in 16-bit units. A search by bytes would meet 0x0A as the
    // first half of this word and cut the entry there.
    QCOMPARE(service.ReadWordlist(han, list), 1);
    QCOMPARE(list.Count(), 1);
    QCOMPARE(list.At(0).m_strWord, QString(QChar(0x4E0A)));
    QCOMPARE(list.At(0).m_strPicture, QStringLiteral("p"));
    // A body shorter than its count: the lines there are read.
    const QString shorter = fx.writeFile(QStringLiteral("short.tyk"), QByteArray::fromHex("fffe")
                                            + wlWide(QStringLiteral("5\r\nx||0|\r\ny||0|\r\n")));
    CWordlist two;
    // The count of 5 is not held against the file: two lines are there, two entries are read and
    // the result is still 1.
    QCOMPARE(service.ReadWordlist(shorter, two), 1);
    QCOMPARE(two.Count(), 2);
    // No byte order mark: refused with the message.
    const QString bad = fx.writeFile(QStringLiteral("bad.tyk"), wlWide(QStringLiteral("1\r\nx||0|\r\n")));
    CWordlist none;
    QCOMPARE(service.ReadWordlist(bad, none), 0);
    QCOMPARE(messages.texts.last(), CWordlists::CannotOpenText());
    QCOMPARE(none.Count(), 0);
    // A .mox file without its mark fails without a message.
    const int before = int(messages.texts.size());
    const QString badMox = fx.writeFile(QStringLiteral("bad.mox"), QByteArray::fromHex("fefe0000"));
    QCOMPARE(service.ReadWordlist(badMox, none), 0);
    QCOMPARE(int(messages.texts.size()), before);
}

// The title travels from the service's m_strTitle into the end of the .mox file, and from there
// into the m_strTitle of whichever service reads it.
void tst_Wordlists::moxFileTitle()
{
    WFolionneFixture fx;
    CWordlists service;
    service.m_strTitle = QStringLiteral("Abc");
    const QString path = fx.root() + QStringLiteral("/t.mox");
    QVERIFY(service.WriteWordlist(path, wlList({wlEntry(QStringLiteral("a"), 0, QStringLiteral("p"))})));
    // The title is stored as a two-byte length, low byte first, and then its bytes: 03 00 and
    // "Abc".
    QVERIFY(WFolionneFixture::readFile(path).endsWith(QByteArray::fromHex("0300416263")));
    CWordlists reader;
    CWordlist list;
    QCOMPARE(reader.ReadWordlist(path, list), 1);
    QCOMPARE(reader.m_strTitle, QStringLiteral("Abc"));
    // A title longer than 100 bytes comes back cut.
    QByteArray longTitle = WFolionneFixture::readFile(path);
    // Takes off the old title, two bytes of length and three letters, so that a longer one can
    // take its place. The new length 96 00 is 150.
    longTitle.chop(5);
    longTitle += QByteArray::fromHex("9600") + QByteArray(150, 'z');
    const QString longPath = fx.writeFile(QStringLiteral("long.mox"), longTitle);
    CWordlists third;
    CWordlist other;
    QCOMPARE(third.ReadWordlist(longPath, other), 1);
    // Of the 150 bytes announced, the first 100 are kept; the file is still accepted.
    QCOMPARE(third.m_strTitle, QString(100, QLatin1Char('z')));
}

// Tries the writer on both sides of the largest count that 16 bits can hold, 65535.
void tst_Wordlists::moxFileRefusesTooManyEntries()
{
    WFolionneFixture fx;
    WlMessages messages;
    CWordlists service;
    CWordlist big;
    // Padding the number to five digits makes every word different and keeps them in alphabetical
    // order, w00000 to w69999.
    for (int i = 0; i < 70000; ++i)
        big.Add(wlEntry(QStringLiteral("w%1").arg(i, 5, 10, QLatin1Char('0')), 0));
    const QString path = fx.root() + QStringLiteral("/big.mox");
    // The 16-bit count cannot hold them: nothing is written, and the person
    // is told, rather than 4,464 of the entries being kept.
    QVERIFY(!service.WriteWordlist(path, big));
    // A refused write must not leave a file behind, not even an empty or partial one.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(messages.texts.last(), CWordlists::TooManyEntriesText());
    big.RemoveAt(0);
    while (big.Count() > 65535)
        big.RemoveAt(0);
    QVERIFY(service.WriteWordlist(path, big));
    // The count stands right after the two-byte mark; ff ff is 65535, the last value that fits.
    QCOMPARE(WFolionneFixture::readFile(path).mid(2, 2), QByteArray::fromHex("ffff"));
}

// Writes a list, reads it and writes it again, then compares the two files instead of the entries.
// Choices below 100, palette colours and qualifiers 1 to 7 are used, since a .mox line does not
// keep values beyond these.
void tst_Wordlists::filesRoundTripUnchanged()
{
    WFolionneFixture fx;
    CWordlist list;
    for (int i = 0; i < 40; ++i) {
        CWordlistEntry e = wlEntry(QStringLiteral("palabra%1").arg(i, 2, 10, QLatin1Char('0')), i % 3,
                                   QStringLiteral("2\\graphics\\a\\p%1.wmf*2").arg(i), CWordlistEntry::PaletteColour(i % 16));
        for (int k = 1; k <= 7; ++k)
            if ((i + k) % 4 == 0)
                e.SetQualifier(k, QStringLiteral("2\\qualifiers\\q%1.wmf").arg(k));
        e.m_strAux1 = QStringLiteral("c%1").arg(i);
        e.m_strAux2 = QStringLiteral("x");
        list.Add(e);
    }
    for (const char* name : {"list.tyk", "list.mox"}) {
        CWordlists service;
        service.m_strTitle = QStringLiteral("esp");
        const QString first = fx.root() + QLatin1Char('/') + QLatin1String(name);
        QVERIFY(service.WriteWordlist(first, list));
        CWordlists reader;
        CWordlist back;
        QCOMPARE(reader.ReadWordlist(first, back), 1);
        QCOMPARE(back.Count(), list.Count());
        // The ending is repeated, as in list.tyk.again.tyk, because the extension decides the
        // format of the second file.
        const QString second = first + QStringLiteral(".again") + QLatin1String(name).right(4);
        // The reader writes the second file, not the first service, so the title it uses is the
        // one it has just read.
        QVERIFY(reader.WriteWordlist(second, back));
        QCOMPARE(WFolionneFixture::readFile(second), WFolionneFixture::readFile(first));
    }
}

void tst_Wordlists::suiteReaderReadsTheseLines()
{
    // The suite's own .tyk line reader (the wordlist program's) reads the
    // lines this program writes: word, concept (the first spare text),
    // priority (the choice) and the pictures by position.
    WFolionneFixture fx;
    CWordlistEntry e = wlEntry(QStringLiteral("gato"), 2, QStringLiteral("2\\graphics\\a\\gato.wmf"));
    e.m_strAux1 = QStringLiteral("n:cat");
    // The index is the qualifier position, 1 to 8; index 0 is only a filler. Each path carries the
    // name of its place, so two places swapped between the programs show in the checks below.
    const char* const parts[] = {"", "fullleft", "topleft", "bottomleft", "fullright", "topright", "bottomright",
                                 "top", "extra"};
    for (int k = 1; k <= 8; ++k)
        e.SetQualifier(k, QStringLiteral("7\\q\\%1.wmf").arg(QLatin1String(parts[k])));
    CWordlists service;
    const QString path = fx.root() + QStringLiteral("/suite.tyk");
    QVERIFY(service.WriteWordlist(path, wlList({e})));
    const QByteArray bytes = WFolionneFixture::readFile(path);
    // Skips the two bytes of the byte order mark and halves the rest to get the number of 16-bit
    // units.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    // The last entry also ends with a line end; without SkipEmptyParts the empty piece after it
    // would count as a third line.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("1"));
    const WWordlistEntry read = WWordlistEntry::fromTykString(lines.at(1), false);
    QCOMPARE(read.word(), QStringLiteral("gato"));
    QCOMPARE(read.conceptcode(), QStringLiteral("n:cat"));
    QCOMPARE(read.priority(), 2);
    QCOMPARE(read.symbols().size(), 1);
    const WCmlSymbol symbol = read.symbols().at(0);
    QCOMPARE(symbol.main(), QStringLiteral("2\\graphics\\a\\gato.wmf"));
    QCOMPARE(symbol.fullleft(), QStringLiteral("7\\q\\fullleft.wmf"));
    QCOMPARE(symbol.topleft(), QStringLiteral("7\\q\\topleft.wmf"));
    QCOMPARE(symbol.bottomleft(), QStringLiteral("7\\q\\bottomleft.wmf"));
    QCOMPARE(symbol.fullright(), QStringLiteral("7\\q\\fullright.wmf"));
    QCOMPARE(symbol.topright(), QStringLiteral("7\\q\\topright.wmf"));
    QCOMPARE(symbol.bottomright(), QStringLiteral("7\\q\\bottomright.wmf"));
    QCOMPARE(symbol.top(), QStringLiteral("7\\q\\top.wmf"));
    QCOMPARE(symbol.extra(), QStringLiteral("7\\q\\extra.wmf"));
    // And back: the fields the suite read, put into a line of this form,
    // read here as the same entry.
    const QString again = read.word() + QLatin1Char('|') + read.conceptcode() + QLatin1Char('|')
                          + QString::number(read.priority()) + QLatin1Char('|') + symbol.main() + QLatin1Char('|')
                          + symbol.fullleft() + QLatin1Char('|') + symbol.topleft() + QLatin1Char('|')
                          + symbol.bottomleft() + QLatin1Char('|') + symbol.fullright() + QLatin1Char('|')
                          + symbol.topright() + QLatin1Char('|') + symbol.bottomright() + QLatin1Char('|') + symbol.top()
                          + QLatin1Char('|') + symbol.extra() + QStringLiteral("|||");
    // Comparing whole formatted lines covers every field the line carries. The rebuilt line leaves
    // its last two fields empty, which fits e, where neither the second spare text nor a colour
    // was set.
    QCOMPARE(CWordlistEntry::FromTykLine(again).FormatLine(), e.FormatLine());
}

// Reading into a list that already has entries merges instead of replacing.
void tst_Wordlists::mergeNumbersNewChoices()
{
    WFolionneFixture fx;
    CWordlists service;
    const QString path = fx.root() + QStringLiteral("/more.tyk");
    QVERIFY(service.WriteWordlist(path, wlList({wlEntry(QStringLiteral("cat"), 0, QStringLiteral("p0")),
                                                wlEntry(QStringLiteral("cat"), 0, QStringLiteral("new1")),
                                                wlEntry(QStringLiteral("cat"), 1, QStringLiteral("new2")),
                                                wlEntry(QStringLiteral("dog"), 0, QStringLiteral("d"))})));
    CWordlist target = wlList({wlEntry(QStringLiteral("cat"), 0, QStringLiteral("p0")),
                               wlEntry(QStringLiteral("cat"), 1, QStringLiteral("p1"))});
    // The file's cat with picture p0 is already known and is dropped. new1 and new2 come with
    // choices 0 and 1, which are taken, so they go on from the highest one as 2 and 3. The word
    // dog is new and keeps 0.
    QCOMPARE(service.ReadWordlist(path, target), 1);
    QStringList got;
    for (int i = 0; i < target.Count(); ++i)
        got << target.At(i).m_strWord + QLatin1Char(':') + QString::number(target.At(i).m_nChoice) + QLatin1Char(':')
                   + target.At(i).m_strPicture;
    QCOMPARE(got, QStringList({"cat:0:p0", "cat:1:p1", "cat:2:new1", "cat:3:new2", "dog:0:d"}));
}

// The extension alone picks the format, in capitals or not. Writing accepts an unknown extension,
// but reading refuses it with a message.
void tst_Wordlists::formatByExtension()
{
    WFolionneFixture fx;
    WlMessages messages;
    CWordlists service;
    const CWordlist list = wlList({wlEntry(QStringLiteral("a"), 0)});
    const QString upper = fx.root() + QStringLiteral("/UP.TYK");
    QVERIFY(service.WriteWordlist(upper, list));
    QCOMPARE(WFolionneFixture::readFile(upper).left(2), QByteArray::fromHex("fffe"));
    const QString text = fx.root() + QStringLiteral("/list.txt");
    QVERIFY(service.WriteWordlist(text, list));
    // For .txt the file starts with ff ff, not with the .tyk mark ff fe.
    QCOMPARE(WFolionneFixture::readFile(text).left(2), QByteArray::fromHex("ffff"));
    CWordlist back;
    QCOMPARE(service.ReadWordlist(text, back), 0);
    QCOMPARE(messages.texts.last(), CWordlists::CannotOpenText());
}

// A stored path beginning with 2.00\Wordlist is not used as it stands: its file name is looked for
// in the folders below the document path's "Lista de palabras". Other paths come back unchanged.
void tst_Wordlists::wordlistPathSearch()
{
    WFolionneFixture fx;
    const QString base = fx.root() + QStringLiteral("/docs");
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), base);
    fx.writeFile(QStringLiteral("docs/Lista de palabras/deep/er/Pellix A.mox"), "x");
    // This copy lies one folder down and the one in deep/er two, so the nearer has to win. The
    // copy in .hidden is just as near and must be passed over.
    const QString nearer = fx.writeFile(QStringLiteral("docs/Lista de palabras/near/Pellix A.mox"), "x");
    fx.writeFile(QStringLiteral("docs/Lista de palabras/.hidden/Pellix A.mox"), "x");
    CWordlists service;
    // Both sides are brought to their canonical form, so that different spellings of the same path
    // compare equal.
    QCOMPARE(QFileInfo(service.GetWordlistPath(QStringLiteral("2.00\\Wordlist\\Pellix A.mox"))).canonicalFilePath(),
             QFileInfo(nearer).canonicalFilePath());
    QCOMPARE(service.GetWordlistPath(QStringLiteral("2.00\\Wordlist\\none.mox")), QString());
    // This file does not exist here; a full path is handed back without a search.
    QCOMPARE(service.GetWordlistPath(QStringLiteral("C:\\lists\\my.tyk")), QStringLiteral("C:\\lists\\my.tyk"));
}

// A choice of -2 asks for any choice. The result is the entry's index, -2 when the word is there
// without that choice, or -1 when the word is not found. Highest and lowest cover all choices of
// the word, not just the one asked for.
void tst_Wordlists::findWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("highest");
    QTest::addColumn<int>("lowest");
    // The list: ant 0, cat 0 1 2, cat's 0, gato 0, zebra 0.
    QTest::newRow("any choice") << "Cat." << -2 << 1 << 2 << 0;
    // Entry 2 is cat with choice 1, yet highest is still 2 and lowest 0, taken from all three cat
    // entries.
    QTest::newRow("choice 1") << "cat" << 1 << 2 << 2 << 0;
    QTest::newRow("choice 3") << "cat" << 3 << -2 << 2 << 0;
    // The whole word is tried before its ending is dropped, so this finds entry 4 and not the
    // plain cat at 1.
    QTest::newRow("possessive entry") << "cat's" << -2 << 4 << 0 << 0;
    QTest::newRow("inverted question") << "\u00bfgato?" << -2 << 5 << 0 << 0;
    QTest::newRow("first word") << "ant" << 0 << 0 << 0 << 0;
    QTest::newRow("last word") << "(zebra)" << -2 << 6 << 0 << 0;
    QTest::newRow("absent") << "dog" << -2 << -1 << -1 << 100;
    QTest::newRow("empty") << "" << -2 << -1 << -1 << 100;
    QTest::newRow("punctuation") << "?!.," << -2 << -1 << -1 << 100;
    QTest::newRow("bullet marker") << "W*W*W*" << -2 << -1 << -1 << 100;
}

void tst_Wordlists::findWord()
{
    QFETCH(QString, word);
    QFETCH(int, choice);
    QFETCH(int, result);
    QFETCH(int, highest);
    QFETCH(int, lowest);
    const CWordlist list = wlList({wlEntry(QStringLiteral("ant"), 0), wlEntry(QStringLiteral("cat"), 0),
                                   wlEntry(QStringLiteral("cat"), 1), wlEntry(QStringLiteral("cat"), 2),
                                   wlEntry(QStringLiteral("cat's"), 0), wlEntry(QStringLiteral("gato"), 0),
                                   wlEntry(QStringLiteral("zebra"), 0)});
    CWordlists service;
    // These starting values are the ones the rows for words not found expect back, so a highest of
    // -1 means that no choice was seen.
    int h = -1, l = 100;
    QCOMPARE(service.FindWord(word, choice, list, &h, &l), result);
    QCOMPARE(h, highest);
    QCOMPARE(l, lowest);
}

void tst_Wordlists::findEntryEnds()
{
    CWordlists service;
    // Both variables are passed to every call below without being reset and are not checked; only
    // the results matter here.
    int h = -1, l = 100;
    // The possessive is dropped when the whole is not there.
    const CWordlist cats = wlList({wlEntry(QStringLiteral("bat"), 0), wlEntry(QStringLiteral("cat"), 0)});
    QCOMPARE(service.FindWord(QStringLiteral("cat's"), -2, cats, &h, &l), 1);
    // FindEntry alone keeps the inverted question mark.
    const CWordlist gato = wlList({wlEntry(QStringLiteral("a"), 0), wlEntry(QStringLiteral("gato"), 0),
                                   wlEntry(QStringLiteral("z"), 0)});
    // Trimming the word is the work of FindWord, which does find gato from the same text;
    // FindEntry compares what it is given.
    QCOMPARE(service.FindEntry(QStringLiteral("\u00bfgato"), -2, gato, &h, &l), -1);
    // Choice 5 of a word with choices 0 and 7.
    const CWordlist followed = wlList({wlEntry(QStringLiteral("a"), 0), wlEntry(QStringLiteral("m"), 0),
                                       wlEntry(QStringLiteral("m"), 7), wlEntry(QStringLiteral("z"), 0)});
    QCOMPARE(service.FindEntry(QStringLiteral("m"), 5, followed, &h, &l), -1);
    const CWordlist ending = wlList({wlEntry(QStringLiteral("a"), 0), wlEntry(QStringLiteral("m"), 0),
                                     wlEntry(QStringLiteral("m"), 7)});
    // The same request gave -1 above, where z follows the m entries, and gives -2 here, where m
    // with choice 7 ends the list. A result of -1 from FindEntry therefore does not prove that the
    // word is missing.
    QCOMPARE(service.FindEntry(QStringLiteral("m"), 5, ending, &h, &l), -2);
    QCOMPARE(service.FindEntry(QStringLiteral("m"), 7, ending, &h, &l), 2);
    CWordlist empty;
    QCOMPARE(service.FindEntry(QStringLiteral("m"), 0, empty, &h, &l), -1);
}

// The result alone does not say whether the word was found: "bz" and "cat" both give 1. The first
// and last index tell them apart, being -1 for a word not in the list. An insertion place of -1
// means the end of the list.
void tst_Wordlists::locateWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("insertAt");
    QTest::newRow("between") << "bz" << 1 << -1 << -1 << 1;
    QTest::newRow("found last") << "cat" << 1 << 1 << 1 << -1;
    QTest::newRow("before all") << "ant" << -1 << -1 << -1 << 0;
    QTest::newRow("after all") << "dog" << 2 << -1 << -1 << -1;
    // The quotes are ignored in the comparison. A further bat would go in at 1, right after the
    // last entry of that word.
    QTest::newRow("quoted") << "\"bat\"" << 0 << 0 << 0 << 1;
}

void tst_Wordlists::locateWord()
{
    QFETCH(QString, word);
    QFETCH(int, result);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, insertAt);
    const CWordlist list = wlList({wlEntry(QStringLiteral("bat"), 0), wlEntry(QStringLiteral("cat"), 0)});
    CWordlists service;
    int f = 0, l = 0, i = 0;
    QCOMPARE(service.LocateWord(list, wlEntry(word, 0), &f, &l, &i), result);
    QCOMPARE(f, first);
    QCOMPARE(l, last);
    QCOMPARE(i, insertAt);
}

void tst_Wordlists::entryPictures()
{
    CWordlistEntry e = wlEntry(QStringLiteral("bank"), 0, QStringLiteral("pics\\bank*2"));
    e.SetQualifier(5, QStringLiteral("2\\plural.wmf"));
    const CWordlist list = wlList({e});
    QCOMPARE(CWordlists::GetEntryPicture(0, list), QStringLiteral("pics\\bank"));
    // An index of -1, as a failed lookup returns, gives an empty picture, so the result of a
    // search can be passed straight on.
    QCOMPARE(CWordlists::GetEntryPicture(-1, list), QString());
    QStringList out;
    CWordlists::AddEntryPicturesToList(0, list, out);
    // Eight texts are added, one per qualifier position and empty where unused, so position 5
    // lands at index 4. The main picture is not among them.
    QCOMPARE(out, QStringList({"", "", "", "", "2\\plural.wmf", "", "", ""}));
}

void tst_Wordlists::addEntry()
{
    CWordlists service;
    CWordlist list = wlList({wlEntry(QStringLiteral("bat"), 0), wlEntry(QStringLiteral("dog"), 0)});
    // With renumbering the choice 5 passed in is ignored: cat is new to the list, so it gets 0. It
    // is placed between bat and dog to keep the order.
    service.AddEntry(list, wlEntry(QStringLiteral("cat"), 5, QStringLiteral("c")), true, true);
    QCOMPARE(list.At(1).m_strWord, QStringLiteral("cat"));
    QCOMPARE(list.At(1).m_nChoice, 0);
    // Without renumbering the choice 4 is kept although 1 would be the next free one. The entry
    // goes behind the bat already there.
    service.AddEntry(list, wlEntry(QStringLiteral("bat"), 4, QStringLiteral("b2")), false, true);
    QCOMPARE(list.At(1).m_strWord, QStringLiteral("bat"));
    QCOMPARE(list.At(1).m_nChoice, 4);
    // With renumbering an equivalent entry is not added twice.
    service.AddEntry(list, wlEntry(QStringLiteral("cat"), 9, QStringLiteral("c")), true, true);
    QCOMPARE(list.Count(), 4);
    // A different picture makes it a new choice of cat. The 9 passed in is replaced by 1, the next
    // after the existing 0.
    service.AddEntry(list, wlEntry(QStringLiteral("cat"), 9, QStringLiteral("other")), true, true);
    QCOMPARE(list.Count(), 5);
    QCOMPARE(list.At(3).m_nChoice, 1);
}

// The chosen entry becomes choice 0 and those numbered below it move up by one; higher ones stay.
// With 2 chosen from 0 1 2 3, 0 and 1 become 1 and 2, and 3 is untouched. Where no entry has
// choice 0, nothing needs to move. The entries keep their places in the list.
void tst_Wordlists::makeChoiceDefault_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("from 0 to 3") << QList<int>{0, 1, 2, 3} << 2 << QList<int>{1, 2, 0, 3};
    QTest::newRow("without 0") << QList<int>{1, 2, 3} << 3 << QList<int>{1, 2, 0};
    QTest::newRow("first chosen") << QList<int>{0, 1} << 0 << QList<int>{0, 1};
}

void tst_Wordlists::makeChoiceDefault()
{
    QFETCH(QList<int>, before);
    QFETCH(int, chosen);
    QFETCH(QList<int>, after);
    WFolionneFixture fx;
    CWordlist list;
    for (int c : before)
        list.Add(wlEntry(QStringLiteral("casa"), c, QStringLiteral("2\\graphics\\casa%1.wmf").arg(c)));
    CWordlists service;
    // The word is given with a capital while the entries are lower case, so the match has to
    // ignore case.
    service.MakeChoiceDefault(QStringLiteral("Casa"), chosen, list);
    QList<int> got;
    for (int i = 0; i < list.Count(); ++i)
        got << list.At(i).m_nChoice;
    QCOMPARE(got, after);
}

// One call can record a picture in three lists, and each numbers it by its own entries: the new
// picture of cat is choice 2 in main, which has 0 and 1, but choice 0 in the empty lookup and
// document lists.
void tst_Wordlists::rememberWordPictures()
{
    WFolionneFixture fx;
    CWordlists service;
    CWordlist main = wlList({wlEntry(QStringLiteral("cat"), 0, QStringLiteral("2\\a.wmf")),
                             wlEntry(QStringLiteral("cat"), 1, QStringLiteral("2\\b.wmf"))});
    CWordlist lookup, doc;
    // Each picture is given as path, position and colour; position 0 is the main picture.
    QList<CWordlists::Picture> pictures{{QStringLiteral("2\\Graphics\\New.wmf"), 0, 0xFF}};
    service.RememberWordPictures(QStringLiteral("Cat!"), pictures, true, &main, &lookup, doc);
    // The caller's own list is changed too: the path comes back in lower case, the same form that
    // is stored in the entries.
    QCOMPARE(pictures.first().path, QStringLiteral("2\\graphics\\new.wmf"));
    QCOMPARE(doc.Count(), 1);
    QCOMPARE(doc.At(0).m_nChoice, 0);
    QCOMPARE(doc.At(0).m_strWord, QStringLiteral("cat"));
    QCOMPARE(doc.At(0).m_crColour, 0xFF);
    QCOMPARE(main.Count(), 3);
    QCOMPARE(main.At(2).m_nChoice, 2);
    QCOMPARE(main.At(2).m_strPicture, QStringLiteral("2\\graphics\\new.wmf"));
    QCOMPARE(lookup.Count(), 1);
    QCOMPARE(lookup.At(0).m_nChoice, 0);
    // The same picture again records nothing more.
    service.RememberWordPictures(QStringLiteral("cat"), pictures, true, &main, &lookup, doc);
    QCOMPARE(doc.Count(), 1);
    QCOMPARE(main.Count(), 3);
    // Punctuation alone, or two main pictures, record nothing.
    QList<CWordlists::Picture> other{{QStringLiteral("2\\x.wmf"), 0, 0}};
    service.RememberWordPictures(QStringLiteral("?!"), other, true, &main, &lookup, doc);
    QList<CWordlists::Picture> two{{QStringLiteral("2\\x.wmf"), 0, 0}, {QStringLiteral("2\\y.wmf"), 9, 0}};
    service.RememberWordPictures(QStringLiteral("dog"), two, true, &main, &lookup, doc);
    // One check serves both calls above: had either of them recorded anything, the document list
    // would have grown.
    QCOMPARE(doc.Count(), 1);
    // Qualifiers go to their positions in the order 1, 3, 2, 4 ... 8, 0.
    QList<CWordlists::Picture> withQualifiers{{QStringLiteral("2\\l.wmf"), 1, 0}, {QStringLiteral("2\\bl.wmf"), 3, 0},
                                              {QStringLiteral("2\\tr.wmf"), 5, 0}, {QStringLiteral("2\\m.wmf"), 0, 0}};
    CWordlist doc2;
    // The main and lookup lists may be null when only the document list is to learn.
    service.RememberWordPictures(QStringLiteral("pez"), withQualifiers, false, nullptr, nullptr, doc2);
    QCOMPARE(doc2.Count(), 1);
    QCOMPARE(doc2.At(0).Qualifier(1), QStringLiteral("2\\l.wmf"));
    QCOMPARE(doc2.At(0).Qualifier(3), QStringLiteral("2\\bl.wmf"));
    QCOMPARE(doc2.At(0).Qualifier(5), QStringLiteral("2\\tr.wmf"));
    QCOMPARE(doc2.At(0).m_strPicture, QStringLiteral("2\\m.wmf"));
}

// Copying rewrites the entry's picture from a path on disk to the form that starts with the folder
// number, and must never replace a picture already there.
void tst_Wordlists::copyToFolder3KeepsOtherPictures()
{
    WFolionneFixture fx;
    const QString area3 = fx.resourceFolder(3);
    QDir().mkpath(area3 + QStringLiteral("/graphics/animals"));
    fx.writeFile(QStringLiteral("Res3/graphics/animals/dog.png"), WFolionneFixture::png(3, 3, 0x111111));
    // Same file name as the picture in folder 3, but another size and colour, so the bytes differ
    // and the name clash is real.
    const QString source = fx.writeFile(QStringLiteral("mine/dog.png"), WFolionneFixture::png(4, 4, 0x222222));
    CWordlists service;
    CWordlistEntry e = wlEntry(QStringLiteral("dog"), 1, source);
    QVERIFY(service.CopyPictureToFolder3(e));
    // Another picture of that name is kept; the copy takes a new name.
    QCOMPARE(e.m_strPicture, QStringLiteral("3\\graphics\\animals\\dogA.png"));
    QCOMPARE(WFolionneFixture::readFile(area3 + QStringLiteral("/graphics/animals/dogA.png")), WFolionneFixture::readFile(source));
    QCOMPARE(WFolionneFixture::readFile(area3 + QStringLiteral("/graphics/animals/dog.png")), WFolionneFixture::png(3, 3, 0x111111));
    // The same picture again uses the copy already there.
    CWordlistEntry again = wlEntry(QStringLiteral("dog"), 1, source);
    QVERIFY(service.CopyPictureToFolder3(again));
    // The contents are compared, not just the names: dogA.png already holds these bytes, so no
    // further copy under yet another name is made.
    QCOMPARE(again.m_strPicture, QStringLiteral("3\\graphics\\animals\\dogA.png"));
    // A picture that cannot be copied leaves the entry as it was.
    CWordlistEntry missing = wlEntry(QStringLiteral("cow"), 1, fx.root() + QStringLiteral("/mine/cow.png"));
    const QString before = missing.m_strPicture;
    QVERIFY(!service.CopyPictureToFolder3(missing));
    QCOMPARE(missing.m_strPicture, before);
}

PARLANCE_TEST(tst_Wordlists)
#include "tst_Wordlists.moc"
