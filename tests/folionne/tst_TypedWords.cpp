// Typed words get their pictures from the wordlists: phrases of up to four
// words, the F9 cycle of choices, qualifiers; and the subdocument's
// paragraph edits, F11, sizes and indents; words and sentences for speech.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QTest>

namespace {

// A document with one frame whose content holds the paragraphs under test. The fixture member is
// declared first, so it is destroyed after the document. frame and text are plain pointers into
// what doc built; the struct never deletes them, and they are of use only while doc lives.
struct TwText {
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    CFrame* frame = nullptr;
    CSubDocument* text = nullptr;

    // Each inner list is one paragraph and each string one word, with its trailing blank as part
    // of the word. An empty string still makes a word with an empty run, which stands at the end
    // of a paragraph. Picture mode 0 builds paragraphs whose words get no pictures.
    explicit TwText(const QList<QStringList>& paragraphs, int pictureMode = 1)
    {
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        frame = doc->m_pMainSubDoc->AddFrame(0, 8000, 6000, 1, 1000, 1000);
        frame->SetFixedSize(0);
        frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        doc->m_pMainSubDoc->AppendFrame(frame);
        text = frame->Content();
        for (const QStringList& words : paragraphs) {
            CParagraph* p = text->NewParagraph(text->Width());
            p->SetPictureMode(pictureMode);
            for (const QString& w : words) {
                CPicsWord* word = p->NewWord(true, text->CurrentFont());
                // The text goes into the run that NewWord has already made, so a new word must
                // come with at least one run.
                word->Runs().first()->m_strText = w;
                // Sizes count 1440 to the inch, as pictureSizeButtons converts them: 907 * 25.4 /
                // 1440 is about 16 mm.
                word->SetGraphicSizeValue(907);
                p->AppendWord(word);
            }
            text->AppendParagraph(p);
        }
    }
    // Adds one picture choice for a word or phrase. The list is sorted again after every add, so
    // tests can add entries in any order; an index found earlier may then point at another entry.
    void entry(const QString& word, int choice, const QString& picture, const QString& qualifier1 = QString())
    {
        CWordlistEntry e;
        e.m_strWord = word;
        e.m_nChoice = choice;
        e.m_strPicture = picture;
        e.SetQualifier(1, qualifier1);
        doc->m_pWordlist->Add(e);
        doc->m_pWordlist->Sort();
    }
    QStringList words(int para = 0) const
    {
        QStringList out;
        for (const CPicsWord* w : text->Paragraphs().at(para)->Words())
            out << w->GetText();
        return out;
    }
    CPicsWord* word(int para, int index) const { return text->Paragraphs().at(para)->Words().at(index); }
    // The graphic at position 0 is the word's main picture; qualifiers are not looked at. An empty
    // result means the word has no such graphic, which nextChoiceCycles relies on for its step
    // without a picture.
    QString mainPicture(int para, int index) const
    {
        for (const CGraphic* g : word(para, index)->Graphics())
            if (g->m_nPosition == 0)
                return g->m_strPath;
        return QString();
    }
};

// All four indexes count from 0, and the character is an offset within the run: (0, 1, 0, 2) in
// "uno dos tres" stands between "do" and "s ".
CTextPos twPos(int para, int word, int run = 0, int character = 0)
{
    CTextPos p;
    p.m_nPara = para;
    p.m_nWord = word;
    p.m_nRun = run;
    p.m_nChar = character;
    return p;
}

} // namespace

// Each test builds its own TwText and the class has no data members, so tests do not depend on one
// another's documents.
class tst_TypedWords : public QObject
{
    Q_OBJECT

private slots:
    void twoWordEntryBecomesOneWord();
    // Qt Test pairs this slot with the next by the _data ending: it runs first, and the test then
    // runs once for each row.
    void phrasesAroundTheWord_data();
    void phrasesAroundTheWord();
    void nextChoiceCycles();
    void textModeWordGetsNoPictures();
    void repeatedQualifierIsLeftOut();
    void breakAndJoinParagraphs();
    void keepPicturesWithNewText();
    void pictureSizeButtons();
    void indentsAndBullets();
    void boldLeavesTheBulletGlyph();
    void wordsAndSentences();
};

