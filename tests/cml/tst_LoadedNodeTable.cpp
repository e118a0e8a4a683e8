#include "WTestRegistry.h"
#include <QTest>
#include <functional>

#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlLink.h"
#include "WCmlParser.h"
#include "WCmlTestFixture.h"

using namespace WCmlTestFixture;

// A loaded document's nodes are found however they are asked for: a long
// document opens before the parser has walked the words of every
// paragraph, so each change and each question must find the paragraphs
// it reaches walked, wherever they moved meanwhile.
namespace loadedtable {
// A parser loading documents as the document store does.
class LoadingParser : public WCmlParser
{
public:
    void load(const WCml &document)
    {
        WCmlParser read(document);
        setLoadingFlag(true);
        takeCmlFromParser(read);
        setLoadingFlag(false);
    }
};

using Step = std::function<void(WCmlParser &)>;
// The changes made after the load, in order.
struct Steps
{
    QList<Step> list;
};

// Paragraph i holds "pi <letter>" and a second sentence of two words;
// paragraph 3's first sentence ends in links held in links, so that its
// innermost words lie deeper than most paths of a text go.
WCml sixParagraphs()
{
    QStringList paragraphs;
    for (int i = 0; i < 6; ++i)
        paragraphs.append(QStringLiteral("p%1 %2|%3 %4").arg(i).arg(QChar('a' + i)).arg(QChar('m' + i)).arg(i));
    WCml cml = document(paragraphs);
    WCmlContentElement *nested = word(QStringLiteral("deep"));
    for (int depth = 0; depth < 6; ++depth) {
        auto *link = new WCmlLink;
        link->elements().append(nested);
        link->elements().append(word(QStringLiteral("at%1").arg(depth)));
        nested = link;
    }
    static_cast<WCmlCP *>(cml.body().elements().at(3))->sentences()[0].elements().append(nested);
    return cml;
}

// A word put in front of paragraph p's second sentence, merged as typing
// is (that paragraph only) or as a paste is (the whole document).
Step wordInFront(int p, bool wholeDocument)
{
    return [=](WCmlParser &parser) {
        WCml edited = parser.cml();
        static_cast<WCmlCP *>(edited.body().elements().at(p))->sentences()[1].elements().insert(
            0, word(QStringLiteral("front")));
        parser.setCml(edited, false, wholeDocument ? -1 : p, -1);
    };
}

// Paragraph p's second sentence loses its first word, merged as typing is:
// limited to the paragraph or to that sentence.
Step firstWordOut(int p, bool sentenceOnly)
{
    return [=](WCmlParser &parser) {
        WCml edited = parser.cml();
        WCmlContentElement *taken =
            static_cast<WCmlCP *>(edited.body().elements().at(p))->sentences()[1].elements().takeAt(0);
        delete taken;
        parser.setCml(edited, false, p, sentenceOnly ? 1 : -1);
    };
}

void walkNodes(const WCmlNode *node, QList<int> &path, QList<QPair<const WCmlNode *, QList<int>>> &out)
{
    out.append(qMakePair(node, path));
    const QList<const WCmlNode *> children = node->childNodes();
    for (int i = 0; i < children.size(); ++i) {
        path.append(i);
        walkNodes(children.at(i), path, out);
        path.removeLast();
    }
}

WCmlParserIndex indexAt(const WCmlParser &parser, const QList<int> &path)
{
    WCmlParserIndex index = parser.rootIndex();
    for (int p : path)
        index = index.getChild(p);
    return index;
}
} // namespace loadedtable

Q_DECLARE_METATYPE(loadedtable::Steps)

