/*
 * Keeps a picword's runs, symbols and spelling mark in step with the CML word its index points at.
 * A change signalled by the index reaches cmapModified, which asks the parser, when it is also a
 * symbol source, for the word's formatting record; without a record the plain CML text is used.
 * With one, updateFromFormatting makes the runs, applies the word-wide settings, takes over the
 * concepts, fetches the pictures and checks the spelling last, since that looks at the new text
 * and concepts. Qualifier switches, colour, skin tone and height are kept in the word, outlive its
 * pictures and are given to new ones.
 */
#include "WPicword.h"
#include "WPicwordInternals.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WCml.h"
#include "WCmlCMap.h"
#include "WCmlParser.h"
#include "WCreateDetails.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicwordSymbolSource.h"
#include "WSpeller.h"
#include "WSpellingError.h"
#include "WSymbol.h"
#include "WText.h"
#include "WUnstableDocumentException.h"

#include <cmath>
#include <utility>
#include <QSet>

// WPicword: its symbols, qualifiers and CML word, the formatting a word
// record gives it, spelling and part of speech.

using namespace picwordparts;

namespace {
WSpeller* g_speller = nullptr;

// A speller given through setSpeller wins over the library's own. With neither the result is null,
// so isMisspelt tests it before asking anything.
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

// The first call builds the tables together, as the static locals come before the switch; later
// calls just pick one. A language without a table gives null, which getPartOfSpeech turns into an
// empty answer.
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

WAbstractSubdocument* WPicword::subdocument() const { return regionOf(parent()); }

WAbstractSubdocument* WPicword::regionOf(const QObject* object)
{
    for (QObject* o = const_cast<QObject*>(object); o; o = o->parent())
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

// Lays the word out again just when its bullet has to change, and returns true for that. A dot
// picword has its bullet wherever it stands; another word needs a request, its own or the
// paragraph's, and the first place.
bool WPicword::refreshBullet(bool paragraphBullet)
{
    // Whether it comes first is asked last: every layout asks each word of
    // its paragraph, and the answer walks up to the paragraph and along it.
    const bool bullet = m_bulletDot || ((m_segmentBullet || paragraphBullet) && isFirstInParagraph());
    if (bullet == m_bullet)
        return false;
    setBulletFlags(bullet, m_bulletDot, m_segmentBullet);
    reconstruct();
    emit contentsChanged();
    return true;
}

// Compares this word with the first listed one that still exists and is not the dot. The list
// holds QPointers, so a deleted word reads as null and is passed over.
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
    // No word was found to stand before this one, for instance while the paragraph's list is still
    // empty.
    return true;
}

// Ties the word to an index and listens to it. The signal comes from the word's own copy,
// m_cmapIndex, so the copy is made before the connect; an invalid index is kept but not listened
// to.
void WPicword::setCmapIndex(const WCmlParserIndex& index)
{
    linkCmapIndex(index);
    if (m_cmapIndex.isValid())
        m_cmapConnected = bool(connect(&m_cmapIndex, &WCmlParserIndex::dataChanged, this, &WPicword::cmapModified));
}

// Takes over the index without listening, so its changes do not reach cmapModified until
// setCmapIndex is used. m_cmapConnected tells whether there is a connection to drop.
void WPicword::linkCmapIndex(const WCmlParserIndex& index)
{
    // (A range unties thousands of words at once, most of them linked.)
    if (std::exchange(m_cmapConnected, false))
        disconnect(&m_cmapIndex, &WCmlParserIndex::dataChanged, this, &WPicword::cmapModified);
    m_cmapIndex = index;
}

// Empties the index but leaves the connection and its flag standing; the next linkCmapIndex drops
// them.
void WPicword::untieCmapIndex()
{
    m_cmapIndex.clear();
}

// Makes the word stand for part of a CML word, counted in characters with the end left out: 3 and
// 5 take characters 3 and 4. A negative start means the whole word, a negative end means up to its
// end. A null source leaves the present index.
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
    map.setConcepts(m_ccList.get());
    if (WText* first = getText(0)) {
        if (first->getFormatting().italic)
            map.setItalic(true);
        if (first->getFormatting().weight >= 75)
            map.setBold(true);
    }
    return map;
}

