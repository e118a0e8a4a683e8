/*
 * Drives the dialog for a new topic wordlist against a store that records each request and can
 * refuse it. init() registers that store, then makes a keeper and a local store; a test chooses
 * whether a document is open by setting the keeper's `current`. A click on Create reaches the
 * store on a worker thread and the answer comes back through the event loop, so outcomes are
 * waited for and the records are read under the store's lock. cleanup() may delete the store only
 * when no worker is left in it.
 */
#include "WTestRegistry.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "WCreateWordlist.h"
#include "WDummyWordlistStore.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WServiceRegistry.h"
#include "WWordlistStoreClient.h"

namespace {

// Records the names it is asked to create (on the client's worker thread)
// and refuses names in `refused` with the given text.
class WNamingWordlistStore : public WDummyWordlistStore
{
public:
    QMap<QString, QString> refused; // name, error text
    // Guards the records below, which workers write and the test thread reads.
    mutable QMutex lock;
    QStringList asked;
    QList<QUuid> created;
    // Expected to be 1 after a successful creation and 0 after a refusal.
    int enumerations = 0;
    // Calls of the workers in progress.
    int calls() const { return m_calls.loadAcquire(); }
    bool createWordlist(const WSymboliserCredentials&, const QString& name, WWordlistInfo::Context context,
                        const QList<WWordlistEntry>& entries, QUuid& newWordlist, QString& error) override
    {
        // Declared before the locker and so destroyed after it: the mutex is already released when
        // the count drops. A count of 0 therefore means that no worker still holds the lock, which
        // cleanup() relies on.
        const Call call(m_calls);
        QMutexLocker locker(&lock);
        // A document's own store makes its private wordlist here as well.
        if (context == WWordlistInfo::Evanescent) {
            newWordlist = QUuid::createUuid();
            return true;
        }
        // Recorded before the refusal check, so `asked` holds refused names too, in the order of
        // the attempts.
        asked << name;
        if (refused.contains(name)) {
            error = refused.value(name);
            return false;
        }
        // Checks the dialog's request: another context or a list with entries comes back as an
        // error, which a test expecting success then notices.
        if (context != WWordlistInfo::Topic || !entries.isEmpty()) {
            error = QStringLiteral("not an empty topic wordlist");
            return false;
        }
        newWordlist = QUuid::createUuid();
        created << newWordlist;
        return true;
    }
    bool enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList&, QString&) override
    {
        const Call call(m_calls);
        QMutexLocker locker(&lock);
        ++enumerations;
        // Reports success and leaves the list as it was passed in.
        return true;
    }

private:
    // Counts one call for as long as it is in scope, so every return path lowers the count again.
    // The counter is atomic because it is read without the lock.
    struct Call
    {
        explicit Call(QAtomicInt& calls) : count(calls) { count.ref(); }
        ~Call() { count.deref(); }
        QAtomicInt& count;
    };
    QAtomicInt m_calls;
};

// The wordlist keeper of a program with (or without) a current document.
class WCreateDialogKeeper : public WListKeeper
{
public:
    // Not owned. Null stands for a program without an open document.
    WLocalWordlistStore* current = nullptr;
    WCreateDialogKeeper() : WListKeeper(nullptr) {}
    WLocalWordlistStore* currentWordlistStore() const override { return current; }
};

// The dialog with the store's refusals recorded instead of shown.
class WQuietCreateWordlist : public WCreateWordlist
{
public:
    QStringList failures;

protected:
    void reportFailure(const QString& title, const QString& text) override
    {
        // Title and text are joined to one string, such as "Create failed: exists", so one
        // comparison covers both.
        failures << title + QLatin1String(": ") + text;
    }
};

} // namespace

