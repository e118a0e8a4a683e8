/*
 * Builds small documents in memory and reads a store's document back as plain values that tests
 * can compare. colourWords starts from the one-paragraph result of emptyParagraphs, and
 * paragraphText joins what elementsOf collects. The readers find a paragraph by its zero-based
 * position in the body.
 */
#include "WStoreCmlFixture.h"

#include <QRegularExpression>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WDocumentCmlStore.h"

namespace WStoreCmlFixture {

WCml emptyParagraphs(int n)
{
    WCml document;
    for (int i = 0; i < n; ++i) {
        WCmlCS sentence;
        sentence.elements().append(new WCmlCMap);
        WCmlCP paragraph;
        paragraph.sentences().append(sentence);
        document.body().elements().append(new WCmlCP(paragraph));
    }
    return document;
}

QList<Element> elementsOf(const WDocumentCmlStore& store, int p)
{
    QList<Element> out;
    int flat = 0;
    const WCmlBodyElementList& body = store.cml().body().elements();
    for (int i = 0; i < body.size(); ++i) {
        const auto* cp = dynamic_cast<const WCmlCP*>(body.at(i));
        // A body element of another kind still uses up an index, so a p that names one, or lies
        // past the end, gives an empty list.
        if (!cp)
            continue;
        for (int s = 0; s < cp->sentences().size(); ++s)
            for (const WCmlContentElement* e : cp->sentences().at(s).elements()) {
                if (i == p) {
                    Element el;
                    el.text = e->text();
                    if (auto* list = dynamic_cast<const WCmlAltList*>(e)) {
                        const WCmlCAlt* pref = list->preferredAlternative();
                        el.text = pref ? pref->text() : QString();
                    }
                    el.id = e->nodeUuid();
                    el.flat = flat;
                    out << el;
                }
                // Counted in each paragraph, not just p: with emptyParagraphs(3) and p = 2, the
                // one element returned has flat 2. An alternative list counts once.
                ++flat;
            }
    }
    return out;
}

QString squeezed(const QString& text)
{
    QString out = text;
    out.remove(QRegularExpression(QStringLiteral("\\s")));
    return out;
}

QString paragraphText(const WDocumentCmlStore& store, int p)
{
    QString t;
    for (const Element& e : elementsOf(store, p))
        t += e.text;
    return squeezed(t);
}

WCml colourWords(const QStringList& words)
{
    WCml document = emptyParagraphs(1);
    WCmlCS& sentence = *dynamic_cast<WCmlCP*>(document.body().elements().at(0))->sentences().pointerAt(0);
    // Drops the empty word that emptyParagraphs put in; otherwise two words would give three
    // elements.
    sentence.elements().clear();
    for (const QString& text : words) {
        auto* word = new WCmlCMap;
        word->setText(text);
        WCmlCC cc;
        cc.setConceptCode(text);
        cc.setBaseWord(text);
        word->concepts().append(cc);
        sentence.elements().append(word);
    }
    return document;
}

// Here p must be the position of a paragraph, and s and e must exist in it.
const WCmlContentElement* elementAt(const WDocumentCmlStore& store, int p, int s, int e)
{
    const auto* cp = dynamic_cast<const WCmlCP*>(store.cml().body().elements().at(p));
    return cp->sentences().at(s).elements().at(e);
}

} // namespace WStoreCmlFixture
