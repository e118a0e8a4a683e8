/*
 * Lays out one word as a row of symbol pictures with text runs above or below, measured in
 * contents units that are finer than the drawable's own geometry. A new word takes colours and
 * settings from its region and sizes from the current creation details. updateFromCmap then brings
 * in text and concepts, fetches the symbols and calls reconstruct, which places the parts and ends
 * in updateScaling to measure the whole. Symbol height, centre and baseline are shared by these
 * steps and must be set before reconstruct. Character indexes count through the runs in order, and
 * m_formattingChanges can rebuild the runs from m_allText.
 */
#include "WPicword.h"
#include "WPicwordInternals.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WCmlCMap.h"
#include "WCreateDetails.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicwordSymbolSource.h"
#include "WSymbol.h"
#include "WText.h"

#include <atomic>
#include <cmath>

namespace {
WDrawable* createWPicword(QObject* parent) { return new WPicword(parent); }
// Registers the class while statics are initialised, so the factory can make picwords from the
// name alone. The constructor mentions the constant to keep it from counting as unused.
const bool registeredWPicword =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WPicword"), createWPicword);

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3, where a plain cast would cut both to 2
// and -2.
int roundedAway(double v) { return int(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5)); }

WTextFormattingInfo detailsFormat(const WCreateDetails& d)
{
    return WTextFormattingInfo(d.face, d.size, d.weight, d.italic, d.underline, d.shadow, d.colour);
}

bool isPunctuation(QChar c)
{
    return c == '.' || c == ',' || c == '!' || c == '?' || c == ':' || c == ';';
}
} // namespace

namespace picwordparts {

// Width of a drawable scaled to the height h, its aspect kept; 0 for a
// drawable not measured yet.
int scaledWidth(const WDrawable* d, int h)
{
    const QSize s = d->contentsSize();
    if (s.height() <= 0 || s.width() <= 0)
        return 0;
    // The result is cut, not rounded: contents of 200 by 100 at height 40 give 80.
    return int(double(h) * s.width() / s.height());
}

} // namespace picwordparts

using namespace picwordparts;

WPicword::WPicword(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWPicword)
    setScaleMode(ScaleHeight);
    setClickable(true);
    // The paper data needs its way back to this picword before anything else uses it.
    m_paper.setPicword(this);
    if (WAbstractSubdocument* sub = subdocument())
        followRegion(sub);
}

// Skin tone, line colour and the symbol setting are read once, while the background is followed
// through the signal. A second call would connect again, so setupEmptyFor makes this call just for
// a word without a parent.
void WPicword::followRegion(WAbstractSubdocument* sub)
{
    m_skinTone = sub->skinTone();
    m_lineColor = sub->symbolLineColour();
    m_showSymbols = sub->seeSymbols();
    m_backgroundColor = sub->backgroundColour();
    connect(sub, &WAbstractSubdocument::subdocumentBackgroundColorChanged, this, &WPicword::setBackgroundColor);
}

namespace {
// The picwords with any bullet flag (WPicword::setBulletFlags).
std::atomic<int> s_bulleted{0};
} // namespace

bool WPicword::anyBulleted()
{
    // Relaxed order is enough because the count guards no other data.
    return s_bulleted.load(std::memory_order_relaxed) > 0;
}

// The flags must be changed through here, or the shared count drifts. It moves when a word goes
// between no flag and some flag: setting bullet and dot on a plain word adds 1, dropping the dot
// alone changes nothing, and dropping the bullet too takes 1 away.
void WPicword::setBulletFlags(bool bullet, bool dot, bool segment)
{
    const bool had = m_bullet || m_bulletDot || m_segmentBullet;
    m_bullet = bullet;
    m_bulletDot = dot;
    m_segmentBullet = segment;
    if (const bool has = bullet || dot || segment; has != had)
        s_bulleted.fetch_add(has ? 1 : -1, std::memory_order_relaxed);
}

WPicword::~WPicword()
{
    // Takes this picword out of the shared count of bulleted words.
    setBulletFlags(false, false, false);
    // Runs and symbols go while the picword is whole: their last signals
    // must not reach a half-destroyed picword.
    disconnect(this, nullptr, this, nullptr);
    clearListTexts();
    clearSymbols();
}

WText* WPicword::newRun(const WTextFormattingInfo& f)
{
    // The run becomes a child of the picword but is not yet in m_texts; the caller adds it. WText
    // takes colour before shadow, the reverse of WTextFormattingInfo.
    return new WText(this, f.face, f.size, f.weight, f.italic, f.underline, f.colour, f.shadow);
}

// Sets the centre and baseline from one run and moves nothing. The run needs its height
// beforehand, as the font measures are scaled by it. With font height 1200, ascent 900 and run
// height 60 the ratio is 20 and the ascent 45. For symbols 100 high the baseline is then 145 with
// the text below, or 45 with the text on top.
void WPicword::placeRunAtBaseline(WText* run, bool textOnTop)
{
    const int h = qMax(1, run->height());
    const double r = double(run->fontHeight()) / h;
    const int sh = symbolHeight();
    if (textOnTop) {
        m_symbolCentre = m_textHeight + sh / 2;
        m_textBaseline = int(run->fontAscent() / r);
    } else {
        m_symbolCentre = sh / 2;
        m_textBaseline = int(sh + run->fontAscent() / r);
    }
}

void WPicword::setupEmpty(bool textOnTop, bool showSymbols)
{
    setupEmptyIn(subdocument(), textOnTop, showSymbols, true);
}

// Sets up a word without making a run for it. A word that has no parent yet takes its region from
// the paragraph it is meant for.
void WPicword::setupEmptyFor(const QObject* paragraph, bool textOnTop, bool showSymbols)
{
    // What the constructor takes from the region of a word made inside it.
    WAbstractSubdocument* sub = parent() ? subdocument() : regionOf(paragraph);
    if (sub && !parent())
        followRegion(sub);
    setupEmptyIn(sub, textOnTop, showSymbols, false);
}

