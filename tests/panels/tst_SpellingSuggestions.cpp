/*
 * Tests the list of spelling suggestions and the panel that walks through unknown words. For a
 * misspelt word the model asks its speller for suggestions, has them looked up by the symboliser,
 * sorts them into rows and then emits finished. The look-ups need the fixture from initTestCase()
 * and end in the event loop, so the tests wait for the signal before they read rows. Most tests
 * use a speller with set answers, which makes the order of rows predictable. The panel tests
 * follow the signals of the panel's body, which asks for changes to the text but leaves making
 * them to its caller.
 */
#include "WTestRegistry.h"
#include "WModalAnswer.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QLabel>
#include <QCoreApplication>
#include <QTest>

#include "WHunSpeller.h"
#include "WPanelsFixture.h"
#include "WSpeller.h"
#include "WSpellerDataModel.h"
#include "WSpellerWidget.h"
#include "WSpellerWidgetBody.h"

namespace {

// A speller with fixed answers, so that the order of suggestions is known.
class FixedSpeller : public WSpeller
{
public:
    // The words that count as correct. Left empty, it makes every word misspelt.
    QStringList known;
    // Given for any word asked about. The list is read at the time of the call, so a test can
    // change it between two words.
    QStringList answers;
    bool loadDictionaries() override { return true; }
    void unloadDictionaries() override {}
    bool isLoaded() const override { return true; }
    // An exact comparison, so case and punctuation count.
    bool checkWord(const QString& word) override { return known.contains(word); }
    // Replaces what the caller's list held; nothing is appended.
    void suggestions(const QString&, QStringList& list) override { list = answers; }
    bool addWord(const QString&) override { return true; }
    void customWords(QStringList&) override {}
    bool removeWord(const QString&) override { return true; }
    QString language() const override { return QStringLiteral("English_UK"); }

protected:
    void changeLanguage(const QString&) override {}
};

QStringList rowTexts(const QAbstractItemModel& model)
{
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString();
    return out;
}

} // namespace

