/*
 * Declares a small value type of six switches, all on by default, that can be built from flags,
 * from a SOAP record or from another object. Since the all-on state is both the default and the
 * meaning of absent elements, a default object and an empty record describe the same settings.
 * Copies are independent, so a setter affects only the object it is called on.
 */
#pragma once

#include <QObject>

class orvanto__symboliserQualifierOptions;

// Which qualifier pictures (plural, tense, ...) symbols carry. Travels inside
// the render options; it has no stream form of its own.
class WSymboliserQualifierOptions : public QObject
{
    Q_OBJECT
public:
    // The constructor is not explicit, so one bool converts: false gives an object with plurals
    // off and the other five on. The order of the arguments is the order in which the render
    // options stream the flags.
    WSymboliserQualifierOptions(bool showPlurals = true, bool showTenses = true, bool showSuperlatives = true,
                                bool showPronouns = true, bool showDiminutives = true,
                                bool showDemonstratives = true);
    explicit WSymboliserQualifierOptions(const orvanto__symboliserQualifierOptions* soap);
    WSymboliserQualifierOptions(const WSymboliserQualifierOptions& other);
    WSymboliserQualifierOptions& operator=(const WSymboliserQualifierOptions& other);
    ~WSymboliserQualifierOptions() override;

    bool showPlurals() const { return m_showPlurals; }
    bool showTenses() const { return m_showTenses; }
    bool showSuperlatives() const { return m_showSuperlatives; }
    bool showPronouns() const { return m_showPronouns; }
    bool showDiminutives() const { return m_showDiminutives; }
    bool showDemonstratives() const { return m_showDemonstratives; }
    void setShowPlurals(bool on) { m_showPlurals = on; }
    void setShowTenses(bool on) { m_showTenses = on; }
    void setShowSuperlatives(bool on) { m_showSuperlatives = on; }
    void setShowPronouns(bool on) { m_showPronouns = on; }
    void setShowDiminutives(bool on) { m_showDiminutives = on; }
    void setShowDemonstratives(bool on) { m_showDemonstratives = on; }

    // Only the flags that are off are written; an absent one reads as on.
    void toGSoap(orvanto__symboliserQualifierOptions* target) const;
    // With null the flags stay as they are.
    void fromGSoap(const orvanto__symboliserQualifierOptions* source);

    bool operator==(const WSymboliserQualifierOptions& other) const;
    bool operator!=(const WSymboliserQualifierOptions& other) const { return !(*this == other); }

protected:
    void assignFrom(const WSymboliserQualifierOptions& other);

private:
    bool m_showPlurals;
    bool m_showTenses;
    bool m_showSuperlatives;
    bool m_showPronouns;
    bool m_showDiminutives;
    bool m_showDemonstratives;
};
