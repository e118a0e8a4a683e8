#include "WTestRegistry.h"
#include <QTest>
#include <QRandomGenerator>
#include <QThread>

#include <cstring>
#include <functional>
#include <memory>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlGarbageDump.h"
#include "WCmlTestFixture.h"
#include "WFunctionThread.h"
#include "WGenericCmlNodePtr.h"
#include "WHash.h"
#include "WHashGenerator.h"

using namespace WCmlTestFixture;

class tst_WCmlNodeBase : public QObject
{
    Q_OBJECT
private slots:
    void stringHashes_data();
    void stringHashes();
    void wideHashTellsNearDataApart_data();
    void wideHashTellsNearDataApart();
    void apRestartsItsIndexPerCall();
    void elfFoldsTheTopNibble();
    void nodeAndSubtreeHashes();
    void preferenceOnlyCountsInOneVariant();
    void collidingNodesGetDistinctHashes();
    void equalNodesShareTheirHash();
    void collisionsSeenWhileEqualHashesGo_data();
    void collisionsSeenWhileEqualHashesGo();
    void listChangesClearAncestorSubtreeHashesOnly();
    void keptSentenceHashAndTextFollowEveryChange_data();
    void keptSentenceHashAndTextFollowEveryChange();
    void regenIds();
    void copyKeepsIdentityNotParent();
    void guardsReadNullAfterDeletion();
    void guardsLeaveNodesTheyNoLongerWatch();
    void deferredDeletionHasNoLimit();
    void workerThreadDeletesAtOnce();
    void copiedListsAreIndependent();
};

void tst_WCmlNodeBase::stringHashes_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("expected");
    QTest::newRow("djb abc") << int(WGenericHash::DJB) << QByteArray("abc") << 193485963u;
    QTest::newRow("sdbm abc") << int(WGenericHash::SDBM) << QByteArray("abc") << 807794786u;
    QTest::newRow("ap abc") << int(WGenericHash::AP) << QByteArray("abc") << 3854976446u;
    QTest::newRow("elf abc") << int(WGenericHash::ELF) << QByteArray("abc") << 26499u;
    QTest::newRow("djb empty") << int(WGenericHash::DJB) << QByteArray() << 5381u;
    QTest::newRow("none feeds nothing") << int(WGenericHash::NoAlgorithm) << QByteArray("abc") << 0u;
}

void tst_WCmlNodeBase::stringHashes()
{
    QFETCH(int, algorithm);
    QFETCH(QByteArray, bytes);
    QFETCH(uint, expected);
    WHashGenerator g { WGenericHash::HashAlgorithm(algorithm) };
    g.addBytes(bytes.constData(), int(bytes.size()));
    QCOMPARE(g.value(), expected);
}

// The wide hash tells a changed sentence from one that holds what an
// answer left: data one character, one number or one boundary apart must
// hash apart, wherever in a string the difference lies (the first or last
// of an eight-byte block, a short tail), and equal data alike.
void tst_WCmlNodeBase::wideHashTellsNearDataApart_data()
{
    // Parts as fed: "s:" a string, "i:" a number, "u:" a uuid's last digit.
    QTest::addColumn<QStringList>("a");
    QTest::addColumn<QStringList>("b");
    QTest::newRow("empty and one space") << QStringList{"s:"} << QStringList{"s: "};
    QTest::newRow("a string and none") << QStringList{"s:"} << QStringList{};
    QTest::newRow("first character") << QStringList{"s:cat sat"} << QStringList{"s:bat sat"};
    QTest::newRow("fourth character, end of a block") << QStringList{"s:abcd"} << QStringList{"s:abce"};
    QTest::newRow("fifth character, start of the next") << QStringList{"s:abcdefgh"} << QStringList{"s:abcdxfgh"};
    QTest::newRow("last of a long string")
        << QStringList{"s:the quick brown fox jumps over the lazy dog"}
        << QStringList{"s:the quick brown fox jumps over the lazy dot"};
    QTest::newRow("a trailing character") << QStringList{"s:abcd"} << QStringList{"s:abcd\u0001"};
    QTest::newRow("a boundary moved") << QStringList{"s:ab", "s:c"} << QStringList{"s:a", "s:bc"};
    QTest::newRow("parts swapped") << QStringList{"s:a", "s:b"} << QStringList{"s:b", "s:a"};
    QTest::newRow("a number") << QStringList{"s:x", "i:0"} << QStringList{"s:x", "i:1"};
    QTest::newRow("a number's high bit") << QStringList{"i:0"} << QStringList{"i:-2147483648"};
    QTest::newRow("a uuid's last byte") << QStringList{"u:1"} << QStringList{"u:2"};
}

