/*
 * Drives the undo stack with commands that recolour a word and that insert or remove pictures, and
 * with Backspace and Delete at paragraph boundaries, comparing the document before and after. Each
 * test gets a fresh two-paragraph document. State is flattened into strings by small helpers, so
 * that a snapshot taken before a push can be compared after undo and redo, even where the objects
 * themselves were replaced. The last test runs commands whose target is missing or already
 * destroyed.
 */
#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCmdChangePicwordColor.h"
#include "WCmdInsertParagraphGraphic.h"
#include "WCmdRemoveParagraphGraphic.h"
#include "WGraphic.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"
#include "WText.h"
#include "WXmlSerializer.h"

#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {
// Each run of a picword as "text/face/colour".
QStringList runsOf(const WPicword* picword)
{
    // Text, face and colour are the only properties compared, so a run that differs in size alone
    // would look the same here.
    QStringList out;
    for (const QPointer<WText>& run : picword->listTexts())
        out << QStringLiteral("%1/%2/%3").arg(run->text(), run->face(), run->getFormatting().colour.name());
    return out;
}

// The insert command takes its picture as serialised XML, so a temporary graphic is enough: the
// returned string outlives it.
QString graphicXmlOf(const QString& path)
{
    WGraphic g;
    g.setFilename(path);
    QString xml;
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&g)});
    return xml;
}

// Each graphic of a paragraph as "file@w,h" (the paragraph places its
// graphics along its width itself).
QStringList graphicsOf(const WParagraph* paragraph)
{
    QStringList out;
    for (const QPointer<WGraphic>& g : paragraph->listWrapables()) {
        const QRect r = g->geometry();
        // Only the size is kept, so a position passed to a command, such as the 5,6 of QRect(5, 6,
        // 70, 80), never shows in a comparison.
        out << QStringLiteral("%1@%2,%3").arg(g->filename()).arg(r.width()).arg(r.height());
    }
    return out;
}
} // namespace

// Commands on a picword's runs and on the graphics in a paragraph's text:
// undo gives back exactly the runs and graphics there were.
class tst_PicwordAndGraphicCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_doc;

    // Gives null for an index past the last paragraph, as QList::value does, so callers must stay
    // within the two paragraphs that init() types.
    WParagraph* para(int i) const { return m_doc->listParagraphs().value(i); }

