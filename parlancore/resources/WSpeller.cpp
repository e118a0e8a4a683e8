/*
 * Settles which language a spell checker uses and announces a change, while the derived class
 * loads the dictionary in changeLanguage and reports the result through isLoaded.
 */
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

namespace {

bool isSuiteLanguage(const QString& name)
{
    // "Brazilian" is accepted by its name alone, whatever WCml makes of it.
    return name == QLatin1String("Brazilian") || WCml::stringToLanguage(name) != WCml::UNKNOWN;
}

} // namespace

// For example, "C" with the fallback "Brazilian" gives "Brazilian"; with an empty fallback that
// names no language it gives the name of English_UK.
QString WSpeller::chooseLanguage(const QString& wanted, const QString& fallback)
{
    if (isSuiteLanguage(wanted))
        return wanted;
    if (isSuiteLanguage(fallback))
        return fallback;
    return WCml::languageString(WCml::English_UK);
}

bool WSpeller::setLanguage(const QString& languageName)
{
    QString language = languageName;
    // The locale's language, or the one in use when the locale names none.
    if (language == QLatin1String("DISABLED"))
        language = chooseLanguage(WCml::languageString(WAbstractSymboliser::defaultLanguageForLocale(
                                      WAbstractSymboliser::getLocaleFromWindows())),
            this->language());
    if (language == this->language())
        return isLoaded();
    changeLanguage(language);
    // Sent even when no dictionary was loaded, so listeners should ask isLoaded.
    emit spellerInitialised();
    return isLoaded();
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeller.cpp"
