#include "WTestRegistry.h"

#include <QDomDocument>
#include <QHash>
#include <QTest>

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"
#include "WStoreCmlFixture.h"

using namespace WStoreCmlFixture;

// The store's formatting layer: a record for every element of the
// document, kept in step with it by loads, merges and paragraph
// replacements.
class tst_StoreFormattingLayer : public QObject
{
    Q_OBJECT

private slots:
    // The stored form keeps the formatting; records that do not match the
    // CML read (another count, another text) become default records, so
    // the layer always fits the document.
    void storedFormChecksFormatting_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QList<int>>("boldAfter");
        QTest::newRow("intact") << "" << QList<int>({700, -1, 700});
        QTest::newRow("record missing") << "drop" << QList<int>({-1, -1, -1});
        QTest::newRow("record added") << "add" << QList<int>({-1, -1, -1});
        QTest::newRow("text differs") << "text" << QList<int>({700, -1, -1});
        QTest::newRow("no formatting") << "none" << QList<int>({-1, -1, -1});
    }
    void storedFormChecksFormatting()
    {
        QFETCH(QString, damage);
        QFETCH(QList<int>, boldAfter);
        WDocumentCmlStore store;
        WCml document = emptyParagraphs(1);
        WCmlCS& sentence = *dynamic_cast<WCmlCP*>(document.body().elements().at(0))->sentences().pointerAt(0);
        sentence.elements().clear();
        for (const char* text : {"red", "green", "blue"}) {
            auto* word = new WCmlCMap;
            word->setText(QString::fromLatin1(text));
            sentence.elements().append(word);
        }
        store.setCml(document);
        QCOMPARE(store.formattingLayer().size(), 3);
        for (int i : {0, 2}) {
            WCmlElementFormattingInfo record = store.formattingLayer().at(i);
            record.segments()[0].data.weight = 700;
            store.setFormatting(i, record);
        }
        QDomDocument xml;
        QDomElement root = xml.createElement(QStringLiteral("cmlData"));
        xml.appendChild(root);
        QVERIFY(store.toXml(root));
        QDomElement formatting = root.firstChildElement(QStringLiteral("formatting"));
        QCOMPARE(formatting.elementsByTagName(QStringLiteral("element")).size(), 3);
        if (damage == QLatin1String("drop"))
            formatting.removeChild(formatting.lastChildElement(QStringLiteral("element")));
        else if (damage == QLatin1String("add"))
            formatting.appendChild(formatting.firstChildElement(QStringLiteral("element")).cloneNode());
        else if (damage == QLatin1String("text"))
            formatting.replaceChild(formatting.firstChildElement(QStringLiteral("element")).cloneNode(),
                                    formatting.lastChildElement(QStringLiteral("element")));
        else if (damage == QLatin1String("none"))
            root.removeChild(formatting);

        WDocumentCmlStore loaded;
        QVERIFY(loaded.fromXml(root));
        QCOMPARE(loaded.clientCount(), 1);
        QCOMPARE(loaded.formattingLayer().size(), 3);
        QList<int> bold;
        QStringList texts;
        for (const WCmlElementFormattingInfo& record : loaded.formattingLayer()) {
            bold << record.segments().first().data.weight;
            texts << record.text();
        }
        QCOMPARE(bold, boldAfter);
        QCOMPARE(texts, QStringList({"red", "green", "blue"}));

        // Without "cml" nothing is read.
        QDomElement empty = xml.createElement(QStringLiteral("cmlData"));
        QVERIFY(!loaded.fromXml(empty));
        QCOMPARE(loaded.formattingLayer().size(), 3);
    }

    // The records a change makes for words of the same text share their
    // segments (a document made from text has one for every word, nearly
    // all alike); a word typed on, or a record changed, is its own again.
    void madeRecordsOfOneTextShareTheirSegments()
    {
        WDocumentCmlStore store;
        store.setCml(colourWords({"red", "red", "blue", "red"}));
        const QVector<WCmlElementFormattingInfo>& layer = store.formattingLayer();
        QCOMPARE(layer.size(), 4);
        QCOMPARE(layer.at(0).segments().constData(), layer.at(1).segments().constData());
        QCOMPARE(layer.at(0).segments().constData(), layer.at(3).segments().constData());
        QVERIFY(layer.at(2).segments().constData() != layer.at(0).segments().constData());

        store.setCml(colourWords({"red", "reds", "blue", "red"}), false, 0, -1);
        QCOMPARE(store.formattingLayer().at(1).text(), QStringLiteral("reds"));
        QCOMPARE(store.formattingLayer().at(0).text(), QStringLiteral("red"));
        QCOMPARE(store.formattingLayer().at(3).text(), QStringLiteral("red"));

        WCmlElementFormattingInfo bold = store.formattingLayer().at(3);
        bold.segments()[0].data.weight = 700;
        QVERIFY(store.setFormatting(3, bold));
        QCOMPARE(store.formattingLayer().at(3).segments().at(0).data.weight, 700);
        QVERIFY(store.formattingLayer().at(0).segments().at(0).data.weight != 700);
    }

    // A merge limited to one paragraph of a longer document replaces that
    // paragraph's records where they lie: every other paragraph keeps its
    // own records in their order, and the paragraph gets the records the
    // same merge gives it in a document of its own.
    void paragraphMergeKeepsTheRestOfTheLayer_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<QStringList>("words");
        const QList<QPair<const char*, int>> places = {{"first", 0}, {"middle", 2}, {"last", 4}};
        const QList<QPair<const char*, QStringList>> edits = {
            {"a word changed", {"red", "green", "pink", "yellow"}},
            {"a word typed on", {"red", "green", "blue", "yellows"}},
            {"words added", {"red", "green", "blue", "yellow", "black", "white"}},
            {"a word added in front", {"black", "red", "green", "blue", "yellow"}},
            {"words taken out", {"red", "yellow"}},
            {"one word left", {"blue"}},
            {"unchanged", {"red", "green", "blue", "yellow"}},
        };
        for (const auto& place : places)
            for (const auto& edit : edits)
                QTest::addRow("%s paragraph, %s", place.first, edit.first) << place.second << edit.second;
    }
    void paragraphMergeKeepsTheRestOfTheLayer()
    {
        QFETCH(int, paragraph);
        QFETCH(QStringList, words);
        const QStringList original = {"red", "green", "blue", "yellow"};
        const int paragraphs = 5;
        // Every record tells its place apart: its size and its hash.
        auto markRecords = [](WDocumentCmlStore& store, int first, int count, int base) {
            for (int i = 0; i < count; ++i) {
                WCmlElementFormattingInfo record = store.formattingLayer().at(first + i);
                record.segments()[0].data.pointSize = base + i;
                record.setAlternativeHashes({unsigned(base + i)});
                QVERIFY(store.setFormatting(first + i, record));
            }
        };
        auto describe = [](const QVector<WCmlElementFormattingInfo>& layer, int first, int count) {
            QStringList out;
            for (int i = first; i < first + count; ++i) {
                const WCmlElementFormattingInfo& r = layer.at(i);
                QString d = r.text() + QLatin1Char('/') + QString::number(r.segments().size());
                for (const auto& segment : r.segments())
                    d += QLatin1Char('/') + QString::number(segment.data.pointSize);
                for (unsigned hash : r.alternativeHashes())
                    d += QLatin1Char('#') + QString::number(hash);
                out << d + (r.isOverridden() ? QStringLiteral("!") : QString());
            }
            return out;
        };
        const WCml variant = colourWords(words);

        WDocumentCmlStore store;
        WCml document;
        for (int p = 0; p < paragraphs; ++p)
            document.body().elements().append(cmlCopyBodyElement(*colourWords(original).body().elements().at(0)));
        store.setCml(document);
        const int size = int(original.size());
        QCOMPARE(store.formattingLayer().size(), paragraphs * size);
        markRecords(store, 0, paragraphs * size, 100);
        const QVector<WCmlElementFormattingInfo> before = store.formattingLayer();

        // The same merge in a document of the paragraph alone, its records
        // marked alike.
        WDocumentCmlStore alone;
        alone.setCml(colourWords(original));
        markRecords(alone, 0, size, 100 + paragraph * size);
        QCOMPARE(describe(alone.formattingLayer(), 0, size), describe(before, paragraph * size, size));
        alone.setCml(variant, false, 0, -1);
        const int made = int(alone.formattingLayer().size());

        WCml edited = store.cml();
        delete edited.body().elements().takeAt(paragraph);
        edited.body().elements().insert(paragraph, cmlCopyBodyElement(*variant.body().elements().at(0)));
        store.setCml(edited, false, paragraph, -1);

        const QVector<WCmlElementFormattingInfo>& layer = store.formattingLayer();
        const int first = paragraph * size;
        QCOMPARE(layer.size(), before.size() - size + made);
        QCOMPARE(describe(layer, 0, first), describe(before, 0, first));
        QCOMPARE(describe(layer, first, made), describe(alone.formattingLayer(), 0, made));
        const int rest = int(before.size()) - first - size;
        QCOMPARE(describe(layer, first + made, rest), describe(before, first + size, rest));
        // Each record still belongs to its element, and only the merged
        // paragraph's elements count as changed.
        for (int p = 0; p < paragraphs; ++p)
            for (const Element& e : elementsOf(store, p)) {
                QCOMPARE(layer.at(e.flat).text(), e.text);
                if (p != paragraph)
                    QCOMPARE(store.newElementStates().at(e.flat), int(WDocumentCmlStore::CarriedOver));
            }
        QCOMPARE(paragraphText(store, paragraph), words.join(QString()));
    }

    // Paragraphs put in place of others without a comparison of the whole
    // document: the layer is what a merge of the whole edited document
    // gives (each word keeps its record, moved or not), the clients and a
    // tracked word of a later paragraph follow, and putting the old
    // paragraphs back gives back the document exactly.
    void ownSentencesKeepTheirRecords_data()
    {
        // Paragraphs "a b|c d|e f" and "g h|i j|k l" (sentences split at
        // "|"); the fresh paragraphs are made of copies of their sentences
        // ("paragraph:sentence"; "*" its last word given another text), the
        // first `lead` and last `tail` of them the document's own.
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QStringList>>("fresh");
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("lead");
        QTest::addColumn<int>("tail");
        using Paragraphs = QList<QStringList>;
        QTest::newRow("a join") << 2 << Paragraphs{{"0:0", "0:1", "0:2*", "1:1", "1:2"}} << 2 << 2 << 1;
        QTest::newRow("a Return") << 1 << Paragraphs{{"0:0", "0:1*"}, {"0:2"}} << 1 << 1 << 1;
        QTest::newRow("a Return, none of the document's own") << 1 << Paragraphs{{"0:0", "0:1*"}, {"0:2"}} << 1 << 0 << 0;
    }
    // The words of the sentences a join or a Return takes from the document
    // itself keep their records; every copied word's record follows its
    // text, one given another text among them.
    void ownSentencesKeepTheirRecords()
    {
        QFETCH(int, count);
        QFETCH(QList<QStringList>, fresh);
        QFETCH(int, kept);
        QFETCH(int, lead);
        QFETCH(int, tail);
        WCml document;
        for (const QString& text : {QStringLiteral("a b|c d|e f"), QStringLiteral("g h|i j|k l")}) {
            WCmlCP paragraph;
            for (const QString& words : text.split(QLatin1Char('|'))) {
                WCmlCS sentence;
                for (const QString& w : words.split(QLatin1Char(' '))) {
                    auto* word = new WCmlCMap;
                    word->setText(w);
                    sentence.elements().append(word);
                }
                paragraph.sentences().append(sentence);
            }
            document.body().elements().append(new WCmlCP(paragraph));
        }
        WDocumentCmlStore store;
        store.setCml(document);
        // Every record told apart by its size, and known by its word.
        QHash<QString, int> sizeOf;
        for (int i = 0; i < store.formattingLayer().size(); ++i) {
            WCmlElementFormattingInfo record = store.formattingLayer().at(i);
            record.segments()[0].data.pointSize = 100 + i;
            QVERIFY(store.setFormatting(i, record));
            sizeOf.insert(record.text(), 100 + i);
        }
        QList<WCmlBodyElement*> made;
        QString renamed;
        for (const QStringList& sentences : fresh) {
            auto* cp = new WCmlCP;
            for (const QString& place : sentences) {
                const int p = place.section(QLatin1Char(':'), 0, 0).toInt();
                const int sentence = place.section(QLatin1Char(':'), 1).remove(QLatin1Char('*')).toInt();
                const WCmlCS& from = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(p))->sentences().at(sentence);
                WCmlCS copy(from);
                if (place.endsWith(QLatin1Char('*'))) {
                    auto* last = dynamic_cast<WCmlCMap*>(copy.elements().last());
                    renamed = last->text();
                    last->setText(renamed + renamed);
                }
                cp->sentences().append(copy);
            }
            made << cp;
        }
        const QVector<WCmlElementFormattingInfo> before = store.formattingLayer();
        QVERIFY(store.replaceParagraphs(0, count, made, kept, true, lead, tail));
        // Each record holds its word's text, and the size the word had; a
        // word whose text stayed holds the very data its record held (a
        // record read to see whether it needs its text followed was copied
        // for every word of a long paragraph a Return or a join kept).
        int flat = 0;
        for (const WCmlBodyElement* e : store.cml().body().elements())
            for (const WCmlCS* sentence : dynamic_cast<const WCmlCP*>(e)->sentences())
                for (const WCmlContentElement* word : sentence->elements()) {
                    const WCmlElementFormattingInfo& record = store.formattingLayer().at(flat++);
                    QCOMPARE(record.text(), word->text());
                    const QString was = word->text() == renamed + renamed ? renamed : word->text();
                    QCOMPARE(record.segments().at(0).data.pointSize, sizeOf.value(was));
                    if (was == word->text())
                        QVERIFY2(&record.segments() == &before.at(sizeOf.value(was) - 100).segments(),
                                 qPrintable(was));
                }
        QCOMPARE(flat, int(store.formattingLayer().size()));
    }
    void replacedParagraphsKeepTheirWordsRecords_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        // The paragraphs put in their place, each its words; "+" a new word,
        // "old=new" the node of a word given another text.
        QTest::addColumn<QList<QStringList>>("fresh");
        using Words = QList<QStringList>;
        QTest::newRow("a paragraph split") << 1 << 1 << Words{{"red", "green"}, {"blue", "yellow"}};
        QTest::newRow("the last paragraph split") << 4 << 1 << Words{{"red"}, {"green", "blue", "yellow"}};
        QTest::newRow("two paragraphs joined") << 2 << 2 << Words{{"red", "green", "blue", "yellow", "+red", "+green"}};
        QTest::newRow("three paragraphs become one") << 0 << 3 << Words{{"red", "+pink", "green"}};
        QTest::newRow("a paragraph removed") << 3 << 1 << Words{};
        QTest::newRow("a new paragraph in front") << 0 << 1 << Words{{"+black"}, {"red", "green", "blue", "yellow"}};
        // The words the paragraphs begin with, node for node, keep their
        // records in place: a word of them given another text too.
        QTest::newRow("a split after a word given another text")
            << 1 << 1 << Words{{"red", "green=grey"}, {"blue", "yellow"}};
        QTest::newRow("a join whose first word has another text")
            << 2 << 2 << Words{{"red=rose", "green", "blue", "yellow", "red", "green", "blue", "yellow"}};
        QTest::newRow("a join of the first paragraph's words and new ones")
            << 2 << 2 << Words{{"red", "green", "blue", "yellow", "+yellow", "+blue"}};
        QTest::newRow("a new word in front of a join")
            << 2 << 2 << Words{{"+black", "red", "green", "blue", "yellow", "red", "green", "blue", "yellow"}};
        // And so do the words they end with (those a split moves on, those
        // a join brings after the words it joins), one given another text.
        QTest::newRow("a new word before the words a split moves on, one of them given another text")
            << 1 << 1 << Words{{"red", "+pink"}, {"green", "blue=navy", "yellow"}};
        QTest::newRow("a new word between the words joined")
            << 2 << 2 << Words{{"red", "green", "blue", "yellow", "+black", "red", "green", "blue", "yellow"}};
        // A range over paragraphs: thousands of words go and few or none
        // come between the ones kept, and its undo brings many back.
        QTest::newRow("a range ending after the first word of the third paragraph")
            << 1 << 3 << Words{{"red", "green", "blue", "yellow", "red"}};
        QTest::newRow("three paragraphs become one with a new word of a text that went")
            << 0 << 3 << Words{{"red", "+blue", "green"}};
        QTest::newRow("new words either side of a word among those kept")
            << 1 << 1 << Words{{"+black", "red", "+white", "green", "blue", "yellow"}};
        QTest::newRow("more new words than went, one of a text that went")
            << 1 << 1 << Words{{"red", "+pink", "+green", "+grey", "green", "blue", "yellow"}};
    }
    void replacedParagraphsKeepTheirWordsRecords()
    {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QList<QStringList>, fresh);
        const QStringList colours = {"red", "green", "blue", "yellow"};
        const int paragraphs = 5;
        WDocumentCmlStore store;
        WCml document;
        for (int p = 0; p < paragraphs; ++p)
            document.body().elements().append(cmlCopyBodyElement(*colourWords(colours).body().elements().at(0)));
        store.setCml(document);
        // Every record told apart by its size.
        for (int i = 0; i < store.formattingLayer().size(); ++i) {
            WCmlElementFormattingInfo record = store.formattingLayer().at(i);
            record.segments()[0].data.pointSize = 100 + i;
            QVERIFY(store.setFormatting(i, record));
        }
        const auto layer = [&store] {
            QStringList out;
            for (const WCmlElementFormattingInfo& r : store.formattingLayer())
                out << r.text() + QLatin1Char('/') + QString::number(r.segments().at(0).data.pointSize);
            return out;
        };
        const auto xml = [&store] {
            QDomDocument d;
            QDomElement root = d.createElement(QStringLiteral("document"));
            d.appendChild(root);
            store.toXml(root);
            return d.toString(1);
        };
        const QString start = xml();
        const QStringList startLayer = layer();
        // The fresh paragraphs, made of the words of those they replace
        // (the same nodes, in order) and new ones.
        QList<const WCmlContentElement*> words;
        for (int p = first; p < first + count; ++p)
            for (const WCmlContentElement* e : dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(p))->sentences().at(0).elements())
                words << e;
        QList<QUuid> wordIds;
        for (const WCmlContentElement* e : std::as_const(words))
            wordIds << e->nodeUuid();
        int next = 0;
        QList<WCmlBodyElement*> made;
        for (const QStringList& texts : fresh) {
            auto* cp = new WCmlCP;
            WCmlCS sentence;
            for (const QString& text : texts) {
                if (text.startsWith(QLatin1Char('+'))) {
                    auto* word = new WCmlCMap;
                    word->setText(text.mid(1));
                    sentence.elements().append(word);
                } else {
                    const QString was = text.section(QLatin1Char('='), 0, 0);
                    QVERIFY(next < words.size() && words.at(next)->text() == was);
                    WCmlContentElement* copy = cmlCopyContentElement(*words.at(next++));
                    if (text.contains(QLatin1Char('=')))
                        static_cast<WCmlCMap*>(copy)->setText(text.section(QLatin1Char('='), 1));
                    sentence.elements().append(copy);
                }
            }
            cp->sentences().append(sentence);
            made << cp;
        }
        // What an undo keeps: the paragraphs and their records.
        QList<WCmlBodyElement*> saved;
        for (int p = first; p < first + count; ++p)
            saved << cmlCopyBodyElement(*store.cml().body().elements().at(p));
        const QVector<WCmlElementFormattingInfo> savedRecords =
            store.formattingLayer().mid(first * colours.size(), count * colours.size());
        // A word of the last paragraph, tracked as a picword tracks its word.
        const int last = paragraphs - 1;
        WCmlParserIndex tracked = store.indexOfPath({last, 0, 2});
        const QUuid trackedWord = elementAt(store, last, 0, 2)->nodeUuid();
        const auto trackedFound = [&] {
            const WCmlNode* at = store.element(store.indexOfPath(tracked.numericalIndex()));
            return tracked.isValid() && at && at->nodeUuid() == trackedWord;
        };

        // What a merge of the whole edited document gives.
        WDocumentCmlStore merged;
        merged.setCml(store.cml());
        for (int i = 0; i < merged.formattingLayer().size(); ++i)
            QVERIFY(merged.setFormatting(i, store.formattingLayer().at(i)));
        WCml edited = merged.cml();
        for (int i = 0; i < count; ++i)
            delete edited.body().elements().takeAt(first);
        for (int k = 0; k < made.size(); ++k)
            edited.body().elements().insert(first + k, cmlCopyBodyElement(*made.at(k)));
        merged.setCml(edited);

        QVERIFY(store.replaceParagraphs(first, count, made));
        const int now = paragraphs - count + int(fresh.size());
        QCOMPARE(int(store.cml().body().elements().size()), now);
        // Each element of the paragraphs before and after the change was
        // carried over, in the document as it was and as it is; of those
        // that came, the words new to it are inserted and the others kept.
        const QVector<int> previousStates = store.previousElementStates();
        QCOMPARE(int(previousStates.size()), paragraphs * int(colours.size()));
        for (int i = 0; i < previousStates.size(); ++i) {
            if (i < first * colours.size() || i >= (first + count) * colours.size())
                QCOMPARE(previousStates.at(i), int(WDocumentCmlStore::CarriedOver));
            else
                QVERIFY2(previousStates.at(i) == WDocumentCmlStore::Unchanged
                             || previousStates.at(i) == WDocumentCmlStore::Deleted,
                         qPrintable(QString::number(i)));
        }
        const QVector<int> newStates = store.newElementStates();
        QCOMPARE(newStates.size(), store.formattingLayer().size());
        for (int p = 0, flat = 0; p < now; ++p) {
            const int inFresh = p - first;
            const int n = inFresh >= 0 && inFresh < fresh.size() ? int(fresh.at(inFresh).size()) : int(colours.size());
            for (int e = 0; e < n; ++e, ++flat) {
                const int expected = inFresh < 0 || inFresh >= fresh.size() ? WDocumentCmlStore::CarriedOver
                                     : fresh.at(inFresh).at(e).startsWith(QLatin1Char('+'))
                                         ? WDocumentCmlStore::Inserted
                                         : WDocumentCmlStore::Unchanged;
                QVERIFY2(newStates.at(flat) == expected, qPrintable(QStringLiteral("paragraph %1 element %2: %3")
                                                                        .arg(p)
                                                                        .arg(e)
                                                                        .arg(newStates.at(flat))));
            }
        }
        QCOMPARE(store.clientCount(), now);
        QStringList mergedLayer;
        for (const WCmlElementFormattingInfo& r : merged.formattingLayer())
            mergedLayer << r.text() + QLatin1Char('/') + QString::number(r.segments().at(0).data.pointSize);
        QCOMPARE(layer(), mergedLayer);
        for (int p = 0; p < now; ++p)
            QCOMPARE(paragraphText(store, p), paragraphText(merged, p));
        // Moved words are the nodes they were; the tracked word is found
        // where it went.
        for (int k = 0, w = 0; k < fresh.size(); ++k)
            for (int e = 0; e < fresh.at(k).size(); ++e)
                if (!fresh.at(k).at(e).startsWith(QLatin1Char('+')))
                    QCOMPARE(elementAt(store, first + k, 0, e)->nodeUuid(), wordIds.at(w++));
        QVERIFY(trackedFound());

        // Back, as an undo: the saved paragraphs in place of the fresh ones,
        // then their records.
        QVERIFY(store.replaceParagraphs(first, int(fresh.size()), saved));
        for (int i = 0; i < savedRecords.size(); ++i)
            QVERIFY(store.setFormatting(first * int(colours.size()) + i, savedRecords.at(i)));
        QCOMPARE(xml(), start);
        QCOMPARE(layer(), startLayer);
        QCOMPARE(store.clientCount(), paragraphs);
        QCOMPARE(tracked.numericalIndex(), (QList<int>{last, 0, 2}));
        QVERIFY(trackedFound());
    }

    // Records given to a replacement (an undo's, for the words it puts
    // back with new identifiers) take the places they were given for; the
    // elements outside them are handed records as any replacement's.
    void givenRecordsTakeTheirPlaces_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("given");
        QTest::addColumn<QList<int>>("sizes");
        // Three paragraphs of red, green, blue and yellow (sizes 100 on)
        // become one of red, green, blue, red: only the given ones differ
        // from what the words' texts hand on.
        QTest::newRow("every element given") << 0 << 4 << QList<int>{500, 501, 502, 503};
        QTest::newRow("all but the first") << 1 << 3 << QList<int>{100, 500, 501, 502};
        QTest::newRow("the middle two") << 1 << 2 << QList<int>{100, 500, 501, 104};
        QTest::newRow("none that fit") << 2 << 3 << QList<int>{100, 101, 102, 104};
    }
    void givenRecordsTakeTheirPlaces()
    {
        QFETCH(int, from);
        QFETCH(int, given);
        QFETCH(QList<int>, sizes);
        const QStringList colours = {"red", "green", "blue", "yellow"};
        WDocumentCmlStore store;
        WCml document;
        for (int p = 0; p < 4; ++p)
            document.body().elements().append(cmlCopyBodyElement(*colourWords(colours).body().elements().at(0)));
        store.setCml(document);
        for (int i = 0; i < store.formattingLayer().size(); ++i) {
            WCmlElementFormattingInfo record = store.formattingLayer().at(i);
            record.segments()[0].data.pointSize = 100 + i;
            QVERIFY(store.setFormatting(i, record));
        }
        auto* cp = new WCmlCP;
        WCmlCS sentence;
        const QStringList texts = {"red", "green", "blue", "red"};
        for (const QString& text : texts) {
            auto* word = new WCmlCMap;
            word->setText(text);
            sentence.elements().append(word);
        }
        cp->sentences().append(sentence);
        QList<WCmlElementFormattingInfo> records;
        for (int k = 0; k < given; ++k) {
            WCmlElementFormattingInfo record = store.formattingLayer().at(0);
            record.segments()[0].data.pointSize = 500 + k;
            record.segments()[0].text = texts.value(from + k);
            records << record;
        }
        store.giveRecordsToNextReplacement(from, records);
        QVERIFY(store.replaceParagraphs(0, 3, {cp}));
        QCOMPARE(int(store.formattingLayer().size()), 4 + 4);
        QList<int> now;
        for (int i = 0; i < 4; ++i)
            now << store.formattingLayer().at(i).segments().at(0).data.pointSize;
        QCOMPARE(now, sizes);
        // The last paragraph's records moved up, as they were.
        for (int i = 4; i < 8; ++i)
            QCOMPARE(store.formattingLayer().at(i).segments().at(0).data.pointSize, 112 + i - 4);
        const QVector<int> states = store.newElementStates();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(states.at(i), int(WDocumentCmlStore::Inserted));
    }
};

PARLANCE_TEST(tst_StoreFormattingLayer)
#include "tst_StoreFormattingLayer.moc"
