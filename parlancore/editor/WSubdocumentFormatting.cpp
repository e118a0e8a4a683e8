#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"
#include "WTextFormattingInfo.h"
#include "WTextCommandFactory.h"

#include <QHash>
#include <QSet>
#include <QUndoCommand>

#include <algorithm>
#include <charconv>
#include <memory>

// The text region's formatting: fonts and symbol settings over a range or
// at the typing point, kept in the store's formatting layer.

using namespace subdocument;

namespace subdocument {

using SegmentData = WCmlElementFormattingInfo::TextFormattingSegmentData;
using Segment = WCmlElementFormattingInfo::TextFormattingSegment;

// Every field, the qualifier word and show-in-colour included (the
// record's own comparison leaves those out).
bool sameSegmentData(const SegmentData& a, const SegmentData& b)
{
    return a == b && a.showInColor == b.showInColor && a.qualifierFlags == b.qualifierFlags && a.bullet == b.bullet;
}

// A fresh segment's qualifier word is 1, which reads the same as
// "comparatives set and off": a word that sets any switch also carries
// this bit above the six fields, so that switching comparatives off is
// not taken for a segment nobody changed.
constexpr int qualifiersGiven = 1 << 12;

// A change applied to a segment: every field the change sets overrides.
SegmentData appliedTo(const SegmentData& change, SegmentData d, bool textFields, bool symbolFields)
{
    if (textFields) {
        if (change.pointSize != -1) d.pointSize = change.pointSize;
        if (change.weight != -1) d.weight = change.weight;
        if (change.italic != -1) d.italic = change.italic;
        if (change.underline != -1) d.underline = change.underline;
        if (change.shadow != -1) d.shadow = change.shadow;
        if (!change.faceName.isEmpty()) d.faceName = change.faceName;
        if (change.color.isValid()) d.color = change.color;
    }
    if (symbolFields) {
        if (change.symbolHeight != -1) d.symbolHeight = change.symbolHeight;
        if (change.skinTone != -1) d.skinTone = change.skinTone;
        if (change.symbolise != -1) d.symbolise = change.symbolise;
        if (change.showInColor != -1) d.showInColor = change.showInColor;
        if (change.lineColor.isValid()) d.lineColor = change.lineColor;
        // A record nobody gave a switch holds the default word, which reads
        // as "comparatives off": the first switch given starts from none,
        // or it would take the word's comparatives away with it.
        if ((change.qualifierFlags & qualifiersGiven) && d.qualifierFlags == SegmentData().qualifierFlags)
            d.qualifierFlags = 0;
        // Each two-bit field whose "set" bit is on replaces the old one.
        for (int f = 0; f < 6; ++f) {
            const int shift = 2 * f;
            if (change.qualifierFlags & (1 << shift))
                d.qualifierFlags = (d.qualifierFlags & ~(3 << shift)) | (change.qualifierFlags & (3 << shift));
        }
        d.qualifierFlags |= change.qualifierFlags & qualifiersGiven;
    }
    return d;
}

// The qualifier word of a change: each given switch 3 (on) or 1 (off).
int qualifierWord(int base, const WSubdocument::FontChange& c)
{
    // Fields from the lowest bits: comparatives, plurals, tense, pronouns,
    // diminutives, demonstratives.
    const int values[6] = {c.erEst, c.plurals, c.tense, c.pronouns, c.dims, c.demos};
    int word = base;
    for (int f = 0; f < 6; ++f) {
        if (values[f] == -1)
            continue;
        // The field's value and its place are worked out before they are
        // put together: GCC 12 with its shift and array-index checks both on
        // miscompiled the one expression that chose the value inside the
        // shift (it read the loop index before setting it, and the tense
        // switch came out on where it was given off).
        const int field = values[f] != 0 ? 3 : 1;
        const int shift = 2 * f;
        word = (word & ~(3 << shift)) | (field << shift) | qualifiersGiven;
    }
    return word;
}

// The text fields of creation details, as one comparable text.
QString textFieldsOf(const WCreateDetails& d)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(d.face)
        .arg(d.size)
        .arg(d.weight)
        .arg(int(d.italic))
        .arg(int(d.underline))
        .arg(int(d.shadow))
        .arg(d.colour.name(QColor::HexArgb));
}

