/*
 * Holds the choices for rendering symbols as one value that can be copied, compared, streamed and
 * exchanged with a SOAP record. The accessors store what they are given without checking it, so
 * ranges are up to the caller. The setters emit no signal, so whoever holds the object must pass
 * on changes itself.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

#include "WConcept.h"
#include "WSymboliserQualifierOptions.h"

class QDataStream;
// Only pointers to this record appear here, so the forward declaration is enough and includers do
// not need its definition.
class orvanto__symboliserRenderOptions;

// How symbols of a request are rendered: symbol set, colour, size, language
// level, concept filter and qualifier pictures.
class WSymboliserRenderOptions : public QObject
{
    Q_OBJECT
public:
    // Every argument has a default, so this is the default constructor too. It is not explicit, so
    // a bare Symset converts to a full set of options.
    WSymboliserRenderOptions(WConcept::Symset symset = WConcept::Symset(0),
                             const QStringList& conceptFilter = QStringList(),
                             const WSymboliserQualifierOptions& qualifierOptions = WSymboliserQualifierOptions(),
                             int languageLevel = 0, int baseSize = 50, bool coloredSymbols = true,
                             const QColor& lineColor = QColor(0, 0, 0, 255));
    // Starts from an invalid line colour before reading the record.
    explicit WSymboliserRenderOptions(const orvanto__symboliserRenderOptions* soap);
    // QObject forbids copying, so both copy operations have to be written by hand for this class
    // to be used as a value.
    WSymboliserRenderOptions(const WSymboliserRenderOptions& other);
    WSymboliserRenderOptions& operator=(const WSymboliserRenderOptions& other);
    ~WSymboliserRenderOptions() override;

    WConcept::Symset symset() const { return m_symset; }
    void setSymset(WConcept::Symset symset) { m_symset = symset; }
    bool coloredSymbols() const { return m_coloredSymbols; }
    void setColoredSymbols(bool on) { m_coloredSymbols = on; }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color) { m_lineColor = color; }
    int baseSize() const { return m_baseSize; }
    void setBaseSize(int size) { m_baseSize = size; }
    int languageLevel() const { return m_languageLevel; }
    void setLanguageLevel(int level) { m_languageLevel = level; }
    QStringList conceptFilter() const { return m_conceptFilter; }
    void setConceptFilter(const QStringList& filter) { m_conceptFilter = filter; }
    WSymboliserQualifierOptions qualifierOptions() const { return m_qualifierOptions; }
    void setQualifierOptions(const WSymboliserQualifierOptions& options) { m_qualifierOptions = options; }

    bool operator==(const WSymboliserRenderOptions& other) const;
    // Defined through operator==, so the two can never disagree and a new field needs handling in
    // one place only.
    bool operator!=(const WSymboliserRenderOptions& other) const { return !(*this == other); }

    void toGSoap(orvanto__symboliserRenderOptions* target) const;
    // A null record changes nothing.
    void fromGSoap(const orvanto__symboliserRenderOptions* source);

    friend QDataStream& operator<<(QDataStream& stream, const WSymboliserRenderOptions& options);
    friend QDataStream& operator>>(QDataStream& stream, WSymboliserRenderOptions& options);

protected:
    void assignFrom(const WSymboliserRenderOptions& other);

private:
    WConcept::Symset m_symset;
    bool m_coloredSymbols;
    QColor m_lineColor;
    int m_baseSize;
    int m_languageLevel;
    QStringList m_conceptFilter;
    WSymboliserQualifierOptions m_qualifierOptions;
};
