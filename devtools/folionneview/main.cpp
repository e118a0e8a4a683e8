// A test window hosting the page-layout program's page view, until the
// program has its own window:
//   folionneview [--layout 1|2|3] [--zoom Z] [--page P] [--pictures FOLDER] [--shot FILE]
//                [--scrolling] [DOCUMENT.fnk]
// opens the document, or makes a sample of two pages (a text frame of
// Spanish words with their pictures, an empty text frame and a line; a
// frame of text on the second page; with --scrolling, below it a frame
// with a scroll bar of its own, its text longer than it, the last line
// "gat" out of sight); with --shot
// it writes what the view shows to FILE and quits. A few Spanish words
// have pictures, so that typed words are shown with them. Ctrl+1 edits
// text, Ctrl+2 frames; the status bar tells the mode and the page. The
// view's own keys work: Ctrl+P prints, Ctrl+X/C/V cut, copy and paste,
// Ctrl+Alt+C copies the selected frame as a picture.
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

#include "CWordlist.h"
#include "CWordlistEntry.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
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
    f->SetPage(page);
    main->AppendFrame(f);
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
    CSubDocument* text = frame->Content();
    text->DeleteParagraphs();
    CParagraph* p = text->NewParagraph(text->Width());
    p->SetPictureMode(1);
    for (const auto& [word, picture] : words) {
        CPicsWord* w = p->NewWord(true, text->CurrentFont());
        w->Runs().first()->m_strText = word;
        w->SetGraphicSizeValue(1134);
        w->SetPageIndex(1);
        if (!picture.isEmpty())
            w->AppendGraphic(w->AddGraphic(1134, 0, pictures + QLatin1Char('/') + picture, false, 0));
        p->AppendWord(w);
    }
    text->AppendParagraph(p);
    text->FormatWords(text->Width());

    // An empty frame to write in.
    CFrame* empty = addTextFrame(doc, 1, 600, 7000, 9000, 3000);
    empty->SetBorderColour(0x60C040);
    CSubDocument* blank = empty->Content();
    CParagraph* first = blank->NewParagraph(blank->Width());
    first->SetPictureMode(1);
    CPicsWord* start = first->NewWord(true, blank->CurrentFont());
    start->SetPageIndex(1);
    first->AppendWord(start);
    blank->AppendParagraph(first);
    blank->FormatWords(blank->Width());

    // The second page: a frame of plain text.
    CFrame* second = addTextFrame(doc, 2, 600, 600, 9000, 1500);
    CSubDocument* more = second->Content();
    more->DeleteParagraphs();
    CParagraph* line2 = more->NewParagraph(more->Width());
    line2->SetPictureMode(0);
    for (const char* word : {"Segunda ", "hoja"}) {
        CPicsWord* w = line2->NewWord(true, more->CurrentFont());
        w->Runs().first()->m_strText = QString::fromUtf8(word);
        w->SetPageIndex(2);
        line2->AppendWord(w);
    }
    more->AppendParagraph(line2);
    more->FormatWords(more->Width());

    CFrame* line = doc.m_pMainSubDoc->AddFrame(0, 6000, 1500, 1, 1500, 5000);
    line->CreateContent(-1, -1, -1, 0, 0, 0);
    line->SetLine(1);
    line->SetLineWeight(30);
    line->SetArrowheads(1);
    line->SetLineFrameColour(0x0000C0);
    line->SetPage(1);
    doc.m_pMainSubDoc->AppendFrame(line);
}

// A fixed frame, bordered in blue, that keeps its size and scrolls its
// text under its own bar: lines of plain words, then a last line of
// words shown with pictures holding "gat", which shows no picture until it
// is written out.
void addScrollingFrame(CSymCoreDoc& doc)
{
    CFrame* frame = addTextFrame(doc, 2, 600, 3000, 9000, 2600);
    frame->SetBorderColour(0xC06040);
    frame->SetScrollBar(1);
    CSubDocument* text = frame->Content();
    text->DeleteParagraphs();
    const QList<QStringList> lines = {
        {QStringLiteral("uno "), QStringLiteral("dos "), QStringLiteral("tres")},
        {QStringLiteral("cuatro "), QStringLiteral("cinco")},
        {QStringLiteral("seis "), QStringLiteral("siete")},
        {QStringLiteral("ocho "), QStringLiteral("nueve")},
        {QStringLiteral("diez "), QStringLiteral("once")},
        {QStringLiteral("doce "), QStringLiteral("trece")},
        {QStringLiteral("gat")}};
    for (int i = 0; i < lines.size(); ++i) {
        CParagraph* p = text->NewParagraph(text->Width());
        const bool last = i + 1 == lines.size();
        p->SetPictureMode(last ? 1 : 0);
        for (const QString& word : lines.at(i)) {
            CPicsWord* w = p->NewWord(true, text->CurrentFont());
            w->Runs().first()->m_strText = word;
            w->SetPageIndex(2);
            if (last)
                w->SetGraphicSizeValue(1134);
            p->AppendWord(w);
        }
        text->AppendParagraph(p);
    }
    text->FormatWords(text->Width());
    text->LayoutAndGrowFrame(0, 0);
}

