#include "WTestRegistry.h"
#include "WEditorFixture.h"
#include "WRandomEditor.h"

#include "WCursorKeeper.h"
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
        QTest::newRow("from an empty document") << quint32(20261215) << QString() << false << false;
        QTest::newRow("from three paragraphs") << quint32(7) << QStringLiteral("The cat sat.\nOn the mat\nbig dog") << false
                                               << false;
        QTest::newRow("another mix") << quint32(4242) << QStringLiteral("one two three four") << false << false;
        QTest::newRow("paragraphs laid out apart")
            << quint32(31) << QStringLiteral("The cat sat.\nOn the mat\nbig dog\nfour five") << true << false;
        // This mix pastes paragraphs in front of paragraphs alike in text.
        QTest::newRow("laid out apart, another mix")
            << quint32(12345) << QStringLiteral("The cat sat.\nOn the mat\nbig dog\nfour five") << true << false;
        QTest::newRow("each step undone and redone at once") << quint32(20261215) << QString() << false << true;
        QTest::newRow("each step at once, from three paragraphs")
            << quint32(7) << QStringLiteral("The cat sat.\nOn the mat\nbig dog") << false << true;
    }
    void everyKindUndoesAndRedoesExactly()
    {
        QFETCH(quint32, seed);
        QFETCH(QString, start);
        QFETCH(bool, apart);
        QFETCH(bool, atOnce);
        if (!start.isEmpty()) {
            m_doc->processStringInput(start);
            if (apart)
                layOutApart();
            stack().clear();
        }
        WRandomEditor(*m_doc, stack(), largest).run(seed, 1000, atOnce);
    }
};

PARLANCE_TEST(tst_RandomEdits)
#include "tst_RandomEdits.moc"
