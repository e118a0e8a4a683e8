#include "WTestRegistry.h"
#include "WEditorFixture.h"

#include "WCml.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmdPaste.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentRange.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WSubdocument.h"

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <memory>

// Copying text of a region in the document's own form and pasting it into
// the same or another region: what the words become, and that undo gives
// back exactly the document before the paste.
class tst_ClipboardCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<WEditorServices> m_services;
    std::unique_ptr<WSubdocument> m_source;
    std::unique_ptr<WSubdocument> m_target;

    static std::unique_ptr<WSubdocument> region(const QString& text)
    {
        auto doc = std::make_unique<WSubdocument>(nullptr, nullptr, true);
        doc->setGeometry(0, 0, 20000, 4000);
        doc->placeCursor(0, 0);
        doc->processStringInput(text);
        return doc;
    }
    // A region of one paragraph whose words go two to a sentence.
    static std::unique_ptr<WSubdocument> sentencesOfTwo(const QString& text)
    {
        std::unique_ptr<WSubdocument> doc = region(text);
        WCml document = doc->cmlStore()->cml();
        auto* cp = dynamic_cast<WCmlCP*>(document.body().elements().at(0));
        WCmlContentElementList& first = cp->sentences()[0].elements();
        for (int s = 1; first.size() > 2; ++s) {
            auto* next = new WCmlCS;
            for (int i = 0; i < 2 && first.size() > 2; ++i)
                next->elements().append(first.takeAt(2));
            cp->sentences().insertPointer(s, next);
        }
        doc->cmlStore()->setCml(document);
        doc->syncWithStore();
        return doc;
    }
    static WDocumentRange range(WSubdocument* doc, int p0, int c0, int p1, int c1)
    {
        return WDocumentRange(WCursorPosition(doc, p0, c0), WCursorPosition(doc, p1, c1));
    }

