/*
 * Tests the dialog that edits the speller's extra misspellings, by filling its fields and calling
 * its methods without showing it. The speller keeps the data as two lists matched by position,
 * extraSpell() and extraSuggest(). The dialog shows them as table rows, and adding or deleting
 * changes the table alone until accept() writes it back or reject() drops it.
 */
#include "WTestRegistry.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "WExtraSpellMgr.h"
#include "WHunSpeller.h"

namespace {

QStringList misspellings(const QTableWidget* table)
{
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << (table->item(r, 0) ? table->item(r, 0)->text() : QString("<none>"));
    return out;
}

} // namespace

class tst_SpellingListDialog : public QObject
{
    Q_OBJECT

private slots:
    // Delete names a row by its misspelling only: a word that is merely one
    // row's suggestion deletes nothing.
    void deleteMatchesTheMisspellingOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("a misspelling") << "hte" << QStringList{"teh", "wheather"};
        // "the" is a suggestion in two rows and the misspelling of none, so all three rows stay.
        QTest::newRow("only a suggestion's text") << "the" << QStringList{"hte", "teh", "wheather"};
        QTest::newRow("the whole suggestion cell") << "weather,whether" << QStringList{"hte", "teh", "wheather"};
        // The comparison is case-sensitive: "TEH" does not find "teh".
        QTest::newRow("another case") << "TEH" << QStringList{"hte", "teh", "wheather"};
        QTest::newRow("nothing typed") << "" << QStringList{"hte", "teh", "wheather"};
    }
    void deleteMatchesTheMisspellingOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, left);
        WHunSpeller speller;
        // The accessors return references, so the lists are set in place. Both need the same
        // length and order: "hte" stands third and belongs to the third group, "the" and "hate".
        speller.extraSpell() = QStringList{"teh", "wheather", "hte"};
        speller.extraSuggest() = QList<QStringList>{{"the"}, {"weather", "whether"}, {"the", "hate"}};
        WExtraSpellMgr dialog(nullptr, &speller);
        // The rows are sorted by misspelling, not kept in the speller's order.
        QCOMPARE(misspellings(dialog.entryList()), QStringList({"hte", "teh", "wheather"}));
        dialog.misspelledWord()->setText(typed);
        dialog.deleteEntry();
        QCOMPARE(misspellings(dialog.entryList()), left);
    }

    // Cancel after adding, replacing and deleting rows keeps the speller's
    // list as it was.
    void cancelKeepsTheSavedList()
    {
        WHunSpeller speller;
        speller.extraSpell() = QStringList{"teh", "wheather"};
        speller.extraSuggest() = QList<QStringList>{{"the"}, {"weather", "whether"}};
        WExtraSpellMgr dialog(nullptr, &speller);
        // Three edits follow: "hte" is added, "teh" gets a new suggestion and "wheather" is
        // deleted, so the table goes from two rows to three and back to two.
        dialog.misspelledWord()->setText("hte");
        dialog.suggestionList()->setText("the");
        dialog.addEntry();
        dialog.misspelledWord()->setText("teh");
        dialog.suggestionList()->setText("ten");
        dialog.addEntry();
        dialog.misspelledWord()->setText("wheather");
        dialog.deleteEntry();
        // Shows that the edits did reach the table; otherwise the cancel below would have nothing
        // to discard.
        QCOMPARE(misspellings(dialog.entryList()), QStringList({"hte", "teh"}));
        dialog.reject();
        QCOMPARE(speller.extraSpell(), QStringList({"teh", "wheather"}));
        QCOMPARE(speller.extraSuggest(), QList<QStringList>({{"the"}, {"weather", "whether"}}));
    }

    // Adding a listed misspelling replaces its suggestions; Done saves the
    // table, empty pieces between commas dropped.
    void addReplacesAndDoneSaves()
    {
        // accept() saves, so this test gives its speller temporary folders and a loaded language,
        // which the other tests do without.
        QTemporaryDir dir;
        WHunSpeller speller;
        speller.setExtraSpellFolder(dir.path() + "/");
        speller.setDictionaryFolder(dir.path() + "/");
        speller.setCustomFolder(dir.path() + "/");
        speller.setUseSystemDictionaries(true);
        if (!speller.initialise("English_UK"))
            QSKIP("No English dictionary on this system.");
        // Set after initialise(), so it replaces whatever list that may have loaded.
        speller.extraSpell() = QStringList{"teh"};
        speller.extraSuggest() = QList<QStringList>{{"the"}};
        WExtraSpellMgr dialog(nullptr, &speller);
        dialog.misspelledWord()->setText("teh");
        // Split at the commas this gives "the", a blank piece and "ten"; the blank one is dropped,
        // leaving two suggestions.
        dialog.suggestionList()->setText("the, ,ten");
        dialog.addEntry();
        // Still one row: "teh" was found and overwritten, not added a second time.
        QCOMPARE(dialog.entryList()->rowCount(), 1);
        dialog.accept();
        QCOMPARE(speller.extraSpell(), QStringList({"teh"}));
        QCOMPARE(speller.extraSuggest().value(0), QStringList({"the", "ten"}));
    }
};

PARLANCE_TEST(tst_SpellingListDialog)
#include "tst_SpellingListDialog.moc"
