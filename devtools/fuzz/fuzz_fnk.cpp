// Fuzzes the page-layout program's .fnk reader: any bytes must read into a
// document or be refused with a reason; a document that reads must write,
// and what it writes must read again and write the same bytes.
#include "WFuzzDriver.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CGuide.h"
#include "CInstructions.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CWordlist.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// Each accepted input goes through a chain of read, write, read and write, and the two written
// forms are compared byte for byte. Refused input ends the call with 0, while a broken rule aborts
// the process, which is how a finding shows. main prepares the Qt application and the temporary
// folder first, then has seedDocument build documents by hand and serialise them with the same
// ToBytes that the chain exercises. The seeds and the dictionary go to WFuzzDriver together with
// the entry point.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fromRawData does not copy, so bytes is valid only while the caller's buffer is, which covers
    // this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    CSymCoreDoc doc;
    QString error;
    if (!doc.ReadFromBytes(bytes, &error)) {
        if (error.isEmpty())
            std::abort(); // a refusal must say why
        return 0;
    }
    WFuzzDriver::markAccepted();
    const QByteArray written = doc.ToBytes();
    CSymCoreDoc again;
    if (!again.ReadFromBytes(written, &error)) {
        std::fprintf(stderr, "a document written from an accepted one does not read: %s\n", qPrintable(error));
        std::abort();
    }
    // The comparison is with the first written form and not with the input, so an accepted input
    // may differ from what ToBytes makes of it.
    const QByteArray second = again.ToBytes();
    if (second != written) {
        // at stops at the first differing byte, or at the shorter length when one form is a prefix
        // of the other: "abc" against "abcd" gives 3.
        qsizetype at = 0;
        while (at < second.size() && at < written.size() && second.at(at) == written.at(at))
            ++at;
        // The variable's value is a path prefix: out/x gives out/x.first and out/x.second, ready
        // for a binary diff.
        if (qEnvironmentVariableIsSet("FUZZ_FNK_DUMP")) {
            QFile a(qEnvironmentVariable("FUZZ_FNK_DUMP") + QStringLiteral(".first"));
            QFile b(qEnvironmentVariable("FUZZ_FNK_DUMP") + QStringLiteral(".second"));
            if (a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly)) {
                a.write(written);
                b.write(second);
            }
        }
        std::fprintf(stderr, "a document written again differs from byte %lld of %lld\n", qlonglong(at), qlonglong(written.size()));
        std::abort();
    }
    return 0;
}

namespace {

// Builds a document with the given number of frames and returns its bytes. With carried set, a
// rotated image and a placed picture also exist on disk before ToBytes runs, so that seed has real
// files behind its references.
QByteArray seedDocument(const QString& folder, int frames, bool carried)
{
    CSymCoreDoc doc;
    doc.m_strRotatedFolder = folder + QStringLiteral("/rotated");
    QDir().mkpath(doc.m_strRotatedFolder);
    if (carried) {
        QImage image(3, 3, QImage::Format_RGB32);
        image.fill(0x123456);
        image.save(doc.m_strRotatedFolder + QStringLiteral("/0rotated.png"));
    }
    doc.m_pMainSubDoc = new CSubDocument;
    doc.m_pMainSubDoc->SetDocument(&doc);
    const QString picture = folder + QStringLiteral("/dog.png");
    QImage dog(2, 2, QImage::Format_RGB32);
    dog.fill(0x00FF00);
    dog.save(picture);
    for (int i = 0; i < frames; ++i) {
        auto* frame = new CFrame;
        // Values follow i so that frames differ: the third frame (i = 2) gets page 3, rotation 3.0
        // and font height 242.
        frame->SetPage(i + 1);
        frame->SetRotation(i * 1.5);
        frame->SetParent(doc.m_pMainSubDoc);
        auto* point = new CInstructions(7);
        point->m_nValues[0] = i;
        frame->AppendPoint(point);
        frame->SetContent(new CSubDocument);
        frame->Content()->SetOwnerFrame(frame);
        auto* para = new CParagraph;
        para->SetOwner(frame->Content());
        auto* word = new CPicsWord;
        word->SetParagraph(para);
        word->SetPictureChoices({CWordText(QStringLiteral("2\\a.wmf")), CWordText(QString())});
        CLogFont font;
        font.lfHeight = 240 + i;
        font.lfFaceName = QStringLiteral("Arial");
        CText* run = word->AddTextRun(font, i, 0);
        run->m_strText = QStringLiteral("palabra ");
        word->AppendRun(run);
        auto* g = new CGraphic;
        g->m_pWord = word;
        // Only the first frame of a carried document points at the image saved above; the others
        // use a relative path with backslashes, for which nothing is created here.
        g->m_strPath = carried && i == 0 ? picture : QStringLiteral("2\\graphics\\a\\b.wmf");
        g->m_colourMap.append({1, 2});
        word->AppendGraphic(g);
        para->AppendWord(word);
        frame->Content()->AppendParagraph(para);
        doc.m_pMainSubDoc->AppendFrame(frame);
    }
    if (carried)
        doc.RegisterPlacedPicture(picture);
    auto* guide = new CGuide;
    doc.m_guides.append(guide);
    CWordlistEntry e;
    e.m_strWord = QStringLiteral("gato");
    e.m_strPicture = QStringLiteral("2\\cat.wmf");
    doc.m_pDocWordlist->Add(e);
    doc.m_settings.append(new CInstructions(2));
    return doc.ToBytes();
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plug-in when the application object is constructed, so the default
    // must be set before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Every file the reader makes goes below a folder of this run.
    QTemporaryDir sandbox;
    // This comes before the seeds because building them already creates documents. The folder is
    // removed when sandbox goes out of scope at the end of main.
    CAppEnvironment::SetTempFolder(sandbox.path() + QStringLiteral("/temp/"));
    QList<QByteArray> seeds;
    // The seeds cover a document without frames, one frame with picture files on disk, and three
    // frames without them.
    seeds << seedDocument(sandbox.path(), 0, false) << seedDocument(sandbox.path(), 1, true)
          << seedDocument(sandbox.path(), 3, false);
    const QList<QByteArray> dictionary{QByteArray::fromHex("fffeff"), QByteArray::fromHex("ffff0100"),
                                       QByteArray("CFrame"), QByteArray("CPicsWord"), QByteArray("CText"),
                                       QByteArray::fromHex("0180"), QByteArray::fromHex("ff7f")};
    return WFuzzDriver("fnk", LLVMFuzzerTestOneInput, seeds, dictionary).run(argc, argv);
}
