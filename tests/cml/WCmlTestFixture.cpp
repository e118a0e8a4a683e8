/*
 * Builds small CML documents in memory and turns them into XML text. Words are the base unit:
 * sentences, alternatives and links are filled with them, sentences go into paragraphs and
 * paragraphs into a document's body. Builders that return a pointer allocate a new element, which
 * the caller puts into a list or deletes. The rich document combines these builders with elements
 * and head parts set up by hand.
 */
#include "WCmlTestFixture.h"

#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlControl.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlOptgroup.h"
#include "WCmlOptitem.h"

namespace WCmlTestFixture {

// An empty code gives a word with no concept at all, rather than one whose concept has an empty
// code.
WCmlCMap *word(const QString &text, const QString &code)
{
    WCmlCMap *cmap = new WCmlCMap;
    cmap->setText(text);
    if (!code.isEmpty()) {
        WCmlCC cc;
        cc.setConceptCode(code);
        cc.setPos(QStringLiteral("N"));
        // The text keeps its case while the base word loses it: "Bold" gets the base word "bold".
        cc.setBaseWord(text.toLower());
        cc.setLanguage(WCml::English_UK);
        cmap->concepts().append(cc);
    }
    return cmap;
}

// The language is set on the paragraph only; the concepts of its words stay English_UK, as word()
// makes them.
WCmlCP *paragraph(const QStringList &sentences, WCml::Language language)
{
    WCmlCP *cp = new WCmlCP;
    cp->setLanguage(language);
    for (const QString &sentence : sentences) {
        WCmlCS *cs = new WCmlCS;
        // Skipping empty parts means doubled spaces make no empty words, and an empty sentence
        // string gives a sentence without words. Codes are lower case, so "The" and "the" share
        // "cc_the".
        for (const QString &w : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            cs->elements().append(word(w, QStringLiteral("cc_") + w.toLower()));
        cp->sentences().appendPointer(cs);
    }
    return cp;
}

// "a b|c" gives one paragraph of two sentences. Empty parts are kept here, so "a||b" gives three
// sentences, the middle one without words.
WCml document(const QStringList &paragraphs)
{
    WCml cml;
    for (const QString &p : paragraphs)
        cml.body().elements().append(paragraph(p.split(QLatin1Char('|'))));
    return cml;
}

WCmlAltList *altList(const QList<QStringList> &alternatives, int preferred)
{
    WCmlAltList *list = new WCmlAltList;
    for (int i = 0; i < alternatives.size(); ++i) {
        WCmlCAlt *alt = new WCmlCAlt;
        alt->setWeight(i);
        // The default of -1 equals no index, so no alternative is then preferred.
        alt->setPreferred(i == preferred);
        for (const QString &w : alternatives.at(i))
            alt->elements().append(word(w, QStringLiteral("cc_") + w));
        list->alternatives().appendPointer(alt);
    }
    return list;
}

WCml richDocument()
{
    WCml cml;
    cml.head().setTitle(QStringLiteral("A title & more"));
    WCmlForm form;
    form.setId(QStringLiteral("f1"));
    form.setAction(QUrl(QStringLiteral("http://example.org/send")));
    form.setMethod(WCmlForm::POST);
    form.setEnctype(QStringLiteral("multipart/form-data"));
    cml.head().forms().append(form);
    WCmlImagemap map;
    // The image further down names this id, as the control names the form's "f1"; change each pair
    // together.
    map.setId(QStringLiteral("m1"));
    WCmlImagearea area;
    area.setShape(WCmlImagearea::Circle);
    area.setCoords(QStringLiteral("1,2,3"));
    area.setUri(QUrl(QStringLiteral("http://example.org/a")));
    area.setAlt(QStringLiteral("round"));
    map.imageareas().append(area);
    cml.head().imagemaps().append(map);

    WCmlCP *cp = paragraph({ QStringLiteral("The cat sat") }, WCml::French);
    cp->setSize(12);
    // Points at the paragraph's only sentence, so whatever is appended to cs below ends up in cp.
    WCmlCS *cs = cp->sentences().pointerAt(0);
    WCmlCMap *bold = word(QStringLiteral("Bold"), QStringLiteral("b1"));
    bold->setBold(true);
    bold->setItalic(true);
    WCmlCC tagged;
    tagged.setConceptCode(QStringLiteral("t"));
    tagged.setTags({ QStringLiteral("PL"), QStringLiteral("NOM") });
    // These identifiers are new on each call, so two rich documents never have the same ones;
    // compare against the same document, not a second call.
    tagged.setWordlistSource(QUuid::createUuid());
    tagged.setWordlistEntry(QUuid::createUuid());
    tagged.setLanguage(WCml::Norwegian_NN);
    bold->concepts().append(tagged);
    cs->elements().append(bold);
    cs->elements().append(new WCmlBR);
    WCmlImg *img = new WCmlImg;
    img->setSrc(QUrl(QStringLiteral("pics/dog.png")));
    img->setSize(QSize(40, 30));
    img->setAlt(QStringLiteral("dog"));
    img->setImagemap(QStringLiteral("m1"));
    cs->elements().append(img);
    WCmlLink *link = new WCmlLink;
    link->setUri(QUrl(QStringLiteral("http://example.org/x")));
    link->setAccessKey(QStringLiteral("k"));
    link->elements().append(word(QStringLiteral("linked"), QStringLiteral("l1")));
    cs->elements().append(link);
    // Index 1 prefers the single word "icecream" over the pair "ice", "cream".
    cs->elements().append(altList({ { QStringLiteral("ice"), QStringLiteral("cream") }, { QStringLiteral("icecream") } }, 1));
    WCmlControl *control = new WCmlControl;
    control->setType(WCmlControl::Select);
    control->setForm(QStringLiteral("f1"));
    control->setName(QStringLiteral("choice"));
    control->setWidth(0);
    WCmlOptitem item;
    item.setValue(QStringLiteral("v"));
    item.setLabel(QStringLiteral("Value"));
    item.setSelected(true);
    // A copy goes into the control, so the same item can also be put into the group below.
    control->elements().append(new WCmlOptitem(item));
    WCmlOptgroup group;
    group.setLabel(QStringLiteral("group"));
    group.items().append(item);
    control->elements().append(new WCmlOptgroup(group));
    cs->elements().append(control);
    cml.body().elements().append(cp);
    cml.body().elements().append(new WCmlHR);
    cml.body().elements().append(paragraph({ QStringLiteral("Second one"), QStringLiteral("Third") }));
    return cml;
}

QString toXmlText(const WCml &cml)
{
    QDomDocument doc;
    cml.toXml(doc);
    return doc.toString(1);
}

} // namespace WCmlTestFixture
