// The page-layout program's voice, played into nothing: word events count
// the spaces before each word and come in order, then the end; speaking the
// selection or the sentence at the caret highlights each word as it is
// heard, holds the keys, and gives the selection back at the end.
#include "WFolionneFixture.h"
#include "WTestRegistry.h"

#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpeech.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"
#include "CText.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A page whose frame holds the text given (words split at spaces, without
// pictures), being written.
struct SkPage {
    std::unique_ptr<CSymCoreDoc> doc;
    std::unique_ptr<CSymCoreView> view;
    CFrame* frame = nullptr;

    explicit SkPage(const QString& words)
    {
        CAppContext::app().pageLayout = 2;
        CAppContext::app().editMode = 1;
        doc = std::make_unique<CSymCoreDoc>();
        doc->OnNewDocument();
        CSubDocument* main = doc->m_pMainSubDoc;
        frame = main->AddFrame(0, 9000, 3000, 1, 1000, 1000);
        frame->CreateContent(0, 0xFFFFFF, 0, 0, 0, 0);
        frame->SetPage(1);
        main->AppendFrame(frame);
        CParagraph* p = text()->NewParagraph(text()->Width());
        p->SetPictureMode(0);
        const QStringList list = words.split(QLatin1Char(' '));
        for (int i = 0; i < list.size(); ++i) {
            CPicsWord* w = p->NewWord(true, text()->CurrentFont());
            w->Runs().first()->m_strText = list.at(i) + (i + 1 < list.size() ? QStringLiteral(" ") : QString());
            w->SetPageIndex(1);
            p->AppendWord(w);
        }
        text()->AppendParagraph(p);
        text()->FormatWords(text()->Width());
        view = std::make_unique<CSymCoreView>();
        view->resize(800, 600);
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->SelectFrame(frame);
        frame->SetSelectionState(1);
        view->SetCurrentText(text());
        text()->Cursor().Reset();
        view->ResetSelectionToCaret();
    }
    CSubDocument* text() const { return frame->Content(); }
    void select(int fromWord, int toWord)
    {
        text()->SelectionStart().Reset();
        text()->SelectionStart().m_nWord = fromWord;
        text()->SelectionEnd().Reset();
        text()->SelectionEnd().m_nWord = toWord;
        text()->SetCursor(text()->SelectionEnd());
    }
    // Speaks and records, at each word, the word reported and the text the
    // view shows selected.
    QStringList speakAndWatch(bool* inputHeld)
    {
        QStringList heard;
        const QMetaObject::Connection watching =
            QObject::connect(view.get(), &CSymCoreView::wordSpoken, view.get(), [&](int, const QString& word) {
                heard << word + QLatin1Char('=') + view->SelectedText();
                *inputHeld = *inputHeld && !CAppContext::app().inputEnabled;
            });
        QSignalSpy ended(view.get(), &CSymCoreView::speechEnded);
        view->OnSpeakSentence();
        if (!ended.wait(20000))
            heard << QStringLiteral("(no end)");
        QObject::disconnect(watching);
        return heard;
    }
};

} // namespace

