/*
 * Turns a voice name such as "Spanish (Spain)" into its Spanish form by splitting it into a
 * language and a bracketed detail and looking each up in its own constant table. The two parts
 * fall back differently: an unknown language gives the whole name back untouched, while an unknown
 * detail stays as it is behind the translated language. The result is meant for display, and
 * nothing here turns it back into the voice's own name.
 */
#include "CVoiceNames.h"

#include <QHash>
#include <QStringList>

namespace {

const QHash<QString, QString>& languages()
{
    // Built on the first call and shared from then on. Languages spelt alike in both tongues, such
    // as Hindi, are listed too: a missing one would make Shown give up before it translated the
    // detail. Keys match exactly, capitals and accents included.
    static const QHash<QString, QString> names = {
        {"Afrikaans", "Afrikáans"}, {"Albanian", "Albanés"}, {"Amharic", "Amárico"}, {"Arabic", "Árabe"},
        {"Aragonese", "Aragonés"}, {"Armenian", "Armenio"}, {"Assamese", "Asamés"}, {"Azerbaijani", "Azerbaiyano"},
        {"Bashkir", "Baskir"}, {"Basque", "Euskera"}, {"Belarusian", "Bielorruso"}, {"Bengali", "Bengalí"},
        {"Bishnupriya Manipuri", "Bishnupriya manipurí"}, {"Bosnian", "Bosnio"}, {"Bulgarian", "Búlgaro"},
        {"Catalan", "Catalán"}, {"Cherokee", "Cheroqui"}, {"Chinese", "Chino"}, {"Chuvash", "Chuvasio"},
        {"Croatian", "Croata"}, {"Czech", "Checo"}, {"Danish", "Danés"}, {"Dutch", "Neerlandés"}, {"English", "Inglés"},
        {"Esperanto", "Esperanto"}, {"Estonian", "Estonio"}, {"Finnish", "Finés"}, {"French", "Francés"},
        {"Gaelic", "Gaélico"}, {"Georgian", "Georgiano"}, {"German", "Alemán"}, {"Greek", "Griego"},
        {"Greenlandic", "Groenlandés"}, {"Guarani", "Guaraní"}, {"Gujarati", "Guyaratí"}, {"Haitian Creole", "Criollo haitiano"},
        {"Hakka Chinese", "Chino hakka"}, {"Hawaiian", "Hawaiano"}, {"Hebrew", "Hebreo"}, {"Hindi", "Hindi"},
        {"Hungarian", "Húngaro"}, {"Icelandic", "Islandés"}, {"Ido", "Ido"}, {"Indonesian", "Indonesio"},
        {"Interlingua", "Interlingua"}, {"Italian", "Italiano"}, {"Japanese", "Japonés"}, {"K'iche'", "Quiché"},
        {"Kannada", "Canarés"}, {"Kazakh", "Kazajo"}, {"Klingon", "Klingon"}, {"Konkani", "Konkaní"}, {"Korean", "Coreano"},
        {"Kurdish", "Kurdo"}, {"Kyrgyz", "Kirguís"}, {"Latgalian", "Latgaliano"}, {"Latin", "Latín"}, {"Latvian", "Letón"},
        {"Lingua Franca Nova", "Lingua franca nova"}, {"Lithuanian", "Lituano"}, {"Lojban", "Lojban"},
        {"Lule Saami", "Sami de Lule"}, {"Luxembourgish", "Luxemburgués"}, {"Macedonian", "Macedonio"}, {"Malay", "Malayo"},
        {"Malayalam", "Malayalam"}, {"Maltese", "Maltés"}, {"Marathi", "Maratí"}, {"Myanmar", "Birmano"},
        {"Māori", "Maorí"}, {"Nahuatl", "Náhuatl"}, {"Nepali", "Nepalí"}, {"Nogai", "Nogayo"},
        {"Norwegian Bokmål", "Noruego bokmål"}, {"Oriya", "Oriya"}, {"Oromo", "Oromo"}, {"Papiamento", "Papiamento"},
        {"Persian", "Persa"}, {"Polish", "Polaco"}, {"Portuguese", "Portugués"}, {"Punjabi", "Panyabí"},
        {"Quechua", "Quechua"}, {"Quenya", "Quenya"}, {"Romanian", "Rumano"}, {"Russian", "Ruso"}, {"Serbian", "Serbio"},
        {"Setswana", "Setsuana"}, {"Shan", "Shan"}, {"Sindarin", "Sindarin"}, {"Sindhi", "Sindi"}, {"Sinhala", "Cingalés"},
        {"Slovak", "Eslovaco"}, {"Slovenian", "Esloveno"}, {"Spanish", "Español"}, {"Swahili", "Suajili"},
        {"Swedish", "Sueco"}, {"Tamil", "Tamil"}, {"Tatar", "Tártaro"}, {"Telugu", "Telugu"}, {"Thai", "Tailandés"},
        {"Turkish", "Turco"}, {"Turkmen", "Turcomano"}, {"Ukrainian", "Ucraniano"}, {"Urdu", "Urdu"}, {"Uyghur", "Uigur"},
        {"Uzbek", "Uzbeko"}, {"Vietnamese", "Vietnamita"}, {"Welsh", "Galés"},
    };
    return names;
}

// What the brackets of a voice's name say: a country or region, a manner.
const QHash<QString, QString>& details()
{
    // The whole text between the brackets is the key, commas included, so "America, New York City"
    // needs an entry besides "America".
    static const QHash<QString, QString> names = {
        {"Spain", "España"}, {"Latin America", "Latinoamérica"}, {"America", "Estados Unidos"},
        {"America, New York City", "Estados Unidos, Nueva York"}, {"Caribbean", "Caribe"}, {"Great Britain", "Gran Bretaña"},
        {"Lancaster", "Lancaster"}, {"Received Pronunciation", "pronunciación estándar"}, {"Scotland", "Escocia"},
        {"West Midlands", "Midlands Occidentales"}, {"Belgium", "Bélgica"}, {"France", "Francia"}, {"Switzerland", "Suiza"},
        {"Irish", "irlandés"}, {"Scottish", "escocés"}, {"Ancient", "antiguo"}, {"Brazil", "Brasil"}, {"Portugal", "Portugal"},
        {"East Armenia", "Armenia oriental"}, {"West Armenia", "Armenia occidental"}, {"Cantonese", "cantonés"},
        {"Cantonese, latin as Jyutping", "cantonés, latín como jyutping"}, {"Mandarin, latin as English", "mandarín, latín como inglés"},
        {"Mandarin, latin as Pinyin", "mandarín, latín como pinyin"}, {"Burmese", "birmano"}, {"Classical", "clásico"},
        {"Pinglish", "pinglish"}, {"Latvia", "Letonia"}, {"Tai Yai", "tai yai"}, {"Central", "central"},
        {"Northern", "del norte"}, {"Southern", "del sur"},
    };
    return names;
}

} // namespace

