// Formatting on a real page: the font, size and colour of selected text or
// of whole frames, paragraph alignment, a locked frame left alone, and each
// change undone; duplicating a frame.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QTest>

#include <memory>

namespace {

// A document with two frames of one paragraph each, "uno dos" and "tres", shown in a view. The
// view is given a bare pointer to the document; being declared after it, the view is destroyed
// first.
struct FormatPage {
    WFolionneFixture fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    QStringList messages;
    QString face;

    FormatPage()
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        // Messages are collected so that a test can compare them. The lambda holds this, so a
        // FormatPage must stay at its address while the view lives.
        view->showMessage = [this](const QString& m) { messages << m; };
        // The default face is remembered and printed as "F" by state(), so the expected texts do
        // not depend on its name.
        face = doc->m_pMainSubDoc->DefaultFont().lfFaceName;
        frame(1000, 1000, {"uno ", "dos"});
        frame(1000, 5000, {"tres"});
        view->SetDocument(doc.get());
    }
    CFrame* frame(int x, int y, const QList<const char*>& words)
    {
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 8000, 1500, 1, x, y);
        f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        f->SetPage(1);
        main->AppendFrame(f);
        CSubDocument* sub = f->Content();
        // Whatever paragraphs the new content came with are removed, so the frame holds just the
        // one built here and state() prints a single alignment for it.
        sub->DeleteParagraphs();
        CParagraph* p = sub->NewParagraph(sub->Width());
        p->SetPictureMode(0);
        for (const char* w : words) {
            CPicsWord* word = p->NewWord(true, sub->CurrentFont());
            // The text goes into the word's first run. A blank belongs to the word before it, so
            // "uno " has four characters; state() trims it, but positions in the text count it.
            word->Runs().first()->m_strText = QString::fromUtf8(w);
            word->SetPageIndex(1);
            p->AppendWord(word);
        }
        sub->AppendParagraph(p);
        // The layout is computed once, after all the words are in.
        sub->FormatWords(sub->Width());
        return f;
    }
    // Frames are numbered in the order they were appended: 0 is "uno dos", 1 is "tres", and a
    // duplicate follows as 2. The index must exist.
    CFrame* at(int i) const { return doc->m_pMainSubDoc->Frames().at(i); }
    // Each frame's runs as "text/face/size/colour" (F the default face,
    // the colour in hex), then "|" and its paragraph's alignment.
    QStringList state() const
    {
        QStringList out;
        for (const CFrame* f : doc->m_pMainSubDoc->Frames()) {
            QStringList runs;
            for (const CParagraph* p : f->Content()->Paragraphs()) {
                // The stored height is divided by 20 as a whole number, so 400 prints as 20 and
                // 720 as 36. The first frame therefore starts as "uno/F/20/0;dos/F/20/0;|0".
                for (const CPicsWord* w : p->Words())
                    for (const CText* t : w->Runs())
                        runs << QStringLiteral("%1/%2/%3/%4")
                                    .arg(t->m_strText.trimmed(),
                                         t->m_logFont.lfFaceName == face ? QStringLiteral("F") : t->m_logFont.lfFaceName)
                                    .arg(t->m_logFont.lfHeight / 20)
                                    .arg(t->m_crColour, 0, 16);
                runs << QStringLiteral("|%1").arg(p->Alignment());
            }
            out << runs.join(QLatin1Char(';'));
        }
        return out;
    }
};

} // namespace

class tst_Formatting : public QObject
{
    Q_OBJECT
private slots:
    // The page layout and the edit mode live in the shared context, so they are reset after every
    // row, even one that failed.
    void cleanup() { CAppContext::app() = CAppContext(); }