void tst_WCmlNodeBase::wideHashTellsNearDataApart()
{
    QFETCH(QStringList, a);
    QFETCH(QStringList, b);
    const auto hashOf = [](const QStringList &parts) {
        WHashGenerator g = WHashGenerator::wide();
        for (const QString &part : parts) {
            const QString value = part.mid(2);
            if (part.startsWith(QLatin1String("s:"))) {
                g.addString(value);
            } else if (part.startsWith(QLatin1String("i:"))) {
                g.addInt(value.toInt());
            } else {
                QUuid uuid(0x12345678, 0x9abc, 0xdef0, 1, 2, 3, 4, 5, 6, 7, uchar(value.toInt()));
                g.addUuid(uuid);
            }
        }
        return g.wideValue();
    };
    QVERIFY(hashOf(a) != hashOf(b));
    QCOMPARE(hashOf(a), hashOf(a));
    // A string and a copy of it made otherwise hash alike.
    QStringList copied;
    for (const QString &part : a)
        copied << QString(part.constData(), part.size());
    QCOMPARE(hashOf(copied), hashOf(a));
}

void tst_WCmlNodeBase::apRestartsItsIndexPerCall()
{
    WHashGenerator g(WGenericHash::AP);
    g.addBytes("a", 1);
    g.addBytes("b", 1);
    g.addBytes("c", 1);
    QCOMPARE(g.value(), 3819417945u);
}

void tst_WCmlNodeBase::elfFoldsTheTopNibble()
{
    // Reference computed by hand: shift 23 (not 24) when folding.
    WHashGenerator g(WGenericHash::ELF);
    const QByteArray bytes("abcdefghij");
    g.addBytes(bytes.constData(), int(bytes.size()));
    quint32 h = 0;
    for (unsigned char c : bytes) {
        h = (h << 4) + c;
        const quint32 x = h & 0xF0000000u;
        if (x)
            h ^= x >> 23;
        h &= ~x;
    }
    QCOMPARE(g.value(), h);
    QVERIFY(g.value() <= 0x0FFFFFFFu);
}

void tst_WCmlNodeBase::nodeAndSubtreeHashes()
{
    QScopedPointer<WCmlCP> a(paragraph({ QStringLiteral("one two") }));
    QScopedPointer<WCmlCP> b(paragraph({ QStringLiteral("three") }));
    QVERIFY(a->nodeHash(false) == b->nodeHash(false));
    QVERIFY(a->subtreeHash(false) != b->subtreeHash(false));
    b->setLanguage(WCml::German);
    QVERIFY(a->nodeHash(false) != b->nodeHash(false));
    // Language is not part of paragraph equality, only of its own data.
    QScopedPointer<WCmlCP> c(new WCmlCP(*a));
    c->setLanguage(WCml::German);
    QVERIFY(*c == *a);
    QVERIFY(!c->localCompare(a.data(), false));
}

void tst_WCmlNodeBase::preferenceOnlyCountsInOneVariant()
{
    QScopedPointer<WCmlAltList> list(altList({ { QStringLiteral("a") }, { QStringLiteral("b") } }));
    WCmlCAlt &alt = list->alternatives()[1];
    const WHash<QList<unsigned int>> counted = alt.subtreeHash(false);
    const WHash<QList<unsigned int>> ignoring = alt.subtreeHash(true);
    alt.setPreferred(true);
    QVERIFY(alt.subtreeHash(false) != counted);
    QVERIFY(alt.subtreeHash(true) == ignoring);
}

