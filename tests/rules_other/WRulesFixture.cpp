/*
 * Feeds the symboliser's language rules with hand-made input and turns what they leave behind into
 * plain strings that tests can compare. Compact specs split at '|' become concept codes and whole
 * sentences. runPostFilterRule and runDuplicate build such a sentence, make one rule call and copy
 * the outcome into a plain struct. Concept lookups are answered from a hash filled through
 * addConcept, with one mutex around both.
 */
#include "WRulesFixture.h"

#include "WCmlContentElementList.h"

#include <QMutexLocker>

void WRulesFixture::addConcept(const QString& word, const QString& code, WCml::Language language)
{
    QMutexLocker lock(&m_mutex);
    WConceptList& list = m_concepts[qMakePair(word, int(language))];
    // The list size before the append serves as the running number, so concepts of one word and
    // language count 0, 1, 2 in the order they were added.
    list.append(WConcept(word, code, int(list.size()), WConcept::SymbolMap(), language, false, QUuid(),
                         QUuid()));
}

WConceptList WRulesFixture::conceptsFromWord(const QString& word, WCml::Language language)
{
    QMutexLocker lock(&m_mutex);
    // An unknown word gives an empty list, and value() leaves the hash without a new entry.
    return m_concepts.value(qMakePair(word, int(language)));
}

WCmlSymbol WRulesFixture::cmlCCToSymbol(WCml::Language language, const WCmlCC& cc,
                                        WConcept::Symset symset, const WSymboliserQualifierOptions& options)
{
    WCmlSymbol symbol;
    // Without a concept code the symbol stays as constructed: no symset, no main picture and no
    // qualifiers.
    if (cc.conceptCode().isEmpty())
        return symbol;
    symbol.setSymset(symset);
    symbol.setMain(QStringLiteral("2\\sym\\") + cc.conceptCode() + QStringLiteral(".emf"));
    qualifySymbol(symbol, cc, language, options);
    return symbol;
}

WTokenizedSense WRulesFixture::sense(const QString& root, const QString& pos, const QStringList& tags)
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

QString WRulesFixture::spelled(const WTokenizedSense& sense)
{
    // Both bars are written even when a field is empty, so a sense without tags reads "lépe|ADV|".
    return sense.rootForm + QLatin1Char('|') + sense.partOfSpeech + QLatin1Char('|')
        + sense.morphoTags.join(QLatin1Char(','));
}

WCmlCC WRulesFixture::cc(const QString& spec, WCml::Language language)
{
    // Fields are read with value(), so a short spec is allowed: "50|ADJ" gives an empty base word
    // and no tags.
    const QStringList f = spec.split(QLatin1Char('|'));
    WCmlCC c;
    c.setConceptCode(f.value(0));
    c.setPos(f.value(1));
    c.setBaseWord(f.value(2));
    c.setTags(f.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts));
    c.setLanguage(language);
    return c;
}

void WRulesFixture::build(const QList<Word>& words, WCml::Language language, WCmlCS& sentence)
{
    for (const Word& word : words) {
        auto* map = new WCmlCMap;
        map->setText(word.text);
        for (const QString& spec : word.codes)
            map->concepts().append(cc(spec, language));
        // Elements follow the order of the words, which lets runPostFilterRule use a word's index
        // as its element index.
        sentence.elements().append(map);
    }
}

QStringList WRulesFixture::summary(const WCmlContentElementList& list)
{
    QStringList out;
    for (int i = 0; i < list.size(); ++i) {
        auto* map = dynamic_cast<const WCmlCMap*>(list.at(i));
        if (!map) {
            out << QStringLiteral("#");
            continue;
        }
        QStringList codes;
        for (int c = 0; c < map->concepts().size(); ++c) {
            const WCmlCC& code = map->concepts().at(c);
            codes << code.conceptCode() + QLatin1Char('[') + code.tags().join(QLatin1Char(',')) + QLatin1Char(']');
        }
        out << codes.join(QLatin1Char(' '));
    }
    return out;
}

WInternalSymboliser::CandidateLists WRulesFixture::candidates(const QStringList& codes, const QStringList& roots,
                                                              const QStringList& pos)
{
    CandidateList list;
    for (int i = 0; i < codes.size(); ++i) {
        // A missing root falls back on the concept code, while a missing part of speech stays
        // empty.
        const QString root = roots.value(i, codes.at(i));
        list.append(qMakePair(sense(root, pos.value(i)),
                              WConcept(root, codes.at(i), i, WConcept::SymbolMap(), WCml::UNKNOWN, false,
                                       QUuid(), QUuid())));
    }
    return {list};
}

QStringList WRulesFixture::codesOf(const CandidateLists& lists, int morpheme)
{
    QStringList out;
    // A morpheme index outside the lists gives an empty result.
    for (const Candidate& c : lists.value(morpheme))
        out << c.second.conceptCode();
    return out;
}

QStringList WRulesFixture::parts(const WCmlSymbol& symbol)
{
    return {symbol.topleft(), symbol.top(), symbol.topright(), symbol.fullleft(), symbol.fullright(),
            symbol.bottomleft(), symbol.bottomright()};
}

WRulesVerdict runPostFilterRule(WRulesFixture& symboliser, WCml::Language language, const WRulesWords& words,
                                int target)
{
    WCmlCS sentence;
    WRulesFixture::build(words, language, sentence);
    // The target must be a valid index, since at() does not accept others.
    auto* word = dynamic_cast<WCmlCMap*>(sentence.elements().at(target));
    // The replacement starts as the word itself, as the pipeline hands it
    // over; a rule that asks for the word's removal clears it.
    WCmlCMap* verdict = word;
    int state = 0;
    WRulesVerdict v;
    v.result = symboliser.cmapModified(QList<int>{target}, sentence.elements(), word, &verdict, language, &state);
    v.dropped = verdict == nullptr;
    // The summary reads the sentence and not the verdict, so a dropped word can still be listed.
    v.after = WRulesFixture::summary(sentence.elements());
    return v;
}

WRulesDuplicate runDuplicate(WRulesFixture& symboliser, WCml::Language language, const WRulesFixture::Word& word,
                             int code)
{
    WCmlCS sentence;
    WRulesFixture::build({word}, language, sentence);
    auto* map = dynamic_cast<WCmlCMap*>(sentence.elements().at(0));
    // Copied before the call, so a refused duplicate still reports the word's original tags.
    WCmlCMap copy(*map);
    WRulesDuplicate d;
    d.added = symboliser.duplicateCMap(QList<int>{0}, sentence.elements(), map, &copy, language, code);
    if (!map->concepts().isEmpty())
        d.wordTags = map->concepts().at(0).tags();
    if (!copy.concepts().isEmpty()) {
        d.copyTags = copy.concepts().at(0).tags();
        d.copyCode = copy.concepts().at(0).conceptCode();
    }
    return d;
}
