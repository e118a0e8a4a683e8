/*
 * Drives the dialog that moves a user's custom entries into shared wordlists, without showing it.
 * Adding or deleting changes only the dialog's rows at first; closing it writes to the two stores
 * and announces which entries moved where. Each test starts with cat, dog and owl in a new local
 * store, while the global store records what it accepts and can be told to refuse a wordlist. The
 * dialog's list has to be populated before a test can select an entry in it.
 */
#include "WTestRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "WDummyWordlistStore.h"
#include "WLocalWordlistStore.h"
#include "WSaveWordListChangesDialog.h"
#include "WWordlistChangesCommitter.h"

namespace {

// Takes the place of the shared store: refuses the wordlists a test names and remembers the words
// put into the others, in order.
class WRefusingWordlistStore : public WDummyWordlistStore
{
public:
    QSet<QUuid> refused;
    QList<QPair<QUuid, QString>> inserted; // wordlist, word
    bool insertWordlistEntry(const WSymboliserCredentials&, const QUuid& wordlist, const WWordlistEntry& entry,
                             QString& error) override
    {
        // Checked before anything is recorded, so inserted holds only the words that were
        // accepted.
        if (refused.contains(wordlist)) {
            error = QStringLiteral("read-only");
            return false;
        }
        inserted << qMakePair(wordlist, entry.word());
        return true;
    }
};

// The dialog with the environment's used entries given, and its warnings
// recorded instead of shown.
class WQuietSaveDialog : public WSaveWordListChangesDialog
{
public:
    using WSaveWordListChangesDialog::WSaveWordListChangesDialog;
    using WSaveWordListChangesDialog::populateWordlistChangesList;
    // What usedEntries returns; the tests fill it before they populate the list.
    QSet<QUuid> used;
    QStringList warnings;
    // Lists a wordlist as its information would arrive.
    void listWordlist(const QUuid& id, const QString& name)
    {
        const WWordlistInfo info(WWordlistInfo::Topic, id, name, 0, QDateTime());
        receiveWordlistData(info, 0, true, QString());
    }

protected:
    QSet<QUuid> usedEntries() const override { return used; }
    // Title and text are joined into one string, so the tests look for a part of it with contains.
    void warn(const QString& title, const QString& text) override { warnings << title + QLatin1String(": ") + text; }
    bool hasAllUserAccess() const override { return true; }
};

// Each entry gets its own new id, by which the tests name it as used or follow its move.
WWordlistEntry saveDialogEntry(const QString& word)
{
    WWordlistEntry e;
    e.setUuid(QUuid::createUuid());
    e.setWord(word);
    return e;
}

QStringList saveDialogRows(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList saveDialogCustomWords(const WLocalWordlistStore& store)
{
    QStringList out;
    for (const WWordlistEntry& e : store.customWordlist())
        out << e.word();
    return out;
}

// Sets the state of each row, so an earlier selection is dropped as well; a text that matches no
// row leaves nothing selected.
void saveDialogSelect(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(list->item(i)->text() == text);
}

} // namespace

class tst_SaveWordlistChangesDialog : public QObject
{
    Q_OBJECT
    WLocalWordlistStore* m_local = nullptr;
    // Lives as long as the test object and is shared by the tests, so init empties both of its
    // lists.
    WRefusingWordlistStore m_global;
    WWordlistEntry m_cat, m_dog, m_owl;
    const QUuid m_pets = QUuid::createUuid();
    const QUuid m_zoo = QUuid::createUuid();

private slots:
    void init()
    {
        // A new store for each test, since several of them remove entries from it by closing the
        // dialog.
        m_local = new WLocalWordlistStore;
        m_cat = saveDialogEntry("cat");
        m_dog = saveDialogEntry("dog");
        m_owl = saveDialogEntry("owl");
        m_local->addCustomWordlistEntry(m_cat);
        m_local->addCustomWordlistEntry(m_dog);
        m_local->addCustomWordlistEntry(m_owl);
        m_global.refused.clear();
        m_global.inserted.clear();
    }
    // The dialogs that use the store are local to the test functions, so they are gone by now.
    void cleanup() { delete m_local; }

