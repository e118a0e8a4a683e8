#pragma once

#include "XeldaRequest.h"

namespace Xelda {

// The disambiguated reading of every token.
class ReqDisambiguation : public Request
{
public:
    ReqDisambiguation(const InputDataFixString& input, int language, const char* /*output*/, int tokenizationType, int analysisType, int disambiguationType)
        : Request(Disambiguation, input, language)
    {
        m_options = {tokenizationType, analysisType, disambiguationType};
    }
};

} // namespace Xelda
