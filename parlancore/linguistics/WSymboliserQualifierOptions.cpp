/*
 * Stores six independent on/off switches with value semantics on top of QObject. Both copy
 * operations go through assignFrom, and operator== compares the six flags, which is how the render
 * options find out whether the switches can be left out of a SOAP record.
 */
#include "WSymboliserQualifierOptions.h"

WSymboliserQualifierOptions::WSymboliserQualifierOptions(bool showPlurals, bool showTenses, bool showSuperlatives,
                                                         bool showPronouns, bool showDiminutives,
                                                         bool showDemonstratives)
    : QObject(nullptr), m_showPlurals(showPlurals), m_showTenses(showTenses), m_showSuperlatives(showSuperlatives),
      m_showPronouns(showPronouns), m_showDiminutives(showDiminutives), m_showDemonstratives(showDemonstratives)
{
}

// The QObject part starts afresh without a parent, since QObject itself cannot be copied.
WSymboliserQualifierOptions::WSymboliserQualifierOptions(const WSymboliserQualifierOptions& other)
    : QObject(nullptr)
{
    assignFrom(other);
}

WSymboliserQualifierOptions& WSymboliserQualifierOptions::operator=(const WSymboliserQualifierOptions& other)
{
    if (this != &other)
        assignFrom(other);
    return *this;
}

WSymboliserQualifierOptions::~WSymboliserQualifierOptions() = default;

// Parent, object name and connections stay with each object. A further flag belongs here and in
// operator==, or copies would lose it and differing objects would compare equal.
void WSymboliserQualifierOptions::assignFrom(const WSymboliserQualifierOptions& other)
{
    m_showPlurals = other.m_showPlurals;
    m_showTenses = other.m_showTenses;
    m_showSuperlatives = other.m_showSuperlatives;
    m_showPronouns = other.m_showPronouns;
    m_showDiminutives = other.m_showDiminutives;
    m_showDemonstratives = other.m_showDemonstratives;
}

bool WSymboliserQualifierOptions::operator==(const WSymboliserQualifierOptions& other) const
{
    return m_showPlurals == other.m_showPlurals && m_showTenses == other.m_showTenses
        && m_showSuperlatives == other.m_showSuperlatives && m_showPronouns == other.m_showPronouns
        && m_showDiminutives == other.m_showDiminutives && m_showDemonstratives == other.m_showDemonstratives;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSymboliserQualifierOptions.cpp"
