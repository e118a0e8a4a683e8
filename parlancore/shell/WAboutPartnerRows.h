#pragma once

#include <QStringList>

// The partner rows of the programs' about boxes: which of them an interface
// language shows. The three partner texts are given as the language's
// translation gives them; one left as its placeholder ("UNUSED_1" for the
// notice, "UNUSED_2" for the web site, "UNUSED_3" for the development team)
// counts as not given.
class WAboutPartnerRows
{
public:
    // Object names of the widgets to show: "partnersLogo", "partnersLine",
    // "labelPartnersInfo", "labelPartnersWeblinkInfo", "labelPartnersDevInfo".
    static QStringList shown(const QString& language, const QString& notice, const QString& weblink,
                             const QString& developers);
};
