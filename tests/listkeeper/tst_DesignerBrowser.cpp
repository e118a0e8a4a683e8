/*
 * Drives the designer browser inside a real main window, over a small folder tree built by hand,
 * and also exercises the picture stores by themselves. Each folder item carries its list of
 * picture paths as data; a click on the folder makes the designer gather them into a store, and
 * the list view, the search window, the context menu and the previewer then work from that list.
 * init() builds a new window and tree before every test function and data row, and cleanup() takes
 * them down, so the lists and selections of one test do not reach the next. Developer mode belongs
 * to the process-wide manager instead, so the test that switches it on must switch it off again.
 */
#include "WTestRegistry.h"

#include "Hoardline.h"
#include "WCatResourceStore.h"
#include "WDesignerBrowser.h"
#include "WDesignerBrowserListView.h"
#include "WFolderTreeView.h"
#include "WHoardlineManager.h"
#include "WLegacyFixture.h"
#include "WResourceBrowserSelector.h"
#include "WControlBrowser.h"
#include "WResourceData.h"
#include "WResourcePreviewer.h"
#include "WModalAnswer.h"
#include "WResourceStore.h"
#include "WResourceStoreSearchResultBox.h"
#include "WSearchListView.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <memory>

using namespace WLegacyFixture;

// The designer's pictures: what a folder's store lists (black-and-white
// catalogue pictures and the user's own, never the colour variants), in
// file-name order, and the search window over that list, whose rows stop
// counting once another folder is listed.
class tst_DesignerBrowser : public QObject
{
    Q_OBJECT

    std::unique_ptr<Hoardline> m_window;
    // Lent to the designer as a plain pointer, so it must outlive the window. Members are
    // destroyed in reverse order of declaration, which would take this one first; cleanup()
    // therefore resets both explicitly, window first.
    std::unique_ptr<QStandardItemModel> m_folders;

    WDesignerBrowser* designer() const { return m_window->designer(); }