// The words the sample wordlist gives pictures.
void sampleWordlist(CSymCoreDoc& doc)
{
    const QString pictures = pictureFolder();
    const QList<QPair<const char*, const char*>> words = {
        {"perro", "dog.svg"},  {"gato", "cat.svg"},      {"casa", "house.svg"},
        {"come", "eat_,_to.svg"}, {"bebe", "drink_,_to.svg"}, {"manzana", "apple.svg"},
        {"pelota", "ball.svg"}};
    for (const auto& [word, picture] : words) {
        CWordlistEntry e;
        e.m_strWord = QString::fromUtf8(word);
        e.m_strPicture = pictures + QLatin1Char('/') + QLatin1String(picture);
        doc.m_pWordlist->Add(e);
    }
    doc.m_pWordlist->Sort();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QString shot, file;
    int layout = 2, page = 1;
    bool scrolling = false;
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
        else if (a == QLatin1String("--scrolling"))
            scrolling = true;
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
        if (scrolling)
            addScrollingFrame(*doc);
    }
    sampleWordlist(*doc);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Folionne - %1").arg(file.isEmpty() ? QStringLiteral("muestra") : file));
    CSymCoreView view;
    window.setCentralWidget(&view);
    window.resize(900, 760);
    auto* status = new QLabel;
    window.statusBar()->addWidget(status);
    const auto showState = [&] {
        status->setText(QStringLiteral("%1 - página %2 de %3")
                            .arg(CAppContext::app().editMode == 2 ? QStringLiteral("Marcos") : QStringLiteral("Texto"))
                            .arg(view.CurrentPage())
                            .arg(doc->m_nPageCount));
    };
    QToolBar* bar = window.addToolBar(QStringLiteral("Modo"));
    QAction* textMode = bar->addAction(QStringLiteral("Texto"));
    textMode->setShortcut(QKeySequence(QStringLiteral("Ctrl+1")));
    QAction* frameMode = bar->addAction(QStringLiteral("Marcos"));
    frameMode->setShortcut(QKeySequence(QStringLiteral("Ctrl+2")));
    QObject::connect(textMode, &QAction::triggered, &view, [&] {
        // As the program's mode buttons do, a switch drops the frame
        // selection.
        CAppContext::app().editMode = 1;
        view.ClearFrameSelection();
        view.viewport()->update();
        showState();
    });
    QObject::connect(frameMode, &QAction::triggered, &view, [&] {
        // As the program's mode buttons do, a switch drops the frame
        // selection.
        CAppContext::app().editMode = 2;
        view.ClearFrameSelection();
        view.viewport()->update();
        showState();
    });
    // The line tool, as the program's tool bar gives it: on, each drag (or
    // click and click) draws a line; off again from the same button.
    QAction* lineTool = bar->addAction(QStringLiteral("Línea"));
    lineTool->setCheckable(true);
    lineTool->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    QObject::connect(lineTool, &QAction::toggled, &view, [&](bool on) {
        CAppContext::app().lineTool = on ? 2 : 0;
        view.setFocus();
    });
    // The frame bar's grouping: the selected frames joined (Ctrl+G), the
    // selected one let go of its group (Ctrl+Shift+G).
    QAction* join = bar->addAction(QStringLiteral("Agrupar"));
    join->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    QObject::connect(join, &QAction::triggered, &view, [&] { view.OnJoinFrames(); });
    QAction* unjoin = bar->addAction(QStringLiteral("Separar"));
    unjoin->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+G")));
    QObject::connect(unjoin, &QAction::triggered, &view, [&] { view.OnUnjoin(); });
    // Rotate mode for the selected frame: its corners turn it (Ctrl+R).
    QAction* rotate = bar->addAction(QStringLiteral("Girar"));
    rotate->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    QObject::connect(rotate, &QAction::triggered, &view, [&] {
        view.SetRotateMode(!view.IsRotateMode());
        view.setFocus();
    });
    QObject::connect(&view, &CSymCoreView::changed, status, showState);
    view.SetDocument(doc.get());
    view.SetCurrentPage(page);
    if (zoom != 100.0)
        view.SetZoom(zoom);
    showState();
    window.show();
    view.setFocus();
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
