#include "WTestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "WCreateWordlist.h"
#include "WDiskBasedWordlistStore.h"
#include "WInternalWordlistStore.h"
#include "WListKeeper.h"
#include "WLocalWordlistStore.h"
#include "WSaveWordListChangesDialog.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WWordlistChooserDialog.h"
#include "WWordlistEntry.h"
#include "WWordlistInfoList.h"

// The word processor's wordlist dialogs against the store a program really
// has (the internal store over the wordlist folders, as the bridge serves it
// and as a program uses it while alone): what they make is on disk, and
// another program's store over the same folders sees it.
namespace {

// The wordlist keeper of a program whose current document uses `current`.
class WOnDiskKeeper : public WListKeeper
{
public:
    WLocalWordlistStore* current = nullptr;
    WOnDiskKeeper() : WListKeeper(nullptr) {}
    WLocalWordlistStore* currentWordlistStore() const override { return current; }
};

class WOnDiskCreateWordlist : public WCreateWordlist
{
public:
    QStringList failures;

protected:
    void reportFailure(const QString& title, const QString& text) override
    {
        failures << title + QLatin1String(": ") + text;
    }
};

class WOnDiskSaveDialog : public WSaveWordListChangesDialog
{
public:
    using WSaveWordListChangesDialog::WSaveWordListChangesDialog;
    QStringList warnings;

protected:
    QSet<QUuid> usedEntries() const override { return {}; }
    void warn(const QString& title, const QString& text) override { warnings << title + QLatin1String(": ") + text; }
    // A user who may change the topic wordlists every user shares.
    bool hasAllUserAccess() const override { return true; }
};

QStringList rowsOf(const QListWidget* list)
{
    QStringList out;
    for (int r = 0; r < list->count(); ++r)
        out << list->item(r)->text() + (list->item(r)->checkState() == Qt::Checked ? "*" : "");
    return out;
}

WSymboliserCredentials own()
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    return credentials;
}

} // namespace

class tst_WordlistDialogsOnDisk : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_folders;
    WInternalWordlistStore* m_store = nullptr;
    WOnDiskKeeper* m_keeper = nullptr;
    WLocalWordlistStore* m_local = nullptr;

    // A store over the test's wordlist folders, as each program has one.
    WInternalWordlistStore* makeStore() const
    {
        auto* store = new WInternalWordlistStore(0);
        for (WWordlistInfo::Context context : {WWordlistInfo::Lexical, WWordlistInfo::Topic, WWordlistInfo::User,
                                               WWordlistInfo::ThirdParty, WWordlistInfo::Evanescent,
                                               WWordlistInfo::Temp})
            store->diskStore()->setDirectoryForContext(context,
                                                       m_folders->filePath(QString::number(int(context))) + "/");
        store->initialize();
        return store;
    }
    QString topicFolder() const { return m_folders->filePath(QString::number(int(WWordlistInfo::Topic))); }

    // What a second program's store lists of the topic wordlists, by name.
    QStringList topicNamesSeenElsewhere() const
    {
        std::unique_ptr<WInternalWordlistStore> other(makeStore());
        WWordlistInfoList lists;
        QString error;
        if (!other->enumerateWordlists(own(), lists, error))
            return {QStringLiteral("failed: ") + error};
        QStringList names;
        for (const WWordlistInfo& info : lists)
            if (info.context() == WWordlistInfo::Topic)
                names << info.name();
        names.sort();
        return names;
    }

    // Creates a topic wordlist through the dialog, as the user does.
    void createThroughTheDialog(WOnDiskCreateWordlist& dialog, const QString& name)
    {
        connect(dialog.createButton(), &QPushButton::clicked, &dialog, &WCreateWordlist::makeNewWordlist);
        dialog.show();
        QTest::keyClicks(dialog.nameEdit(), name);
        QTest::mouseClick(dialog.createButton(), Qt::LeftButton);
    }

