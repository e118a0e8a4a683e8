/*
 * Carries the text, its language and three numeric options, which are read back by position
 * through the base class.
 */
#pragma once

#include "XeldaRequest.h"

namespace Xelda {

// Every reading of every token.
class ReqMorphoAnalysis : public Request
{
public:
    ReqMorphoAnalysis(const InputDataFixString& input, int language, int tokenizationType, int analysisType, int level)
        : Request(MorphoAnalysis, input, language)
    {
        m_options = {tokenizationType, analysisType, level};
    }
};

} // namespace Xelda
