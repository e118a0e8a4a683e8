#include "WTestRegistry.h"
#include "WEnvironmentTestSupport.h"

#include "WEnvironment.h"
#include "WEnvironmentXmlSerializer.h"
#include "WEnvironmentFiles.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WDocumentCmlStore.h"
#include "WSubdocument.h"
#include "WCmlSymbol.h"
#include "WLocalWordlistStore.h"
#include "WServiceRegistry.h"
#include "WTopicMergeBox.h"
#include "WUnavailableWordlistStore.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every file below a folder, relative to it.
QStringList filesBelow(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    // The directory iterator promises no order, so the list is sorted and callers must write their
    // expected lists in sorted order too.
    found.sort();
    return found;
}

// The tail is padded to twelve digits, so 7 gives an identifier ending in 000000000007. Two
// entries made with the same tail are the same entry to a merge, even when their concept codes
// differ.
WWordlistEntry wordlistEntry(const QString& word, const QString& code, int uuidTail)
{
    return WWordlistEntry(word, code, WCmlChildObjectList<WCmlSymbol>(), 0,
                          QUuid(QStringLiteral("{0000bbbb-0000-4000-8000-%1}").arg(uuidTail, 12, 10, QLatin1Char('0'))));
}

// "word=code" of every entry of a compiled wordlist, sorted.
QStringList wordlistContent(const QString& path)
{
    QList<WWordlistEntry> entries;
    // A file that cannot be read gives the single text "unreadable" rather than an empty list, so
    // a comparison cannot mistake it for a wordlist without entries.
    if (!WDocumentXmlSerializer::readCompiledWordlist(path, entries))
        return {QStringLiteral("unreadable")};
    QStringList out;
    for (const WWordlistEntry& e : std::as_const(entries))
        out << e.word() + QLatin1Char('=') + e.conceptcode();
    out.sort();
    return out;
}

// The application's wordlist store as far as these tests need it: one
// topic wordlist, installed or not, with its last change.
class WInstalledTopics : public WUnavailableWordlistStore
{
public:
    WInstalledTopics() : WUnavailableWordlistStore(QStringLiteral("only what the test gives"))
    {
        // The store is found through the registry from here until the destructor withdraws it, so
        // a test declares it before the environments that look things up in it.
        WServiceRegistry::provide<WAbstractWordlistStore>(this);
    }
    ~WInstalledTopics() override { WServiceRegistry::withdraw<WAbstractWordlistStore>(this); }
    bool enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList& out, QString& error) override
    {
        error.clear();
        out.clear();
        // A null topic means nothing is installed: the call still succeeds, with an empty list and
        // no error.
        if (!topic.isNull())
            out.append(WWordlistInfo(WWordlistInfo::Topic, topic, name, 2, changed));
        return true;
    }
    QUuid topic;
    QString name = QStringLiteral("Animals");
    // The load compares this with the "modified" attribute in the file to tell which side is
    // newer.
    QDateTime changed;
};
// The library's wordlists for the copy of entries no longer reachable: each
// wordlist with its context, each entry fetched by identifier (a missing one
// fails), and the environment's private wordlist that copies go into.
class WLibraryWordlists : public WUnavailableWordlistStore
{
public:
    WLibraryWordlists() : WUnavailableWordlistStore(QStringLiteral("only what the test gives"))
    {
        WServiceRegistry::provide<WAbstractWordlistStore>(this);
    }
    ~WLibraryWordlists() override { WServiceRegistry::withdraw<WAbstractWordlistStore>(this); }
    bool createWordlist(const WSymboliserCredentials&, const QString&, WWordlistInfo::Context context,
                        const QList<WWordlistEntry>&, QUuid& created, QString&) override
    {
        // The new identifier is remembered with its context, so getWordlistInfo knows the wordlist
        // from then on. The name and the entries passed in are dropped.
        created = QUuid::createUuid();
        contexts.insert(created, context);
        return true;
    }
    bool getWordlistInfo(const WSymboliserCredentials&, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override
    {
        // A wordlist absent from contexts is an error, not an empty answer; the second reading in
        // unreachableEntriesAreCopied relies on such an unknown identifier.
        if (!contexts.contains(wordlist)) {
            error = QStringLiteral("no such wordlist");
            return false;
        }
        info = WWordlistInfo(contexts.value(wordlist), wordlist, QStringLiteral("list"), 1, QDateTime());
        return true;
    }
    bool getWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const QUuid& id, bool,
                          WWordlistEntry& entry, QString& error) override
    {
        // The key is wordlist and entry together, so an entry stored under one wordlist is not
        // found when asked for under another.
        const auto found = entries.constFind(qMakePair(wordlist, id));
        if (found == entries.cend()) {
            error = QStringLiteral("no such entry");
            return false;
        }
        entry = *found;
        return true;
    }
    bool insertWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const WWordlistEntry& entry,
                             QString&) override
    {
        // Insertions are only logged for the test to look at. They do not reach entries, so
        // getWordlistEntry will not return them.
        inserted << qMakePair(wordlist, entry.word());
        return true;
    }
    bool updateWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&, QString&) override
    {
        return true;
    }
    bool destroyWordlist(const WSymboliserCredentials&, const QUuid&, QString&) override { return true; }
    QHash<QUuid, WWordlistInfo::Context> contexts;
    QHash<QPair<QUuid, QUuid>, WWordlistEntry> entries;
    QList<QPair<QUuid, QString>> inserted;
};
} // namespace

