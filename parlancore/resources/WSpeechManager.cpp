/*
 * Keeps the list of voices and the one in use, and passes speech requests to that voice. Derived
 * classes fill the list through addVoice; selection then goes through selectVoice, which closes
 * the old voice before it opens the new one. Progress comes back through the voiceIs and
 * voiceSpeak slots, which re-emit it, and the speaking flag kept there decides whether a queued
 * sentence starts now or waits. Recommendations and the combo box both match voices by the
 * language name that WCml gives them.
 */
#include "WSpeechManager.h"

#include "WCml.h"
#include "WVoice.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QStandardItemModel>
#include <QStringConverter>
#include <QTextStream>

namespace {

// Regional names and the generic one all count as English; the comparison is exact and minds case.
bool speechManagerIsEnglish(const QString& languageName)
{
    static const QStringList english{QStringLiteral("English_AU"), QStringLiteral("English_NZ"),
                                     QStringLiteral("English_UK"), QStringLiteral("English_US"),
                                     QStringLiteral("English_CA"), QStringLiteral("English_GENERIC")};
    return english.contains(languageName);
}

} // namespace

WSpeechManager::WSpeechManager(QObject* parent, const QString& debugFile)
    : QObject(parent), m_debugFile(debugFile)
{
}

// Each voice leaves the list before it is deleted, so a lookup made during its destruction cannot
// find it.
WSpeechManager::~WSpeechManager()
{
    m_current = nullptr;
    while (!m_voices.isEmpty())
        delete m_voices.takeFirst();
}

// The voices stay listed, so one can be selected again afterwards.
void WSpeechManager::uninitialise()
{
    if (m_current)
        m_current->deselect();
    m_current = nullptr;
}

bool WSpeechManager::enumerateVoices()
{
    return false;
}

// The file is opened and closed for each line, so earlier lines are on disk if the program ends
// abruptly. A file that cannot be opened loses the line silently.
void WSpeechManager::logToDebugFile(const QString& text) const
{
    if (m_debugFile.isEmpty())
        return;
    QFile file(m_debugFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::System);
    out << QDateTime::currentDateTime().toString(Qt::ISODate) << ": " << text << "\r\n";
}

// Settings given by setSettings win over the application's; the result is null when neither
// exists, so callers must test it.
WXmlSettings* WSpeechManager::settings() const
{
    if (m_settings)
        return m_settings;
    if (parlancore::pcl && parlancore::pcl->hasSettings())
        return &parlancore::pcl->settings();
    return nullptr;
}

// Gives back the listed, changeable pointer for a const one. Only addresses are compared, so null
// or an unlisted voice yields null.
WVoice* WSpeechManager::mutableVoice(const WVoice* voice) const
{
    for (WVoice* v : m_voices) {
        if (v == voice)
            return v;
    }
    return nullptr;
}

// Duplicates are told by pointer, not by name: two voices may share a name, and getVoice then
// finds the one added first.
void WSpeechManager::addVoice(WVoice* voice)
{
    if (voice && !m_voices.contains(voice))
        m_voices.append(voice);
}

bool WSpeechManager::selectVoice(const WVoice* voice)
{
    // Selecting the current voice again neither closes nor reopens it.
    if (voice && voice == m_current)
        return true;
    if (m_current)
        m_current->deselect();
    m_current = nullptr;
    WVoice* found = mutableVoice(voice);
    if (!found) {
        setLastError(voice ? tr("That voice is not installed.") : tr("No voice was given."));
        return false;
    }
    m_current = found;
    if (!found->select()) {
        setLastError(tr("The voice \"%1\" could not be opened.").arg(found->name()));
        return false;
    }
    return true;
}

// An unknown name leaves the current voice selected, unlike an unlisted pointer, which deselects
// it.
bool WSpeechManager::selectVoice(const QString& name)
{
    const WVoice* voice = getVoice(name);
    if (!voice) {
        setLastError(tr("There is no voice named \"%1\".").arg(name));
        return false;
    }
    return selectVoice(voice);
}

const WVoice* WSpeechManager::currentVoice() const
{
    return m_current;
}

const WVoice* WSpeechManager::getVoice(const QString& name) const
{
    for (const WVoice* v : m_voices) {
        if (v->name() == name)
            return v;
    }
    return nullptr;
}

const WVoice* WSpeechManager::getVoice(unsigned int index) const
{
    // A negative index converted to unsigned becomes very large, so it also ends in null.
    return index < unsigned(m_voices.size()) ? m_voices.at(int(index)) : nullptr;
}

int WSpeechManager::getSpeed() const
{
    return m_current ? m_current->speed() : 0;
}

