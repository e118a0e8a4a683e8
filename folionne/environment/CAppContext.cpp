/*
 * Provides the one shared application context and works out which symbol set stands in for each
 * set name.
 */
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CLocalPath.h"

CAppContext& CAppContext::app()
{
    static CAppContext context;
    return context;
}

QStringList CAppContext::VovSetNames()
{
    return {QStringLiteral("vov-uk-co"), QStringLiteral("vov-uk-bw"), QStringLiteral("vov-us-co"),
            QStringLiteral("vov-us-bw"), QStringLiteral("vov-co-99"), QStringLiteral("vov-bw-99")};
}

void CAppContext::DetectInstalledVovSets()
{
    vovSets = VovSetNames();
    const QString root = CAppEnvironment::GetPath(QStringLiteral("Resources\\ResDir2"), QStringLiteral("path"), QString());
    if (!CLocalPath::isFile(root + QStringLiteral("\\graphics\\VOV-US-co\\a\\age.wmf"))) {
        vovSets[2] = QStringLiteral("vov-uk-co");
        vovSets[3] = QStringLiteral("vov-uk-bw");
    }
    if (!CLocalPath::isFile(root + QStringLiteral("\\graphics\\VOV-UK-co\\a\\age.wmf"))) {
        vovSets[0] = QStringLiteral("vov-us-co");
        vovSets[1] = QStringLiteral("vov-us-bw");
    }
}
