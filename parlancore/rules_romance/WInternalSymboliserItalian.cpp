#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"
#include "WTokenizer.h"

// The Italian rule set: the sentence pass that blanks unknown compound
// words and articulated prepositions and repairs a fixed set of readings
// (two spellings of "perché", diminutives, feminine persons, guessed words,
// augmentatives), the active tags, and the qualifier pictures.

namespace {

bool itHas(const QStringList& tags, const char* tag)
{
    return tags.contains(QLatin1String(tag));
}

} // namespace

void WInternalSymboliser::dealSentenceIteratorItalian(SentenceIterator sentence, const QString& text)
{
    static const QStringList elided{"dell'", "dall'", "all'", "nell'", "coll'", "sull'"};
    for (WTokenizedWord& word : sentence->words) {
        bool known = true;
        bool blankLast = false;
        const bool several = word.morphemes.size() > 1;
        for (int i = 0; i < word.morphemes.size(); ++i) {
            WTokenizedMorpheme& morpheme = word.morphemes[i];
            if (several) {
                if (i == 1 && elided.contains(morpheme.text.toLower())) {
                    for (WTokenizedSense& s : morpheme.senses)
                        s.rootForm.clear();
                    blankLast = false;
                }
                for (const WTokenizedSense& s : morpheme.senses)
                    if (s.partOfSpeech == QLatin1String("PREPARTSG")
                        || s.partOfSpeech == QLatin1String("PREPARTPL"))
                        blankLast = true;
                // A morpheme without a reading has no root to look up, and
                // punctuation the kit keeps in the word ("mangiavano.") is
                // no part of it.
                const bool punctuation = !morpheme.senses.isEmpty()
                    && morpheme.senses.at(0).partOfSpeech == QLatin1String("PUNCT");
                const QString root = morpheme.senses.isEmpty() || punctuation
                    ? QString()
                    : morpheme.senses.at(0).rootForm.toLower();
                if (!root.isEmpty() && root != QLatin1String("ne") && root != QLatin1String("fondare")
                    && conceptsFromWord(root, WCml::Italian).isEmpty() && root != QLatin1String("si")) {
                    known = false;
                    break;
                }
            }
            for (WTokenizedSense& sense : morpheme.senses)
                fixTokenizedSenseItalian(sense, morpheme.text, text, QString(), false);
        }
        if (!known) {
            for (WTokenizedMorpheme& m : word.morphemes)
                for (WTokenizedSense& s : m.senses)
                    s.rootForm.clear();
        } else if (blankLast && !word.morphemes.isEmpty()) {
            for (WTokenizedSense& s : word.morphemes.last().senses)
                s.rootForm.clear();
        }
    }
}

