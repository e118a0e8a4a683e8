// Benchmark of the page-layout program's page view:
//   pagebench [--pictures FOLDER] [--runs N]
// 1. key to repainted frame: a 20-page document with a frame of symbolised
//    words on every page; on the last page a letter is typed into the frame
//    and the frame's area repainted, N times (goal: median at most 8 ms);
// 2. a full page of 300 symbol metafiles repainted: the first paint (every
//    picture drawn from its file) and the repaints after it (pictures kept
//    at their screen size; goal: at most 16 ms).
// Painting is single-threaded: the figures are those of one core. Each is
// given twice: as time passed, and as the processor time of the painting
// thread, which a busy machine does not lengthen by making it wait.
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "../common/CBenchMetafiles.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSpeller.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

using nsBench::makeMetafiles;
using nsBench::median;

namespace {

// A frame on a page holding words, every one with its picture.
CFrame* pageFrame(CSymCoreDoc& doc, int page, const QStringList& pictures, int words, int pictureSize)
{
    CFrame* frame = doc.m_pMainSubDoc->AddFrame(0, 10000, 14000, 1, 200, 200 + doc.m_pageTops.value(page - 1));
    frame->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 0);
    frame->SetPage(page);
    doc.m_pMainSubDoc->AppendFrame(frame);
    CSubDocument* text = frame->Content();
    CParagraph* para = text->NewParagraph(text->Width());
    text->AppendParagraph(para);
    para->SetPictureMode(1);
    for (int w = 0; w < words; ++w) {
        CPicsWord* word = para->NewWord(true, text->CurrentFont());
        word->Runs().first()->m_strText = QStringLiteral("palabra ");
        word->SetGraphicSizeValue(pictureSize);
        word->SetPageIndex(page);
        word->AppendGraphic(word->AddGraphic(pictureSize, 0, pictures.at(w % pictures.size()), false, 0));
        para->AppendWord(word);
    }
    CPicsWord* last = para->NewWord(true, text->CurrentFont());
    last->SetPageIndex(page);
    para->AppendWord(last);
    text->FormatWords(text->Width());
    return frame;
}

// Processor time of the calling thread, in milliseconds.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString svgFolder = QStringLiteral(PARLANCE_BINARY_DIR "/bin/pictures/mulberry");
    int runs = 30;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--pictures"))
            svgFolder = args.at(++i);
        else if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(3, args.at(++i).toInt());
    }
    QTemporaryDir work;
    CAppEnvironment::SetTempFolder(work.path() + QStringLiteral("/temp/"));
    CAppContext::app().pageLayout = 2;
    CAppContext::app().editMode = 1;
    // Spelling is on as in the program: every finished word is checked.
    QDir().mkpath(work.path() + QStringLiteral("/shared/Archivos de herramientas"));
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"),
                                        work.path() + QStringLiteral("/shared"));
    std::printf("spelling %s\n", CSpeller::Current()->IsOpen() ? "on (Hunspell es_ES)" : "off (no Spanish dictionary)");
    const QStringList metafiles = makeMetafiles(svgFolder, work.path(), 300, QStringLiteral("pagebench"));

    QImage window(1000, 800, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&](CSymCoreView& view, const QRect& clip) {
        QPainter painter(&window);
        view.OnDraw(painter, clip);
    };

    {
        // 1. Key to repainted frame, 20 pages.
        CSymCoreDoc doc;
        doc.OnNewDocument();
        doc.m_nPageCount = 20;
        doc.ComputePageBreaks();
        CWordlistEntry e;
        e.m_strWord = QStringLiteral("palabra");
        e.m_strPicture = metafiles.first();
        doc.m_pWordlist->Add(e);
        CFrame* frame = nullptr;
        for (int page = 1; page <= 20; ++page)
            frame = pageFrame(doc, page, metafiles, 60, 1134);
        CSymCoreView view;
        view.resize(window.size());
        view.SetDocument(&doc);
        view.SetCurrentPage(20);
        paint(view, window.rect());
        view.SelectFrame(frame);
        frame->SetSelectionState(1);
        view.SetCurrentText(frame->Content());
        frame->Content()->GetEndPos(frame->Content()->Cursor());
        view.ResetSelectionToCaret();
        QElapsedTimer timer;
        QList<double> times, cpu;
        const QString letters = QStringLiteral("palabra ");
        for (int r = 0; r < runs; ++r) {
            timer.start();
            const double c0 = threadMs();
            view.ProcessChar(letters.at(r % letters.size()));
            paint(view, view.FrameDeviceRect(frame).adjusted(-10, -10, 10, 10));
            cpu << threadMs() - c0;
            times << timer.nsecsElapsed() / 1e6;
        }
        std::printf("key to repainted frame, 20 pages of 60 symbolised words: median %.2f ms, best %.2f ms; "
                    "processor time median %.2f ms (goal 8 ms)\n",
                    median(times), *std::min_element(times.begin(), times.end()), median(cpu));
    }
    {
        // 2. A full page of 300 symbols.
        CSymCoreDoc doc;
        doc.OnNewDocument();
        pageFrame(doc, 1, metafiles, 300, 600);
        CSymCoreView view;
        view.resize(window.size());
        view.SetDocument(&doc);
        QElapsedTimer timer;
        timer.start();
        paint(view, window.rect());
        const double first = timer.nsecsElapsed() / 1e6;
        QList<double> times, cpu;
        for (int r = 0; r < runs; ++r) {
            timer.restart();
            const double c0 = threadMs();
            paint(view, window.rect());
            cpu << threadMs() - c0;
            times << timer.nsecsElapsed() / 1e6;
        }
        std::printf("page of 300 symbols: first paint %.1f ms; repaint median %.2f ms, best %.2f ms; "
                    "processor time median %.2f ms (goal 16 ms)\n",
                    first, median(times), *std::min_element(times.begin(), times.end()), median(cpu));
    }
    return 0;
}