// Punctuation and outer blanks are taken off the shown text before comparing; the second trim
// removes blanks the punctuation had covered. Null counts as a mismatch.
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

// Rebuilds runs, settings and symbols from the record. The segments are joined and the CML text is
// looked up in them, as they may hold more around it: with segments "(", "hel", "lo)" and the word
// "hello", the text is found at 1, reading starts in segment 1 at offset 0, and the runs become
// "hel" and "lo ". The last word of a paragraph gets no trailing space, concepts or symbols.
void WPicword::updateFromFormatting(const WCmlCMap& cmap, const WCmlElementFormattingInfo& formatting, bool last,
                                    WPicwordSymbolSource* symbols)
{
    using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
    const QList<Segment>& segments = formatting.segments();
    QString w = cmap.text();
    if (segments.isEmpty() && w.isEmpty())
        return;
    m_lastInParagraph = last;
    // Height, font height and face are read before the old runs go, because makeRun and the
    // scaling at the end compare against them.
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
    // Skips segments that end at or before the word's first character. The last segment is never
    // skipped, so k stays a valid position.
    while (k + 1 < segments.size() && start + segments.at(k).text.size() <= u) {
        start += int(segments.at(k).text.size());
        ++k;
    }
    // u counts within the cut text but start counts whole segments, so a partial word adds its own
    // start back: with one segment "abcdef" and the range 2 to 4, u is 0, o and r are 2, and the
    // run reads "cd ".
    int o = u - start + qMax(0, m_partialStart);
    int r = int(w.size());

    // Adds one run in a segment's format. An empty face, a negative size or weight and an invalid
    // colour are unset and come from the current creation details; italic, underline and shadow
    // count as off when unset.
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
        // The empty word's settings become the current creation details, which makeRun falls back
        // on. Unset sizes, colours, face, weight and skin tone leave the current value; unset
        // symbols and colour display count as on.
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
            // An offset past this segment's end is carried on to the next. One that falls right on
            // the end gives an empty q, which makes no run, and the next segment is then read from
            // 0.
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
    // A word can span segments with different fonts but has one set of word-wide settings: the
    // last segment it reached gives them.
    applySegmentData(segments.at(qMin(last_k, int(segments.size()) - 1)).data);
    if (last)
        m_ccList.clear();
    else
        m_ccList.assign(cmap.concepts());
    if (m_currentSymbolHeight == 0 && m_showSymbols)
        m_currentSymbolHeight = m_potentialSymbolHeight;
    // A null source leaves the pictures as they are, so the last word is emptied by the explicit
    // empty list below.
    refetchSymbolsFrom(last ? nullptr : symbols);
    if (last)
        replaceSymbols(WCmlChildObjectList<WCmlSymbol>());
    reconstruct();
    updateScaling();
    const int h1 = m_contentsHeight;
    // Keeps the word's scale when its contents change height. At contents 40 and height 80, new
    // contents of 50 give 100, and 30 give 61, one being added to the rounded-down quotient. A
    // former height of 0 is left out, as it is the divisor.
    if (h0 > 0 && h1 != h0)
        setHeight(h1 > h0 ? h1 * height() / h0 : h1 * height() / h0 + 1);
    checkSpelling();
}