    // Searches the whole tree below parent by object name and type. A missing child ends the
    // entire run through qFatal, because QVERIFY returns without a value and so cannot be used in
    // a function that returns a pointer.
    template <class T>
    static T* child(QObject* parent, const char* name)
    {
        T* found = parent->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // Reads the names from the view's model, in row order. No model and a model without rows both
    // give an empty list, so an empty result does not tell them apart.
    QStringList listed() const
    {
        QStringList names;
        if (QAbstractItemModel* model = designer()->listView()->model())
            for (int i = 0; i < model->rowCount(); ++i)
                names << model->index(i, 0).data().toString();
        return names;
    }

    // Gives -1 while the list has no current picture.
    int currentRow() const { return designer()->listView()->currentIndex().row(); }

    // Stores the paths under Qt::UserRole + 1, the role through which the designer gets a folder's
    // pictures. The new item has no owner until appendRow() hands it to a parent item or to the
    // model.
    static QStandardItem* folder(const QString& name, const QStringList& files)
    {
        auto* item = new QStandardItem(name);
        item->setData(files, Qt::UserRole + 1);
        return item;
    }

    // Sends the tree's clicked signal directly instead of a mouse event. The item must already be
    // in the model, since index() is invalid before that.
    void choose(QStandardItem* item) { emit designer()->folderView()->clicked(item->index()); }

    // These three items are owned by m_folders. The pointers dangle after cleanup() until the next
    // init() sets them again.
    QStandardItem* m_animals = nullptr;
    QStandardItem* m_wild = nullptr;
    QStandardItem* m_things = nullptr;

private slots:
    void init()
    {
        m_window = std::make_unique<Hoardline>();
        m_window->show();
        // animals holds cat and, one folder down, a bobcat (with its colour
        // form); things holds a catalogue and a dog.
        m_folders = std::make_unique<QStandardItemModel>();
        m_animals = folder(QStringLiteral("animals"), {QStringLiteral("$(PelRes)/graphics/animals/cat.emf")});
        m_wild = folder(QStringLiteral("wild"), {QStringLiteral("$(PelRes)/graphics/animals/wild/Bobcat.wmf"),
                                                 QStringLiteral("$(PelRes)/graphics_co/animals/wild/Bobcat.wmf")});
        m_animals->appendRow(m_wild);
        m_things = folder(QStringLiteral("things"), {QStringLiteral("$(PelRes)/graphics/things/dog.emf"),
                                                    QStringLiteral("$(PelPics)/mine/catalogue.png")});
        m_folders->appendRow(m_animals);
        m_folders->appendRow(m_things);
        designer()->setFolderModel(m_folders.get());
    }

    // Runs after a failed test too. The window goes before the folders so that its tree view never
    // holds a destroyed model.
    void cleanup()
    {
        m_window.reset();
        m_folders.reset();
    }

    // Paths added to a store of either kind: the black-and-white, colour
    // and other names it then lists.
    void storesKeepColourVariantsApart_data()
    {
        QTest::addColumn<bool>("catalogueOnly");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("blackWhite");
        QTest::addColumn<QStringList>("colour");
        QTest::addColumn<QStringList>("other");
        const QString cat = QStringLiteral("$(PelRes)/graphics/animals/cat.emf");
        const QString catColour = QStringLiteral("$(PelRes)/graphics_co/animals/cat.emf");
        const QString plural = QStringLiteral("$(PelRes)/qualifiers/ppavix/p/plural.emf");
        const QString dog = QStringLiteral("$(PelPics)/mine/dog.png");
        QTest::newRow("black-and-white picture") << false << QStringList{cat} << QStringList{"cat.emf"}
                                                 << QStringList{} << QStringList{};
        // Neither graphics nor graphics_co is in this path, yet it counts as black-and-white.
        QTest::newRow("qualifier") << false << QStringList{plural} << QStringList{"plural.emf"} << QStringList{}
                                   << QStringList{};
        // Only the folder graphics_co marks this as a colour form; the file name is the same as
        // that of the black-and-white picture.
        QTest::newRow("colour form only") << false << QStringList{catColour} << QStringList{}
                                          << QStringList{"cat.emf"} << QStringList{};
        // A user's picture has no separate colour form, so the one path appears in all three
        // lists.
        QTest::newRow("user's picture") << false << QStringList{dog} << QStringList{"dog.png"}
                                        << QStringList{"dog.png"} << QStringList{"dog.png"};
        QTest::newRow("user's picture, catalogue store") << true << QStringList{dog} << QStringList{}
                                                         << QStringList{} << QStringList{};
        // addFile() keeps duplicates; it is mergeFrom() that leaves out paths already present.
        QTest::newRow("same path twice") << false << QStringList{cat, cat} << QStringList{"cat.emf", "cat.emf"}
                                         << QStringList{} << QStringList{};
        // The folder plays no part in the order: zebra.emf from folder a comes last and Bobcat.wmf
        // from folder z comes first, since a capital B sorts before a small c.
        QTest::newRow("by file name, capitals first")
            << false
            << QStringList{QStringLiteral("$(PelRes)/graphics/a/zebra.emf"), cat,
                           QStringLiteral("$(PelRes)/graphics/z/Bobcat.wmf"), dog}
            << QStringList{"Bobcat.wmf", "cat.emf", "dog.png", "zebra.emf"} << QStringList{"dog.png"}
            << QStringList{"dog.png"};
    }

    void storesKeepColourVariantsApart()
    {
        QFETCH(bool, catalogueOnly);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, blackWhite);
        QFETCH(QStringList, colour);
        QFETCH(QStringList, other);
        // Both kinds are held through the catalogue store's type, from which WResourceStore
        // derives, so the checks below run on either one.
        std::unique_ptr<WCatResourceStore> store(catalogueOnly ? new WCatResourceStore : new WResourceStore);
        for (const QString& path : paths)
            store->addFile(path);
        // Checked before sorting, so that only the adding can have set the flag. A path the store
        // turns down must leave it clear, as the user's picture does in the catalogue store.
        QCOMPARE(store->isModified(), !blackWhite.isEmpty() || !colour.isEmpty());
        store->sortFiles();
        QCOMPARE(store->blackWhiteNames(), blackWhite);
        QCOMPARE(store->colourNames(), colour);
        // Rows must mean the same picture in the names and in the paths after sorting. The slash
        // in front makes the whole file name count: without it a path ending in bobcat.emf would
        // pass for cat.emf.
        for (int row = 0; row < blackWhite.size(); ++row)
            QVERIFY(store->filePath(row, false).endsWith(QLatin1Char('/') + blackWhite.at(row)));
        // The third list exists only in WResourceStore. For a plain catalogue store the cast gives
        // null and the column is not compared.
        if (auto* resources = qobject_cast<WResourceStore*>(store.get()))
            QCOMPARE(resources->otherNames(), other);
        // The row one past the end gives an empty path.
        QCOMPARE(store->filePath(blackWhite.size(), false), QString());
    }

