/*
 * Runs HTML through Tidy and, on request, through a simplifying DOM pass whose output is tidied
 * once more. setHtml() drives the steps in a fixed order: wrap a fragment into a page with markers
 * around it, refuse excessive nesting, tidy, simplify, and cut the fragment back out. The steps
 * pass their results on through the members, so simplify() depends on m_tidiedHtml being filled,
 * and tidySimple() on m_simplifiedHtml. Both Tidy passes share runTidy(), which differs between
 * them only in its options.
 */
#include "WHtmlTidier.h"

#include <QSet>
#include <QXmlInputSource>

#include <algorithm>

#include <tidy/tidy.h>
#include <tidy/tidybuffio.h>

#include "QtLibxmlReader.h"
#include "WHtmlSimplifyContentHandler.h"

namespace {
// Plain text, not comments or tags, so that the markers come through comment removal and the fixed
// set of kept elements. refragment() searches for exactly these strings.
const QString kFragmentStart = QStringLiteral("!!!parlancore_fragment_start!!!");
const QString kFragmentEnd = QStringLiteral("!!!parlancore_fragment_end!!!");

// Elements that never hold others, or whose end tag may be left out
// because the next one of their kind closes them: they add no depth.
bool tidierFlatElement(const QString& name)
{
    static const QSet<QString> names = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
        "source", "track", "wbr", "p", "li", "dt", "dd", "tr", "td", "th", "option", "optgroup",
        "thead", "tbody", "tfoot", "colgroup", "caption", "rb", "rt", "rp", "html", "head", "body",
        "frame", "basefont", "isindex", "keygen"};
    return names.contains(name);
}

QString tidyBufferText(const TidyBuffer& buffer)
{
    // A buffer that was never written to has a null pointer.
    if (!buffer.bp || buffer.size == 0)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(buffer.bp), int(buffer.size));
}
} // namespace

WHtmlTidier::WHtmlTidier(QObject* parent)
    : QObject(parent)
{
}

WHtmlTidier::~WHtmlTidier() = default;

// Scans the text without recursion, so the depth of the page cannot exhaust the stack here. With
// limit 2, four nested div tags stop the scan at the third and the result is 3: above the limit,
// the value says only that it was passed.
int WHtmlTidier::nestingDepth(const QString& html, int limit)
{
    int depth = 0;
    int deepest = 0;
    const int n = int(html.size());
    int i = 0;
    const auto skipTo = [&](const QString& end) {
        // When the end string is missing, the rest of the text is taken as skipped and the scan
        // ends.
        const int at = int(html.indexOf(end, i, Qt::CaseInsensitive));
        i = at < 0 ? n : at + int(end.size());
    };
    while (i < n && deepest <= limit) {
        if (html.at(i) != QLatin1Char('<')) {
            ++i;
            continue;
        }
        // Handled before tag names, because tags inside a comment must not count.
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            i += 4;
            skipTo(QStringLiteral("-->"));
            continue;
        }
        const bool closing = i + 1 < n && html.at(i + 1) == QLatin1Char('/');
        int j = i + (closing ? 2 : 1);
        const int nameStart = j;
        while (j < n && (html.at(j).isLetterOrNumber() || html.at(j) == QLatin1Char(':')))
            ++j;
        // A "<" without a name after it, as in "a < b" or a doctype, is not an element; the scan
        // moves on by one character.
        if (j == nameStart) {
            ++i;
            continue;
        }
        const QString name = html.mid(nameStart, j - nameStart).toLower();
        const int close = int(html.indexOf(QLatin1Char('>'), j));
        // The last tag is never finished, so nothing countable can follow.
        if (close < 0)
            break;
        const bool selfClosed = html.at(close - 1) == QLatin1Char('/');
        i = close + 1;
        if (closing) {
            // Surplus end tags cannot push the depth below zero, which would hide real nesting
            // later on.
            if (!tidierFlatElement(name) && depth > 0)
                --depth;
            continue;
        }
        // Angle brackets in scripts and styles are content, not tags. The skip passes the end
        // tag's name too, so the element neither raises nor lowers the depth.
        if (name == QLatin1String("script") || name == QLatin1String("style")) {
            if (!selfClosed)
                skipTo(QStringLiteral("</") + name);
            continue;
        }
        // The depth rises first and is then compared: a div inside a div gives 2, and a p between
        // them changes nothing.
        if (!selfClosed && !tidierFlatElement(name))
            deepest = std::max(deepest, ++depth);
    }
    return deepest;
}

void WHtmlTidier::setHtml(const QString& html, const QUrl& baseUrl, bool doSimplify,
                          bool allowForms, bool allowPlugins)
{
    m_baseUrl = baseUrl;
    m_doSimplify = doSimplify;
    m_allowForms = allowForms;
    m_allowPlugins = allowPlugins;
    // Without an html or body tag in any letter case the input is taken for a fragment.
    m_fragment = !html.contains(QLatin1String("<html"), Qt::CaseInsensitive)
        && !html.contains(QLatin1String("<body"), Qt::CaseInsensitive);
    // The added html and body count as flat elements, so the wrapper uses up none of the nesting
    // limit.
    m_workingHtml = m_fragment ? QStringLiteral("<html><body>") + kFragmentStart + html + kFragmentEnd
                                     + QStringLiteral("</body></html>")
                               : html;
    // Tidy walks the element tree recursively: a page nested deeper than
    // any real one would exhaust the stack, so it is refused before.
    if (nestingDepth(m_workingHtml, kMaxNestingDepth) > kMaxNestingDepth) {
        // Clears the results of an earlier call, so that they are not taken for those of the
        // refused page.
        m_tidiedHtml.clear();
        m_simplifiedHtml.clear();
        m_lastError = tr("The page nests its elements more than %1 deep.").arg(kMaxNestingDepth);
        m_errorCode = -1;
        return;
    }
    // Simplifying reads the tidied text, so it runs only after a tidy that succeeded.
    if (tidy() && m_doSimplify)
        simplify();
    if (m_fragment) {
        m_simplifiedHtml = refragment(m_simplifiedHtml);
        m_tidiedHtml = refragment(m_tidiedHtml);
    }
}

