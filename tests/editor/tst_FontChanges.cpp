#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmlElementFormattingInfo.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"

#include <QDomDocument>
#include <QTest>
#include <memory>

// Fonts, colours and symbol settings over a range and at the typing point:
// what the formatting records of the words become, what the picwords show,
// and that one undo step gives every word back its own former formatting.
class tst_FontChanges : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    WCreateDetails m_savedDetails;

    WDocumentRange range(int p0, int c0, int p1, int c1) const
    {
        return WDocumentRange(WCursorPosition(m_doc.get(), p0, c0), WCursorPosition(m_doc.get(), p1, c1));
    }
    // The segments of word w of paragraph p: "text:weight" joined by "|".
    QString weights(int p, int w) const
    {
        const int flat = m_doc->elementOfPath(m_doc->wordPath(p, w));
        QStringList out;
        for (const auto& s : m_doc->cmlStore()->formattingLayer().at(flat).segments())
            out << QStringLiteral("%1:%2").arg(s.text).arg(s.data.weight);
        return out.join(QLatin1Char('|'));
    }
    const WCmlElementFormattingInfo::TextFormattingSegmentData& firstData(int p, int w) const
    {
        const int flat = m_doc->elementOfPath(m_doc->wordPath(p, w));
        return m_doc->cmlStore()->formattingLayer().at(flat).segments().first().data;
    }
    // The runs picword w of paragraph p shows: "text:weight".
    QString runs(int p, int w) const
    {
        QStringList out;
        for (const QPointer<WText>& t : m_doc->listParagraphs().at(p)->listPicwords().at(w)->listTexts())
            out << QStringLiteral("%1:%2").arg(t->text()).arg(t->getFormatting().weight);
        return out.join(QLatin1Char('|'));
    }
    static WSubdocument::FontChange bold(bool on)
    {
        WSubdocument::FontChange c;
        c.weight = on ? 75 : 50;
        return c;
    }

