/*
 * Keeps the display state of a text region and reports its changes through two signals. The
 * setters defined here return early on an equal value, store a new one, and only then emit, so a
 * directly connected slot already reads the new state. propertyChanged reports the change itself
 * and docNeedsReconstruct asks for a new layout; changed() sends both, in that order. The
 * paragraph lookups rest on listParagraphs(), which a derived class supplies.
 */
#include "WAbstractSubdocument.h"

#include "WDrawableServices.h"
#include "WParagraph.h"

WAbstractSubdocument::WAbstractSubdocument(QObject* parent)
    : WDrawable(parent)
    , m_dropInGrSize(WDrawableServices::current().defaultDropInGraphicSize())
{
}

WAbstractSubdocument::~WAbstractSubdocument() = default;

WParagraph* WAbstractSubdocument::paragraphAt(int index) const
{
    return listParagraphs().value(index, nullptr);
}

WParagraph* WAbstractSubdocument::getNextParagraph(WParagraph* after) const
{
    const QList<WParagraph*> paragraphs = listParagraphs();
    if (!after)
        return paragraphs.value(0, nullptr);
    const qsizetype i = paragraphs.indexOf(after);
    // Without this check a paragraph of another region would give index -1, and -1 + 1 would
    // wrongly return the first paragraph.
    if (i < 0)
        return nullptr;
    return paragraphs.value(i + 1, nullptr);
}

bool WAbstractSubdocument::textRunClicked(WText*, int, Qt::MouseButton, int)
{
    return false;
}

// Writes neither output, so a caller that reads them afterwards must set them beforehand.
bool WAbstractSubdocument::getSymFontSizes(int* symbolSize, int* fontSize) const
{
    Q_UNUSED(symbolSize);
    Q_UNUSED(fontSize);
    return false;
}

// Writes the fields directly instead of calling their setters, so listeners are not told once per
// property, and docNeedsReconstruct is not emitted: a caller that needs a new layout must ask for
// it. Display mode, sizing type, width, scaling ratio, available height and tab acceptance belong
// to the region's own place and are not copied.
void WAbstractSubdocument::updateProperties(const WAbstractSubdocument* from)
{
    if (!from || from == this)
        return;
    m_seeSymbols = from->m_seeSymbols;
    m_seePlurals = from->m_seePlurals;
    m_seeTense = from->m_seeTense;
    m_seeErEst = from->m_seeErEst;
    m_seePronouns = from->m_seePronouns;
    m_seeDims = from->m_seeDims;
    m_seeDemos = from->m_seeDemos;
    m_seeInColor = from->m_seeInColor;
    m_skinTone = from->m_skinTone;
    m_symbolLineColour = from->m_symbolLineColour;
    m_horzLeading = from->m_horzLeading;
    m_vertLeading = from->m_vertLeading;
    m_textOnTop = from->m_textOnTop;
    m_tabColumns = from->m_tabColumns;
    m_dropInGrSize = from->m_dropInGrSize;
    m_allowWrapables = from->m_allowWrapables;
    m_snapMode = from->m_snapMode;
    m_abbreviations = from->m_abbreviations;
    // Goes through the setter so that subdocumentBackgroundColorChanged is sent when the colour
    // differs.
    setBackgroundColour(from->m_backgroundColour);
    emit propertyChanged();
}

void WAbstractSubdocument::setSizingType(int type)
{
    if (type == m_sizingType)
        return;
    m_sizingType = type;
    emit docNeedsReconstruct();
}

void WAbstractSubdocument::setDocumentWidth(int width)
{
    if (width == m_documentWidth)
        return;
    m_documentWidth = width;
    emit docNeedsReconstruct();
}

void WAbstractSubdocument::changed()
{
    emit propertyChanged();
    emit docNeedsReconstruct();
}

#define W_SUBDOC_FLAG(setter, member)            \
    void WAbstractSubdocument::setter(bool on)   \
    {                                            \
        if (member == on)                        \
            return;                              \
        member = on;                             \
        changed();                               \
    }
W_SUBDOC_FLAG(setSeeSymbols, m_seeSymbols)
W_SUBDOC_FLAG(setSeePlurals, m_seePlurals)
W_SUBDOC_FLAG(setSeeTense, m_seeTense)
W_SUBDOC_FLAG(setSeeErEst, m_seeErEst)
W_SUBDOC_FLAG(setSeePronouns, m_seePronouns)
W_SUBDOC_FLAG(setSeeDims, m_seeDims)
W_SUBDOC_FLAG(setSeeDemos, m_seeDemos)
W_SUBDOC_FLAG(setSeeInColor, m_seeInColor)
#undef W_SUBDOC_FLAG

void WAbstractSubdocument::setSkinTone(int tone)
{
    if (tone == m_skinTone)
        return;
    m_skinTone = tone;
    changed();
}

void WAbstractSubdocument::setSymbolLineColour(const QColor& c)
{
    if (c == m_symbolLineColour)
        return;
    m_symbolLineColour = c;
    changed();
}

void WAbstractSubdocument::setBackgroundColour(const QColor& c)
{
    // A new background moves no text, so this does not use changed() and asks for no layout.
    if (c == m_backgroundColour)
        return;
    m_backgroundColour = c;
    emit subdocumentBackgroundColorChanged(c);
    emit propertyChanged();
}

void WAbstractSubdocument::setHorzLeading(int level)
{
    // Clamping comes before the comparison: at level 5, a request for 9 becomes 5 and returns
    // without a signal.
    level = qBound(1, level, 5);
    if (level == m_horzLeading)
        return;
    m_horzLeading = level;
    changed();
}

void WAbstractSubdocument::setVertLeading(int level)
{
    level = qBound(1, level, 5);
    if (level == m_vertLeading)
        return;
    m_vertLeading = level;
    changed();
}

#include "moc_WAbstractSubdocument.cpp"