void WPicword::setupEmptyIn(const WAbstractSubdocument* sub, bool textOnTop, bool showSymbols, bool withRun)
{
    // The word starts hidden; making it visible is left to later steps.
    setVisible(false);
    defaultInternalSizes(textOnTop, showSymbols, withRun);
    // A word in a text region shows what the region shows; elsewhere the
    // qualifier settings stay unset.
    if (sub) {
        m_seePlurals = sub->seePlurals() ? 1 : 0;
        m_seeTense = sub->seeTense() ? 1 : 0;
        m_seeErEst = sub->seeErEst() ? 1 : 0;
        m_seePronouns = sub->seePronouns() ? 1 : 0;
        m_seeDims = sub->seeDims() ? 1 : 0;
        m_seeDemos = sub->seeDemos() ? 1 : 0;
        m_showColour = sub->seeInColor();
        m_backgroundColor = sub->backgroundColour();
    }
}

void WPicword::defaultInternalSizes(bool textOnTop, bool showSymbols)
{
    defaultInternalSizes(textOnTop, showSymbols, true);
}

void WPicword::defaultInternalSizes(bool textOnTop, bool showSymbols, bool withRun)
{
    const WCreateDetails d = WCreateDetails::current();
    m_showSymbols = showSymbols;
    setSymbolHeight(showSymbols ? d.symbolHeight : 0);
    // setSymbolHeight overwrites both the potential height and the show flag, so both are set
    // again after it. Otherwise a height of 0 in the details would switch the symbols off.
    m_potentialSymbolHeight = d.potentialSymbolHeight;
    m_showSymbols = showSymbols;
    m_textHeight = d.size;
    WText* run = nullptr;
    int a = 0;
    int f = 0;
    if (withRun) {
        run = newRun(detailsFormat(d));
        run->setText(QString());
        m_texts.append(run);
        a = run->fontAscent();
        f = run->fontHeight();
    } else {
        // Without a run the same ascent and font height are measured from the formatting, so the
        // centre and baseline come out as they would with one.
        runFontMeasures(detailsFormat(d), a, f);
    }
    f = qMax(1, f);
    const double r = double(f) / qMax(1, m_textHeight);
    if (showSymbols) {
        const int h = symbolHeight();
        if (textOnTop) {
            m_symbolCentre = m_textHeight + h / 2;
            m_textBaseline = int(a / r);
        } else {
            m_symbolCentre = h / 2;
            m_textBaseline = int(h + a / r);
        }
        // Called for the dead spaces it sets; the height it returns is not used here.
        setPicGeometry(12.5, d.picwordHeight);
    } else {
        m_symbolCentre = 0;
        m_textBaseline = int(a / r);
        // A factor of 0.08 is 1 / 12.5, the same scale as above: text of size 100 gives a height
        // of 8.
        setGeometry(0, 0, 0, int(d.size * 0.08));
    }
    if (run) {
        // An empty run has no text to measure, so it gets a fifth of the font height as its width.
        const QRect g(0, m_textBaseline - a, f * 200 / 1000, m_textHeight);
        run->setOldGeometry(g);
        run->setGeometry(g);
    }
    emit contentsChanged();
}

void WPicword::setupBullet(bool textOnTop)
{
    const WCreateDetails d = WCreateDetails::current();
    setSymbolHeight(m_showSymbols ? d.symbolHeight : 0);
    m_potentialSymbolHeight = d.potentialSymbolHeight;
    // The dot is three fifths of the text size in whole numbers, so 100 gives 60.
    m_textHeight = d.size * 3 / 5;
    clearListTexts();
    // A round dot, in whatever font the system gives for the symbol face.
    WText* run = newRun(WTextFormattingInfo(QStringLiteral("Wingdings"), m_textHeight, d.weight, d.italic,
                                            d.underline, d.shadow, d.colour));
    run->setText(QString(QChar(0x2022)));
    // The height has to be in place before placeRunAtBaseline divides by it.
    run->setGeometry(0, 0, 0, m_textHeight);
    m_texts.append(run);
    placeRunAtBaseline(run, textOnTop);
    setPicGeometry(12.5, m_textHeight);
    run->setGeometry(0, m_textBaseline - run->fontAscent(), run->fontHeight() * 200 / 1000, m_textHeight);
    // Must come before reconstruct, which lays out a bullet in a branch of its own.
    setBulletFlags(true, true, m_segmentBullet);
    reconstruct();
}

void WPicword::updateFromCmap(const WCmlCMap& cmap, WPicwordSymbolSource* source, bool textOnTop)
{
    m_allText = cmap.text();
    if (!m_formattingChanges.isEmpty()) {
        // The word's own formatting wins; it outlives a new reading of it.
        setFormattingFromInfo(textOnTop);
    } else {
        WTextFormattingInfo f = detailsFormat(WCreateDetails::current());
        // The formatting is copied out of the first run before clearListTexts deletes it. A word
        // set up without a run keeps the creation details instead.
        if (WText* first = getText(0))
            f = first->getFormatting();
        clearListTexts();
        WText* run = newRun(f);
        run->setText(m_allText);
        run->setGeometry(0, 0, 0, f.size);
        m_texts.append(run);
        m_textHeight = f.size;
        placeRunAtBaseline(run, textOnTop);
    }
    m_ccList.assign(cmap.concepts());
    // Symbols that are to show need a height, or the ones fetched next would be scaled to nothing.
    // The field is set directly, which leaves the drawable's own height alone.
    if (m_currentSymbolHeight == 0 && m_showSymbols)
        m_currentSymbolHeight = m_potentialSymbolHeight;
    // The concepts must be in m_ccList before this and the layout must come after, because
    // reconstruct measures whatever symbols are there.
    refetchSymbolsFrom(source);
    reconstruct();
    // A word just finished by typing is made here, not by a later change of
    // its word: check it now, or it would stay unmarked.
    checkSpelling();
    emit contentsChanged();
}

