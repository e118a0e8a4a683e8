#include "WTestRegistry.h"
#include "WTypingFixture.h"

#include "WDocumentCmlStore.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WXmlSerializer.h"

#include <QTest>
#include <memory>

// A sentence typed key by key through the real symboliser over the shipped
// English database: the word that ends the text with its full stop (or
// other sentence mark) is finished, so it shows its picture like every
// other word, after typing and after the document is saved and opened.
class tst_FinishedLastWord : public QObject, protected WTypingFixture
{
    Q_OBJECT

    // The words of the document (as shown, trimmed) that show no symbol.
    static QStringList withoutSymbols(const WSubdocument& doc, const QStringList& words)
    {
        QStringList out;
        for (const QString& word : words) {
            int symbols = -1;
            for (const WParagraph* p : doc.listParagraphs())
                for (const QPointer<WPicword>& w : p->listPicwords())
                    if (w && w->getAllText().trimmed() == word)
                        symbols = int(w->listSymbols().size());
            if (symbols <= 0)
                out << QStringLiteral("%1 (%2)").arg(word).arg(symbols);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QString why;
        if (!installSymboliser(why))
            QSKIP(qPrintable(why));
    }
    void init() { openDocument(); }
    void cleanup() { closeDocument(); }

    void lastWordShowsItsPicture_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("pictured");
        QTest::newRow("full stop") << "I like the park." << QStringList{"like", "park."};
        QTest::newRow("several words") << "The cats sat in the park." << QStringList{"cats", "sat", "park."};
        QTest::newRow("on the mat") << "The cats sat on the mat." << QStringList{"cats", "sat", "mat."};
        QTest::newRow("question mark") << "Is that a cat?" << QStringList{"cat?"};
        QTest::newRow("exclamation mark") << "Look at the dog!" << QStringList{"Look", "dog!"};
    }
    void lastWordShowsItsPicture()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, pictured);
        for (QChar c : sentence) {
            m_doc->inputText(QString(c), c.unicode());
            if (c == QLatin1Char(' '))
                QVERIFY(settle(*m_doc));
        }
        QVERIFY(settle(*m_doc));
        QCOMPARE(shownText(*m_doc), sentence);
        QCOMPARE(withoutSymbols(*m_doc, pictured), QStringList());

        WXmlSerializer out;
        m_doc->saveData(out);
        m_doc->saveChildren(out);
        WSubdocument copy(nullptr, nullptr, true);
        copy.setGeometry(0, 0, 3000, 600);
        WXmlSerializer in(out.toString());
        in.setCurrentNode(in.document().documentElement());
        QVERIFY(copy.loadData(in));
        QVERIFY(copy.loadChildren(in));
        copy.finalizeLoad();
        QVERIFY(settle(copy));
        QCOMPARE(shownText(copy), sentence);
        QCOMPARE(withoutSymbols(copy, pictured), QStringList());
    }
};

PARLANCE_TEST(tst_FinishedLastWord)
#include "tst_FinishedLastWord.moc"
