/*
 * Checks how a parser takes a changed document into the one it holds, by full or scoped merges and
 * by replacing runs of paragraphs, and what becomes of the nodes and of the indexes that follow
 * them. The usual path is to build a small document from text, take indexes and signal spies on
 * it, change a copy, hand that back, and then compare paths, identifiers, signal counts and text.
 * The larger tests walk the resulting tree themselves and hold the parser's node table against
 * that walk. Spies and identifiers have to be set up before the change, since a removed index no
 * longer gives its identifier. Many tests are driven by tables whose rows carry the edit itself as
 * a function.
 */
#include "WTestRegistry.h"
#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <tuple>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlElementFinder.h"
#include "WCmlGarbageDump.h"
#include "WCmlImg.h"
#include "WCmlParser.h"
#include "WCmlTestFixture.h"
#include "WFunctionThread.h"
#include "WGenericCmlNodePtr.h"

using namespace WCmlTestFixture;

namespace {
// Gives a reference into the document passed in, so an edit through it changes that document at
// once. Nothing is checked: p and s must exist, and the body element at p must really be a
// paragraph, because the cast is static.
WCmlCS &sentenceOf(WCml &cml, int p = 0, int s = 0)
{
    return static_cast<WCmlCP *>(cml.body().elements().at(p))->sentences()[s];
}

// Every node of the document with its path of child positions.
void walkNodes(const WCmlNode *node, QList<int> &path, QList<QPair<const WCmlNode *, QList<int>>> &out)
{
    // A node is listed before its children, so the document itself comes first with an empty path.
    // The pair takes its own copy of the path, which the recursion goes on changing afterwards.
    out.append(qMakePair(node, path));
    const QList<const WCmlNode *> children = node->childNodes();
    for (int i = 0; i < children.size(); ++i) {
        path.append(i);
        walkNodes(children.at(i), path, out);
        // Takes the step back off before the next sibling, so the list is the same on return as it
        // was on entry.
        path.removeLast();
    }
}

// An edit of a document copy, merged with the given scope.
using CmlEdit = std::function<void(WCml &)>;

// Goes down one child position at a time: { 0, 0, 1 } is the second word of the first sentence of
// the first paragraph. The result is null when the element there is something other than a word,
// so callers that dereference it rely on the path being right.
const WCmlCMap *wordAt(const WCmlParser &parser, const QList<int> &path)
{
    WCmlParserIndex index = parser.rootIndex();
    for (int p : path)
        index = index.getChild(p);
    return dynamic_cast<const WCmlCMap *>(parser.element(index));
}

// Makes an index by single child steps, without indexOfPath(), so the two ways can be compared
// with each other in indexOfPathWalksTheTree(). An empty path gives the root index.
WCmlParserIndex indexAt(const WCmlParser &parser, const QList<int> &path)
{
    WCmlParserIndex index = parser.rootIndex();
    for (int p : path)
        index = index.getChild(p);
    return index;
}
} // namespace

// Lets QFETCH and addColumn carry the function type in a test table. The macro has to stand at
// global scope, which is why the unnamed namespace is closed before it and opened again after.
Q_DECLARE_METATYPE(CmlEdit)

namespace {
using ParserSteps = QList<ParserStep>;

// A word put in front of a paragraph's first sentence, merged as typing
// is (that paragraph only) or as a paste is (the whole document).
ParserStep wordInFrontStep(int p, bool wholeDocument)
{
    // Captures by value, since the step is stored in a table row and runs long after this function
    // has returned.
    return [=](WCmlParser &parser) {
        // The edit is made on a copy. The parser finds the difference by comparing that copy with
        // what it holds, so changing the held nodes directly would leave it nothing to find.
        WCml edited = parser.cml();
        sentenceOf(edited, p, 0).elements().insert(0, word(QStringLiteral("front")));
        // A paragraph of -1 sets no limit, so the whole document is compared. With p given, the
        // sentence of -1 still leaves all of that paragraph in scope.
        parser.setCml(edited, false, wholeDocument ? -1 : p, -1);
    };
}
} // namespace

Q_DECLARE_METATYPE(ParserStep)
Q_DECLARE_METATYPE(ParserSteps)

class tst_WCmlParser : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order they are declared. One whose name ends in _data is not
    // a test of its own: it fills the table for the slot of the same name without that ending,
    // which then runs once for each row.
    void mergingEqualCmlSignalsNothing();
    void typingKeepsIdentity();
    void deletingAWordMovesItsFollowers();
    void clearRemovesEverything();
    void imageIndexesAreNeverValid();
    void siblingMoves();
    void textInsertionPositions();
    void xmlRoundTrip();
    void xmlWithoutBodyKeepsTheDocument_data();
    void xmlWithoutBodyKeepsTheDocument();
    void takingCmlEmptiesTheOtherParser();
    void chosenAlternativeSurvivesResymbolisation();
    void scopedMergeComparesOnlyItsParagraph();
    void scopeOutsideTheDocumentWidens();
    void indexCopiesAndAssignment();
    void indexPathsAndValidity();
    void removedIndexStaysRemoved();
    void slotsMayDestroyIndexesDuringSignals();
    void findText();
    void iteratorsWalkChildren();
    void replacedDocumentsAreFreedWithoutAnEventLoop();
    void removedNodesLiveUntilTheMergeEnds_data();
    void removedNodesLiveUntilTheMergeEnds();
    void scopedMergesKeepEveryNodeFindable_data();
    void scopedMergesKeepEveryNodeFindable();
    void mergesKeepTheOrderOfAlikeWords_data();
    void mergesKeepTheOrderOfAlikeWords();
    void indexOfPathWalksTheTree_data();
    void indexOfPathWalksTheTree();
    void pathIndexesFollowEditsBeforeThem_data();
    void pathIndexesFollowEditsBeforeThem();
    void replacedParagraphsMoveEveryLaterNode_data();
    void replacedParagraphsMoveEveryLaterNode();
    void replacedParagraphsHoldWhatCame_data();
    void replacedParagraphsHoldWhatCame();
    void replacementTakesTheDocumentsOwnSentences_data();
    void replacementTakesTheDocumentsOwnSentences();
    void keptParagraphsAreThoseBeforeTheChange_data();
    void keptParagraphsAreThoseBeforeTheChange();
    void unwatchedIndexesFollowReplacements_data();
    void unwatchedIndexesFollowReplacements();
    void wholeMergesInARowKeepUntouchedWords();
    void takenDocumentsMergeAsCopiesDo_data();
    void takenDocumentsMergeAsCopiesDo();
    void eachCompletionIsItsOwnRound();
};

// A merge of an identical copy still completes, and says so once, but the indexes stay silent. A
// listener therefore can't read mergeComplete() as proof that something changed.
void tst_WCmlParser::mergingEqualCmlSignalsNothing()
{
    WCmlParser parser(document({ QStringLiteral("a b"), QStringLiteral("c") }));
    WCmlParserIndex word = indexAt(parser, { 0, 0, 1 });
    QSignalSpy complete(&parser, &WCmlParser::mergeComplete);
    QSignalSpy changed(&word, &WCmlParserIndex::indexChanged);
    QSignalSpy data(&word, &WCmlParserIndex::dataChanged);
    QSignalSpy removed(&word, &WCmlParserIndex::removed);
    const WCml same = parser.cml();
    parser.setCml(same);
    QCOMPARE(complete.count(), 1);
    // The counts can't be negative, so a sum of zero means that none of the three signals was
    // sent.
    QCOMPARE(changed.count() + data.count() + removed.count(), 0);
    QVERIFY(!parser.isMerging());
}

// The edit travels through a second parser and is taken over with the scope of paragraph 3,
// sentence 0. A changed text must reach the index as dataChanged() alone: the word keeps its node
// identifier and its place, so neither indexChanged() nor removed() may follow.
void tst_WCmlParser::typingKeepsIdentity()
{
    WCmlParser parser(document({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                 QStringLiteral("ice cream") }));
    WCmlParserIndex word = indexAt(parser, { 3, 0, 1 });
    const QUuid id = word.nodeId();
    QSignalSpy data(&word, &WCmlParserIndex::dataChanged);
    QSignalSpy changed(&word, &WCmlParserIndex::indexChanged);
    QSignalSpy removed(&word, &WCmlParserIndex::removed);
    bool mergingSeen = false;
    // The slot runs while the signal is being sent, so it sees whether the parser still counts
    // itself as merging at that moment. After the merge the flag could no longer show this.
    connect(&word, &WCmlParserIndex::dataChanged, this, [&] { mergingSeen = parser.isMerging(); });

    // The scratch parser gets a document of its own, so setting the text there leaves the first
    // parser's word as "cream" until the merge.
    WCmlParser scratch(parser.cml());
    static_cast<WCmlCMap *>(scratch.element(indexAt(scratch, { 3, 0, 1 })))->setText(QStringLiteral("creams"));
    parser.takeCmlFromParser(scratch, false, 3, 0);

    QCOMPARE(data.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removed.count(), 0);
    QVERIFY(mergingSeen);
    QCOMPARE(word.nodeId(), id);
    QCOMPARE(wordAt(parser, { 3, 0, 1 })->text(), QStringLiteral("creams"));
    QCOMPARE(wordAt(parser, { 3, 0, 1 })->nodeUuid(), id);
    // The text form ends each paragraph with two line breaks, the last one included, which is why
    // the expected strings of these tests end with them.
    QCOMPARE(parser.cml().text(), QStringLiteral("a\r\n\r\nb\r\n\r\nc\r\n\r\nice creams\r\n\r\n"));
}

// Takes "b" out of "a b c d" and looks at four sides of it: the parent hears which child went, the
// word's own index becomes invalid, and the two words after it move up by one place with one
// signal each.
void tst_WCmlParser::deletingAWordMovesItsFollowers()
{
    WCmlParser parser(document({ QStringLiteral("a b c d") }));
    WCmlParserIndex sentence = indexAt(parser, { 0, 0 });
    WCmlParserIndex second = indexAt(parser, { 0, 0, 1 });
    WCmlParserIndex third = indexAt(parser, { 0, 0, 2 });
    WCmlParserIndex fourth = indexAt(parser, { 0, 0, 3 });
    QSignalSpy childRemoved(&sentence, &WCmlParserIndex::childRemoved);
    QSignalSpy secondRemoved(&second, &WCmlParserIndex::removed);
    QSignalSpy thirdChanged(&third, &WCmlParserIndex::indexChanged);
    QSignalSpy fourthChanged(&fourth, &WCmlParserIndex::indexChanged);

    WCmlParser scratch(parser.cml());
    WCml edited = scratch.cml();
    // takeAt() only unlinks the word from the list, so the caller has to delete it. It is the
    // copy's "b"; the parser's own node is removed later, by the merge.
    delete sentenceOf(edited).elements().takeAt(1);
    parser.setCml(edited, false, 0, 0);

    QCOMPARE(childRemoved.count(), 1);
    // The signal carries the position the child had before it went: "b" stood at 1.
    QCOMPARE(childRemoved.first().first().toInt(), 1);
    QCOMPARE(secondRemoved.count(), 1);
    QVERIFY(!second.isValid());
    // A removed index drops its identifier as well as its validity, so a test that needs the
    // identifier later must read it before the merge.
    QVERIFY(second.nodeId().isNull());
    // "c" goes from { 0, 0, 2 } to { 0, 0, 1 } and "d" from { 0, 0, 3 } to { 0, 0, 2 }.
    QCOMPARE(third.numericalIndex(), (QList<int> { 0, 0, 1 }));
    QCOMPARE(fourth.numericalIndex(), (QList<int> { 0, 0, 2 }));
    QCOMPARE(thirdChanged.count(), 1);
    QCOMPARE(fourthChanged.count(), 1);
    QCOMPARE(parser.cml().text(), QStringLiteral("a c d\r\n\r\n"));
}