// Returns the height needed for text and symbols and puts spare room at the bottom. At height 20
// and scale 12.5 there are 250 units: parts of 220 leave 30 and return 20, while parts of 300
// leave nothing and return 24.
int WPicword::setPicGeometry(double scale, int height)
{
    const double e = height * scale;
    const int both = m_textHeight + symbolHeight();
    if (both <= e) {
        m_topDeadSpace = 0;
        m_centreDeadSpace = 0;
        m_bottomDeadSpace = int(e - both);
        return height;
    }
    m_topDeadSpace = m_centreDeadSpace = m_bottomDeadSpace = 0;
    return int(both / scale);
}

void WPicword::setSymbolHeight(int h)
{
    // While the centre is -1 the height is just stored; symbols, scaling and geometry are left
    // alone and no signal is sent.
    if (m_symbolCentre == -1) {
        m_currentSymbolHeight = h;
        return;
    }
    const int h0 = m_contentsHeight;
    m_currentSymbolHeight = h;
    // Hiding the symbols leaves the potential height as it was, so it can serve when they are
    // shown again.
    if (h < 1)
        m_showSymbols = false;
    else {
        m_potentialSymbolHeight = h;
        m_showSymbols = true;
    }
    for (WSymbol* s : std::as_const(m_symbols))
        s->setSize(scaledWidth(s, h), h);
    updateScaling();
    const int h1 = m_contentsHeight;
    if (h0 > 0 && h1 != h0) {
        // The drawable's height follows the contents in proportion. At height 16, going from 200
        // to 300 gives 24, and going from 200 to 150 gives 12 + 1 = 13; the extra 1 makes up for
        // the division cutting downwards.
        const int nh = h1 > h0 ? h1 * height() / h0 : h1 * height() / h0 + 1;
        setHeight(nh);
    }
    emit contentsChanged();
}

// Places symbols and runs from the left in two separate passes, then centres the narrower row
// against the wider. Returns the width in contents units, including the bullet's room. It reads
// sizes and the baseline but does not work them out, so these must be current.
int WPicword::reconstruct()
{
    int x = 0;
    for (WSymbol* s : std::as_const(m_symbols)) {
        const int w = scaledWidth(s, m_currentSymbolHeight);
        // QRect counts both corner points as inside, hence the - 1 on each axis; the symbol then
        // stands on the text baseline instead of around the symbol centre.
        if (m_type == 1)
            s->setGeometry(QRect(QPoint(x, m_textBaseline - m_currentSymbolHeight), QPoint(x + w - 1, m_textBaseline - 1)));
        else
            s->setGeometry(x, m_symbolCentre - m_currentSymbolHeight / 2, w, m_currentSymbolHeight);
        // Symbols are 3 apart, and the gap after the last one is taken off below: widths 40 and 50
        // end at 93.
        x += w + 3;
        s->recolourBackground(m_showColour ? QColor(255, 255, 255) : m_backgroundColor);
    }
    if (x != 0)
        x -= 3;
    const int symbolsWidth = x;

    x = 0;
    int textWidth = 0;
    int tallest = 0;
    for (WText* t : std::as_const(m_texts)) {
        if (!t)
            continue;
        // A hang left from an earlier layout is cleared before the sizes are read.
        t->setBulletHang(0);
        const int h = t->height();
        const QSize less = t->contentsSizeLessSpace();
        const QSize full = t->contentsSize();
        // Two widths are kept: runs are set side by side at full width, while the width without
        // the space decides the centring, so a space after the word does not push it off the
        // middle of its symbols.
        const int lessWidth = less.height() > 0 ? int(double(h) * less.width() / less.height()) : 0;
        const int fullWidth = full.height() > 0 ? roundedAway(double(h) * full.width() / full.height()) : 0;
        const int f = qMax(1, t->fontHeight());
        // Each run's ascent is scaled to its own height and taken from the shared baseline, so
        // runs of different sizes stand on one line. A scaled ascent of 45 puts the top 45 above
        // the baseline.
        const int top = m_textBaseline - int(t->fontAscent() / (double(f) / h));
        t->setGeometry(x, top, fullWidth, h);
        x += fullWidth;
        textWidth += lessWidth;
        tallest = qMax(tallest, h);
    }
    // The bullet's room is twice the tallest run and is worked out for every word, though it is
    // used just for bulleted ones.
    m_indentHang = 2 * tallest;

    int result;
    if (m_bullet) {
        for (WSymbol* s : std::as_const(m_symbols))
            s->moveBy(m_indentHang, 0);
        // With text 120 wide, symbols 80 wide and a hang of 120, the symbols begin at 120 + 20 =
        // 140 and the word is 240 wide in the end, provided the text has no spaces.
        const bool wider = textWidth > symbolsWidth;
        if (wider)
            for (WSymbol* s : std::as_const(m_symbols))
                s->moveBy((textWidth - symbolsWidth) / 2, 0);
        m_textWider = wider;
        result = wider ? x : symbolsWidth;
        // A word carrying the bullet: its first run draws the dot in the
        // room the symbols moved away from, and its text follows them.
        bool first = true;
        for (WText* t : std::as_const(m_texts)) {
            if (!t)
                continue;
            if (!m_bulletDot) {
                // The hang is turned into the run's own contents units: 120 at a run height of 60
                // and a contents height of 1200 becomes 2400. Later runs are simply moved by the
                // hang.
                if (first && t->height() > 0)
                    t->setBulletHang(int(double(m_indentHang) * t->contentsSize().height() / t->height()));
                else
                    t->moveBy(m_indentHang, 0);
                first = false;
            }
            t->setTextIndentHang(wider ? 0 : (symbolsWidth - textWidth) / 2);
            // Read again, because the hang and indent have been set since the first measurement;
            // the width is fitted to the new contents.
            const QSize c = t->contentsSize();
            if (c.height() > 0)
                t->setWidth(roundedAway(double(t->height()) * c.width() / c.height()));
        }
        result += m_indentHang;
    } else if (textWidth > symbolsWidth) {
        // Text wider than the symbols keeps its place and the symbols move to its middle. The
        // result is the full text width with its spaces.
        for (WSymbol* s : std::as_const(m_symbols))
            s->moveBy((textWidth - symbolsWidth) / 2, 0);
        result = x;
        m_textWider = true;
    } else {
        for (WText* t : std::as_const(m_texts))
            if (t)
                t->moveBy((symbolsWidth - textWidth) / 2, 0);
        m_textWider = false;
        result = symbolsWidth;
    }
    // Runs after the last move, so the contents size is taken from the final widths.
    updateScaling();
    return result;
}