private slots:
    void init() { m_services = std::make_unique<WEditorServices>(); }
    void cleanup()
    {
        WCursorKeeper::current()->clearCursor();
        m_services->stack.clear();
        m_source.reset();
        m_target.reset();
        m_services.reset();
    }

    // The copy is the form the clipboard manager reads: its content type
    // and root element, and the words as plain text.
    void copyIsTheSharedForm()
    {
        m_source = region(QStringLiteral("the cats sat"));
        QMimeData data;
        QVERIFY(m_source->copyRange(range(m_source.get(), 0, 4, 0, 8), data));
        QCOMPARE(WSubdocument::CONTENT_MIME_TYPE, QStringLiteral("text/x-pellix-content"));
        QDomDocument clip;
        QVERIFY(clip.setContent(data.data(QStringLiteral("text/x-pellix-content"))));
        QCOMPARE(clip.documentElement().tagName(), QStringLiteral("pk_clipboard_data"));
        QCOMPARE(data.text(), QStringLiteral("cats"));
        // Nothing to copy in an empty range.
        QMimeData none;
        QVERIFY(!m_source->copyRange(range(m_source.get(), 0, 2, 0, 2), none));
        QVERIFY(none.formats().isEmpty());
    }

    // Source "the cats sat|on mats"; the copied range and where it goes in
    // "a b" (another region) or in the source itself. The word at the place
    // takes the first pasted word in front of its tail and the last one
    // behind its head; a pasted paragraph end leaves an empty word, as a
    // typed Return does.
    void pasteAndUndo_data()
    {
        QTest::addColumn<QList<int>>("copied");
        QTest::addColumn<bool>("sameRegion");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QString>("words");
        QTest::newRow("a word into another region")
            << QList<int>{0, 4, 0, 8} << false << QList<int>{0, 2} << "a,catsb";
        QTest::newRow("into the middle of a word")
            << QList<int>{0, 4, 0, 8} << false << QList<int>{0, 3} << "a,bcats";
        QTest::newRow("two paragraphs") << QList<int>{0, 9, 1, 2} << false << QList<int>{0, 2} << "a,sat,|onb";
        QTest::newRow("within the same region")
            << QList<int>{0, 0, 0, 4} << true << QList<int>{1, 0} << "the,cats,sat,|theon,mats";
    }
    void pasteAndUndo()
    {
        QFETCH(QList<int>, copied);
        QFETCH(bool, sameRegion);
        QFETCH(QList<int>, at);
        QFETCH(QString, words);
        m_source = region(QStringLiteral("the cats sat\non mats"));
        m_target = region(QStringLiteral("a b"));
        WSubdocument* target = sameRegion ? m_source.get() : m_target.get();
        QMimeData data;
        QVERIFY(m_source->copyRange(range(m_source.get(), copied.at(0), copied.at(1), copied.at(2), copied.at(3)), data));
        const QString before = documentXml(*target);
        auto* paste = new nsCmdSubdocument::WCmdPaste(WCursorPosition(target, at.at(0), at.at(1)), &data, true);
        m_services->stack.push(paste);
        QVERIFY(paste->range().isValid());
        QCOMPARE(documentWords(*target), words);
        // The cursor waits at the end of what was pasted.
        QCOMPARE(WCursorKeeper::current()->cursorPosition(), paste->range().end());
        const QString after = documentXml(*target);
        m_services->stack.undo();
        QCOMPARE(documentXml(*target), before);
        m_services->stack.redo();
        QCOMPARE(documentXml(*target), after);
    }

    // A clip is read once and kept for the pastes after: each paste of it
    // gets all its words (the kept clip is not used up), another clip is
    // another clip, and one that does not read pastes nothing and leaves
    // the next paste alone. Source "the cats sat", target "a b"; each
    // clip goes where the paste before it ended.
    void aClipPastedAgainIsReadAgainAlike_data()
    {
        QTest::addColumn<QStringList>("clips");
        QTest::addColumn<QString>("words");
        QTest::newRow("the same clip twice") << QStringList{"cats", "cats"} << "a,catscatsb";
        QTest::newRow("the same clip three times") << QStringList{"cats", "cats", "cats"} << "a,catscatscatsb";
        QTest::newRow("another clip after") << QStringList{"cats", "sat"} << "a,catssatb";
        QTest::newRow("back to the first") << QStringList{"cats", "sat", "cats"} << "a,catssatcatsb";
        QTest::newRow("a broken clip between") << QStringList{"cats", "broken", "cats"} << "a,catscatsb";
        QTest::newRow("a clip with no words between") << QStringList{"cats", "empty", "sat"} << "a,catssatb";
    }
    void aClipPastedAgainIsReadAgainAlike()
    {
        QFETCH(QStringList, clips);
        QFETCH(QString, words);
        m_source = region(QStringLiteral("the cats sat"));
        m_target = region(QStringLiteral("a b"));
        QMimeData cats;
        QMimeData sat;
        QVERIFY(m_source->copyRange(range(m_source.get(), 0, 4, 0, 8), cats));
        QVERIFY(m_source->copyRange(range(m_source.get(), 0, 9, 0, 12), sat));
        QMimeData broken;
        QByteArray cut = cats.data(WSubdocument::CONTENT_MIME_TYPE);
        cut.chop(cut.size() / 2);
        broken.setData(WSubdocument::CONTENT_MIME_TYPE, cut);
        QMimeData empty;
        empty.setData(WSubdocument::CONTENT_MIME_TYPE,
                      "<pk_clipboard_data><cml><body><cp><cs/></cp></body></cml></pk_clipboard_data>");
        const QHash<QString, const QMimeData*> byName{
            {"cats", &cats}, {"sat", &sat}, {"broken", &broken}, {"empty", &empty}};
        WCursorPosition at(m_target.get(), 0, 2);
        for (const QString& name : std::as_const(clips)) {
            const QString before = documentXml(*m_target);
            auto* paste = new nsCmdSubdocument::WCmdPaste(at, byName.value(name), true);
            m_services->stack.push(paste);
            if (name == QLatin1String("broken") || name == QLatin1String("empty")) {
                QVERIFY2(!paste->range().isValid(), qPrintable(name));
                QCOMPARE(documentXml(*m_target), before);
                continue;
            }
            QVERIFY2(paste->range().isValid(), qPrintable(name));
            at = paste->range().end();
        }
        QCOMPARE(documentWords(*m_target), words);
        // Each paste undoes to exactly what was there before it.
        const QString pasted = documentXml(*m_target);
        while (m_services->stack.canUndo())
            m_services->stack.undo();
        QCOMPARE(documentWords(*m_target), QStringLiteral("a,b"));
        while (m_services->stack.canRedo())
            m_services->stack.redo();
        QCOMPARE(documentXml(*m_target), pasted);
    }

    // "a" / "b" (indent 2) / "c": paragraphs pasted in front of paragraphs
    // alike in text must not take those paragraphs' layouts from them; the
    // paragraphs already there keep theirs, the pasted ones come in plain.
    // Undo and redo give back the text and every paragraph's layout.
    void pastedParagraphsLeaveTheOthersTheirLayouts_data()
    {
        QTest::addColumn<QList<int>>("copied");
        QTest::addColumn<QList<int>>("at");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QList<int>>("indents");
        QTest::newRow("alike paragraphs after the place")
            << QList<int>{0, 0, 1, 1} << QList<int>{0, 0} << "a,|ba,|b,|c" << QList<int>{0, 0, 2, 0};
        QTest::newRow("with the paragraph end, at the start")
            << QList<int>{0, 0, 2, 0} << QList<int>{0, 0} << "a,|b,a,|b,|c" << QList<int>{0, 0, 2, 0};
        QTest::newRow("the last two in front of the first")
            << QList<int>{1, 0, 2, 1} << QList<int>{0, 0} << "b,|ca,|b,|c" << QList<int>{0, 0, 2, 0};
        QTest::newRow("into the indented paragraph")
            << QList<int>{0, 0, 2, 0} << QList<int>{1, 0} << "a,|a,|b,b,|c" << QList<int>{0, 2, 0, 0};
        QTest::newRow("at the end") << QList<int>{0, 0, 2, 0} << QList<int>{2, 1} << "a,|b,|ca,|b," << QList<int>{0, 2, 0, 0};
    }
    void pastedParagraphsLeaveTheOthersTheirLayouts()
    {
        QFETCH(QList<int>, copied);
        QFETCH(QList<int>, at);
        QFETCH(QString, words);
        QFETCH(QList<int>, indents);
        m_source = region(QStringLiteral("a\nb\nc"));
        m_source->listParagraphs().at(1)->setIndent(2);
        QMimeData data;
        QVERIFY(m_source->copyRange(range(m_source.get(), copied.at(0), copied.at(1), copied.at(2), copied.at(3)), data));
        const QString before = documentXml(*m_source) + paragraphLayouts(*m_source);
        m_services->stack.push(new nsCmdSubdocument::WCmdPaste(WCursorPosition(m_source.get(), at.at(0), at.at(1)), &data, true));
        QCOMPARE(documentWords(*m_source), words);
        QList<int> shown;
        for (const WParagraph* p : m_source->listParagraphs())
            shown.append(p->indent());
        QCOMPARE(shown, indents);
        const QString after = documentXml(*m_source) + paragraphLayouts(*m_source);
        for (int round = 0; round < 2; ++round) {
            m_services->stack.undo();
            QCOMPARE(documentXml(*m_source) + paragraphLayouts(*m_source), before);
            m_services->stack.redo();
            QCOMPARE(documentXml(*m_source) + paragraphLayouts(*m_source), after);
        }
    }

    // A clip of one paragraph goes into its paragraph where it is, and the
    // region keys and links again only the words that came or moved: each
    // picword still names the word it shows, by the path the region keeps
    // for it and by the index it tracks, whether the clip's sentences
    // split the target's or not. Undo, redo and typing after them give
    // back exactly what each step left. Source "red car|blue bus|green
    // van", target "one two|three four|five six" (sentences of two words).
    void pastedWordsLeaveEveryWordNamed_data()
    {
        QTest::addColumn<QList<int>>("copied");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("words");
        QTest::newRow("a word into a word") << QList<int>{0, 4, 0, 7} << 10 << "one,two,thcarree,four,five,six";
        QTest::newRow("sentences into a word")
            << QList<int>{0, 4, 0, 16} << 10 << "one,two,thcar,blue,busree,four,five,six";
        QTest::newRow("sentences at the paragraph's start")
            << QList<int>{0, 0, 0, 16} << 0 << "red,car,blue,busone,two,three,four,five,six";
        QTest::newRow("sentences at the paragraph's end")
            << QList<int>{0, 4, 0, 16} << 27 << "one,two,three,four,five,sixcar,blue,bus";
        QTest::newRow("sentences into the last sentence")
            << QList<int>{0, 8, 0, 26} << 21 << "one,two,three,four,fiblue,bus,green,vanve,six";
    }
    void pastedWordsLeaveEveryWordNamed()
    {
        QFETCH(QList<int>, copied);
        QFETCH(int, at);
        QFETCH(QString, words);
        m_source = sentencesOfTwo(QStringLiteral("red car blue bus green van"));
        m_target = sentencesOfTwo(QStringLiteral("one two three four five six"));
        m_services->stack.clear();
        const auto* cp = dynamic_cast<const WCmlCP*>(m_target->cmlStore()->cml().body().elements().at(0));
        QVERIFY(cp && cp->sentences().size() == 3);
        QMimeData data;
        QVERIFY(m_source->copyRange(range(m_source.get(), copied.at(0), copied.at(1), copied.at(2), copied.at(3)), data));
        const auto wordsNamed = [this]() -> QString {
            const WDocumentCmlStore* store = m_target->cmlStore();
            for (int p = 0; p < m_target->listParagraphs().size(); ++p) {
                const QList<QPointer<WPicword>>& picwords = m_target->listParagraphs().at(p)->listPicwords();
                for (int i = 0; i < picwords.size(); ++i) {
                    const QString text = picwords.at(i)->getAllText().trimmed();
                    if (text.isEmpty())
                        continue;
                    const QList<int> path = m_target->wordPath(p, i);
                    const auto* word = dynamic_cast<const WCmlCMap*>(store->element(store->indexOfPath(path)));
                    if (!word || word->text() != text)
                        return QStringLiteral("\"%1\" is keyed as %2").arg(text, word ? word->text() : "nothing");
                    if (picwords.at(i)->cmapIndex().numericalIndex() != path)
                        return QStringLiteral("\"%1\" is linked to another place").arg(text);
                }
            }
            return QString();
        };
        const QString before = documentXml(*m_target);
        auto* paste = new nsCmdSubdocument::WCmdPaste(WCursorPosition(m_target.get(), 0, at), &data, true);
        m_services->stack.push(paste);
        QVERIFY(paste->range().isValid());
        QCOMPARE(documentWords(*m_target), words);
        QString wrong = wordsNamed();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        const QString after = documentXml(*m_target);
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_target), before);
        QVERIFY2((wrong = wordsNamed()).isEmpty(), qPrintable(wrong));
        m_services->stack.redo();
        QCOMPARE(documentXml(*m_target), after);
        QVERIFY2((wrong = wordsNamed()).isEmpty(), qPrintable(wrong));
        // Typing goes on where the paste ended.
        m_target->placeCursor(paste->range().end().paraIndex(), paste->range().end().cursorParaIndex());
        m_target->processStringInput(QStringLiteral(" zebra "));
        QVERIFY(documentWords(*m_target).contains(QStringLiteral("zebra")));
        QVERIFY2((wrong = wordsNamed()).isEmpty(), qPrintable(wrong));
        while (m_services->stack.canUndo())
            m_services->stack.undo();
        QCOMPARE(documentXml(*m_target), before);
    }

    // A copy to the system clipboard carries the copied paragraphs as a CML
    // document too (the end words cut at the highlight, as in the own
    // form), written as cmlParasToXml writes those paragraphs; a copy as a
    // picture carries none. cmlParasToXml alone on the clipboard is all
    // copyCmlToMachineClip puts there.
    void copyCarriesTheParagraphsAsCml()
    {
        m_source = region(QStringLiteral("the cats sat\non mats"));
        m_source->setHighlightedRange(range(m_source.get(), 0, 4, 1, 2));
        QVERIFY(m_source->copy());
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QCOMPARE(WSubdocument::CML_MIME_TYPE, QStringLiteral("text/x-cml"));
        QVERIFY(data->hasFormat(QStringLiteral("text/x-pellix-content")));
        QDomDocument document;
        QVERIFY(document.setContent(data->data(QStringLiteral("text/x-cml"))));
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("cml"));
        WCml cml;
        QVERIFY(cml.fromXml(document));
        QList<const WCmlCP*> paragraphs;
        for (const WCmlBodyElement* element : cml.body().elements())
            if (const auto* p = dynamic_cast<const WCmlCP*>(element))
                paragraphs.append(p);
        QCOMPARE(paragraphs.size(), 2);
        QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("text/x-cml"))), WSubdocument::cmlParasToXml(paragraphs));
        QVERIFY(QString::fromUtf8(data->data(QStringLiteral("text/x-cml"))).contains(QStringLiteral("cats")));

        WSubdocument::copyCmlToMachineClip(paragraphs);
        const QMimeData* alone = QApplication::clipboard()->mimeData();
        QCOMPARE(alone->formats(), QStringList{QStringLiteral("text/x-cml")});
        QCOMPARE(QString::fromUtf8(alone->data(QStringLiteral("text/x-cml"))), WSubdocument::cmlParasToXml(paragraphs));

        QVERIFY(m_source->copy(true));
        QVERIFY(!QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("text/x-cml")));
    }

    // Another program's CML on the clipboard is pasted with its words as
    // CML holds them (symbols and all), in the typing formatting: the same
    // document as the own form pasted without its formatting. CML comes
    // before plain text; a CML form that does not read leaves the plain
    // text to be typed, or nothing pasted when there is none.
    void pasteTakesACmlDocument_data()
    {
        QTest::addColumn<QString>("cml"); // "copied": the CML of a copy
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("CML alone") << "copied" << QString() << "a,sat,|onb";
        QTest::newRow("CML before plain text") << "copied" << "x y " << "a,sat,|onb";
        QTest::newRow("CML that does not read") << "<cml><body><p>" << "x y " << "a,x,y,b";
        QTest::newRow("not CML") << "<html><body/></html>" << "x y " << "a,x,y,b";
        QTest::newRow("CML that does not read, alone") << "<cml><body><p>" << QString() << "a,b";
    }
    void pasteTakesACmlDocument()
    {
        QFETCH(QString, cml);
        QFETCH(QString, text);
        QFETCH(QString, words);
        m_source = region(QStringLiteral("the cats sat\non mats"));
        m_source->setHighlightedRange(range(m_source.get(), 0, 9, 1, 2));
        QVERIFY(m_source->copy());
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QMimeData data;
        data.setData(WSubdocument::CML_MIME_TYPE,
                     cml == QLatin1String("copied") ? copied->data(WSubdocument::CML_MIME_TYPE) : cml.toUtf8());
        if (!text.isEmpty())
            data.setText(text);
        // The own form without its formatting, pasted into a region alike.
        QMimeData own;
        own.setData(WSubdocument::CONTENT_MIME_TYPE, copied->data(WSubdocument::CONTENT_MIME_TYPE));
        std::unique_ptr<WSubdocument> reference = region(QStringLiteral("a b"));
        QVERIFY(reference->pasteData(WCursorPosition(reference.get(), 0, 2), &own, false).isValid());

        m_target = region(QStringLiteral("a b"));
        const QString before = documentXml(*m_target);
        const WDocumentRange pasted = m_target->pasteData(WCursorPosition(m_target.get(), 0, 2), &data, true);
        QCOMPARE(documentWords(*m_target), words);
        if (words == QLatin1String("a,b")) {
            QVERIFY(!pasted.isValid());
            QCOMPARE(documentXml(*m_target), before);
        } else {
            QVERIFY(pasted.isValid());
        }
        if (cml == QLatin1String("copied"))
            QCOMPARE(documentXml(*m_target), documentXml(*reference));
        reference.reset();
    }

    void plainTextIsTyped()
    {
        m_target = region(QStringLiteral("a b"));
        QMimeData data;
        data.setText(QStringLiteral("x y\r\nz "));
        const QString before = documentXml(*m_target);
        m_services->stack.push(new nsCmdSubdocument::WCmdPaste(WCursorPosition(m_target.get(), 0, 2), &data, true));
        QCOMPARE(documentWords(*m_target), QStringLiteral("a,x,y,|z,b"));
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_target), before);
    }

    // Cut takes the highlight to the system clipboard and out of the text
    // in one step; paste puts it in place of a highlight in one step.
    void cutAndPasteThroughTheClipboard()
    {
        m_source = region(QStringLiteral("one two three"));
        m_source->setHighlightedRange(range(m_source.get(), 0, 4, 0, 8));
        QVERIFY(m_source->cut());
        QCOMPARE(m_services->stack.count(), 1);
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("two"));
        QCOMPARE(documentWords(*m_source), QStringLiteral("one,three"));
        const QString cut = documentXml(*m_source);
        // "one" without its space: "two" goes into the empty word left.
        m_source->setHighlightedRange(range(m_source.get(), 0, 0, 0, 3));
        QVERIFY(m_source->paste());
        QCOMPARE(m_services->stack.count(), 2);
        QCOMPARE(documentWords(*m_source), QStringLiteral("two,three"));
        m_services->stack.undo();
        QCOMPARE(documentXml(*m_source), cut);
        m_services->stack.undo();
        QCOMPARE(documentWords(*m_source), QStringLiteral("one,two,three"));
        // Nothing highlighted: copy and cut have nothing to do.
        m_source->setHighlightedRange(WDocumentRange());
        QVERIFY(!m_source->copy());
        QVERIFY(!m_source->cut());
    }

    // A picture of the highlighted paragraphs, one under the other with the
    // gap there is under the first: a highlight that ends at the very start
    // of a paragraph leaves that one out; the highlight is the same
    // afterwards.
    void copyAsImageTakesTheHighlightedParagraphs_data()
    {
        QTest::addColumn<QList<int>>("copied"); // p0, c0, p1, c1
        QTest::addColumn<QList<int>>("paragraphs");
        QTest::newRow("inside one paragraph") << QList<int>{1, 1, 1, 4} << QList<int>{1};
        QTest::newRow("over three paragraphs") << QList<int>{0, 2, 2, 1} << QList<int>{0, 1, 2};
        QTest::newRow("ending at a paragraph's start") << QList<int>{0, 2, 2, 0} << QList<int>{0, 1};
        QTest::newRow("one paragraph up to the next") << QList<int>{1, 0, 2, 0} << QList<int>{1};
        QTest::newRow("drawn backwards") << QList<int>{2, 1, 1, 3} << QList<int>{1, 2};
    }
    void copyAsImageTakesTheHighlightedParagraphs()
    {
        QFETCH(QList<int>, copied);
        QFETCH(QList<int>, paragraphs);
        m_source = region(QStringLiteral("a\nbbbbbbbbbbbb bbbbbbbbbbbbbbbbbbbb\nccccc cc"));
        m_source->synchroniser()->reconstructor()->reconstructNow();
        const WDocumentRange highlight = range(m_source.get(), copied.at(0), copied.at(1), copied.at(2), copied.at(3));
        m_source->setHighlightedRange(highlight);
        const WDocumentRange shown = m_source->synchroniser()->documentRange();
        QVERIFY(m_source->copy(true));
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasImage());
        const QImage image = qvariant_cast<QImage>(data->imageData());
        // The paragraphs one under the other, spaced as under the first.
        const WParagraph* first = m_source->listParagraphs().at(paragraphs.first());
        const int gap = first->widgetMatrix().mapRect(QRect(0, 0, 100, m_source->interParagraphGap(*first))).height();
        QVERIFY(gap > 0);
        int width = 0;
        int height = gap * int(paragraphs.size() - 1);
        for (int p : paragraphs) {
            const WParagraph* paragraph = m_source->listParagraphs().at(p);
            // As wide as the paragraph's words reach (its line is far wider).
            const WPicword* lastWord = paragraph->listPicwords().last();
            const int reach = lastWord->geometry().right() + 1;
            QVERIFY(reach < paragraph->width() / 2);
            const QRect device =
                paragraph->widgetMatrix().mapRect(QRect(0, 0, reach, paragraph->contentsSize().height()));
            width = qMax(width, device.width());
            height += device.height();
        }
        QCOMPARE(image.size(), QSize(width, height));
        // Text, and no highlight colour in it.
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(c != QColor(0, 255, 255), "the highlight shows in the picture");
                drawn = drawn || c != QColor(Qt::white);
            }
        QVERIFY(drawn);
        QVERIFY(m_source->synchroniser()->documentRange() == shown);
        QVERIFY(data->text().isEmpty());
    }

    void aGoneRegionIsLeftAlone()
    {
        m_target = region(QStringLiteral("a b"));
        QMimeData data;
        data.setText(QStringLiteral("x"));
        m_services->stack.push(new nsCmdSubdocument::WCmdPaste(WCursorPosition(m_target.get(), 0, 0), &data, true));
        // The other document open, the cursor in it, and the clipboard:
        // the steps of the region that went touch none of them.
        WBystanderDocument other;
        const QString before = other.state();
        QMimeData* onClipboard = new QMimeData;
        onClipboard->setText(QStringLiteral("kept"));
        QApplication::clipboard()->setMimeData(onClipboard);
        m_target.reset();
        m_services->stack.undo();
        QCOMPARE(m_services->stack.index(), 0);
        QCOMPARE(other.state(), before);
        m_services->stack.redo();
        QCOMPARE(m_services->stack.index(), 1);
        QCOMPARE(other.state(), before);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    }
};

PARLANCE_TEST(tst_ClipboardCommands)
#include "tst_ClipboardCommands.moc"