    // Merging adds what the store lacks, once.
    void mergingAddsOnlyWhatIsMissing()
    {
        const QString cat = QStringLiteral("$(PelRes)/graphics/animals/cat.emf");
        const QString dog = QStringLiteral("$(PelRes)/graphics/animals/dog.emf");
        const QString mine = QStringLiteral("$(PelPics)/mine/ant.png");
        WResourceStore into;
        into.addFile(cat);
        WResourceStore from;
        for (const QString& path : {cat, dog, mine})
            from.addFile(path);
        // The first merge brings dog.emf and ant.png, as cat.emf is already there; the second
        // finds all three and must change nothing.
        into.mergeFrom(&from);
        into.mergeFrom(&from);
        into.sortFiles();
        QCOMPARE(into.blackWhiteNames(), QStringList({"ant.png", "cat.emf", "dog.emf"}));
        QCOMPARE(into.otherNames(), QStringList{"ant.png"});
    }

    // A folder lists its pictures and those of its sub-folders; chosen
    // again it is not gathered again; folders shown anew are.
    void aFolderListsItsPicturesAndThoseBelow()
    {
        choose(m_animals);
        QCOMPARE(listed(), QStringList({"Bobcat.wmf", "cat.emf"}));
        // A QPointer becomes null when its object is destroyed, which lets the test see below both
        // that the store is reused and that it is finally dropped.
        const QPointer<WResourceStore> animals = designer()->store();
        QVERIFY(animals);
        choose(m_wild);
        QCOMPARE(listed(), QStringList{"Bobcat.wmf"});
        choose(m_animals);
        // The same object comes back although another folder was listed in between, so the
        // gathered store was kept.
        QCOMPARE(designer()->store(), animals.data());
        choose(m_things);
        QCOMPARE(listed(), QStringList({"catalogue.png", "dog.emf"}));
        // "Jump to" moves to the first picture starting with the text, as
        // typed, without taking it into the previewer.
        QSignalSpy picked(designer(), &WDesignerBrowser::currentSelected);
        // Setting the text stands in for typing. Of catalogue.png and dog.emf, "d" fits row 1; "X"
        // fits neither and leaves the row where it was; clearing the field returns to row 0.
        designer()->jumpToField()->setText(QStringLiteral("d"));
        QCOMPARE(currentRow(), 1);
        designer()->jumpToField()->setText(QStringLiteral("X"));
        QCOMPARE(currentRow(), 1);
        designer()->jumpToField()->clear();
        QCOMPARE(currentRow(), 0);
        QCOMPARE(picked.size(), 0);

        // The folders gathered anew (the tree's menu, or the controller):
        // what was gathered goes, and the list empties with the new model.
        emit qobject_cast<WFolderTreeView*>(designer()->folderView())->refresh();
        // The store must be gone by the time the signal returns. No event loop runs here, so a
        // deferred deletion would still leave the pointer set.
        QVERIFY(!animals);
        // The very same model is set again, and that alone must empty the list until a folder is
        // chosen.
        designer()->setFolderModel(m_folders.get());
        QVERIFY(listed().isEmpty());
        choose(m_animals);
        QCOMPARE(listed(), QStringList({"Bobcat.wmf", "cat.emf"}));
    }