// Measures the contents from the parts as they stand and moves none of them. The width is that of
// the wider row; the height adds the tallest symbol, the tallest run and the dead spaces. A word
// without runs keeps its earlier measures.
void WPicword::updateScaling()
{
    if (m_texts.isEmpty())
        return;
    int symbolsWidth = 0;
    int tallestSymbol = m_currentSymbolHeight;
    for (WSymbol* s : std::as_const(m_symbols)) {
        // The symbol's actual height is used, which may differ from m_currentSymbolHeight.
        symbolsWidth += scaledWidth(s, s->height()) + 3;
        tallestSymbol = qMax(tallestSymbol, s->height());
    }
    if (!m_symbols.isEmpty())
        symbolsWidth -= 3;
    int textWidth = 0;
    int tallestRun = 0;
    for (WText* t : std::as_const(m_texts)) {
        if (!t)
            continue;
        textWidth += scaledWidth(t, t->height());
        tallestRun = qMax(tallestRun, t->height());
    }
    const int w = qMax(symbolsWidth, textWidth);
    int h = tallestSymbol + tallestRun;
    if (m_type == 1 && (m_topDeadSpace != 0 || m_bottomDeadSpace != 0))
        h = tallestSymbol;
    h += m_bottomDeadSpace + m_centreDeadSpace + m_topDeadSpace;
    if (w != m_contentsWidth || h != m_contentsHeight) {
        // Called once with the old size still in place and once more with the new one, so both
        // extents are covered.
        invalidate();
        m_contentsWidth = w;
        m_contentsHeight = h;
        invalidate();
    }
}

void WPicword::getMaxSizes(int* maxSymbolHeight, int* maxTextHeight, int* maxAscent, int* maxDescent) const
{
    // Any of the pointers may be null. The text values are cleared first, so they read 0 for type
    // 1 and for a word without runs.
    for (int* out : {maxTextHeight, maxAscent, maxDescent})
        if (out)
            *out = 0;
    if (maxSymbolHeight) {
        int m = symbolHeight();
        for (WSymbol* s : std::as_const(m_symbols))
            m = qMax(m, s->height());
        *maxSymbolHeight = m;
    }
    if (m_type == 1 || (!maxTextHeight && !maxAscent && !maxDescent))
        return;
    int th = 0, asc = 0, desc = 0;
    for (WText* t : std::as_const(m_texts)) {
        if (!t)
            continue;
        th = qMax(th, t->height());
        // Font ascent and descent are brought to the run's displayed height; the guard keeps a
        // font height of 0 from dividing.
        const double x = double(t->height()) / qMax(1, t->fontHeight());
        asc = qMax(asc, int(x * t->fontAscent()));
        desc = qMax(desc, int(x * t->fontDescent()));
    }
    if (maxTextHeight)
        *maxTextHeight = th;
    if (maxAscent)
        *maxAscent = asc;
    if (maxDescent)
        *maxDescent = desc;
}

// Fits the word into a line whose centre, baseline and height are given from outside, by working
// out the dead spaces. With text on top, line height 300, centre 160, baseline 60, symbols 100,
// text 80 and ascent 60, the top is 0, the bottom 300 - 50 - 160 = 90 and the middle 30. The parts
// themselves are not moved.
void WPicword::setAllData(int symbolCentre, int textBaseline, int lineHeight, bool textOnTop)
{
    int s = 0, t = 0, a = 0, d = 0;
    getMaxSizes(&s, &t, &a, &d);
    m_symbolCentre = m_paper.symbolCentre = symbolCentre;
    m_textBaseline = m_paper.textBaseline = textBaseline;
    if (textOnTop) {
        m_topDeadSpace = textBaseline - a;
        // Without symbols there is no symbol edge to measure from, so the bottom of the text is
        // used.
        m_bottomDeadSpace = s != 0 ? lineHeight - s / 2 - symbolCentre : a + lineHeight - t - textBaseline;
    } else if (m_type == 1) {
        m_bottomDeadSpace = lineHeight - textBaseline;
        m_topDeadSpace = textBaseline - symbolHeight();
    } else {
        m_topDeadSpace = s != 0 ? symbolCentre - s / 2 : textBaseline - a;
        m_bottomDeadSpace = a + lineHeight - t - textBaseline;
    }
    m_bottomDeadSpace = qMax(0, m_bottomDeadSpace);
    // Takes what is left, so the three spaces, symbols and text add up to the line height. It must
    // follow the clamp above to keep that sum, and it may be negative.
    m_centreDeadSpace = lineHeight - m_bottomDeadSpace - m_topDeadSpace - s - t;
}

