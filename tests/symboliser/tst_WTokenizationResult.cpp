/*
 * Checks how the tokenised result behaves as a plain value: a result holds paragraphs, which hold
 * sentences, words, morphemes and senses, each in a list of the level above. The tests fix the
 * default values first, then copy a level, edit the copy and look at the source again. One rule
 * runs against expectation: assigning a morpheme replaces its text only, whereas copy construction
 * and edits of the enclosing list carry its senses along.
 */
#include "WTestRegistry.h"
#include "WTokenizationResult.h"

#include <QTest>

namespace {

WTokenizedSense sense(const QString& root, const QString& pos, const QStringList& tags)
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

WTokenizedMorpheme morpheme(const QString& text, const QList<WTokenizedSense>& senses)
{
    WTokenizedMorpheme m;
    m.text = text;
    m.senses = senses;
    return m;
}

} // namespace

class tst_WTokenizationResult : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void sentenceCopyIsIndependent();
    void morphemeAssignmentKeepsSenses();
    void morphemeListEditsKeepSenses();
    void resultAssignmentCopiesEverything();
};

void tst_WTokenizationResult::defaults()
{
    WTokenizationResult r;
    QVERIFY(r.paragraphs.isEmpty());
    QVERIFY(r.text.isEmpty());
    QCOMPARE(r.language, WCml::English_UK);

    WTokenizedWord w;
    // The index-like fields start at -1 because 0 is a value a word can really hold, as nounPhrase
    // does in the sentence test.
    QCOMPARE(w.nounPhrase, -1);
    QCOMPARE(w.idiom, -1);
    QCOMPARE(w.wordlistPhrase, -1);
    QCOMPARE(w.lexeme, -1);
    QCOMPARE(w.offset, -1);
    QVERIFY(w.text.isEmpty() && w.idiomText.isEmpty());
    QVERIFY(w.leadingPunctuation.isEmpty() && w.trailingPunctuation.isEmpty());
    // A blank word has nothing to read; the guard must say so.
    QVERIFY(w.firstSense() == nullptr);
    // A morpheme without senses is the second empty case: the list of morphemes is no longer
    // empty, yet there is still no sense to point at.
    w.morphemes.append(WTokenizedMorpheme());
    QVERIFY(w.firstSense() == nullptr);

    WTokenizedParagraph p;
    QCOMPARE(p.offset, 0);
    WTokenizedSentence s;
    QCOMPARE(s.offset, 0);
}

void tst_WTokenizationResult::sentenceCopyIsIndependent()
{
    WTokenizedSentence source;
    source.text = QStringLiteral("big dog");
    WTokenizedWord w;
    w.text = QStringLiteral("dog");
    w.nounPhrase = 0;
    w.morphemes.append(morpheme(QStringLiteral("dog"), {sense("dog", "NOUN", {"Sg"})}));
    source.words.append(w);

    WTokenizedSentence copy(source);
    copy.words[0].nounPhrase = 3;
    // Edits the deepest level, so a list shared anywhere on the way down would show up as "cat" in
    // the source.
    copy.words[0].morphemes[0].senses[0].rootForm = QStringLiteral("cat");
    QCOMPARE(source.words[0].nounPhrase, 0);
    QCOMPARE(source.words[0].morphemes[0].senses[0].rootForm, QStringLiteral("dog"));

    WTokenizedSentence assigned;
    assigned = source;
    assigned.words[0].idiom = 1;
    QCOMPARE(source.words[0].idiom, -1);
    QCOMPARE(assigned.words[0].morphemes[0].senses.size(), 1);
}

void tst_WTokenizationResult::morphemeAssignmentKeepsSenses()
{
    WTokenizedMorpheme a = morpheme(QStringLiteral("a"), {sense("a", "DET", {})});
    const WTokenizedMorpheme b = morpheme(QStringLiteral("b"), {sense("b", "NOUN", {"Pl"}), sense("b", "VPRES", {})});

    // Only the text crosses over. The operands have one and two senses, so the size check below
    // tells which list a ended up with.
    a = b;
    QCOMPARE(a.text, QStringLiteral("b"));
    QCOMPARE(a.senses.size(), 1);
    QCOMPARE(a.senses[0].rootForm, QStringLiteral("a"));

    // Copy construction takes the senses along.
    WTokenizedMorpheme c(b);
    QCOMPARE(c.senses.size(), 2);
    QCOMPARE(c.text, QStringLiteral("b"));
}

void tst_WTokenizationResult::morphemeListEditsKeepSenses()
{
    // Inserting into and removing from a word's morphemes shifts the others;
    // that shifting must not go through the text-only assignment.
    WTokenizedWord w;
    for (const char* t : {"un", "do", "able"})
        w.morphemes.append(morpheme(QString::fromLatin1(t), {sense(QString::fromLatin1(t), "X", {})}));
    w.morphemes.removeAt(0);
    w.morphemes.insert(0, morpheme(QStringLiteral("re"), {sense("re", "PFX", {})}));
    // The order goes from un, do, able to do, able, then re, do, able, and finally able, re, do.
    // Each sense was built with its morpheme's text as root, so a text that moved without its
    // senses no longer matches.
    w.morphemes.move(2, 0);
    QCOMPARE(w.morphemes.size(), 3);
    for (const WTokenizedMorpheme& m : w.morphemes) {
        QCOMPARE(m.senses.size(), 1);
        QCOMPARE(m.senses[0].rootForm, m.text);
    }

    WTokenizedWord copy;
    // Assigning a word takes over the morpheme list as a whole, so the text-only assignment of
    // single morphemes plays no part.
    copy = w;
    QCOMPARE(copy.morphemes.size(), 3);
    QCOMPARE(copy.morphemes[2].senses[0].rootForm, copy.morphemes[2].text);
}

void tst_WTokenizationResult::resultAssignmentCopiesEverything()
{
    WTokenizationResult r;
    r.text = QStringLiteral("Hi.");
    r.language = WCml::French;
    WTokenizedParagraph p;
    p.text = r.text;
    p.offset = 0;
    WTokenizedSentence s;
    s.text = r.text;
    p.sentences.append(s);
    r.paragraphs.append(p);

    WTokenizationResult out;
    out = r;
    QCOMPARE(out.language, WCml::French);
    QCOMPARE(out.text, r.text);
    QCOMPARE(out.paragraphs.size(), 1);
    QCOMPARE(out.paragraphs[0].sentences.size(), 1);
    // Changing the copy two lists down must leave the source's "Hi." alone.
    out.paragraphs[0].sentences[0].text = QStringLiteral("changed");
    QCOMPARE(r.paragraphs[0].sentences[0].text, QStringLiteral("Hi."));
}

PARLANCE_TEST(tst_WTokenizationResult)
#include "tst_WTokenizationResult.moc"
