/*
 * Checks how WDocumentCmlStore copies a range to clipboard XML and pastes such XML back, using
 * small documents spelled as strings and reading the results back as strings. The helpers build a
 * document from its spelling, make a clip, and compare the store's formatting layer with its
 * elements. That layer is flat: record n belongs to the nth element counted through sentences and
 * paragraphs, so most checks walk the document and count along. A test usually fills a source
 * store, makes a Clip from it, inserts the clip's root into a second store, then compares words,
 * records and the place reported for the last pasted element. The slots share no state, as each
 * builds its own stores.
 */
#include "WTestRegistry.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>
#include <vector>

namespace {
// A document of paragraphs ("|") of sentences (";") of words (" "). A word
// "ice_cream/icecream" is an alternative list of the readings "ice cream"
// and "icecream", the first preferred.
WCml documentOf(const QString& text)
{
    // The spelling is split from the outside in, paragraphs, then sentences, then words, and each
    // level is appended once its inner parts are complete. A word's path is therefore its
    // paragraph, sentence and element positions: in "one two|three;four" the word "four" is at {1,
    // 0, 0} counted one sentence on, that is {1, 1, 0}.
    WCml document;
    // Empty parts are kept here, so "one||two" gives three paragraphs, the middle one holding a
    // single sentence without elements.
    for (const QString& paragraphText : text.split(QLatin1Char('|'))) {
        WCmlCP paragraph;
        for (const QString& sentenceText : paragraphText.split(QLatin1Char(';'))) {
            WCmlCS sentence;
            // Empty parts are skipped at this level only: an empty sentence must have no elements,
            // not one word with an empty text.
            for (const QString& word : sentenceText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (word.contains(QLatin1Char('/'))) {
                    // The whole list is one element of its sentence and takes one record in the
                    // formatting layer, however many words its readings have. A word inside it has
                    // a path of five steps: paragraph, sentence, element, reading, word. In "we
                    // ice_cream/icecream" the word "cream" is at {0, 0, 1, 0, 1}.
                    auto* list = new WCmlAltList;
                    const QStringList readings = word.split(QLatin1Char('/'));
                    for (int r = 0; r < readings.size(); ++r) {
                        WCmlCAlt alternative;
                        for (const QString& w : readings.at(r).split(QLatin1Char('_'))) {
                            auto* map = new WCmlCMap;
                            map->setText(w);
                            alternative.elements().append(map);
                        }
                        // The marked reading is the one the list gives as its text, so
                        // "ice_cream/icecream" reads "ice cream" until another is chosen.
                        alternative.setPreferred(r == 0);
                        list->alternatives().append(alternative);
                    }
                    sentence.elements().append(list);
                    // Without this the spelling with its slash would be added a second time, as a
                    // plain word.
                    continue;
                }
                auto* map = new WCmlCMap;
                map->setText(word);
                sentence.elements().append(map);
            }
            paragraph.sentences().append(sentence);
        }
        // The body's elements are held by pointer, so the paragraph built on the stack, which ends
        // with this turn of the loop, is copied to the heap first.
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

// Words joined by ",", sentences by ";", paragraphs by "|".
QString wordsOf(const WCml& cml)
{
    // An alternative list is shown in brackets, which tells a list that is still whole from one
    // that was taken apart into words: "we,[ice cream],now" against "we,ice,cream,now". Sentences
    // and paragraphs without words leave their separators standing, so an empty paragraph between
    // two words reads "one||two".
    QStringList paragraphs;
    for (const WCmlBodyElement* b : cml.body().elements()) {
        const auto* cp = dynamic_cast<const WCmlCP*>(b);
        // A body element that is not a paragraph adds nothing, not even a separator.
        if (!cp)
            continue;
        QStringList sentences;
        for (int s = 0; s < cp->sentences().size(); ++s) {
            QStringList words;
            for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                words.append(dynamic_cast<const WCmlAltList*>(e) ? QStringLiteral("[%1]").arg(e->text())
                                                                 : e->text());
            sentences.append(words.join(QLatin1Char(',')));
        }
        paragraphs.append(sentences.join(QLatin1Char(';')));
    }
    return paragraphs.join(QLatin1Char('|'));
}

// Adds up the concepts of the words that stand directly in sentences. Words inside alternative
// lists are not counted, as the cast to WCmlCMap fails for the list. documentOf sets texts only,
// so a paste of its words is expected to leave the count at zero.
int conceptCount(const WCml& cml)
{
    int n = 0;
    for (const WCmlBodyElement* b : cml.body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                    if (const auto* map = dynamic_cast<const WCmlCMap*>(e))
                        n += map->concepts().size();
    return n;
}

// What a copy leaves behind: the XML tree, its root element, the plain text and whether the copy
// succeeded. QDomDocument and QDomElement are handles to a shared tree, so a copied Clip still
// refers to the same XML, and a change made through one handle shows in the other.
struct Clip
{
    QDomDocument document;
    QDomElement root;
    QString text;
    // Stays false until a helper stores the result of writing the XML, so a test checks it before
    // it uses the rest.
    bool copied = false;
};

// Copies the range between two words into a new clip. A path is the list of child positions
// leading to a word, an offset is a character position in it, and the end offset is not included:
// from 2 in "house" to 3 in "garden" gives "use and gar". A refused range is reported in copied,
// not by an empty clip.
Clip copy(const WDocumentCmlStore& store, const QList<int>& from, int fromOffset, const QList<int>& to,
          int toOffset)
{
    Clip clip;
    clip.root = clip.document.createElement(QStringLiteral("pk_clipboard_data"));
    // The root has to hang in the document for the tree to be written out as text, which
    // damagedClips does to cut it short.
    clip.document.appendChild(clip.root);
    clip.copied = store.copyRangeToXml(from, fromOffset, to, toOffset, clip.root, clip.text);
    return clip;
}

// Reads the text of each formatting record in the clip, in the order of the elements they belong
// to. A clip without a formatting element gives an empty list, as a null QDomElement has no
// children to walk.
QStringList recordTexts(const QDomElement& root)
{
    QStringList texts;
    const QDomElement formatting = root.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        record.fromXml(e);
        texts.append(record.text());
    }
    return texts;
}

// Compares numbers only: one record for each element, with an alternative list counted as one. A
// record with the wrong text passes here; recordMismatch is the stricter check.
bool layerFits(const WDocumentCmlStore& store)
{
    int elements = 0;
    for (const WCmlBodyElement* b : store.cml().body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                elements += cp->sentences().at(s).elements().size();
    return elements == store.formattingLayer().size();
}

// What is wrong with the layer: a record that does not hold its element's
// text, or another number of records than elements; empty when nothing is.
QString recordMismatch(const WDocumentCmlStore& store)
{
    // The running position in the layer. It moves on once per element and is not reset at a
    // sentence or paragraph, which is what ties a record to its element.
    int flat = 0;
    for (const WCmlBodyElement* b : store.cml().body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                for (const WCmlContentElement* e : cp->sentences().at(s).elements()) {
                    // Has to come before the record is read: with a layer that is too short, at()
                    // would be called past its end.
                    if (flat >= store.formattingLayer().size())
                        return QStringLiteral("no record for \"%1\"").arg(e->text());
                    if (store.formattingLayer().at(flat).text() != e->text())
                        return QStringLiteral("record \"%1\" for \"%2\"")
                            .arg(store.formattingLayer().at(flat).text(), e->text());
                    ++flat;
                }
    // A layer that is too short has returned above, so what is left to find here are surplus
    // records: 2 elements walked and 3 records gives "3 records for 2 elements".
    if (flat != store.formattingLayer().size())
        return QStringLiteral("%1 records for %2 elements").arg(store.formattingLayer().size()).arg(flat);
    return QString();
}

// An alternative list counts as one element, so the number is also the number of records a layer
// or clip in step with this document has.
int elementCount(const WCml& cml)
{
    int n = 0;
    for (const WCmlBodyElement* b : cml.body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                n += cp->sentences().at(s).elements().size();
    return n;
}

// Walks down from the store's root one child position at a time, so {0, 0, 2} ends at the third
// element of the first sentence. A shorter path gives the index of a sentence or paragraph, which
// parserIndexes uses to test a refusal. The index belongs to the given store, even if another
// holds the same words.
WCmlParserIndex indexOf(const WDocumentCmlStore& store, const QList<int>& path)
{
    WCmlParserIndex index = store.rootIndex();
    for (int step : path)
        index = index.getChild(step);
    return index;
}

// Makes the characters [from, to) of one element's record bold.
bool makeBold(WDocumentCmlStore& store, int flat, int from, int to)
{
    // A copy is taken, since the store's own record is replaced at the end.
    const WCmlElementFormattingInfo record = store.formattingLayer().at(flat);
    const QString text = record.text();
    // The first segment's format is the base for the whole new record, so the record needs at
    // least one segment, and differences between later segments are not kept.
    const auto plain = record.segments().first().data;
    auto bold = plain;
    // The weight boldParts looks for.
    bold.weight = 75;
    // Built from nothing but segments, so a reading chosen in the old record is not carried over.
    // The callers use it on plain words.
    WCmlElementFormattingInfo changed;
    using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
    // Segments without text are left out. Bold from 1 to 4 in "house" gives "h", "ous" and "e";
    // bold from 0 to 4 in "four" gives one segment. Together the pieces must still spell the word,
    // or recordMismatch reports the record.
    if (from > 0)
        changed.segments().append(Segment(plain, text.left(from)));
    changed.segments().append(Segment(bold, text.mid(from, to - from)));
    if (to < text.size())
        changed.segments().append(Segment(plain, text.mid(to)));
    return store.setFormatting(flat, changed);
}

// The bold characters of each record, "-" for none.
QStringList boldParts(const QList<WCmlElementFormattingInfo>& records)
{
    // One entry for each record, in layer order, so position n of the result speaks of element n.
    // Bold segments of one record are joined without a gap, so where in the word they stood is not
    // shown.
    QStringList out;
    for (const auto& record : records) {
        QString bold;
        for (const auto& segment : record.segments())
            if (segment.data.weight == 75)
                bold += segment.text;
        // The dash keeps the place of a record without bold characters; tests that care just for
        // the bold words remove it.
        out.append(bold.isEmpty() ? QStringLiteral("-") : bold);
    }
    return out;
}

// The same walk as recordTexts, but keeping the whole records, so that formats can be compared and
// not just texts.
QList<WCmlElementFormattingInfo> clipRecords(const QDomElement& root)
{
    QList<WCmlElementFormattingInfo> records;
    const QDomElement formatting = root.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        record.fromXml(e);
        records.append(record);
    }
    return records;
}

// Copies the layer into the list type boldParts takes. The copy does not follow later changes of
// the store.
QList<WCmlElementFormattingInfo> layerOf(const WDocumentCmlStore& store)
{
    return QList<WCmlElementFormattingInfo>(store.formattingLayer().begin(), store.formattingLayer().end());
}

// A whole document on the clipboard, with its records.
void clipOfWhole(const WDocumentCmlStore& source, Clip& clip)
{
    // Writes the children an ordinary clip has, cml and formatting, without going through
    // copyRangeToXml. No word is cut, and a list at either end goes in as a list. The plain text
    // is not filled in, so clip.text stays empty.
    clip.root = clip.document.createElement(QStringLiteral("pk_clipboard_data"));
    clip.document.appendChild(clip.root);
    QDomElement cmlElement = clip.document.createElement(QStringLiteral("cml"));
    clip.copied = source.cml().toXml(cmlElement);
    clip.root.appendChild(cmlElement);
    QDomElement formatting = clip.document.createElement(QStringLiteral("formatting"));
    // Layer order is element order, and the paste matches records to words by that order.
    for (const WCmlElementFormattingInfo& record : source.formattingLayer()) {
        QDomElement e = clip.document.createElement(QStringLiteral("element"));
        record.toXml(e);
        formatting.appendChild(e);
    }
    clip.root.appendChild(formatting);
}

// Writes {0, 1, 2} as "0.1.2" for failure messages; an empty path gives an empty text.
QString pathText(const QList<int>& path)
{
    QStringList steps;
    for (int step : path)
        steps.append(QString::number(step));
    return steps.join(QLatin1Char('.'));
}

// Every node under `node` with its path of child positions.
void nodesWithPaths(const WCmlNode* node, QList<int>& path, QList<QPair<const WCmlNode*, QList<int>>>& out)
{
    // Goes down depth first, so a node is listed before its children, and the starting node itself
    // is not listed. One path list serves the whole walk, and each entry stores its own copy of
    // the path as it is at that moment.
    const QList<const WCmlNode*> children = node->childNodes();
    for (int i = 0; i < children.size(); ++i) {
        path.append(i);
        out.append({children.at(i), path});
        nodesWithPaths(children.at(i), path, out);
        // Takes back the step added above, so that the next sibling starts from the parent's path
        // and the caller finds the list as it gave it.
        path.removeLast();
    }
}

// What the parser's table says wrongly of the document it holds: a node
// it does not know or knows at another place; empty when nothing.
QString tableMismatch(const WDocumentCmlStore& store)
{
    // The nodes are plain pointers into the store's document, so they hold good just for the
    // length of this check, during which the store is const.
    QList<QPair<const WCmlNode*, QList<int>>> nodes;
    QList<int> path;
    nodesWithPaths(&store.cml(), path, nodes);
    QSet<QUuid> seen;
    for (const auto& [node, at] : std::as_const(nodes)) {
        const QString where = QStringLiteral("%1 at %2").arg(QLatin1String(node->className()), pathText(at));
        // The table is asked by identifier, so this is checked before the lookup: two nodes with
        // one identifier could not both be found under it.
        if (node->nodeUuid().isNull() || seen.contains(node->nodeUuid()))
            return where + QStringLiteral(" has no identifier of its own");
        seen.insert(node->nodeUuid());
        const WCmlParser::NodeInfo info = store.nodeInfoFor(node->nodeUuid());
        // Both must agree. The same path with another node means the table still names a replaced
        // node; the same node with another path means positions were not moved along after an
        // insertion.
        if (info.node != node || info.path != at)
            return where + QStringLiteral(" is in the table at %1").arg(pathText(info.path));
    }
    return QString();
}
} // namespace

// Copying a stretch of a document into the clipboard form and pasting such
// a clip into a word: the words cut at the ends, the plain text, the
// formatting records, and where pasted paragraphs go.
class tst_RangeClipboard : public QObject
{
    Q_OBJECT

private slots:
    void copyCutsTheEndWords()
    {
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("house and garden")));
        // The first word is cut before character 2, the last after character 3, and the word
        // between them stays whole: "use", "and", "gar".
        const Clip clip = copy(store, {0, 0, 0}, 2, {0, 0, 2}, 3);
        QVERIFY(clip.copied);
        QCOMPARE(clip.text, QStringLiteral("use and gar"));
        WCml copied;
        QVERIFY(copied.fromXml(clip.root.firstChildElement(QStringLiteral("cml"))));
        QCOMPARE(wordsOf(copied), QStringLiteral("use,and,gar"));
        // The records are cut with their words; a record still saying "house" would not match the
        // pasted "use".
        QCOMPARE(recordTexts(clip.root), (QStringList{"use", "and", "gar"}));
        // QDomElement gives a null string for an attribute that is not there, so this asks that
        // the attribute exists and says nothing about its value.
        QVERIFY(!clip.root.firstChildElement(QStringLiteral("formatting")).attribute(QStringLiteral("build")).isNull());
    }

    void copyAcrossParagraphsBreaksTheLine()
    {
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("one two|three four")));
        // Offset 0 and offset 5 take both end words whole, so the line break between paragraphs is
        // the thing under test.
        const Clip clip = copy(store, {0, 0, 1}, 0, {1, 0, 0}, 5);
        QVERIFY(clip.copied);
        // The plain text breaks with carriage return and line feed, while the XML keeps two
        // paragraphs.
        QCOMPARE(clip.text, QStringLiteral("two\r\nthree"));
        WCml copied;
        QVERIFY(copied.fromXml(clip.root.firstChildElement(QStringLiteral("cml"))));
        QCOMPARE(wordsOf(copied), QStringLiteral("two|three"));
    }

