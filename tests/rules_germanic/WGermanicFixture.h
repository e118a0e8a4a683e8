#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WFixtureSymboliser.h"
#include "WTokenFixture.h"

class WCmlAltList;
class WStringTable;

// The Germanic rule members of the symboliser opened up for tests, over the
// fixture's in-memory concept table.
class WGermanicSymboliser : public WFixtureSymboliser
{
public:
    using WInternalSymboliser::activeTagsForDanish;
    using WInternalSymboliser::activeTagsForDutch;
    using WInternalSymboliser::activeTagsForEnglish;
    using WInternalSymboliser::activeTagsForNorwegian;
    using WInternalSymboliser::activeTagsForSwedish;
    using WInternalSymboliser::clearUnusedTagsDanish;
    using WInternalSymboliser::clearUnusedTagsDutch;
    using WInternalSymboliser::clearUnusedTagsEnglish;
    using WInternalSymboliser::clearUnusedTagsNorwegian;
    using WInternalSymboliser::clearUnusedTagsSwedish;
    using WInternalSymboliser::cmapModifiedDanish;
    using WInternalSymboliser::cmapModifiedDutch;
    using WInternalSymboliser::cmapModifiedNorwegian;
    using WInternalSymboliser::cmapModifiedSwedish;
    using WInternalSymboliser::containsOverseasAdjectiveEnglish;
    using WInternalSymboliser::containsOverseasPersonEnglish;
    using WInternalSymboliser::dealSentence;
    using WInternalSymboliser::duplicateCMapNorwegian;
    using WInternalSymboliser::duplicateCMapSwedish;
    using WInternalSymboliser::fixTokenizedSenseDanish;
    using WInternalSymboliser::fixTokenizedSenseDutch;
    using WInternalSymboliser::fixTokenizedSenseDutchAdvance;
    using WInternalSymboliser::fixTokenizedSenseNorwegian;
    using WInternalSymboliser::fixTokenizedSenseNorwegianAdvance;
    using WInternalSymboliser::fixTokenizedSenseSwedish;
    using WInternalSymboliser::modifyCCListDanish;
    using WInternalSymboliser::modifyCCListDutch;
    using WInternalSymboliser::modifyCCListNorwegian;
    using WInternalSymboliser::modifyCCListSwedish;
    using WInternalSymboliser::modifyTestForStarsNorwegian;
    using WInternalSymboliser::modifyTestForStarsSwedish;
    using WInternalSymboliser::parseNounPhraseDutch;
    using WInternalSymboliser::qualifySymbolDanish;
    using WInternalSymboliser::qualifySymbolDutch;
    using WInternalSymboliser::qualifySymbolNorwegian;
    using WInternalSymboliser::qualifySymbolSwedish;

    // From now on only these fixed codes count as held by the database
    // (before the first call, every code does).
    void setKnownCodes(const QStringList& codes)
    {
        m_someCodesKnown = true;
        m_knownCodes = codes;
    }

protected:
    bool conceptCodeKnown(const QString& code, WCml::Language) override
    {
        return !m_someCodesKnown || m_knownCodes.contains(code);
    }

private:
    bool m_someCodesKnown = false;
    QStringList m_knownCodes;
};

// Builders shared by the rule tests.
class WGermanicFixture
{
public:
    // A sentence of one word per entry, the words as given.
    static WTokenizedSentence sentence(const QList<WTokenizedWord>& words);
    // A concept code with the given fields.
    static WCmlCC cc(const QString& code, const QString& pos = QString(),
                     const QStringList& tags = QStringList(), const QString& base = QString());
    // A word of CML with the given concept codes.
    static WCmlCMap* word(const QString& text, const QList<WCmlCC>& codes);
    // Candidate groups of one morpheme from concept codes (word, code), and
    // their codes back.
    static WInternalSymboliser::CandidateList group(const QStringList& codes,
                                                    const QList<QStringList>& tags = {});
    static QStringList codes(const WInternalSymboliser::CandidateList& group);
    static QStringList codes(const WCmlCMap& word);
    // An alternatives list whose alternative i holds the words of entry i,
    // at weight i; the list owns the words.
    static WCmlAltList* alternatives(const QList<QList<WCmlCMap*>>& words);
    // Each element of a sentence as "text:code[tags]" of its first concept
    // code ("text:-" without one); an alternatives list as "{a|b|...}".
    static QString summary(const WCmlContentElementList& list);
};

// A string table "ustrings" with the given entries, provided to the rules
// for as long as the object lives.
class WRuleWordsFixture
{
public:
    explicit WRuleWordsFixture(const QList<QPair<QString, QString>>& entries);
    ~WRuleWordsFixture();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<WStringTable> m_table;
};

// Concept codes as a column of data-driven tests.
Q_DECLARE_METATYPE(QList<WCmlCC>)
Q_DECLARE_METATYPE(WTokenizedWord)