    // The search window over the listed pictures: every name holding the
    // text, case ignored; a chosen match is picked in the list; once another
    // folder is listed, the old result picks nothing.
    void searchFindsListedPicturesUntilTheListChanges()
    {
        QSignalSpy picked(designer(), &WDesignerBrowser::currentSelected);
        choose(m_animals);
        designer()->searchField()->setText(QStringLiteral("CAT"));
        child<QPushButton>(designer(), "buttonSearch")->click();
        // The window is made by the first search that is accepted, and later searches fill the
        // same one again, so this pointer serves for the whole test.
        WResourceStoreSearchResultBox* box = designer()->searchBox();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Wordlist Designer Search Results"));
        QCOMPARE(box->matchLabel()->text(), QStringLiteral("2 matches found."));
        QCOMPARE(box->searchedWordField()->text(), QStringLiteral("CAT"));
        QCOMPARE(box->resultList()->model()->rowCount(), 2);

        QToolButton* down = child<QToolButton>(box, "buttonDown");
        // The first step goes to the first match, row 0, and not past it. The row is read from the
        // designer's list, which follows the result window.
        down->click();
        QCOMPARE(currentRow(), 0);
        down->click();
        QCOMPARE(currentRow(), 1);
        QCOMPARE(picked.size(), 2);
        // The signal carries the file name first and then the full path, with its $(PelRes) prefix
        // left unexpanded.
        QCOMPARE(picked.last().at(0).toString(), QStringLiteral("cat.emf"));
        QCOMPARE(picked.last().at(1).toString(), QStringLiteral("$(PelRes)/graphics/animals/cat.emf"));

        // Another folder: the rows found belong to the old list.
        choose(m_things);
        // The search stood on its second match, so a step up had somewhere to go. Had the old row
        // 0 still counted, it would now have picked catalogue.png, which was never found by that
        // search.
        child<QToolButton>(box, "buttonUp")->click();
        QCOMPARE(picked.size(), 2);
        // Searched anew, the user's own picture is found too.
        child<QPushButton>(designer(), "buttonSearch")->click();
        QCOMPARE(box->matchLabel()->text(), QStringLiteral("1 match found."));
        down->click();
        QCOMPARE(picked.size(), 3);
        QCOMPARE(picked.last().at(1).toString(), QStringLiteral("$(PelPics)/mine/catalogue.png"));

        // A search without a match is still carried out: it replaces the earlier rows with none
        // instead of leaving them on show.
        designer()->searchField()->setText(QStringLiteral("zzz"));
        child<QPushButton>(designer(), "buttonSearch")->click();
        QCOMPARE(box->matchLabel()->text(), QStringLiteral("No match found."));
        QCOMPARE(box->resultList()->model()->rowCount(), 0);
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
        // With a folder listed there are pictures to search, so the refusal can only come from the
        // text.
        choose(m_animals);
        designer()->searchField()->setText(text);
        QString told;
        // The click opens a modal message box and does not return until that is answered, so it is
        // passed in to run together with its answer, which also leaves the message in told.
        QVERIFY(runAnswering<QMessageBox>([this] { child<QPushButton>(designer(), "buttonSearch")->click(); },
                                          pressButton(QMessageBox::Ok, &told)));
        QCOMPARE(told, message);
        // A refused search must not even create the result window.
        QVERIFY(!designer()->searchBox());
    }

    // The list's right-click menu: "Select All" while several pictures may
    // be chosen (Graphic), and for developers only the three ways out to
    // the outside viewers.
    void theListMenuOffersTheViewersToDevelopersOnly_data()
    {
        QTest::addColumn<bool>("developer");
        QTest::addColumn<bool>("qualifier");
        QTest::addColumn<QStringList>("entries");
        // An empty string stands for a separator, both here and in the texts collected from the
        // menu. The developer's Graphic row therefore has one more between "Select All" and the
        // viewers.
        const QStringList viewers = {"Send to Windows graphic previewer", "Send to Adobe Illustrator", "",
                                     "Open folder containing selected graphic"};
        QTest::newRow("user, graphic") << false << false << QStringList{"Select All"};
        QTest::newRow("user, qualifier") << false << true << QStringList{};
        QTest::newRow("developer, graphic") << true << false << (QStringList{"Select All", ""} + viewers);
        QTest::newRow("developer, qualifier") << true << true << viewers;
    }

    void theListMenuOffersTheViewersToDevelopersOnly()
    {
        QFETCH(bool, developer);
        QFETCH(bool, qualifier);
        QFETCH(QStringList, entries);
        // Must be set before the menu is built, as that is when the entries are decided.
        WHoardlineManager::mgr()->setDeveloperMode(developer);
        if (qualifier)
            designer()->selector()->qualifierButton()->click();
        else
            choose(m_animals);
        QMenu* menu = designer()->listView()->buildContextMenu();
        QStringList texts;
        if (menu)
            for (QAction* action : menu->actions())
                texts << (action->isSeparator() ? QString() : action->text());
        // The mode is shared by the whole process, and a failing QCOMPARE returns at once.
        // Resetting it and deleting the menu, which belongs to the caller, therefore come before
        // the comparison. A null menu counts as one without entries.
        WHoardlineManager::mgr()->setDeveloperMode(false);
        delete menu;
        QCOMPARE(texts, entries);
    }

