/*
 * Checks how WDocumentXmlSerializer writes a document's own sections and reads them back, down to
 * the wordlist files that travel with the document. Tests either build a section straight in a
 * serializer's DOM or send it through a real file with saveAndLoad, so that the loading serializer
 * knows only what was stored. Wordlist files are made by writeWordlist and compared through
 * readWordlist, while WFakeWordlists and WAnsweringMergeQuestion stand in for the user's store and
 * the user's answer. The fixed identifiers tie these together: a list or entry counts as the same
 * one on both sides when its identifier matches, whatever its content.
 */
#include "WTestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include "WArchiveFixture.h"
#include "WDocumentXmlSerializer.h"
#include "WDrawable.h"
#include "WDiskBasedWordlist.h"
#include "WGenericDiskBasedHash.h"
#include "WLocalWordlistStore.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WTopicMergeQuestion.h"
#include "WUnavailableWordlistStore.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"
#include "WZipFixture.h"

#include <QDataStream>

namespace {
// The fake store and the restoring tests know "Animals" under this identifier. The next one serves
// for an installed list that has the same name but is a different wordlist.
const QUuid animalsId(QStringLiteral("{5a0c1e2f-1111-4a4a-9b9b-000000000001}"));
const QUuid otherId(QStringLiteral("{5a0c1e2f-2222-4a4a-9b9b-000000000002}"));

// The tail becomes the last twelve digits of the identifier, in decimal and padded with zeros: 7
// gives {0000aaaa-0000-4000-8000-000000000007}. Two calls with the same tail make the same entry
// as far as identifiers go, even with other words or codes, and the merge tests depend on that.
WWordlistEntry entry(const QString& word, const QString& code, int uuidTail)
{
    return WWordlistEntry(word, code, WCmlChildObjectList<WCmlSymbol>(), 0,
                          QUuid(QStringLiteral("{0000aaaa-0000-4000-8000-%1}").arg(uuidTail, 12, 10, QLatin1Char('0'))));
}

// Stores the entries as bare records under their words, with no name, identifier or other metadata
// added here. A test that later finds a name or identifier in an installed list can therefore
// credit it to the serializer. False means that the file could not be started or finished.
bool writeWordlist(const QString& path, const QList<WWordlistEntry>& entries)
{
    WGenericDiskBasedHash hash(path);
    if (!hash.prepareForWriting())
        return false;
    for (const WWordlistEntry& e : entries) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << e;
        // The key is the plain word, which is how readWordlist tells entries from the other
        // records of a compiled wordlist.
        hash.addRecord(e.word(), bytes);
    }
    return hash.finalizeWrite();
}

// "word=code" of every entry, sorted.
QStringList readWordlist(const QString& path)
{
    QStringList out;
    WGenericDiskBasedHash hash(path);
    // A file that is missing or cannot be opened gives this one marker and not an empty list, so a
    // test can tell "no wordlist" from "a wordlist without entries".
    if (!hash.open())
        return {QStringLiteral("unreadable")};
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it) {
        // A compiled wordlist also keeps its metadata and each entry under
        // its id: the entries are the records kept under their words.
        if (it.key().startsWith(QLatin1String("wordlist::")) || it.key().startsWith(QLatin1Char('{')))
            continue;
        QDataStream in(it.data());
        WWordlistEntry e;
        in >> e;
        out << e.word() + QLatin1Char('=') + e.conceptcode();
    }
    // Sorting frees the comparisons from the hash's own order. Expected lists must be given sorted
    // too, such as "cat=..." before "cow=..." before "dog=...".
    out.sort();
    return out;
}

// These two are the lists that the fake store enumerates.
const QUuid thirdPartyId(QStringLiteral("{5a0c1e2f-3333-4a4a-9b9b-000000000003}"));
const QUuid userListId(QStringLiteral("{5a0c1e2f-4444-4a4a-9b9b-000000000004}"));
// Put among a store's topic lists without any used entry pointing to it, to show that such a list
// is not written to the document.
const QUuid unusedTopicId(QStringLiteral("{5a0c1e2f-5555-4a4a-9b9b-000000000005}"));

// Attributes are compared as exact text, so the tests that write and check wordlist references
// share this one spelling: braces and lower case.
QString braced(const QUuid& id) { return id.toString(QUuid::WithBraces).toLower(); }

