#pragma once

#include "XeldaRequest.h"

namespace Xelda {

// The disambiguated readings and the noun-phrase pattern matches.
class ReqTextExtraction : public Request
{
public:
    ReqTextExtraction(const InputDataFixString& input, int language, const char* /*output*/, int tokenizationType, int analysisType, int disambiguationType, int extractionType, const char* extractionName)
        : Request(TextExtraction, input, language)
    {
        m_options = {tokenizationType, analysisType, disambiguationType, extractionType};
        m_name = QString::fromLatin1(extractionName);
    }
};

} // namespace Xelda