    void filterShowsEntriesByUse_data()
    {
        // The number is the index in the filter's combo box. With dog as the only used entry, 1
        // lists dog and 2 lists the other two.
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("all") << 0 << QStringList{"cat", "dog", "owl"};
        QTest::newRow("in use") << 1 << QStringList{"dog"};
        QTest::newRow("not in use") << 2 << QStringList{"cat", "owl"};
    }
    void filterShowsEntriesByUse()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        WQuietSaveDialog dialog(nullptr, m_local, &m_global);
        dialog.used = {m_dog.uuid()};
        dialog.entriesFilterComboBox()->setCurrentIndex(filter);
        dialog.populateWordlistChangesList();
        QCOMPARE(saveDialogRows(dialog.entriesList()), listed);
    }

    void addingNeedsAWordlistAndHidesTheEntry()
    {
        WQuietSaveDialog dialog(nullptr, m_local, &m_global);
        dialog.populateWordlistChangesList();
        saveDialogSelect(dialog.entriesList(), "cat");
        // An entry is selected but no wordlist is, and both add buttons wait for one.
        QVERIFY(!dialog.addButton()->isEnabled());
        QVERIFY(!dialog.addAllButton()->isEnabled());
        dialog.listWordlist(m_pets, QStringLiteral("/lists/Pets.tykf"));
        dialog.wordlistWidget()->item(0)->setSelected(true);
        // The wordlist was listed with its full path; the edit shows only the file name.
        QCOMPARE(dialog.currentWordListEdit()->text(), QStringLiteral("Pets.tykf"));
        QVERIFY(dialog.addButton()->isEnabled());
        dialog.addButton()->click();
        QCOMPARE(saveDialogRows(dialog.entriesList()), QStringList({"dog", "owl"}));
        // Added entries never come back, whatever the filter.
        dialog.entriesFilterComboBox()->setCurrentIndex(2);
        QCOMPARE(saveDialogRows(dialog.entriesList()), QStringList({"dog", "owl"}));
        dialog.addAllButton()->click();
        QVERIFY(saveDialogRows(dialog.entriesList()).isEmpty());
        // Pets is still a possible target, but there is no entry left to add.
        QVERIFY(!dialog.addAllButton()->isEnabled());
    }

    void deletingAnEntryInUseIsRefused()
    {
        WQuietSaveDialog dialog(nullptr, m_local, &m_global);
        dialog.used = {m_dog.uuid()};
        dialog.populateWordlistChangesList();
        saveDialogSelect(dialog.entriesList(), "dog");
        // Selecting the entry already explains the refusal; pressing delete then gives the warning
        // as well and leaves the rows as they were.
        QCOMPARE(dialog.entryStatusLabel()->text(), QStringLiteral("The selected entry is in use and cannot be deleted."));
        dialog.deleteEntryBtn()->click();
        QCOMPARE(dialog.warnings.size(), 1);
        QVERIFY(dialog.warnings.first().contains(QStringLiteral("currently in use in the document.")));
        QCOMPARE(saveDialogRows(dialog.entriesList()), QStringList({"cat", "dog", "owl"}));

        saveDialogSelect(dialog.entriesList(), "owl");
        QVERIFY(dialog.entryStatusLabel()->text().isEmpty());
        dialog.deleteEntryBtn()->click();
        QCOMPARE(saveDialogRows(dialog.entriesList()), QStringList({"cat", "dog"}));
        // Only in the dialog until it closes: rebuilding the list shows it.
        dialog.populateWordlistChangesList();
        QCOMPARE(saveDialogRows(dialog.entriesList()), QStringList({"cat", "dog", "owl"}));
        QCOMPARE(saveDialogCustomWords(*m_local), QStringList({"cat", "dog", "owl"}));
        // Rebuilding the list brought owl's row back but did not cancel its deletion, which
        // reaches the local store here.
        dialog.accept();
        QCOMPARE(saveDialogCustomWords(*m_local), QStringList({"cat", "dog"}));
    }

