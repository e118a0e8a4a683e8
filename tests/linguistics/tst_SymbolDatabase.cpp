/*
 * Tests a database of concepts that are found by word or by concept code, and its two stored
 * forms: the binary SDB and the text form TYK. Small helpers build concepts and write the expected
 * bytes by hand, so the stored forms are checked against something other than the database's own
 * code. Most tests fill a database, save it to a file or a byte array, load that into a second
 * database and compare. Functions ending in _data fill the table whose rows Qt Test passes to the
 * function of the same name. The tests share one temporary folder, so each uses file names of its
 * own.
 */
#include "WTestRegistry.h"
#include "WLexiconFixture.h"
#include "WSymbolDatabase.h"
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSymboliserQualifierOptions.h"

#include <QBuffer>
#include <algorithm>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
QList<int> weightsOf(const WConceptList& list)
{
    QList<int> w;
    for (const WConcept& c : list)
        w.append(c.weight());
    return w;
}

// Without a main picture the symbol map stays empty, and such a concept is left out of the text
// form. The trailing underscore keeps the name clear of the C++20 keyword.
WConcept concept_(const QString& word, const QString& code, int weight, const QString& main = QString())
{
    WConcept::SymbolMap symbols;
    if (!main.isEmpty())
        symbols[WConcept::Pelpavix][WConcept::Main] = main;
    return WConcept(word, code, weight, symbols, WCml::English_UK, false, QUuid(), QUuid());
}

// A file that cannot be opened gives an empty array, so a comparison with expected bytes fails
// instead of stopping the test run.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening comes first in the condition, so nothing is written to a closed file, and a short write
// counts as failure. The file is closed when f goes out of scope, before the caller loads it.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes the byte order mark FF FE and then each UTF-16 unit with the low byte first: "2" gives FF
// FE 32 00. The length 2 is passed so that exactly the two bytes of the mark are taken.
QByteArray utf16le(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

// Big-endian is the default byte order of QDataStream. Counts, string lengths, weights and index
// positions have this form in the binary file.
QByteArray be32(quint32 v)
{
    char b[4];
    qToBigEndian<quint32>(v, b);
    return QByteArray(b, 4);
}
// Languages, symbol sets and picture positions are stored little-endian, unlike the other numbers
// of the same file. Mixing up the two helpers gives wrong expected bytes: 2 is 02 00 00 00 here,
// but 00 00 00 02 from be32().
QByteArray dbLe32(qint32 v)
{
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}
// Builds a string as QDataStream writes a QString: the length in bytes, then UTF-16 with the high
// byte first. "c" becomes 00 00 00 02 00 63. A null string is the length FFFFFFFF with nothing
// after it, while an empty one has length 0.
QByteArray qstr(const QString& s)
{
    if (s.isNull())
        return be32(0xFFFFFFFF);
    QByteArray out = be32(quint32(s.size() * 2));
    for (QChar c : s) {
        out.append(char(c.unicode() >> 8));
        out.append(char(c.unicode() & 0xFF));
    }
    return out;
}

// A failing QCOMPARE returns from this helper only; the calling test is marked as failed but goes
// on. The counts are compared before the loop, so at(i) is not reached for a concept that b lacks.
void compareDatabases(const WSymbolDatabase& a, const WSymbolDatabase& b)
{
    QCOMPARE(b.language(), a.language());
    QCOMPARE(b.conceptCount(), a.conceptCount());
    for (int i = 0; i < a.conceptCount(); ++i) {
        const WConcept& x = a.concepts().at(i);
        const WConcept& y = b.concepts().at(i);
        QCOMPARE(y.word(), x.word());
        QCOMPARE(y.conceptCode(), x.conceptCode());
        QCOMPARE(y.weight(), x.weight());
        QCOMPARE(y.language(), x.language());
        QCOMPARE(y.morphOnly(), x.morphOnly());
        QCOMPARE(y.wordlistSource(), x.wordlistSource());
        QCOMPARE(y.wordlistEntry(), x.wordlistEntry());
        QCOMPARE(y.symbols(), x.symbols());
        // The index lists are compared with their order, because that order decides which of
        // several concepts with one code comes first.
        QCOMPARE(b.wordIndexValues(x.word()), a.wordIndexValues(x.word()));
        QCOMPARE(b.codeIndexValues(x.conceptCode()), a.codeIndexValues(x.conceptCode()));
    }
}
}