// Symbolising "b " finds the two-word entry "a b" and merges the word before into it. The counts
// report how many words were taken in from either side, here one before and none after; the empty
// end word stays apart.
void tst_TypedWords::twoWordEntryBecomesOneWord()
{
    TwText t({{QStringLiteral("a "), QStringLiteral("b "), QString()}});
    t.entry(QStringLiteral("a b"), 0, QStringLiteral("2\\ab.wmf"));
    t.entry(QStringLiteral("zz"), 0, QStringLiteral("2\\zz.wmf"));
    CTextPos p = twPos(0, 1, 0, 2);
    int before = 0, after = 0;
    QVERIFY(t.text->SymboliseWord(t.word(0, 1), p, &before, &after, false, true, false));
    QCOMPARE(before, 1);
    QCOMPARE(after, 0);
    QCOMPARE(t.words(), QStringList({"a b ", ""}));
    QCOMPARE(t.mainPicture(0, 0), QStringLiteral("2\\ab.wmf"));
    // The cursor stays after the second word's blank.
    QCOMPARE(p.m_nWord, 0);
    // The offset is carried over into the merged word: the two characters of "a " plus offset 2 in
    // "b " make 4.
    QCOMPARE(p.m_nChar, 4);
}

void tst_TypedWords::phrasesAroundTheWord_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("at");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("found");
    // "b c" wins over the single word "c" because longer phrases go first; "a b" does not contain
    // the typed word at all.
    QTest::newRow("typed word ends the phrase") << QStringList{"a ", "b ", "c "} << 2
                                                << QStringList{"a b", "b c", "c"} << "b c";
    // Both entries have two words and contain "b "; the one that ends at the word wins over the
    // one that begins there.
    QTest::newRow("window round the word first") << QStringList{"a ", "b ", "c ", "d "} << 1
                                                 << QStringList{"a b", "b c"} << "a b";
    // With three words the preference is the other way round: "b c d", which begins at the word,
    // wins over "a b c".
    QTest::newRow("longer pass slides first") << QStringList{"a ", "b ", "c ", "d "} << 1
                                              << QStringList{"a b c", "b c d"} << "b c d";
    // No entry joins "x " to "casa ", so the search comes down to the word alone.
    QTest::newRow("single word") << QStringList{"x ", "casa "} << 1 << QStringList{"casa"} << "casa";
}

void tst_TypedWords::phrasesAroundTheWord()
{
    QFETCH(QStringList, words);
    QFETCH(int, at);
    QFETCH(QStringList, entries);
    QFETCH(QString, found);
    TwText t({words});
    for (const QString& e : entries)
        t.entry(e, 0, QStringLiteral("2\\%1.wmf").arg(e));
    int highest = -1, lowest = 100, first = -1, last = -1;
    QString phrase;
    const int index = t.text->FindPhraseEntry(twPos(0, at), 0, *t.doc->m_pWordlist, &highest, &first, &last, &phrase,
                                              &lowest, false);
    // A failed check leaves the test here, so a negative index never reaches At().
    QVERIFY(index >= 0);
    QCOMPARE(t.doc->m_pWordlist->At(index).m_strWord, found);
    // The typed words carry their blanks and the entries do not, hence the trim before comparing.
    QCOMPARE(phrase.trimmed(), found);
}

