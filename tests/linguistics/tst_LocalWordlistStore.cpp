/*
 * Checks how the wordlists chosen for one environment, the private Evanescent wordlist that goes
 * with them and the keeper of the global contexts work together. init() gives each test a new test
 * store and a new keeper, and cleanup() takes both down again. A test acts on a local store or on
 * the keeper, then compares what the local store returns, what the keeper holds globally, and the
 * calls and entries recorded by the test store. Where a result comes through the event loop, the
 * test waits for it with a QTRY macro before it goes on.
 */
#include "WTestRegistry.h"
#include "WLexiconFixture.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WSymboliserCredentials.h"
#include "WServiceRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The base class's constructor is reserved for start-up; tests make their own.
class TestListKeeper : public WListKeeper
{
public:
    TestListKeeper() : WListKeeper(nullptr) {}
};
}

// The wordlist choice of an environment, its private Evanescent wordlist and
// the list keeper that holds the global contexts.
class tst_LocalWordlistStore : public QObject
{
    Q_OBJECT
private:
    WTestWordlistStore* m_store = nullptr;
    TestListKeeper* m_keeper = nullptr;

    // Asks the test store itself, not a local store, so it also sees a list that no environment
    // refers to any more. The look-up goes through enumerateWordlists, so a test that counts those
    // calls has to read the count first.
    QList<QUuid> evanescentLists() const
    {
        QList<QUuid> ids;
        WSymboliserCredentials c;
        WWordlistInfoList all;
        QString error;
        m_store->enumerateWordlists(c, all, error);
        for (const WWordlistInfo& info : all)
            if (info.context() == WWordlistInfo::Evanescent)
                ids.append(info.uuid());
        return ids;
    }

private slots:
    // No test hands the keeper to the local stores it builds. The last check therefore makes sure
    // that constructing the keeper was enough for mgr() to return it.
    void init()
    {
        m_store = new WTestWordlistStore;
        WServiceRegistry::provide<WAbstractWordlistStore>(m_store);
        m_keeper = new TestListKeeper;
        QCOMPARE(WListKeeper::mgr(), m_keeper);
    }
    // The store is withdrawn from the registry first, but deleted last: the 20 ms of event loop in
    // between let pending work finish while the store still exists.
    void cleanup()
    {
        delete m_keeper;
        WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
        QTest::qWait(20);
        delete m_store;
    }

    void evanescentWordlistLivesWithTheLastCopy()
    {
        // The three objects are on the heap so that the test can choose the order in which they
        // go.
        auto* first = new WLocalWordlistStore(nullptr);
        QCOMPARE(m_store->calls("enumerateWordlists"), 0); // no default wordlist: no enumeration
        QCOMPARE(evanescentLists(), QList<QUuid> { first->evanescentWordlistId() });
        auto* copy1 = new WLocalWordlistStore(*first, nullptr);
        auto* copy2 = new WLocalWordlistStore(*copy1, nullptr);
        QCOMPARE(copy2->evanescentWordlistId(), first->evanescentWordlistId());
        // The original goes before its copies. One list and no destroy call afterwards show that
        // the list belongs to all copies together and not to the object that created it.
        delete first;
        delete copy1;
        QCOMPARE(evanescentLists().size(), 1);
        QCOMPARE(m_store->calls("destroyWordlist"), 0);
        delete copy2;
        QCOMPARE(evanescentLists().size(), 0);
        QCOMPARE(m_store->calls("destroyWordlist"), 1);
    }

    void failedCreationKeepsEntriesInMemory()
    {
        // The failure has to be set before the constructor runs, because that is where the
        // Evanescent wordlist is created.
        m_store->setFailure("down");
        WLocalWordlistStore local(nullptr);
        QVERIFY(local.evanescentWordlistId().isNull());
        local.addCustomWordlistEntry(WLexiconFixture::entry("dog", "a.png"));
        QCOMPARE(local.customWordlist().size(), 1);
        // With a null list id there is nothing to mirror into, so the entry stays in memory and
        // the store is not asked to insert it.
        QCOMPARE(m_store->calls("insertWordlistEntry"), 0);
        QVERIFY(local.getWordlists(WWordlistInfo::Evanescent).isEmpty());
    }

