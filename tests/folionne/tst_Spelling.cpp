// Spanish spelling with the system's Hunspell dictionary: the session opens
// only with its user lexicon, which keeps the words added across runs;
// suggestions come in the dictionary's order; typed words are marked once
// they are complete, the marks are painted red, and the search walks the
// misspelt words in order. A typed form the wordlist lacks takes the
// pictures of its dictionary form.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "WSpellingDictionary.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// Points the shared documents folder at the fixture; with tools, its tools
// folder (where the user lexicon lives) is there.
QString spShared(WFolionneFixture& fx, bool tools)
{
    const QString shared = fx.root() + QStringLiteral("/shared");
    QDir().mkpath(shared);
    if (tools)
        QDir().mkpath(shared + QStringLiteral("/Archivos de herramientas"));
    CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"), shared);
    return shared + QStringLiteral("/Archivos de herramientas/userdicSp.tlx");
}

// A page with one text frame (words without pictures) being written.
struct SpPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;

    explicit SpPage(int width = 9000)
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        CSubDocument* main = doc->m_pMainSubDoc;
        frame = main->AddFrame(0, width, 3000, 1, 1000, 1000);
        frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        frame->SetPage(1);
        frame->SetFixedSize(0);
        main->AppendFrame(frame);
        CParagraph* first = text()->NewParagraph(text()->Width());
        first->SetPictureMode(0);
        CPicsWord* start = first->NewWord(true, text()->CurrentFont());
        start->SetPageIndex(1);
        first->AppendWord(start);
        text()->AppendParagraph(first);
        text()->FormatWords(text()->Width());
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->show();
        exposed = QTest::qWaitForWindowExposed(view.get());
        view->SelectFrame(frame);
        frame->SetSelectionState(1);
        view->SetCurrentText(text());
        text()->Cursor().Reset();
        view->ResetSelectionToCaret();
    }
    bool exposed = false;
    CSubDocument* text() const { return frame->Content(); }
    void type(const QString& keys)
    {
        for (const QChar c : keys) {
            if (c == QLatin1Char('\r')) {
                QTest::keyClick(view.get(), Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClicks(view.get(), QString(c));
            } else {
                // A letter no key of the test keyboard has: its text alone.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(view.get(), &press);
                QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(view.get(), &release);
            }
        }
    }
    // Each word of the frame with its misspelt stretch as "[run:char-run:char]".
    QStringList marks() const
    {
        QStringList out;
        for (const CParagraph* p : text()->Paragraphs())
            for (const CPicsWord* w : p->Words()) {
                QString item = w->GetText().trimmed();
                for (const CMisspelling& m : w->Misspellings())
                    item += QStringLiteral("[%1:%2-%3:%4]")
                                .arg(m.m_nStartRun)
                                .arg(m.m_nStartChar)
                                .arg(m.m_nEndRun)
                                .arg(m.m_nEndChar);
                if (!item.isEmpty())
                    out << item;
            }
        return out;
    }
    // Pure red pixels on the page as painted.
    int redPixels()
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->OnDraw(painter, image.rect());
        painter.end();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    ++n;
        return n;
    }
};

bool spDictionaryInstalled()
{
    return !WSpellingDictionary::systemDictionary(QStringLiteral("Spanish")).isEmpty();
}

} // namespace

