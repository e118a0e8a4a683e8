/*
 * Remembers the text, picword and paragraph styles at the cursor and sends them out as one burst
 * of signals when a timer fires. A recheck copies the values into members, and the announcement
 * reads only those members, so the cursor and details need not outlive the recheck. Values the
 * cursor cannot supply keep what an earlier recheck stored.
 */
#include "WCursorStyleMonitor.h"

#include "WCreateDetails.h"
#include "WCursorPosition.h"
#include "WPicword.h"

WCursorStyleMonitor::WCursorStyleMonitor(QObject* parent) : QObject(parent)
{
    // One start gives one announcement; a repeating timer would send the whole burst every 200 ms
    // even with the cursor at rest.
    m_timer.setSingleShot(true);
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &WCursorStyleMonitor::announceStyles);
}

WCursorStyleMonitor::~WCursorStyleMonitor() = default;

void WCursorStyleMonitor::recheckStyles(const WCursorPosition& cursor, const WCreateDetails& details)
{
    // Without a valid cursor, a picword and text, nothing is copied, yet an announcement is still
    // scheduled below and repeats the stored values.
    if (cursor.isValid()) {
        const WPicword* picword = cursor.picword();
        if (picword && cursor.text()) {
            // Font styles come from the caller's details, while the symbol and grammar settings
            // come from the picword itself.
            m_fontName = details.face;
            m_pointSize = details.size;
            m_weight = details.weight;
            m_italic = details.italic;
            m_underline = details.underline;
            m_shadow = details.shadow;
            m_f11Lock = picword->F11Lock();
            m_plurals = picword->seePlurals();
            m_tenses = picword->seeTense();
            m_erEst = picword->seeErEst();
            m_pronouns = picword->seePronouns();
            m_dims = picword->seeDims();
            m_demos = picword->seeDemos();
            m_symbolSize = picword->symbolHeight();
            m_showSymbols = picword->showSymbols();
            m_showColour = picword->showColour();
            m_skinTone = picword->skinTone();
            // With no paragraph, the paragraph styles stay as stored although the picword's were
            // just refreshed.
            if (const WParagraph* p = cursor.paragraph()) {
                m_indent = p->indent();
                m_alignment = p->align();
                m_wrap = p->wordWrap();
                m_graphicAlign = p->graphicAlign();
                m_textOnTop = p->textOnTop();
                m_bulleted = p->bullet();
            }
        }
    }
    scheduleAnnounce();
}

void WCursorStyleMonitor::announceStyles()
{
    // Signals go out whether or not a value changed, so receivers must accept repeats.
    emit fontNameChanged(m_fontName);
    emit fontSizeChanged(m_pointSize);
    // The numeric weight becomes a yes or no: 74 gives false, 75 gives true.
    emit fontBoldChanged(m_weight >= 75);
    emit fontItalicChanged(m_italic);
    emit fontUnderlineChanged(m_underline);
    emit fontShadowChanged(m_shadow);
    emit picwordF11LockChanged(m_f11Lock);
    // Any nonzero setting counts as on, so 2 is announced as true just as 1 is.
    emit picwordOnlyPluralsChanged(m_plurals != 0);
    emit picwordOnlyTensesChanged(m_tenses != 0);
    emit picwordOnlyErEstChanged(m_erEst != 0);
    emit picwordOnlyDemosChanged(m_demos != 0);
    emit picwordOnlyPronounsChanged(m_pronouns != 0);
    emit picwordOnlyDimsChanged(m_dims != 0);
    emit symbolSizeChanged(m_symbolSize);
    emit picwordShowSymbolsChanged(m_showSymbols);
    emit picwordShowColourChanged(m_showColour);
    emit symbolShowSkinTone(m_skinTone);
    emit paraIndentChanged(m_indent);
    emit paragraphAlignmentChanged(m_alignment);
    emit paragraphWordWrapChanged(m_wrap);
    emit paragraphAlignGrChanged(m_graphicAlign);
    emit textOnTopChanged(m_textOnTop);
    emit paragraphBulletedChanged(m_bulleted);
}

#include "moc_WCursorStyleMonitor.cpp"