// The wordlists an environment file carries: what is missing here must not
// stop the file from opening, and nothing the file names becomes a path.
class tst_EnvironmentWordlists : public QObject
{
    Q_OBJECT
    static inline bool s_answer = false;
    // The names the merge question was asked about, in order. Static, like s_answer, because the
    // lambdas that stand in for the question capture nothing; a test that installs such a lambda
    // clears it first.
    static inline QStringList s_asked;
    // The answer in force outside the tests that install their own: No, and nothing is recorded.
    static bool refuse(const QString&) { return false; }

private slots:
    void initTestCase()
    {
        // Nobody answers a question box in a test.
        WEnvironmentXmlSerializer::setMergeQuestion(&refuse);
        QVERIFY(m_tmp.isValid());
        // Opened files are unpacked beside the numbered run folders, not inside them, so the exact
        // file lists that carriedWordlists checks contain no unpacked files.
        WDocumentXmlSerializer::setTemporaryBase(m_tmp.filePath(QStringLiteral("unpack")));
        QDir().mkpath(m_tmp.filePath(QStringLiteral("unpack")));
    }
    // Puts the static settings back, since they would otherwise outlast this class and its
    // temporary folder.
    void cleanupTestCase()
    {
        WDocumentXmlSerializer::setTemporaryBase(QString());
        WEnvironmentXmlSerializer::setTopicWordlistFolder(QString());
        WLocalWordlistStore::setUserAllowsRestrictedSymbols(false);
        WEnvironmentXmlSerializer::setMergeQuestion(nullptr);
    }

