#include "WTestRegistry.h"
#include "WPanelsFixture.h"
#include "WTypingFixture.h"

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WExtendedSymbolChooser.h"
#include "WParagraph.h"
#include "WParagraphSentenceElement.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WSymbolChooser.h"
#include "WSymbolChooserModel.h"
#include "WSymbolChooserView.h"
#include "WSymbolisationClient.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <memory>

// The chooser in a real document: text typed through the text engine and
// symbolised by the in-process symboliser over the shipped English
// database; the chooser follows the engine's cursor, lists the word's
// alternatives, and F9 changes the word's chosen alternative through one
// undoable step each.
class tst_SymbolChooserFollowsCursor : public QObject, protected WTypingFixture
{
    Q_OBJECT

    // The symboliser comes with the panels' fixture.
    std::unique_ptr<WPanelsFixture> m_fixture;

    // The cursor's place within paragraph 0 at character `into` of picword p.
    int positionOf(const WParagraph* paragraph, int p, int into) const
    {
        int at = 0;
        for (int i = 0; i < p; ++i)
            at += WCursorPosition::picwordLength(paragraph->listPicwords().at(i));
        return at + into;
    }
    // The alternative list whose word the picword shows.
    static WCmlParserIndex listOfWord(const WPicword* picword)
    {
        if (!picword || !picword->cmapIndex().isValid())
            return WCmlParserIndex();
        return picword->cmapIndex().getParent().getParent();
    }
    // Whether the paragraph's picwords know the CML words they show (as the
    // sentence elements' picwords do).
    static bool anyWordLinked(const WParagraph* paragraph)
    {
        for (const QPointer<WPicword>& w : paragraph->listPicwords())
            if (w && w->cmapIndex().isValid())
                return true;
        return false;
    }
    const WCmlAltList* listAt(const WCmlParserIndex& list) const
    {
        return dynamic_cast<const WCmlAltList*>(m_doc->cmlStore()->element(list));
    }
    static int itemCount(const WSymbolChooserModel* model)
    {
        int n = 0;
        for (int r = 0; r < model->rowCount(); ++r)
            n += model->rowCount(model->index(r, 0));
        return n;
    }
    static bool waitForRefresh(const WSymbolChooser& chooser)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000) {
            QTest::qWait(20);
            if (!chooser.refreshPending())
                return true;
        }
        return false;
    }
    // What the chooser lists: each item's word and alternative, by group.
    static QStringList listed(const WSymbolChooser& chooser)
    {
        QStringList items;
        const WSymbolChooserModel* model = chooser.model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex group = model->index(r, 0);
            for (int i = 0; i < model->rowCount(group); ++i) {
                const QModelIndex item = model->index(i, 0, group);
                items << QStringLiteral("%1:%2/%3")
                             .arg(r)
                             .arg(model->data(item, Qt::UserRole).value<WCmlCMap>().text(),
                                  model->data(item, Qt::UserRole + 1).toString());
            }
        }
        return items;
    }
    // A picword's word without the spaces and sentence marks after it.
    static QString bareText(const QString& text)
    {
        QString word = text.trimmed();
        while (!word.isEmpty() && QStringLiteral(".!?,").contains(word.back()))
            word.chop(1);
        return word;
    }
    // Places the cursor `into` characters into the first picword showing
    // the word (in any case); false when no picword shows it.
    bool placeIn(const QString& word, int into)
    {
        const QList<WParagraph*> paragraphs = m_doc->listParagraphs();
        for (int n = 0; n < paragraphs.size(); ++n)
            for (int p = 0; p < paragraphs.at(n)->listPicwords().size(); ++p) {
                const WPicword* w = paragraphs.at(n)->listPicwords().at(p);
                if (w && bareText(w->getAllText()).compare(word, Qt::CaseInsensitive) == 0) {
                    m_doc->placeCursor(n, positionOf(paragraphs.at(n), p, into));
                    return true;
                }
            }
        return false;
    }

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<WPanelsFixture>();
        QString why;
        if (!m_fixture->install(why))
            QSKIP(qPrintable(why));
    }
    void init() { openDocument(); }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        closeDocument();
    }

    void f9StepsThroughTheCursorWordsAlternativesAndUndoRestores()
    {
        // Words whose readings have different pictures ("watch", "fly");
        // the closing space leaves every word closed.
        type(QStringLiteral("We watch a fly near the orange bank. "));
        QVERIFY(settle());
        // Only the choices are counted below.
        m_services->stack.clear();

        WSymbolChooser chooser;
        chooser.initialise();
        // Each choice goes onto the document's undo stack, as the undo
        // manager does in the program.
        connect(&chooser, &WSymbolChooser::doAction, this,
                [this](QUndoCommand* command) { m_services->stack.push(command); });

        // The first word that has several alternatives of one word.
        WParagraph* paragraph = m_doc->listParagraphs().first();
        WCmlParserIndex listIndex;
        int picwordNo = -1;
        for (int p = 0; p < paragraph->listPicwords().size() && picwordNo < 0; ++p) {
            const WCmlParserIndex list = listOfWord(paragraph->listPicwords().at(p));
            const WCmlAltList* alternatives = listAt(list);
            int oneWord = 0;
            if (alternatives)
                for (int a = 0; a < alternatives->alternatives().size(); ++a)
                    oneWord += alternatives->alternatives().at(a).elements().size() == 1 ? 1 : 0;
            if (oneWord >= 2) {
                listIndex = list;
                picwordNo = p;
            }
        }
        QVERIFY(anyWordLinked(paragraph));
        QVERIFY2(picwordNo >= 0, qPrintable(documentWords(*m_doc)));

        // Placing the engine's cursor in the word is all the chooser needs.
        m_doc->placeCursor(0, positionOf(paragraph, picwordNo, 1));
        QVERIFY(waitForRefresh(chooser));
        QVERIFY(chooser.currentElement() == listIndex);
        QCOMPARE(chooser.wordIndex(), 0);
        QVERIFY(itemCount(chooser.model()) >= 2);
        QVERIFY(chooser.view()->currentlySelectedAlternative().isValid());

        const QString before = documentXml(*m_doc);
        const int beforePreferred = listAt(listIndex)->preferredAlternativeIndex();

        // F9: the next alternative becomes the preferred one.
        QList<int> chosen;
        QStringList states{before};
        for (int step = 0; step < 2; ++step) {
            const int next = chooser.selectNextSymbol();
            chooser.setSymbolAlternative(next);
            QVERIFY(settle());
            QVERIFY(waitForRefresh(chooser));
            chosen.append(next);
            QCOMPARE(m_services->stack.count(), step + 1);
            QCOMPARE(listAt(listIndex)->preferredAlternativeIndex(), next);
            QCOMPARE(chooser.model()->data(chooser.view()->currentlySelectedAlternative(), Qt::UserRole + 1).toInt(),
                     next);
            states.append(documentXml(*m_doc));
        }
        QVERIFY(chosen.at(0) != beforePreferred);
        QVERIFY(states.at(1) != before);

        // Undo takes back one choice at a time.
        m_services->stack.undo();
        QVERIFY(settle());
        QCOMPARE(listAt(listIndex)->preferredAlternativeIndex(), chosen.at(0));
        QCOMPARE(documentXml(*m_doc), states.at(1));
        m_services->stack.undo();
        QVERIFY(settle());
        QCOMPARE(listAt(listIndex)->preferredAlternativeIndex(), beforePreferred);
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.redo();
        QCOMPARE(listAt(listIndex)->preferredAlternativeIndex(), chosen.at(0));
    }

    void cursorOnTheEndMarkerShowsTheLastWord()
    {
        // "orange" has alternatives; "cat", being typed at the paragraph's
        // end, is its closing picword.
        type(QStringLiteral("We like orange. cat"));
        QVERIFY(settle());
        WSymbolChooser chooser;
        chooser.initialise();
        WParagraph* paragraph = m_doc->listParagraphs().first();
        const int last = int(paragraph->listPicwords().size()) - 1;
        QVERIFY(last >= 1);
        m_doc->placeCursor(0, positionOf(paragraph, last, 1));
        QVERIFY(waitForRefresh(chooser));
        const WCmlParserIndex lastWord = listOfWord(paragraph->listPicwords().at(last - 1));
        QVERIFY(anyWordLinked(paragraph));
        QVERIFY(lastWord.isValid());
        // The closing picword shows no symbol of its own: the chooser's
        // word is the one whose symbol the reader sees last.
        QVERIFY(paragraph->listPicwords().at(last)->listSymbols().isEmpty());
        QVERIFY(chooser.currentElement() == lastWord);

        // Moving within the same word schedules nothing.
        m_doc->placeCursor(0, positionOf(paragraph, last - 1, 1));
        QVERIFY(chooser.currentElement() == lastWord);
        QVERIFY(!chooser.refreshPending());
    }

    // F9 typed into the text: the word at the cursor takes its next
    // alternative, one undo step each, with no refresh waited for. The
    // program's panel is the extended chooser, which starts out ready to
    // find symbols rather than following the cursor: F9 reaches it too.
    void theF9KeyStepsTheWordAtTheCursor_data()
    {
        QTest::addColumn<bool>("extended");
        QTest::newRow("chooser") << false;
        QTest::newRow("the panel's extended chooser") << true;
    }
    void theF9KeyStepsTheWordAtTheCursor()
    {
        QFETCH(bool, extended);
        type(QStringLiteral("We watch a fly near the orange bank. "));
        QVERIFY(settle());
        m_services->stack.clear();
        std::unique_ptr<WSymbolChooser> made(extended ? new WExtendedSymbolChooser : new WSymbolChooser);
        WSymbolChooser& chooser = *made;
        chooser.initialise();
        connect(&chooser, &WSymbolChooser::doAction, this,
                [this](QUndoCommand* command) { m_services->stack.push(command); });

        WParagraph* paragraph = m_doc->listParagraphs().first();
        int picwordNo = -1;
        WCmlParserIndex listIndex;
        for (int p = 0; p < paragraph->listPicwords().size() && picwordNo < 0; ++p) {
            const WCmlParserIndex list = listOfWord(paragraph->listPicwords().at(p));
            if (const WCmlAltList* alternatives = listAt(list); alternatives && alternatives->alternatives().size() >= 2) {
                listIndex = list;
                picwordNo = p;
            }
        }
        QVERIFY2(picwordNo >= 0, qPrintable(documentWords(*m_doc)));
        const QString before = documentXml(*m_doc);
        const int preferred = listAt(listIndex)->preferredAlternativeIndex();

        m_doc->placeCursor(0, positionOf(paragraph, picwordNo, 1));
        m_doc->inputText(QString(), WSubdocument::KeyF9);
        QVERIFY(settle());
        QCOMPARE(m_services->stack.count(), 1);
        QVERIFY(listAt(listIndex)->preferredAlternativeIndex() != preferred);
        QVERIFY(documentXml(*m_doc) != before);

        m_services->stack.undo();
        QVERIFY(settle());
        QCOMPARE(documentXml(*m_doc), before);

        // Once the chooser that handles F9 is gone, F9 does nothing.
        m_services->stack.clear();
        {
            WSymbolChooser gone;
            gone.initialise();
        }
        m_doc->inputText(QString(), WSubdocument::KeyF9);
        QCOMPARE(m_services->stack.count(), 0);
        QCOMPARE(documentXml(*m_doc), before);
    }

    // After a change of the document the chooser lists the alternatives of
    // the word now at the cursor, as a chooser made afresh there does, or
    // nothing when there is none, though the cursor's place in its element
    // may be the same as before the change. Steps: "type:KEYS" types at the
    // cursor ("\x7f" Backspace), "at:WORD@N" places the cursor N characters
    // into WORD, "undo" and "redo" take one step of the undo stack,
    // "again:P" has paragraph P symbolised again.
    void theListFollowsChangesOfTheDocument_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        // The word the list is then of; empty for none.
        QTest::addColumn<QString>("word");
        QTest::newRow("undo of typing")
            << QStringLiteral("We like orange cats. ")
            << QStringList{QStringLiteral("at:orange@6"), QStringLiteral("type:s "), QStringLiteral("undo")}
            << QStringLiteral("orange");
        QTest::newRow("redo") << QStringLiteral("We like orange cats. ")
                              << QStringList{QStringLiteral("at:orange@6"), QStringLiteral("type:s "),
                                             QStringLiteral("undo"), QStringLiteral("redo")}
                              << QString();
        QTest::newRow("undo of a deletion brings the word back")
            << QStringLiteral("We like orange cats. ")
            << QStringList{QStringLiteral("at:orange@6"), QStringLiteral("type:\x7f\x7f\x7f\x7f\x7f\x7f"),
                           QStringLiteral("undo")}
            << QStringLiteral("orange");
        QTest::newRow("a change elsewhere") << QStringLiteral("We like orange cats.\rThe cats sat. ")
                                            << QStringList{QStringLiteral("at:orange@2"), QStringLiteral("again:1")}
                                            << QStringLiteral("orange");
    }
    void theListFollowsChangesOfTheDocument()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QString, word);
        type(typed);
        QVERIFY(settle());
        m_services->stack.clear();
        WSymbolChooser chooser;
        chooser.initialise();
        // The word typed last is listed.
        chooser.updateFromCursorPosition();
        QVERIFY(waitForRefresh(chooser));
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("type:"))) {
                type(step.mid(5));
            } else if (step.startsWith(QLatin1String("at:"))) {
                const QStringList at = step.mid(3).split(QLatin1Char('@'));
                QVERIFY2(placeIn(at.at(0), at.at(1).toInt()), qPrintable(documentWords(*m_doc)));
            } else if (step == QLatin1String("undo")) {
                QVERIFY(m_services->stack.canUndo());
                m_services->stack.undo();
            } else if (step == QLatin1String("redo")) {
                QVERIFY(m_services->stack.canRedo());
                m_services->stack.redo();
            } else if (step.startsWith(QLatin1String("again:"))) {
                m_doc->cmlStore()->reloadSymbols(step.mid(6).toInt());
            }
            QVERIFY(settle());
            // After each step the list is that of a chooser made afresh
            // at the cursor.
            QVERIFY(waitForRefresh(chooser));
            WSymbolChooser fresh;
            fresh.initialise();
            fresh.updateFromCursorPosition();
            QVERIFY(waitForRefresh(fresh));
            QCOMPARE(listed(chooser), listed(fresh));
        }
        if (word.isEmpty()) {
            QVERIFY(listed(chooser).isEmpty());
        } else {
            const WCmlNode* list = m_doc->cmlStore()->element(chooser.currentElement());
            const auto* alternatives = dynamic_cast<const WCmlAltList*>(list);
            QVERIFY(alternatives);
            QVERIFY2(alternatives->text().contains(word, Qt::CaseInsensitive), qPrintable(alternatives->text()));
            QVERIFY(!listed(chooser).isEmpty());
        }
    }

    // The cursor right after a word gives that word's list, at a
    // paragraph's end too, once the word there is finished and shows its
    // symbols (a sentence mark after it, or the cursor gone and back); only
    // the word still being typed shows none, and the word before it stands
    // for it. The chooser is there before the typing, as the program's
    // panel is, and follows the cursor and the symbols as they come. Steps
    // as above, and "end" puts the cursor at the last paragraph's end.
    void theListOfTheWordBeforeTheCursor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("word");
        // Words of more than one reading ("orange", "car") have lists.
        QTest::newRow("a space after the word, inside the paragraph")
            << QStringLiteral("We like orange cats and dogs") << QStringList{QStringLiteral("at:orange@6")}
            << QStringLiteral("orange");
        QTest::newRow("a space after the paragraph's last word")
            << QStringLiteral("We like the orange ") << QStringList() << QStringLiteral("orange");
        QTest::newRow("a sentence mark after the paragraph's last word")
            << QStringLiteral("We like the orange.") << QStringList() << QStringLiteral("orange");
        QTest::newRow("the paragraph's only word, a sentence mark after it")
            << QStringLiteral("Orange!") << QStringList() << QStringLiteral("orange");
        QTest::newRow("the last word of a later paragraph")
            << QStringLiteral("We like cats.\rThe dog saw a car.") << QStringList() << QStringLiteral("car");
        QTest::newRow("the paragraph's last word left and come back to")
            << QStringLiteral("We like the orange")
            << QStringList{QStringLiteral("at:We@0"), QStringLiteral("end")} << QStringLiteral("orange");
        QTest::newRow("the word still being typed: the one before it")
            << QStringLiteral("We like orange cats") << QStringList() << QStringLiteral("orange");
    }
    void theListOfTheWordBeforeTheCursor()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QFETCH(QString, word);
        WSymbolChooser chooser;
        chooser.initialise();
        chooser.updateFromCursorPosition();
        type(typed);
        QVERIFY(settle());
        for (const QString& step : steps) {
            if (step.startsWith(QLatin1String("at:"))) {
                const QStringList at = step.mid(3).split(QLatin1Char('@'));
                QVERIFY2(placeIn(at.at(0), at.at(1).toInt()), qPrintable(documentWords(*m_doc)));
            } else if (step == QLatin1String("end")) {
                const QList<WParagraph*> paragraphs = m_doc->listParagraphs();
                const WParagraph* last = paragraphs.last();
                m_doc->placeCursor(int(paragraphs.size()) - 1, positionOf(last, int(last->listPicwords().size()), 0));
            }
            QVERIFY(settle());
        }
        QVERIFY(waitForRefresh(chooser));
        const auto* alternatives = dynamic_cast<const WCmlAltList*>(m_doc->cmlStore()->element(chooser.currentElement()));
        QVERIFY2(alternatives, qPrintable(documentWords(*m_doc)));
        QVERIFY2(alternatives->text().contains(word, Qt::CaseInsensitive), qPrintable(alternatives->text()));
        // The same list as with the cursor inside that word.
        const QStringList atEnd = listed(chooser);
        QVERIFY(!atEnd.isEmpty());
        QVERIFY2(placeIn(word, 1), qPrintable(documentWords(*m_doc)));
        QVERIFY(settle());
        WSymbolChooser inside;
        inside.initialise();
        inside.updateFromCursorPosition();
        QVERIFY(waitForRefresh(inside));
        QCOMPARE(atEnd, listed(inside));
    }

    void anEmptyDocumentShowsNothing()
    {
        WSymbolChooser chooser;
        chooser.initialise();
        m_doc->placeCursor(0, 0);
        QVERIFY(waitForRefresh(chooser));
        QVERIFY(!chooser.currentSentenceElement());
        QCOMPARE(chooser.model()->rowCount(), 0);
        QVERIFY(!WSymbolChooser::checkDocumentHasContents(m_doc.get()));
    }
};

PARLANCE_TEST(tst_SymbolChooserFollowsCursor)
#include "tst_SymbolChooserFollowsCursor.moc"
