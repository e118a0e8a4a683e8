// The CML test fixture's changes of a held document (only the test
// programs link it: the steps check what the parser answers).
#include "WCmlTestFixture.h"

#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"

#include <QTest>

#include <memory>

namespace WCmlTestFixture {

// The arguments are captured by value, and positions are looked up when the step runs, so they
// refer to the document as earlier steps left it.
ParserStep replaceStep(int first, int count, int kept, const QStringList &added)
{
    return [=](WCmlParser &parser) {
        QList<WCmlBodyElement *> fresh;
        for (int i = 0; i < kept; ++i)
            fresh.append(cmlCopyBodyElement(*parser.cml().body().elements().at(first + i)));
        for (const QString &text : added)
            fresh.append(paragraph({ text }));
        // A failed QVERIFY returns from this lambda only; a test running several steps must check
        // currentTestFailed() after each.
        QVERIFY(parser.replaceParagraphs(first, count, fresh));
    };
}

ParserStep splitStep(int p, int s)
{
    return [=](WCmlParser &parser) {
        // The cast is unchecked: the element at p must be a WCmlCP.
        const auto *source = static_cast<const WCmlCP *>(parser.cml().body().elements().at(p));
        auto *before = new WCmlCP;
        auto *after = new WCmlCP;
        for (int i = 0; i < source->sentences().size(); ++i)
            (i < s ? before : after)->sentences().append(source->sentences().at(i));
        QVERIFY(parser.replaceParagraphs(p, 1, { before, after }, s, true));
    };
}

ParserStep joinStep(int p)
{
    return [=](WCmlParser &parser) {
        const auto *first = static_cast<const WCmlCP *>(parser.cml().body().elements().at(p));
        const auto *second = static_cast<const WCmlCP *>(parser.cml().body().elements().at(p + 1));
        auto *joined = static_cast<WCmlCP *>(cmlCopyBodyElement(*first));
        for (int i = 0; i < second->sentences().size(); ++i)
            joined->sentences().append(second->sentences().at(i));
        // The count is taken from first, since joined already holds both: two paragraphs of two
        // sentences give four, of which 2 are told as kept.
        QVERIFY(parser.replaceParagraphs(p, 2, { joined }, int(first->sentences().size()), true));
    };
}

// With s = 0, k = 1 and "x", "y z" added, the sentence "a b c d" becomes "a", "x", "y z c d", and
// "b" is taken out.
ParserStep pasteStep(int p, int s, int k, const QStringList &added)
{
    return [=](WCmlParser &parser) {
        std::unique_ptr<WCmlCP> clip(paragraph(added));
        QVERIFY(parser.editParagraph(p, s, [&](WCmlCP &cp) {
            WCmlContentElementList &words = cp.sentences()[s].elements();
            QList<WCmlContentElement *> rest;
            // The list shrinks with each take, so the same index yields the next word and rest
            // keeps their order.
            while (words.size() > k + 1)
                rest.append(words.takeAt(k + 1));
            QList<WCmlNode *> taken{ words.takeAt(k) };
            int at = s;
            // Incrementing first puts each new sentence right after the previous one. If nothing
            // was added, at stays s and the rest returns to its own sentence.
            while (!clip->sentences().isEmpty())
                cp.sentences().insertPointer(++at, clip->sentences().takePointerAt(0));
            for (WCmlContentElement *word : std::as_const(rest))
                cp.sentences()[at].elements().append(word);
            return taken;
        }));
    };
}

} // namespace WCmlTestFixture
