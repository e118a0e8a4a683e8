/*
 * Runs the custom dictionary dialog on a live speller whose folders all point to a temporary
 * directory. init() builds the speller and empties its custom words; a test then works through the
 * dialog and compares three things: the recorded messages, the words listed, and what the speller
 * itself holds. Questions are answered by a subclass, so nothing blocks on a message box. Without
 * a usable English dictionary the tests are skipped.
 */
#include "WTestRegistry.h"

#include "WEditDictionaryDialog.h"
#include "WHunSpeller.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Answers the dialog's questions without showing them.
class WQuietDictionaryDialog : public WEditDictionaryDialog
{
public:
    using WEditDictionaryDialog::WEditDictionaryDialog;
    // Kept in order, with a prefix for the kind of message, so a wrong kind fails as surely as a
    // wrong text.
    QStringList messages;
    // What confirm() returns; false plays the user who declines.
    bool answer = true;

protected:
    void showCritical(const QString& text) override { messages << QStringLiteral("critical: ") + text; }
    bool confirm(const QString& text) override
    {
        messages << QStringLiteral("question: ") + text;
        return answer;
    }
};

// Keeps the order of the rows, so comparisons check the sorting as well as the words.
QStringList dictionaryListed(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}
} // namespace

// The custom dictionary dialog over the real Hunspell speller with a custom
// dictionary in a temporary folder.
class tst_CustomDictionaryDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<WHunSpeller> m_speller;

private slots:
    void init()
    {
        m_speller = std::make_unique<WHunSpeller>();
        // QTemporaryDir::path() has no trailing slash, so one is added for each folder.
        m_speller->setExtraSpellFolder(m_dir.path() + "/");
        m_speller->setDictionaryFolder(m_dir.path() + "/");
        m_speller->setCustomFolder(m_dir.path() + "/");
        // The temporary folder is not given a main dictionary, so it has to come from the system.
        m_speller->setUseSystemDictionaries(true);
        if (!m_speller->initialise("English_UK"))
            QSKIP("No English dictionary on this system.");
        // The directory outlives each speller, so words saved by an earlier test could be loaded
        // again. The loop runs over a separate list, which removing words does not disturb.
        QStringList words;
        m_speller->customWords(words);
        for (const QString& w : words)
            m_speller->removeWord(w);
    }
    // Each dialog is local to its test and already gone here, so none is left with a pointer to
    // the deleted speller.
    void cleanup() { m_speller.reset(); }

    void addingAsksAboutTheBareWord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("after");
        // "Zorblat!" must be offered and stored as "zorblat": lower case, without the mark.
        QTest::newRow("capitals and a mark") << "Zorblat!" << true
                                             << "question: Are you sure you want to add the word \"zorblat\" to "
                                                "your custom dictionary?"
                                             << QStringList{"zorblat"};
        QTest::newRow("answered Cancel") << "zorblat" << false
                                         << "question: Are you sure you want to add the word \"zorblat\" to your "
                                            "custom dictionary?"
                                         << QStringList{};
        // Only the critical message is expected, no question, so the `answer` column has no effect
        // in this row.
        QTest::newRow("a main dictionary word") << "house" << true
                                                << "critical: This word is included in the main dictionary for the "
                                                   "current language. There is no need to add it to the custom "
                                                   "dictionary."
                                                << QStringList{};
    }
    void addingAsksAboutTheBareWord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, answer);
        QFETCH(QString, message);
        QFETCH(QStringList, after);
        WQuietDictionaryDialog dialog(nullptr, m_speller.get());
        dialog.answer = answer;
        dialog.addWordEdit()->setText(typed);
        // addEntry() is called directly below, so the button's state needs its own check.
        QVERIFY(dialog.addButton()->isEnabled());
        dialog.addEntry();
        // Comparing the whole list also proves that there was exactly one message.
        QCOMPARE(dialog.messages, QStringList{message});
        QCOMPARE(dictionaryListed(dialog.listSpellings()), after);
        QStringList custom;
        m_speller->customWords(custom);
        QCOMPARE(custom, after);
        // Checked in both directions: the speller must know "zorblat" in the row that adds it and
        // must not know it in the others.
        QCOMPARE(m_speller->checkWord(QStringLiteral("zorblat")), after.contains(QStringLiteral("zorblat")));
    }

    void duplicateThenDeleteAndJump()
    {
        // Added before the dialog is built, which must list both words from the start.
        m_speller->addWord(QStringLiteral("zorblat"));
        m_speller->addWord(QStringLiteral("quaxle"));
        WQuietDictionaryDialog dialog(nullptr, m_speller.get());
        QCOMPARE(dialog.listSpellings()->count(), 2);
        QVERIFY(!dialog.deleteButton()->isEnabled());
        // Differs from the stored word only in case and must still count as a duplicate. The
        // dialog then empties the field, which disables Add, and moves to the existing entry.
        dialog.addWordEdit()->setText(QStringLiteral("ZORBLAT"));
        dialog.addEntry();
        QCOMPARE(dialog.messages.value(0), QStringLiteral("critical: This word is already in your custom dictionary."));
        QCOMPARE(dialog.addWordEdit()->text(), QString());
        QCOMPARE(dialog.listSpellings()->currentItem()->text(), QStringLiteral("zorblat"));
        QVERIFY(!dialog.addButton()->isEnabled());

        // Two capitals are enough to find "quaxle": the jump goes by the beginning of the word and
        // ignores case.
        dialog.jumpTo(QStringLiteral("QU"));
        QCOMPARE(dialog.listSpellings()->selectedItems().value(0)->text(), QStringLiteral("quaxle"));
        QVERIFY(dialog.deleteButton()->isEnabled());
        // The jump was checked through the selection. Making the same row current ensures that
        // deleteEntry() acts on "quaxle" whichever of the two it goes by.
        dialog.listSpellings()->setCurrentRow(dialog.listSpellings()->row(dialog.listSpellings()->selectedItems().value(0)));
        dialog.deleteEntry();
        QCOMPARE(dictionaryListed(dialog.listSpellings()), QStringList{QStringLiteral("zorblat")});
        // The deletion must reach the speller, not just the visible list.
        QVERIFY(!m_speller->checkWord(QStringLiteral("quaxle")));
    }
};

PARLANCE_TEST(tst_CustomDictionaryDialog)
#include "tst_CustomDictionaryDialog.moc"