void tst_WCmlNodeBase::collidingNodesGetDistinctHashes()
{
    // Find two paragraphs of different sizes whose AP values collide, then
    // register both: the second must move on to another algorithm.
    QRandomGenerator random(4711);
    QHash<quint32, int> seen;
    int first = 0, second = 0;
    bool found = false;
    for (int i = 0; i < 2000000 && !found; ++i) {
        const int size = int(random.generate());
        WCmlCP cp;
        cp.setSize(size);
        const quint32 v = cp.computeHash(false, WGenericHash::AP, false, true);
        const auto it = seen.constFind(v);
        if (it != seen.constEnd() && it.value() != size) {
            first = it.value();
            second = size;
            found = true;
        }
        seen.insert(v, size);
    }
    QVERIFY2(found, "no AP collision found");
    WCmlCP a, b, c;
    a.setSize(first);
    b.setSize(second);
    c.setSize(first);
    const WHash<WCmlNode> &ha = a.nodeHash(false);
    const WHash<WCmlNode> &hb = b.nodeHash(false);
    QCOMPARE(int(ha.algorithm()), int(WGenericHash::AP));
    QVERIFY(hb.algorithm() != WGenericHash::AP);
    QVERIFY(ha != hb);
    QVERIFY(ha.value() != hb.value());
    // Equal data shares value and algorithm.
    QVERIFY(c.nodeHash(false) == ha);
}

void tst_WCmlNodeBase::equalNodesShareTheirHash()
{
    QScopedPointer<WCmlCMap> a(word(QStringLiteral("same"), QStringLiteral("c")));
    QScopedPointer<WCmlCMap> b(word(QStringLiteral("same"), QStringLiteral("c")));
    QVERIFY(a->nodeHash(false) == b->nodeHash(false));
    // A concept code change reaches its word map's own hash.
    b->concepts()[0].setPos(QStringLiteral("V"));
    QVERIFY(a->nodeHash(false) != b->nodeHash(false));
}

void tst_WCmlNodeBase::collisionsSeenWhileEqualHashesGo_data()
{
    QTest::addColumn<QList<int>>("leaving");
    QTest::addColumn<bool>("collides");
    QTest::newRow("all stay") << QList<int>{} << true;
    QTest::newRow("the first goes") << QList<int>{0} << true;
    QTest::newRow("a later one goes") << QList<int>{1} << true;
    QTest::newRow("all but the last go") << QList<int>{0, 1} << true;
    QTest::newRow("all but the first go") << QList<int>{2, 1} << true;
    QTest::newRow("all go") << QList<int>{0, 1, 2} << false;
}

// Three hashes of equal lists share one value; some of them go; then a
// list of other data whose first value is theirs is hashed. As long as
// one of the three is left it must move on to another algorithm (the
// value stays theirs); once all went, the value is free for it.
void tst_WCmlNodeBase::collisionsSeenWhileEqualHashesGo()
{
    QFETCH(QList<int>, leaving);
    QFETCH(bool, collides);
    // Two one-number lists whose first values collide.
    QRandomGenerator random(1789);
    QHash<quint32, unsigned int> seen;
    QList<unsigned int> one, other;
    for (int i = 0; i < 2000000 && one.isEmpty(); ++i) {
        const unsigned int n = random.generate();
        const QList<unsigned int> list{n};
        const quint32 v = cmlHashValueOf(&list, WGenericHash::AP, false);
        const auto it = seen.constFind(v);
        if (it != seen.constEnd() && it.value() != n) {
            one = {it.value()};
            other = {n};
        }
        seen.insert(v, n);
    }
    QVERIFY2(!one.isEmpty(), "no collision found");

    auto *collection = new WHashCollection<QList<unsigned int>>;
    const QList<QList<unsigned int>> equal{one, one, one};
    WHash<QList<unsigned int>> hashes[3];
    for (int i = 0; i < 3; ++i)
        collection->hashObject(hashes[i], &equal[i]);
    QCOMPARE(int(hashes[1].algorithm()), int(WGenericHash::AP));
    QVERIFY(hashes[1] == hashes[0] && hashes[2] == hashes[0]);
    const quint32 theirs = hashes[0].value();
    for (int i : leaving)
        hashes[i].reset();

    WHash<QList<unsigned int>> late;
    collection->hashObject(late, &other);
    QCOMPARE(late.value() != theirs, collides);
    QCOMPARE(late.algorithm() != WGenericHash::AP, collides);

    // Hashes left when the collection goes no longer point at it.
    delete collection;
    for (const auto &hash : hashes)
        QVERIFY(!hash.collection());
    QVERIFY(!late.collection());
}

