#include "WSpeller.h"

#include "WAbstractSymboliser.h"
#include "WCml.h"

WSpeller::WSpeller(QObject* parent)
    : QObject(parent)
{
}

WSpeller::~WSpeller() = default;

bool WSpeller::initialise(const QString& languageName)
{
    changeLanguage(languageName);
    return isLoaded();
}

bool WSpeller::setLanguage(const QString& languageName)
{
    QString language = languageName;
    if (language == QLatin1String("DISABLED"))
        language = WCml::languageString(
            WAbstractSymboliser::defaultLanguageForLocale(WAbstractSymboliser::getLocaleFromWindows()));
    if (language == this->language())
        return isLoaded();
    changeLanguage(language);
    emit spellerInitialised();
    return isLoaded();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeller.cpp"
