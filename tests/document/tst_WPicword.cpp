/*
 * Checks how WPicword lays out one word's symbols and text and keeps its runs and per-character
 * formatting in step. Some tests feed a coded text through updateFromCmap and read the layout
 * reconstruct leaves; others build runs by hand with withRuns, then split, merge, index or
 * reformat them. Runs and formatting changes are turned into short strings, so a whole state fits
 * in one comparison. The state shared between tests is WCreateDetails::current(), which supplies
 * symbol heights and the settings of new runs, so a test must change it before the call that reads
 * it.
 */
#include "WTestRegistry.h"
#include "WDocumentFixture.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCreateDetails.h"
#include "WPicword.h"
#include "WSymbol.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QFontMetrics>
#include <QTest>
#include <memory>

namespace {
// The two formats differ in weight alone, so wherever both appear in a test the weight is enough
// to tell which one a character has. The colour comes last here, while the WText constructor takes
// it before the shadow.
const WTextFormattingInfo plain(QStringLiteral("arial"), 1000, 50, false, false, false, Qt::black);
const WTextFormattingInfo bold(QStringLiteral("arial"), 1000, 75, false, false, false, Qt::black);

// Makes a word with one concept for each code, in the order given. The codes are the keys under
// which a test adds its symbols to WTableSymbols; with no codes the word has text only.
WCmlCMap word(const QString& text, const QStringList& codes = {})
{
    WCmlCMap map;
    map.setText(text);
    WCmlChildObjectList<WCmlCC> concepts;
    for (const QString& c : codes) {
        WCmlCC cc;
        cc.setConceptCode(c);
        concepts.append(cc);
    }
    map.setConcepts(concepts);
    return map;
}

// A picword with runs of the given texts, all in one font unless told.
std::unique_ptr<WPicword> withRuns(const QStringList& texts, const QList<WTextFormattingInfo>& formats = {})
{
    // setupEmpty leaves an empty run behind, so the runs are cleared before the wanted ones go in.
    // Otherwise every index in the tests would be off by one.
    auto p = std::make_unique<WPicword>();
    p->setupEmpty(false, true);
    p->clearListTexts();
    QString all;
    for (int i = 0; i < texts.size(); ++i) {
        // A format list shorter than the texts is allowed: the runs beyond its end are plain.
        const WTextFormattingInfo f = i < formats.size() ? formats.at(i) : plain;
        // The picword is the parent of each run and deletes it, so the caller holds only the
        // unique_ptr and must not keep run pointers longer than that.
        auto* t = new WText(p.get(), f.face, f.size, f.weight, f.italic, f.underline, f.colour, f.shadow);
        t->setText(texts.at(i));
        t->setGeometry(0, 0, 10, f.size);
        p->appendText(t);
        all += texts.at(i);
    }
    // The whole text is stored apart from the runs and has to match them joined together, since
    // formatting is indexed by character over the whole word.
    p->setAllText(all);
    return p;
}

// Joins the runs with bars, so an empty run still shows: "he", "" and "llo" give "he||llo". A
// single empty run and no run at all both give an empty string.
QString runTexts(const WPicword& p)
{
    QStringList out;
    for (const QPointer<WText>& t : p.listTexts())
        out << t->text();
    return out.join('|');
}

// Writes each change point as index:weight, so "0:50 2:75 3:50" means normal from character 0,
// bold at 2 and normal again from 3. Only the weight is shown; a change of size alone would appear
// as a second point with the same weight.
QString changes(const WPicword& p)
{
    QStringList out;
    for (const WPicword::FormattingChange& c : p.formattingChanges())
        out << QString("%1:%2").arg(c.first).arg(c.second.weight);
    return out.join(' ');
}
} // namespace

// The picword: its symbols and runs placed inside it, its size, its runs
// split, merged and indexed by character, its text tests and per-character
// formatting.
class tst_WPicword : public QObject
{
    Q_OBJECT
    WCreateDetails m_saved;
    std::unique_ptr<WDrawingScope> m_scope;
private slots:
    // Qt Test runs this before each test function and each data row. The details are copied before
    // they are altered, so the copy holds the values from outside the test.
    void init()
    {
        m_saved = WCreateDetails::current();
        WCreateDetails::current().symbolHeight = 500;
        WCreateDetails::current().potentialSymbolHeight = 500;
        m_scope = std::make_unique<WDrawingScope>();
    }
    // Runs after a failed test too, so changed sizes, weights or symbol heights do not leak into
    // the next one. The drawing scope ends first, while the test's own details still stand.
    void cleanup()
    {
        m_scope.reset();
        WCreateDetails::current() = m_saved;
    }