SegmentData changeData(const WSubdocument::FontChange& c, int qualifiers)
{
    SegmentData d;
    d.pointSize = c.size;
    d.weight = c.weight;
    d.italic = c.italic;
    d.underline = c.underline;
    d.shadow = c.shadow;
    d.faceName = c.face;
    d.color = c.colour;
    d.symbolHeight = c.symbolSize;
    d.skinTone = c.skinTone;
    d.symbolise = c.showSymbols;
    d.showInColor = c.inColour;
    d.lineColor = c.lineColour;
    d.qualifierFlags = qualifiers;
    return d;
}

// The data of every character of a record (one entry for an empty text).
QList<SegmentData> perCharacter(const WCmlElementFormattingInfo& record)
{
    QList<SegmentData> out;
    for (const Segment& s : record.segments())
        for (int i = 0; i < s.text.size(); ++i)
            out.append(s.data);
    return out;
}

// Characters of equal formatting share one segment.
QList<Segment> segmentsOf(const QString& text, const QList<SegmentData>& data)
{
    QList<Segment> out;
    for (int i = 0; i < text.size() && i < data.size(); ++i) {
        if (!out.isEmpty() && sameSegmentData(out.last().data, data.at(i)))
            out.last().text += text.at(i);
        else
            out.append(Segment(data.at(i), QString(text.at(i))));
    }
    return out;
}

WTextFormattingInfo textFormatOf(const SegmentData& d)
{
    const WCreateDetails& c = WCreateDetails::current();
    return WTextFormattingInfo(d.faceName.isEmpty() ? c.face : d.faceName, d.pointSize < 0 ? c.size : d.pointSize,
                               d.weight < 0 ? c.weight : d.weight, d.italic < 0 ? c.italic : d.italic > 0,
                               d.underline < 0 ? c.underline : d.underline > 0, d.shadow < 0 ? c.shadow : d.shadow > 0,
                               d.color.isValid() ? d.color : c.colour);
}

QString fingerprintOf(const WCmlElementFormattingInfo& record)
{
    // Built by appending, not by QString::arg: every word of a paragraph
    // gets its fingerprint at each rebuild, that is at every key.
    QString out;
    out.reserve(int(record.segments().size()) * 64);
    const auto number = [&out](qint64 n, char end) {
        char digits[24];
        const std::to_chars_result r = std::to_chars(digits, digits + sizeof(digits), n);
        out += QLatin1StringView(digits, r.ptr - digits);
        out += QLatin1Char(end);
    };
    const auto colour = [&out](const QColor& c) {
        if (c.isValid())
            out += c.name(QColor::HexArgb);
        out += QLatin1Char('|');
    };
    for (const Segment& s : record.segments()) {
        const SegmentData& d = s.data;
        number(s.text.size(), '|');
        number(d.pointSize, '|');
        number(d.weight, '|');
        number(d.italic, '|');
        number(d.underline, '|');
        number(d.shadow, '|');
        out += d.faceName;
        out += QLatin1Char('|');
        colour(d.color);
        number(d.symbolHeight, '|');
        number(d.skinTone, '|');
        number(d.symbolise, '|');
        number(d.showInColor, '|');
        colour(d.lineColor);
        number(d.qualifierFlags, ';');
    }
    return out;
}

// New text keeps the font it was typed in, whatever the current font
// becomes later.
SegmentData typingFormatting()
{
    const WCreateDetails& d = WCursorKeeper::current()->createDetails();
    SegmentData t;
    t.pointSize = d.size;
    t.weight = d.weight;
    t.italic = d.italic ? 1 : 0;
    t.underline = d.underline ? 1 : 0;
    t.shadow = d.shadow ? 1 : 0;
    t.faceName = d.face;
    t.color = d.colour;
    return t;
}

} // namespace subdocument

