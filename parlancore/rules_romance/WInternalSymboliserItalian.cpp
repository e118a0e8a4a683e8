#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlSymbol.h"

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

void WInternalSymboliser::modifyCCListItalian(CandidateLists&, const QStringList&, int)
{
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

WConceptList WInternalSymboliser::parseNounPhraseItalian(QList<WTokenizedWord*>&, QStringList&,
                                                         WCml::Language, bool)
{
    return WConceptList();
}
