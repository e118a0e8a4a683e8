/*
 * Pairs a sentence's units that have a surface with the tagger's picks by index and lays
 * corrections over them, holding only pointers and a reference into the caller's data, which must
 * outlive it.
 */
#include "WKitSentenceChoices.h"

WKitSentenceChoices::WKitSentenceChoices(const QList<Unit>& units, const QList<const Unit*>& picks) : m_picks(picks)
{
    for (const Unit& u : units) {
        if (!u.surface.isEmpty())
            m_words.append(&u);
    }
}

void WKitSentenceChoices::set(qsizetype i, const QString* reading)
{
    if (!reading)
        return;
    if (m_out.isEmpty())
        m_out.resize(m_words.size(), nullptr);
    m_out[i] = reading;
}

QStringView WKitSentenceChoices::pickOf(qsizetype i) const
{
    if (i < 0 || i >= m_words.size())
        return {};
    if (corrected(i))
        return *m_out.at(i);
    // Only the word count was checked above, so aligned() must hold here.
    if (m_picks.at(i)->readings.isEmpty())
        return {};
    const QString& p = m_picks.at(i)->readings.constFirst();
    for (const QString& r : m_words.at(i)->readings) {
        if (r.startsWith(p))
            return r;
    }
    return p;
}