// Store, keeper and local store are made anew for each row, so recorded names and topics do not
// carry over.
class tst_CreateWordlistDialog : public QObject
{
    Q_OBJECT
    WNamingWordlistStore* m_store = nullptr;
    WCreateDialogKeeper* m_keeper = nullptr;
    WLocalWordlistStore* m_local = nullptr;

private slots:
    void init()
    {
        m_store = new WNamingWordlistStore;
        // Registered before the keeper and the local store exist, so that requests they make
        // through the registry reach this store.
        WServiceRegistry::provide<WAbstractWordlistStore>(m_store);
        m_keeper = new WCreateDialogKeeper;
        // Constructing the keeper must be enough to make it the current manager.
        QCOMPARE(WListKeeper::mgr(), m_keeper);
        m_local = new WLocalWordlistStore;
    }
    void cleanup()
    {
        // The keeper goes first because its `current` may still point to the local store.
        delete m_keeper;
        delete m_local;
        // Withdrawn before the wait, so that nobody new can find the store while the last calls
        // run out.
        WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
        // No worker may still be inside the store when it goes.
        QTRY_COMPARE_WITH_TIMEOUT(m_store->calls(), 0, 30000);
        // Reached only when the wait succeeded: a failed comparison leaves cleanup() early, and
        // the store is then not deleted under a running worker.
        delete m_store;
    }

