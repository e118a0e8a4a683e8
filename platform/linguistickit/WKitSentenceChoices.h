#pragma once

#include "WKitApertiumAnalyser.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

// The words of one sentence as the context rules weigh them: the units that
// have a surface, the tagger's choice for each and the corrections made so
// far (words are settled left to right, so a rule sees the corrections of
// the words before).
class WKitSentenceChoices
{
public:
    using Unit = WKitApertiumAnalyser::Unit;

    WKitSentenceChoices(const QList<Unit>& units, const QList<const Unit*>& picks);

    // Whether each word has the tagger's choice (else no rule applies).
    bool aligned() const { return m_words.size() == m_picks.size(); }
    qsizetype size() const { return m_words.size(); }
    const QVarLengthArray<const Unit*, 128>& words() const { return m_words; }

    // Puts the reading in place of the tagger's choice (nothing for null).
    void set(qsizetype i, const QString* reading);
    bool corrected(qsizetype i) const { return !m_out.isEmpty() && m_out.at(i); }
    // The choice for word i in the analyser's full spelling: the correction
    // when there is one, else the tagger's (which may be cut back to its
    // first tags); empty outside the sentence.
    QStringView pickOf(qsizetype i) const;
    // Per word, the correction or null; empty when nothing changed.
    const QList<const QString*>& corrections() const { return m_out; }

private:
    QVarLengthArray<const Unit*, 128> m_words;
    const QList<const Unit*>& m_picks;
    QList<const QString*> m_out;
};