    void formatAndUndo_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("after");
        // The two frames as they are before any command. A row uses these names for a frame that
        // must stay as it was and spells out only what changes.
        const QString uno = QStringLiteral("uno/F/20/0;dos/F/20/0;|0");
        const QString tres = QStringLiteral("tres/F/20/0;|0");
        QTest::newRow("size of a selected word")
            << "word" << "size" << QStringList{"uno/F/20/0;dos/F/36/0;|0", tres};
        QTest::newRow("colour of a selected word")
            << "word" << "colour" << QStringList{"uno/F/20/0;dos/F/20/ff;|0", tres};
        QTest::newRow("font of a selected word")
            << "word" << "face" << QStringList{"uno/F/20/0;dos/DejaVu Serif/20/0;|0", tres};
        QTest::newRow("colour of two whole frames")
            << "both" << "colour" << QStringList{"uno/F/20/ff;dos/F/20/ff;|0", "tres/F/20/ff;|0"};
        QTest::newRow("size of a frame selected as a whole")
            << "object" << "size" << QStringList{"uno/F/36/0;dos/F/36/0;|0", tres};
        QTest::newRow("a selection begun just after a word")
            << "after word" << "size" << QStringList{"uno/F/20/0;dos/F/36/0;|0", tres};
        QTest::newRow("a frame with locked content stays") << "locked" << "size" << QStringList{uno, tres};
        QTest::newRow("centring the paragraph at the caret")
            << "word" << "centre" << QStringList{"uno/F/20/0;dos/F/20/0;|1", tres};
        QTest::newRow("centring two whole frames")
            << "both" << "centre" << QStringList{"uno/F/20/0;dos/F/20/0;|1", "tres/F/20/0;|1"};
    }
    void formatAndUndo()
    {
        QFETCH(QString, target);
        QFETCH(QString, command);
        QFETCH(QStringList, after);
        FormatPage fp;
        const QStringList before = fp.state();
        // Checks the starting page first, so a fault in building it is not mistaken for a fault in
        // the command.
        QCOMPARE(before, (QStringList{QStringLiteral("uno/F/20/0;dos/F/20/0;|0"), QStringLiteral("tres/F/20/0;|0")}));
        CFrame* a = fp.at(0);
        CFrame* b = fp.at(1);
        // The three text targets share this set-up: edit mode 1, the frame in selection state 1
        // and its content made the current text. The frame targets below use edit mode 2.
        if (target == QLatin1String("word") || target == QLatin1String("locked") || target == QLatin1String("after word")) {
            CAppContext::app().editMode = 1;
            fp.view->SelectFrame(a);
            a->SetSelectionState(1);
            a->SetContentLocked(target == QLatin1String("locked"));
            CSubDocument* sub = a->Content();
            fp.view->SetCurrentText(sub);
            // "dos", the second word.
            sub->SelectionStart().Reset();
            // Words are counted from 0, so 1 is "dos". The end is set to the start's position and
            // then moved to character 3, the length of "dos", so the selection covers exactly that
            // word.
            sub->SelectionStart().m_nWord = 1;
            sub->SetSelectionEnd(sub->SelectionStart());
            sub->SelectionEnd().m_nChar = 3;
            sub->SetCursor(sub->SelectionEnd());
            // From the very end of "uno " (its blank included) to the end
            // of "dos".
            if (target == QLatin1String("after word")) {
                // Character 4 is the end of "uno ". The selection touches the first word without
                // covering any of its characters, so that word must keep its size.
                sub->SelectionStart().m_nWord = 0;
                sub->SelectionStart().m_nChar = 4;
            }
        } else if (target == QLatin1String("object")) {
            CAppContext::app().editMode = 2;
            a->SetSelectionState(2);
            fp.view->SelectFrame(a);
        } else {
            CAppContext::app().editMode = 2;
            fp.view->SelectFrame(a);
            // The second argument adds this frame to the selection; without it only one of the two
            // would be expected to change.
            fp.view->SelectFrame(b, true);
        }
        // The last branch stands for "centre": alignment 1, printed by state() as "|1".
        if (command == QLatin1String("size"))
            fp.view->SetFontSize(36);
        else if (command == QLatin1String("colour"))
            fp.view->SetFontColour(0x0000FF);
        else if (command == QLatin1String("face"))
            fp.view->SetFontFace(QStringLiteral("DejaVu Serif"));
        else
            fp.view->OnAlign(1);
        QCOMPARE(fp.state(), after);
        if (command == QLatin1String("centre") && target == QLatin1String("word")) {
            // The centred line starts further in.
            const CPicsWord* firstWord = a->Content()->Paragraphs().first()->Words().first();
            // The alignment number alone would not show that the line was laid out again; the
            // position of its first word does.
            QVERIFY(firstWord->Box().left > 500);
        }
        // Undo brings back what was.
        QTest::keyClick(fp.view.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fp.state(), before);
    }

    void duplicatingAFrame()
    {
        FormatPage fp;
        CAppContext::app().editMode = 2;
        CFrame* a = fp.at(0);
        fp.view->SelectFrame(a);
        QTest::keyClick(fp.view.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fp.doc->m_pMainSubDoc->Frames().size(), 3);
        // The copy is appended behind the two existing frames and becomes the tracked one. It lies
        // 500 further right and down, with the same text, format and alignment.
        CFrame* copy = fp.at(2);
        QCOMPARE(fp.view->TrackedFrame(), copy);
        QCOMPARE(copy->Left(), a->Left() + 500);
        QCOMPARE(copy->Top(), a->Top() + 500);
        QCOMPARE(fp.state().at(2), fp.state().at(0));
        // A master element is not duplicated.
        a->SetLinkId(0);
        fp.view->SelectFrame(a);
        QTest::keyClick(fp.view.get(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(fp.doc->m_pMainSubDoc->Frames().size(), 3);
        // Comparing the whole list also shows that the first, successful duplication gave no
        // message.
        QCOMPARE(fp.messages, QStringList{QStringLiteral("No se puede copiar o duplicar un elemento maestro.")});
    }
};

PARLANCE_TEST(tst_Formatting)
#include "tst_Formatting.moc"
