// The wordlist editor page and its sheet: opening, adding, modifying and
// deleting entries, saving as .tyk and .mox, the questions before unsaved
// changes are lost, and the keys that must not close the program.
#include "WTestRegistry.h"

#include "CF12OrderDlg.h"
#include "CListOperations.h"
#include "CPage1.h"
#include "CTabbedSheet.h"
#include "CVaultrySettings.h"
#include "VaultryScriptedPrompts.h"
#include "CVaultryWordlist.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The folder is put in front here, so tests name just the file: "luna.wmf" becomes
// 2\graphics\vov-uk-co\luna.wmf. Expected paths and the folder name vov-uk-co in the tests below
// come from this prefix.
CWordlistEntry sampleEntry(const QString& word, int choice, const QString& picture)
{
    CWordlistEntry e;
    e.m_strWord = word;
    e.m_nChoice = choice;
    e.m_strPicture = QStringLiteral("2\\graphics\\vov-uk-co\\") + picture;
    return e;
}

// "word:choice:picture" items as a .tyk file.
QString writeSampleList(const QString& path, const QStringList& items)
{
    // An item needs both colons, as p.at(2) is read without a check. "gato:1:gato2.wmf" gives the
    // word gato, number 1 and picture gato2.wmf. The path is handed back so that a caller can
    // assign it to fileToOpen in one statement.
    CWordlist list;
    for (const QString& item : items) {
        const QStringList p = item.split(QLatin1Char(':'));
        list.Add(sampleEntry(p.at(0), p.at(1).toInt(), p.at(2)));
    }
    QString error;
    CVaultryWordlist::WriteFile(path, list, &error);
    return path;
}

// Reads the numbers from the list data, not from the text on screen: the entry shown as "gato [1]"
// comes out as "gato:1". Comparing this and shownRows() tells a wrong list from a wrong display.
QStringList entryItems(const CWordlist& list)
{
    QStringList out;
    for (int i = 0; i < list.Count(); ++i)
        out << list.At(i).m_strWord + QLatin1Char(':') + QString::number(list.At(i).m_nChoice);
    return out;
}

QStringList shownRows(QListWidget* w)
{
    QStringList out;
    for (int i = 0; i < w->count(); ++i)
        out << w->item(i)->text();
    return out;
}

} // namespace

// Each test function, and each data row of it, runs between its own init() and cleanup() with a
// new sheet and new prompts. The temporary folder is shared by the whole class, so files written
// by one test are still there for the next; openSample() therefore writes sample.tyk anew.
class tst_EditorPage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Holds the answers a user would give: file names, yes or no, the language row, the moves in
    // the order dialog. A test sets them before the press that needs them, then reads told and
    // asked to see what was said and asked.
    VaultryScriptedPrompts* m_prompts = nullptr;
    CTabbedSheet* m_sheet = nullptr;

    // Looked up through m_sheet at each call and not stored, because init() replaces the sheet for
    // each test.
    CPage1* page() { return m_sheet->Page1(); }
    // The widgets are found by object name. findChild gives null for a name that doesn't exist, so
    // renaming a widget in the page means changing the name here as well.
    QListWidget* list() { return page()->findChild<QListWidget*>("wordlistList"); }
    QListWidget* resources() { return page()->findChild<QListWidget*>("resourceList"); }
    QLineEdit* word() { return page()->findChild<QLineEdit*>("word"); }
    // Clicks the button instead of calling the page's handler, so the connection between button
    // and action is tested too. The click is handled before this returns, and the result can be
    // checked on the next line.
    void press(const char* name) { QTest::mouseClick(page()->findChild<QPushButton*>(name), Qt::LeftButton); }
    QString file(const QString& name) { return m_home.filePath(name); }

    // The sheet with the wordlist gato:0, gato:1, luna:0, sol:0 open.
    void openSample()
    {
        // The file must exist and fileToOpen must be set before the press, since the open action
        // asks the prompts for its file name during the click.
        m_prompts->fileToOpen =
            writeSampleList(file("sample.tyk"), {"gato:0:gato.wmf", "gato:1:gato2.wmf", "luna:0:luna.wmf", "sol:0:sol.wmf"});
        press("openWordlist");
        QCOMPARE(list()->count(), 4);
    }

