#include "WTestRegistry.h"

#include "Hoardline.h"
#include "WAbstractWordlistStore.h"
#include "WControlBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlineUserEventManager.h"
#include "WLegacyFixture.h"
#include "WMOXLocaleDialog.h"
#include "WModalAnswer.h"
#include "WOpenResourceDialog.h"
#include "WPreviewPanel.h"
#include "WResourceData.h"
#include "WResourcePreviewer.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WWordlistInfoList.h"
#include "WWordlistPicker.h"
#include "WWordlistRequester.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace WLegacyFixture;

// The main window over the real wordlist store: a compiled wordlist opened
// through the open dialog and the picker, an entry changed through the
// previewer's qualifiers and Edit, saved and read back from the store; and
// the faults that must not come back: a failed save reported and kept as
// unsaved work, a name with ":" kept whole, Edit with several rows selected
// replacing only the edited entry, closing with unsaved work always asking,
// a damaged import and a refused save changing nothing, closing during a
// save finishing the save first.
class tst_ListKeeperWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Hoardline> m_window;
    QTemporaryDir m_dir;

    static WAbstractWordlistStore* store() { return WServiceRegistry::get<WAbstractWordlistStore>(); }
    static WSymboliserCredentials credentials()
    {
        WSymboliserCredentials c;
        c.setInternalConnection(true);
        return c;
    }
    static QUuid makeWordlist(const QString& name, const QList<WWordlistEntry>& entries)
    {
        QUuid id;
        QString error;
        store()->createWordlist(credentials(), name, WWordlistInfo::Topic, entries, id, error);
        return id;
    }
    static QList<WWordlistEntry> storedEntries(const QUuid& id)
    {
        QList<WWordlistEntry> entries;
        QString error;
        store()->getAllWordlistEntries(credentials(), id, false, entries, error);
        return entries;
    }
    WControlBrowser* control() const { return m_window->wordlistControl(); }

    // Opens the topic wordlist of that name as a user does: File > Open,
    // the .TYKF topic choice, then the name in the picker.
    void openThroughTheDialogs(const QString& name)
    {
        WModalAnswer<WWordlistPicker> picker([name](WWordlistPicker& p) {
            const QList<QListWidgetItem*> items = p.list()->findItems(name, Qt::MatchExactly);
            if (!items.isEmpty())
                p.list()->setCurrentItem(items.first());
            p.accept();
        });
        const bool asked = runAnswering<WOpenResourceDialog>([this] { control()->openWordlist(); },
                                                             [](WOpenResourceDialog& d) { d.accept(); });
        QVERIFY(asked);
        QTRY_VERIFY_WITH_TIMEOUT(picker.seen(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(control()->fileName(), name + QStringLiteral(".tykf"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(control()->resourceData()->count() > 0 && !control()->isModified(), 30000);
    }

    // Answers the next message box with the button of that text; the text
    // the box showed goes to shown.
    static std::function<void(QMessageBox&)> press(const QString& button, QString* shown = nullptr)
    {
        return [button, shown](QMessageBox& box) {
            if (shown)
                *shown = box.text();
            for (QAbstractButton* b : box.buttons())
                if (b->text().remove(QLatin1Char('&')) == button) {
                    b->click();
                    return;
                }
            box.reject();
        };
    }

private slots:
    void init()
    {
        m_window = std::make_unique<Hoardline>();
        m_window->show();
    }

    void cleanup()
    {
        control()->setModified(false);
        m_window.reset();
    }

    // The requester finds a wordlist by name and context from its last
    // enumeration: a name held in two contexts gives each its own, an
    // unknown name or context nothing, and nothing is found while an
    // enumeration is under way. Each enumeration answers with its own number.
    void requesterFindsByNameAndContext()
    {
        QString error;
        QUuid topic, symbolSet;
        const QList<WWordlistEntry> one{entry("hen", "", 0, {mainOnly("$(PelRes)/graphics/pictures/hen.svg")})};
        QVERIFY(store()->createWordlist(credentials(), QStringLiteral("Poultry"), WWordlistInfo::Topic, one, topic, error));
        QVERIFY(store()->createWordlist(credentials(), QStringLiteral("Poultry"), WWordlistInfo::ThirdParty, one,
                                        symbolSet, error));
        QVERIFY(topic != symbolSet);

        WWordlistRequester requester;
        QSignalSpy done(&requester, &WWordlistRequester::wordlistEnumerateRequestComplete);
        requester.requestWordlists(7);
        requester.requestWordlists(8);
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Poultry"), WWordlistInfo::Topic), QUuid());
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 30000);
        QCOMPARE((QList<int>{done.at(0).at(0).toInt(), done.at(1).at(0).toInt()}), (QList<int>{7, 8}));
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Poultry"), WWordlistInfo::Topic), topic);
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Poultry"), WWordlistInfo::ThirdParty), symbolSet);
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Poultry"), WWordlistInfo::User), QUuid());
        QCOMPARE(requester.wordlistUuid(QStringLiteral("poultry"), WWordlistInfo::Topic), QUuid());
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Geese"), WWordlistInfo::Topic), QUuid());

        // Asked anew, it finds nothing until the answer is in.
        requester.requestWordlists(9);
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Poultry"), WWordlistInfo::Topic), QUuid());
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 3, 30000);
        QCOMPARE(done.at(2).at(0).toInt(), 9);
        QCOMPARE(requester.wordlistUuid(QStringLiteral("Poultry"), WWordlistInfo::Topic), topic);
        for (const QUuid& id : {topic, symbolSet})
            QVERIFY(store()->destroyWordlist(credentials(), id, error));
    }

    // The picker lists the wordlists by name and hands back the one chosen
    // (its own context, not that of another of the same name); accepting
    // with nothing chosen says so and stays open; Cancel hands back none.
    void pickerHandsBackTheChosenWordlist()
    {
        const QUuid zoo = QUuid::createUuid(), topic = QUuid::createUuid(), symbolSet = QUuid::createUuid();
        WWordlistInfoList list;
        list << WWordlistInfo(WWordlistInfo::Topic, zoo, QStringLiteral("Zoo"), 3, QDateTime())
             << WWordlistInfo(WWordlistInfo::ThirdParty, symbolSet, QStringLiteral("Animals"), 4, QDateTime())
             << WWordlistInfo(WWordlistInfo::Topic, topic, QStringLiteral("Animals"), 5, QDateTime());
        WWordlistPicker picker(m_window.get());
        picker.fillWordlists(list);
        QStringList shown;
        int topicRow = -1;
        for (int i = 0; i < picker.list()->count(); ++i) {
            shown << picker.list()->item(i)->text();
            if (picker.list()->item(i)->data(Qt::UserRole).toUuid() == topic)
                topicRow = i;
        }
        QCOMPARE(shown, (QStringList{"Animals", "Animals", "Zoo"}));

        // Nothing chosen: told, and the picker stays.
        picker.show();
        picker.list()->clearSelection();
        QString told;
        QVERIFY(runAnswering<QMessageBox>([&picker] { picker.accept(); }, press(QStringLiteral("OK"), &told)));
        QCOMPARE(told, QStringLiteral("You must select a wordlist."));
        QVERIFY(picker.isVisible());

        picker.list()->setCurrentRow(topicRow);
        picker.accept();
        QUuid id;
        QString name;
        WWordlistInfo::Context context = WWordlistInfo::Other;
        picker.selectedWordlist(id, name, context);
        QCOMPARE(id, topic);
        QCOMPARE(name, QStringLiteral("Animals"));
        QCOMPARE(context, WWordlistInfo::Topic);

        picker.reject();
        picker.selectedWordlist(id, name, context);
        QCOMPARE(id, QUuid());
        QCOMPARE(name, QString());
        QCOMPARE(int(context), 99);
    }

    // The open dialog: the wordlist types belong to the compiled format
    // only; the developers' .TYKID and Lexical choices show only when
    // offered and are hidden again when withdrawn.
    void openDialogOffersWhatTheFormatTakes()
    {
        WOpenResourceDialog dialog(m_window.get());
        const auto radio = [&dialog](const char* name) { return dialog.findChild<QRadioButton*>(QLatin1String(name)); };
        QCOMPARE(dialog.format(), WOpenResourceDialog::Tykf);
        QVERIFY(dialog.isTopic());
        radio("radioButtonTYK")->click();
        QCOMPARE(dialog.format(), WOpenResourceDialog::Tyk);
        QVERIFY(!radio("radioButtonTYKF")->isChecked());
        QVERIFY(!radio("radioButtonTopic")->isEnabled());
        QVERIFY(!dialog.isTopic());
        radio("radioButtonTYKF")->click();
        QVERIFY(radio("radioButtonTopic")->isEnabled());
        QVERIFY(dialog.isTopic());

        dialog.show();
        QVERIFY(radio("radioButtonTYKID")->isHidden());
        QVERIFY(!dialog.isLexicalWordlist());
        dialog.setTykidShown(true);
        dialog.setLexicalShown(true);
        dialog.setTykidShown(true);
        QVERIFY(!radio("radioButtonTYKID")->isHidden());
        radio("radioButtonLexical")->click();
        QVERIFY(dialog.isLexicalWordlist());
        QCOMPARE(dialog.format(), WOpenResourceDialog::Tykf);
        QVERIFY(!dialog.isTopic() && !dialog.isSymbolSet() && !dialog.isUser());
        dialog.setTykidShown(false);
        dialog.setLexicalShown(false);
        QVERIFY(radio("radioButtonTYKID")->isHidden());
        QVERIFY(!dialog.isLexicalWordlist());
        dialog.reject();
    }

    void openEditSaveAndReadBack()
    {
        const QUuid id = makeWordlist(QStringLiteral("Animals"),
                                      {entry("dog", "d1", 0, {mainOnly("$(PelRes)/graphics/dog.svg")}),
                                       entry("cat", "c1", 0, {mainOnly("$(PelRes)/graphics/cat.svg")})});
        openThroughTheDialogs(QStringLiteral("Animals"));
        QCOMPARE(control()->resourceData()->keys(), (QStringList{"cat", "dog"}));
        QCOMPARE(control()->wordlistId(), id);

        control()->selectKey(QStringLiteral("dog"));
        WResourcePreviewer* previewer = m_window->previewer();
        QCOMPARE(previewer->entry().word(), QStringLiteral("dog"));
        previewer->findChild<QCheckBox*>(QStringLiteral("checkBoxPlural"))->click();
        QVERIFY(control()->isEditModified());
        control()->edit();
        QVERIFY(control()->isModified());
        QCOMPARE(partsOf(control()->resourceData()->entry("dog").second).at(5),
                 QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf"));

        QVERIFY(runAnswering<QMessageBox>([this] { control()->saveWordlist(); }, press(QStringLiteral("Yes"))));
        QTRY_VERIFY_WITH_TIMEOUT(!control()->isModified(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isEnabled(), 30000);
        // The compiled wordlist keeps its pictures in the numbered form.
        const QList<WWordlistEntry> stored = storedEntries(id);
        QCOMPARE(stored.size(), 2);
        for (const WWordlistEntry& e : stored)
            if (e.word() == QLatin1String("dog"))
                QCOMPARE(partsOf(e).at(5), QStringLiteral("2\\qualifiers\\ppavix\\p\\plural.emf"));

        // Opened again, the entry shows its plural again.
        control()->newWordlist(false);
        openThroughTheDialogs(QStringLiteral("Animals"));
        control()->selectKey(QStringLiteral("dog"));
        QCOMPARE(partsOf(control()->resourceData()->entry("dog").second).at(5),
                 QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf"));
        QVERIFY(previewer->findChild<QCheckBox*>(QStringLiteral("checkBoxPlural"))->isChecked());
        QVERIFY(!previewer->findChild<QCheckBox*>(QStringLiteral("checkBoxPastTense"))->isChecked());
    }

    // One word's entries (priority, picture) in the order a list brings
    // them; the pictures under the word's keys afterwards. The preferred
    // entry takes the word itself, and an entry whose number is taken
    // already takes the next free one rather than replacing it.
    void everyEntryOfAWordIsKept_data()
    {
        QTest::addColumn<QList<int>>("priorities");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("in order") << QList<int>{0, 1} << QStringList{"a", "b"} << QStringList{"cat", "cat [1]"}
                                  << QStringList{"a", "b"};
        QTest::newRow("further entry first") << QList<int>{1, 0} << QStringList{"b", "a"}
                                             << QStringList{"cat", "cat [1]"} << QStringList{"a", "b"};
        QTest::newRow("one priority twice") << QList<int>{0, 0} << QStringList{"a", "b"}
                                            << QStringList{"cat", "cat [1]"} << QStringList{"a", "b"};
        QTest::newRow("three, mixed") << QList<int>{2, 0, 1} << QStringList{"c", "a", "b"}
                                      << QStringList{"cat", "cat [1]", "cat [2]"} << QStringList{"a", "b", "c"};
        QTest::newRow("a number twice after the first") << QList<int>{1, 0, 1} << QStringList{"b", "a", "c"}
                                                        << QStringList{"cat", "cat [1]", "cat [2]"}
                                                        << QStringList{"a", "b", "c"};
        QTest::newRow("a gap") << QList<int>{0, 2} << QStringList{"a", "c"} << QStringList{"cat", "cat [2]"}
                               << QStringList{"a", "c"};
    }

    void everyEntryOfAWordIsKept()
    {
        QFETCH(QList<int>, priorities);
        QFETCH(QStringList, pictures);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, kept);
        QList<WWordlistEntry> list;
        for (int i = 0; i < priorities.size(); ++i)
            list << entry("cat", "", priorities.at(i), {mainOnly(pictures.at(i) + QStringLiteral(".svg"))});
        const auto check = [&](const char* how) {
            WResourceData* data = control()->resourceData();
            QVERIFY2(data->keys() == keys, how);
            for (int i = 0; i < keys.size(); ++i) {
                const WWordlistEntry e = data->entry(keys.at(i)).second;
                QVERIFY2(partsOf(e).at(0) == kept.at(i) + QStringLiteral(".svg"), how);
                // The entry's priority is its key's number.
                QVERIFY2(e.priority() == WResourceDataKey(keys.at(i)).number, how);
            }
        };
        control()->populate(list);
        check("filled at once");
        bool done = false;
        control()->populateInSteps(list, [&done] { done = true; });
        QTRY_VERIFY(done);
        check("filled in steps");
    }

    void aFailedSaveIsReportedAndStaysUnsaved()
    {
        const QUuid id = makeWordlist(QStringLiteral("Gone"), {entry("sun", "", 0, {mainOnly("$(PelRes)/graphics/sun.svg")})});
        openThroughTheDialogs(QStringLiteral("Gone"));
        QString error;
        QVERIFY(store()->destroyWordlist(credentials(), id, error));
        control()->removeAllEntries();
        control()->setModified(true);
        QVERIFY(runAnswering<QMessageBox>([this] { control()->saveWordlist(); }, press(QStringLiteral("Yes"))));
        QString reported;
        WModalAnswer<QMessageBox> failure(press(QStringLiteral("OK"), &reported));
        QTRY_VERIFY_WITH_TIMEOUT(failure.seen(), 30000);
        QVERIFY(reported.contains(QLatin1String("could not be saved")));
        QVERIFY(control()->isModified());
        QTRY_VERIFY(m_window->isEnabled());
    }

    void aNameWithAColonIsKeptWhole()
    {
        makeWordlist(QStringLiteral("Farm: animals"), {entry("cow", "", 0, {mainOnly("")})});
        openThroughTheDialogs(QStringLiteral("Farm: animals"));
        QCOMPARE(control()->resourceData()->keys(), QStringList{"cow"});
    }

    void editWithSeveralRowsSelectedReplacesOnlyTheEditedEntry()
    {
        WResourceData* data = control()->resourceData();
        control()->populate({entry("ant", "", 0, {mainOnly("a.svg")}), entry("bee", "", 0, {mainOnly("b.svg")}),
                             entry("cow", "", 0, {mainOnly("c.svg")})});
        control()->selectKey(QStringLiteral("bee"));
        control()->listView()->selectAll();
        WResourcePreviewer* previewer = m_window->previewer();
        previewer->findChild<QCheckBox*>(QStringLiteral("checkBoxPastTense"))->click();
        control()->edit();
        QCOMPARE(data->keys(), (QStringList{"ant", "bee", "cow"}));
        QCOMPARE(partsOf(data->entry("bee").second).at(7), QStringLiteral("$(PelRes)/qualifiers/ppavix/p/past tense.emf"));
        QCOMPARE(partsOf(data->entry("ant").second).at(7), QString());
    }

    void closingWithUnsavedWorkAlwaysAsks()
    {
        control()->populate({entry("ant", "", 0, {mainOnly("")})});
        control()->setModified(true);
        // File > Exit closes the window the same way as its close button.
        QAction* exit = m_window->action(QStringLiteral("actionExit"));
        QVERIFY(runAnswering<QMessageBox>([exit] { exit->trigger(); }, press(QStringLiteral("No"))));
        QVERIFY(m_window->isVisible());
        QVERIFY(runAnswering<QMessageBox>([exit] { exit->trigger(); }, press(QStringLiteral("Yes"))));
        QVERIFY(!m_window->isVisible());
    }

    // Opens a one-entry wordlist, gives its entry the plural qualifier and
    // starts saving it; the window is closed while the save is under way.
    // The save goes on with the entries made ready off the window's thread,
    // so it is still under way when close() returns.
    void startSaveThenClose(const QString& name, QUuid& id)
    {
        id = makeWordlist(name, {entry("owl", "", 0, {mainOnly("$(PelRes)/graphics/owl.svg")})});
        openThroughTheDialogs(name);
        control()->selectKey(QStringLiteral("owl"));
        m_window->previewer()->findChild<QCheckBox*>(QStringLiteral("checkBoxPlural"))->click();
        control()->edit();
        QVERIFY(runAnswering<QMessageBox>([this] { control()->saveWordlist(); }, press(QStringLiteral("Yes"))));
        QVERIFY(WHoardlineManager::mgr()->controller()->isSaving());
        QVERIFY(m_window->saveProgress()->isVisible());
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
    }

    void closingDuringASaveFinishesTheSaveFirst()
    {
        WModalAnswer<QMessageBox> unsavedQuestion(press(QStringLiteral("No")));
        QUuid id;
        startSaveThenClose(QStringLiteral("Birds"), id);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), 30000);
        // Nothing was left to ask about: the work was saved before the
        // window closed.
        QVERIFY(!unsavedQuestion.seen());
        QVERIFY(!control()->isModified());
        const QList<WWordlistEntry> stored = storedEntries(id);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(partsOf(stored.first()).at(5), QStringLiteral("2\\qualifiers\\ppavix\\p\\plural.emf"));
    }

    void closingDuringASaveThatFailsStillAsks()
    {
        QUuid id;
        startSaveThenClose(QStringLiteral("Fish"), id);
        if (QTest::currentTestFailed())
            return;
        // The wordlist goes away before the store is reached.
        QString error;
        QVERIFY(store()->destroyWordlist(credentials(), id, error));
        // Two questions follow one another: the failure, then (the close
        // going on) the unsaved work. Each is answered as it comes up.
        QStringList shown;
        QTimer answering;
        connect(&answering, &QTimer::timeout, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown << box->text();
            press(shown.size() == 1 ? QStringLiteral("OK") : QStringLiteral("No"))(*box);
        });
        answering.start(10);
        QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 2, 30000);
        QVERIFY(shown.at(0).contains(QLatin1String("could not be saved")));
        QVERIFY(shown.at(1).contains(QLatin1String("not saved")));
        QVERIFY(m_window->isVisible());
        QVERIFY(control()->isModified());
        QTRY_VERIFY(!m_window->saveProgress()->isVisible());
    }

    // Save on a wordlist that came from an older file asks before writing
    // over it: No writes nothing; Yes writes the file again in its format
    // (the suffix in any letter case) and the pane then shows what it holds.
    void savingAnOlderFileAsksThenWritesItAgain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no") << "list.tyk" << "No";
        QTest::newRow("yes") << "list.tyk" << "Yes";
        QTest::newRow("yes, suffix in capitals") << "LIST.TYK" << "Yes";
    }
    void savingAnOlderFileAsksThenWritesItAgain()
    {
        QFETCH(QString, name);
        QFETCH(QString, answer);
        const QString file = m_dir.filePath(name);
        const QByteArray old = utf16(QStringLiteral("1\r\nold||0|||||||||||\r\n"));
        QVERIFY(writeAll(file, old));
        control()->populate({entry("ant", "", 0, {mainOnly("")}), entry("bee", "", 0, {mainOnly("")})});
        control()->setFileName(name);
        control()->setFolder(m_dir.path());
        control()->setModified(true);
        QString asked;
        QVERIFY(runAnswering<QMessageBox>([this] { control()->saveWordlist(); }, press(answer, &asked)));
        QCOMPARE(asked, QStringLiteral("Do you want to overwrite current file?"));
        if (answer == QLatin1String("No")) {
            QCOMPARE(readAll(file), old);
            QVERIFY(control()->isModified());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!control()->isModified(), 30000);
        // Nine picture places (the extra one last), then the two empty fields.
        const QString bars(12, QLatin1Char('|'));
        QCOMPARE(readAll(file), utf16(QStringLiteral("2\r\nant||0") + bars + QStringLiteral("\r\nbee||0") + bars + QStringLiteral("\r\n")));
        QCOMPARE(control()->resourceData()->keys(), (QStringList{"ant", "bee"}));
        QCOMPARE(control()->fileName(), name);
    }

    // An import's message comes once the reading is over: while it is up,
    // the window no longer says it is reading the file, whether the import
    // failed, brought nothing or brought the list in.
    void importMessagesComeOnceTheReadingIsOver_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("a damaged file") << utf16(QStringLiteral("5\r\nant|||\r\n"))
                                        << QStringList{"Import (*.tyk) failed"};
        QTest::newRow("an empty file") << QByteArray()
                                       << QStringList{"Import (*.tyk) successful but nothing is loaded",
                                                      "Import (*.tyk) successful"};
        QTest::newRow("a wordlist") << utf16(QStringLiteral("1\r\nant||0||||||||||||\r\n"))
                                    << QStringList{"Import (*.tyk) successful"};
    }
    void importMessagesComeOnceTheReadingIsOver()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, titles);
        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        const QString file = m_dir.filePath(QStringLiteral("import.tyk"));
        QVERIFY(writeAll(file, content));
        QStringList shown;
        QList<bool> reading;
        QPointer<QMessageBox> answered;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box == answered)
                return;
            answered = box;
            shown << box->windowTitle();
            reading << controller->isSaving();
            box->buttons().first()->click();
        });
        poll.start(10);
        controller->importTykFile(control(), file, true);
        QTRY_COMPARE_WITH_TIMEOUT(shown, titles, 30000);
        QCOMPARE(reading, QList<bool>(titles.size(), false));
        QTRY_VERIFY(!controller->isSaving());
        control()->setModified(false);
    }

    // A long import is taken in slices; closing the window meanwhile waits
    // until the whole list is in, and only then asks about the unsaved
    // list: the window never offers to save, or drops, half a list.
    void closingDuringALongImportWaitsForTheWholeList()
    {
        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        const int count = 40000;
        QString lines = QString::number(count) + QStringLiteral("\r\n");
        for (int i = 0; i < count; ++i)
            lines += QStringLiteral("w%1||0||||||||||||\r\n").arg(i);
        const QString file = m_dir.filePath(QStringLiteral("long.tyk"));
        QVERIFY(writeAll(file, utf16(lines)));
        int inWhenAsked = -1;
        WModalAnswer<QMessageBox> quitting([&](QMessageBox& box) {
            inWhenAsked = int(control()->resourceData()->count());
            press(QStringLiteral("No"))(box);
        });
        QVERIFY(controller->importTykFile(control(), file, false));
        QVERIFY2(control()->resourceData()->count() < count, "the list was taken in at once: no slices to close in");
        QVERIFY(controller->isSaving());
        m_window->close();
        QVERIFY(m_window->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isSaving(), 60000);
        QCOMPARE(int(control()->resourceData()->count()), count);
        if (quitting.seen())
            QCOMPARE(inWhenAsked, count);
        control()->setModified(false);
    }

    void damagedImportsAndRefusedSavesChangeNothing()
    {
        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        control()->populate({entry("ant", "", 0, {mainOnly("")}), entry("bee", "", 0, {mainOnly("")})});
        QVERIFY(writeAll(m_dir.filePath("bad.tyk"), utf16(QStringLiteral("5\r\nant|||\r\n"))));
        QVERIFY(writeAll(m_dir.filePath("bad.mox"), QByteArray("\xFF\xFE\x01\x00", 4)));
        QVERIFY(!controller->importTykFile(control(), m_dir.filePath("bad.tyk"), false));
        QVERIFY(!controller->importMoxFile(control(), m_dir.filePath("bad.mox"), false));
        QCOMPARE(control()->resourceData()->keys(), (QStringList{"ant", "bee"}));

        // A .mox save the format cannot hold: the old file stays whole, the
        // browser keeps its work and is not reloaded from it.
        const QByteArray old("\xFF\xFF\x00\x00\x00\x00", 6);
        QVERIFY(writeAll(m_dir.filePath("big.mox"), old));
        QList<WWordlistEntry> many;
        for (int i = 0; i < 65536; ++i)
            many << entry(QStringLiteral("w%1").arg(i), "", 0, {mainOnly("")});
        control()->populate(many);
        control()->setFileName(QStringLiteral("big.mox"));
        control()->setFolder(m_dir.path());
        control()->setModified(true);
        QString reported;
        WModalAnswer<WMOXLocaleDialog> locale([](WMOXLocaleDialog& d) { d.accept(); });
        WModalAnswer<QMessageBox> failure(press(QStringLiteral("OK"), &reported));
        QVERIFY(controller->hasLegacyFormat(control()));
        controller->saveLegacyWordlist(control()->resourceData(), control());
        QVERIFY(failure.seen());
        QVERIFY(reported.contains(QLatin1String("Unable to save")));
        QCOMPARE(readAll(m_dir.filePath("big.mox")), old);
        QCOMPARE(control()->resourceData()->count(), 65536);
        QVERIFY(control()->isModified());
    }
};

PARLANCE_TEST(tst_ListKeeperWindow)
#include "tst_ListKeeperWindow.moc"
