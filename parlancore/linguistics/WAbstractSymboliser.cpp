/*
 * Maps between Qt locales, Windows locale identifiers (LCIDs) and the languages of WCml. Two
 * functions pick a WCml language from a locale, splitting English by territory. Two more turn an
 * LCID into a locale and a locale into an LCID, and getLocaleFromWindows() chains them to reduce
 * regional variants of the system locale. The two LCID mappings are written out separately and are
 * not inverses, so a change to one calls for a look at the other.
 */
#include "WAbstractSymboliser.h"

// The language is tested before the territory, so French in Canada gives English_UK, not
// English_CA. English in a territory without a case, such as Ireland, gives English_UK too.
WCml::Language WAbstractSymboliser::englishLanguageForLocale(const QLocale& locale)
{
    if (locale.language() != QLocale::English)
        return WCml::English_UK;
    switch (locale.territory()) {
    case QLocale::Australia:
    case QLocale::PapuaNewGuinea:
        return WCml::English_AU;
    case QLocale::Canada:
        return WCml::English_CA;
    case QLocale::NewZealand:
        return WCml::English_NZ;
    case QLocale::UnitedStates:
    case QLocale::UnitedStatesMinorOutlyingIslands:
        return WCml::English_US;
    default:
        return WCml::English_UK;
    }
}

// Territory matters for English alone: Brazilian and European Portuguese give the same value. A
// language without a case gives UNKNOWN, not English, so callers must be ready for it.
WCml::Language WAbstractSymboliser::defaultLanguageForLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Czech:
        return WCml::Czech;
    case QLocale::Danish:
        return WCml::Danish;
    case QLocale::Dutch:
        return WCml::Dutch;
    case QLocale::English:
        return englishLanguageForLocale(locale);
    case QLocale::Finnish:
        return WCml::Finnish;
    case QLocale::French:
        return WCml::French;
    case QLocale::German:
        return WCml::German;
    case QLocale::Greek:
        return WCml::Greek;
    case QLocale::Hungarian:
        return WCml::Hungarian;
    case QLocale::Italian:
        return WCml::Italian;
    // Both written forms of Norwegian share one WCml value, although localeFromLcid() keeps them
    // apart.
    case QLocale::NorwegianBokmal:
    case QLocale::NorwegianNynorsk:
        return WCml::Norwegian;
    case QLocale::Polish:
        return WCml::Polish;
    case QLocale::Portuguese:
        return WCml::Portuguese;
    case QLocale::Romanian:
        return WCml::Romanian;
    case QLocale::Spanish:
        return WCml::Spanish;
    case QLocale::Swedish:
        return WCml::Swedish;
    case QLocale::Turkish:
        return WCml::Turkish;
    default:
        return WCml::UNKNOWN;
    }
}

// Folds many regional identifiers into one locale per language, keeping a few regions distinct.
// The remainder test on the Spanish range is needed because other languages' identifiers lie
// between its bounds: 0x140A is 0x0400 above 0x100A and matches, while 0x1409 is 0x03FF above it
// and goes on to the switch as New Zealand English.
QLocale WAbstractSymboliser::localeFromLcid(quint32 lcid)
{
    // Spanish regional variants 0x100A to 0x500A in steps of 0x0400.
    if (lcid >= 0x100A && lcid <= 0x500A && (lcid - 0x100A) % 0x0400 == 0)
        return QLocale(QLocale::Spanish, QLocale::Spain);
    switch (lcid) {
    case 0x0405:
        return QLocale(QLocale::Czech, QLocale::CzechRepublic);
    case 0x0406:
        return QLocale(QLocale::Danish, QLocale::Denmark);
    // Five German identifiers end up as Germany, so the original region cannot be recovered from
    // the result.
    case 0x0407:
    case 0x0807:
    case 0x0C07:
    case 0x1007:
    case 0x1407:
        return QLocale(QLocale::German, QLocale::Germany);
    case 0x0408:
        return QLocale(QLocale::Greek, QLocale::Greece);
    case 0x0409:
        return QLocale(QLocale::English, QLocale::UnitedStates);
    case 0x0809:
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    case 0x0C09:
        return QLocale(QLocale::English, QLocale::Australia);
    case 0x1009:
        return QLocale(QLocale::English, QLocale::Canada);
    case 0x1409:
        return QLocale(QLocale::English, QLocale::NewZealand);
    case 0x040A:
    case 0x080A:
        return QLocale(QLocale::Spanish, QLocale::Spain);
    case 0x040B:
        return QLocale(QLocale::Finnish, QLocale::Finland);
    case 0x040C:
    case 0x080C:
    case 0x100C:
    case 0x140C:
        return QLocale(QLocale::French, QLocale::France);
    // Canadian French stays separate, while the other French identifiers listed here become
    // France.
    case 0x0C0C:
        return QLocale(QLocale::French, QLocale::Canada);
    case 0x040E:
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    case 0x0410:
    case 0x0810:
        return QLocale(QLocale::Italian, QLocale::Italy);
    case 0x0413:
    case 0x0813:
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    case 0x0414:
        return QLocale(QLocale::NorwegianBokmal, QLocale::Norway);
    case 0x0814:
        return QLocale(QLocale::NorwegianNynorsk, QLocale::Norway);
    case 0x0415:
        return QLocale(QLocale::Polish, QLocale::Poland);
    case 0x0416:
        return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case 0x0816:
        return QLocale(QLocale::Portuguese, QLocale::Portugal);
    case 0x0418:
    case 0x0818:
        return QLocale(QLocale::Romanian, QLocale::Romania);
    case 0x041D:
        return QLocale(QLocale::Swedish, QLocale::Sweden);
    case 0x081D:
        return QLocale(QLocale::Swedish, QLocale::Finland);
    case 0x041F:
        return QLocale(QLocale::Turkish, QLocale::Turkey);
    // An unlisted identifier, including the 0 that lcidForLocale() returns for no match, yields
    // the system locale, so the result depends on the machine.
    default:
        return QLocale::system();
    }
}