void WSpeechManager::setSpeed(int speed)
{
    if (m_current)
        m_current->setSpeed(speed);
}

bool WSpeechManager::say(const QString& text, bool sayOnly)
{
    if (!m_current) {
        setLastError(tr("No voice is selected."));
        return false;
    }
    return m_current->say(text, sayOnly, true);
}

void WSpeechManager::stop()
{
    if (m_current)
        m_current->stop();
}

// While speech is under way only a pending mark is left on the voice. Otherwise the mark is
// cleared first, so the sentence is not spoken a second time, and the request goes out as the
// voice's own signal.
void WSpeechManager::queueSpeakSentence(bool fromTyping)
{
    if (!m_current)
        return;
    if (m_speaking) {
        m_current->setSentencePending(true);
        return;
    }
    m_current->setSentencePending(false);
    emit m_current->speakSentence(fromTyping);
}

void WSpeechManager::voiceIsSpeaking(bool state)
{
    // Set before the signal, so a listener that asks isSpeaking() gets the new state.
    m_speaking = state;
    emit isSpeaking(state);
}

void WSpeechManager::voiceSpeakingWord(int word)
{
    emit speakingWord(word);
}

void WSpeechManager::voiceSpeakSentence(bool fromTyping)
{
    emit speakSentence(fromTyping);
}

// Without a lookup the name is empty, which the recommendation takes as nothing stored.
QString WSpeechManager::defaultVoice(DefaultVoice which, const QString& languageName) const
{
    return m_defaults ? m_defaults(which, languageName) : QString();
}

// Tries the user's stored voice, then the shipped one, then a suitable voice of the two preferred
// makers, then the first suitable voice in list order; null when none suits.
const WVoice* WSpeechManager::getRecommendedVoice(const QString& languageName) const
{
    auto suits = [&languageName](const WVoice* v) {
        if (!v)
            return false;
        // A generic English voice suits "English_AU", but a voice reporting "English_US" does not
        // suit "English_UK".
        const QString l = WCml::languageString(v->language());
        return l == languageName
               || (l == QLatin1String("English_GENERIC") && speechManagerIsEnglish(languageName));
    };
    // A stored name; a name no voice has falls back to the one default for
    // every language.
    auto byStoredName = [&](DefaultVoice which) -> const WVoice* {
        const QString name = defaultVoice(which, languageName);
        if (name.isEmpty())
            return nullptr;
        const WVoice* v = getVoice(name);
        if (!v)
            v = getVoice(defaultVoice(OnlyDefaultVoice, languageName));
        // A stored voice still has to speak the language; if it does not, the search goes on. A
        // null voice fails the test too.
        return suits(v) ? v : nullptr;
    };
    if (const WVoice* v = byStoredName(UserDefaultVoice))
        return v;
    if (const WVoice* v = byStoredName(ShippedDefaultVoice))
        return v;
    for (const WVoice* v : m_voices) {
        const QString maker = v->manufacturer();
        if ((maker.contains(QLatin1String("scansoft"), Qt::CaseInsensitive)
             || maker.contains(QLatin1String("nuance"), Qt::CaseInsensitive))
            && suits(v))
            return v;
    }
    for (const WVoice* v : m_voices) {
        if (suits(v))
            return v;
    }
    return nullptr;
}

void WSpeechManager::fillComboBox(QComboBox* box, const QString& voiceName, const QString& languageName) const
{
    if (!box)
        return;
    static const QStringList others{
        QStringLiteral("Finnish"), QStringLiteral("French"),    QStringLiteral("German"),
        QStringLiteral("Greek"),   QStringLiteral("Italian"),   QStringLiteral("Spanish"),
        QStringLiteral("Swedish"), QStringLiteral("Danish"),    QStringLiteral("Dutch"),
        QStringLiteral("Norwegian"), QStringLiteral("Portuguese"), QStringLiteral("Czech"),
        QStringLiteral("Polish"),  QStringLiteral("Hungarian"), QStringLiteral("Romanian")};
    // For any English name only generic English voices are offered; another language must match
    // exactly and be in the list above.
    const bool english = speechManagerIsEnglish(languageName);
    for (const WVoice* v : m_voices) {
        const QString l = WCml::languageString(v->language());
        const bool add = english ? l == QLatin1String("English_GENERIC")
                                 : (l == languageName && others.contains(languageName));
        if (add)
            box->addItem(v->name());
    }
    // Items already in the box are searched too, and the last row of that name wins. Without a
    // match the box keeps its selection.
    int match = -1;
    for (int row = 0; row < box->count(); ++row) {
        if (box->itemText(row) == voiceName)
            match = row;
    }
    if (match >= 0)
        box->setCurrentIndex(match);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSpeechManager.cpp"
