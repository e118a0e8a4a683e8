#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParserIndex.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QTest>
#include <memory>

namespace {

// Paragraphs of three sentences of four words, each word with a concept
// named after it (so a word's picword depends on more than its text).
WCml threeSentenceParagraphs(int paragraphs)
{
    WCml document;
    for (int p = 0; p < paragraphs; ++p) {
        WCmlCP paragraph;
        for (int s = 0; s < 3; ++s) {
            WCmlCS sentence;
            for (int w = 0; w < 4; ++w) {
                auto* word = new WCmlCMap;
                const QString text = QStringLiteral("w%1%2%3").arg(p).arg(s).arg(w) + (w == 3 ? "." : "");
                word->setText(text);
                WCmlCC cc;
                cc.setConceptCode(text);
                cc.setBaseWord(text);
                word->concepts().append(cc);
                sentence.elements().append(word);
            }
            paragraph.sentences().append(sentence);
        }
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

// Where a word of the document above starts in its paragraph's text.
int wordStart(int sentence, int word)
{
    int at = 0;
    for (int k = 0; k < sentence * 4 + word; ++k)
        at += (k % 4 == 3 ? 5 : 4) + 1;
    return at;
}

} // namespace

// Keys typed inside one sentence of a paragraph remake only that
// sentence's words: the region must still show what a region made afresh
// from the same document shows, every picword linked to the word it shows.
class tst_SentenceTyping : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    // Each picword's text and the text of the word its index leads to.
    static QStringList linkedWords(const WSubdocument& region)
    {
        QStringList out;
        const WDocumentCmlStore* store = region.cmlStore();
        for (const WParagraph* p : region.listParagraphs())
            for (const QPointer<WPicword>& w : p->listPicwords()) {
                if (w->getAllText().trimmed().isEmpty())
                    continue;
                const auto* word = dynamic_cast<const WCmlCMap*>(store->element(w->cmapIndex()));
                out << w->getAllText().trimmed() + QLatin1Char('=') + (word ? word->text() : QStringLiteral("?"));
            }
        return out;
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 400);
        m_doc->cmlStore()->setCml(threeSentenceParagraphs(2));
        m_doc->syncWithStore();
    }
    void cleanup()
    {
        if (WCursorKeeper::current()->cursorSubdocument() == m_doc.get())
            WCursorKeeper::current()->clearCursor();
        m_doc.reset();
        m_services.reset();
    }

    void keysInOneSentenceShowWhatTheDocumentHolds_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("sentence");
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("keys"); // "\b" is Backspace
        QTest::addColumn<QString>("expected"); // the edited word(s) as shown
        const QList<QPair<const char*, int>> sentences = {{"first", 0}, {"middle", 1}, {"last", 2}};
        for (const auto& s : sentences)
            for (int p = 0; p < 2; ++p) {
                const QString w = QStringLiteral("w%1%2").arg(p).arg(s.second);
                QTest::addRow("paragraph %d, %s sentence, letters in a word", p, s.first)
                    << p << s.second << 1 << 2 << "xy" << w.left(2) + "xy" + w.mid(2) + "1 ";
                QTest::addRow("paragraph %d, %s sentence, Backspace in a word", p, s.first)
                    << p << s.second << 2 << 3 << "\b" << w.left(2) + "2 ";
                QTest::addRow("paragraph %d, %s sentence, a space splits a word", p, s.first)
                    << p << s.second << 1 << 2 << " " << w.left(2) + " |" + w.mid(2) + "1 ";
                QTest::addRow("paragraph %d, %s sentence, letters on its last word", p, s.first)
                    << p << s.second << 3 << 5 << "zz" << w + "3.zz" + (s.second == 2 ? "" : " ");
                QTest::addRow("paragraph %d, %s sentence, Backspace joins two words", p, s.first)
                    << p << s.second << 2 << 0 << "\b" << w + "1" + w + "2 ";
            }
    }
    void keysInOneSentenceShowWhatTheDocumentHolds()
    {
        QFETCH(int, paragraph);
        QFETCH(int, sentence);
        QFETCH(int, word);
        QFETCH(int, offset);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        m_doc->placeCursor(paragraph, wordStart(sentence, word) + offset);
        for (QChar c : keys) {
            if (c == QLatin1Char('\b'))
                m_doc->inputText(QString(), WSubdocument::KeyBackspace);
            else
                m_doc->inputText(QString(c), c.unicode());
        }
        QCoreApplication::processEvents();

        // A region made afresh from the same document.
        WSubdocument fresh(nullptr, nullptr, true);
        fresh.setGeometry(0, 0, 2000, 400);
        fresh.cmlStore()->setCml(m_doc->cmlStore()->cml());
        fresh.syncWithStore();
        QCOMPARE(shownText(*m_doc), shownText(fresh));
        const QString shown = shownText(*m_doc).split(QLatin1Char('|')).at(paragraph);
        for (const QString& part : expected.split(QLatin1Char('|')))
            QVERIFY2(shown.contains(part), qPrintable(shown));
        // Every picword is linked to the word it shows, the words of the
        // sentences not typed in as well.
        const QStringList linked = linkedWords(*m_doc);
        QCOMPARE(linked.size(), linkedWords(fresh).size());
        for (const QString& pair : linked)
            QCOMPARE(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
};

PARLANCE_TEST(tst_SentenceTyping)
#include "tst_SentenceTyping.moc"
