#include "WParagraph.h"
#include "WParagraphInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractSubdocument.h"
#include "WCursorPosition.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WLogger.h"
#include "WPicword.h"
#include "WQuantumContainer.h"
#include "WText.h"
#include "WTracer.h"

#include <limits>
#include <type_traits>

// WParagraph: laying out its picwords and pictures in lines, around the
// areas others keep, and the line heights and indents that follow.

using namespace paragraphparts;

QRect WParagraph::nonRenderingArea(int y, int height, const QList<QRect>& areas)
{
    QRect result(QPoint(-1, -1), QPoint(-2, -2));
    for (const QRect& r : areas) {
        const QRect grown(QPoint(r.left() - 40, r.top() - 40), QPoint(r.right() + 40, r.bottom() + 40));
        if (grown.top() < y + height && y < grown.bottom()) {
            if (result.left() == -1) {
                result = grown;
            } else {
                result.setLeft(qMin(result.left(), grown.left()));
                result.setRight(qMax(result.right(), grown.right()));
            }
        }
        if (grown.bottom() > y && grown.bottom() > result.bottom())
            result.setBottom(grown.bottom());
    }
    return result;
}

int WParagraph::getNextTabPosition(int x, int width) const
{
    int p = m_indent * m_indentHang;
    const int step = (width - p) / qMax(1, m_tabColumns) - 1;
    if (step > 0) {
        for (p += step; p < width; p += step)
            if (p > x)
                return p;
    }
    return this->width() + m_tabColumns;
}

int WParagraph::alignWrapables(int width, int firstWordWidth)
{
    if (width == -1)
        width = this->width();
    placesChanged();
    QList<WGraphic*> graphics;
    for (const QPointer<WGraphic>& g : m_wrapables)
        if (g)
            graphics.append(g);
    if (graphics.isEmpty())
        return 0;
    int total = 0;
    for (WGraphic* g : graphics)
        total += g->width();
    int x = 0;
    if (m_graphicAlign == nsParagraph::GraphicsRight)
        x = width - total;
    else if (m_graphicAlign == nsParagraph::GraphicsCentre) {
        x = (width - total) / 2;
        if (graphics.size() == 1 && firstWordWidth >= x) {
            m_graphicAlign = nsParagraph::GraphicsLeft;
            x = 0;
        }
    }
    if (total > width) {
        const double factor = double(width) / total;
        int left = 0;
        for (WGraphic* g : graphics) {
            const int w = int(g->width() * factor);
            g->setGeometry(left, 0, w, int(g->height() * factor));
            left += w;
        }
        return total;
    }
    for (WGraphic* g : graphics) {
        g->moveTo(x, 0);
        x += g->width();
    }
    return total;
}

void WParagraph::getMaxPicwordSizes(int first, int last, int* maxSymbol, int* maxText, int* maxAscent,
                                    int* maxSymbolPlusText, int* maxPicture, int* textScaled) const
{
    *maxSymbol = *maxText = *maxAscent = *maxSymbolPlusText = *maxPicture = 0;
    for (int i = first; i <= last && i < m_picwords.size(); ++i) {
        WPicword* p = m_picwords.at(i);
        int s = 0, t = 0, a = 0;
        p->getMaxSizes(&s, &t, &a, nullptr);
        const int contentsHeight = qMax(1, p->contentsSize().height());
        if (p->type() == 0) {
            *maxSymbol = qMax(*maxSymbol, s);
            *maxText = qMax(*maxText, t);
            *maxAscent = qMax(*maxAscent, a);
            *maxSymbolPlusText = qMax(*maxSymbolPlusText, s + t);
            if (textScaled)
                *textScaled = int(double(p->height()) / contentsHeight * *maxText);
        } else {
            *maxPicture = qMax(*maxPicture, int(double(p->height()) / contentsHeight * s));
        }
    }
}

void WParagraph::getBaseLines(int maxSymbol, int, int maxAscent, int maxTotal, int* symbolCentre,
                              int* textBaseline) const
{
    if (m_textOnTop) {
        *symbolCentre = maxTotal - maxSymbol / 2;
        *textBaseline = maxAscent;
    } else {
        *symbolCentre = maxSymbol / 2;
        *textBaseline = maxSymbol + maxAscent;
    }
}

