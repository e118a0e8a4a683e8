/*
 * Builds small documents for the editor tests and turns documents into strings that tests can
 * compare. The readers take either the CML store or the laid-out paragraphs, and the bystander's
 * state joins its saved form, its paragraph layouts and the cursor. The service registry and the
 * current cursor keeper are shared beyond a single object, so the destructors here undo what they
 * left in them.
 */
#include "WEditorFixture.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCursorKeeper.h"
#include "WCursorPosition.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"
#include "WXmlSerializer.h"

#include <QDomDocument>
#include <QDomElement>

WEditorServices::WEditorServices()
{
    // Registered under the interface type, not this class; the destructor has to withdraw under
    // that same type.
    WServiceRegistry::provide<WDrawableServices>(this);
}

WEditorServices::~WEditorServices()
{
    WServiceRegistry::withdraw<WDrawableServices>(this);
}

namespace {
// Appends word texts in document order, descending into one alternative of each list; elements of
// other kinds add nothing.
void collect(const WCmlContentElementList& elements, QStringList& words)
{
    for (const WCmlContentElement* e : elements) {
        if (const auto* w = dynamic_cast<const WCmlCMap*>(e)) {
            words.append(w->text());
        } else if (const auto* list = dynamic_cast<const WCmlAltList*>(e)) {
            // A negative index falls back to the first alternative. The size check then covers an
            // empty list: -1 becomes 0, 0 < 0 fails and nothing is added.
            const int a = qMax(0, list->preferredAlternativeIndex());
            if (a < list->alternatives().size())
                collect(list->alternatives().at(a).elements(), words);
        }
    }
}
} // namespace

QString documentWords(const WSubdocument& subdocument)
{
    QStringList paragraphs;
    const WCml& cml = subdocument.cmlStore()->cml();
    for (const WCmlBodyElement* b : cml.body().elements()) {
        QStringList words;
        if (const auto* cp = dynamic_cast<const WCmlCP*>(b))
            for (int s = 0; s < cp->sentences().size(); ++s)
                collect(cp->sentences().at(s).elements(), words);
        // Runs for every body element, so one without words still holds its place: lengths 2, 0, 1
        // read "p0w0,p0w1||p2w0".
        paragraphs.append(words.join(QLatin1Char(',')));
    }
    return paragraphs.join(QLatin1Char('|'));
}

QString shownText(const WSubdocument& subdocument)
{
    QStringList paragraphs;
    for (const WParagraph* p : subdocument.listParagraphs()) {
        QString text;
        // Picword texts are run together with no separator, so spaces show only where the texts
        // hold them.
        for (const QPointer<WPicword>& w : p->listPicwords())
            text += w->getAllText();
        paragraphs.append(text);
    }
    return paragraphs.join(QLatin1Char('|'));
}

QString documentXml(const WSubdocument& subdocument)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("document"));
    document.appendChild(root);
    subdocument.cmlStore()->toXml(root);
    return document.toString(1);
}

QString paragraphLayouts(const WSubdocument& subdocument)
{
    WXmlSerializer s;
    const QDomElement root = s.currentNode();
    for (const WParagraph* p : subdocument.listParagraphs()) {
        // Back to the root first, or each paragraph's tag would nest inside the one before.
        s.setCurrentNode(root);
        s.setCurrentNode(s.addSubtag(QStringLiteral("paragraph")));
        p->saveData(s);
        // The hanging indent is worked out again at each layout; whether
        // layout has run yet is no part of the paragraph's state.
        QDomElement data = s.currentNode().firstChildElement(QStringLiteral("paraData"));
        // QDom elements share their nodes, so this edits the serializer's own tree; a missing tag
        // gives a null node and removes nothing.
        data.removeChild(data.firstChildElement(QStringLiteral("IndentHand")));
    }
    return s.toString();
}

WBystanderDocument::WBystanderDocument(const QString& text)
    : m_doc(new WSubdocument(nullptr, nullptr, true))
{
    m_doc->setGeometry(0, 0, 2000, 400);
    m_doc->placeCursor(0, 0);
    m_doc->processStringInput(text);
    m_doc->synchroniser()->reconstructor()->reconstructNow();
    // In the default text this is just before "other".
    m_doc->placeCursor(0, 4);
}

WBystanderDocument::~WBystanderDocument()
{
    // Must come before the delete, while the keeper may still refer to this document; a cursor in
    // another document is left alone.
    if (WCursorKeeper::current()->cursorSubdocument() == m_doc)
        WCursorKeeper::current()->clearCursor();
    delete m_doc;
}

QString WBystanderDocument::state() const
{
    WXmlSerializer out;
    m_doc->saveData(out);
    m_doc->saveChildren(out);
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    return out.toString() + paragraphLayouts(*m_doc)
           + QStringLiteral("\ncursor %1 in %2,%3")
                 .arg(cursor.subdocument() == m_doc ? QStringLiteral("here") : QStringLiteral("elsewhere"))
                 .arg(cursor.paraIndex())
                 .arg(cursor.cursorParaIndex());
}

// Word w of paragraph p, "p<p>w<w>", with a concept of its own.
static WCmlCMap* wordOf(int p, int w)
{
    auto* map = new WCmlCMap;
    map->setText(QStringLiteral("p%1w%2").arg(p).arg(w));
    WCmlChildObjectList<WCmlCC> concepts;
    WCmlCC cc;
    // The dash keeps codes distinct: c1-11 and c11-1 would otherwise both be c111.
    cc.setConceptCode(QStringLiteral("c%1-%2").arg(p).arg(w));
    concepts.append(cc);
    map->setConcepts(concepts);
    return map;
}

// Paragraphs of the given numbers of words "p0w0 p0w1 …", each word with a
// concept of its own.
WCml paragraphsOf(const QList<int>& lengths)
{
    WCml document;
    for (int p = 0; p < lengths.size(); ++p) {
        // Made even for length 0, which gives a paragraph with one empty sentence.
        WCmlCS sentence;
        for (int w = 0; w < lengths.at(p); ++w) {
            sentence.elements().append(wordOf(p, w));
        }
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        // The list takes a pointer, so the local paragraph is copied to the heap to outlive this
        // pass.
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

// As paragraphsOf, each paragraph's words in sentences of `perSentence`
// words (the last one shorter).
WCml sentencesOf(const QList<int>& lengths, int perSentence)
{
    WCml document;
    for (int p = 0; p < lengths.size(); ++p) {
        WCmlCP paragraph;
        // Needs perSentence of at least 1 to advance. Length 5 in twos starts at 0, 2 and 4,
        // giving 2, 2 and 1 words; length 0 gives no sentence at all.
        for (int from = 0; from < lengths.at(p); from += perSentence) {
            WCmlCS sentence;
            for (int w = from; w < qMin(lengths.at(p), from + perSentence); ++w) {
                sentence.elements().append(wordOf(p, w));
            }
            paragraph.sentences().append(sentence);
        }
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}
