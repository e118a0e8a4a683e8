#include "WPicword.h"
#include "WPicwordInternals.h"

#include "WAbstractSubdocument.h"
#include "WCml.h"
#include "WCmlCMap.h"
#include "WCmlParser.h"
#include "WCreateDetails.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "parlancore.h"
#include "WPicwordSymbolSource.h"
#include "WSpeller.h"
#include "WSpellingError.h"
#include "WSymbol.h"
#include "WText.h"
#include "WUnstableDocumentException.h"

#include <QDebug>
#include <QSet>
#include <cmath>

namespace {
WDrawable* createWPicword(QObject* parent) { return new WPicword(parent); }
const bool registeredWPicword =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WPicword"), createWPicword);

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
    return int(double(h) * s.width() / s.height());
}

} // namespace picwordparts

using namespace picwordparts;

WPicword::WPicword(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWPicword)
    setScaleMode(ScaleHeight);
    setClickable(true);
    m_paper.setPicword(this);
    connect(this, &WDrawable::contentsChanged, this, &WPicword::modified);
    connect(this, &WPicword::modified, this, &WPicword::updateScaling);
    if (WAbstractSubdocument* sub = subdocument()) {
        m_skinTone = sub->skinTone();
        m_lineColor = sub->symbolLineColour();
        m_showSymbols = sub->seeSymbols();
        m_backgroundColor = sub->backgroundColour();
        connect(sub, &WAbstractSubdocument::subdocumentBackgroundColorChanged, this, &WPicword::setBackgroundColor);
    }
}

WPicword::~WPicword()
{
    // Runs and symbols go while the picword is whole: their last signals
    // must not reach a half-destroyed picword.
    disconnect(this, nullptr, this, nullptr);
    clearListTexts();
    clearSymbols();
}

WText* WPicword::newRun(const WTextFormattingInfo& f)
{
    return new WText(this, f.face, f.size, f.weight, f.italic, f.underline, f.colour, f.shadow);
}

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
    setVisible(false);
    defaultInternalSizes(textOnTop, showSymbols);
    // A word in a text region shows what the region shows; elsewhere the
    // qualifier settings stay unset.
    if (const WAbstractSubdocument* sub = subdocument()) {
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
    const WCreateDetails d = WCreateDetails::current();
    m_showSymbols = showSymbols;
    setSymbolHeight(showSymbols ? d.symbolHeight : 0);
    m_potentialSymbolHeight = d.potentialSymbolHeight;
    m_showSymbols = showSymbols;
    m_textHeight = d.size;
    WText* run = newRun(detailsFormat(d));
    run->setText(QString());
    m_texts.append(run);
    const int a = run->fontAscent();
    const int f = qMax(1, run->fontHeight());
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
        setPicGeometry(12.5, d.picwordHeight);
    } else {
        m_symbolCentre = 0;
        m_textBaseline = int(a / r);
        setGeometry(0, 0, 0, int(d.size * 0.08));
    }
    const QRect g(0, m_textBaseline - a, f * 200 / 1000, m_textHeight);
    run->setOldGeometry(g);
    run->setGeometry(g);
    emit contentsChanged();
}

void WPicword::setupBullet(bool textOnTop)
{
    const WCreateDetails d = WCreateDetails::current();
    setSymbolHeight(m_showSymbols ? d.symbolHeight : 0);
    m_potentialSymbolHeight = d.potentialSymbolHeight;
    m_textHeight = d.size * 3 / 5;
    clearListTexts();
    // A round dot, in whatever font the system gives for the symbol face.
    WText* run = newRun(WTextFormattingInfo(QStringLiteral("Wingdings"), m_textHeight, d.weight, d.italic,
                                            d.underline, d.shadow, d.colour));
    run->setText(QString(QChar(0x2022)));
    run->setGeometry(0, 0, 0, m_textHeight);
    m_texts.append(run);
    placeRunAtBaseline(run, textOnTop);
    setPicGeometry(12.5, m_textHeight);
    run->setGeometry(0, m_textBaseline - run->fontAscent(), run->fontHeight() * 200 / 1000, m_textHeight);
    m_bullet = true;
    m_bulletDot = true;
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
    m_ccList = cmap.concepts();
    if (m_currentSymbolHeight == 0 && m_showSymbols)
        m_currentSymbolHeight = m_potentialSymbolHeight;
    refetchSymbolsFrom(source);
    reconstruct();
    // A word just finished by typing is made here, not by a later change of
    // its word: check it now, or it would stay unmarked.
    checkSpelling();
    emit contentsChanged();
}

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
    if (m_symbolCentre == -1) {
        m_currentSymbolHeight = h;
        return;
    }
    const int h0 = m_contentsHeight;
    m_currentSymbolHeight = h;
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
        const int nh = h1 > h0 ? h1 * height() / h0 : h1 * height() / h0 + 1;
        setHeight(nh);
    }
    emit contentsChanged();
}