bool WInternalSymboliser::fixTokenizedSenseItalian(WTokenizedSense& sense, QString morphemeText,
                                                   QString, QString, bool) const
{
    const QString surface = morphemeText.toLower();
    QStringList tags = sense.morphoTags;
    const QString root = sense.rootForm.toLower();
    const QString grave = ruleWord(QStringLiteral("ISYM_ITI_PERCHGRAVE"));
    const QString acute = ruleWord(QStringLiteral("ISYM_ITI_PERCHACUTE"));
    auto writeBack = [this, &sense, &tags] {
        clearUnusedTagsItalian(tags);
        sense.morphoTags = tags;
    };
    // A rule word missing from the string table matches nothing.
    if (!grave.isEmpty() && root.compare(grave, Qt::CaseInsensitive) == 0) {
        sense.rootForm = acute;
        sense.partOfSpeech = QStringLiteral("CONNADV");
        sense.morphoTags = QStringList{QStringLiteral("Conj")};
        return false;
    }
    if (!acute.isEmpty() && root.compare(acute, Qt::CaseInsensitive) == 0) {
        sense.partOfSpeech = QStringLiteral("CONNADV");
        return false;
    }
    static const QList<QStringList> diminutives{
        {"gattino", "gattini", "gattino"},
        {"automobilina", "automobiline", "automobilina"},
        {"pantaloncini", "pantaloncino", "pantaloncino"},
        {"fratellino", "fratellini", "fratellino"},
        {"sorellina", "sorelline", "sorellina"},
        {"telefonino", "telefonini", "telefonino"},
        {"patatina", "patatine", "patatina"},
        {"tegamino", "tegamini", "tegamino"}};
    for (const QStringList& row : diminutives) {
        if (surface != row.at(0) && surface != row.at(1))
            continue;
        sense.rootForm = row.at(2);
        tags.removeAll(QStringLiteral("Dim"));
        if (row.at(2) == QLatin1String("patatina"))
            tags << QStringLiteral("Pl");
        writeBack();
        return false;
    }
    if (surface == QLatin1String("diti") || surface == QLatin1String("fo")) {
        sense.rootForm = QStringLiteral("****");
        return false;
    }
    static const QList<QPair<const char*, const char*>> feminine{
        {"re", "regina"},          {"compagno", "compagna"},     {"innamorato", "innamorata"},
        {"pioniere", "pioniera"},  {"servo", "serva"},           {"imperatore", "imperatrice"},
        {"colono", "colona"},      {"giocatore", "giocatrice"},  {"infermiere", "infermiera"},
        {"cameriere", "cameriera"}};
    if (itHas(tags, "Fem")) {
        for (const auto& row : feminine) {
            if (root == QLatin1String(row.first)) {
                sense.rootForm = QString::fromLatin1(row.second);
                writeBack();
                return false;
            }
        }
    }
    static const QList<QStringList> guessed{
        {"vichingo", "vichingo", "NSG", "Noun", "Sg", "Masc"},
        {"vichinghi", "vichingo", "NPL", "Noun", "Pl", "Masc"},
        {"vichinga", "vichingo", "NSG", "Noun", "Sg", "Fem"},
        {"vichinghe", "vichingo", "NPL", "Noun", "Pl", "Fem"},
        {"giraffa", "giraffa", "NSG", "Noun", "Sg"},
        {"giraffe", "giraffa", "NPL", "Noun", "Pl"}};
    for (const QStringList& row : guessed) {
        if (surface != row.at(0))
            continue;
        sense.rootForm = row.at(1);
        tags << row.mid(3);
        tags.removeAll(QStringLiteral("guessed"));
        sense.partOfSpeech = row.at(2);
        writeBack();
        return false;
    }
    // The tokenizer marks a word the analyser does not know by the part of
    // speech "guessed".
    if ((itHas(tags, "guessed") || sense.partOfSpeech == QLatin1String("guessed"))
        && sense.partOfSpeech != QLatin1String("PROP")
        && root != QLatin1String("tanto"))
        sense.rootForm = QStringLiteral("****");
    if ((surface == QLatin1String("corsa") || surface == QLatin1String("corse"))
        && !sense.partOfSpeech.startsWith(QLatin1Char('V')))
        sense.rootForm = QStringLiteral("corsa");
    if (surface == QLatin1String("calcolatrice") || surface == QLatin1String("calcolatrici"))
        sense.rootForm = QStringLiteral("calcolatrice");
    if ((surface.endsWith(QLatin1String("ona")) || surface.endsWith(QLatin1String("one")))
        && surface.size() > 4) {
        // The concept look-up does not change the symboliser.
        auto* self = const_cast<WInternalSymboliser*>(this);
        if (self->conceptsFromWord(root, WCml::Italian).isEmpty()) {
            const QString stem = surface.chopped(3);
            for (const char* ending : {"a", "o", "e"}) {
                const QString candidate = stem + QLatin1String(ending);
                if (!self->conceptsFromWord(candidate, WCml::Italian).isEmpty()) {
                    sense.rootForm = candidate;
                    tags << QStringLiteral("Aug") << QStringLiteral("Sg");
                    writeBack();
                    break;
                }
            }
        }
    }
    return false;
}