// The wordlists the user has: a topic list "Animals", a third-party list
// (when installed) and the user's own list with one entry.
class WFakeWordlists : public WUnavailableWordlistStore
{
public:
    // Calls that are not overridden below fall through to the base class.
    WFakeWordlists() : WUnavailableWordlistStore(QStringLiteral("only what the test gives")) {}
    // Affects enumerateWordlists alone; getWordlistInfo goes on describing the third-party list.
    // wordlistSection changes it between saving and loading, so the document is always written
    // with the list present.
    bool thirdPartyInstalled = true;
    QDateTime changed = QDateTime(QDate(2026, 2, 1), QTime(8, 30, 0), Qt::UTC);
    // Entries are looked up by identifier, so giving this one a new identifier is enough to make
    // the user no longer have the stored entry, although the word stays "kitten".
    WWordlistEntry own = entry("kitten", "own-kitten", 41);

    // The topic list is left out here: it can be found only by asking getWordlistInfo for its
    // identifier.
    bool enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList& out, QString& error) override
    {
        error.clear();
        out.clear();
        if (thirdPartyInstalled)
            out.append(WWordlistInfo(WWordlistInfo::ThirdParty, thirdPartyId, QStringLiteral("Makaton"), 3, changed));
        out.append(WWordlistInfo(WWordlistInfo::User, userListId, QStringLiteral("Mine"), 1, changed));
        return true;
    }
    // Success is read from the error text, which is why it has to be cleared first: a message left
    // over from an earlier call would turn a hit into a failure. An unknown identifier leaves info
    // as it was. The user's own list counts as unknown here too.
    bool getWordlistInfo(const WSymboliserCredentials&, const QUuid& id, WWordlistInfo& info,
                         QString& error) override
    {
        error.clear();
        if (id == animalsId)
            info = WWordlistInfo(WWordlistInfo::Topic, animalsId, QStringLiteral("Animals"), 2, changed);
        else if (id == thirdPartyId)
            info = WWordlistInfo(WWordlistInfo::ThirdParty, thirdPartyId, QStringLiteral("Makaton"), 3, changed);
        else
            error = QStringLiteral("No such wordlist");
        return error.isEmpty();
    }
    // Both the list and the entry must match. The right entry identifier under another list is an
    // error, and out is then left untouched.
    bool getWordlistEntry(const WSymboliserCredentials&, const QUuid& list, const QUuid& id, bool, WWordlistEntry& out,
                          QString& error) override
    {
        error.clear();
        if (list == userListId && id == own.uuid())
            out = own;
        else
            error = QStringLiteral("No such entry");
        return error.isEmpty();
    }
    // Unlike the lookup of a single entry, an unknown list is no error here: it gives success with
    // no entries.
    bool getAllWordlistEntries(const WSymboliserCredentials&, const QUuid& list, bool, QList<WWordlistEntry>& out,
                               QString& error) override
    {
        error.clear();
        out.clear();
        if (list == userListId)
            out << own;
        return true;
    }
};

// Gives a fixed answer to the merge question and notes what it was asked.
class WAnsweringMergeQuestion : public WTopicMergeQuestion
{
public:
    explicit WAnsweringMergeQuestion(bool answer) : m_answer(answer) {}
    // The name is noted before the answer is given, so a refusal is recorded just like a consent.
    bool mayChangeInstalled(const QString& wordlistName) override
    {
        asked << wordlistName;
        return m_answer;
    }
    // Kept as a list and not as a flag, so that being asked twice for one wordlist shows up as a
    // second element.
    QStringList asked;

private:
    bool m_answer;
};
} // namespace

// The document's own sections: picture browser folder, restricted symbols,
// wordlist references and topic wordlist files.
class tst_DocumentSections : public QObject
{
    Q_OBJECT

