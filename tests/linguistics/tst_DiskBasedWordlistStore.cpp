/*
 * Tests the disk-based wordlist store on real files below a temporary folder. A Folders object
 * gives each test a store of its own, with one folder per context. A test puts wordlists there, as
 * .tyk text or through createWordlist, and then works on them by id. Enumeration ties the steps
 * together: it compiles text into .tykf files and makes newly created wordlists known by their id.
 * The last tests let several threads, and then a separate writer program, work on one wordlist, to
 * show that no insertion is lost and no file is left half written.
 */
#include "WTestRegistry.h"

#include "WDiskBasedWordlist.h"
#include "WDiskBasedWordlistStore.h"
#include "WFunctionThread.h"
#include "WGenericDiskBasedHash.h"
#include "WSymboliserCredentials.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <memory>

namespace {

// Default credentials, passed wherever the store interface asks for some; no test here depends on
// who is asking.
const WSymboliserCredentials kNobody;

// The entry gets no id here, yet the tests use uuid() on the result and insert hundreds of these
// into one wordlist that refuses a repeated id. They count on each new entry having a different id
// from the start.
WWordlistEntry entry(const QString& word, const QString& code = QString())
{
    WWordlistEntry e;
    e.setWord(word);
    e.setConceptcode(code);
    return e;
}

// Keeps duplicates, so a word held by two entries appears twice in the result.
QStringList words(const QList<WWordlistEntry>& entries)
{
    QStringList w;
    for (const WWordlistEntry& e : entries)
        w << e.word();
    // Sorting frees the comparisons from the order in which the store returns entries. Expected
    // lists must therefore be written in sorted order too, such as other, twin, twin.
    w.sort();
    return w;
}

// Replaces a file that is already there and creates missing folders first, which a path such as
// School/.old/Old.tyk needs. The file is closed when the helper returns, so its bytes are on disk
// before the next enumeration. A failing QVERIFY leaves just this helper, not the test that called
// it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The six context folders of one test, below a temporary folder.
class Folders
{
public:
    Folders()
    {
        // The order of the pairs has no meaning; each context simply gets a folder of its own, so
        // that a wordlist's context can be told from where its file lies.
        for (auto [context, name] : {std::pair(WWordlistInfo::Lexical, "lexical"), std::pair(WWordlistInfo::Topic, "topic"),
                                     std::pair(WWordlistInfo::User, "user"), std::pair(WWordlistInfo::ThirdParty, "thirdparty"),
                                     std::pair(WWordlistInfo::Evanescent, "evanescent"), std::pair(WWordlistInfo::Temp, "temp")}) {
            const QString folder = m_dir.filePath(QLatin1String(name));
            QDir().mkpath(folder);
            store.setDirectoryForContext(context, folder);
        }
    }
    // Joins folder and file with nothing between them. The folder is handed to the store without a
    // final slash, so this relies on directoryForContext giving it back with one.
    QString path(WWordlistInfo::Context context, const QString& file) const
    {
        return store.directoryForContext(context) + file;
    }
    // A failure gives a warning and whatever list there is, so the test fails at its next size
    // check. A caller that takes first() at once needs at least one wordlist on disk.
    WWordlistInfoList enumerate()
    {
        WWordlistInfoList list;
        QString error;
        if (!store.enumerateWordlists(kNobody, list, error))
            qWarning("enumeration failed: %s", qPrintable(error));
        return list;
    }
    // After a failure the id is whatever the store left in it, null if it was not touched. Tests
    // that depend on the wordlist check isNull() first.
    QUuid create(const QString& name, WWordlistInfo::Context context, const QList<WWordlistEntry>& entries)
    {
        QUuid id;
        QString error;
        if (!store.createWordlist(kNobody, name, context, entries, id, error))
            qWarning("create failed: %s", qPrintable(error));
        return id;
    }
    // The pointer leads into the list passed in and is valid no longer than that list. With a
    // temporary list it may be used within the same expression only, as the operations test does.
    const WWordlistInfo* find(const WWordlistInfoList& list, const QString& name)
    {
        for (const WWordlistInfo& info : list)
            if (info.name() == name)
                return &info;
        return nullptr;
    }