int WParagraph::reconstructLine(int first, int last, int, int areaRight, int lineWidth, int* textHeight,
                                const LineSizes* sizes)
{
    int s = 0, t = 0, a = 0, m = 0;
    if (sizes) {
        s = sizes->symbol;
        t = sizes->text;
        a = sizes->ascent;
        m = sizes->symbolPlusText;
    } else {
        int picture = 0, scaled = 0;
        getMaxPicwordSizes(first, last, &s, &t, &a, &m, &picture, &scaled);
    }
    int centre = 0, baseline = 0;
    getBaseLines(s, t, a, m, &centre, &baseline);
    const int lineHeight = int((s + t) * toDrawable);
    const int h = int(t * toDrawable);
    for (int i = first; i <= last; ++i) {
        WPicword* p = m_picwords.at(i);
        WPaperPicword& paper = *p->paperPicword();
        m_widestPicword = qMax(m_widestPicword, paper.width);
        if (paper.height != lineHeight || paper.symbolCentre != centre || paper.textBaseline != baseline ||
            p->forceAlign()) {
            p->setAllData(centre, baseline, s + t, m_textOnTop);
            p->setForceAlign(false);
            paper.height = lineHeight;
            // Its symbols and text move to the line's centre and baseline:
            // a word made for other sizes (new text's, after a symbol size
            // change) would keep its label where the line cuts it off.
            paper.repositionContentsOnly();
            // The picword keeps its aspect: its width follows its new height.
            const int ch = p->contentsSize().height();
            if (ch > 0)
                paper.width = int(double(lineHeight) * p->contentsSize().width() / ch);
        }
    }
    WPicword* lastPic = m_picwords.at(last);
    if (lastPic->getAllText().isEmpty() && last > 0 && last > first)
        lastPic = m_picwords.at(last - 1);
    int right = lastPic->paperPicword()->x + lastPic->widthSpecial();
    right = qMin(right, lineWidth);
    const int b = areaRight < 0 ? 0 : areaRight;
    int shift = 0;
    const bool besideRight = m_wordWrap == nsParagraph::TextRightOfGraphics;
    switch (m_align) {
    case nsParagraph::AlignLeft: shift = besideRight ? b : 0; break;
    case nsParagraph::AlignCentre: shift = (lineWidth - right) / 2 + (besideRight ? b : 0); break;
    case nsParagraph::AlignRight: shift = lineWidth - right + (besideRight ? b : 0); break;
    }
    if (m_wordWrap == nsParagraph::NoTextBesideGraphics && m_align != nsParagraph::AlignLeft)
        shift = m_align == nsParagraph::AlignCentre ? (lineWidth - right) / 2 : lineWidth - right;
    if (shift != 0)
        for (int i = first; i <= last; ++i)
            m_picwords.at(i)->paperPicword()->x += shift;
    if (textHeight)
        *textHeight = h;
    m_lastTextHeight = h;
    m_lastSymbolHeight = lineHeight - h;
    m_lastLineLeading = int(m_vertLeading * h * 0.025) + int(m_vertLeading * (lineHeight - h) * 0.0125);
    m_longestLine = qMax(m_longestLine, right);
    return lineHeight + m_lastLineLeading;
}