int WSubdocument::elementOfPath(const QList<int>& path) const
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || path.size() < 3)
        return -1;
    return store->flatIndexOf(indexOfPath(path.mid(0, 3)));
}

int WSubdocument::wordOffsetInElement(const QList<int>& path) const
{
    // A word of an alternative list sits after the words before it in the
    // chosen reading, each followed by one space.
    if (path.size() != 5)
        return 0;
    const WCmlCS* sentence = sentenceAt(cmlStore()->cml(), path.at(0), path.at(1));
    const auto* list = sentence && path.at(2) >= 0 && path.at(2) < sentence->elements().size()
        ? dynamic_cast<const WCmlAltList*>(sentence->elements().at(path.at(2)))
        : nullptr;
    if (!list || path.at(3) >= list->alternatives().size())
        return 0;
    int offset = 0;
    const WCmlContentElementList& words = list->alternatives().at(path.at(3)).elements();
    for (int w = 0; w < path.at(4) && w < words.size(); ++w)
        if (const auto* word = dynamic_cast<const WCmlCMap*>(words.at(w)))
            offset += int(word->text().size()) + 1;
    return offset;
}

QString WSubdocument::formattingFingerprint(int flat) const
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || flat < 0 || flat >= store->formattingLayer().size())
        return QString();
    return fingerprintOf(store->formattingLayer().at(flat));
}

WSubdocument::StoredSymbolSettings WSubdocument::applyStoredFormatting(WPicword* picword, int flat,
                                                                       const QList<int>& path,
                                                                       const QString& text) const
{
    // The picword's runs follow its element's record: each character the
    // formatting of its place in the element's text, the closing space
    // that of the word's last character. The symbol settings are given
    // back, to be applied once the symbols are there.
    StoredSymbolSettings settings;
    WDocumentCmlStore* store = cmlStore();
    if (!store || flat < 0 || flat >= store->formattingLayer().size())
        return settings;
    const WCmlElementFormattingInfo& record = store->formattingLayer().at(flat);
    if (record.segments().isEmpty())
        return settings;
    const QList<SegmentData> data = perCharacter(record);
    const int offset = wordOffsetInElement(path);
    const int wordLength = int(text.trimmed().size());
    auto dataAt = [&](int c) -> SegmentData {
        if (data.isEmpty())
            return record.segments().first().data;
        const int i = offset + qBound(0, c, qMax(0, wordLength - 1));
        return data.value(qBound(0, i, int(data.size()) - 1));
    };
    if (!text.isEmpty()) {
        QList<WPicword::FormattingChange> changes;
        for (int c = 0; c < text.size(); ++c) {
            const WTextFormattingInfo f = textFormatOf(dataAt(c));
            if (changes.isEmpty() || changes.last().second != f)
                changes.append(WPicword::FormattingChange(c, f));
        }
        picword->setAllText(text);
        picword->setFormattingAtChar(0, changes.first().second, changes);
    }
    const SegmentData d = dataAt(0);
    settings.valid = true;
    settings.symbolHeight = d.symbolHeight;
    settings.symbolise = d.symbolise;
    settings.inColour = d.showInColor;
    settings.skinTone = d.skinTone;
    settings.lineColour = d.lineColor;
    settings.qualifiers = d.qualifierFlags;
    return settings;
}

void WSubdocument::applyStoredSymbolSettings(WPicword* picword, const StoredSymbolSettings& settings) const
{
    // After the symbols are there: the element's symbol settings.
    if (!settings.valid)
        return;
    const int symbolHeight = settings.symbolHeight;
    const int symbolise = settings.symbolise;
    const int inColour = settings.inColour;
    const int skinTone = settings.skinTone;
    const QColor lineColour = settings.lineColour;
    const int qualifiers = settings.qualifiers;
    if (symbolHeight >= 0) {
        picword->setSymbolHeight(symbolHeight);
        picword->setShowSymbols(symbolHeight > 0 && symbolise != 0);
    } else if (symbolise >= 0) {
        picword->setShowSymbols(symbolise != 0);
    }
    if (inColour >= 0)
        picword->setShowColour(inColour != 0);
    if (skinTone >= 0)
        picword->changeSkinTone(skinTone);
    if (lineColour.isValid())
        picword->setLineColor(lineColour);
    // The record's untouched default leaves the display settings in charge.
    if (qualifiers != SegmentData().qualifierFlags)
        picword->applyQualifierCode(qualifiers);
}