    void contextLists()
    {
        WLocalWordlistStore local(nullptr);
        const QUuid a = QUuid::createUuid(), b = QUuid::createUuid();
        local.addWordlist(WWordlistInfo::Topic, a);
        local.addWordlist(WWordlistInfo::Topic, b);
        local.addWordlist(WWordlistInfo::Topic, a);
        QCOMPARE(local.getWordlists(WWordlistInfo::Topic), (QList<QUuid> { a, b, a }));
        // Adding keeps duplicates and their order, while removing takes out every occurrence: { a,
        // b, a } becomes { b }.
        local.removeWordlist(WWordlistInfo::Topic, a);
        QCOMPARE(local.getWordlists(WWordlistInfo::Topic), QList<QUuid> { b });
        QCOMPARE(local.getWordlists(WWordlistInfo::Evanescent).last(), local.evanescentWordlistId());

        // A global context reads and writes the keeper's list.
        m_keeper->setGlobalContext(WWordlistInfo::User, true);
        // Set twice on purpose. One call with false further down is enough to end the global
        // context, so it is a flag and not a count.
        m_keeper->setGlobalContext(WWordlistInfo::User, true);
        m_keeper->setGlobalWordlists(WWordlistInfo::User, { a });
        QCOMPARE(local.getWordlists(WWordlistInfo::User), QList<QUuid> { a });
        // The new id goes to the end of the keeper's list, and an environment created later reads
        // the same list.
        local.addWordlist(WWordlistInfo::User, b);
        QCOMPARE(m_keeper->globalWordlists(WWordlistInfo::User), (QList<QUuid> { a, b }));
        WLocalWordlistStore other(nullptr);
        QCOMPARE(other.getWordlists(WWordlistInfo::User), (QList<QUuid> { a, b }));
        m_keeper->setGlobalContext(WWordlistInfo::User, false);
        QVERIFY(!m_keeper->isGlobalContext(WWordlistInfo::User));
        // The ids added while the context was global stayed with the keeper; the local store has
        // no User list of its own.
        QVERIFY(local.getWordlists(WWordlistInfo::User).isEmpty());

        // Everything, context by context in declaration order.
        QCOMPARE(local.getAllWordlists(), (QList<QUuid> { b, local.evanescentWordlistId() }));

        // The keeper's options list the store's wordlists in request order.
        local.setWordlists(WWordlistInfo::Lexical, { a });
        // Here a comes from Lexical and b from Topic, followed by the Evanescent list.
        const WSymboliserWordlistOptions options = m_keeper->wordlistOptions(&local);
        QCOMPARE(options.wordlists(), (QList<QUuid> { a, b, local.evanescentWordlistId() }));
        QVERIFY(options.customEntries().isEmpty());
        QVERIFY(m_keeper->wordlistOptions().wordlists().isEmpty()); // no current environment
    }

    void customEntriesRenumberAndMirror()
    {
        WLocalWordlistStore local(nullptr);
        const QUuid ev = local.evanescentWordlistId();
        local.addCustomWordlistEntry(WLexiconFixture::entry("dog", "one.png", 0));
        local.addCustomWordlistEntry(WLexiconFixture::entry("cat", "cat.png", 0));
        local.addCustomWordlistEntry(WLexiconFixture::entry("dog", "two.png", 3));
        // The first dog entry was renumbered when the second came: 3 + 1.
        QCOMPARE(local.customWordlist().at(0).priority(), 4);

        const WWordlistEntry newest = WLexiconFixture::entry("dog", "three.png", 0);
        local.addCustomWordlistEntry(newest);
        QCOMPARE(local.customWordlist().size(), 4);
        // Older entries of the word are numbered upwards from the new priority in list order,
        // whatever they had before. With the new entry at 0, one.png goes from 4 to 0 + 1 = 1 and
        // two.png from 3 to 0 + 2 = 2.
        QCOMPARE(local.customWordlist().at(0).priority(), 1);
        QCOMPARE(local.customWordlist().at(2).priority(), 2);
        QCOMPARE(local.customWordlist().at(1).priority(), 0); // other words untouched
        QCOMPARE(m_store->entriesOf(ev).size(), 4);
        QCOMPARE(m_store->entriesOf(ev).at(0).priority(), 1);

        // The same word and symbols again: nothing is added.
        local.addCustomWordlistEntry(WLexiconFixture::entry("dog", "three.png", 0));
        QCOMPARE(local.customWordlist().size(), 4);
        QCOMPARE(m_store->entriesOf(ev).size(), 4);

        // Taken by value, so the argument is not an element of the list that the removal changes.
        const WWordlistEntry cat = local.customWordlist().at(1);
        local.removeCustomWordlistEntry(cat);
        QCOMPARE(local.customWordlist().size(), 3);
        QCOMPARE(m_store->entriesOf(ev).size(), 3);
        local.clearCustomWordlistEntries();
        QVERIFY(local.customWordlist().isEmpty());
        QVERIFY(m_store->entriesOf(ev).isEmpty());
    }