int WParagraph::splitWord(int index, int width)
{
    WPicword* p = m_picwords.at(index);
    const QString all = p->getAllText();
    if (all.size() < 2)
        return 0;
    auto* cont = p->createACopyPic();
    cont->setVisible(false);
    // The runs as they are, for a split that is given up.
    QList<QPair<WTextFormattingInfo, QString>> runs;
    for (const QPointer<WText>& t : p->listTexts())
        if (t)
            runs.append(qMakePair(t->getFormatting(), t->text()));
    QString tail;
    QString head = all;
    // Characters go one at a time from the end until the head fits.
    while (head.size() > 1) {
        tail.prepend(head.at(head.size() - 1));
        head.chop(1);
        p->setAllText(head);
        p->clearListTexts();
        auto* run = new WText(p);
        const WTextFormattingInfo f = cont->getText(0)->getFormatting();
        run->setFormatting(f);
        run->setText(head);
        run->setGeometry(0, 0, 0, f.size);
        p->appendText(run);
        p->reconstruct();
        if (int(p->contentsSize().width() * toDrawable) <= width)
            break;
    }
    if (tail.trimmed().isEmpty() && tail == QLatin1String(" ")) {
        // Only the separating space moved: the picword is given back whole,
        // space and runs, so the paragraph's text keeps its length.
        p->setAllText(all);
        p->clearListTexts();
        for (const QPair<WTextFormattingInfo, QString>& r : std::as_const(runs)) {
            auto* run = new WText(p);
            run->setFormatting(r.first);
            run->setText(r.second);
            run->setGeometry(0, 0, 0, r.first.size);
            p->appendText(run);
        }
        p->reconstruct();
        delete cont;
        return 0;
    }
    cont->setAllText(tail);
    cont->getText(0)->setText(tail);
    cont->reconstruct();
    // Both pieces still show one word: each knows where its text lies in
    // the word, so edits in a piece can be mapped back to the word.
    const int start = qMax(0, p->partialCmapStartChar());
    const int end = p->partialCmapEndChar();
    p->setPartialCmap(nullptr, start, start + int(head.size()));
    cont->setPartialCmap(nullptr, start + int(head.size()), end);
    insertPicword(index + 1, cont);
    p->setWidth(int(p->contentsSize().width() * toDrawable));
    p->setPaperFromPicword();
    return 1;
}

namespace {
// The item is drawn through one of this paragraph's own places already
// (the place it is shown in is a child of the paragraph), so activating
// it here would change nothing; asked per picword at every layout, this
// spares the walk to the list element.
bool shownHere(const WDrawable* item, const QObject* paragraph)
{
    const WDrawable* place = item ? item->place() : nullptr;
    return place && place->parent() == paragraph;
}
} // namespace

namespace paragraphparts {
// The hanging indent of bullets and indents follows the first picword's
// text; a paragraph without picwords keeps the one it had.
int hangOfFirstPicword(const QList<QPointer<WPicword>>& picwords, int kept)
{
    const WPicword* first = picwords.isEmpty() ? nullptr : picwords.first().data();
    return first ? int(first->indentHang() * toDrawable) : kept;
}
} // namespace paragraphparts

WParagraph::LaidWord WParagraph::laidWord(const WPicword* picword, int line)
{
    const int flags = (picword->textWider() ? 1 : 0) | (picword->listSymbols().isEmpty() ? 2 : 0)
                      | (picword->tab() ? 4 : 0) | (picword->isBullet() ? 8 : 0);
    return {picword, picword->geometry(), picword->contentsSize(), flags, line, {}};
}

bool WParagraph::sameMeasures(const LaidWord& laid, const WPicword* picword)
{
    // A word asked to take its line's centre and baseline again is laid out.
    if (!picword || laid.picword != picword || picword->forceAlign())
        return false;
    const LaidWord now = laidWord(picword, laid.line);
    return now.contents == laid.contents && now.flags == laid.flags;
}

size_t WParagraph::lineSettings(int width) const
{
    return qHashMulti(0, width, m_indent, m_indentHang, m_bullet, int(m_align), int(m_wordWrap), m_horzLeading,
                      m_vertLeading, m_textOnTop, m_tabColumns, m_wordSplitting);
}

void WParagraph::laidWordsAdded(int index, int count)
{
    if (m_laidFrom < 0 || count <= 0)
        return;
    const int at = index - m_laidFrom;
    // Words put in before where the layout started (on an earlier page)
    // move its words on.
    if (at < 0) {
        m_laidFrom += count;
        return;
    }
    if (at <= m_laidWords.size())
        m_laidWords.insert(at, count, LaidWord());
}

