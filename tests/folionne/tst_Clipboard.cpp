// The clipboard on a real page: frames cut, copied and pasted inside the
// program (every selected frame, where they land, between documents, master
// elements refused), text to and from other programs, the selected frame
// out as a picture and pictures pasted in as files of their own.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CProgramClipboard.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// A document of three pages and its view, with text frames placed by the
// test; questions are answered and messages kept.
struct ClipPage {
    WFolionneFixture& fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;
    QStringList questions;
    bool answer = true;

    explicit ClipPage(WFolionneFixture& fixture)
        : fx(fixture)
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        doc->m_nPageCount = 3;
        doc->ComputePageBreaks();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->ComputePageGeometry(view->viewport()->size());
        view->showMessage = [this](const QString& m) { messages << m; };
        view->askYesNo = [this](const QString& q) {
            questions << q;
            return answer;
        };
    }
    CFrame* textFrame(int page, int x, int y, const QString& text, int fill = 0xFFFFFF)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 3000, 1200, 1, x, y + doc->m_pageTops.value(page - 1));
        f->CreateContent(-1, fill, -1, 0, 0, 0);
        f->SetPage(page);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        const QStringList words = text.split(QLatin1Char(' '));
        for (int i = 0; i < words.size(); ++i) {
            CPicsWord* w = p->NewWord(true, sub->CurrentFont());
            w->Runs().first()->m_strText = words.at(i) + (i + 1 < words.size() ? QStringLiteral(" ") : QString());
            w->SetPageIndex(page);
            p->AppendWord(w);
        }
        sub->AppendParagraph(p);
        sub->FormatWords(sub->Width());
        return f;
    }
    // Selects frames as objects (frame editing), the first one tracked.
    void selectFrames(const QList<CFrame*>& frames)
    {
        CAppContext::app().editMode = 2;
        view->ClearFrameSelection();
        for (CFrame* f : frames) {
            f->SetSelectionState(2);
            view->SelectFrame(f, true);
        }
        view->SelectFrame(frames.first(), true);
    }
    // Puts the caret into a frame's text (text editing).
    void editText(CFrame* f)
    {
        CAppContext::app().editMode = 1;
        view->SelectFrame(f);
        f->SetSelectionState(1);
        view->SetCurrentText(f->Content());
        f->Content()->Cursor().Reset();
        view->ResetSelectionToCaret();
    }
    // "text@left,top" of each top-level frame on a page, in list order,
    // the place counted from the page's top.
    QStringList framesOn(int page) const
    {
        QStringList out;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames()) {
            if (f->Page() != page)
                continue;
            QString text;
            for (const CParagraph* p : f->Content()->Paragraphs())
                for (const CPicsWord* w : p->Words())
                    text += w->GetText();
            out << QStringLiteral("%1@%2,%3")
                       .arg(text)
                       .arg(f->Left())
                       .arg(f->Top() - doc->m_pageTops.value(page - 1));
        }
        return out;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) { QTest::keyClick(view.get(), k, mods); }
};

QString frameText(const CFrame* f)
{
    QString text;
    for (const CParagraph* p : f->Content()->Paragraphs())
        for (const CPicsWord* w : p->Words())
            text += w->GetText();
    return text;
}

} // namespace

