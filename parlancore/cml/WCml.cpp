#include "WCml.h"

#include <QCoreApplication>

namespace {

struct LanguageRow
{
    WCml::Language language;
    const char *name;
    int xelda;     // code of the linguistic kit
    int soap;      // value of cml__language
};

// One row per enumerator. Kit code 2 is English; it maps back to the English
// variant the caller asks for.
const LanguageRow kLanguages[] = {
    { WCml::DISABLED, "DISABLED", 0, 24 },
    { WCml::ALL, "ALL", 0, 0 },
    { WCml::English_AU, "English_AU", 2, 5 },
    { WCml::English_UK, "English_UK", 2, 8 },
    { WCml::English_US, "English_US", 2, 9 },
    { WCml::English_GENERIC, "English_GENERIC", 2, 10 },
    { WCml::Finnish, "Finnish", 16, 11 },
    { WCml::French, "French", 1, 12 },
    { WCml::German, "German", 3, 13 },
    { WCml::Greek, "Greek", 18, 14 },
    { WCml::Italian, "Italian", 6, 16 },
    { WCml::Spanish, "Spanish", 4, 22 },
    { WCml::Swedish, "Swedish", 34, 23 },
    { WCml::Danish, "Danish", 13, 3 },
    { WCml::Dutch, "Dutch", 5, 4 },
    { WCml::Norwegian, "Norwegian", 40, 17 },
    { WCml::Portuguese, "Portuguese", 7, 20 },
    { WCml::Czech, "Czech", 12, 2 },
    { WCml::Polish, "Polish", 28, 19 },
    { WCml::Hungarian, "Hungarian", 20, 15 },
    { WCml::English_NZ, "English_NZ", 2, 7 },
    { WCml::Romanian, "Romanian", 29, 21 },
    { WCml::UNKNOWN, "UNKNOWN", 0, 1 },
    { WCml::English_CA, "English_CA", 2, 6 },
    { WCml::Turkish, "Turkish", 35, 1 },
    { WCml::Norwegian_NN, "Norwegian_NN", 40, 18 },
};

const LanguageRow *rowOf(WCml::Language language)
{
    for (const LanguageRow &row : kLanguages) {
        if (row.language == language)
            return &row;
    }
    return nullptr;
}

} // namespace

QString WCml::languageString(Language language)
{
    const LanguageRow *row = rowOf(language);
    return QString::fromLatin1(row ? row->name : "UNKNOWN");
}

WCml::Language WCml::stringToLanguage(const QString &text)
{
    for (const LanguageRow &row : kLanguages) {
        if (text == QLatin1String(row.name))
            return row.language;
    }
    return UNKNOWN;
}

QString WCml::translatedLanguageString(Language language)
{
    const QByteArray english = languageString(language).toUtf8();
    return QCoreApplication::translate("WCml", english.constData(),
        "This language preference option is usually found in UI like in start-up options "
        "dialog boxes, you may wish to ignore if you want to");
}

int WCml::languageToXelda(Language language)
{
    const LanguageRow *row = rowOf(language);
    return row ? row->xelda : 0;
}

WCml::Language WCml::languageFromXelda(int xeldaLanguage, Language englishVariant)
{
    switch (xeldaLanguage) {
    case 2: return englishVariant;
    case 16: return Finnish;
    case 1: return French;
    case 3: return German;
    case 18: return Greek;
    case 6: return Italian;
    case 4: return Spanish;
    case 34: return Swedish;
    case 13: return Danish;
    case 5: return Dutch;
    case 40: return Norwegian;
    case 41: return Norwegian_NN;
    case 7: return Portuguese;
    case 12: return Czech;
    case 28: return Polish;
    case 20: return Hungarian;
    case 29: return Romanian;
    case 35: return Turkish;
    default: return UNKNOWN;
    }
}

int WCml::languageToGSoapValue(Language language)
{
    const LanguageRow *row = rowOf(language);
    return row ? row->soap : 1;
}

WCml::Language WCml::languageFromGSoapValue(int soapLanguage)
{
    // Turkish also goes out as 1 and therefore comes back as UNKNOWN.
    for (const LanguageRow &row : kLanguages) {
        if (row.soap == soapLanguage && row.language != Turkish)
            return row.language;
    }
    return UNKNOWN;
}

cml__language WCml::languageToGSoap(Language language)
{
    return cml__language(languageToGSoapValue(language));
}

WCml::Language WCml::languageFromGSoap(cml__language soapLanguage)
{
    return languageFromGSoapValue(int(soapLanguage));
}