int WPicword::reconstruct()
{
    int x = 0;
    for (WSymbol* s : std::as_const(m_symbols)) {
        const int w = scaledWidth(s, m_currentSymbolHeight);
        if (m_type == 1)
            s->setGeometry(QRect(QPoint(x, m_textBaseline - m_currentSymbolHeight), QPoint(x + w - 1, m_textBaseline - 1)));
        else
            s->setGeometry(x, m_symbolCentre - m_currentSymbolHeight / 2, w, m_currentSymbolHeight);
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
        t->setBulletHang(0);
        const int h = t->height();
        const QSize less = t->contentsSizeLessSpace();
        const QSize full = t->contentsSize();
        const int lessWidth = less.height() > 0 ? int(double(h) * less.width() / less.height()) : 0;
        const int fullWidth = full.height() > 0 ? roundedAway(double(h) * full.width() / full.height()) : 0;
        const int f = qMax(1, t->fontHeight());
        const int top = m_textBaseline - int(t->fontAscent() / (double(f) / h));
        t->setGeometry(x, top, fullWidth, h);
        x += fullWidth;
        textWidth += lessWidth;
        tallest = qMax(tallest, h);
    }
    m_indentHang = 2 * tallest;

    int result;
    if (m_bullet) {
        for (WSymbol* s : std::as_const(m_symbols))
            s->moveBy(m_indentHang, 0);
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
                if (first && t->height() > 0)
                    t->setBulletHang(int(double(m_indentHang) * t->contentsSize().height() / t->height()));
                else
                    t->moveBy(m_indentHang, 0);
                first = false;
            }
            t->setTextIndentHang(wider ? 0 : (symbolsWidth - textWidth) / 2);
            const QSize c = t->contentsSize();
            if (c.height() > 0)
                t->setWidth(roundedAway(double(t->height()) * c.width() / c.height()));
        }
        result += m_indentHang;
    } else if (textWidth > symbolsWidth) {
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
    updateScaling();
    return result;
}

void WPicword::updateScaling()
{
    if (m_texts.isEmpty())
        return;
    int symbolsWidth = 0;
    int tallestSymbol = m_currentSymbolHeight;
    for (WSymbol* s : std::as_const(m_symbols)) {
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
        invalidate();
        m_contentsWidth = w;
        m_contentsHeight = h;
        invalidate();
    }
}

void WPicword::getMaxSizes(int* maxSymbolHeight, int* maxTextHeight, int* maxAscent, int* maxDescent) const
{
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

void WPicword::setAllData(int symbolCentre, int textBaseline, int lineHeight, bool textOnTop)
{
    int s = 0, t = 0, a = 0, d = 0;
    getMaxSizes(&s, &t, &a, &d);
    m_symbolCentre = m_paper.symbolCentre = symbolCentre;
    m_textBaseline = m_paper.textBaseline = textBaseline;
    if (textOnTop) {
        m_topDeadSpace = textBaseline - a;
        m_bottomDeadSpace = s != 0 ? lineHeight - s / 2 - symbolCentre : a + lineHeight - t - textBaseline;
    } else if (m_type == 1) {
        m_bottomDeadSpace = lineHeight - textBaseline;
        m_topDeadSpace = textBaseline - symbolHeight();
    } else {
        m_topDeadSpace = s != 0 ? symbolCentre - s / 2 : textBaseline - a;
        m_bottomDeadSpace = a + lineHeight - t - textBaseline;
    }
    m_bottomDeadSpace = qMax(0, m_bottomDeadSpace);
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
        const int w = i == m_texts.size() - 1 ? t->widthSpecial() : c.width();
        textWidth += int(double(t->height()) * w / c.height());
    }
    if (textWidth < symbolsWidth)
        return width();
    return int(textWidth * 0.08);
}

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
    for (WSymbol* s : std::as_const(m_symbols))
        s->recolourBackground(m_showColour ? QColor(255, 255, 255) : colour);
}

void WPicword::childContentsChanged()
{
    emit modified();
    emit contentsChanged();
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
    delete m_texts.takeAt(i).data();
}

void WPicword::clearListTexts()
{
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
    return i < 0 ? getText(0) : getText(i + 1);
}

WText* WPicword::getPreviousText(WText* t) const
{
    if (!t)
        return getText(int(m_texts.size()) - 1);
    const int i = runIndex(t);
    return i <= 0 ? nullptr : getText(i - 1);
}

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
            if (cursorIn(t))
                moveCursor(n, 0);
            removeText(i);
            ++removed;
        }
    }
    const int h = m_contentsHeight - m_bottomDeadSpace - m_topDeadSpace;
    if (minHeight > 0 && h < minHeight) {
        setHeight(height() * h / minHeight + 1);
        setTopDeadSpace(0);
        setBottomDeadSpace(0);
    }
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
        if (i < total)
            return t;
    }
    return m_texts.isEmpty() ? nullptr : m_texts.last().data();
}

