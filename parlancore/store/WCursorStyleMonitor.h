#pragma once
#include "WParagraph.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>

class WCreateDetails;
class WCursorPosition;

// Watches the formatting at the text cursor (font of new text, the display
// settings of the picword, the layout of the paragraph) and announces all
// of it 200 ms after the last change, so tool bars and panels show the
// state of the text under the cursor without flickering while the user
// types.
class WCursorStyleMonitor : public QObject
{
    Q_OBJECT
public:
    explicit WCursorStyleMonitor(QObject* parent = nullptr);
    ~WCursorStyleMonitor() override;

    int fontPointSize() const { return m_pointSize; }
    int fontWeight() const { return m_weight; }
    bool fontItalic() const { return m_italic; }
    bool fontUnderline() const { return m_underline; }
    bool fontShadow() const { return m_shadow; }
    QString fontName() const { return m_fontName; }
    QColor fontColor() const { return m_fontColour; }
    int symbolSize() const { return m_symbolSize; }
    bool f11Locked() const { return m_f11Lock; }
    // The picword's tri-state display flags: -1 not set, 0 off, 1 on.
    int showingPlurals() const { return m_plurals; }
    int showingTenses() const { return m_tenses; }
    int showingErEst() const { return m_erEst; }
    int showingPronouns() const { return m_pronouns; }
    int showingDims() const { return m_dims; }
    int showingDemos() const { return m_demos; }
    bool textOnTop() const { return m_textOnTop; }
    bool bulleted() const { return m_bulleted; }
    int indent() const { return m_indent; }
    nsParagraph::AlignType alignment() const { return m_alignment; }
    bool isAnnouncePending() const { return m_timer.isActive(); }

    // Reads the styles at a cursor: the font from the details, the rest
    // from the picword and paragraph there. An invalid cursor keeps the
    // values; the announcement follows in any case.
    void recheckStyles(const WCursorPosition& cursor, const WCreateDetails& details);

signals:
    void fontNameChanged(const QString& newFontName);
    void fontSizeChanged(int newSize);
    void fontBoldChanged(bool bold);
    void fontItalicChanged(bool italics);
    void fontUnderlineChanged(bool underline);
    void fontShadowChanged(bool shadow);
    void picwordF11LockChanged(bool f11Locked);
    // The qualifier display of the picword at the cursor: false only where
    // the picword has it switched off (its own setting, not the default).
    void picwordOnlyPluralsChanged(bool picwordOnlyShowPlurals);
    void picwordOnlyTensesChanged(bool picwordOnlyShowTenses);
    void picwordOnlyErEstChanged(bool picwordOnlyShowErEst);
    void picwordOnlyDemosChanged(bool picwordOnlyShowDemonstratives);
    void picwordOnlyPronounsChanged(bool picwordOnlyShowPronouns);
    void picwordOnlyDimsChanged(bool picwordOnlyShowDiminutives);
    void symbolSizeChanged(int newSymbolSize);
    void picwordShowSymbolsChanged(bool showSymbols);
    void picwordShowColourChanged(bool inColour);
    void symbolShowSkinTone(int iSkinTone);
    void paraIndentChanged(int indent);
    void paragraphAlignmentChanged(nsParagraph::AlignType newAlignment);
    void paragraphWordWrapChanged(nsParagraph::WrapType newwrap);
    void paragraphAlignGrChanged(nsParagraph::AlignGraphics newAlignGr);
    void textOnTopChanged(bool textOnTop);
    void paragraphBulletedChanged(bool bulleted);

public slots:
    void setBold(bool on) { m_weight = on ? 75 : 50; }
    void setItalic(bool on) { m_italic = on; }
    void setUnderline(bool on) { m_underline = on; }
    void setShadow(bool on) { m_shadow = on; }
    void setFontName(const QString& name) { m_fontName = name; }
    void setFontColor(const QColor& colour) { m_fontColour = colour; }

protected slots:
    void announceStyles();

protected:
    void scheduleAnnounce() { m_timer.start(); }

private:
    int m_pointSize = 0;
    int m_weight = 0;
    bool m_italic = false;
    bool m_underline = false;
    bool m_shadow = false;
    QString m_fontName;
    QColor m_fontColour;
    bool m_f11Lock = false;
    int m_symbolSize = 0;
    int m_plurals = -1;
    int m_tenses = -1;
    int m_erEst = 1;
    int m_pronouns = -1;
    int m_dims = -1;
    int m_demos = -1;
    nsParagraph::WrapType m_wrap = nsParagraph::TextLeftOfGraphics;
    nsParagraph::AlignGraphics m_graphicAlign = nsParagraph::GraphicsLeft;
    nsParagraph::AlignType m_alignment = nsParagraph::AlignLeft;
    bool m_textOnTop = false;
    bool m_bulleted = false;
    bool m_showSymbols = true;
    int m_indent = -1;
    bool m_showColour = true;
    int m_skinTone = -1;
    QTimer m_timer;
};
