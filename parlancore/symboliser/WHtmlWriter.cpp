/*
 * Turns a CML tree into one XHTML string, appended to a single buffer that the render methods hand
 * down from the body through sentences to images, links and words. A rendering first copies the
 * credentials and options into members that the deeper methods read, so two renderings on one
 * writer must not overlap. The current link is shared in the same way: it is set while a link's
 * content is walked, and images and words build their anchors from it. The style sheet address
 * belongs to the whole process and has its own lock.
 */
#include "WHtmlWriter.h"

#include <QReadWriteLock>

#include "WAbstractSymboliser.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlHR.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlSymbol.h"
#include "WHtmlLinkPolicy.h"
#include "WHtmlTidier.h"
#include "WInternalSymboliser.h"
#include "WServiceRegistry.h"

namespace {
// Hands out a reference to the shared string itself, so a caller must hold writerStyleSheetLock()
// for as long as it uses it.
QString& writerStyleSheet()
{
    static QString url = QStringLiteral("http://www.parlance.invalid/cml/cml.css");
    return url;
}

QReadWriteLock& writerStyleSheetLock()
{
    static QReadWriteLock lock;
    return lock;
}

// Escapes a value for element content and for attributes in either quote.
QString writerEscape(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // One pass over the source characters, so an ampersand written by an escape is not escaped
        // again: "a<b" becomes "a&lt;b".
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            // Control characters other than white space are not allowed in XML.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')
                && c != QLatin1Char('\r'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

// An address as an attribute value: escaped, or empty when it is not a web
// or mail address.
QString writerAddress(const QUrl& url)
{
    // The address is percent-encoded first and escaped second; an "&" between query items survives
    // the encoding and still has to become "&amp;" inside the attribute.
    return WHtmlLinkPolicy::isSafeLink(url) ? writerEscape(url.toString(QUrl::FullyEncoded))
                                            : QString();
}

QString writerAddress(const QString& path)
{
    return WHtmlLinkPolicy::isSafeLink(path) ? writerEscape(path) : QString();
}
} // namespace

WHtmlWriter::WHtmlWriter(QObject* parent)
    : QObject(parent)
    , m_renderOptions(WConcept::Symset(0))
{
}

WHtmlWriter::~WHtmlWriter() = default;

QString WHtmlWriter::styleSheetUrl()
{
    // The returned copy is made before the lock is released, so a later change of the address
    // cannot touch it.
    QReadLocker lock(&writerStyleSheetLock());
    return writerStyleSheet();
}

void WHtmlWriter::setStyleSheetUrl(const QString& url)
{
    // The address is stored as given; renderCml passes it through writerAddress, so one that the
    // link policy refuses gives an empty href there.
    QWriteLocker lock(&writerStyleSheetLock());
    writerStyleSheet() = url;
}

QString WHtmlWriter::renderCml(const WCml& cml, const WSymboliserCredentials& credentials,
                               const WSymboliserWordlistOptions& wordlistOptions, bool fragment,
                               const WSymboliserRenderOptions& renderOptions)
{
    m_credentials = credentials;
    m_renderOptions = renderOptions;
    m_wordlistOptions = wordlistOptions;
    m_currentLink = QUrl();
    // Used just for the blank picture of a word without concepts; the symboliser takes the size of
    // the other symbols from the render options.
    m_baseSize = renderOptions.baseSize();

    QString output;
    if (!fragment) {
        output += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                                 "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">");
        output += QStringLiteral("<html><head>");
        output += QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"")
            + writerAddress(styleSheetUrl()) + QStringLiteral("\" />");
        output += QStringLiteral("</head><body>");
    }
    // Without a body a full document is still complete, with nothing between its body tags.
    if (cml.hasBody())
        renderCmlBody(cml.body(), output);
    if (!fragment)
        output += QStringLiteral("</body></html>");
    // A fragment goes through the tidier as well, not just a full document.
    return tidyDocument(output);
}

QString WHtmlWriter::tidyDocument(const QString& text)
{
    WHtmlTidier tidier;
    tidier.setHtml(text, QUrl(), false, true, false);
    return tidier.tidiedHtml();
}

void WHtmlWriter::renderCmlBody(const WCmlBody& body, QString& output)
{
    // An element that is neither a rule nor a paragraph adds nothing to the output.
    for (const WCmlBodyElement* element : body.elements()) {
        if (dynamic_cast<const WCmlHR*>(element)) {
            output += QStringLiteral("<hr class='cml_hr' />");
        } else if (const auto* paragraph = dynamic_cast<const WCmlCP*>(element)) {
            output += QStringLiteral("<div class='cml_paragraph'>"
                                     "<div class='cml_paragraph_start'></div>");
            // Sentences leave no mark of their own: their elements follow one another directly
            // inside the paragraph's block.
            for (const WCmlCS* sentence : paragraph->sentences())
                renderElements(sentence->elements(), output);
            output += QStringLiteral("<div class='cml_paragraph_end'></div></div>");
        }
    }
}

// Calls itself for the chosen alternative and, through renderCmlLink, for a link's content, so
// lists and links may hold further elements of the kinds handled here. An element of another kind
// is skipped.
void WHtmlWriter::renderElements(const WCmlContentElementList& elements, QString& output)
{
    for (const WCmlContentElement* element : elements) {
        if (const auto* image = dynamic_cast<const WCmlImg*>(element)) {
            renderCmlImg(*image, output);
        } else if (const auto* word = dynamic_cast<const WCmlCMap*>(element)) {
            renderCmlCMap(*word, output);
        } else if (dynamic_cast<const WCmlBR*>(element)) {
            output += QStringLiteral("<br class='cml_br' />");
        } else if (const auto* list = dynamic_cast<const WCmlAltList*>(element)) {
            // Just one alternative is shown; a list that offers no preferred one adds nothing.
            if (const WCmlCAlt* preferred = list->preferredAlternative())
                renderElements(preferred->elements(), output);
        } else if (const auto* link = dynamic_cast<const WCmlLink*>(element)) {
            renderCmlLink(*link, output);
        }
    }
}

void WHtmlWriter::renderCmlLink(const WCmlLink& link, QString& output)
{
    // A link to anything but a web or mail address is rendered as its
    // content alone.
    m_currentLink = WHtmlLinkPolicy::isSafeLink(link.uri()) ? link.uri() : QUrl();
    renderElements(link.elements(), output);
    m_currentLink = QUrl();
    // Alternates the class of linked words so that neighbouring links can be styled apart:
    // starting from false, the first link's words get "cml_cmap_link2" and the next link's
    // "cml_cmap_link1". It flips after a refused address too, and carries over to the next
    // rendering.
    m_linkToggle = !m_linkToggle;
}

void WHtmlWriter::renderCmlImg(const WCmlImg& image, QString& output)
{
    // Checked before anything is written, so a refused picture leaves no anchor behind.
    const QString source = writerAddress(image.src());
    if (source.isEmpty())
        return; // no picture from anywhere but the web
    const bool linked = !m_currentLink.isEmpty();
    if (linked)
        output += QStringLiteral("<a class='cml_link_image' href='") + writerAddress(m_currentLink)
            + QStringLiteral("'>");
    output += QStringLiteral("<img class='cml_img' src='") + source + QStringLiteral("' alt='")
        + writerEscape(image.alt()) + QStringLiteral("' ");
    // The size is written only when both sides are positive. The numbers are filled into a literal
    // of their own: an address run through arg() could have its "%20" taken for a place marker.
    if (image.size().width() > 0 && image.size().height() > 0)
        output += QStringLiteral("width='%1' height='%2' ")
                      .arg(image.size().width())
                      .arg(image.size().height());
    output += QStringLiteral("/>");
    if (linked)
        output += QStringLiteral("</a>");
}

// Empty outside a link. Each use must be paired with getCurrentLinkCloseTag() while the current
// link is unchanged, or the anchors do not balance.
QString WHtmlWriter::getCurrentLinkTag() const
{
    if (m_currentLink.isEmpty())
        return QString();
    return QStringLiteral("<a href='") + writerAddress(m_currentLink)
        + QStringLiteral("' class='cml_sym_anchor'>");
}

QString WHtmlWriter::getCurrentLinkCloseTag() const
{
    return m_currentLink.isEmpty() ? QString() : QStringLiteral("</a>");
}

QString WHtmlWriter::getSymbolURL(int baseSize) const
{
    // Encoding keeps the account a single path segment: account "a/b" at size 50 gives the server
    // base followed by "a%2Fb/col/50/blank.sym".
    const QString account =
        QString::fromLatin1(QUrl::toPercentEncoding(m_credentials.account()));
    return WInternalSymboliser::symbolServerBase() + account + QStringLiteral("/col/")
        + QString::number(baseSize) + QStringLiteral("/blank.sym");
}

void WHtmlWriter::renderSymbol(const QString& url, QString& output)
{
    output += QStringLiteral("<div class='cml_symbol_single'>") + getCurrentLinkTag()
        + QStringLiteral("<img class='cml_symbol_image' src='") + writerAddress(url)
        + QStringLiteral("' alt='' />") + getCurrentLinkCloseTag() + QStringLiteral("</div>");
}

void WHtmlWriter::renderCmlCMap(const WCmlCMap& word, QString& output)
{
    // Navigation is by the anchors around the pictures and the text; the
    // block itself carries no script.
    output += QStringLiteral("<div class='cml_cmap");
    // Completes the class name begun above; the quote is still open here and is closed by the next
    // append.
    if (!m_currentLink.isEmpty())
        output += m_linkToggle ? QStringLiteral("_link1") : QStringLiteral("_link2");
    output += QStringLiteral("'>");
    output += QStringLiteral("<div class='cml_symbols'>");
    // A word without concepts gets the blank picture, so its block still has a picture above the
    // text.
    if (word.concepts().isEmpty()) {
        output += QStringLiteral("<div class='cml_symbol'><div class='cml_symbol_start'></div>");
        renderSymbol(getSymbolURL(m_baseSize), output);
        output += QStringLiteral("<div class='cml_symbol_end'></div></div>");
    }
    // The writer's own symboliser goes before the registered one. The writer deletes neither, and
    // there may be none, which is tested before the call below.
    WAbstractSymboliser* symboliser =
        m_symboliser ? m_symboliser : WServiceRegistry::get<WAbstractSymboliser>();
    const QString linkTag = getCurrentLinkTag();
    const QString linkClose = getCurrentLinkCloseTag();
    // An empty path still gives an image element, with an empty src.
    const auto picture = [&](const QString& path) {
        return linkTag + QStringLiteral("<img class='cml_symbol_image' src='") + writerAddress(path)
            + QStringLiteral("' alt='' />") + linkClose;
    };
    for (const WCmlCC* cc : word.concepts()) {
        output += QStringLiteral("<div class='cml_symbol'><table class='cml_symtable'>");
        WCmlSymbol symbol;
        if (symboliser) {
            // The symboliser works on lists, so each concept is wrapped in a list of one and its
            // symbols come back as the first inner list.
            WCmlChildObjectList<WCmlCC> one;
            one.append(*cc);
            QList<WCmlChildObjectList<WCmlSymbol>> symbols;
            QString error;
            symboliser->conceptToSymbol(m_credentials, m_renderOptions,
                                        WAbstractSymboliser::FullURI, m_wordlistOptions, one,
                                        symbols, error);
            // WInternalSymboliser leaves the inner list empty for a concept that the render
            // options filter out. Of several stored symbols just the first is drawn.
            if (!symbols.isEmpty() && !symbols.first().isEmpty())
                symbol = symbols.first().first();
        }
        // Corners and a top picture need two rows; side pictures alone do not. With just a top
        // right corner, the main cell spans both rows and the right column has two cells. At base
        // size 50 WInternalSymboliser asks for corners of 25, so two stacked corners match the
        // main picture's 50.
        const bool twoRows = !symbol.topleft().isEmpty() || !symbol.topright().isEmpty()
            || !symbol.bottomleft().isEmpty() || !symbol.bottomright().isEmpty()
            || !symbol.top().isEmpty();
        const QString plainCell = QStringLiteral("<td class='cml_symtable_cell'>");
        const QString spanningCell = twoRows
            ? QStringLiteral("<td class='cml_symtable_cell' rowspan='2'>")
            : plainCell;
        // One filled corner gives its side a cell in both rows, which keeps the column whole. When
        // WInternalSymboliser rewrites paths, it gives the empty partner the blank picture.
        const bool leftCorner = !symbol.topleft().isEmpty() || !symbol.bottomleft().isEmpty();
        const bool rightCorner = !symbol.topright().isEmpty() || !symbol.bottomright().isEmpty();
        for (int row = 0; row < (twoRows ? 2 : 1); ++row) {
            output += QStringLiteral("<tr class='cml_symtable_row'>");
            if (leftCorner)
                output += plainCell + picture(row == 0 ? symbol.topleft() : symbol.bottomleft())
                    + QStringLiteral("</td>");
            // The side and middle cells are written in the first row only, since they span the
            // second; repeating them would add columns. From left to right the order is corner,
            // side, middle, side, corner.
            if (row == 0) {
                if (!symbol.fullleft().isEmpty())
                    output += spanningCell + picture(symbol.fullleft()) + QStringLiteral("</td>");
                output += spanningCell;
                // The top picture shares the middle cell with the main one through an inner table.
                // WInternalSymboliser shrinks the main picture to 0.8 of the base size in this
                // case, so 50 becomes 40.
                if (!symbol.top().isEmpty()) {
                    output += QStringLiteral("<table class='cml_inner_symtable'>"
                                             "<tr class='cml_inner_symtable_row'>"
                                             "<td class='cml_inner_symtable_cell'>")
                        + picture(symbol.top())
                        + QStringLiteral("</td></tr><tr class='cml_inner_symtable_row'>"
                                         "<td class='cml_inner_symtable_cell'>")
                        + picture(symbol.main()) + QStringLiteral("</td></tr></table>");
                } else {
                    output += picture(symbol.main());
                }
                output += QStringLiteral("</td>");
                if (!symbol.fullright().isEmpty())
                    output += spanningCell + picture(symbol.fullright()) + QStringLiteral("</td>");
            }
            if (rightCorner)
                output += plainCell + picture(row == 0 ? symbol.topright() : symbol.bottomright())
                    + QStringLiteral("</td>");
            output += QStringLiteral("</tr>");
        }
        output += QStringLiteral("</table></div>");
    }
    output += QStringLiteral("</div>");
    // The text has an anchor of its own, because each picture has already closed the one around
    // it.
    output += QStringLiteral("<div class='cml_cmap_text'>") + linkTag;
    if (word.italic())
        output += QStringLiteral("<i>");
    if (word.bold())
        output += QStringLiteral("<b>");
    output += writerEscape(word.text());
    // Bold was opened last and so closes first; the tags must nest properly in XHTML.
    if (word.bold())
        output += QStringLiteral("</b>");
    if (word.italic())
        output += QStringLiteral("</i>");
    // Closes the anchor, then the text block, then the word's outer block.
    output += linkClose + QStringLiteral("</div></div>");
}

// The meta-object code of this class, compiled with it.
#include "moc_WHtmlWriter.cpp"