// Clearing is told like a removal: the root hears of each of its two paragraphs, and the index on
// the first paragraph hears of its own end once. The parser stays usable afterwards, with a root
// that has no children and an empty text.
void tst_WCmlParser::clearRemovesEverything()
{
    WCmlParser parser(document({ QStringLiteral("a"), QStringLiteral("b") }));
    WCmlParserIndex root = parser.rootIndex();
    WCmlParserIndex first = indexAt(parser, { 0 });
    QSignalSpy rootRemoved(&root, &WCmlParserIndex::childRemoved);
    QSignalSpy firstRemoved(&first, &WCmlParserIndex::removed);
    parser.clear();
    QCOMPARE(rootRemoved.count(), 2);
    QCOMPARE(firstRemoved.count(), 1);
    QCOMPARE(parser.childCount(parser.rootIndex()), 0);
    QVERIFY(parser.cml().text().isEmpty());
}

// An image can be reached by path but its index is not valid, and the parser does not follow it.
// Taking the image out is therefore told only to the sentence.
void tst_WCmlParser::imageIndexesAreNeverValid()
{
    WCml cml = document({ QStringLiteral("a") });
    WCmlImg *img = new WCmlImg;
    img->setAlt(QStringLiteral("pic"));
    sentenceOf(cml).elements().append(img);
    WCmlParser parser(cml);
    WCmlParserIndex sentence = indexAt(parser, { 0, 0 });
    WCmlParserIndex image = indexAt(parser, { 0, 0, 1 });
    QVERIFY(sentence.isValid());
    QVERIFY(!image.isValid());
    const QUuid imageId = image.nodeId();
    QSignalSpy childRemoved(&sentence, &WCmlParserIndex::childRemoved);
    QSignalSpy imageRemoved(&image, &WCmlParserIndex::removed);
    WCml edited = parser.cml();
    delete sentenceOf(edited).elements().takeAt(1);
    parser.setCml(edited);
    QCOMPARE(childRemoved.count(), 1);
    QCOMPARE(imageRemoved.count(), 0);
    // The image index is left exactly as it was: it still says { 0, 0, 1 }, although the sentence
    // now holds one element and that place is empty. Code holding such an index can't learn from
    // it that the image went.
    QCOMPARE(image.nodeId(), imageId);
    QCOMPARE(image.numericalIndex(), (QList<int> { 0, 0, 1 }));
}

// Moves an index among its siblings in place. A move past either end does not stop at the last
// sibling: it turns the index into a default one, so callers must check it after each move.
void tst_WCmlParser::siblingMoves()
{
    WCmlParser parser(document({ QStringLiteral("a b c") }));
    WCmlParserIndex index = indexAt(parser, { 0, 0, 1 });
    // From position 1 this reaches "c" at position 2. The next move would need position 3, which
    // the sentence doesn't have.
    parser.incrementIndex(index, 1);
    QCOMPARE(wordAt(parser, index.numericalIndex())->text(), QStringLiteral("c"));
    parser.incrementIndex(index, 1);
    QVERIFY(!index.isValid());
    QVERIFY(index == WCmlParserIndex());
    WCmlParserIndex first = indexAt(parser, { 0, 0, 0 });
    parser.decrementIndex(first, 1);
    QVERIFY(first == WCmlParserIndex());
    WCmlParserIndex root = parser.rootIndex();
    // The document has no siblings, so even one move from the root leaves a default index.
    parser.incrementIndex(root, 1);
    QVERIFY(root == WCmlParserIndex());
}

// A position in one reading of an alternative list also has a counterpart in the other readings,
// and the parser gives them all, so that typed text can go into each of them.
void tst_WCmlParser::textInsertionPositions()
{
    WCml cml = document({ QStringLiteral("x") });
    sentenceOf(cml).elements().append(
        altList({ { QStringLiteral("ice"), QStringLiteral("cream") }, { QStringLiteral("icecream") } }));
    WCmlParser parser(cml);
    // The path reads: paragraph 0, sentence 0, the list at position 1 after "x", its first
    // alternative, and the second word of that.
    const WCmlParserIndex cream = indexAt(parser, { 0, 0, 1, 0, 1 });
    const QList<WCmlParser::TextInsertPosition> positions = parser.textInsertionPositionsFor(cream, 2);
    QCOMPARE(positions.size(), 2);
    // The word that was asked about comes first, with the offset unchanged; the word of the other
    // reading follows.
    QCOMPARE(positions.at(0).cmap->text(), QStringLiteral("cream"));
    QCOMPARE(positions.at(0).offset, 2);
    QCOMPARE(positions.at(1).cmap->text(), QStringLiteral("icecream"));
    QCOMPARE(positions.at(1).offset, 6);
    // The counterpart is found in the same list at { 0, 0, 1 }, in alternative 1, whose only word
    // is at 0.
    QCOMPARE(positions.at(1).index.numericalIndex(), (QList<int> { 0, 0, 1, 1, 0 }));

    // "x" stands outside any list, so there is no other reading and the answer is just the word
    // itself.
    const QList<WCmlParser::TextInsertPosition> plain = parser.textInsertionPositionsFor(indexAt(parser, { 0, 0, 0 }), 1);
    QCOMPARE(plain.size(), 1);
    QCOMPARE(plain.first().offset, 1);
}

// Writes a document out and reads it into a parser that was made without one. The two are compared
// by their XML text, since the nodes of the second are different objects.
void tst_WCmlParser::xmlRoundTrip()
{
    WCmlParser parser(richDocument());
    QDomDocument doc;
    QVERIFY(parser.toXml(doc));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("cmldocument"));
    QCOMPARE(doc.documentElement().childNodes().count(), 1);
    WCmlParser other;
    QVERIFY(other.fromXml(doc));
    QCOMPARE(toXmlText(other.cml()), toXmlText(parser.cml()));
}

void tst_WCmlParser::xmlWithoutBodyKeepsTheDocument_data()
{
    // Each row is well-formed XML that lacks something the parser needs: the body, the cml
    // element, or the cmldocument element around it all. The last row does have a body, which
    // alone is not enough.
    QTest::addColumn<QString>("xml");
    QTest::newRow("cml without body") << "<cmldocument><cml><head/></cml></cmldocument>";
    QTest::newRow("no cml") << "<cmldocument/>";
    QTest::newRow("no cmldocument") << "<cml><body/></cml>";
}

// Reading fails before anything held is touched: fromXml() returns false, the old text stays, and
// the index on "words" is not told of a removal.
void tst_WCmlParser::xmlWithoutBodyKeepsTheDocument()
{
    QFETCH(QString, xml);
    WCmlParser parser(document({ QStringLiteral("precious words") }));
    WCmlParserIndex word = indexAt(parser, { 0, 0, 1 });
    QSignalSpy removed(&word, &WCmlParserIndex::removed);
    QDomDocument doc;
    // Makes sure the text parses as XML, so that a false from fromXml() below comes from the
    // missing element and not from broken markup.
    QVERIFY(doc.setContent(xml));
    QVERIFY(!parser.fromXml(doc));
    QCOMPARE(parser.cml().text(), QStringLiteral("precious words\r\n\r\n"));
    QCOMPARE(removed.count(), 0);
}

// Taking a document moves it instead of copying it. The parser it was taken from has none
// afterwards, yet can still be asked for its root index and a child count, which is 0.
void tst_WCmlParser::takingCmlEmptiesTheOtherParser()
{
    WCmlParser parser;
    {
        WCmlParser other(document({ QStringLiteral("moved") }));
        parser.takeCmlFromParser(other);
        QVERIFY(!other.hasDocument());
        QCOMPARE(other.childCount(other.rootIndex()), 0);
    }
    // Read only after the other parser has been destroyed at the end of the block, so the document
    // must no longer depend on it.
    QCOMPARE(parser.cml().text(), QStringLiteral("moved\r\n\r\n"));
}

void tst_WCmlParser::chosenAlternativeSurvivesResymbolisation()
{
    // The user chose the second reading; a new symbolisation of the same
    // text prefers the first one and carries no identifiers.
    WCml held = document({ QStringLiteral("big") });
    // The last argument is the preferred alternative: 1 is "icecream" here, while the document
    // merged in below prefers 0, "ice cream".
    sentenceOf(held).elements().append(altList({ { QStringLiteral("ice"), QStringLiteral("cream") },
                                                 { QStringLiteral("icecream") } }, 1));
    WCmlParser parser(held);
    const QUuid wordId = indexAt(parser, { 0, 0, 0 }).nodeId();
    const QUuid listId = indexAt(parser, { 0, 0, 1 }).nodeId();

    WCml result = document({ QStringLiteral("big") });
    sentenceOf(result).elements().append(altList({ { QStringLiteral("ice"), QStringLiteral("cream") },
                                                   { QStringLiteral("icecream") } }, 0));
    parser.setCml(result, true, 0, -1);

    const WCmlAltList *list = dynamic_cast<const WCmlAltList *>(parser.element(indexAt(parser, { 0, 0, 1 })));
    QVERIFY(list);
    // The incoming list said 0, and the held 1 has stayed. The lists were matched as the same one,
    // which the unchanged identifier below shows too.
    QCOMPARE(list->preferredAlternativeIndex(), 1);
    QCOMPARE(indexAt(parser, { 0, 0, 0 }).nodeId(), wordId);
    QCOMPARE(list->nodeUuid(), listId);
    // The index of the preferred reading is the list's own path with the alternative's position
    // added: { 0, 0, 1 } and then 1.
    QCOMPARE(parser.preferredAlternativeIndex(indexAt(parser, { 0, 0, 1 })).numericalIndex(),
             (QList<int> { 0, 0, 1, 1 }));
}

// The copy differs in both paragraphs, but only the one named by the scope is compared. The change
// in the other is neither taken over nor signalled until a merge covers it.
void tst_WCmlParser::scopedMergeComparesOnlyItsParagraph()
{
    WCmlParser parser(document({ QStringLiteral("a"), QStringLiteral("b") }));
    WCmlParserIndex other = indexAt(parser, { 1, 0, 0 });
    QSignalSpy data(&other, &WCmlParserIndex::dataChanged);
    WCml edited = parser.cml();
    static_cast<WCmlCMap *>(sentenceOf(edited, 1).elements().at(0))->setText(QStringLiteral("ignored"));
    static_cast<WCmlCMap *>(sentenceOf(edited, 0).elements().at(0))->setText(QStringLiteral("A"));
    parser.setCml(edited, false, 0, -1);
    QCOMPARE(parser.cml().text(), QStringLiteral("A\r\n\r\nb\r\n\r\n"));
    QCOMPARE(data.count(), 0);
    // A later merge of the other paragraph compares against its current state.
    parser.setCml(edited, false, 1, 0);
    // The same edited copy is merged a second time, now for paragraph 1. The "A" from the first
    // merge stays and "b" becomes "ignored", with the one dataChanged() that did not come before.
    QCOMPARE(parser.cml().text(), QStringLiteral("A\r\n\r\nignored\r\n\r\n"));
    QCOMPARE(data.count(), 1);
}

// Paragraph 5 and sentence 3 don't exist in a document of one paragraph. Such a scope is not an
// error and does not drop the merge: the whole document is compared, so both new paragraphs
// arrive.
void tst_WCmlParser::scopeOutsideTheDocumentWidens()
{
    WCmlParser parser(document({ QStringLiteral("a") }));
    parser.setCml(document({ QStringLiteral("x"), QStringLiteral("y") }), false, 5, 3);
    QCOMPARE(parser.cml().text(), QStringLiteral("x\r\n\r\ny\r\n\r\n"));
}

// A parser keeps track of the indexes that belong to it, so copying, assigning and destroying an
// index must each keep that record right. The test also covers an index that outlives its parser.
void tst_WCmlParser::indexCopiesAndAssignment()
{
    WCmlParser first(document({ QStringLiteral("a") }));
    WCmlParser second(document({ QStringLiteral("b") }));
    const WCmlParserIndex tracked = first.rootIndex();
    WCmlParserIndex copy(tracked);
    QVERIFY(copy.isTracked());
    {
        WCmlParserIndex moving = first.rootIndex();
        // The assignment takes the index away from the first parser and makes it one of the
        // second. When the block ends, the second has to forget it, and the first must not still
        // hold it.
        moving = second.rootIndex();
        QCOMPARE(moving.parser(), &second);
        QVERIFY(moving.isTracked());
    }
    // Both parsers still work after the moved index went away.
    second.clear();
    first.clear();
    WCmlParserIndex survivor = indexAt(second, {});
    {
        WCmlParser temporary;
        // The temporary parser goes at the end of the block while the index remains. The index
        // must lose its pointer to the parser then, since following it would reach a destroyed
        // object.
        survivor = temporary.rootIndex();
    }
    QVERIFY(survivor.parser() == nullptr);
    // Unlike a removed index, one that merely lost its parser keeps the identifier of its node.
    QVERIFY(!survivor.nodeId().isNull());
}