WText* WPicword::getTextAtStartChar(int* i) const
{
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
    return before + c;
}

int WPicword::indexIntoPicword(int run, int c) const
{
    int before = 0;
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

bool WPicword::isSplit() const { return m_allText.isEmpty() || !m_allText.at(m_allText.size() - 1).isSpace(); }

QString WPicword::extractPunctuation(const QString& text, QString& punctuation) const
{
    int end = int(text.size());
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
        if (c.first > i)
            break;
        out = c.second;
        found = true;
    }
    return found;
}
} // namespace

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
    const QList<FormattingChange> ref = reference.isEmpty() ? m_formattingChanges : reference;
    // One character at a time, each later one taking its reference
    // formatting; a loop, so that a long unbroken word cannot exhaust the
    // stack.
    WTextFormattingInfo wanted = info;
    for (;;) {
        WTextFormattingInfo cur;
        changeAt(m_formattingChanges, i, cur);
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
                    m_formattingChanges.insert(k, FormattingChange(i, wanted));
                }
                break;
            }
            if (k == m_formattingChanges.size() && wanted != prev)
                m_formattingChanges.append(FormattingChange(i, wanted));
        }
        if (i + 1 >= m_allText.size())
            break;
        ++i;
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
        const int end = j + 1 < m_formattingChanges.size() ? m_formattingChanges.at(j + 1).first : int(m_allText.size());
        WText* run = newRun(c.second);
        run->setText(m_allText.mid(c.first, qMax(0, end - c.first)));
        run->setGeometry(0, 0, 0, c.second.size);
        m_texts.append(run);
        placeRunAtBaseline(run, textOnTop);
        run->setGeometry(0, 0, run->fontHeight() * 200 / 1000, c.second.size);
    }
}

// ---- Copies ----

WPicword* WPicword::createACopyPic() const
{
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
    copy->m_bullet = m_bullet;
    copy->m_segmentBullet = m_segmentBullet;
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
    copy->m_textBaseline =
        int(symbolHeight() + run->fontAscent() / (double(qMax(1, run->fontHeight())) / qMax(1, m_textHeight)));
    run->setGeometry(0, 0, run->fontHeight() * 200 / 1000, m_textHeight);
    copy->setGeometry(0, 0, 0, height());
    return copy;
}

void WPicword::copyContents(const WDrawable* source)
{
    auto* o = qobject_cast<const WPicword*>(source);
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
    m_bullet = o->m_bullet;
    m_bulletDot = o->m_bulletDot;
    m_segmentBullet = o->m_segmentBullet;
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
    m_texts.clear();
    const QList<QPointer<WDrawable>>& mine = childDrawables();
    const QList<QPointer<WDrawable>>& theirs = o->childDrawables();
    for (int i = 0; i < theirs.size() && i < mine.size(); ++i) {
        if (auto* s = qobject_cast<WSymbol*>(mine.at(i).data()); s && qobject_cast<WSymbol*>(theirs.at(i).data()))
            m_symbols.append(s);
        else if (auto* t = qobject_cast<WText*>(mine.at(i).data()); t && qobject_cast<WText*>(theirs.at(i).data()))
            m_texts.append(t);
    }
    updateScaling();
}

// ---- Symbols, qualifiers and the CML word ----

