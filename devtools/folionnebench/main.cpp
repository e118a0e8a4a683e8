// Benchmark of the page-layout program's document and picture drawing:
//   folionnebench [--pictures FOLDER] [--runs N]
// builds a 50-page document with 2,000 words and 200 pictures (a tenth of
// them carried inside the document), saves and opens it N times and prints
// the best and median times (goal: each under 0.3 s); then makes 300 symbol
// metafiles from the shipped SVG pictures and draws them as one page, cold
// (files read and played for the first time) and warm (kept bytes); last,
// in the page view, it deletes a selection of 500 words of a 600-word
// frame N times (the whole stretch in one edit, laid out once) and prints
// the best and median times. --only-delete runs that last part alone.
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "../common/CBenchMetafiles.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CMetaDataList.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using nsBench::makeMetafiles;
using nsBench::median;

namespace {

CSymCoreDoc* buildDocument(const QStringList& pictures, const QStringList& carried)
{
    auto* doc = new CSymCoreDoc;
    doc->OnNewDocument();
    doc->m_nPageCount = 50;
    doc->ComputePageBreaks();
    for (const QString& c : carried)
        doc->RegisterPlacedPicture(c);
    int picture = 0;
    for (int page = 0; page < 50; ++page) {
        auto* frame = new CFrame;
        frame->SetPage(page + 1);
        frame->SetTop(doc->m_pageTops.at(page) + 500);
        frame->SetLeft(500);
        frame->SetWidth(9000);
        frame->SetHeight(12000);
        frame->SetParent(doc->m_pMainSubDoc);
        frame->CreateContent(0x00C8FF, 0xFFFFFF, 0, 200, 1, 0);
        for (int p = 0; p < 4; ++p) {
            CParagraph* para = frame->Content()->NewParagraph(frame->Content()->Width());
            para->SetPictureMode(1);
            for (int w = 0; w < 10; ++w) {
                CPicsWord* word = para->NewWord(true, frame->Content()->CurrentFont());
                word->Runs().first()->m_strText = QStringLiteral("palabra%1 ").arg(w);
                word->SetGraphicSizeValue(907);
                if (w == 0) {
                    const QString path = picture % 10 == 0 ? carried.at((picture / 10) % carried.size())
                                                           : pictures.at(picture % pictures.size());
                    CGraphic* g = word->AddGraphic(907, 0, path, false, 0);
                    word->AppendGraphic(g);
                    word->SetPictureChoices({CWordText(path)});
                    ++picture;
                }
                para->AppendWord(word);
            }
            frame->Content()->AppendParagraph(para);
        }
        doc->m_pMainSubDoc->AppendFrame(frame);
    }
    return doc;
}

// Deletes words 50 to 549 of a frame of 600 words through the page view, as
// a person deletes a selection; the time of that edit in milliseconds, or
// -1 when the text left is not the one expected.
double deleteSelectionMs()
{
    CSymCoreDoc doc;
    doc.OnNewDocument();
    CSubDocument* main = doc.m_pMainSubDoc;
    CFrame* frame = main->AddFrame(0, 9000, 3000, 1, 500, 500);
    frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
    frame->SetPage(1);
    frame->SetFixedSize(0);
    main->AppendFrame(frame);
    CSubDocument* text = frame->Content();
    CParagraph* para = text->NewParagraph(text->Width());
    para->SetPictureMode(1);
    for (int w = 0; w <= 600; ++w) {
        CPicsWord* word = para->NewWord(true, text->CurrentFont());
        word->Runs().first()->m_strText = w < 600 ? QStringLiteral("palabra%1 ").arg(w) : QString();
        para->AppendWord(word);
    }
    text->AppendParagraph(para);
    text->FormatWords(text->Width());
    CSymCoreView view;
    view.resize(800, 600);
    view.SetDocument(&doc);
    view.SelectFrame(frame);
    frame->SetSelectionState(1);
    view.SetCurrentText(text);
    text->SelectionStart().m_nWord = 50;
    text->SelectionEnd().m_nWord = 550;
    text->SetCursor(text->SelectionEnd());
    QElapsedTimer timer;
    timer.start();
    view.DeleteSelectedText();
    const double ms = timer.nsecsElapsed() / 1e6;
    const CParagraph* left = text->GetParagraph(0);
    if (!left || left->Words().size() != 101 || left->GetWord(49)->GetText() != QLatin1String("palabra49 ")
        || left->GetWord(50)->GetText() != QLatin1String("palabra550 "))
        return -1;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString svgFolder = QStringLiteral(PARLANCE_BINARY_DIR "/bin/pictures/mulberry");
    int runs = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--pictures"))
            svgFolder = args.at(++i);
        else if (args.at(i) == QLatin1String("--runs"))
            runs = qMax(1, args.at(++i).toInt());
    }
    QTemporaryDir work;
    CAppEnvironment::SetTempFolder(work.path() + QStringLiteral("/temp/"));
    const auto deletion = [runs]() {
        QList<double> times;
        for (int r = 0; r < runs; ++r) {
            const double ms = deleteSelectionMs();
            if (ms < 0) {
                std::printf("deleting a selection left the wrong words\n");
                return false;
            }
            times << ms;
        }
        std::printf("deleting 500 selected words of 600: best %.1f ms, median %.1f ms\n",
                    *std::min_element(times.begin(), times.end()), median(times));
        return true;
    };
    if (args.contains(QStringLiteral("--only-delete")))
        return deletion() ? 0 : 1;
    const QString res2 = work.path() + QStringLiteral("/Res2");
    QDir().mkpath(res2);
    CAppEnvironment::SetKnownFolder(QStringLiteral("PelResources"), res2);

