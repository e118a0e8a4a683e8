/*
 * Compares two CML trees with WTreeDiffGenerator and checks the edit script it leaves in deltas().
 * Nodes are paired by identifier, so the cases give the old document its identifiers first, copy
 * it, and edit the copy; nodes added to the copy get theirs from a second regenIds call before the
 * diff. The table-driven case turns the script into a short string through describe(), while the
 * others look at parents, positions, identifier lookups and the lifetime of the script directly.
 */
#include "WTestRegistry.h"
#include <QTest>

#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlTestFixture.h"
#include "WTreeDiffGenerator.h"

using namespace WCmlTestFixture;
typedef WTreeDiffGenerator::Delta Delta;

namespace {
WCmlCS &diffSentenceOf(WCml &cml, int p = 0, int s = 0)
{
    return static_cast<WCmlCP *>(cml.body().elements().at(p))->sentences()[s];
}

// Writes each delta as kind, name and position, joined by semicolons: deleting the word b at
// position 1 gives "del b 1". A word goes by its text, other nodes by their class name, as in "ins
// WCmlCS 1".
QString describe(const QList<Delta> &deltas)
{
    QStringList out;
    for (const Delta &d : deltas) {
        // A deleted node is read from the old tree, together with its old position; the other
        // kinds are described from the new tree.
        const WCmlNode *node = d.type == Delta::Deletion ? d.oldNode : d.newNode;
        QString what = QString::fromLatin1(node->className());
        if (const WCmlCMap *w = dynamic_cast<const WCmlCMap *>(node))
            what = w->text();
        // Indexed by the delta's type, so the order here must match the values of Delta's type
        // constants.
        static const char *const kinds[] = { "ins", "del", "upd", "mov" };
        out << QStringLiteral("%1 %2 %3").arg(QLatin1String(kinds[d.type]), what)
                   .arg(d.type == Delta::Deletion ? d.oldPosition : d.newPosition);
    }
    return out.join(QStringLiteral("; "));
}
} // namespace

class tst_WTreeDiffGenerator : public QObject
{
    Q_OBJECT
private slots:
    void scripts_data();
    void scripts();
    void identicalTreesMapEveryNode();
    void insertionsTargetTheOldParent();
    void unknownIdentifiers();
    void scriptsAccumulateUntilCleared();
    void scopedToOneSentence();
};

void tst_WTreeDiffGenerator::scripts_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("script");
    // Edits keep the identifiers of unchanged nodes, as the parser's
    // scratch copies do; new nodes come without one.
    QTest::newRow("identical") << QStringList { "a b c" } << QStringList { "a b c" } << "";
    QTest::newRow("word deleted") << QStringList { "a b c d" } << QStringList { "a c d" } << "del b 1";
    QTest::newRow("sentence appended") << QStringList { "a b" } << QStringList { "a b|c d e" } << "ins WCmlCS 1";
    QTest::newRow("sentence deleted") << QStringList { "a b|c d" } << QStringList { "a b" } << "del WCmlCS 1";
    // Deletions run from the back with old positions, then insertions run forward with new ones,
    // so each step applies to the list left by the step before: a b c, a b, a, a x, a x b, a x b
    // c. The words b and c are removed and put back, not moved.
    QTest::newRow("word inserted")
        << QStringList { "a b c" } << QStringList { "a x b c" } << "del c 2; del b 1; ins x 1; ins b 2; ins c 3";
    QTest::newRow("word retyped") << QStringList { "a b c" } << QStringList { "a B c" } << "upd B 1";
    QTest::newRow("paragraph appended") << QStringList { "a" } << QStringList { "a", "b c" } << "ins WCmlCP 1";
}

void tst_WTreeDiffGenerator::scripts()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, script);
    WCml oldDoc = document(before);
    oldDoc.regenIds(false);
    // Build the new document from the old one so that identifiers carry over.
    WCml newDoc = oldDoc;
    // Paragraphs are edited or appended here but not removed, so a row's "after" needs at least as
    // many paragraphs as its "before".
    for (int p = 0; p < after.size(); ++p) {
        const QStringList sentences = after.at(p).split(QLatin1Char('|'));
        if (p >= newDoc.body().elements().size())
            newDoc.body().elements().append(paragraph(sentences));
        WCmlCP *cp = static_cast<WCmlCP *>(newDoc.body().elements().at(p));
        while (cp->sentences().size() > sentences.size())
            cp->sentences().removeAt(cp->sentences().size() - 1);
        for (int s = 0; s < sentences.size(); ++s) {
            if (s >= cp->sentences().size()) {
                // The sentence list holds values, so append copies the sentence and the temporary
                // paragraph can be freed when this block ends.
                QScopedPointer<WCmlCP> fresh(paragraph({ sentences.at(s) }));
                cp->sentences().append(fresh->sentences().at(0));
                continue;
            }
            WCmlContentElementList &words = cp->sentences()[s].elements();
            const QStringList wanted = sentences.at(s).split(QLatin1Char(' '));
            // Keep the old word (and identifier) where the text matches in
            // order; retype case-only changes in place; insert the rest.
            int w = 0;
            for (const QString &text : wanted) {
                // Drops old words only while they are not wanted later. For "a b c d" to "a c d",
                // b is deleted when c is looked for; for "a b c" to "a x b c", b stops the loop
                // because it is still wanted, and x is inserted before it.
                while (w < words.size() && static_cast<WCmlCMap *>(words.at(w))->text().toLower() != text.toLower()
                       && !wanted.contains(static_cast<WCmlCMap *>(words.at(w))->text()))
                    delete words.takeAt(w);
                if (w < words.size() && static_cast<WCmlCMap *>(words.at(w))->text().toLower() == text.toLower()) {
                    static_cast<WCmlCMap *>(words.at(w))->setText(text);
                    ++w;
                } else {
                    words.insert(w, word(text, QStringLiteral("cc_") + text.toLower()));
                    ++w;
                }
            }
            // Old words left behind the last wanted one have no counterpart in the new sentence.
            while (words.size() > w)
                delete words.takeAt(w);
        }
    }
    // Gives the added nodes identifiers while the copied ones keep theirs; otherwise unchanged
    // nodes would no longer pair up in the diff.
    newDoc.regenIds(false);
    WTreeDiffGenerator generator;
    generator.diff(&oldDoc, &newDoc, false);
    QCOMPARE(describe(generator.deltas()), script);
}

