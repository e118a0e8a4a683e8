#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParserIndex.h"
#include "WDocumentCmlStore.h"

namespace {

// A sentence of plain words, each with one concept code named after it.
WCmlCS sentenceOf(const QStringList& words)
{
    WCmlCS sentence;
    for (const QString& text : words) {
        auto* word = new WCmlCMap;
        word->setText(text);
        WCmlCC cc;
        cc.setConceptCode(text);
        cc.setBaseWord(text);
        word->concepts().append(cc);
        sentence.elements().append(word);
    }
    return sentence;
}

// Paragraphs of three sentences each; every word tells its place apart.
WCml threeSentenceParagraphs(int paragraphs)
{
    WCml document;
    for (int p = 0; p < paragraphs; ++p) {
        WCmlCP paragraph;
        for (int s = 0; s < 3; ++s) {
            QStringList words;
            for (int w = 0; w < 3; ++w)
                words << QStringLiteral("w%1%2%3").arg(p).arg(s).arg(w);
            paragraph.sentences().append(sentenceOf(words));
        }
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

// Each record marked with its place (size and hash), so a record that
// went to another element shows.
void markRecords(WDocumentCmlStore& store)
{
    for (int i = 0; i < store.formattingLayer().size(); ++i) {
        WCmlElementFormattingInfo record = store.formattingLayer().at(i);
        record.segments()[0].data.pointSize = 100 + i;
        record.setAlternativeHashes({unsigned(100 + i)});
        QVERIFY(store.setFormatting(i, record));
    }
}

QStringList describe(const QVector<WCmlElementFormattingInfo>& layer)
{
    QStringList out;
    for (const WCmlElementFormattingInfo& r : layer) {
        QString d = r.text() + QLatin1Char('/') + QString::number(r.segments().size());
        for (const auto& segment : r.segments())
            d += QLatin1Char('/') + QString::number(segment.data.pointSize);
        for (unsigned hash : r.alternativeHashes())
            d += QLatin1Char('#') + QString::number(hash);
        out << d + (r.isOverridden() ? QStringLiteral("!") : QString());
    }
    return out;
}

// Every element's text in flat order, with the sentence it is in.
QStringList flatTexts(const WCml& document)
{
    QStringList out;
    for (const WCmlBodyElement* element : document.body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(element))
            for (int s = 0; s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                    out << QString::number(s) + QLatin1Char(':') + e->text();
    return out;
}

// Where each paragraph's first element lies in the flat list, counted
// afresh, and as the store answers.
QList<int> counted(const WDocumentCmlStore& store)
{
    QList<int> starts;
    int flat = 0;
    for (const WCmlBodyElement* element : store.cml().body().elements()) {
        starts << flat;
        if (const auto* cp = dynamic_cast<const WCmlCP*>(element))
            for (int s = 0; s < cp->sentences().size(); ++s)
                flat += int(cp->sentences().at(s).elements().size());
    }
    starts << flat;
    return starts;
}

QList<int> asked(const WDocumentCmlStore& store)
{
    QList<int> starts;
    for (int p = 0; p <= store.cml().body().elements().size(); ++p)
        starts << store.paragraphFlatStart(p);
    return starts;
}

} // namespace

class tst_SentenceMerge : public QObject
{
    Q_OBJECT

private slots:
    // A merge limited to one sentence (a key typed in a word) gives the
    // formatting layer exactly what the same edit merged over the whole
    // paragraph gives: each element keeps its record, wherever its
    // sentence lies in the paragraph and the paragraph in the document.
    // Only the sentence's elements count as changed, and a tracked word of
    // a later sentence keeps its node and path.
    void sentenceMergeMatchesParagraphMerge_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("sentence");
        QTest::addColumn<QStringList>("words");
        const QList<QPair<const char*, int>> places = {{"first", 0}, {"middle", 1}, {"last", 2}};
        const QList<QPair<const char*, QStringList>> edits = {
            {"a letter typed", {"a", "bx", "c"}},
            {"a letter taken out", {"a", "", "c"}},
            {"a word added", {"a", "b", "new", "c"}},
            {"a word taken out", {"a", "c"}},
            {"one word left", {"c"}},
        };
        for (const auto& paragraph : places)
            for (const auto& sentence : places)
                for (const auto& edit : edits)
                    QTest::addRow("%s paragraph, %s sentence, %s", paragraph.first, sentence.first, edit.first)
                        << paragraph.second << sentence.second << edit.second;
    }
    void sentenceMergeMatchesParagraphMerge()
    {
        QFETCH(int, paragraph);
        QFETCH(int, sentence);
        QFETCH(QStringList, words);
        // The words given as a, b, c are the sentence's own.
        QStringList edited;
        for (const QString& w : words) {
            const int i = QStringLiteral("abc").indexOf(w.left(1));
            edited << (w.size() <= 2 && i >= 0 && !w.isEmpty()
                           ? QStringLiteral("w%1%2%3").arg(paragraph).arg(sentence).arg(i) + w.mid(1)
                           : w);
        }
        const WCml original = threeSentenceParagraphs(3);
        WDocumentCmlStore bySentence;
        WDocumentCmlStore byParagraph;
        for (WDocumentCmlStore* store : {&bySentence, &byParagraph}) {
            store->setCml(original);
            markRecords(*store);
        }
        QCOMPARE(describe(bySentence.formattingLayer()), describe(byParagraph.formattingLayer()));
        // A word of another sentence (the last one's, unless it is edited).
        const bool lastEdited = paragraph == 2 && sentence == 2;
        const QUuid laterWord = dynamic_cast<const WCmlCP*>(bySentence.cml().body().elements().at(lastEdited ? 0 : 2))
                                    ->sentences()
                                    .at(lastEdited ? 0 : 2)
                                    .elements()
                                    .at(1)
                                    ->nodeUuid();
        const WCmlParserIndex tracked = bySentence.indexForNodeId(laterWord);
        const QList<int> trackedPath = tracked.numericalIndex();

        // The edit is made on a copy of each store's document (its words'
        // identities kept), as typing makes it on a working copy.
        const auto editOf = [&](const WDocumentCmlStore& store) {
            WCml copy = store.cml();
            auto* cp = dynamic_cast<WCmlCP*>(copy.body().elements().at(paragraph));
            WCmlCS& changed = *cp->sentences().pointerAt(sentence);
            const WCmlCS fresh = sentenceOf(edited);
            // Words that keep their text keep their node; the sentence
            // stays the node it was.
            QList<WCmlContentElement*> now;
            for (const WCmlContentElement* e : fresh.elements()) {
                WCmlContentElement* word = cmlCopyContentElement(*e);
                for (const WCmlContentElement* was : changed.elements())
                    if (was->text() == word->text())
                        word->setNodeUuid(was->nodeUuid());
                now << word;
            }
            changed.elements().clear();
            for (WCmlContentElement* word : now)
                changed.elements().append(word);
            return copy;
        };
        bySentence.setCml(editOf(bySentence), false, paragraph, sentence);
        byParagraph.setCml(editOf(byParagraph), false, paragraph, -1);

        QCOMPARE(flatTexts(bySentence.cml()), flatTexts(byParagraph.cml()));
        QCOMPARE(describe(bySentence.formattingLayer()), describe(byParagraph.formattingLayer()));
        QCOMPARE(bySentence.formattingLayer().size(), byParagraph.formattingLayer().size());
        // Each record is its element's.
        const QStringList texts = flatTexts(bySentence.cml());
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(bySentence.formattingLayer().at(i).text(), texts.at(i).section(QLatin1Char(':'), 1));
        // Outside the sentence nothing counts as changed.
        int flat = 0;
        for (int p = 0; p < 3; ++p) {
            const auto* cp = dynamic_cast<const WCmlCP*>(bySentence.cml().body().elements().at(p));
            for (int s = 0; s < 3; ++s)
                for (int e = 0; e < cp->sentences().at(s).elements().size(); ++e, ++flat)
                    if (p != paragraph || s != sentence)
                        QCOMPARE(bySentence.newElementStates().at(flat), int(WDocumentCmlStore::CarriedOver));
        }
        // The change names its sentence to the views that follow it; a
        // merge over the paragraph names none.
        const WCmlParser::SentenceMerge merged = bySentence.lastSentenceMerge();
        QVERIFY(merged.isValid());
        QCOMPARE(merged.change, bySentence.changeCount());
        QCOMPARE(merged.paragraph, paragraph);
        QCOMPARE(merged.sentence, sentence);
        QVERIFY(!byParagraph.lastSentenceMerge().isValid());
        QVERIFY(tracked.isValid());
        QCOMPARE(tracked.numericalIndex(), trackedPath);
        QCOMPARE(bySentence.nodeInfoFor(laterWord).path, trackedPath);
    }

    // The place of each paragraph's first element in the flat list follows
    // every kind of change: a merge inside a sentence or a paragraph that
    // adds or removes words, paragraphs put in place of others, a whole
    // document taken.
    void paragraphStartsFollowEveryChange()
    {
        WDocumentCmlStore store;
        store.setCml(threeSentenceParagraphs(4));
        QCOMPARE(asked(store), counted(store));
        QCOMPARE(asked(store).last(), int(store.formattingLayer().size()));
        const auto sentenceOfParagraph = [](WCml& document, int p, int s) -> WCmlCS& {
            return *dynamic_cast<WCmlCP*>(document.body().elements().at(p))->sentences().pointerAt(s);
        };
        // A word added inside a sentence of the second paragraph.
        WCml edit = store.cml();
        sentenceOfParagraph(edit, 1, 1).elements().append(new WCmlCMap);
        store.setCml(edit, false, 1, 1);
        QCOMPARE(asked(store), counted(store));
        // Two words taken out of the third paragraph.
        edit = store.cml();
        delete sentenceOfParagraph(edit, 2, 0).elements().takeAt(0);
        delete sentenceOfParagraph(edit, 2, 2).elements().takeAt(1);
        store.setCml(edit, false, 2, -1);
        QCOMPARE(asked(store), counted(store));
        // The first paragraph replaced by two.
        const WCml two = threeSentenceParagraphs(2);
        store.replaceParagraphs(0, 1, {cmlCopyBodyElement(*two.body().elements().at(0)),
                                       cmlCopyBodyElement(*two.body().elements().at(1))});
        QCOMPARE(asked(store), counted(store));
        // A word moved from the last paragraph to the first: as many
        // elements and paragraphs as before, in other places.
        edit = store.cml();
        const int last = int(edit.body().elements().size()) - 1;
        sentenceOfParagraph(edit, 0, 0).elements().append(sentenceOfParagraph(edit, last, 0).elements().takeAt(0));
        const int total = store.paragraphFlatStart(last + 1);
        store.setCml(edit);
        QCOMPARE(store.paragraphFlatStart(last + 1), total);
        QCOMPARE(asked(store), counted(store));
        // A whole other document.
        store.setCml(threeSentenceParagraphs(2));
        QCOMPARE(asked(store), counted(store));
        QCOMPARE(store.paragraphFlatStart(-1), 0);
        QCOMPARE(store.paragraphFlatStart(99), counted(store).last());
    }

    // Paragraphs put in place of others, of every shape: one by two (a
    // Return), two by one (a join), one by one (a paste), some taken out,
    // some put in between, at the start, in the middle and at the end. The
    // starts the store works out from the change itself are those counted
    // afresh, asked while the change is told (as the views ask) and after
    // it, and the next replacement goes on from them. Asked before the
    // change or not (then counted at it).
    void paragraphStartsFollowReplacements_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("added");
        QTest::addColumn<bool>("askedBefore");
        const struct
        {
            const char* name;
            int first, count, added;
        } shapes[] = {
            {"one by two in the middle", 2, 1, 2},  {"two by one in the middle", 1, 2, 1},
            {"one by one in the middle", 2, 1, 1},  {"one by two at the start", 0, 1, 2},
            {"two by one at the end", 3, 2, 1},     {"one by three at the end", 4, 1, 3},
            {"two taken out", 1, 2, 0},             {"the last taken out", 4, 1, 0},
            {"one put in between", 2, 0, 1},        {"two put in after the last", 5, 0, 2},
        };
        for (const auto& shape : shapes) {
            QTest::newRow(shape.name) << shape.first << shape.count << shape.added << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, not asked before").arg(QLatin1String(shape.name))))
                << shape.first << shape.count << shape.added << false;
        }
    }

    void paragraphStartsFollowReplacements()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, added);
        QFETCH(bool, askedBefore);
        WDocumentCmlStore store;
        store.setCml(threeSentenceParagraphs(5));
        if (askedBefore)
            QCOMPARE(asked(store), counted(store));
        // Each new paragraph of another size than those it replaces.
        const auto paragraphs = [](int n, int from) {
            QList<WCmlBodyElement*> made;
            for (int k = 0; k < n; ++k) {
                auto* cp = new WCmlCP;
                for (int s = 0; s <= k + from % 2; ++s) {
                    QStringList words;
                    for (int w = 0; w < k + s + 2; ++w)
                        words << QStringLiteral("n%1%2%3%4").arg(from).arg(k).arg(s).arg(w);
                    cp->sentences().append(sentenceOf(words));
                }
                made << cp;
            }
            return made;
        };
        QList<int> whileTold;
        connect(&store, &WCmlParser::mergeComplete, this, [&] { whileTold = asked(store); });
        QVERIFY(store.replaceParagraphs(first, count, paragraphs(added, 0)));
        QCOMPARE(whileTold, counted(store));
        QCOMPARE(asked(store), counted(store));
        QCOMPARE(asked(store).last(), int(store.formattingLayer().size()));
        // The next one, from the starts this one left.
        whileTold.clear();
        QVERIFY(store.replaceParagraphs(1, 1, paragraphs(2, 1)));
        QCOMPARE(whileTold, counted(store));
        QCOMPARE(asked(store), counted(store));
        QCOMPARE(asked(store).last(), int(store.formattingLayer().size()));
    }

    // Merges inside one sentence each, one after another: the starts of the
    // paragraphs after the merged one move by what it gained or lost, and
    // by nothing when a word only changed its text. Asked after every merge
    // (each follows from the one before) or only after the last.
    void paragraphStartsFollowSentenceMerges_data()
    {
        QTest::addColumn<bool>("askEach");
        QTest::newRow("asked after each merge") << true;
        QTest::newRow("asked after the last merge") << false;
    }

    void paragraphStartsFollowSentenceMerges()
    {
        QFETCH(bool, askEach);
        struct Step
        {
            int paragraph;
            int sentence;
            int words; // +1 a word added, -1 one taken out, 0 one retyped
        };
        const QList<Step> steps{{1, 1, +1}, {0, 2, -1}, {3, 0, +1}, {2, 1, 0}, {1, 0, -1}, {3, 2, -1}, {0, 0, +1}};
        WDocumentCmlStore store;
        store.setCml(threeSentenceParagraphs(4));
        QCOMPARE(asked(store), counted(store));
        for (const Step& step : steps) {
            WCml edit = store.cml();
            WCmlCS& sentence =
                *dynamic_cast<WCmlCP*>(edit.body().elements().at(step.paragraph))->sentences().pointerAt(step.sentence);
            if (step.words > 0) {
                sentence.elements().append(new WCmlCMap);
            } else if (step.words < 0) {
                delete sentence.elements().takeAt(0);
            } else {
                auto* word = dynamic_cast<WCmlCMap*>(sentence.elements().at(0));
                QVERIFY(word);
                word->setText(word->text() + QLatin1String("x"));
            }
            store.setCml(edit, false, step.paragraph, step.sentence);
            QVERIFY(store.lastSentenceMerge().isValid());
            QCOMPARE(store.lastSentenceMerge().paragraph, step.paragraph);
            if (askEach)
                QCOMPARE(asked(store), counted(store));
        }
        QCOMPARE(asked(store), counted(store));
        QCOMPARE(asked(store).last(), int(store.formattingLayer().size()));
    }

    // A later change of another kind leaves no sentence named: a view that
    // follows it must not take it for a merge inside the sentence.
    void sentenceIsForgottenByTheNextChange()
    {
        WDocumentCmlStore store;
        store.setCml(threeSentenceParagraphs(2));
        WCml edit = store.cml();
        dynamic_cast<WCmlCMap*>(
            dynamic_cast<WCmlCP*>(edit.body().elements().at(1))->sentences().pointerAt(1)->elements().at(0))
            ->setText(QStringLiteral("typed"));
        store.setCml(edit, false, 1, 1);
        QVERIFY(store.lastSentenceMerge().isValid());
        store.replaceParagraphs(0, 1, {cmlCopyBodyElement(*threeSentenceParagraphs(1).body().elements().at(0))});
        QVERIFY(!store.lastSentenceMerge().isValid());
        store.setCml(edit, false, 1, -1);
        QVERIFY(!store.lastSentenceMerge().isValid());
    }
};

PARLANCE_TEST(tst_SentenceMerge)
#include "tst_SentenceMerge.moc"