int WPicword::widthSpecial() const
{
    int symbolsWidth = 0;
    for (WSymbol* s : std::as_const(m_symbols))
        symbolsWidth += scaledWidth(s, s->height()) + 3;
    int textWidth = 0;
    for (int i = 0; i < m_texts.size(); ++i) {
        WText* t = m_texts.at(i);
        if (!t)
            continue;
        const QSize c = t->contentsSize();
        if (c.height() <= 0)
            continue;
        // The last run gives its own special width while earlier runs count in full.
        const int w = i == m_texts.size() - 1 ? t->widthSpecial() : c.width();
        textWidth += int(double(t->height()) * w / c.height());
    }
    if (textWidth < symbolsWidth)
        return width();
    // Brings contents units to the drawable's units at 1 / 12.5, so 250 becomes 20. When the
    // symbols are wider the drawable's width is used as it is.
    return int(textWidth * 0.08);
}

// These setters store a value and send the signal. Symbols and runs keep their places until
// reconstruct is called.
void WPicword::setTextHeight(int h) { m_textHeight = h; emit contentsChanged(); }
void WPicword::setSymbolCentre(int c) { m_symbolCentre = c; emit contentsChanged(); }
void WPicword::setTextBaseline(int b) { m_textBaseline = b; emit contentsChanged(); }
void WPicword::setTopDeadSpace(int v) { m_topDeadSpace = v; emit contentsChanged(); }
void WPicword::setCentreDeadSpace(int v) { m_centreDeadSpace = v; emit contentsChanged(); }
void WPicword::setBottomDeadSpace(int v) { m_bottomDeadSpace = v; emit contentsChanged(); }
void WPicword::setTab(bool on) { m_tab = on; emit contentsChanged(); }
void WPicword::setShowColour(bool on) { m_showColour = on; emit contentsChanged(); }
void WPicword::setSkinTone(int tone) { m_skinTone = tone; emit contentsChanged(); }

void WPicword::setBackgroundColor(const QColor& colour)
{
    m_backgroundColor = colour;
    // In colour the symbols keep a white background, but the new colour is still stored for when
    // colour is off.
    for (WSymbol* s : std::as_const(m_symbols))
        s->recolourBackground(m_showColour ? QColor(255, 255, 255) : colour);
}

void WPicword::childContentsChanged()
{
    wasModified();
    emit contentsChanged();
}

void WPicword::onContentsChanged()
{
    WDrawable::onContentsChanged();
    wasModified();
}

// While signals are blocked the measures are not refreshed either, so a caller that blocks them
// must see to the scaling afterwards.
void WPicword::wasModified()
{
    // Called, not connected: a word's connections to itself cost more than
    // the rest of what it holds beside its parts.
    if (signalsBlocked())
        return;
    updateScaling();
    emit modified();
}

// ---- Runs ----

int WPicword::runIndex(const WText* t) const
{
    for (int i = 0; i < m_texts.size(); ++i)
        if (m_texts.at(i) == t)
            return i;
    return -1;
}

WText* WPicword::getText(int i) const { return i >= 0 && i < m_texts.size() ? m_texts.at(i).data() : nullptr; }

// The run becomes a child and so shares the picword's life. No signal is sent and nothing is laid
// out here.
void WPicword::appendText(WText* t)
{
    t->reparent(this);
    m_texts.append(t);
}

void WPicword::prependText(WText* t)
{
    t->reparent(this);
    m_texts.prepend(t);
}

void WPicword::removeText(int i)
{
    if (i < 0 || i >= m_texts.size())
        return;
    // The run leaves the list first and is then deleted, so pointers to it held elsewhere, such as
    // a cursor's, must be moved beforehand.
    delete m_texts.takeAt(i).data();
}

void WPicword::clearListTexts()
{
    // The list is emptied before the runs are deleted, so a signal sent by a dying run finds no
    // runs in the picword.
    const QList<QPointer<WText>> old = m_texts;
    m_texts.clear();
    for (const QPointer<WText>& t : old)
        delete t.data();
}

WText* WPicword::getNextText(WText* t) const
{
    if (!t)
        return getText(0);
    const int i = runIndex(t);
    // Null or a run of another picword starts from the first run; after the last run the result is
    // null. The backward method differs: it starts at the last run for null and gives null for a
    // foreign run.
    return i < 0 ? getText(0) : getText(i + 1);
}

WText* WPicword::getPreviousText(WText* t) const
{
    if (!t)
        return getText(int(m_texts.size()) - 1);
    const int i = runIndex(t);
    return i <= 0 ? nullptr : getText(i - 1);
}

// Makes room for typing in the current creation format and returns the run to type into. An empty
// run is reformatted and returned itself; a run of another picword gives null. The caller has to
// lay the word out again.
WText* WPicword::splitAndInsertText(WText* t, int c)
{
    const WCreateDetails d = WCreateDetails::current();
    const int k = runIndex(t);
    WText* result = t;
    if (k < 0)
        return nullptr;
    if (!t->text().isEmpty()) {
        WText* n = newRun(detailsFormat(d));
        if (c <= 0) {
            m_texts.insert(k, n);
        } else if (c >= t->length()) {
            m_texts.insert(k + 1, n);
        } else {
            // The given run keeps the tail. Splitting "hello" at 2 leaves "he", the new empty run
            // and "llo", so indexes held into the old run are 2 too high afterwards.
            auto* head = new WText(this);
            head->assignFrom(t);
            head->setText(t->text().left(c));
            t->setText(t->text().mid(c));
            m_texts.insert(k, head);
            m_texts.insert(k + 1, n);
        }
        n->setGeometry(0, 0, 0, d.size);
        m_textHeight = d.size;
        result = n;
    } else {
        t->setFont(d.face, d.size, d.colour, d.weight, d.italic, d.underline, d.shadow);
        t->setGeometry(0, 0, d.size * 200 / 1000, d.size);
        m_textHeight = d.size;
    }
    emit contentsChanged();
    return result;
}