void tst_WTreeDiffGenerator::identicalTreesMapEveryNode()
{
    WCml oldDoc = document({ QStringLiteral("a b") });
    oldDoc.regenIds(false);
    const WCml newDoc = oldDoc;
    WTreeDiffGenerator generator;
    generator.diff(&oldDoc, &newDoc, false);
    QVERIFY(generator.deltas().isEmpty());
    const WCmlCMap *w = static_cast<const WCmlCMap *>(diffSentenceOf(oldDoc).elements().at(1));
    // The copy shares its identifiers with the old document, so each lookup has to return the
    // identifier it was given, for a leaf word and for the root alike.
    QCOMPARE(generator.oldNodeFor(w->nodeUuid()), w->nodeUuid());
    QCOMPARE(generator.oldNodeFor(oldDoc.nodeUuid()), oldDoc.nodeUuid());
}

void tst_WTreeDiffGenerator::insertionsTargetTheOldParent()
{
    WCml oldDoc = document({ QStringLiteral("a b") });
    oldDoc.regenIds(false);
    WCml newDoc = oldDoc;
    diffSentenceOf(newDoc).elements().append(word(QStringLiteral("c")));
    newDoc.regenIds(false);
    WTreeDiffGenerator generator;
    generator.diff(&oldDoc, &newDoc, false);
    QCOMPARE(generator.deltas().size(), 1);
    const Delta &d = generator.deltas().first();
    QCOMPARE(d.type, int(Delta::Insertion));
    // The parents are compared by address: the delta points into the two trees handed to diff(),
    // so both documents must stay alive while the deltas are read.
    QCOMPARE(d.oldParent, static_cast<const WCmlNode *>(&diffSentenceOf(oldDoc)));
    QCOMPARE(d.newParent, static_cast<const WCmlNode *>(&diffSentenceOf(newDoc)));
    QCOMPARE(d.newPosition, 2);
}

void tst_WTreeDiffGenerator::unknownIdentifiers()
{
    // No diff has been run, so these lookups meet an empty generator and must still answer: a null
    // identifier for the node, and 7 for both events.
    WTreeDiffGenerator generator;
    QVERIFY(generator.oldNodeFor(QUuid::createUuid()).isNull());
    QCOMPARE(int(generator.oldEvent(QUuid::createUuid())), 7);
    QCOMPARE(int(generator.newEvent(QUuid::createUuid())), 7);
}

void tst_WTreeDiffGenerator::scriptsAccumulateUntilCleared()
{
    WCml oldDoc = document({ QStringLiteral("a b c") });
    oldDoc.regenIds(false);
    WCml newDoc = oldDoc;
    delete diffSentenceOf(newDoc).elements().takeAt(1);
    WTreeDiffGenerator generator;
    generator.diff(&oldDoc, &newDoc, false);
    // The same single deletion is found again and added to the first, hence two deltas; a
    // generator that is reused needs clear() between unrelated diffs.
    generator.diff(&oldDoc, &newDoc, false);
    QCOMPARE(generator.deltas().size(), 2);
    generator.clear();
    QVERIFY(generator.deltas().isEmpty());
}

void tst_WTreeDiffGenerator::scopedToOneSentence()
{
    WCml oldDoc = document({ QStringLiteral("a b|c d") });
    oldDoc.regenIds(false);
    WCml newDoc = oldDoc;
    static_cast<WCmlCMap *>(diffSentenceOf(newDoc, 0, 1).elements().at(0))->setText(QStringLiteral("C"));
    WTreeDiffGenerator generator;
    // With a sentence as the root of the diff, the word's position counts within that sentence,
    // and the parent reported is the very sentence passed in.
    generator.diff(&diffSentenceOf(oldDoc, 0, 1), &diffSentenceOf(newDoc, 0, 1), false);
    QCOMPARE(describe(generator.deltas()), QStringLiteral("upd C 0"));
    QCOMPARE(generator.deltas().first().oldParent, static_cast<const WCmlNode *>(&diffSentenceOf(oldDoc, 0, 1)));
}

PARLANCE_TEST(tst_WTreeDiffGenerator)
#include "tst_WTreeDiffGenerator.moc"