// For "Spanish (Spain)", 15 characters long, open is 7; the detail is the 15 - 7 - 3 = 5
// characters from position 9, "Spain", and the language is the first 7, "Spanish". The result is
// "Español (España)".
QString CVoiceNames::Shown(const QString& voiceName)
{
    QString language = voiceName.trimmed();
    QString detail;
    const int open = language.indexOf(QLatin1String(" ("));
    // Position 0 is refused because it would leave no language before the bracket. Without a
    // closing bracket at the very end the whole name is looked up as a language.
    if (open > 0 && language.endsWith(QLatin1Char(')'))) {
        detail = language.mid(open + 2, language.size() - open - 3);
        language = language.left(open);
    }
    const auto lang = languages().constFind(language);
    // The argument is returned rather than the trimmed copy, so an unknown name keeps its outer
    // spaces.
    if (lang == languages().constEnd())
        return voiceName;
    // Covers names without brackets and also empty ones: "Spanish ()" becomes "Español".
    if (detail.isEmpty())
        return lang.value();
    // A detail the table lacks is kept in its own words, so "Spanish (Cuba)" would show as
    // "Español (Cuba)".
    const auto d = details().constFind(detail);
    return lang.value() + QStringLiteral(" (") + (d == details().constEnd() ? detail : d.value()) + QLatin1Char(')');
}