void WInternalSymboliser::modifyTestForStarsItalian(QString& text, const WTokenizedWord&) const
{
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

void WInternalSymboliser::modifyCCListItalian(CandidateLists& lists, const QStringList& sentencePos,
                                              int index)
{
    if (index < 0 || index >= sentencePos.size())
        return;
    const QString pos = sentencePos.at(index);
    static const QStringList questionWords{"CONNADV", "PRONINTPL", "PRONINTSG", "CONNCHI"};
    static const QStringList contentWords{"ADV", "ADJSG", "ADJPL", "PREPARTSG", "DETSG"};
    auto is53 = [](const Candidate& pair) {
        return pair.second.conceptCode().startsWith(QLatin1String("53"));
    };
    if (index > 0 && questionWords.contains(pos)) {
        // Inside the sentence a question word is rather not the question.
        for (CandidateList& list : lists) {
            bool seen = false;
            for (int i = 0; i < list.size(); ++i) {
                if (is53(list.at(i))) {
                    seen = true;
                } else if (seen) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    } else if (index == 0 && (questionWords.contains(pos) || pos == QLatin1String("NSG"))) {
        for (CandidateList& list : lists)
            for (int i = 0; i < list.size(); ++i)
                if (is53(list.at(i)))
                    list.move(i, 0);
    } else if (contentWords.contains(pos)) {
        for (CandidateList& list : lists) {
            for (int i = 0; i < list.size(); ++i) {
                if (list.at(i).second.conceptCode().startsWith(QLatin1Char('3'))) {
                    list.move(i, 0);
                    break;
                }
            }
        }
    } else if (index > 0 && WTokenizer::nounTags(WCml::Italian).contains(sentencePos.at(index - 1))
               && WTokenizer::verbTags(WCml::Italian).contains(pos)) {
        // After a noun a verb is in the third person.
        for (CandidateList& list : lists) {
            CandidateList third, rest;
            for (const Candidate& pair : std::as_const(list))
                (pair.first.morphoTags.contains(QLatin1String("3P")) ? third : rest) << pair;
            list = third + rest;
        }
    }
}

const QSet<QString>& WInternalSymboliser::activeTagsForItalian() const
{
    return fillOnce(m_tagsItalian, {"Pl", "FutInd", "Sg", "ImpInd", "ImpSubj", "Perf", "Sup", "Comp",
                                    "Noun", "Dim", "Aug", "2P", "1P", "3P", "3PN", "123P", "Impv"});
}

void WInternalSymboliser::clearUnusedTagsItalian(QStringList& tags) const
{
    keepActiveTags(tags, activeTagsForItalian());
}

void WInternalSymboliser::qualifySymbolItalian(WCmlSymbol& symbol, const WCmlCC& cc,
                                               const WSymboliserQualifierOptions& options)
{
    const QStringList t = cc.tags();
    auto has = [&t](const char* tag) { return t.contains(QLatin1String(tag)); };
    const QString imperative = QStringLiteral("qualifiers\\ppavix\\e\\er.emf");
    const QString code = cc.conceptCode();
    if (code.startsWith(QLatin1Char('2'))) {
        const QString third = QStringLiteral("qualifiers\\ppavix\\$\\3rd person s.emf");
        if (has("123P")) {
            symbol.setFullleft(third);
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("3P")) {
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\$\\3rd person pl.emf")
                                         : third);
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("3PN")) {
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\t\\they.emf")
                                         : QStringLiteral("graphics\\ppavix languages\\who.emf"));
            if (has("Impv"))
                symbol.setTopright(imperative);
        }
        if (has("1P")) {
            if (has("Impv"))
                symbol.setTopright(imperative);
            symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\w\\we.emf")
                                         : QStringLiteral("qualifiers\\ppavix\\i\\i.emf"));
        }
        if (has("2P")) {
            if (has("Impv"))
                symbol.setTopright(imperative);
            else
                symbol.setFullleft(has("Pl") ? QStringLiteral("qualifiers\\ppavix\\y\\you plural.emf")
                                             : QStringLiteral("qualifiers\\ppavix\\y\\you.emf"));
        }
        const QString past = QStringLiteral("qualifiers\\ppavix\\p\\past tense.emf");
        if (has("FutInd"))
            symbol.setTop(QStringLiteral("qualifiers\\ppavix\\f\\future.emf"));
        if (has("ImpInd") || has("ImpSubj") || has("Perf"))
            symbol.setTop(past);
        return;
    }
    if (has("Pl") && has("Noun") && !code.startsWith(QLatin1String("31")) && options.showPlurals()) {
        const qsizetype singular = t.indexOf(QLatin1String("Sg"));
        if (singular < 0 || t.indexOf(QLatin1String("Pl")) < singular)
            symbol.setTopright(pluralQualifierPath());
    }
    if (has("Sup"))
        symbol.setFullright(QStringLiteral("qualifiers\\ppavix\\e\\est.emf"));
    if (has("Dim"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\s\\small.emf"));
    if (has("Aug"))
        symbol.setBottomright(QStringLiteral("graphics\\pellix pavix\\b\\big.emf"));
    if (has("Comp"))
        symbol.setFullright(imperative);
}

int WInternalSymboliser::cmapModifiedItalian(const QList<int>&, WCmlContentElementList&, WCmlCMap*,
                                             WCmlCMap**, int*)
{
    return 0;
}

bool WInternalSymboliser::duplicateCMapItalian(const QList<int>&, WCmlContentElementList&,
                                              WCmlCMap* word, WCmlCMap* copy, int code)
{
    return duplicateThirdPersonPlural(word, copy, code);
}

bool WInternalSymboliser::shouldRemoveSingularItalian(const QStringList& tags) const
{
    return hasTagWithout(tags, {"Pl"}, {"Sg", "SP"});
}

WConceptList WInternalSymboliser::parseNounPhraseItalian(QList<WTokenizedWord*>& words,
                                                         QStringList& strings,
                                                         WCml::Language language, bool last)
{
    const QStringList phraseTags = WTokenizer::nounPhraseTags(language);
    const QStringList adjectiveTags = WTokenizer::adjectiveTags(language);
    const QStringList nounOnly = WTokenizer::nounOnlyTags(language);
    auto holds = [](const QStringList& tags, const char* tag) {
        for (const QString& t : tags)
            if (t.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    auto roots = [&phraseTags](const WTokenizedMorpheme& m) {
        QStringList out;
        for (const WTokenizedSense& s : m.senses)
            if (phraseTags.contains(s.partOfSpeech))
                out << (s.rootForm.isEmpty() ? s.rootForm : s.rootForm.trimmed());
        return out;
    };
    for (int n = words.size(); n >= 2; --n) {
        QList<QStringList> lists;
        QStringList tags;
        QString phrase, phrasePos;
        int noun = 0;
        int adjective = -1;
        bool nounSeen = false;
        for (int i = 0; i < n; ++i) {
            const WTokenizedWord* word = words.at(i);
            if (!phrase.isEmpty())
                phrase += QLatin1Char(' ');
            const WTokenizedSense* first = word->firstSense();
            if (!first || !phraseTags.contains(first->partOfSpeech))
                continue;
            const QString p = first->partOfSpeech;
            const WTokenizedMorpheme& morpheme = word->morphemes.at(0);
            const QStringList a = first->morphoTags;
            const QStringList b =
                morpheme.senses.size() > 1 ? morpheme.senses.at(1).morphoTags : QStringList();
            if (adjectiveTags.contains(p)) {
                if ((holds(a, "Sg") && holds(b, "Pl")) || (holds(a, "Pl") && holds(b, "Sg")))
                    adjective = 2;
                else if (holds(a, "Pl"))
                    adjective = 1;
            }
            if (!nounSeen && nounOnly.contains(p)) {
                if (holds(a, "Sg") && holds(b, "Pl"))
                    noun = 1;
                if (holds(a, "Pl") && holds(b, "Sg"))
                    noun = 2;
                nounSeen = true;
                if (noun == 0)
                    noun = holds(a, "Pl") ? 4 : 3;
            }
            tags += a;
            if (nounOnly.contains(p))
                phrasePos = p;
            lists << roots(morpheme);
            // An elided word ("dell'") also offers the readings of its last part.
            if (morpheme.text.endsWith(QLatin1Char('\''))) {
                const QStringList more = roots(word->morphemes.constLast());
                if (!more.isEmpty())
                    lists << more;
            }
            phrase += word->leadingPunctuation + word->text + word->trailingPunctuation;
        }
        const QLatin1String sg("Sg"), pl("Pl");
        if (noun == 1 || noun == 2) {
            if (adjective == 1) {
                tags.removeAll(sg);
            } else {
                const QLatin1String find = noun == 1 ? sg : pl;
                const qsizetype at = last && adjective == 2 ? tags.lastIndexOf(find) : tags.indexOf(find);
                if (at >= 0)
                    tags[at] = noun == 1 ? QStringLiteral("SgPl") : QStringLiteral("PlSg");
            }
        } else if (noun == 3) {
            tags.removeAll(pl);
        } else if (noun == 4) {
            tags.removeAll(sg);
        }
        // A leading article "lo" is no part of the phrase's name.
        if (!lists.isEmpty() && !lists.first().isEmpty()
            && lists.first().first().toLower() == QLatin1String("lo"))
            lists.removeFirst();
        WConceptList concepts;
        if (!checkLists(lists, QString(), concepts, language) || concepts.isEmpty())
            continue;
        strings += tags;
        for (int w = n; w < words.size(); ++w)
            words[w]->nounPhrase = -1;
        strings.prepend(phrase);
        strings.prepend(phrasePos.isEmpty() ? QStringLiteral("NSG") : phrasePos);
        strings.prepend(QString());
        return concepts;
    }
    return WConceptList();
}