void tst_WCmlParser::indexPathsAndValidity()
{
    WCmlParser parser(document({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c d e f g h") }));
    // Position 5 is the last word, "h", of "c d e f g h". Written as a string, the steps are
    // joined by commas, and the root, having no steps, gives an empty string.
    const WCmlParserIndex index = indexAt(parser, { 2, 0, 5 });
    QCOMPARE(index.toString(), QStringLiteral("2,0,5"));
    QCOMPARE(parser.rootIndex().toString(), QString());
    QVERIFY(index.isValid());
    const WCmlParserIndex sentence = indexAt(parser, { 2, 0 });
    // The child count is one more than the last position, so it is the first child position that
    // leads nowhere. That gives a default index, just as asking for the parent of the root does.
    QVERIFY(sentence.getChild(parser.childCount(sentence)) == WCmlParserIndex());
    QVERIFY(parser.rootIndex().getParent() == WCmlParserIndex());
    QCOMPARE(index.getParent(), sentence);
    QCOMPARE(parser.typeOf(index), WCmlParser::WordType);
    // A default index is an allowed argument: it has no type and no element, and asking about it
    // is not an error. An identifier the parser doesn't know is answered with such an index.
    QCOMPARE(parser.typeOf(WCmlParserIndex()), WCmlParser::NoType);
    QVERIFY(parser.element(WCmlParserIndex()) == nullptr);
    QVERIFY(parser.indexForNodeId(QUuid::createUuid()) == WCmlParserIndex());
}

// An index is bound to its node only until that node goes. When the same identifier comes back in
// a later merge, the old index does not pick it up again, and whoever wants to follow the node
// needs a new one.
void tst_WCmlParser::removedIndexStaysRemoved()
{
    WCmlParser parser(document({ QStringLiteral("a b") }));
    WCmlParserIndex word = indexAt(parser, { 0, 0, 1 });
    const WCml before = parser.cml();
    QSignalSpy removed(&word, &WCmlParserIndex::removed);
    QSignalSpy data(&word, &WCmlParserIndex::dataChanged);
    WCml edited = before;
    delete sentenceOf(edited).elements().takeAt(1);
    parser.setCml(edited);
    QCOMPARE(removed.count(), 1);
    parser.setCml(before); // brings the same identifier back
    QCOMPARE(removed.count(), 1);
    QCOMPARE(data.count(), 0);
    QVERIFY(word.nodeId().isNull());
}

// A slot may delete other indexes and create new ones while the parser is sending its signals. A
// parser that went on through a fixed list of its indexes would then meet a deleted one.
void tst_WCmlParser::slotsMayDestroyIndexesDuringSignals()
{
    WCmlParser parser(document({ QStringLiteral("a b c") }));
    WCmlParserIndex sentence = indexAt(parser, { 0, 0 });
    // This index is on "c", which moves from position 2 to 1 when "a" goes, so it has a signal due
    // in the very merge during which it is deleted. It is made with new so that the slot can do
    // that.
    auto *doomed = new WCmlParserIndex(indexAt(parser, { 0, 0, 2 }));
    WCmlParserIndex *created = nullptr;
    connect(&sentence, &WCmlParserIndex::childRemoved, this, [&](int) {
        delete doomed;
        doomed = nullptr;
        created = new WCmlParserIndex(parser.rootIndex());
    });
    WCml edited = parser.cml();
    delete sentenceOf(edited).elements().takeAt(0);
    parser.setCml(edited);
    QVERIFY(doomed == nullptr);
    // The index made inside the slot must have been taken into the parser's record even though a
    // merge was under way.
    QVERIFY(created && created->isTracked());
    delete created;
}

// Searches "Icecream", "now" and a list with two readings. A hit inside a list is given as the
// index of the list, not of the word in it, and only once even if several readings match.
void tst_WCmlParser::findText()
{
    WCml cml = document({ QStringLiteral("Icecream now") });
    sentenceOf(cml).elements().append(altList({ { QStringLiteral("Icecream") }, { QStringLiteral("ice"), QStringLiteral("cream") } }));
    WCmlParser parser(cml);
    // With the third argument false, part of a word is enough. Both "Icecream" words and "ice"
    // match without regard to case, which would be three hits, but two of them lie in the same
    // list and count as one.
    const QList<WCmlParserIndex> found = WCmlElementFinder::findText(parser, QStringLiteral("ice"), false, Qt::CaseInsensitive);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).numericalIndex(), (QList<int> { 0, 0, 0 }));
    QCOMPARE(found.at(1).numericalIndex(), (QList<int> { 0, 0, 2 }));
    // With whole words and exact case only "ice" in the second reading is left, so the first word
    // of the sentence drops out.
    const QList<WCmlParserIndex> whole = WCmlElementFinder::findText(parser, QStringLiteral("ice"), true, Qt::CaseSensitive);
    QCOMPARE(whole.size(), 1);
    QCOMPARE(whole.first().numericalIndex(), (QList<int> { 0, 0, 2 }));
}

void tst_WCmlParser::iteratorsWalkChildren()
{
    WCmlParser parser(document({ QStringLiteral("a b c") }));
    const WCmlParserIndex sentence = indexAt(parser, { 0, 0 });
    QStringList texts;
    // The iterator yields indexes, not nodes, so each one is turned into its element through the
    // parser. The cast holds because this sentence contains words only.
    for (WCmlParser::const_iterator it = parser.constBegin(sentence); it != parser.constEnd(sentence); ++it)
        texts << static_cast<const WCmlCMap *>(parser.element(*it))->text();
    QCOMPARE(texts, (QStringList { "a", "b", "c" }));
    int paragraphs = 0;
    // Without an index, begin() and end() run over the children of the document, that is, over its
    // paragraphs.
    for (auto it = parser.begin(); it != parser.end(); ++it)
        ++paragraphs;
    QCOMPARE(paragraphs, 1);
}

void tst_WCmlParser::replacedDocumentsAreFreedWithoutAnEventLoop()
{
    // A test function runs with no event loop, as a command-line tool does:
    // nothing would ever pass through the loop to free what a parse replaced.
    WCmlGarbageDump *dump = WCmlGarbageDump::dump();
    QVERIFY(dump);
    // The waiting check runs events until the count is zero, which clears what other tests left
    // behind. From here on the plain check is used, because waiting would itself give the event
    // loop a chance to free things.
    QTRY_COMPARE(dump->pendingCount(), 0); // whatever earlier tests left
    WCmlParser parser(document({ QStringLiteral("first words") }));
    for (int i = 0; i < 20; ++i) {
        // Each round replaces the document by one with new text. The count must be back at zero as
        // soon as the call returns, not only after the last round.
        parser.setCml(document({ QStringLiteral("text %1 here").arg(i), QStringLiteral("more") }));
        QCOMPARE(dump->pendingCount(), 0);
    }
    QDomDocument xml;
    QVERIFY(parser.toXml(xml));
    // Reading XML and clearing replace the held document by other routes than setCml(), and must
    // leave nothing waiting either.
    QVERIFY(parser.fromXml(xml));
    parser.clear();
    QCOMPARE(dump->pendingCount(), 0);
}

void tst_WCmlParser::removedNodesLiveUntilTheMergeEnds_data()
{
    QTest::addColumn<bool>("worker");
    // The same scenario runs on both kinds of thread, since a worker has no event loop of its own
    // here that could free nodes later.
    QTest::newRow("application thread") << false;
    QTest::newRow("worker thread") << true;
}

void tst_WCmlParser::removedNodesLiveUntilTheMergeEnds()
{
    QFETCH(bool, worker);
    // The scenario only sets these flags, and the checks are made at the end on the test's own
    // thread. A failed check inside the worker would just return from the function there, not from
    // the test.
    bool signalled = false;
    bool aliveInSlot = false;
    bool freedAfter = false;
    const auto run = [&] {
        WCmlParser parser(document({ QStringLiteral("a b c") }));
        WCmlParserIndex second = indexAt(parser, { 0, 0, 1 });
        // The guarded pointer becomes null when its node is deleted, so it can tell both that the
        // node lives in the slot and that it is gone afterwards, without reading freed memory.
        WCmlNodePtr<WCmlCMap> guard(const_cast<WCmlCMap *>(wordAt(parser, { 0, 0, 1 })));
        // Connected without a receiver object, so the function is called directly on the thread
        // that sends the signal. That keeps it inside the merge, also in the worker.
        QObject::connect(&second, &WCmlParserIndex::removed, [&] {
            signalled = true;
            // A slot of the merge may still look at the node that went.
            aliveInSlot = !guard.isNull() && guard.data()->text() == QLatin1String("b");
        });
        WCml edited = parser.cml();
        delete sentenceOf(edited).elements().takeAt(1);
        parser.setCml(edited, false, 0, 0);
        // Read straight after setCml() returns: the node may outlast the signals but not the call.
        freedAfter = guard.isNull();
    };
    if (worker) {
        QThread *thread = WFunctionThread::create(run);
        thread->start();
        // Waiting with a limit of ten seconds keeps a stuck worker from hanging the run. Once the
        // wait has succeeded, the flags can be read here, and the thread object may be deleted,
        // which must not happen while it runs.
        QVERIFY(thread->wait(10000));
        delete thread;
    } else {
        run();
    }
    QVERIFY(signalled);
    QVERIFY(aliveInSlot);
    QVERIFY(freedAfter);
}

// A merge limited to one paragraph or sentence renumbers only that part:
// afterwards the parser still finds every node of the whole document at
// its place, has forgotten every node that went, and the indexes outside
// the part keep their places while those inside follow their nodes.
void tst_WCmlParser::scopedMergesKeepEveryNodeFindable_data()
{
    QTest::addColumn<CmlEdit>("edit");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("sentence");
    // The rows work on paragraph 1 of the document below, "c d|e f g". Edits within its second
    // sentence are merged with the sentence as scope too, here "e" becoming "es".
    QTest::newRow("a letter typed") << CmlEdit([](WCml &c) {
        auto *w = static_cast<WCmlCMap *>(sentenceOf(c, 1, 1).elements().at(0));
        w->setText(w->text() + QStringLiteral("s"));
    }) << 1 << 1;
    QTest::newRow("a word added in front") << CmlEdit([](WCml &c) {
        sentenceOf(c, 1, 1).elements().insert(0, word(QStringLiteral("new")));
    }) << 1 << 1;
    QTest::newRow("a word taken out") << CmlEdit([](WCml &c) {
        delete sentenceOf(c, 1, 1).elements().takeAt(0);
    }) << 1 << 1;
    // A new sentence changes the paragraph's own list of sentences, so the scope has to be the
    // whole paragraph; that is why the last value is -1 in these rows.
    QTest::newRow("a sentence added to the paragraph") << CmlEdit([](WCml &c) {
        const std::unique_ptr<WCmlCP> added(paragraph({ QStringLiteral("x y") }));
        static_cast<WCmlCP *>(c.body().elements().at(1))->sentences().insert(0, added->sentences().at(0));
    }) << 1 << -1;
    // Without "c d", the sentence "e f g" becomes the first of its paragraph, and "g" moves from {
    // 1, 1, 2 } to { 1, 0, 2 }.
    QTest::newRow("a sentence taken out of the paragraph") << CmlEdit([](WCml &c) {
        static_cast<WCmlCP *>(c.body().elements().at(1))->sentences().removeAt(0);
    }) << 1 << -1;
    // Puts a list in the place of "d" at { 1, 0, 1 }. One word gives way to a whole subtree of
    // alternatives and words, which all need entries of their own in the table.
    QTest::newRow("an alternative list in place of a word") << CmlEdit([](WCml &c) {
        WCmlContentElementList &e = sentenceOf(c, 1, 0).elements();
        delete e.takeAt(1);
        e.insert(1, altList({ { QStringLiteral("d") }, { QStringLiteral("dd"), QStringLiteral("e") } }, 1));
    }) << 1 << -1;
}

void tst_WCmlParser::scopedMergesKeepEveryNodeFindable()
{
    QFETCH(CmlEdit, edit);
    QFETCH(int, paragraph);
    QFETCH(int, sentence);
    // In these texts a bar ends a sentence and a space ends a word, so the first paragraph has the
    // sentences "a b" and "c".
    WCmlParser parser(document({ QStringLiteral("a b|c"), QStringLiteral("c d|e f g"), QStringLiteral("h i") }));
    QList<QPair<const WCmlNode *, QList<int>>> before;
    QList<int> path;
    walkNodes(&parser.cml(), path, before);
    // Identifiers are copied out now because the merge may delete nodes, after which the pointers
    // gathered in the walk can no longer be followed.
    QList<QUuid> idsBefore;
    for (const auto &n : std::as_const(before))
        idsBefore.append(n.first->nodeUuid());
    // Three places around the edit: "i" in the paragraph after it, "c" in the paragraph before it,
    // and "g" at the end of the edited paragraph itself.
    WCmlParserIndex outside = indexAt(parser, { 2, 0, 1 });
    WCmlParserIndex firstParagraph = indexAt(parser, { 0, 1, 0 });
    WCmlParserIndex last = indexAt(parser, { 1, 1, 2 });
    // Must be taken before the merge, as an index whose node went would only give a null
    // identifier.
    const QUuid lastId = last.nodeId();
    QSignalSpy outsideChanged(&outside, &WCmlParserIndex::indexChanged);

    WCml edited = parser.cml();
    edit(edited);
    parser.setCml(edited, false, paragraph, sentence);

    QList<QPair<const WCmlNode *, QList<int>>> after;
    path.clear();
    walkNodes(&parser.cml(), path, after);
    QSet<QUuid> idsAfter;
    for (const auto &n : std::as_const(after)) {
        const QUuid id = n.first->nodeUuid();
        QVERIFY2(!id.isNull(), "a node without an identifier");
        idsAfter.insert(id);
        const WCmlParser::NodeInfo info = parser.nodeInfoFor(id);
        // The walk of the document is the reference. The table must name the very node object, not
        // an equal one, at the path where the walk met it.
        QCOMPARE(info.node, const_cast<WCmlNode *>(n.first));
        QCOMPARE(info.path, n.second);
        QCOMPARE(info.type, WCmlParser::classify(n.first));
        QCOMPARE(parser.indexForNodeId(id).numericalIndex(), n.second);
    }
    // The opposite direction: an identifier that was there before and is not in the document now
    // must be unknown to the table, or entries of deleted nodes would stay behind.
    for (const QUuid &id : std::as_const(idsBefore))
        if (!idsAfter.contains(id))
            QCOMPARE(parser.nodeInfoFor(id).type, WCmlParser::NoType);
    QCOMPARE(outside.numericalIndex(), (QList<int> { 2, 0, 1 }));
    // A merge limited to paragraph 1 must not send needless moves to an index in paragraph 2.
    QCOMPARE(outsideChanged.count(), 0);
    QVERIFY(outside.isValid());
    QCOMPARE(firstParagraph.numericalIndex(), (QList<int> { 0, 1, 0 }));
    // The last word of the edited paragraph is followed wherever it went,
    // or is no longer valid when its node went.
    if (idsAfter.contains(lastId)) {
        QVERIFY(last.isValid());
        QCOMPARE(last.numericalIndex(), parser.nodeInfoFor(lastId).path);
        QCOMPARE(parser.element(last), parser.nodeInfoFor(lastId).node);
    } else {
        QVERIFY(!last.isValid());
    }
}

void tst_WCmlParser::replacedParagraphsMoveEveryLaterNode_data()
{
    // The document's paragraphs: "p0 a|b", "p1 c|d", ... "p5 k|l"; the
    // words watched are "e" (paragraph 2) and "k" (paragraph 5).
    QTest::addColumn<ParserSteps>("steps");
    QTest::addColumn<bool>("eGoes");
    QTest::newRow("a paragraph split in two before them")
        << ParserSteps{ replaceStep(1, 1, 1, { QStringLiteral("x y") }) } << false;
    QTest::newRow("two paragraphs joined before them")
        << ParserSteps{ replaceStep(0, 2, 0, { QStringLiteral("x y") }) } << false;
    QTest::newRow("a paragraph replaced by one")
        << ParserSteps{ replaceStep(1, 1, 0, { QStringLiteral("x y") }) } << false;
    QTest::newRow("the paragraph of one of them replaced")
        << ParserSteps{ replaceStep(2, 1, 0, { QStringLiteral("x"), QStringLiteral("y") }) } << true;
    QTest::newRow("the paragraph of one of them kept, moved on")
        << ParserSteps{ replaceStep(1, 2, 2, { QStringLiteral("x") }) } << false;
    // Paragraph 2 with "e" goes to 3, then to 4, and comes back to 2 when three paragraphs before
    // it become one. The typing at the end falls in paragraph 4, after the last change, and so
    // needs the right place for a paragraph that moved several times.
    QTest::newRow("splits and joins, then typing after them")
        << ParserSteps{ replaceStep(0, 1, 1, { QStringLiteral("x") }), replaceStep(1, 1, 0, { QStringLiteral("y"), QStringLiteral("z") }),
                        replaceStep(0, 3, 0, { QStringLiteral("w") }), wordInFrontStep(4, false) }
        << false;
    QTest::newRow("a split, then typing in the paragraph of one of them")
        << ParserSteps{ replaceStep(0, 1, 1, { QStringLiteral("x") }), wordInFrontStep(3, false) } << false;
    // Follows "e" through three steps: its paragraph goes from 2 to 3 by the split, the word
    // "front" pushes it from position 1 to 2 in its sentence, and dropping two paragraphs before
    // it brings the paragraph to 1. It ends at { 1, 0, 2 }.
    QTest::newRow("a split, then a merge of the whole document")
        << ParserSteps{ replaceStep(0, 1, 1, { QStringLiteral("x") }), wordInFrontStep(3, true),
                        replaceStep(1, 2, 0, {}) }
        << false;
    QTest::newRow("a range of three paragraphs replaced by one")
        << ParserSteps{ replaceStep(1, 3, 0, { QStringLiteral("x") }) } << true;
    // Paragraphs 1 to 3 give way to the first of them, so "e" in paragraph 2 goes, and with
    // paragraph 3 the nested readings go too.
    QTest::newRow("a range of three paragraphs replaced by the first of them")
        << ParserSteps{ replaceStep(1, 3, 1, {}) } << true;
    // The first split moves every later paragraph on by one, so the paragraph of "k", which began
    // as 5, is named as 6 in the second step.
    QTest::newRow("the paragraph of both split between its sentences")
        << ParserSteps{ splitStep(2, 1), splitStep(6, 1) } << false;
    QTest::newRow("the paragraph of one of them joined onto the one before")
        << ParserSteps{ joinStep(4) } << false;
    QTest::newRow("the paragraph of one of them joined onto, then split again")
        << ParserSteps{ joinStep(2), splitStep(2, 1), joinStep(1), splitStep(4, 1) } << false;
    QTest::newRow("a split, typing, then that paragraph replaced")
        << ParserSteps{ replaceStep(0, 1, 1, { QStringLiteral("x") }), wordInFrontStep(3, false),
                        replaceStep(3, 1, 0, { QStringLiteral("y") }) }
        << true;
    // Sentences pasted in place move the sentences after them on, the
    // nested readings' among them.
    QTest::newRow("sentences pasted before the nested readings")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x y"), QStringLiteral("z") }) } << false;
    QTest::newRow("sentences pasted before the watched word, taking a word before it")
        << ParserSteps{ pasteStep(5, 0, 0, { QStringLiteral("x"), QStringLiteral("y") }) } << false;
    QTest::newRow("pasted twice, then typing there")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x") }), pasteStep(3, 1, 0, { QStringLiteral("y") }),
                        wordInFrontStep(3, false) }
        << false;
    QTest::newRow("pasted, then that paragraph joined onto the one before")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x") }), joinStep(2) } << false;
    QTest::newRow("pasted, then the next paragraph joined onto it")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x") }), joinStep(3) } << false;
    QTest::newRow("pasted, then split after the sentences moved")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x") }), splitStep(3, 3), splitStep(0, 1) } << false;
    QTest::newRow("pasted, then split between the sentences moved")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x"), QStringLiteral("y") }), splitStep(3, 3) } << false;
    QTest::newRow("pasted, then a split before it and a merge of the whole document")
        << ParserSteps{ pasteStep(3, 0, 0, { QStringLiteral("x") }), splitStep(1, 1), wordInFrontStep(0, true) }
        << false;
    QTest::newRow("pasted into the paragraph of one of them, then it replaced")
        << ParserSteps{ pasteStep(2, 0, 0, { QStringLiteral("x") }), replaceStep(2, 1, 0, { QStringLiteral("y") }) }
        << true;
    // More moves than a paragraph's entry takes in when it is read, with
    // typing between them (a merge of one paragraph, which reads its
    // entry) and a range at the end.
    ParserSteps many;
    // Up to round 100 each split is undone by its join, so the places stay the same while the
    // number of moves grows. With the three extra steps this makes 303 in all.
    for (int i = 0; i < 150; ++i) {
        many << splitStep(1, 1) << joinStep(1);
        if (i == 40)
            many << wordInFrontStep(4, false);
        if (i == 100)
            many << splitStep(0, 1);
    }
    many << replaceStep(1, 2, 1, {});
    QTest::newRow("splits and joins by the hundred, typing between them") << many << false;
}