// Three choices take four steps to come round: from 0 to 1, 2, no picture, and 0 again.
void tst_TypedWords::nextChoiceCycles()
{
    TwText t({{QStringLiteral("casa "), QString()}});
    for (int c = 0; c < 3; ++c)
        t.entry(QStringLiteral("casa"), c, QStringLiteral("2\\casa%1.wmf").arg(c));
    CTextPos p = twPos(0, 0);
    QVERIFY(t.text->SymboliseWord(t.word(0, 0), p, nullptr, nullptr, false, true, false));
    QCOMPARE(t.mainPicture(0, 0), QStringLiteral("2\\casa0.wmf"));
    QCOMPARE(t.word(0, 0)->PictureChoices().size(), 3);
    // NextPictureChoice is given no position; it works on the word at the text's own cursor, so
    // cursor and selection must be set first.
    t.text->SetCursor(twPos(0, 0, 0, 1));
    t.text->CollapseSelectionToCursor();
    const QStringList expected{"2\\casa1.wmf", "2\\casa2.wmf", "", "2\\casa0.wmf"};
    for (const QString& picture : expected) {
        t.text->NextPictureChoice(false, true);
        QCOMPARE(t.mainPicture(0, 0), picture);
    }
    // Each choice is remembered for the word.
    QCOMPARE(t.doc->m_pChoiceList->Count(), 1);
    // After four steps there is still one record for the word, holding the last choice: it is
    // updated, not added to.
    QCOMPARE(t.doc->m_pChoiceList->At(0).m_nChoice, 0);
}

// SymboliseWord returns false here although the wordlist has the word, so its result tells whether
// pictures were set, not whether entries were found.
void tst_TypedWords::textModeWordGetsNoPictures()
{
    TwText t({{QStringLiteral("casa "), QString()}}, 0);
    t.entry(QStringLiteral("casa"), 0, QStringLiteral("2\\casa0.wmf"));
    t.entry(QStringLiteral("casa"), 1, QStringLiteral("2\\casa1.wmf"));
    t.word(0, 0)->SetCurrentChoice(-1);
    CTextPos p = twPos(0, 0);
    QVERIFY(!t.text->SymboliseWord(t.word(0, 0), p, nullptr, nullptr, false, true, false));
    QVERIFY(t.word(0, 0)->Graphics().isEmpty());
    // The choices are listed all the same.
    QCOMPARE(t.word(0, 0)->PictureChoices().size(), 2);
}

// The qualifier of "perro" and the picture of "el" differ in folder and letter case and share only
// the file name, and that is enough to leave the qualifier out. The words are symbolised in
// reading order, so the first already has its picture when the second is done.
void tst_TypedWords::repeatedQualifierIsLeftOut()
{
    TwText t({{QStringLiteral("el "), QStringLiteral("perro "), QString()}});
    t.entry(QStringLiteral("el"), 0, QStringLiteral("2\\q\\Man.wmf"));
    t.entry(QStringLiteral("perro"), 0, QStringLiteral("2\\dog.wmf"), QStringLiteral("2\\other\\man.wmf"));
    CTextPos first = twPos(0, 0);
    QVERIFY(t.text->SymboliseWord(t.word(0, 0), first, nullptr, nullptr, false, true, true));
    CTextPos second = twPos(0, 1);
    QVERIFY(t.text->SymboliseWord(t.word(0, 1), second, nullptr, nullptr, false, true, true));
    QCOMPARE(t.word(0, 1)->Graphics().size(), 1);
    QCOMPARE(t.mainPicture(0, 1), QStringLiteral("2\\dog.wmf"));
}

void tst_TypedWords::breakAndJoinParagraphs()
{
    TwText t({{QStringLiteral("uno "), QStringLiteral("dos "), QStringLiteral("tres")}});
    // The break falls between two words, so the first paragraph is closed with an empty end word
    // and the position moves to the start of the second.
    CTextPos p = twPos(0, 1);
    t.text->BreakParagraph(p, false);
    QCOMPARE(t.text->Paragraphs().size(), 2);
    QCOMPARE(t.words(0), QStringList({"uno ", ""}));
    QCOMPARE(t.words(1), QStringList({"dos ", "tres"}));
    QCOMPARE(p.m_nPara, 1);
    QCOMPARE(p.m_nWord, 0);
    // Backspace at the start of the second paragraph: the first's empty end
    // word goes, the cursor stands before the first moved word.
    t.text->JoinWithPreviousParagraph(p);
    QCOMPARE(t.text->Paragraphs().size(), 1);
    QCOMPARE(t.words(0), QStringList({"uno ", "dos ", "tres"}));
    QCOMPARE(p.m_nPara, 0);
    QCOMPARE(p.m_nWord, 1);
    // Splitting for a paste inside a word.
    CTextPos inside = twPos(0, 1, 0, 2);
    // Unlike BreakParagraph, the split leaves the position at the end of the first half, after
    // "do", where pasted text can go in, and adds no empty word.
    t.text->SplitParagraphAt(inside);
    QCOMPARE(t.words(0), QStringList({"uno ", "do"}));
    QCOMPARE(t.words(1), QStringList({"s ", "tres"}));
    QCOMPARE(inside.m_nPara, 0);
    QCOMPARE(inside.m_nWord, 1);
    QCOMPARE(inside.m_nChar, 2);
}