void WParagraph::laidWordsRemoved(int index, int count)
{
    if (m_laidFrom < 0 || count <= 0)
        return;
    const int at = index - m_laidFrom;
    if (at < 0) {
        // Words before them go: they move back; a run into them takes
        // their first ones along.
        const int into = index + count - m_laidFrom;
        if (into <= 0) {
            m_laidFrom -= count;
            return;
        }
        m_laidWords.remove(0, qMin(into, int(m_laidWords.size())));
        m_laidFrom = index;
        return;
    }
    if (at < m_laidWords.size())
        m_laidWords.remove(at, qMin(count, int(m_laidWords.size()) - at));
}

int WParagraph::keptLineAt(const QList<WLaidLine>& oldLines, bool oldReachedEnd, int first) const
{
    const int at = first - m_laidFrom;
    if (at < 0 || at >= m_laidWords.size())
        return -1;
    const int line = m_laidWords.at(at).line;
    if (line < 0 || line >= oldLines.size())
        return -1;
    const WLaidLine& laid = oldLines.at(line);
    // The paragraph's first line starts further left (no bullet's hang).
    // Words taken from the end of a page's part leave its old last line
    // longer than the words still laid out.
    if ((laid.first == 0) != (first == 0) || first + laid.count > m_picwords.size()
        || at + laid.count > m_laidWords.size())
        return -1;
    // Its words: the ones laid out there, where that layout put them (the
    // first one was measured for the line before, which moved it).
    for (int k = 0; k < laid.count; ++k) {
        const LaidWord& word = m_laidWords.at(at + k);
        const WPicword* picword = m_picwords.at(first + k);
        if (word.line != (k == 0 ? line : -1) || !sameMeasures(word, picword)
            || (k > 0 && picword->geometry() != word.geometry))
            return -1;
    }
    // The word after it decides where it ends (and its last word's gap).
    const int next = first + laid.count;
    if (line + 1 == oldLines.size() && oldReachedEnd)
        return next == m_picwords.size() ? line : -1;
    if (next >= m_picwords.size() || at + laid.count >= m_laidWords.size())
        return -1;
    return sameMeasures(m_laidWords.at(at + laid.count), m_picwords.at(next)) ? line : -1;
}

WParagraph::WordHeights WParagraph::heightsOf(int index) const
{
    const int at = index - m_laidFrom;
    if (m_laidFrom >= 0 && at >= 0 && at < m_laidWords.size()) {
        const LaidWord& laid = m_laidWords.at(at);
        if (laid.heights.symbol >= 0 && sameMeasures(laid, m_picwords.at(index)))
            return laid.heights;
    }
    WordHeights heights;
    m_picwords.at(index)->getMaxSizes(&heights.symbol, &heights.text, &heights.ascent, nullptr);
    return heights;
}