void tst_WCmlParser::replacedParagraphsMoveEveryLaterNode()
{
    QFETCH(ParserSteps, steps);
    QFETCH(bool, eGoes);
    WCml start = document({ QStringLiteral("p0 a|b"), QStringLiteral("p1 c|d"), QStringLiteral("p2 e|f"),
                            QStringLiteral("p3 g|h"), QStringLiteral("p4 i|j"), QStringLiteral("p5 k|l") });
    // After "h": readings nested three deep, five of whose nodes lie seven
    // to nine steps down (deeper than the steps a table entry holds in
    // place).
    WCmlAltList *outer = altList({ { QStringLiteral("m") }, { QStringLiteral("n") } });
    // Builds the nesting from the inside: a list with "q" and "r" goes after "o", that list goes
    // after "n" in the outer one, and the outer one after "h" in paragraph 3. The paths then run
    // down to { 3, 1, 1, 1, 1, 0, 1, 0, 1 } for "r".
    WCmlAltList *middle = altList({ { QStringLiteral("o") } });
    middle->alternatives()[0].elements().append(altList({ { QStringLiteral("q"), QStringLiteral("r") } }));
    outer->alternatives()[1].elements().append(middle);
    sentenceOf(start, 3, 1).elements().append(outer);
    WCmlParser parser(start);
    const QUuid outerId = parser.indexOfPath({ 3, 1, 1 }).nodeId();
    QVERIFY(!outerId.isNull());
    // The words are told apart by their texts later on: "e" and "k" each follow the label in their
    // paragraph's first sentence, and "l" and "j" are the second sentences of paragraphs 5 and 4.
    WCmlParserIndex e = parser.indexOfPath({ 2, 0, 1 });
    WCmlParserIndex k = parser.indexOfPath({ 5, 0, 1 });
    WCmlParserIndex watched = parser.indexOfPath({ 5, 1, 0 });
    // Watched too: the paragraph next after a range of several replaced.
    WCmlParserIndex watchedNext = parser.indexOfPath({ 4, 1, 0 });
    // And the last paragraph itself, tracked as a whole.
    WCmlParserIndex lastParagraph = parser.indexOfPath({ 5 });
    // The identifiers are the fixed points for the checks after the steps, when the indexes may
    // have moved or been removed.
    const QUuid lastParagraphId = lastParagraph.nodeId();
    const QUuid eId = e.nodeId();
    const QUuid kId = k.nodeId();
    QSignalSpy eRemoved(&e, &WCmlParserIndex::removed);
    QSignalSpy kRemoved(&k, &WCmlParserIndex::removed);
    QSignalSpy watchedChanged(&watched, &WCmlParserIndex::indexChanged);
    QSignalSpy watchedNextChanged(&watchedNext, &WCmlParserIndex::indexChanged);
    const QList<int> watchedBefore = watched.numericalIndex();
    const QList<int> watchedNextBefore = watchedNext.numericalIndex();

    for (const ParserStep &step : std::as_const(steps)) {
        step(parser);
        // A step may contain checks of its own. A failed one only leaves the step, so the test has
        // to look here and stop before it goes on with a document in an unknown state.
        if (QTest::currentTestFailed())
            return;
    }

    // Every node is known by where it is now, in the table and by index,
    // with its parent (the document for a paragraph) and its paragraph.
    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> path;
    walkNodes(&parser.cml(), path, nodes);
    // Gives the identifier at a path, from the walk alone. Cutting a node's path by its last step
    // and looking that up yields the expected parent without asking the parser.
    QHash<QList<int>, QUuid> idAt;
    for (const auto &n : std::as_const(nodes))
        idAt.insert(n.second, n.first->nodeUuid());
    int deep = 0;
    bool outerKept = false;
    for (const auto &n : std::as_const(nodes)) {
        outerKept = outerKept || n.first->nodeUuid() == outerId;
        const QUuid id = n.first->nodeUuid();
        const WCmlParser::NodeInfo info = parser.nodeInfoFor(id);
        QCOMPARE(info.node, const_cast<WCmlNode *>(n.first));
        QCOMPARE(info.path, n.second);
        // For a paragraph the shortened path is empty, which finds the document. The document
        // itself has no parent, so a null identifier is expected there.
        QCOMPARE(info.parentId.uuid(), n.second.isEmpty() ? QUuid() : idAt.value(n.second.mid(0, n.second.size() - 1)));
        // Only nodes below a paragraph name one. For the document and for a paragraph itself the
        // field is null.
        QCOMPARE(info.paragraphId, n.second.size() > 1 ? idAt.value(n.second.mid(0, 1)) : QUuid());
        QCOMPARE(parser.indexForNodeId(id).numericalIndex(), n.second);
        QCOMPARE(parser.indexOfPath(n.second).nodeId(), id);
        QVERIFY(parser.holdsNodeAt(id, n.second));
        if (!n.second.isEmpty()) {
            // The same identifier is asked for one paragraph further on and must be denied.
            // Otherwise holdsNodeAt() could pass by looking only at whether the node exists.
            QList<int> elsewhere = n.second;
            ++elsewhere.first();
            QVERIFY(!parser.holdsNodeAt(id, elsewhere));
        }
        // Five nodes lie deeper than six steps: "o" and the innermost list at seven, that list's
        // alternative at eight, and "q" and "r" at nine.
        if (n.second.size() > 6)
            ++deep;
    }
    // The nested readings are found deep down wherever their paragraph
    // went; a range replaced over it takes them with it.
    QCOMPARE(deep, outerKept ? 5 : 0);
    // The words held before follow their nodes, or hear that they went.
    QCOMPARE(kRemoved.count(), 0);
    QVERIFY(k.isValid());
    QCOMPARE(k.nodeId(), kId);
    QCOMPARE(wordAt(parser, k.numericalIndex())->text(), QStringLiteral("k"));
    QCOMPARE(parser.indexOfPath(k.numericalIndex()), k);
    // A word whose paragraph was replaced hears of it exactly once, however many steps follow, and
    // in the other rows not at all.
    QCOMPARE(eRemoved.count(), eGoes ? 1 : 0);
    QCOMPARE(e.isValid(), !eGoes);
    if (!eGoes) {
        QCOMPARE(e.nodeId(), eId);
        QCOMPARE(wordAt(parser, e.numericalIndex())->text(), QStringLiteral("e"));
    }
    // An index watched for its path hears of its moves.
    QCOMPARE(wordAt(parser, watched.numericalIndex())->text(), QStringLiteral("l"));
    // Tells nothing about an index that ended where it began, since steps in between may have
    // moved it there and back. The number of signals is left open for the same reason.
    if (watched.numericalIndex() != watchedBefore)
        QVERIFY(!watchedChanged.isEmpty());
    QCOMPARE(wordAt(parser, watchedNext.numericalIndex())->text(), QStringLiteral("j"));
    // The last paragraph, where it went, unless a step replaced it.
    int lastParagraphAt = -1;
    for (int p = 0; p < parser.cml().body().elements().size(); ++p)
        if (parser.cml().body().elements().at(p)->nodeUuid() == lastParagraphId)
            lastParagraphAt = p;
    // An index on a paragraph is valid just as long as a paragraph with that identifier is in the
    // document. The search above therefore decides what is expected, with -1 meaning that it went.
    QCOMPARE(lastParagraph.isValid(), lastParagraphAt >= 0);
    if (lastParagraphAt >= 0)
        QCOMPARE(lastParagraph.numericalIndex(), (QList<int>{ lastParagraphAt }));
    if (watchedNext.numericalIndex() != watchedNextBefore)
        QVERIFY(!watchedNextChanged.isEmpty());
}