bool WHtmlTidier::tidy()
{
    return runTidy(m_workingHtml, m_tidiedHtml, true);
}

bool WHtmlTidier::tidySimple()
{
    // Input and output are the same string. That works because runTidy() assigns the output only
    // after Tidy has read the input.
    return runTidy(m_simplifiedHtml, m_simplifiedHtml, false);
}

// Returns true when Tidy produced output, even with warnings or errors in the page. m_errorCode
// then holds Tidy's status: 0 for none, 1 for warnings, 2 for errors; a negative one means failure
// and an empty output.
bool WHtmlTidier::runTidy(const QString& input, QString& output, bool full)
{
    TidyDoc doc = tidyCreate();
    int status = -1;
    // Options go by name, so that Tidy checks each value against the
    // option's own type. Tidy 5 calls hide-endtags omit-optional-tags.
    QList<QPair<const char*, const char*>> options;
    if (full) {
        options = {{"output-xhtml", "yes"}, {"bare", "yes"}};
        // Wraps loose text in paragraphs, so that the simplifying pass meets it inside a p and not
        // directly in the body. Plain tidying leaves it unwrapped.
        if (m_doSimplify)
            options += {{"enclose-text", "yes"}, {"enclose-block-text", "yes"}};
        options += {{"clean", "no"},          {"omit-optional-tags", "no"},
                    {"drop-empty-paras", "yes"}, {"fix-bad-comments", "yes"},
                    {"hide-comments", "yes"},   {"tidy-mark", "no"}};
    } else {
        options = {{"output-xhtml", "yes"}, {"bare", "yes"},   {"omit-optional-tags", "no"},
                   {"clean", "no"},         {"fix-bad-comments", "yes"}, {"tidy-mark", "no"},
                   {"drop-empty-paras", "yes"}};
    }
    options += {{"char-encoding", "utf8"}, {"input-encoding", "utf8"}, {"output-encoding", "utf8"},
                // Entities as numbers, so that an XML reader without the
                // XHTML DTD reads every character; no line wrapping.
                {"numeric-entities", "yes"}, {"wrap", "0"}, {"quiet", "yes"}};
    // One refused option cancels the whole run: status keeps its initial -1, and neither parsing
    // nor saving takes place.
    bool accepted = true;
    for (const auto& option : std::as_const(options)) {
        if (!tidyOptParseValue(doc, option.first, option.second)) {
            accepted = false;
            break;
        }
    }

    TidyBuffer out;
    TidyBuffer errors;
    tidyBufInit(&out);
    tidyBufInit(&errors);
    if (accepted) {
        // Each step runs only if the one before did not fail. Warnings and errors are positive
        // values and let the chain continue.
        status = tidySetErrorBuffer(doc, &errors);
        if (status >= 0)
            status = tidyParseString(doc, input.toUtf8().constData());
        if (status >= 0)
            status = tidyCleanAndRepair(doc);
        if (status >= 0)
            status = tidyRunDiagnostics(doc);
        // For a page with errors Tidy would otherwise write nothing. The option can be set only
        // now, after the diagnostics have shown whether it is needed, and must be set before
        // saving.
        if (status > 1 && !tidyOptParseValue(doc, "force-output", "yes"))
            status = -1;
        if (status >= 0)
            status = tidySaveBuffer(doc, &out);
    }
    // Both texts are copied into strings before the buffers are freed.
    output = status >= 0 ? tidyBufferText(out) : QString();
    m_lastError = tidyBufferText(errors);
    tidyBufFree(&out);
    tidyBufFree(&errors);
    tidyRelease(doc);
    m_errorCode = status;
    return status >= 0;
}

bool WHtmlTidier::simplify()
{
    QtLibxmlReader reader;
    reader.setFeature(QtLibxmlReader::recoverFeature(), true);
    QXmlInputSource source;
    source.setData(m_tidiedHtml);
    WHtmlSimplifyContentHandler handler(m_allowForms, m_allowPlugins);
    // Has to be set before parsing, as the handler resolves each address when it meets the
    // element.
    handler.setBaseUrl(m_baseUrl);
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    bool result = true;
    if (!reader.parse(&source)) {
        m_lastError = handler.errorString();
        m_errorCode = -1;
        result = false;
    }
    // Taken even when the reader failed, so that the part of the page built before the failure is
    // kept. tidySimple() then replaces this text with its tidied form.
    m_simplifiedHtml = handler.document().toString(1);
    tidySimple();
    return result;
}

QString WHtmlTidier::refragment(const QString& text) const
{
    QString result = text;
    const int start = int(result.indexOf(kFragmentStart));
    if (start >= 0)
        result.remove(0, start + kFragmentStart.size());
    // Searched in the text that is left after the front was cut, so the position is right for
    // truncate(). From "x START abc END y" first " abc END y" remains, then " abc ".
    const int end = int(result.indexOf(kFragmentEnd));
    if (end >= 0)
        result.truncate(end);
    return result;
}

// The meta-object code of this class, compiled with it.
#include "moc_WHtmlTidier.cpp"