class tst_LoadedNodeTable : public QObject
{
    Q_OBJECT

private slots:
    void everyNodeIsFoundAfterChanges_data()
    {
        using namespace loadedtable;
        QTest::addColumn<Steps>("steps");
        QTest::newRow("no change") << Steps{{}};
        QTest::newRow("a paragraph split before the watched words")
            << Steps{{replaceStep(1, 1, 1, {QStringLiteral("x y")})}};
        QTest::newRow("two paragraphs joined before them") << Steps{{replaceStep(0, 2, 0, {QStringLiteral("x y")})}};
        QTest::newRow("the watched word's own paragraph replaced")
            << Steps{{replaceStep(5, 1, 0, {QStringLiteral("x y")})}};
        QTest::newRow("a letter typed in a paragraph not yet looked at") << Steps{{wordInFront(4, false)}};
        QTest::newRow("typing, then the paragraphs before it replaced")
            << Steps{{wordInFront(4, false), replaceStep(0, 1, 0, {QStringLiteral("x"), QStringLiteral("y z")})}};
        QTest::newRow("paragraphs replaced, then typing after them")
            << Steps{{replaceStep(2, 1, 0, {}), wordInFront(3, false)}};
        QTest::newRow("the whole document merged") << Steps{{wordInFront(3, true)}};
        // The sentences a join or a Return keeps are not walked again:
        // they must be the nodes the table names, where it names them.
        QTest::newRow("a paragraph not yet looked at joined onto, its sentences kept") << Steps{{joinStep(2)}};
        QTest::newRow("a paragraph with words deep down split, its first sentence kept") << Steps{{splitStep(3, 1)}};
        QTest::newRow("a split, then paragraphs after it joined and split again")
            << Steps{{splitStep(0, 1), joinStep(3), splitStep(3, 1), joinStep(2)}};
        QTest::newRow("a join, then typing in the sentences it kept")
            << Steps{{joinStep(2), wordInFront(2, false)}};
    }
    void everyNodeIsFoundAfterChanges()
    {
        using namespace loadedtable;
        QFETCH(Steps, steps);
        LoadingParser parser;
        parser.setCml(document({QStringLiteral("old words|here")}));
        const WCmlParserIndex old = indexAt(parser, {0, 1, 0});
        QVERIFY(old.isValid());
        const QUuid oldId = old.nodeId();

        parser.load(sixParagraphs());
        // The previous document's nodes are gone, and their indexes know.
        QVERIFY(!old.isValid());
        QCOMPARE(parser.nodeInfoFor(oldId).type, WCmlParser::NoType);
        // Indexes taken before anything was asked of paragraphs 2 and 5.
        const WCmlParserIndex watched = indexAt(parser, {5, 1, 0});
        const WCmlParserIndex middle = indexAt(parser, {2, 0, 1});
        QCOMPARE(dynamic_cast<const WCmlCMap *>(parser.element(watched))->text(), QStringLiteral("r"));
        const QUuid watchedId = watched.nodeId();
        const QUuid middleId = middle.nodeId();
        QList<QPair<const WCmlNode *, QList<int>>> before;
        QList<int> path;
        walkNodes(&parser.cml(), path, before);

        for (const Step &step : std::as_const(steps.list)) {
            step(parser);
            if (QTest::currentTestFailed())
                return;
        }

        // Asked from the last node to the first, so that no question finds
        // the paragraphs before its own walked already.
        QList<QPair<const WCmlNode *, QList<int>>> after;
        path.clear();
        walkNodes(&parser.cml(), path, after);
        QSet<QUuid> ids;
        for (auto it = after.crbegin(); it != after.crend(); ++it) {
            const QUuid id = it->first->nodeUuid();
            QVERIFY(!id.isNull());
            ids.insert(id);
            const WCmlParser::NodeInfo info = parser.nodeInfoFor(id);
            QCOMPARE(info.node, const_cast<WCmlNode *>(it->first));
            QCOMPARE(info.path, it->second);
            QCOMPARE(info.type, WCmlParser::classify(it->first));
            QCOMPARE(parser.indexOfPath(it->second).nodeId(), id);
        }
        for (const auto &[node, where] : std::as_const(before))
            if (!ids.contains(node->nodeUuid()))
                QCOMPARE(parser.nodeInfoFor(node->nodeUuid()).type, WCmlParser::NoType);
        for (const auto &[index, id] : {qMakePair(&watched, watchedId), qMakePair(&middle, middleId)}) {
            if (ids.contains(id)) {
                QVERIFY(index->isValid());
                QCOMPARE(index->numericalIndex(), parser.nodeInfoFor(id).path);
                QCOMPARE(parser.element(*index), parser.nodeInfoFor(id).node);
            } else {
                QVERIFY(!index->isValid());
            }
        }
        QCOMPARE(parser.nodeInfoFor(QUuid::createUuid()).type, WCmlParser::NoType);
    }