void tst_WCmlParser::replacedParagraphsHoldWhatCame_data()
{
    // A Return after the first sentence of "p0 a|b c|d e" or a join of
    // "p1 f g|h" onto it; in some, a sentence that moves keeps its
    // identifier and its number of words but one word changed.
    // Without `own`, the caller may read the nodes it handed over again.
    QTest::addColumn<bool>("join");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("own");
    QTest::newRow("a Return") << false << false << true;
    QTest::newRow("a Return, a sentence moved changed") << false << true << true;
    QTest::newRow("a Return whose nodes are read again") << false << false << false;
    QTest::newRow("a join") << true << false << true;
    QTest::newRow("a join, a sentence moved changed") << true << true << true;
    QTest::newRow("a join whose nodes are read again") << true << false << false;
}

// The sentences a replacement moves from a paragraph that goes to one
// that comes are the document's own nodes where they are the same, and
// what came where they are not; the paragraphs handed over for an undo
// hold what went.
void tst_WCmlParser::replacedParagraphsHoldWhatCame()
{
    // The caller builds the paragraphs that come from copies of the ones that go, as a Return or a
    // join does, and the test then looks at whose sentence nodes end up in the document.
    QFETCH(bool, join);
    QFETCH(bool, changed);
    QFETCH(bool, own);
    WCmlParser parser(document({ QStringLiteral("p0 a|b c|d e"), QStringLiteral("p1 f g|h") }));
    // Looks the paragraph up afresh at each call, because after the replacement other nodes stand
    // at the same positions.
    const auto paragraphAt = [&](int p) {
        return static_cast<const WCmlCP *>(parser.cml().body().elements().at(p));
    };
    QList<WCmlBodyElement *> fresh;
    if (join) {
        auto *joined = static_cast<WCmlCP *>(cmlCopyBodyElement(*paragraphAt(0)));
        for (int s = 0; s < paragraphAt(1)->sentences().size(); ++s)
            joined->sentences().append(paragraphAt(1)->sentences().at(s));
        fresh = { joined };
    } else {
        // A Return divides "p0 a|b c|d e" after its first sentence: one sentence goes to the
        // paragraph before the break, two to the one after it.
        auto *before = new WCmlCP;
        auto *after = new WCmlCP;
        for (int s = 0; s < paragraphAt(0)->sentences().size(); ++s)
            (s < 1 ? before : after)->sentences().append(paragraphAt(0)->sentences().at(s));
        fresh = { before, after };
    }
    auto *last = static_cast<WCmlCP *>(fresh.last());
    // Only the text of one word is changed, in the last sentence: "h" becomes "z" for a join, and
    // "d e" becomes "z e" for a Return. The sentence still looks like the old one by identifier
    // and word count, so it must be compared by content.
    if (changed)
        static_cast<WCmlCMap *>(last->sentences()[last->sentences().size() - 1].elements().at(0))
            ->setText(QStringLiteral("z"));
    const int count = join ? 2 : 1;
    // Both the expected result and the paragraphs that go are copied out before the replacement,
    // which takes over the fresh paragraphs and removes the old ones.
    WCml expected;
    for (const WCmlBodyElement *paragraph : std::as_const(fresh))
        expected.body().elements().append(cmlCopyBodyElement(*paragraph));
    for (int p = count; p < parser.cml().body().elements().size(); ++p)
        expected.body().elements().append(cmlCopyBodyElement(*paragraphAt(p)));
    WCml went;
    for (int p = 0; p < count; ++p)
        went.body().elements().append(cmlCopyBodyElement(*paragraphAt(p)));
    // (The sentences told as kept are the document's own in any case.)
    const int keptSentences = join ? 3 : 1;
    QList<const WCmlNode *> handed;
    for (const WCmlBodyElement *paragraph : std::as_const(fresh))
        handed.append(paragraph->childNodes());
    // Leaves the sentences for which the two cases differ: the last two, out of five for a join
    // and out of three for a Return.
    handed.remove(0, keptSentences);
    // Has to come before the replacement, since what is kept is the state of these paragraphs at
    // the time of the change.
    parser.keepParagraphs(0, count);
    QVERIFY(parser.replaceParagraphs(0, count, fresh, keptSentences, own));
    // The other sentences handed over are the document's, unless it kept
    // its own.
    QList<const WCmlNode *> held;
    for (int p = 0; p < fresh.size(); ++p)
        held.append(paragraphAt(p)->childNodes());
    held.remove(0, keptSentences);
    // Without own, the nodes handed over are the ones in the document, pointer for pointer, so the
    // caller may still read them. With it, at least one of them has given way to the document's
    // own node.
    QCOMPARE(held == handed, !own);

    WCml now;
    // The live paragraphs belong to the parser's document, so copies go into the one used for the
    // comparison. The kept paragraphs below are appended as they are, because taking them hands
    // them to the caller.
    for (const WCmlBodyElement *paragraph : parser.cml().body().elements())
        now.body().elements().append(cmlCopyBodyElement(*paragraph));
    QCOMPARE(toXmlText(now), toXmlText(expected));
    WCml kept;
    for (WCmlBodyElement *paragraph : parser.takeKeptParagraphs())
        kept.body().elements().append(paragraph);
    QCOMPARE(toXmlText(kept), toXmlText(went));
    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> path;
    walkNodes(&parser.cml(), path, nodes);
    for (const auto &n : std::as_const(nodes)) {
        const WCmlParser::NodeInfo info = parser.nodeInfoFor(n.first->nodeUuid());
        QCOMPARE(info.node, const_cast<WCmlNode *>(n.first));
        QCOMPARE(info.path, n.second);
        QVERIFY(parser.holdsNodeAt(n.first->nodeUuid(), n.second));
    }
}

void tst_WCmlParser::replacementTakesTheDocumentsOwnSentences_data()
{
    // "p0 a|b c|d|e f" split before its fourth sentence, or "p1 g h|i|j"
    // joined onto it; the fresh paragraphs hold empty stand-ins for the
    // first `lead` sentences and the last `tail`, which the document gives.
    QTest::addColumn<bool>("join");
    QTest::addColumn<int>("keptSentences");
    QTest::addColumn<int>("lead");
    QTest::addColumn<int>("tail");
    // Whether the document can give them (else the stand-ins are copied).
    QTest::addColumn<bool>("taken");
    // The sentences are counted across all the paragraphs that go: four for a Return, and seven
    // for a join. In the rows that can be taken, the lead is never larger than the number of
    // sentences told as kept.
    QTest::newRow("a Return") << false << 2 << 1 << 1 << true;
    QTest::newRow("a Return, the first half all its own") << false << 2 << 2 << 0 << true;
    QTest::newRow("a Return, the second half all its own") << false << 2 << 0 << 1 << true;
    QTest::newRow("a join") << true << 4 << 3 << 2 << true;
    QTest::newRow("a join, the second paragraph all its own") << true << 4 << 1 << 3 << true;
    // Here no sentence is told as kept while the lead asks for one, and in the next row the lead
    // is 2 with one kept. The replacement must still succeed and give the right text, only without
    // moving the nodes.
    QTest::newRow("a lead past the sentences kept") << false << 0 << 1 << 1 << false;
    QTest::newRow("a join, a lead past the sentences kept") << true << 1 << 2 << 1 << false;
}