private slots:
    void init()
    {
        m_savedDetails = WCreateDetails::current();
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 20000, 4000);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
        WCreateDetails::current() = m_savedDetails;
    }

    void boldOverRanges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // "abcd efgh": characters 0-3 the first word, 5-8 the second.
        // Typed text takes the font it shows in when the first change comes.
        QTest::newRow("second half of a word splits it") << 2 << 4 << "ab:50|cd:75" << "efgh:50";
        QTest::newRow("a whole word") << 0 << 4 << "abcd:75" << "efgh:50";
        QTest::newRow("across two words") << 3 << 6 << "abc:50|d:75" << "e:75|fgh:50";
        QTest::newRow("ending at a word's start leaves it") << 0 << 5 << "abcd:75" << "efgh:50";
        QTest::newRow("everything") << 0 << 9 << "abcd:75" << "efgh:75";
    }
    void boldOverRanges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, first);
        QFETCH(QString, second);
        m_doc->processStringInput(QStringLiteral("abcd efgh"));
        m_doc->applyFontChange(bold(true), range(0, from, 0, to));
        QCOMPARE(weights(0, 0), first);
        QCOMPARE(weights(0, 1), second);
        // The picwords show it, the closing space as the word's last letter.
        QCOMPARE(runs(0, 0), first.replace(QStringLiteral("d:"), QStringLiteral("d :")).replace(QStringLiteral(":50"), QStringLiteral(":50")));
        // Bold becomes the formatting of new text.
        QCOMPARE(WCursorKeeper::current()->createDetails().weight, 75);
    }

    void boldAndBackGivesOneSegmentAgain()
    {
        m_doc->processStringInput(QStringLiteral("abcd"));
        m_doc->applyFontChange(bold(true), range(0, 1, 0, 3));
        QCOMPARE(weights(0, 0), QStringLiteral("a:50|bc:75|d:50"));
        m_doc->applyFontChange(bold(false), range(0, 1, 0, 3));
        QCOMPARE(weights(0, 0), QStringLiteral("abcd:50"));
        QCOMPARE(runs(0, 0), QStringLiteral("abcd:50"));
    }

    void symbolSettingsCoverTheWholeWord()
    {
        m_doc->processStringInput(QStringLiteral("abcd efgh"));
        WSubdocument::FontChange skin;
        skin.skinTone = 3;
        skin.weight = 75;
        m_doc->applyFontChange(skin, range(0, 2, 0, 3));
        // The text of one letter, the symbol of the whole word.
        QCOMPARE(weights(0, 0), QStringLiteral("ab:50|c:75|d:50"));
        const int flat = m_doc->elementOfPath(m_doc->wordPath(0, 0));
        for (const auto& s : m_doc->cmlStore()->formattingLayer().at(flat).segments())
            QCOMPARE(s.data.skinTone, 3);
        QCOMPARE(firstData(0, 1).skinTone, -1);
    }

    void hidingAndShowingSymbols()
    {
        m_doc->processStringInput(QStringLiteral("abcd efgh"));
        WSubdocument::FontChange hide;
        hide.showSymbols = 0;
        m_doc->applyFontChange(hide, range(0, 0, 0, 4));
        QCOMPARE(firstData(0, 0).symbolHeight, 0);
        QCOMPARE(firstData(0, 0).symbolise, 0);
        QVERIFY(!m_doc->listParagraphs().at(0)->listPicwords().at(0)->showSymbols());
        QVERIFY(m_doc->listParagraphs().at(0)->listPicwords().at(1)->showSymbols());
        WSubdocument::FontChange show;
        show.showSymbols = 1;
        m_doc->applyFontChange(show, range(0, 0, 0, 4));
        QCOMPARE(firstData(0, 0).symbolHeight, WCursorKeeper::current()->createDetails().potentialSymbolHeight);
        QCOMPARE(firstData(0, 0).symbolHeight, 3000);
        QVERIFY(m_doc->listParagraphs().at(0)->listPicwords().at(0)->showSymbols());
    }

    void qualifierSwitchesPackIntoOneWord()
    {
        m_doc->processStringInput(QStringLiteral("abcd"));
        WSubdocument::FontChange plural;
        plural.plurals = 1;
        plural.tense = 0;
        m_doc->applyFontChange(plural, range(0, 0, 0, 4));
        const int flags = firstData(0, 0).qualifierFlags;
        QCOMPARE((flags >> 2) & 3, 3); // plurals set and on
        QCOMPARE((flags >> 4) & 3, 1); // tense set and off
        WSubdocument::FontChange erEst;
        erEst.erEst = 1;
        m_doc->applyFontChange(erEst, range(0, 0, 0, 4));
        QCOMPARE(firstData(0, 0).qualifierFlags & 3, 3);
        QCOMPARE((firstData(0, 0).qualifierFlags >> 2) & 3, 3); // kept
    }

    // Each switch lands in its own two bits of the word's qualifier word
    // (3 on, 1 off) and in what the word shows, whatever the others are
    // given: the packing loop once came out other in the sanitizer build.
    void everyQualifierSwitchHasItsOwnField_data()
    {
        // comparatives, plurals, tense, pronouns, diminutives, demonstratives
        QTest::addColumn<QList<int>>("given");
        QTest::newRow("all on") << QList<int>{1, 1, 1, 1, 1, 1};
        QTest::newRow("all off") << QList<int>{0, 0, 0, 0, 0, 0};
        QTest::newRow("on and off in turn") << QList<int>{1, 0, 1, 0, 1, 0};
        QTest::newRow("off and on in turn") << QList<int>{0, 1, 0, 1, 0, 1};
        QTest::newRow("only tense off") << QList<int>{1, 1, 0, 1, 1, 1};
    }
    void everyQualifierSwitchHasItsOwnField()
    {
        QFETCH(QList<int>, given);
        m_doc->processStringInput(QStringLiteral("abcd"));
        WSubdocument::FontChange c;
        c.erEst = given[0];
        c.plurals = given[1];
        c.tense = given[2];
        c.pronouns = given[3];
        c.dims = given[4];
        c.demos = given[5];
        m_doc->applyFontChange(c, range(0, 0, 0, 4));
        const int flags = firstData(0, 0).qualifierFlags;
        for (int f = 0; f < 6; ++f)
            QCOMPARE((flags >> (2 * f)) & 3, given[f] ? 3 : 1);
        const WPicword* word = m_doc->listParagraphs().at(0)->listPicwords().at(0);
        const QList<int> shown{word->seeErEst(), word->seePlurals(), word->seeTense(),
                               word->seePronouns(), word->seeDims(), word->seeDemos()};
        QCOMPARE(shown, given);
    }

    // A qualifier switch given to a word, over it or at the cursor in it,
    // changes that switch only: the word's others stay as its region shows
    // them (a plural switched on once took the comparatives away, and at
    // the cursor every other switch went off).
    void aSwitchLeavesTheWordsOtherSwitches_data()
    {
        QTest::addColumn<int>("field"); // comparatives, plurals, tense, pronouns, diminutives, demonstratives
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("atPoint");
        QTest::newRow("plurals on, over the word") << 1 << 1 << false;
        QTest::newRow("plurals on, at the cursor") << 1 << 1 << true;
        QTest::newRow("tense off, over the word") << 2 << 0 << false;
        QTest::newRow("tense off, at the cursor") << 2 << 0 << true;
        QTest::newRow("comparatives off, at the cursor") << 0 << 0 << true;
        QTest::newRow("demonstratives off, over the word") << 5 << 0 << false;
    }
    void aSwitchLeavesTheWordsOtherSwitches()
    {
        QFETCH(int, field);
        QFETCH(int, value);
        QFETCH(bool, atPoint);
        m_doc->processStringInput(QStringLiteral("dogs run"));
        const auto shown = [this] {
            const WPicword* word = m_doc->listParagraphs().at(0)->listPicwords().at(0);
            return QList<int>{word->seeErEst(), word->seePlurals(), word->seeTense(),
                              word->seePronouns(), word->seeDims(), word->seeDemos()};
        };
        QList<int> wanted = shown();
        QCOMPARE(wanted, QList<int>(6, 1)); // the region shows every qualifier
        WSubdocument::FontChange c;
        int* const fields[6] = {&c.erEst, &c.plurals, &c.tense, &c.pronouns, &c.dims, &c.demos};
        *fields[field] = value;
        wanted[field] = value;
        if (atPoint) {
            m_doc->placeCursor(0, 2);
            m_doc->applyFontChangeAtPoint(c, nullptr);
        } else {
            m_doc->applyFontChange(c, range(0, 0, 0, 4));
        }
        QCOMPARE(shown(), wanted);
        // The word's record gives that switch alone.
        const int flags = firstData(0, 0).qualifierFlags;
        for (int f = 0; f < 6; ++f)
            QCOMPARE((flags >> (2 * f)) & 3, f == field ? (value ? 3 : 1) : 0);
    }

    // A style change leaves a word's qualifier switches as they were: bold
    // over the word or at the cursor in it keeps its tense shown or hidden.
    void styleKeepsTheQualifierSwitches_data()
    {
        QTest::addColumn<int>("tense");
        QTest::addColumn<bool>("atPoint");
        QTest::newRow("tense on, bold over the word") << 1 << false;
        QTest::newRow("tense on, bold at the cursor") << 1 << true;
        QTest::newRow("tense off, bold over the word") << 0 << false;
        QTest::newRow("tense off, bold at the cursor") << 0 << true;
    }
    void styleKeepsTheQualifierSwitches()
    {
        QFETCH(int, tense);
        QFETCH(bool, atPoint);
        m_doc->processStringInput(QStringLiteral("sat on"));
        WSubdocument::FontChange c;
        c.tense = tense;
        m_doc->applyFontChange(c, range(0, 0, 0, 3));
        const int before = firstData(0, 0).qualifierFlags;
        m_doc->placeCursor(0, 1);
        if (atPoint)
            m_doc->applyFontChangeAtPoint(bold(true), nullptr);
        else
            m_doc->applyFontChange(bold(true), range(0, 0, 0, 3));
        QCOMPARE(firstData(0, 0).qualifierFlags, before);
        QCOMPARE(m_doc->listParagraphs().at(0)->listPicwords().at(0)->seeTense(), tense);
    }

    // Bold and italic over a paragraph of several sentences, after typing
    // in one of them (its merge the store's last change): every sentence's
    // words show it, as their records hold it, in the region and in one
    // made afresh from the saved form. Only the sentence typed in showed it
    // once, and the saved file said otherwise.
    void aChangeOverSentencesShowsOnEveryOne_data()
    {
        QTest::addColumn<int>("typedIn"); // the sentence a letter was typed into
        QTest::addColumn<bool>("asCommand"); // through the undo step, as the program does
        QTest::newRow("typed in the last sentence") << 2 << false;
        QTest::newRow("typed in the first sentence") << 0 << false;
        QTest::newRow("typed in the middle sentence, one undo step") << 1 << true;
    }
    void aChangeOverSentencesShowsOnEveryOne()
    {
        QFETCH(int, typedIn);
        QFETCH(bool, asCommand);
        m_doc->cmlStore()->setCml(sentencesOf({12}, 4));
        m_doc->syncWithStore();
        // "p0w0 p0w1 …": each word four letters and a space.
        m_doc->placeCursor(0, typedIn * 4 * 5 + 2);
        m_doc->inputText(QStringLiteral("x"), 'x');
        QCoreApplication::processEvents();
        const WDocumentRange all = m_doc->completeRange();
        WSubdocument::FontChange c = bold(true);
        c.italic = 1;
        if (asCommand) {
            m_doc->setHighlightedRange(all);
            m_doc->changeFormatting(c);
        } else {
            m_doc->applyFontChange(c, all);
        }
        QCoreApplication::processEvents();
        const auto everyRun = [](const WSubdocument& region) {
            QStringList out;
            for (const WParagraph* p : region.listParagraphs())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    for (const QPointer<WText>& t : w->listTexts())
                        if (!t->text().trimmed().isEmpty())
                            out << QStringLiteral("%1:%2%3").arg(t->text().trimmed()).arg(t->getFormatting().weight)
                                       .arg(t->getFormatting().italic ? QStringLiteral("i") : QString());
            return out;
        };
        const QStringList shown = everyRun(*m_doc);
        QCOMPARE(shown.size(), 12);
        for (const QString& run : shown)
            QVERIFY2(run.endsWith(QLatin1String(":75i")), qPrintable(shown.join(QLatin1Char(' '))));
        for (int w = 0; w < 12; ++w) {
            QCOMPARE(firstData(0, w).weight, 75);
            QCOMPARE(firstData(0, w).italic, 1);
        }
        // What is saved is what was shown.
        WSubdocument reopened(nullptr, nullptr, true);
        reopened.setGeometry(0, 0, 20000, 4000);
        QDomDocument xml;
        QDomElement saved = xml.createElement(QStringLiteral("cmlData"));
        xml.appendChild(saved);
        QVERIFY(m_doc->cmlStore()->toXml(saved));
        QVERIFY(reopened.cmlStore()->fromXml(saved));
        reopened.syncWithStore();
        QCOMPARE(everyRun(reopened), shown);
    }

    void anInvalidRangeChangesOnlyTheNewTextsFont()
    {
        m_doc->processStringInput(QStringLiteral("abcd"));
        m_doc->applyFontChange(bold(true), WDocumentRange());
        QCOMPARE(weights(0, 0), QStringLiteral("abcd:50"));
        QCOMPARE(WCursorKeeper::current()->createDetails().weight, 75);
        m_doc->processStringInput(QStringLiteral(" ef"));
        QCOMPARE(runs(0, 1), QStringLiteral("ef:75"));
    }

    void atTheTypingPointOnlyTheEmptyWordTakesTheFont()
    {
        m_doc->processStringInput(QStringLiteral("abcd "));
        WSubdocument::FontChange c = bold(true);
        c.symbolSize = 2000;
        WPicword* typed = m_doc->listParagraphs().at(0)->listPicwords().at(0);
        m_doc->applyFontChangeAtPoint(c, typed);
        QCOMPARE(weights(0, 0), QStringLiteral("abcd:50"));
        QCOMPARE(firstData(0, 0).symbolHeight, 2000);
        // The empty word after it, where typing goes on, takes the symbol size.
        QCOMPARE(firstData(0, 1).symbolHeight, 2000);
        m_doc->processStringInput(QStringLiteral("ef"));
        QCOMPARE(runs(0, 1), QStringLiteral("ef:75"));
    }

    void anF9PicwordLeavesTheDetailsAndLosesItsMark()
    {
        m_doc->processStringInput(QStringLiteral("abcd"));
        WPicword* typed = m_doc->listParagraphs().at(0)->listPicwords().at(0);
        typed->setFromF9(true);
        const int before = WCursorKeeper::current()->createDetails().weight;
        m_doc->applyFontChangeAtPoint(bold(before == 75 ? false : true), typed);
        QCOMPARE(WCursorKeeper::current()->createDetails().weight, before);
        QVERIFY(!typed->fromF9());
    }

    void toggleStates()
    {
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::Bold), 1);
        m_doc->processStringInput(QStringLiteral("abcd efgh"));
        m_doc->applyFontChange(bold(true), range(0, 0, 0, 4));
        m_doc->setHighlightedRange(range(0, 1, 0, 2));
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::Bold), 0);
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::Italic), 1);
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::ShowSymbols), 0);
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::FontCriteria(5)), -1);
        m_doc->setHighlightedRange(WDocumentRange());
        m_doc->placeCursor(0, 6);
        QCOMPARE(m_doc->findFontToggleState(WSubdocument::Bold), 1);
    }

    void undoGivesEachWordItsOwnFormattingBack()
    {
        m_doc->processStringInput(QStringLiteral("ab cd ef"));
        m_doc->applyFontChange(bold(true), range(0, 0, 0, 2));
        const QString before = documentXml(*m_doc);
        m_doc->setHighlightedRange(range(0, 0, 0, 8));
        m_doc->changeFormatting(bold(true));
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(weights(0, 1), QStringLiteral("cd:75"));
        m_services->stack.undo();
        QCOMPARE(weights(0, 0), QStringLiteral("ab:75"));
        QCOMPARE(weights(0, 1), QStringLiteral("cd:50"));
        QCOMPARE(weights(0, 2), QStringLiteral("ef:50"));
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.redo();
        QCOMPARE(weights(0, 2), QStringLiteral("ef:75"));
    }

    void undoAtThePointRestoresTheSymbols()
    {
        m_doc->processStringInput(QStringLiteral("ab cd"));
        m_doc->placeCursor(0, 1);
        const QString before = documentXml(*m_doc);
        WSubdocument::FontChange plural;
        plural.plurals = 1;
        m_doc->changeFormatting(plural);
        QCOMPARE((firstData(0, 0).qualifierFlags >> 2) & 3, 3);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
    }
};

PARLANCE_TEST(tst_FontChanges)
#include "tst_FontChanges.moc"