void tst_WCmlNodeBase::listChangesClearAncestorSubtreeHashesOnly()
{
    WCml cml = document({ QStringLiteral("a b") });
    WCmlCP *cp = static_cast<WCmlCP *>(cml.body().elements().at(0));
    const quint32 docSubtree = cml.subtreeHash(false).value();
    const quint32 cpNode = cp->nodeHash(false).value();
    const quint32 cpSubtree = cp->subtreeHash(false).value();
    const WHash<WCmlNode> bodyNodeBefore = cml.body().nodeHash(false);
    WCmlCS extra;
    extra.elements().append(word(QStringLiteral("c")));
    cp->sentences().append(extra);
    QVERIFY(cp->nodeHash(false).value() == cpNode);
    QVERIFY(cp->subtreeHash(false).value() != cpSubtree);
    QVERIFY(cml.subtreeHash(false).value() != docSubtree);
    QVERIFY(cml.body().nodeHash(false) == bodyNodeBefore);
}

// A sentence keeps its wide hash and its text until something under it
// changes: a change of any kind, at any depth, gives them worked out
// afresh (a kept hash that missed one would tell a changed sentence
// unchanged; a kept text, send the symboliser a text the sentence no
// longer has). A copy takes the hash kept with the data, as an edit copies
// the sentences it changes, and must follow every change alike.
void tst_WCmlNodeBase::keptSentenceHashAndTextFollowEveryChange_data()
{
    using Change = std::function<void(WCmlCS &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("copy");
    // The wide hash leaves out which reading is chosen; the text does not.
    QTest::addColumn<bool>("hashed");
    const auto firstWord = [](WCmlCS &s) { return static_cast<WCmlCMap *>(s.elements().at(0)); };
    const QList<QPair<const char *, Change>> changes{
        { "another reading chosen",
          [](WCmlCS &s) {
              // Through the reading itself: the list holding it is not told.
              static_cast<WCmlAltList *>(s.elements().at(2))->alternatives().pointerAt(1)->setPreferred(true);
          } },
        { "a word's text", [=](WCmlCS &s) { firstWord(s)->setText(QStringLiteral("dog")); } },
        { "a concept's code",
          [=](WCmlCS &s) {
              // Through the node itself, not the list: the list is not told.
              firstWord(s)->concepts().pointerAt(0)->setConceptCode(QStringLiteral("other"));
          } },
        { "a concept taken away", [=](WCmlCS &s) { firstWord(s)->concepts().removeAt(0); } },
        { "a word assigned another's data",
          [=](WCmlCS &s) {
              std::unique_ptr<WCmlCMap> other(word(QStringLiteral("cat"), QStringLiteral("feline")));
              *firstWord(s) = *other;
          } },
        { "a word put in", [](WCmlCS &s) { s.elements().append(word(QStringLiteral("too"))); } },
        { "a word taken out", [](WCmlCS &s) { delete s.elements().takeAt(1); } },
        { "a reading's word in a list",
          [](WCmlCS &s) {
              auto *list = static_cast<WCmlAltList *>(s.elements().at(2));
              static_cast<WCmlCMap *>(list->alternatives().pointerAt(0)->elements().at(0))
                  ->setText(QStringLiteral("z"));
          } },
        { "a reading's weight",
          [](WCmlCS &s) { static_cast<WCmlAltList *>(s.elements().at(2))->alternatives().pointerAt(1)->setWeight(7); } },
        { "the sentence assigned another's data",
          [](WCmlCS &s) {
              WCmlCS other;
              other.elements().append(word(QStringLiteral("new")));
              s = other;
          } },
    };
    // The sentence changed itself, or a copy of it: made by assignment,
    // made without hashes (as an edit copies), or made with its paragraph.
    const char *copies[] = { "itself", "assigned copy", "copy without hashes", "paragraph's copy" };
    for (const auto &[name, change] : changes)
        for (int copy = 0; copy < 4; ++copy)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(copies[copy]))))
                << change << copy << (std::strcmp(name, "another reading chosen") != 0);
}