namespace {
WSpeller* g_speller = nullptr;

WSpeller* speller()
{
    if (g_speller)
        return g_speller;
    return parlancore::pcl && parlancore::pcl->hasSpeller() ? &parlancore::pcl->speller() : nullptr;
}

// Part of speech tags by language: verbs, then nouns.
struct PosTags {
    QSet<QString> verbs;
    QSet<QString> nouns;
};

const PosTags* posTagsFor(int language)
{
    static const PosTags english{
        {"VBPAP", "VBPAST", "VBPRES", "VBPRES3", "VBPROG", "VDPAST", "VDPRES", "VDPRES3", "VPAP", "VPAST", "VPRES",
         "VPRES3", "VPROG", "VS", "VHPAP", "VHPAST", "VHPRES", "VHPRES3", "VHPROG", "VAUX"},
        {"NOUN", "MEAS", "MONEY", "CARD", "PROP"}};
    static const PosTags greek{{"VIMP", "VIND", "VINF", "VPP", "FUT"},
                               {"NOUN", "ORD", "CURR", "CARD", "DIG", "PROP", "ART"}};
    static const PosTags italian{
        {"VAUXGER", "VAUXGER_CLIT", "VAUXIMP", "VAUXIMP_CLIT", "VAUXINF", "VAUXINF_CLIT", "VAUXPPPL",
         "VAUXPPPL_CLIT", "VAUXPPSG", "VAUXPPSG_CLIT", "VAUXPRPL", "VAUXPRPL_CLIT", "VAUXPRSG", "VAUXPRSG_CLIT", "VF",
         "VF_CLIT", "VGER", "VGER_CLIT", "VIMP", "VIMP_CLIT", "VINF", "VINF_CLIT", "VPPPL", "VPPPL_CLIT", "VPPSG",
         "VPPSG_CLIT", "VPRPL", "VPRPL_CLIT", "VPRSG", "VAUXF"},
        {"PROP", "NPL", "NSG", "DIG", "LET", "QUANTPL", "QUANTSG", "QUANT"}};
    static const PosTags spanish{{"AUX", "AUXINF", "AUXINFCL", "HAB", "HABINF", "HABINFCL", "VERBFIN", "VERBIMP",
                                  "VERBIMPCL", "VERBINF", "VERBINFCL", "VERBPRP", "VERBPRPCL", "PAPPL", "PAPSG"},
                                 {"NOUN", "NOUNPL", "NOUNSG", "NUM", "DIG", "PROP", "DETQUANT", "DETQUANTPL",
                                  "DETQUANTSG"}};
    static const PosTags swedish{{"V"}, {"N", "NUM", "ABBR", "PROP", "INFMARK"}};
    static const PosTags danish{{"V"}, {"EGEN", "NOUN", "N", "NUM"}};
    static const PosTags dutch{{"VAFIN", "VAINF", "VAPP", "VVFIN", "VVINF", "VVPP"},
                               {"CMPDPART", "DIG", "NOUN", "ORD", "CARD"}};
    static const PosTags norwegian{{"V"}, {"N", "NUM", "PROP"}};
    static const PosTags portuguese{
        {"AUXBE", "AUXBEINF", "AUXBEINFPRON", "AUXBEPRON", "AUXHAV", "AUXHAVINF", "AUXHAVINFPRON", "AUXHAVPRON",
         "INF", "VERBF", "VERBFPRON", "VPP"},
        {"NOUN", "NPL", "NSG", "NPROP", "DIG", "LETTER", "PREPQUANTPL", "PREPQUANTSG", "QUANTPL", "QUANTSG"}};
    static const PosTags czech{{"VERB_IMP", "VERB_INF", "VERB_PAP", "VERB_PRI", "VERB_TRA"},
                               {"NOUN", "NUM_ACC", "NUM_DAT", "NUM_DIG", "NUM_INS", "NUM_LOC", "NUM_NOM", "NUM_ROM",
                                "NUM_VOC", "NUM_GEN", "PROP"}};
    static const PosTags polish{{"VAUX", "VFIN", "VGER", "VINF", "VMOD", "VPRT", "QVRB"},
                                {"NOUN", "NUM", "ORD", "TIME"}};
    switch (language) {
    case WCml::English_AU:
    case WCml::English_UK:
    case WCml::English_US:
    case WCml::English_GENERIC:
    case WCml::English_NZ:
    case WCml::English_CA:
        return &english;
    case WCml::Greek:
        return &greek;
    case WCml::Italian:
        return &italian;
    case WCml::Spanish:
        return &spanish;
    case WCml::Swedish:
        return &swedish;
    case WCml::Danish:
        return &danish;
    case WCml::Dutch:
        return &dutch;
    case WCml::Norwegian:
    case WCml::Norwegian_NN:
        return &norwegian;
    case WCml::Portuguese:
        return &portuguese;
    case WCml::Czech:
        return &czech;
    case WCml::Polish:
        return &polish;
    default:
        return nullptr;
    }
}
} // namespace

void WPicword::setSpeller(WSpeller* speller) { g_speller = speller; }

WAbstractSubdocument* WPicword::subdocument() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* s = qobject_cast<WAbstractSubdocument*>(o))
            return s;
    return nullptr;
}

WParagraph* WPicword::paragraph() const
{
    for (QObject* o = parent(); o; o = o->parent())
        if (auto* p = qobject_cast<WParagraph*>(o))
            return p;
    return nullptr;
}

bool WPicword::refreshBullet(bool paragraphBullet)
{
    const bool bullet = m_bulletDot || (isFirstInParagraph() && (m_segmentBullet || paragraphBullet));
    if (bullet == m_bullet)
        return false;
    m_bullet = bullet;
    reconstruct();
    emit contentsChanged();
    return true;
}

bool WPicword::isFirstInParagraph() const
{
    const WParagraph* p = paragraph();
    if (!p)
        return false;
    // The dot picword comes first and does not count as a word.
    for (const QPointer<WPicword>& w : p->listPicwords()) {
        if (!w || w->isBulletDot())
            continue;
        return w == this;
    }
    return true;
}