// A replacement puts the document's own sentences in place of the
// stand-ins of what comes: the document then holds exactly what the
// caller meant, the very nodes of those sentences where they are, each
// found at its path, and the paragraphs handed over for an undo hold the
// stand-ins there and what went everywhere else. Where the document
// cannot give them, they are copied in.
void tst_WCmlParser::replacementTakesTheDocumentsOwnSentences()
{
    QFETCH(bool, join);
    QFETCH(int, keptSentences);
    QFETCH(int, lead);
    QFETCH(int, tail);
    QFETCH(bool, taken);
    WCmlParser parser(document({ QStringLiteral("p0 a|b c|d|e f"), QStringLiteral("p1 g h|i|j"),
                                 QStringLiteral("p2 k") }));
    const auto paragraphAt = [&](int p) {
        return static_cast<const WCmlCP *>(parser.cml().body().elements().at(p));
    };
    const int count = join ? 2 : 1;
    // What the caller means: the sentences of the paragraphs that go, in
    // one paragraph or split in two.
    QList<const WCmlCS *> sentences;
    for (int p = 0; p < count; ++p)
        for (int s = 0; s < paragraphAt(p)->sentences().size(); ++s)
            sentences.append(paragraphAt(p)->sentences().pointerAt(s));
    // A join puts all sentences into one paragraph, so its split lies at the end. A Return splits
    // before index 3, which leaves one sentence for the second paragraph.
    const int split = join ? int(sentences.size()) : 3;
    WCml expected;
    QList<WCmlBodyElement *> fresh;
    // Builds the same paragraphs twice: once with their full sentences, as the result to expect,
    // and once with empty sentences where the document is to supply its own.
    for (int k = 0; k < (join ? 1 : 2); ++k) {
        auto *meant = new WCmlCP;
        auto *coming = new WCmlCP;
        for (int i = k == 0 ? 0 : split; i < (k == 0 ? split : sentences.size()); ++i) {
            meant->sentences().append(*sentences.at(i));
            // With seven sentences, a lead of 3 and a tail of 2, the sentences 0, 1, 2, 5 and 6
            // are left empty, and 3 and 4 are written out.
            const bool standIn = i < lead || i >= int(sentences.size()) - tail;
            coming->sentences().append(standIn ? WCmlCS() : *sentences.at(i));
        }
        expected.body().elements().append(meant);
        fresh.append(coming);
    }
    for (int p = count; p < parser.cml().body().elements().size(); ++p)
        expected.body().elements().append(cmlCopyBodyElement(*paragraphAt(p)));
    WCml went;
    for (int p = 0; p < count; ++p)
        went.body().elements().append(cmlCopyBodyElement(*paragraphAt(p)));

    parser.keepParagraphs(0, count);
    // The return value is true in the rows that can't be taken as well: falling back to copies is
    // not a failure.
    QVERIFY(parser.replaceParagraphs(0, count, fresh, keptSentences, true, lead, tail));
    WCml now;
    for (const WCmlBodyElement *paragraph : parser.cml().body().elements())
        now.body().elements().append(cmlCopyBodyElement(*paragraph));
    QCOMPARE(toXmlText(now), toXmlText(expected));
    const auto *first = paragraphAt(0);
    const auto *last = paragraphAt(join ? 0 : 1);
    // (Copied in, they may still end as the document's own, as any
    // sentence that moves unchanged.)
    for (int i = 0; taken && i < lead; ++i)
        QCOMPARE(first->sentences().pointerAt(i), sentences.at(i));
    // Counts from the end on both sides, as the tail belongs to the end of the last paragraph,
    // whatever its length. Pointers are compared, so an equal copy would not pass.
    for (int i = 1; taken && i <= tail; ++i)
        QCOMPARE(last->sentences().pointerAt(last->sentences().size() - i), sentences.at(sentences.size() - i));

    QCOMPARE(parser.keptStandIns(), taken ? qMakePair(lead, tail) : qMakePair(0, 0));
    const QList<WCmlBodyElement *> kept = parser.takeKeptParagraphs();
    QCOMPARE(kept.size(), count);
    WCml keptDocument;
    for (WCmlBodyElement *paragraph : kept)
        keptDocument.body().elements().append(paragraph);
    if (taken) {
        // After a Return there is just one kept paragraph, so the first and the last are the same
        // object and lose sentences at both ends. With a lead and a tail of 1, "b c" and "d"
        // remain to be compared.
        auto *keptFirst = static_cast<WCmlCP *>(kept.first());
        auto *keptLast = static_cast<WCmlCP *>(kept.last());
        auto *wentFirst = static_cast<WCmlCP *>(went.body().elements().first());
        auto *wentLast = static_cast<WCmlCP *>(went.body().elements().last());
        for (int i = 0; i < lead; ++i) {
            // Index 0 is right in each round, since the sentence in front has been removed by the
            // round before.
            QVERIFY(keptFirst->sentences().at(0).elements().isEmpty());
            keptFirst->sentences().removeAt(0);
            wentFirst->sentences().removeAt(0);
        }
        for (int i = 0; i < tail; ++i) {
            QVERIFY(keptLast->sentences().last().elements().isEmpty());
            keptLast->sentences().removeAt(keptLast->sentences().size() - 1);
            wentLast->sentences().removeAt(wentLast->sentences().size() - 1);
        }
    }
    QCOMPARE(toXmlText(keptDocument), toXmlText(went));

    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> path;
    walkNodes(&parser.cml(), path, nodes);
    for (const auto &n : std::as_const(nodes)) {
        const WCmlParser::NodeInfo info = parser.nodeInfoFor(n.first->nodeUuid());
        QCOMPARE(info.node, const_cast<WCmlNode *>(n.first));
        QCOMPARE(info.path, n.second);
        // Sentences moved over from the old paragraphs must have been given a parent again. Only
        // the document itself may be without one.
        QCOMPARE(n.first->parentNode() == nullptr, n.second.isEmpty());
    }
}

void tst_WCmlParser::keptParagraphsAreThoseBeforeTheChange_data()
{
    // Paragraphs 1 and 2 ("p1 c|d", "p2 e|f") kept; the change made, and
    // whether it hands over the paragraphs it replaces.
    QTest::addColumn<ParserSteps>("steps");
    QTest::addColumn<bool>("handedOver");
    // The kept nodes themselves are handed over only if the change replaces exactly paragraphs 1
    // and 2, as this join does. The next row replaces 0 and 1, which overlaps the range without
    // matching it, so copies are expected.
    QTest::newRow("those paragraphs joined") << ParserSteps{ joinStep(1) } << true;
    QTest::newRow("other paragraphs replaced") << ParserSteps{ joinStep(0) } << false;
    QTest::newRow("one of them split") << ParserSteps{ splitStep(1, 1) } << false;
    QTest::newRow("typing in one of them") << ParserSteps{ wordInFrontStep(2, false) } << false;
    QTest::newRow("a merge of the whole document") << ParserSteps{ wordInFrontStep(1, true) } << false;
    // With no change at all, asking for the kept paragraphs still gives both, as copies.
    QTest::newRow("nothing changed") << ParserSteps{} << false;
    QTest::newRow("joined, then typing there")
        << ParserSteps{ joinStep(1), wordInFrontStep(1, false) } << true;
}

// An undo step keeps the paragraphs a change is about to replace: it gets
// them exactly as they were before it, the very nodes when the change
// replaced exactly those, and later changes leave them alone.
void tst_WCmlParser::keptParagraphsAreThoseBeforeTheChange()
{
    QFETCH(ParserSteps, steps);
    QFETCH(bool, handedOver);
    WCmlParser parser(document({ QStringLiteral("p0 a|b"), QStringLiteral("p1 c|d"), QStringLiteral("p2 e|f"),
                                 QStringLiteral("p3 g|h") }));
    // These addresses are kept for comparison only. Once the steps have run, the nodes may be gone
    // and must not be read through them.
    const QList<const WCmlBodyElement *> nodes{ parser.cml().body().elements().at(1),
                                                parser.cml().body().elements().at(2) };
    // (Read now: a change may delete them.)
    const QList<QUuid> ids{ nodes.at(0)->nodeUuid(), nodes.at(1)->nodeUuid() };
    WCml expected;
    expected.body().elements().append(cmlCopyBodyElement(*nodes.at(0)));
    expected.body().elements().append(cmlCopyBodyElement(*nodes.at(1)));
    // The arguments are the first paragraph and how many, the same as in replaceParagraphs().
    parser.keepParagraphs(1, 2);
    for (const ParserStep &step : std::as_const(steps)) {
        step(parser);
        if (QTest::currentTestFailed())
            return;
    }
    WCml kept;
    const QList<WCmlBodyElement *> taken = parser.takeKeptParagraphs();
    QCOMPARE(taken.size(), 2);
    for (WCmlBodyElement *paragraph : taken)
        kept.body().elements().append(paragraph);
    QCOMPARE(toXmlText(kept), toXmlText(expected));
    for (int i = 0; i < 2; ++i) {
        // Copies carry the identifiers of the originals, so an undo can bring the same nodes back
        // as far as identifiers go, whichever way the paragraphs were kept.
        QCOMPARE(kept.body().elements().at(i)->nodeUuid(), ids.at(i));
        QCOMPARE(kept.body().elements().at(i) == nodes.at(i), handedOver);
    }
    // Kept once: the next change keeps nothing.
    wordInFrontStep(0, false)(parser);
    // Taking them ends the keeping. Without a new keepParagraphs(), a later change must not add
    // its paragraphs to a list nobody asked for.
    QVERIFY(parser.takeKeptParagraphs().isEmpty());
}

void tst_WCmlParser::unwatchedIndexesFollowReplacements_data()
{
    // The document's paragraphs: "p0 a|b", "p1 c|d", "p2 e|f", "p3 g|h";
    // the steps replace paragraphs, the words whose paragraph a step
    // replaced anew (not copied) go.
    QTest::addColumn<ParserSteps>("steps");
    QTest::addColumn<QStringList>("gone");
    QTest::newRow("a split between sentences") << ParserSteps{ splitStep(1, 1) } << QStringList();
    QTest::newRow("a join") << ParserSteps{ joinStep(1) } << QStringList();
    // Five steps that carry "h" a long way: the first join and split leave "d" as a paragraph of
    // its own, "p2 e|f" joins it, the front is split once more, and "p3 g|h" is joined on last.
    // Its path goes from { 3, 1, 0 } to { 2, 4, 0 }.
    QTest::newRow("joins and splits in turn")
        << ParserSteps{ joinStep(0), splitStep(0, 3), joinStep(1), splitStep(0, 1), joinStep(2) } << QStringList();
    ParserSteps many;
    for (int i = 0; i < 100; ++i)
        many << splitStep(1, 1) << joinStep(1);
    many << splitStep(0, 1);
    QTest::newRow("splits and joins by the hundred") << many << QStringList();
    // The split lies after paragraph 1, so the second step still meets "p1 c|d" at its old place,
    // and it is "c" and "d" that go.
    QTest::newRow("a split, then a paragraph replaced anew")
        << ParserSteps{ splitStep(2, 1), replaceStep(1, 1, 0, { QStringLiteral("x"), QStringLiteral("y") }) }
        << QStringList{ QStringLiteral("c"), QStringLiteral("d") };
    QTest::newRow("one paragraph put in place of one")
        << ParserSteps{ replaceStep(3, 1, 0, { QStringLiteral("x") }), splitStep(0, 1) }
        << QStringList{ QStringLiteral("g"), QStringLiteral("h") };
    QTest::newRow("sentences pasted before the second sentence")
        << ParserSteps{ pasteStep(1, 0, 0, { QStringLiteral("x"), QStringLiteral("y") }) } << QStringList();
    QTest::newRow("sentences pasted, then the next paragraph joined on and split again")
        << ParserSteps{ pasteStep(1, 0, 0, { QStringLiteral("x") }), joinStep(1), splitStep(1, 2), joinStep(0) }
        << QStringList();
    QTest::newRow("sentences pasted into two paragraphs, then a split between")
        << ParserSteps{ pasteStep(1, 0, 0, { QStringLiteral("x") }), pasteStep(2, 0, 0, { QStringLiteral("y") }),
                        splitStep(0, 1) }
        << QStringList();
    QTest::newRow("one paragraph put in place of three, as a range deleted")
        << ParserSteps{ replaceStep(1, 3, 0, { QStringLiteral("x") }), splitStep(0, 1) }
        << QStringList{ QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("f"),
                        QStringLiteral("g"), QStringLiteral("h") };
}