    QElapsedTimer timer;
    timer.start();
    const QStringList metafiles = makeMetafiles(svgFolder, res2, 300, QStringLiteral("folionnebench"));
    std::printf("made %lld symbol metafiles in %.2f s\n", qlonglong(metafiles.size()), timer.elapsed() / 1000.0);
    QStringList carried;
    for (int i = 0; i < 20; ++i) {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 17, 200, 220));
        const QString path = work.path() + QStringLiteral("/photo%1.png").arg(i);
        image.save(path);
        carried << path;
    }

    std::unique_ptr<CSymCoreDoc> doc(buildDocument(metafiles, carried));
    const QString file = work.path() + QStringLiteral("/bench.fnk");
    QList<double> saves, opens;
    qint64 size = 0;
    for (int r = 0; r < runs; ++r) {
        timer.restart();
        doc->OnSaveDocument(file);
        saves << timer.nsecsElapsed() / 1e9;
        size = QFileInfo(file).size();
        timer.restart();
        CSymCoreDoc opened;
        QString error;
        if (!opened.ReadFromFile(file, &error)) {
            std::printf("open failed: %s\n", qPrintable(error));
            return 1;
        }
        opens << timer.nsecsElapsed() / 1e9;
    }
    std::printf("document: 50 pages, 2000 words, 200 pictures (20 carried), %lld bytes\n", size);
    std::printf("save: best %.3f s, median %.3f s (goal 0.3 s)\n", *std::min_element(saves.begin(), saves.end()),
                median(saves));
    std::printf("open: best %.3f s, median %.3f s (goal 0.3 s)\n", *std::min_element(opens.begin(), opens.end()),
                median(opens));

    // One A4 page at 150 pixels per inch, 15 x 20 symbols.
    QImage page(1240, 1754, QImage::Format_ARGB32_Premultiplied);
    const auto drawPage = [&]() {
        page.fill(Qt::white);
        QPainter painter(&page);
        for (int i = 0; i < 300; ++i) {
            const QRectF target(20 + (i % 15) * 80, 20 + (i / 15) * 85, 70, 70);
            CMetaDataList::DrawPictureFile(metafiles.at(i % metafiles.size()), painter, target, 1, 0xFFFFFF, 0,
                                           nullptr, false, 3);
        }
    };
    CMetaDataList::ClearCache();
    timer.restart();
    drawPage();
    const double cold = timer.nsecsElapsed() / 1e6;
    QList<double> warm;
    for (int r = 0; r < qMax(3, runs); ++r) {
        timer.restart();
        drawPage();
        warm << timer.nsecsElapsed() / 1e6;
    }
    std::printf("page of 300 symbols: cold %.1f ms, warm best %.1f ms, median %.1f ms\n", cold,
                *std::min_element(warm.begin(), warm.end()), median(warm));
    if (args.contains(QStringLiteral("--screenshot")))
        page.save(args.at(args.indexOf(QStringLiteral("--screenshot")) + 1));
    return deletion() ? 0 : 1;
}
