/*
 * Turns the notifications of a speech engine into voice signals and Windows language identifiers
 * into the suite's languages. Word positions are counted in the stored spoken text, so that must
 * be the very text the engine is speaking.
 */
#include "WGenericSapiVoice.h"

WGenericSapiVoice::WGenericSapiVoice(WSpeechManager* manager)
    : WVoice(manager)
{
}

WGenericSapiVoice::~WGenericSapiVoice() = default;

void WGenericSapiVoice::notifyProc(int event, qint64 position, WGenericSapiVoice* voice)
{
    if (!voice)
        return;
    switch (event) {
    case SpeechStarted:
        emit voice->isSpeaking(true);
        break;
    case SpeechEnded:
        emit voice->isSpeaking(false);
        if (voice->sentencePending()) {
            // Cleared before the signal, so that a directly connected slot may set a new request
            // without losing it.
            voice->setSentencePending(false);
            emit voice->speakSentence(false);
        }
        break;
    case WordStarting: {
        // Bytes become characters, held within the text. In "the red fox", position 16 is
        // character 8, with two spaces before it, so word 2 is reported, counting from 0.
        const qint64 n = qMin<qint64>(qMax<qint64>(position / 2, 0), voice->m_spokenText.size());
        int spaces = 0;
        for (qint64 i = 0; i < n; ++i) {
            if (voice->m_spokenText.at(i) == QLatin1Char(' '))
                ++spaces;
        }
        emit voice->speakingWord(spaces);
        break;
    }
    default:
        break;
    }
}

WCml::Language WGenericSapiVoice::languageFromLangId(quint16 langId)
{
    // The low ten bits are the primary language: 0x0409 and 0x0809 both give 9, English.
    switch (langId & 0x3ff) {
    case 3:
    case 10:
        return WCml::Spanish;
    case 5:
        return WCml::Czech;
    case 6:
        return WCml::Danish;
    case 7:
        return WCml::German;
    case 8:
        return WCml::Greek;
    case 9:
        return WCml::English_GENERIC;
    case 11:
        return WCml::Finnish;
    case 12:
        return WCml::French;
    case 14:
        return WCml::Hungarian;
    case 16:
        return WCml::Italian;
    case 19:
        return WCml::Dutch;
    case 20:
        return WCml::Norwegian;
    case 21:
        return WCml::Polish;
    case 22:
        return WCml::Portuguese;
    case 24:
        return WCml::Romanian;
    case 29:
        return WCml::Swedish;
    default:
        return WCml::UNKNOWN;
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WGenericSapiVoice.cpp"
