#pragma once

#include "XeldaRequest.h"

namespace Xelda {

// Which of the candidate languages (names separated by blanks) a text is in.
class ReqLanguageIdentification : public Request
{
public:
    ReqLanguageIdentification(const InputDataFixString& input, const char* /*output*/, int identificationType, const char* candidates)
        : Request(LanguageIdentification, input, 0)
    {
        m_options = {identificationType};
        m_name = QString::fromLatin1(candidates);
    }
};

} // namespace Xelda