namespace {
// Gives every word's formatting what `fill` sets in the values it leaves
// unset (fill says whether it changed a segment); the empty word, where
// typing goes on, keeps following the settings of new text.
template <typename Fill>
void fillUnsetWords(WDocumentCmlStore& store, Fill fill)
{
    for (int i = 0; i < store.formattingLayer().size(); ++i) {
        WCmlElementFormattingInfo record = store.formattingLayer().at(i);
        if (record.text().isEmpty())
            continue;
        bool changed = false;
        for (Segment& s : record.segments())
            changed = fill(s.data) || changed;
        if (changed)
            store.setFormatting(i, record);
    }
}
} // namespace

void WSubdocument::freezeUnsetText(const WCreateDetails& details) const
{
    // Text without a font of its own shows in the font of new text; before
    // that font changes, such text takes the font it shows in.
    WDocumentCmlStore* store = cmlStore();
    if (!store)
        return;
    SegmentData base;
    base.pointSize = details.size;
    base.weight = details.weight;
    base.italic = details.italic ? 1 : 0;
    base.underline = details.underline ? 1 : 0;
    base.shadow = details.shadow ? 1 : 0;
    base.faceName = details.face;
    base.color = details.colour;
    fillUnsetWords(*store, [&base](SegmentData& data) {
        const SegmentData filled = appliedTo(data, base, true, false);
        SegmentData merged = data;
        merged.pointSize = filled.pointSize;
        merged.weight = filled.weight;
        merged.italic = filled.italic;
        merged.underline = filled.underline;
        merged.shadow = filled.shadow;
        merged.faceName = filled.faceName;
        merged.color = filled.color;
        if (sameSegmentData(merged, data))
            return false;
        data = merged;
        return true;
    });
}

void WSubdocument::freezeUnsetSymbolSize(int height) const
{
    // A word without a symbol size of its own is made at the size of new
    // text; before that size changes, such a word takes the size it shows,
    // so a size set at the typing point reaches no word but the one there
    // (and the text typed next), however often the words are made again.
    WDocumentCmlStore* store = cmlStore();
    if (!store)
        return;
    fillUnsetWords(*store, [height](SegmentData& data) {
        if (data.symbolHeight != -1)
            return false;
        data.symbolHeight = height;
        return true;
    });
}

void WSubdocument::storeCurrentDetails(const FontChange& c, bool symbols) const
{
    WCreateDetails d = WCursorKeeper::current()->createDetails();
    const bool textChanges = (!c.face.isEmpty() && c.face != d.face) || (c.size != -1 && c.size != d.size)
        || (c.weight != -1 && c.weight != d.weight) || (c.italic != -1 && (c.italic != 0) != d.italic)
        || (c.underline != -1 && (c.underline != 0) != d.underline) || (c.shadow != -1 && (c.shadow != 0) != d.shadow)
        || (c.colour.isValid() && c.colour != d.colour);
    if (textChanges)
        freezeUnsetText(d);
    if (!c.face.isEmpty()) d.face = c.face;
    if (c.italic != -1) d.italic = c.italic != 0;
    if (c.underline != -1) d.underline = c.underline != 0;
    if (c.shadow != -1) d.shadow = c.shadow != 0;
    if (c.weight != -1) d.weight = c.weight;
    if (c.size != -1) d.size = c.size;
    if (c.colour.isValid()) d.colour = c.colour;
    if (c.lineColour.isValid()) d.lineColour = c.lineColour;
    if (symbols) {
        if (c.symbolSize != -1 && c.symbolSize != d.symbolHeight)
            freezeUnsetSymbolSize(d.symbolHeight);
        if (c.showSymbols != -1) d.showSymbols = c.showSymbols != 0;
        if (c.inColour != -1) d.showColour = c.inColour != 0;
        if (c.skinTone != -1) d.skinTone = c.skinTone;
        if (c.symbolSize != -1) {
            d.symbolHeight = c.symbolSize;
            if (c.symbolSize > 0)
                d.potentialSymbolHeight = c.symbolSize;
        }
        d.qualifierCode = qualifierWord(d.qualifierCode, c);
    }
    WCursorKeeper::current()->setCreateDetails(d);
}

