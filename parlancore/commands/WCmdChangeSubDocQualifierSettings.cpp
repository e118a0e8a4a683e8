/*
 * Switches six qualifier flags of a region together, from one array on redo and another on undo.
 * Both arrays are complete from construction on, so a step writes all six flags, even those left
 * as they were.
 */
#include "WCmdChangeSubDocQualifierSettings.h"

#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdChangeSubDocQualifierSettings::WCmdChangeSubDocQualifierSettings(WSubdocument* subdocument, int plurals,
                                                                     int erEst, int tense, int pronouns, int dims,
                                                                     int demos)
{
    m_subdocument = masterIdOf(subdocument);
    // The slot order, plurals first and demos last, must be the same here, in the asked list and
    // in write(), or a flag lands on another setting.
    if (subdocument)
        m_old = {subdocument->seePlurals(), subdocument->seeErEst(), subdocument->seeTense(),
                 subdocument->seePronouns(), subdocument->seeDims(), subdocument->seeDemos()};
    const std::array<int, 6> asked{plurals, erEst, tense, pronouns, dims, demos};
    // If plurals were on, asking -1 keeps slot 0 true, while 0 makes it false.
    for (size_t i = 0; i < asked.size(); ++i)
        m_new[i] = asked[i] == -1 ? m_old[i] : asked[i] != 0;
    setCanMerge(true);
}

WCmdChangeSubDocQualifierSettings::~WCmdChangeSubDocQualifierSettings() = default;

void WCmdChangeSubDocQualifierSettings::write(const Flags& flags) const
{
    WSubdocument* s = subdocumentById(m_subdocument);
    if (!s)
        return;
    s->setSeePlurals(flags[0]);
    s->setSeeErEst(flags[1]);
    s->setSeeTense(flags[2]);
    s->setSeePronouns(flags[3]);
    s->setSeeDims(flags[4]);
    s->setSeeDemos(flags[5]);
}

void WCmdChangeSubDocQualifierSettings::redo()
{
    // Without the region, the create details are left alone as well.
    if (!subdocumentById(m_subdocument))
        return;
    restoreCreateDetails();
    write(m_new);
}

void WCmdChangeSubDocQualifierSettings::undo()
{
    if (!subdocumentById(m_subdocument))
        return;
    write(m_old);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