    void copyRefusesEmptyBackwardAndForeignRanges_data()
    {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<int>("fromOffset");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<int>("toOffset");
        // The rows run on "house and garden", one sentence of three words at {0, 0, 0} to {0, 0,
        // 2}. This one starts in the third word and ends in the first, and is refused, not turned
        // round.
        QTest::newRow("backward") << QList<int>{0, 0, 2} << 0 << QList<int>{0, 0, 0} << 1;
        // Both ends lie between "an" and "d", so there is nothing to copy.
        QTest::newRow("empty") << QList<int>{0, 0, 1} << 2 << QList<int>{0, 0, 1} << 2;
        QTest::newRow("no such word") << QList<int>{0, 0, 0} << 0 << QList<int>{0, 0, 7} << 1;
        QTest::newRow("no such paragraph") << QList<int>{0, 0, 0} << 0 << QList<int>{4, 0, 0} << 1;
        // {0, 0} names a sentence. A range has to start at a word, since the offset counts a
        // word's characters.
        QTest::newRow("short path") << QList<int>{0, 0} << 0 << QList<int>{0, 0, 1} << 1;
    }
    void copyRefusesEmptyBackwardAndForeignRanges()
    {
        QFETCH(QList<int>, from);
        QFETCH(int, fromOffset);
        QFETCH(QList<int>, to);
        QFETCH(int, toOffset);
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("house and garden")));
        const Clip clip = copy(store, from, fromOffset, to, toOffset);
        QVERIFY(!clip.copied);
    }

    void pasteJoinsTheTargetWord_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("result");
        // Path and length together say where the pasted text ends, in the document as it is after
        // the paste. The length counts from the start of that element and so includes what the
        // target word had before the place.
        QTest::addColumn<QList<int>>("last");
        QTest::addColumn<int>("lastLength");
        // The clip's last word joins the tail of the target: "big" before "cat" is one word, with
        // the pasted part ending after 3 characters.
        QTest::newRow("one word at the start") << "cat" << "big" << QList<int>{0, 0, 0} << 0 << "bigcat"
                                               << QList<int>{0, 0, 0} << 3;
        // The target is cut at 3 into "hou" and "ses". The clip's first word goes on the head,
        // "houred", and its last takes the tail, "carses".
        QTest::newRow("two words inside") << "houses" << "red car" << QList<int>{0, 0, 0} << 3 << "houred,carses"
                                          << QList<int>{0, 0, 1} << 3;
        // The tail is empty here. The length is 6, the 3 characters of "cat" and the 3 of "big".
        QTest::newRow("at the end") << "a cat" << "big" << QList<int>{0, 0, 1} << 3 << "a,catbig"
                                    << QList<int>{0, 0, 1} << 6;
        // The break inside the clip splits the paragraph: "t" and "x" end the first one, "y" and
        // "wo" begin the second, and "three", which stood after the target, moves along into the
        // second.
        QTest::newRow("two paragraphs split the target") << "one two three" << "x|y" << QList<int>{0, 0, 1} << 1
                                                         << "one,tx|ywo,three" << QList<int>{1, 0, 0} << 1;
        // The middle paragraph goes in untouched; just the first and last join a part of "ab".
        QTest::newRow("three paragraphs") << "ab" << "x|m n|y" << QList<int>{0, 0, 0} << 1 << "ax|m,n|yb"
                                          << QList<int>{2, 0, 0} << 1;
    }
    void pasteJoinsTheTargetWord()
    {
        QFETCH(QString, document);
        QFETCH(QString, copied);
        QFETCH(QList<int>, at);
        QFETCH(int, offset);
        QFETCH(QString, result);
        QFETCH(QList<int>, last);
        QFETCH(int, lastLength);
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        const QStringList paragraphs = copied.split(QLatin1Char('|'));
        // The copied texts of these rows have one sentence per paragraph and no lists, so counting
        // the blanks finds the last word: "x|m n|y" ends at {2, 0, 0} after 1 character.
        const int lastWord = int(paragraphs.last().split(QLatin1Char(' ')).size()) - 1;
        const Clip clip = copy(source, {0, 0, 0}, 0, {int(paragraphs.size()) - 1, 0, lastWord},
                               int(paragraphs.last().split(QLatin1Char(' ')).last().size()));
        QVERIFY(clip.copied);

        WDocumentCmlStore store;
        store.setCml(documentOf(document));
        QList<int> lastInserted;
        // A value no paste gives, so a length that was not set shows up in the comparison.
        int length = -1;
        QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, &lastInserted, &length));
        QCOMPARE(wordsOf(store.cml()), result);
        QCOMPARE(lastInserted, last);
        QCOMPARE(length, lastLength);
        QVERIFY(layerFits(store));
        // Joined words such as "houred" must not come out with concepts attached.
        QCOMPARE(conceptCount(store.cml()), 0);
    }

    void pasteWithoutFormattingTakesTheTypingFormatting()
    {
        WDocumentCmlStore source;
        source.setCml(documentOf(QStringLiteral("red car")));
        // Starts from default format data with just the weight changed, and covers the whole word,
        // so the record fits "red".
        WCmlElementFormattingInfo::TextFormattingSegmentData bold;
        bold.weight = 75;
        WCmlElementFormattingInfo record;
        record.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(bold, QStringLiteral("red")));
        QVERIFY(source.setFormatting(0, record));
        const Clip clip = copy(source, {0, 0, 0}, 0, {0, 0, 1}, 3);
        QVERIFY(clip.copied);

        // The same clip is pasted once with its formatting and once without, each time into a new
        // store, so that the first paste does not affect the second.
        for (const bool keep : {true, false}) {
            WDocumentCmlStore store;
            store.setCml(documentOf(QStringLiteral("houses")));
            QVERIFY(store.insertClipboardXml(clip.root, {0, 0, 0}, 3, keep, nullptr, nullptr));
            // Two records, as the one word "houses" became "houred" and "carses".
            QCOMPARE(store.formattingLayer().size(), 2);
            QCOMPARE(store.formattingLayer().at(0).text(), QStringLiteral("houred"));
            QCOMPARE(store.formattingLayer().at(1).text(), QStringLiteral("carses"));
            bool anyBold = false;
            for (const auto& segment : store.formattingLayer().at(0).segments())
                anyBold = anyBold || segment.data.weight == 75;
            // The record of "houred" has bold characters just when the clip's formatting was asked
            // for.
            QCOMPARE(anyBold, keep);
            // Without the clip's formats, "car" and "ses" have the same format and must lie in one
            // segment, not two alike side by side.
            if (!keep)
                QCOMPARE(store.formattingLayer().at(1).segments().size(), 1);
        }
    }

    // Ranges that cross sentences and paragraphs, start or end in an
    // alternative list, or lie inside one: the words in their sentences and
    // paragraphs, the plain text, and one record per element that pastes
    // back in step with its element.
    void copyKeepsTheShapeOfTheText_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<int>("fromOffset");
        QTest::addColumn<QList<int>>("to");
        QTest::addColumn<int>("toOffset");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("text");
        // A sentence break stays a break in the copied document but is a plain blank in the text.
        QTest::newRow("across sentences") << "a big;red dog" << QList<int>{0, 0, 1} << 1 << QList<int>{0, 1, 0} << 2
                                          << "ig;re" << "ig re";
        QTest::newRow("across a paragraph and a sentence")
            << "one two|three;four five" << QList<int>{0, 0, 1} << 0 << QList<int>{1, 1, 1} << 4
            << "two|three;four,five" << "two\r\nthree four five";
        // The empty paragraph has no word and so no record, yet it gives its own line break in the
        // text and its own paragraph in the copy.
        QTest::newRow("across an empty paragraph") << "one||two" << QList<int>{0, 0, 0} << 0 << QList<int>{2, 0, 0}
                                                   << 3 << "one||two" << "one\r\n\r\ntwo";
        // Lying wholly between the ends, the list is copied as a list, shown by the brackets.
        QTest::newRow("a whole list between the ends")
            << "we ice_cream/icecream now" << QList<int>{0, 0, 0} << 0 << QList<int>{0, 0, 2} << 3
            << "we,[ice cream],now" << "we ice cream now";
        // The start lies inside a reading, so the list can't stay one: the rest of that reading is
        // copied as plain words, "ream" and "cone", and the other reading "x" is dropped.
        QTest::newRow("from the second word of a reading")
            << "ice_cream_cone/x now" << QList<int>{0, 0, 0, 0, 1} << 1 << QList<int>{0, 0, 1} << 2
            << "ream,cone,no" << "ream cone no";
        // The mirror case: the reading's words up to the end of the range come out plain, "ice"
        // whole and "cream" cut after 3 characters.
        QTest::newRow("to a word of a reading") << "we ice_cream/icecream" << QList<int>{0, 0, 0} << 1
                                                << QList<int>{0, 0, 1, 0, 1} << 3 << "e,ice,cre" << "e ice cre";
        // Both paths share their first four steps and differ in the word within the reading, so
        // order has to be judged by the last step.
        QTest::newRow("inside one reading") << "ice_cream_cone/x" << QList<int>{0, 0, 0, 0, 0} << 1
                                            << QList<int>{0, 0, 0, 0, 1} << 5 << "ce,cream" << "ce cream";
        QTest::newRow("inside one word of a reading") << "ice_cream/x" << QList<int>{0, 0, 0, 0, 1} << 1
                                                      << QList<int>{0, 0, 0, 0, 1} << 4 << "rea" << "rea";
    }
    void copyKeepsTheShapeOfTheText()
    {
        QFETCH(QString, document);
        QFETCH(QList<int>, from);
        QFETCH(int, fromOffset);
        QFETCH(QList<int>, to);
        QFETCH(int, toOffset);
        QFETCH(QString, words);
        QFETCH(QString, text);
        WDocumentCmlStore store;
        store.setCml(documentOf(document));
        // The starting layer is checked first, so that a mismatch found later comes from the copy
        // or the paste.
        QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));
        const Clip clip = copy(store, from, fromOffset, to, toOffset);
        QVERIFY(clip.copied);
        QCOMPARE(clip.text, text);
        WCml copied;
        QVERIFY(copied.fromXml(clip.root.firstChildElement(QStringLiteral("cml"))));
        QCOMPARE(wordsOf(copied), words);
        const QList<WCmlElementFormattingInfo> records = clipRecords(clip.root);
        // One record per element is what lets the paste hand out the records by counting.
        QCOMPARE(int(records.size()), elementCount(copied));

        WDocumentCmlStore into;
        into.setCml(documentOf(QStringLiteral("x")));
        QVERIFY(into.insertClipboardXml(clip.root, QList<int>{0, 0, 0}, 0, true, nullptr, nullptr));
        QVERIFY2(recordMismatch(into).isEmpty(), qPrintable(recordMismatch(into)));
        // Pasted at the very start of "x", the clip's last word takes the "x" on its end, so the
        // target adds no element: "ig;re" becomes "ig;rex", still two.
        QCOMPARE(elementCount(into.cml()), elementCount(copied));
    }

    // Bold characters travel with their words: copied out of a document,
    // pasted into another word and copied again they are where they were.
    void formattingRoundTrips()
    {
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("house and garden")));
        // Makes "ous" bold in "house" and, next, "ga" in "garden". The copy then cuts through the
        // first of these, which leaves "us" in "use".
        QVERIFY(makeBold(store, 0, 1, 4));
        QVERIFY(makeBold(store, 2, 0, 2));
        const Clip first = copy(store, {0, 0, 0}, 2, {0, 0, 2}, 3);
        QVERIFY(first.copied);
        QCOMPARE(boldParts(clipRecords(first.root)), (QStringList{"us", "-", "ga"}));

        WDocumentCmlStore into;
        into.setCml(documentOf(QStringLiteral("houses")));
        QVERIFY(into.insertClipboardXml(first.root, QList<int>{0, 0, 0}, 3, true, nullptr, nullptr));
        // The words join the halves of "houses", "hou" before and "ses" after, and the bold parts
        // must not spread to those letters.
        QCOMPARE(wordsOf(into.cml()), QStringLiteral("houuse,and,garses"));
        QCOMPARE(boldParts(layerOf(into)), (QStringList{"us", "-", "ga"}));

        // Takes exactly what was pasted: from after "hou" in the first word to after "gar" in the
        // last.
        const Clip again = copy(into, {0, 0, 0}, 3, {0, 0, 2}, 3);
        QVERIFY(again.copied);
        QCOMPARE(again.text, first.text);
        QCOMPARE(recordTexts(again.root), recordTexts(first.root));
        QCOMPARE(boldParts(clipRecords(again.root)), boldParts(clipRecords(first.root)));
    }

    // Pastes into later paragraphs, one after another (each moves the
    // paragraphs after it): the pasted records go where the target's
    // paragraph starts in the layer, and every other word keeps its own
    // record, bold parts and all.
    void pastesIntoLaterParagraphsKeepEveryRecord_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("first");
        QTest::addColumn<int>("firstOffset");
        // The second place is a path in the document as the first paste left it, not in the
        // original.
        QTest::addColumn<QList<int>>("second");
        QTest::addColumn<int>("secondOffset");
        QTest::addColumn<QString>("result");
        // The first paste adds no element, so the third paragraph's records stay at their numbers;
        // the first one still has to find where the second paragraph starts.
        QTest::newRow("a word into the second, then the third paragraph")
            << "x" << QList<int>{1, 0, 0} << 2 << QList<int>{2, 1, 0} << 0 << "one,two|thxree,four|five;xsix,seven";
        // The first paste makes four paragraphs out of three, which is why the last one is number
        // 3 in the second path.
        QTest::newRow("two paragraphs into the second, then into the last")
            << "x|y" << QList<int>{1, 0, 1} << 0 << QList<int>{3, 1, 1} << 5 << "one,two|three,x|yfour|five;six,sevenx|y";
        // The later paragraph is done first. After "five" nothing is left of the sentence, so "y"
        // stands alone before "six seven"; in the first paragraph "y" takes "ne" and "two" follows
        // it.
        QTest::newRow("two sentences into the last, then the first paragraph")
            << "x;y" << QList<int>{2, 0, 0} << 4 << QList<int>{0, 0, 0} << 1 << "ox;yne,two|three,four|fivex;y;six,seven";
    }
    void pastesIntoLaterParagraphsKeepEveryRecord()
    {
        QFETCH(QString, copied);
        QFETCH(QList<int>, first);
        QFETCH(int, firstOffset);
        QFETCH(QList<int>, second);
        QFETCH(int, secondOffset);
        QFETCH(QString, result);
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        const QStringList paragraphs = copied.split(QLatin1Char('|'));
        const QStringList lastSentences = paragraphs.last().split(QLatin1Char(';'));
        // Uses the first word of the last sentence with the length of the whole sentence, which
        // holds as long as the copied text ends in a sentence of one word, as "x", "x|y" and "x;y"
        // do.
        const Clip clip = copy(source, {0, 0, 0}, 0, {int(paragraphs.size()) - 1, int(lastSentences.size()) - 1, 0},
                               int(lastSentences.last().size()));
        QVERIFY(clip.copied);

        WDocumentCmlStore store;
        // The layer numbers run on through sentences and paragraphs: "one" 0, "two" 1, "three" 2,
        // "four" 3, "five" 4, "six" 5, "seven" 6.
        store.setCml(documentOf(QStringLiteral("one two|three four|five;six seven")));
        // "four" and "six" bold: records the pastes must leave on their words.
        QVERIFY(makeBold(store, 3, 0, 4));
        QVERIFY(makeBold(store, 5, 0, 3));
        // The records are compared after each paste, so a failure shows which of the two caused
        // it.
        for (const auto& [at, offset] : {qMakePair(first, firstOffset), qMakePair(second, secondOffset)}) {
            QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, nullptr, nullptr));
            QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));
        }
        QCOMPARE(wordsOf(store.cml()), result);
        QStringList bold = boldParts(layerOf(store));
        // The rows add different numbers of plain words, so the dashes are dropped. What is left
        // must be exact: "yfour" counts as "four", since the pasted letter is not bold.
        bold.removeAll(QStringLiteral("-"));
        QCOMPARE(bold, (QStringList{"four", "six"}));
    }

    // The layer makes room for a paste by moving the records on the shorter
    // side of it: pasted near either end of a longer document, in one
    // paragraph or over several, every word keeps its own record (the bold
    // ones stay bold) and the pasted words bring theirs.
    void pastesNearEitherEndKeepEveryRecord_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("pastedInto");
        // Into "w0 ... w9|w10 ... w19|w20 ... w29".
        QTest::newRow("words near the start") << "a b" << QList<int>{0, 0, 2} << 1 << "wa,b2";
        // At offset 0 the target has no head, so "a" stands alone and the last word becomes "bw0".
        QTest::newRow("words at the very start") << "a b" << QList<int>{0, 0, 0} << 0 << "a,bw0";
        // {2, 0, 7} is word 2 * 10 + 7, "w27", which is cut into "w" and "27".
        QTest::newRow("words near the end") << "a b" << QList<int>{2, 0, 7} << 1 << "wa,b27";
        QTest::newRow("paragraphs near the start") << "a|b" << QList<int>{0, 0, 2} << 1 << "wa|b2";
        QTest::newRow("paragraphs near the end") << "a|b" << QList<int>{2, 0, 7} << 1 << "wa|b27";
    }
    void pastesNearEitherEndKeepEveryRecord()
    {
        QFETCH(QString, copied);
        QFETCH(QList<int>, at);
        QFETCH(int, offset);
        QFETCH(QString, pastedInto);
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        // The clip's first word bold, to be told from the document's.
        QVERIFY(makeBold(source, 0, 0, 1));
        Clip clip;
        clipOfWhole(source, clip);
        QVERIFY(clip.copied);

        QStringList paragraphs;
        for (int p = 0; p < 3; ++p) {
            QStringList words;
            // The number in a word is also its record's place in the layer, as there is one
            // sentence per paragraph and no list.
            for (int w = 0; w < 10; ++w)
                words << QStringLiteral("w%1").arg(p * 10 + w);
            paragraphs << words.join(QLatin1Char(' '));
        }
        WDocumentCmlStore store;
        store.setCml(documentOf(paragraphs.join(QLatin1Char('|'))));
        // Neighbours on both sides of the targets "w2" and "w27", and one from the middle, so that
        // a record moved one place too far or too few would show.
        const QList<int> boldWords{1, 3, 15, 26, 28};
        for (int flat : boldWords)
            QVERIFY(makeBold(store, flat, 0, int(store.formattingLayer().at(flat).text().size())));
        QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, nullptr, nullptr));
        QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));

        QString expected = paragraphs.join(QLatin1Char('|'));
        // Turns the spelling of the input into the form wordsOf gives; the bars are the same in
        // both.
        expected.replace(QLatin1Char(' '), QLatin1Char(','));
        const QString target = QStringLiteral("w%1").arg(at.at(0) * 10 + at.at(2));
        // The word boundaries keep "w2" from matching the start of "w20" to "w29".
        expected.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(target)), pastedInto);
        QCOMPARE(wordsOf(store.cml()), expected);
        QStringList bold = boldParts(layerOf(store));
        bold.removeAll(QStringLiteral("-"));
        // The pasted "a" comes at a different place in different rows, so the list is compared
        // sorted. The order is that of strings, which puts "w3" after "w28". That "a" stands alone
        // shows the bold did not reach the "w" joined to it.
        bold.sort();
        QCOMPARE(bold, (QStringList{"a", "w1", "w15", "w26", "w28", "w3"}));
    }

    // However a whole document's layer was made, a paste grows it where it
    // lies: near the start the records before the place move into the room
    // at the layer's front, near the end those after it into the room at
    // its back, and the records on the other side stay where they are (a
    // layer moved to a larger block cost a long document's first paste
    // milliseconds).
    void pastesGrowTheLayerWhereItLies_data()
    {
        QTest::addColumn<QString>("made");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<bool>("nearStart");
        // Three ways of making the layer and two places give six rows. The targets are word 1 * 10
        // + 2 = 12 and word 28 * 10 + 7 = 287 of 300.
        for (const char* made : {"taken into a new document", "merged in place of another", "read from its stored form"}) {
            QTest::addRow("%s, near the start", made) << QString::fromLatin1(made) << QList<int>{1, 0, 2} << true;
            QTest::addRow("%s, near the end", made) << QString::fromLatin1(made) << QList<int>{28, 0, 7} << false;
        }
    }
    void pastesGrowTheLayerWhereItLies()
    {
        QFETCH(QString, made);
        QFETCH(QList<int>, at);
        QFETCH(bool, nearStart);
        WDocumentCmlStore source;
        source.setCml(documentOf(QStringLiteral("a b")));
        Clip clip;
        clipOfWhole(source, clip);
        QVERIFY(clip.copied);

        QStringList paragraphs;
        for (int p = 0; p < 30; ++p) {
            QStringList words;
            for (int w = 0; w < 10; ++w)
                words << QStringLiteral("w%1").arg(p * 10 + w);
            paragraphs << words.join(QLatin1Char(' '));
        }
        // 30 paragraphs of 10 words, so the layer is long compared with the one record the paste
        // adds.
        const WCml document = documentOf(paragraphs.join(QLatin1Char('|')));
        WDocumentCmlStore store;
        if (made.startsWith(QLatin1String("taken"))) {
            store.setCml(document);
            // The count makes sure the row went the way its name says: 30 for the document given
            // to a new store, 0 when one is merged in place of another.
            QCOMPARE(store.paragraphsNotWalked(), 30);
        } else if (made.startsWith(QLatin1String("merged"))) {
            store.setCml(documentOf(QStringLiteral("x")));
            store.setCml(document);
            QCOMPARE(store.paragraphsNotWalked(), 0);
        } else {
            // One store writes the document out and the other reads it, so the layer under test
            // comes from reading and not from setCml.
            WDocumentCmlStore written;
            written.setCml(document);
            QVERIFY(store.fromSectionXml("<TextBody>" + written.sectionXml() + "</TextBody>"));
        }
        QCOMPARE(store.formattingLayer().size(), 300);

        // The target word's record is written over, its neighbour on the
        // side that stays is watched.
        const int target = at.at(0) * 10 + at.at(2);
        // Near the start this is word 13, behind the target, since the records in front are the
        // ones to move. Near the end it is word 286, before the target.
        const int watched = nearStart ? target + 1 : target - 1;
        // The address is kept to be compared after the paste, not to be read through, as the
        // record behind it could have moved by then.
        const WCmlElementFormattingInfo* before = &store.formattingLayer().at(watched);
        QVERIFY(store.insertClipboardXml(clip.root, at, 1, true, nullptr, nullptr));
        QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));
        // "w12" becomes "wa" and "b12": one record is replaced by two, so the layer grows by one.
        const int added = int(store.formattingLayer().size()) - 300;
        QCOMPARE(added, 1);
        // Makes sure the right record is looked at before its address is compared. Room made at
        // the front moves the numbers up by one, so word 13 is at 14; near the end word 286 keeps
        // its number.
        QCOMPARE(store.formattingLayer().at(watched + (nearStart ? added : 0)).text(),
                 QStringLiteral("w%1").arg(watched));
        // The same address means the record was neither moved within its block nor copied to
        // another one.
        QCOMPARE(&store.formattingLayer().at(watched + (nearStart ? added : 0)), before);
    }

    // Pastes that bring several sentences, or land in a word of an
    // alternative list: where the words go (the rest of a sentence pasted
    // into goes on the clip's last sentence, or follows as a sentence of
    // its own when that one ends a sentence), the cursor's place after the
    // paste, and a layer in step with the document.
    void pasteSplicesSentencesAndReadings_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QList<int>>("last");
        QTest::addColumn<int>("lastLength");
        // The first sentence ends where the clip's does, and the tail "wo" with "three" goes on
        // the clip's last sentence. The cursor is after the "d" of "dwo".
        QTest::newRow("two sentences into a sentence")
            << "one two three" << "a b;c d" << QList<int>{0, 0, 1} << 1 << "one,ta,b;c,dwo,three"
            << QList<int>{0, 1, 1} << 1;
        // The clip's last word ends in a full stop, and the target's tail is empty at offset 3, so
        // "three" starts a sentence of its own.
        QTest::newRow("two sentences that end one after a word")
            << "one two three" << "a b;c d." << QList<int>{0, 0, 1} << 3 << "one,twoa,b;c,d.;three"
            << QList<int>{0, 1, 1} << 2;
        QTest::newRow("two sentences at the end of a sentence")
            << "one two" << "a;b" << QList<int>{0, 0, 1} << 3 << "one,twoa;b" << QList<int>{0, 1, 0} << 1;
        // The list gives way to the words of the reading pasted into, and "cream" becomes
        // "crbigeam". The five steps of the target's path shrink to the three of {0, 0, 2}, and
        // the length is 2 for "cr" and 3 for "big".
        QTest::newRow("into the second word of a reading")
            << "we ice_cream/icecream now" << "big" << QList<int>{0, 0, 1, 0, 1} << 2 << "we,ice,crbigeam,now"
            << QList<int>{0, 0, 2} << 5;
        // The list is both the first and the last element of the clip and has to join "c" and
        // "at", so it goes in as the words of its preferred reading: "cice" and "creamat".
        QTest::newRow("a list at the ends of the clip")
            << "cat" << "ice_cream/icecream" << QList<int>{0, 0, 0} << 1 << "cice,creamat"
            << QList<int>{0, 0, 1} << 5;
        // The break falls inside the reading: "i" and "x" stay in the first paragraph, while "y",
        // "ce" and the reading's second word go to the next.
        QTest::newRow("two paragraphs into a reading")
            << "ice_cream/icecream" << "x|y" << QList<int>{0, 0, 0, 0, 0} << 1 << "ix|yce,cream"
            << QList<int>{1, 0, 0} << 1;
    }
    void pasteSplicesSentencesAndReadings()
    {
        QFETCH(QString, document);
        QFETCH(QString, copied);
        QFETCH(QList<int>, at);
        QFETCH(int, offset);
        QFETCH(QString, result);
        QFETCH(QList<int>, last);
        QFETCH(int, lastLength);
        // The whole source document goes onto the clipboard.
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        Clip clip;
        clipOfWhole(source, clip);
        QVERIFY(clip.copied);

        WDocumentCmlStore store;
        store.setCml(documentOf(document));
        QList<int> lastInserted;
        int length = -1;
        QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, &lastInserted, &length));
        QCOMPARE(wordsOf(store.cml()), result);
        QCOMPARE(lastInserted, last);
        QCOMPARE(length, lastLength);
        QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));
    }

    // The readings a clip's records chose are the ones its lists show once
    // pasted (whichever reading the copied list marks), wherever in a
    // paragraph of several sentences it goes; the paragraph's own choice
    // stays as it was.
    void pasteShowsTheReadingsItsRecordsChose_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("result");
        // Offset 3 is the end of "one", so no tail is left to join and "now" stays a word of its
        // own. The two lists must each show the second reading, one by the clip's record and one
        // by the target's earlier choice.
        QTest::newRow("before the paragraph's choice")
            << "tea ice_cream/icecream now" << QList<int>{0, 0, 0} << 3
            << "onetea,[icecream],now,two;[icecream],three;four,five";
        QTest::newRow("after it") << "tea ice_cream/icecream now" << QList<int>{0, 2, 0} << 4
                                  << "one,two;[icecream],three;fourtea,[icecream],now,five";
        QTest::newRow("beside it") << "tea ice_cream/icecream now" << QList<int>{0, 1, 1} << 5
                                   << "one,two;[icecream],threetea,[icecream],now;four,five";
        QTest::newRow("two sentences before it")
            << "tea ice_cream/icecream;now" << QList<int>{0, 0, 0} << 3
            << "onetea,[icecream];now,two;[icecream],three;four,five";
        // The clip ends in a list, which stays a list here because the place is the end of "three"
        // and there is no tail to join to it.
        QTest::newRow("two sentences, the choice in the second")
            << "tea;now ice_cream/icecream" << QList<int>{0, 1, 1} << 5
            << "one,two;[icecream],threetea;now,[icecream];four,five";
    }
    void pasteShowsTheReadingsItsRecordsChose()
    {
        QFETCH(QString, copied);
        QFETCH(QList<int>, at);
        QFETCH(int, offset);
        QFETCH(QString, result);
        // The copied list marks its first reading; its record chose the second.
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        // Counts lists and plain words alike, to reach the list's record by its number in the
        // layer.
        int flat = 0;
        const auto* cp = dynamic_cast<const WCmlCP*>(source.cml().body().elements().at(0));
        QVERIFY(cp);
        for (int s = 0; s < cp->sentences().size(); ++s)
            for (const WCmlContentElement* e : cp->sentences().at(s).elements()) {
                if (const auto* list = dynamic_cast<const WCmlAltList*>(e)) {
                    // Changes a copy of the record, so its segments stay as they are and just the
                    // choice is new.
                    WCmlElementFormattingInfo record = source.formattingLayer().at(flat);
                    // The record names its reading by the reading's hash, not by its position in
                    // the list.
                    record.setAlternativeHashes(list->alternatives().at(1).alternativeHash());
                    record.setOverridden(true);
                    QVERIFY(source.setFormatting(flat, record));
                    // The document itself is unchanged and still shows the first reading. Record
                    // and list thus disagree in the clip, and the result tells which of them the
                    // paste followed.
                    QCOMPARE(list->text(), QStringLiteral("ice cream"));
                }
                ++flat;
            }
        Clip clip;
        clipOfWhole(source, clip);
        QVERIFY(clip.copied);

        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("one two;ice_cream/icecream three;four five")));
        // {0, 1, 0} is the list at the start of the second sentence, and 1 its reading "icecream".
        // This goes through the store, so here the document shows the choice at once.
        QVERIFY(store.chooseAlternative(indexOf(store, {0, 1, 0}), 1));
        QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, nullptr, nullptr));
        QCOMPARE(wordsOf(store.cml()), result);
        QVERIFY(layerFits(store));
    }

    // The clipboard is not trusted: a clip whose formatting does not fit
    // its words pastes with one default record per element where they do
    // not match; one without readable words changes nothing.
    void damagedClips_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("pastes");
        // The bold parts of the two elements the paste brings or joins, "red" and "carcat". Rows
        // that do not paste leave it empty, as the test returns before using it.
        QTest::addColumn<QStringList>("bold");
        QTest::newRow("intact") << "none" << true << QStringList{"red", "-"};
        // With one record for two words it can't be told which is missing, so neither word gets a
        // format from the clip, not even the one whose record is there.
        QTest::newRow("a record too few") << "drop record" << true << QStringList{"-", "-"};
        QTest::newRow("a record too many") << "extra record" << true << QStringList{"-", "-"};
        // The count is right here, so the records are judged one by one: "red" fits and keeps its
        // bold, "car" does not and gets the default.
        QTest::newRow("a record of another text") << "other text" << true << QStringList{"red", "-"};
        // The emptied record is that of "red", the one bold word, so no bold is left.
        QTest::newRow("an empty record") << "empty record" << true << QStringList{"-", "-"};
        QTest::newRow("no formatting") << "no formatting" << true << QStringList{"-", "-"};
        QTest::newRow("no cml") << "no cml" << false << QStringList();
        // There is a cml element that can be read, with paragraphs in it, but no word to paste.
        QTest::newRow("cml without words") << "empty cml" << false << QStringList();
        QTest::newRow("truncated text") << "truncated" << false << QStringList();
    }
    void damagedClips()
    {
        QFETCH(QString, damage);
        QFETCH(bool, pastes);
        QFETCH(QStringList, bold);
        WDocumentCmlStore source;
        source.setCml(documentOf(QStringLiteral("red car")));
        QVERIFY(makeBold(source, 0, 0, 3));
        Clip clip = copy(source, {0, 0, 0}, 0, {0, 0, 1}, 3);
        QVERIFY(clip.copied);
        QDomElement formatting = clip.root.firstChildElement(QStringLiteral("formatting"));
        // Both are handles into the clip's tree, so the changes below are made in the clip itself.
        QDomElement second = formatting.firstChildElement().nextSiblingElement();
        if (damage == QLatin1String("drop record")) {
            formatting.removeChild(formatting.firstChildElement());
        } else if (damage == QLatin1String("extra record")) {
            // The copy of the second record makes three records for two words.
            formatting.appendChild(second.cloneNode());
        } else if (damage == QLatin1String("other text")) {
            // The second record says "bus" for the word "car".
            WCmlElementFormattingInfo bus;
            bus.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(
                WCmlElementFormattingInfo::TextFormattingSegmentData(), QStringLiteral("bus")));
            QDomElement e = clip.document.createElement(QStringLiteral("element"));
            QVERIFY(bus.toXml(e));
            formatting.replaceChild(e, second);
        } else if (damage == QLatin1String("empty record")) {
            formatting.replaceChild(clip.document.createElement(QStringLiteral("element")),
                                    formatting.firstChildElement());
        } else if (damage == QLatin1String("no formatting")) {
            clip.root.removeChild(formatting);
        } else if (damage == QLatin1String("no cml")) {
            clip.root.removeChild(clip.root.firstChildElement(QStringLiteral("cml")));
        } else if (damage == QLatin1String("empty cml")) {
            QDomElement fresh = clip.document.createElement(QStringLiteral("cml"));
            // The single bar gives two paragraphs, each with one sentence and no words.
            QVERIFY(documentOf(QStringLiteral("|")).toXml(fresh));
            // replaceChild takes the new node first and the old one second.
            clip.root.replaceChild(fresh, clip.root.firstChildElement(QStringLiteral("cml")));
        } else if (damage == QLatin1String("truncated")) {
            const QString xml = clip.document.toString();
            QDomDocument cut;
            // As the paste command reads it: text that does not parse
            // gives no clip.
            clip.root = cut.setContent(xml.left(xml.size() / 2)) ? cut.documentElement() : QDomElement();
        }

        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("big cat")));
        // Goes in at the start of "cat", so "red" stands alone and "car" joins "cat". The result
        // must be refusal just for the rows that have no usable words.
        QCOMPARE(store.insertClipboardXml(clip.root, QList<int>{0, 0, 1}, 0, true, nullptr, nullptr), pastes);
        // Holds for refused clips as well: the layer has to fit the document whether or not
        // anything was pasted.
        QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));
        if (!pastes) {
            QCOMPARE(wordsOf(store.cml()), QStringLiteral("big,cat"));
            return;
        }
        QCOMPARE(wordsOf(store.cml()), QStringLiteral("big,red,carcat"));
        // The first record belongs to "big", which was there before the paste, and is left out.
        QCOMPARE(boldParts(layerOf(store)).mid(1), bold);
    }

    // The same operations through parser indexes, as picwords name their
    // words: an index of another document is refused, and the last pasted
    // element comes back as an index of this one.
    void parserIndexes()
    {
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("house and garden")));
        // Holds the same words, so its indexes have paths that would also fit the first store. A
        // refusal can then come just from the index belonging to another parser.
        WDocumentCmlStore other;
        other.setCml(documentOf(QStringLiteral("house and garden")));

        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("pk_clipboard_data"));
        document.appendChild(root);
        QString text;
        QVERIFY(!store.copyRangeToXml(indexOf(other, {0, 0, 0}), 2, indexOf(store, {0, 0, 2}), 3, root, text));
        // The index of a sentence, not of a word, is refused in the same way as the short path
        // above.
        QVERIFY(!store.copyRangeToXml(indexOf(store, {0, 0}), 0, indexOf(store, {0, 0, 2}), 3, root, text));
        // The refused copies must have written nothing; the same root is used for the good one
        // that follows.
        QVERIFY(!root.hasChildNodes());
        QVERIFY(store.copyRangeToXml(indexOf(store, {0, 0, 0}), 2, indexOf(store, {0, 0, 2}), 3, root, text));
        QCOMPARE(text, QStringLiteral("use and gar"));

        WCmlParserIndex last;
        int length = -1;
        // The clip is good by now, so the foreign index alone is the reason for the refusal, and
        // the document must read as before.
        QVERIFY(!store.insertClipboardXml(root, indexOf(other, {0, 0, 1}), 1, true, &last, &length));
        QCOMPARE(wordsOf(store.cml()), QStringLiteral("house,and,garden"));
        // "and" is cut into "a" and "nd", giving "ause", "and" and "garnd". The last pasted
        // element is then the fourth in the sentence, {0, 0, 3}, with the pasted text ending after
        // "gar".
        QVERIFY(store.insertClipboardXml(root, indexOf(store, {0, 0, 1}), 1, true, &last, &length));
        QCOMPARE(wordsOf(store.cml()), QStringLiteral("house,ause,and,garnd,garden"));
        // The index handed back has to belong to the store pasted into, or it could not be used
        // with it.
        QCOMPARE(last.parser(), static_cast<const WCmlParser*>(&store));
        QCOMPARE(last.numericalIndex(), (QList<int>{0, 0, 3}));
        const auto* word = dynamic_cast<const WCmlCMap*>(store.element(last));
        QVERIFY(word);
        QCOMPARE(word->text(), QStringLiteral("garnd"));
        QCOMPARE(length, 3);
    }

    // A highlighted range of a text region: its ends are the picwords at
    // the positions, and an end at the very start of a word closes the
    // range after the word before it.
    void copyARangeOfATextRegion_data()
    {
        QTest::addColumn<QString>("document");
        // Paragraph and position of one end, then of the other. Positions count the paragraph's
        // characters with the blanks: in "house and garden" the word "and" starts at 6 and
        // "garden" at 10, so 13 is after "gar".
        QTest::addColumn<QList<int>>("ends");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside words") << "house and garden" << QList<int>{0, 2, 0, 13} << "use and gar";
        QTest::newRow("backwards") << "house and garden" << QList<int>{0, 13, 0, 2} << "use and gar";
        QTest::newRow("to the start of a word") << "house and garden" << QList<int>{0, 2, 0, 10} << "use and";
        // The end moves back over the paragraph break too, so the text has no line break after
        // "two".
        QTest::newRow("to the start of a paragraph") << "one two|three" << QList<int>{0, 0, 1, 0} << "one two";
        QTest::newRow("across paragraphs") << "one two|three" << QList<int>{0, 4, 1, 3} << "two\r\nthr";
        // An empty text stands for a range the store is expected to refuse.
        QTest::newRow("empty") << "house and garden" << QList<int>{0, 4, 0, 4} << "";
    }
    void copyARangeOfATextRegion()
    {
        QFETCH(QString, document);
        QFETCH(QList<int>, ends);
        QFETCH(QString, text);
        WSubdocument region(nullptr, nullptr, true);
        region.setGeometry(0, 0, 3000, 600);
        QVERIFY(region.cmlStore());
        region.cmlStore()->setCml(documentOf(document));
        // The picwords are made from the store's document here, so this comes after setCml and
        // before any position or picword is used.
        region.syncWithStore();
        // Picwords that know their words, and picwords found by place.
        for (const bool linked : {false, true}) {
            // The region is the same in both turns and links stay once set, so the turn without
            // them has to run first. The place of a picword in its paragraph serves as its element
            // number, which is right for these documents with one sentence per paragraph and no
            // lists.
            if (linked)
                for (int p = 0; p < region.listParagraphs().size(); ++p)
                    for (int k = 0; k < region.listParagraphs().at(p)->listPicwords().size(); ++k)
                        region.listParagraphs().at(p)->listPicwords().at(k)->setCmapIndex(
                            indexOf(*region.cmlStore(), {p, 0, k}));
            const WDocumentRange range(WCursorPosition(&region, ends.at(0), ends.at(1)),
                                       WCursorPosition(&region, ends.at(2), ends.at(3)));
            QDomDocument clip;
            QDomElement root = clip.createElement(QStringLiteral("pk_clipboard_data"));
            clip.appendChild(root);
            QString plain;
            // A refused range must leave the plain text empty as well, which the next comparison
            // checks.
            QCOMPARE(region.cmlStore()->copyRangeToXml(range, root, plain), !text.isEmpty());
            QCOMPARE(plain, text);
        }
    }

    // A clip of one paragraph goes into its paragraph where it is: the
    // parser's table holds every node at its place, the indexes of the
    // paragraph's other words (and of the next paragraph's) follow them to
    // their places, the target word's alone reads removed, and the
    // paragraph starts the store gives are those of the document.
    // Document "one two three;four five|six ice_cream/icecream seven|eight".
    void aPasteInAParagraphKeepsEveryNodeFound_data()
    {
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("result");
        // The words whose indexes read removed: the target's, and with it a
        // list's other readings.
        QTest::addColumn<int>("removed");
        const QString rest = QStringLiteral("|six,[ice cream],seven|eight");
        QTest::newRow("a word into a word")
            << "x" << QList<int>{0, 0, 1} << 1 << "one,txwo,three;four,five" + rest << 1;
        QTest::newRow("at the paragraph's start")
            << "x y" << QList<int>{0, 0, 0} << 0 << "x,yone,two,three;four,five" + rest << 1;
        QTest::newRow("at the paragraph's end")
            << "x y" << QList<int>{0, 1, 1} << 4 << "one,two,three;four,fivex,y" + rest << 1;
        // Two breaks in the clip make three sentences out of one. "three", whose index was at {0,
        // 0, 2}, has to be found at {0, 2, 1} afterwards.
        QTest::newRow("sentences split the first sentence")
            << "a b;c;d" << QList<int>{0, 0, 1} << 1 << "one,ta,b;c;dwo,three;four,five" + rest << 1;
        QTest::newRow("sentences at the end of the last sentence")
            << "a;b" << QList<int>{0, 1, 1} << 4 << "one,two,three;four,fivea;b" + rest << 1;
        // Two words go: "cream", the target, and "icecream", the reading not pasted into. "ice"
        // lives on as a plain word, and its index follows it out of the list.
        QTest::newRow("sentences into a word of a reading")
            << "x;y" << QList<int>{1, 0, 1, 0, 1} << 2
            << "one,two,three;four,five|six,ice,crx;yeam,seven|eight" << 2;
    }
    void aPasteInAParagraphKeepsEveryNodeFound()
    {
        QFETCH(QString, copied);
        QFETCH(QList<int>, at);
        QFETCH(int, offset);
        QFETCH(QString, result);
        QFETCH(int, removed);
        WDocumentCmlStore source;
        source.setCml(documentOf(copied));
        Clip clip;
        clipOfWhole(source, clip);
        QVERIFY(clip.copied);
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("one two three;four five|six ice_cream/icecream seven|eight")));
        // The table has to be right before the paste, or the check after it would prove nothing.
        QVERIFY(tableMismatch(store).isEmpty());
        // An index of every word, as the picwords showing them hold.
        QList<QPair<const WCmlNode*, QList<int>>> nodes;
        QList<int> path;
        nodesWithPaths(&store.cml(), path, nodes);
        // Each index is an object of its own on the heap, so it stays at its address while the
        // vector grows, like an index held by a picword.
        std::vector<std::unique_ptr<WCmlParserIndex>> indexes;
        QList<QUuid> ids;
        for (const auto& [node, where] : std::as_const(nodes))
            if (dynamic_cast<const WCmlCMap*>(node)) {
                indexes.push_back(std::make_unique<WCmlParserIndex>(indexOf(store, where)));
                // The identifiers are taken now because the paste may remove nodes; the pointers
                // in the list above are not followed afterwards.
                ids.append(node->nodeUuid());
            }
        QVERIFY(store.insertClipboardXml(clip.root, at, offset, true, nullptr, nullptr));
        QCOMPARE(wordsOf(store.cml()), result);
        QVERIFY2(recordMismatch(store).isEmpty(), qPrintable(recordMismatch(store)));
        const QString table = tableMismatch(store);
        QVERIFY2(table.isEmpty(), qPrintable(table));
        // Counts the elements of the paragraphs gone by, which is the layer number where the next
        // one starts. When "a b;c;d" is pasted into "two", the first paragraph has 8 elements and
        // the starts are 0, 8 and 11.
        int start = 0;
        const WCmlBodyElementList& body = store.cml().body().elements();
        // Runs one past the last paragraph, since the store also answers for the end of the
        // document with the total number of elements, 12 in the same example.
        for (int p = 0; p <= body.size(); ++p) {
            QCOMPARE(store.paragraphFlatStart(p), start);
            if (const auto* cp = p < body.size() ? dynamic_cast<const WCmlCP*>(body.at(p)) : nullptr)
                for (int s = 0; s < cp->sentences().size(); ++s)
                    start += cp->sentences().at(s).elements().size();
        }
        int gone = 0;
        for (size_t i = 0; i < indexes.size(); ++i) {
            // Asked by identifier, the table tells whether the word's node still exists; the index
            // made before the paste has to agree with it in either case.
            const WCmlParser::NodeInfo info = store.nodeInfoFor(ids.at(int(i)));
            if (!info.node) {
                ++gone;
                QVERIFY(!indexes.at(i)->isValid());
                continue;
            }
            // The index must give the new path and also lead to the same node, as a path alone
            // could be right by chance after a neighbour was replaced.
            QCOMPARE(indexes.at(i)->numericalIndex(), info.path);
            QCOMPARE(store.element(*indexes.at(i)), static_cast<const WCmlNode*>(info.node));
        }
        QCOMPARE(gone, removed);
    }

    void aBadClipChangesNothing_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QList<int>>("at");
        QTest::newRow("no cml") << "<pk_clipboard_data/>" << QList<int>{0, 0, 0};
        QTest::newRow("no words") << "<pk_clipboard_data><cml><body/></cml></pk_clipboard_data>"
                                  << QList<int>{0, 0, 0};
        // The empty text stands for a good clip, made in the test, so that the place alone is
        // wrong: "cat dog" has no sixth element.
        QTest::newRow("no such word") << "" << QList<int>{0, 0, 5};
    }
    void aBadClipChangesNothing()
    {
        QFETCH(QString, xml);
        QFETCH(QList<int>, at);
        QDomDocument document;
        QDomElement root;
        if (xml.isEmpty()) {
            WDocumentCmlStore source;
            source.setCml(documentOf(QStringLiteral("big")));
            Clip clip = copy(source, {0, 0, 0}, 0, {0, 0, 0}, 3);
            // Shares the tree with the clip, which ends with this block, so the document and root
            // are there for the paste below.
            document = clip.document;
            root = clip.root;
        } else {
            QVERIFY(document.setContent(xml));
            root = document.documentElement();
        }
        WDocumentCmlStore store;
        store.setCml(documentOf(QStringLiteral("cat dog")));
        QVERIFY(!store.insertClipboardXml(root, at, 1, true, nullptr, nullptr));
        // A refusal must leave both the words and the number of records as they were, so nothing
        // may be changed before the clip and the place are known to be good.
        QCOMPARE(wordsOf(store.cml()), QStringLiteral("cat,dog"));
        QVERIFY(layerFits(store));
    }
};

// The class has Q_OBJECT in a source file, so its moc file is included here at the end, where the
// class is fully declared.
PARLANCE_TEST(tst_RangeClipboard)
#include "tst_RangeClipboard.moc"