QList<int> WSubdocument::elementsInRange(const WDocumentRange& given) const
{
    QList<int> out;
    const QHash<int, QList<QPair<int, int>>> spans = rangeSpans(given);
    for (auto it = spans.cbegin(); it != spans.cend(); ++it)
        out.append(it.key());
    std::sort(out.begin(), out.end());
    return out;
}

QHash<int, QList<QPair<int, int>>> WSubdocument::rangeSpans(const WDocumentRange& given) const
{
    // For every element the range touches, the character spans of its text
    // that lie inside the range.
    QHash<int, QList<QPair<int, int>>> spans;
    if (const WSubdocument* holder = pageRegion(given.start().subdocument()))
        return holder->rangeSpans(given);
    if (!given.isValid() || given.start().subdocument() != this)
        return spans;
    const WDocumentRange range = given.normalised();
    const int lastParagraph = qMin(range.end().paraIndex(), int(m_paragraphs.size()) - 1);
    for (int p = qMax(0, range.start().paraIndex()); p <= lastParagraph; ++p) {
        const int from = p == range.start().paraIndex() ? range.start().cursorParaIndex() : 0;
        const int to = p == range.end().paraIndex() ? range.end().cursorParaIndex() : paragraphLength(p);
        const WParagraph* paragraph = m_paragraphs.at(p);
        if (!paragraph)
            continue;
        int start = 0;
        for (int k = 0; k < paragraph->listPicwords().size(); ++k) {
            const int length = WCursorPosition::picwordLength(paragraph->listPicwords().at(k));
            const QList<int> path = wordPath(p, k);
            const WCmlCMap* word = wordAt(cmlStore()->cml(), path);
            const int flat = elementOfPath(path);
            const int wordLength = word ? int(word->text().size()) : 0;
            const bool touched = (from < start + length && to > start) || (length == 0 && from <= start && to >= start)
                || (from == to && from >= start && from <= start + length);
            if (word && flat >= 0 && touched) {
                const int in = qMin(startInWord(p, k), wordLength);
                const int offset = wordOffsetInElement(path) + in;
                const int a = qBound(0, from - start, wordLength - in);
                const int b = qBound(0, to - start, wordLength - in);
                spans[flat].append(qMakePair(offset + a, offset + b));
            }
            start += length;
        }
    }
    return spans;
}

namespace subdocument {
void rewriteElement(WDocumentCmlStore* store, int flat, const QList<QPair<int, int>>& spans,
                    const SegmentData& change, bool symbolsEverywhere)
{
    if (!store || flat < 0 || flat >= store->formattingLayer().size())
        return;
    WCmlElementFormattingInfo record = store->formattingLayer().at(flat);
    const QString text = record.text();
    if (text.isEmpty()) {
        SegmentData d = record.segments().isEmpty() ? SegmentData() : record.segments().first().data;
        d = appliedTo(change, d, !spans.isEmpty(), true);
        record.setSegments({Segment(d, QString())});
    } else {
        QList<SegmentData> data = perCharacter(record);
        for (int c = 0; c < data.size(); ++c) {
            bool inside = false;
            for (const QPair<int, int>& s : spans)
                inside = inside || (c >= s.first && c < s.second);
            data[c] = appliedTo(change, data.at(c), inside, inside || symbolsEverywhere);
        }
        record.setSegments(segmentsOf(text, data));
    }
    store->setFormatting(flat, record);
}
} // namespace subdocument

