#include "WSpeller.h"

WSpeller::WSpeller(QObject* parent)
    : QObject(parent)
{
}

WSpeller::~WSpeller() = default;

bool WSpeller::setLanguage(const QString& languageName)
{
    m_language = languageName;
    return initialise(languageName);
}

bool WSpeller::dictionaryLoaded() const
{
    return false;
}