class tst_Clipboard : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        CAppContext::app() = CAppContext();
        CProgramClipboard::Instance().ClearFrames();
        QGuiApplication::clipboard()->clear();
    }

    void framesCutCopiedAndPasted_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("page1");
        QTest::addColumn<QStringList>("page2");
        // Frames "uno" at (1000, 1000) and "dos" at (5000, 3000) on page 1
        // (720 twips of margin come off the paper's place), "tres" on page 2.
        QTest::newRow("cut two frames, paste: both come back, down and right of their places")
            << "XV" << 2 << QStringList{"uno@780,780", "dos@4780,2780"} << QStringList{"tres@280,280"};
        QTest::newRow("cut two frames: both gone")
            << "X" << 2 << QStringList() << QStringList{"tres@280,280"};
        QTest::newRow("copy one, paste on it: the copy lies 500 down and right")
            << "CV" << 1 << QStringList{"uno@280,280", "dos@4280,2280", "uno@780,780"}
            << QStringList{"tres@280,280"};
        QTest::newRow("copy two, paste on the first: they keep their places to each other")
            << "CV" << 2
            << QStringList{"uno@280,280", "dos@4280,2280", "uno@780,780", "dos@4780,2780"}
            << QStringList{"tres@280,280"};
        QTest::newRow("copy one, paste on page 2 with nothing selected: its own place there")
            << "C>0V" << 1 << QStringList{"uno@280,280", "dos@4280,2280"}
            << QStringList{"tres@280,280", "uno@280,280"};
        QTest::newRow("cut, paste, undo: the pasted frames go")
            << "XVZ" << 2 << QStringList() << QStringList{"tres@280,280"};
    }
    void framesCutCopiedAndPasted()
    {
        QFETCH(QString, keys);
        QFETCH(int, selected);
        QFETCH(QStringList, page1);
        QFETCH(QStringList, page2);
        WFolionneFixture fx;
        ClipPage cp(fx);
        CFrame* uno = cp.textFrame(1, 1000, 1000, QStringLiteral("uno"));
        CFrame* dos = cp.textFrame(1, 5000, 3000, QStringLiteral("dos"));
        cp.textFrame(2, 1000, 1000, QStringLiteral("tres"));
        cp.view->OnInitialUpdate();
        cp.selectFrames(selected == 2 ? QList<CFrame*>{uno, dos} : QList<CFrame*>{uno});
        for (const QChar k : keys) {
            switch (k.unicode()) {
            case 'X':
                cp.key(Qt::Key_X);
                break;
            case 'C':
                cp.key(Qt::Key_C);
                break;
            case 'V':
                cp.key(Qt::Key_V);
                break;
            case 'Z':
                cp.key(Qt::Key_Z);
                break;
            case '>':
                cp.key(Qt::Key_PageDown, Qt::NoModifier);
                break;
            case '0':
                cp.view->ClearFrameSelection();
                break;
            }
        }
        QCOMPARE(cp.framesOn(1), page1);
        QCOMPARE(cp.framesOn(2), page2);
        QVERIFY(cp.questions.size() <= 1);
        QVERIFY(cp.messages.isEmpty());
    }

    void cuttingSeveralFramesAsksFirst()
    {
        WFolionneFixture fx;
        ClipPage cp(fx);
        CFrame* uno = cp.textFrame(1, 1000, 1000, QStringLiteral("uno"));
        CFrame* dos = cp.textFrame(1, 5000, 3000, QStringLiteral("dos"));
        cp.selectFrames({uno, dos});
        cp.answer = false;
        cp.key(Qt::Key_X);
        QCOMPARE(cp.questions, QStringList{QStringLiteral("¿Está seguro de que desea borrar todos estos marcos?")});
        QCOMPARE(cp.framesOn(1).size(), 2);
    }

    void masterElementsAreNotCopied()
    {
        WFolionneFixture fx;
        ClipPage cp(fx);
        CFrame* master = cp.textFrame(1, 1000, 1000, QStringLiteral("cabecera"));
        master->SetLinkId(0);
        CFrame* other = cp.textFrame(1, 5000, 3000, QStringLiteral("dos"));
        cp.selectFrames({other, master});
        cp.key(Qt::Key_X);
        QCOMPARE(cp.messages, QStringList{QStringLiteral("No se puede copiar o duplicar un elemento maestro.")});
        // Nothing was copied, so nothing is cut.
        QCOMPARE(cp.framesOn(1).size(), 2);
        QVERIFY(!CProgramClipboard::Instance().HasFrames());
    }

    void framesBetweenDocuments()
    {
        WFolionneFixture fx;
        ClipPage first(fx);
        CFrame* plain = first.textFrame(1, 1000, 1000, QStringLiteral("uno"));
        CFrame* carried = first.textFrame(1, 5000, 3000, QStringLiteral("dos"));
        CPicsWord* word = carried->Content()->Paragraphs().first()->Words().first();
        word->AppendGraphic(word->AddGraphic(600, 0, QStringLiteral("ref3\\perro.png"), false, 0));
        ClipPage second(fx);
        second.view->SetCurrentPage(2);

        // A plain frame lands at its own place on the page shown, with no
        // offset since it came from another document.
        first.selectFrames({plain});
        first.key(Qt::Key_C);
        second.view->ClearFrameSelection();
        second.key(Qt::Key_V);
        QCOMPARE(second.framesOn(2), QStringList{QStringLiteral("uno@280,280")});
        // A picture the first document carries cannot go to another one.
        first.selectFrames({carried});
        first.key(Qt::Key_C);
        second.view->ClearFrameSelection();
        second.key(Qt::Key_V);
        QCOMPARE(second.messages,
                 QStringList{QStringLiteral("No se puede copiar un gráfico importado de un documento a otro. "
                                            "Vuelva a importar el gráfico.")});
        QCOMPARE(second.framesOn(2).size(), 1);
        // ... but within its own document it may.
        first.view->ClearFrameSelection();
        first.key(Qt::Key_V);
        QCOMPARE(first.framesOn(1).size(), 3);
    }

    void textToAndFromOtherPrograms_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("left");
        QTest::newRow("part of a word") << 1 << 3 << "na" << "u casa roja";
        QTest::newRow("across words") << 2 << 7 << "a cas" << "una roja";
    }
    void textToAndFromOtherPrograms()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, copied);
        QFETCH(QString, left);
        WFolionneFixture fx;
        ClipPage cp(fx);
        CFrame* f = cp.textFrame(1, 1000, 1000, QStringLiteral("uno casa roja"));
        f->Content()->Paragraphs().first()->Words().first()->Runs().first()->m_strText = QStringLiteral("una ");
        cp.editText(f);
        CSubDocument* sub = f->Content();
        auto at = [](int k) {
            // Characters of "una casa roja": words of 4, 5 and 4.
            CTextPos p;
            p.m_nWord = k < 4 ? 0 : 1;
            p.m_nChar = k < 4 ? k : k - 4;
            return p;
        };
        sub->SetSelectionStart(at(from));
        sub->SetSelectionEnd(at(to));
        sub->SetCursor(at(to));
        cp.key(Qt::Key_X);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(frameText(f), left);

        // Text another program put on the clipboard is typed in at the
        // caret.
        sub->SetCursor(at(0));
        sub->GetEndPos(sub->Cursor());
        cp.view->ResetSelectionToCaret();
        QGuiApplication::clipboard()->setText(QStringLiteral(" y verde"));
        cp.key(Qt::Key_V);
        QCOMPARE(frameText(f), left + QStringLiteral(" y verde"));
    }

    // The program's own text pasted back keeps each piece's font, size,
    // weight and colour; once another program has put text on the
    // clipboard, that text takes the typing format instead.
    void ownTextKeepsItsFormat()
    {
        WFolionneFixture fx;
        ClipPage cp(fx);
        CFrame* source = cp.textFrame(1, 1000, 1000, QStringLiteral("rojo azul"));
        CParagraph* p = source->Content()->Paragraphs().first();
        CText* red = p->Words().at(0)->Runs().first();
        red->m_logFont.lfFaceName = QStringLiteral("DejaVu Serif");
        red->m_logFont.lfHeight = 480;
        red->m_logFont.lfWeight = 700;
        red->m_crColour = 0x0000FF;
        CText* blue = p->Words().at(1)->Runs().first();
        blue->m_logFont.lfFaceName = QStringLiteral("DejaVu Sans Mono");
        blue->m_logFont.lfHeight = 300;
        blue->m_logFont.lfItalic = 1;
        blue->m_crColour = 0xFF0000;
        cp.editText(source);
        source->Content()->SelectAll();
        cp.key(Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rojo azul"));

        CFrame* target = cp.textFrame(1, 1000, 5000, QStringLiteral(""));
        cp.editText(target);
        cp.key(Qt::Key_V);
        QCOMPARE(frameText(target), QStringLiteral("rojo azul"));
        // Each character's format, read run by run.
        QStringList formats;
        for (const CPicsWord* w : target->Content()->Paragraphs().first()->Words())
            for (const CText* r : w->Runs())
                for (const QChar c : r->m_strText)
                    if (!c.isSpace())
                        formats << QStringLiteral("%1 %2 %3 %4 %5 %6")
                                       .arg(c)
                                       .arg(r->m_logFont.lfFaceName)
                                       .arg(r->m_logFont.lfHeight)
                                       .arg(r->m_logFont.lfWeight >= 600 ? QStringLiteral("bold") : QStringLiteral("plain"))
                                       .arg(r->m_logFont.lfItalic ? QStringLiteral("italic") : QStringLiteral("upright"))
                                       .arg(r->m_crColour, 6, 16, QLatin1Char('0'));
        QStringList expected;
        for (const QChar c : QStringLiteral("rojo"))
            expected << QStringLiteral("%1 DejaVu Serif 480 bold upright 0000ff").arg(c);
        for (const QChar c : QStringLiteral("azul"))
            expected << QStringLiteral("%1 DejaVu Sans Mono 300 plain italic ff0000").arg(c);
        QCOMPARE(formats, expected);

        // Another program's text: the typing format, not the pieces'.
        CFrame* other = cp.textFrame(1, 1000, 8000, QStringLiteral(""));
        cp.editText(other);
        const CLogFont typing = other->Content()->CurrentFont();
        QGuiApplication::clipboard()->setText(QStringLiteral("rojo"));
        cp.key(Qt::Key_V);
        QCOMPARE(frameText(other), QStringLiteral("rojo"));
        for (const CPicsWord* w : other->Content()->Paragraphs().first()->Words())
            for (const CText* r : w->Runs())
                if (!r->m_strText.isEmpty())
                    QCOMPARE(r->m_logFont.lfFaceName, typing.lfFaceName);
    }

    void frameCopiedOutAsAPicture()
    {
        WFolionneFixture fx;
        ClipPage cp(fx);
        CFrame* blue = cp.textFrame(1, 1000, 1000, QString(), 0xFF0000);
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        // Nothing selected: the clipboard keeps what it had.
        cp.view->ClearFrameSelection();
        cp.key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));

        cp.selectFrames({blue});
        cp.key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime && mime->hasFormat(QStringLiteral("image/png")));
        QImage picture;
        QVERIFY(picture.loadFromData(mime->data(QStringLiteral("image/png")), "PNG"));
        // The frame's size at the view's scale, its fill all over, no
        // handles.
        const double scale = cp.view->ViewportExtent() / 14400.0;
        QVERIFY(qAbs(picture.width() - blue->Width() * scale) <= 1.5);
        QVERIFY(qAbs(picture.height() - blue->Height() * scale) <= 1.5);
        int blueish = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) == QColor(0, 0, 255))
                    ++blueish;
        QVERIFY2(blueish > picture.width() * picture.height() * 8 / 10, qPrintable(QString::number(blueish)));
    }

    void picturesPastedInAsFiles()
    {
        WFolionneFixture fx;
        ClipPage cp(fx);
        cp.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(cp.view.get()));
        QImage wide(40, 20, QImage::Format_RGB32);
        wide.fill(QColor(200, 30, 30));
        const QString folder = CAppEnvironment::GetTempFolder() + cp.doc->m_strDocId;
        // Files left by an earlier run under the names the counter gives
        // are other pictures: they stay.
        QDir().mkpath(folder);
        const QByteArray old = WFolionneFixture::png(5, 5, 0x00FF00);
        for (int n = 0; n < 10; ++n) {
            QFile stale(folder + QStringLiteral("/paste%1.png").arg(n));
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write(old);
        }

        QStringList files;
        for (int i = 0; i < 2; ++i) {
            QGuiApplication::clipboard()->setImage(wide);
            cp.key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
            CFrame* f = cp.view->TrackedFrame();
            QVERIFY(f && f->PictureMode() == 1);
            const CPicsWord* w = f->Content()->Paragraphs().first()->Words().first();
            QCOMPARE(w->Graphics().size(), 1);
            files << CAppEnvironment::ResolvePicturePath(w->Graphics().first()->m_strPath, 0);
            // The picture keeps its shape.
            const CRect r = w->Graphics().first()->m_rect;
            QVERIFY2(qAbs(r.Width() - 2 * r.Height()) <= 2,
                     qPrintable(QStringLiteral("%1 x %2").arg(r.Width()).arg(r.Height())));
        }
        QCOMPARE(cp.framesOn(1).size(), 2);
        QVERIFY(files.at(0) != files.at(1));
        for (const QString& file : files) {
            QVERIFY2(QFileInfo(file).fileName().startsWith(QLatin1String("paste")), qPrintable(file));
            QCOMPARE(QImage(file).size(), QSize(40, 20));
        }
        for (int n = 0; n < 10; ++n)
            QCOMPARE(WFolionneFixture::readFile(folder + QStringLiteral("/paste%1.png").arg(n)), old);

        // Text only on the clipboard: nothing is placed.
        QGuiApplication::clipboard()->setText(QStringLiteral("hola"));
        cp.key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(cp.framesOn(1).size(), 2);
    }

    void insertedFilesOfTheSameName()
    {
        // Two different pictures called the same, inserted one after the
        // other: each frame shows its own.
        WFolionneFixture fx;
        ClipPage cp(fx);
        const QString red = fx.writeFile(QStringLiteral("a/dibujo.png"), WFolionneFixture::png(30, 30, 0xFF0000));
        const QString green = fx.writeFile(QStringLiteral("b/dibujo.png"), WFolionneFixture::png(60, 30, 0x00FF00));
        CFrame* first = cp.view->InsertPictureFile(red, QPoint(100, 100), true);
        CFrame* second = cp.view->InsertPictureFile(green, QPoint(300, 300), true);
        QVERIFY(first && second && first != second);
        auto fileOf = [](const CFrame* f) {
            const CPicsWord* w = f->Content()->Paragraphs().first()->Words().first();
            return CAppEnvironment::ResolvePicturePath(w->Graphics().first()->m_strPath, 0);
        };
        QVERIFY(fileOf(first) != fileOf(second));
        // Both were copied into the document's own folder first.
        const QString folder = QDir(CAppEnvironment::GetTempFolder() + cp.doc->m_strDocId).absolutePath();
        for (const CFrame* f : {first, second})
            QVERIFY2(QFileInfo(fileOf(f)).absolutePath() == folder, qPrintable(fileOf(f)));
        QCOMPARE(QImage(fileOf(first)).size(), QSize(30, 30));
        QCOMPARE(QImage(fileOf(second)).size(), QSize(60, 30));
    }

    // A picture inserted away from any frame gets a frame of its own, of
    // its shape and at most as wide as the text. A header may name any
    // size: the shape of a band tens of millions of pixels wide times the
    // frame size passed the largest int, and the frame came out of no
    // sensible size (negative, or far wider than the page). Such a band is
    // taken as 1,000 times as wide as it is high.
    void insertedPictureFrameTakesItsShape_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("widthOverHeight");
        QByteArray band(54, '\0');
        band[0] = 'B';
        band[1] = 'M';
        qToLittleEndian<quint32>(54, band.data() + 10);
        qToLittleEndian<quint32>(40, band.data() + 14);
        qToLittleEndian<quint32>(50000000, band.data() + 18);
        qToLittleEndian<quint32>(1, band.data() + 22);
        qToLittleEndian<quint16>(1, band.data() + 26);
        qToLittleEndian<quint16>(24, band.data() + 28);
        QTest::newRow("square") << WFolionneFixture::png(30, 30, 0xFF0000) << "square.png" << 1;
        QTest::newRow("twice as wide") << WFolionneFixture::png(60, 30, 0xFF0000) << "wide.png" << 2;
        QTest::newRow("a band 50,000,000 x 1") << band << "band.bmp" << 1000;
    }

    void insertedPictureFrameTakesItsShape()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(int, widthOverHeight);
        WFolionneFixture fx;
        ClipPage cp(fx);
        const int textWidth = cp.doc->m_pMainSubDoc->Width();
        QVERIFY(textWidth > 0);
        CFrame* f = cp.view->InsertPictureFile(fx.writeFile(name, content), QPoint(100, 100), false);
        QVERIFY(f);
        const QString size = QStringLiteral("%1 x %2 (text %3)").arg(f->Width()).arg(f->Height()).arg(textWidth);
        QVERIFY2(f->Height() >= 1 && f->Width() >= 1 && f->Width() <= textWidth, qPrintable(size));
        QVERIFY2(f->Width() == widthOverHeight * f->Height(), qPrintable(size));
    }

    // A picture given to a frame: an empty frame (no text, or punctuation
    // alone) is filled by it as a whole (kind 2: selected as a whole, the
    // content at the top, the picture fitted in its own shape); a frame
    // whose text is being written gives it to the word at the caret and
    // stays a text frame; a frame holding text selected as a whole, a
    // picture frame of a file, a line, a group and a turned frame take
    // nothing.
    void pictureGivenToAFrame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("pictureFrame");
        QTest::addColumn<int>("wordWithPicture");
        QTest::newRow("empty, from the browser") << "" << "text" << true << true << 2 << 0;
        QTest::newRow("empty, a file") << "" << "text" << false << true << 2 << 0;
        QTest::newRow("a full stop alone") << "." << "text" << true << true << 2 << 0;
        QTest::newRow("two words being written") << "perro gato" << "writing" << true << true << 0 << 1;
        QTest::newRow("text selected as a whole") << "perro gato" << "text" << true << false << 0 << -1;
        QTest::newRow("text, a file") << "perro" << "text" << false << false << 0 << -1;
        QTest::newRow("picture frame of a file") << "" << "file picture" << true << false << 1 << -1;
        QTest::newRow("line") << "" << "line" << true << false << 0 << -1;
        QTest::newRow("group") << "" << "group" << false << false << 0 << -1;
        QTest::newRow("turned") << "" << "turned" << true << false << 0 << -1;
    }
    void pictureGivenToAFrame()
    {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(bool, browser);
        QFETCH(bool, placed);
        QFETCH(int, pictureFrame);
        QFETCH(int, wordWithPicture);
        WFolionneFixture fx;
        ClipPage cp(fx);
        const QString picture = fx.writeFile(QStringLiteral("p/ancho.png"), WFolionneFixture::png(60, 30, 0xFF0000));
        CFrame* f = cp.textFrame(1, 2000, 2000, text);
        f->SetVerticalAlignment(1);
        if (kind == QLatin1String("file picture"))
            f->SetPictureMode(1);
        else if (kind == QLatin1String("line"))
            f->SetLine(1);
        else if (kind == QLatin1String("group"))
            f->SetHasChildren(1);
        else if (kind == QLatin1String("turned"))
            f->SetRotatedFile(QStringLiteral("1rotated.png"));
        if (kind == QLatin1String("writing")) {
            cp.editText(f);
            f->Content()->Cursor().m_nWord = 1;
        } else {
            cp.selectFrames({f});
        }
        const int width = f->Width(), height = f->Height();
        const bool result = browser ? cp.view->PlaceBrowserPicture(f, picture) : cp.view->PlacePictureInFrame(f, picture);
        QCOMPARE(result, placed);
        QCOMPARE(f->PictureMode(), pictureFrame);
        const QList<CPicsWord*> words = f->Content()->Paragraphs().first()->Words();
        for (int i = 0; i < words.size(); ++i) {
            const bool has = !words.at(i)->Graphics().isEmpty() && words.at(i)->Graphics().first()->m_strPath == picture;
            QVERIFY2(has == (i == wordWithPicture), qPrintable(QString::number(i)));
        }
        if (pictureFrame == 2) {
            // Filled as a whole: selected so, alone, the picture at the top
            // in its own shape inside the unchanged frame.
            QCOMPARE(f->SelectionState(), 2);
            QCOMPARE(cp.view->SelectedFrames(), QList<CFrame*>{f});
            QCOMPARE(f->VerticalAlignment(), 0);
            QVERIFY(words.first()->IsPictureOnly());
            QCOMPARE(QSize(f->Width(), f->Height()), QSize(width, height));
            const CRect r = words.first()->Graphics().first()->m_rect;
            QVERIFY2(qAbs(r.Width() - 2 * r.Height()) <= 2 && r.Width() > 0,
                     qPrintable(QStringLiteral("%1 x %2").arg(r.Width()).arg(r.Height())));
        } else if (!placed) {
            QCOMPARE(f->VerticalAlignment(), 1);
        }
    }

    // A frame filled by a picture from the browser takes a picture dropped
    // on it in place of its own (it is not covered by a new frame), and
    // undo gives back the one before, then the empty frame.
    void aFilledFrameTakesTheNewPicture()
    {
        WFolionneFixture fx;
        ClipPage cp(fx);
        const QString red = fx.writeFile(QStringLiteral("a/rojo.png"), WFolionneFixture::png(30, 30, 0xFF0000));
        const QString green = fx.writeFile(QStringLiteral("b/verde.png"), WFolionneFixture::png(60, 30, 0x00FF00));
        cp.textFrame(1, 2000, 2000, QString());
        cp.doc->m_bUndoSaved = 0;
        cp.doc->SaveUndoState();
        const auto only = [&cp] {
            const QList<CFrame*> frames = cp.doc->m_pMainSubDoc->Frames();
            return frames.size() == 1 ? frames.first() : nullptr;
        };
        const auto shown = [&](const CFrame* f) {
            const CPicsWord* w = f->Content()->Paragraphs().first()->Words().first();
            return w->Graphics().size() == 1 ? QFileInfo(w->Graphics().first()->m_strPath).fileName() : QString();
        };
        const QPoint inside = cp.view->FrameDeviceRect(only()).center();
        QCOMPARE(cp.view->PlaceChosenPicture(red, inside), only());
        QCOMPARE(only()->PictureMode(), 2);
        QCOMPARE(shown(only()), QStringLiteral("rojo.png"));
        QCOMPARE(cp.view->InsertPictureFile(green, inside, false), only());
        QVERIFY(only());
        QCOMPARE(only()->PictureMode(), 2);
        QCOMPARE(shown(only()), QStringLiteral("verde.png"));

        cp.view->OnEditUndo();
        QVERIFY(only());
        QCOMPARE(shown(only()), QStringLiteral("rojo.png"));
        cp.view->OnEditUndo();
        QVERIFY(only());
        QCOMPARE(only()->PictureMode(), 0);
        QCOMPARE(shown(only()), QString());
    }
};

PARLANCE_TEST(tst_Clipboard)
#include "tst_Clipboard.moc"