// Joins neighbours of the same font and drops empty runs, carrying the cursor along, and returns
// how many runs went. The last remaining run is kept even when empty, since the loop needs two.
int WPicword::tidyTexts(WText** cursorText, int* cursorIndex, int minHeight)
{
    int removed = 0;
    auto cursorIn = [&](WText* r) { return cursorText && *cursorText == r; };
    auto moveCursor = [&](WText* r, int i) {
        if (cursorText)
            *cursorText = r;
        if (cursorIndex)
            *cursorIndex = i;
    };
    int i = 0;
    while (m_texts.size() >= 2 && i + 1 < m_texts.size()) {
        WText* t = m_texts.at(i);
        WText* n = m_texts.at(i + 1);
        if (!t->text().isEmpty() && !n->text().isEmpty()) {
            if (t->fontSame(n)) {
                // Must come before the texts are joined, because it uses the old length: the
                // cursor at 1 in "llo" after "he" becomes 3 in "hello". The place i stays, so the
                // joined run is compared with its next neighbour too.
                if (cursorIn(n))
                    moveCursor(t, t->length() + (cursorIndex ? *cursorIndex : 0));
                t->setText(t->text() + n->text());
                removeText(i + 1);
                ++removed;
            } else {
                ++i;
            }
        } else if (!t->text().isEmpty()) {
            if (cursorIn(n))
                moveCursor(t, t->length());
            removeText(i + 1);
            ++removed;
        } else {
            // The left run is empty, so the cursor goes to the start of the right one. Of two
            // empty runs the right one therefore survives.
            if (cursorIn(t))
                moveCursor(n, 0);
            removeText(i);
            ++removed;
        }
    }
    const int h = m_contentsHeight - m_bottomDeadSpace - m_topDeadSpace;
    if (minHeight > 0 && h < minHeight) {
        // The height shrinks by the share the contents lack: height 20, contents 150 and a minimum
        // of 200 give 15 + 1 = 16.
        setHeight(height() * h / minHeight + 1);
        setTopDeadSpace(0);
        setBottomDeadSpace(0);
    }
    // Later runs are put in front of earlier ones, following their order in the word.
    for (int r = 1; r < m_texts.size(); ++r)
        m_texts.at(r)->moveInFrontOf(m_texts.at(r - 1));
    return removed;
}

// ---- Character indexes ----

WText* WPicword::textAtChar(int i) const
{
    int total = 0;
    for (const QPointer<WText>& t : std::as_const(m_texts)) {
        total += t->length();
        // An index on a border belongs to the run that starts there: with "he" and "llo", 2 gives
        // "llo". Past the end the last run is returned.
        if (i < total)
            return t;
    }
    return m_texts.isEmpty() ? nullptr : m_texts.last().data();
}

WText* WPicword::getTextAtStartChar(int* i) const
{
    // Handled apart so that an empty first run can be returned; the loop would pass over it.
    // Otherwise i is turned into an offset within the run, and on a border the later run is taken.
    if (*i == 0)
        return getText(0);
    for (const QPointer<WText>& t : std::as_const(m_texts)) {
        if (*i < t->length())
            return t;
        *i -= t->length();
    }
    return nullptr;
}

WText* WPicword::getTextAtEndChar(int* i) const
{
    for (const QPointer<WText>& t : std::as_const(m_texts)) {
        // Here a border belongs to the run that ends there: with "he" and "llo", 2 gives "he" with
        // i still 2. Past the end the result is null and i has been reduced by the whole length.
        if (*i <= t->length())
            return t;
        *i -= t->length();
    }
    return nullptr;
}

WText* WPicword::getTextAndIndex(int i, int* index) const
{
    int start = 0;
    for (const QPointer<WText>& t : std::as_const(m_texts)) {
        // Borders go to the earlier run, as in getTextAtEndChar, but the caller's i is untouched
        // and the offset comes back separately.
        if (start + t->length() >= i) {
            if (index)
                *index = i - start;
            return t;
        }
        start += t->length();
    }
    return nullptr;
}

int WPicword::getIndexAtText(WText* t, int c) const
{
    if (!t)
        return c;
    int before = 0;
    for (const QPointer<WText>& r : m_texts) {
        if (r == t)
            return before + c;
        before += r->length();
    }
    // A run not found here counts as standing after the last one; letterCursorIndex tests for that
    // case first and gives -1.
    return before + c;
}

int WPicword::indexIntoPicword(int run, int c) const
{
    int before = 0;
    // A run number past the end is allowed, so the number of runs with c at 0 gives the length of
    // the whole text.
    for (int r = 0; r < run && r < m_texts.size(); ++r)
        before += m_texts.at(r)->length();
    return before + c;
}

int WPicword::letterCursorIndex(WText* t, int c) const
{
    return runIndex(t) < 0 ? -1 : getIndexAtText(t, c);
}

// ---- Text tests ----

bool WPicword::isEmpty() const
{
    for (const QPointer<WText>& t : std::as_const(m_texts))
        if (!t->text().isEmpty())
            return false;
    return true;
}

bool WPicword::isAllWhiteSpace() const
{
    for (const QPointer<WText>& t : std::as_const(m_texts))
        if (t->text().isEmpty() || !t->text().trimmed().isEmpty())
            return false;
    return true;
}

bool WPicword::isAllUselessSpace() const
{
    for (const QPointer<WText>& t : std::as_const(m_texts)) {
        const QString text = t->text();
        if (text.isEmpty())
            return false;
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty())
            return true;
        // Underscores and asterisks count as useless too, so a run of "__ " passes; any other
        // character ends the test with false.
        for (QChar c : trimmed)
            if (c != '_' && c != '*')
                return false;
    }
    return true;
}

