/*
 * Creates a voice object for every voice the speech engine offers, once the engine has started.
 * The voices are first sorted by the language they name first, so that those a recommendation
 * should meet early lead the list. That same language tag is then translated to a Windows language
 * identifier, which the voice later decodes to tell its language.
 */
#include "WSapi5Enumerator.h"

#include "WSapi5Voice.h"
#include "WSpeechEngine.h"
#include "WSpeechManager.h"
#include "parlancore.h"

#include <QHash>
#include <algorithm>

namespace {

// The voice that stands first for its language: a recommendation takes the
// first suitable voice in list order.
int sapi5EnumeratorRank(const WSpeechEngineVoice& voice)
{
    // Whole tags are compared here, so "en-gb" leads while "en-us" does not.
    static const QStringList leading{
        QStringLiteral("en-gb"), QStringLiteral("fr-fr"), QStringLiteral("es"), QStringLiteral("de"),
        QStringLiteral("it"),    QStringLiteral("pt"),    QStringLiteral("nl"), QStringLiteral("sv"),
        QStringLiteral("da"),    QStringLiteral("nb"),    QStringLiteral("pl"), QStringLiteral("cs"),
        QStringLiteral("el"),    QStringLiteral("hu"),    QStringLiteral("ro"), QStringLiteral("fi")};
    const QString first = voice.languages.value(0).toLower();
    if (leading.contains(first))
        return 0;
    // Languages with a known identifier come next, such as "en-us" with 409. Unknown ones go last,
    // as do voices that list no language, because an empty tag yields "0".
    if (WSapi5Enumerator::languageIdText(first) != QLatin1String("0"))
        return 1;
    return 2;
}

} // namespace

WSapi5Enumerator::WSapi5Enumerator(WSpeechManager* manager)
    : m_manager(manager)
{
    log(QStringLiteral("WSapi5Enumerator::WSapi5Enumerator"));
}

WSapi5Enumerator::~WSapi5Enumerator() = default;

void WSapi5Enumerator::log(const QString& text) const
{
    if (m_manager)
        m_manager->logToDebugFile(text);
}

QString WSapi5Enumerator::languageIdText(const QString& languageTag)
{
    // The keys are in lower case, which is why the tag is lowered before the lookup.
    static const QHash<QString, QString> ids{
        {QStringLiteral("en-gb"), QStringLiteral("809")}, {QStringLiteral("en-us"), QStringLiteral("409")},
        {QStringLiteral("en"), QStringLiteral("809")},    {QStringLiteral("ca"), QStringLiteral("403")},
        {QStringLiteral("cs"), QStringLiteral("405")},    {QStringLiteral("da"), QStringLiteral("406")},
        {QStringLiteral("de"), QStringLiteral("407")},    {QStringLiteral("el"), QStringLiteral("408")},
        {QStringLiteral("es"), QStringLiteral("c0a")},    {QStringLiteral("fi"), QStringLiteral("40b")},
        {QStringLiteral("fr"), QStringLiteral("40c")},    {QStringLiteral("hu"), QStringLiteral("40e")},
        {QStringLiteral("it"), QStringLiteral("410")},    {QStringLiteral("nl"), QStringLiteral("413")},
        {QStringLiteral("nb"), QStringLiteral("414")},    {QStringLiteral("no"), QStringLiteral("414")},
        {QStringLiteral("pl"), QStringLiteral("415")},    {QStringLiteral("pt"), QStringLiteral("816")},
        {QStringLiteral("pt-br"), QStringLiteral("416")}, {QStringLiteral("ro"), QStringLiteral("418")},
        {QStringLiteral("sv"), QStringLiteral("41d")}};
    const QString tag = languageTag.toLower();
    // The whole tag goes first so that regional entries win: "pt-br" gives 416, while "pt-pt" is
    // not listed and falls back to "pt" with 816.
    if (ids.contains(tag))
        return ids.value(tag);
    // Only the part before the first hyphen counts from here on, so "fr-fr" is looked up as "fr"
    // and gives 40c. Any English variant without an entry of its own becomes 809.
    const QString primary = tag.section(QLatin1Char('-'), 0, 0);
    if (primary == QLatin1String("en"))
        return QStringLiteral("809");
    return ids.value(primary, QStringLiteral("0"));
}

bool WSapi5Enumerator::enumerate()
{
    log(QStringLiteral("WSapi5Enumerator::enumerate"));
    // Without a pcl object there are no flags to ask, and the enumeration goes ahead.
    if (parlancore::pcl && (parlancore::pcl->compatibilityFlags() & parlancore::NoSapi5)) {
        log(QStringLiteral("SAPI5 disabled by compatibility flags. Skipping enumeration."));
        return false;
    }
    log(QStringLiteral("Starting the speech synthesiser"));
    WSpeechEngine* engine = WSpeechEngine::instance();
    // The voice list is read only after a successful start; on failure the engine's own error text
    // goes to the log.
    if (!engine->initialise()) {
        log(QStringLiteral("FAILED: starting the speech synthesiser - ") + engine->lastError());
        return false;
    }
    log(QStringLiteral("SUCCEEDED: starting the speech synthesiser"));
    QList<WSpeechEngineVoice> found = engine->voices();
    // A stable sort keeps the engine's order within a rank. Voices for "en-us", "de" and "en-gb",
    // in that order, come out as "de", "en-gb", "en-us".
    std::stable_sort(found.begin(), found.end(), [](const WSpeechEngineVoice& a, const WSpeechEngineVoice& b) {
        return sapi5EnumeratorRank(a) < sapi5EnumeratorRank(b);
    });
    for (const WSpeechEngineVoice& v : found) {
        log(QStringLiteral("Retrieved token... Description: ") + v.name + QStringLiteral(" - Id: ") + v.identifier);
        QString lang = languageIdText(v.languages.value(0));
        log(QStringLiteral("Retrieved language: ") + lang);
        log(QStringLiteral("Retrieved vendor: eSpeak NG"));
        if (lang.contains(QLatin1Char(';'))) {
            lang = lang.section(QLatin1Char(';'), 0, 0);
            log(QStringLiteral("Lang trimmed to: ") + lang);
        }
        bool ok = false;
        // The text is hexadecimal, so "809" becomes 2057. The range is checked before narrowing to
        // 16 bits, and text that does not parse or fit ends up as 0, the same value an unknown
        // language has.
        const uint id = lang.toUInt(&ok, 16);
        log(QStringLiteral("Information found. Creating new WSapi5Voice"));
        // The identifier is what the voice later hands to the engine to be found again, while the
        // name is only for display and language detection.
        auto* voice = new WSapi5Voice(m_manager, v.name, v.identifier);
        voice->setLanguageId(ok && id <= 0xffff ? quint16(id) : 0);
        voice->setManufacturer(QStringLiteral("eSpeak NG"));
        // The list is not cleared first, so a second run would add the same voices again.
        m_voices << voice;
    }
    return !m_voices.isEmpty();
}
