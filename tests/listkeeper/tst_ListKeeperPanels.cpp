#include "WTestRegistry.h"

#include "Hoardline.h"
#include "WControlBrowser.h"
#include "WDirectoryProvider.h"
#include "WExcludeFilterProxyModel.h"
#include "WCopierBrowser.h"
#include "WHoardlineManager.h"
#include "WHoardlinePreferences.h"
#include "WHoardlineSettingsManager.h"
#include "WHoardlineUserEventManager.h"
#include "WLegacyFixture.h"
#include "WModalAnswer.h"
#include "WPreferenceDialog.h"
#include "WResourceData.h"
#include "WResourceDataKey.h"
#include "WConsoleWindow.h"
#include "WResourceDataSearchResultBox.h"
#include "WSearchListView.h"
#include "WResourcePreviewer.h"
#include "WMOXLocaleDialog.h"
#include "WWordlistTypeDialog.h"
#include "WAbstractWordlistStore.h"
#include "WServiceRegistry.h"
#include "WSymboliserCredentials.h"
#include "WWordlistInfoList.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStringListModel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeView>
#include <QToolButton>
#include <memory>

using namespace WLegacyFixture;

// The main window's side panels, driven through their own controls: the
// preferences dialog (OK keeps the values for this run, "Save defaults"
// stores them, "Restore defaults" brings the stored ones back, Cancel
// changes nothing), the Removal Manager (only wordlist files listed, only
// the chosen ones moved to the trash, nothing while a wordlist is open), the
// copier (only copying offered; selected entries, then all, copied to the
// left without doubling what is there), the search window of a wordlist
// pane, the symbol preference dialog (the entries of one word
// put in the order the user prefers) and F9, the hot key between a list and
// its "Jump to" field.
class tst_ListKeeperPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<Hoardline> m_window;

    static WHoardlineSettingsManager* settingsManager() { return WHoardlineManager::mgr()->settingsManager(); }
    static QString stored(const char* name)
    {
        return parlancore::pcl->settings().readValue(WHoardlineSettings::key(name));
    }
    static QString cacheText(int level)
    {
        return QStringLiteral("Cache size is set to %1 kB.").arg(WHoardlineSettingsManager::cacheSizeK(level));
    }
    template <class T>
    static T* child(QObject* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found)
            qWarning("no %s", name);
        return found;
    }
    // Selects the rows of these texts in a list view (and only them).
    static void selectRows(QListView* view, const QStringList& texts)
    {
        view->selectionModel()->clearSelection();
        const auto* model = static_cast<QStringListModel*>(view->model());
        for (const QString& text : texts) {
            const int row = int(model->stringList().indexOf(text));
            QVERIFY2(row >= 0, qPrintable(text));
            view->selectionModel()->select(model->index(row), QItemSelectionModel::Select);
        }
    }
    QStringList removalListing() const
    {
        return static_cast<QStringListModel*>(m_window->removalList()->model())->stringList();
    }
    // The Removal Manager's own Delete (each symbol panel of the previewer
    // has a "buttonDelete" too: its "Remove tab").
    void clickDelete() { child<QPushButton>(m_window->outerTabs()->widget(1), "buttonDelete")->click(); }

