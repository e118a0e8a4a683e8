#pragma once
#include "WDrawable.h"

#include <QMap>
#include <QPointer>

class WCmlSymbol;
class WGraphic;

// The drawable of one symbol: a main picture and up to seven qualifier
// pictures (plural, tense, comparative, pronoun, demonstrative and
// diminutive markers ...) composed side by side into one unit 500 high in
// its own content space and scaled, aspect kept, into its rectangle. Seven
// display flags decide which qualifiers show. The symbol paints nothing of
// its own: its parts are its child pictures.
class WSymbol : public WDrawable
{
    Q_OBJECT
public:
    // Part indexes, the same numbering as the symbol positions of concepts.
    enum Part { Main = 0, FullLeft, TopLeft, BottomLeft, FullRight, TopRight, BottomRight, Top, Extra };

    explicit WSymbol(QObject* parent = nullptr);
    ~WSymbol() override;

    // Creates the parts from the pictures a CML symbol names.
    void reconstruct(const WCmlSymbol& symbol);
    // Moves every part between the colour and the black-and-white folders.
    void reconstructForColour();
    void setQualifier(int index, const QString& file);
    void setCmlSymbolObject(WCmlSymbol* symbol) const;
    WGraphic* getGraphic(int index) const { return m_parts.value(index).data(); }
    WGraphic& operator[](int index) const { return *getGraphic(index); }
    WGraphic* mainGraphic() const { return getGraphic(Main); }
    // Places one part at (x, y) with that height, its width from its aspect;
    // returns the width.
    int positionGraphic(WGraphic* part, int x, int y, int height);

    void setShowPlural(bool on);
    void setShowTense(bool on);
    void setShowErEst(bool on);
    void setShowPronouns(bool on);
    void setShowDemonstratives(bool on);
    void setShowDiminutives(bool on);
    void setShowColor(bool on);
    bool showPlural() const { return m_showPlural; }
    bool showTense() const { return m_showTense; }
    bool showErEst() const { return m_showErEst; }
    bool showPronouns() const { return m_showPronouns; }
    bool showDemonstratives() const { return m_showDemonstratives; }
    bool showDiminutives() const { return m_showDiminutives; }
    bool showColor() const { return m_showColor; }
    WSymbol& operator=(const WSymbol& other);

    QSize contentsSize() const override { return QSize(m_contentsWidth, m_contentsHeight); }
    void saveChildren(WXmlSerializer& s) const override;
    bool loadChildren(WXmlSerializer& s) override;
    bool containerOnly() const override { return true; }
    WDrawable* createOneOf(QObject* parent) const override { return new WSymbol(parent); }

    static bool isItAPronoun(const QString& file);
    static bool isItalianPronounPicture(const QString& file);
    bool isLaterSymbolOfItsPicword() const;

public slots:
    // Lays the parts out and decides their visibility.
    void reconstruct();
    void recolourBackground(const QColor& color);

protected slots:
    void childContentsChanged() override;

protected:
    void copyContents(const WDrawable* source) override;

private:
    WGraphic* newPart(int index);
    bool setFlag(bool& flag, bool on);

    QMap<int, QPointer<WGraphic>> m_parts;
    int m_contentsWidth = -1;
    int m_contentsHeight = -1;
    bool m_showPlural = true;
    bool m_showTense = true;
    bool m_showErEst = true;
    bool m_showColor = true;
    bool m_showPronouns = true;
    bool m_showDemonstratives = true;
    bool m_showDiminutives = true;
    bool m_layingOut = false;
};