class tst_SpellingSuggestions : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    // Suggestions are symbolised one after another; those without symbols
    // follow all those with, each group in the speller's order; suggestions
    // with spaces are dropped; a correct word gives nothing.
    void suggestionOrder_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("finished");
        // "house" and "dog" have symbols and move to the front in their given order; the two
        // invented words follow in theirs.
        QTest::newRow("symbols first") << QStringList{"zzqxv", "house", "qqxzv", "dog"}
                                       << QStringList{"house", "dog", "zzqxv", "qqxzv"} << true;
        QTest::newRow("spaces dropped") << QStringList{"dog house", "cat"} << QStringList{"cat"} << true;
        // Every suggestion is dropped, yet finished still comes. That sets this case apart from a
        // correct word, which gives no signal.
        QTest::newRow("only spaces") << QStringList{"a b", "c d"} << QStringList{} << true;
    }
    void suggestionOrder()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, rows);
        QFETCH(bool, finished);
        FixedSpeller speller;
        speller.answers = answers;
        // Declared after the speller it points to, so it is destroyed first.
        WSpellerDataModel model;
        model.setSpeller(&speller);
        QSignalSpy done(&model, &WSpellerDataModel::finished);
        model.createSuggestionsFrom("hous");
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
        // finished must come exactly once for the word, not once for each suggestion.
        QCOMPARE(done.size() == 1, finished);
        QCOMPARE(rowTexts(model), rows);
        for (int r = 0; r < model.rowCount(); ++r) {
            const WCmlSymbolList symbols = model.suggestionSymbol(model.index(r, 0));
            QCOMPARE(symbols.isEmpty(), false);
            // Every row has at least one symbol entry, also a word without a picture; there the
            // entry's main() is empty. The invented words are told by their first three letters.
            QCOMPARE(symbols.at(0).main().isEmpty(), rows.at(r).startsWith("zzq") || rows.at(r).startsWith("qqx"));
        }
        // The rows form a flat list, so asking for a child of a row gives an invalid index.
        QVERIFY(!model.index(0, 0, model.index(0, 0)).isValid());
    }

    // A word the speller accepts: no rows and no finished.
    void correctWord()
    {
        FixedSpeller speller;
        speller.known = QStringList{"house"};
        // Would turn up as a row if the model asked for suggestions without checking the word
        // first.
        speller.answers = QStringList{"mouse"};
        WSpellerDataModel model;
        model.setSpeller(&speller);
        QSignalSpy done(&model, &WSpellerDataModel::finished);
        model.createSuggestionsFrom("house");
        // Nothing is looked up, so nothing can arrive later.
        QVERIFY(!model.busy());
        // Delivers whatever is already queued, so a late finished would be counted below.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(done.size(), 0);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.suggestionWords().isEmpty());
    }

    // A new word drops what was being looked up for the earlier one.
    void newWordReplacesTheOld()
    {
        FixedSpeller speller;
        speller.answers = QStringList{"house", "dog", "cat"};
        WSpellerDataModel model;
        model.setSpeller(&speller);
        QSignalSpy done(&model, &WSpellerDataModel::finished);
        model.createSuggestionsFrom("hous");
        speller.answers = QStringList{"tree"};
        // No event is handled between the two calls, so the look-ups for "hous" have had no chance
        // to report when the new word arrives.
        model.createSuggestionsFrom("tre");
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
        // Every look-up is over, and what was already on its way has come.
        QVERIFY(!model.busy());
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(rowTexts(model), QStringList({"tree"}));
        // One signal for two words: the dropped search does not announce an end.
        QCOMPARE(done.size(), 1);
    }

    // The restricted-symbol filter goes with the look-ups unless cleared.
    void conceptFilter()
    {
        WSpellerDataModel model;
        // The filter is on in a new model, and no speller is needed to read it.
        QCOMPARE(model.conceptFilter(), QStringList({"??02010", "??03071"}));
        model.setSexEducationFilter(false);
        QVERIFY(model.conceptFilter().isEmpty());
    }

    // The real speller over the system's English dictionary.
    void systemDictionary()
    {
        QTemporaryDir dir;
        WHunSpeller speller;
        speller.setDictionaryFolder(dir.path() + "/");
        speller.setCustomFolder(dir.path() + "/");
        speller.setExtraSpellFolder(dir.path() + "/");
        // The temporary folder is empty, so the dictionary must come from the system.
        speller.setUseSystemDictionaries(true);
        if (!speller.initialise("English_UK"))
            QSKIP("No English dictionary on this system.");
        WSpellerDataModel model;
        model.setSpeller(&speller);
        QSignalSpy done(&model, &WSpellerDataModel::finished);
        model.createSuggestionsFrom("hosue");
        QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty(), 30000);
        // Only the presence of "house" is asked for, as the other suggestions and their order
        // depend on the installed dictionary.
        QVERIFY2(rowTexts(model).contains("house"), qPrintable(rowTexts(model).join(',')));
        QVERIFY(model.rowCount() <= 10);
    }

    // The panel's form from the top: the unknown word beside its label
    // (shown, not edited there), the suggestions, the word to try beside
    // its label and speak button; no other labels.
    void spellerForm()
    {
        WSpellerWidget dock;
        dock.resize(300, 700);
        dock.show();
        // The positions compared below are valid only once the window has been shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        WSpellerWidgetBody* body = dock.body();
        auto* label = body->findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Unknown Word:"));
        QLineEdit* unknown = body->unknownWordEdit();
        QVERIFY(!unknown->isEnabled());
        // True when left ends before right begins and their heights overlap. Overlap is enough
        // because a label and an edit differ in height: a label from 12 to 28 beside an edit from
        // 10 to 32 passes. Positions are relative to the parent, so both widgets must share one.
        const auto sameRow = [](const QWidget* left, const QWidget* right) {
            return left->geometry().right() < right->geometry().left() && left->geometry().bottom() > right->geometry().top()
                   && left->geometry().top() < right->geometry().bottom();
        };
        QVERIFY(sameRow(label, unknown));
        auto* view = body->findChild<QListView*>(QStringLiteral("suggestionsView"));
        QVERIFY(view);
        QVERIFY(unknown->geometry().bottom() < view->geometry().top());
        auto* tryLabel = body->findChild<QLabel*>(QStringLiteral("label_2"));
        QVERIFY(tryLabel);
        QCOMPARE(tryLabel->text(), QStringLiteral("Word to try:"));
        QVERIFY(view->geometry().bottom() < tryLabel->geometry().top());
        QVERIFY(sameRow(tryLabel, body->wordToTryEdit()));
        QStringList labels;
        for (const QLabel* each : body->findChildren<QLabel*>())
            labels << each->objectName();
        // Sorted because the order in which findChildren() returns widgets is not what is tested.
        labels.sort();
        QCOMPARE(labels, QStringList({"label", "label_2"}));
    }

    // The panel's walk: a second try takes the first back; back to the
    // original undoes the try; an empty try does nothing; the end is
    // announced after the last word.
    void spellerWalk()
    {
        FixedSpeller speller;
        speller.answers = QStringList{"house"};
        WSpellerWidget dock;
        dock.engine()->setSpeller(&speller);
        WSpellerWidgetBody* body = dock.body();
        QSignalSpy checking(body, &WSpellerWidgetBody::checkingWord);
        QSignalSpy replace(body, &WSpellerWidgetBody::replacementRequested);
        QSignalSpy undo(body, &WSpellerWidgetBody::undoRequested);
        QSignalSpy end(body, &WSpellerWidgetBody::allWordsChecked);
        QSignalSpy nothing(&dock, &WSpellerWidget::nothingToCheck);
        // An empty list starts no walk and is reported by a signal of its own.
        dock.doSpellCheck({});
        QCOMPARE(nothing.size(), 1);
        // The body splits off the punctuation: "hous," becomes the word "hous" and ",", which is
        // kept for the replacement.
        dock.doSpellCheck({"hous,", "tre"});
        QCOMPARE(checking.size(), 1);
        QCOMPARE(body->currentWord(), QString("hous"));
        QCOMPARE(body->currentPunctuation(), QString(","));
        QCOMPARE(body->unknownWordEdit()->text(), QString("hous"));
        // The field for the word to try is still empty here, so no replacement is asked for.
        body->tryNewWord();
        QCOMPARE(replace.size(), 0);
        body->wordToTryEdit()->setText("horse!");
        body->tryNewWord();
        QCOMPARE(replace.size(), 1);
        // The "!" typed with the new word is dropped and the "," of the original is sent instead;
        // 0 is the place of "hous" in the list.
        QCOMPARE(replace.at(0), QVariantList({0, "horse", ","}));
        // The body only asks for a replacement. The caller reports here that it was made, and this
        // is what makes the next try ask for an undo first.
        body->markReplacementMade();
        body->wordToTryEdit()->setText("hose");
        body->tryNewWord();
        QCOMPARE(undo.size(), 1);
        // The second try sends both signals: an undo for "horse", then a replacement with "hose".
        QCOMPARE(replace.size(), 2);
        body->markReplacementMade();
        // Asks for the second undo and clears the mark, so replacementMade() is false although
        // nobody reported the undo.
        body->backToOriginalWord();
        QCOMPARE(undo.size(), 2);
        QVERIFY(!body->replacementMade());
        body->nextWord();
        QCOMPARE(body->currentWord(), QString("tre"));
        // The word tried for "hous" must not be carried over to the next one.
        QVERIFY(body->wordToTryEdit()->text().isEmpty());
        // Past the last word the panel says the check is complete; "Ok"
        // closes it.
        QSignalSpy closing(body, &WSpellerWidgetBody::closeRequested);
        QString told;
        // The message box is modal and holds nextWord() until it is answered, so the answer has to
        // be arranged before the call. The text is copied out before the click closes the box.
        const WModalAnswer<QMessageBox> answering([&told](QMessageBox& box) {
            told = box.text();
            box.defaultButton()->click();
        });
        body->nextWord();
        QCOMPARE(end.size(), 1);
        QCOMPARE(told, QString("The spell check is complete"));
        QCOMPARE(closing.size(), 1);
    }
};

PARLANCE_TEST(tst_SpellingSuggestions)
#include "tst_SpellingSuggestions.moc"
