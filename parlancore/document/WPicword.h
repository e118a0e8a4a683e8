#pragma once
#include "WDrawable.h"
#include "WPaperPicword.h"
#include "WTextFormattingInfo.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>

class WCmlCMap;
class WPicwordSymbolSource;
class WSymbol;
class WText;

// One word of a document: its text as runs of uniform formatting with the
// pictures of its symbols above or below them. Inside, sizes are logical
// units (12.5 to one drawable unit); the picword's contents are scaled to
// fill its geometry's height. The paragraph lays picwords out in lines.
class WPicword : public WDrawable
{
    Q_OBJECT
public:
    using FormattingChange = QPair<int, WTextFormattingInfo>;

    explicit WPicword(QObject* parent = nullptr);
    ~WPicword() override;

    // Set-up with one empty run in the current create details.
    void setupEmpty(bool textOnTop, bool showSymbols);
    void defaultInternalSizes(bool textOnTop, bool showSymbols);
    void setupBullet(bool textOnTop);
    // Text and symbols from a CML word; the symbols come from the source
    // (none without one). Keeps the word's formatting changes.
    void updateFromCmap(const WCmlCMap& cmap, WPicwordSymbolSource* symbols, bool textOnTop);

    // Layout inside the picword.
    QSize contentsSize() const override { return QSize(m_contentsWidth, m_contentsHeight); }
    int setPicGeometry(double scale, int height);
    void setAllData(int symbolCentre, int textBaseline, int lineHeight, bool textOnTop);
    void getMaxSizes(int* maxSymbolHeight, int* maxTextHeight, int* maxAscent, int* maxDescent) const;
    void setSymbolHeight(int h);
    int symbolHeight() const { return m_showSymbols ? m_potentialSymbolHeight : 0; }
    int currentSymbolHeight() const { return m_currentSymbolHeight; }
    int widthSpecial() const;
    int indentHang() const { return m_indentHang; }
    bool textWider() const { return m_textWider; }

    int textHeight() const { return m_textHeight; }
    void setTextHeight(int h);
    int symbolCentre() const { return m_symbolCentre; }
    void setSymbolCentre(int c);
    int textBaseline() const { return m_textBaseline; }
    void setTextBaseline(int b);
    int topDeadSpace() const { return m_topDeadSpace; }
    int centreDeadSpace() const { return m_centreDeadSpace; }
    int bottomDeadSpace() const { return m_bottomDeadSpace; }
    void setTopDeadSpace(int v);
    void setCentreDeadSpace(int v);
    void setBottomDeadSpace(int v);
    int potentialSymbolHeight() const { return m_potentialSymbolHeight; }
    void setPotentialSymbolHeight(int h) { m_potentialSymbolHeight = h; }
    bool showSymbols() const { return m_showSymbols; }
    int type() const { return m_type; }
    void setType(int t) { m_type = t; }
    bool forceAlign() const { return m_forceAlign; }
    void setForceAlign(bool on) { m_forceAlign = on; }
    bool tab() const { return m_tab; }
    void setTab(bool on);
    bool isBullet() const { return m_bullet; }
    bool showColour() const { return m_showColour; }
    void setShowColour(bool on);
    int skinTone() const { return m_skinTone; }
    void setSkinTone(int tone);
    QColor lineColor() const { return m_lineColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    bool spellError() const { return m_spellError; }
    void setSpellError(bool on);
    WPaperPicword* paperPicword() { return &m_paper; }
    const WPaperPicword& paper() const { return m_paper; }
    void setPaperFromPicword() { m_paper.copyFrom(*this); }
    void setPicwordFromPaper() { m_paper.applyTo(*this); }

    // Runs.
    const QList<QPointer<WText>>& listTexts() const { return m_texts; }
    WText* getText(int i) const;
    void appendText(WText* t);
    void prependText(WText* t);
    void removeText(int i);
    void clearListTexts();
    WText* getNextText(WText* t) const;
    WText* getPreviousText(WText* t) const;
    WText* splitAndInsertText(WText* t, int c);
    int tidyTexts(WText** cursorText, int* cursorIndex, int minHeight);
    const QList<WSymbol*>& listSymbols() const { return m_symbols; }

    // Character indexes over the runs.
    WText* textAtChar(int i) const;
    WText* getTextAtStartChar(int* i) const;
    WText* getTextAtEndChar(int* i) const;
    WText* getTextAndIndex(int i, int* index) const;
    int getIndexAtText(WText* t, int c) const;
    int indexIntoPicword(int run, int c) const;
    int letterCursorIndex(WText* t, int c) const;

    // Text tests.
    QString getAllText() const { return m_allText; }
    void setAllText(const QString& text) { m_allText = text; }
    bool isEmpty() const;
    bool isAllWhiteSpace() const;
    bool isAllUselessSpace() const;
    bool endsInWhitespace() const;
    bool isSplit() const;
    QString removePunctuation(const QString& text) const;
    QString extractPunctuation(const QString& text, QString& punctuation) const;
    bool isSentenceEnd(const QStringList& abbreviations) const;

    // Character formatting.
    WTextFormattingInfo formattingAtChar(int i) const;
    void setFormattingAtChar(int i, const WTextFormattingInfo& info, const QList<FormattingChange>& reference);
    void setFormattingFromInfo(bool textOnTop);
    const QList<FormattingChange>& formattingChanges() const { return m_formattingChanges; }

    // Copies for the next word: empty, formatted like this one.
    WPicword* createACopyPic() const;

    bool containerOnly() const override { return true; }
    // Picwords are made again from the CML, never written.
    void saveData(WXmlSerializer&) const override {}
    void saveChildren(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    bool loadChildren(WXmlSerializer&) override { return false; }
    WDrawable* createOneOf(QObject* parent) const override { return new WPicword(parent); }

signals:
    void modified();

public slots:
    // Places symbols and runs; returns the width in logical units.
    int reconstruct();
    void updateScaling();
    void setBackgroundColor(const QColor& colour);

protected slots:
    void childContentsChanged() override;

protected:
    void copyContents(const WDrawable* source) override;

private:
    WText* newRun(const WTextFormattingInfo& format);
    void clearSymbols();
    void placeRunAtBaseline(WText* run, bool textOnTop);
    int runIndex(const WText* t) const;

    int m_currentSymbolHeight = 0;
    int m_potentialSymbolHeight = -1;
    int m_textHeight = 0;
    int m_symbolCentre = -1;
    int m_textBaseline = -1;
    int m_topDeadSpace = 0;
    int m_bottomDeadSpace = 0;
    int m_centreDeadSpace = 0;
    WPaperPicword m_paper;
    int m_type = 0;
    QList<WSymbol*> m_symbols;
    QList<QPointer<WText>> m_texts;
    bool m_forceAlign = true;
    bool m_tab = false;
    bool m_spellError = false;
    bool m_textWider = true;
    bool m_showSymbols = true;
    bool m_bullet = false;
    bool m_showColour = true;
    int m_skinTone = 0;
    QColor m_lineColor = QColor(0, 0, 0);
    QColor m_backgroundColor = QColor(255, 255, 255);
    int m_indentHang = 0;
    QList<FormattingChange> m_formattingChanges;
    int m_contentsWidth = -1;
    int m_contentsHeight = -1;
    QString m_allText;
};
