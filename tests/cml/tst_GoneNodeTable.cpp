#include "WTestRegistry.h"
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCmlTestFixture.h"

using namespace WCmlTestFixture;

// A replacement that takes out many nodes (a range over pages) leaves the
// table's entries of those no index tracks for a later turn: whatever is
// asked before or after that turn, no node that went is found, and every
// node of the document, those that came back under the identifiers of
// nodes that went among them, is found where it is.
namespace gonetable {
// Forty paragraphs of eight words (each word with its reading): a range
// of most of them takes out several hundred nodes.
WCml longDocument()
{
    QStringList paragraphs;
    for (int p = 0; p < 40; ++p) {
        QStringList words;
        for (int w = 0; w < 8; ++w)
            words.append(QStringLiteral("w%1x%2").arg(p).arg(w));
        paragraphs.append(words.join(QLatin1Char(' ')));
    }
    return document(paragraphs);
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

QList<QUuid> idsUnder(const WCmlNode *node)
{
    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> path;
    walkNodes(node, path, nodes);
    QList<QUuid> ids;
    for (const auto &n : std::as_const(nodes))
        if (!n.first->nodeUuid().isNull())
            ids.append(n.first->nodeUuid());
    return ids;
}

// Every node of the document is found at its path, and none of `gone`.
void checkTable(const WCmlParser &parser, const QList<QUuid> &gone)
{
    QList<QPair<const WCmlNode *, QList<int>>> nodes;
    QList<int> path;
    walkNodes(&parser.cml(), path, nodes);
    QSet<QUuid> present;
    for (const auto &n : std::as_const(nodes)) {
        const WCmlParser::NodeInfo info = parser.nodeInfoFor(n.first->nodeUuid());
        QCOMPARE(info.node, const_cast<WCmlNode *>(n.first));
        QCOMPARE(info.path, n.second);
        QVERIFY(parser.holdsNodeAt(n.first->nodeUuid(), n.second));
        present.insert(n.first->nodeUuid());
    }
    for (const QUuid &id : gone)
        if (!present.contains(id))
            QVERIFY2(!parser.nodeInfoFor(id).node, qPrintable(id.toString()));
}

// How the paragraphs that went come back.
enum Back { NotBack, TheKeptOnes, CopiesOfThem };
} // namespace gonetable

class tst_GoneNodeTable : public QObject
{
    Q_OBJECT

private slots:
    void goneNodesAreNeverFound_data()
    {
        QTest::addColumn<bool>("keepFirstWords");
        QTest::addColumn<int>("back");
        QTest::addColumn<bool>("turnBetween");
        using namespace gonetable;
        // The range keeps nothing of the paragraphs it took, or (as a cut
        // in the middle of its first paragraph) that paragraph's first
        // words, the same nodes copied into the paragraph that comes.
        QTest::newRow("a range of new words") << false << int(NotBack) << false;
        QTest::newRow("a range keeping the first paragraph's first words") << true << int(NotBack) << false;
        // Its undo puts the paragraphs back before the entries left for
        // later went, or after.
        QTest::newRow("the nodes that went put back at once") << true << int(TheKeptOnes) << false;
        QTest::newRow("the nodes that went put back after a turn") << true << int(TheKeptOnes) << true;
        QTest::newRow("copies of the nodes that went put back at once") << false << int(CopiesOfThem) << false;
        QTest::newRow("copies of the nodes that went put back after a turn") << true << int(CopiesOfThem) << true;
    }
    void goneNodesAreNeverFound()
    {
        using namespace gonetable;
        QFETCH(bool, keepFirstWords);
        QFETCH(int, back);
        QFETCH(bool, turnBetween);
        WCmlParser parser(longDocument());
        const WCmlBodyElementList &body = parser.cml().body().elements();
        constexpr int first = 2;
        constexpr int count = 30;
        QList<QUuid> gone;
        for (int p = first; p < first + count; ++p)
            gone.append(idsUnder(body.at(p)));
        // (Some hundreds: a replacement of a few takes its entries out at once.)
        QCOMPARE(int(gone.size()), count * 10);
        // A word in the range tracked as a picword tracks its own, and
        // one after it.
        WCmlParserIndex inRange = parser.indexOfPath({ first + 5, 0, 3 });
        WCmlParserIndex after = parser.indexOfPath({ first + count + 2, 0, 1 });
        const QUuid afterId = after.nodeId();
        QSignalSpy inRangeRemoved(&inRange, &WCmlParserIndex::removed);

        auto *fresh = new WCmlCP;
        WCmlCS sentence;
        const auto *head = static_cast<const WCmlCP *>(body.at(first));
        for (int w = 0; keepFirstWords && w < 3; ++w)
            sentence.elements().append(cmlCopyContentElement(*head->sentences().at(0).elements().at(w)));
        sentence.elements().append(word(QStringLiteral("joined")));
        fresh->sentences().append(sentence);
        parser.keepParagraphs(first, count);
        QVERIFY(parser.replaceParagraphs(first, count, { fresh }));
        QCOMPARE(int(body.size()), 40 - count + 1);
        QCOMPARE(inRangeRemoved.count(), 1);
        QList<WCmlBodyElement *> kept = parser.takeKeptParagraphs();
        QCOMPARE(int(kept.size()), count);
        if (back == NotBack) {
            // Asked at once, after the nodes that went are deleted, and
            // after the turn.
            checkTable(parser, gone);
            QCOMPARE(after.numericalIndex(), (QList<int>{ first + 3, 0, 1 }));
            QCOMPARE(after.nodeId(), afterId);
            qDeleteAll(kept);
            checkTable(parser, gone);
            QCoreApplication::sendPostedEvents();
            checkTable(parser, gone);
            return;
        }
        // (Nothing asked before they come back.)
        if (turnBetween)
            QCoreApplication::sendPostedEvents();
        if (back == CopiesOfThem) {
            QList<WCmlBodyElement *> copies;
            for (const WCmlBodyElement *paragraph : std::as_const(kept))
                copies.append(cmlCopyBodyElement(*paragraph));
            qDeleteAll(kept);
            kept = copies;
        }
        QVERIFY(parser.replaceParagraphs(first, 1, kept));
        QCOMPARE(int(body.size()), 40);
        // Every node is found, the ones put back among them, before and
        // after the turn that takes out what was left for later.
        checkTable(parser, {});
        QCoreApplication::sendPostedEvents();
        checkTable(parser, {});
        QCOMPARE(after.numericalIndex(), (QList<int>{ first + count + 2, 0, 1 }));
        for (const QUuid &id : std::as_const(gone))
            QVERIFY(parser.nodeInfoFor(id).node);
    }

