/*
 * Stores the misspelt word and its punctuation as a child object of the picword, which is found
 * again through the parent.
 */
#include "WSpellingError.h"

#include "WPicword.h"

WSpellingError::WSpellingError(WPicword* picword) : QObject(picword) {}

WSpellingError::~WSpellingError() = default;

void WSpellingError::setMisspelling(const QString& word, const QString& punctuation)
{
    m_word = word;
    m_punctuation = punctuation;
}

WPicword* WSpellingError::picword() const { return qobject_cast<WPicword*>(parent()); }

#include "moc_WSpellingError.cpp"
