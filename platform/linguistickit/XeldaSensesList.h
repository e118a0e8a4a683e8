/*
 * Adds a list of senses to each lexeme of the base list, matched by index.
 */
#pragma once

#include "XeldaLexemeList.h"

#include <QStringList>
#include <vector>

namespace Xelda {

// Tokens with their sense texts ("lemma+field+…+TAG").
class SensesList : public LexemeList
{
public:
    int Type() const override { return SensesListType; }
    std::vector<QString> GetSenses(int index) const
    {
        const QStringList s = m_senses.value(index);
        return std::vector<QString>(s.cbegin(), s.cend());
    }
    void reserve(qsizetype count)
    {
        LexemeList::reserve(count);
        m_senses.reserve(count);
    }
    // The same senses, shared rather than copied.
    QStringList sensesAt(int index) const { return m_senses.value(index); }
    // Appends to both lists together; Append on its own would leave m_senses one short and shift
    // the senses of later tokens. An index without senses yields an empty list.
    void AppendToken(const QString& text, int start, int length, const QStringList& senses)
    {
        Append(text, start, length);
        m_senses.append(senses);
    }

private:
    QList<QStringList> m_senses;
};

} // namespace Xelda