// Needs an exact match of both language and territory; there is no fallback to the language alone.
// English in Ireland therefore gives 0 even though other English rows exist.
quint32 WAbstractSymboliser::lcidForLocale(const QLocale& locale)
{
    struct Row
    {
        QLocale::Language language;
        QLocale::Territory territory;
        quint32 lcid;
    };
    // Regions that localeFromLcid() merges still have their own rows here. A new row also needs a
    // case there, or its identifier will come back as the system locale.
    static const Row rows[] = {
        { QLocale::Czech, QLocale::CzechRepublic, 0x0405 },
        { QLocale::Danish, QLocale::Denmark, 0x0406 },
        { QLocale::German, QLocale::Germany, 0x0407 },
        { QLocale::German, QLocale::Switzerland, 0x0807 },
        { QLocale::German, QLocale::Austria, 0x0C07 },
        { QLocale::German, QLocale::Luxembourg, 0x1007 },
        { QLocale::German, QLocale::Liechtenstein, 0x1407 },
        { QLocale::Greek, QLocale::Greece, 0x0408 },
        { QLocale::English, QLocale::UnitedStates, 0x0409 },
        { QLocale::English, QLocale::UnitedKingdom, 0x0809 },
        { QLocale::English, QLocale::Australia, 0x0C09 },
        { QLocale::English, QLocale::Canada, 0x1009 },
        { QLocale::English, QLocale::NewZealand, 0x1409 },
        { QLocale::Spanish, QLocale::Spain, 0x0C0A },
        { QLocale::Spanish, QLocale::Mexico, 0x080A },
        { QLocale::Finnish, QLocale::Finland, 0x040B },
        { QLocale::French, QLocale::France, 0x040C },
        { QLocale::French, QLocale::Belgium, 0x080C },
        { QLocale::French, QLocale::Switzerland, 0x100C },
        { QLocale::French, QLocale::Luxembourg, 0x140C },
        { QLocale::French, QLocale::Canada, 0x0C0C },
        { QLocale::Hungarian, QLocale::Hungary, 0x040E },
        { QLocale::Italian, QLocale::Italy, 0x0410 },
        { QLocale::Italian, QLocale::Switzerland, 0x0810 },
        { QLocale::Dutch, QLocale::Netherlands, 0x0413 },
        { QLocale::Dutch, QLocale::Belgium, 0x0813 },
        { QLocale::NorwegianBokmal, QLocale::Norway, 0x0414 },
        { QLocale::NorwegianNynorsk, QLocale::Norway, 0x0814 },
        { QLocale::Polish, QLocale::Poland, 0x0415 },
        { QLocale::Portuguese, QLocale::Brazil, 0x0416 },
        { QLocale::Portuguese, QLocale::Portugal, 0x0816 },
        { QLocale::Romanian, QLocale::Romania, 0x0418 },
        { QLocale::Romanian, QLocale::Moldova, 0x0818 },
        { QLocale::Swedish, QLocale::Sweden, 0x041D },
        { QLocale::Swedish, QLocale::Finland, 0x081D },
        { QLocale::Turkish, QLocale::Turkey, 0x041F },
    };
    for (const Row& row : rows) {
        if (row.language == locale.language() && row.territory == locale.territory())
            return row.lcid;
    }
    // Zero means no row matched; it is not used as an identifier in the table.
    return 0;
}

// Austrian German becomes 0x0C07 and comes back as German in Germany. A system locale without a
// row, such as English in Ireland, becomes 0 and comes back unchanged through the default case, so
// its territory is still there for englishLanguageForLocale() to use.
QLocale WAbstractSymboliser::getLocaleFromWindows()
{
    // Linux has no system locale identifier; the system locale is mapped to
    // the identifier Windows would report and folded through the same table.
    return localeFromLcid(lcidForLocale(QLocale::system()));
}