    void symbolRowWiderThanText()
    {
        WTableSymbols symbols;
        symbols.add("1", "w100x500 wide");
        symbols.add("2", "w50x500 narrow");
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromCmap(word("", {"1", "2"}), &symbols, false);
        QCOMPARE(p.listSymbols().size(), 2);
        // The row is both widths with a gap of 3 between them and none after the last: 100 + 3 +
        // 50 = 153. The second symbol therefore starts at 103.
        QCOMPARE(p.reconstruct(), 153);
        QVERIFY(!p.textWider());
        QCOMPARE(p.listSymbols().at(0)->geometry(), QRect(0, 0, 100, 500));
        QCOMPARE(p.listSymbols().at(1)->geometry(), QRect(103, 0, 50, 500));
        // Symbols above, text below them.
        QCOMPARE(p.contentsSize().width(), 153);
        // The sum has room for the bottom dead space only, so top and centre dead space must add
        // nothing in this layout.
        QCOMPARE(p.contentsSize().height(), 500 + 1000 + p.bottomDeadSpace());
    }

    void textWiderThanSymbolsCentresTheSymbols()
    {
        WTableSymbols symbols;
        symbols.add("1", "w50x500 s");
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromCmap(word("elephants ", {"1"}), &symbols, false);
        const int result = p.reconstruct();
        QVERIFY(p.textWider());
        WText* run = p.getText(0);
        // The result counts the trailing space; the centring does not.
        QCOMPARE(result, run->width());
        // The run is drawn at its own height, not at the size its text measures, so the trimmed
        // width is scaled by the ratio of the two heights. It is cut to a whole number before the
        // symbol's 50 is taken off and the rest halved, and the test must round in the same places
        // to agree.
        const int lessSpace = int(double(run->height()) * run->contentsSizeLessSpace().width() /
                                  run->contentsSizeLessSpace().height());
        QCOMPARE(p.listSymbols().at(0)->left(), (lessSpace - 50) / 2);
    }

    // With no text and no symbols the width is 0, but the picword keeps its one empty run, and
    // that run still gives it height.
    void emptyPicwordWithoutSymbols()
    {
        WPicword p;
        p.setupEmpty(false, false);
        QCOMPARE(p.reconstruct(), 0);
        QCOMPARE(p.contentsSize().height(), p.getText(0)->height() + p.topDeadSpace() + p.centreDeadSpace() +
                                                 p.bottomDeadSpace());
    }

