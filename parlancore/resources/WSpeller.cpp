#include "WSpeller.h"

#include "WAbstractSymboliser.h"
#include "WCml.h"

WSpeller::WSpeller(QObject* parent)
    : QObject(parent)
{
}

WSpeller::~WSpeller() = default;

bool WSpeller::setLanguage(const QString& languageName)
{
    QString language = languageName;
    if (language == QLatin1String("DISABLED"))
        language = WCml::languageString(
            WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows()));
    if (language == m_language)
        return isLoaded();
    m_language = language;
    const bool loaded = initialise(language);
    emit spellerInitialised();
    return loaded;
}

bool WSpeller::isLoaded() const
{
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeller.cpp"