    // The trackers of nodes that went are let go at once, told nothing,
    // unless someone hears removed() from them: those are told, as before.
    // A tracker of a node that came back under its identifier (the first
    // words a cut keeps) goes on tracking it, and one let go never finds
    // its node again once the paragraphs are put back.
    void goneTrackersLetGoQuietly_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("heard");
        // Thirty paragraphs take out hundreds of nodes (their entries go
        // at a later turn); one takes out ten.
        QTest::newRow("many nodes, no one listening") << 30 << false;
        QTest::newRow("many nodes, a listener") << 30 << true;
        QTest::newRow("a few nodes, no one listening") << 1 << false;
        QTest::newRow("a few nodes, a listener") << 1 << true;
    }
    void goneTrackersLetGoQuietly()
    {
        using namespace gonetable;
        QFETCH(int, count);
        QFETCH(bool, heard);
        WCmlParser parser(longDocument());
        const WCmlBodyElementList &body = parser.cml().body().elements();
        constexpr int first = 2;
        const QList<int> goingPath{ first + count - 1, 0, 5 };
        WCmlParserIndex going = parser.indexOfPath(goingPath);
        WCmlParserIndex alsoGoing = parser.indexOfPath(goingPath);
        WCmlParserIndex kept = parser.indexOfPath({ first, 0, 1 });
        WCmlParserIndex after = parser.indexOfPath({ first + count + 1, 0, 2 });
        const QUuid goingId = going.nodeId();
        const QUuid keptId = kept.nodeId();
        QVERIFY(going.isTracked() && alsoGoing.isTracked() && kept.isTracked() && after.isTracked());
        std::unique_ptr<QSignalSpy> removed;
        if (heard)
            removed = std::make_unique<QSignalSpy>(&going, &WCmlParserIndex::removed);

        // The fresh paragraph keeps the first paragraph's first two words
        // (the same nodes copied, under the same identifiers).
        auto *fresh = new WCmlCP;
        WCmlCS sentence;
        const auto *head = static_cast<const WCmlCP *>(body.at(first));
        for (int w = 0; w < 2; ++w)
            sentence.elements().append(cmlCopyContentElement(*head->sentences().at(0).elements().at(w)));
        sentence.elements().append(word(QStringLiteral("joined")));
        fresh->sentences().append(sentence);
        parser.keepParagraphs(first, count);
        QVERIFY(parser.replaceParagraphs(first, count, { fresh }));

        if (heard) {
            QCOMPARE(removed->count(), 1);
            QCOMPARE(going.parser(), &parser);
        } else {
            QCOMPARE(going.parser(), nullptr);
        }
        // The tracker beside it, heard by no one, goes quietly either way.
        QCOMPARE(alsoGoing.parser(), nullptr);
        for (const WCmlParserIndex *gone : { &going, &alsoGoing }) {
            QVERIFY(!gone->isTracked());
            QVERIFY(gone->nodeId().isNull());
            QVERIFY(!gone->isValid());
        }
        QVERIFY(kept.isTracked());
        QCOMPARE(kept.nodeId(), keptId);
        QCOMPARE(kept.numericalIndex(), (QList<int>{ first, 0, 1 }));
        QCOMPARE(after.numericalIndex(), (QList<int>{ first + 2, 0, 2 }));

        // Put back: the node is found again, by a new tracker only.
        QVERIFY(parser.replaceParagraphs(first, 1, parser.takeKeptParagraphs()));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(int(body.size()), 40);
        QVERIFY(!going.isTracked() && !alsoGoing.isTracked());
        QVERIFY(going.nodeId().isNull() && alsoGoing.nodeId().isNull());
        const WCmlParserIndex back = parser.indexOfPath(goingPath);
        QCOMPARE(back.nodeId(), goingId);
        QVERIFY(back.isTracked());
        QCOMPARE(after.numericalIndex(), (QList<int>{ first + count + 1, 0, 2 }));
        checkTable(parser, {});
    }
};

PARLANCE_TEST(tst_GoneNodeTable)
#include "tst_GoneNodeTable.moc"