void WPicword::setCmapIndex(const WCmlParserIndex& index)
{
    disconnect(&m_cmapIndex, &WCmlParserIndex::dataChanged, this, &WPicword::cmapModified);
    m_cmapIndex = index;
    if (m_cmapIndex.isValid())
        connect(&m_cmapIndex, &WCmlParserIndex::dataChanged, this, &WPicword::cmapModified);
}

void WPicword::setPartialCmap(const WPicword* from, int startChar, int endChar)
{
    if (from)
        setCmapIndex(from->m_cmapIndex);
    m_partialStart = startChar;
    m_partialEnd = endChar;
}

WCmlCMap WPicword::cmapFromPicword() const
{
    WCmlCMap map;
    map.setText(m_allText);
    map.setConcepts(m_ccList);
    if (WText* first = getText(0)) {
        if (first->getFormatting().italic)
            map.setItalic(true);
        if (first->getFormatting().weight >= 75)
            map.setBold(true);
    }
    return map;
}

bool WPicword::doesNotMatchCMap(const WCmlCMap* cmap) const
{
    if (!cmap)
        return true;
    return removePunctuation(m_allText.trimmed()).trimmed() != cmap->text();
}

void WPicword::cmapModified()
{
    WDrawableServices::current().restoreActiveQuantums();
    const WCmlParser* parser = m_cmapIndex.parser();
    if (!parser)
        return;
    const auto* map = dynamic_cast<const WCmlCMap*>(parser->element(m_cmapIndex));
    if (!map) {
        checkSpelling();
        return;
    }
    // The document store answers both the word's formatting and its
    // symbols; a bare parser gives only the text.
    auto* store = dynamic_cast<WPicwordSymbolSource*>(const_cast<WCmlParser*>(parser));
    WCmlElementFormattingInfo formatting;
    if (store && store->wordFormatting(m_cmapIndex, formatting)) {
        updateFromFormatting(*map, formatting, m_lastInParagraph, store);
        return;
    }
    const WParagraph* p = paragraph();
    updateFromCmap(*map, store, p && p->textOnTop());
}

void WPicword::updateFromFormatting(const WCmlCMap& cmap, const WCmlElementFormattingInfo& formatting, bool last,
                                    WPicwordSymbolSource* symbols)
{
    using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
    const QList<Segment>& segments = formatting.segments();
    QString w = cmap.text();
    if (segments.isEmpty() && w.isEmpty())
        return;
    m_lastInParagraph = last;
    const int h0 = m_contentsHeight;
    const int oldFontHeight = m_texts.isEmpty() || !m_texts.last() ? 0 : m_texts.last()->fontHeight();
    const QString oldFace = m_texts.isEmpty() || !m_texts.last() ? QString() : m_texts.last()->getFormatting().face;
    clearListTexts();
    m_allText.clear();

    QString t;
    for (const Segment& g : segments)
        t += g.text;
    if (m_partialStart >= 0) {
        const int n = (m_partialEnd < 0 ? int(t.size()) : m_partialEnd) - m_partialStart;
        t = t.mid(m_partialStart, n);
        w = w.mid(m_partialStart, n);
    }
    const int u = int(t.indexOf(w));
    if (u < 0 || segments.isEmpty()) {
        QStringList details;
        for (const Segment& g : segments)
            details << QStringLiteral("SEG: \"%1\"").arg(g.text);
        details << QStringLiteral("PW: %1\n").arg(cmap.text());
        throw WUnstableDocumentException(WUnstableDocumentException::FormattingMismatch, QStringList(), details);
    }
    int k = 0;
    int start = 0;
    while (k + 1 < segments.size() && start + segments.at(k).text.size() <= u) {
        start += int(segments.at(k).text.size());
        ++k;
    }
    int o = u - start + qMax(0, m_partialStart);
    int r = int(w.size());

    auto makeRun = [&](const WCmlElementFormattingInfo::TextFormattingSegmentData& d, const QString& text) {
        const WCreateDetails& c = WCreateDetails::current();
        const WTextFormattingInfo f(d.faceName.isEmpty() ? c.face : d.faceName, d.pointSize < 0 ? c.size : d.pointSize,
                                   d.weight < 0 ? c.weight : d.weight, d.italic > 0, d.underline > 0, d.shadow > 0,
                                   d.color.isValid() ? d.color : c.colour);
        WText* run = newRun(f);
        run->setText(text);
        const QRect g(0, m_textBaseline - run->fontAscent(), run->fontHeight() * 200 / 1000, f.size);
        run->setOldGeometry(g);
        run->setGeometry(g);
        if (run->fontHeight() != oldFontHeight || f.face != oldFace) {
            // Another font: the paragraph realigns the picword.
            m_textBaseline = 0;
            emit contentsChanged();
        }
        m_texts.append(run);
        m_allText += text;
        m_textHeight = f.size;
    };

    int last_k = k;
    if (r == 0) {
        const auto& d = segments.at(k).data;
        if (last) {
            makeRun(d, QString());
        } else {
            makeRun(d, QStringLiteral(" "));
            qWarning() << "Found an empty picword that is not the last in the paragraph!";
        }
        WCreateDetails& c = WCreateDetails::current();
        c.italic = d.italic > 0;
        c.underline = d.underline > 0;
        if (d.color.isValid())
            c.colour = d.color;
        if (d.pointSize >= 0)
            c.size = d.pointSize;
        if (d.symbolHeight >= 0) {
            c.symbolHeight = d.symbolHeight;
            if (d.symbolise > 0)
                c.potentialSymbolHeight = d.symbolHeight;
        }
        if (!d.faceName.isEmpty())
            c.face = d.faceName;
        if (d.weight >= 0)
            c.weight = d.weight;
        c.shadow = d.shadow > 0;
        if (d.skinTone >= 0)
            c.skinTone = d.skinTone;
        if (d.lineColor.isValid())
            c.lineColour = d.lineColor;
        c.qualifierCode = d.qualifierFlags;
        c.showSymbols = d.symbolise != 0;
        c.showColour = d.showInColor != 0;
    } else {
        for (; k < segments.size(); ++k) {
            const QString& seg = segments.at(k).text;
            if (o > seg.size()) {
                o -= int(seg.size());
                continue;
            }
            const QString q = seg.mid(o);
            last_k = k;
            if (q.size() >= r) {
                makeRun(segments.at(k).data, q.left(r) + (last ? QString() : QStringLiteral(" ")));
                break;
            }
            if (!q.isEmpty())
                makeRun(segments.at(k).data, q);
            r -= int(q.size());
            o = 0;
        }
    }
    applySegmentData(segments.at(qMin(last_k, int(segments.size()) - 1)).data);
    m_ccList = last ? WCmlChildObjectList<WCmlCC>() : cmap.concepts();
    if (m_currentSymbolHeight == 0 && m_showSymbols)
        m_currentSymbolHeight = m_potentialSymbolHeight;
    refetchSymbolsFrom(last ? nullptr : symbols);
    if (last)
        replaceSymbols(WCmlChildObjectList<WCmlSymbol>());
    reconstruct();
    updateScaling();
    const int h1 = m_contentsHeight;
    if (h0 > 0 && h1 != h0)
        setHeight(h1 > h0 ? h1 * height() / h0 : h1 * height() / h0 + 1);
    checkSpelling();
}