// Puts a segment's settings on the word; -1 or an invalid colour means unset and, the bullet
// apart, changes nothing. Switching symbols on asks for the potential height, so the record's own
// height is set after it and has the last word.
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
    setBulletFlags(m_bullet, m_bulletDot, d.bullet > 0);
    const WParagraph* owner = paragraph();
    const bool bullet = m_bulletDot || (isFirstInParagraph() && (m_segmentBullet || (owner && owner->bulletOnFirstWord())));
    if (bullet != m_bullet) {
        setBulletFlags(bullet, m_bulletDot, m_segmentBullet);
        emit contentsChanged();
    }
    if (d.lineColor.isValid())
        setLineColor(d.lineColor);
    if (d.tab != -1) {
        m_tab = d.tab != 0;
        emit contentsChanged();
    }
    // A record nobody gave a qualifier switch holds the default code, which
    // reads as "comparatives off": applied, it would take away what the
    // word's region shows or what the user set on the word. As when the
    // layout makes the word, the default leaves the word's switches alone.
    if (d.qualifierFlags != WCmlElementFormattingInfo::TextFormattingSegmentData().qualifierFlags)
        applyQualifierCode(d.qualifierFlags);
}

// Reads the code in pairs of bits: the lower says the switch is given, the upper its value. So 13
// (1 + 4 + 8) turns comparatives off and plurals on and leaves the other four alone.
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

// Fetches the symbols anew and leaves the text alone; a parser that is no symbol source changes
// nothing. The concepts are read from the CML word first, since they decide which symbols are
// asked for.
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
        m_ccList.assign(map->concepts());
    refetchSymbolsFrom(store);
}

void WPicword::refetchSymbolsFrom(WPicwordSymbolSource* source)
{
    if (!source)
        return;
    // Held while the symbols are read, whatever the word reads meanwhile.
    const WSharedCmlList<WCmlCC> held = m_ccList;
    const WCmlChildObjectList<WCmlCC>& concepts = held.get();
    // Read in place where the source lends them: copied once, into the
    // word's own list, not first out of the source too.
    if (concepts.size() == 1) {
        if (const WCmlChildObjectList<WCmlSymbol>* kept = source->keptSymbolsForConcept(concepts.at(0)))
            replaceSymbols(*kept);
        else
            replaceSymbols(source->symbolsForConcept(concepts.at(0)));
        return;
    }
    WCmlChildObjectList<WCmlSymbol> all;
    // The pictures follow the order of the concepts: one symbol for the first and two for the
    // second give three, the first concept's in front. Without concepts the list stays empty and
    // the old pictures go away.
    for (int c = 0; c < concepts.size(); ++c) {
        const WCmlChildObjectList<WCmlSymbol>* kept = source->keptSymbolsForConcept(concepts.at(c));
        const WCmlChildObjectList<WCmlSymbol> copied
            = kept ? WCmlChildObjectList<WCmlSymbol>() : source->symbolsForConcept(concepts.at(c));
        const WCmlChildObjectList<WCmlSymbol>& symbols = kept ? *kept : copied;
        for (int s = 0; s < symbols.size(); ++s)
            all.append(symbols.at(s));
    }
    replaceSymbols(all);
}

// Makes a hidden picture owned by this word. The caller puts it in m_symbols, sizes it and then
// shows it, so it does not appear unplaced.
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

// Makes the pictures anew from the CML symbols. Equal symbols are not enough to skip the work:
// clearListSymbols empties the pictures but leaves m_cmlSymbols, so the count has to agree too.
// With two symbols remembered and no pictures left, both are made again.
void WPicword::replaceSymbols(const WCmlChildObjectList<WCmlSymbol>& symbols)
{
    if (symbols == m_cmlSymbols.get() && m_symbols.size() == symbols.size())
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
    m_cmlSymbols.assign(symbols);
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
    // The width stays 0 until the picture is built; after reconstruct, scaledWidth can work out
    // the real one from it.
    symbol->setGeometry(0, 0, 0, symbolHeight());
    symbol->setQualifier(WSymbol::Main, fileName);
    symbol->reconstruct();
    if (m_type == 1)
        symbol->setSelectable(true);
    symbol->setGeometry(0, 0, scaledWidth(symbol, symbolHeight()), symbolHeight());
    symbol->setVisible(m_showSymbols);
    reconstruct();
}