bool WPicword::endsInWhitespace() const
{
    return !m_allText.isEmpty() && (m_allText.endsWith(' ') || m_allText.endsWith('\t'));
}

// Tests for white space of any kind, including a line break, where endsInWhitespace accepts just a
// space or a tab. Empty text counts as split.
bool WPicword::isSplit() const { return m_allText.isEmpty() || !m_allText.at(m_allText.size() - 1).isSpace(); }

QString WPicword::extractPunctuation(const QString& text, QString& punctuation) const
{
    int end = int(text.size());
    // Strips from the end, so "what?!" gives "what" with "?!" apart. A space at the end stops it
    // at once and the text comes back whole.
    while (end > 0 && isPunctuation(text.at(end - 1)))
        --end;
    punctuation = text.mid(end);
    return text.left(end);
}

QString WPicword::removePunctuation(const QString& text) const
{
    QString ignored;
    return extractPunctuation(text, ignored);
}

bool WPicword::isSentenceEnd(const QStringList& abbreviations) const
{
    if (m_allText.endsWith(QLatin1String("! ")) || m_allText.endsWith(QLatin1String("? ")))
        return true;
    // The space is part of the test, so "end." alone does not end a sentence. The list must hold
    // lower-case forms with their full stop: "Dr. " is looked up as "dr.".
    if (m_allText.endsWith(QLatin1String(". ")))
        return !abbreviations.contains(m_allText.toLower().trimmed());
    return false;
}

// ---- Character formatting ----

WTextFormattingInfo WPicword::formattingAtChar(int i) const
{
    WText* t = textAtChar(i);
    return t ? t->getFormatting() : WTextFormattingInfo();
}

namespace {
// The formatting of the last change at or before the character; false
// when there is none.
bool changeAt(const QList<WPicword::FormattingChange>& list, int i, WTextFormattingInfo& out)
{
    bool found = false;
    for (const WPicword::FormattingChange& c : list) {
        // Relies on the list being sorted by character. When no change applies, out keeps what the
        // caller put in it.
        if (c.first > i)
            break;
        out = c.second;
        found = true;
    }
    return found;
}
} // namespace

// Gives character i the new formatting and the rest of the word its reference formatting, keeping
// the change list sorted and free of needless entries. With one change (0, A) in "hello", setting
// character 2 to B leaves (0, A), (2, B), (3, A).
void WPicword::setFormattingAtChar(int i, const WTextFormattingInfo& info, const QList<FormattingChange>& reference)
{
    if (m_formattingChanges.isEmpty()) {
        // One change wherever the runs' formatting changes.
        const int length = indexIntoPicword(int(m_texts.size()), 0);
        m_formattingChanges.append(FormattingChange(0, formattingAtChar(0)));
        for (int j = 1; j < length; ++j) {
            const WTextFormattingInfo f = formattingAtChar(j);
            if (f != m_formattingChanges.last().second)
                m_formattingChanges.append(FormattingChange(j, f));
        }
    }
    // A copy taken before the edits below, so the characters after i can still find the formatting
    // they had.
    const QList<FormattingChange> ref = reference.isEmpty() ? m_formattingChanges : reference;
    // One character at a time, each later one taking its reference
    // formatting; a loop, so that a long unbroken word cannot exhaust the
    // stack.
    WTextFormattingInfo wanted = info;
    for (;;) {
        WTextFormattingInfo cur;
        changeAt(m_formattingChanges, i, cur);
        // Character 0 has no earlier one; the sentinel stands in and lets the entry at 0 stay as
        // long as it differs from the wanted formatting.
        WTextFormattingInfo prev = WTextFormattingInfo::sentinel();
        changeAt(m_formattingChanges, i - 1, prev);
        WTextFormattingInfo next = cur;
        changeAt(ref, i + 1, next);
        if (cur == wanted) {
            // A change point that no longer changes anything goes.
            for (int k = 0; k < m_formattingChanges.size() && m_formattingChanges.at(k).first <= i; ++k)
                if (m_formattingChanges.at(k).first == i && prev == wanted)
                    m_formattingChanges.removeAt(k);
        } else {
            int k = 0;
            for (; k < m_formattingChanges.size(); ++k) {
                const int start = m_formattingChanges.at(k).first;
                if (start < i)
                    continue;
                if (start == i) {
                    if (prev == wanted)
                        m_formattingChanges.removeAt(k);
                    else
                        m_formattingChanges[k].second = wanted;
                } else {
                    // Put in before the first later change, which keeps the order changeAt depends
                    // on.
                    m_formattingChanges.insert(k, FormattingChange(i, wanted));
                }
                break;
            }
            // No change at or after i exists, so a new one goes at the end, unless the formatting
            // before i already matches.
            if (k == m_formattingChanges.size() && wanted != prev)
                m_formattingChanges.append(FormattingChange(i, wanted));
        }
        if (i + 1 >= m_allText.size())
            break;
        ++i;
        // From the second round on, the wanted formatting is the reference one, which ends the new
        // formatting after a single character.
        wanted = next;
    }
}

void WPicword::setFormattingFromInfo(bool textOnTop)
{
    if (m_formattingChanges.isEmpty())
        return;
    clearListTexts();
    for (int j = 0; j < m_formattingChanges.size(); ++j) {
        const FormattingChange& c = m_formattingChanges.at(j);
        // A change reaches to the next one and the last reaches to the end of the text: changes at
        // 0, 2 and 3 in "hello" give "he", "l" and "lo". One beyond the text gives an empty run.
        const int end = j + 1 < m_formattingChanges.size() ? m_formattingChanges.at(j + 1).first : int(m_allText.size());
        WText* run = newRun(c.second);
        run->setText(m_allText.mid(c.first, qMax(0, end - c.first)));
        run->setGeometry(0, 0, 0, c.second.size);
        m_texts.append(run);
        // Called for each run in turn, so the centre and baseline of the last one stand;
        // reconstruct then aligns the runs to them.
        placeRunAtBaseline(run, textOnTop);
        run->setGeometry(0, 0, run->fontHeight() * 200 / 1000, c.second.size);
    }
}