int WParagraph::reconstruct(int fromPicword, int maxHeight, int width, bool& wrapped, bool apply)
{
    // The words moved ask for their old and new places together, once.
    const RepaintBatch batch(apply ? this : nullptr);
    if (width == -1)
        width = this->width();
    // Words are measured and placed again: the places' last walk is stale.
    placesChanged();
    // The lines of the last layout, for this one to keep where it may.
    QList<WLaidLine> oldLines;
    const bool oldPlain = m_laidLinesPlain;
    if (apply) {
        oldLines.swap(m_laidLines);
        m_laidLinesPlain = m_wrapables.isEmpty() && m_noGoAreas.isEmpty();
    } else {
        // A trial measures and aligns the words for other lines.
        m_laidFrom = -1;
        m_laidWords.clear();
    }
    if (m_picwords.isEmpty()) {
        m_laidFrom = -1;
        m_laidWords.clear();
        return 0;
    }
    // Whichever word came first since (typed before, the first deleted),
    // only it carries the bullet.
    // (With no bullet anywhere nothing changes: a long paragraph's every
    // word is not read at each layout.)
    const bool firstWordBullet = bulletOnFirstWord();
    if (firstWordBullet || WPicword::anyBulleted())
        for (const QPointer<WPicword>& p : m_picwords)
            if (p)
                p->refreshBullet(firstWordBullet);
    m_indentHang = hangOfFirstPicword(m_picwords, m_indentHang);
    QList<QRect> wraps;
    if (fromPicword == 0) {
        alignWrapables(width, int(m_picwords.first()->contentsSize().width() * toDrawable));
        for (const QPointer<WGraphic>& g : m_wrapables)
            if (g)
                wraps.append(g->geometry());
    }
    // Lines keep clear of the region's no-go areas as of the paragraph's own
    // pictures; only the pictures count towards the paragraph's height.
    QList<QRect> avoid = wraps;
    avoid.append(m_noGoAreas);
    if (!apply) {
        for (int i = fromPicword; i < m_picwords.size(); ++i)
            if (m_picwords.at(i)->width() > width)
                return -1;
    }
    // Lines of the last layout are kept only under the same settings, with
    // nothing beside them to keep clear of; they are placed where this
    // layout gets to (the tops they had, in order). It may start at another
    // word than the last one did (a page's part of a paragraph, whose start
    // moved with words put in or taken out on the page before): a line
    // depends only on the word it starts at and those after it, so the old
    // lines that start where one starts now are kept all the same.
    const size_t settings = lineSettings(width);
    const bool oldReachedEnd = m_laidToEnd;
    bool keeping = apply && oldPlain && m_laidLinesPlain && m_laidFrom >= 0 && m_laidSettings == settings
                   && !m_hasViews && !m_viewSource && !oldLines.isEmpty();
    QList<int> oldTops;
    if (apply)
        m_linesKept = 0;
    if (keeping) {
        oldTops.reserve(oldLines.size());
        int top = 0;
        for (const WLaidLine& line : std::as_const(oldLines)) {
            oldTops.append(top);
            top += line.height + line.leading;
        }
    }
    // The heights measured here, word by word, for the next layout (a word
    // cut in pieces keeps no layout: see keepLaidWords).
    QList<WordHeights> measured;
    if (apply)
        measured.resize(m_picwords.size() - fromPicword);
    const auto measuredAt = [&](int index) -> WordHeights* {
        const int at = index - fromPicword;
        return m_laidLinesPlain && at >= 0 && at < measured.size() ? &measured[at] : nullptr;
    };
    int c = fromPicword;
    int y = 0;
    int skipped = 0;
    bool forced = false;
    int result = 0;
    while (c < m_picwords.size()) {
        if (c != 0)
            wrapped = true;
        // A word cut in pieces since (see splitWord) ends the keeping.
        keeping = keeping && m_laidLinesPlain;
        if (const int kept = keeping ? keptLineAt(oldLines, oldReachedEnd, c) : -1; kept >= 0) {
            const WLaidLine& line = oldLines.at(kept);
            const int dy = y - oldTops.at(kept);
            for (int k = 0; k < line.count; ++k) {
                WPicword* p = m_picwords.at(c + k);
                const QRect placed = m_laidWords.at(c + k - m_laidFrom).geometry.translated(0, dy);
                // The first one was tried at the end of the line before.
                if (p->geometry() != placed)
                    p->setGeometry(placed);
                if (k == 0 || dy != 0)
                    p->setPaperFromPicword();
                if (WordHeights* kept = measuredAt(c + k))
                    *kept = m_laidWords.at(c + k - m_laidFrom).heights;
            }
            m_lastTextHeight = line.textHeight;
            m_lastSymbolHeight = line.height - line.textHeight;
            m_lastLineLeading = line.leading;
            m_laidLines.append({c, line.count, line.height, line.leading, line.textHeight});
            ++m_linesKept;
            int lineHeight = line.height + line.leading;
            if (c + line.count == m_picwords.size())
                lineHeight -= m_lastLineLeading;
            const QRect ownBand = nonRenderingArea(y, qMax(1, line.height), wraps);
            y += lineHeight;
            c += line.count;
            if (maxHeight != -1 && skipped - m_lastLineLeading + y > maxHeight)
                break;
            result = qMax(y + skipped, ownBand.bottom() - ownBand.top() - 39);
            continue;
        }
        const QRect area = nonRenderingArea(y, skipped + 1, avoid);
        int e = width;
        if (!emptyRect(area)) {
            if (m_wordWrap == nsParagraph::TextLeftOfGraphics)
                e = area.left();
            else if (m_wordWrap == nsParagraph::TextRightOfGraphics)
                e = width - area.right();
            else
                e = 0;
        }
        int x = m_indent * m_indentHang + (m_bullet && c > 0 ? m_indentHang : 0);
        int maxSymbol = 0, maxText = 0, h = 0, count = 0;
        // The line's sizes as getMaxPicwordSizes finds them, from those each
        // word is measured with here (each word's are asked once).
        LineSizes lineSizes;
        for (int o = c; o < m_picwords.size(); ++o) {
            WPicword* p = m_picwords.at(o);
            p->setWidth(int(p->contentsSize().width() * toDrawable));
            p->setPaperFromPicword();
            WPaperPicword& paper = *p->paperPicword();
            paper.x = x;
            paper.y = y;
            if (m_wordSplitting && o == c && p->textWider() && paper.width > width && !p->isBullet()) {
                forced = true;
                if (apply)
                    m_laidLinesPlain = false;
                splitWord(o, width);
                paper.x = x;
                paper.y = y;
            }
            int s = 0, t = 0, a = 0;
            if (WordHeights* heights = apply && !forced ? measuredAt(o) : nullptr) {
                *heights = heightsOf(o);
                s = heights->symbol;
                t = heights->text;
                a = heights->ascent;
            } else {
                p->getMaxSizes(&s, &t, &a, nullptr);
            }
            maxSymbol = qMax(maxSymbol, s);
            maxText = qMax(maxText, t);
            h = qMax(h, int((maxSymbol + maxText) * toDrawable));
            const int textGap = int(m_horzLeading * maxText * 0.0008);
            int symbolGap = int(m_horzLeading * maxSymbol * 0.0004);
            WPicword* next = getPicword(o + 1);
            if (p->textWider() || p->listSymbols().isEmpty() ||
                (next && (next->listSymbols().isEmpty() || next->textWider())))
                symbolGap = 0;
            x += paper.width;
            if (x > e || (forced && o > c)) {
                forced = false;
                const bool stays = (o == c && e == width) ||
                                   (o == m_picwords.size() - 1 && p->getAllText().trimmed().isEmpty());
                if (!stays)
                    break;
            }
            ++count;
            if (p->type() == 0) {
                lineSizes.symbol = qMax(lineSizes.symbol, s);
                lineSizes.text = qMax(lineSizes.text, t);
                lineSizes.ascent = qMax(lineSizes.ascent, a);
                lineSizes.symbolPlusText = qMax(lineSizes.symbolPlusText, s + t);
            }
            x += textGap + symbolGap;
            if (p->tab())
                x = getNextTabPosition(x, width);
        }
        h = qMax(1, h);
        const QRect band = nonRenderingArea(y, h, avoid);
        const QRect ownBand = m_noGoAreas.isEmpty() ? band : nonRenderingArea(y, h, wraps);
        if (count == 0) {
            if (apply)
                m_laidLinesPlain = false;
            y += h;
            skipped = h;
            continue;
        }
        int th = 0;
        int lineHeight = reconstructLine(c, c + count - 1, band.left(), band.right(), e, &th, &lineSizes);
        if (apply)
            m_laidLines.append({c, count, lineHeight - m_lastLineLeading, m_lastLineLeading, th});
        if (c + count == m_picwords.size())
            lineHeight -= m_lastLineLeading;
        if (apply)
            for (int i = c; i < c + count; ++i) {
                // The picword is placed through this paragraph's place.
                if (!shownHere(m_picwords.at(i), this))
                    activatePicword(i);
                m_picwords.at(i)->setPicwordFromPaper();
            }
        y += lineHeight;
        c += count;
        if (maxHeight != -1 && skipped - m_lastLineLeading + y > maxHeight)
            break;
        result = qMax(y + skipped, ownBand.bottom() - ownBand.top() - 39);
    }
    if (apply)
        keepLaidWords(fromPicword, settings, measured);
    return result;
}

