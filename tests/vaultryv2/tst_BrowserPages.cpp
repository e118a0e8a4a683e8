// The resource browser page and the copy page: the drawers' folders and
// files, entries made from the files picked (pictures, sounds, qualifiers)
// in the wordlist both editor pages show, and files copied and folders made
// in the user's own drawers.
#include "WTestRegistry.h"

#include "CPage1.h"
#include "CPage2.h"
#include "CPage3.h"
#include "CTabbedSheet.h"
#include "CVaultrySettings.h"
#include "CVaultryState.h"
#include "CWordlist.h"
#include "VaultryScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// The folders are made first, because opening a QFile for writing does not create them. A failed
// check returns from this helper alone: the test is marked as failed, but the caller carries on.
void touch(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QStringList rowsOf(QListWidget* w)
{
    QStringList out;
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

// The tree as "drawer: folder folder" lines.
QStringList treeOf(QTreeWidget* tree)
{
    QStringList out;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    // The first line is the label of the root, followed by one line for each drawer. A drawer
    // without folders keeps the colon and the blank, as in "Mis fotos 2: ", and one without a name
    // as well gives just ": ".
    out << root->text(0);
    for (int i = 0; i < root->childCount(); ++i) {
        QStringList folders;
        for (int k = 0; k < root->child(i)->childCount(); ++k)
            folders << root->child(i)->child(k)->text(0);
        out << root->child(i)->text(0) + ": " + folders.join(' ');
    }
    return out;
}

// Finds items by their visible text. Without a folder the drawer itself is returned, and null
// means that nothing matched.
QTreeWidgetItem* treeItem(QTreeWidget* tree, const QString& drawer, const QString& folder = QString())
{
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* d = root->child(i);
        if (d->text(0) != drawer)
            continue;
        if (folder.isEmpty())
            return d;
        for (int k = 0; k < d->childCount(); ++k)
            if (d->child(k)->text(0) == folder)
                return d->child(k);
    }
    return nullptr;
}

// Names are added to the selection one after another, so the selection mode of the list decides
// the outcome: for pictures they all stay selected, for sounds the last one replaces the one
// before. The match is exact, which keeps "gato.wmf" and "Gato.WMF" apart.
void selectFiles(QListWidget* files, const QStringList& names)
{
    files->clearSelection();
    for (const QString& n : names) {
        const auto found = files->findItems(n, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(n));
        files->setCurrentItem(found.first(), QItemSelectionModel::Select);
    }
}

} // namespace

