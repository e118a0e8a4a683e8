#include "WTestRegistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"
#include "WEditorFixture.h"
#include "WEnvironment.h"
#include "WPanelsFixture.h"
#include "WSymbolChooser.h"
#include "WSymbolChooserDataSet.h"
#include "WSymbolChooserModel.h"
#include "WSymbolChooserView.h"

namespace {

WCmlCMap plainWord(const QString& text)
{
    WCmlCMap word;
    word.setText(text);
    return word;
}

// A chooser data set of the given words (one alternative each, in order),
// complete; words without codes show the no-symbol entry.
WSymbolChooserDataSet* dataSet(const QList<WCmlCMap>& words, int firstAlternative = 0)
{
    auto* set = new WSymbolChooserDataSet(nullptr, WCmlSymbol());
    set->setRemoveBadSymbols(false);
    for (int i = 0; i < words.size(); ++i) {
        WCmlCAlt alt;
        alt.setWeight(i);
        alt.elements().append(new WCmlCMap(words.at(i)));
        set->addCAlt(0, alt, firstAlternative + i);
    }
    set->finaliseDataSet();
    return set;
}

QStringList childTexts(const QAbstractItemModel& model, int categoryRow)
{
    QStringList out;
    const QModelIndex category = model.index(categoryRow, 0);
    for (int i = 0; i < model.rowCount(category); ++i)
        out << model.data(model.index(i, 0, category), Qt::UserRole).value<WCmlCMap>().text();
    return out;
}

} // namespace

class tst_SymbolChooserModel : public QObject
{
    Q_OBJECT

    WPanelsFixture* m_fixture = nullptr;
    QList<WCmlCMap> m_words;

    WCmlCMap word(const QString& text) const
    {
        for (const WCmlCMap& w : m_words)
            if (w.text().compare(text, Qt::CaseInsensitive) == 0)
                return w;
        return plainWord(text);
    }

    WCmlCAlt alternative(const QStringList& texts, int weight, bool preferred = false) const
    {
        WCmlCAlt alt;
        alt.setWeight(weight);
        alt.setPreferred(preferred);
        for (const QString& t : texts)
            alt.elements().append(new WCmlCMap(word(t)));
        return alt;
    }

    // One paragraph, one sentence, one alternative list: the word "cat"
    // read in six ways, with its symbols in the store's cache.
    bool makeStore(WDocumentCmlStore& store, int preferred)
    {
        WCmlAltList list;
        list.alternatives().append(alternative({"cat"}, 2, preferred == 0));
        list.alternatives().append(alternative({"dog"}, 1, preferred == 1));
        list.alternatives().append(alternative({"cat", "house"}, 1, preferred == 2));
        list.alternatives().append(alternative({"dog", "house"}, 2, preferred == 3));
        list.alternatives().append(alternative({"cat", "dog", "house"}, 1, preferred == 4));
        list.alternatives().append(alternative({"cat", "dog"}, 3, preferred == 5));
        WCmlCS sentence;
        sentence.elements().append(new WCmlAltList(list));
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        WCml document;
        document.body().elements().append(new WCmlCP(paragraph));
        store.setCml(document);
        QSignalSpy loaded(&store, &WDocumentCmlStore::symbolsLoaded);
        store.reloadAllSymbols();
        return QTest::qWaitFor([&loaded] { return !loaded.isEmpty(); }, 20000);
    }

    // The list's alternatives in the opposite order.
    static void reversed(WCmlAltList& list)
    {
        const int n = int(list.alternatives().size());
        for (int i = 0; i < n; ++i)
            list.alternatives().insertPointer(i, list.alternatives().takePointerAt(n - 1));
        list.clearNodeHash();
    }

    static WCmlParserIndex listIndex(const WDocumentCmlStore& store)
    {
        return store.rootIndex().getChild(0).getChild(0).getChild(0);
    }

private slots:
    void initTestCase()
    {
        m_fixture = new WPanelsFixture;
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
        m_words = m_fixture->words(QStringLiteral("cat dog house"));
        QVERIFY(!word("house").concepts().isEmpty());
    }
    void cleanupTestCase()
    {
        delete m_fixture;
    }