    // A serializer loaded from a saved document with the given extra
    // sections written by `write`.
    template <class Write>
    static bool saveAndLoad(WDocumentXmlSerializer& loaded, const QString& folder, Write write)
    {
        // The document is held here until the function returns, so it outlives both addDocument
        // and the saving of the file.
        std::unique_ptr<WDrawable> document(WArchiveFixture::makeDocument(1, 1, 0));
        WDocumentXmlSerializer out;
        out.beginSave(QStringLiteral("Parlance"), QString());
        out.addDocument(*document, QStringLiteral("T"), QString());
        // Runs after the document is added and before the file is written, the last point at which
        // a section can still get into the file.
        write(out);
        const QString path = folder + QStringLiteral("/sections.pxd");
        // False stands for a failed save as well as for a failed load, so callers need a single
        // QVERIFY around the whole round trip.
        if (!out.saveFile(path))
            return false;
        QString title, version;
        return loaded.beginLoad(path, title, version);
    }

private slots:
    void browserFolder_data()
    {
        // The two flags and storedPath are what the file should hold; start and used are what
        // loading should give back. When used is false, start is the pictures folder as a
        // fallback.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("inResources");
        QTest::addColumn<QString>("inPictures");
        QTest::addColumn<QString>("storedPath");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("used");
        // Installed folders: resources /opt/Parlance/Resources, pictures
        // /opt/Parlance/Pictures; folders are stored with their own case.
        QTest::newRow("in pictures, case kept")
            << "/opt/Parlance/Pictures/Animals/Big Cats" << "n" << "y" << "./Animals/Big Cats"
            << "/opt/Parlance/Pictures/Animals/Big Cats" << true;
        // The base is matched without regard to case, but only the part below it is stored.
        // "/OPT/parlance/pictures/Food" becomes "./Food", and loading joins that to the base as it
        // is spelled now, giving "/opt/Parlance/Pictures/Food".
        QTest::newRow("in pictures, other case of base")
            << "/OPT/parlance/pictures/Food" << "n" << "y" << "./Food" << "/opt/Parlance/Pictures/Food" << true;
        QTest::newRow("in resources") << "/opt/Parlance/Resources/Shapes" << "y" << "n" << "./Shapes"
                                      << "/opt/Parlance/Resources/Shapes" << true;
        // Nothing is left below the base, so "./" is stored, and loading gives the folder back
        // without a trailing slash.
        QTest::newRow("the pictures folder itself")
            << "/opt/Parlance/Pictures" << "n" << "y" << "./" << "/opt/Parlance/Pictures" << true;
        QTest::newRow("outside both") << "/home/user/Photos" << "n" << "n" << "" << "/opt/Parlance/Pictures"
                                      << false;
        // "/opt/Parlance/PicturesOld/X" begins with the text "/opt/Parlance/Pictures" but does not
        // lie in that folder. A plain prefix comparison would fail this row; whole folder names
        // have to match.
        QTest::newRow("sibling with a common prefix")
            << "/opt/Parlance/PicturesOld/X" << "n" << "n" << "" << "/opt/Parlance/Pictures" << false;
    }
    void browserFolder()
    {
        QFETCH(QString, current);
        QFETCH(QString, inResources);
        QFETCH(QString, inPictures);
        QFETCH(QString, storedPath);
        QFETCH(QString, start);
        QFETCH(bool, used);
        // These are only path texts; the test does not create the folders.
        const QString resources = QStringLiteral("/opt/Parlance/Resources");
        const QString pictures = QStringLiteral("/opt/Parlance/Pictures");
        QTemporaryDir folder;
        WDocumentXmlSerializer s;
        QVERIFY(saveAndLoad(s, folder.path(), [&](WDocumentXmlSerializer& out) {
            out.saveGraphicBrowserInfo(current, resources, pictures);
        }));
        const QDomElement e = s.findDocumentElement(QStringLiteral("GraphicBrowser"));
        QCOMPARE(e.attribute(QStringLiteral("inPelResources")), inResources);
        QCOMPARE(e.attribute(QStringLiteral("inPellixPictures")), inPictures);
        // For a folder outside both bases the flags are "n" and the pictures attribute is looked
        // at, with an empty text expected. QDomElement gives an empty text for a missing attribute
        // as well, so leaving it out also passes.
        QCOMPARE(e.attribute(inResources == QLatin1String("y") ? QStringLiteral("pelResourcesPath")
                                                               : QStringLiteral("pellixPicturesPath")),
                 storedPath);
        QString got;
        QCOMPARE(s.loadGraphicBrowserInfo(resources, pictures, got), used);
        // The result may use the platform's own separators, so it is brought to forward slashes
        // before the comparison.
        QCOMPARE(QDir::fromNativeSeparators(got), start);
    }

    // Stored folders from a file never lead out of their base.
    void hostileBrowserFolders_data()
    {
        QTest::addColumn<QString>("path");
        // From /opt/P/Pictures this would resolve to /opt/etc, two levels above the base.
        QTest::newRow("climbing") << "./../../etc";
        // Starts in a plausible subfolder and climbs only afterwards: Animals, back to Pictures,
        // then P, then /opt, ending at /opt/etc. Looking at the start of the path alone would not
        // catch it.
        QTest::newRow("climbing inside") << "./Animals/../../../etc";
        QTest::newRow("absolute") << "/etc";
        QTest::newRow("drive") << "C:/Windows";
        // Backslashes separate folders only on Windows, yet the row expects a refusal on whatever
        // platform the test runs.
        QTest::newRow("backslash climbing") << ".\\..\\..\\etc";
    }
    void hostileBrowserFolders()
    {
        QFETCH(QString, path);
        WDocumentXmlSerializer s;
        // The section is made by hand because saveGraphicBrowserInfo works out the stored path
        // itself; this way the loader meets the row's text unchanged.
        s.beginSave(QStringLiteral("Parlance"), QString());
        QDomElement e = s.createTopLevelNode(QStringLiteral("GraphicBrowser"));
        e.setAttribute(QStringLiteral("inPelResources"), QStringLiteral("n"));
        e.setAttribute(QStringLiteral("inPellixPictures"), QStringLiteral("y"));
        e.setAttribute(QStringLiteral("pellixPicturesPath"), path);
        QString start;
        QVERIFY(!s.loadGraphicBrowserInfo(QStringLiteral("/opt/P/Resources"), QStringLiteral("/opt/P/Pictures"),
                                          start));
        // A refused path still leaves a usable start folder, so a caller can open the browser
        // without looking at the return value.
        QCOMPARE(start, QStringLiteral("/opt/P/Pictures"));
    }

