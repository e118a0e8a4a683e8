// The spelling check of a frame's text with its suggestions window: it
// walks the misspelt words in order, offers the session's suggestions with
// the wordlist's pictures first, places a chosen word or puts the misspelt
// one back, adds a word to the lexicon only for a teacher, and ends with
// its message; the layout of a suggestion's pictures.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpellSuggestDlg.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"
#include "WSpellingDictionary.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <memory>

namespace {

// A page whose frame holds the words given (text without pictures, or with
// them), its text being written, the caret at its end; a shared tools
// folder (with an abbreviations file when teacher); and a wordlist where
// "perro" has three picture choices and "casa" one.
struct ScPage {
    WFolionneFixture& fx;
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;
    QStringList messages;

    ScPage(WFolionneFixture& fixture, const QString& words, bool teacher = true, int pictureMode = 0, int width = 9000)
        : fx(fixture)
    {
        const QString shared = fx.root() + QStringLiteral("/shared");
        QDir().mkpath(shared + QStringLiteral("/Archivos de herramientas"));
        if (teacher)
            fx.writeFile(QStringLiteral("shared/Archivos de herramientas/Abbrev.txt"), "Sr.\n");
        CAppEnvironment::WriteProfileString(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"),
                                            shared);
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        CAppContext::app().rememberChoices = true;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        auto entry = [this](const char* word, int choice, const QString& qualifier2) {
            CWordlistEntry e;
            e.m_strWord = QString::fromUtf8(word);
            e.m_nChoice = choice;
            e.m_strPicture = fx.writeFile(QStringLiteral("pics/%1%2.png").arg(QString::fromUtf8(word)).arg(choice),
                                          WFolionneFixture::png(30, 30, 0x2040C0));
            if (!qualifier2.isEmpty())
                e.SetQualifier(2, qualifier2);
            doc->m_pWordlist->Add(e);
        };
        const QString q = fx.writeFile(QStringLiteral("pics/q.png"), WFolionneFixture::png(10, 10, 0x000000));
        entry("perro", 0, q);
        entry("perro", 1, QString());
        entry("perro", 2, QString());
        entry("casa", 0, QString());
        doc->m_pWordlist->Sort();

        CSubDocument* main = doc->m_pMainSubDoc;
        frame = main->AddFrame(0, width, 3000, 1, 1000, 1000);
        frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        frame->SetPage(1);
        frame->SetFixedSize(0);
        main->AppendFrame(frame);
        CParagraph* p = text()->NewParagraph(text()->Width());
        p->SetPictureMode(pictureMode);
        for (const QString& w : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            CPicsWord* word = p->NewWord(true, text()->CurrentFont());
            word->Runs().first()->m_strText = w + QLatin1Char(' ');
            word->SetPageIndex(1);
            p->AppendWord(word);
        }
        CPicsWord* last = p->NewWord(true, text()->CurrentFont());
        last->SetPageIndex(1);
        p->AppendWord(last);
        text()->AppendParagraph(p);
        text()->FormatWords(text()->Width());
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->showMessage = [this](const QString& m) { messages << m; };
        view->SelectFrame(frame);
        frame->SetSelectionState(1);
        view->SetCurrentText(text());
        text()->GetEndPos(text()->Cursor());
        view->ResetSelectionToCaret();
    }
    CSubDocument* text() const { return frame->Content(); }
    CSpellSuggestDlg* dialog() const { return view->SpellDialog(); }
    // Typed into the text at the caret, as keys would type it.
    void type(const QString& keys)
    {
        for (const QChar c : keys)
            view->ProcessChar(c);
    }
    // The words with pictures marked "*".
    QString wordsAndPictures() const
    {
        QStringList out;
        for (const CPicsWord* w : text()->GetParagraph(0)->Words())
            if (!w->GetText().isEmpty())
                out << w->GetText().trimmed() + (w->Graphics().isEmpty() ? QString() : QStringLiteral("*"));
        return out.join(QLatin1Char(' '));
    }
    void addEntry(const char* word)
    {
        CWordlistEntry e;
        e.m_strWord = QString::fromUtf8(word);
        e.m_strPicture = fx.writeFile(QStringLiteral("pics/%1.png").arg(e.m_strWord), WFolionneFixture::png(30, 30, 0x20C040));
        doc->m_pWordlist->Add(e);
        doc->m_pWordlist->Sort();
    }
    QString words() const
    {
        QStringList out;
        for (const CPicsWord* w : text()->GetParagraph(0)->Words())
            if (!w->GetText().isEmpty())
                out << w->GetText().trimmed();
        return out.join(QLatin1Char(' '));
    }
};

bool scDictionaryInstalled()
{
    return !WSpellingDictionary::systemDictionary(QStringLiteral("Spanish")).isEmpty();
}

} // namespace