private slots:
    // Qt Test runs this before each test function and each data row, so no row sees the edits of
    // another.
    void init()
    {
        m_services = std::make_unique<WEditorServices>();
        m_doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        m_doc->placeCursor(0, 0);
        // The line break makes two paragraphs. Tests rely on the words' places: picword 1 of
        // paragraph 0 is "cat".
        m_doc->processStringInput(QStringLiteral("the cat sat\non the mat"));
    }
    void cleanup()
    {
        // The steps are destroyed first, while the document they were made for still exists; the
        // document then goes before the services it was created under.
        m_services->stack.clear();
        m_doc.reset();
        m_services.reset();
    }

    // A picword of one or of three runs in different fonts and colours.
    void picwordColourUndoGivesBackEveryRun_data()
    {
        QTest::addColumn<int>("extraRuns");
        QTest::newRow("one run") << 0;
        QTest::newRow("three runs") << 2;
    }
    void picwordColourUndoGivesBackEveryRun()
    {
        QFETCH(int, extraRuns);
        WPicword* cat = para(0)->getPicword(1);
        QVERIFY(cat);
        for (int i = 0; i < extraRuns; ++i) {
            // Each added run differs in face and colour: Face0 with (0,100,200), then Face1 with
            // (10,100,200). An undo that gave one colour back to the whole picword would fail the
            // comparison.
            auto* run = new WText(nullptr, QStringLiteral("Face%1").arg(i), 900, 50, false, false,
                                  QColor(10 * i, 100, 200), false);
            run->setText(QStringLiteral("x%1").arg(i));
            cat->appendText(run);
        }
        const QStringList before = runsOf(cat);
        QCOMPARE(before.size(), 1 + extraRuns);
        // QUndoStack::push takes ownership of the command and calls its redo() at once, so the
        // colour has changed by the next line.
        m_services->stack.push(new nsCmdSubdocument::WCmdChangePicwordColor(cat, QColor(Qt::red)));
        for (const QPointer<WText>& run : cat->listTexts())
            QCOMPARE(run->getFormatting().colour, QColor(Qt::red));
        m_services->stack.undo();
        // The same pointer is read after undo and redo, so the command has to leave this picword
        // object in place and alive.
        QCOMPARE(runsOf(cat), before);
        m_services->stack.redo();
        QCOMPARE(cat->listTexts().size(), before.size());
        QCOMPARE(cat->getText(0)->getFormatting().colour, QColor(Qt::red));
    }

    void insertedGraphicGoesAfterTheOthers()
    {
        // Added directly and not through the stack, so the undo below leaves this graphic where it
        // is.
        para(1)->addGraphic(new WGraphic());
        para(1)->getGraphic(0)->setFilename(QStringLiteral("/p/first.png"));
        para(1)->getGraphic(0)->setGeometry(QRect(0, 0, 10, 10));
        const QStringList before = graphicsOf(para(1));
        m_services->stack.push(new nsCmdSubdocument::WCmdInsertParagraphGraphic(
            para(1), graphicXmlOf("/p/dog.png"), QRect(5, 6, 70, 80), false));
        QCOMPARE(graphicsOf(para(1)).size(), 2);
        QCOMPARE(graphicsOf(para(1)).last(), QStringLiteral("/p/dog.png@70,80"));
        QVERIFY(para(1)->getGraphic(1)->selectable());
        m_services->stack.undo();
        QCOMPARE(graphicsOf(para(1)), before);
        m_services->stack.redo();
        QCOMPARE(graphicsOf(para(1)).size(), 2);
        QCOMPARE(para(1)->getGraphic(1)->filename(), QStringLiteral("/p/dog.png"));
        // The other paragraph must stay without pictures through the whole sequence.
        QCOMPARE(graphicsOf(para(0)), QStringList());
    }

    // Removing the graphic at each place and undoing puts it back there.
    void removedGraphicComesBackInItsPlace_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::newRow("the only one") << 1 << 0;
        QTest::newRow("first of three") << 3 << 0;
        QTest::newRow("middle of three") << 3 << 1;
        QTest::newRow("last of three") << 3 << 2;
    }
    void removedGraphicComesBackInItsPlace()
    {
        QFETCH(int, count);
        QFETCH(int, removed);
        for (int i = 0; i < count; ++i) {
            auto* g = new WGraphic();
            g->setFilename(QStringLiteral("/p/%1.png").arg(i));
            // All sizes are equal, so the file name is what tells the graphics apart in the
            // snapshots.
            g->setGeometry(QRect(i * 20, 0, 15, 15));
            para(0)->addGraphic(g);
        }
        const QStringList before = graphicsOf(para(0));
        // Taken before the removal: a graphic rebuilt with the same file and size but a new id
        // would pass the string comparison, yet not this one.
        const QUuid id = para(0)->getGraphic(removed)->guid();
        m_services->stack.push(new nsCmdSubdocument::WCmdRemoveParagraphGraphic(para(0)->getGraphic(removed)));
        QStringList without = before;
        // The expected list comes from the snapshot: removing 1 from 0.png, 1.png, 2.png leaves
        // 0.png, 2.png in that order.
        without.removeAt(removed);
        QCOMPARE(graphicsOf(para(0)), without);
        m_services->stack.undo();
        QCOMPARE(para(0)->listWrapables().size(), count);
        QCOMPARE(para(0)->getGraphic(removed)->guid(), id);
        QCOMPARE(para(0)->getGraphic(removed)->filename(), QStringLiteral("/p/%1.png").arg(removed));
        // Redo has to take out the graphic that undo put back, at the same place as the first
        // time.
        m_services->stack.redo();
        QCOMPARE(graphicsOf(para(0)), without);
    }

    // Backspace at a paragraph's start and Delete at the end of the one
    // before take a picture out of the paragraph's text (one undo step)
    // before they would join paragraphs; elsewhere the keys edit the text.
    void keysAtAParagraphBoundaryTakePicturesOut_data()
    {
        QTest::addColumn<QString>("pictures"); // per paragraph: "a,b|c"
        QTest::addColumn<int>("paragraph");
        QTest::addColumn<int>("character");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("picturesAfter");
        QTest::addColumn<QString>("wordsAfter");
        const int back = WSubdocument::KeyBackspace;
        const int del = WSubdocument::KeyDelete;
        const QString words = QStringLiteral("the,cat,sat,|on,the,mat");
        // The bar parts the paragraphs, so "|a,b" means none in the first and two in the second.
        // Backspace at the second's start takes b, the nearest one before its text, and leaves
        // "|a" with the words untouched.
        QTest::newRow("backspace: the paragraph's last picture") << "|a,b" << 1 << 0 << back << "|a" << words;
        // There is no earlier paragraph to join here, but the picture still goes.
        QTest::newRow("backspace in the first paragraph") << "a|" << 0 << 0 << back << "|" << words;
        // Character 12 lies beyond the 11 characters of "the cat sat", at the paragraph's end.
        // Delete there reaches forward, so it takes a, not b.
        QTest::newRow("delete: the next paragraph's first picture") << "|a,b" << 0 << 12 << del << "|b" << words;
        // The picture belongs to the first paragraph, so it does not stop the join. One paragraph
        // is left, hence no bar in either expected string.
        QTest::newRow("backspace without pictures joins") << "a|" << 1 << 0 << back << "a" << "the,cat,sat,on,the,mat";
        QTest::newRow("delete with pictures only before joins")
            << "a|" << 0 << 12 << del << "a" << "the,cat,sat,on,the,mat";
        // The caret stands after "on", so Backspace takes the n; the next row has it before the
        // word and Delete takes the o.
        QTest::newRow("backspace inside a word") << "|a" << 1 << 2 << back << "|a" << "the,cat,sat,|o,the,mat";
        QTest::newRow("delete inside a word") << "|a" << 1 << 0 << del << "|a" << "the,cat,sat,|n,the,mat";
    }
    void keysAtAParagraphBoundaryTakePicturesOut()
    {
        QFETCH(QString, pictures);
        QFETCH(int, paragraph);
        QFETCH(int, character);
        QFETCH(int, key);
        QFETCH(QString, picturesAfter);
        QFETCH(QString, wordsAfter);
        const auto picturesOfEach = [this] {
            QStringList out;
            // A paragraph without pictures still adds an empty entry, which keeps the bars in step
            // with the paragraphs and the result comparable with the data column.
            for (const WParagraph* p : m_doc->listParagraphs()) {
                QStringList names;
                for (const QPointer<WGraphic>& g : p->listWrapables())
                    names << QFileInfo(g->filename()).baseName();
                out << names.join(QLatin1Char(','));
            }
            return out.join(QLatin1Char('|'));
        };
        // Empty parts are kept here so that the index matches the paragraph, but skipped in the
        // inner split, where an empty part would add a nameless picture.
        const QStringList each = pictures.split(QLatin1Char('|'));
        for (int p = 0; p < each.size(); ++p)
            for (const QString& name : each.at(p).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                auto* g = new WGraphic();
                g->setFilename(QStringLiteral("/p/%1.png").arg(name));
                g->setGeometry(QRect(0, 0, 15, 15));
                para(p)->addGraphic(g);
            }
        const QString wordsBefore = documentWords(*m_doc);
        // Drops whatever steps the typing in init() left, so that the count of 1 below covers the
        // key press alone.
        m_services->stack.clear();
        m_doc->placeCursor(paragraph, character);
        m_doc->inputText(QString(), key);
        QCOMPARE(documentWords(*m_doc), wordsAfter);
        QCOMPARE(picturesOfEach(), picturesAfter);
        QCOMPARE(m_services->stack.count(), 1);
        m_services->stack.undo();
        QCOMPARE(documentWords(*m_doc), wordsBefore);
        QCOMPARE(picturesOfEach(), pictures);
        m_services->stack.redo();
        QCOMPARE(picturesOfEach(), picturesAfter);
    }

    // A graphic in no paragraph, or a region that has gone.
    void nothingToReach()
    {
        // Nothing is compared for the loose graphic or the null paragraph: the check is that push
        // and undo get through without a target.
        WGraphic loose;
        m_services->stack.push(new nsCmdSubdocument::WCmdRemoveParagraphGraphic(&loose));
        m_services->stack.undo();
        m_services->stack.push(new nsCmdSubdocument::WCmdInsertParagraphGraphic(nullptr, graphicXmlOf("/p/a.png"),
                                                                                QRect(0, 0, 5, 5), true));
        m_services->stack.undo();
        m_services->stack.push(new nsCmdSubdocument::WCmdInsertParagraphGraphic(
            para(0), graphicXmlOf("/p/a.png"), QRect(0, 0, 5, 5), true));
        m_services->stack.push(new nsCmdSubdocument::WCmdChangePicwordColor(para(0)->getPicword(0), Qt::blue));
        // The other document open, with the cursor, gets no picture and no
        // colour from the steps of the region that went.
        WBystanderDocument other;
        const QString before = other.state();
        // The two steps just pushed are the ones undone and redone after their document is
        // destroyed. The index must still go down by two and come back, though they have nothing
        // left to change.
        const int steps = m_services->stack.index();
        m_doc.reset();
        m_services->stack.undo();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), steps - 2);
        QCOMPARE(other.state(), before);
        m_services->stack.redo();
        m_services->stack.redo();
        QCOMPARE(m_services->stack.index(), steps);
        QCOMPARE(other.state(), before);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
PARLANCE_TEST(tst_PicwordAndGraphicCommands)
#include "tst_PicwordAndGraphicCommands.moc"