private slots:
    void initTestCase()
    {
        // All paths of the class are built on this folder. If it could not be made, the failure
        // here keeps the test functions from running.
        QVERIFY(m_home.isValid());
        // Each test class its own user settings, as classes run side by side.
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(m_home.filePath("config")));
        // Set before the first init() builds a sheet, so that no sheet of this class starts with
        // the real folders.
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(m_home.filePath("shared")));
    }

    void init()
    {
        // What the user chose last belongs to no other test.
        QFile::remove(CVaultrySettings::UserFile());
        // The prompts come first because the sheet is constructed on a reference to them. Tests go
        // on changing the same object afterwards.
        m_prompts = new VaultryScriptedPrompts;
        m_sheet = new CTabbedSheet(*m_prompts);
        // The sheet has to be visible from the start: closeGuard and enterInAFieldDoesNotClose
        // read isVisible() to tell whether it was closed.
        m_sheet->show();
    }

    void cleanup()
    {
        // Whatever the test changed, the sheet goes away with nothing marked as unsaved.
        m_sheet->State().wordlistModified = 0;
        m_sheet->State().resourceWordlistModified = 0;
        // The sheet goes before the prompts it was given by reference, the reverse of the order in
        // init().
        delete m_sheet;
        delete m_prompts;
    }

    void sheetShowsTheEditorPageFirst()
    {
        QCOMPARE(m_sheet->windowTitle(), QStringLiteral("Stockroom"));
        QCOMPARE(m_sheet->Tabs()->currentWidget(), page());
        QCOMPARE(m_sheet->Tabs()->count(), 3);
        QCOMPARE(m_sheet->Tabs()->tabText(0), QStringLiteral("Administrar Listas de Palabras"));
        QCOMPARE(m_sheet->Tabs()->tabText(1), QStringLiteral("Crear Listas de Palabras"));
        QCOMPARE(m_sheet->Tabs()->tabText(2), QStringLiteral("Copiar Archivos en Cajones de Recursos"));
    }

    void openShowsRowsAndCount()
    {
        openSample();
        // Number 0 is shown as the bare word and a higher one in brackets, so gato:0 and gato:1
        // read "gato" and "gato [1]".
        QCOMPARE(shownRows(list()), (QStringList{"gato", "gato [1]", "luna", "sol"}));
        QCOMPARE(page()->findChild<QLineEdit*>("wordlistCount")->text(), QStringLiteral("4"));
        QCOMPARE(page()->findChild<QLineEdit*>("wordlistFile")->text(), QStringLiteral("sample.tyk"));
        // Filling the list from a file must not count as a change, or closing right after opening
        // would ask about saving.
        QCOMPARE(m_sheet->State().wordlistModified, 0);
        QCOMPARE(m_sheet->State().wordlistPath, file("sample.tyk"));
        // Making a row current loads its entry into the edit fields. The picture path is shown in
        // two parts: luna.wmf as the file and vov-uk-co, the last folder before it, as the folder.
        list()->setCurrentRow(2);
        QCOMPARE(word()->text(), QStringLiteral("luna"));
        QCOMPARE(page()->PicturePath(), QStringLiteral("2\\graphics\\vov-uk-co\\luna.wmf"));
        QCOMPARE(page()->findChild<QLineEdit*>("pictureFile")->text(), QStringLiteral("luna.wmf"));
        QCOMPARE(page()->findChild<QLineEdit*>("pictureFolder")->text(), QStringLiteral("vov-uk-co"));
    }

    void unreadableFileIsReportedAndListKept_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::newRow("merge") << true;
        QTest::newRow("replace") << false;
    }
    // Whichever way the question about the list already open is answered, a file that can't be
    // read must leave the entries, the rows and the shown file name as they were. Replacing must
    // therefore not empty the list before the new file has been read.
    void unreadableFileIsReportedAndListKept()
    {
        QFETCH(bool, merge);
        openSample();
        QFile bad(file("bad.tyk"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a wordlist");
        bad.close();
        m_prompts->fileToOpen = bad.fileName();
        // Set after openSample(), so the answer is there for the second opening, the one that
        // finds a list already loaded.
        m_prompts->answers = {merge};
        press("openWordlist");
        QCOMPARE(m_prompts->told, QStringList{"No se puede abrir el archivo de la lista de palabras"});
        QCOMPARE(list()->count(), 4);
        QCOMPARE(page()->Wordlist().Count(), 4);
        QCOMPARE(page()->findChild<QLineEdit*>("wordlistFile")->text(), QStringLiteral("sample.tyk"));
    }

    // The picture of an added entry is that of the selected row, so row and typed together decide
    // what is added. An empty typed leaves the word that selecting the row put in the field.
    void addModifyDelete_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("current");

        // Row 2 is luna, so this adds gato with luna.wmf. That picture is new for gato, and with 0
        // and 1 taken the entry gets number 2 and lands at row 2.
        QTest::newRow("add another picture of a word") << 2 << "gato" << "addWordlist"
                                                       << QStringList{"gato", "gato [1]", "gato [2]", "luna", "sol"} << 2;
        // Spaces, capitals and the marks ?! are dropped, leaving perro, which sorts between luna
        // and sol at row 3.
        QTest::newRow("add a new word, trimmed and lowered") << 2 << "  Perro?!" << "addWordlist"
                                                             << QStringList{"gato", "gato [1]", "luna", "perro", "sol"}
                                                             << 3;
        // Same word and same picture luna.wmf as the selected row, so the entry counts as a
        // duplicate.
        QTest::newRow("add the same entry again is refused") << 2 << "luna" << "addWordlist"
                                                             << QStringList{"gato", "gato [1]", "luna", "sol"} << 2;
        QTest::newRow("modify keeps the number of an unchanged word") << 1 << "gato" << "modifyWordlist"
                                                                      << QStringList{"gato", "gato [1]", "luna", "sol"}
                                                                      << 1;
        // Without gato:0 the former gato:1 becomes number 0 and loses its brackets. The entry, now
        // zorro, sorts last, and the selection follows it from row 0 to row 3.
        QTest::newRow("modify to a new word closes the gap") << 0 << "zorro" << "modifyWordlist"
                                                             << QStringList{"gato", "luna", "sol", "zorro"} << 3;
        QTest::newRow("delete closes the gap") << 0 << "" << "deleteWordlist"
                                               << QStringList{"gato", "luna", "sol"} << 0;
        // Row 3 no longer exists once three rows are left, so the selection falls back to row 2.
        QTest::newRow("delete the last row makes the one before current") << 3 << "" << "deleteWordlist"
                                                                         << QStringList{"gato", "gato [1]", "luna"} << 2;
    }
    void addModifyDelete()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, button);
        QFETCH(QStringList, rows);
        QFETCH(int, current);
        openSample();
        list()->setCurrentRow(row);
        if (!typed.isEmpty())
            word()->setText(typed);
        press(button.toLatin1().constData());
        QCOMPARE(shownRows(list()), rows);
        // The widget, the rows the page reports and the list behind them have to agree after each
        // action; a change that updates just one of them fails here.
        QCOMPARE(page()->WordlistRows(), rows);
        QCOMPARE(page()->Wordlist().Count(), rows.size());
        QCOMPARE(list()->currentRow(), current);
        QCOMPARE(page()->findChild<QLineEdit*>("wordlistCount")->text(), QString::number(rows.size()));
        // The flag is expected to be 1 for all rows of the table, including the refused add and
        // the modify that leaves the rows as they were.
        QCOMPARE(m_sheet->State().wordlistModified, 1);
        // The refusal is tied to the typed word luna, not to a column of its own. A new data row
        // that is refused for another word needs this condition changed.
        QCOMPARE(m_prompts->told.contains("Ya existe una entrada con estos datos"), typed == "luna");
    }

    // "Agregar" with nothing to add (no list open: no picture chosen; or no
    // word typed) says what is missing and adds nothing (it once said
    // nothing at all).
    void addWithNothingToAddSaysWhy_data()
    {
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("no list, a word") << false << "perro" << CPage1::NothingToAddText("perro", QString());
        // The path given here is not the one of the row selected in the test, which has gato2.wmf.
        // The texts match only as long as the message doesn't depend on which picture is chosen.
        QTest::newRow("a list, no word") << true << "" << CPage1::NothingToAddText(QString(), "2\\graphics\\x.wmf");
    }
    void addWithNothingToAddSaysWhy()
    {
        QFETCH(bool, listOpen);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        // The expected text comes from the page's own function, so an empty one has to be ruled
        // out before it is compared with what was told.
        QVERIFY(!told.isEmpty());
        if (listOpen) {
            openSample();
            list()->setCurrentRow(1);
        }
        const int before = page()->Wordlist().Count();
        word()->setText(typed);
        press("addWordlist");
        QCOMPARE(m_prompts->told, QStringList{told});
        QCOMPARE(page()->Wordlist().Count(), before);
    }

    void modifyIntoADuplicateKeepsTheOldEntry()
    {
        // minino edited into gato with gato's picture: refused as a
        // duplicate, and minino is still there.
        m_prompts->fileToOpen = writeSampleList(file("dup.tyk"), {"gato:0:gato.wmf", "minino:0:gato.wmf", "sol:0:sol.wmf"});
        press("openWordlist");
        list()->setCurrentRow(1);
        word()->setText("gato");
        press("modifyWordlist");
        QCOMPARE(m_prompts->told, QStringList{"Ya existe una entrada con estos datos"});
        QCOMPARE(shownRows(list()), (QStringList{"gato", "minino", "sol"}));
        // The numbers are checked too: the refused change must not leave minino renumbered or a
        // second gato behind.
        QCOMPARE(entryItems(page()->Wordlist()), (QStringList{"gato:0", "minino:0", "sol:0"}));
    }

    void resourceCopyIntoWordlist()
    {
        m_prompts->fileToOpen = writeSampleList(file("res.tyk"), {"casa:0:casa.wmf", "mesa:0:mesa.wmf", "luna:0:luna.wmf"});
        // The resource list is opened first because openSample() overwrites fileToOpen with its
        // own file.
        press("openResource");
        QCOMPARE(resources()->count(), 3);
        openSample();
        // setSelected adds to the selection, while setCurrentRow is used where one row is meant.
        // The copy takes all selected rows in one press.
        resources()->item(0)->setSelected(true);
        resources()->item(1)->setSelected(true);
        resources()->item(2)->setSelected(true); // luna: already there, refused
        press("copyToWordlist");
        // Four rows plus casa and mesa make six, each new word at its sorted place. The refused
        // luna must not stop the others from being copied.
        QCOMPARE(shownRows(list()), (QStringList{"casa", "gato", "gato [1]", "luna", "mesa", "sol"}));
        QCOMPARE(m_sheet->State().wordlistModified, 1);
        // Copying only reads the resource list, so closing must not ask about saving that one.
        QCOMPARE(m_sheet->State().resourceWordlistModified, 0);
    }

    void deleteSeveralResourceRows()
    {
        m_prompts->fileToOpen =
            writeSampleList(file("res.tyk"), {"a:0:a.wmf", "b:0:b.wmf", "c:0:c.wmf", "d:0:d.wmf", "e:0:e.wmf"});
        press("openResource");
        // b and d are not neighbours, so taking out one shifts the other. Deleting by stale row
        // numbers would remove the wrong entry and show up in the rows left.
        resources()->item(1)->setSelected(true);
        resources()->item(3)->setSelected(true);
        press("deleteResource");
        QCOMPARE(shownRows(resources()), (QStringList{"a", "c", "e"}));
        // The row at the place of the last one deleted is selected.
        QCOMPARE(resources()->selectedItems().size(), 1);
        // d was at row 3. With b gone from above it, its place is row 2, where e now stands.
        QCOMPARE(resources()->selectedItems().first()->text(), QStringLiteral("e"));
        QCOMPARE(page()->findChild<QLineEdit*>("resourceCount")->text(), QStringLiteral("3"));
    }

    void saveAndReopenKeepsTheChange()
    {
        openSample();
        // Save writes to the file opened, without asking.
        list()->setCurrentRow(1);
        press("deleteWordlist");
        press("saveWordlist");
        QCOMPARE(m_sheet->State().wordlistModified, 0);
        CWordlist opened;
        QString openedError;
        // Read back from the disk and not from the page, so this proves what was written.
        QVERIFY(CVaultryWordlist::ReadFile(file("sample.tyk"), opened, &openedError));
        QCOMPARE(entryItems(opened), (QStringList{"gato:0", "luna:0", "sol:0"}));
        // After the deletion row 2 is sol. Renamed to estrella it keeps its picture sol.wmf and
        // sorts to the front, which is why entry 0 is expected to have sol.wmf further down.
        list()->setCurrentRow(2);
        word()->setText("estrella");
        press("modifyWordlist");
        m_prompts->fileToSave = file("saved.tyk");
        press("saveWordlistAs");
        QCOMPARE(m_sheet->State().wordlistModified, 0);
        // Saving under a new name also makes that file the current one; the plain save at the end
        // of this test depends on it.
        QCOMPARE(m_sheet->State().wordlistPath, file("saved.tyk"));
        CWordlist read;
        QString error;
        QVERIFY(CVaultryWordlist::ReadFile(file("saved.tyk"), read, &error));
        QCOMPARE(entryItems(read), (QStringList{"estrella:0", "gato:0", "luna:0"}));
        // The page-layout program's reader reads the same entries.
        CWordlist layoutRead;
        CWordlists reader;
        QCOMPARE(reader.ReadWordlist(file("saved.tyk"), layoutRead), 1);
        QCOMPARE(entryItems(layoutRead), entryItems(read));
        QCOMPARE(layoutRead.At(0).m_strPicture, QStringLiteral("2\\graphics\\vov-uk-co\\sol.wmf"));
        // Save goes to the same file without asking.
        list()->setCurrentRow(0);
        press("deleteWordlist");
        // With the name cleared, a save that asked for one would get an empty name, and saved.tyk
        // would still hold estrella.
        m_prompts->fileToSave.clear();
        press("saveWordlist");
        // Emptied because read still holds the entries of the earlier check; what is compared next
        // must come from this reading alone.
        read.RemoveAll();
        QVERIFY(CVaultryWordlist::ReadFile(file("saved.tyk"), read, &error));
        QCOMPARE(entryItems(read), (QStringList{"gato:0", "luna:0"}));
    }

    void moxSaveEndsWithTheChosenLanguage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("ending");
        // The first byte is the number of letters that follow: 3 for esp, 7 for English. The
        // literal is split because e is a hex digit and would otherwise be taken into the \x00
        // escape. The size is given since the bytes contain a zero, where a plain C string would
        // end.
        QTest::newRow("España") << 9 << QByteArray("\x03\x00" "esp", 5);
        QTest::newRow("Reino Unido") << 0 << QByteArray("\x07\x00" "English", 9);
        QTest::newRow("Suecia") << 10 << QByteArray("\x03\x00" "sve", 5);
    }
    void moxSaveEndsWithTheChosenLanguage()
    {
        QFETCH(int, row);
        QFETCH(QByteArray, ending);
        openSample();
        m_prompts->languageRow = row;
        m_prompts->fileToSave = file("out.mox");
        press("saveWordlistMox");
        QFile f(file("out.mox"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The length 4 is needed here as well, because the last of these bytes is zero.
        QVERIFY(bytes.startsWith(QByteArray("\xff\xff\x04\x00", 4)));
        QVERIFY(bytes.endsWith(ending));
        // The page-layout program's reader takes it as it is.
        CWordlist read;
        CWordlists reader;
        QCOMPARE(reader.ReadWordlist(file("out.mox"), read), 1);
        // The language at the end must not be taken for a further entry: four entries were saved
        // and four are read.
        QCOMPARE(entryItems(read), (QStringList{"gato:0", "gato:1", "luna:0", "sol:0"}));
        QCOMPARE(read.At(2).m_strPicture, QStringLiteral("2\\graphics\\vov-uk-co\\luna.wmf"));
    }

    void moxSaveCancelledWritesNothing()
    {
        openSample();
        // Row -1 stands for a cancelled language choice. A file name is set all the same, so a
        // save that went ahead would leave a file to be found. No other test here uses never.mox,
        // which matters in the shared folder.
        m_prompts->languageRow = -1;
        m_prompts->fileToSave = file("never.mox");
        press("saveWordlistMox");
        QVERIFY(!QFile::exists(file("never.mox")));
    }

    // Yes, true in answers, means the user wants to save first, so the list stays; No gives up the
    // changes. The three rows left in the Yes case are the sample's four less the one deleted to
    // make a change.
    void newAsksBeforeUnsavedChangesAreLost_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<int>("questions");
        QTest::newRow("nothing changed: no question") << false << QList<bool>{} << 0 << 0;
        QTest::newRow("changed, Yes keeps everything") << true << QList<bool>{true} << 3 << 1;
        QTest::newRow("changed, No empties the list") << true << QList<bool>{false} << 0 << 1;
    }
    void newAsksBeforeUnsavedChangesAreLost()
    {
        QFETCH(bool, modified);
        QFETCH(QList<bool>, answers);
        QFETCH(int, rowsLeft);
        QFETCH(int, questions);
        openSample();
        if (modified) {
            list()->setCurrentRow(0);
            press("deleteWordlist");
        }
        m_prompts->answers = answers;
        press("newWordlist");
        QCOMPARE(m_prompts->asked.size(), questions);
        QCOMPARE(list()->count(), rowsLeft);
        QCOMPARE(page()->Wordlist().Count(), rowsLeft);
        // Only an emptied list has to count as unchanged; where the user keeps the rows, the flag
        // is not looked at.
        if (rowsLeft == 0)
            QCOMPARE(m_sheet->State().wordlistModified, 0);
    }

    void closeGuard_data()
    {
        QTest::addColumn<bool>("wordlistChanged");
        QTest::addColumn<bool>("resourceChanged");
        QTest::addColumn<bool>("viaEscape");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing changed closes at once") << false << false << false << QList<bool>{} << true;
        QTest::newRow("wordlist changed, No closes") << true << false << false << QList<bool>{false} << true;
        QTest::newRow("wordlist changed, Yes stays to save") << true << false << false << QList<bool>{true} << false;
        QTest::newRow("resource list changed, Yes stays") << false << true << false << QList<bool>{true} << false;
        QTest::newRow("Escape asks the same") << true << false << true << QList<bool>{true} << false;
        QTest::newRow("Escape, No closes") << true << false << true << QList<bool>{false} << true;
    }
    void closeGuard()
    {
        QFETCH(bool, wordlistChanged);
        QFETCH(bool, resourceChanged);
        QFETCH(bool, viaEscape);
        QFETCH(QList<bool>, answers);
        QFETCH(bool, closed);
        // The flags are set directly, without opening or editing a list, so this tests the
        // question on closing by itself. The bool converts to the 0 or 1 that the state uses.
        m_sheet->State().wordlistModified = wordlistChanged;
        m_sheet->State().resourceWordlistModified = resourceChanged;
        m_prompts->answers = answers;
        // Escape and closing the window are two ways out and must both lead through the same
        // question.
        if (viaEscape)
            QTest::keyClick(m_sheet, Qt::Key_Escape);
        else
            m_sheet->close();
        QCOMPARE(m_sheet->isVisible(), !closed);
        QCOMPARE(m_prompts->asked.size(), (wordlistChanged || resourceChanged) ? 1 : 0);
        // Checked for being empty first, because first() may not be called on an empty list.
        if (!m_prompts->asked.isEmpty())
            QCOMPARE(m_prompts->asked.first(), QStringLiteral("¿Desea guardar antes de eliminar datos?"));
    }

    void enterInAFieldDoesNotClose()
    {
        openSample();
        for (const char* name : {"word", "wordlistJump", "resourceJump", "pictureFile"}) {
            QLineEdit* edit = page()->findChild<QLineEdit*>(name);
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
            // Return and the Enter of the number pad are separate key codes, so both are sent to
            // each field.
            QTest::keyClick(edit, Qt::Key_Enter);
            QVERIFY2(m_sheet->isVisible(), name);
        }
        // The keys must not set off an action on the list either, such as adding an entry from the
        // word field.
        QCOMPARE(list()->count(), 4);
    }

    void jumpSearchesFromTheSecondRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        // Rows are tried from 1 to the end and then row 0. Empty text fits any row, so the first
        // one tried wins. "gato" fits rows 0 and 1 and stops at 1 for the same reason.
        QTest::newRow("empty text: the second row") << "" << 1;
        QTest::newRow("prefix, case ignored") << "LU" << 2;
        QTest::newRow("row 0 is tried last") << "gato" << 1;
        QTest::newRow("no match moves nothing") << "x" << -1;
    }
    void jumpSearchesFromTheSecondRow()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        openSample();
        // Starts with no current row, so -1 afterwards shows that a search without a match left
        // the selection alone.
        list()->setCurrentRow(-1);
        page()->Jump(false, text);
        QCOMPARE(list()->currentRow(), row);
    }

    void hideAndShowSymbol()
    {
        openSample();
        list()->setCurrentRow(0);
        // Hiding moves the numbers of the selected word up by one, 0 and 1 to 1 and 2, so that
        // none is 0; luna and sol stay. Showing moves them back down. The row is chosen once, so
        // the later presses need gato to remain current.
        press("hideSymbol");
        QCOMPARE(shownRows(list()), (QStringList{"gato [1]", "gato [2]", "luna", "sol"}));
        press("hideSymbol"); // no 0 left: nothing changes
        QCOMPARE(shownRows(list()), (QStringList{"gato [1]", "gato [2]", "luna", "sol"}));
        press("showSymbol");
        QCOMPARE(shownRows(list()), (QStringList{"gato", "gato [1]", "luna", "sol"}));
        press("showSymbol");
        QCOMPARE(shownRows(list()), (QStringList{"gato", "gato [1]", "luna", "sol"}));
    }

    void symbolPreference_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("rows");
        // The numbers stay with their entries: gato:0 moves behind gato:1, and the rows read "gato
        // [1]", "gato" instead of being numbered anew.
        QTest::newRow("make last, accepted") << 0 << true << QStringList{"gato [1]", "gato", "luna", "sol"};
        QTest::newRow("make last, cancelled") << 0 << false << QStringList{"gato", "gato [1]", "luna", "sol"};
        // Accepted is true here, so a dialog that did open would apply its move. The test expects
        // none for luna, which has one entry.
        QTest::newRow("a word with one entry shows no dialog") << 2 << true << QStringList{"gato", "gato [1]", "luna", "sol"};
    }
    void symbolPreference()
    {
        QFETCH(int, row);
        QFETCH(bool, accepted);
        QFETCH(QStringList, rows);
        openSample();
        bool shownDialog = false;
        m_prompts->orderAccepted = accepted;
        // Runs while the order dialog is up and plays the user's part. It captures shownDialog by
        // reference, so it must be called before this function returns, which the press below sees
        // to.
        m_prompts->orderMoves = [&](CF12OrderDlg& dialog) {
            shownDialog = true;
            dialog.List()->setCurrentRow(0);
            dialog.ApplyMove(CF12OrderDlg::MakeLast);
        };
        list()->setCurrentRow(row);
        press("symbolPreference");
        // Row 0 is the one row in the table whose word has two entries. A data row for "gato [1]"
        // at row 1 would need this condition widened.
        QCOMPARE(shownDialog, row == 0);
        QCOMPARE(shownRows(list()), rows);
        // The selection stays at the same row number, even where another entry now stands there.
        QCOMPARE(list()->currentRow(), row);
    }

    void removeDuplicatesKeepsRowsWithTheirEntries()
    {
        // The first two entries share word and picture and differ only in number, which doesn't
        // make them distinct. One goes, and the entry with otro.wmf moves from number 2 to 1.
        m_prompts->fileToOpen =
            writeSampleList(file("dup.tyk"), {"gato:0:gato.wmf", "gato:1:gato.wmf", "gato:2:otro.wmf", "sol:0:sol.wmf"});
        press("openWordlist");
        press("removeDuplicates");
        QCOMPARE(entryItems(page()->Wordlist()), (QStringList{"gato:0", "gato:1", "sol:0"}));
        QCOMPARE(shownRows(list()), (QStringList{"gato", "gato [1]", "sol"}));
        QCOMPARE(page()->findChild<QLineEdit*>("wordlistCount")->text(), QStringLiteral("3"));
        QCOMPARE(m_sheet->State().wordlistModified, 1);
    }
};

// The .moc file is included at the end because a class with Q_OBJECT is defined in this .cpp file,
// and its generated code needs the full class definition above it.
PARLANCE_TEST(tst_EditorPage)
#include "tst_EditorPage.moc"
