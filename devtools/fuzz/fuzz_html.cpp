// Fuzzes the HTML pipeline short of symbolisation: any text must be tidied,
// simplified and read for symbolisation without crashing or hanging, the
// simplified form must be XML with nothing that runs code, and the reader
// must take the tidied page.
#include "WFuzzDriver.h"

#include "QtLibxmlReader.h"
#include "WHtmlParseContentHandler.h"
#include "WHtmlTidier.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QXmlInputSource>

#include <cstdio>
#include <cstdlib>

// One WHtmlTidier takes the input and yields two results that are checked in different ways. The
// simplified form is tested here for well-formedness and forbidden markup, and a violation aborts.
// The tidied form is then parsed by QtLibxmlReader into a WHtmlParseContentHandler, where a crash
// or a hang is the failure looked for. main supplies small pages as seeds and tag fragments as the
// dictionary.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fromUtf8 replaces invalid sequences with the replacement character, so arbitrary bytes still
    // give a usable string.
    const QString html =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    WHtmlTidier tidier;
    tidier.setHtml(html, QUrl(QStringLiteral("http://base.test/dir/")), true, true, true);
    const QString simple = tidier.simplifiedHtml();
    if (simple.isEmpty())
        return 0;
    WFuzzDriver::markAccepted();
    // A fragment may be bare text or several top-level nodes, which cannot parse as a document
    // with a single root, so only whole pages are held to this.
    if (!tidier.isFragment()) {
        QDomDocument document;
        if (!document.setContent(simple)) {
            std::fprintf(stderr, "the simplified page is not XML\n");
            std::abort();
        }
    }
    // This is a plain search of the text. Escaped markup such as &lt;script does not match, since
    // its angle bracket is no longer literal.
    if (simple.contains(QLatin1String("<script"), Qt::CaseInsensitive)
        || simple.contains(QLatin1String("href=\"javascript"), Qt::CaseInsensitive)
        || simple.contains(QLatin1String("<embed"), Qt::CaseInsensitive)
        || simple.contains(QLatin1String("<object"), Qt::CaseInsensitive)) {
        std::fprintf(stderr, "the simplified page holds code or a plug-in\n");
        std::abort();
    }
    QtLibxmlReader reader;
    reader.setFeature(QtLibxmlReader::recoverFeature(), true);
    WHtmlParseContentHandler handler(false);
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    QXmlInputSource source;
    // The reader gets the tidied page, not the simplified one tested above. The result of parse is
    // not looked at, so a page the reader gives up on is no failure.
    source.setData(tidier.tidiedHtml());
    reader.parse(&source);
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<QByteArray> seeds;
    // The markup is broken on purpose: unclosed cells, a less-than sign inside a script, b and i
    // closed in the wrong order.
    seeds << QByteArray("<html><head><title>t</title><script>var a=1<2;</script></head><body>"
                        "<h1>Head</h1><p>one <b>two</b> <a href='x.html'>three</a></p><hr>"
                        "<form action='/f'><input name=q><textarea>t</textarea></form>"
                        "<table><tr><td>c<td>d</table></body></html>")
          << QByteArray("just a fragment <b>bold <i>both</b> end")
          << QByteArray("<div><div><div><p>deep</div></div></div><img src=a.png width=1>");
    const QList<QByteArray> dictionary = {
        "<html>", "</html>", "<body>", "</body>", "<head>", "<title>", "<p>", "</p>", "<div>",
        "</div>", "<b>", "</b>", "<i>", "<a href=\"", "javascript:", "data:", "file:", "</a>",
        "<script>", "</script>", "<style>", "<hr>", "<br>", "<img src=", " width=", "<form ",
        "<input ", "<textarea>", "<table>", "<td>", "<object>", "<embed ", "<!--", "-->",
        "&nbsp;", "&#", "<![CDATA[", "]]>", "<!DOCTYPE html>", "\"", "'", "="};
    return WFuzzDriver("html", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