    void defaultWordlistJoinsItsContext()
    {
        const QUuid mine = QUuid::createUuid();
        m_store->addWordlist(WWordlistInfo(WWordlistInfo::User, mine, "mine", 0, QDateTime()));
        m_keeper->setGlobalContext(WWordlistInfo::User, true);
        m_keeper->setGlobalWordlists(WWordlistInfo::User, { QUuid::createUuid(), QUuid::createUuid() });
        WLocalWordlistStore local(nullptr, mine);
        // Only the id was passed in. The store's entry for it says User, and the two ids set
        // before are replaced, not added to.
        QTRY_COMPARE(m_keeper->globalWordlists(WWordlistInfo::User), QList<QUuid> { mine });
        QCOMPARE(local.getWordlists(WWordlistInfo::User), QList<QUuid> { mine });
    }

    void lexicalWordlistsFollowSymsetAndLanguage()
    {
        const QUuid lexVov = QUuid::createUuid(), lexZem = QUuid::createUuid(), topic = QUuid::createUuid();
        const QUuid french = QUuid::createUuid();
        const QString uk = WCml::languageString(WCml::English_UK);
        m_store->addWordlist(WWordlistInfo(WWordlistInfo::Lexical, lexVov, uk.toLower() + " vov lexicon", 0, {}));
        m_store->addWordlist(WWordlistInfo(WWordlistInfo::Lexical, lexZem, uk + " ZEM lexicon", 0, {}));
        m_store->addWordlist(WWordlistInfo(WWordlistInfo::Topic, topic, uk + " VOV topic", 0, {}));
        m_store->addWordlist(WWordlistInfo(WWordlistInfo::Lexical, french,
                                           WCml::languageString(WCml::French) + " VOV", 0, {}));
        // Language and symbol set are looked for in the wordlist's name without regard to case, so
        // the lower-case name matches. The Topic list fails on its context and the French one on
        // its language.
        m_keeper->changeLexicalWordlist(WConcept::VOV2, WCml::English_UK);
        QTRY_COMPARE(m_keeper->globalWordlists(WWordlistInfo::Lexical), QList<QUuid> { lexVov });
        QTRY_VERIFY(m_keeper->findChildren<QObject*>().isEmpty()); // the client is gone

        // The match replaces the list: lexVov from the call before is gone.
        m_keeper->addLexicalWordlist(WConcept::Pelpavix, WCml::English_UK);
        QTRY_COMPARE(m_keeper->globalWordlists(WWordlistInfo::Lexical), QList<QUuid> { lexZem });

        // A failed enumeration keeps the previous choice.
        m_store->setFailure("down");
        m_keeper->changeLexicalWordlist(WConcept::VOV2, WCml::French);
        // The list is not expected to change here, so waiting for its value would pass at once.
        // Waiting until the keeper has no child objects shows that the request has really ended.
        QTRY_VERIFY(m_keeper->findChildren<QObject*>().isEmpty());
        QCOMPARE(m_keeper->globalWordlists(WWordlistInfo::Lexical), QList<QUuid> { lexZem });

        // Empties the list at once, although the store still fails and the arguments name another
        // symbol set and language than lexZem has.
        m_keeper->removeLexicalWordlist(WConcept::Bliss, WCml::Greek);
        QVERIFY(m_keeper->globalWordlists(WWordlistInfo::Lexical).isEmpty());

        m_keeper->setLanguage(WCml::Swedish);
        const WSymboliserParseOptions parse = m_keeper->parseOptions();
        QCOMPARE(parse.language(), WCml::Swedish);
        QVERIFY(!parse.collapseWhitespace());
        QVERIFY(parse.generateBlankAlternatives());
        QVERIFY(!parse.allowRecursiveAltlists());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class.
PARLANCE_TEST(tst_LocalWordlistStore)
#include "tst_LocalWordlistStore.moc"
