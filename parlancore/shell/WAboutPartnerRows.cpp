/*
 * Compares the language name and the three texts with fixed strings and returns the widget names
 * of the first rule that fits, keeping no state.
 */
#include "WAboutPartnerRows.h"

QStringList WAboutPartnerRows::shown(const QString& language, const QString& notice, const QString& weblink,
                                     const QString& developers)
{
    // Only the exact placeholder counts as missing, so an empty text still counts as given.
    const bool hasNotice = notice != QLatin1String("UNUSED_1");
    const bool hasWeblink = weblink != QLatin1String("UNUSED_2");
    const bool hasDevelopers = developers != QLatin1String("UNUSED_3");
    if (language == QLatin1String("Greek") && hasWeblink && hasDevelopers)
        return {"partnersLine", "labelPartnersWeblinkInfo", "labelPartnersDevInfo"};
    if ((language == QLatin1String("Portuguese") || language == QLatin1String("Brazilian")) && hasNotice
        && hasWeblink && hasDevelopers)
        return {"partnersLogo", "partnersLine", "labelPartnersInfo", "labelPartnersWeblinkInfo",
                "labelPartnersDevInfo"};
    if (language == QLatin1String("Finnish") && hasWeblink)
        return {"partnersLine", "labelPartnersWeblinkInfo"};
    if (language == QLatin1String("Czech") && hasDevelopers)
        return {"partnersLine", "labelPartnersDevInfo"};
    // A listed language also ends here when a text it needs is a placeholder: Czech with
    // "UNUSED_3" shows nothing.
    return {};
}
