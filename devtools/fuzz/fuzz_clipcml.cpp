// Fuzzes "text/x-cml" on the clipboard, as another program puts it there:
// any bytes pasted into a text region must go in as CML, fall back to the
// plain text beside them, or leave the region as it was, without crashing;
// a paste that went in is undone back to the region as it was.
#include "WFuzzDriver.h"
#include "WCmlTestFixture.h"
#include "WEditorFixture.h"

#include "WCmdPaste.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentRange.h"
#include "WSubdocument.h"

#include <QApplication>
#include <QMimeData>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<WSubdocument> region(const QString& text)
{
    auto doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
    doc->setGeometry(0, 0, 20000, 4000);
    doc->placeCursor(0, 0);
    doc->processStringInput(text);
    return doc;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WEditorServices services;
    std::unique_ptr<WSubdocument> target = region(QStringLiteral("a b"));
    const QString before = documentXml(*target);
    QMimeData clip;
    clip.setData(WSubdocument::CML_MIME_TYPE, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Half the inputs come with plain text beside them, as programs offer.
    if (size % 2)
        clip.setText(QStringLiteral("x y"));
    services.stack.push(new nsCmdSubdocument::WCmdPaste(WCursorPosition(target.get(), 0, 2), &clip, true));
    if (documentXml(*target) != before) {
        WFuzzDriver::markAccepted();
        documentWords(*target);
        services.stack.undo();
        if (documentXml(*target) != before) {
            std::fprintf(stderr, "undoing a paste of CML does not give the text back:\n%s\n--\n%s\n",
                         qPrintable(before), qPrintable(documentXml(*target)));
            std::abort();
        }
    }
    WCursorKeeper::current()->clearCursor();
    services.stack.clear();
    return 0;
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // What the word processor copies, and the CML documents of the tests.
    QList<QByteArray> seeds;
    {
        WEditorServices services;
        std::unique_ptr<WSubdocument> source = region(QStringLiteral("the cats sat\non mats"));
        QMimeData copied;
        source->copyRange(WDocumentRange(WCursorPosition(source.get(), 0, 0), WCursorPosition(source.get(), 1, 4)),
                          copied);
        seeds << copied.data(WSubdocument::CML_MIME_TYPE);
        WCursorKeeper::current()->clearCursor();
    }
    seeds << WCmlTestFixture::toXmlText(WCmlTestFixture::richDocument()).toUtf8()
          << WCmlTestFixture::toXmlText(WCmlTestFixture::document({QStringLiteral("one two"), QStringLiteral("three")}))
                 .toUtf8()
          << QByteArray("<cml><body><p>");
    const QList<QByteArray> dictionary = {"<cml>", "</cml>", "<body>", "<head>", "<cp>", "</cp>", "<cs>", "</cs>",
                                          "<cmap>", "</cmap>", "<cc ", "<altlist>", "<calt>", "<img ", "<br/>",
                                          "<symbol ", " language=\"", "&amp;", "/>", "\"", "="};
    return WFuzzDriver("clipcml", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