    void characterPositions_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<int>("characterIndex");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("spacesBefore");
        QTest::newRow("one word") << QStringList{"house"} << 3 << 0 << 0;
        QTest::newRow("first of two") << QStringList{"cat", "house"} << 2 << 0 << 0;
        QTest::newRow("on the separating space") << QStringList{"cat", "house"} << 3 << 0 << 0;
        QTest::newRow("second of two") << QStringList{"cat", "house"} << 4 << 1 << 1;
        QTest::newRow("past the end") << QStringList{"cat", "dog"} << 40 << 0 << 1;
        QTest::newRow("third of three") << QStringList{"cat", "dog", "house"} << 8 << 2 << 2;
    }
    void characterPositions()
    {
        QFETCH(QStringList, words);
        QFETCH(int, characterIndex);
        QFETCH(int, element);
        QFETCH(int, spacesBefore);
        const WCmlCAlt alt = alternative(words, 0);
        QCOMPARE(WSymbolChooserModel::contentElementFromCharacterIndex(characterIndex, alt.elements()), element);
        QCOMPARE(WSymbolChooserModel::wordIndexFromCharacterIndex(characterIndex, words.join(' ')), spacesBefore);
    }

    // Categories in ascending order; identifiers 100 x row + child + 100.
    void categoriesAndIdentifiers()
    {
        WSymbolChooserModel model;
        model.addDataSet(dataSet({plainWord("a"), plainWord("b"), plainWord("c"), plainWord("d")}), 3);
        model.addDataSet(dataSet({plainWord("e")}), 1);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.rowFromCategory(2), 1);
        QCOMPARE(model.categoryFromParentIndex(model.index(1, 0)), 3);
        QCOMPARE(model.categoryFromParentIndex(model.index(5, 0)), 0);
        const QModelIndex child = model.index(3, 0, model.index(1, 0));
        QCOMPARE(child.internalId(), quintptr(203));
        QCOMPARE(model.parent(child), model.index(1, 0));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QString("1"));
        QVERIFY(!model.index(4, 0, model.index(1, 0)).isValid());
        QVERIFY(model.hasChildren(model.index(0, 0)));
        QVERIFY(!model.hasChildren(child));
    }

    // A category handed a set again: a new set takes the old one's place
    // (which goes), the set already held stays whole and readable.
    void replacingACategorysSet()
    {
        WSymbolChooserModel model;
        QPointer<WSymbolChooserDataSet> first = dataSet({plainWord("a"), plainWord("b")});
        model.addDataSet(first, 1);
        model.addDataSet(first, 1);
        QVERIFY(first);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.rowCount(model.index(0, 0)), 2);
        QCOMPARE(model.data(model.index(1, 0, model.index(0, 0)), Qt::UserRole).value<WCmlCMap>().text(),
                 QString("b"));

        model.addDataSet(dataSet({plainWord("c")}), 1);
        QVERIFY(!first);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.rowCount(model.index(0, 0)), 1);
        QCOMPARE(model.data(model.index(0, 0, model.index(0, 0)), Qt::UserRole).value<WCmlCMap>().text(),
                 QString("c"));
    }

    // A category of more than 100 items: identifiers beyond the 100th item
    // would name items of the next category, so the model shows 100.
    void categoryOfMoreThanAHundredItems()
    {
        WSymbolChooserModel model;
        QList<WCmlCMap> many;
        for (int i = 0; i < 150; ++i)
            many << plainWord(QString::number(i));
        model.addDataSet(dataSet(many), 1);
        model.addDataSet(dataSet({plainWord("x"), plainWord("y")}), 2);
        const QModelIndex first = model.index(0, 0);
        QCOMPARE(model.rowCount(first), WSymbolChooserModel::maxItemsPerCategory);
        QVERIFY(!model.index(100, 0, first).isValid());
        QSet<quintptr> ids;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex category = model.index(r, 0);
            for (int c = 0; c < model.rowCount(category); ++c) {
                const QModelIndex child = model.index(c, 0, category);
                QVERIFY(!ids.contains(child.internalId()));
                ids.insert(child.internalId());
                QCOMPARE(model.parent(child), category);
            }
        }
        QCOMPARE(model.data(model.index(0, 0, model.index(1, 0)), Qt::UserRole).value<WCmlCMap>().text(),
                 QString("x"));
    }

    // F9 order: on within a category, on to the next, round to the first;
    // a word without codes is passed over except from the last category.
    void nextItem_data()
    {
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("nextCategory");
        QTest::addColumn<int>("nextRow");
        QTest::newRow("within a category") << 0 << 0 << 0 << 1;
        QTest::newRow("last of a category skips a word without codes") << 0 << 1 << 1 << 1;
        QTest::newRow("last of the last wraps to the first") << 2 << 0 << 0 << 0;
        QTest::newRow("from the last category nothing is skipped") << 1 << 0 << 0 << 0;
    }
    void nextItem()
    {
        QFETCH(int, category);
        QFETCH(int, row);
        QFETCH(int, nextCategory);
        QFETCH(int, nextRow);
        WSymbolChooserModel model;
        if (QByteArray(QTest::currentDataTag()).startsWith("from the last")) {
            // Two categories; the first starts with a word without codes.
            model.addDataSet(dataSet({plainWord("nothing"), word("dog")}), 1);
            model.addDataSet(dataSet({word("cat")}), 3);
        } else {
            model.addDataSet(dataSet({word("cat"), word("dog")}), 1);
            model.addDataSet(dataSet({plainWord("nothing"), word("house")}), 2);
            model.addDataSet(dataSet({word("cat")}), 3);
        }
        const QModelIndex current = model.index(row, 0, model.index(category, 0));
        const QModelIndex next = model.getNextItemIndex(current, true);
        QCOMPARE(next.parent().row(), nextCategory);
        QCOMPARE(next.row(), nextRow);
    }

    // A word read in six ways, the cursor on its first word: one category
    // per span, each ordered by priority.
    void alternativesOfTheWordAtTheCursor()
    {
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 0));
        WSymbolChooserModel model;
        const WCmlParserIndex list = listIndex(store);
        model.setDataSource(&store, list, list.getChild(0), 0);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(childTexts(model, 0), QStringList({"dog", "cat"}));
        QCOMPARE(childTexts(model, 1), QStringList({"cat", "dog"}));
        QCOMPARE(childTexts(model, 2), QStringList({"cat"}));
        // The chosen alternative is what a click applies.
        QCOMPARE(model.data(model.index(0, 0, model.index(0, 0)), Qt::UserRole + 1).toInt(), 1);
        QCOMPARE(model.data(model.index(1, 0, model.index(1, 0)), Qt::UserRole + 1).toInt(), 3);
        const auto symbols = model.data(model.index(0, 0, model.index(0, 0)), Qt::DecorationRole);
        QVERIFY(!symbols.value<WCmlSymbolList>().isEmpty());
        // A word is found again by its node hash, within its category.
        QCOMPARE(model.index(word("cat"), 1).row(), 1);
        QVERIFY(!model.index(word("cat"), 7).isValid());
    }

    // The cursor in the second word of a two-word reading: two-word
    // alternatives are offered only when their first word is the same.
    void cursorInTheSecondWord()
    {
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 2));
        WSymbolChooserModel model;
        const WCmlParserIndex list = listIndex(store);
        model.setDataSource(&store, list, list.getChild(2), 5);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(childTexts(model, 1), QStringList({"house", "dog"}));
        QCOMPARE(childTexts(model, 2), QStringList({"dog"}));
    }

    // An index of another parser is refused with a warning.
    void elementOfAnotherStore()
    {
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 0));
        WDocumentCmlStore other;
        WSymbolChooserModel model;
        QTest::ignoreMessage(QtWarningMsg,
                             "WSymbolChooserModel: WParagraphSentenceElement is not linked to a document CML store!");
        model.setDataSource(&other, listIndex(store), listIndex(store).getChild(0), 0);
        QCOMPARE(model.rowCount(), 0);
    }

    // The panel: the word at the cursor is shown with its chosen reading
    // selected; F9 applies the next one as an undoable step.
    void chooserFollowsTheCursorAndChooses()
    {
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 0));
        WSymbolChooser chooser;
        chooser.initialise();
        QUndoStack undo;
        connect(&chooser, &WSymbolChooser::doAction, &undo, &QUndoStack::push);
        const WCmlParserIndex list = listIndex(store);
        chooser.setCursorWord(&store, list, 1, 0);
        QVERIFY(chooser.refreshPending());
        QTRY_VERIFY(!chooser.refreshPending());
        QCOMPARE(chooser.model()->rowCount(), 3);
        const QModelIndex selected = chooser.view()->currentlySelectedAlternative();
        QCOMPARE(selected.parent().row(), 0);
        QCOMPARE(selected.row(), 1); // cat, the chosen reading

        // Moving within the same word schedules nothing.
        chooser.setCursorWord(&store, list, 2, 0);
        QVERIFY(!chooser.refreshPending());

        const int next = chooser.selectNextSymbol();
        QCOMPARE(next, 2); // first of the two-word readings
        chooser.setSymbolAlternative(next);
        QCOMPARE(undo.count(), 1);
        auto preferred = [&] {
            return dynamic_cast<const WCmlAltList*>(store.element(list))->preferredAlternativeIndex();
        };
        QCOMPARE(preferred(), 2);
        QTRY_VERIFY(!chooser.refreshPending());
        QCOMPARE(chooser.view()->currentlySelectedAlternative().parent().row(), 1);
        undo.undo();
        QCOMPARE(preferred(), 0);

        // An alternative that does not exist changes nothing.
        chooser.setSymbolAlternative(17);
        QCOMPARE(undo.count(), 1);
        // Without a current environment nothing is applied and the list empties.
        chooser.setEnvironmentCurrent(false);
        chooser.setSymbolAlternative(1);
        QCOMPARE(preferred(), 0);
        QCOMPARE(chooser.model()->rowCount(), 0);
    }

    // Ten cursor moves over different words within the delay: one refresh.
    void burstOfMovesRefreshesOnce()
    {
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 0));
        WSymbolChooser chooser;
        chooser.initialise();
        QSignalSpy refreshes(&chooser, &WSymbolChooser::refresh);
        for (int i = 0; i < 10; ++i)
            chooser.setCursorWord(&store, listIndex(store), i, i % 3);
        // A timer of the refresh's delay started after the last move runs
        // after every refresh those moves could have asked for, however
        // loaded the machine.
        bool lastMoveDue = false;
        QTimer::singleShot(WSymbolChooser::refreshDelay, &chooser, [&lastMoveDue] { lastMoveDue = true; });
        QTRY_VERIFY_WITH_TIMEOUT(lastMoveDue, 30000);
        QCOMPARE(refreshes.size(), 1);
        QVERIFY(!chooser.refreshPending());
    }

    // The choice is undone and redone by the alternative's identity (its
    // words and pictures), as the document keeps it: a late answer that
    // reorders the alternatives between the choice and its undo (or redo)
    // does not make the step choose another reading.
    void undoAndRedoFollowTheAlternativeNotItsPlace_data()
    {
        QTest::addColumn<bool>("reorderBeforeUndo");
        QTest::addColumn<bool>("reorderBeforeRedo");
        QTest::newRow("reordered before the undo") << true << false;
        QTest::newRow("reordered before the redo") << false << true;
        QTest::newRow("reordered before both") << true << true;
        QTest::newRow("never reordered") << false << false;
    }
    void undoAndRedoFollowTheAlternativeNotItsPlace()
    {
        QFETCH(bool, reorderBeforeUndo);
        QFETCH(bool, reorderBeforeRedo);
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 0));
        WSymbolChooser chooser;
        chooser.initialise();
        QUndoStack undo;
        connect(&chooser, &WSymbolChooser::doAction, &undo, &QUndoStack::push);
        const WCmlParserIndex list = listIndex(store);
        chooser.setCursorWord(&store, list, 1, 0);
        QTRY_VERIFY(!chooser.refreshPending());
        const auto chosen = [&store, &list] {
            const auto* alternatives = dynamic_cast<const WCmlAltList*>(store.element(list));
            const WCmlCAlt* preferred = alternatives ? alternatives->preferredAlternative() : nullptr;
            return preferred ? preferred->text() : QString();
        };
        // An answer for the same text that lists the readings backwards
        // (each keeps its preferred mark).
        const auto reorder = [&store] {
            WCml answer(store.cml());
            auto* cp = dynamic_cast<WCmlCP*>(answer.body().elements().at(0));
            auto* alternatives = dynamic_cast<WCmlAltList*>(cp->sentences().pointerAt(0)->elements().at(0));
            reversed(*alternatives);
            store.setCml(answer, false, 0, -1);
        };
        QCOMPARE(chosen(), QStringLiteral("cat"));
        chooser.setSymbolAlternative(2);
        QCOMPARE(undo.count(), 1);
        QCOMPARE(chosen(), QStringLiteral("cat house"));
        if (reorderBeforeUndo) {
            reorder();
            QCOMPARE(chosen(), QStringLiteral("cat house"));
        }
        undo.undo();
        QCOMPARE(chosen(), QStringLiteral("cat"));
        if (reorderBeforeRedo) {
            reorder();
            QCOMPARE(chosen(), QStringLiteral("cat"));
        }
        undo.redo();
        QCOMPARE(chosen(), QStringLiteral("cat house"));
    }

    // A click on an alternative in the chooser's list (a real mouse click)
    // makes it the word's chosen reading, as one undoable step, and stores
    // the user's choice in the current environment, which the
    // symbolisation of the same words follows later.
    void clickingAnAlternativeStoresTheUsersChoice()
    {
        WEditorServices services;
        WDocumentCmlStore store;
        QVERIFY(makeStore(store, 0));
        WEnvironment environment(false);
        environment.setCurrent();
        WSymbolChooser chooser;
        chooser.initialise();
        chooser.resize(420, 640);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QUndoStack undo;
        connect(&chooser, &WSymbolChooser::doAction, &undo, &QUndoStack::push);
        const WCmlParserIndex list = listIndex(store);
        chooser.setCursorWord(&store, list, 1, 0);
        QTRY_VERIFY(!chooser.refreshPending());
        const auto alternatives = [&store, &list] { return dynamic_cast<const WCmlAltList*>(store.element(list)); };
        QCOMPARE(environment.getUserAlternativeIdx(*alternatives()), -1);

        // "dog", the first item of the one-word category: alternative 1.
        const QModelIndex item = chooser.model()->index(0, 0, chooser.model()->index(0, 0));
        QCOMPARE(chooser.model()->data(item, Qt::UserRole + 1).toInt(), 1);
        chooser.view()->scrollTo(item);
        const QRect place = chooser.view()->visualRect(item);
        QVERIFY(chooser.view()->viewport()->rect().contains(place.center()));
        QTest::mouseClick(chooser.view()->viewport(), Qt::LeftButton, {}, place.center());
        QCOMPARE(undo.count(), 1);
        QCOMPARE(alternatives()->preferredAlternativeIndex(), 1);
        QCOMPARE(environment.getUserAlternativeIdx(*alternatives()), 1);
    }
};

PARLANCE_TEST(tst_SymbolChooserModel)
#include "tst_SymbolChooserModel.moc"