    // Declared before the store, so that it exists when the constructor makes the folders and is
    // removed after the store has been destroyed.
    QTemporaryDir m_dir;
    WDiskBasedWordlistStore store;
};

// The first line of a .tyk file is not an entry, so each body needs a line before it; without one,
// the first word of the test would be taken for the header.
QByteArray tykLines(const QString& body)
{
    return (QStringLiteral("header line\n") + body).toUtf8();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without the ending, which then runs once per row with a new Folders object.
class tst_DiskBasedWordlistStore : public QObject
{
    Q_OBJECT

private slots:
    // A text wordlist without its compiled file is compiled by the
    // enumeration, whatever its encoding; a second enumeration makes
    // nothing new and keeps the id.
    void textWordlistsAreCompiled_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        // Covers three rules at once: the fields after a bar are not part of the word, a line may
        // hold a word alone, and a blank line ends the list. That is why "after blank" is missing
        // from the expected words.
        const QString body = QStringLiteral("café|n-1|5\nnaïve\n\nafter blank\n");
        const QStringList both{QStringLiteral("café"), QStringLiteral("naïve")};
        QTest::newRow("UTF-8 without a mark") << tykLines(body) << both;
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + tykLines(body) << both;
        // Without a flag the encoder writes no byte order mark, so the row puts the two bytes FF
        // FE in front by hand.
        auto utf16 = QStringEncoder(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 with a mark") << QByteArray("\xFF\xFE") + QByteArray(utf16(QStringLiteral("h\r\n") + body)) << both;
        // Here é and ï are the single bytes E9 and EF. Each would open a longer sequence in UTF-8,
        // but a plain ASCII character follows, so the text is not valid UTF-8 and has to be taken
        // as Windows Western.
        QTest::newRow("Windows Western") << QByteArray("h\r\ncaf\xE9|n-1|5\r\nna\xEFve\r\n") << both;
        // A text without entries still becomes a wordlist, listed with a count of zero.
        QTest::newRow("header only") << QByteArray("just a header\n") << QStringList();
    }
    void textWordlistsAreCompiled()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        Folders f;
        writeFile(f.path(WWordlistInfo::User, QStringLiteral("Fruit.tyk")), bytes);
        const WWordlistInfoList first = f.enumerate();
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().context(), WWordlistInfo::User);
        QCOMPARE(first.first().name(), QStringLiteral("Fruit"));
        // The count comes from the enumeration's own information, before any entry has been
        // fetched, so it is checked apart from the entries below.
        QCOMPARE(first.first().entryCount(), expected.size());
        QVERIFY(QFileInfo::exists(f.path(WWordlistInfo::User, QStringLiteral("Fruit.tykf"))));
        QList<WWordlistEntry> entries;
        QString error;
        QVERIFY(f.store.getAllWordlistEntries(kNobody, first.first().uuid(), false, entries, error));
        QCOMPARE(words(entries), expected);
        // The time of the compiled file shows whether the second enumeration wrote it again. A new
        // QFileInfo is made for the later look because an existing one may answer from its cache.
        const QDateTime written = QFileInfo(f.path(WWordlistInfo::User, QStringLiteral("Fruit.tykf"))).lastModified();
        const WWordlistInfoList second = f.enumerate();
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.first().uuid(), first.first().uuid());
        QCOMPARE(QFileInfo(f.path(WWordlistInfo::User, QStringLiteral("Fruit.tykf"))).lastModified(), written);
    }

    // A text wordlist changed after it was compiled is compiled again under
    // the same id; an unchanged one is left alone.
    void aChangedTextWordlistIsCompiledAgain()
    {
        Folders f;
        const QString text = f.path(WWordlistInfo::Topic, QStringLiteral("Pets.tyk"));
        writeFile(text, tykLines(QStringLiteral("cat\n")));
        const QUuid id = f.enumerate().first().uuid();
        // Written straight after the first compilation, with no pause, so the store has to notice
        // a change that comes almost at once. The text grows from one word to two, which the entry
        // count below then shows.
        writeFile(text, tykLines(QStringLiteral("cat\ndog\n")));
        const WWordlistInfoList list = f.enumerate();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().uuid(), id);
        QCOMPARE(list.first().entryCount(), 2);
    }

    // A wordlist in a sub-folder is named by its path below the context folder, without the ending
    // and with a slash between the parts. Folders whose name starts with a dot are passed over at
    // both depths tried here, directly in the context folder and inside School.
    void subFoldersNamesAndHiddenFolders()
    {
        Folders f;
        writeFile(f.path(WWordlistInfo::Topic, QStringLiteral("School/Animals.tyk")), tykLines(QStringLiteral("cat\n")));
        writeFile(f.path(WWordlistInfo::Topic, QStringLiteral(".hidden/Secret.tyk")), tykLines(QStringLiteral("x\n")));
        writeFile(f.path(WWordlistInfo::Topic, QStringLiteral("School/.old/Old.tyk")), tykLines(QStringLiteral("y\n")));
        const WWordlistInfoList list = f.enumerate();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().name(), QStringLiteral("School/Animals"));
        QVERIFY(QFileInfo::exists(f.path(WWordlistInfo::Topic, QStringLiteral("School/Animals.tykf"))));
        // A hidden text must not be compiled either; leaving it out of the list is not enough.
        QVERIFY(!QFileInfo::exists(f.path(WWordlistInfo::Topic, QStringLiteral(".hidden/Secret.tykf"))));
    }

    void aFolderSharedByTwoContextsIsListedOnce()
    {
        Folders f;
        // Topic now points to the third-party folder, so the same file can be reached through two
        // contexts. It must be listed once, and as ThirdParty.
        f.store.setDirectoryForContext(WWordlistInfo::Topic, f.store.directoryForContext(WWordlistInfo::ThirdParty));
        f.create(QStringLiteral("Shared"), WWordlistInfo::ThirdParty, {entry(QStringLiteral("a"))});
        const WWordlistInfoList list = f.enumerate();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().context(), WWordlistInfo::ThirdParty);
    }

    // Each operation on real folders, with the texts of its failures.
    void operations()
    {
        // The steps build on each other: the same wordlist is created, changed, renamed and
        // destroyed, and each expects the state its predecessor left. A new step in the middle can
        // upset later counts and times.
        Folders f;
        QString error;
        const QUuid id = f.create(QStringLiteral("Colours"), WWordlistInfo::Topic,
                                  {entry(QStringLiteral("red"), QStringLiteral("c1")), entry(QStringLiteral("blue"))});
        QVERIFY(!id.isNull());
        QUuid again;
        // The second id goes into a variable of its own, so that the refused call cannot disturb
        // the id used by the rest of the test.
        QVERIFY(!f.store.createWordlist(kNobody, QStringLiteral("Colours"), WWordlistInfo::Topic, {}, again, error));
        QCOMPARE(error, QStringLiteral("File already exists."));

        WWordlistInfo info;
        QVERIFY(f.store.getWordlistInfo(kNobody, id, info, error));
        QCOMPARE(info.context(), WWordlistInfo::Topic);
        QCOMPARE(info.name(), QStringLiteral("Colours"));
        QCOMPARE(info.entryCount(), 2);
        const QDateTime created = info.lastChange();

        // Entries.
        WWordlistEntry green = entry(QStringLiteral("green"), QStringLiteral("c3"));
        QVERIFY(f.store.insertWordlistEntry(kNobody, id, green, error));
        // The same object is inserted twice, so the id is the same; the refusal is about the id
        // and not about the word.
        QVERIFY(!f.store.insertWordlistEntry(kNobody, id, green, error));
        QCOMPARE(error, QStringLiteral("An entry already exists with that ID"));
        // Changing the code leaves the id as it was, and the update finds the stored entry by that
        // id.
        green.setConceptcode(QStringLiteral("c3b"));
        QVERIFY(f.store.updateWordlistEntry(kNobody, id, green, error));
        WWordlistEntry got;
        QVERIFY(f.store.getWordlistEntry(kNobody, id, green.uuid(), false, got, error));
        QCOMPARE(got.conceptcode(), QStringLiteral("c3b"));
        QVERIFY(!f.store.updateWordlistEntry(kNobody, id, entry(QStringLiteral("absent")), error));
        QCOMPARE(error, QStringLiteral("Entry not found"));
        QVERIFY(f.store.removeWordlistEntry(kNobody, id, green.uuid(), error));
        QVERIFY(!f.store.removeWordlistEntry(kNobody, id, green.uuid(), error));
        QCOMPARE(error, QStringLiteral("Entry not found"));
        // A null id gets a text of its own, different from that of a valid id which the wordlist
        // does not hold.
        QVERIFY(!f.store.getWordlistEntry(kNobody, id, QUuid(), false, got, error));
        QCOMPARE(error, QStringLiteral("Invalid entry ID"));
        QVERIFY(f.store.getWordlistInfo(kNobody, id, info, error));
        // Not strictly later, because the changes may follow the creation within one tick of the
        // clock.
        QVERIFY(info.lastChange() >= created);

        QList<WWordlistEntry> entries;
        QVERIFY(f.store.getWordlistEntries(kNobody, id, QStringLiteral("red"), false, entries, error));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().conceptcode(), QStringLiteral("c1"));
        // A word it does not hold: false, the list and the error untouched.
        error = QStringLiteral("untouched");
        // A marker entry: if the failed lookup cleared the list or added to it, the size below
        // would no longer be 1.
        entries = {entry(QStringLiteral("keep"))};
        QVERIFY(!f.store.getWordlistEntries(kNobody, id, QStringLiteral("purple"), false, entries, error));
        QCOMPARE(error, QStringLiteral("untouched"));
        QCOMPARE(entries.size(), 1);

        // Overwrite, rename (the name only: path, entries and time stay).
        QVERIFY(f.store.overwriteWordlist(kNobody, id, {entry(QStringLiteral("black"))}, error));
        QVERIFY(f.store.getWordlistInfo(kNobody, id, info, error));
        QCOMPARE(info.entryCount(), 1);
        const QDateTime overwritten = info.lastChange();
        QVERIFY(f.store.renameWordlist(kNobody, id, QStringLiteral("Farben ä"), error));
        QVERIFY(f.store.getWordlistInfo(kNobody, id, info, error));
        QCOMPARE(info.name(), QStringLiteral("Farben ä"));
        QCOMPARE(info.lastChange(), overwritten);
        QVERIFY(f.find(f.enumerate(), QStringLiteral("Colours"))); // listed by its file's name

        // Destroy; every id-based call then fails with its text.
        QVERIFY(f.store.destroyWordlist(kNobody, id, error));
        // The file still has the name it was created with, as the renaming did not move it.
        QVERIFY(!QFileInfo::exists(f.path(WWordlistInfo::Topic, QStringLiteral("Colours.tykf"))));
        QVERIFY(!f.store.destroyWordlist(kNobody, id, error));
        QCOMPARE(error, QStringLiteral("Can't find wordlist with the specified ID"));
        // Two wordings are in use for an unknown id: destroying and overwriting give one, renaming
        // and fetching entries the other. Code or tests that compare the text must use the right
        // one.
        QVERIFY(!f.store.overwriteWordlist(kNobody, id, {}, error));
        QCOMPARE(error, QStringLiteral("Can't find wordlist with the specified ID"));
        QVERIFY(!f.store.renameWordlist(kNobody, id, QStringLiteral("x"), error));
        QCOMPARE(error, QStringLiteral("Cannot find a wordlist with the ID specified."));
        QVERIFY(!f.store.getWordlistEntries(kNobody, id, QStringLiteral("red"), false, entries, error));
        QCOMPARE(error, QStringLiteral("Cannot find a wordlist with the ID specified."));
    }

    // A new wordlist becomes known by id only at the next enumeration
    // (unless nothing was enumerated yet).
    void aCreatedWordlistIsFoundAfterTheNextEnumeration()
    {
        Folders f;
        f.create(QStringLiteral("First"), WWordlistInfo::User, {});
        // Ends the state in which nothing has been enumerated yet; without this call the exception
        // named above would apply and the lookup below could succeed.
        f.enumerate();
        const QUuid id = f.create(QStringLiteral("Second"), WWordlistInfo::User, {});
        WAbstractWordlist* wordlist = nullptr;
        QString error;
        QVERIFY(!f.store.getWordlist(kNobody, id, wordlist, error));
        QCOMPARE(error, QStringLiteral("Cannot find a wordlist with the ID specified."));
        f.enumerate();
        QVERIFY(f.store.getWordlist(kNobody, id, wordlist, error));
        // The store hands the wordlist over to the caller, who has to delete it.
        std::unique_ptr<WAbstractWordlist> owner(wordlist);
        QCOMPARE(wordlist->name(), QStringLiteral("Second"));
    }

    // Destroying removes the compiled wordlist but leaves the text, so the next enumeration
    // compiles it anew. Unlike a changed text, which keeps its id, it then counts as a new
    // wordlist, and ids remembered from before are no longer valid.
    void destroyedTextWordlistsComeBackWithANewId()
    {
        Folders f;
        writeFile(f.path(WWordlistInfo::Topic, QStringLiteral("Back.tyk")), tykLines(QStringLiteral("x\n")));
        const QUuid first = f.enumerate().first().uuid();
        QString error;
        QVERIFY(f.store.destroyWordlist(kNobody, first, error));
        const WWordlistInfoList list = f.enumerate();
        QCOMPARE(list.size(), 1);
        QVERIFY(list.first().uuid() != first);
    }

    // Of the five entries written, the whole list gives back three. Words that start with a brace
    // or with "wordlist::" look like the file's own keys and are left out there, though "{brace"
    // is still found by its word.
    void keysThatLookLikeMetadataOrIds()
    {
        Folders f;
        WWordlistEntry twin1 = entry(QStringLiteral("twin"), QStringLiteral("t1"));
        WWordlistEntry twin2 = entry(QStringLiteral("twin"), QStringLiteral("t2"));
        WWordlistEntry sameId = entry(QStringLiteral("other"));
        // Two entries now share one id. Both stay in the whole list, but asking for that id is
        // answered with "Entry not found".
        sameId.setUuid(twin1.uuid());
        const QUuid id = f.create(QStringLiteral("Odd"), WWordlistInfo::Temp,
                                  {entry(QStringLiteral("{brace")), entry(QStringLiteral("wordlist::x")), twin1, twin2, sameId});
        f.enumerate();
        QList<WWordlistEntry> entries;
        QString error;
        QVERIFY(f.store.getWordlistEntries(kNobody, id, QStringLiteral("{brace"), false, entries, error));
        QCOMPARE(entries.size(), 1);
        QVERIFY(f.store.getWordlistEntries(kNobody, id, QStringLiteral("twin"), false, entries, error));
        // Two and not three, although the list still held an entry from the lookup before: a
        // successful call replaces the contents of the list.
        QCOMPARE(entries.size(), 2);
        QVERIFY(f.store.getAllWordlistEntries(kNobody, id, false, entries, error));
        QCOMPARE(words(entries), QStringList({QStringLiteral("other"), QStringLiteral("twin"), QStringLiteral("twin")}));
        WWordlistEntry got;
        QVERIFY(!f.store.getWordlistEntry(kNobody, id, twin1.uuid(), false, got, error));
        QCOMPARE(error, QStringLiteral("Entry not found"));
    }

    // An entry's own pictures come back whenever they are asked for, by
    // word, with the whole list and by id, both for an entry written with
    // the wordlist and for one inserted later; asked for without them, the
    // word and the list leave them out (the id always gives them).
    void anEntrysOwnPicturesComeBackWhenAskedFor_data()
    {
        QTest::addColumn<bool>("insertedLater");
        QTest::addColumn<bool>("withPictures");
        QTest::newRow("written with the wordlist, with pictures") << false << true;
        QTest::newRow("written with the wordlist, without") << false << false;
        QTest::newRow("inserted later, with pictures") << true << true;
        QTest::newRow("inserted later, without") << true << false;
    }
    void anEntrysOwnPicturesComeBackWhenAskedFor()
    {
        QFETCH(bool, insertedLater);
        QFETCH(bool, withPictures);
        Folders f;
        WWordlistEntry dog = entry(QStringLiteral("dog"), QStringLiteral("30000000000000001"));
        // The length is given by hand: eight bytes of PNG signature and the eight of "-our-dog"
        // make 16, and it must follow if the text changes. The rest is no real image, so the store
        // has to keep the bytes as they are.
        const WWordlistGraphicAttachment png(QByteArray("\x89PNG\r\n\x1a\n-our-dog", 16), WWordlistGraphicAttachment::PNG);
        const WWordlistGraphicAttachment svg(QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
                                             WWordlistGraphicAttachment::SVG);
        dog.addCustomGraphic(png);
        dog.addCustomGraphic(svg);
        const WWordlistEntry cat = entry(QStringLiteral("cat"));
        // The cat is written in both cases, so the later insertion goes into a wordlist that
        // already has content, and there is an entry without pictures to compare with.
        const QUuid id = f.create(QStringLiteral("Pets"), WWordlistInfo::User,
                                  insertedLater ? QList<WWordlistEntry>{cat} : QList<WWordlistEntry>{cat, dog});
        QVERIFY(!id.isNull());
        QString error;
        if (insertedLater)
            QVERIFY(f.store.insertWordlistEntry(kNobody, id, dog, error));
        f.enumerate();

        // The order matters: pictures must come back in the order in which they were added.
        const QList<WWordlistGraphicAttachment> expected =
            withPictures ? QList<WWordlistGraphicAttachment>{png, svg} : QList<WWordlistGraphicAttachment>{};
        QList<WWordlistEntry> entries;
        QVERIFY(f.store.getWordlistEntries(kNobody, id, QStringLiteral("dog"), withPictures, entries, error));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().customGraphics(), expected);
        QCOMPARE(entries.first().conceptcode(), dog.conceptcode());

        QVERIFY(f.store.getAllWordlistEntries(kNobody, id, withPictures, entries, error));
        QCOMPARE(words(entries), QStringList({QStringLiteral("cat"), QStringLiteral("dog")}));
        for (const WWordlistEntry& e : std::as_const(entries))
            QCOMPARE(e.customGraphics(), e.word() == QLatin1String("dog") ? expected : QList<WWordlistGraphicAttachment>{});

        WWordlistEntry got;
        QVERIFY(f.store.getWordlistEntry(kNobody, id, dog.uuid(), withPictures, got, error));
        // Compared with both pictures and not with the expected list, because a lookup by id
        // ignores the request to leave them out.
        QCOMPARE(got.customGraphics(), QList<WWordlistGraphicAttachment>({png, svg}));
        // Compares the bytes themselves, so that this check does not rest on how attachments
        // define equality.
        QCOMPARE(got.customGraphics().first().data(), png.data());
    }

    // A name from outside becomes a path: only relative names inside the
    // context's folder are taken.
    void unsafeNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("plain") << "Animals" << true;
        QTest::newRow("sub-folder") << "School/Animals" << true;
        // A name in the form of an id is still an ordinary file name.
        QTest::newRow("braces") << "{1b4e28ba-2fa1-11d2-883f-0016d3cca427}" << true;
        QTest::newRow("absolute") << "/tmp/evil" << false;
        QTest::newRow("parent") << "../evil" << false;
        // Starts inside the folder but climbs two levels after going down one, and so ends beside
        // the context folder. Looking at the first part of the name alone would miss it.
        QTest::newRow("parent inside") << "School/../../evil" << false;
        QTest::newRow("dot") << "./x" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("control character") << "tab\there" << false;
        QTest::newRow("newline") << "two\nlines" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty part") << "a//b" << false;
        // The name itself has no suspicious part; it leads outside only because the test makes
        // "out" a link, so the real place of the folder has to be looked at.
        QTest::newRow("through a link out") << "out/escaped" << false;
    }
    void unsafeNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        Folders f;
        QTemporaryDir outside;
        // The link exists in every row, which lets the check for an empty outside folder run for
        // every name.
        QVERIFY(QFile::link(outside.path(), f.path(WWordlistInfo::Topic, QStringLiteral("out"))));
        QUuid id;
        QString error;
        QCOMPARE(f.store.createWordlist(kNobody, name, WWordlistInfo::Topic, {entry(QStringLiteral("x"))}, id, error), taken);
        if (!taken)
            QVERIFY2(error.contains(QStringLiteral("not allowed")), qPrintable(error));
        QVERIFY(QDir(outside.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(!QFileInfo::exists(QFileInfo(f.store.directoryForContext(WWordlistInfo::Topic)).absolutePath() + QStringLiteral("/evil.tykf")));
    }

    // Changes of one wordlist from many threads at once are all kept.
    void concurrentChangesAreAllKept()
    {
        // Eight threads insert 25 entries each, so 200 must be there at the end. If two changes
        // started from the same old contents, the later one would wipe out the earlier and the
        // count would fall short.
        Folders f;
        const QUuid id = f.create(QStringLiteral("Busy"), WWordlistInfo::User, {});
        f.enumerate();
        QList<QThread*> threads;
        // The threads count their failures and the test checks the sum afterwards, since a QVERIFY
        // inside the function would leave just that function.
        std::atomic<int> failures{0};
        for (int t = 0; t < 8; ++t) {
            // The number t is copied because the loop goes on while the thread runs. The folders
            // and the counter are shared by reference and must outlive the threads, which is why
            // these are waited for below.
            threads << WFunctionThread::create([&f, id, t, &failures] {
                for (int i = 0; i < 25; ++i) {
                    QString error;
                    if (!f.store.insertWordlistEntry(kNobody, id, entry(QStringLiteral("t%1-%2").arg(t).arg(i)), error))
                        ++failures;
                }
            });
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            QVERIFY(thread->wait(120000));
            delete thread;
        }
        QCOMPARE(int(failures), 0);
        QList<WWordlistEntry> entries;
        QString error;
        QVERIFY(f.store.getAllWordlistEntries(kNobody, id, false, entries, error));
        QCOMPARE(entries.size(), 200);
    }

    // Two processes inserting into one wordlist: nothing is lost.
    void concurrentProcessesAreSerialised()
    {
        Folders f;
        const QUuid id = f.create(QStringLiteral("Shared"), WWordlistInfo::Topic, {});
        QList<QProcess*> writers;
        // Both writers are started before either is waited for, so that their work overlaps. The
        // two prefixes keep their words apart, and 60 insertions each make the 120 expected below.
        for (const char* prefix : {"p", "q"}) {
            auto* p = new QProcess;
            p->start(QStringLiteral(PARLANCE_WORDLISTWRITER),
                     {QStringLiteral("insert"), f.store.directoryForContext(WWordlistInfo::Topic), id.toString(),
                      QLatin1String(prefix), QStringLiteral("60")});
            writers << p;
        }
        for (QProcess* p : writers) {
            QVERIFY(p->waitForFinished(120000));
            // The writer must report its own success; an exit alone would not show that its
            // insertions were accepted.
            QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()).trimmed(), QStringLiteral("done"));
            delete p;
        }
        f.enumerate();
        QList<WWordlistEntry> entries;
        QString error;
        QVERIFY(f.store.getAllWordlistEntries(kNobody, id, false, entries, error));
        QCOMPARE(entries.size(), 120);
    }

    // A process killed at any moment of its writes leaves the old or the
    // new wordlist, never a torn one, and nothing beside it that the store
    // would take for a wordlist.
    void aKilledWriterLeavesAWholeWordlist()
    {
        Folders f;
        const QUuid id = f.create(QStringLiteral("Rewritten"), WWordlistInfo::Topic, {entry(QStringLiteral("start"))});
        const QString file = f.path(WWordlistInfo::Topic, QStringLiteral("Rewritten.tykf"));
        // One round hits a single moment of a write, so several are made. Each starts from the
        // file the last killed writer left, which must therefore still be usable.
        for (int round = 0; round < 12; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(PARLANCE_WORDLISTWRITER),
                         {QStringLiteral("rewrite"), f.store.directoryForContext(WWordlistInfo::Topic), id.toString()});
            // Waits until the writer says it has begun. Otherwise the kill could come while the
            // program is still starting, and the round would show nothing.
            QVERIFY(writer.waitForReadyRead(60000));
            QCOMPARE(QString::fromUtf8(writer.readLine()).trimmed(), QStringLiteral("writing"));
            // Somewhere inside a write: any moment will do.
            QThread::msleep(20 + QRandomGenerator::global()->bounded(120));
            writer.kill();
            // The process must be gone before the file is opened, or a write could still change it
            // during the checks.
            QVERIFY(writer.waitForFinished(10000));

            // Opens the file directly and not through the store, so that what is checked is what
            // lies on disk.
            WDiskBasedWordlist wordlist(file, nullptr);
            QCOMPARE(wordlist.uuid(), id);
            const int count = wordlist.count();
            QList<WWordlistEntry> entries;
            QString error;
            QVERIFY(wordlist.allEntries(kNobody, false, entries, error));
            QCOMPARE(entries.size(), count);
            // A count of 1 is the wordlist as created above, when no rewriting was completed; 300
            // and 700 are the sizes of the rewritten ones. Any other number means a part of a
            // wordlist.
            QVERIFY2(count == 1 || count == 300 || count == 700, qPrintable(QString::number(count)));
            // The words must agree in their first letter as well, so that entries mixed from
            // wordlists with different letters are noticed even when the count is right.
            const QString first = entries.first().word();
            for (const WWordlistEntry& e : std::as_const(entries))
                QCOMPARE(e.word().left(1), first.left(1));
        }
        // Whatever the killed writers left in the folder must not show up as a second wordlist.
        const WWordlistInfoList list = f.enumerate();
        QCOMPARE(list.size(), 1);
    }
};

// The class has Q_OBJECT but is defined in a source file, so the moc output has to be included
// after it.
PARLANCE_TEST(tst_DiskBasedWordlistStore)
#include "tst_DiskBasedWordlistStore.moc"