class tst_Spelling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!spDictionaryInstalled())
            QFAIL("the Spanish Hunspell dictionary (hunspell-es) is not installed");
    }

    // The session is open only where its user lexicon can be: a first run
    // makes the empty lexicon, a later one keeps what it holds; without
    // the tools folder nothing is checked, suggested or added.
    void theSessionNeedsItsLexicon()
    {
        {
            WFolionneFixture fx;
            const QString lexicon = spShared(fx, true);
            CSpeller speller;
            speller.Open();
            QVERIFY(speller.IsOpen());
            QVERIFY(QFile::exists(lexicon));
            QVERIFY(speller.CheckWord(QStringLiteral("casa")));
            QVERIFY(speller.CheckWord(QStringLiteral("niño")));
            QVERIFY(!speller.CheckWord(QStringLiteral("perrro")));
        }
        {
            WFolionneFixture fx;
            const QString lexicon = spShared(fx, false);
            CSpeller speller;
            speller.Open();
            QVERIFY(!speller.IsOpen());
            QVERIFY(!QFile::exists(lexicon));
            QVERIFY(!speller.CheckWord(QStringLiteral("casa")));
            QStringList suggestions{QStringLiteral("stale")};
            speller.Suggest(QStringLiteral("perrro"), suggestions);
            QVERIFY(suggestions.isEmpty());
            speller.AddToUserLexicon(QStringLiteral("zorblat"));
            QVERIFY(!QFile::exists(lexicon));
            // No session, no marks: a word is never marked for a failure.
            CSpeller::SetCurrent(nullptr);
            CPicsWord word;
            word.AppendRun(word.AddTextRun(CLogFont(), 0, 0));
            word.Runs().last()->m_strText = QStringLiteral("perrro ");
            word.CheckSpelling();
            QVERIFY(word.Misspellings().isEmpty());
        }
    }

    // A word the wordlist lacks ("come") is shown with the pictures of the
    // dictionary form it is made from ("comer"); a word with an entry of
    // its own keeps it; without the spelling session nothing is guessed.
    void formsTakeTheirDictionaryFormsPictures_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("session");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("plural"); // the plural qualifier beside it
        const QStringList list{"comer", "gato", "bebe", "beber", "perro", "pájaro", "lápiz", "canción"};
        QTest::newRow("a verb's form") << "come" << list << true << "comer" << false;
        QTest::newRow("a plural") << "gatos" << list << true << "gato" << true;
        QTest::newRow("capitalised") << "Perros" << list << true << "perro" << true;
        QTest::newRow("a plural with an accent") << "pájaros" << list << true << "pájaro" << true;
        QTest::newRow("a plural in -ces") << "lápices" << list << true << "lápiz" << true;
        QTest::newRow("a plural losing its accent") << "canciones" << list << true << "canción" << true;
        QTest::newRow("its own entry first") << "bebe" << list << true << "bebe" << false;
        QTest::newRow("a form of a word not listed") << "duerme" << list << true << "" << false;
        QTest::newRow("no session") << "come" << list << false << "" << false;
    }
    void formsTakeTheirDictionaryFormsPictures()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, entries);
        QFETCH(bool, session);
        QFETCH(QString, picture);
        QFETCH(bool, plural);
        WFolionneFixture fx;
        spShared(fx, session);
        fx.resourceFolder(2);
        fx.writeFile(QStringLiteral("Res2/qualifiers/ppavix/p/plural.svg"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
        CSpeller::SetCurrent(nullptr);
        CSymCoreDoc doc;
        doc.OnNewDocument();
        for (const QString& word : entries) {
            CWordlistEntry e;
            e.m_strWord = word;
            e.m_strPicture = QStringLiteral("2\\%1.wmf").arg(word);
            doc.m_pWordlist->Add(e);
        }
        doc.m_pWordlist->Sort();
        CFrame* frame = doc.m_pMainSubDoc->AddFrame(0, 8000, 3000, 1, 1000, 1000);
        frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        doc.m_pMainSubDoc->AppendFrame(frame);
        CSubDocument* text = frame->Content();
        text->DeleteParagraphs();
        CParagraph* para = text->NewParagraph(text->Width());
        para->SetPictureMode(1);
        for (const QString& w : {typed + QLatin1Char(' '), QString()}) {
            CPicsWord* word = para->NewWord(true, text->CurrentFont());
            word->Runs().first()->m_strText = w;
            para->AppendWord(word);
        }
        text->AppendParagraph(para);
        CTextPos at;
        at.m_nChar = int(typed.size()) + 1;
        text->SymboliseWord(para->Words().first(), at, nullptr, nullptr, false, true, false);
        QString shown, qualifier;
        for (const CGraphic* g : para->Words().first()->Graphics()) {
            if (g->m_nPosition == 0)
                shown = g->m_strPath;
            else if (g->m_nPosition == 5)
                qualifier = g->m_strPath;
        }
        QCOMPARE(shown, picture.isEmpty() ? QString() : QStringLiteral("2\\%1.wmf").arg(picture));
        QCOMPARE(qualifier, plural ? QStringLiteral("2\\qualifiers\\ppavix\\p\\plural.svg") : QString());
        // The word keeps what was typed.
        QCOMPARE(para->Words().first()->GetText(), typed + QLatin1Char(' '));
        CSpeller::SetCurrent(nullptr);
    }

    // Suggestions are the dictionary's, in its order, with the word the
    // writer meant among them.
    void suggestionsInTheDictionarysOrder_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("meant");
        QTest::newRow("a doubled letter") << "perrro" << "perro";
        QTest::newRow("a missing accent") << "cancion" << "canción";
        QTest::newRow("two letters swapped") << "csaa" << "casa";
    }
    void suggestionsInTheDictionarysOrder()
    {
        QFETCH(QString, word);
        QFETCH(QString, meant);
        WFolionneFixture fx;
        spShared(fx, true);
        CSpeller speller;
        speller.Open();
        QStringList out;
        speller.Suggest(word, out);
        QVERIFY2(out.contains(meant), qPrintable(out.join(QLatin1Char(','))));
        const QString base = WSpellingDictionary::systemDictionary(QStringLiteral("Spanish"));
        auto dictionary = WSpellingDictionary::openHunspell(base + QStringLiteral(".aff"), base + QStringLiteral(".dic"),
                                                            nullptr);
        QCOMPARE(out, dictionary->suggest(word));
    }

    // Added words count as correct in this run and the next, are listed in
    // the order added (a line without a tab is not a word), and go again
    // when removed.
    void theUserLexiconKeepsWordsAcrossRuns()
    {
        WFolionneFixture fx;
        const QString lexicon = spShared(fx, true);
        {
            QFile file(lexicon);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Pellix\ti\nsin tabulador\n");
        }
        {
            CSpeller speller;
            speller.Open();
            QVERIFY(speller.CheckWord(QStringLiteral("Pellix")));
            QVERIFY(!speller.CheckWord(QStringLiteral("zorblat")));
            speller.AddToUserLexicon(QStringLiteral("zorblat"));
            speller.AddToUserLexicon(QStringLiteral("ñandúes"));
            speller.AddToUserLexicon(QStringLiteral("zorblat"));
            QVERIFY(speller.CheckWord(QStringLiteral("zorblat")));
        }
        {
            CSpeller speller;
            speller.Open();
            QVERIFY(speller.CheckWord(QStringLiteral("zorblat")));
            QVERIFY(speller.CheckWord(QStringLiteral("ñandúes")));
            QCOMPARE(speller.ListUserWords(),
                     QStringList({QStringLiteral("Pellix"), QStringLiteral("zorblat"), QStringLiteral("ñandúes")}));
            speller.RemoveUserWord(QStringLiteral("zorblat"));
            QVERIFY(speller.IsOpen());
            QVERIFY(!speller.CheckWord(QStringLiteral("zorblat")));
            QVERIFY(speller.CheckWord(QStringLiteral("ñandúes")));
        }
        CSpeller again;
        again.Open();
        QVERIFY(!again.CheckWord(QStringLiteral("zorblat")));
        QCOMPARE(again.ListUserWords(), QStringList({QStringLiteral("Pellix"), QStringLiteral("ñandúes")}));
    }

    // A typed word is marked once a blank or Enter ends it, from its first
    // letter to after its last (punctuation around it left out); correct
    // words, numbers and the word still being typed are not.
    void typedWordsAreMarked_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one wrong word among right ones")
            << "el perrro come " << QStringList({"el", "perrro[0:0-0:6]", "come"});
        QTest::newRow("the word being typed is not marked yet")
            << "el perrro" << QStringList({"el", "perrro"});
        QTest::newRow("Enter ends a word") << "perrro\rcasa " << QStringList({"perrro[0:0-0:6]", "casa"});
        QTest::newRow("punctuation around the word")
            << "¿perrro? " << QStringList({"¿perrro?[0:1-0:7]"});
        QTest::newRow("accented words and numbers") << "la canción 1999 " << QStringList({"la", "canción", "1999"});
        // Backspace at the next word's start takes the blank back: the word
        // is being typed again, then corrected and ended.
        QTest::newRow("a corrected word loses its mark") << "perrro \b\b\bo " << QStringList({"perro"});
        QTest::newRow("a word taken back is not marked while typed") << "perrro \b" << QStringList({"perrro"});
    }
    void typedWordsAreMarked()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, expected);
        WFolionneFixture fx;
        spShared(fx, true);
        SpPage page;
        QVERIFY(page.exposed);
        for (const QChar c : keys) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(page.view.get(), Qt::Key_Backspace);
            else
                page.type(QString(c));
        }
        QCOMPARE(page.marks(), expected);
    }

    // A word the dictionary does not know is no mistake when it shows a
    // picture, or when the wordlists give it one ("Pellix", a name the
    // teacher listed); a listed word without a picture still is.
    void wordsWithPicturesAreNotMarked_data()
    {
        QTest::addColumn<QString>("entryPicture"); // "" no entry, "-" an entry without a picture
        QTest::addColumn<bool>("placed");          // a picture placed on the word
        QTest::addColumn<bool>("marked");
        QTest::newRow("unknown, no picture") << "" << false << true;
        QTest::newRow("listed with a picture") << "pics/zorblat.png" << false << false;
        QTest::newRow("listed without a picture") << "-" << false << true;
        QTest::newRow("a picture placed on it") << "" << true << false;
    }
    void wordsWithPicturesAreNotMarked()
    {
        QFETCH(QString, entryPicture);
        QFETCH(bool, placed);
        QFETCH(bool, marked);
        WFolionneFixture fx;
        spShared(fx, true);
        SpPage page;
        const QString png = fx.writeFile(QStringLiteral("pics/zorblat.png"), WFolionneFixture::png(20, 20, 0x30A030));
        if (!entryPicture.isEmpty()) {
            CWordlistEntry e;
            e.m_strWord = QStringLiteral("zorblat");
            e.m_strPicture = entryPicture == QLatin1String("-") ? QString() : png;
            page.doc->m_pWordlist->Add(e);
            page.doc->m_pWordlist->Sort();
        }
        CPicsWord word;
        CParagraph* para = page.text()->GetParagraph(0);
        word.SetParagraph(para);
        word.AppendRun(word.AddTextRun(CLogFont(), 0, 0));
        word.Runs().last()->m_strText = QStringLiteral("zorblat ");
        if (placed)
            word.AppendGraphic(word.AddGraphic(600, 0, png, false, 0));
        word.CheckSpelling();
        QCOMPARE(!word.Misspellings().isEmpty(), marked);
    }

    // A word too long for its frame's width is cut into pieces on lines of
    // their own; the pieces are one word to the check: a right word is
    // marked nowhere, a wrong one in every piece.
    void aWordCutByItsFrameIsCheckedWhole_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("marked");
        QTest::newRow("a right word") << "extraordinariamente" << false;
        QTest::newRow("a wrong word") << "extraordinariamentte" << true;
        QTest::newRow("a right word before a full stop") << "extraordinariamente." << false;
    }
    void aWordCutByItsFrameIsCheckedWhole()
    {
        QFETCH(QString, word);
        QFETCH(bool, marked);
        WFolionneFixture fx;
        spShared(fx, true);
        SpPage page(1400);
        QVERIFY(page.exposed);
        page.type(QStringLiteral("el ") + word + QStringLiteral(" bien "));
        const CParagraph* para = page.text()->GetParagraph(0);
        QStringList pieces;
        int markedPieces = 0;
        for (const CPicsWord* w : para->Words()) {
            const QString t = w->GetText().trimmed();
            if (t.isEmpty() || t == QLatin1String("el") || t == QLatin1String("bien")) {
                QVERIFY2(w->Misspellings().isEmpty(), qPrintable(t));
                continue;
            }
            pieces << t;
            markedPieces += w->Misspellings().isEmpty() ? 0 : 1;
        }
        QVERIFY2(pieces.size() > 1, qPrintable(pieces.join(QLatin1Char('|'))));
        QCOMPARE(pieces.join(QString()), word);
        QCOMPARE(markedPieces, marked ? int(pieces.size()) : 0);
    }

    // A long wrong word cut by its frame while it is typed is marked in
    // none of its pieces until a blank ends it.
    void aCutWordBeingTypedIsNotMarkedYet()
    {
        WFolionneFixture fx;
        spShared(fx, true);
        SpPage page(1400);
        QVERIFY(page.exposed);
        page.type(QStringLiteral("el extraordinariamentte"));
        const CParagraph* para = page.text()->GetParagraph(0);
        QVERIFY2(para->Words().size() > 3, qPrintable(QString::number(para->Words().size())));
        for (const CPicsWord* w : para->Words())
            QVERIFY2(w->Misspellings().isEmpty(), qPrintable(w->GetText()));
        page.type(QStringLiteral(" "));
        QVERIFY(!para->Words().at(1)->Misspellings().isEmpty());
    }

    // The marks are painted red while marking is on, and not when it is
    // off; a word added to the lexicon loses its mark at the next check.
    void marksArePaintedRed()
    {
        WFolionneFixture fx;
        spShared(fx, true);
        SpPage page;
        page.type(QStringLiteral("la casa "));
        QCOMPARE(page.redPixels(), 0);
        page.type(QStringLiteral("zorblat "));
        QVERIFY(page.redPixels() > 20);
        CAppContext::app().markErrors = 0;
        QCOMPARE(page.redPixels(), 0);
        CAppContext::app().markErrors = 1;
        CSpeller::Current()->AddToUserLexicon(QStringLiteral("zorblat"));
        page.text()->CheckAllSpelling();
        QCOMPARE(page.redPixels(), 0);
    }

    // The search goes from misspelt word to misspelt word in order and
    // ends at the end of the text; with re-checking it finds words marked
    // by nobody yet (a document just read).
    void theSearchWalksTheMisspeltWords()
    {
        WFolionneFixture fx;
        spShared(fx, true);
        SpPage page;
        CSubDocument* text = page.text();
        CParagraph* p = text->GetParagraph(0);
        p->Words().first()->Runs().first()->m_strText = QStringLiteral("el ");
        for (const char* w : {"perrro ", "come ", "manzanna ", "roja"}) {
            CPicsWord* word = p->NewWord(true, text->CurrentFont());
            word->Runs().first()->m_strText = QString::fromUtf8(w);
            p->AppendWord(word);
        }
        text->SpellStart().Reset();
        QVERIFY(text->FindNextMisspelling(true));
        QCOMPARE(text->SpellStart().m_nWord, 1);
        QCOMPARE(text->SpellEnd().m_nChar, 6);
        QVERIFY(text->FindNextMisspelling(false));
        QCOMPARE(text->SpellStart().m_nWord, 3);
        QCOMPARE(text->SpellEnd().m_nChar, 8);
        QVERIFY(!text->FindNextMisspelling(false));
    }
};

PARLANCE_TEST(tst_Spelling)
#include "tst_Spelling.moc"