private slots:
    void init()
    {
        m_window = std::make_unique<Hoardline>();
        m_window->show();
    }

    void cleanup()
    {
        // A store request a test function started (a saved wordlist is
        // opened again from the store) may answer after the function has
        // ended, under load: it is waited for here, any box it shows
        // answered, so that it does not open over the next function's
        // questions.
        if (WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller()) {
            const WModalAnswer<QMessageBox> late([](QMessageBox& box) { box.accept(); });
            if (controller->storeRequestsPending())
                qInfo("waiting for a store request %s left", QTest::currentTestFunction());
            QTRY_VERIFY_WITH_TIMEOUT(!controller->storeRequestsPending(), 30000);
        }
        m_window->wordlistControl()->setModified(false);
        m_window->copier()->setModified(false);
        m_window.reset();
        // The next window starts from the defaults of a fresh profile.
        settingsManager()->writeInitialDefaults(true, 1, true, true);
        settingsManager()->restoreDefaults();
    }

    void preferencesKeepStoreAndRestore()
    {
        WHoardlineSettings& settings = settingsManager()->settings();
        QVERIFY(settingsManager()->writeInitialDefaults(true, 1, true, false));
        QVERIFY(settingsManager()->restoreDefaults());

        // Cancel: nothing changes.
        {
            WHoardlinePreferences dialog(m_window.get());
            QVERIFY(child<QCheckBox>(&dialog, "checkBoxSentry")->isChecked());
            QVERIFY(!child<QCheckBox>(&dialog, "checkBoxMessageConsole")->isChecked());
            QCOMPARE(child<QSlider>(&dialog, "cacheSlider")->value(), 1);
            QCOMPARE(child<QLabel>(&dialog, "cacheInfoLabel")->text(), cacheText(1));
            child<QSlider>(&dialog, "cacheSlider")->setValue(3);
            QCOMPARE(child<QLabel>(&dialog, "cacheInfoLabel")->text(), cacheText(3));
            child<QCheckBox>(&dialog, "checkBoxSentry")->setChecked(false);
            dialog.reject();
        }
        QCOMPARE(settings.cacheLevel(), 1);
        QVERIFY(settings.promptAbandon());

        // OK: the values hold for this run, nothing is stored.
        {
            WHoardlinePreferences dialog(m_window.get());
            child<QSlider>(&dialog, "cacheSlider")->setValue(3);
            child<QCheckBox>(&dialog, "checkBoxSentry")->setChecked(false);
            child<QCheckBox>(&dialog, "checkBoxMessageConsole")->setChecked(true);
            dialog.accept();
        }
        QCOMPARE(settings.cacheLevel(), 3);
        QVERIFY(!settings.promptAbandon());
        QVERIFY(settings.showConsole());
        QCOMPARE(stored("cacheLevel"), QStringLiteral("1"));
        QCOMPARE(stored("promptAbandon"), QStringLiteral("1"));

        // "Save defaults" asks first; only Yes stores what the dialog shows.
        {
            WHoardlinePreferences dialog(m_window.get());
            QCOMPARE(child<QSlider>(&dialog, "cacheSlider")->value(), 3);
            child<QSlider>(&dialog, "cacheSlider")->setValue(2);
            QPushButton* save = child<QPushButton>(&dialog, "buttonSave");
            QVERIFY(runAnswering<QMessageBox>([save] { save->click(); }, pressButton(QMessageBox::No)));
            QCOMPARE(stored("cacheLevel"), QStringLiteral("1"));
            QVERIFY(runAnswering<QMessageBox>([save] { save->click(); }, pressButton(QMessageBox::Yes)));
            QCOMPARE(stored("cacheLevel"), QStringLiteral("2"));
            QCOMPARE(stored("promptAbandon"), QStringLiteral("0"));
            QCOMPARE(stored("showConsole"), QStringLiteral("1"));
            dialog.reject();
        }

        // "Restore defaults" puts the stored values back, in the dialog and
        // in the program, after asking.
        settings.setCacheLevel(0);
        settings.setPromptAbandon(true);
        {
            WHoardlinePreferences dialog(m_window.get());
            QCOMPARE(child<QSlider>(&dialog, "cacheSlider")->value(), 0);
            QPushButton* restore = child<QPushButton>(&dialog, "buttonRestore");
            QVERIFY(runAnswering<QMessageBox>([restore] { restore->click(); }, pressButton(QMessageBox::No)));
            QCOMPARE(child<QSlider>(&dialog, "cacheSlider")->value(), 0);
            QVERIFY(runAnswering<QMessageBox>([restore] { restore->click(); }, pressButton(QMessageBox::Yes)));
            QCOMPARE(child<QSlider>(&dialog, "cacheSlider")->value(), 2);
            QVERIFY(!child<QCheckBox>(&dialog, "checkBoxSentry")->isChecked());
            QCOMPARE(child<QLabel>(&dialog, "cacheInfoLabel")->text(), cacheText(2));
            dialog.reject();
        }
        QCOMPARE(settings.cacheLevel(), 2);
        QVERIFY(!settings.promptAbandon());
    }

    // The stored preferences are read as numbers: any number but 0 is on,
    // a cache level beyond 3 or a value that is no number makes the restore
    // fail there (the values read before it stay); a level beyond 3 is
    // refused when set too.
    void storedPreferencesAreReadAsNumbers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<int>("level");
        QTest::newRow("prompt 2 is on") << "promptAbandon" << "2" << true << true << 1;
        QTest::newRow("prompt 0 is off") << "promptAbandon" << "0" << true << false << 1;
        QTest::newRow("prompt not a number") << "promptAbandon" << "yes" << false << true << 1;
        QTest::newRow("cache level 3") << "cacheLevel" << "3" << true << true << 3;
        QTest::newRow("cache level 4 refused") << "cacheLevel" << "4" << false << true << 1;
        QTest::newRow("cache level empty") << "cacheLevel" << "" << false << true << 1;
    }
    void storedPreferencesAreReadAsNumbers()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        QFETCH(bool, restored);
        QFETCH(bool, prompt);
        QFETCH(int, level);
        WHoardlineSettings& settings = settingsManager()->settings();
        QVERIFY(settingsManager()->writeInitialDefaults(true, 1, true, true));
        QVERIFY(settingsManager()->restoreDefaults());
        QVERIFY(parlancore::pcl->settings().writeLocalValue(WHoardlineSettings::key(qPrintable(name)), stored));
        QCOMPARE(settingsManager()->restoreDefaults(), restored);
        QCOMPARE(settings.promptAbandon(), prompt);
        QCOMPARE(settings.cacheLevel(), level);
        settings.setCacheLevel(4);
        QCOMPARE(settings.cacheLevel(), level);
    }

    // The message console's own "Do not show" box, ticked and the console
    // closed, switches the console off: stored, and so shown in the
    // preferences; left unticked, closing changes nothing.
    void theConsoleCanBeSwitchedOffFromItself_data()
    {
        QTest::addColumn<bool>("tick");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }
    void theConsoleCanBeSwitchedOffFromItself()
    {
        QFETCH(bool, tick);
        WHoardlineSettings& settings = settingsManager()->settings();
        QVERIFY(settingsManager()->writeInitialDefaults(true, 1, true, true));
        QVERIFY(settingsManager()->restoreDefaults());
        QVERIFY(settings.showConsole());
        QPointer<WConsoleWindow> console = m_window->console();
        console->show();
        QCheckBox* dontShow = child<QCheckBox>(console, "checkBoxDontShow");
        QVERIFY(!dontShow->isChecked());
        dontShow->setChecked(tick);
        console->close();
        QTRY_VERIFY(!console);
        QCOMPARE(settings.showConsole(), !tick);
        QCOMPARE(stored("showConsole"), tick ? QStringLiteral("0") : QStringLiteral("1"));
        WHoardlinePreferences dialog(m_window.get());
        QCOMPARE(child<QCheckBox>(&dialog, "checkBoxMessageConsole")->isChecked(), !tick);
        dialog.reject();
    }

    // New starts an empty wordlist; with unsaved work it asks first (No
    // goes on without saving), and the window's own start of a new list
    // never asks.
    void newStartsAnEmptyWordlist_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<bool>("asked");
        QTest::newRow("unchanged") << false << true << false;
        QTest::newRow("changed, No") << true << true << true;
        QTest::newRow("changed, without asking") << true << false << false;
    }
    void newStartsAnEmptyWordlist()
    {
        QFETCH(bool, changed);
        QFETCH(bool, prompt);
        QFETCH(bool, asked);
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("ant", "", 0, {mainOnly("")}), entry("bee", "", 0, {mainOnly("")})});
        control->setFileName(QStringLiteral("Insects.tykf"));
        control->setModified(changed);
        QString question;
        QCOMPARE(runAnswering<QMessageBox>([control, prompt] { control->newWordlist(prompt); },
                                           pressButton(QStringLiteral("&No"), &question)),
                 asked);
        if (asked)
            QCOMPARE(question, QStringLiteral("Would you like to save before starting a new wordlist?"));
        QCOMPARE(control->resourceData()->count(), 0);
        QCOMPARE(control->fileName(), QString());
        QVERIFY(!control->isModified());
    }

    // The .mox locale dialog offers the twelve locales and starts at UK
    // each time it is shown, whatever was chosen before.
    void moxLocaleDialogStartsAtUkEachTime()
    {
        WMOXLocaleDialog dialog(m_window.get());
        QComboBox* combo = dialog.comboBox();
        QCOMPARE(combo->count(), 12);
        QCOMPARE(combo->itemText(11), QStringLiteral("Hebrew"));
        QCOMPARE(combo->itemData(11).toString(), QStringLiteral("he"));
        dialog.show();
        QCOMPARE(dialog.selectedLocale(), QStringLiteral("English"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Spain")));
        QCOMPARE(dialog.selectedLocale(), QStringLiteral("esp"));
        dialog.hide();
        dialog.show();
        QCOMPARE(combo->currentText(), QStringLiteral("UK"));
        QCOMPARE(dialog.selectedLocale(), QStringLiteral("English"));
        dialog.reject();
    }

    void preferencesShowTheExportFolderOfTheChosenPictureFolder()
    {
        WHoardlineSettings& settings = settingsManager()->settings();
        WHoardlinePreferences dialog(m_window.get());
        QRadioButton* a = child<QRadioButton>(&dialog, "radioButtonMyPicsA");
        QRadioButton* b = child<QRadioButton>(&dialog, "radioButtonMyPicsB");
        b->click();
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditMyPics1")->text(), settings.myPics1Dir() + "graphics/picsb/");
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditMyPics2")->text(), settings.myPics2Dir() + "graphics/graph2/");
        a->click();
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditMyPics1")->text(), settings.myPics1Dir() + "graphics/picsa/");
        QCOMPARE(child<QLineEdit>(&dialog, "lineEditMyPics2")->text(), settings.myPics2Dir() + "graphics/graph1/");
        dialog.reject();
    }

    void removalManagerListsAndTrashesOnlyTheChosenWordlistFiles()
    {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        for (const char* name : {"a.tykf", "b.tyk", "c.mox", "notes.txt"})
            QVERIFY(writeAll(folder.filePath(QLatin1String(name)), QByteArray("kept ") + name));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub.tykf")));
        QVERIFY(writeAll(elsewhere.filePath(QStringLiteral("real.tykf")), "outside"));
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("real.tykf")), folder.filePath(QStringLiteral("link.tykf"))));

        // The page opens on the topic folder; any folder can be listed.
        m_window->outerTabs()->setCurrentIndex(1);
        QCOMPARE(m_window->removalFolder()->text(),
                 WHoardlineUserEventManager::contextFolder(WWordlistInfo::Topic));
        m_window->listWordlistFolder(folder.path());
        QCOMPARE(removalListing(), (QStringList{"a.tykf", "b.tyk", "c.mox"}));

        // Nothing chosen: told so.
        QString told;
        m_window->removalList()->selectionModel()->clearSelection();
        QVERIFY(runAnswering<QMessageBox>([this] { clickDelete(); }, pressButton(QMessageBox::Ok, &told)));
        QVERIFY(told.contains(QLatin1String("no selected wordlists")));

        // Two chosen, No: both stay.
        selectRows(m_window->removalList(), {"b.tyk", "c.mox"});
        QVERIFY(runAnswering<QMessageBox>([this] { clickDelete(); }, pressButton(QStringLiteral("No"), &told)));
        QVERIFY(told.contains(QLatin1String("multiple wordlists")));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("b.tyk"))));

        // Yes: both go to the trash, the others and the linked file stay.
        QVERIFY(runAnswering<QMessageBox>([this] { clickDelete(); }, pressButton(QStringLiteral("Yes"))));
        QCOMPARE(removalListing(), QStringList{"a.tykf"});
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("b.tyk"))));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("c.mox"))));
        QCOMPARE(readAll(folder.filePath(QStringLiteral("notes.txt"))), QByteArray("kept notes.txt"));
        QCOMPARE(readAll(elsewhere.filePath(QStringLiteral("real.tykf"))), QByteArray("outside"));
        QStringList trashed;
        for (QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            if (path.contains(QLatin1String("/Trash/files/")) && readAll(path).startsWith("kept "))
                trashed << it.fileName();
        }
        trashed.sort();
        QCOMPARE(trashed, (QStringList{"b.tyk", "c.mox"}));

        // With a compiled wordlist open on the left, nothing is deleted.
        m_window->wordlistControl()->setWordlistId(QUuid::createUuid());
        selectRows(m_window->removalList(), {"a.tykf"});
        QVERIFY(runAnswering<QMessageBox>([this] { clickDelete(); }, pressButton(QMessageBox::Ok, &told)));
        QVERIFY(told.contains(QLatin1String("active resources open")));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("a.tykf"))));
    }

    // Where the home trash stands decides where a deleted wordlist goes. A
    // fresh profile may have no data folder yet: the trash is made there.
    // When something stands where the trash or its folders must be, the
    // file stays and the user is told; the toolkit alone moved it into
    // "files" in the current folder then, and called that success.
    void removalManagerKeepsWhatTheTrashRefuses_data()
    {
        QTest::addColumn<QStringList>("plainFiles"); // under the data folder, where folders belong
        QTest::addColumn<bool>("dataFolder");         // whether the data folder exists
        QTest::addColumn<bool>("trashed");
        QTest::addColumn<QString>("told");

        QTest::newRow("fresh profile, no data folder") << QStringList() << false << true << QString();
        QTest::newRow("data folder, no trash yet") << QStringList() << true << true << QString();
        QTest::newRow("a file where the trash must be")
            << QStringList{"Trash"} << true << false << QStringLiteral("trash folder");
        QTest::newRow("a file where its files go")
            << QStringList{"Trash/files"} << true << false << QStringLiteral("trash folder");
        QTest::newRow("a file where its notes go")
            << QStringList{"Trash/info"} << true << false << QStringLiteral("trash folder");
    }

    void removalManagerKeepsWhatTheTrashRefuses()
    {
        QFETCH(QStringList, plainFiles);
        QFETCH(bool, dataFolder);
        QFETCH(bool, trashed);
        QFETCH(QString, told);

        // A home of the test's own: the user's data folder lies in it where
        // the desktop's rules (or the test mode's) put it.
        QTemporaryDir root;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldData = qgetenv("XDG_DATA_HOME");
        const QString oldCurrent = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            qputenv("XDG_DATA_HOME", oldData);
            QDir::setCurrent(oldCurrent);
        });
        qputenv("HOME", QFile::encodeName(root.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath(QStringLiteral("data"))));
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QVERIFY2(data.startsWith(root.path() + QLatin1Char('/')), qPrintable(data));
        if (dataFolder)
            QVERIFY(QDir().mkpath(data));
        for (const QString& plain : plainFiles) {
            QVERIFY(QDir().mkpath(QFileInfo(data + QLatin1Char('/') + plain).path()));
            QVERIFY(writeAll(data + QLatin1Char('/') + plain, "not a folder"));
        }
        const QString current = root.filePath(QStringLiteral("current"));
        QVERIFY(QDir().mkpath(current));
        QVERIFY(QDir::setCurrent(current));

        const QString folder = root.filePath(QStringLiteral("lists"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeAll(folder + QStringLiteral("/zoo.tyk"), "kept zoo"));
        QVERIFY(writeAll(folder + QStringLiteral("/farm.tyk"), "kept farm"));
        m_window->outerTabs()->setCurrentIndex(1);
        m_window->listWordlistFolder(folder);
        selectRows(m_window->removalList(), {"zoo.tyk", "farm.tyk"});

        // Every box answered as a user who means it: Yes to the question,
        // OK to what follows.
        QStringList boxes;
        QTimer answering;
        connect(&answering, &QTimer::timeout, [&boxes] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            boxes << box->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QLatin1String("Yes")) {
                    button->click();
                    return;
                }
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
        });
        answering.start(10);
        clickDelete();
        answering.stop();

        QVERIFY2(!boxes.isEmpty(), "no question asked");
        QVERIFY(boxes.first().contains(QLatin1String("multiple wordlists")));
        // Nothing ever lands in the current folder.
        QCOMPARE(QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        for (const char* name : {"zoo.tyk", "farm.tyk"}) {
            const QString inTrash = data + QStringLiteral("/Trash/files/") + QLatin1String(name);
            const QString info = data + QStringLiteral("/Trash/info/") + QLatin1String(name) + ".trashinfo";
            if (trashed) {
                QVERIFY2(!QFile::exists(folder + QLatin1Char('/') + QLatin1String(name)), name);
                QVERIFY2(readAll(inTrash).startsWith("kept "), name);
                QVERIFY2(QFile::exists(info), name);
            } else {
                QVERIFY2(readAll(folder + QLatin1Char('/') + QLatin1String(name)).startsWith("kept "), name);
                QVERIFY2(!QFile::exists(inTrash), name);
            }
        }
        if (trashed) {
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(removalListing(), QStringList());
            QCOMPARE(QFileInfo(data + QStringLiteral("/Trash")).permissions() & 0x0077, QFileDevice::Permissions());
            if (!dataFolder)
                QCOMPARE(QFileInfo(data).permissions() & 0x0077, QFileDevice::Permissions());
        } else {
            // Told once, with the reason, and both still listed.
            QCOMPARE(boxes.size(), 2);
            QVERIFY2(boxes.last().contains(told), qPrintable(boxes.last()));
            QCOMPARE(removalListing(), (QStringList{"farm.tyk", "zoo.tyk"}));
        }
    }

    void removalManagerIsNotReachedWithAWordlistOpen()
    {
        m_window->wordlistControl()->populate({entry("ant", "", 0, {mainOnly("")})});
        QString told;
        QVERIFY(runAnswering<QMessageBox>([this] { m_window->outerTabs()->setCurrentIndex(1); },
                                          pressButton(QMessageBox::Ok, &told)));
        QVERIFY(told.contains(QLatin1String("Close All")));
        QCOMPARE(m_window->outerTabs()->currentIndex(), 0);
    }

    // The folder tree shows the wordlist folders, what lies in them and the
    // application-data folders holding them; the folders on the way down
    // to those pass too (the tree is rooted below them), nothing else.
    void removalTreeKeepsOnlyTheWordlistFolders_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("shown");
        QTest::newRow("file system root, on the way") << "/" << true;
        QTest::newRow("on the way, no end slash") << "/d/shared" << true;
        QTest::newRow("shared application data") << "/d/shared/Common" << true;
        QTest::newRow("user application data") << "/d/user/Common/" << true;
        QTest::newRow("topic wordlists") << "/d/shared/Common/Topic Wordlists" << true;
        QTest::newRow("a folder in the topic wordlists") << "/d/shared/Common/Topic Wordlists/Animals/Farm" << true;
        QTest::newRow("symbol-set wordlists") << "/d/shared/Common/Lists/Symbol Set Wordlists" << true;
        QTest::newRow("user wordlists") << "/d/user/Common/User Wordlists" << true;
        QTest::newRow("on the way to a wordlist folder") << "/d/shared/Common/Lists" << true;
        QTest::newRow("a wordlist folder deeper down") << "/d/shared/Common/Lists/Symbol Set Wordlists/A" << true;
        QTest::newRow("another folder of the application data") << "/d/shared/Common/NLP" << false;
        QTest::newRow("beside the application data") << "/d/shared/Other" << false;
        QTest::newRow("a name that only starts alike") << "/d/shared/Common/Topic Wordlists 2" << false;
        QTest::newRow("another letter case") << "/d/shared/Common/topic wordlists" << false;
        QTest::newRow("a wordlist folder's name elsewhere") << "/elsewhere/Topic Wordlists" << false;
        QTest::newRow("a wordlist folder outside the application data") << "/outside/Topic Wordlists" << false;
        QTest::newRow("inside that one") << "/outside/Topic Wordlists/A" << false;
    }

    void removalTreeKeepsOnlyTheWordlistFolders()
    {
        QFETCH(QString, path);
        QFETCH(bool, shown);
        WExcludeFilterProxyModel filter;
        filter.setFolders({"/d/shared/Common/Topic Wordlists", "/d/shared/Common/Lists/Symbol Set Wordlists/",
                           "/d/user/Common/User Wordlists", "/outside/Topic Wordlists"},
                          {"/d/shared/Common", "/d/user/Common/"});
        QCOMPARE(filter.acceptsFolder(path), shown);
    }

    // The page's tree over the real folders: rooted at the folder holding
    // the wordlist folders, it shows them (not the other folders there, nor
    // a linked folder, nor files), a folder clicked in it lists its
    // wordlist files, and Delete works on the folder listed.
    void removalTreeNavigatesAndListsTheClickedFolder()
    {
        const QString topic = WHoardlineUserEventManager::contextFolder(WWordlistInfo::Topic);
        const QString symbols = WHoardlineUserEventManager::contextFolder(WWordlistInfo::ThirdParty);
        const QString common = QDir::fromNativeSeparators(
            parlancore::pcl->directoryProvider()->path(WDir::SharedCommonApplicationData));
        QTemporaryDir elsewhere;
        QVERIFY(QDir(topic).mkpath(QStringLiteral("Animals/Farm")));
        QVERIFY(QDir(symbols).mkpath(QStringLiteral(".")));
        QVERIFY(QDir(common).mkpath(QStringLiteral("NotWordlists")));
        QVERIFY(QFile::link(elsewhere.path(), topic + QStringLiteral("Linked")));
        const auto removeMade = qScopeGuard([&] {
            QDir(topic + QStringLiteral("Animals")).removeRecursively();
            QFile::remove(topic + QStringLiteral("Linked"));
            QFile::remove(topic + QStringLiteral("farm.tykf"));
            QDir(common + QStringLiteral("/NotWordlists")).removeRecursively();
        });
        for (const QString& file : {topic + "farm.tykf", topic + "Animals/farm.tykf", topic + "Animals/cow.mox",
                                    topic + "Animals/notes.txt"})
            QVERIFY(writeAll(file, "kept"));
        // A window made now sees the folders.
        m_window = std::make_unique<Hoardline>();
        m_window->show();
        m_window->outerTabs()->setCurrentIndex(1);
        QTreeView* tree = m_window->removalTree();
        QAbstractItemModel* model = tree->model();
        const auto children = [model](const QModelIndex& parent) {
            QStringList names;
            for (int row = 0; row < model->rowCount(parent); ++row)
                names << model->index(row, 0, parent).data().toString();
            return names;
        };
        QCOMPARE(tree->currentIndex().data().toString(), QStringLiteral("Topic Wordlists"));
        QCOMPARE(WExcludeFilterProxyModel::comparable(
                     static_cast<QFileSystemModel*>(m_window->removalFolderFilter()->sourceModel())
                         ->filePath(m_window->removalFolderFilter()->mapToSource(tree->rootIndex()))),
                 WExcludeFilterProxyModel::comparable(common));
        QTRY_COMPARE(children(tree->rootIndex()), (QStringList{"Symbol Set Wordlists", "Topic Wordlists"}));
        QCOMPARE(removalListing(), QStringList{"farm.tykf"});

        tree->expand(tree->currentIndex());
        QTRY_COMPARE(children(tree->currentIndex()), QStringList{"Animals"});
        const QModelIndex animals = model->index(0, 0, tree->currentIndex());
        tree->scrollTo(animals);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(animals).center());
        QCOMPARE(removalListing(), (QStringList{"cow.mox", "farm.tykf"}));
        QCOMPARE(m_window->removalFolder()->text(), WExcludeFilterProxyModel::comparable(topic) + "Animals");

        // Delete takes the listed folder's file, not the one of the same
        // name one level up.
        selectRows(m_window->removalList(), {"farm.tykf"});
        QVERIFY(runAnswering<QMessageBox>([this] { clickDelete(); }, pressButton(QStringLiteral("Yes"))));
        QCOMPARE(removalListing(), QStringList{"cow.mox"});
        QVERIFY(!QFile::exists(topic + "Animals/farm.tykf"));
        QVERIFY(QFile::exists(topic + "farm.tykf"));

        // The symbol-set choice goes to its folder.
        child<QRadioButton>(m_window.get(), "radioButtonSymbolWordlist")->click();
        QCOMPARE(tree->currentIndex().data().toString(), QStringLiteral("Symbol Set Wordlists"));
        QCOMPARE(m_window->removalFolder()->text(), symbols);
        QVERIFY(removalListing().isEmpty());
        QVERIFY(child<QRadioButton>(m_window.get(), "radioButtonUserWordlist")->isHidden());
    }

    // Delete asks first, naming the one entry or speaking of several; Yes
    // takes them and the word's other entries close up (the console names
    // the words whose entries moved), No keeps everything.
    void deleteAsksThenClosesUpTheWord_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        // The entries left, each as its key and its picture.
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("changedWords");
        const QStringList all{"cat=c0", "cat [1]=c1", "cat [2]=c2", "dog=d0", "eel=e0"};
        QTest::newRow("one, No") << QStringList{"cat [1]"} << false
                                 << "Are you sure you want to delete the entry, cat [1]?" << all << QStringList{};
        QTest::newRow("one of a word, Yes")
            << QStringList{"cat [1]"} << true << "Are you sure you want to delete the entry, cat [1]?"
            << QStringList{"cat=c0", "cat [1]=c2", "dog=d0", "eel=e0"} << QStringList{"cat"};
        QTest::newRow("a word's first, Yes")
            << QStringList{"cat"} << true << "Are you sure you want to delete the entry, cat?"
            << QStringList{"cat=c1", "cat [1]=c2", "dog=d0", "eel=e0"} << QStringList{"cat"};
        QTest::newRow("a word's last, Yes")
            << QStringList{"cat [2]"} << true << "Are you sure you want to delete the entry, cat [2]?"
            << QStringList{"cat=c0", "cat [1]=c1", "dog=d0", "eel=e0"} << QStringList{"cat"};
        QTest::newRow("a lone entry, Yes") << QStringList{"eel"} << true
                                           << "Are you sure you want to delete the entry, eel?"
                                           << QStringList{"cat=c0", "cat [1]=c1", "cat [2]=c2", "dog=d0"}
                                           << QStringList{};
        QTest::newRow("several, No") << QStringList{"cat", "dog"} << false
                                     << "Are you sure you want to delete the selected entries?" << all
                                     << QStringList{};
        QTest::newRow("several, Yes") << QStringList{"cat [2]", "cat", "dog"} << true
                                      << "Are you sure you want to delete the selected entries?"
                                      << QStringList{"cat=c1", "eel=e0"} << QStringList{"cat"};
        QTest::newRow("all, Yes") << QStringList{"cat", "cat [1]", "cat [2]", "dog", "eel"} << true
                                  << "Are you sure you want to delete the selected entries?" << QStringList{}
                                  << QStringList{"cat"};
    }

    void deleteAsksThenClosesUpTheWord()
    {
        QFETCH(QStringList, chosen);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        QFETCH(QStringList, changedWords);
        WControlBrowser* control = m_window->wordlistControl();
        QList<WWordlistEntry> entries;
        for (const QString& item : QStringList{"cat=c0", "cat [1]=c1", "cat [2]=c2", "dog=d0", "eel=e0"}) {
            const WResourceDataKey key(item.section(QLatin1Char('='), 0, 0));
            entries << entry(key.word, "", key.number, {mainOnly(item.section(QLatin1Char('='), 1))});
        }
        control->populate(entries);
        // Each entry noted as carrying pictures of another wordlist.
        WResourceData* data = control->resourceData();
        QHash<QString, QString> idOf;
        for (const QString& key : data->keys()) {
            idOf[partsOf(data->entry(key).second).at(0)] = data->entry(key).second.uuid().toString();
            data->setBackupWordlistId(idOf.value(partsOf(data->entry(key).second).at(0)),
                                      QUuid::createUuid().toString());
        }
        control->setModified(false);
        m_window->console()->clearTexts();
        control->selectKey(chosen.first());
        selectRows(control->listView(), chosen);

        QString told;
        QVERIFY(runAnswering<QMessageBox>([control] { child<QPushButton>(control, "buttonUser3")->click(); },
                                          pressButton(yes ? QMessageBox::Yes : QMessageBox::No, &told)));
        QVERIFY2(told.contains(question), qPrintable(told));
        QStringList shown;
        for (const QString& key : control->resourceData()->keys())
            shown << key + "=" + partsOf(control->resourceData()->entry(key).second).at(0);
        QCOMPARE(shown, left);
        QCOMPARE(control->isModified(), yes);
        // Only the entries left keep their note.
        QStringList noted;
        for (auto it = idOf.cbegin(); it != idOf.cend(); ++it)
            if (data->hasBackupWordlistId(it.value()))
                noted << it.key();
        noted.sort();
        QStringList pictures;
        for (const QString& item : left)
            pictures << item.section(QLatin1Char('='), 1);
        pictures.sort();
        QCOMPARE(noted, pictures);
        const QString console = m_window->console()->text();
        if (changedWords.isEmpty()) {
            QVERIFY2(console.isEmpty(), qPrintable(console));
        } else {
            QVERIFY2(console.contains(QLatin1String("have been removed")), qPrintable(console));
            QVERIFY2(console.trimmed().endsWith(QLatin1String("The changed word groups are as follows:\n")
                                                + changedWords.join('\n')),
                     qPrintable(console));
        }
    }

    void copierCopiesSelectedThenAllWithoutDoubling()
    {
        WCopierBrowser* copier = m_window->copier();
        WControlBrowser* control = m_window->wordlistControl();
        // The copier only gives entries: no Add, Delete, Edit or Symbol
        // Preference, and its wordlist is closed, not saved.
        for (const char* hidden : {"buttonUser3", "buttonUser4", "buttonUser5"})
            QVERIFY2(child<QPushButton>(copier, hidden)->isHidden(), hidden);
        QCOMPARE(child<QPushButton>(copier, "buttonUser1")->text(), QStringLiteral("< Copy"));
        QCOMPARE(child<QPushButton>(copier, "buttonUser2")->text(), QStringLiteral("< Copy All"));
        QCOMPARE(child<QPushButton>(copier, "buttonNew")->text(), QStringLiteral("Close"));
        for (const char* hidden : {"buttonSave", "buttonSaveAs"})
            QVERIFY2(child<QPushButton>(copier, hidden)->isHidden(), hidden);
        control->populate({entry("cat", "", 0, {mainOnly("$(PelRes)/graphics/cat.svg")})});
        control->setModified(false);
        copier->populate({entry("cat", "", 0, {mainOnly("$(PelRes)/graphics/cat.svg")}),
                          entry("dog", "", 0, {mainOnly("$(PelRes)/graphics/dog.svg")}),
                          entry("dog", "", 1, {mainOnly("$(PelRes)/graphics/hound.svg")}),
                          entry("eel", "", 0, {mainOnly("$(PelRes)/graphics/eel.svg")})});

        selectRows(copier->listView(), {"dog [1]", "eel"});
        child<QPushButton>(copier, "buttonUser1")->click();
        QCOMPARE(control->resourceData()->keys(), (QStringList{"cat", "dog", "eel"}));
        QCOMPARE(partsOf(control->resourceData()->entry("dog").second).at(0), QStringLiteral("$(PelRes)/graphics/hound.svg"));
        QVERIFY(control->isModified());

        // Copy all brings only what is not there yet, and says so. The
        // window paints while it copies and says what it is doing; a close
        // meanwhile waits, as during a save.
        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        QStringList doing;
        const auto busy = connect(controller, &WHoardlineUserEventManager::savingChanged, this,
                                  [&doing, controller](bool saving) {
                                      doing << (saving ? controller->savingText() : QStringLiteral("done"));
                                  });
        QString told;
        QVERIFY(runAnswering<QMessageBox>([copier] { child<QPushButton>(copier, "buttonUser2")->click(); },
                                          pressButton(QMessageBox::Ok, &told)));
        disconnect(busy);
        QCOMPARE(doing, (QStringList{"Copying entries...", "done"}));
        QVERIFY(told.contains(QLatin1String("All entries have been copied")));
        QCOMPARE(control->resourceData()->keys(), (QStringList{"cat", "dog", "dog [1]", "eel"}));
        QStringList mains;
        for (const QString& key : control->resourceData()->keys())
            mains << partsOf(control->resourceData()->entry(key).second).at(0);
        QCOMPARE(mains, (QStringList{"$(PelRes)/graphics/cat.svg", "$(PelRes)/graphics/hound.svg",
                                     "$(PelRes)/graphics/dog.svg", "$(PelRes)/graphics/eel.svg"}));
        // The copier keeps its own entries.
        QCOMPARE(copier->resourceData()->count(), 4);
    }

    // The symbols of the language's symbol database, offered to copy from
    // (the SDB tab): read off the window's thread, not a wordlist of the
    // store, nothing to save.
    void symbolDatabaseIsOfferedToCopyFrom()
    {
        WCopierBrowser* copier = m_window->copier();
        WHoardlineUserEventManager* controller = WHoardlineManager::mgr()->controller();
        controller->openSymbolDatabase(copier);
        QVERIFY(controller->isOpeningSymbolDatabase());
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isOpeningSymbolDatabase(), 60000);
        QVERIFY2(copier->entriesCount() > 1000, qPrintable(QString::number(copier->entriesCount())));
        QVERIFY(copier->fileName().endsWith(QLatin1String(".sdb")));
        QVERIFY(!copier->isModified());
        QCOMPARE(copier->resourceOpenState(), 0);
        const WWordlistEntry cat = copier->resourceData()->entry(QStringLiteral("cat")).second;
        QCOMPARE(cat.word(), QStringLiteral("cat"));
        QVERIFY(!cat.conceptcode().isEmpty());
        QVERIFY2(!partsOf(cat).at(0).isEmpty(), "cat has a picture");
        // Copied into the wordlist on the left as any copier's entries are.
        copier->selectKey(QStringLiteral("cat"));
        child<QPushButton>(copier, "buttonUser1")->click();
        QCOMPARE(m_window->wordlistControl()->resourceData()->keys(), QStringList{"cat"});
    }

    // The search field of a wordlist pane: every entry whose word holds the
    // text, case ignored, by key; the match count in words.
    void searchListsEveryEntryHoldingTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("label");
        QTest::newRow("upper case, homographs by key") << "CAT" << QStringList{"bobcat", "cat", "cat [1]"}
                                                       << "3 matches found.";
        QTest::newRow("inside a word") << "obc" << QStringList{"bobcat"} << "1 match found.";
        QTest::newRow("a phrase") << "o b" << QStringList{"go by"} << "1 match found.";
        QTest::newRow("nothing") << "cow" << QStringList{} << "No match found.";
        QTest::newRow("blanks kept as typed") << " cat" << QStringList{} << "No match found.";
    }

    void searchListsEveryEntryHoldingTheText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(QString, label);
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("cat", "", 0, {mainOnly("$(PelRes)/graphics/cat.svg")}),
                           entry("cat", "", 1, {mainOnly("$(PelRes)/graphics/kitten.svg")}),
                           entry("Bobcat", "", 0, {mainOnly("")}), entry("dog", "", 0, {mainOnly("")}),
                           entry("go by", "", 0, {mainOnly("")})});
        control->searchField()->setText(text);
        QTest::keyClick(control->searchField(), Qt::Key_Return);
        WResourceDataSearchResultBox* box = control->searchBox();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Wordlist Control Search Results"));
        QCOMPARE(box->searchedWordField()->text(), text);
        QCOMPARE(box->matchLabel()->text(), label);
        QStringList shown;
        for (int row = 0; row < box->resultList()->model()->rowCount(); ++row)
            shown << box->resultList()->model()->index(row, 0).data().toString();
        QCOMPARE(shown, keys);
    }

    void searchRefusesAnEmptyField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "Search field is empty.";
        QTest::newRow("blanks") << "   " << "Found whitespaces only so search field is empty.";
    }

    void searchRefusesAnEmptyField()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        WCopierBrowser* copier = m_window->copier();
        copier->populate({entry("cat", "", 0, {mainOnly("")})});
        copier->searchField()->setText(text);
        QString told;
        QVERIFY(runAnswering<QMessageBox>([copier] { child<QPushButton>(copier, "buttonSearch")->click(); },
                                          pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(told, message);
        QVERIFY(!copier->searchBox());
    }

    // Up and Dn step through the matches and show each in the pane; a result
    // left over from before a change of the wordlist moves nothing, and the
    // search leaves unsaved work marked as unsaved.
    void searchWindowStepsThroughMatchesUntilTheListChanges()
    {
        WCopierBrowser* copier = m_window->copier();
        copier->populate({entry("ant", "", 0, {mainOnly("")}), entry("bat", "", 0, {mainOnly("")}),
                          entry("cat", "", 0, {mainOnly("")}), entry("dog", "", 0, {mainOnly("")})});
        QVERIFY(copier->isModified());
        copier->searchField()->setText(QStringLiteral("at"));
        child<QPushButton>(copier, "buttonSearch")->click();
        WResourceDataSearchResultBox* box = copier->searchBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Wordlist Copier Search Results"));
        QVERIFY(copier->isModified());
        QToolButton* up = child<QToolButton>(box, "buttonUp");
        QToolButton* down = child<QToolButton>(box, "buttonDown");
        const QList<QPair<QToolButton*, QString>> steps{{up, "bat"},   {down, "cat"}, {down, "cat"},
                                                         {up, "bat"},   {up, "bat"},   {down, "cat"}};
        for (const auto& [button, key] : steps) {
            button->click();
            QCOMPARE(copier->currentKey(), key);
            QCOMPARE(copier->listView()->selectionModel()->selectedIndexes().size(), 1);
        }
        // A match picked in the list goes the same way.
        QSignalSpy returned(box, &WResourceDataSearchResultBox::indexTo);
        emit box->resultList()->activated(box->resultList()->model()->index(0, 0));
        QCOMPARE(copier->currentKey(), QStringLiteral("bat"));
        QCOMPARE(returned.size(), 1);
        QCOMPARE(returned.at(0).at(1).toString(), QStringLiteral("bat"));

        // The list changes: the old result is not used.
        QVERIFY(copier->addEntry(entry("rat", "", 0, {mainOnly("")}), QUuid(), true));
        copier->selectKey(QStringLiteral("dog"));
        down->click();
        QCOMPARE(copier->currentKey(), QStringLiteral("dog"));
        QCOMPARE(box->matchLabel()->text(),
                 QStringLiteral("Invalid search state, something has changed. Please retry search."));
        QCOMPARE(box->resultList()->model()->rowCount(), 0);
        // A new search finds the new entry.
        child<QPushButton>(copier, "buttonSearch")->click();
        QCOMPARE(box->matchLabel()->text(), QStringLiteral("3 matches found."));
        down->click();
        QCOMPARE(copier->currentKey(), QStringLiteral("bat"));
        // Closing only hides the window; the pane keeps it.
        child<QPushButton>(box, "buttonClose")->click();
        QVERIFY(box->isHidden());
        child<QPushButton>(copier, "buttonSearch")->click();
        QCOMPARE(copier->searchBox(), box);
        QVERIFY(box->isVisible());
    }

    // The entries of one word in the dialog: entry i (picture p<i>.svg)
    // under key i with priority i; Up and Dn pressed from a row; the
    // pictures under the keys in key order afterwards, and each entry's
    // priority equal to its new place.
    void preferenceDialogMovesEntriesBetweenKeys_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("presses");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("up from the first row") << 3 << 0 << QStringLiteral("U") << QList<int>{0, 1, 2};
        QTest::newRow("down from the last row") << 3 << 2 << QStringLiteral("D") << QList<int>{0, 1, 2};
        QTest::newRow("second up twice") << 3 << 1 << QStringLiteral("UU") << QList<int>{1, 0, 2};
        QTest::newRow("first down to the end") << 3 << 0 << QStringLiteral("DDD") << QList<int>{1, 2, 0};
        QTest::newRow("ninth past the tenth of twelve") << 12 << 9 << QStringLiteral("D")
                                                        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11};
        QTest::newRow("eleventh up to the tenth of twelve") << 12 << 11 << QStringLiteral("U")
                                                            << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10};
    }

    void preferenceDialogMovesEntriesBetweenKeys()
    {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QString, presses);
        QFETCH(QList<int>, order);
        WResourceData::EntryMap entries;
        QStringList keys;
        for (int i = 0; i < count; ++i) {
            const QString key = i == 0 ? QStringLiteral("cat") : QStringLiteral("cat [%1]").arg(i);
            keys << key;
            entries.insert(WResourceDataKey(key),
                           qMakePair(key, entry("cat", "", i, {mainOnly(QStringLiteral("p%1.svg").arg(i))})));
        }
        WPreferenceDialog dialog(m_window.get());
        dialog.setEntries(entries, QUuid::createUuid());
        dialog.show();
        // The keys listed in number order; the first selected and shown.
        QCOMPARE(static_cast<QStringListModel*>(dialog.listView()->model())->stringList(), keys);
        QCOMPARE(dialog.listView()->selectionModel()->selectedRows().value(0).row(), 0);
        QCOMPARE(partsOf(m_window->previewer()->entry()).at(0), QStringLiteral("p0.svg"));

        const QModelIndex start = dialog.listView()->model()->index(row, 0);
        dialog.listView()->selectionModel()->select(start, QItemSelectionModel::ClearAndSelect);
        for (const QChar press : presses)
            child<QToolButton>(&dialog, press == QLatin1Char('U') ? "buttonUp" : "buttonDown")->click();

        QStringList pictures;
        QList<int> priorities;
        QList<int> expectedPriorities;
        for (int i = 0; i < count; ++i) {
            const WWordlistEntry e = dialog.entries().value(WResourceDataKey(keys.at(i))).second;
            pictures << partsOf(e).at(0);
            priorities << e.priority();
            expectedPriorities << i;
        }
        QStringList expected;
        for (int i : order)
            expected << QStringLiteral("p%1.svg").arg(i);
        QCOMPARE(pictures, expected);
        QCOMPARE(priorities, expectedPriorities);
        // The selection follows the entry that was moved.
        const int moved = int(order.indexOf(row));
        QCOMPARE(dialog.listView()->selectionModel()->selectedRows().value(0).row(), moved);
        dialog.reject();
    }

    void symbolPreferenceRearrangesTheWordInTheWordlist()
    {
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("cat", "", 0, {mainOnly("$(PelRes)/graphics/cat.svg")}),
                           entry("cat", "", 1, {mainOnly("$(PelRes)/graphics/kitten.svg")}),
                           entry("dog", "", 0, {mainOnly("$(PelRes)/graphics/dog.svg")})});
        control->setModified(false);
        QPushButton* preference = child<QPushButton>(control, "buttonUser5");
        const auto mainOf = [control](const char* key) {
            return partsOf(control->resourceData()->entry(QLatin1String(key)).second).at(0);
        };

        // Cancel leaves the word as it was.
        control->selectKey(QStringLiteral("cat [1]"));
        QVERIFY(runAnswering<WPreferenceDialog>([preference] { preference->click(); },
                                                [](WPreferenceDialog& d) {
                                                    d.listView()->selectionModel()->select(
                                                        d.listView()->model()->index(1, 0),
                                                        QItemSelectionModel::ClearAndSelect);
                                                    child<QToolButton>(&d, "buttonUp")->click();
                                                    d.reject();
                                                }));
        QCOMPARE(mainOf("cat"), QStringLiteral("$(PelRes)/graphics/cat.svg"));
        QVERIFY(!control->isModified());

        // OK: the kitten becomes the word's preferred symbol.
        QVERIFY(runAnswering<WPreferenceDialog>([preference] { preference->click(); },
                                                [](WPreferenceDialog& d) {
                                                    d.listView()->selectionModel()->select(
                                                        d.listView()->model()->index(1, 0),
                                                        QItemSelectionModel::ClearAndSelect);
                                                    child<QToolButton>(&d, "buttonUp")->click();
                                                    d.accept();
                                                }));
        QCOMPARE(control->resourceData()->keys(), (QStringList{"cat", "cat [1]", "dog"}));
        QCOMPARE(mainOf("cat"), QStringLiteral("$(PelRes)/graphics/kitten.svg"));
        QCOMPARE(control->resourceData()->entry("cat").second.priority(), 0);
        QCOMPARE(mainOf("cat [1]"), QStringLiteral("$(PelRes)/graphics/cat.svg"));
        QCOMPARE(control->resourceData()->entry("cat [1]").second.priority(), 1);
        QVERIFY(control->isModified());
        QCOMPARE(control->currentKey(), QStringLiteral("cat [1]"));

        // A word with one entry has nothing to arrange.
        control->selectKey(QStringLiteral("dog"));
        QString told;
        QVERIFY(runAnswering<QMessageBox>([preference] { preference->click(); }, pressButton(QMessageBox::Ok, &told)));
        QVERIFY(told.contains(QLatin1String("no duplicate entries")));
        // The copier has no such button to offer.
        QVERIFY(child<QPushButton>(m_window->copier(), "buttonUser5")->isHidden());
    }

    // The left pane's file buttons: New, Open, Text file, Save and Save as
    // (the copier's New reads "Close" and it has no Save). "Text file"
    // writes the wordlist's words as text, to the file the user names.
    void textFileButtonWritesTheWords()
    {
        WControlBrowser* control = m_window->wordlistControl();
        for (const char* shown : {"buttonNew", "buttonOpen", "buttonExport", "buttonSave", "buttonSaveAs"})
            QVERIFY2(!child<QPushButton>(control, shown)->isHidden(), shown);
        QCOMPARE(child<QPushButton>(control, "buttonExport")->text(), QStringLiteral("Text file"));
        control->populate({entry("dog", "", 0, {mainOnly("")}), entry("cat", "", 0, {mainOnly("")})});
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("words.txt"));
        QString told;
        const WModalAnswer<QMessageBox> done(pressButton(QMessageBox::Ok, &told));
        QVERIFY(runAnswering<QFileDialog>([&] { child<QPushButton>(control, "buttonExport")->click(); },
                                          [&](QFileDialog& dialog) {
                                              chooseFile(dialog, file);
                                          }));
        QCOMPARE(told, QStringLiteral("Export completed."));
        QCOMPARE(readAll(file), utf16(QStringLiteral("cat\tdog\t")));
        control->setModified(false);
    }

    // "Save as" to an older format: the format chosen in the type dialog is
    // written, unannounced, and the pane then shows that file, saved;
    // Cancel writes nothing and leaves the pane unsaved.
    void saveAsWritesTheChosenFormat_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow(".TYK") << "radioButtonTYK" << "words.tyk" << utf16(QStringLiteral("2\r\ncat|"));
        QTest::newRow(".MOX") << "radioButtonMOX" << "words.mox" << QByteArray("\xff\xff\x02\x00", 4);
        QTest::newRow("cancelled") << "" << "words.tyk" << QByteArray();
    }

    void saveAsWritesTheChosenFormat()
    {
        QFETCH(QString, choice);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, start);
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("dog", "", 0, {mainOnly("")}), entry("cat", "", 0, {mainOnly("")})});
        control->setModified(true);
        QTemporaryDir folder;
        const QString file = folder.filePath(fileName);
        QStringList asked;
        const WModalAnswer<QMessageBox> done([&asked](QMessageBox& box) {
            asked << box.windowTitle();
            box.accept();
        });
        // The locale question of the .MOX format.
        const WModalAnswer<WMOXLocaleDialog> locale([](WMOXLocaleDialog& dialog) { dialog.accept(); });
        const WModalAnswer<QFileDialog> where([&file](QFileDialog& dialog) { chooseFile(dialog, file); });
        QVERIFY(runAnswering<WWordlistTypeDialog>([&] { child<QPushButton>(control, "buttonSaveAs")->click(); },
                                                  [&choice](WWordlistTypeDialog& dialog) {
                                                      if (choice.isEmpty()) {
                                                          dialog.reject();
                                                          return;
                                                      }
                                                      child<QRadioButton>(&dialog, qPrintable(choice))->click();
                                                      dialog.accept();
                                                  }));
        QTRY_VERIFY_WITH_TIMEOUT(!WHoardlineManager::mgr()->controller()->isSaving(), 20000);
        if (start.isEmpty()) {
            QVERIFY(!QFile::exists(file));
            QVERIFY(control->isModified());
            return;
        }
        QVERIFY2(readAll(file).startsWith(start), qPrintable(readAll(file).toHex(' ')));
        // A save tells nothing when it works.
        QVERIFY2(asked.isEmpty(), qPrintable(asked.join(',')));
        QCOMPARE(control->fileName(), fileName);
        QCOMPARE(control->resourceData()->keys(), (QStringList{"cat", "dog"}));
        QVERIFY(!control->isModified());
    }

    // Save as a topic wordlist into a folder not there yet, the suffix in
    // capitals: the folder is made and the store holds a topic wordlist
    // named after the folder and the file.
    void saveAsTopicMakesItsFolder()
    {
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("cow", "", 0, {mainOnly("")}), entry("hen", "", 0, {mainOnly("")})});
        control->setModified(true);
        const QString area = WHoardlineUserEventManager::contextFolder(WWordlistInfo::Topic);
        const QString folder = QDir(area).filePath(QStringLiteral("Farm"));
        QVERIFY(!QFileInfo::exists(folder));
        const QString file = folder + QStringLiteral("/Animals.TYKF");
        const WModalAnswer<QMessageBox> told([](QMessageBox& box) { box.accept(); });
        const WModalAnswer<QFileDialog> where([&file](QFileDialog& dialog) { chooseFile(dialog, file); });
        QVERIFY(runAnswering<WWordlistTypeDialog>([&] { child<QPushButton>(control, "buttonSaveAs")->click(); },
                                                  [](WWordlistTypeDialog& dialog) {
                                                      child<QRadioButton>(&dialog, "radioButtonTYKF")->click();
                                                      child<QRadioButton>(&dialog, "radioButtonTopicWordlist")->click();
                                                      dialog.accept();
                                                  }));
        QTRY_VERIFY_WITH_TIMEOUT(!WHoardlineManager::mgr()->controller()->isSaving(), 20000);
        QVERIFY(!told.seen());
        QVERIFY(QFileInfo(folder).isDir());
        QTRY_VERIFY_WITH_TIMEOUT(!control->isModified(), 20000);
        // The saved wordlist is opened again from the store: that is waited
        // for before the test takes the wordlist away.
        QTRY_VERIFY_WITH_TIMEOUT(!WHoardlineManager::mgr()->controller()->storeRequestsPending(), 20000);
        WSymboliserCredentials credentials;
        credentials.setInternalConnection(true);
        WWordlistInfoList wordlists;
        QString error;
        auto* store = WServiceRegistry::get<WAbstractWordlistStore>();
        QVERIFY(store->enumerateWordlists(credentials, wordlists, error));
        bool found = false;
        for (const WWordlistInfo& info : wordlists)
            if (info.name() == QLatin1String("Farm/Animals") && info.context() == WWordlistInfo::Topic) {
                found = true;
                QVERIFY(store->destroyWordlist(credentials, info.uuid(), error));
            }
        QVERIFY(found);
    }

    // "Jump to" in the left pane (keys are kept in small letters): the text
    // typed, and the key then current and shown in the previewer.
    void jumpToFollowsTheTypedStartOfAKey_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::newRow("start of a word") << "do" << "dog";
        QTest::newRow("a further entry") << "cat [" << "cat [1]";
        QTest::newRow("capitals find nothing") << "Do" << "eel";
        QTest::newRow("no such start") << "x" << "eel";
        QTest::newRow("emptied: the first") << "" << "ant";
    }

    void jumpToFollowsTheTypedStartOfAKey()
    {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("ant", "", 0, {mainOnly("")}), entry("cat", "", 0, {mainOnly("")}),
                           entry("cat", "", 1, {mainOnly("")}), entry("dog", "", 0, {mainOnly("")}),
                           entry("eel", "", 0, {mainOnly("")})});
        control->selectKey(QStringLiteral("eel"));
        control->jumpToField()->setText(QStringLiteral("e"));
        control->jumpToField()->setText(typed);
        QCOMPARE(control->currentKey(), key);
        QCOMPARE(m_window->previewer()->entry().word(), key.section(QLatin1Char(' '), 0, 0));
        control->setModified(false);
    }

    // Changes not yet applied with Edit, then a click on another entry: the
    // question, and the answer given ("" when none is asked); which entry
    // the previewer then shows and whether the changes are still offered.
    void anotherEntryAsksBeforeChangesGo_data()
    {
        QTest::addColumn<bool>("prompt");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        // "Do not show this again" ticked before the answer.
        QTest::addColumn<bool>("dontAsk");
        QTest::newRow("back") << true << "&Back" << "cat" << false;
        QTest::newRow("continue") << true << "&Continue" << "dog" << false;
        QTest::newRow("question switched off") << false << "" << "dog" << false;
        QTest::newRow("back, not asked again") << true << "&Back" << "cat" << true;
        QTest::newRow("continue, not asked again") << true << "&Continue" << "dog" << true;
    }

    void anotherEntryAsksBeforeChangesGo()
    {
        QFETCH(bool, prompt);
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        QFETCH(bool, dontAsk);
        WHoardlineSettings& settings = WHoardlineManager::mgr()->settingsManager()->settings();
        const bool before = settings.promptAbandon();
        settings.setPromptAbandon(prompt);
        WControlBrowser* control = m_window->wordlistControl();
        WResourcePreviewer* previewer = m_window->previewer();
        control->populate({entry("cat", "", 0, {mainOnly("$(PelRes)/graphics/cat.svg")}),
                           entry("dog", "", 0, {mainOnly("$(PelRes)/graphics/dog.svg")})});
        control->selectKey(QStringLiteral("cat"));
        previewer->qualifierBox(0)->click();
        QVERIFY(control->isEditModified());
        // The entry being edited clicked again keeps its changes, unasked.
        QListView* list = control->listView();
        const auto clickRow = [list](int row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        };
        QVERIFY(!runAnswering<QMessageBox>([&] { clickRow(0); }, pressButton(QMessageBox::Ok)));
        QVERIFY(previewer->qualifierBox(0)->isChecked());

        QString told;
        const auto press = pressButton(answer, &told);
        const bool asked = runAnswering<QMessageBox>([&] { clickRow(1); }, [&](QMessageBox& box) {
            QVERIFY(box.checkBox());
            QVERIFY(!box.checkBox()->isChecked());
            box.checkBox()->setChecked(dontAsk);
            press(box);
        });
        const bool promptAfter = settings.promptAbandon();
        const QString storedAfter = stored("promptAbandon");
        QCOMPARE(asked, prompt);
        QCOMPARE(promptAfter, prompt && !dontAsk);
        if (dontAsk)
            QCOMPARE(storedAfter, QStringLiteral("0"));
        if (asked)
            QVERIFY(told.contains(QLatin1String("click \"Back\" then \"Edit\"")));
        QCOMPARE(previewer->entry().word(), shown);
        QCOMPARE(control->currentKey(), shown);
        // The list shows the entry the previewer holds as the one chosen
        // (the click's own selection does not come back over it).
        const auto chosenRows = [list] {
            QStringList rows;
            for (const QModelIndex& index : list->selectionModel()->selectedIndexes())
                rows << index.data().toString();
            return rows;
        };
        QTRY_COMPARE(chosenRows(), QStringList{shown});
        QCOMPARE(control->isEditModified(), shown == QLatin1String("cat"));
        QCOMPARE(previewer->qualifierBox(0)->isChecked(), shown == QLatin1String("cat"));
        // The entries themselves are as they were: nothing was applied.
        QCOMPARE(partsOf(control->resourceData()->entry(QStringLiteral("cat")).second).at(5), QString());
        if (dontAsk && shown == QLatin1String("cat")) {
            // Held back once, the next move goes unasked and drops the change.
            QVERIFY(!runAnswering<QMessageBox>([&] { clickRow(1); }, pressButton(answer)));
            QCOMPARE(control->currentKey(), QStringLiteral("dog"));
            QVERIFY(!control->isEditModified());
        }
        settings.setPromptAbandon(before);
        settings.writePromptAbandon();
        control->setModified(false);
    }

    void f9MovesTheKeyboardBetweenTheListAndJumpTo()
    {
        WControlBrowser* control = m_window->wordlistControl();
        control->populate({entry("ant", "", 0, {mainOnly("")}), entry("dog", "", 0, {mainOnly("")})});
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        control->listView()->setFocus();
        QTRY_VERIFY(control->listView()->hasFocus());
        QTest::keyClick(control->listView(), Qt::Key_F9);
        QTRY_VERIFY(control->jumpToField()->hasFocus());
        // Typed there, a word's beginning finds it in the list.
        QTest::keyClicks(control->jumpToField(), QStringLiteral("do"));
        QCOMPARE(control->currentKey(), QStringLiteral("dog"));
        QTest::keyClick(control->jumpToField(), Qt::Key_F9);
        QTRY_VERIFY(control->listView()->hasFocus());
        // Other keys leave the keyboard where it is.
        QTest::keyClick(control->listView(), Qt::Key_F8);
        QVERIFY(control->listView()->hasFocus());
    }
};

PARLANCE_TEST(tst_ListKeeperPanels)
#include "tst_ListKeeperPanels.moc"