// The word is emptied but keeps its picture and becomes the typing word; once new text is in,
// ResymboliseLastWord puts back the trailing blank, ends the typing state and leaves the picture
// alone.
void tst_TypedWords::keepPicturesWithNewText()
{
    TwText t({{QStringLiteral("gato "), QStringLiteral("pez "), QString()}});
    t.entry(QStringLiteral("gato"), 0, QStringLiteral("2\\cat.wmf"));
    t.entry(QStringLiteral("pez"), 0, QStringLiteral("2\\fish.wmf"));
    CTextPos a = twPos(0, 0);
    t.text->SymboliseWord(t.word(0, 0), a, nullptr, nullptr, false, true, false);
    CTextPos p = twPos(0, 0, 0, 2);
    // Start and end are the same position, so the change applies to the single word there and not
    // to a range.
    t.text->SetSelectionStart(p);
    t.text->SetSelectionEnd(p);
    t.text->KeepPictureChangeText(p);
    QVERIFY(t.word(0, 0)->KeepsPictures());
    QCOMPARE(t.word(0, 0)->GetText(), QString());
    QCOMPARE(t.text->TypingWord(), t.word(0, 0));
    t.word(0, 0)->Runs().first()->m_strText = QStringLiteral("cat");
    t.text->ResymboliseLastWord();
    QCOMPARE(t.word(0, 0)->GetText(), QStringLiteral("cat "));
    QCOMPARE(t.mainPicture(0, 0), QStringLiteral("2\\cat.wmf"));
    QVERIFY(!t.text->TypingWord());
    int h = -1, l = 100;
    // Only "gato" and "pez" were added by the test, so finding "cat" shows that the new text was
    // entered in the document's wordlist.
    QVERIFY(CWordlists().FindWord(QStringLiteral("cat"), 0, *t.doc->m_pWordlist, &h, &l) >= 0);
    // Pictures of a selection wider than the frame: nothing happens.
    t.text->SetWidth(100);
    t.text->SetSelectionStart(twPos(0, 0));
    t.text->SetSelectionEnd(twPos(0, 2));
    CTextPos q = twPos(0, 0);
    const QStringList before = t.words();
    t.text->KeepPictureChangeText(q);
    QCOMPARE(t.words(), before);
}

void tst_TypedWords::pictureSizeButtons()
{
    TwText t({{QStringLiteral("sol "), QString()}});
    const int mm24 = int(24 * 1440 / 25.4);
    t.word(0, 0)->SetGraphicSizeValue(mm24);
    t.text->SetCursor(twPos(0, 0, 0, 1));
    t.text->CollapseSelectionToCursor();
    t.text->ChangeGraphicSize(true, true);
    // One step up adds 10 mm. 34 mm cut to a whole number is 1927, which converts back to 33.99
    // and is cut to 33; the + 1 makes up for that.
    QCOMPARE(int(t.word(0, 0)->GraphicSize() * 25.4 / 1440) + 1, 34);
    QCOMPARE(t.text->CurrentGraphicSize(), t.word(0, 0)->GraphicSize());
}