void tst_WCmlNodeBase::keptSentenceHashAndTextFollowEveryChange()
{
    QFETCH(std::function<void(WCmlCS &)>, change);
    QFETCH(int, copy);
    QFETCH(bool, hashed);
    WCmlCP paragraph;
    paragraph.sentences().append(WCmlCS());
    WCmlCS &sentence = *paragraph.sentences().pointerAt(0);
    sentence.elements().append(word(QStringLiteral("cat"), QStringLiteral("animal")));
    sentence.elements().append(word(QStringLiteral("sat")));
    sentence.elements().append(altList({ { QStringLiteral("x"), QStringLiteral("y") }, { QStringLiteral("w") } }));
    const quint64 before = sentence.wideHash();
    QCOMPARE(sentence.wideHash(), before);
    QCOMPARE(before, sentence.computeWideHash(true, true));
    const QString textBefore = sentence.keptText();
    QCOMPARE(textBefore, QStringLiteral("cat sat x y"));
    QCOMPARE(sentence.keptText(), textBefore);

    WCmlCS assigned;
    WCmlCP copiedParagraph;
    WCmlCS *changed = &sentence;
    if (copy == 1) {
        assigned = sentence;
        changed = &assigned;
    } else if (copy == 2) {
        const WCmlNode::CopyWithoutHashes bare;
        assigned = sentence;
        changed = &assigned;
    } else if (copy == 3) {
        copiedParagraph = paragraph;
        changed = copiedParagraph.sentences().pointerAt(0);
    }
    QCOMPARE(changed->wideHash(), before);
    QCOMPARE(changed->computeWideHash(true, true), before);
    QCOMPARE(changed->keptText(), textBefore);

    change(*changed);
    QCOMPARE(changed->wideHash(), changed->computeWideHash(true, true));
    if (hashed)
        QVERIFY(changed->wideHash() != before);
    QCOMPARE(changed->keptText(), changed->text());
    // A copy is its own: the sentence copied keeps what it holds.
    QCOMPARE(sentence.wideHash(), sentence.computeWideHash(true, true));
    QCOMPARE(sentence.keptText(), sentence.text());
    if (copy != 0)
        QCOMPARE(sentence.keptText(), textBefore);
}

void tst_WCmlNodeBase::regenIds()
{
    WCml cml = document({ QStringLiteral("a b") });
    WCmlCP *cp = static_cast<WCmlCP *>(cml.body().elements().at(0));
    const QUuid fixed = QUuid::createUuid();
    cp->setNodeUuid(fixed);
    cml.regenIds(false);
    QCOMPARE(cp->nodeUuid(), fixed);
    QVERIFY(!cp->sentences().at(0).nodeUuid().isNull());
    QVERIFY(!cp->sentences().at(0).elements().at(1)->nodeUuid().isNull());
    const QUuid sentence = cp->sentences().at(0).nodeUuid();
    cml.regenIds(true);
    QVERIFY(cp->nodeUuid() != fixed);
    QVERIFY(cp->sentences().at(0).nodeUuid() != sentence);
}

