#include "WVoice.h"

WVoice::WVoice(const QString& name, WCml::Language language)
    : m_name(name), m_language(language)
{
}