    // What the qualifier choices list: graphic folders for Graphic, and for
    // Qualifier the folders chosen under "Qualifiers from"; Qualifier lets
    // one picture be chosen at a time.
    void theQualifierChoicesPickTheFolders()
    {
        WHoardlineManager* manager = WHoardlineManager::mgr();
        WResourceBrowserSelector* selector = designer()->selector();
        QVERIFY(!selector->findChild<QGroupBox*>(QStringLiteral("groupBoxQualifiers"))->isEnabled());
        // init() gave the designer the hand-made folders; this puts the manager's own graphics
        // model in their place, which the comparisons below rely on.
        m_window->handleDesignerGraphicalResourcesModel();
        QCOMPARE(designer()->folderView()->model(), manager->graphicsModel());
        QCOMPARE(designer()->designerMode(), WDesignerBrowser::Graphics);

        selector->qualifierButton()->click();
        QVERIFY(selector->findChild<QGroupBox*>(QStringLiteral("groupBoxQualifiers"))->isEnabled());
        QCOMPARE(designer()->folderView()->model(), manager->qualifiersModel());
        QCOMPARE(designer()->designerMode(), WDesignerBrowser::Qualifiers);
        QCOMPARE(designer()->listView()->selectionMode(), QAbstractItemView::SingleSelection);
        // Still in Qualifier mode: these two buttons change only which folders the tree shows. The
        // test ends this part on the qualifier folders, so that the return to Graphic below is a
        // visible change of model.
        selector->graphicFoldersButton()->click();
        QCOMPARE(designer()->folderView()->model(), manager->graphicsModel());
        selector->qualifierFoldersButton()->click();
        QCOMPARE(designer()->folderView()->model(), manager->qualifiersModel());

        selector->graphicButton()->click();
        QCOMPARE(designer()->folderView()->model(), manager->graphicsModel());
        QCOMPARE(designer()->listView()->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // "<< Create New Word" with several pictures chosen in Graphic mode: a
    // word for each, named after its file; with one, the previewer's entry.
    void createNewWordMakesAWordPerPicture()
    {
        WControlBrowser* control = m_window->wordlistControl();
        m_window->resourceTabs()->setCurrentWidget(designer());
        choose(m_animals);
        QPushButton* create = child<QPushButton>(designer(), "buttonUser1");
        QCOMPARE(create->text(), QStringLiteral("<< Create New Word"));
        QVERIFY(!create->isHidden());
        // Choosing both pictures works because Graphic mode allows an extended selection.
        designer()->listView()->selectAll();
        create->click();
        // The word is the file name without its extension and in small letters: Bobcat.wmf gives
        // "bobcat".
        QCOMPARE(control->resourceData()->keys(), QStringList({"bobcat", "cat"}));
        QCOMPARE(partsOf(control->resourceData()->entry(QStringLiteral("cat")).second).at(0),
                 QStringLiteral("$(PelRes)/graphics/animals/cat.emf"));

        // One picture, after "Clear Symbol" emptied the previewer: it goes
        // into the previewer when chosen, naming the word, and the
        // previewer's entry is added.
        child<QPushButton>(designer(), "buttonUser3")->click();
        QCOMPARE(m_window->previewer()->entry().word(), QString());
        choose(m_things);
        // Row 1 is dog.emf, as catalogue.png sorts before it.
        const QModelIndex dog = designer()->listView()->model()->index(1, 0);
        // Selecting from code does not send clicked, so the signal is sent by hand to do what a
        // user's click would. ClearAndSelect leaves exactly one picture chosen, which makes the
        // button take the previewer's entry.
        designer()->listView()->selectionModel()->select(dog, QItemSelectionModel::ClearAndSelect);
        emit designer()->listView()->clicked(dog);
        QCOMPARE(m_window->previewer()->entry().word(), QStringLiteral("dog"));
        create->click();
        QCOMPARE(control->resourceData()->keys(), QStringList({"bobcat", "cat", "dog"}));
        // The added words left the wordlist modified; the mark is cleared so that cleanup() closes
        // a window with nothing unsaved.
        control->setModified(false);
    }
};

// Registers the class with the runner's main(), which runs the registered classes. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
PARLANCE_TEST(tst_DesignerBrowser)
#include "tst_DesignerBrowser.moc"