void WPicword::applySegmentData(const WCmlElementFormattingInfo::TextFormattingSegmentData& d)
{
    if (d.showInColor != -1)
        toggleShowInColor(d.showInColor != 0);
    if (d.symbolise != -1)
        changeShowSymbol(d.symbolise);
    if (d.symbolHeight != -1)
        setSymbolHeightComplete(d.symbolise == 0 ? 0 : d.symbolHeight);
    if (d.skinTone != -1)
        changeSkinTone(d.skinTone);
    // Only the first word of a paragraph carries its bullet, asked for by
    // the word's formatting (an unset value means none) or its paragraph.
    m_segmentBullet = d.bullet > 0;
    const WParagraph* owner = paragraph();
    const bool bullet = m_bulletDot || (isFirstInParagraph() && (m_segmentBullet || (owner && owner->bulletOnFirstWord())));
    if (bullet != m_bullet) {
        m_bullet = bullet;
        emit contentsChanged();
    }
    if (d.lineColor.isValid())
        setLineColor(d.lineColor);
    if (d.tab != -1) {
        m_tab = d.tab != 0;
        emit contentsChanged();
    }
    applyQualifierCode(d.qualifierFlags);
}

void WPicword::applyQualifierCode(int q)
{
    if (q & 1)
        toggleErEst(q & 2);
    if (q & 4)
        togglePlural(q & 8);
    if (q & 16)
        toggleTense(q & 32);
    if (q & 64)
        togglePronouns(q & 128);
    if (q & 256)
        toggleDims(q & 512);
    if (q & 1024)
        toggleDemos(q & 2048);
}

void WPicword::refetchSymbols()
{
    const WCmlParser* parser = m_cmapIndex.parser();
    auto* store = parser ? dynamic_cast<WPicwordSymbolSource*>(const_cast<WCmlParser*>(parser)) : nullptr;
    if (!store)
        return;
    if (m_lastInParagraph) {
        replaceSymbols(WCmlChildObjectList<WCmlSymbol>());
        return;
    }
    if (const auto* map = dynamic_cast<const WCmlCMap*>(parser->element(m_cmapIndex)))
        m_ccList = map->concepts();
    refetchSymbolsFrom(store);
}

