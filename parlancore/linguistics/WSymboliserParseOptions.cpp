/*
 * Holds the parse settings of a request as a value and keeps its languages in one of two states, a
 * fixed language or detection. The value constructors and the two language setters fill the
 * languages of one state and reset the others to UNKNOWN, and requiresLanguageDetection tells the
 * states apart. Copying runs through assignFrom. The stream operators carry all six fields in one
 * fixed order, languages first, which writer and reader must share.
 */
#include "WSymboliserParseOptions.h"

#include "WRawStreamValue.h"

#include <QDataStream>


WSymboliserParseOptions::WSymboliserParseOptions()
    : QObject(nullptr), m_collapseWhitespace(true), m_generateBlankAlternatives(false),
      m_allowRecursiveAltlists(false), m_fallbackLanguage(WCml::UNKNOWN), m_englishDialect(WCml::UNKNOWN),
      m_language(WCml::UNKNOWN)
{
}

WSymboliserParseOptions::WSymboliserParseOptions(bool collapseWhitespace, bool generateBlankAlternatives,
                                                 bool allowRecursiveAltlists, WCml::Language fallbackLanguage,
                                                 WCml::Language englishDialect)
    : QObject(nullptr), m_collapseWhitespace(collapseWhitespace),
      m_generateBlankAlternatives(generateBlankAlternatives), m_allowRecursiveAltlists(allowRecursiveAltlists),
      m_fallbackLanguage(fallbackLanguage), m_englishDialect(englishDialect), m_language(WCml::UNKNOWN)
{
}

// Selected by its four arguments; a second language picks the detection form above. Passing
// UNKNOWN here gives detection without fallback or dialect.
WSymboliserParseOptions::WSymboliserParseOptions(bool collapseWhitespace, bool generateBlankAlternatives,
                                                 bool allowRecursiveAltlists, WCml::Language language)
    : QObject(nullptr), m_collapseWhitespace(collapseWhitespace),
      m_generateBlankAlternatives(generateBlankAlternatives), m_allowRecursiveAltlists(allowRecursiveAltlists),
      m_fallbackLanguage(WCml::UNKNOWN), m_englishDialect(WCml::UNKNOWN), m_language(language)
{
}

// QObject cannot be copied, so the copy begins as a new object without a parent and takes over
// just the settings.
WSymboliserParseOptions::WSymboliserParseOptions(const WSymboliserParseOptions& other)
    : QObject(nullptr)
{
    assignFrom(other);
}

WSymboliserParseOptions& WSymboliserParseOptions::operator=(const WSymboliserParseOptions& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

WSymboliserParseOptions::~WSymboliserParseOptions() = default;

// A new field must be added here as well as in operator== and both stream operators.
void WSymboliserParseOptions::assignFrom(const WSymboliserParseOptions& other)
{
    m_collapseWhitespace = other.m_collapseWhitespace;
    m_generateBlankAlternatives = other.m_generateBlankAlternatives;
    m_allowRecursiveAltlists = other.m_allowRecursiveAltlists;
    m_fallbackLanguage = other.m_fallbackLanguage;
    m_englishDialect = other.m_englishDialect;
    m_language = other.m_language;
}

void WSymboliserParseOptions::setLanguage(WCml::Language language)
{
    m_language = language;
    m_fallbackLanguage = WCml::UNKNOWN;
    m_englishDialect = WCml::UNKNOWN;
}

void WSymboliserParseOptions::setLanguageDetection(WCml::Language fallbackLanguage, WCml::Language englishDialect)
{
    m_fallbackLanguage = fallbackLanguage;
    m_englishDialect = englishDialect;
    m_language = WCml::UNKNOWN;
}

bool WSymboliserParseOptions::requiresLanguageDetection() const
{
    // ALL names no single language either, so it counts as detection although setLanguage stores
    // it as given. operator== still tells ALL and UNKNOWN apart.
    return m_language == WCml::UNKNOWN || m_language == WCml::ALL;
}

bool WSymboliserParseOptions::operator==(const WSymboliserParseOptions& other) const
{
    return m_collapseWhitespace == other.m_collapseWhitespace
        && m_generateBlankAlternatives == other.m_generateBlankAlternatives
        && m_allowRecursiveAltlists == other.m_allowRecursiveAltlists
        && m_fallbackLanguage == other.m_fallbackLanguage && m_englishDialect == other.m_englishDialect
        && m_language == other.m_language;
}

QDataStream& operator<<(QDataStream& stream, const WSymboliserParseOptions& options)
{
    WRawStreamValue::write(stream, qint32(options.m_fallbackLanguage));
    WRawStreamValue::write(stream, qint32(options.m_englishDialect));
    WRawStreamValue::write(stream, qint32(options.m_language));
    return stream << options.m_collapseWhitespace << options.m_generateBlankAlternatives
                  << options.m_allowRecursiveAltlists;
}

QDataStream& operator>>(QDataStream& stream, WSymboliserParseOptions& options)
{
    // A number that names no language means the payload is damaged.
    const auto readLanguage = [&stream](WCml::Language& language) {
        // On a failed read or a number that is no language the member keeps its former value. The
        // status is changed only while it is Ok, so an earlier error stays visible.
        qint32 value = 0;
        if (!WRawStreamValue::read(stream, value))
            return;
        if (WCml::isLanguage(value))
            language = WCml::Language(value);
        else if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData);
    };
    readLanguage(options.m_fallbackLanguage);
    readLanguage(options.m_englishDialect);
    readLanguage(options.m_language);
    // The && chain stops at the first field that fails and does not try the later flags. Its
    // result is dropped, and the outcome is left to the stream's status.
    WRawStreamValue::readField(stream, options.m_collapseWhitespace) && WRawStreamValue::readField(stream, options.m_generateBlankAlternatives)
        && WRawStreamValue::readField(stream, options.m_allowRecursiveAltlists);
    return stream;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymboliserParseOptions.cpp"