// The temporary root is filled once and shared by the tests, while sheet and prompts are new for
// each of them. A test that adds folders has to remove them, or the lists expected elsewhere
// change. The two pictures that copyFiles leaves behind lie in a folder whose files no other test
// lists.
class tst_BrowserPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root;
    VaultryScriptedPrompts* m_prompts = nullptr;
    CTabbedSheet* m_sheet = nullptr;

    // The number is the one in the ResDir sections of the settings, and also the first part of the
    // stored resource paths.
    QString drawer(int n) const { return m_root.filePath(QStringLiteral("drawer%1").arg(n)); }
    CPage2* page2() { return m_sheet->Page2(); }
    CPage3* page3() { return m_sheet->Page3(); }
    // The widgets are found by object name, so these names must match those given by the pages;
    // findChild returns null for an unknown name.
    QTreeWidget* tree() { return page2()->findChild<QTreeWidget*>("drawerTree"); }
    QListWidget* files() { return page2()->findChild<QListWidget*>("fileList"); }
    QListWidget* browserList() { return page2()->findChild<QListWidget*>("browserList"); }
    QListWidget* editorList() { return m_sheet->Page1()->findChild<QListWidget*>("wordlistList"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Both variables are set before the settings file paths are asked for and before the first
        // sheet is built.
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(m_root.filePath("shared")));
        // Each test class its own user settings, as classes run side by side.
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(m_root.filePath("config")));
        QByteArray ini = "[Resources]\nnumDirs=4\n";
        // The index is the drawer number. The first two entries are padding: there is no drawer 0,
        // and drawer 1 gets no section although numDirs counts it.
        const char* aliases[] = {"", "", "Simbolos", "Mis fotos 1", "Mis fotos 2"};
        for (int n = 2; n <= 4; ++n)
            ini += QStringLiteral("[Resources/ResDir%1]\npath=%2\nalias=%3\n").arg(n).arg(drawer(n), aliases[n]).toUtf8();
        touch(CVaultrySettings::MachineFile(), ini);
        touch(drawer(2) + "/graphics/animales/perro.wmf");
        touch(drawer(2) + "/graphics/animales/gato.wmf");
        // This file lies one folder deeper and differs from gato.wmf by case alone. It shows that
        // a drawer is listed with its subfolders, and it gives two files that lead to the same
        // word.
        touch(drawer(2) + "/graphics/animales/sub/Gato.WMF");
        // A file called like its folder apart from case. The listing of the drawer is expected to
        // leave it out.
        touch(drawer(2) + "/graphics/animales/Animales");
        touch(drawer(2) + "/graphics/comida/pan.wmf");
        touch(drawer(2) + "/sounds/animales/ladra.wav");
        touch(drawer(2) + "/sounds/animales/maulla.wav");
        touch(drawer(2) + "/qualifiers/m/more.emf");
        touch(drawer(3) + "/graphics/fotos/casa.png");
        // Drawer 4 has an empty graphics folder and drawer 3 a folder that exists for sounds
        // alone, so the tree and the copy page must differ by kind.
        QDir().mkpath(drawer(4) + "/graphics");
        QDir().mkpath(drawer(3) + "/sounds/voces");
    }

    void init()
    {
        // What the user chose last belongs to no other test.
        QFile::remove(CVaultrySettings::UserFile());
        m_prompts = new VaultryScriptedPrompts;
        m_sheet = new CTabbedSheet(*m_prompts);
        m_sheet->show();
        // Tab 0 is the editor page, tab 1 the browser page and tab 2 the copy page.
        m_sheet->Tabs()->setCurrentIndex(1);
    }

    void cleanup()
    {
        // The mark for a changed wordlist is cleared so that the sheet goes away as unmodified.
        // The sheet is deleted before the prompts, because it was given them by reference.
        m_sheet->State().wordlistModified = 0;
        delete m_sheet;
        delete m_prompts;
    }

    void treeShowsTheDrawersOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("tree");
        // Drawer 1 is in the installation's count but has no name or folder.
        const QString root = QStringLiteral("Todos los Cajones de Recursos ");
        QTest::newRow("graphics") << int(CPage2::Graphic)
                                  << QStringList{root, ": ", "Simbolos: animales comida", "Mis fotos 1: fotos", "Mis fotos 2: "};
        QTest::newRow("sounds") << int(CPage2::Sound)
                                << QStringList{root, ": ", "Simbolos: animales", "Mis fotos 1: voces", "Mis fotos 2: "};
        QTest::newRow("qualifiers") << int(CPage2::Qualifier)
                                    << QStringList{root, ": ", "Simbolos: m", "Mis fotos 1: ", "Mis fotos 2: "};
    }
    void treeShowsTheDrawersOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, tree);
        page2()->SetKind(CPage2::Kind(kind));
        // The fetched column is also called "tree" and hides the method, hence the explicit
        // "this".
        QCOMPARE(treeOf(this->tree()), tree);
        // Words are created from pictures, so the button is off for sounds and qualifiers.
        QCOMPARE(page2()->findChild<QPushButton*>("createWords")->isEnabled(), kind == CPage2::Graphic);
    }

    void listingADrawerOrAFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("a drawer: every file below, not the folder's own name")
            << "" << QStringList{"Gato.WMF", "gato.wmf", "pan.wmf", "perro.wmf"};
        QTest::newRow("a folder") << "comida" << QStringList{"pan.wmf"};
    }
    void listingADrawerOrAFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, listed);
        page2()->ListTreeItem(treeItem(tree(), "Simbolos", folder));
        QStringList shown = rowsOf(files());
        // The order in the list is not under test. Sorting both sides by case gives "Gato.WMF" a
        // fixed place before "gato.wmf".
        shown.sort(Qt::CaseSensitive);
        listed.sort(Qt::CaseSensitive);
        QCOMPARE(shown.join(' '), listed.join(' '));
    }

    void pickedFilesFillTheEntry()
    {
        page2()->ListTreeItem(treeItem(tree(), "Simbolos"));
        selectFiles(files(), {"perro.wmf"});
        // A resource is stored as the drawer number and the path below the drawer, with
        // backslashes: perro.wmf under drawer2/graphics/animales becomes
        // "2\graphics\animales\perro.wmf".
        QCOMPARE(page2()->PicturePath(), QStringLiteral("2\\graphics\\animales\\perro.wmf"));
        QCOMPARE(page2()->findChild<QLineEdit*>("browserWord")->text(), QStringLiteral("perro"));
        QCOMPARE(page2()->findChild<QLineEdit*>("browserPictureFile")->text(), QStringLiteral("perro.wmf"));

        // A sound, one at a time.
        page2()->SetKind(CPage2::Sound);
        page2()->ListTreeItem(treeItem(tree(), "Simbolos", "animales"));
        selectFiles(files(), {"ladra.wav", "maulla.wav"});
        // Two names were selected in turn but one remains, the later maulla.wav. The picture
        // chosen earlier stays with the entry.
        QCOMPARE(files()->selectedItems().size(), 1);
        QCOMPARE(page2()->SoundPath(), QStringLiteral("2\\sounds\\animales\\maulla.wav"));
        QCOMPARE(page2()->PicturePath(), QStringLiteral("2\\graphics\\animales\\perro.wmf"));

        // A qualifier goes to the box selected, never to the main picture.
        page2()->SetKind(CPage2::Qualifier);
        page2()->ListTreeItem(treeItem(tree(), "Simbolos", "m"));
        selectFiles(files(), {"more.emf"});
        // No box has been selected yet, so the file goes nowhere and the eight slots stay empty.
        QCOMPARE(m_sheet->State().qualifierSlots, QStringList(8, QString()));
        page2()->SelectSlot(5);
        files()->clearSelection();
        selectFiles(files(), {"more.emf"});
        // Boxes are numbered from 1 and the list from 0, so box 5 is found at index 4.
        QCOMPARE(m_sheet->State().qualifierSlots.at(4), QStringLiteral("2\\qualifiers\\m\\more.emf"));
        QCOMPARE(page2()->PicturePath(), QStringLiteral("2\\graphics\\animales\\perro.wmf"));

        // Added: in both pages' lists; the qualifier marks nothing without
        // a code text.
        QCOMPARE(page2()->AddEntry(), 0);
        QCOMPARE(rowsOf(browserList()), QStringList{"perro"});
        QCOMPARE(rowsOf(editorList()), QStringList{"perro"});
        // This refers to an entry inside the wordlist, so it is read before the removals below;
        // after them the entry is fetched again.
        const CWordlistEntry& e = m_sheet->Page1()->Wordlist().At(0);
        QCOMPARE(e.m_strAux2, QStringLiteral("2\\sounds\\animales\\maulla.wav"));
        QCOMPARE(e.Qualifier(5), QStringLiteral("2\\qualifiers\\m\\more.emf"));
        QCOMPARE(m_sheet->State().wordlistModified, 1);

        // Removing the qualifier and the sound changes the entry on Modify.
        page2()->SelectSlot(5);
        page2()->RemoveQualifier();
        page2()->DeleteSound();
        // The entry in the wordlist has already lost both here, with no call to ModifyEntry in
        // between.
        QCOMPARE(m_sheet->Page1()->Wordlist().At(0).Qualifier(5), QString());
        QCOMPARE(m_sheet->Page1()->Wordlist().At(0).m_strAux2, QString());
    }

    void createWordsOnePerFile()
    {
        page2()->ListTreeItem(treeItem(tree(), "Simbolos"));
        selectFiles(files(), {"gato.wmf", "Gato.WMF", "perro.wmf"});
        QTest::mouseClick(page2()->findChild<QPushButton*>("createWords"), Qt::LeftButton);
        // Both gato.wmf and Gato.WMF give the word "gato". The second one is kept under a numbered
        // name instead of being refused, and no message is shown for it.
        QCOMPARE(rowsOf(browserList()), (QStringList{"gato", "gato [1]", "perro"}));
        QCOMPARE(rowsOf(editorList()), (QStringList{"gato", "gato [1]", "perro"}));
        QCOMPARE(m_sheet->Page1()->findChild<QLineEdit*>("wordlistCount")->text(), QStringLiteral("3"));
        QCOMPARE(page2()->findChild<QLineEdit*>("browserCount")->text(), QStringLiteral("3"));
        // The entry created last becomes the current one, here index 2 of three.
        QCOMPARE(browserList()->currentRow(), 2);
        QCOMPARE(m_prompts->told, QStringList{});

        // The editor page follows the browser's row when shown again.
        m_sheet->Tabs()->setCurrentIndex(0);
        QCOMPARE(editorList()->currentRow(), 2);
        QCOMPARE(m_sheet->Page1()->findChild<QLineEdit*>("word")->text(), QStringLiteral("perro"));
        // And a change there shows on the browser page.
        QTest::mouseClick(m_sheet->Page1()->findChild<QPushButton*>("deleteWordlist"), Qt::LeftButton);
        QCOMPARE(rowsOf(browserList()), (QStringList{"gato", "gato [1]"}));
    }

    void browserModifyIntoADuplicateKeepsTheEntry()
    {
        page2()->ListTreeItem(treeItem(tree(), "Simbolos"));
        selectFiles(files(), {"gato.wmf", "perro.wmf"});
        page2()->CreateWords();
        selectFiles(files(), {"gato.wmf"});
        browserList()->setCurrentRow(1); // perro, shown with its own picture
        selectFiles(files(), {"gato.wmf"}); // gato's picture and word
        // The current entry is perro, but the fields now hold the word "gato", which the first
        // entry already has. Unlike creating words, modifying does not add a number: it shows the
        // message and leaves both entries as they were.
        page2()->ModifyEntry();
        QCOMPARE(m_prompts->told, QStringList{CPage1::DuplicateText()});
        QCOMPARE(rowsOf(browserList()), (QStringList{"gato", "perro"}));
        QCOMPARE(m_sheet->Page1()->Wordlist().Count(), 2);
    }

    void copyPageListsTheUsersDrawers()
    {
        m_sheet->Tabs()->setCurrentIndex(2);
        // A heading row holds number, name and path, with a tab before the path; a folder row
        // starts with a tab. Drawers 1 and 2 are not offered as places to copy to. Switching to
        // sounds fills the list again from the other folders.
        QCOMPARE(rowsOf(page3()->List()), (QStringList{"3. Mis fotos 1\t" + drawer(3), "\tfotos",
                                                        "4. Mis fotos 2\t" + drawer(4)}));
        page3()->SetSounds(true);
        QCOMPARE(rowsOf(page3()->List()), (QStringList{"3. Mis fotos 1\t" + drawer(3), "\tvoces",
                                                        "4. Mis fotos 2\t" + drawer(4)}));
    }

    void makeFolder_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("made");
        // The row is a position in the copy page's list before the folder is made: 0 is drawer 3,
        // 1 its folder fotos and 2 drawer 4.
        QTest::newRow("drawer 4, blanks trimmed") << 2 << "  juguetes  " << "" << drawer(4) + "/graphics/juguetes";
        QTest::newRow("drawer 3") << 0 << "ropa" << "" << drawer(3) + "/graphics/ropa";
        QTest::newRow("only blanks") << 2 << "   " << "Por favor, ingrese un nombre para la carpeta nueva" << "";
        QTest::newRow("a slash") << 2 << "a/b" << "Escribió un carácter no válido. \\/:*?<>|" << "";
        // The question mark at the end is what gets refused; the opening mark and the accented
        // letter are not among the characters named in the message.
        QTest::newRow("a question mark") << 0 << "¿qué?" << "Escribió un carácter no válido. \\/:*?<>|" << "";
    }
    void makeFolder()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, told);
        QFETCH(QString, made);
        page3()->FillDrawerList();
        page3()->List()->setCurrentRow(row);
        QVERIFY(page3()->findChild<QPushButton*>("makeFolder")->isEnabled());
        page3()->FolderName()->setText(name);
        QTest::mouseClick(page3()->findChild<QPushButton*>("makeFolder"), Qt::LeftButton);
        // An empty text in the row means that no message at all may appear, not that an empty one
        // is shown.
        QCOMPARE(m_prompts->told, told.isEmpty() ? QStringList{} : QStringList{told});
        if (!made.isEmpty()) {
            QVERIFY(QFileInfo(made).isDir());
            QVERIFY(rowsOf(page3()->List()).contains("\t" + QFileInfo(made).fileName()));
            // The new folder is removed again, since the root is shared and the row numbers of the
            // next data row count on the original list.
            QDir(made).removeRecursively();
        }
        // A folder row does not make folders.
        page3()->List()->setCurrentRow(1);
        QVERIFY(!page3()->findChild<QPushButton*>("makeFolder")->isEnabled());
    }

    void copyFiles()
    {
        page3()->FillDrawerList();
        // A heading row, or no row: only the request to choose a folder.
        m_prompts->filesToOpen = {m_root.filePath("src/uno.png")};
        page3()->List()->setCurrentRow(0);
        page3()->CopyFiles();
        page3()->List()->setCurrentRow(-1);
        page3()->CopyFiles();
        const QString ask = QStringLiteral("Por favor, resalte la carpeta en la que quiere copiar los gráficos.");
        // One request for each of the two calls. The source file does not exist yet, and no
        // complaint about it appears, so the missing destination is noticed first.
        QCOMPARE(m_prompts->told, (QStringList{ask, ask}));

        touch(m_root.filePath("src/uno.png"), "new one");
        touch(m_root.filePath("src/dos.png"), "two");
        // A file of the same name already lies in the destination with other content, so the check
        // below shows that copying replaces it.
        touch(drawer(3) + "/graphics/fotos/uno.png", "old one");
        m_prompts->told.clear();
        // The third file is not created, so its copy must fail. The first two still have to
        // arrive, and the message names the failed file without its folder.
        m_prompts->filesToOpen = {m_root.filePath("src/uno.png"), m_root.filePath("src/dos.png"),
                                  m_root.filePath("src/missing.png")};
        page3()->List()->setCurrentRow(1); // fotos, in drawer 3
        page3()->CopyFiles();
        QFile uno(drawer(3) + "/graphics/fotos/uno.png");
        QVERIFY(uno.open(QIODevice::ReadOnly));
        QCOMPARE(uno.readAll(), QByteArray("new one"));
        QVERIFY(QFile::exists(drawer(3) + "/graphics/fotos/dos.png"));
        // A file that could not be copied is said, not passed over.
        QCOMPARE(m_prompts->told, QStringList{"No se pudieron copiar estos archivos: missing.png"});
    }

    void wordOfFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("word");
        QTest::newRow("extension cut, lowered") << "Perro.WMF" << "perro";
        QTest::newRow("the last dot") << "pan.de.molde.wmf" << "pan.de.molde";
        QTest::newRow("no dot: no word") << "perro" << "";
    }
    void wordOfFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, word);
        // The word is the file name up to its last dot, in lower case: "Perro.WMF" gives "perro",
        // and "pan.de.molde.wmf" keeps its inner dots. A name without a dot gives an empty word.
        QCOMPARE(CPage2::WordOfFile(file), word);
    }
};

PARLANCE_TEST(tst_BrowserPages)
#include "tst_BrowserPages.moc"
