#ifndef WCML_H
#define WCML_H

#include <QString>

#include "soapStub.h"

// The concept markup document. The language enumeration and its conversions
// live here because every paragraph, concept code, symbol database and
// tokenizer speaks in these values.
class WCml
{
public:
    // Values are stored in documents, symbol databases and bridge streams:
    // never renumber.
    enum Language {
        DISABLED = -1,
        ALL = 0,
        English_AU = 1,
        English_UK = 2,
        English_US = 3,
        English_GENERIC = 4,
        Finnish = 5,
        French = 6,
        German = 7,
        Greek = 8,
        Italian = 9,
        Spanish = 10,
        Swedish = 11,
        Danish = 12,
        Dutch = 13,
        Norwegian = 14,
        Portuguese = 15,
        Czech = 16,
        Polish = 17,
        Hungarian = 18,
        English_NZ = 19,
        Romanian = 20,
        UNKNOWN = 21,
        English_CA = 22,
        Turkish = 23,
        Norwegian_NN = 28
    };

    static QString languageString(Language language);
    static Language stringToLanguage(const QString &text);
    static QString translatedLanguageString(Language language);
    static int languageToXelda(Language language);
    static Language languageFromXelda(int xeldaLanguage, Language englishVariant = English_UK);
    static cml__language languageToGSoap(Language language);
    static Language languageFromGSoap(cml__language soapLanguage);
    // The same mapping on plain numbers (values outside cml__language read as UNKNOWN).
    static int languageToGSoapValue(Language language);
    static Language languageFromGSoapValue(int soapLanguage);
};

#endif
