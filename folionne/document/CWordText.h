#pragma once
#include <QString>

// One picture choice of a word: its picture paths (the main picture, then
// ";" k ";" path for each qualifier k) and the picture colour.
class CWordText
{
public:
    CWordText() = default;
    explicit CWordText(const QString& text, int value = 0) : m_strText(text), m_nValue(value) {}
    virtual ~CWordText() = default;

    QString m_strText;
    int m_nValue = 0;
};
