/*
 * Carries a picword's place through a trial layout and back. copyFrom takes the values over, the
 * layout changes them here, and applyTo writes the rectangle back. repositionContentsOnly is the
 * exception that moves real drawables: it sets the picword's symbols side by side, its text runs
 * after one another, and then centres the narrower row on the wider.
 */
#include "WPaperPicword.h"

#include "WPicword.h"
#include "WSymbol.h"
#include "WText.h"

#include <cmath>

namespace {
// Rounds halves away from zero, 2.5 to 3 and -2.5 to -3, where a plain cast would cut them off.
int paperRounded(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }
} // namespace

void WPaperPicword::copyFrom(const WPicword& p)
{
    x = p.left();
    y = p.top();
    width = p.width();
    height = p.height();
    symbolHeight = p.currentSymbolHeight();
    textHeight = p.textHeight();
    symbolCentre = p.symbolCentre();
    textBaseline = p.textBaseline();
    m_picword = const_cast<WPicword*>(&p);
}

void WPaperPicword::applyTo(WPicword& p) const
{
    // An unchanged picword is left alone, so it gets no needless geometry change.
    if (p.geometry() != QRect(x, y, width, height))
        p.setGeometry(x, y, width, height);
}

void WPaperPicword::copyPaperPicword(const WPaperPicword& other)
{
    // The assignment overwrites the picword pointer too, so it is kept aside and put back.
    WPicword* mine = m_picword;
    *this = other;
    m_picword = mine;
}

int WPaperPicword::repositionContentsOnly()
{
    if (!m_picword)
        return 0;
    const int h = m_picword->symbolHeight();
    int x0 = 0;
    for (WSymbol* s : m_picword->listSymbols()) {
        const QSize c = s->contentsSize();
        // Symbols are scaled to the common height in proportion: contents of 200 by 100 at height
        // 50 become 100 wide. Empty contents get width 0 rather than a division by zero.
        const int w = c.height() > 0 && c.width() > 0 ? int(double(h) * c.width() / c.height()) : 0;
        s->setGeometry(x0, symbolCentre - h / 2, w, h);
        x0 += w + 3;
    }
    // Takes off the gap of 3 added after the last symbol.
    if (x0 != 0)
        x0 -= 3;
    const int symbolsWidth = x0;

    int x1 = 0;
    int textWidth = 0;
    int tallest = 0;
    for (const QPointer<WText>& t : m_picword->listTexts()) {
        if (!t)
            continue;
        const int rh = t->height();
        const QSize less = t->contentsSizeLessSpace();
        const QSize full = t->contentsSize();
        // Two widths are kept: the one without the trailing space serves the centring, so a space
        // does not push the word off centre, and the full one moves the next run along.
        const int lessWidth = less.height() > 0 ? int(double(rh) * less.width() / less.height()) : 0;
        const int fullWidth = full.height() > 0 ? paperRounded(double(rh) * full.width() / full.height()) : 0;
        const int f = qMax(1, t->fontHeight());
        // The ascent is scaled from the font's height to the run's: ascent 80 of font height 100
        // in a run 50 high puts the top 40 above the baseline.
        t->setGeometry(x1, textBaseline - int(t->fontAscent() / (double(f) / qMax(1, rh))), fullWidth, rh);
        x1 += fullWidth;
        textWidth += lessWidth;
        tallest = qMax(tallest, rh);
    }

    int result;
    if (m_picword->isBullet()) {
        // A bullet takes twice the tallest run's height in front of the symbols, and the same
        // amount is added to the result below.
        for (WSymbol* s : m_picword->listSymbols())
            s->moveBy(2 * tallest, 0);
        const bool wider = textWidth > symbolsWidth;
        if (wider)
            for (WSymbol* s : m_picword->listSymbols())
                s->moveBy((textWidth - symbolsWidth) / 2, 0);
        result = wider ? x1 : symbolsWidth;
        for (const QPointer<WText>& t : m_picword->listTexts()) {
            if (!t)
                continue;
            t->setTextIndentHang(wider ? 0 : (symbolsWidth - textWidth) / 2);
            const QSize c = t->contentsSize();
            if (c.height() > 0)
                t->setWidth(paperRounded(double(t->height()) * c.width() / c.height()));
        }
        result += 2 * tallest;
    } else if (textWidth > symbolsWidth) {
        for (WSymbol* s : m_picword->listSymbols())
            s->moveBy((textWidth - symbolsWidth) / 2, 0);
        result = x1;
    } else {
        for (const QPointer<WText>& t : m_picword->listTexts())
            if (t)
                t->moveBy((symbolsWidth - textWidth) / 2, 0);
        result = symbolsWidth;
    }
    m_picword->updateScaling();
    return result;
}