    // A file cannot switch restricted symbols on by itself.
    void restrictedSymbols_data()
    {
        // Symbols are shown only when the file asks for them and the user allows them; either one
        // alone is not enough.
        QTest::addColumn<QString>("show");
        QTest::addColumn<bool>("userAllows");
        QTest::addColumn<bool>("shown");
        QTest::newRow("asked, allowed") << "y" << true << true;
        QTest::newRow("asked, not allowed") << "y" << false << false;
        QTest::newRow("not asked, allowed") << "n" << true << false;
        // An empty text makes the test leave out the element altogether, which must count as not
        // asking.
        QTest::newRow("no element") << "" << true << false;
        // Only the exact text "y" counts as asking.
        QTest::newRow("other text") << "yes" << true << false;
    }
    void restrictedSymbols()
    {
        QFETCH(QString, show);
        QFETCH(bool, userAllows);
        QFETCH(bool, shown);
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        // The section itself is present in every row, so the "no element" row checks a section
        // without the setting and not a document without the section.
        QDomElement wordlists = s.createTopLevelNode(QStringLiteral("Wordlists"));
        if (!show.isEmpty()) {
            QDomElement r = s.document().createElement(QStringLiteral("restrictedSymbols"));
            r.setAttribute(QStringLiteral("show"), show);
            wordlists.appendChild(r);
        }
        QCOMPARE(s.loadRestrictedSymbols(userAllows), shown);
    }

    // Concept codes of the document's own entries name the fixed custom
    // identifier in the file and the open document's evanescent list in
    // memory; other codes are left alone.
    void customWordlistIdentifiers()
    {
        // Both identifiers are fresh, so a match can come only from the codes built below.
        const QUuid evanescent = QUuid::createUuid();
        const QUuid other = QUuid::createUuid();
        WDocumentXmlSerializer s;
        s.beginSave(QStringLiteral("Parlance"), QString());
        QDomElement data = s.createTopLevelNode(QStringLiteral("DocData"));
        QList<QDomElement> codes;
        // A foreign list sits between two codes of the document's own list. The expected count of
        // 2 shows that the search passes over it and goes on to the last code.
        for (const QUuid& source : {evanescent, other, evanescent}) {
            QDomElement word = s.document().createElement(QStringLiteral("cmap"));
            QDomElement cc = s.document().createElement(QStringLiteral("cc"));
            cc.setAttribute(QStringLiteral("wordlistsource"), source.toString());
            word.appendChild(cc);
            data.appendChild(word);
            // QDomElement copies share the underlying node, so these handles see what the
            // serializer later changes in the document.
            codes << cc;
        }
        QCOMPARE(s.restoreCustomWordlistUuids(evanescent), 2);
        // Spelled out here instead of being taken from customWordlistId(), because this text
        // stands in saved files: changing it would cut off the custom entries of existing
        // documents.
        const QString custom = QStringLiteral("{a4286468-90ee-474c-b778-e4aaf9979ab2}");
        QCOMPARE(codes.at(0).attribute(QStringLiteral("wordlistsource")), custom);
        QCOMPARE(codes.at(1).attribute(QStringLiteral("wordlistsource")), other.toString());
        QCOMPARE(codes.at(2).attribute(QStringLiteral("wordlistsource")), custom);

        // A new identifier, different from the one used before saving, stands for the document
        // being opened again. The codes must be found by the fixed identifier, since the earlier
        // one is gone from them.
        const QUuid reopened = QUuid::createUuid();
        QCOMPARE(s.updateDocumentEvanescentWordlistUuids(reopened), 2);
        QCOMPARE(codes.at(0).attribute(QStringLiteral("wordlistsource")), reopened.toString());
        QCOMPARE(codes.at(1).attribute(QStringLiteral("wordlistsource")), other.toString());
    }

