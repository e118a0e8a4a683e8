#pragma once
#include "WEnvironment.h"

#include <memory>

class WDocumentXmlSerializer;

// A copy of an environment made for auto-save, so that the copy can be
// written while the user goes on working: its document, its text (the CML
// and formatting of the master text region as they are now), its stages
// (left out when only the document is wanted), its panel preferences,
// picture browser folder, home stackable and wordlist store. Made on the
// GUI thread; the copy alone is then enough to write the file anywhere.
class WFastEnvironmentCopy : public WEnvironment
{
    Q_OBJECT
public:
    WFastEnvironmentCopy(const WEnvironment& source, bool documentOnly);
    ~WFastEnvironmentCopy() override;

    bool hasText() const { return m_text != nullptr; }
    // Adds the copied text region under the archive's desktop (nothing
    // without text).
    void saveText(WDocumentXmlSerializer& s) const;
    // The wordlist entries (wordlist, entry) the copied text uses: the copy
    // has no text region to ask.
    QList<QPair<QUuid, QUuid>> textWordlistEntries() const;

private:
    struct Text;
    std::unique_ptr<Text> m_text;
};
