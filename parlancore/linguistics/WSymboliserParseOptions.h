#pragma once

#include <QObject>

#include "WCml.h"

class QDataStream;
class orvanto__symboliserParseOptions;

// How the input text of a symbolisation is parsed. The three languages are
// either a fixed language (language set, the other two UNKNOWN) or language
// detection (language UNKNOWN, with a fallback language and English dialect).
class WSymboliserParseOptions : public QObject
{
    Q_OBJECT
public:
    WSymboliserParseOptions();
    WSymboliserParseOptions(bool collapseWhitespace, bool generateBlankAlternatives, bool allowRecursiveAltlists,
                            WCml::Language fallbackLanguage, WCml::Language englishDialect);
    WSymboliserParseOptions(bool collapseWhitespace, bool generateBlankAlternatives, bool allowRecursiveAltlists,
                            WCml::Language language);
    explicit WSymboliserParseOptions(const orvanto__symboliserParseOptions* soap);
    WSymboliserParseOptions(const WSymboliserParseOptions& other);
    WSymboliserParseOptions& operator=(const WSymboliserParseOptions& other);
    ~WSymboliserParseOptions() override;

    bool collapseWhitespace() const { return m_collapseWhitespace; }
    void setCollapseWhitespace(bool on) { m_collapseWhitespace = on; }
    bool generateBlankAlternatives() const { return m_generateBlankAlternatives; }
    void setGenerateBlankAlternatives(bool on) { m_generateBlankAlternatives = on; }
    bool allowRecursiveAltlists() const { return m_allowRecursiveAltlists; }
    void setAllowRecursiveAltlists(bool on) { m_allowRecursiveAltlists = on; }

    WCml::Language fallbackLanguage() const { return m_fallbackLanguage; }
    WCml::Language englishDialect() const { return m_englishDialect; }
    WCml::Language language() const { return m_language; }
    // A fixed language: clears the detection languages.
    void setLanguage(WCml::Language language);
    // Detection: the language becomes UNKNOWN.
    void setLanguageDetection(WCml::Language fallbackLanguage, WCml::Language englishDialect);
    bool requiresLanguageDetection() const;

    bool operator==(const WSymboliserParseOptions& other) const;
    bool operator!=(const WSymboliserParseOptions& other) const { return !(*this == other); }

    // Flags equal to their defaults and the languages of the other state
    // are left out.
    void toGSoap(orvanto__symboliserParseOptions* target) const;
    // A null record changes nothing.
    void fromGSoap(const orvanto__symboliserParseOptions* source);

    friend QDataStream& operator<<(QDataStream& stream, const WSymboliserParseOptions& options);
    friend QDataStream& operator>>(QDataStream& stream, WSymboliserParseOptions& options);

protected:
    void assignFrom(const WSymboliserParseOptions& other);

private:
    bool m_collapseWhitespace;
    bool m_generateBlankAlternatives;
    bool m_allowRecursiveAltlists;
    WCml::Language m_fallbackLanguage;
    WCml::Language m_englishDialect;
    WCml::Language m_language;
};
