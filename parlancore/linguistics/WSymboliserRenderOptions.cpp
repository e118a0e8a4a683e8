/*
 * Bundles the settings for drawing symbols as a value and gives them a binary stream form. The
 * copy operations share assignFrom, which like operator== covers all seven members. Writer and
 * reader walk the fields in the same order: base size, colouring, line colour, symbol set,
 * language level, concept filter and the six qualifier flags as single bools. A change to one
 * stream operator therefore needs the same change in the other.
 */
#include "WSymboliserRenderOptions.h"

#include "WRawStreamValue.h"

#include <QDataStream>


WSymboliserRenderOptions::WSymboliserRenderOptions(WConcept::Symset symset, const QStringList& conceptFilter,
                                                   const WSymboliserQualifierOptions& qualifierOptions,
                                                   int languageLevel, int baseSize, bool coloredSymbols,
                                                   const QColor& lineColor)
    : QObject(nullptr), m_symset(symset), m_coloredSymbols(coloredSymbols), m_lineColor(lineColor),
      m_baseSize(baseSize), m_languageLevel(languageLevel), m_conceptFilter(conceptFilter),
      m_qualifierOptions(qualifierOptions)
{
}

WSymboliserRenderOptions::WSymboliserRenderOptions(const WSymboliserRenderOptions& other)
    : QObject(nullptr)
{
    assignFrom(other);
}

WSymboliserRenderOptions& WSymboliserRenderOptions::operator=(const WSymboliserRenderOptions& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

WSymboliserRenderOptions::~WSymboliserRenderOptions() = default;

void WSymboliserRenderOptions::assignFrom(const WSymboliserRenderOptions& other)
{
    m_symset = other.m_symset;
    m_coloredSymbols = other.m_coloredSymbols;
    m_lineColor = other.m_lineColor;
    m_baseSize = other.m_baseSize;
    m_languageLevel = other.m_languageLevel;
    m_conceptFilter = other.m_conceptFilter;
    m_qualifierOptions = other.m_qualifierOptions;
}

bool WSymboliserRenderOptions::operator==(const WSymboliserRenderOptions& other) const
{
    return m_symset == other.m_symset && m_coloredSymbols == other.m_coloredSymbols
        && m_lineColor == other.m_lineColor && m_baseSize == other.m_baseSize
        && m_languageLevel == other.m_languageLevel && m_conceptFilter == other.m_conceptFilter
        && m_qualifierOptions == other.m_qualifierOptions;
}

QDataStream& operator<<(QDataStream& stream, const WSymboliserRenderOptions& options)
{
    stream << qint32(options.m_baseSize) << options.m_coloredSymbols << options.m_lineColor;
    // The set is written in raw form and must be read with WRawStreamValue::read, while the
    // neighbouring fields pair << with readField.
    WRawStreamValue::write(stream, qint32(options.m_symset));
    stream << qint32(options.m_languageLevel) << options.m_conceptFilter;
    const WSymboliserQualifierOptions& q = options.m_qualifierOptions;
    return stream << q.showPlurals() << q.showTenses() << q.showSuperlatives() << q.showPronouns()
                  << q.showDiminutives() << q.showDemonstratives();
}

QDataStream& operator>>(QDataStream& stream, WSymboliserRenderOptions& options)
{
    // A qint32 stands between the stream and the int member, which fixes the width at 32 bits. It
    // starts from the current value and is stored only after a successful read.
    qint32 value = options.m_baseSize;
    if (WRawStreamValue::readField(stream, value))
        options.m_baseSize = value;
    WRawStreamValue::readField(stream, options.m_coloredSymbols);
    WRawStreamValue::readField(stream, options.m_lineColor);
    value = 0;
    if (WRawStreamValue::read(stream, value)) {
        // Any number from Pelpavix to User passes, so a set numbered outside these bounds would be
        // refused until the check is widened. A refused number leaves the symbol set unchanged.
        if (value >= WConcept::Pelpavix && value <= WConcept::User)
            options.m_symset = WConcept::Symset(value);
        else if (stream.status() == QDataStream::Ok)
            stream.setStatus(QDataStream::ReadCorruptData); // names no symbol set
    }
    value = options.m_languageLevel;
    if (WRawStreamValue::readField(stream, value))
        options.m_languageLevel = value;
    WRawStreamValue::readField(stream, options.m_conceptFilter);
    const WSymboliserQualifierOptions& q = options.m_qualifierOptions;
    // Starts from the present flags rather than from undefined values, as all six are stored below
    // whatever the reads report.
    bool flags[6] = { q.showPlurals(),  q.showTenses(),      q.showSuperlatives(),
                      q.showPronouns(), q.showDiminutives(), q.showDemonstratives() };
    for (bool& flag : flags)
        WRawStreamValue::readField(stream, flag);
    // The constructor takes the flags by position, so the array has to keep the order of its
    // parameters.
    options.m_qualifierOptions =
        WSymboliserQualifierOptions(flags[0], flags[1], flags[2], flags[3], flags[4], flags[5]);
    return stream;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymboliserRenderOptions.cpp"