    // A word set up for the paragraph it goes to makes no empty run first;
    // once given its word it is the word set up with one, run for run.
    void aWordSetUpForItsParagraphMatchesOneSetUpEmpty_data()
    {
        QTest::addColumn<bool>("textOnTop");
        QTest::addColumn<bool>("showSymbols");
        QTest::addColumn<bool>("formatted");
        QTest::newRow("symbols above, plain") << false << true << false;
        QTest::newRow("symbols above, formatted") << false << true << true;
        QTest::newRow("text on top, formatted") << true << true << true;
        QTest::newRow("no symbols, plain") << false << false << false;
        QTest::newRow("no symbols, formatted") << false << false << true;
    }
    // Builds the same word both ways and compares everything a layout could depend on: runs,
    // formatting, symbols, sizes, dead space and the number of child drawables.
    void aWordSetUpForItsParagraphMatchesOneSetUpEmpty()
    {
        QFETCH(bool, textOnTop);
        QFETCH(bool, showSymbols);
        QFETCH(bool, formatted);
        // Set apart from the 1000 of plain and bold, so that a run taking its size from the
        // current details can be told from one taking it from the formatting list.
        WCreateDetails::current().size = 800;
        WTableSymbols symbols;
        symbols.add("1", "w300x500 s");
        const WCmlCMap map = word(QStringLiteral("elephants "), {"1"});
        // Both ways share each step after the setup call, so a difference in the results can only
        // come from the setup.
        auto make = [&](bool withRun) {
            auto p = std::make_unique<WPicword>();
            if (withRun)
                p->setupEmpty(textOnTop, showSymbols);
            else
                p->setupEmptyFor(nullptr, textOnTop, showSymbols);
            if (formatted) {
                // The text has to be there before the formatting, because the change points are
                // character positions in it.
                p->setAllText(map.text());
                // The points at 0, 3 and 6 mark out "ele", "pha" and "nts ". Character 0 is set to
                // the plain it already has, so the call hands over the list without adding a
                // point.
                p->setFormattingAtChar(0, plain, {{0, plain}, {3, bold}, {6, plain}});
            }
            p->updateFromCmap(map, &symbols, textOnTop);
            return p;
        };
        const auto set = make(true);
        const auto made = make(false);
        QCOMPARE(runTexts(*made), runTexts(*set));
        QCOMPARE(changes(*made), changes(*set));
        QCOMPARE(made->listTexts().size(), set->listTexts().size());
        for (int i = 0; i < set->listTexts().size(); ++i) {
            QCOMPARE(made->getText(i)->geometry(), set->getText(i)->geometry());
            QVERIFY(made->getText(i)->getFormatting() == set->getText(i)->getFormatting());
        }
        QCOMPARE(made->listSymbols().size(), set->listSymbols().size());
        for (int i = 0; i < set->listSymbols().size(); ++i)
            QCOMPARE(made->listSymbols().at(i)->geometry(), set->listSymbols().at(i)->geometry());
        QCOMPARE(made->contentsSize(), set->contentsSize());
        QCOMPARE(made->geometry(), set->geometry());
        QCOMPARE(made->symbolCentre(), set->symbolCentre());
        QCOMPARE(made->textBaseline(), set->textBaseline());
        QCOMPARE(made->textHeight(), set->textHeight());
        QCOMPARE(made->currentSymbolHeight(), set->currentSymbolHeight());
        QCOMPARE(made->topDeadSpace(), set->topDeadSpace());
        QCOMPARE(made->centreDeadSpace(), set->centreDeadSpace());
        QCOMPARE(made->bottomDeadSpace(), set->bottomDeadSpace());
        QCOMPARE(made->childDrawables().size(), set->childDrawables().size());
    }

    void picGeometry_data()
    {
        QTest::addColumn<int>("symbolHeight");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("bottomDead");
        // The proportion 12.5 makes a width of 160 come to 2000 high. Symbol and text take 500 +
        // 1000, and the 500 left over becomes bottom dead space.
        QTest::newRow("fits with room") << 500 << 160 << 500;
        // Here 1500 + 1000 = 2500 is more than the 2000 that 160 allows, so the width grows to
        // 2500 / 12.5 = 200 and no dead space is left.
        QTest::newRow("too tall") << 1500 << 200 << 0;
    }
    void picGeometry()
    {
        QFETCH(int, symbolHeight);
        QFETCH(int, result);
        QFETCH(int, bottomDead);
        WCreateDetails::current().symbolHeight = symbolHeight;
        WCreateDetails::current().potentialSymbolHeight = symbolHeight;
        WPicword p;
        p.setupEmpty(false, true);
        QCOMPARE(p.setPicGeometry(12.5, 160), result);
        QCOMPARE(p.bottomDeadSpace(), bottomDead);
    }

    void hidingSymbolsKeepsTheirHeight()
    {
        WPicword p;
        p.setupEmpty(false, true);
        // A height of 0 means hidden. The potential height keeps the 500, so the size is still
        // known when symbols are shown again; a height above 0 replaces both values.
        p.setSymbolHeight(0);
        QVERIFY(!p.showSymbols());
        QCOMPARE(p.potentialSymbolHeight(), 500);
        QCOMPARE(p.symbolHeight(), 0);
        p.setSymbolHeight(700);
        QCOMPARE(p.potentialSymbolHeight(), 700);
        QCOMPARE(p.symbolHeight(), 700);
    }

