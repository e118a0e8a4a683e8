/*
 * Speaks through one engine shared by the whole process, so each voice has to tell its own
 * utterances from those of others. Selecting connects the engine's signals; speaking stores the
 * text under the number the engine returns, and the signal handlers ignore numbers that are not
 * stored. The engine reads plain text, while listeners are given positions in the text passed to
 * setSpokenText, which may be markup, so a position map is kept with each utterance. The speed is
 * held as a rate and takes effect with the next text spoken.
 */
#include "WSapi5Voice.h"

#include "WSpeechEngine.h"
#include "WSpeechManager.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QtMath>

WSapi5Voice::WSapi5Voice(WSpeechManager* manager, const QString& description, const QString& tokenId)
    : WGenericSapiVoice(manager), m_tokenId(tokenId), m_name(description)
{
    log(QStringLiteral("WSapi5Voice::WSapi5Voice"));
}

WSapi5Voice::~WSapi5Voice()
{
    // Deselecting also stops speech of this voice that is still under way.
    if (m_open)
        WSapi5Voice::deselect();
}

void WSapi5Voice::log(const QString& text) const
{
    if (manager())
        manager()->logToDebugFile(text);
}

int WSapi5Voice::sapiVersion() const
{
    return 5;
}

QString WSapi5Voice::name() const
{
    log(QStringLiteral("WSapi5Voice::name"));
    return m_name;
}

QString WSapi5Voice::manufacturer() const
{
    log(QStringLiteral("WSapi5Voice::manufacturer"));
    return m_manufacturer;
}

void WSapi5Voice::setSpeed(int speed)
{
    log(QStringLiteral("WSapi5Voice::setSpeed"));
    // Speed 28 is rate 0, with a finer slope below it than above. Integer division cuts toward
    // zero: speed 0 gives -28 / 3 = -9, speed 50 gives 22 / 6 = 3 and speed 100 gives 72 / 6 = 12.
    const int d = speed - 28;
    m_rate = d < 0 ? d / 3 : d / 6;
}

int WSapi5Voice::speed() const
{
    log(QStringLiteral("WSapi5Voice::speed"));
    // Reverses the two slopes, but the remainder lost in setSpeed does not come back: 50 was
    // stored as 3 and reads as 46, and 0 reads as 1.
    return m_rate < 0 ? m_rate * 3 + 28 : m_rate * 6 + 28;
}

WCml::Language WSapi5Voice::language() const
{
    log(QStringLiteral("WSapi5Voice::language"));
    const WCml::Language declared = languageFromLangId(m_langId);
    log(QStringLiteral("Detected language: ") + WCml::languageString(declared));
    return voiceLanguageFromVendorName(declared, m_manufacturer, m_name);
}

WCml::Language WSapi5Voice::voiceLanguageFromVendorName(WCml::Language declared, const QString& manufacturer,
                                                        const QString& name)
{
    // Maker and name are consulted only for voices declared as generic English; any other declared
    // language stands.
    if (declared != WCml::English_GENERIC)
        return declared;
    // Matches a part anywhere in the text, ignoring case.
    auto has = [](const QString& text, const char* part) {
        return text.contains(QLatin1String(part), Qt::CaseInsensitive);
    };
    if (has(manufacturer, "Bitlips")) {
        if (has(name, "Esa") || has(name, "Heta"))
            return WCml::Finnish;
        if (has(name, "Emil") || has(name, "Emilia"))
            return WCml::Swedish;
        return declared;
    }
    if (has(manufacturer, "EPOS")) {
        // A name outside this list leaves the loop and keeps the declared language.
        for (const char* n : {"bob", "igor", "machac", "machac-lpp", "violka", "violka-lpp"}) {
            if (has(name, n))
                return WCml::Czech;
        }
    }
    return declared;
}

int WSapi5Voice::wordsPerMinute(int rate)
{
    // The scale is exponential: rate 0 is the normal speed, 10 is three times as fast and -10 a
    // third. Dividing by 10.0 keeps the steps in between, which an integer division would lose.
    return qRound(WSpeechEngine::NormalWordsPerMinute * qPow(3.0, rate / 10.0));
}

