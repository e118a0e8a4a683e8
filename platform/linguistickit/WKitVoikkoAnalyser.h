#pragma once

#include "WKitToken.h"

#include <QList>
#include <QMutex>
#include <QString>

class WKitTagMap;
struct VoikkoHandle;

// Finnish tokens and readings from libvoikko. Each reading is spelt
// "baseform<CLASS><NUMBER><SIJAMUOTO>…" (a compound's members joined by
// "#" in its base form: "koira#talo") followed by the keyed values
// ("<singular_1>", "<possessive_3>", "<participle_past_active>",
// "<kysymysliite>") and goes through the tag table.
// Voikko's handle serves one call at a time; calls from several threads
// take turns.
class WKitVoikkoAnalyser
{
public:
    WKitVoikkoAnalyser();
    ~WKitVoikkoAnalyser();

    bool load(QString* error);
    QList<WKitToken> tokens(const QString& text, const WKitTagMap& map, bool analyse) const;

private:
    VoikkoHandle* m_handle = nullptr;
    mutable QMutex m_mutex;
};
