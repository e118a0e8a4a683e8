#pragma once
#include "WCml.h"

#include <QString>

// A speech voice as the speech manager offers it: its name and the language
// it speaks (every English voice speaks English_GENERIC).
class WVoice
{
public:
    WVoice(const QString& name, WCml::Language language);

    const QString& name() const { return m_name; }
    WCml::Language language() const { return m_language; }

private:
    QString m_name;
    WCml::Language m_language;
};