class tst_SpellCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!scDictionaryInstalled())
            QFAIL("the Spanish Hunspell dictionary (hunspell-es) is not installed");
    }

    // Nothing misspelt: only the message; no window, and picture choices
    // are still remembered.
    void aTextWithoutMistakes()
    {
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("el perro come"));
        page.view->OnSpellCheck();
        QCOMPARE(page.messages, QStringList{CSymCoreView::CheckFinishedText()});
        QVERIFY(!page.dialog());
        QVERIFY(CAppContext::app().rememberChoices);
        QVERIFY(!CAppContext::app().spellCheckMode);
    }

    // The check goes from the first misspelt word to the next, a chosen
    // suggestion replaces the word, and after the last one the window
    // closes with the message and remembering picture choices comes back.
    void theCheckWalksAndReplaces()
    {
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("el perrro come una manzanna"));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        QVERIFY(CAppContext::app().spellCheckMode);
        QVERIFY(!CAppContext::app().rememberChoices);
        QCOMPARE(page.dialog()->m_strUnknownWord, QStringLiteral("perrro"));
        QCOMPARE(page.dialog()->m_pUnknownEdit->text(), QStringLiteral("perrro"));
        const int perro = int(page.dialog()->m_listSuggestWords.indexOf(QStringLiteral("perro")));
        QVERIFY(perro >= 0);
        page.dialog()->m_pList->setCurrentRow(perro);
        QCOMPARE(page.dialog()->m_pTryEdit->text(), QStringLiteral("perro"));
        page.dialog()->OnChangeWord();
        QCOMPARE(page.words(), QStringLiteral("el perro come una manzanna"));
        // The placed word is selected.
        QCOMPARE(page.view->SelectedText(), QStringLiteral("perro"));

        page.dialog()->OnNextError();
        QCOMPARE(page.dialog()->m_strUnknownWord, QStringLiteral("manzanna"));
        QVERIFY(page.messages.isEmpty());
        // Typing an empty try word places nothing.
        page.dialog()->m_pTryEdit->clear();
        page.dialog()->OnChangeWord();
        QCOMPARE(page.words(), QStringLiteral("el perro come una manzanna"));

        page.dialog()->OnNextError();
        QCOMPARE(page.messages, QStringList{CSymCoreView::CheckFinishedText()});
        QVERIFY(!page.dialog());
        QVERIFY(CAppContext::app().rememberChoices);
        QVERIFY(!CAppContext::app().spellCheckMode);
    }

    // Suggestions the wordlist has come first, each followed by its other
    // picture choices ("n;" and the word), with their pictures; the rest
    // keep the session's order with no pictures. Choosing a picture choice
    // tries the bare word with that choice.
    void suggestionsWithPicturesFirst()
    {
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("perrro"));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        const QStringList words = page.dialog()->m_listSuggestWords;
        const QStringList pictures = page.dialog()->m_listSuggestPictures;
        QCOMPARE(words.mid(0, 3), QStringList({"perro", "1;perro", "2;perro"}));
        // The main picture, then qualifier 2's.
        const QStringList first = pictures.at(0).split(QLatin1Char(';'));
        QCOMPARE(first.size(), 3);
        QVERIFY2(first.at(0).endsWith(QLatin1String("perro0.png")), qPrintable(pictures.at(0)));
        QCOMPARE(first.at(1), QStringLiteral("2"));
        QVERIFY2(first.at(2).endsWith(QLatin1String("q.png")), qPrintable(pictures.at(0)));
        QVERIFY(pictures.at(1).endsWith(QLatin1String("perro1.png")));
        QStringList rest;
        CSpeller::Current()->Suggest(QStringLiteral("perrro"), rest);
        rest.removeAll(QStringLiteral("perro"));
        QCOMPARE(words.mid(3), rest);
        for (int i = 3; i < pictures.size(); ++i)
            QVERIFY(pictures.at(i).isEmpty());
        QCOMPARE(page.dialog()->m_pList->count(), words.size());

        page.dialog()->OnSelChangeSuggestion(2);
        QCOMPARE(page.dialog()->m_strTryWord, QStringLiteral("perro"));
        QCOMPARE(page.dialog()->m_nPictureChoice, 2);
    }

    // "Hace buen tiepo." written with the words' pictures: the suggestion
    // placed takes the misspelt word's place, before its full stop, with
    // its picture, and the words around keep theirs. Placing with nothing
    // chosen changes nothing; "Deshacer" undoes exactly the last
    // replacement, and nothing when nothing was placed.
    void placingAWordBeforeItsFullStop_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chosen and placed") << QStringList{"choose tiempo", "place"} << "Hace* buen* tiempo.*";
        QTest::newRow("placed with nothing chosen") << QStringList{"place"} << "Hace* buen* tiepo.";
        QTest::newRow("put back with nothing placed") << QStringList{"restore"} << "Hace* buen* tiepo.";
        QTest::newRow("placed, then put back")
            << QStringList{"choose tiempo", "place", "restore"} << "Hace* buen* tiepo.";
        QTest::newRow("placed twice, then put back once")
            << QStringList{"choose tiempo", "place", "choose another", "place", "restore"} << "Hace* buen* tiempo.*";
    }
    void placingAWordBeforeItsFullStop()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        WFolionneFixture fx;
        ScPage page(fx, QString(), true, 1);
        for (const char* w : {"hace", "buen", "tiempo"})
            page.addEntry(w);
        page.type(QStringLiteral("Hace buen tiepo.\r"));
        QCOMPARE(page.wordsAndPictures(), QStringLiteral("Hace* buen* tiepo."));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        QCOMPARE(page.dialog()->m_strUnknownWord, QStringLiteral("tiepo"));
        const QStringList suggestions = page.dialog()->m_listSuggestWords;
        QVERIFY2(suggestions.contains(QStringLiteral("tiempo")), qPrintable(suggestions.join(QLatin1Char(','))));
        for (const QString& step : steps) {
            if (step == QLatin1String("choose tiempo")) {
                page.dialog()->m_pList->setCurrentRow(int(suggestions.indexOf(QStringLiteral("tiempo"))));
            } else if (step == QLatin1String("choose another")) {
                int other = 0;
                while (suggestions.at(other) == QLatin1String("tiempo") || suggestions.at(other).contains(QLatin1Char(';')))
                    ++other;
                page.dialog()->m_pList->setCurrentRow(other);
            } else if (step == QLatin1String("place")) {
                page.dialog()->OnChangeWord();
            } else if (step == QLatin1String("restore")) {
                page.dialog()->OnRestoreWord();
            }
        }
        QCOMPARE(page.wordsAndPictures(), expected);
        page.dialog()->OnExit();
    }

    // Undo in the window: the placed word is one undo step of the page.
    void aPlacedWordIsOneUndoStep()
    {
        WFolionneFixture fx;
        ScPage page(fx, QString(), true, 1);
        for (const char* w : {"hace", "buen", "tiempo"})
            page.addEntry(w);
        page.type(QStringLiteral("Hace buen tiepo.\r"));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        page.dialog()->m_pTryEdit->setText(QStringLiteral("tiempo"));
        page.dialog()->OnChangeWord();
        QCOMPARE(page.wordsAndPictures(), QStringLiteral("Hace* buen* tiempo.*"));
        // The selection is the placed word.
        QCOMPARE(page.view->SelectedText(), QStringLiteral("tiempo"));
        page.dialog()->OnExit();
        page.view->OnEditUndo();
        page.frame = page.doc->m_pMainSubDoc->Frames().value(0);
        QVERIFY(page.frame);
        QCOMPARE(page.wordsAndPictures(), QStringLiteral("Hace* buen* tiepo."));
    }

    // The window's list taking the focus (the window shown, Tab) chooses
    // nothing: "Colocar" then places nothing; only a suggestion clicked or
    // picked with the keys is tried.
    void focusChoosesNoSuggestion()
    {
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("el perrro come"));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        page.dialog()->show();
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(page.dialog()->m_pList, &focus);
        QCOMPARE(page.dialog()->m_pTryEdit->text(), QString());
        page.dialog()->OnChangeWord();
        QCOMPARE(page.words(), QStringLiteral("el perrro come"));
        page.dialog()->m_pList->setCurrentRow(0);
        QCOMPARE(page.dialog()->m_pTryEdit->text(), page.dialog()->m_listSuggestWords.first().section(QLatin1Char(';'), -1));
        page.dialog()->OnExit();
    }

    // A misspelt word its narrow frame cut into pieces is shown, placed
    // and put back as one word, and the check does not stop again at its
    // later pieces.
    void aWordCutByItsFrameIsCorrectedWhole()
    {
        WFolionneFixture fx;
        ScPage page(fx, QString(), true, 0, 1400);
        page.type(QStringLiteral("el extraordinariamentte bien."));
        const auto text = [&page] {
            QString out;
            for (const CPicsWord* w : page.text()->GetParagraph(0)->Words())
                out += w->GetText();
            return out;
        };
        QVERIFY2(page.text()->GetParagraph(0)->Words().size() > 4, qPrintable(text()));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        QCOMPARE(page.dialog()->m_strUnknownWord, QStringLiteral("extraordinariamentte"));
        page.dialog()->m_pTryEdit->setText(QStringLiteral("extraordinariamente"));
        page.dialog()->OnChangeWord();
        QCOMPARE(text(), QStringLiteral("el extraordinariamente bien."));
        QCOMPARE(page.view->SelectedText(), QStringLiteral("extraordinariamente"));
        page.dialog()->OnRestoreWord();
        QCOMPARE(text(), QStringLiteral("el extraordinariamentte bien."));
        page.dialog()->OnNextError();
        QCOMPARE(page.messages, QStringList{CSymCoreView::CheckFinishedText()});
        QVERIFY(!page.dialog());
    }

    // "Deshacer" puts the misspelt word back after another was placed.
    void restorePutsTheWordBack()
    {
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("la csaa roja"));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        page.dialog()->m_pTryEdit->setText(QStringLiteral("casa"));
        page.dialog()->OnChangeWord();
        QCOMPARE(page.words(), QStringLiteral("la casa roja"));
        page.dialog()->OnRestoreWord();
        QCOMPARE(page.words(), QStringLiteral("la csaa roja"));
        page.dialog()->OnExit();
        QVERIFY(!page.dialog());
    }

    // Only a teacher (who may write the shared abbreviations file) adds a
    // word: it is then no longer misspelt; a student is told why not.
    void addingAWord_data()
    {
        QTest::addColumn<bool>("teacher");
        QTest::newRow("teacher") << true;
        QTest::newRow("student") << false;
    }
    void addingAWord()
    {
        QFETCH(bool, teacher);
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("mi zorblat"), teacher);
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        QCOMPARE(page.dialog()->m_strUnknownWord, QStringLiteral("zorblat"));
        page.dialog()->OnAddWord();
        CPicsWord* word = page.text()->GetParagraph(0)->GetWord(1);
        if (teacher) {
            QVERIFY(page.messages.isEmpty());
            QVERIFY(word->Misspellings().isEmpty());
            QCOMPARE(CSpeller::Current()->ListUserWords(), QStringList{QStringLiteral("zorblat")});
        } else {
            QCOMPARE(page.messages, QStringList{CSpellSuggestDlg::TeacherOnlyText()});
            QCOMPARE(word->Misspellings().size(), 1);
            QVERIFY(CSpeller::Current()->ListUserWords().isEmpty());
        }
    }

    // Enter and Escape in the window close nothing; keys and clicks on the
    // page wait while it is open.
    void theWindowStaysOpen()
    {
        WFolionneFixture fx;
        ScPage page(fx, QStringLiteral("el perrro"));
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        page.view->OnSpellCheck();
        QVERIFY(page.dialog());
        QTest::keyClick(page.dialog()->m_pTryEdit, Qt::Key_Return);
        QTest::keyClick(page.dialog(), Qt::Key_Escape);
        QVERIFY(page.dialog() && page.dialog()->isVisible());
        const QString before = page.words();
        QTest::keyClicks(page.view.get(), QStringLiteral("xyz"));
        QCOMPARE(page.words(), before);
        page.dialog()->OnExit();
    }

    // Where a suggestion's pictures go in an item 50 pixels high (the
    // picture area starts 5 pixels in): the columns' widths follow the
    // qualifiers' weights, half-height qualifiers take their half.
    void pictureLayout_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QList<QRect>>("expected");
        QTest::newRow("main picture alone") << "m" << QList<QRect>{QRect(5, 0, 50, 50)};
        QTest::newRow("qualifiers 1 and 4: thirds")
            << "m;1;a;4;b" << QList<QRect>{QRect(21, 0, 16, 50), QRect(5, 0, 16, 50), QRect(37, 0, 16, 50)};
        QTest::newRow("qualifiers 2 and 4: a fifth and two fifths")
            << "m;2;a;4;b" << QList<QRect>{QRect(15, 0, 20, 50), QRect(5, 0, 10, 25), QRect(35, 0, 20, 50)};
        QTest::newRow("qualifiers 2 and 3: the second goes to an empty right column")
            << "m;2;a;3;b" << QList<QRect>{QRect(21, 0, 33, 50), QRect(5, 25, 16, 25), QRect(54, 0, 0, 25)};
        QTest::newRow("qualifier 7: a strip above")
            << "m;7;s" << QList<QRect>{QRect(5, 10, 50, 40), QRect(13, 0, 33, 8)};
    }
    void pictureLayout()
    {
        QFETCH(QString, description);
        QFETCH(QList<QRect>, expected);
        const auto layout = CSpellSuggestDlg::PictureLayout(description, QRect(0, 0, 300, 50));
        QList<QRect> rects;
        for (const auto& piece : layout)
            rects << piece.second;
        QCOMPARE(rects, expected);
        QCOMPARE(layout.first().first, QStringLiteral("m"));
    }
};

PARLANCE_TEST(tst_SpellCheck)
#include "tst_SpellCheck.moc"