void WSubdocument::stampTypingFormatting(const QList<int>& path)
{
    // The first letter of a word takes the font of new text; what was set
    // on the empty word before (at the typing point) wins over it.
    WDocumentCmlStore* store = cmlStore();
    const int flat = elementOfPath(path);
    if (!store || flat < 0 || flat >= store->formattingLayer().size())
        return;
    WCmlElementFormattingInfo record = store->formattingLayer().at(flat);
    for (Segment& s : record.segments())
        s.data = appliedTo(s.data, typingFormatting(), true, true);
    store->setFormatting(flat, record);
    rebuildParagraph(path.at(0), remakeForFormatting(path.at(0)));
    WCursorKeeper::current()->refreshCursor();
}

void WSubdocument::refreshFormatting(int firstParagraph, int lastParagraph)
{
    for (int p = qMax(0, firstParagraph); p <= lastParagraph && p < m_paragraphs.size(); ++p)
        rebuildParagraph(p, remakeForFormatting(p));
    // The other pages of the document show the new formatting of the words
    // they have (a page's body passes over those it has not made).
    if (m_synchroniser)
        for (WAbstractSubdocument* view : m_synchroniser->views())
            if (WSubdocument* page = pageRegion(view))
                for (int p = qMax(0, firstParagraph); p <= lastParagraph && p < page->m_paragraphs.size(); ++p)
                    page->rebuildParagraph(p, page->remakeForFormatting(p));
    WCursorKeeper::current()->refreshCursor();
}

void WSubdocument::applyFontChange(const FontChange& given, const WDocumentRange& range)
{
    if (WSubdocument* holder = pageRegion(range.start().subdocument())) {
        holder->applyFontChange(given, range);
        return;
    }
    FontChange c = given;
    storeCurrentDetails(c, false);
    // Hiding symbols sets their size to 0; showing them again gives back
    // the last size above 0.
    if (c.showSymbols == 1 && c.symbolSize == -1)
        c.symbolSize = WCursorKeeper::current()->createDetails().potentialSymbolHeight;
    if (c.showSymbols == 0 && c.symbolSize == -1)
        c.symbolSize = 0;
    if (!range.isValid() || range.start().subdocument() != this)
        return;
    const SegmentData change = changeData(c, qualifierWord(0, c));
    const QHash<int, QList<QPair<int, int>>> spans = rangeSpans(range);
    for (auto it = spans.cbegin(); it != spans.cend(); ++it) {
        QList<QPair<int, int>> inside;
        for (const QPair<int, int>& s : it.value())
            if (s.second > s.first || range.isEmpty() || it.value().size() == 1)
                inside.append(s);
        rewriteElement(cmlStore(), it.key(), inside, change, true);
    }
    const WDocumentRange r = range.normalised();
    refreshFormatting(r.start().paraIndex(), r.end().paraIndex());
}