// Drops tags and decodes entities in one pass, noting for each character kept the index in the
// markup it came from. For "<b>a&amp;b" the result is "a&b" with positions 3, 4 and 9. The
// position list must stay as long as the plain text, because engineWord uses it as an index.
QString WSapi5Voice::plainTextOfMarkup(const QString& markup, QList<int>* positions, int* rate)
{
    // Matches only an opening rate tag with a quoted whole number. If several occur, the last one
    // sets the rate for the entire text.
    static const QRegularExpression absspeed(QStringLiteral("^rate\\b.*\\babsspeed\\s*=\\s*[\"']([-+]?\\d+)[\"']"));
    QString plain;
    QList<int> map;
    const int size = int(markup.size());
    for (int i = 0; i < size;) {
        const QChar c = markup.at(i);
        if (c == QLatin1Char('<')) {
            // A tag that is never closed swallows the rest of the text.
            const int end = int(markup.indexOf(QLatin1Char('>'), i));
            const QString tag = markup.mid(i + 1, (end < 0 ? size : end) - i - 1).trimmed();
            const QRegularExpressionMatch m = absspeed.match(tag);
            if (m.hasMatch() && rate)
                *rate = m.captured(1).toInt();
            i = end < 0 ? size : end + 1;
            continue;
        }
        if (c == QLatin1Char('&')) {
            const int end = int(markup.indexOf(QLatin1Char(';'), i));
            // The semicolon must follow within ten characters, so an ampersand in ordinary prose
            // is not paired with a distant one.
            if (end > i && end - i <= 10) {
                const QString entity = markup.mid(i + 1, end - i - 1);
                QString decoded;
                if (entity == QLatin1String("amp"))
                    decoded = QStringLiteral("&");
                else if (entity == QLatin1String("lt"))
                    decoded = QStringLiteral("<");
                else if (entity == QLatin1String("gt"))
                    decoded = QStringLiteral(">");
                else if (entity == QLatin1String("quot"))
                    decoded = QStringLiteral("\"");
                else if (entity == QLatin1String("apos"))
                    decoded = QStringLiteral("'");
                else if (entity.startsWith(QLatin1Char('#'))) {
                    bool ok = false;
                    const uint code = entity.startsWith(QLatin1String("#x")) ? entity.mid(2).toUInt(&ok, 16)
                                                                              : entity.mid(1).toUInt(&ok, 10);
                    // Zero and numbers beyond the last Unicode code point are refused; such a
                    // reference stays in the text as written.
                    if (ok && code > 0 && code <= 0x10ffff) {
                        const char32_t ucs = char32_t(code);
                        decoded = QString::fromUcs4(&ucs, 1);
                    }
                }
                if (!decoded.isEmpty()) {
                    // A character above 0xffff takes two QChars. Both get the position of the
                    // ampersand, which keeps the list and the text equally long.
                    for (int k = 0; k < decoded.size(); ++k) {
                        plain += decoded.at(k);
                        map << i;
                    }
                    i = end + 1;
                    continue;
                }
            }
        }
        // An unknown entity also ends up here: just its ampersand is copied, and the following
        // characters go through the loop as ordinary text.
        plain += c;
        map << i;
        ++i;
    }
    if (positions)
        *positions = map;
    return plain;
}

bool WSapi5Voice::select()
{
    log(QStringLiteral("WSapi5Voice::select"));
    WSpeechEngine* engine = WSpeechEngine::instance();
    log(QStringLiteral("Opening engine voice ( ") + m_tokenId + QStringLiteral(" )"));
    if (!engine->initialise()) {
        log(QStringLiteral("FAILED: opening the speech engine - ") + engine->lastError());
        return false;
    }
    // The engine may run and still not know this voice; an entry with an empty identifier means it
    // was not found.
    if (engine->voice(m_tokenId).identifier.isEmpty()) {
        log(QStringLiteral("FAILED: the engine has no voice ") + m_tokenId);
        return false;
    }
    // Selecting twice must not connect twice, or every signal would arrive double.
    if (!m_open) {
        connect(engine, &WSpeechEngine::started, this, &WSapi5Voice::engineStarted);
        connect(engine, &WSpeechEngine::word, this, &WSapi5Voice::engineWord);
        connect(engine, &WSpeechEngine::finished, this, &WSapi5Voice::engineFinished);
        m_open = true;
    }
    log(QStringLiteral("SUCCEEDED: opening engine voice"));
    return WVoice::select();
}

void WSapi5Voice::deselect()
{
    log(QStringLiteral("WSapi5Voice::deselect"));
    if (m_open) {
        WSpeechEngine* engine = WSpeechEngine::instance();
        // Releasing the voice ends what it was saying.
        if (!m_utterances.isEmpty())
            engine->stop();
        // Disconnecting comes after the stop, so a finished signal sent during the stop still gets
        // through. Since the engine is shared, the stop is requested only if this voice has
        // utterances pending.
        disconnect(engine, nullptr, this, nullptr);
        m_utterances.clear();
        m_open = false;
    }
    WVoice::deselect();
}