    void characterIndexes()
    {
        auto p = withRuns({"ab", "cd"});
        WText* first = p->getText(0);
        WText* second = p->getText(1);
        QCOMPARE(p->textAtChar(1), first);
        // An index beyond the text falls back to the last run instead of giving null, unlike
        // getTextAtStartChar further down.
        QCOMPARE(p->textAtChar(9), second);
        int i = 2;
        // Index 2 lies on the border of the two runs and belongs to either. This call picks the
        // run that ends there and leaves the index at 2; getTextAtStartChar picks the run that
        // starts there and rewrites the index to 0.
        QCOMPARE(p->getTextAtEndChar(&i), first);
        QCOMPARE(i, 2);
        i = 2;
        QCOMPARE(p->getTextAtStartChar(&i), second);
        QCOMPARE(i, 0);
        i = 7;
        QCOMPARE(p->getTextAtStartChar(&i), static_cast<WText*>(nullptr));
        QCOMPARE(p->letterCursorIndex(second, 1), 3);
        WText stranger;
        // For a run that is not in the picword the two lookups differ: letterCursorIndex answers
        // -1, while getIndexAtText adds the offset to the length of all runs, 4 + 1 = 5.
        QCOMPARE(p->letterCursorIndex(&stranger, 1), -1);
        QCOMPARE(p->getIndexAtText(&stranger, 1), 5);
        QCOMPARE(p->indexIntoPicword(1, 1), 3);
        int inside = -1;
        QCOMPARE(p->getTextAndIndex(3, &inside), second);
        QCOMPARE(inside, 1);
        // Null stands for outside the list, so a walk in either direction can start from null and
        // ends when null comes back.
        QCOMPARE(p->getNextText(nullptr), first);
        QCOMPARE(p->getNextText(second), static_cast<WText*>(nullptr));
        QCOMPARE(p->getPreviousText(nullptr), second);
        QCOMPARE(p->getPreviousText(first), static_cast<WText*>(nullptr));
    }