// Indexes nobody watches for their path's changes (the words' picwords
// hold such) find their words after paragraphs were replaced, split and
// joined, or hear that they went; the words no index follows in a
// paragraph that went leave the node table too.
void tst_WCmlParser::unwatchedIndexesFollowReplacements()
{
    // Eight indexes are held, two in each paragraph, and the row names the words that must be gone
    // at the end. The rest must be found again by text, identifier and path.
    QFETCH(ParserSteps, steps);
    QFETCH(QStringList, gone);
    WCmlParser parser(document({ QStringLiteral("p0 a|b"), QStringLiteral("p1 c|d"), QStringLiteral("p2 e|f"),
                                 QStringLiteral("p3 g|h") }));
    // Held through pointers because the spies can't be copied into a list, and because each spy
    // watches one particular index object, which must stay where it is.
    QList<std::shared_ptr<WCmlParserIndex>> indexes;
    QList<std::shared_ptr<QSignalSpy>> removed;
    QStringList texts;
    // The last paragraph, tracked as a whole (a paragraph moves unless
    // a step replaced it).
    WCmlParserIndex lastParagraph = parser.indexOfPath({ 3 });
    const QUuid lastParagraphId = lastParagraph.nodeId();
    // Each paragraph's first word, which no index follows.
    QList<QUuid> untracked;
    for (int p = 0; p < 4; ++p) {
        untracked.append(wordAt(parser, { p, 0, 0 })->nodeUuid());
        for (int s = 0; s < 2; ++s) {
            // Takes the second word of the first sentence and the first word of the second, so "a"
            // and "b" for paragraph 0. The texts of paragraph p are thus at 2 * p and 2 * p + 1.
            const QList<int> path = s == 0 ? QList<int>{ p, 0, 1 } : QList<int>{ p, 1, 0 };
            indexes.append(std::make_shared<WCmlParserIndex>(parser.indexOfPath(path)));
            // Only removed() is spied on. Connecting to indexChanged() would make these watched
            // indexes, which are the other case.
            removed.append(std::make_shared<QSignalSpy>(indexes.last().get(), &WCmlParserIndex::removed));
            texts.append(wordAt(parser, path)->text());
        }
    }
    for (const ParserStep &step : std::as_const(steps)) {
        step(parser);
        if (QTest::currentTestFailed())
            return;
    }
    for (int i = 0; i < indexes.size(); ++i) {
        const WCmlParserIndex &index = *indexes.at(i);
        if (gone.contains(texts.at(i))) {
            QCOMPARE(removed.at(i)->count(), 1);
            QVERIFY(!index.isValid());
            continue;
        }
        QCOMPARE(removed.at(i)->count(), 0);
        QVERIFY2(index.isValid(), qPrintable(texts.at(i)));
        const WCmlCMap *word = wordAt(parser, index.numericalIndex());
        QVERIFY2(word, qPrintable(texts.at(i)));
        QCOMPARE(word->text(), texts.at(i));
        // Text alone could be matched by a new word that happens to read the same, so the
        // identifier is compared as well.
        QCOMPARE(word->nodeUuid(), index.nodeId());
        QCOMPARE(parser.indexOfPath(index.numericalIndex()), index);
    }
    // When a paragraph's tracked word went, its first word went with it. No index would have told
    // of that, so only the node table can show whether it was forgotten.
    for (int p = 0; p < 4; ++p)
        if (gone.contains(texts.at(2 * p)))
            QCOMPARE(parser.nodeInfoFor(untracked.at(p)).type, WCmlParser::NoType);
    int lastParagraphAt = -1;
    for (int p = 0; p < parser.cml().body().elements().size(); ++p)
        if (parser.cml().body().elements().at(p)->nodeUuid() == lastParagraphId)
            lastParagraphAt = p;
    if (lastParagraphAt >= 0) {
        QVERIFY(lastParagraph.isValid());
        QCOMPARE(lastParagraph.numericalIndex(), (QList<int>{ lastParagraphAt }));
        QCOMPARE(parser.indexOfPath({ lastParagraphAt }), lastParagraph);
    }
}

void tst_WCmlParser::wholeMergesInARowKeepUntouchedWords()
{
    // Each merge of the whole document compares it with the one before; the
    // live document lets go of the hashes worked out for that comparison,
    // and the next one works them out again, so the untouched words must
    // keep their nodes through any number of such merges.
    WCmlParser parser(document({ QStringLiteral("one two"), QStringLiteral("three four") }));
    WCmlParserIndex three = indexAt(parser, { 1, 0, 0 });
    const QUuid id = three.nodeId();
    QSignalSpy data(&three, &WCmlParserIndex::dataChanged);
    QSignalSpy removed(&three, &WCmlParserIndex::removed);
    // The edits touch both paragraphs and come back to one word twice, yet "three" at { 1, 0, 0 }
    // is left alone each time, though its neighbour changes in the third.
    const QList<QPair<QList<int>, QString>> edits = {
        { { 0, 0, 1 }, QStringLiteral("twice") },
        { { 0, 0, 0 }, QStringLiteral("once") },
        { { 1, 0, 1 }, QStringLiteral("fours") },
        { { 0, 0, 1 }, QStringLiteral("two") },
    };
    for (const auto &[path, text] : edits) {
        WCml edited = parser.cml();
        // Setting a new text keeps the word's identifier, so the same one is expected at that path
        // after the merge.
        const QUuid changedId = indexAt(parser, path).nodeId();
        auto *map = dynamic_cast<WCmlCMap *>(sentenceOf(edited, path.at(0), path.at(1)).elements().at(path.at(2)));
        QVERIFY(map);
        map->setText(text);
        parser.setCml(edited, false, -1, -1);
        QCOMPARE(wordAt(parser, path)->text(), text);
        QCOMPARE(wordAt(parser, path)->nodeUuid(), changedId);
    }
    QCOMPARE(parser.cml().text(), QStringLiteral("once two\r\n\r\nthree fours\r\n\r\n"));
    QCOMPARE(three.nodeId(), id);
    QCOMPARE(wordAt(parser, { 1, 0, 0 })->nodeUuid(), id);
    // Four merges went past this word, and it has heard of none of them.
    QCOMPARE(data.count() + removed.count(), 0);
}

namespace {
// The identifiers of every node of the document that are among `known`.
QSet<QUuid> knownIds(const WCml &cml, const QSet<QUuid> &known)
{
    // The result is a set, so it tells which of the known nodes are still there and nothing about
    // their order or place.
    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> path;
    walkNodes(&cml, path, nodes);
    QSet<QUuid> out;
    for (const auto &n : std::as_const(nodes))
        if (known.contains(n.first->nodeUuid()))
            out.insert(n.first->nodeUuid());
    return out;
}
} // namespace

void tst_WCmlParser::takenDocumentsMergeAsCopiesDo_data()
{
    QTest::addColumn<CmlEdit>("edit");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<int>("sentence");
    // The edits are named once here and shared between the rows, so that each is tried with
    // several scopes. This one turns "f" in "e f g" into "fs".
    const CmlEdit typed = [](WCml &c) {
        auto *w = static_cast<WCmlCMap *>(sentenceOf(c, 1, 1).elements().at(1));
        w->setText(w->text() + QStringLiteral("s"));
    };
    const CmlEdit wordAdded = [](WCml &c) { sentenceOf(c, 1, 1).elements().insert(1, word(QStringLiteral("new"))); };
    const CmlEdit sentenceAdded = [](WCml &c) {
        const std::unique_ptr<WCmlCP> made(paragraph({ QStringLiteral("x y") }));
        static_cast<WCmlCP *>(c.body().elements().at(1))->sentences().insert(1, made->sentences().at(0));
    };
    const CmlEdit listAdded = [](WCml &c) {
        sentenceOf(c, 1, 1).elements().insert(0, altList({ { QStringLiteral("d") }, { QStringLiteral("e") } }, 1));
    };
    // Appending a paragraph lies outside any single paragraph, so this edit appears only in the
    // row that merges the whole document.
    const CmlEdit paragraphAdded = [](WCml &c) {
        c.body().elements().append(paragraph({ QStringLiteral("x y"), QStringLiteral("z") }));
    };
    // Gives eight rows, the four edits once with each of the two scopes. Three more rows follow by
    // hand.
    for (const auto &[scope, p, s] : { std::tuple("document", -1, -1), std::tuple("paragraph", 1, -1) }) {
        QTest::addRow("a letter typed, merged as the %s", scope) << typed << p << s;
        QTest::addRow("a word added, merged as the %s", scope) << wordAdded << p << s;
        QTest::addRow("a sentence added, merged as the %s", scope) << sentenceAdded << p << s;
        QTest::addRow("an alternative list added, merged as the %s", scope) << listAdded << p << s;
    }
    QTest::newRow("a letter typed, merged as its sentence") << typed << 1 << 1;
    QTest::newRow("a word added, merged as its sentence") << wordAdded << 1 << 1;
    QTest::newRow("a paragraph added, merged as the document") << paragraphAdded << -1 << -1;
}

// A document handed over to be merged in gives the held document what a
// copy of it merged the same way gives: the same text, the same nodes kept,
// every node in the table where it is.
void tst_WCmlParser::takenDocumentsMergeAsCopiesDo()
{
    QFETCH(CmlEdit, edit);
    QFETCH(int, paragraph);
    QFETCH(int, sentence);
    const WCml start = document({ QStringLiteral("a b|c"), QStringLiteral("c d|e f g"), QStringLiteral("h i") });
    WCmlParser copied(start);
    // Made from the first parser's document, not from the starting one, so that both hold the same
    // identifiers. The check of the known identifiers below confirms it before anything is
    // compared.
    WCmlParser taken(copied.cml());
    QList<QPair<const WCmlNode *, QList<int>>> before;
    QList<int> path;
    walkNodes(&copied.cml(), path, before);
    QSet<QUuid> ids;
    for (const auto &n : std::as_const(before))
        ids.insert(n.first->nodeUuid());
    QCOMPARE(knownIds(taken.cml(), ids), ids);
    WCmlParserIndex last = indexAt(taken, { 2, 0, 1 });

    WCml edited = copied.cml();
    edit(edited);
    copied.setCml(edited, false, paragraph, sentence);
    // Hands over a copy, because the caller gives the document up with it and the edited one is
    // still needed for the comparison.
    auto handed = std::make_unique<WCml>(edited);
    taken.takeCml(std::move(handed), false, paragraph, sentence);

    QCOMPARE(taken.cml().text(), edited.text());
    QCOMPARE(taken.cml().text(), copied.cml().text());
    // Equal text would also result if nodes were thrown away and made anew. Comparing which of the
    // old identifiers survive shows that both ways keep the same nodes.
    QCOMPARE(knownIds(taken.cml(), ids), knownIds(copied.cml(), ids));
    QList<QPair<const WCmlNode *, QList<int>>> after;
    path.clear();
    walkNodes(&taken.cml(), path, after);
    for (const auto &n : std::as_const(after)) {
        const WCmlParser::NodeInfo info = taken.nodeInfoFor(n.first->nodeUuid());
        QCOMPARE(info.node, const_cast<WCmlNode *>(n.first));
        QCOMPARE(info.path, n.second);
    }
    QVERIFY(last.isValid());
    QCOMPARE(last.numericalIndex(), (QList<int>{ 2, 0, 1 }));
    // Nothing to take is no change.
    const QString now = taken.cml().text();
    taken.takeCml(nullptr);
    QCOMPARE(taken.cml().text(), now);
}