bool WSapi5Voice::say(const QString& text, bool sayOnly, bool useXml)
{
    Q_UNUSED(sayOnly);
    log(QStringLiteral("WSapi5Voice::say"));
    if (!m_open)
        return false;
    log(QStringLiteral("Letting the framework know we are speaking"));
    emit isSpeaking(true);

    log(QStringLiteral("Text to speak: ") + text);
    static const QRegularExpression runs(QStringLiteral("\\s\\s"));
    QString filtered = text;
    // Repeats until no two white-space characters are adjacent: five spaces shrink to three, then
    // two, then one.
    while (filtered.contains(runs))
        filtered.replace(runs, QStringLiteral(" "));
    log(QStringLiteral("Filtered text: ") + filtered);

    QDomDocument doc;
    // Building the markup through the DOM escapes characters such as < and &, so tags in the
    // caller's text are treated as text. It is built for plain text too, because the log shows it
    // either way.
    QDomElement rateElement = doc.createElement(QStringLiteral("rate"));
    rateElement.setAttribute(QStringLiteral("absspeed"), QString::number(m_rate));
    rateElement.appendChild(doc.createTextNode(filtered));
    doc.appendChild(rateElement);
    const QString xml = doc.toString(1);
    log(QStringLiteral("Speech XML: ") + xml);

    Spoken spoken;
    QString plain;
    int rate = m_rate;
    if (useXml) {
        spoken.text = xml;
        log(QStringLiteral("Submitting XML buffer to speech engine"));
        // Reads the rate back from the markup and fills the position map. With rate 3 the opening
        // tag is 19 characters long, so the first character of the text maps to 19.
        plain = plainTextOfMarkup(xml, &spoken.positions, &rate);
    } else {
        spoken.text = filtered;
        log(QStringLiteral("Submitting plain-text buffer to speech engine"));
        plain = filtered;
        // Plain text is its own source, so each position maps to itself.
        for (int i = 0; i < plain.size(); ++i)
            spoken.positions << i;
        rate = 0; // the stored rate goes with the markup only
    }
    setSpokenText(spoken.text);

    WSpeechEngine* engine = WSpeechEngine::instance();
    const int utterance = engine->speak(plain, m_tokenId, wordsPerMinute(rate));
    // The engine returns 0 when it could not accept the text; the speaking signal is then taken
    // back.
    if (!utterance) {
        log(QStringLiteral("FAILED: speaking - ") + engine->lastError());
        emit isSpeaking(false);
        return false;
    }
    // From here on the handlers recognise this utterance as their own.
    m_utterances.insert(utterance, spoken);
    return true;
}

void WSapi5Voice::stop()
{
    log(QStringLiteral("WSapi5Voice::stop"));
    // The call names no voice or utterance: it goes to the engine as a whole.
    if (m_open)
        WSpeechEngine::instance()->stop();
}

void WSapi5Voice::engineStarted(int utterance)
{
    // Signals of other voices' utterances arrive here too and are dropped. The text is set again
    // below because a later call to say may have replaced it while this utterance was waiting.
    const auto it = m_utterances.constFind(utterance);
    if (it == m_utterances.constEnd())
        return;
    log(QStringLiteral("Detected input stream start: ") + QString::number(utterance));
    // Positions of this stream count against its own text.
    setSpokenText(it->text);
    notifyProc(SpeechStarted, 0, this);
}

void WSapi5Voice::engineWord(int utterance, int position, int length)
{
    Q_UNUSED(length);
    const auto it = m_utterances.constFind(utterance);
    if (it == m_utterances.constEnd())
        return;
    // A position outside the map is passed on unchanged.
    const int inText = position >= 0 && position < it->positions.size() ? it->positions.at(position) : position;
    log(QStringLiteral("Detected word boundary: ") + QString::number(2 * inText));
    // Listeners expect byte offsets, and a QChar has two bytes: index 19 is reported as 38.
    notifyProc(WordStarting, 2 * qint64(inText), this);
}

void WSapi5Voice::engineFinished(int utterance)
{
    // Removing the entry doubles as the ownership test, so the end of an utterance is reported
    // once at most, and not at all after deselect has cleared the map.
    if (!m_utterances.remove(utterance))
        return;
    log(QStringLiteral("Detected input stream end: ") + QString::number(utterance));
    notifyProc(SpeechEnded, 0, this);
}

// The meta-object code of this class, compiled with it.
#include "moc_WSapi5Voice.cpp"