void WPicword::refetchSymbolsFrom(WPicwordSymbolSource* source)
{
    if (!source)
        return;
    WCmlChildObjectList<WCmlSymbol> all;
    for (int c = 0; c < m_ccList.size(); ++c) {
        const WCmlChildObjectList<WCmlSymbol> symbols = source->symbolsForConcept(m_ccList.at(c));
        for (int s = 0; s < symbols.size(); ++s)
            all.append(symbols.at(s));
    }
    replaceSymbols(all);
}

WSymbol* WPicword::newSymbol()
{
    auto* symbol = new WSymbol(this);
    symbol->setShowColor(m_showColour);
    // An unset qualifier setting shows the qualifier.
    symbol->setShowErEst(m_seeErEst != 0);
    symbol->setShowPlural(m_seePlurals != 0);
    symbol->setShowTense(m_seeTense != 0);
    symbol->setShowPronouns(m_seePronouns != 0);
    symbol->setShowDiminutives(m_seeDims != 0);
    symbol->setShowDemonstratives(m_seeDemos != 0);
    symbol->setVisible(false);
    return symbol;
}

void WPicword::replaceSymbols(const WCmlChildObjectList<WCmlSymbol>& symbols)
{
    if (symbols == m_cmlSymbols && m_symbols.size() == symbols.size())
        return;
    clearListSymbols();
    const int h = symbolHeight();
    for (int i = 0; i < symbols.size(); ++i) {
        WSymbol* symbol = newSymbol();
        m_symbols.append(symbol);
        symbol->reconstruct(symbols.at(i));
        symbol->setGeometry(0, 0, scaledWidth(symbol, h), h);
        // The word's colours reach the new pictures too.
        for (int part = 0; part <= 7; ++part) {
            if (WGraphic* g = symbol->getGraphic(part)) {
                if (m_skinTone != 0)
                    g->setSkinTone(m_skinTone);
                if (m_lineColor != QColor(0, 0, 0))
                    g->setLineColor(m_lineColor);
            }
        }
        symbol->setVisible(m_showSymbols);
    }
    m_cmlSymbols = symbols;
    reconstruct();
}

void WPicword::appendSymbol(WSymbol* symbol)
{
    if (!symbol)
        return;
    symbol->setParent(this);
    m_symbols.append(symbol);
}

void WPicword::changeSymbol(const QString& fileName)
{
    clearListSymbols();
    WSymbol* symbol = newSymbol();
    m_symbols.append(symbol);
    symbol->setGeometry(0, 0, 0, symbolHeight());
    symbol->setQualifier(WSymbol::Main, fileName);
    symbol->reconstruct();
    if (m_type == 1)
        symbol->setSelectable(true);
    symbol->setGeometry(0, 0, scaledWidth(symbol, symbolHeight()), symbolHeight());
    symbol->setVisible(m_showSymbols);
    reconstruct();
}

void WPicword::clearSymbols()
{
    if (!m_F11Lock)
        clearListSymbols();
}

void WPicword::clearListSymbols()
{
    const QList<WSymbol*> old = m_symbols;
    m_symbols.clear();
    qDeleteAll(old);
}

void WPicword::setSymbolHeightComplete(int h)
{
    if (h == -1 || h == m_currentSymbolHeight)
        return;
    auto apply = [h](WPicword* p) {
        if (p->m_type == 1) {
            p->m_topDeadSpace = 0;
            p->m_bottomDeadSpace = 0;
        }
        p->setSymbolHeight(h);
    };
    apply(this);
    // The paragraph's closing empty picword follows the word before it.
    if (const WParagraph* p = paragraph()) {
        const QList<QPointer<WPicword>>& words = p->listPicwords();
        const int n = int(words.size());
        if (n >= 2 && words.at(n - 2) == this && words.at(n - 1) && words.at(n - 1)->getAllText().isEmpty())
            apply(words.at(n - 1));
    }
}

