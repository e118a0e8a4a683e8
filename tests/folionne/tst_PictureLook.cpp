// The colour and skin tone of the selected words' pictures: the new choice
// follows from the first picture of the selection's first word (its own
// choice, else the document's or program's default) and goes to every
// picture of every selected word, not to a word that only begins where the
// selection ends; without a selection nothing changes here.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QTest>

#include <memory>

namespace {

// One frame with the words "uno dos tres", each with a main picture and
// "dos" also with a qualifier picture.
struct LookPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CSubDocument* text = nullptr;

    LookPage()
    {
        CAppContext::app().pageLayout = 2;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        CSubDocument* main = doc->m_pMainSubDoc;
        CFrame* f = main->AddFrame(0, 6000, 2000, 1, 1000, 1000);
        f->CreateContent(-1, 0xFFFFFF, -1, 0, 0, 0);
        f->SetPage(1);
        main->AppendFrame(f);
        text = f->Content();
        text->DeleteParagraphs();
        CParagraph* p = text->NewParagraph(text->Width());
        p->SetPictureMode(1);
        for (const char* name : {"uno ", "dos ", "tres "}) {
            CPicsWord* w = p->NewWord(true, text->CurrentFont());
            w->Runs().first()->m_strText = QString::fromLatin1(name);
            w->AppendGraphic(w->AddGraphic(600, 0, QStringLiteral("%1.png").arg(QLatin1String(name).trimmed()), false, 0));
            p->AppendWord(w);
        }
        CGraphic* qualifier = p->Words().at(1)->AddGraphic(300, 0, QStringLiteral("plural.emf"), false, 0);
        qualifier->m_nPosition = 7;
        p->Words().at(1)->AppendGraphic(qualifier);
        text->AppendParagraph(p);
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->SelectFrame(f);
        f->SetSelectionState(1);
        view->SetCurrentText(text);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
    }
    CPicsWord* word(int i) const { return text->Paragraphs().first()->Words().at(i); }
    // Words from..to selected (to: the start of that word, or -1 for the
    // end of the text).
    void select(int from, int to)
    {
        text->SetSelectionStart(CTextPos());
        text->SelectionStart().m_nWord = from;
        if (to < 0) {
            text->GetEndPos(text->SelectionEnd());
        } else {
            text->SetSelectionEnd(CTextPos());
            text->SelectionEnd().m_nWord = to;
        }
    }
    // Each word's pictures' modes (or tones), "uno|dos dos|tres".
    QString modes(bool tones) const
    {
        QStringList out;
        for (const CPicsWord* w : text->Paragraphs().first()->Words()) {
            QStringList each;
            for (const CGraphic* g : w->Graphics())
                each << QString::number(tones ? g->m_nSkinTone : g->m_nColourMode);
            out << each.join(QLatin1Char(' '));
        }
        return out.join(QLatin1Char('|'));
    }
};

} // namespace

class tst_PictureLook : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { CAppContext::app() = CAppContext(); }

    void colourOfTheSelection_data()
    {
        QTest::addColumn<int>("firstMode");   // of "uno"'s picture, or -1: "uno" has none
        QTest::addColumn<bool>("documentInColour");
        QTest::addColumn<int>("to");          // the selection ends at this word's start (-1: the end)
        QTest::addColumn<QString>("expected");
        QTest::newRow("default in a colour document: black and white") << 0 << true << 2 << "1|1 1|0";
        QTest::newRow("default in a black-and-white document: colour") << 0 << false << 2 << "2|2 2|0";
        QTest::newRow("black and white becomes colour") << 1 << true << -1 << "2|2 2|2";
        QTest::newRow("colour becomes black and white") << 2 << false << -1 << "1|1 1|1";
        QTest::newRow("a first word without pictures: the other of the default") << -1 << true << 2 << "|1 1|0";
    }
    void colourOfTheSelection()
    {
        QFETCH(int, firstMode);
        QFETCH(bool, documentInColour);
        QFETCH(int, to);
        QFETCH(QString, expected);
        WFolionneFixture fx;
        LookPage page;
        page.doc->m_bColourPictures = documentInColour ? 1 : 0;
        if (firstMode < 0) {
            page.word(0)->DeleteGraphics();
        } else {
            page.word(0)->Graphics().first()->m_nColourMode = firstMode;
        }
        page.doc->m_bUndoSaved = 0;
        page.doc->SaveUndoState();
        const QString before = page.modes(false);
        page.select(0, to);
        QVERIFY(page.view->ToggleColourOfSelection());
        QCOMPARE(page.modes(false), expected);
        QVERIFY(page.doc->IsModified());
        // One undo step (the frames are made again from it).
        page.view->OnEditUndo();
        page.text = page.doc->m_pMainSubDoc->Frames().first()->Content();
        QCOMPARE(page.modes(false), before);
    }

    void skinToneOfTheSelection_data()
    {
        QTest::addColumn<int>("firstTone");
        QTest::addColumn<int>("defaultTone");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the default's next") << 0 << 3 << "4|4 4|0";
        QTest::newRow("its own tone's next") << 2 << 5 << "3|3 3|0";
        QTest::newRow("after the sixth, the first") << 6 << 1 << "1|1 1|0";
    }
    void skinToneOfTheSelection()
    {
        QFETCH(int, firstTone);
        QFETCH(int, defaultTone);
        QFETCH(QString, expected);
        WFolionneFixture fx;
        LookPage page;
        CAppContext::app().skinTone = defaultTone;
        page.word(0)->Graphics().first()->m_nSkinTone = firstTone;
        page.select(0, 2);
        QVERIFY(page.view->CycleSkinToneOfSelection());
        QCOMPARE(page.modes(true), expected);
    }

    // Without a selection the pictures stay as they are: the program's
    // defaults are the commands' to change.
    void nothingSelected()
    {
        WFolionneFixture fx;
        LookPage page;
        page.select(1, 1);
        page.text->SetSelectionEnd(page.text->SelectionStart());
        QVERIFY(!page.view->ToggleColourOfSelection());
        QVERIFY(!page.view->CycleSkinToneOfSelection());
        QCOMPARE(page.modes(false), QStringLiteral("0|0 0|0"));
        QCOMPARE(page.modes(true), QStringLiteral("0|0 0|0"));
    }
};

PARLANCE_TEST(tst_PictureLook)
#include "tst_PictureLook.moc"