    void createOrCancel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // the store's error for this name, empty: accepted
        QTest::addColumn<bool>("documentOpen"); // a current wordlist store exists
        QTest::addColumn<bool>("cancel");       // the user cancels instead of creating
        QTest::addColumn<bool>("accepted");
        QTest::newRow("created, joins the document's topics") << "Animals" << "" << true << false << true;
        // The spaces at both ends must reach the store; a trimmed name would differ from the
        // recorded one.
        QTest::newRow("name sent exactly as typed") << "  My topics " << "" << true << false << true;
        QTest::newRow("no document: created, dialog closes") << "Food" << "" << false << false << true;
        QTest::newRow("refused: reported, stays open") << "Animals" << "A wordlist of that name exists." << true
                                                       << false << false;
        QTest::newRow("empty name goes to the store") << "" << "Wordlists need a name." << true << false << false;
        QTest::newRow("cancel changes nothing") << "Animals" << "" << true << true << false;
    }
    // Each row ends in one of three branches: accepted, refused (a refusal text is given) or
    // cancelled. Each checks the dialog's result, the store's records and the local topic list, so
    // a side effect in the wrong place fails as well.
    void createOrCancel()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QFETCH(bool, documentOpen);
        QFETCH(bool, cancel);
        QFETCH(bool, accepted);
        if (!refusal.isEmpty())
            m_store->refused.insert(name, refusal);
        m_keeper->current = documentOpen ? m_local : nullptr;
        // Taken before the dialog opens, so the later checks show only what the dialog changed.
        const QList<QUuid> topicsBefore = m_local->getWordlists(WWordlistInfo::Topic);

        WQuietCreateWordlist dialog;
        // The click reaches makeNewWordlist() through this connection. A request sent twice would
        // show as a second entry in `asked`.
        connect(dialog.createButton(), &QPushButton::clicked, &dialog, &WCreateWordlist::makeNewWordlist);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QTest::keyClicks(dialog.nameEdit(), name);
        // Makes sure the simulated keys arrived unchanged before the store's record is compared
        // with the name.
        QCOMPARE(dialog.nameEdit()->text(), name);
        if (cancel) {
            // The dialog's own Cancel button, as the user clicks it.
            auto* cancelButton = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
            // The pointer is tested first; on failure the macro returns, so the lines below never
            // use a null button.
            QVERIFY2(cancelButton && cancelButton->isVisible(), "the dialog offers Cancel");
            QCOMPARE(cancelButton->text(), QStringLiteral("Cancel"));
            QTest::mouseClick(cancelButton, Qt::LeftButton);
        } else
            QTest::mouseClick(dialog.createButton(), Qt::LeftButton);

        if (accepted) {
            // The answer comes from another thread, so this runs the event loop until the dialog
            // has finished or the wait times out.
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QMutexLocker locker(&m_store->lock);
            QCOMPARE(m_store->asked, QStringList{name});
            QCOMPARE(m_store->created.size(), 1);
            QCOMPARE(m_store->enumerations, 1);
            // With no topics before and a new id X, the expected list is [X] when a document is
            // open and stays empty otherwise.
            const QList<QUuid> expected =
                documentOpen ? topicsBefore + QList<QUuid>{m_store->created.first()} : topicsBefore;
            QCOMPARE(m_local->getWordlists(WWordlistInfo::Topic), expected);
            QVERIFY(dialog.failures.isEmpty());
        } else if (!refusal.isEmpty()) {
            QTRY_COMPARE(dialog.failures.size(), 1);
            QCOMPARE(dialog.failures.first(), QStringLiteral("Create failed: ") + refusal);
            // Each request's client goes once it is answered: with none
            // left, no late acceptance or second report can come.
            QTRY_VERIFY_WITH_TIMEOUT(dialog.findChildren<WWordlistStoreClient*>().isEmpty(), 30000);
            // Delivers whatever is still queued, so that a second report or a late close would
            // show in the counts below.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(dialog.failures.size(), 1);
            QCOMPARE(finished.count(), 0);
            QVERIFY(dialog.isVisible());
            // The typed name has to survive a refusal, so that the user can mend it.
            QCOMPARE(dialog.nameEdit()->text(), name);
            QCOMPARE(m_local->getWordlists(WWordlistInfo::Topic), topicsBefore);
            QMutexLocker locker(&m_store->lock);
            QCOMPARE(m_store->asked, QStringList{name});
            QVERIFY(m_store->created.isEmpty());
            QCOMPARE(m_store->enumerations, 0);
        } else {
            // No waiting here: Cancel must finish the dialog within the click itself.
            QCOMPARE(finished.count(), 1);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // Nothing was asked, so nothing can answer later.
            QVERIFY(dialog.findChildren<WWordlistStoreClient*>().isEmpty());
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QCOMPARE(finished.count(), 1);
            QCOMPARE(m_local->getWordlists(WWordlistInfo::Topic), topicsBefore);
            QMutexLocker locker(&m_store->lock);
            QVERIFY(m_store->asked.isEmpty());
        }
    }

    // The window is wide enough for its whole title beside the title bar's
    // buttons (the window manager cut it to "New to...wordlist").
    void titleIsNotCut()
    {
        WQuietCreateWordlist dialog;
        dialog.show();
        // The width is read only once the window is on screen and has been given its size.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QFont bold = dialog.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("New topic wordlist"));
        // Six line heights are allowed for the buttons beside the title. With a line height of 16
        // px and a title of 140 px, the dialog must be at least 140 + 96 = 236 px wide.
        QVERIFY2(dialog.width() >= metrics.horizontalAdvance(dialog.windowTitle()) + 6 * metrics.height(),
                 qPrintable(QStringLiteral("%1 px for a title of %2 px")
                                .arg(dialog.width())
                                .arg(metrics.horizontalAdvance(dialog.windowTitle()))));
    }

    void retryAfterARefusalCreatesOnce()
    {
        // The user mends the name after the store's refusal and tries again.
        m_store->refused.insert(QStringLiteral("Pets"), QStringLiteral("exists"));
        m_keeper->current = m_local;
        WQuietCreateWordlist dialog;
        connect(dialog.createButton(), &QPushButton::clicked, &dialog, &WCreateWordlist::makeNewWordlist);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.show();
        QTest::keyClicks(dialog.nameEdit(), QStringLiteral("Pets"));
        QTest::mouseClick(dialog.createButton(), Qt::LeftButton);
        QTRY_COMPARE(dialog.failures.size(), 1);
        // Typed after the text that the refusal left in place, giving "Pets 2", which is not in
        // `refused`.
        QTest::keyClicks(dialog.nameEdit(), QStringLiteral(" 2"));
        QTest::mouseClick(dialog.createButton(), Qt::LeftButton);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.failures.size(), 1);
        QMutexLocker locker(&m_store->lock);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m_store->asked, (QStringList{QStringLiteral("Pets"), QStringLiteral("Pets 2")}));
        // Holds for the whole list because the new local store starts without topics; only the
        // second attempt may add one.
        QCOMPARE(m_local->getWordlists(WWordlistInfo::Topic), m_store->created);
    }
};

PARLANCE_TEST(tst_CreateWordlistDialog)
#include "tst_CreateWordlistDialog.moc"