    // A change of a loaded document walks only the paragraphs it reaches,
    // also when a node an index follows goes with it: that node is in none
    // of the others, which a long document's first symbols walked into the
    // table (an entry for each of its words) looking for it.
    void changesWalkOnlyTheParagraphsTheyReach_data()
    {
        using namespace loadedtable;
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QList<int>>("watched");
        QTest::addColumn<int>("notWalked");
        QTest::newRow("a word typed out of a paragraph") << Steps{{firstWordOut(4, false)}} << QList<int>{4, 1, 0} << 5;
        QTest::newRow("a word typed out of a sentence") << Steps{{firstWordOut(4, true)}} << QList<int>{4, 1, 0} << 5;
        QTest::newRow("a paragraph replaced") << Steps{{replaceStep(4, 1, 0, {QStringLiteral("x y")})}}
                                              << QList<int>{4, 1, 0} << 5;
        QTest::newRow("a paragraph joined onto the one before") << Steps{{joinStep(4)}} << QList<int>{5} << 4;
    }
    void changesWalkOnlyTheParagraphsTheyReach()
    {
        using namespace loadedtable;
        QFETCH(Steps, steps);
        QFETCH(QList<int>, watched);
        QFETCH(int, notWalked);
        LoadingParser parser;
        parser.load(sixParagraphs());
        QCOMPARE(parser.paragraphsNotWalked(), 6);
        const WCmlParserIndex gone = parser.indexOfPath(watched);
        QVERIFY(parser.element(gone));
        QCOMPARE(parser.paragraphsNotWalked(), 5);
        const QUuid goneId = gone.nodeId();
        for (const Step &step : std::as_const(steps.list)) {
            step(parser);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(parser.paragraphsNotWalked(), notWalked);
        // (Asked for by its identifier, a node gone may still walk them.)
        QVERIFY(!gone.isValid());
        // The others are still found when asked for.
        QCOMPARE(parser.nodeInfoFor(goneId).type, WCmlParser::NoType);
        const WCmlParserIndex first = parser.indexOfPath({0, 1, 0});
        QCOMPARE(dynamic_cast<const WCmlCMap *>(parser.element(first))->text(), QStringLiteral("m"));
    }

    // A path into a paragraph no question has reached leads to its node
    // straight away, and a child index taken from it follows on.
    void pathsLeadIntoParagraphsNotAskedYet()
    {
        using namespace loadedtable;
        LoadingParser parser;
        parser.load(sixParagraphs());
        const WCmlParserIndex word = parser.indexOfPath({4, 0, 1});
        QVERIFY(word.isValid());
        QCOMPARE(dynamic_cast<const WCmlCMap *>(parser.element(word))->text(), QStringLiteral("e"));
        WCmlParserIndex next = parser.indexOfPath({3, 1, 0});
        parser.incrementIndex(next, 1);
        QCOMPARE(dynamic_cast<const WCmlCMap *>(parser.element(next))->text(), QStringLiteral("3"));
        QCOMPARE(parser.childCount(parser.indexOfPath({1})), 2);
    }

    // A join or a Return in paragraphs nothing has asked about yet: the
    // sentences it keeps are found as the nodes the document holds, as
    // are all the others, the deep ones too.
    void keptSentencesOfParagraphsNotAskedYet_data()
    {
        using namespace loadedtable;
        QTest::addColumn<Steps>("steps");
        QTest::newRow("a join") << Steps{{joinStep(3)}};
        QTest::newRow("a split") << Steps{{splitStep(3, 1)}};
        QTest::newRow("a split, then a join after it") << Steps{{splitStep(1, 1), joinStep(4)}};
    }
    void keptSentencesOfParagraphsNotAskedYet()
    {
        using namespace loadedtable;
        QFETCH(Steps, steps);
        LoadingParser parser;
        parser.load(sixParagraphs());
        for (const Step &step : std::as_const(steps.list)) {
            step(parser);
            if (QTest::currentTestFailed())
                return;
        }
        QList<QPair<const WCmlNode *, QList<int>>> nodes;
        QList<int> path;
        walkNodes(&parser.cml(), path, nodes);
        for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
            const WCmlParser::NodeInfo info = parser.nodeInfoFor(it->first->nodeUuid());
            QCOMPARE(info.node, const_cast<WCmlNode *>(it->first));
            QCOMPARE(info.path, it->second);
        }
    }
};

PARLANCE_TEST(tst_LoadedNodeTable)
#include "tst_LoadedNodeTable.moc"
