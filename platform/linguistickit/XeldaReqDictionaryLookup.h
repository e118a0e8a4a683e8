#pragma once

#include "XeldaRequest.h"

namespace Xelda {

// Entries of a dictionary ("idioms") found in a sentence, with the sentence's tokens.
class ReqDictionaryLookup : public Request
{
public:
    ReqDictionaryLookup(const InputDataFixString& input, int sourceLanguage, int targetLanguage, const char* /*output*/, int tokenizationType, int analysisType, int disambiguationType, int lookupType, int lookupLevel, int idiomStrategy, const char* dictionary)
        : Request(DictionaryLookup, input, sourceLanguage)
    {
        m_targetLanguage = targetLanguage;
        m_options = {tokenizationType, analysisType, disambiguationType, lookupType, lookupLevel, idiomStrategy};
        m_name = QString::fromLatin1(dictionary);
    }
};

} // namespace Xelda
