#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include "WCml.h"
#include "WConcept.h"

// Part-of-speech concept filters. A concept's word class is read from the
// first two characters of its concept code; each language has a table that,
// given one sense of one word (its tagger tag and features) and the sentence
// around it, answers which two-character prefixes may pass. "*" admits all.
//
// The tables keep no state and may run on any thread.
namespace WConceptListImpl {

// Keeps, in input order, the concepts whose code prefix the table of each
// concept's own language allows for this sense.
WConceptList disambiguated_conceptlist(const WConceptList& concepts,
                                       const QString& tag,
                                       const QStringList& features,
                                       const QStringList& sentenceTags,
                                       const QList<QStringList>& sentenceFeatures,
                                       int wordIndex);
// The same filter over concepts held elsewhere, without copying them:
// removes the pointers of the concepts that do not pass, keeping the order.
void disambiguate(QVarLengthArray<const WConcept*, 16>& concepts, const QString& tag,
                  const QStringList& features, const QStringList& sentenceTags,
                  const QList<QStringList>& sentenceFeatures, int wordIndex);
// The same, with the allowed-prefix list of this sense in one language
// already known (conceptPos of the same arguments): it is not worked out
// again for that language's concepts.
void disambiguate(QVarLengthArray<const WConcept*, 16>& concepts, const QString& tag,
                  const QStringList& features, const QStringList& sentenceTags,
                  const QList<QStringList>& sentenceFeatures, int wordIndex, const QStringList* known,
                  WCml::Language knownLanguage);

// The allowed-prefix list for one sense in one language.
QStringList conceptPos(const QString& tag, const QStringList& features,
                       const QStringList& sentenceTags,
                       const QList<QStringList>& sentenceFeatures, int wordIndex,
                       WCml::Language language);

// Every tagger tag and feature the table of a language names, for the
// languages whose tables keep their tags as data (French, Spanish, Italian,
// Portuguese); empty for the others. A tag named here that the kit cannot
// produce is a rule that never applies.
QSet<QString> namedTags(WCml::Language language);

// The tables, one per language that has one (German, Romanian and Turkish
// concepts pass unfiltered).
QStringList conceptPos_EN(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_SW(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_NO(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_DA(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_DU(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_FI(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_GK(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_IT(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_SP(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_FR(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_PO(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_CZ(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_PL(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);
QStringList conceptPos_HU(const QString& tag, const QStringList& features,
                          const QStringList& sentenceTags,
                          const QList<QStringList>& sentenceFeatures, int wordIndex);

} // namespace WConceptListImpl