    // Topic wordlist names from a file are never used as paths.
    void topicWordlistNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("carried") << "Animals" << true;
        QTest::newRow("not carried") << "Plants" << false;
        // This row and the next two all end in "Animals", which the document does carry. A lookup
        // that dropped the folder part and used the last name would find the file and fail them.
        QTest::newRow("climbing") << "../Animals" << false;
        QTest::newRow("in a folder") << "sub/Animals" << false;
        QTest::newRow("absolute") << "/tmp/Animals" << false;
        QTest::newRow("empty") << "" << false;
    }
    void topicWordlistNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir folder;
        const QString wordlist = folder.filePath(QStringLiteral("Animals.tykf"));
        {
            // The enclosing block closes the file, and so flushes its bytes, before it is added to
            // the document.
            QFile f(wordlist);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("wordlist bytes");
        }
        WDocumentXmlSerializer s;
        QVERIFY(saveAndLoad(s, folder.path(), [&](WDocumentXmlSerializer& out) {
            // QVERIFY returns from the lambda alone. Its failure is recorded, while saveAndLoad
            // continues and is checked by the outer QVERIFY.
            QVERIFY(out.addExtraFile(wordlist, QStringLiteral("Animals.tykf")));
        }));
        const QString got = s.topicWordlistFile(name);
        // An empty path is how the serializer says that it has no such file.
        QCOMPARE(!got.isEmpty(), found);
        if (found) {
            // The content is compared and not the path, as the place where carried files are put
            // is up to the serializer.
            QFile f(got);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("wordlist bytes"));
        }
    }

    // The "Wordlists" section written from what the document's words use,
    // and read back into the store of the opened document.
    void wordlistSection_data()
    {
        QTest::addColumn<bool>("thirdPartyInstalled");
        QTest::addColumn<bool>("userHasOwnEntry");
        QTest::newRow("everything installed") << true << true;
        QTest::newRow("third-party list missing") << false << true;
        // The user's entry gets another identifier before loading, as it would be for someone
        // whose list never held the stored one.
        QTest::newRow("another user") << true << false;
    }
    void wordlistSection()
    {
        QFETCH(bool, thirdPartyInstalled);
        QFETCH(bool, userHasOwnEntry);
        QTemporaryDir folder;
        const QString topics = folder.filePath(QStringLiteral("Topics"));
        QVERIFY(QDir().mkpath(topics));
        // Only "cat" is in the file. The "dog" used further down is needed for its identifier
        // alone, as a second use of the same list.
        QVERIFY(writeWordlist(topics + QStringLiteral("/Animals.tykf"), {entry("cat", "doc-cat", 1)}));
        WFakeWordlists wordlists;
        const QUuid evanescent = QUuid::createUuid();
        WLocalWordlistStore local;
        // Of the two topic lists only the first is used by the document's words. The custom list
        // below likewise has one used and one unused entry.
        local.setWordlists(WWordlistInfo::Topic, {animalsId, unusedTopicId});
        local.setWordlists(WWordlistInfo::ThirdParty, {thirdPartyId});
        local.setWordlists(WWordlistInfo::User, {userListId});
        const WWordlistEntry mine = entry("dragon", "my-dragon", 7);
        local.setCustomWordlist({mine, entry("unused", "unused", 8)});
        // Pairs of list and entry identifiers, standing for the words of the document. The word
        // and code given to entry() do not matter here, since only the tail reaches the pair. Two
        // pairs name the topic list, which must still be written once.
        const QList<QPair<QUuid, QUuid>> used{{animalsId, entry("cat", "", 1).uuid()},
                                              {animalsId, entry("dog", "", 2).uuid()},
                                              {thirdPartyId, entry("x", "", 3).uuid()},
                                              {evanescent, mine.uuid()},
                                              {userListId, wordlists.own.uuid()}};
        WDocumentXmlSerializer loaded;
        // The text's codes, kept apart from the DOM, are mapped alike.
        loaded.setSectionsKeptAsXml({QStringLiteral("TextBody")});
        QVERIFY(saveAndLoad(loaded, folder.path(), [&](WDocumentXmlSerializer& out) {
            // The text holds the same two sources as the DOM codes made below, in the same order:
            // first the user's own list, then the document's custom list. Both forms can so be
            // checked against the same expectations.
            out.addTopLevelSection(QStringLiteral("TextBody"),
                                   "<cml><body><cp><cs><cmap><cc code=\"x\" wordlistsource=\"" + braced(userListId).toUtf8()
                                       + "\" wordlistentry=\"" + braced(wordlists.own.uuid()).toUtf8()
                                       + "\"/><text>x</text></cmap><cmap><cc wordlistsource=\"" + braced(evanescent).toUtf8()
                                       + "\" wordlistentry=\"" + braced(mine.uuid()).toUtf8()
                                       + "\"/><text>y</text></cmap></cs></cp></body></cml>");
            // Two concept codes of the document: one from the user's own
            // list, one the document's custom entry.
            QDomElement cml = out.createTopLevelNode(QStringLiteral("Cml"));
            QDomElement a = out.document().createElement(QStringLiteral("cc"));
            a.setAttribute(QStringLiteral("wordlistsource"), braced(userListId));
            a.setAttribute(QStringLiteral("wordlistentry"), braced(wordlists.own.uuid()));
            cml.appendChild(a);
            QDomElement b = out.document().createElement(QStringLiteral("cc"));
            b.setAttribute(QStringLiteral("wordlistsource"), braced(evanescent));
            b.setAttribute(QStringLiteral("wordlistentry"), braced(mine.uuid()));
            cml.appendChild(b);
            // The custom entry is still named by the evanescent identifier in the used pairs, so
            // that identifier is passed along here. The renaming to the fixed one comes afterwards
            // and still finds two codes to change.
            out.addWordlistInfo(used, local, evanescent, wordlists, topics);
            QCOMPARE(out.restoreCustomWordlistUuids(evanescent), 2);
        }));
        // Written: the topic list once (with its file), the third-party
        // list, the document's used custom entry and the user's own entry.
        const QDomElement section = loaded.findDocumentElement(QStringLiteral("Wordlists"));
        QStringList lists;
        // A missing section gives null elements, whose children are null as well, so the loop ends
        // at once and the comparison below reports an empty list.
        for (QDomElement e = section.firstChildElement(QStringLiteral("wordlistFiles")).firstChildElement();
             !e.isNull(); e = e.nextSiblingElement())
            lists << e.attribute(QStringLiteral("context")) + QLatin1Char(':') + e.attribute(QStringLiteral("name"));
        QCOMPARE(lists, QStringList({"topic:Animals", "thirdparty:Makaton"}));
        QStringList words;
        for (QDomElement e = section.firstChildElement(QStringLiteral("customEntries")).firstChildElement();
             !e.isNull(); e = e.nextSiblingElement())
            words << e.attribute(QStringLiteral("word"));
        // "kitten" comes from the user's list and is stored with the document all the same, so
        // that a reader without that entry does not lose it. The unused custom entry is left out.
        QCOMPARE(words, QStringList({"dragon", "kitten"}));
        QVERIFY(!loaded.topicWordlistFile(QStringLiteral("Animals")).isEmpty());
        const QDomElement codes = loaded.findDocumentElement(QStringLiteral("Cml"));
        // The first code pointed to the user's own list when it was made. In the file it names the
        // custom list, which is where its entry was stored.
        QCOMPARE(codes.firstChildElement().attribute(QStringLiteral("wordlistsource")),
                 braced(WDocumentXmlSerializer::customWordlistId()));
        // Fetches the section's XML anew on every call, because it is used both before and after
        // loadWordlistInfo changes the sources. The results come in text order.
        const auto textSources = [&loaded] {
            QStringList sources;
            const QString text = QString::fromUtf8(loaded.sectionXml(QStringLiteral("TextBody")));
            QRegularExpression source(QStringLiteral("wordlistsource=\"([^\"]*)\""));
            for (auto it = source.globalMatch(text); it.hasNext();)
                sources << it.next().captured(1);
            return sources;
        };
        QCOMPARE(textSources(), QStringList({braced(WDocumentXmlSerializer::customWordlistId()),
                                             braced(WDocumentXmlSerializer::customWordlistId())}));

        // Read into another user's or the same user's store.
        wordlists.thirdPartyInstalled = thirdPartyInstalled;
        // The word stays the same and only the identifier changes, so this also shows that an
        // equal word does not make an entry the user's own.
        if (!userHasOwnEntry)
            wordlists.own.setUuid(QUuid::createUuid());
        // A folder other than the one saved from, and not created here, so the topic list has to
        // be installed from the document.
        const QString otherTopics = folder.filePath(QStringLiteral("OtherTopics"));
        WLocalWordlistStore opened;
        opened.setWordlists(WWordlistInfo::User, {userListId});
        // The result tells whether the third-party list was found. A false does not stop the
        // loading: the checks below expect the topic list, the custom entries and even the missing
        // list's identifier in that row too.
        QCOMPARE(loaded.loadWordlistInfo(opened, wordlists, otherTopics, WWordlistInfo::Topic), thirdPartyInstalled);
        QCOMPARE(opened.getWordlists(WWordlistInfo::ThirdParty), QList<QUuid>{thirdPartyId});
        QCOMPARE(opened.getWordlists(WWordlistInfo::Topic), QList<QUuid>{animalsId});
        QCOMPARE(readWordlist(otherTopics + QStringLiteral("/Animals.tykf")), QStringList{"cat=doc-cat"});
        QStringList custom;
        for (const WWordlistEntry& e : opened.customWordlist())
            custom << e.word();
        // "dragon" existed only in the document, so it stays a custom entry for any reader.
        // "kitten" joins it only when the user's own list does not have that entry.
        QCOMPARE(custom, userHasOwnEntry ? QStringList({"dragon"}) : QStringList({"dragon", "kitten"}));
        // A code goes back to the user's list when the entry is found there; otherwise it keeps
        // naming the custom list, where the entry now lives. The text's codes must follow the same
        // rule.
        QCOMPARE(codes.firstChildElement().attribute(QStringLiteral("wordlistsource")),
                 userHasOwnEntry ? braced(userListId) : braced(WDocumentXmlSerializer::customWordlistId()));
        QCOMPARE(textSources(), QStringList({userHasOwnEntry ? braced(userListId)
                                                             : braced(WDocumentXmlSerializer::customWordlistId()),
                                             braced(WDocumentXmlSerializer::customWordlistId())}));
        QVERIFY(!opened.showingSexEdSymbols());
    }

    // A topic wordlist the document carries is installed, merged into the
    // installed list of the same identifier, or left alone: the installed
    // list changed later, or the file of that name is another wordlist's
    // (installed under another identifier, or unknown to the store). What
    // was installed survives a carried file that cannot be read.
    void restoringTopicWordlists_data()
    {
        QTest::addColumn<QString>("installedAs");     // "", "same", "other", "unknown file"
        QTest::addColumn<int>("installedAgeDays");    // the installed list's last change, days after the document's
        QTest::addColumn<bool>("carriedDamaged");
        QTest::addColumn<int>("context");             // the target folder's wordlists: all users' or the user's
        QTest::addColumn<int>("answer");              // to the merge question: 1 yes, 0 no, -1 nobody to ask
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("asked");
        const int topic = WWordlistInfo::Topic;
        const int user = WWordlistInfo::User;
        const QStringList installed{"cat=inst-cat", "cow=inst-cow"};
        // The result of joining the two lists by identifier: "cat" has tail 1 on both sides and
        // takes the carried code, "cow" is only in the installed list and stays, "dog" is only in
        // the carried one and is added.
        const QStringList merged{"cat=doc-cat", "cow=inst-cow", "dog=doc-dog"};
        // The answer is no, yet the list is copied: installing where nothing exists changes
        // nobody's list and needs no consent.
        QTest::newRow("new") << "" << 0 << false << topic << 0 << int(WDocumentXmlSerializer::TopicCopied)
                             << QStringList{"cat=doc-cat", "dog=doc-dog"} << false;
        QTest::newRow("same list, older, confirmed")
            << "same" << -1 << false << topic << 1 << int(WDocumentXmlSerializer::TopicMerged) << merged << true;
        // Equal times count as not newer, so the boundary falls on the side of merging.
        QTest::newRow("same list, same time, confirmed")
            << "same" << 0 << false << topic << 1 << int(WDocumentXmlSerializer::TopicMerged) << merged << true;
        QTest::newRow("same list, the user says no")
            << "same" << -1 << false << topic << 0 << int(WDocumentXmlSerializer::TopicKeptByUser) << installed
            << true;
        // With no one to ask, the outcome is the same as a refusal: the shared list is not changed
        // silently.
        QTest::newRow("same list, nobody to ask")
            << "same" << -1 << false << topic << -1 << int(WDocumentXmlSerializer::TopicKeptByUser) << installed
            << false;
        // The answer is set to no, so a merge here proves that the question was not consulted.
        QTest::newRow("the user's own list: merged without a question")
            << "same" << -1 << false << user << 0 << int(WDocumentXmlSerializer::TopicMerged) << merged << false;
        // One day later than the document is enough to keep the installed list. The answer would
        // have been yes, but the dates settle it before anyone is asked.
        QTest::newRow("same list, newer") << "same" << 1 << false << topic << 1
                                          << int(WDocumentXmlSerializer::TopicKeptNewer) << installed << false;
        QTest::newRow("another list's name") << "other" << 0 << false << topic << 1
                                             << int(WDocumentXmlSerializer::TopicNameTaken) << installed << false;
        // The file exists on disk but the list of known wordlists is empty, so its identifier
        // cannot be compared and the name is treated as taken.
        QTest::newRow("a file the store does not know")
            << "unknown file" << 0 << false << topic << 1 << int(WDocumentXmlSerializer::TopicNameTaken) << installed
            << false;
        // The user would have agreed but is not asked: a carried file that cannot be read is found
        // out before the question.
        QTest::newRow("damaged carried file over the same list")
            << "same" << -1 << true << topic << 1 << int(WDocumentXmlSerializer::TopicFailed) << installed << false;
        // readWordlist's marker is expected, meaning that the failed attempt left no readable
        // wordlist under the target name.
        QTest::newRow("damaged carried file, nothing installed")
            << "" << 0 << true << topic << 1 << int(WDocumentXmlSerializer::TopicFailed) << QStringList{"unreadable"}
            << false;
    }
    void restoringTopicWordlists()
    {
        QFETCH(QString, installedAs);
        QFETCH(int, installedAgeDays);
        QFETCH(bool, carriedDamaged);
        QFETCH(int, context);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(QStringList, after);
        QFETCH(bool, asked);
        WAnsweringMergeQuestion question(answer == 1);
        if (answer >= 0)
            WServiceRegistry::provide<WTopicMergeQuestion>(&question);
        // The registry holds a pointer to a local object, and a failing QCOMPARE leaves the
        // function early. The guard is declared after the question, so it runs before the question
        // is destroyed. It also runs when nothing was provided, for the answer -1.
        auto withdraw = qScopeGuard([&] { WServiceRegistry::withdraw<WTopicMergeQuestion>(&question); });
        QTemporaryDir folder;
        const QString carried = folder.filePath(QStringLiteral("Animals.tykf"));
        // Same identifiers for "cat" on both sides: the carried one wins.
        if (carriedDamaged) {
            QFile f(carried);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a wordlist");
        } else {
            QVERIFY(writeWordlist(carried, {entry("cat", "doc-cat", 1), entry("dog", "doc-dog", 2)}));
        }
        const QString topics = folder.filePath(QStringLiteral("Topics"));
        const QString target = topics + QStringLiteral("/Animals.tykf");
        // The document's time for this list. The installed list is dated from it, so -1 gives 28
        // February 2026 at noon UTC and 1 gives 2 March.
        const QDateTime saved(QDate(2026, 3, 1), QTime(12, 0, 0), Qt::UTC);
        WWordlistInfoList known;
        // With nothing installed, not even the folder is made, so the copy has to create it.
        if (!installedAs.isEmpty()) {
            QVERIFY(QDir().mkpath(topics));
            QVERIFY(writeWordlist(target, {entry("cat", "inst-cat", 1), entry("cow", "inst-cow", 3)}));
            // For "unknown file" the wordlist is on disk but not in the known lists.
            if (installedAs != QLatin1String("unknown file"))
                known.append(WWordlistInfo(WWordlistInfo::Context(context),
                                           installedAs == QLatin1String("same") ? animalsId : otherId,
                                           QStringLiteral("Animals"), 2, saved.addDays(installedAgeDays)));
        }
        WDocumentXmlSerializer s;
        QVERIFY(saveAndLoad(s, folder.path(), [&](WDocumentXmlSerializer& out) {
            QVERIFY(out.addExtraFile(carried, QStringLiteral("Animals.tykf")));
        }));
        QString error;
        QCOMPARE(int(s.restoreTopicWordlist(QStringLiteral("Animals"), animalsId, saved, topics, context, known,
                                            &error)),
                 result);
        // Asked once, by the wordlist's name, exactly when a shared list would change.
        QCOMPARE(question.asked, asked ? QStringList{QStringLiteral("Animals")} : QStringList());
        // What was not merged is said in words that name the wordlist.
        const bool refused = result == int(WDocumentXmlSerializer::TopicKeptByUser);
        // Only a failure or a refusal by the user leaves a message. Keeping a newer list and
        // finding the name taken are told through the result alone.
        QCOMPARE(error.isEmpty(), result != int(WDocumentXmlSerializer::TopicFailed) && !refused);
        if (refused)
            QVERIFY2(error.contains(QStringLiteral("\"Animals\"")) && error.contains(QStringLiteral("not added")),
                     qPrintable(error));
        QCOMPARE(readWordlist(target), after);
        // A wordlist copied in is the wordlist store's under the carried
        // identifier and name.
        if (result == int(WDocumentXmlSerializer::TopicCopied)) {
            // The carried file was written without a name or identifier, so both must have been
            // put in while it was installed.
            WDiskBasedWordlist installed(target, nullptr);
            QCOMPARE(installed.uuid(), animalsId);
            QCOMPARE(installed.name(), QStringLiteral("Animals"));
            QCOMPARE(installed.count(), after.size());
        }
        // Nothing is left half-written beside it.
        QDir topicFolder(topics);
        // Hidden files are listed too, so a temporary file with a leading dot does not go
        // unnoticed. If the folder was never made, the list is empty and the check passes.
        QStringList left = topicFolder.entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("Animals.tykf"));
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        // A wordlist the archive did not carry is reported as such.
        QCOMPARE(int(s.restoreTopicWordlist(QStringLiteral("Plants"), animalsId, saved, topics, context, known)),
                 int(WDocumentXmlSerializer::TopicMissing));
    }
};

// The test class is declared in this source file and has Q_OBJECT, so the moc output has to be
// included after it.
PARLANCE_TEST(tst_DocumentSections)
#include "tst_DocumentSections.moc"
