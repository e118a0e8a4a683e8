#pragma once
#include "WAbstractEnvironmentXmlReader.h"

// Opens a document or environment file as an environment: an archive
// (unpacked into a private folder of this load) or a plain "doc.xml". The
// file's XML document type tells a document from an environment; the
// wordlists are read first, then the stages, then the document.
//
// A wordlist the file names that this computer lacks does not stop the
// load: the environment opens, the errors say what is missing, and
// needsResymbolisation() tells the caller to symbolise its text again
// with the wordlists installed here.
class WLegacyEnvironmentLoader : public WAbstractEnvironmentXmlReader
{
    Q_OBJECT
public:
    explicit WLegacyEnvironmentLoader(const QString& fileName);
    ~WLegacyEnvironmentLoader() override;

    WEnvironment* loadData(QStringList& errors) override;

    bool needsResymbolisation() const { return m_resymbolise; }
    // Whether the last file read was a document (no stages of its own).
    bool isDocument() const { return m_document; }

private:
    bool m_resymbolise = false;
    bool m_document = false;
};