// ---- Copies ----

WPicword* WPicword::createACopyPic() const
{
    // The copy has no parent, so the caller owns it. It takes over sizes, colours and settings but
    // no symbols and no text: one empty run in the last run's formatting is ready for typing.
    auto* copy = new WPicword(nullptr);
    copy->m_potentialSymbolHeight = m_potentialSymbolHeight;
    copy->m_currentSymbolHeight = symbolHeight();
    copy->m_textHeight = m_textHeight;
    copy->m_showSymbols = m_showSymbols;
    copy->m_showColour = m_showColour;
    copy->m_topDeadSpace = m_topDeadSpace;
    copy->m_centreDeadSpace = m_centreDeadSpace;
    copy->m_bottomDeadSpace = m_bottomDeadSpace;
    copy->m_skinTone = m_skinTone;
    copy->m_lineColor = m_lineColor;
    copy->m_backgroundColor = m_backgroundColor;
    copy->m_tab = m_tab;
    // The dot flag stays the copy's own, so copying a bullet dot gives a word that can hold text.
    // Going through the setter keeps the shared count right.
    copy->setBulletFlags(m_bullet, copy->m_bulletDot, m_segmentBullet);
    copy->m_seePlurals = m_seePlurals;
    copy->m_seeTense = m_seeTense;
    copy->m_seeErEst = m_seeErEst;
    copy->m_seePronouns = m_seePronouns;
    copy->m_seeDims = m_seeDims;
    copy->m_seeDemos = m_seeDemos;
    WTextFormattingInfo f = m_texts.isEmpty() ? WTextFormattingInfo() : m_texts.last()->getFormatting();
    f.size = m_textHeight;
    WText* run = copy->newRun(f);
    copy->m_texts.append(run);
    copy->m_symbolCentre = symbolHeight() / 2;
    // Worked out for text below the symbols, with the ascent scaled to the text height.
    copy->m_textBaseline =
        int(symbolHeight() + run->fontAscent() / (double(qMax(1, run->fontHeight())) / qMax(1, m_textHeight)));
    run->setGeometry(0, 0, run->fontHeight() * 200 / 1000, m_textHeight);
    copy->setGeometry(0, 0, 0, height());
    return copy;
}

void WPicword::copyContents(const WDrawable* source)
{
    auto* o = qobject_cast<const WPicword*>(source);
    // A drawable of another class has none of these fields, so nothing is copied from it.
    if (!o)
        return;
    m_currentSymbolHeight = o->m_currentSymbolHeight;
    m_textHeight = o->m_textHeight;
    m_symbolCentre = o->m_symbolCentre;
    m_textBaseline = o->m_textBaseline;
    m_topDeadSpace = o->m_topDeadSpace;
    m_centreDeadSpace = o->m_centreDeadSpace;
    m_bottomDeadSpace = o->m_bottomDeadSpace;
    m_tab = o->m_tab;
    m_potentialSymbolHeight = o->m_potentialSymbolHeight;
    m_spellError = o->m_spellError;
    m_showSymbols = o->m_showSymbols;
    m_textWider = o->m_textWider;
    // Set through the method, not field by field, so the shared count of bulleted words follows.
    setBulletFlags(o->m_bullet, o->m_bulletDot, o->m_segmentBullet);
    m_showColour = o->m_showColour;
    m_skinTone = o->m_skinTone;
    m_lineColor = o->m_lineColor;
    m_backgroundColor = o->m_backgroundColor;
    m_formattingChanges = o->m_formattingChanges;
    m_allText = o->m_allText;
    m_paper.copyPaperPicword(o->m_paper);
    m_F11Lock = o->m_F11Lock;
    m_symbolText = o->m_symbolText;
    m_seePlurals = o->m_seePlurals;
    m_seeTense = o->m_seeTense;
    m_seeErEst = o->m_seeErEst;
    m_seePronouns = o->m_seePronouns;
    m_seeDims = o->m_seeDims;
    m_seeDemos = o->m_seeDemos;
    m_partialStart = o->m_partialStart;
    m_partialEnd = o->m_partialEnd;
    m_lastInParagraph = o->m_lastInParagraph;
    m_ccList = o->m_ccList;
    m_cmlSymbols = o->m_cmlSymbols;
    setCmapIndex(o->m_cmapIndex);
    // The children were copied already: pick the runs and symbols out by
    // their places among them.
    m_symbols.clear();
    // The lists are just emptied, without deleting: the children are the fresh copies and are
    // entered again below.
    m_texts.clear();
    const QList<QPointer<WDrawable>>& mine = childDrawables();
    const QList<QPointer<WDrawable>>& theirs = o->childDrawables();
    // Both child lists must run in the same order. An entry is taken when the two children at a
    // place are of the same kind; others are passed over.
    for (int i = 0; i < theirs.size() && i < mine.size(); ++i) {
        if (auto* s = qobject_cast<WSymbol*>(mine.at(i).data()); s && qobject_cast<WSymbol*>(theirs.at(i).data()))
            m_symbols.append(s);
        else if (auto* t = qobject_cast<WText*>(mine.at(i).data()); t && qobject_cast<WText*>(theirs.at(i).data()))
            m_texts.append(t);
    }
    // The measures are not copied above, so they are taken anew once the lists are filled.
    updateScaling();
}

#include "moc_WPicword.cpp"
