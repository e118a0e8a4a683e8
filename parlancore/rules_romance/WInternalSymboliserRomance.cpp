#include "WInternalSymboliser.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"

// Members that several language rule sets share: the feminine concept of a
// person word, the tag filter over an active tag set, and the list of the
// kit's tags that the Romance rules test.

void WInternalSymboliser::keepActiveTags(QStringList& tags, const QSet<QString>& active)
{
    for (int i = 0; i < tags.size();) {
        if (active.contains(tags.at(i)))
            ++i;
        else
            tags.removeAt(i);
    }
}

bool WInternalSymboliser::feminineConcept(WCmlCMap* word)
{
    if (!word || word->concepts().isEmpty())
        return false;
    WCmlCC first = word->concepts().at(0);
    if (!first.tags().contains(QLatin1String("Fem")))
        return false;
    const QString code = first.conceptCode();
    const QString prefix = code.left(7);
    QString target;
    if (prefix == QLatin1String("5001071"))
        target = QStringLiteral("5001073");
    else if (prefix == QLatin1String("3001070"))
        target = QStringLiteral("3001072");
    else if (prefix == QLatin1String("3001071"))
        target = QStringLiteral("3001073");
    if (target.isEmpty() || code.size() < 7)
        return false;
    first.setConceptCode(target + code.right(10));
    word->concepts().insert(0, first);
    word->concepts().removeAt(1);
    return true;
}

QStringList WInternalSymboliser::romanceRuleTags(WCml::Language language)
{
    switch (language) {
    case WCml::French:
        // Parts of speech and features the French rules compare with.
        return {"CLIT", "DET_SG", "DET_PL", "ADV", "RELPRO", "CONN", "CONJQUE", "VERB_PRP",
                "PRON", "PC", "NEG", "NUM", "PL", "SG", "Fem", "P1", "P2", "P3", "Refl", "Fut",
                "Cond", "IndI", "<PaPrt>", "PasS", "SubjI", "AdvInt", "Estceque", "Punct",
                "NOUN_INV", "NOUN_PL", "NOUN_SG",
                // Compared by their beginning: some tag must begin so.
                "VERB*", "VAUX*", "PRON*", "NOUN*", "PAP*"};
    case WCml::Spanish:
        return {"PUNCT", "ADV*", "ADV", "PRON", "PRON*", "VERB*", "NOUN*", "VERBFIN", "VERBIMP*",
                "VERBPRP", "PAPSG", "PAPPL", "DETPL", "CLIT", "CONN", "SE", "PROP", "NUM", "MF",
                "1P", "2P", "3P", "Imp", "Pl", "Sg", "SP", "Noun", "Pron", "Art", "Prop", "Sup",
                "Inf", "Fem", "Nom", "Acc", "Dat", "Ref", "PastPart", "PInd", "PSubj", "Fut",
                "FSubj", "Perf", "Pluperf", "IInd", "ISubj", "Cond", "Dim", "Aum"};
    case WCml::Italian:
        return {"PREPARTSG", "PREPARTPL", "PROP", "CONNADV", "NSG", "NPL", "V*", "Fem", "Masc",
                "Noun", "Sg", "Pl", "Dim", "guessed", "1P", "2P", "3P", "Impv", "FutInd", "ImpInd",
                "ImpSubj", "Perf", "Sup", "Comp"};
    case WCml::Portuguese:
        return {"PREP", "ADJ", "NSG", "CLIT", "DETSG", "V*", "Abbr", "Pl", "Comp", "Prep", "Adj",
                "Noun", "Int", "Dim", "Aug", "1P", "2P", "3P", "Sg", "Impv", "PastPart",
                "FutInd", "FutSubj", "Pluperf", "Perf", "ImpInd", "ImpSubj", "Cond"};
    default:
        return {};
    }
}
