/*
 * Feeds a WPicword one word (a WCmlCMap) and one formatting record through updateFromFormatting,
 * then reads back its runs, symbols, switches, spelling mark and part of speech. Words and records
 * are mostly built by hand with plainWord, record and data, and symbols come from a small
 * WTableSymbols. The tests on real words go through englishWord instead, and are skipped when the
 * English symboliser could not be opened. The creation settings and the speller are global state,
 * so init and cleanup save, set and reset them around each test.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlBody.h"
#include "WCmlCS.h"
#include "WCreateDetails.h"
#include "WGraphic.h"
#include "WPicword.h"
#include "WSpeller.h"
#include "WSpellingError.h"
#include "WSymbol.h"
#include "WText.h"
#include "WUnstableDocumentException.h"

#include <QTest>
#include <memory>

namespace {
using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
using SegmentData = WCmlElementFormattingInfo::TextFormattingSegmentData;

// The default qualifier code 1 stands for a record whose switches nobody touched, so tests that
// are not about qualifiers leave the word's own settings alone. Fields not set here keep the
// defaults of SegmentData; tests change them on the returned copy.
SegmentData data(int qualifierCode = 1, const QString& face = QStringLiteral("arial"), int size = 1000)
{
    SegmentData d;
    d.faceName = face;
    d.pointSize = size;
    d.weight = 50;
    d.qualifierFlags = qualifierCode;
    return d;
}

WCmlElementFormattingInfo record(const QList<Segment>& segments)
{
    WCmlElementFormattingInfo f;
    f.setSegments(segments);
    return f;
}

// Gives one concept per code, in the order of the codes and all with the same part of speech.
// Without codes the word has no concepts, which the spelling tests need, since a word with
// concepts is not marked as misspelt.
WCmlCMap plainWord(const QString& text, const QStringList& codes = {}, const QString& pos = QString())
{
    WCmlCMap map;
    map.setText(text);
    WCmlChildObjectList<WCmlCC> concepts;
    for (const QString& c : codes) {
        WCmlCC cc;
        cc.setConceptCode(c);
        cc.setPos(pos);
        concepts.append(cc);
    }
    map.setConcepts(concepts);
    return map;
}

// Declared ahead because wordsOf calls it, while its body needs the alternative list headers that
// are included further down.
void collect(const WCmlContentElementList& elements, QList<WCmlCMap>& out);

// Every word of a symbolised text, in order (the first reading of an
// alternative list).
QList<WCmlCMap> wordsOf(const WCml& cml)
{
    QList<WCmlCMap> out;
    // Body elements that are not a WCmlCP fail the cast and are passed over. The words come out by
    // paragraph, then sentence, then element, and englishWord relies on this order when it takes
    // the first match.
    for (int p = 0; p < cml.body().elements().size(); ++p)
        if (auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p)))
            for (int s = 0; s < cp->sentences().size(); ++s)
                collect(cp->sentences().at(s).elements(), out);
    return out;
}

// Joins the runs with a bar so that one string comparison checks both their text and where they
// break: runs "sun" and "ny " give "sun|ny ".
QString segmentRunTexts(const WPicword& p)
{
    QStringList out;
    for (const QPointer<WText>& t : p.listTexts())
        out << t->text();
    return out.join('|');
}

// A speller that knows a fixed set of words.
class WListSpeller : public WSpeller
{
public:
    // Matched exactly, including case. Left empty, it makes every word unknown, which
    // phraseKeepsItsSpellingState uses.
    QStringList known;
    bool loadDictionaries() override { return true; }
    void unloadDictionaries() override {}
    bool isLoaded() const override { return true; }
    bool checkWord(const QString& word) override { return known.contains(word); }
    void suggestions(const QString&, QStringList&) override {}
    bool addWord(const QString&) override { return false; }
    void customWords(QStringList&) override {}
    bool removeWord(const QString&) override { return false; }
    QString language() const override { return QStringLiteral("English_UK"); }

protected:
    void changeLanguage(const QString&) override {}
};

// The qualifier parts a symbol shows, by part index.
QList<int> visibleParts(const WSymbol& s)
{
    QList<int> out;
    // Counts on the part indices being consecutive from FullLeft to Top. A part without a graphic
    // is skipped just like one that is there but hidden, so the result tells only what can be
    // seen.
    for (int i = WSymbol::FullLeft; i <= WSymbol::Top; ++i)
        if (WGraphic* g = s.getGraphic(i); g && g->visible())
            out << i;
    return out;
}
} // namespace

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
namespace {
// Adds the words in order and calls itself for the first alternative of a list, so a word with
// several readings is added once and nested lists are followed too. Elements of other kinds, and
// lists without alternatives, add nothing. The words are copied, so the result does not point into
// the document.
void collect(const WCmlContentElementList& elements, QList<WCmlCMap>& out)
{
    for (int e = 0; e < elements.size(); ++e) {
        const WCmlContentElement* el = elements.at(e);
        if (auto* map = dynamic_cast<const WCmlCMap*>(el))
            out << *map;
        else if (auto* list = dynamic_cast<const WCmlAltList*>(el); list && !list->alternatives().isEmpty())
            collect(list->alternatives().at(0).elements(), out);
    }
}
} // namespace

// A picword follows its word's formatting record and concepts: runs from
// the segments, the settings of the segment that ends the word, symbols
// fetched for the concepts (kept when unchanged) with their qualifier
// pictures, colours and skin tone, spelling marks and the part of speech.
class tst_PicwordSymbols : public QObject
{
    Q_OBJECT
    WCreateDetails m_saved;
    // Made anew by init and dropped by cleanup, after the picwords local to the test function are
    // gone.
    std::unique_ptr<WDrawingScope> m_scope;
    // Opened once for all tests, and null if that failed; m_why is then the skip message. Tests
    // must check it before calling englishWord, which uses it unchecked.
    std::unique_ptr<WEnglishSymboliser> m_english;
    QString m_why;

    // The picword of one word of a real English sentence, set with a
    // single segment holding the word and the qualifier code.
    std::unique_ptr<WPicword> englishWord(const QString& sentence, const QString& text, int qualifierCode)
    {
        WCml cml;
        QString error;
        // A sentence that cannot be symbolised gives null, as does a word that is not found below,
        // so callers verify the result before using it.
        if (!m_english->toCml(sentence, cml, &error))
            return nullptr;
        for (const WCmlCMap& map : wordsOf(cml)) {
            // The comparison is exact, so the case must be that of the sentence, and the first
            // matching word wins.
            if (map.text() != text)
                continue;
            auto p = std::make_unique<WPicword>();
            p->setupEmpty(false, true);
            // Every switch gets a value before the record is applied, because a qualifier code
            // leaves a setting of -1 untouched. Without this the show and hide codes would have
            // nothing to change.
            for (auto setter : {&WPicword::setSeePlurals, &WPicword::setSeeTense, &WPicword::setSeeErEst,
                                &WPicword::setSeePronouns, &WPicword::setSeeDims, &WPicword::setSeeDemos})
                (p.get()->*setter)(true);
            // The segment ends with a space because the word is passed as not the last of its
            // paragraph, and such a word owns its separating space.
            p->updateFromFormatting(map, record({Segment(data(qualifierCode), text + ' ')}), false, m_english.get());
            return p;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { m_english = WEnglishSymboliser::open(&m_why); }
    void init()
    {
        // The settings are saved whole before the heights are changed, so that cleanup can put
        // back every field and later tests see what was there before.
        m_saved = WCreateDetails::current();
        // segmentSettings expects this same 500 back as the potential height after the symbols are
        // hidden.
        WCreateDetails::current().symbolHeight = 500;
        WCreateDetails::current().potentialSymbolHeight = 500;
        m_scope = std::make_unique<WDrawingScope>();
    }
    void cleanup()
    {
        // The speller is set for all picwords and points to an object local to the test function.
        // It is cleared here, where cleanup runs even after a failed check, so the next test does
        // not use a destroyed speller.
        WPicword::setSpeller(nullptr);
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    // Real words whose symbols carry a qualifier picture: the code that
    // shows that qualifier shows it, the code that hides it hides it.
    void qualifierPictures_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("showCode");
        QTest::addColumn<int>("hideCode");
        // Bits: 1/2 comparative, 4/8 plural, 16/32 tense; 4096 says a
        // switch was given (a record's untouched default is 1).
        QTest::newRow("plural noun") << "The dogs ran to the park." << "dogs" << (4 | 8) << 4;
        // Both bits of a pair show the qualifier and the lower bit alone hides it: 16 + 32 = 48
        // turns tense on, 16 turns it off.
        QTest::newRow("past verb") << "Yesterday we walked home." << "walked" << (16 | 32) << 16;
        // Hiding the comparative gives plain 1, the same as an untouched record, which would leave
        // the switch on. Adding 4096 makes it count as given; the 4 and 16 of the other rows
        // already differ from 1.
        QTest::newRow("comparative") << "My house is bigger than yours." << "bigger" << (1 | 2) << (1 | 4096);
    }
    void qualifierPictures()
    {
        if (!m_english)
            QSKIP(qPrintable(m_why));
        QFETCH(QString, sentence);
        QFETCH(QString, word);
        QFETCH(int, showCode);
        QFETCH(int, hideCode);
        // Shown and hidden are separate picwords from separate symbolisations, so between them
        // only sizes, places and visible parts can be compared, not symbol pointers.
        auto shown = englishWord(sentence, word, showCode);
        QVERIFY2(shown, qPrintable(word + " is not a word of the sentence"));
        QVERIFY(!shown->listSymbols().isEmpty());
        const QList<int> withQualifier = visibleParts(*shown->listSymbols().first());
        QVERIFY2(!withQualifier.isEmpty(), qPrintable(word + " shows no qualifier picture"));
        auto hidden = englishWord(sentence, word, hideCode);
        QVERIFY(hidden);
        // Exactly one part may go. Other parts the symbol shows belong to qualifiers that the hide
        // code does not turn off.
        QCOMPARE(visibleParts(*hidden->listSymbols().first()).size(), withQualifier.size() - 1);
        // Toggling back shows it again, on the same symbol.
        WSymbol* same = hidden->listSymbols().first();
        // Comes to 63, both bits for comparative, plural and tense, so the same code switches back
        // whichever qualifier the row had hidden.
        const int all = 4 | 8 | 16 | 32 | 1 | 2;
        hidden->applyQualifierCode(all);
        QCOMPARE(hidden->listSymbols().first(), same);
        QCOMPARE(visibleParts(*same), withQualifier);
        // The runs and symbols are placed again for the wider symbol.
        QCOMPARE(hidden->contentsSize(), shown->contentsSize());
        QCOMPARE(hidden->getText(0)->geometry(), shown->getText(0)->geometry());
        QCOMPARE(same->geometry(), shown->listSymbols().first()->geometry());
    }

    // The same concepts again keep the symbol drawables; other concepts
    // replace them.
    void unchangedSymbolsAreKept()
    {
        WTableSymbols table;
        table.add("c1", "w100x500 one");
        table.add("c2", "w50x500 two");
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromFormatting(plainWord("cat", {"c1"}), record({Segment(data(), "cat ")}), false, &table);
        QCOMPARE(p.listSymbols().size(), 1);
        WSymbol* first = p.listSymbols().first();
        p.updateFromFormatting(plainWord("cat", {"c1"}), record({Segment(data(), "cat ")}), false, &table);
        QCOMPARE(p.listSymbols().first(), first);
        // A second concept changes what has to be fetched, so this time the symbols are replaced
        // instead of kept.
        p.updateFromFormatting(plainWord("cat", {"c1", "c2"}), record({Segment(data(), "cat ")}), false, &table);
        QCOMPARE(p.listSymbols().size(), 2);
        QCOMPARE(p.cmlSymbols().size(), 2);
        // The closing picword of a paragraph never shows symbols.
        p.updateFromFormatting(plainWord("cat", {"c1"}), record({Segment(data(), "cat")}), true, &table);
        QVERIFY(p.listSymbols().isEmpty());
        QCOMPARE(p.getAllText(), QString("cat"));
    }

    // Runs follow the segments the word's text falls in; a word ends with
    // its separating space unless it ends the paragraph; a picword showing
    // part of a word takes only that part.
    void runsFromSegments_data()
    {
        QTest::addColumn<QString>("wordText");
        QTest::addColumn<QStringList>("segments");
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("partialStart");
        QTest::addColumn<int>("partialEnd");
        QTest::addColumn<QString>("runs");
        // A start and end of -1 mean the whole word. "sunny" lies across two segments, so it gets
        // two runs, and the second one carries the separating space.
        QTest::newRow("two fonts") << "sunny" << QStringList{"sun", "ny "} << false << -1 << -1 << "sun|ny ";
        QTest::newRow("two fonts, last") << "sunny" << QStringList{"sun", "ny"} << true << -1 << -1 << "sun|ny";
        QTest::newRow("one font") << "sunny" << QStringList{"sunny "} << false << -1 << -1 << "sunny ";
        // The quotation mark has a segment of its own in front of the word. The word is found in
        // the next segment, and the mark makes no run.
        QTest::newRow("after punctuation segment") << "rain" << QStringList{"\"", "rain "} << false << -1 << -1
                                                   << "rain ";
        // The end is exclusive: 0 to 3 covers the characters 0, 1 and 2, "sun". This part is
        // flagged as last and gets no space.
        QTest::newRow("first part") << "sunny" << QStringList{"sun", "ny "} << true << 0 << 3 << "sun";
        // Starts at character 3, and the end of -1 means up to the end of the word, so the space
        // after it is included.
        QTest::newRow("second part") << "sunny" << QStringList{"sun", "ny "} << false << 3 << -1 << "ny ";
    }
    void runsFromSegments()
    {
        QFETCH(QString, wordText);
        QFETCH(QStringList, segments);
        QFETCH(bool, last);
        QFETCH(int, partialStart);
        QFETCH(int, partialEnd);
        QFETCH(QString, runs);
        QList<Segment> list;
        // The font alternates with the segment's index, so neighbouring segments really differ in
        // format.
        for (int i = 0; i < segments.size(); ++i)
            list << Segment(data(1, i % 2 ? QStringLiteral("courier") : QStringLiteral("arial")), segments.at(i));
        WPicword p;
        p.setupEmpty(false, true);
        // The range has to be set before the update, which makes the runs from it.
        p.setPartialCmap(nullptr, partialStart, partialEnd);
        p.updateFromFormatting(plainWord(wordText), record(list), last, nullptr);
        QCOMPARE(segmentRunTexts(p), runs);
        QCOMPARE(p.getAllText(), QString(runs).remove('|'));
    }

    // A word that is not in its formatting record is a broken document.
    void wordMissingFromItsRecordIsReported()
    {
        WPicword p;
        p.setupEmpty(false, true);
        // The flag is needed because the catch block alone would let the test pass when nothing is
        // thrown.
        bool thrown = false;
        try {
            p.updateFromFormatting(plainWord("moon"), record({Segment(data(), "sun ")}), false, nullptr);
        } catch (const WUnstableDocumentException& e) {
            thrown = true;
            // The exception type covers more than one kind of broken document, so the reason is
            // checked as well.
            QCOMPARE(e.reason(), int(WUnstableDocumentException::FormattingMismatch));
        }
        QVERIFY(thrown);
    }

    // The settings of the segment that ends the word reach the picword.
    void segmentSettings()
    {
        WTableSymbols table;
        table.add("c1", "w100x500 one");
        // This segment keeps the defaults, so the values expected below can only come from the
        // second one, which holds "ny " and so ends the word.
        SegmentData first = data();
        SegmentData second = data();
        second.skinTone = 3;
        second.lineColor = QColor(0, 0, 200);
        second.showInColor = 0;
        second.tab = 1;
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromFormatting(plainWord("sunny", {"c1"}), record({Segment(first, "sun"), Segment(second, "ny ")}),
                               false, &table);
        QCOMPARE(p.skinTone(), 3);
        QCOMPARE(p.lineColor(), QColor(0, 0, 200));
        QVERIFY(!p.showColour());
        QVERIFY(p.tab());
        QVERIFY(!p.listSymbols().isEmpty());
        // The values must also reach what is drawn, so the symbol and its main graphic are checked
        // and not only the picword.
        WGraphic* main = p.listSymbols().first()->mainGraphic();
        QCOMPARE(main->skinTone(), 3);
        QCOMPARE(main->lineColor(), QColor(0, 0, 200));
        QVERIFY(!p.listSymbols().first()->showColor());
        // Hiding the symbols by the record keeps their potential height.
        SegmentData hide = data();
        // Hidden this way, the symbol stays in the list and is merely invisible, which is why the
        // first symbol can still be asked for below.
        hide.symbolise = 0;
        p.updateFromFormatting(plainWord("sunny", {"c1"}), record({Segment(hide, "sunny ")}), false, &table);
        QVERIFY(!p.showSymbols());
        QVERIFY(!p.listSymbols().first()->visible());
        QCOMPARE(p.potentialSymbolHeight(), 500);
    }

    // A record whose qualifier switches nobody touched leaves the word's own
    // switches as they are (its region's display settings, or what the user
    // set on the word); a switch the record gives is applied.
    void untouchedRecordKeepsTheWordsSwitches_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("after");
        // Code 1 has only the lower comparative bit, which would mean off, but without 4096 it
        // counts as untouched and the switch stays 1.
        QTest::newRow("shown, untouched record") << true << 1 << 1;
        QTest::newRow("hidden, untouched record") << false << 1 << 0;
        // 1 + 4096 has the same lower bit as the rows above, but now it counts as given, so the
        // switch goes from 1 to 0.
        QTest::newRow("shown, given off") << true << (1 | 4096) << 0;
        // 3 + 4096 has both comparative bits, so the switch goes from 0 to 1.
        QTest::newRow("hidden, given on") << false << (3 | 4096) << 1;
    }
    void untouchedRecordKeepsTheWordsSwitches()
    {
        QFETCH(bool, before);
        QFETCH(int, code);
        QFETCH(int, after);
        WTableSymbols table;
        table.add("c1", "w100x500 one");
        WPicword p;
        p.setupEmpty(false, true);
        p.setSeeErEst(before);
        // None of the codes has a plural bit, so this switch must still be 1 after every row, even
        // when the comparative one is changed.
        p.setSeePlurals(true);
        p.updateFromFormatting(plainWord("bigger", {"c1"}), record({Segment(data(code), "bigger ")}), false, &table);
        QCOMPARE(p.seeErEst(), after);
        QCOMPARE(p.seePlurals(), 1);
        QVERIFY(!p.listSymbols().isEmpty());
        // The switch has to be passed on to the symbol too, whether the record changed it or not.
        QCOMPARE(p.listSymbols().first()->showErEst(), after == 1);
        // Looked up again (a word broken over lines follows its word so):
        // the same.
        p.updateFromFormatting(plainWord("bigger", {"c1"}), record({Segment(data(code), "bigger ")}), false, &table);
        QCOMPARE(p.seeErEst(), after);
    }

    // Qualifier codes: two bits per qualifier; a setting the word does not
    // have (-1) stays untouched.
    void qualifierCodes()
    {
        WPicword p;
        p.setupEmpty(false, true);
        p.setSeeErEst(false);
        p.setSeePlurals(true);
        // 7 is 1 + 2 + 4: both comparative bits turn it on, and 4 without 8 turns the plural off.
        // There are no tense bits.
        p.applyQualifierCode(7);
        QCOMPARE(p.seeErEst(), 1);
        QCOMPARE(p.seePlurals(), 0);
        QCOMPARE(p.seeTense(), -1);
        // Toggling does not give a word a setting it lacks: -1 stays -1 until setSeeTense sets
        // one.
        p.toggleTense(true);
        QCOMPARE(p.seeTense(), -1);
        // What a picword writes is read back the same.
        p.setSeeTense(true);
        // 1365 is 1 + 4 + 16 + 64 + 256 + 1024, the lower bit of six pairs, and doubling 1 + 16
        // adds the upper bits 2 and 32. The sum 1399 therefore has comparative and tense on and
        // the plural off, while the demonstrative setting, never given, stays -1.
        p.applyQualifierCode(2 * (1 + 0 * 4 + 16) + 1365);
        QCOMPARE(p.seeErEst(), 1);
        QCOMPARE(p.seePlurals(), 0);
        QCOMPARE(p.seeTense(), 1);
        QCOMPARE(p.seeDemos(), -1);
    }

    // The value 2 follows the current state instead of choosing one: showColour is true after it
    // at first, but false after it once toggleShowInColor(false) has run. The values 0 and 1 do
    // choose, as the hasSymbols checks at the end show.
    void showSymbolAndColourValues()
    {
        WTableSymbols table;
        table.add("c1", "w100x500 one");
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromFormatting(plainWord("cat", {"c1"}), record({Segment(data(), "cat ")}), false, &table);
        p.changeShowSymbol(2);
        QVERIFY(p.showSymbols());
        p.changeShowColour(2);
        QVERIFY(p.showColour());
        p.toggleShowInColor(false);
        QVERIFY(!p.listSymbols().first()->showColor());
        // A value other than 0 and 1 re-applies the plain mode.
        p.changeShowColour(2);
        QVERIFY(!p.showColour());
        QVERIFY(!p.listSymbols().first()->showColor());
        p.changeShowSymbol(0);
        QVERIFY(!p.hasSymbols());
        p.changeShowSymbol(1);
        QVERIFY(p.hasSymbols());
    }

    // The text is the whole segment. The test trims it to get the word, and takes a missing final
    // space to mean that the word ends the paragraph.
    void spelling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<bool>("misspelt");
        QTest::addColumn<QString>("recordedWord");
        QTest::addColumn<QString>("recordedPunctuation");
        QTest::newRow("known word") << "house " << QStringList{} << false << "" << "";
        QTest::newRow("unknown word") << "hosue " << QStringList{} << true << "hosue" << "";
        // The word and its punctuation are recorded apart: "hosue! " gives "hosue" and "!".
        QTest::newRow("unknown with punctuation") << "hosue! " << QStringList{} << true << "hosue" << "!";
        // The speller does not know this word either, but having a concept keeps it from being
        // marked.
        QTest::newRow("word with concepts") << "hosue " << QStringList{"c1"} << false << "" << "";
        // Without the final space the word is passed as the last one, and an unknown word is not
        // marked yet.
        QTest::newRow("word still being typed") << "hosue" << QStringList{} << false << "" << "";
    }
    void spelling()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        QFETCH(bool, misspelt);
        QFETCH(QString, recordedWord);
        QFETCH(QString, recordedPunctuation);
        WListSpeller speller;
        speller.known = {"house"};
        // Must come before the update, which is where the word is checked and marked.
        WPicword::setSpeller(&speller);
        WPicword p;
        p.setupEmpty(false, true);
        const bool last = !text.endsWith(' ');
        p.updateFromFormatting(plainWord(text.trimmed(), codes), record({Segment(data(), text)}), last, nullptr);
        QCOMPARE(p.spellError(), misspelt);
        QCOMPARE(p.getSpellingErrorData() != nullptr, misspelt);
        // There is error data only for a misspelt word, so the recorded parts can be read only
        // here; the other rows leave them empty.
        if (misspelt) {
            QCOMPARE(p.getSpellingErrorData()->misspeltWord(), recordedWord);
            QCOMPARE(p.getSpellingErrorData()->punctuation(), recordedPunctuation);
            QVERIFY(p.getText(0)->spellError());
        }
    }

    // A phrase keeps whatever spelling state it had.
    void phraseKeepsItsSpellingState()
    {
        // With no known words the single word below is sure to be marked, which gives the phrase a
        // state to keep.
        WListSpeller speller;
        WPicword::setSpeller(&speller);
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromFormatting(plainWord("hosue"), record({Segment(data(), "hosue ")}), false, nullptr);
        QVERIFY(p.spellError());
        p.updateFromFormatting(plainWord("ice cream"), record({Segment(data(), "ice cream ")}), false, nullptr);
        QVERIFY(p.spellError());
    }

    // The same kind of word has different tags in different languages, such as NOUN in English and
    // N in Swedish. An empty result means that the tag is neither a noun nor a verb for the
    // language asked.
    void partOfSpeech_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QString>("expected");
        QTest::newRow("English noun") << int(WCml::English_UK) << "NOUN" << "NOUN";
        QTest::newRow("English past verb") << int(WCml::English_US) << "VPAST" << "VERB";
        QTest::newRow("English adjective") << int(WCml::English_UK) << "ADJ" << "";
        QTest::newRow("Swedish verb") << int(WCml::Swedish) << "V" << "VERB";
        QTest::newRow("Swedish noun") << int(WCml::Swedish) << "N" << "NOUN";
        QTest::newRow("Nynorsk noun") << int(WCml::Norwegian_NN) << "N" << "NOUN";
        QTest::newRow("Italian clitic present") << int(WCml::Italian) << "VPRSG_CLIT" << "";
        QTest::newRow("tags are case-sensitive") << int(WCml::English_UK) << "noun" << "";
        // The tag that English maps to NOUN gives nothing here, so one language's tags are not
        // used for another.
        QTest::newRow("Finnish has no table") << int(WCml::Finnish) << "NOUN" << "";
    }
    void partOfSpeech()
    {
        QFETCH(int, language);
        QFETCH(QString, pos);
        QFETCH(QString, expected);
        WPicword p;
        p.setupEmpty(false, true);
        // The tag is read from the word's concept, so no symbol source is needed.
        p.updateFromFormatting(plainWord("word", {"c1"}, pos), record({Segment(data(), "word ")}), false, nullptr);
        QCOMPARE(p.getPartOfSpeech(language), expected);
    }

    // The tags the English symboliser really gives.
    void partOfSpeechOfRealWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::newRow("noun") << "dogs" << "NOUN";
        QTest::newRow("verb") << "ran" << "VERB";
    }
    void partOfSpeechOfRealWords()
    {
        if (!m_english)
            QSKIP(qPrintable(m_why));
        QFETCH(QString, word);
        QFETCH(QString, expected);
        auto p = englishWord("The dogs ran to the park.", word, 1);
        QVERIFY(p);
        QCOMPARE(p->getPartOfSpeech(WCml::English_UK), expected);
    }

    // Picwords of equal words share one list of concept codes and one of
    // symbols, whichever node of the document each code was; a word read
    // again with other concepts reads its own, and the others keep theirs.
    // Symbols are shared only when equal in every field, identifier too.
    void equalWordsShareWhatTheyRead()
    {
        WTableSymbols table;
        table.add("c1", "w100x500 one");
        table.add("c2", "w50x500 two");
        // The picwords are returned by pointer and stay alive to the end of the test, so the
        // addresses of their lists can be compared.
        const auto word = [&](const WCmlCMap& map) {
            auto p = std::make_unique<WPicword>();
            p->setupEmpty(false, true);
            p->updateFromFormatting(map, record({Segment(data(), map.text() + ' ')}), false, &table);
            return p;
        };
        WCmlCMap placed = plainWord("cat", {"c1"});
        // Gives this concept its own place in a document, while its code stays equal to that of
        // the other word.
        placed.concepts()[0].setNodeUuid(QUuid::createUuid());
        auto a = word(plainWord("cat", {"c1"}));
        auto b = word(placed);
        // Compares addresses, not contents: both picwords must hold the very same list although
        // one concept has a node identifier.
        QCOMPARE(&b->ccList(), &a->ccList());
        QCOMPARE(&b->cmlSymbols(), &a->cmlSymbols());
        // The shared list must not carry one word's node identifier, or the other words would seem
        // to come from that node.
        QVERIFY(b->ccList().at(0).nodeUuid().isNull());

        // Reading other concepts must give b another list and not change the shared one in place,
        // or a would turn into c2 as well.
        b->updateFromFormatting(plainWord("cat", {"c2"}), record({Segment(data(), "cat ")}), false, &table);
        QCOMPARE(b->ccList().at(0).conceptCode(), QString("c2"));
        QVERIFY(b->cmlSymbols().at(0).main().endsWith("two"));
        QCOMPARE(a->ccList().at(0).conceptCode(), QString("c1"));
        QVERIFY(a->cmlSymbols().at(0).main().endsWith("one"));
        QCOMPARE(a->listSymbols().size(), 1);

        // A copy of a's symbol that differs only in its identifier. Sharing a's list would lose
        // that identifier, so c has to keep a list of its own.
        WCmlSymbol marked = a->cmlSymbols().at(0);
        marked.setNodeUuid(QUuid::createUuid());
        WCmlChildObjectList<WCmlSymbol> own;
        own.append(marked);
        WPicword c;
        c.setupEmpty(false, true);
        c.replaceSymbols(own);
        QVERIFY(&c.cmlSymbols() != &a->cmlSymbols());
        QCOMPARE(c.cmlSymbols().at(0).nodeUuid(), marked.nodeUuid());
    }

    // The bold and italic of the word that is written back come from the segment's weight of 75
    // and its italic value, since the word put in had neither set.
    void cmapFromPicwordCarriesEmphasis()
    {
        SegmentData bold = data();
        bold.weight = 75;
        bold.italic = 1;
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromFormatting(plainWord("cat", {"c1"}), record({Segment(bold, "cat. ")}), false, nullptr);
        const WCmlCMap map = p.cmapFromPicword();
        QVERIFY(map.bold());
        QVERIFY(map.italic());
        QCOMPARE(map.concepts().size(), 1);
        const WCmlCMap same = plainWord("cat");
        const WCmlCMap other = plainWord("dog");
        // The picword has a concept and was read from "cat. ", yet it matches a bare "cat":
        // neither the concept nor the punctuation counts as a difference.
        QVERIFY(!p.doesNotMatchCMap(&same));
        QVERIFY(p.doesNotMatchCMap(&other));
        p.setSymbolText(QStringLiteral("kitten"));
        QCOMPARE(p.getAllSymbolText(), QString("kitten"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
PARLANCE_TEST(tst_PicwordSymbols)
#include "tst_PicwordSymbols.moc"