void tst_WCmlNodeBase::copyKeepsIdentityNotParent()
{
    WCml cml = document({ QStringLiteral("a") });
    cml.regenIds(false);
    const WCmlCP *cp = static_cast<const WCmlCP *>(cml.body().elements().at(0));
    WCmlCP loose;
    loose = *cp;
    QCOMPARE(loose.nodeUuid(), cp->nodeUuid());
    QVERIFY(loose.parentNode() == nullptr);
    QVERIFY(loose == *cp);
    WCmlCP fresh;
    QVERIFY(fresh.nodeUuid().isNull());
    WCmlCP other(*cp);
    other.setNodeUuid(QUuid::createUuid());
    QVERIFY(!(other == *cp));   // both identifiers set and different
}

void tst_WCmlNodeBase::guardsReadNullAfterDeletion()
{
    WCmlCMap *node = word(QStringLiteral("x"));
    WCmlNodePtr<WCmlCMap> guard(node);
    WGenericCmlNodePtr copy(guard);
    QCOMPARE(guard.data(), node);
    delete node;
    QVERIFY(guard.isNull());
    QVERIFY(copy.isNull());
}

void tst_WCmlNodeBase::guardsLeaveNodesTheyNoLongerWatch()
{
    WCmlCMap *a = word(QStringLiteral("a"));
    WCmlCMap *b = word(QStringLiteral("b"));
    WCmlNodePtr<WCmlCMap> moved(a);
    WCmlNodePtr<WCmlCMap> stays(a);
    WCmlNodePtr<WCmlCMap> last(a);
    {
        WCmlNodePtr<WCmlCMap> gone(a);  // destroyed first: a must forget it
    }
    moved = WCmlNodePtr<WCmlCMap>(b);
    delete a;
    QVERIFY(stays.isNull());
    QVERIFY(last.isNull());
    QCOMPARE(moved.data(), b);  // watching b now, not told of a's end
    delete b;
    QVERIFY(moved.isNull());
}

void tst_WCmlNodeBase::deferredDeletionHasNoLimit()
{
    QList<WCmlNodePtr<WCmlCMap>> guards;
    for (int i = 0; i < 40; ++i) {
        WCmlCMap *node = word(QString::number(i));
        guards.append(WCmlNodePtr<WCmlCMap>(node));
        cmlDeleteLater(node);
    }
    // Nothing may go away within the current event, not even the 33rd.
    for (const auto &guard : guards)
        QVERIFY(!guard.isNull());
    QTRY_VERIFY(std::all_of(guards.cbegin(), guards.cend(), [](const WCmlNodePtr<WCmlCMap> &g) { return g.isNull(); }));
    QCOMPARE(WCmlGarbageDump::dump()->pendingCount(), 0);
}

void tst_WCmlNodeBase::workerThreadDeletesAtOnce()
{
    WCmlCMap *node = word(QStringLiteral("w"));
    WCmlNodePtr<WCmlCMap> guard(node);
    QThread *thread = WFunctionThread::create([node] { cmlDeleteLater(node); });
    thread->start();
    QVERIFY(thread->wait(5000));
    delete thread;
    QVERIFY(guard.isNull());
}

void tst_WCmlNodeBase::copiedListsAreIndependent()
{
    QScopedPointer<WCmlCP> cp(paragraph({ QStringLiteral("a b") }));
    WCmlChildObjectList<WCmlCS> copy = cp->sentences();
    copy[0].elements().append(word(QStringLiteral("c")));
    QCOMPARE(cp->sentences().at(0).elements().size(), 2);
    QCOMPARE(copy.at(0).elements().size(), 3);
    // The copy is nobody's: its nodes are not the paragraph's children.
    QCOMPARE(copy.owner(), static_cast<WCmlNode *>(nullptr));
    QCOMPARE(copy.at(0).parentNode(), static_cast<WCmlNode *>(nullptr));
    // A node's copy owns its own lists.
    WCmlCP second(*cp);
    QCOMPARE(second.sentences().owner(), &second);
    QCOMPARE(second.sentences().at(0).parentNode(), &second);
    // The copy outlives its source and is still changed safely.
    cp.reset();
    copy[0].elements().append(word(QStringLiteral("d")));
    QCOMPARE(copy.at(0).elements().size(), 4);
}

PARLANCE_TEST(tst_WCmlNodeBase)
#include "tst_WCmlNodeBase.moc"