    void splitAndInsert_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("runs");
        QTest::addColumn<int>("newRun");
        QTest::newRow("at the end") << 5 << "hello|" << 1;
        QTest::newRow("at the start") << 0 << "|hello" << 0;
        // A split inside a run leaves three: the text before, the new empty run and the text
        // after. At either end nothing is cut, and the new run goes in beside the old one.
        QTest::newRow("inside") << 2 << "he||llo" << 1;
    }
    void splitAndInsert()
    {
        QFETCH(int, at);
        QFETCH(QString, runs);
        QFETCH(int, newRun);
        auto p = withRuns({"hello"});
        // Set after the runs are built, so only the run made by the split can pick up this weight.
        WCreateDetails::current().weight = 75;
        WText* made = p->splitAndInsertText(p->getText(0), at);
        QCOMPARE(runTexts(*p), runs);
        QCOMPARE(p->getText(newRun), made);
        QCOMPARE(made->getFormatting().weight, 75);
    }

    // Splitting an empty run would only leave more empty runs, so the same run is given the
    // current settings and returned. The text height has to follow the new size.
    void splitIntoAnEmptyRunRefontsIt()
    {
        auto p = withRuns({""});
        WCreateDetails::current().size = 1400;
        WText* made = p->splitAndInsertText(p->getText(0), 0);
        QCOMPARE(made, p->getText(0));
        QCOMPARE(made->textSize(), 1400);
        QCOMPARE(p->textHeight(), 1400);
    }

    void tidyMergesAndKeepsTheCursor()
    {
        auto p = withRuns({"a", "b", ""}, {bold, bold, bold});
        WText* cursor = p->getText(2);
        int index = 0;
        // The cursor goes in by address because its run may be merged away. It sat at 0 in the
        // third run, after "a" and "b", so it ends at 1 + 1 + 0 = 2 in the merged one. The result
        // matches the runs that went, 3 down to 1.
        QCOMPARE(p->tidyTexts(&cursor, &index, 0), 2);
        QCOMPARE(runTexts(*p), QString("ab"));
        QCOMPARE(cursor, p->getText(0));
        QCOMPARE(index, 2);
    }

    // Only neighbours in the same font merge: "b" and "c" join, and plain "a" stays alone. The
    // empty run holding the cursor goes, so the cursor moves to the start of "a".
    void tidyKeepsDifferentFontsApart()
    {
        auto p = withRuns({"", "a", "b", "c"}, {plain, plain, bold, bold});
        WText* cursor = p->getText(0);
        int index = 0;
        QCOMPARE(p->tidyTexts(&cursor, &index, 0), 2);
        QCOMPARE(runTexts(*p), QString("a|bc"));
        QCOMPARE(cursor, p->getText(0));
        QCOMPARE(index, 0);
    }

    // A run's measures follow its text and its font as they change, and
    // the same text in another font never takes the first font's measures
    // (runs are measured once per font and text, then looked up).
    void runMeasuresFollowTextAndFont()
    {
        struct Step
        {
            int size;
            int weight;
            bool italic;
            QString text;
        };
        const QList<Step> steps{
            {1000, 50, false, QStringLiteral("cat ")},      {2000, 50, false, QStringLiteral("cat ")},
            {1000, 75, false, QStringLiteral("cat ")},      {1000, 50, true, QStringLiteral("cat ")},
            {1000, 50, false, QStringLiteral("elephants")}, {1000, 50, false, QStringLiteral("cat ")},
            {2000, 75, true, QStringLiteral("cat  ")},      {2000, 75, true, QString()},
        };
        WText run(nullptr, QStringLiteral("arial"), 1000, 50, false, false, Qt::black, false);
        QList<int> widths;
        for (const Step& step : steps) {
            // setFont takes the colour before the weight, unlike the constructor above. The same
            // run is used for all the steps, so a measure left over from an earlier step would
            // show.
            run.setFont(QStringLiteral("arial"), step.size, Qt::black, step.weight, step.italic, false, false);
            run.setText(step.text);
            QFont font(QStringLiteral("arial"));
            font.setPixelSize(step.size);
            // The expected font is built apart from WText by the same rule: a weight from 63 up is
            // bold, so 75 is bold and 50 normal.
            font.setWeight(step.weight >= 63 ? QFont::Bold : QFont::Normal);
            font.setItalic(step.italic);
            const QFontMetrics metrics(font);
            const QString shown = QStringLiteral("%1 %2 %3 \"%4\"").arg(step.size).arg(step.weight).arg(step.italic).arg(step.text);
            QVERIFY2(run.contentsSize().width() == metrics.horizontalAdvance(step.text), qPrintable(shown));
            QVERIFY2(run.contentsSizeLessSpace().width() == metrics.horizontalAdvance(step.text.trimmed()), qPrintable(shown));
            QVERIFY2(run.fontHeight() == metrics.height() && run.fontAscent() == metrics.ascent(), qPrintable(shown));
            widths << run.contentsSize().width();
        }
        // The steps differ where they should: the same word larger, bolder
        // and in italics is not the same width.
        QVERIFY(widths.at(1) > widths.at(0));
        QVERIFY(widths.at(2) != widths.at(0));
        // Step 5 returns to the font and text of step 0 after five others, so it must find the
        // first measure again.
        QCOMPARE(widths.at(5), widths.at(0));
    }

    void textTests_data()
    {
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("whiteSpace");
        QTest::addColumn<bool>("useless");
        // No text counts as empty but not as white space or useless space, so a caller that wants
        // to catch all blank words has to ask isEmpty as well.
        QTest::newRow("no text") << QStringList{""} << true << false << false;
        QTest::newRow("spaces") << QStringList{"  "} << false << true << true;
        QTest::newRow("stars and underscores") << QStringList{" _*_ ", "**"} << false << false << true;
        QTest::newRow("a word") << QStringList{"cat "} << false << false << false;
    }
    void textTests()
    {
        QFETCH(QStringList, runs);
        auto p = withRuns(runs);
        QTEST(p->isEmpty(), "empty");
        QTEST(p->isAllWhiteSpace(), "whiteSpace");
        QTEST(p->isAllUselessSpace(), "useless");
    }

    void punctuation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("marks");
        QTest::newRow("question and bang") << "word?!" << "word" << "?!";
        // Marks come off the end until another character is met, so a text of marks alone leaves
        // nothing. In "e.g" the last letter stops it at once. The marks are handed back in their
        // reading order.
        QTest::newRow("only full stops") << "..." << "" << "...";
        QTest::newRow("inside stays") << "e.g" << "e.g" << "";
        QTest::newRow("colon and semicolon") << "list:;" << "list" << ":;";
    }
    void punctuation()
    {
        QFETCH(QString, text);
        WPicword p;
        QString marks;
        QTEST(p.extractPunctuation(text, marks), "rest");
        QTEST(marks, "marks");
        QTEST(p.removePunctuation(text), "rest");
    }

    void sentenceEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("end");
        // A full stop ends a sentence only when white space follows and the word is not in the
        // list passed in, so "etc. " fails on the list and "done." on the missing space.
        QTest::newRow("abbreviation") << "etc. " << false;
        QTest::newRow("full stop") << "done. " << true;
        QTest::newRow("no space after") << "done." << false;
        QTest::newRow("question") << "why? " << true;
        QTest::newRow("bang") << "stop! " << true;
        QTest::newRow("plain word") << "cat " << false;
    }
    void sentenceEnd()
    {
        QFETCH(QString, text);
        WPicword p;
        p.setAllText(text);
        QTEST(p.isSentenceEnd({"etc.", "e.g."}), "end");
    }

    // A word counts as split when no white space closes it, as if the rest were still to come. A
    // tab closes it as a space does, and an empty text counts as split.
    void splitAndWhitespaceEnds()
    {
        WPicword p;
        p.setAllText("half");
        QVERIFY(p.isSplit());
        QVERIFY(!p.endsInWhitespace());
        p.setAllText("whole\t");
        QVERIFY(!p.isSplit());
        QVERIFY(p.endsInWhitespace());
        p.setAllText("");
        QVERIFY(p.isSplit());
    }

    void formattingOfUniformWordIsOnePair()
    {
        auto p = withRuns({"hello"});
        p->setFormattingAtChar(0, plain, {});
        QCOMPARE(changes(*p), QString("0:50"));
    }

    // Bold on character 2 alone needs two points, one where it starts and one at 3 where plain
    // returns. setFormattingFromInfo then cuts the runs at those points.
    void formattingOneCharacter()
    {
        auto p = withRuns({"hello"});
        p->setFormattingAtChar(2, bold, {});
        QCOMPARE(changes(*p), QString("0:50 2:75 3:50"));
        p->setFormattingFromInfo(false);
        QCOMPARE(runTexts(*p), QString("he|l|lo"));
        QCOMPARE(p->getText(1)->getFormatting().weight, 75);
        // Back to plain: the change points go again.
        p->setFormattingAtChar(2, plain, {});
        QCOMPARE(changes(*p), QString("0:50"));
    }

    // With an empty list passed in, the starting formatting is read from the runs themselves.
    void formattingChangesFollowTheRuns()
    {
        // Runs plain, bold, plain: the list has a point at every change,
        // including the return to the first formatting.
        auto p = withRuns({"ab", "cd", "ef"}, {plain, bold, plain});
        p->setFormattingAtChar(0, plain, {});
        QCOMPARE(changes(*p), QString("0:50 2:75 4:50"));
    }

    void formattingALongUnbrokenWord()
    {
        // A pasted address with no break: one character at a time must not
        // cost one stack frame each.
        const QString text(400000, QChar('x'));
        auto p = withRuns({text});
        p->setFormattingAtChar(0, bold, {});
        QCOMPARE(changes(*p), QString("0:75 1:50"));
        // The run is still plain, but the list passed in says bold throughout. One point comes
        // back, so a list that is given counts over the runs.
        QList<WPicword::FormattingChange> allBold{{0, bold}};
        p->setFormattingAtChar(1, bold, allBold);
        QCOMPARE(changes(*p), QString("0:75"));
    }

    // Both loaders refuse even for a picword that has text, so a picword must be rebuilt from its
    // word and not read back from a document.
    void neverSaved()
    {
        auto p = withRuns({"cat "});
        WXmlSerializer s;
        QVERIFY(!p->loadData(s));
        QVERIFY(!p->loadChildren(s));
    }

    void copyKeepsRunsAndSymbols()
    {
        WTableSymbols symbols;
        symbols.add("1", "w100x500 a");
        WPicword p;
        p.setupEmpty(false, true);
        p.updateFromCmap(word("cat ", {"1"}), &symbols, false);
        // The copy is never set up, so its runs, symbols, text and size must all come from
        // assignFrom.
        WPicword copy;
        copy.assignFrom(&p);
        QCOMPARE(copy.listSymbols().size(), 1);
        QCOMPARE(copy.listTexts().size(), 1);
        QCOMPARE(copy.getText(0)->text(), QString("cat "));
        QCOMPARE(copy.getAllText(), QString("cat "));
        QCOMPARE(copy.contentsSize(), p.contentsSize());
    }
};

// The moc include after this has to stay: the class is declared in a source file, and Qt Test
// finds the test slots through the meta-object that moc writes.
PARLANCE_TEST(tst_WPicword)
#include "tst_WPicword.moc"