// m_F11Lock is tested here and not in clearListSymbols, so replaceSymbols and changeSymbol replace
// the pictures of a locked word as well.
void WPicword::clearSymbols()
{
    if (!m_F11Lock)
        clearListSymbols();
}

// The member list is emptied before the deletes, so code that runs while a symbol is destroyed
// does not find it there.
void WPicword::clearListSymbols()
{
    const QList<WSymbol*> old = m_symbols;
    m_symbols.clear();
    qDeleteAll(old);
}

// Ignores the unset value -1 and the present height. Of three words with an empty third, the
// second takes the third along and the first changes alone.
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

// These six store a switch and signal the change but leave existing pictures alone; newSymbol
// reads the switch for later ones. They also end the unset state, which toggle does not.
void WPicword::setSeePlurals(bool on) { m_seePlurals = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeTense(bool on) { m_seeTense = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeErEst(bool on) { m_seeErEst = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeePronouns(bool on) { m_seePronouns = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeDims(bool on) { m_seeDims = on ? 1 : 0; emit contentsChanged(); }
void WPicword::setSeeDemos(bool on) { m_seeDemos = on ? 1 : 0; emit contentsChanged(); }

// Passes a switch on to the existing pictures. Unset (-1) stays unset, and an unchanged value
// returns early, so applying the same record again does not lay the word out again.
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

// Only 0 and 1 switch; another value, such as the unset -1, changes nothing.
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

// Goes over picture positions 0 to 7 of the symbols, passing over those a symbol lacks. The
// repaint is asked for after f, when the change is in place.
void WPicword::forEachPart(const std::function<void(WGraphic*)>& f)
{
    for (WSymbol* s : std::as_const(m_symbols))
        for (int part = 0; part <= 7; ++part)
            if (WGraphic* g = s->getGraphic(part)) {
                f(g);
                g->invalidate();
            }
}

// The tone is kept as well as applied, since replaceSymbols gives it to pictures made later;
// setLineColor works the same way.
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

// Null while the word has no spelling mark. setSpellError deletes the record at its next call, so
// callers should not hold on to it.
WSpellingError* WPicword::getSpellingErrorData() const { return m_spellingError.data(); }

// Text without its closing space is not judged and counts as right. A phrase, with a space inside,
// repeats its present state. A word with concepts is right without asking the speller, and so is
// one when no speller is loaded.
bool WPicword::isMisspelt() const
{
    if (!m_allText.endsWith(' '))
        return false;
    const QString t = removePunctuation(m_allText.trimmed());
    if (t.contains(' '))
        return m_spellError;
    return !t.isEmpty() && m_ccList.isEmpty() && speller() && speller()->isLoaded() && !speller()->checkWord(t);
}

// A phrase stops early because setSpellError would delete its record and make a new one even for
// an unchanged state.
void WPicword::checkSpelling()
{
    // A phrase keeps whatever state it had.
    if (m_allText.endsWith(' ') && removePunctuation(m_allText.trimmed()).contains(' '))
        return;
    setSpellError(isMisspelt());
}

// When the services do not show spelling errors, on is turned into off. The runs are touched when
// a mark is there or is coming, so a correct word that stays correct skips them.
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
    // The old record goes even when the word stays misspelt, as its text may have changed;
    // deleting null does nothing.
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
    const WCmlChildObjectList<WCmlCC>& codes = map ? map->concepts() : m_ccList.get();
    if (codes.isEmpty())
        return QString();
    const PosTags* tags = posTagsFor(language);
    if (!tags)
        return QString();
    const QString pos = codes.at(0).pos();
    // The first concept alone decides. In English "CARD" gives NOUN and "VAUX" gives VERB; a tag
    // in neither set gives an empty string.
    if (tags->nouns.contains(pos))
        return QStringLiteral("NOUN");
    if (tags->verbs.contains(pos))
        return QStringLiteral("VERB");
    return QString();
}

QString WPicword::getPartOfSpeech() const { return getPartOfSpeech(WDrawableServices::current().userLanguage()); }