void WSubdocument::applyFontChangeAtPoint(const FontChange& given, WPicword* picword)
{
    if (!picword)
        picword = WCursorKeeper::current()->cursorPicword();
    if (!picword)
        return;
    const bool fromF9 = picword->fromF9();
    picword->setFromF9(false);
    FontChange c = given;
    if (!fromF9) {
        storeCurrentDetails(c, true);
        if (c.showSymbols == 1 && c.symbolSize == -1)
            c.symbolSize = WCursorKeeper::current()->createDetails().potentialSymbolHeight;
    }
    int p = -1;
    int k = -1;
    // (A paragraph whose words are pending holds none.)
    for (int i = 0; i < m_paragraphs.size() && k < 0; ++i)
        if (m_paragraphs.at(i) && !m_paragraphs.at(i)->wordsPending()
            && (k = int(m_paragraphs.at(i)->listPicwords().indexOf(picword))) >= 0)
            p = i;
    if (p < 0)
        return;
    const QList<int> path = wordPath(p, k);
    const int flat = elementOfPath(path);
    if (flat < 0)
        return;
    const bool empty = picword->getAllText().trimmed().isEmpty();
    const bool anyQualifier = c.erEst != -1 || c.tense != -1 || c.plurals != -1 || c.pronouns != -1 || c.dims != -1
        || c.demos != -1;
    // Only the switches given: the word keeps the others as they are (the
    // details of new text hold all six, which would set the rest off).
    const int qualifiers = fromF9 || !anyQualifier ? 0 : qualifierWord(0, c);
    // Text fields only for the empty word typing goes on in: a word typed
    // already keeps its font.
    SegmentData change = changeData(c, qualifiers);
    m_pendingParagraph = -1;
    if (!(empty && !fromF9)) {
        const bool textFields = !c.face.isEmpty() || c.size != -1 || c.weight != -1 || c.italic != -1
            || c.underline != -1 || c.shadow != -1 || c.colour.isValid();
        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        if (!fromF9 && textFields && cursor.isValid() && cursor.picword() == picword) {
            m_pendingTyping = c;
            m_pendingQualifiers = qualifiers;
            m_pendingParagraph = p;
            m_pendingCharacter = cursor.cursorParaIndex();
            m_pendingDetails = textFieldsOf(WCursorKeeper::current()->createDetails());
        }
        change.pointSize = change.weight = change.italic = change.underline = change.shadow = -1;
        change.faceName.clear();
        change.color = QColor();
    }
    const WCmlCMap* word = wordAt(cmlStore()->cml(), path);
    const int offset = wordOffsetInElement(path);
    const int length = word ? int(word->text().size()) : 0;
    rewriteElement(cmlStore(), flat, {qMakePair(offset, offset + length)}, change, false);
    // The empty word after it, where typing goes on, takes the symbol
    // settings too: the word after the whole word, past the other pieces
    // of a word broken over lines.
    const WParagraph* paragraph = m_paragraphs.at(p);
    int after = k + 1;
    while (after < paragraph->listPicwords().size() && continuesAWord(paragraph->listPicwords().at(after)))
        ++after;
    if (!fromF9 && after < paragraph->listPicwords().size()) {
        const QList<int> nextPath = wordPath(p, after);
        const WCmlCMap* next = wordAt(cmlStore()->cml(), nextPath);
        if (next && next->text().isEmpty()) {
            SegmentData symbolsOnly = changeData(c, qualifiers);
            symbolsOnly.pointSize = symbolsOnly.weight = symbolsOnly.italic = symbolsOnly.underline = symbolsOnly.shadow = -1;
            symbolsOnly.faceName.clear();
            symbolsOnly.color = QColor();
            rewriteElement(cmlStore(), elementOfPath(nextPath), {qMakePair(0, 0)}, symbolsOnly, false);
        }
    }
    refreshFormatting(p, p);
}

void WSubdocument::dealFontChanges(const QString& face, int size, int weight, int italic, int underline,
                                   const QColor& colour, const WDocumentRange& range, int shadow, int showSymbols,
                                   int inColour, int skinTone, int symbolSize, const QColor& lineColour, int erEst,
                                   int tense, int plurals, int pronouns, int dims, int demos)
{
    applyFontChange(FontChange{face, size, weight, italic, underline, colour, shadow, showSymbols, inColour, skinTone,
                               symbolSize, lineColour, erEst, tense, plurals, pronouns, dims, demos},
                    range);
}

void WSubdocument::dealFontChangesAtPoint(const QString& face, int size, int weight, int italic, int underline,
                                          const QColor& colour, int shadow, int showSymbols, int inColour,
                                          int skinTone, int symbolSize, const QColor& lineColour, int erEst,
                                          int tense, int plurals, int pronouns, int dims, int demos,
                                          WPicword* picword)
{
    applyFontChangeAtPoint(FontChange{face, size, weight, italic, underline, colour, shadow, showSymbols, inColour,
                                      skinTone, symbolSize, lineColour, erEst, tense, plurals, pronouns, dims, demos},
                           picword);
}