// The generated file included after this is needed because a class with Q_OBJECT is defined in a
// source file and not in a header. The test functions that follow need only the class declaration,
// so they may stand after it.
PARLANCE_TEST(tst_WCmlParser)
#include "tst_WCmlParser.moc"

namespace {
// A one-paragraph, one-sentence document of the words ("-" is an empty
// word), and the words a document holds, in order.
WCml wordsDocument(const QStringList &words)
{
    WCml cml;
    auto *cp = new WCmlCP;
    auto *cs = new WCmlCS;
    for (const QString &w : words)
        cs->elements().append(word(w == QLatin1String("-") ? QString() : w));
    // The sentence was made with new and is passed as a pointer, as is the paragraph below, so
    // neither is deleted here.
    cp->sentences().appendPointer(cs);
    cml.body().elements().append(cp);
    return cml;
}
// The reverse of wordsDocument(): an empty word is written as a dash again, so that the result can
// be compared directly with the list the document was made from.
QStringList wordsOf(const WCml &cml)
{
    QStringList out;
    for (int p = 0; p < cml.body().elements().size(); ++p)
        if (auto *cp = dynamic_cast<const WCmlCP *>(cml.body().elements().at(p)))
            for (int s = 0; s < cp->sentences().size(); ++s)
                for (const WCmlContentElement *e : cp->sentences().at(s).elements())
                    out << (e->text().isEmpty() ? QStringLiteral("-") : e->text());
    return out;
}
QList<QStringList> sequences(const QStringList &alphabet, int longest)
{
    // Starts from one empty sequence and makes the sequences of each length by adding each letter
    // to all those one shorter. The empty one is only the seed and is taken off at the end. Three
    // letters and a length of up to four give 3 + 9 + 27 + 81 = 120.
    QList<QStringList> all{{}};
    QList<QStringList> last{{}};
    for (int n = 1; n <= longest; ++n) {
        QList<QStringList> next;
        for (const QStringList &s : last)
            for (const QString &a : alphabet)
                next.append(s + QStringList{a});
        all += next;
        last = next;
    }
    all.removeFirst();
    return all;
}
} // namespace

// Merging one sentence's words into another's gives exactly the new words
// in their order, also when several words are alike (empty words, repeated
// words): every pair of sequences of up to four words drawn from a word, an
// empty word and another word, whole-document and paragraph merges.
void tst_WCmlParser::mergesKeepTheOrderOfAlikeWords_data()
{
    QTest::addColumn<int>("paragraph");
    // With -1 the merge compares the whole document, with 0 only its one paragraph. The expected
    // words are the same for both.
    QTest::newRow("whole document") << -1;
    QTest::newRow("one paragraph") << 0;
}

void tst_WCmlParser::mergesKeepTheOrderOfAlikeWords()
{
    QFETCH(int, paragraph);
    // 120 sequences, each merged into each, make 14400 pairs. Among them are those that are hard
    // to match up, such as "w,w" into "w,-,w", where a word has more than one candidate.
    const QList<QStringList> all = sequences({QStringLiteral("w"), QStringLiteral("-"), QStringLiteral("dd")}, 4);
    int wrong = 0;
    QString first;
    for (const QStringList &from : all)
        for (const QStringList &to : all) {
            // Each pair gets a new parser, so no result depends on the merges before it.
            WCmlParser parser;
            parser.setCml(wordsDocument(from));
            parser.setCml(wordsDocument(to), false, paragraph);
            if (wordsOf(parser.cml()) != to) {
                if (first.isEmpty())
                    first = from.join(QLatin1Char(',')) + QStringLiteral(" -> ") + to.join(QLatin1Char(','))
                        + QStringLiteral(" gave ") + wordsOf(parser.cml()).join(QLatin1Char(','));
                // Counts on after a wrong result and keeps the first one as text, so that a
                // failure shows both how widespread it is and one case to follow.
                ++wrong;
            }
        }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 wrong merges, first: %2").arg(wrong).arg(first)));
}

// An index made from a path names the node at that path (checked against
// a walk of the document itself), is tracked, and is the index a step by
// step walk of child indexes gives; a path that leads nowhere gives an
// invalid index.
void tst_WCmlParser::indexOfPathWalksTheTree_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<bool>("leadsSomewhere");
    QTest::newRow("the document") << QList<int>() << true;
    QTest::newRow("a paragraph") << QList<int> { 1 } << true;
    QTest::newRow("a sentence") << QList<int> { 1, 1 } << true;
    QTest::newRow("the first word") << QList<int> { 0, 0, 0 } << true;
    QTest::newRow("a word in the middle") << QList<int> { 1, 1, 1 } << true;
    QTest::newRow("the last word") << QList<int> { 2, 0, 1 } << true;
    // The document below has three paragraphs, so 3 is the first position past the end. Likewise
    // "e f g" ends at position 2, and "h i" is a paragraph with a single sentence.
    QTest::newRow("past the last paragraph") << QList<int> { 3 } << false;
    QTest::newRow("past the last word") << QList<int> { 1, 1, 3 } << false;
    QTest::newRow("past the last sentence") << QList<int> { 2, 1, 0 } << false;
    QTest::newRow("a negative step") << QList<int> { 1, -1, 0 } << false;
    // "g" is a word and has no children, so a path can't go on below it, not even with 0.
    QTest::newRow("below a word") << QList<int> { 1, 1, 2, 0 } << false;
}

void tst_WCmlParser::indexOfPathWalksTheTree()
{
    QFETCH(QList<int>, path);
    QFETCH(bool, leadsSomewhere);
    WCmlParser parser(document({ QStringLiteral("a b|c"), QStringLiteral("c d|e f g"), QStringLiteral("h i") }));
    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> walked;
    walkNodes(&parser.cml(), walked, nodes);
    const WCmlNode *expected = nullptr;
    for (const auto &n : std::as_const(nodes))
        if (n.second == path)
            expected = n.first;
    // Checks the row itself first: whether its path leads somewhere is decided by the walk, not by
    // the parser that is being tested.
    QCOMPARE(expected != nullptr, leadsSomewhere);

    const WCmlParserIndex index = parser.indexOfPath(path);
    QCOMPARE(index.isValid(), leadsSomewhere);
    // For a path that leads nowhere there is no node to compare with, and the lines below would
    // follow a null pointer.
    if (!leadsSomewhere)
        return;
    QCOMPARE(index.nodeId(), expected->nodeUuid());
    QCOMPARE(index.numericalIndex(), path);
    QVERIFY(index.isTracked());
    QCOMPARE(parser.element(index), expected);
    // Both ways of making an index must give equal ones, or code that mixes them would take one
    // node for two.
    QCOMPARE(index, indexAt(parser, path));
}

// An index made from a path follows its node when words or paragraphs
// before it come or go, and stays the index its new path gives.
void tst_WCmlParser::pathIndexesFollowEditsBeforeThem_data()
{
    QTest::addColumn<CmlEdit>("edit");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QList<int>>("path");
    // The word followed is "i" at { 2, 0, 1 }, and each row gives its path after the edit. A
    // paragraph in front changes only the first step, to 3.
    QTest::newRow("a paragraph added in front") << CmlEdit([](WCml &c) {
        c.body().elements().insert(0, paragraph({ QStringLiteral("x y") }));
    }) << -1 << QList<int> { 3, 0, 1 };
    QTest::newRow("the first paragraph taken out") << CmlEdit([](WCml &c) {
        delete c.body().elements().takeAt(0);
    }) << -1 << QList<int> { 1, 0, 1 };
    // Scoped to paragraph 2: "new h i" puts the followed word at position 2 of its sentence.
    QTest::newRow("a word added in front in its sentence") << CmlEdit([](WCml &c) {
        sentenceOf(c, 2, 0).elements().insert(0, word(QStringLiteral("new")));
    }) << 2 << QList<int> { 2, 0, 2 };
    QTest::newRow("the word in front taken out") << CmlEdit([](WCml &c) {
        delete sentenceOf(c, 2, 0).elements().takeAt(0);
    }) << 2 << QList<int> { 2, 0, 0 };
    // The edit lies in another paragraph, which keeps its place, so the path must not change at
    // all.
    QTest::newRow("a word taken out of the paragraph before") << CmlEdit([](WCml &c) {
        delete sentenceOf(c, 1, 1).elements().takeAt(0);
    }) << 1 << QList<int> { 2, 0, 1 };
    // The new sentence takes position 0, so the middle step of the path changes, from 0 to 1.
    QTest::newRow("a sentence added in front in its paragraph") << CmlEdit([](WCml &c) {
        const std::unique_ptr<WCmlCP> added(paragraph({ QStringLiteral("x y") }));
        static_cast<WCmlCP *>(c.body().elements().at(2))->sentences().insert(0, added->sentences().at(0));
    }) << 2 << QList<int> { 2, 1, 1 };
}

void tst_WCmlParser::pathIndexesFollowEditsBeforeThem()
{
    QFETCH(CmlEdit, edit);
    QFETCH(int, paragraph);
    QFETCH(QList<int>, path);
    WCmlParser parser(document({ QStringLiteral("a b|c"), QStringLiteral("c d|e f g"), QStringLiteral("h i") }));
    WCmlParserIndex index = parser.indexOfPath({ 2, 0, 1 });
    const QUuid id = index.nodeId();
    QVERIFY(!id.isNull());

    WCml edited = parser.cml();
    edit(edited);
    parser.setCml(edited, false, paragraph, -1);

    QVERIFY(index.isValid());
    QCOMPARE(index.nodeId(), id);
    QCOMPARE(index.numericalIndex(), path);
    QCOMPARE(wordAt(parser, path)->text(), QStringLiteral("i"));
    // An index that moved must equal one made newly from its present path. An old path remembered
    // inside it would show here.
    QCOMPARE(parser.indexOfPath(path), index);
}

// What the views work out alike while they follow one change is shared
// only within one sending of mergeComplete(): each sending, of whatever
// change and of whichever parser, has a round of its own, and none is
// current outside them. (A document opened after another was closed may
// get its parser where the other's was, and make the same changes.)
void tst_WCmlParser::eachCompletionIsItsOwnRound()
{
    // The steps cover replacements, typing in one paragraph and a merge of the whole document. The
    // first and last put a paragraph in place of itself, which still has to count as a change and
    // be told.
    const ParserSteps steps{ replaceStep(1, 1, 1, {}), replaceStep(0, 1, 0, { QStringLiteral("x y") }),
                             wordInFrontStep(2, false), wordInFrontStep(0, true), replaceStep(1, 1, 1, {}) };
    QList<quint64> rounds;
    for (int run = 0; run < 2; ++run) {
        // Made inside the loop, so the first parser is gone before the second one is built. A
        // round told apart by the parser's address alone might then repeat.
        WCmlParser parser(document({ QStringLiteral("a b|c"), QStringLiteral("d e"), QStringLiteral("f") }));
        // Zero stands for no round, which is why the numbers collected in the slot must differ
        // from it.
        QCOMPARE(parser.completionRound(), quint64(0));
        QList<quint64> changes;
        connect(&parser, &WCmlParser::mergeComplete, this, [&] {
            rounds.append(parser.completionRound());
            changes.append(parser.changeCount());
        });
        for (const ParserStep &step : steps) {
            step(parser);
            QCOMPARE(parser.completionRound(), quint64(0));
        }
        // One sending for each step: a change that sent none or two would show in this number.
        QCOMPARE(changes.size(), steps.size());
        // Sent once the change is counted: a view reads the change it follows.
        for (int i = 1; i < changes.size(); ++i)
            QVERIFY(changes.at(i) > changes.at(i - 1));
    }
    // Five steps in each of two runs make ten rounds, and none may occur twice among them, not
    // even between the two parsers.
    QCOMPARE(rounds.size(), 2 * steps.size());
    for (const quint64 round : std::as_const(rounds)) {
        QVERIFY(round != 0);
        QCOMPARE(rounds.count(round), 1);
    }
}