    // A document loaded by the store layer asks the very question an
    // environment asks, through the service the program provides.
    void documentsAskTheSameQuestion_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("refused") << false;
        QTest::newRow("confirmed") << true;
    }
    void documentsAskTheSameQuestion()
    {
        QFETCH(bool, answer);
        s_answer = answer;
        s_asked.clear();
        WEnvironmentXmlSerializer::setMergeQuestion([](const QString& name) {
            s_asked << name;
            return s_answer;
        });
        // Guards run in reverse order of declaration: the box is withdrawn from the registry, then
        // destroyed, and only then does the refusing question come back. The registry therefore
        // never points to a destroyed box.
        auto restore = qScopeGuard([] { WEnvironmentXmlSerializer::setMergeQuestion(&refuse); });
        QVERIFY(!WTopicMergeQuestion::ask(QStringLiteral("Animals"))); // nobody provided: No
        QVERIFY(s_asked.isEmpty());
        WTopicMergeBox box;
        WServiceRegistry::provide<WTopicMergeQuestion>(&box);
        auto withdraw = qScopeGuard([&] { WServiceRegistry::withdraw<WTopicMergeQuestion>(&box); });
        // Only the lambda given to WEnvironmentXmlSerializer writes s_asked, so the name recorded
        // below shows that the box passes the question on to the same function an environment load
        // uses.
        QCOMPARE(WTopicMergeQuestion::ask(QStringLiteral("Animals")), answer);
        QCOMPARE(s_asked, QStringList{QStringLiteral("Animals")});
    }

    void carriedWordlists_data()
    {
        QTest::addColumn<QString>("topicName");
        QTest::addColumn<bool>("missingThirdParty");
        QTest::newRow("plain names") << "animals" << false;
        QTest::newRow("missing third-party wordlist") << "animals" << true;
        QTest::newRow("name that climbs out") << "../../../../escaped" << true;
        QTest::newRow("absolute name") << "/tmp/parlance-absolute" << false;
    }
    void carriedWordlists()
    {
        QFETCH(QString, topicName);
        QFETCH(bool, missingThirdParty);
        // Needed for the check further down that restricted symbols show; without the user's
        // permission the file's own wish would not be enough.
        WLocalWordlistStore::setUserAllowsRestrictedSymbols(true);
        WStageTestServices services;
        // Each data row gets a folder of its own, so files installed by one row cannot satisfy the
        // checks of the next. The counter is shared with carriedTopicWordlistMerges.
        const QString run = m_tmp.filePath(QString::number(++m_run));
        const QString topicFolder = run + QStringLiteral("/topic");
        // Only the run folder is made. The topic folder is left for the code under test to create,
        // unlike in carriedTopicWordlistMerges, which makes it beforehand.
        QDir().mkpath(run);
        WEnvironmentXmlSerializer::setTopicWordlistFolder(topicFolder);

        // An environment file as another computer wrote it.
        const QUuid topic = QUuid::createUuid();
        const QUuid thirdParty = QUuid::createUuid();
        const QString compiled = run + QStringLiteral("/compiled.tykf");
        QVERIFY(WDocumentXmlSerializer::writeCompiledWordlist(compiled, {wordlistEntry("cat", "carried-cat", 1)}));
        WEnvironment source(false);
        WEnvironmentXmlSerializer out;
        out.beginSave(QStringLiteral("Parlance"), QString());
        source.saveDocument(out);
        // The Wordlists node is built by hand instead of by saveWordlistData, so a row can put any
        // name it likes into the file.
        QDomElement lists = out.createTopLevelNode(QStringLiteral("Wordlists"));
        QDomElement files = out.document().createElement(QStringLiteral("wordlistFiles"));
        QDomElement t = out.document().createElement(QStringLiteral("wordlist"));
        t.setAttribute(QStringLiteral("uid"), topic.toString());
        t.setAttribute(QStringLiteral("context"), QStringLiteral("topic"));
        t.setAttribute(QStringLiteral("name"), topicName);
        files.appendChild(t);
        // This wordlist is named in the file but no extra file is added for it, and it is not
        // installed either. Loading must go on and give exactly one warning that holds its
        // identifier.
        if (missingThirdParty) {
            QDomElement p = out.document().createElement(QStringLiteral("wordlist"));
            p.setAttribute(QStringLiteral("uid"), thirdParty.toString());
            p.setAttribute(QStringLiteral("context"), QStringLiteral("thirdparty"));
            p.setAttribute(QStringLiteral("name"), QStringLiteral("Makaton extras"));
            files.appendChild(p);
        }
        lists.appendChild(files);
        QDomElement restricted = out.document().createElement(QStringLiteral("restrictedSymbols"));
        restricted.setAttribute(QStringLiteral("show"), QStringLiteral("y"));
        lists.appendChild(restricted);
        // The carried file is stored under an entry name made from the identifier. The topicName
        // attribute takes no part in it, which is what the path checks below build on.
        QVERIFY(out.addExtraFile(compiled, WEnvironmentXmlSerializer::topicWordlistEntry(topic)));
        source.saveStages(out);
        const QString path = run + QStringLiteral("/carried.env");
        QVERIFY(out.saveFile(path));

        // Opening it: wordlists, stages, document, each only after the one
        // before succeeded.
        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        WEnvironment e(false);
        QStringList warnings;
        // Returns true even when a wordlist is missing; what could not be found is reported only
        // through warnings.
        QVERIFY(e.loadWordlistData(in, &warnings));
        QVERIFY(e.loadStages(in));
        QVERIFY(e.loadDocument(in));
        QCOMPARE(warnings.size(), missingThirdParty ? 1 : 0);
        if (missingThirdParty)
            QVERIFY(warnings.first().contains(thirdParty.toString()));
        // A wordlist that could not be found must not be left among the environment's chosen ones.
        QVERIFY(!e.wordlistStore().getWordlists(WWordlistInfo::ThirdParty).contains(thirdParty));
        QVERIFY(e.wordlistStore().getWordlists(WWordlistInfo::Topic).contains(topic));
        // The file asks for restricted symbols and this user allows them.
        QVERIFY(e.wordlistStore().showingSexEdSymbols());
        // The carried file is installed under its identifier, and nothing
        // is written where the name points.
        QCOMPARE(filesBelow(topicFolder), QStringList{WEnvironmentXmlSerializer::topicWordlistEntry(topic)});
        QCOMPARE(wordlistContent(QDir(topicFolder).filePath(WEnvironmentXmlSerializer::topicWordlistEntry(topic))),
                 QStringList{QStringLiteral("cat=carried-cat")});
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/parlance-absolute.tykf")));
        QVERIFY(!QFileInfo::exists(m_tmp.filePath(QStringLiteral("escaped.tykf"))));
        // The whole content of the run folder: the two files the test wrote and the one installed
        // file. Anything else written there under a name taken from the file would make this list
        // longer.
        QCOMPARE(filesBelow(run), (QStringList{QStringLiteral("carried.env"), QStringLiteral("compiled.tykf"),
                                               QStringLiteral("topic/")
                                                   + WEnvironmentXmlSerializer::topicWordlistEntry(topic)}));
    }


    // A topic wordlist the file carries joins the one installed here with
    // its identifier, unless the installed one changed later or the user
    // (asked, as every user of the computer shares it) says no; a damaged
    // carried list costs nothing installed.
    void carriedTopicWordlistMerges_data()
    {
        // An empty installedAs means nothing is installed, "id" a file named by the identifier,
        // and "name" the file Animals.tykf. An empty after means that no wordlist file may exist
        // at the end.
        QTest::addColumn<QString>("installedAs");
        QTest::addColumn<int>("savedDaysAfterChange");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("asked");
        // Entries are matched by identifier: "cat" has tail 1 on both sides and takes the carried
        // code, "dog" (2) exists only here and stays, "owl" (3) exists only in the file and is
        // added.
        const QStringList merged{"cat=carried-cat", "dog=installed-dog", "owl=carried-owl"};
        const QStringList installed{"cat=installed-cat", "dog=installed-dog"};
        QTest::newRow("not installed: installed as carried")
            << "" << 0 << false << true << QStringList{"cat=carried-cat", "owl=carried-owl"} << 0 << 0;
        QTest::newRow("installed, carried saved later: merged") << "id" << 3 << false << true << merged << 0 << 1;
        // An equal time counts as not older, so the carried list is still merged, after asking.
        QTest::newRow("installed, carried saved at the same time: merged")
            << "id" << 0 << false << true << merged << 0 << 1;
        // The installed list changed on 1 March and the file says 26 February, so the installed
        // one wins silently: no question and no warning.
        QTest::newRow("installed, changed after the carried one: kept")
            << "id" << -3 << false << true << installed << 0 << 0;
        QTest::newRow("installed under its name: merged there") << "name" << 1 << false << true << merged << 0 << 1;
        // A refusal leaves the installed file as it was and gives a warning, so the person learns
        // that the carried changes were not taken.
        QTest::newRow("installed, the user says no: kept") << "id" << 3 << false << false << installed << 1 << 1;
        // The damage is found before the question: one warning, and nobody is asked about a list
        // that could not be merged anyway.
        QTest::newRow("damaged carried list: installed one kept") << "id" << 1 << true << true << installed << 1 << 0;
        QTest::newRow("damaged carried list, none installed: nothing installed")
            << "" << 0 << true << true << QStringList() << 1 << 0;
    }
    void carriedTopicWordlistMerges()
    {
        QFETCH(QString, installedAs);
        QFETCH(int, savedDaysAfterChange);
        QFETCH(bool, damaged);
        QFETCH(bool, answer);
        QFETCH(QStringList, after);
        QFETCH(int, warnings);
        QFETCH(int, asked);
        s_answer = answer;
        s_asked.clear();
        WEnvironmentXmlSerializer::setMergeQuestion([](const QString& name) {
            s_asked << name;
            return s_answer;
        });
        auto restore = qScopeGuard([] { WEnvironmentXmlSerializer::setMergeQuestion(&refuse); });
        WStageTestServices services;
        // Must exist before the load further down, which learns from it whether the topic is
        // installed and when it last changed.
        WInstalledTopics library;
        const QString run = m_tmp.filePath(QStringLiteral("merge-%1").arg(++m_run));
        const QString topicFolder = run + QStringLiteral("/topic");
        QDir().mkpath(topicFolder);
        WEnvironmentXmlSerializer::setTopicWordlistFolder(topicFolder);
        const QUuid topic = QUuid::createUuid();
        // Whole seconds in UTC, because Qt::ISODate writes no milliseconds. A current time could
        // lose its fraction in the file and look older than the installed list in the row where
        // both times are equal.
        const QDateTime changed(QDate(2026, 3, 1), QTime(10, 0, 0), Qt::UTC);

        // The wordlist as the other computer had it: "cat" changed, "owl" new.
        const QString carried = run + QStringLiteral("/carried.tykf");
        if (damaged) {
            // The file is closed at the end of this block, so its bytes are on disk before
            // addExtraFile is given the path.
            QFile f(carried);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("this is no wordlist at all");
        } else {
            QVERIFY(WDocumentXmlSerializer::writeCompiledWordlist(
                carried, {wordlistEntry("cat", "carried-cat", 1), wordlistEntry("owl", "carried-owl", 3)}));
        }
        // Stays empty when nothing is installed; the checks at the end use that to tell where the
        // result must lie.
        QString installedFile;
        if (!installedAs.isEmpty()) {
            installedFile = QDir(topicFolder).filePath(installedAs == QLatin1String("id")
                                                           ? WEnvironmentXmlSerializer::topicWordlistEntry(topic)
                                                           : QStringLiteral("Animals.tykf"));
            QVERIFY(WDocumentXmlSerializer::writeCompiledWordlist(
                installedFile, {wordlistEntry("cat", "installed-cat", 1), wordlistEntry("dog", "installed-dog", 2)}));
            // Set only together with an installed file. Otherwise the topic stays null and the
            // library lists no wordlists at all.
            library.topic = topic;
            library.changed = changed;
        }

        WEnvironment source(false);
        WEnvironmentXmlSerializer out;
        out.beginSave(QStringLiteral("Quillpage"), QString());
        source.saveDocument(out);
        QDomElement lists = out.createTopLevelNode(QStringLiteral("Wordlists"));
        QDomElement files = out.document().createElement(QStringLiteral("wordlistFiles"));
        QDomElement t = out.document().createElement(QStringLiteral("wordlist"));
        t.setAttribute(QStringLiteral("uid"), topic.toString());
        t.setAttribute(QStringLiteral("context"), QStringLiteral("topic"));
        t.setAttribute(QStringLiteral("name"), QStringLiteral("Animals"));
        // With 3 days this is 4 March 2026, 10:00 UTC, later than the library's date; with -3 it
        // is earlier.
        t.setAttribute(QStringLiteral("modified"), changed.addDays(savedDaysAfterChange).toString(Qt::ISODate));
        files.appendChild(t);
        lists.appendChild(files);
        QVERIFY(out.addExtraFile(carried, WEnvironmentXmlSerializer::topicWordlistEntry(topic)));
        source.saveStages(out);
        const QString path = run + QStringLiteral("/carried.env");
        QVERIFY(out.saveFile(path));

        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        WEnvironment e(false);
        QStringList warned;
        QVERIFY(e.loadWordlistData(in, &warned));
        QCOMPARE(warned.size(), warnings);
        // Holds in every row, also when the carried list is damaged and nothing is installed: the
        // environment keeps its choice of the topic even without a file for it.
        QVERIFY(e.wordlistStore().getWordlists(WWordlistInfo::Topic).contains(topic));
        // A merge writes into the file already there. For the "name" row that is Animals.tykf, and
        // the size check below proves that no second file named by the identifier appears.
        const QString result = installedFile.isEmpty()
                                   ? QDir(topicFolder).filePath(WEnvironmentXmlSerializer::topicWordlistEntry(topic))
                                   : installedFile;
        if (after.isEmpty())
            QVERIFY(!QFileInfo::exists(result));
        else
            QCOMPARE(wordlistContent(result), after);
        // One wordlist file, no temporary files left beside it.
        QCOMPARE(filesBelow(topicFolder).size(), after.isEmpty() ? 0 : 1);
        QCOMPARE(s_asked.size(), asked);
        if (asked)
            QCOMPARE(s_asked.first(), QStringLiteral("Animals"));
    }

    // The environment's own entries that its text uses travel with it and
    // into the store of the environment that opens it; unused ones stay.
    void customEntriesTravel()
    {
        WStageTestServices services;
        WEnvironment source(false);
        WLocalWordlistStore& store = source.wordlistStore();
        WWordlistEntry used = wordlistEntry("grandma", "custom-grandma", 7);
        // A priority and a symbol are set so that the checks at the end cover the whole entry and
        // not only its word and code.
        used.setPriority(3);
        WCmlChildObjectList<WCmlSymbol> symbols;
        WCmlSymbol symbol;
        symbol.setMain(QStringLiteral("people/grandma.png"));
        symbols.append(symbol);
        used.setSymbols(symbols);
        const WWordlistEntry unused = wordlistEntry("Rex", "custom-rex", 8);
        store.setCustomWordlist({used, unused});
        // The identifier under which words in the text refer to this environment's own wordlist.
        const QUuid evanescent = store.evanescentWordlistId();

        WEnvironmentXmlSerializer out;
        out.beginSave(QStringLiteral("Quillpage"), QString());
        source.saveDocument(out);
        // Both entries are named as used, but the second under a random wordlist. Only a pair
        // whose wordlist is the environment's own makes an entry travel, so the entry's identifier
        // alone must not be enough.
        source.saveWordlistData(out, {qMakePair(evanescent, used.uuid()), qMakePair(QUuid::createUuid(), unused.uuid())},
                                true);
        source.saveStages(out);
        out.restoreCustomWordlistUuids(evanescent);
        const QDomElement custom = out.rootNode()
                                       .firstChildElement(QStringLiteral("Wordlists"))
                                       .firstChildElement(QStringLiteral("customEntries"));
        // Checked in the XML before the file is written, so a failure here lies in saving and not
        // in loading.
        QCOMPARE(custom.elementsByTagName(QStringLiteral("wordlistEntry")).size(), 1);
        const QString path = m_tmp.filePath(QStringLiteral("custom.env"));
        QVERIFY(out.saveFile(path));

        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        WEnvironment e(false);
        QVERIFY(e.loadWordlistData(in));
        const QList<WWordlistEntry> loaded = e.wordlistStore().customWordlist();
        QCOMPARE(loaded.size(), 1);
        // The identifier has to survive, because words in the text refer to their entry by it.
        QCOMPARE(loaded.at(0).uuid(), used.uuid());
        QCOMPARE(loaded.at(0).word(), QStringLiteral("grandma"));
        QCOMPARE(loaded.at(0).conceptcode(), QStringLiteral("custom-grandma"));
        QCOMPARE(loaded.at(0).priority(), 3);
        QCOMPARE(loaded.at(0).symbols().size(), 1);
        QCOMPARE(loaded.at(0).symbols().at(0).main(), QStringLiteral("people/grandma.png"));
    }

    // After the wordlist choice: a word whose entry lies in a topic or user
    // wordlist the environment no longer uses keeps it, copied into the
    // environment's own wordlist; every other word keeps its source. In a
    // word of several readings only the reading it stands for is looked at
    // (the preferred one, else the one of the smallest weight).
    void unreachableEntriesAreCopied_data()
    {
        // An entry is copied only if its wordlist is a topic or user one, is not chosen, can still
        // deliver it, and the word is the reading that counts. Each row that expects no copy
        // breaks just one of these conditions.
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("fetchable");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<bool>("copied");
        QTest::newRow("topic wordlist no longer chosen") << int(WWordlistInfo::Topic) << false << true << "plain" << true;
        QTest::newRow("user wordlist no longer chosen") << int(WWordlistInfo::User) << false << true << "plain" << true;
        QTest::newRow("topic wordlist still chosen") << int(WWordlistInfo::Topic) << true << true << "plain" << false;
        QTest::newRow("lexical wordlist") << int(WWordlistInfo::Lexical) << false << true << "plain" << false;
        QTest::newRow("third-party wordlist") << int(WWordlistInfo::ThirdParty) << false << true << "plain" << false;
        QTest::newRow("entry that cannot be fetched") << int(WWordlistInfo::Topic) << false << false << "plain" << false;
        QTest::newRow("the preferred reading") << int(WWordlistInfo::Topic) << false << true << "preferred" << true;
        QTest::newRow("a reading not preferred") << int(WWordlistInfo::Topic) << false << true << "not preferred" << false;
        QTest::newRow("the reading of the smallest weight") << int(WWordlistInfo::User) << false << true << "lightest"
                                                            << true;
        QTest::newRow("a heavier reading") << int(WWordlistInfo::User) << false << true << "heavier" << false;
    }
    void unreachableEntriesAreCopied()
    {
        QFETCH(int, context);
        QFETCH(bool, chosen);
        QFETCH(bool, fetchable);
        QFETCH(QString, reading);
        QFETCH(bool, copied);
        // Declared before the environment so that the environment finds it in the registry when it
        // is made, and so that it is destroyed after it.
        WLibraryWordlists library;
        WStageTestServices services;
        WEnvironment e(false);
        const QUuid own = e.wordlistStore().evanescentWordlistId();
        // A null identifier would make the later count of words pointing to the own wordlist
        // meaningless, as it could match words without a source.
        QVERIFY(!own.isNull());
        const QUuid wordlist = QUuid::createUuid();
        library.contexts.insert(wordlist, WWordlistInfo::Context(context));
        if (chosen)
            e.wordlistStore().addWordlist(WWordlistInfo::Context(context), wordlist);
        const WWordlistEntry entry = wordlistEntry("grandma", "topic-grandma", 21);
        // Without this the wordlist is known but its entry is not, so getWordlistEntry fails and
        // the word must keep its old source.
        if (fetchable)
            library.entries.insert(qMakePair(wordlist, entry.uuid()), entry);
        // The word of the case beside one that stands in no wordlist.
        const auto word = [&](const QUuid& source) {
            // Both readings use the same text and entry identifier and differ only in their
            // wordlist, so the source alone tells afterwards which one was changed.
            auto* map = new WCmlCMap;
            map->setText(QStringLiteral("grandma"));
            WCmlCC cc;
            cc.setWordlistSource(source);
            cc.setWordlistEntry(entry.uuid());
            map->concepts().append(cc);
            return map;
        };
        WCmlCS sentence;
        // A word without concepts. It must come through with none, which is checked after the
        // copy.
        auto* plain = new WCmlCMap;
        plain->setText(QStringLiteral("and"));
        sentence.elements().append(plain);
        if (reading == QLatin1String("plain")) {
            sentence.elements().append(word(wordlist));
        } else {
            // Two readings: the case's word in the one named, the other
            // reading's word in a wordlist nobody has.
            const bool first = reading == QLatin1String("preferred") || reading == QLatin1String("lightest");
            // The first reading is always the one that counts, being preferred or having weight 1
            // against 2. What varies is whether the case's wordlist sits in it or in the second.
            auto* list = new WCmlAltList;
            for (int i = 0; i < 2; ++i) {
                WCmlCAlt alternative;
                // For "heavier" first is false, so reading 0 gets a random wordlist and reading 1,
                // with weight 2, gets the case's.
                alternative.elements().append(word((i == 0) == first ? wordlist : QUuid::createUuid()));
                // Matches "preferred" and "not preferred" alike. The other two rows leave the
                // preferred mark unset, so only the weights can decide.
                if (reading.endsWith(QLatin1String("preferred")))
                    alternative.setPreferred(i == 0);
                else
                    alternative.setWeight(i == 0 ? 1 : 2);
                list->alternatives().append(alternative);
            }
            sentence.elements().append(list);
        }
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        WCml document;
        document.body().elements().append(new WCmlCP(paragraph));
        WSubdocument* body = WEnvironmentFiles::ensureTextBody(&e);
        QVERIFY(body);
        body->cmlStore()->setCml(document);

        // Works on the document in the environment's text body, so the result is read back from
        // that body's store.
        e.copyInaccessibleWordlistEntriesToUser();

        // The sources of the case's word in every reading, in order.
        QList<QUuid> sources;
        const WCmlCS& after =
            dynamic_cast<const WCmlCP*>(body->cmlStore()->cml().body().elements().at(0))->sentences().at(0);
        QVERIFY(dynamic_cast<const WCmlCMap*>(after.elements().at(0))->concepts().isEmpty());
        const WCmlContentElement* second = after.elements().at(1);
        // A plain word gives one source. An alternative list gives two, one for each reading, in
        // the order they were added.
        if (const auto* map = dynamic_cast<const WCmlCMap*>(second))
            sources << map->concepts().at(0).wordlistSource();
        else
            for (const WCmlCAlt* alternative : dynamic_cast<const WCmlAltList*>(second)->alternatives())
                sources << dynamic_cast<const WCmlCMap*>(alternative->elements().at(0))->concepts().at(0).wordlistSource();
        // For "lightest" the sources become the own wordlist and a random one: own counts 1 and
        // the old wordlist 0. For "heavier" nothing changes, so own counts 0 and the old wordlist
        // 1.
        QCOMPARE(sources.count(own), copied ? 1 : 0);
        QCOMPARE(sources.count(wordlist), copied ? 0 : 1);
        QCOMPARE(e.wordlistStore().customWordlist().size(), copied ? 1 : 0);
        if (copied) {
            // The copy keeps the entry's identifier, so the word needs only a new wordlist source
            // to reach it.
            QCOMPARE(e.wordlistStore().customWordlist().at(0).uuid(), entry.uuid());
            // The copy must also be handed to the library's store under the environment's own
            // wordlist, not just held in memory.
            QVERIFY(library.inserted.contains(qMakePair(own, QStringLiteral("grandma"))));
        }
    }

    void restrictedSymbolsRoundTrip_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("shown") << true << true;
        QTest::newRow("hidden") << false << true;
        QTest::newRow("shown, but the user does not allow them") << true << false;
    }
    // A file shows restricted symbols only when the user allows them.
    void restrictedSymbolsRoundTrip()
    {
        QFETCH(bool, show);
        QFETCH(bool, allowed);
        // Set before anything is saved or loaded, because the permission is static and an earlier
        // test or row may have left another value.
        WLocalWordlistStore::setUserAllowsRestrictedSymbols(allowed);
        WStageTestServices services;
        WEnvironment source(false);
        source.wordlistStore().setShowingSexEdSymbols(show);
        WEnvironmentXmlSerializer out;
        out.beginSave(QStringLiteral("Parlance"), QString());
        source.saveDocument(out);
        source.saveWordlistData(out, {}, true);
        source.saveStages(out);
        const QString path = m_tmp.filePath(QStringLiteral("restricted.env"));
        QVERIFY(out.saveFile(path));
        WEnvironmentXmlSerializer in;
        QString title, version;
        QVERIFY(in.beginLoad(path, title, version));
        WEnvironment e(false);
        // The target starts with the opposite setting, so the load has to change it. In the
        // "hidden" row it starts with the symbols asked for and must end without them, which an
        // untouched setting would fail.
        e.wordlistStore().setShowingSexEdSymbols(!show);
        QVERIFY(e.loadWordlistData(in));
        QCOMPARE(e.wordlistStore().showingSexEdSymbols(), show && allowed);
    }

private:
    // Holds everything the tests write, and is removed with its content when the test object is
    // destroyed.
    QTemporaryDir m_tmp;
    // Counts up before each use and is never reset, so no two rows share a run folder.
    int m_run = 0;
};

PARLANCE_TEST(tst_EnvironmentWordlists)
#include "tst_EnvironmentWordlists.moc"
