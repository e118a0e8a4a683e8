#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdReplaceCmlContentElement.h"
#include "WCmdReplaceTextViaContentElement.h"
#include "WCmlCMap.h"
#include "WCursorPosition.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"

#include <QTest>
#include <memory>

// Replacing the CML word a picword stands for (the speller's replacement):
// redo puts the new word in, undo gives back the document exactly as it
// was, and a place without a word is left alone.
class tst_ContentElementCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    WCursorPosition at(int paragraph, int picword) const
    {
        WPicword* p = m_doc->listParagraphs().value(paragraph)->getPicword(picword);
        return WCursorPosition(p ? p->getText(0) : nullptr, 0);
    }

private slots:
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        m_doc->processStringInput(QStringLiteral("the cat sat\non teh mat "));
    }
    void cleanup()
    {
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
    }

    void replacement_data()
    {
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("picword");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("after");
        QTest::newRow("first word") << 0 << 0 << "a" << "a,cat,sat,|on,teh,mat,";
        QTest::newRow("middle word") << 1 << 1 << "the" << "the,cat,sat,|on,the,mat,";
        QTest::newRow("last word") << 0 << 2 << "sits" << "the,cat,sits,|on,teh,mat,";
    }
    void replacement()
    {
        QFETCH(int, paragraph);
        QFETCH(int, picword);
        QFETCH(QString, word);
        QFETCH(QString, after);
        const QString before = documentXml(*m_doc);
        QCOMPARE(documentWords(*m_doc), QStringLiteral("the,cat,sat,|on,teh,mat,"));
        WCmlCMap replacement;
        replacement.setText(word);
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceCmlContentElement(at(paragraph, picword), &replacement));
        QCOMPARE(documentWords(*m_doc), after);
        // The picwords follow the CML.
        QCOMPARE(m_doc->listParagraphs().value(paragraph)->getPicword(picword)->getAllText().trimmed(), word);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.redo();
        QCOMPARE(documentWords(*m_doc), after);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
    }

    // A word's new text (a capital after a new sentence): undo gives the
    // old text back.
    void retext_data()
    {
        QTest::addColumn<int>("picword");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        QTest::newRow("capital") << 0 << "The" << "The,cat,sat,|on,teh,mat,";
        QTest::newRow("another word") << 1 << "dog" << "the,dog,sat,|on,teh,mat,";
    }
    void retext()
    {
        QFETCH(int, picword);
        QFETCH(QString, text);
        QFETCH(QString, after);
        const QString words = documentWords(*m_doc);
        const QString before = documentXml(*m_doc);
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceTextViaContentElement(at(0, picword), text));
        QCOMPARE(documentWords(*m_doc), after);
        QCOMPARE(m_doc->listParagraphs().value(0)->getPicword(picword)->getAllText().trimmed(), text);
        m_services->stack.undo();
        QCOMPARE(documentWords(*m_doc), words);
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.redo();
        QCOMPARE(documentWords(*m_doc), after);
        // An empty text, or no word at the place, changes nothing.
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceTextViaContentElement(at(0, picword), QString()));
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceTextViaContentElement(WCursorPosition(), text));
        QCOMPARE(documentWords(*m_doc), after);
    }

    // The closing picword of a paragraph stands for no word: nothing to
    // replace and nothing to give back.
    void noWordThere()
    {
        const QString before = documentXml(*m_doc);
        WParagraph* first = m_doc->listParagraphs().value(0);
        WCmlCMap replacement;
        replacement.setText(QStringLiteral("dog"));
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceCmlContentElement(
            at(0, int(first->listPicwords().size()) - 1), &replacement));
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceCmlContentElement(WCursorPosition(), &replacement));
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceCmlContentElement(at(0, 1), nullptr));
        QCOMPARE(documentXml(*m_doc), before);
        m_services->stack.push(new nsCmdSubdocument::WCmdReplaceCmlContentElement(at(0, 1), &replacement));
        // Once the region is gone its step reaches nothing, the other
        // document open (with the cursor) least of all.
        WBystanderDocument other;
        const QString otherBefore = other.state();
        const int steps = m_services->stack.index();
        m_doc.reset();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), steps - 1);
        QCOMPARE(other.state(), otherBefore);
        m_services->stack.redo();
        QCOMPARE(m_services->stack.index(), steps);
        QCOMPARE(other.state(), otherBefore);
    }
};

PARLANCE_TEST(tst_ContentElementCommands)
#include "tst_ContentElementCommands.moc"