void tst_TypedWords::indentsAndBullets()
{
    TwText t({{QStringLiteral("uno "), QString()}});
    t.text->SetCursor(twPos(0, 0));
    t.text->CollapseSelectionToCursor();
    // At level 0 a step left changes nothing, and the level does not go negative.
    t.text->IndentLeft();
    QCOMPARE(t.text->Paragraphs().first()->IndentLevel(), 0);
    t.text->IndentRight();
    t.text->IndentRight();
    QCOMPARE(t.text->Paragraphs().first()->IndentLevel(), 2);
    // The marker is a word of its own put before the text, so while bullets are on the paragraph's
    // words stand one index further along.
    t.text->ToggleBullets();
    QCOMPARE(t.words().first(), QStringLiteral("W*W*W*"));
    QVERIFY(t.word(0, 0)->IsBulletWord());
    t.text->ToggleBullets();
    QCOMPARE(t.words().first(), QStringLiteral("uno "));
}

void tst_TypedWords::boldLeavesTheBulletGlyph()
{
    TwText t({{QStringLiteral("uno "), QStringLiteral("dos")}});
    t.text->SetCursor(twPos(0, 0));
    t.text->CollapseSelectionToCursor();
    t.text->ToggleBullets();
    t.text->SetSelectionStart(twPos(0, 0));
    // GetEndPos fills in the text's own selection end, so the selection runs from the marker to
    // the end of "dos".
    t.text->GetEndPos(t.text->SelectionEnd());
    // Read before the format is applied, as the marker must keep this weight.
    const int markerWeight = t.word(0, 0)->Runs().first()->m_logFont.lfWeight;
    CTextFormatRequest bold;
    bold.bold = true;
    bold.boldChanged = true;
    bold.colour = 0xFF;
    bold.colourChanged = true;
    bold.faceName = QStringLiteral("Arial");
    bold.faceChanged = true;
    t.text->ApplyTextFormat(bold);
    const CText* marker = t.word(0, 0)->Runs().first();
    // The marker is a character drawn in Wingdings; in Arial the same character would show as
    // something else. It therefore takes the colour only, while "uno" takes weight, face and
    // colour alike from the request.
    QCOMPARE(marker->m_logFont.lfFaceName, QStringLiteral("Wingdings"));
    QCOMPARE(marker->m_logFont.lfWeight, markerWeight);
    QCOMPARE(marker->m_crColour, 0xFF);
    const CText* uno = t.word(0, 1)->Runs().first();
    QCOMPARE(uno->m_logFont.lfWeight, 700);
    QCOMPARE(uno->m_logFont.lfFaceName, QStringLiteral("Arial"));
}

void tst_TypedWords::wordsAndSentences()
{
    // The list is set through a static call and belongs to no one document, so it is emptied again
    // at the end of the test.
    CSubDocument::SetAbbreviations({QStringLiteral("Sr.")});
    TwText t({{QStringLiteral("Hola "), QStringLiteral("Sr. "), QStringLiteral("Pérez. "), QStringLiteral("Adiós "),
               QStringLiteral("ahora.")}});
    CTextPos start, end;
    QCOMPARE(t.text->GetWordTextAt(twPos(0, 1, 0, 1), &start, &end), QStringLiteral("Sr. "));
    QCOMPARE(start.m_nWord, 1);
    // The length covers "Sr." with its full stop but not the blank. "Pérez." also ends in a full
    // stop but is not in the list, so it gives 0.
    QCOMPARE(t.text->GetAbbreviationLength(twPos(0, 1, 0, 1)), 3);
    QCOMPARE(t.text->GetAbbreviationLength(twPos(0, 2, 0, 1)), 0);
    // The full stop of "Sr." does not end the sentence, that of "Pérez." does, and the blank after
    // it belongs to the sentence. The second sentence simply runs to the end of the paragraph.
    QCOMPARE(t.text->GetSentenceAt(twPos(0, 2, 0, 2), &start, &end), QStringLiteral("Hola Sr. Pérez. "));
    QCOMPARE(t.text->GetSentenceAt(twPos(0, 4, 0, 2), &start, &end), QStringLiteral("Adiós ahora."));
    CSubDocument::SetAbbreviations({});
}

PARLANCE_TEST(tst_TypedWords)
#include "tst_TypedWords.moc"
