#pragma once

#include "XeldaRequest.h"

namespace Xelda {

// Tokens (type 2) or sentence spans (type 4) of a text.
class ReqTokenization : public Request
{
public:
    ReqTokenization(const InputDataFixString& input, int language, int tokenizationType)
        : Request(Tokenization, input, language)
    {
        m_options = {tokenizationType};
    }
};

} // namespace Xelda
