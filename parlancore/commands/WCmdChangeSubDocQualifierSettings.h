#pragma once
#include "WSubdocumentUndoCommand.h"

#include <array>

namespace nsCmdSubdocument {

// Which qualifier pictures a text region shows: plurals, comparatives and
// superlatives, tense, pronouns, diminutives and demonstratives. Each
// argument is -1 to leave that switch as it is, 0 for off, anything else
// for on; undo writes back the six switches as they were. The picwords
// themselves are changed by their own commands.
class WCmdChangeSubDocQualifierSettings : public WSubdocumentUndoCommand
{
public:
    WCmdChangeSubDocQualifierSettings(WSubdocument* subdocument, int plurals, int erEst, int tense, int pronouns,
                                      int dims, int demos);
    ~WCmdChangeSubDocQualifierSettings() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeSubDocQualifierSettings"); }

private:
    using Flags = std::array<bool, 6>;
    void write(const Flags& flags) const;

    QUuid m_subdocument;
    Flags m_old{};
    Flags m_new{};
};

} // namespace nsCmdSubdocument