private slots:
    void init()
    {
        m_folders = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folders->isValid());
        m_store = makeStore();
        WServiceRegistry::provide<WAbstractWordlistStore>(m_store);
        m_keeper = new WOnDiskKeeper;
        m_local = new WLocalWordlistStore;
        m_keeper->current = m_local;
    }
    void cleanup()
    {
        delete m_keeper;
        delete m_local;
        WServiceRegistry::withdraw<WAbstractWordlistStore>(m_store);
        // Finished workers are collected before the store goes.
        QTest::qWait(50);
        delete m_store;
        m_folders.reset();
    }

    // "New topic wordlist": the wordlist is a file in the topic folder, the
    // document's choice holds it, the chooser lists it ticked, and another
    // program sees it. A name the store refuses is reported and makes no
    // file anywhere.
    void newTopicWordlist_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");    // below the topic folder; empty: refused
        QTest::addColumn<QString>("listed");  // the chooser's row
        QTest::newRow("plain") << "Animals" << "Animals.tykf" << "animals*";
        QTest::newRow("in a sub-folder") << "School/Food" << "School/Food.tykf" << "food*";
        QTest::newRow("leaves its folder") << "../Escaped" << "" << "";
        QTest::newRow("absolute") << "/tmp/Escaped" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void newTopicWordlist()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, listed);
        WOnDiskCreateWordlist dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        createThroughTheDialog(dialog, name);
        if (file.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(dialog.failures.size(), 1, 30000);
            QVERIFY2(dialog.failures.first().startsWith(QLatin1String("Create failed: ")),
                     qPrintable(dialog.failures.first()));
            QVERIFY(dialog.isVisible());
            QCOMPARE(finished.count(), 0);
            QVERIFY(m_local->getWordlists(WWordlistInfo::Topic).isEmpty());
            QCOMPARE(topicNamesSeenElsewhere(), QStringList());
            // Nothing was written beside or above the folders.
            QVERIFY(!QFileInfo::exists(m_folders->filePath(QStringLiteral("Escaped.tykf"))));
            QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/Escaped.tykf")));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.failures.isEmpty());
        QVERIFY2(QFileInfo::exists(topicFolder() + "/" + file), qPrintable(file));
        const QList<QUuid> chosen = m_local->getWordlists(WWordlistInfo::Topic);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(topicNamesSeenElsewhere(), QStringList{name});

        WWordlistChooserDialog chooser(nullptr, m_local);
        chooser.show();
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(chooser.topicList()), QStringList{listed}, 30000);

        // The same name again is refused: the file is there.
        WOnDiskCreateWordlist again;
        createThroughTheDialog(again, name);
        QTRY_COMPARE_WITH_TIMEOUT(again.failures.size(), 1, 30000);
        QCOMPARE(m_local->getWordlists(WWordlistInfo::Topic), chosen);
    }

    // A topic wordlist made by another program is in this one's chooser.
    void theChooserListsWhatAnotherProgramMade()
    {
        std::unique_ptr<WInternalWordlistStore> other(makeStore());
        QUuid made;
        QString error;
        QVERIFY2(other->createWordlist(own(), QStringLiteral("Weather"), WWordlistInfo::Topic, {}, made, error),
                 qPrintable(error));
        WWordlistChooserDialog chooser(nullptr, m_local);
        chooser.show();
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(chooser.topicList()), QStringList{"weather"}, 30000);
        // Ticked and confirmed, it is the document's choice.
        QMetaObject::invokeMethod(&chooser, "slotItemClicked", Q_ARG(QListWidgetItem*, chooser.topicList()->item(0)));
        chooser.accept();
        QCOMPARE(m_local->getWordlists(WWordlistInfo::Topic), QList<QUuid>{made});
    }

    // "Save wordlist changes": a custom entry added to a topic wordlist is
    // in its file (another program reads it there) and leaves the
    // document's custom entries; one added to a wordlist made in the dialog
    // itself lands there too.
    void savedChangesReachTheFile_data()
    {
        QTest::addColumn<bool>("madeInTheDialog");
        QTest::newRow("existing wordlist") << false;
        QTest::newRow("wordlist made in the dialog") << true;
    }
    void savedChangesReachTheFile()
    {
        QFETCH(bool, madeInTheDialog);
        QUuid target;
        if (!madeInTheDialog) {
            QString error;
            QVERIFY2(m_store->createWordlist(own(), QStringLiteral("Pets"), WWordlistInfo::Topic, {}, target, error),
                     qPrintable(error));
            m_local->setWordlists(WWordlistInfo::Topic, {target});
        }
        WWordlistEntry cat;
        cat.setUuid(QUuid::createUuid());
        cat.setWord(QStringLiteral("cat"));
        WWordlistEntry dog;
        dog.setUuid(QUuid::createUuid());
        dog.setWord(QStringLiteral("dog"));
        m_local->addCustomWordlistEntry(cat);
        m_local->addCustomWordlistEntry(dog);

        QHash<QUuid, QUuid> moved;
        {
            WOnDiskSaveDialog dialog(nullptr, m_local, m_store);
            connect(&dialog, &WSaveWordListChangesDialog::entriesMoved, this,
                    [&](const QHash<QUuid, QUuid>& moves) { moved = moves; });
            dialog.show();
            if (madeInTheDialog) {
                QTest::keyClicks(dialog.newWordlistName(), QStringLiteral("Pets"));
                auto* make = dialog.findChild<QPushButton*>(QStringLiteral("makeNewWordlist"));
                QVERIFY2(make, "the dialog offers to make a new wordlist");
                QTest::mouseClick(make, Qt::LeftButton);
                QTRY_COMPARE_WITH_TIMEOUT(m_local->getWordlists(WWordlistInfo::Topic).size(), 1, 30000);
                // The dialog lists the wordlists again once the store has
                // enumerated them.
                target = m_local->getWordlists(WWordlistInfo::Topic).first();
            }
            QTRY_COMPARE_WITH_TIMEOUT(rowsOf(dialog.wordlistWidget()), QStringList{"Pets"}, 30000);
            dialog.wordlistWidget()->item(0)->setSelected(true);
            QTRY_COMPARE(dialog.entriesList()->count(), 2);
            for (int i = 0; i < dialog.entriesList()->count(); ++i)
                dialog.entriesList()->item(i)->setSelected(dialog.entriesList()->item(i)->text() == "cat");
            QVERIFY(dialog.addButton()->isEnabled());
            QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
            dialog.accept();
            QVERIFY2(dialog.warnings.isEmpty(), qPrintable(dialog.warnings.join('\n')));
        }
        QCOMPARE(moved.value(cat.uuid()), target);
        QCOMPARE(m_local->customWordlist().size(), 1);
        QCOMPARE(m_local->customWordlist().first().word(), QStringLiteral("dog"));

        // Another program's store reads the entry from the file.
        std::unique_ptr<WInternalWordlistStore> other(makeStore());
        WWordlistInfoList lists;
        QString error;
        QVERIFY2(other->enumerateWordlists(own(), lists, error), qPrintable(error));
        QList<WWordlistEntry> entries;
        QVERIFY2(other->getWordlistEntries(own(), target, QStringLiteral("cat"), true, entries, error),
                 qPrintable(error));
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().uuid(), cat.uuid());
        entries.clear();
        QVERIFY(other->getAllWordlistEntries(own(), target, true, entries, error));
        QCOMPARE(entries.size(), 1);
    }
};

PARLANCE_TEST(tst_WordlistDialogsOnDisk)
#include "tst_WordlistDialogsOnDisk.moc"