class tst_Speech : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CSpeech::SetSilent(true, 20.0);
        QVERIFY2(CSpeech::Instance()->Initialise(), "the speech synthesiser does not start");
    }

    // Where the voice cannot play, the person is told so once, the first
    // time speech is asked for (a word, the sentence, a letter typed), and
    // nothing else changes.
    void silenceIsExplained()
    {
        SkPage page(QStringLiteral("el perro come"));
        QStringList messages;
        page.view->showMessage = [&messages](const QString& m) { messages << m; };
        CSpeech::SetFailing(true);
        const auto back = qScopeGuard([] { CSpeech::SetFailing(false); });
        page.view->OnSpeakWord();
        QCOMPARE(messages, QStringList{CSymCoreView::NoSpeechText()});
        page.view->OnSpeakSentence();
        page.view->SpeakText(QStringLiteral("perro"));
        QCOMPARE(messages.size(), 1);
        QVERIFY(!page.view->IsSpeakingWords());
        QVERIFY(CAppContext::app().inputEnabled);
    }

    // On a computer without a sound device the voice goes unheard (it
    // plays into nothing, the words still marked in time): the person is
    // told so once, whether a word, the sentence or a text is asked for.
    void unheardSpeechIsExplained()
    {
        SkPage page(QStringLiteral("el perro come"));
        QStringList messages;
        page.view->showMessage = [&messages](const QString& m) { messages << m; };
        CSpeech::SetSilent(false);
        CSpeech::SetNoSoundDevice(true);
        const auto back = qScopeGuard([] {
            CSpeech::Instance()->Stop();
            CSpeech::SetNoSoundDevice(false);
            CSpeech::SetSilent(true, 20.0);
        });
        page.view->OnSpeakWord();
        QCOMPARE(messages, QStringList{CSymCoreView::UnheardSpeechText()});
        page.view->OnSpeakSentence();
        page.view->SpeakText(QStringLiteral("perro"));
        QCOMPARE(messages.size(), 1);
    }

    // A word event counts the spaces before the word in the text spoken;
    // every word comes once, in order, and the end comes last.
    void wordEventsCountTheSpacesBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("words");
        QTest::newRow("three one-letter words") << "a b c" << QList<int>{0, 1, 2};
        QTest::newRow("a space before the first word") << " casa roja" << QList<int>{1, 2};
        QTest::newRow("Spanish words") << "el niño come pan" << QList<int>{0, 1, 2, 3};
    }
    void wordEventsCountTheSpacesBefore()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, words);
        WFolionneFixture fx;
        CSpeech* speech = CSpeech::Instance();
        QVERIFY(speech->SelectVoice(CSpeech::DefaultVoiceName(), true));
        QList<int> got;
        bool ended = false;
        QObject context;
        QVERIFY(speech->SpeakWithCallback(text, &context, [&](int event, int value) {
            if (event == CSpeech::WordSpoken)
                got << value;
            else if (event == CSpeech::SpeechEnded)
                ended = true;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
        QCOMPARE(got, words);
    }

    // Speech without a callback tells nobody; the default voice is the
    // Spanish one; selecting it again changes nothing.
    void plainSpeechAndTheVoice()
    {
        WFolionneFixture fx;
        CSpeech* speech = CSpeech::Instance();
        QCOMPARE(speech->SelectVoice(CSpeech::DefaultVoiceName(), true), 1);
        QCOMPARE(speech->SelectVoice(CSpeech::DefaultVoiceName(), false), 1);
        QCOMPARE(speech->VoiceName(), CSpeech::DefaultVoiceName());
        int calls = 0;
        QObject context;
        QVERIFY(speech->SpeakWithCallback(QStringLiteral("uno dos"), &context, [&](int, int) { ++calls; }));
        QTRY_VERIFY_WITH_TIMEOUT(!speech->IsSpeaking(), 20000);
        const int afterFirst = calls;
        QCOMPARE(afterFirst, 3);
        QVERIFY(speech->Speak(QStringLiteral("tres cuatro")));
        QTRY_VERIFY_WITH_TIMEOUT(!speech->IsSpeaking(), 20000);
        QCOMPARE(calls, afterFirst);
    }

    // F7 with a selection speaks the selected words, each one selected
    // while it is heard; the keys wait; the selection comes back at the end.
    void theSelectionIsSpokenWithHighlights()
    {
        WFolionneFixture fx;
        SkPage page(QStringLiteral("el perro come una manzana."));
        page.select(1, 4);
        const QString selected = page.view->SelectedText();
        QCOMPARE(selected, QStringLiteral("perro come una "));
        bool held = true;
        const QStringList heard = page.speakAndWatch(&held);
        QCOMPARE(heard, QStringList({"perro=perro", "come=come", "una=una"}));
        QVERIFY(held);
        QVERIFY(CAppContext::app().inputEnabled);
        QCOMPARE(page.view->SelectedText(), selected);
    }

    // Without a selection, the sentence at the caret is spoken.
    void theSentenceAtTheCaret()
    {
        WFolionneFixture fx;
        SkPage page(QStringLiteral("Hola. El sol sale. Adiós."));
        page.text()->Cursor().Reset();
        page.text()->Cursor().m_nWord = 2;
        page.view->ResetSelectionToCaret();
        bool held = true;
        const QStringList heard = page.speakAndWatch(&held);
        QCOMPARE(heard, QStringList({"El=El", "sol=sol", "sale.=sale."}));
        QVERIFY(page.text()->IsSelectionEmpty());
        // The caret has gone on to the next sentence: F7 again hears it.
        QCOMPARE(page.text()->Cursor().m_nWord, 4);
        QCOMPARE(page.speakAndWatch(&held), QStringList({"Adiós.=Adiós."}));
        // The repeat hears the last sentence again and leaves the caret.
        const CTextPos caret = page.text()->Cursor();
        QStringList again;
        QObject::connect(page.view.get(), &CSymCoreView::wordSpoken, page.view.get(),
                         [&](int, const QString& word) { again << word; });
        QSignalSpy ended(page.view.get(), &CSymCoreView::speechEnded);
        page.view->OnRepeatSpoken();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
        QCOMPARE(again, QStringList{QStringLiteral("Adiós.")});
        QVERIFY(page.text()->Cursor().IsEqual(caret));
    }

    // A bulleted paragraph heard from its start begins with "bullet".
    void bulletsAreSpoken()
    {
        WFolionneFixture fx;
        SkPage page(QStringLiteral("el sol sale."));
        page.text()->ToggleBullets();
        page.text()->Cursor().Reset();
        page.text()->Cursor().m_nWord = 2;
        page.view->ResetSelectionToCaret();
        QStringList got;
        QObject::connect(CSpeech::Instance(), &CSpeech::spoken, page.view.get(), [&](const QString& t) { got << t; });
        bool held = true;
        const QStringList heard = page.speakAndWatch(&held);
        QCOMPARE(got, QStringList{QStringLiteral("bullet el sol sale.")});
        QCOMPARE(heard.value(1), QStringLiteral("el=el"));
    }

    // Typing is heard as the options say: each letter, each finished
    // word, or a sentence once its full stop is followed by a blank (not
    // after an abbreviation).
    void typingIsSpoken_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("letters") << 0 << "sol" << QStringList({"s", "o", "l"});
        QTest::newRow("words") << 1 << "el gato bebe" << QStringList({"el", "gato"});
        QTest::newRow("a sentence") << 2 << "El sol sale. Hola" << QStringList({"El sol sale."});
        QTest::newRow("not after an abbreviation") << 2 << "Sr. Gil" << QStringList();
        QTest::newRow("a sentence ended by Enter") << 2 << "Hola. El sol sale.\r" << QStringList({"Hola.", "El sol sale."});
        QTest::newRow("Enter after a paragraph without a full stop") << 2 << "el sol\r" << QStringList({"el sol"});
        QTest::newRow("Enter in an empty paragraph") << 2 << "\r" << QStringList();
    }
    void typingIsSpoken()
    {
        QFETCH(int, option);
        QFETCH(QString, keys);
        QFETCH(QStringList, heard);
        WFolionneFixture fx;
        CSubDocument::SetAbbreviations({QStringLiteral("Sr.")});
        CAppContext& app = CAppContext::app();
        app.speakLetter = option == 0;
        app.speakWord = option == 1;
        app.speakSentence = option == 2;
        SkPage page(QStringLiteral(""));
        page.text()->GetEndPos(page.text()->Cursor());
        page.view->ResetSelectionToCaret();
        QStringList got;
        QObject::connect(CSpeech::Instance(), &CSpeech::spoken, page.view.get(), [&](const QString& t) { got << t; });
        QSignalSpy ended(page.view.get(), &CSymCoreView::speechEnded);
        for (const QChar c : keys) {
            // Keys wait while a sentence is heard.
            QTRY_VERIFY_WITH_TIMEOUT(CAppContext::app().inputEnabled, 20000);
            page.view->ProcessChar(c);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!CSpeech::Instance()->IsSpeaking(), 20000);
        QCOMPARE(got, heard);
        CSubDocument::SetAbbreviations({});
    }

    // Stopped speech still tells its end to the caller waiting for it,
    // also when its request was still queued behind other speech.
    void stoppedSpeechEnds()
    {
        WFolionneFixture fx;
        SkPage page(QStringLiteral("uno dos tres cuatro cinco seis siete"));
        page.select(0, 6);
        CSpeech::Instance()->Speak(QStringLiteral("una frase larga que se oye antes de la otra"));
        QSignalSpy ended(page.view.get(), &CSymCoreView::speechEnded);
        page.view->OnSpeakSentence();
        QVERIFY(!CAppContext::app().inputEnabled);
        CSpeech::Instance()->Stop();
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
        QVERIFY(CAppContext::app().inputEnabled);
        QVERIFY(!page.view->IsSpeakingWords());
    }

    // Keys typed while a sentence is heard change nothing.
    void keysWaitForTheEnd()
    {
        WFolionneFixture fx;
        SkPage page(QStringLiteral("uno dos tres cuatro cinco"));
        page.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
        page.select(0, 4);
        QSignalSpy ended(page.view.get(), &CSymCoreView::speechEnded);
        page.view->OnSpeakSentence();
        QVERIFY(!CAppContext::app().inputEnabled);
        QTest::keyClicks(page.view.get(), QStringLiteral("xyz"));
        QVERIFY(ended.wait(20000));
        QStringList words;
        for (const CPicsWord* w : page.text()->GetParagraph(0)->Words())
            words << w->GetText().trimmed();
        QCOMPARE(words.join(QLatin1Char(' ')), QStringLiteral("uno dos tres cuatro cinco"));
    }
};

PARLANCE_TEST(tst_Speech)
#include "tst_Speech.moc"