    // Closing commits; the later of two targets wins; the words are
    // pointed at the wordlist that now holds their entry.
    void closingCommitsToTheLastTarget()
    {
        // Cat is sent to Pets and then to Zoo before the dialog closes, so a single insertion,
        // into Zoo, is expected.
        WQuietSaveDialog dialog(nullptr, m_local, &m_global);
        QSignalSpy moved(&dialog, &WSaveWordListChangesDialog::entriesMoved);
        dialog.populateWordlistChangesList();
        dialog.listWordlist(m_pets, QStringLiteral("Pets"));
        dialog.listWordlist(m_zoo, QStringLiteral("Zoo"));
        saveDialogSelect(dialog.wordlistWidget(), "Pets");
        saveDialogSelect(dialog.entriesList(), "cat");
        dialog.addButton()->click();
        // Added again to another wordlist (after the list was rebuilt).
        dialog.populateWordlistChangesList();
        saveDialogSelect(dialog.wordlistWidget(), "Zoo");
        // The list is emptied so that the row made by hand is the only one; cat is the first
        // custom entry, and its row carries 0.
        dialog.entriesList()->clear();
        auto* again = new QListWidgetItem(QStringLiteral("cat"), dialog.entriesList());
        again->setData(Qt::UserRole, 0);
        again->setSelected(true);
        dialog.addButton()->click();
        // Rejecting commits as accepting does, and the dialog's result is Accepted even so.
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<QPair<QUuid, QString>> expected{{m_zoo, QStringLiteral("cat")}};
        QCOMPARE(m_global.inserted, expected);
        QCOMPARE(saveDialogCustomWords(*m_local), QStringList({"dog", "owl"}));
        QCOMPARE(moved.size(), 1);
        using Moves = QHash<QUuid, QUuid>;
        // The signal carries a map from the entry's id to the id of the wordlist that now holds
        // it.
        QCOMPARE(moved.at(0).at(0).value<Moves>().value(m_cat.uuid()), m_zoo);
    }

    // A wordlist that refuses: the dialog stays open, the refused entry
    // comes back to the list, the one inserted leaves the custom entries
    // and its words follow it.
    void partialFailureKeepsTheDialogOpen()
    {
        // Cat goes to Pets, which accepts it, and dog to Zoo, which does not, so one commit both
        // succeeds and fails.
        m_global.refused << m_zoo;
        WQuietSaveDialog dialog(nullptr, m_local, &m_global);
        QSignalSpy moved(&dialog, &WSaveWordListChangesDialog::entriesMoved);
        dialog.populateWordlistChangesList();
        dialog.listWordlist(m_pets, QStringLiteral("Pets"));
        dialog.listWordlist(m_zoo, QStringLiteral("Zoo"));
        saveDialogSelect(dialog.wordlistWidget(), "Pets");
        saveDialogSelect(dialog.entriesList(), "cat");
        dialog.addButton()->click();
        saveDialogSelect(dialog.wordlistWidget(), "Zoo");
        saveDialogSelect(dialog.entriesList(), "dog");
        dialog.addButton()->click();
        dialog.accept();
        // A dialog that has not finished still has its starting result of 0; a completed accept
        // would have made it 1.
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(dialog.warnings.size(), 1);
        QVERIFY(dialog.warnings.first().contains(QStringLiteral("could not be committed")));
        QCOMPARE(saveDialogCustomWords(*m_local), QStringList({"dog", "owl"}));
        // Dog was hidden when it was added and is listed again after the refusal; owl was never
        // added, and cat has moved.
        QCOMPARE(saveDialogRows(dialog.entriesList()), QStringList({"dog", "owl"}));
        QCOMPARE(moved.size(), 1);
        // The refused entry does not stay pending after the failed commit.
        QVERIFY(dialog.committer()->pendingEntries().isEmpty());
    }

    // Works on the committer directly: beginCreate says whether a request may start, and
    // createFinished reports its end.
    void newWordlistAskedOnceWhileRunning()
    {
        WQuietSaveDialog dialog(nullptr, m_local, &m_global);
        dialog.newWordlistName()->setText(QStringLiteral("Birds"));
        QVERIFY(dialog.committer()->beginCreate(QStringLiteral("Birds")));
        // A request is running: a click asks for nothing more.
        QVERIFY(!dialog.committer()->beginCreate(QStringLiteral("birds")));
        // The request is over, yet the same name is still turned down afterwards, so finishing
        // does not free it for a second wordlist.
        dialog.committer()->createFinished(true);
        QVERIFY(!dialog.committer()->beginCreate(QStringLiteral("Birds")));
    }
};

PARLANCE_TEST(tst_SaveWordlistChangesDialog)
#include "tst_SaveWordlistChangesDialog.moc"