class tst_SymbolDatabase : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so files stay there from one test function to the next and
    // are removed at the end.
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // The concepts go in with weights 5, 1, 3 and must come out as 1, 3, 5, so the order of adding
    // does not show.
    void lookupOrdersByWeight()
    {
        WSymbolDatabase db;
        db.addConcept(concept_("run", "a", 5));
        db.addConcept(concept_("run", "b", 1));
        db.addConcept(concept_("run", "c", 3));
        db.addConcept(concept_("Run", "d", 0));
        QCOMPARE(weightsOf(db.conceptsFromWord("run")), (QList<int> { 1, 3, 5 }));
        QCOMPARE(db.conceptsFromWord("Run").size(), 1); // exact, case-sensitive
        QVERIFY(db.conceptsFromWord("RUN").isEmpty());
        QVERIFY(db.conceptsFromWord(QString()).isEmpty());
    }

    // The symboliser reads a word's concepts in place, without copies: they
    // must be the database's own, in the order of the copying look-up, also
    // when a text file added a word's concepts twice with equal weights.
    void lookupInPlaceMatchesCopies()
    {
        WSymbolDatabase db;
        db.setLanguage(WCml::English_UK);
        db.addConcept(concept_("run", "a", 5, "a.emf"));  // the text form keeps concepts with a picture
        db.addConcept(concept_("run", "b", 1, "b.emf"));
        db.addConcept(concept_("run", "c", 3, "c.emf"));
        const QString file = path("twice.tyk");
        QVERIFY(db.save(file, WSymbolDatabase::TYK, WConcept::Pelpavix));
        WSymbolDatabase loaded;
        loaded.setLanguage(WCml::English_UK);
        QVERIFY(loaded.load(file, WSymbolDatabase::TYK, WConcept::Pelpavix));
        // A text load adds to what is there and leaves the weights as they are in the file.
        // Loading twice therefore gives each weight twice, which addConcept() would not allow.
        QVERIFY(loaded.load(file, WSymbolDatabase::TYK, WConcept::Pelpavix));

        const WConceptList copies = loaded.conceptsFromWord("run");
        QCOMPARE(weightsOf(copies), (QList<int> { 1, 1, 3, 3, 5, 5 }));
        WSymbolDatabase::ConceptRefs refs;
        refs.append(nullptr);  // whatever was there goes
        loaded.conceptsOfWord("run", refs);
        QCOMPARE(refs.size(), copies.size());
        const QList<WConcept>& own = loaded.concepts();
        QStringList copiedCodes, ownCodes;
        for (qsizetype i = 0; i < refs.size(); ++i) {
            // A pointer inside the array behind concepts() proves that the look-up refers to the
            // database's own object and not to a copy.
            QVERIFY(refs.at(i) >= own.constData() && refs.at(i) < own.constData() + own.size());
            QCOMPARE(refs.at(i)->weight(), copies.at(i).weight());
            // Each code is in the database twice, so the position in the array is added to tell
            // the two apart.
            ownCodes << refs.at(i)->conceptCode() + QString::number(refs.at(i) - own.constData());
        }
        // Equal weights keep the index's order, the same in both look-ups.
        QList<int> indexes = loaded.wordIndexValues("run");
        // The expected order is built from the index itself. The sort has to be stable, or two
        // concepts of equal weight could change places and the comparison would depend on chance.
        std::stable_sort(indexes.begin(), indexes.end(),
                         [&own](int a, int b) { return own.at(a).weight() < own.at(b).weight(); });
        for (int index : std::as_const(indexes))
            copiedCodes << own.at(index).conceptCode() + QString::number(index);
        QCOMPARE(ownCodes, copiedCodes);

        // A word without concepts must also empty the list, which still holds the six pointers
        // from the look-up before.
        loaded.conceptsOfWord("walk", refs);
        QVERIFY(refs.isEmpty());
    }

    // A weight already used by the same word is raised by one until it is free. With { 4, 3, 9 }
    // and 3 added, 3 and 4 are taken and 5 is stored; the 9 is not reached.
    void addConceptKeepsWeightsUnique_data()
    {
        QTest::addColumn<QList<int>>("existing");
        QTest::addColumn<int>("added");
        QTest::addColumn<int>("stored");
        QTest::newRow("taken, next free above") << QList<int> { 4, 3, 9 } << 3 << 5;
        QTest::newRow("free stays") << QList<int> { 4, 3, 9 } << 2 << 2;
        QTest::newRow("run of taken") << QList<int> { 0, 1, 2 } << 0 << 3;
        QTest::newRow("negative") << QList<int> { -1 } << -1 << 0;
        QTest::newRow("first of word") << QList<int> {} << 7 << 7;
    }
    void addConceptKeepsWeightsUnique()
    {
        QFETCH(QList<int>, existing);
        QFETCH(int, added);
        QFETCH(int, stored);
        WSymbolDatabase db;
        db.addConcept(concept_("other", "o", added)); // other words do not count
        // These weights go through addConcept() too, so a row must not list one twice, or the
        // second would be moved before the real test starts.
        for (int w : existing)
            db.addConcept(concept_("w", "x", w));
        db.addConcept(concept_("w", "new", added));
        QCOMPARE(db.concepts().last().weight(), stored);
        QCOMPARE(db.concepts().last().conceptCode(), QStringLiteral("new"));
    }

    // Compares the whole output with bytes put together by hand. A round trip alone would not
    // notice a change made to saving and loading alike, which would make existing files
    // unreadable.
    void binaryLayoutOfOneConcept()
    {
        WSymbolDatabase db;
        db.setLanguage(WCml::French);
        WConcept::SymbolMap symbols;
        symbols[WConcept::Pelpavix][WConcept::Main] = "m";
        symbols[WConcept::Pelpavix][WConcept::Top] = "t";
        symbols[WConcept::Bliss][WConcept::Main] = "b";
        // The bytes count up from 01 to 10 in hexadecimal, so any swap inside the id's first three
        // fields would show.
        const QUuid source("{01020304-0506-0708-090a-0b0c0d0e0f10}");
        db.addConcept(WConcept("w", "c", 7, symbols, WCml::German, true, source, QUuid()));
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(db.save(out, WSymbolDatabase::SDB));

        // The file starts with the database's language and the number of concepts. The concept
        // below has another language, so a mix-up of the two would show.
        QByteArray expected = dbLe32(WCml::French) + be32(1);
        // A concept starts with its reserved value, 200 when it was not read from a file, then the
        // code before the word and the number of symbol sets.
        expected += be32(200) + qstr("c") + qstr("w") + be32(2);
        // Sets and positions in descending order.
        expected += dbLe32(WConcept::Bliss) + be32(1) + dbLe32(WConcept::Main) + qstr("b");
        expected += dbLe32(WConcept::Pelpavix) + be32(2) + dbLe32(WConcept::Top) + qstr("t") + dbLe32(WConcept::Main)
            + qstr("m");
        // After the pictures come the weight, the concept's own language and one byte for
        // morphOnly. The wordlist source and the entry id follow with sixteen bytes each, the null
        // id as zeros.
        expected += be32(7) + dbLe32(WCml::German) + QByteArray(1, '\1');
        expected += QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10") + QByteArray(16, '\0');
        // Each index is a number of pairs and then the pairs, a key with the position of its
        // concept. The word index comes before the code index.
        expected += be32(1) + qstr("w") + be32(0);
        expected += be32(1) + qstr("c") + be32(0);
        // Compared as hex text so that a failure prints readable bytes.
        QCOMPARE(bytes.toHex(), expected.toHex());
    }

    void binaryRoundTrip()
    {
        const WSymbolDatabase db = WLexiconFixture::englishDatabase();
        // Two concepts with one code: the newer must stay first after a reload.
        WSymbolDatabase withDuplicate(db);
        // The new concept has another word but a code that the fixture already uses, so the code
        // index holds two positions under one key.
        withDuplicate.addConcept(concept_("hound", "N:dog:animal", 0, "animals\\hound.emf"));
        const QString file = path("English_UK.sdb");
        QVERIFY(withDuplicate.save(file, WSymbolDatabase::SDB));

        WSymbolDatabase loaded;
        QVERIFY2(loaded.load(file, WSymbolDatabase::SDB), qPrintable(loaded.lastError()));
        compareDatabases(withDuplicate, loaded);
        // The newest concept is the last of the list, so its position is the count minus one, and
        // it must be the first under its code.
        QCOMPARE(loaded.codeIndexValues("N:dog:animal").first(), withDuplicate.conceptCount() - 1);
        QCOMPARE(weightsOf(loaded.conceptsFromWord("dog")), (QList<int> { 0, 1 }));
        QCOMPARE(loaded.concepts().first().reserved(), 200);

        // Saving what was loaded gives the same bytes.
        const QString again = path("again.sdb");
        QVERIFY(loaded.save(again, WSymbolDatabase::SDB));
        // Equal bytes also show that the order inside the indexes survives: if loading turned it
        // round, the second file would differ from the first.
        QCOMPARE(readAll(again), readAll(file));
    }

    // Language and count take four bytes each, so the reserved value of the first concept is in
    // bytes 8 to 11. It is changed from 200 to 77 there to show that loading takes it from the
    // file and not from the default.
    void reservedValueIsKeptFromTheFile()
    {
        WSymbolDatabase db;
        db.addConcept(concept_("a", "a", 0));
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            QVERIFY(db.save(out, WSymbolDatabase::SDB));
        }
        // The reserved field follows the language and the count.
        bytes.replace(8, 4, be32(77));
        QDataStream in(bytes);
        WSymbolDatabase loaded;
        QVERIFY(loaded.load(in, WSymbolDatabase::SDB));
        QCOMPARE(loaded.concepts().first().reserved(), 77);
    }

    // Each row is a file that must be refused. The cut ones come from a good file; the others are
    // written by hand and break one rule in the middle of otherwise plausible data.
    void damagedBinary_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const WSymbolDatabase db = WLexiconFixture::englishDatabase();
        QByteArray good;
        {
            QDataStream out(&good, QIODevice::WriteOnly);
            db.save(out, WSymbolDatabase::SDB);
        }
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("three bytes") << good.left(3);
        QTest::newRow("header only") << good.left(8);
        // A cut at 9 leaves one byte of the first concept's reserved value, and a cut at size - 1
        // takes a single byte from the last index. The others fall in between.
        for (int cut : { 9, 40, int(good.size() / 2), int(good.size()) - 40, int(good.size()) - 1 })
            QTest::addRow("cut at %d", cut) << good.left(cut);
        // A hand-made file whose index points past the one concept it holds.
        QByteArray badIndex = dbLe32(WCml::English_UK) + be32(1);
        // One concept with no symbol sets and weight 0. The 32 zero bytes at its end are two null
        // ids.
        badIndex += be32(200) + qstr("c") + qstr("w") + be32(0) + be32(0) + dbLe32(WCml::English_UK)
            + QByteArray(1, '\0') + QByteArray(32, '\0');
        // The word index has two pairs for "w". Position 0 is right, but 5 is past the end, as the
        // file holds one concept. In the code index below, -1 lies before the start.
        badIndex += be32(2) + qstr("w") + be32(0) + qstr("w") + be32(5);
        badIndex += be32(1) + qstr("c") + be32(-1);
        QTest::newRow("index out of range") << badIndex;
        QByteArray wrongKey = badIndex;
        wrongKey.chop(be32(1).size() + qstr("c").size() + 4);
        // Position 0 exists here, so a range check would accept it. It is wrong because the index
        // files it under "x" while the word of concept 0 is "w". The 33 zero bytes are the
        // morphOnly byte and two null ids.
        QTest::newRow("index under another word")
            << QByteArray(dbLe32(WCml::English_UK) + be32(1) + be32(200) + qstr("c") + qstr("w") + be32(0) + be32(0)
                          + dbLe32(WCml::English_UK) + QByteArray(33, '\0') + be32(1) + qstr("x") + be32(0) + be32(0));
        // Announces 4294967280 concepts with only four bytes behind the header. Loading has to
        // stop at the missing data and report it.
        QTest::newRow("huge count") << QByteArray(dbLe32(2) + be32(0xFFFFFFF0) + be32(200));
        QTest::newRow("bad symbol set")
            << QByteArray(dbLe32(2) + be32(1) + be32(200) + qstr("c") + qstr("w") + be32(1) + dbLe32(99) + be32(0)
                          + be32(0) + dbLe32(2) + QByteArray(33, '\0') + be32(0) + be32(0));
        // An empty database is sixteen bytes: language, concept count and two
        // empty indexes. Its language must still be one we know.
        QTest::newRow("language 2048") << QByteArray(dbLe32(2048) + be32(0) + be32(0) + be32(0));
        // The value 25 lies between known languages, so comparing with the smallest and the
        // largest value would not be enough to refuse it.
        QTest::newRow("language in a gap") << QByteArray(dbLe32(25) + be32(0) + be32(0) + be32(0));
        QTest::newRow("language -2") << QByteArray(dbLe32(-2) + be32(0) + be32(0) + be32(0));
        // All else is whole, with both indexes complete, so 2048 as the concept's own language is
        // the one reason to refuse the file.
        QTest::newRow("concept in an unknown language")
            << QByteArray(dbLe32(2) + be32(1) + be32(200) + qstr("c") + qstr("w") + be32(0) + be32(0) + dbLe32(2048)
                          + QByteArray(33, '\0') + be32(1) + qstr("w") + be32(0) + be32(1) + qstr("c") + be32(0));
    }
    void damagedBinary()
    {
        QFETCH(QByteArray, bytes);
        const QString file = path("damaged.sdb");
        QVERIFY(writeAll(file, bytes));
        WSymbolDatabase db;
        QVERIFY(!db.load(file, WSymbolDatabase::SDB));
        QVERIFY(!db.lastError().isEmpty());
        // Whatever stayed in the database answers look-ups safely.
        for (const QString& word : { QStringLiteral("w"), QStringLiteral("dog"), QStringLiteral("x") })
            db.conceptsFromWord(word);
        // A failed load may leave concepts and index entries behind. Each position still listed
        // must belong to a concept that is there, because look-ups use it directly.
        for (const QString& word : { QStringLiteral("w"), QStringLiteral("dog") }) {
            for (int index : db.wordIndexValues(word))
                QVERIFY(index >= 0 && index < db.conceptCount());
        }
        // Code "c" is the one stored with position -1 in the row for an index out of range. The
        // result is not compared; the call just has to return.
        WCmlCC cc;
        cc.setConceptCode("c");
        db.cmlCCToSymbol(cc, WConcept::Pelpavix, nullptr, WSymboliserQualifierOptions());
    }

    // A file that cannot be opened leaves the database as it was, and the error names the file.
    // The value 7 is no known format; it is refused before a file is created. A missing folder is
    // not created on saving but makes it fail.
    void missingFileAndBadFormat()
    {
        WSymbolDatabase db = WLexiconFixture::englishDatabase();
        const int before = db.conceptCount();
        QVERIFY(!db.load(path("no-such.sdb"), WSymbolDatabase::SDB));
        QVERIFY(db.lastError().contains("no-such.sdb"));
        QCOMPARE(db.conceptCount(), before);
        QVERIFY(!db.load(path("no-such.sdb"), WSymbolDatabase::SymbolDatabaseFormat(7)));
        QVERIFY(!db.save(path("x.sdb"), WSymbolDatabase::SymbolDatabaseFormat(7)));
        QVERIFY(!QFile::exists(path("x.sdb")));
        QVERIFY(!db.save(path("no-folder/x.sdb"), WSymbolDatabase::SDB));
    }

    // A good file is written first, so that there is something to lose when the second save to the
    // same path is refused.
    void failedSaveKeepsOldFile()
    {
        const QString file = path("keep.sdb");
        const WSymbolDatabase db = WLexiconFixture::englishDatabase();
        QVERIFY(db.save(file, WSymbolDatabase::SDB));
        const QByteArray before = readAll(file);
        // An unknown format writes nothing at all.
        QVERIFY(!db.save(file, WSymbolDatabase::SymbolDatabaseFormat(5)));
        QCOMPARE(readAll(file), before);
        // No temporary files are left behind.
        QCOMPARE(QDir(m_dir.path()).entryList({ "keep.sdb*" }, QDir::Files), QStringList { "keep.sdb" });
    }

    void textForm()
    {
        WSymbolDatabase db;
        db.setLanguage(WCml::English_UK);
        WConcept::SymbolMap symbols;
        symbols[WConcept::Pelpavix][WConcept::Main] = "a\\b.emf";
        symbols[WConcept::Pelpavix][WConcept::Extra] = "x.emf";
        db.addConcept(WConcept("zoo", "N:zoo", 2, symbols, WCml::English_UK, false, QUuid(), QUuid()));
        db.addConcept(WConcept("ant", "N:ant", 0, symbols, WCml::English_UK, false, QUuid(), QUuid()));
        WConcept::SymbolMap other;
        other[WConcept::VOV2][WConcept::Main] = "v.emf";
        // Has a picture in another symbol set only, so it is missing from the Pelpavix file: the
        // first line says 2 although three concepts were added.
        db.addConcept(WConcept("bee", "N:bee", 0, other, WCml::English_UK, false, QUuid(), QUuid()));

        const QString file = path("text.tyk");
        QVERIFY(db.save(file, WSymbolDatabase::TYK, WConcept::Pelpavix));
        // The lines are sorted by word, so ant comes before zoo although it was added later. A
        // line has fifteen fields: word, code and weight, then the main picture in the fourth and
        // the extra picture in the twelfth. The fields without a value stay as empty places
        // between the bars.
        const QString expected = QStringLiteral("2\r\n"
                                                "ant|N:ant|0|2\\a\\b.emf||||||||2\\x.emf|||\r\n"
                                                "zoo|N:zoo|2|2\\a\\b.emf||||||||2\\x.emf|||\r\n");
        QCOMPARE(readAll(file), utf16le(expected));

        WSymbolDatabase loaded;
        QVERIFY(!loaded.load(file, WSymbolDatabase::TYK, WConcept::Pelpavix)); // no language yet
        QCOMPARE(loaded.conceptCount(), 0);
        // The text holds no language, so the concepts take the one set on the database, and
        // loading without one is refused. The symbol set is not in the text as a separate field
        // either: pictures saved for Pelpavix land under Bliss because the load asks for it.
        loaded.setLanguage(WCml::French);
        QVERIFY(loaded.load(file, WSymbolDatabase::TYK, WConcept::Bliss));
        QCOMPARE(loaded.conceptCount(), 2);
        const WConcept ant = loaded.conceptsFromWord("ant").value(0);
        QCOMPARE(ant.symbol(WConcept::Bliss, WConcept::Main), QStringLiteral("2\\a\\b.emf"));
        QCOMPARE(ant.symbol(WConcept::Bliss, WConcept::Extra), QStringLiteral("2\\x.emf"));
        QCOMPARE(ant.language(), WCml::French);
        QCOMPARE(loaded.conceptsFromWord("zoo").value(0).weight(), 2);
        // A text load adds to what is there.
        QVERIFY(loaded.load(file, WSymbolDatabase::TYK, WConcept::Bliss));
        QCOMPARE(loaded.conceptCount(), 4);
    }

    // Each picture of a line has a field of its own: the main picture the
    // fourth, the corner and side pictures the fields after it in their
    // order, the extra picture the twelfth. Written there and read back
    // into the same place, and nowhere else.
    void textFormPicturePlaces_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("field");
        const QList<QPair<const char*, WConcept::SymbolPosition>> places{
            {"main", WConcept::Main},           {"full left", WConcept::FullLeft},
            {"top left", WConcept::TopLeft},    {"bottom left", WConcept::BottomLeft},
            {"full right", WConcept::FullRight}, {"top right", WConcept::TopRight},
            {"bottom right", WConcept::BottomRight}, {"top", WConcept::Top},
            {"extra", WConcept::Extra}};
        // Fields are counted from 0 here, and the first three are word, code and weight. So main
        // is 3 + 0 = 3, top 3 + 7 = 10 and extra 3 + 8 = 11. The order of the table above is
        // therefore part of the test.
        for (int i = 0; i < places.size(); ++i)
            QTest::newRow(places.at(i).first) << int(places.at(i).second) << 3 + i;
    }
    void textFormPicturePlaces()
    {
        QFETCH(int, position);
        QFETCH(int, field);
        WSymbolDatabase db;
        db.setLanguage(WCml::English_UK);
        WConcept::SymbolMap symbols;
        symbols[WConcept::Pelpavix][WConcept::SymbolPosition(position)] = "p.emf";
        db.addConcept(WConcept("owl", "N:owl", 1, symbols, WCml::English_UK, false, QUuid(), QUuid()));
        const QString file = path("places.tyk");
        QVERIFY(db.save(file, WSymbolDatabase::TYK, WConcept::Pelpavix));
        // Fifteen empty strings joined by bars give the fourteen bars of a line. For "top left"
        // field 5 is filled, and the line reads owl|N:owl|1|||2\p.emf followed by nine bars.
        QStringList fields(15);
        fields[0] = "owl";
        fields[1] = "N:owl";
        fields[2] = "1";
        fields[field] = "2\\p.emf";
        QCOMPARE(readAll(file), utf16le("1\r\n" + fields.join('|') + "\r\n"));

        WSymbolDatabase loaded;
        loaded.setLanguage(WCml::English_UK);
        QVERIFY(loaded.load(file, WSymbolDatabase::TYK, WConcept::Pelpavix));
        const WConcept owl = loaded.conceptsFromWord("owl").value(0);
        // Goes through the whole range from Main to Extra, so a picture that also turned up in a
        // second place would be found.
        for (int p = WConcept::Main; p <= WConcept::Extra; ++p)
            QCOMPARE(owl.symbol(WConcept::Pelpavix, WConcept::SymbolPosition(p)),
                     p == position ? QStringLiteral("2\\p.emf") : QString());
    }

    void textFormReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("concepts");
        // A good line: four filled fields and eleven empty ones make fifteen. The rows below vary
        // this line or the count before it.
        const QString line = QStringLiteral("w|c|1|p|||||||||||\r\n");
        QTest::newRow("count matches") << "2\r\n" + line + line << true << 2;
        // The load reports failure because the line with fourteen fields is missing from the
        // announced ten, but the nine good concepts stay in the database.
        QTest::newRow("nine good and one of 14 fields")
            << "10\r\n" + line.repeated(9) + "w|c|1|p||||||||||\r\n" << false << 9;
        // The bar inside the word splits it in two and gives sixteen fields. The line is dropped,
        // so none of the announced one is read.
        QTest::newRow("word with bar is skipped") << "1\r\nw|x|c|1|p|||||||||||\r\n" << false << 0;
        // Without a number in the first line nothing is read, although a good line follows.
        QTest::newRow("count not a number") << "ten\r\n" + line << false << 0;
        // An unreadable weight does not cost the line: the concept is added and the load succeeds.
        QTest::newRow("weight not a number") << "1\r\nw|c|heavy|p|||||||||||\r\n" << true << 1;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("unix line ends") << "1\nw|c|1|p|||||||||||\n" << true << 1;
    }
    void textFormReading()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, concepts);
        QByteArray bytes = utf16le(text);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        WSymbolDatabase db;
        db.setLanguage(WCml::English_UK);
        QCOMPARE(db.load(in, WSymbolDatabase::TYK, WConcept::User), ok);
        // Checked after a failed load as well, because the text form keeps the good lines it has
        // read.
        QCOMPARE(db.conceptCount(), concepts);
    }

    void textFormFailureIsReported()
    {
        // Writing to a device that cannot take the text must not report success.
        const WSymbolDatabase db = WLexiconFixture::englishDatabase();
        // The buffer is open for reading only, so each write to it fails. The second stream
        // further down has no device at all.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream out(&buffer);
        QVERIFY(!db.save(out, WSymbolDatabase::TYK, WConcept::Pelpavix));
        QDataStream nowhere;
        QVERIFY(!db.save(nowhere, WSymbolDatabase::TYK, WConcept::Pelpavix));
    }

    // The symbol set is passed as int because the column has that type, and is cast back in the
    // test. An empty picture is the expected answer for a code or symbol set without one.
    void symbolOfConceptCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("symset");
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("topright");
        QTest::newRow("plain") << "N:house:building" << int(WConcept::Pelpavix) << "places\\house.emf" << "";
        // The code ends in pl, yet the answer is the plain cat picture with nothing at the top
        // right. Big, in the next row, has a top-right picture stored with its concept, and that
        // one is returned.
        QTest::newRow("plural qualifier left to the rules")
            << "N:cat:animal:pl" << int(WConcept::Pelpavix) << "animals\\cat.emf" << "";
        QTest::newRow("other top-right copied") << "A:big" << int(WConcept::Pelpavix) << "adjectives\\big.emf"
                                               << "qualifiers\\size.emf";
        QTest::newRow("other symbol set") << "N:only" << int(WConcept::Pelpavix) << "" << "";
        QTest::newRow("only in that set") << "N:only" << int(WConcept::VOV2) << "vov2\\only.emf" << "";
        QTest::newRow("unknown code") << "N:unicorn" << int(WConcept::Pelpavix) << "" << "";
    }
    void symbolOfConceptCode()
    {
        QFETCH(QString, code);
        QFETCH(int, symset);
        QFETCH(QString, main);
        QFETCH(QString, topright);
        const WSymbolDatabase db = WLexiconFixture::englishDatabase();
        WCmlCC cc;
        cc.setConceptCode(code);
        const WCmlSymbol symbol = db.cmlCCToSymbol(cc, WConcept::Symset(symset), nullptr, WSymboliserQualifierOptions());
        QCOMPARE(symbol.main(), main);
        QCOMPARE(symbol.topright(), topright);
    }

    // The two words differ, so both concepts keep weight 0 and only the order of adding can
    // decide. The code index puts the newer position first, and its picture is the one returned.
    void newerConceptOfCodeWins()
    {
        WSymbolDatabase db;
        db.addConcept(concept_("a", "same", 0, "old.emf"));
        db.addConcept(concept_("b", "same", 0, "new.emf"));
        WCmlCC cc;
        cc.setConceptCode("same");
        const WCmlSymbol symbol = db.cmlCCToSymbol(cc, WConcept::Pelpavix, nullptr, WSymboliserQualifierOptions());
        QCOMPARE(symbol.main(), QStringLiteral("new.emf"));
        QCOMPARE(symbol.symset(), WConcept::Pelpavix);
    }

    // The copy is made before clear() and must keep its concepts and its word index. Clearing
    // removes the concepts and what the look-ups find, but the language stays, so a text file can
    // be loaded afterwards without setting it again.
    void copyAndClear()
    {
        WSymbolDatabase db = WLexiconFixture::englishDatabase();
        WSymbolDatabase copy(db);
        db.clear();
        QCOMPARE(db.conceptCount(), 0);
        QCOMPARE(db.language(), WCml::English_UK);
        QVERIFY(db.conceptsFromWord("dog").isEmpty());
        QCOMPARE(copy.conceptsFromWord("dog").size(), 2);
    }
};

// As the class is declared in this .cpp file, its moc output is included below it, where the full
// class is known.
PARLANCE_TEST(tst_SymbolDatabase)
#include "tst_SymbolDatabase.moc"
