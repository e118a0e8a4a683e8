#include "WTestRegistry.h"
#include "WEditorFixture.h"
#include "WRandomEditor.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WSubdocument.h"
#include "WXmlSerializer.h"

#include <QTest>
#include <QUndoStack>
#include <memory>

// A long random mix of every kind of edit the text takes, then every step
// undone and redone, each state on the way back and forth exactly the one
// recorded when that step was on top of the stack (see WRandomEditor).
// The document is kept to a few short paragraphs, since every state is
// compared whole; each kind of edit is made many times in every mix.
class tst_RandomEdits : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;
    // The most characters the edits let the document hold.
    static constexpr int largest = 60;

    QUndoStack& stack() { return m_services->stack; }
    // Every paragraph laid out apart from its neighbours, one with a
    // picture: a paragraph that comes back laid out like another shows.
    void layOutApart()
    {
        const QList<WParagraph*> paragraphs = m_doc->listParagraphs();
        for (int i = 0; i < paragraphs.size(); ++i) {
            WParagraph* p = paragraphs.at(i);
            p->setAlign(nsParagraph::AlignType(i % 3));
            p->setIndent(i % 4);
            p->setBullet(i % 2 == 1);
            p->setVertLeading(p->vertLeadingFromBase() + i, true);
            if (i == 1) {
                // A picture, as a document read from a file holds it.
                WParagraph source;
                source.addGraphic(new WGraphic);
                WXmlSerializer saved;
                source.saveData(saved);
                WXmlSerializer s(saved.toString());
                p->loadData(s);
            }
        }
    }

    // Each paragraph's words go `words` to a sentence, as a symbolised
    // text's do: an edit in a long paragraph then keeps only the sentences
    // around it for its undo, and the others must come back as they are.
    void groupInSentences(int words)
    {
        WCml document = m_doc->cmlStore()->cml();
        for (WCmlBodyElement* element : document.body().elements()) {
            auto* cp = dynamic_cast<WCmlCP*>(element);
            if (!cp || cp->sentences().isEmpty())
                continue;
            WCmlContentElementList& first = cp->sentences()[0].elements();
            for (int s = 1; first.size() > words; ++s) {
                auto* next = new WCmlCS;
                for (int i = 0; i < words && first.size() > words; ++i)
                    next->elements().append(first.takeAt(words));
                cp->sentences().insertPointer(s, next);
            }
        }
        m_doc->cmlStore()->setCml(document);
        m_doc->syncWithStore();
        m_doc->placeCursor(0, 0);
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->setGeometry(0, 0, 2000, 400);
        m_doc->placeCursor(0, 0);
    }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        stack().clear();
        m_doc.reset();
        m_services.reset();
    }

    void everyKindUndoesAndRedoesExactly_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("apart");
        // Each step undone and redone as soon as it is made (and checked
        // then), before the next edit, which may join it.
        QTest::addColumn<bool>("atOnce");
        // Words to a sentence (0: one sentence a paragraph, as typed).
        QTest::addColumn<int>("sentenceWords");
        QTest::newRow("from an empty document") << quint32(20261215) << QString() << false << false << 0;
        QTest::newRow("from three paragraphs") << quint32(7) << QStringLiteral("The cat sat.\nOn the mat\nbig dog") << false
                                               << false << 0;
        QTest::newRow("another mix") << quint32(4242) << QStringLiteral("one two three four") << false << false << 0;
        QTest::newRow("paragraphs laid out apart")
            << quint32(31) << QStringLiteral("The cat sat.\nOn the mat\nbig dog\nfour five") << true << false << 0;
        // This mix pastes paragraphs in front of paragraphs alike in text.
        QTest::newRow("laid out apart, another mix")
            << quint32(12345) << QStringLiteral("The cat sat.\nOn the mat\nbig dog\nfour five") << true << false << 0;
        QTest::newRow("each step undone and redone at once") << quint32(20261215) << QString() << false << true << 0;
        QTest::newRow("each step at once, from three paragraphs")
            << quint32(7) << QStringLiteral("The cat sat.\nOn the mat\nbig dog") << false << true << 0;
        // Long paragraphs of many sentences, the edits inside them.
        QTest::newRow("paragraphs of many sentences")
            << quint32(5150) << QStringLiteral("the cat sat on the mat and the dog lay by the door\n"
                                               "one two three four five six seven eight nine ten\nbig dog")
            << false << false << 2;
        QTest::newRow("each step at once, in paragraphs of many sentences")
            << quint32(99) << QStringLiteral("the cat sat on the mat and the dog lay by the door\n"
                                             "one two three four five six seven eight nine ten\nbig dog")
            << false << true << 2;
        // Returns and joins among sentences of one word: the sentences
        // either side of the place are copied, the document keeps the rest.
        QTest::newRow("paragraphs of one-word sentences")
            << quint32(808) << QStringLiteral("the cat sat on the mat and the dog lay by the door\n"
                                              "one two three four five six seven eight nine ten\nbig dog")
            << false << false << 1;
        QTest::newRow("each step at once, in paragraphs of one-word sentences")
            << quint32(2718) << QStringLiteral("the cat sat on the mat and the dog lay by the door\n"
                                               "one two three four five six seven eight nine ten\nbig dog")
            << true << true << 1;
    }
    void everyKindUndoesAndRedoesExactly()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, start);
        QFETCH(bool, apart);
        QFETCH(bool, atOnce);
        QFETCH(int, sentenceWords);
        if (!start.isEmpty()) {
            m_doc->processStringInput(start);
            if (sentenceWords > 0)
                groupInSentences(sentenceWords);
            if (apart)
                layOutApart();
            stack().clear();
        }
        // Long paragraphs stay long: the edits add to them as they do to
        // short ones.
        const int most = sentenceWords > 0 ? largest + int(start.size()) : largest;
        WRandomEditor(*m_doc, stack(), most).run(seed, 1000, atOnce);
    }
};

PARLANCE_TEST(tst_RandomEdits)
#include "tst_RandomEdits.moc"
