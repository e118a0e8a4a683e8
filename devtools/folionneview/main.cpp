// A test window hosting the page-layout program's page view, until the
// program has its own window:
//   folionneview [--layout 1|2|3] [--zoom Z] [--page P] [--pictures FOLDER] [--shot FILE]
//                [DOCUMENT.fnk]
// opens the document, or makes a sample page (a text frame of Spanish
// words with their pictures, a picture frame and a line); with --shot it
// writes what the view shows to FILE and quits.
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

QString g_pictures;

QString pictureFolder()
{
    if (!g_pictures.isEmpty())
        return g_pictures;
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures/mulberry");
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(PARLANCE_BINARY_DIR "/bin/pictures/mulberry");
}

CFrame* addTextFrame(CSymCoreDoc& doc, int page, int x, int y, int w, int h)
{
    CSubDocument* main = doc.m_pMainSubDoc;
    CFrame* f = main->AddFrame(0, w, h, 1, x, y + doc.m_pageTops.value(page - 1));
    f->CreateContent(0x00C8FF, 0xFFFFFF, 0, 100, 1, 200);
    f->m_nPage = page;
    main->m_frames.append(f);
    return f;
}

void sampleDocument(CSymCoreDoc& doc)
{
    doc.m_nPageCount = 2;
    doc.ComputePageBreaks();
    const QString pictures = pictureFolder();
    const QList<QPair<QString, QString>> words = {{QStringLiteral("El "), QString()},
                                                  {QStringLiteral("perro "), QStringLiteral("dog.svg")},
                                                  {QStringLiteral("come "), QStringLiteral("eat_,_to.svg")},
                                                  {QStringLiteral("una "), QString()},
                                                  {QStringLiteral("manzana."), QStringLiteral("apple.svg")}};
    CFrame* frame = addTextFrame(doc, 1, 600, 600, 9000, 3600);
    CSubDocument* text = frame->m_pSubDoc;
    qDeleteAll(text->m_paragraphs);
    text->m_paragraphs.clear();
    CParagraph* p = text->NewParagraph(text->m_nWidth);
    p->m_nPictureMode = 1;
    for (const auto& [word, picture] : words) {
        CPicsWord* w = p->NewWord(true, text->m_currentFont);
        w->m_runs.first()->m_strText = word;
        w->m_nGraphicSize = 1134;
        w->m_nPageIndex = 1;
        if (!picture.isEmpty())
            w->m_graphics.append(w->AddGraphic(1134, 0, pictures + QLatin1Char('/') + picture, false, 0));
        p->m_words.append(w);
    }
    text->m_paragraphs.append(p);
    text->FormatWords(text->m_nWidth);

    CFrame* line = doc.m_pMainSubDoc->AddFrame(0, 6000, 1500, 1, 1500, 5000);
    line->CreateContent(-1, -1, -1, 0, 0, 0);
    line->m_bLine = 1;
    line->m_nLineWeight = 30;
    line->m_nArrowFlags = 1;
    line->m_crLineColour = 0x0000C0;
    line->m_nPage = 1;
    doc.m_pMainSubDoc->m_frames.append(line);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString shot, file;
    int layout = 2, page = 1;
    double zoom = 100.0;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--shot") && i + 1 < args.size())
            shot = args.at(++i);
        else if (a == QLatin1String("--layout") && i + 1 < args.size())
            layout = args.at(++i).toInt();
        else if (a == QLatin1String("--zoom") && i + 1 < args.size())
            zoom = args.at(++i).toDouble();
        else if (a == QLatin1String("--pictures") && i + 1 < args.size())
            g_pictures = args.at(++i);
        else if (a == QLatin1String("--page") && i + 1 < args.size())
            page = args.at(++i).toInt();
        else
            file = a;
    }
    QTemporaryDir work;
    CAppEnvironment::SetTempFolder(work.path() + QStringLiteral("/temp/"));
    CAppContext::app().pageLayout = qBound(1, layout, 3);

    auto doc = std::make_unique<CSymCoreDoc>();
    if (!file.isEmpty()) {
        QString error;
        if (!doc->ReadFromFile(file, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error));
            return 1;
        }
    } else {
        doc->OnNewDocument();
        sampleDocument(*doc);
    }
    CSymCoreView view;
    view.setWindowTitle(QStringLiteral("Folionne - %1").arg(file.isEmpty() ? QStringLiteral("muestra") : file));
    view.resize(900, 700);
    view.SetDocument(doc.get());
    view.SetCurrentPage(page);
    if (zoom != 100.0)
        view.SetZoom(zoom);
    view.show();
    if (!shot.isEmpty()) {
        QTimer::singleShot(0, &view, [&] {
            QImage image(view.viewport()->size(), QImage::Format_RGB32);
            QPainter painter(&image);
            view.OnDraw(painter, image.rect());
            painter.end();
            app.exit(image.save(shot) ? 0 : 1);
        });
    }
    return app.exec();
}