void WParagraph::keepLaidWords(int fromPicword, size_t settings, const QList<WordHeights>& measured)
{
    m_laidWords.clear();
    m_laidFrom = -1;
    m_laidToEnd = false;
    if (!m_laidLinesPlain || m_laidLines.isEmpty())
        return;
    const WLaidLine& last = m_laidLines.last();
    const int end = qMin(last.first + last.count, int(m_picwords.size()));
    m_laidWords.reserve(end - fromPicword);
    int line = 0;
    for (int i = fromPicword; i < end; ++i) {
        const bool starts = line < m_laidLines.size() && m_laidLines.at(line).first == i;
        LaidWord laid = laidWord(m_picwords.at(i), starts ? line : -1);
        if (i - fromPicword < measured.size())
            laid.heights = measured.at(i - fromPicword);
        m_laidWords.append(laid);
        if (starts)
            ++line;
    }
    m_laidFrom = fromPicword;
    m_laidToEnd = end == m_picwords.size();
    m_laidSettings = settings;
}

int WParagraph::overflow(int firstPicword, int maxBottom)
{
    // The words shown and hidden ask for their places together, once.
    const RepaintBatch batch(this);
    // Asked again with nothing changed since the last walk (a page laid out
    // again around a paragraph it keeps): when that walk would find the
    // same, its places are shown and hidden as it left them. A view shares
    // its places' sizes with others, which change them unseen.
    const OverflowWalk& last = m_lastWalk;
    if (last.valid && last.generation == m_placesGeneration && last.first == firstPicword && !m_hasViews
        && !m_viewSource && m_wrapables.isEmpty()) {
        if (last.maxBottom == maxBottom)
            return last.result;
        // Everything fitted, and fits under the new limit too.
        if (last.result == -1 && (maxBottom == -1 || (last.maxBottom != -1 && last.lowest <= maxBottom)))
            return -1;
    }
    int lowest = std::numeric_limits<int>::min();
    int result = -1;
    if (maxBottom >= 0)
        for (const QPointer<WGraphic>& g : m_wrapables)
            if (g) {
                lowest = qMax(lowest, g->geometry().bottom());
                if (g->geometry().bottom() > maxBottom)
                    result = 0;
            }
    // Shown or hidden here: this paragraph's places, whichever place of
    // another view shows the picture or picword at the moment.
    for (int i = 0; i < m_wrapables.size(); ++i)
        if (WQuantumContainer* place = wrapablePlace(i)) {
            const bool shown = result == -1 && firstPicword == 0;
            place->setVisible(shown);
            if (shown)
                activateWrapable(i);
        }
    // (A view's places are shown and hidden by others too.)
    const int hiddenFrom = m_hasViews || m_viewSource ? -1 : m_hiddenFrom;
    for (int i = 0; i < m_picwords.size(); ++i) {
        // Past the limit, where every place is hidden already.
        if (result != -1 && hiddenFrom >= 0 && i > result && i >= hiddenFrom)
            break;
        WQuantumContainer* place = picwordPlace(i);
        if (!place)
            continue;
        const int bottom = place->geometry().bottom();
        lowest = qMax(lowest, bottom);
        if (result == -1 && maxBottom != -1 && bottom > maxBottom)
            result = i;
        const bool shown = i >= firstPicword && (result == -1 || i < result);
        place->setVisible(shown);
        if (shown && !shownHere(m_picwords.at(i), this))
            activatePicword(i);
    }
    // (Its lowest foot counts only when everything fitted.)
    m_lastWalk = {m_placesGeneration, firstPicword, maxBottom, result, lowest, true};
    m_hiddenFrom = result != -1 && !m_hasViews && !m_viewSource ? result : -1;
    return result;
}

int WParagraph::layout()
{
    bool wrapped = false;
    const int h = reconstruct(0, -1, width(), wrapped, true);
    overflow(0, -1);
    if (h > 0 && h != height())
        setHeight(h);
    return h;
}

void WParagraph::wrapableMoved()
{
    placesChanged();
    alignWrapables(-1, 0);
    // The lines beside the pictures are laid out again around them.
    emit modified();
    emit contentsChanged();
}