void WPicword::setSeePlurals(bool on) { m_seePlurals = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeTense(bool on) { m_seeTense = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeErEst(bool on) { m_seeErEst = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeePronouns(bool on) { m_seePronouns = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeDims(bool on) { m_seeDims = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeDemos(bool on) { m_seeDemos = on ? 1 : 0; emit contentsChanged(); }

void WPicword::toggle(int& flag, bool on, void (WSymbol::*setter)(bool))
{
    if (flag == -1 || flag == (on ? 1 : 0))
        return;
    flag = on ? 1 : 0;
    for (WSymbol* s : std::as_const(m_symbols))
        (s->*setter)(on);
    // A mark shown or hidden changes the symbol's width: the symbols and
    // runs are placed again.
    if (!m_symbols.isEmpty() && m_symbolCentre != -1)
        reconstruct();
}

void WPicword::togglePlural(bool on) { toggle(m_seePlurals, on, &WSymbol::setShowPlural); }
void WPicword::toggleTense(bool on) { toggle(m_seeTense, on, &WSymbol::setShowTense); }
void WPicword::toggleErEst(bool on) { toggle(m_seeErEst, on, &WSymbol::setShowErEst); }
void WPicword::togglePronouns(bool on) { toggle(m_seePronouns, on, &WSymbol::setShowPronouns); }
void WPicword::toggleDims(bool on) { toggle(m_seeDims, on, &WSymbol::setShowDiminutives); }
void WPicword::toggleDemos(bool on) { toggle(m_seeDemos, on, &WSymbol::setShowDemonstratives); }

void WPicword::setShowSymbols(bool on)
{
    if (on != m_showSymbols) {
        m_showSymbols = on;
        for (WSymbol* s : std::as_const(m_symbols))
            s->setVisible(on);
        setSymbolHeight(on ? m_potentialSymbolHeight : 0);
        // setSymbolHeight decides only for a laid-out picword.
        m_showSymbols = on;
    }
    if (!on)
        m_fromF9 = false;
}

void WPicword::changeShowSymbol(int v)
{
    if (m_showSymbols == (v != 0))
        return;
    if (v == 0)
        setShowSymbols(false);
    else if (v == 1)
        setShowSymbols(true);
}

void WPicword::toggleShowInColor(bool on)
{
    if (m_showColour == on)
        return;
    m_showColour = on;
    for (WSymbol* s : std::as_const(m_symbols)) {
        s->setShowColor(on);
        s->reconstructForColour();
    }
}

void WPicword::changeShowColour(int v)
{
    if (m_showColour == (v != 0))
        return;
    if (v == 0)
        m_showColour = false;
    else if (v == 1)
        m_showColour = true;
    for (WSymbol* s : std::as_const(m_symbols)) {
        s->setShowColor(m_showColour);
        s->reconstructForColour();
    }
}

void WPicword::forEachPart(const std::function<void(WGraphic*)>& f)
{
    for (WSymbol* s : std::as_const(m_symbols))
        for (int part = 0; part <= 7; ++part)
            if (WGraphic* g = s->getGraphic(part)) {
                f(g);
                g->invalidate();
            }
}

void WPicword::changeSkinTone(int tone)
{
    if (tone == -1 || tone == m_skinTone)
        return;
    m_skinTone = tone;
    forEachPart([tone](WGraphic* g) { g->setSkinTone(tone); });
}

void WPicword::setLineColor(const QColor& colour)
{
    if (colour == m_lineColor)
        return;
    m_lineColor = colour;
    forEachPart([colour](WGraphic* g) { g->setLineColor(colour); });
}

// ---- Spelling ----

void WPicword::setShowError(bool on)
{
    m_showError = on;
    emit contentsChanged();
}

WSpellingError* WPicword::getSpellingErrorData() const { return m_spellingError.data(); }

bool WPicword::isMisspelt() const
{
    if (!m_allText.endsWith(' '))
        return false;
    const QString t = removePunctuation(m_allText.trimmed());
    if (t.contains(' '))
        return m_spellError;
    return !t.isEmpty() && m_ccList.isEmpty() && speller() && speller()->isLoaded() && !speller()->checkWord(t);
}

void WPicword::checkSpelling()
{
    // A phrase keeps whatever state it had.
    if (m_allText.endsWith(' ') && removePunctuation(m_allText.trimmed()).contains(' '))
        return;
    setSpellError(isMisspelt());
}

void WPicword::setSpellError(bool on)
{
    if (!WDrawableServices::current().showSpellErrors())
        on = false;
    if (m_spellError || on) {
        m_spellError = on;
        for (WText* t : std::as_const(m_texts))
            if (t)
                t->setSpellError(on);
    }
    delete m_spellingError.data();
    if (m_spellError) {
        auto* record = new WSpellingError(this);
        QString punctuation;
        const QString word = extractPunctuation(m_allText.trimmed(), punctuation);
        record->setMisspelling(word, punctuation);
        m_spellingError = record;
    }
}

// ---- Part of speech ----

QString WPicword::getPartOfSpeech(int language) const
{
    const WCmlParser* parser = m_cmapIndex.parser();
    const auto* map = parser ? dynamic_cast<const WCmlCMap*>(parser->element(m_cmapIndex)) : nullptr;
    const WCmlChildObjectList<WCmlCC>& codes = map ? map->concepts() : m_ccList;
    if (codes.isEmpty())
        return QString();
    const PosTags* tags = posTagsFor(language);
    if (!tags)
        return QString();
    const QString pos = codes.at(0).pos();
    if (tags->nouns.contains(pos))
        return QStringLiteral("NOUN");
    if (tags->verbs.contains(pos))
        return QStringLiteral("VERB");
    return QString();
}

QString WPicword::getPartOfSpeech() const { return getPartOfSpeech(WDrawableServices::current().userLanguage()); }

#include "moc_WPicword.cpp"