WSubdocument::FormattingState WSubdocument::formattingState(const QList<int>& elements) const
{
    FormattingState state;
    WDocumentCmlStore* store = cmlStore();
    if (!store)
        return state;
    for (int flat : elements)
        if (flat >= 0 && flat < store->formattingLayer().size())
            state.append(qMakePair(flat, store->formattingLayer().at(flat)));
    return state;
}

void WSubdocument::restoreFormattingState(const FormattingState& state)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || state.isEmpty())
        return;
    for (const QPair<int, WCmlElementFormattingInfo>& e : state)
        store->setFormatting(e.first, e.second);
    // Only the paragraphs that hold the restored elements are made again.
    QList<int> ends; // the flat index after each paragraph's last element
    int flat = 0;
    for (const WCmlBodyElement* element : store->cml().body().elements()) {
        if (const auto* cp = dynamic_cast<const WCmlCP*>(element))
            for (int s = 0; s < cp->sentences().size(); ++s)
                flat += int(cp->sentences().at(s).elements().size());
        ends.append(flat);
    }
    QSet<int> paragraphs;
    for (const QPair<int, WCmlElementFormattingInfo>& e : state)
        paragraphs.insert(int(std::upper_bound(ends.cbegin(), ends.cend(), e.first) - ends.cbegin()));
    for (int p : std::as_const(paragraphs))
        if (p < m_paragraphs.size())
            rebuildParagraph(p, remakeForFormatting(p));
    WCursorKeeper::current()->refreshCursor();
}

void WSubdocument::changeFormatting(const FontChange& change)
{
    // One undoable step over the highlight, or at the typing point.
    const WDocumentRange highlight = m_synchroniser ? m_synchroniser->documentRange() : WDocumentRange();
    const bool overRange =
        highlight.isValid() && (highlight.start().subdocument() == this || pageRegion(highlight.start().subdocument()));
    WTextCommandFactory* commands = WTextCommandFactory::current();
    QUndoCommand* command = commands ? commands->changeFormatting(this, change, overRange ? highlight : WDocumentRange())
                                     : nullptr;
    if (command) {
        emitCommand(command);
        return;
    }
    if (overRange)
        applyFontChange(change, highlight);
    else
        applyFontChangeAtPoint(change, nullptr);
}

int WSubdocument::findFontToggleState(FontCriteria criterion) const
{
    const WText* run = nullptr;
    const WPicword* picword = nullptr;
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    if (cursor.isValid()) {
        if (isHighlight()) {
            const WDocumentRange r = m_synchroniser->documentRange().normalised();
            run = r.start().text();
            picword = r.start().picword();
        } else {
            run = cursor.text();
            picword = cursor.picword();
        }
    } else if (!m_paragraphs.isEmpty() && m_paragraphs.first() && !m_paragraphs.first()->listPicwords().isEmpty()) {
        picword = m_paragraphs.first()->listPicwords().first();
        run = picword && !picword->listTexts().isEmpty() ? picword->listTexts().first().data() : nullptr;
    }
    auto state = [](bool on) { return on ? 0 : 1; };
    switch (criterion) {
    case Bold:
        return run ? state(run->getFormatting().weight >= 75) : -1;
    case Italic:
        return run ? state(run->getFormatting().italic) : -1;
    case Underline:
        return run ? state(run->getFormatting().underline) : -1;
    case Shadow:
        return run ? state(run->getFormatting().shadow) : -1;
    case ShowSymbols:
        return picword ? state(picword->showSymbols()) : -1;
    case SymbolsInColour:
        return picword ? state(picword->showColour()) : -1;
    case Plurals:
        return picword ? state(picword->seePlurals() == 1) : -1;
    case ErEst:
        return picword ? state(picword->seeErEst() == 1) : -1;
    case Tense:
        return picword ? state(picword->seeTense() == 1) : -1;
    case Pronouns:
        return picword ? state(picword->seePronouns() == 1) : -1;
    case Dims:
        return picword ? state(picword->seeDims() == 1) : -1;
    case Demos:
        return picword ? state(picword->seeDemos() == 1) : -1;
    }
    return -1;
}
